#!/usr/bin/env bash
# Builds and runs every test. Mode: "" (plain build, all tests), "asan" (AddressSanitizer and
# UndefinedBehaviorSanitizer), "tsan" (ThreadSanitizer, network tests), "fuzz" (every fuzz target a
# minute on its committed corpus, scripts/fuzz.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
if [ "$mode" = fuzz ]; then exec bash "$root/scripts/fuzz.sh"; fi
bash "$root/scripts/setup.sh" test

case "$mode" in
  "")   dir=$root/build;      args=();                        filter=() ;;
  asan) dir=$root/build-asan; args=(-DPOMANCI_SANITIZE=ON -DPOMANCI_BENCH=OFF); filter=() ;;
  tsan) dir=$root/build-tsan; args=(-DPOMANCI_TSAN=ON -DPOMANCI_BENCH=OFF);     filter=(-L net) ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
bash "$root/scripts/build.sh" "$dir" "${args[@]}"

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
# A timing-sensitive test (real sockets, real windows) gets a second run on a loaded machine; a
# failure that repeats still fails the run.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2 "${filter[@]}"
