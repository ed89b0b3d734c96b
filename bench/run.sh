#!/bin/sh
# Builds the benchmarks in release mode and runs them all on one generated bank of
# 100,000 questions (the memory benchmark on one of 10,000 as well, Exit of the
# question window, "Resume Test" and Order Questions with answered questions held on
# one of 300,000, generated once beside it), the start-up
# against a bare window under Xvfb, the spelling dictionary against hunspell, and the
# idle question window's CPU time under Xvfb with the tests' sound server:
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
cmake --build "$build" -j"$(nproc)" --target bench_database bench_contents bench_answer bench_clears bench_exit \
  bench_held_markers bench_speller bench_printing bench_groupbox bench_lettercase bench_memory bench_startup \
  bench_bare_window bench_speech bench_idle halvoran make_bank >/dev/null
bank="$build/bench/bank100k.rsd"
for b in bench_database bench_contents bench_answer bench_clears bench_printing bench_lettercase; do
  echo "== $b"
  "$build/bench/$b" "$bank"
  echo
done
echo "== bench_exit"
"$build/bench/bench_exit" "$build/bench/bank300k.rsd"
echo
echo "== bench_held_markers"
"$build/bench/bench_held_markers" "$build/bench/bank300k.rsd"
echo
echo "== bench_groupbox"
"$build/bench/bench_groupbox"
echo
echo "== bench_memory"
"$build/bench/bench_memory" "$build/bench"
echo
echo "== bench_startup"
xvfb-run -a -s "-screen 0 1400x1000x24" "$build/bench/bench_startup"
echo
echo "== bench_speller"
"$build/bench/bench_speller"
echo
echo "== bench_speech"
sh "$here/tests/support/soundserver.sh" start "$build/soundserver" >/dev/null
# The server is stopped also when a benchmark fails; the script then ends with the
# first failure's status.
status=0
PULSE_SERVER="unix:$build/soundserver/socket" "$build/bench/bench_speech" || status=$?
echo
echo "== bench_idle"
PULSE_SERVER="unix:$build/soundserver/socket" xvfb-run -a -s "-screen 0 1400x1000x24" "$build/bench/bench_idle" \
  || { s=$?; [ $status -ne 0 ] || status=$s; }
sh "$here/tests/support/soundserver.sh" stop "$build/soundserver"
exit $status
