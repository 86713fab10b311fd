#!/usr/bin/env bash
# Runs bench_match and bench_frame in a real X11 window under a private Xvfb (POMANCI_TEST_DISPLAY,
# default :303): a busy frame beside one full-screen SDL_UpdateRect of the same run.
#   bench/load/x11bench.sh BUILD_DIR [benchmark filter]
set -u
build=$(cd "${1:?build folder}" && pwd)
filter=${2:-BM_FrameOnly|BM_TickAndFrame$|BM_FullScreenUpdate|BM_ShellFrame|BM_FullScreenPush}
disp=${POMANCI_TEST_DISPLAY:-:303}
Xvfb "$disp" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null' EXIT
for _ in $(seq 50); do DISPLAY=$disp xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd "$build/game"
for b in bench_match bench_frame; do
  [ -x "$build/bench/$b" ] || continue
  DISPLAY=$disp POMANCI_BENCH_X11=1 SDL_AUDIODRIVER=dummy "$build/bench/$b" --benchmark_filter="$filter" \
    --benchmark_min_time=0.3 2>/dev/null | grep -E "median|^BM_"
done
