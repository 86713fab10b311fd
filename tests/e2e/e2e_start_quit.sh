#!/usr/bin/env bash
# The game opens its 640x480 window on the main menu, quits through its quit button with status 0,
# a window close (the WM_DELETE_WINDOW message of a window manager's close button) also ends it with
# status 0, and the first command-line argument sets the network mode.
. "$(dirname "$0")/lib.sh"

close_window() {
  "${POMANCI_ZAVRI_OKNO:?the window-close helper}" "$WID" || fail "could not send the window close"
}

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

# Only the first argument counts, and only for this run: the game starts as a client (the network
# screen shows it), and the saved mode stays none.
start_game -client -server
click_at 320 190 # Play: the network settings screen
client=$(shot client)
close_window
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "window close exit status $GAME_STATUS"
mode=$(grep '# stav' "$USERPROFILE/Pomanci/pomanci.conf" | cut -d' ' -f1)
[ "$mode" = "0" ] || fail "a one-off -client saved network mode '$mode'"
start_game
click_at 320 190
none=$(shot none)
close_window
wait_exit 10
[ "$(diff_pixels "$client" "$none" 640x480+0+0)" -gt 100 ] || fail "-client did not set the mode for its run"

# An argument that differs in letter case is refused with status 2: no window, the saved mode stays.
(cd "$GAME_DIR" && exec ./pomanci -SERVER >"$WORK/stdout.txt" 2>"$WORK/stderr.txt")
[ $? -eq 2 ] || fail "-SERVER did not end with status 2"
mode=$(grep '# stav' "$USERPROFILE/Pomanci/pomanci.conf" | cut -d' ' -f1)
[ "$mode" = "0" ] || fail "-SERVER changed the network mode to '$mode'"
echo "PASS"
