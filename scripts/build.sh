#!/usr/bin/env bash
# Configures (once) and builds the program, the tests and the benchmarks.
# LB_BUILD_DIR chooses the build folder (default: build); LB_BUILD_TARGETS
# builds only the named targets (for example "lumenbridge").
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${LB_BUILD_DIR:-build}
# Let clones in other folders (CI) reuse the compiler cache of this machine.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for target in ${LB_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
