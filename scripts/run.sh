#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Arguments are
# handed to it: none starts the windowed program, any argument the unattended run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null
build_dir=${LB_BUILD_DIR:-build}
exec "$build_dir/src/lumenbridge" "$@"
