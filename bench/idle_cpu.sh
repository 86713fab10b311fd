#!/usr/bin/env bash
# CPU share of one core that the real game takes while it sits idle on the main menu, read from
# /proc/PID/stat (user + system ticks) over SECONDS after a settling second. Run under an X server
# (DISPLAY); with LD_LIBRARY_PATH pointing at sdl12-compat it measures that library instead.
# Usage: bench/idle_cpu.sh GAME_DIR [SECONDS] [game arguments...]
set -euo pipefail
game=$(realpath "${1:?game folder}")
secs=${2:-15}
shift 2 || shift $#
home=$(mktemp -d /tmp/pomanci-idle.XXXXXX)
(cd "$game" && USERPROFILE=$home SDL_AUDIODRIVER=dummy exec ./pomanci "$@" >/dev/null 2>&1) &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$home"' EXIT
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$secs"
t1=$(ticks); s1=$(date +%s.%N)
lib=$(grep -o 'libSDL-1\.2[^ ]*' "/proc/$pid/maps" | sort -u | tr '\n' ' ')
awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" -v lib="$lib" \
  'BEGIN { printf "idle main menu: %.1f %% of a core over %.1f s (%s)\n", 100 * t / hz / (b - a), b - a, lib }'
