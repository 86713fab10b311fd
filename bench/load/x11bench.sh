#!/usr/bin/env bash
# Runs bench_match and bench_frame in a real X11 window under a private Xvfb (POMANCI_TEST_DISPLAY,
# default :303): a busy frame beside one full-screen SDL_UpdateRect of the same run, with their ratios.
# Fails when a part of the filter names no benchmark.
#   bench/load/x11bench.sh BUILD_DIR [benchmark filter]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib.sh"
build=$(cd "${1:?build folder}" && pwd)
filter=${2:-BM_FrameOnly/|BM_TickAndFrame/|BM_FullScreenUpdate|BM_ShellFrame|BM_FullScreenPush|BM_Anim240|BM_FullScreenMemcpy}
disp=${POMANCI_TEST_DISPLAY:-:303}
bins=("$build/bench/bench_match" "$build/bench/bench_frame" "$build/bench/bench_anim")
bench_filter_matches "$filter" "${bins[@]}" || exit 1
trap 'kill $bench_xpid 2>/dev/null; wait $bench_xpid 2>/dev/null' EXIT
bench_xvfb "$disp" || exit 1
cd "$build/game"
rc=0
for b in "${bins[@]}"; do
  [ -x "$b" ] || continue
  out=$(DISPLAY=$disp POMANCI_BENCH_X11=1 SDL_AUDIODRIVER=dummy "$b" --benchmark_filter="$filter" \
    --benchmark_min_time=0.3 2>/dev/null) || { echo "$b failed" >&2; rc=1; }
  grep -E "median|^BM_" <<<"$out" | grep -vE "_(mean|stddev|cv) "
  for n in BM_TickAndFrame BM_FrameOnly; do
    grep -q "^$n/" <<<"$out" && grep -q "^BM_FullScreenUpdate/" <<<"$out" &&
      { bench_ratio "$out" "$n" BM_FullScreenUpdate || rc=1; }
  done
  for n in BM_Anim240TickFramePush BM_Anim240Paced; do
    grep -q "^$n/" <<<"$out" && grep -q "^BM_FullScreenMemcpy/" <<<"$out" && { bench_floor "$out" "$n" || rc=1; }
  done
  grep -q "^BM_ShellFrame " <<<"$out" && grep -q "^BM_FullScreenPush " <<<"$out" &&
    { bench_ratio "$out" BM_ShellFrame BM_FullScreenPush || rc=1; }
done
exit $rc
