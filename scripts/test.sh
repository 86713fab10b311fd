#!/usr/bin/env bash
# Builds and runs every test. Mode: "" (plain build, all tests), "asan" (AddressSanitizer and
# UndefinedBehaviorSanitizer), "tsan" (ThreadSanitizer, network tests), "compat" (the plain build and
# all tests on sdl12-compat, SDL 1.2 over SDL2, loaded in place of the classic library), "fuzz" (every
# fuzz target a minute on its committed corpus, scripts/fuzz.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
if [ "$mode" = fuzz ]; then exec bash "$root/scripts/fuzz.sh"; fi
bash "$root/scripts/setup.sh" test

. "$root/scripts/modes.sh"
test_mode "$root" "$mode" || { echo "unknown mode $mode" >&2; exit 2; }
bash "$root/scripts/build.sh" "$dir" "${args[@]}"
[ "$mode" = compat ] && . "$root/scripts/compat.sh" "$dir"

# A private X server for the real-window tests: POMANCI_TEST_DISPLAY (e.g. ":205") chooses its
# number, otherwise a free one is taken from a wide range.
display=${POMANCI_TEST_DISPLAY:-}
if [ -z "$display" ]; then
  for _ in $(seq 20); do
    n=$((1000 + (RANDOM * 32768 + RANDOM) % 30000))
    [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
  done
fi
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
# Stopped with TERM and waited for, so it removes its own lock file.
trap 'kill $xvfb 2>/dev/null && wait $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan.supp"

cd "$dir"
# A run that executes no test is a failure, whatever the mode.
count=$(bash "$root/scripts/count-tests.sh" "$dir" "${filter[@]}")
echo "$count tests in mode ${mode:-plain}"
status=0
ctest --output-on-failure --no-tests=ignore -j "$(nproc)" -LE retry "${filter[@]}" || status=1
# A test labelled "retry" waits on real sockets or a real window: on a loaded machine it gets one
# more run, and each one that needed it is named. A failure that repeats still fails the run.
if ! ctest --output-on-failure --no-tests=ignore -j "$(nproc)" -L retry "${filter[@]}"; then
  echo "== run again after a failure:"
  sed 's/^[0-9]*:/   /' Testing/Temporary/LastTestsFailed.log
  ctest --output-on-failure --rerun-failed || status=1
fi
exit $status
