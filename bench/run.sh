#!/bin/sh
# Builds the benchmarks in release mode and runs them all on one generated bank of
# 100,000 questions: bench/run.sh [build-dir]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_database bench_contents bench_answer bench_clears bench_lettercase make_bank >/dev/null
bank="$build/bench/bank100k.rsd"
for b in bench_database bench_contents bench_answer bench_clears bench_lettercase; do
  echo "== $b"
  "$build/bench/$b" "$bank"
  echo
done
