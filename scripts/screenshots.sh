#!/usr/bin/env bash
# Takes the screenshots the AppStream metainfo names (menu.png, levels.png, match.png) from the
# built game, for publishing beside the release; they are pictures of the game, not committed.
#   xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/screenshots.sh OUTDIR [GAME_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?output folder}
game=${2:-$root/build/game}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run it under xvfb-run or an X server" >&2; exit 1; }
mkdir -p "$out"
home=$(mktemp -d /tmp/pomanci-shots.XXXXXX)
(cd "$game" && exec env USERPROFILE="$home" SDL_AUDIODRIVER=dummy ./pomanci -none >/dev/null 2>&1) &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "the game opened no window" >&2; exit 1; }
# The game polls the mouse and keys once a tick: hold every press for a while.
click() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.4; }
key() { xdotool keydown "$1"; sleep "${2:-0.15}"; xdotool keyup "$1"; sleep 0.1; }
park() { xdotool mousemove --window "$wid" 639 479; sleep 0.3; }
shot() { import -window "$wid" "$out/$1"; }

sleep 0.5; park; shot menu.png
click 320 190; click 500 420   # Play, then "Dalej" to the level selection
park; shot levels.png
click 400 445; key p           # Start the first level and end the opening pause
key Left 0.6; key Control_R; key Up 0.4; key Control_R; key d 0.5; key space
sleep 0.3; park; shot match.png
echo "screenshots in $out: menu.png levels.png match.png"
