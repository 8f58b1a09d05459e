#!/usr/bin/env bash
# Installs what is missing, builds, starts the throwaway test servers and runs
# a short run of each fuzz target, then every test. LB_SKIP_INTEGRATION=1
# skips the slow integration binaries (local runs only; CI always runs
# everything).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build_dir=${LB_BUILD_DIR:-build}

ctest_args=(--test-dir "$build_dir" --output-on-failure)
if [ "${LB_SKIP_INTEGRATION:-0}" = 1 ] && [ "${CI:-}" != true ]; then
  ctest_args+=(-LE integration)
fi

# A short bounded run of every fuzz target (a clang build of its own);
# LB_SKIP_FUZZ=1 skips it locally.
if [ "${LB_SKIP_FUZZ:-0}" != 1 ] || [ "${CI:-}" = true ]; then
  scripts/fuzz.sh
fi

if [ -x tests/support/with-servers.sh ]; then
  exec tests/support/with-servers.sh ctest "${ctest_args[@]}"
fi
exec ctest "${ctest_args[@]}"
