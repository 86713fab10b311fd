#!/usr/bin/env bash
# Through the menus into a match: Play, "Dalej", a level preview and Start, all with the mouse at the
# menus' own coordinates; P ends the pause, a move and a shot change the field; Escape leaves the
# match for the menus, and quitting writes the configuration file.
. "$(dirname "$0")/lib.sh"

# Park the pointer (and its cross-hair) where it crosses no button.
park() { xdotool mousemove --window "$WID" 630 20; sleep 0.3; }

start_game
park
menu=$(shot menu)
# Five buttons in one column: the left edges of the five look alike, the gaps between them do not.
b1=$(pixel "$menu" 262 190)
for y in 240 290 340 390; do
  [ "$(pixel "$menu" 262 $y)" = "$b1" ] || fail "button at y $y does not look like the first one"
done
[ "$(pixel "$menu" 262 215)" != "$b1" ] || fail "no gap between the buttons"

click_at 320 190 # Play
park
siet=$(shot network)
[ "$(diff_pixels "$menu" "$siet" 125x232+258+175)" -gt 1000 ] || fail "Play did not open the network settings"
click_at 500 420 # Dalej
park
vyber=$(shot levels)
# Four previews: each slot differs from the plain background of the network screen.
for slot in 160x105+100+120 160x105+380+120 160x105+100+275 160x105+380+275; do
  [ "$(diff_pixels "$siet" "$vyber" $slot)" -gt 5000 ] || fail "no preview in slot $slot"
done
# The first level is the bright one; choosing the second swaps the looks.
click_at 460 170
park
vyber2=$(shot levels2)
[ "$(diff_pixels "$vyber" "$vyber2" 160x105+100+120)" -gt 5000 ] || fail "slot 0 did not dim"
[ "$(diff_pixels "$vyber" "$vyber2" 160x105+380+120)" -gt 5000 ] || fail "slot 1 did not light up"

click_at 400 445 # Start
sleep 0.3
paused=$(shot paused)
[ "$(diff_pixels "$vyber2" "$paused" 640x430+0+0)" -gt 50000 ] || fail "Start did not open the match"
colors=$(/usr/bin/convert "$paused" -crop 640x50+0+430 -format %k info:)
[ "$colors" -gt 3 ] || fail "no panel below the field"
hold_key p
# The pause picture stands where no player does: anywhere on the field. A slow build (the sanitizers)
# may draw the running field a few frames late.
gone=0
for _ in $(seq 25); do
  running=$(shot running)
  [ "$(diff_pixels "$paused" "$running" 640x430+0+0)" -gt 5000 ] && { gone=1; break; }
  sleep 0.2
done
[ "$gone" -eq 1 ] || fail "the pause picture stayed after P"
hold_key Left 0.5
hold_key Control_R
sleep 0.3
moved=$(shot moved)
[ "$(diff_pixels "$running" "$moved" 640x430+0+0)" -gt 200 ] || fail "nothing moved on the field"

# The players start at random places: the shot may have hit the other one. Let it land, read the score.
sleep 1.2
landed=$(shot landed)
hold_key Escape
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape ended the program"
park
results=$(shot results)
# Every local match ends on its results; Ok leads on.
[ "$(diff_pixels "$menu" "$results" 640x300+0+100)" -gt 2000 ] || fail "Escape did not show the results"
click_at 320 420 # Ok on the results
park
after=$(shot after)
if [ "$(diff_pixels "$running" "$landed" 96x30+272+443)" -lt 20 ]; then
  # A 0 : 0 match offers nobody to the table: back on the main menu.
  [ "$(diff_pixels "$menu" "$after" 125x232+258+175)" -lt 200 ] || fail "Escape did not lead to the main menu"
else
  # the winner entered the empty table: the high-score screen, not the menu
  [ "$(diff_pixels "$menu" "$after" 125x232+258+175)" -gt 200 ] || fail "a won match did not open the table"
  click_at 320 420 # Ok, back to the main menu
  park
fi

click_at 320 390 # Quit
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
conf=$USERPROFILE/Pomanci/pomanci.conf
[ "$(wc -l <"$conf")" -eq 23 ] || fail "pomanci.conf has $(wc -l <"$conf") lines"
head -n 1 "$conf" | grep -qx "VERSION 0.4" || fail "no version line"
[ "$(wc -l <"$USERPROFILE/Pomanci/hiscore")" -eq 10 ] || fail "hiscore is not ten lines"
grep -q "Segmentation\|AddressSanitizer" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
echo "PASS"
