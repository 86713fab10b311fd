#!/usr/bin/env bash
# A local match on the first shipped level, started through the menus (Play, "Dalej", Start): it starts
# paused, P starts it, the right player walks with the arrow keys and the left player with W A S D,
# and Escape ends the match (nobody scored) on the results, a draw, whose Ok leads to the main menu.
. "$(dirname "$0")/lib.sh"

park() { xdotool mousemove --window "$WID" 630 20; sleep 0.3; }

start_game
park
menu=$(shot menu)
click_at 320 190 # Play
click_at 500 420 # Dalej
click_at 400 445 # Start, on the first level
sleep 0.3
s0=$(shot paused)
[ "$(diff_pixels "$menu" "$s0" 640x430+0+0)" -gt 50000 ] || fail "the menus did not open the match"
hold_key p
sleep 0.3
s1=$(shot running)
# Walk both players for a while.
xdotool keydown Left keydown a; sleep 0.6; xdotool keyup Left keyup a
sleep 0.2
s2=$(shot walked)
moved=$(diff_pixels "$s1" "$s2" 640x430+0+0)
[ "$moved" -gt 200 ] || fail "the field did not change while walking ($moved pixels)"
# The panel is drawn below the field.
colors=$(/usr/bin/convert "$s2" -crop 640x50+0+430 -format %k info:)
[ "$colors" -gt 3 ] || fail "no panel ($colors colours)"

hold_key Escape
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape ended the program"
park
s3=$(shot results)
# Walking scores nothing: the results say "Draw" in large yellow letters under the two rows, and the
# 0 : 0 match offers nobody to the table, so Ok leads to the main menu.
yellow=$(/usr/bin/convert "$s3" -crop 300x50+170+225 +repage -fx '(r>0.8&&g>0.6&&b<0.5)?1:0' -format '%[fx:int(mean*w*h)]' info:)
[ "$yellow" -gt 100 ] || fail "Escape did not show the results with a draw ($yellow yellow pixels)"
click_at 320 420 # Ok
park
s4=$(shot after)
back=$(diff_pixels "$menu" "$s4" 640x480+0+0)
[ "$back" -lt 200 ] || fail "Ok on the results did not lead to the main menu ($back pixels differ)"
close=${POMANCI_ZAVRI_OKNO:?the window-close helper}
"$close" "$WID" || fail "could not send the window close"
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
grep -q "Segmentation\|AddressSanitizer" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
echo "PASS"
