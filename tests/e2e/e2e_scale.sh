#!/usr/bin/env bash
# On a 1920x1080 desktop the window shows the 640x480 picture at 2x: the same picture as at 1x, every
# pixel doubled; clicks land where the picture shows the button; F1 centres the picture at 2x in a black
# full screen and F1 again brings the 1280x960 window back. Under sdl12-compat the game never scales
# by itself (the library does it on request), so the window stays 640x480 there; with
# SDL12COMPAT_WINDOW_SCALING=1.5 and a window manager, F1 twice brings the 960x720 window back; Mesa's
# OpenGL stays unloaded.
. "$(dirname "$0")/lib.sh"

XPID=""
WMPID=""
stop() { [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null; }
trap 'stop "$WMPID"; stop "$XPID"; remove_work' EXIT
for _ in $(seq 10); do
  n=$((1000 + (RANDOM * 32768 + RANDOM) % 30000))
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XPID=$!
  for _ in $(seq 50); do DISPLAY=:$n xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if DISPLAY=:$n xdpyinfo >/dev/null 2>&1; then export DISPLAY=:$n; break; fi
  kill "$XPID" 2>/dev/null; wait "$XPID" 2>/dev/null; XPID=""
done
[ -n "$XPID" ] || fail "no 1920x1080 X server: $(tail -3 "$WORK/xvfb.log")"

geometry() { xdotool getwindowgeometry "$WID" | awk '/Geometry/{print $2}'; }
menu_differs() { local n; n=$(diff_pixels "$1" "$2" 640x480+0+0); [[ "$n" =~ ^[0-9]+$ ]] || fail "compare: $n"; echo "$n"; }

# wait_geometry WxH: the window reaches that size within 5 s (the window manager answers on its own time).
wait_geometry() {
  for _ in $(seq 50); do [ "$(geometry)" = "$1" ] && return 0; sleep 0.1; done
  fail "$2: the window is $(geometry), not $1"
}

# sdl12-compat scales the window by itself on request. Leaving full screen, the window manager restores
# the window and reports its scaled size; the game must not take that for a video mode of its own.
compat_scaling_round_trip() {
  command -v openbox >/dev/null || fail "no openbox (scripts/setup.sh test installs it)"
  # Its log and session files go to the work folder, not the user's home.
  HOME=$WORK XDG_CACHE_HOME=$WORK/cache XDG_CONFIG_HOME=$WORK/config openbox >"$WORK/openbox.log" 2>&1 &
  WMPID=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window || fail "openbox did not start: $(tail -3 "$WORK/openbox.log")"
  export SDL12COMPAT_WINDOW_SCALING=1.5
  start_game -none
  unset SDL12COMPAT_WINDOW_SCALING
  wait_geometry 960x720 "at 1.5x"
  for round in 1 2; do
    hold_key F1
    wait_geometry 1920x1080 "full screen $round"
    hold_key F1
    wait_geometry 960x720 "back from full screen $round"
  done
  sleep 0.5
  [ "$(geometry)" = 960x720 ] || fail "the window grew to $(geometry) after coming back"
  # The picture fills the window again: the 1x menu, scaled by 1.5, at its place.
  /usr/bin/convert "$(shot compat)" -resize 640x480! "$WORK/compat-small.png"
  local n
  n=$(/usr/bin/compare -metric AE -fuzz 25% -extract 640x440+0+0 "$one" "$WORK/compat-small.png" null: 2>&1 | cut -d' ' -f1)
  [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -lt 20000 ] || fail "the 960x720 window does not show the menu ($n pixels differ)"
  kill -TERM "$GAME_PID"
  wait_exit 10
  stop "$WMPID"
  WMPID=""
}

# The picture at 1x, pointer parked at (620, 20) of the picture.
start_game --scale 1 -none
[ "$(geometry)" = 640x480 ] || fail "--scale 1 gave a $(geometry) window"
xdotool mousemove --window "$WID" 620 20; sleep 0.4
one=$(shot one)
kill -TERM "$GAME_PID"; wait_exit 10

# The desktop's own choice: 2x, the same picture.
start_game
if grep -q 'libSDL-1\.2\.so\.1\.2\.[5-9]' "/proc/$GAME_PID/maps"; then
  [ "$(geometry)" = 640x480 ] || fail "sdl12-compat window is $(geometry): scaled twice"
  # It presents through SDL2's software renderer: Mesa's OpenGL is never loaded for a copied picture.
  ! grep -qE 'swrast_dri|libLLVM|libGLX_mesa' "/proc/$GAME_PID/maps" || fail "sdl12-compat loaded Mesa's OpenGL"
  kill -TERM "$GAME_PID"; wait_exit 10
  # --scale does nothing there, and the game says so once instead of ignoring it without a word.
  start_game --scale=2 -none
  [ "$(geometry)" = 640x480 ] || fail "sdl12-compat window with --scale=2 is $(geometry)"
  kill -TERM "$GAME_PID"; wait_exit 10
  [ "$(grep -c 'do nothing under sdl12-compat' "$WORK/stderr.txt")" -eq 1 ] ||
    fail "--scale under sdl12-compat was not said once: $(cat "$WORK/stderr.txt")"
  compat_scaling_round_trip
  echo "PASS (sdl12-compat: 1x, and its own 1.5x scaling survives F1 twice)"
  exit 0
fi
[ "$(geometry)" = 1280x960 ] || fail "a 1920x1080 desktop gave a $(geometry) window"
grep -q 'sdl12-compat' "$WORK/stderr.txt" && fail "classic SDL said something about sdl12-compat"
xdotool mousemove --window "$WID" 1240 40; sleep 0.4
two=$(shot two)
/usr/bin/convert "$two" -sample 50% "$WORK/two-half.png"
[ "$(menu_differs "$one" "$WORK/two-half.png")" -lt 2000 ] || fail "the 2x window does not show the 1x picture"
# Nearest neighbour: every 2x2 block of the window is one colour.
/usr/bin/convert "$two" -sample 50% -scale 200% "$WORK/two-blocks.png"
[ "$(/usr/bin/compare -metric AE "$two" "$WORK/two-blocks.png" null: 2>&1 | cut -d' ' -f1)" -eq 0 ] ||
  fail "the 2x picture is not made of 2x2 blocks"

# Play sits at (320, 190) of the picture: (640, 380) of the window.
click_at 640 380
xdotool mousemove --window "$WID" 1240 40; sleep 0.4
siet=$(shot network)
/usr/bin/convert "$siet" -sample 50% "$WORK/network-half.png"
[ "$(menu_differs "$one" "$WORK/network-half.png")" -gt 2000 ] || fail "a click on Play at 2x did not open the network settings"

hold_key F1
# The same place of the picture as before: the picture now starts at (320, 60) of the screen.
xdotool mousemove 1560 100
sleep 0.5
import -window root "$WORK/full.png" 2>/dev/null || fail "no screenshot of the full screen"
# The 1280x960 picture sits at (320, 60) of the 1920x1080 screen, in black.
/usr/bin/convert "$WORK/full.png" -crop 1280x960+320+60 +repage -sample 50% "$WORK/full-picture.png"
[ "$(menu_differs "$WORK/network-half.png" "$WORK/full-picture.png")" -lt 2000 ] || fail "full screen does not show the picture centred at 2x"
[ "$(pixel "$WORK/full.png" 100 500)" = "0,0,0" ] || fail "no black frame left of the picture"
[ "$(pixel "$WORK/full.png" 960 20)" = "0,0,0" ] || fail "no black frame above the picture"
hold_key F1
sleep 0.5
[ "$(geometry)" = 1280x960 ] || fail "F1 twice gave a $(geometry) window"

kill -TERM "$GAME_PID"
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
grep -q "AddressSanitizer\|runtime error" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"

# Scale 3 would be 1920x1440, taller than the desktop: the largest scale that fits, said once.
start_game --scale 3 -none
[ "$(geometry)" = 1280x960 ] || fail "--scale 3 on a 1920x1080 desktop gave a $(geometry) window"
[ "$(grep -c 'Scale 3 does not fit the 1920x1080 desktop: the window opens at scale 2' "$WORK/stderr.txt")" -eq 1 ] ||
  fail "the lowered scale was not said once: $(cat "$WORK/stderr.txt")"
kill -TERM "$GAME_PID"
wait_exit 10
echo "PASS"
