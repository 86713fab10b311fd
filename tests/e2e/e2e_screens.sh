#!/usr/bin/env bash
# The settings, high-score and credits screens open from the main menu and their Ok buttons lead back
# to it; Quit ends the game with status 0. (The way into a match is e2e_menus.sh.)
. "$(dirname "$0")/lib.sh"

# changed BEFORE AFTER MIN: the two screenshots differ in at least MIN pixels.
changed() { local n; n=$(diff_pixels "$1" "$2" 640x480+0+0); [ "$n" -ge "$3" ] || fail "$4 ($n pixels changed)"; }

start_game
# Park the pointer where no widget is, so screenshots of one screen compare equal.
xdotool mousemove --window "$WID" 620 20; sleep 0.3
menu=$(shot menu)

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
