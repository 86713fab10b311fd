#!/usr/bin/env bash
# A local match on a shipped level: it starts paused, P starts it, the right player walks with the
# arrow keys and the left player with W A S D, and Escape ends the match back in the menus.
. "$(dirname "$0")/lib.sh"

lvl=$(cd "$GAME_DIR" && ls data | grep level | head -n 1)
[ -n "$lvl" ] || fail "no level shipped"
POMANCI_LEVEL="data/$lvl" start_game
s0=$(shot paused)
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
s3=$(shot after)
after=$(diff_pixels "$s2" "$s3" 640x480+0+0)
[ "$after" -gt 1000 ] || fail "Escape did not leave the match"
kill -TERM "$GAME_PID"
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
grep -q "Segmentation\|AddressSanitizer" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
echo "PASS"
