#!/bin/sh
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# bounded time. Not part of CI.
#
#   scripts/fuzz.sh            30 seconds per target
#   scripts/fuzz.sh 300        300 seconds per target
#   FUZZ_JOBS=2 scripts/fuzz.sh
#
# Crashes land in build-fuzz/findings/<target>/; each one found belongs in a
# regression test in tests/platform.
set -eu

seconds=${1:-${FUZZ_SECONDS:-30}}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

for tool in clang clang++ cmake ninja; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "fuzz.sh: $tool not found (apt-get install clang libclang-rt-dev cmake ninja-build)" >&2
    exit 1
  fi
done

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVORO_BUILD_FUZZ=ON -DKELVORO_BUILD_CLIENT=OFF \
  -DKELVORO_BUILD_TESTS=OFF -DKELVORO_BUILD_BENCH=OFF >/dev/null

targets=$(cd "$root/fuzz" && ls *.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
ninja -C "$build" -j"${FUZZ_JOBS:-2}" $targets

status=0
for target in $targets; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  echo "== $target: $seconds s"
  if ! "$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -max_len=65536 \
      -artifact_prefix="$findings/" -print_final_stats=1 >"$build/$target.log" 2>&1; then
    echo "fuzz.sh: $target found a fault; see $build/$target.log and $findings/" >&2
    status=1
  fi
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)" \
    "$build/$target.log" || true
done
exit $status
