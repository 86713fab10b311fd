#!/usr/bin/env bash
# Runs the tick + frame benchmark for 50 to 3000 projectiles and prints the growth exponent between
# successive sizes (1 = linear, 2 = quadratic): on the dummy video driver, then in a real X11 window
# under a private Xvfb (POMANCI_TEST_DISPLAY, default :304), where every frame reaches a display.
#   bench/exponent.sh BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
build=$(cd "${1:?build folder}" && pwd)
bin=$build/bench/bench_match
filter=BM_TickAndFrameN/
bench_filter_matches "$filter" "$bin" || exit 1
cd "$build/game"

# exponents: the medians of one run (CSV on stdin) with the exponent between successive sizes.
exponents() {
  awk -F, '/_median"/ {split($1, a, "/"); n[++k] = a[2]; t[k] = $3}
    END {if (k < 2) {print "fewer than two sizes measured" > "/dev/stderr"; exit 1}
      for (i = 1; i <= k; i++) {
        printf "%5d projectiles: %9.1f us", n[i], t[i]
        if (i > 1) printf "   exponent %.2f", log(t[i] / t[i-1]) / log(n[i] / n[i-1])
        printf "\n"}}'
}

echo "== dummy video driver"
"$bin" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null | exponents || exit 1
echo "== real X11 window"
trap 'kill $bench_xpid 2>/dev/null; wait $bench_xpid 2>/dev/null' EXIT
bench_xvfb "${POMANCI_TEST_DISPLAY:-:304}" || exit 1
DISPLAY=${POMANCI_TEST_DISPLAY:-:304} POMANCI_BENCH_X11=1 "$bin" --benchmark_filter="$filter" \
  --benchmark_format=csv 2>/dev/null | exponents || exit 1
