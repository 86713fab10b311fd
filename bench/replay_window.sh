#!/usr/bin/env bash
# 16x replay in a real X11 window: records a 5-minute demo of the meadow (nahraj_dema), plays it with
# `pomanci --play` under the given display, switches to 16x and measures the ticks replayed per second
# of wall time until its end, and the game's CPU share meanwhile. 16x keeps up at 640 ticks/s.
#   DISPLAY=:N bash bench/replay_window.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
: "${DISPLAY:?a display (Xvfb) is needed}"
work=$(mktemp -d "${TMPDIR:-/tmp}/pomanci-replay-bench.XXXXXX")
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/out" "$work/home"
(cd "$build/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tests/nahraj_dema" "$work/out" 12000 >/dev/null 2>&1)
demo=$work/out/level01-meadow.pmdemo
[ -f "$demo" ] || { echo "no demo recorded" >&2; exit 1; }
(cd "$build/game" && USERPROFILE=$work/home SDL_AUDIODRIVER=dummy exec ./pomanci --play "$demo" >"$work/stdout.txt" 2>&1) &
pid=$!
now() { date +%s.%N; }
wait_for() { for _ in $(seq 600); do grep -q "$1" "$work/stdout.txt" && return 0; sleep 0.05; done; echo "no '$1'" >&2; exit 1; }
wait_for "Prehravam demo"
sleep 0.5
xdotool keydown 3; sleep 0.1; xdotool keyup 3
wait_for "Rychlost prehravania 16 od tiku"
t0=$(now)
cpu0=$(awk '{print $14 + $15}' /proc/$pid/stat)
od=$(grep -o "Rychlost prehravania 16 od tiku [0-9]*" "$work/stdout.txt" | awk '{print $NF}')
# The measured window is the rest of the demo: it must be long enough to mean something.
[ $((12000 - od)) -ge 6400 ] || { echo "window too short: from tick $od" >&2; exit 1; }
wait_for "Koniec prehravania dema pri tiku 12000 z 12000"
t1=$(now)
cpu1=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null || echo "$cpu0")
hz=$(getconf CLK_TCK)
awk -v od="$od" -v t0="$t0" -v t1="$t1" -v c0="$cpu0" -v c1="$cpu1" -v hz="$hz" 'BEGIN {
  s = t1 - t0; n = 12000 - od
  printf "16x replay in an X11 window: %d ticks in %.2f s = %.0f ticks/s (target 640), game CPU %.0f %% of a core\n",
    n, s, n / s, 100 * (c1 - c0) / hz / s }'
