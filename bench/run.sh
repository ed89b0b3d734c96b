#!/bin/sh
# Builds the benchmarks in release mode and runs them all on one generated bank of
# 100,000 questions, and the spelling dictionary against hunspell:
# bench/run.sh [build-dir]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
# hunspell is for the comparison only: the program never uses it.
if ! dpkg-query -W -f='${Status}' libhunspell-dev 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y -qq --no-install-recommends libhunspell-dev >/dev/null || true
  else
    echo "libhunspell-dev is not installed: the dictionary is measured without the comparison"
  fi
fi
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_database bench_contents bench_answer bench_clears bench_speller bench_printing make_bank >/dev/null
bank="$build/bench/bank100k.rsd"
for b in bench_database bench_contents bench_answer bench_clears bench_printing; do
  echo "== $b"
  "$build/bench/$b" "$bank"
  echo
done
echo "== bench_speller"
"$build/bench/bench_speller"
