#!/bin/sh
# Builds the benchmarks in release mode and runs them: bench/run.sh [build-dir]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_database make_bank >/dev/null
exec "$build/bench/bench_database" "$build/bench/bank100k.rsd"
