#!/usr/bin/env bash
# The game opens its 640x480 window on the main menu, quits through its quit button with status 0,
# and a window close (SIGTERM reaches the game as a quit) also ends it with status 0.
. "$(dirname "$0")/lib.sh"

start_game
geom=$(xdotool getwindowgeometry "$WID" | awk '/Geometry/{print $2}')
[ "$geom" = "640x480" ] || fail "window is $geom"
s1=$(shot menu)
# The menu is drawn: the background is not a black screen.
colors=$(/usr/bin/convert "$s1" -format %k info:)
[ "$colors" -gt 50 ] || fail "menu shows only $colors colours"
[ -d "$USERPROFILE/Pomanci" ] || fail "home folder not made"

# The quit button is the fifth of the menu, at (258, 375), 125x32.
click_at 320 390
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "quit button exit status $GAME_STATUS"
[ -f "$USERPROFILE/Pomanci/pomanci.conf" ] || fail "settings not written at exit"

start_game
kill -TERM "$GAME_PID"
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "window close exit status $GAME_STATUS"
echo "PASS"
