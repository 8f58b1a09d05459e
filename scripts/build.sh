#!/usr/bin/env bash
# Configures (once) and builds the program, the tests and the benchmarks.
# LB_BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${LB_BUILD_DIR:-build}
# Let clones in other folders (CI) reuse the compiler cache of this machine.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" -j "$(nproc)"
