#!/usr/bin/env bash
# A player's way through the menus: Play, the network settings (local play), the level selection,
# a match started from its preview, Escape back to the menu, then settings, high scores and credits,
# each left with its Ok button, and Quit.
. "$(dirname "$0")/lib.sh"

# changed BEFORE AFTER MIN: the two screenshots differ in at least MIN pixels.
changed() { local n; n=$(diff_pixels "$1" "$2" 640x480+0+0); [ "$n" -ge "$3" ] || fail "$4 ($n pixels changed)"; }

start_game
# Park the pointer where no widget is, so screenshots of one screen compare equal.
xdotool mousemove --window "$WID" 620 20; sleep 0.3
menu=$(shot menu)

click_at 320 191                # Play
xdotool mousemove --window "$WID" 620 20; sleep 0.3
net=$(shot net)
changed "$menu" "$net" 2000 "Play did not open the network settings"

click_at 507 421                # Dalej
xdotool mousemove --window "$WID" 620 20; sleep 0.3
sel=$(shot select)
changed "$net" "$sel" 2000 "Dalej did not open the level selection"

click_at 460 170                # the second level's preview
xdotool mousemove --window "$WID" 620 20; sleep 0.3
sel2=$(shot select2)
changed "$sel" "$sel2" 500 "clicking a preview did not select it"

click_at 402 446                # Start
sleep 0.3
match=$(shot match)
changed "$sel2" "$match" 20000 "Start did not begin the match"
hold_key p
xdotool keydown Up keydown w; sleep 0.5; xdotool keyup Up keyup w
sleep 0.2
walked=$(shot walked)
changed "$match" "$walked" 200 "nothing moved in the match"

hold_key Escape
xdotool mousemove --window "$WID" 620 20; sleep 0.4
back=$(shot back)
n=$(diff_pixels "$back" "$menu" 640x480+0+0)
[ "$n" -lt 2000 ] || fail "Escape after a scoreless match should return to the main menu ($n pixels differ)"

for b in "241 Settings" "291 High-scores" "341 Credits"; do
  set -- $b
  click_at 320 "$1"
  xdotool mousemove --window "$WID" 620 20; sleep 0.3
  s=$(shot "$2")
  changed "$menu" "$s" 2000 "$2 did not open"
  if [ "$2" = Settings ]; then click_at 507 421; else click_at 320 421; fi
  xdotool mousemove --window "$WID" 620 20; sleep 0.4
  s=$(shot "$2-back")
  n=$(diff_pixels "$s" "$menu" 640x480+0+0)
  [ "$n" -lt 2000 ] || fail "Ok on $2 did not return to the main menu ($n pixels differ)"
done

click_at 320 391                # Quit
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
grep -q "AddressSanitizer\|runtime error" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
echo "PASS"
