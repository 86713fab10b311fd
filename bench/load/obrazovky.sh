#!/usr/bin/env bash
# Screenshots of every menu screen reached by clicks, with the mouse parked and over a button, to
# compare two builds pixel for pixel (and to look at). Credits are shot twice: they must scroll.
#   DISPLAY=:N bench/load/obrazovky.sh GAME_DIR OUTDIR
set -euo pipefail
game=$(cd "${1:?game folder}" && pwd)
out=${2:?output folder}
mkdir -p "$out"
home=$(mktemp -d /tmp/pomanci-obrazovky.XXXXXX)
(cd "$game" && exec env USERPROFILE="$home" SDL_AUDIODRIVER=dummy ./pomanci -none >/dev/null 2>&1) &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "the game opened no window" >&2; exit 1; }
click() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.4; }
to() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.4; }
shot() { import -window "$wid" "$out/$1.png"; }

sleep 0.5; to 600 460; shot menu
to 320 190; shot menu-hover
to 600 460; shot menu-again
click 320 240; to 600 460; shot settings        # settings
to 110 170; shot settings-hover-box
click 77 162; to 600 460; shot settings-ticked  # a box changed by a click, then back
click 77 162; to 600 460
click 500 420; to 600 460; shot menu-back       # OK
click 320 190; to 600 460; shot network         # Play: network settings
click 500 420; to 600 460; shot levels          # Next: level selection
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.4; }
key Escape; to 600 460; shot menu-escape
click 320 290; to 600 460; shot scores          # high scores
click 320 420; to 600 460
click 320 340; to 600 460; shot credits1        # credits, twice
sleep 0.5; shot credits2
echo "screenshots in $out"
