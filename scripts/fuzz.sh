#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer and
# UBSan) into build-fuzz and runs each one on its seed corpus for a few
# seconds. A longer run of one target:
#   LB_FUZZ_SECONDS=3600 LB_FUZZ_TARGETS=number scripts/fuzz.sh
# New inputs that widen coverage are kept in build-fuzz/corpus/<target>;
# a failing input is saved there as crash-* and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${LB_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${LB_FUZZ_SECONDS:-5}
targets=${LB_FUZZ_TARGETS:-"number date ini registry tnsnames sql cipher"}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

if [ ! -f "$build_dir/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S tests/fuzz -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
build_targets=()
for target in $targets; do build_targets+=(--target "fuzz_$target"); done
cmake --build "$build_dir" -j "$(nproc)" "${build_targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
for target in $targets; do
  corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus"
  log="$build_dir/fuzz_$target.log"
  echo "== fuzz_$target: ${seconds}s"
  if ! "$build_dir/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -artifact_prefix="$corpus/" "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz_$target failed; the input is in $corpus" >&2
    exit 1
  fi
  grep -E "^(#[0-9]+ +DONE|Done [0-9]+ runs)" "$log" | tail -n 1 || true
done
