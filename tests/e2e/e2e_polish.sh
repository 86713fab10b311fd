#!/usr/bin/env bash
# What a player sees in the real window: the high-score table's heading in its own colour, the volume
# bars under the sound and music boxes, a click on a bar kept in volume.conf while pomanci.conf keeps
# its 23 lines.
. "$(dirname "$0")/lib.sh"

# gold COUNT FILE GEOMETRY: pixels of the heading colour inside the region
gold() {
  /usr/bin/convert "$1" -crop "$2" +repage -fx 'r>0.78 && g>0.59 && b<0.51 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

start_game
xdotool mousemove --window "$WID" 620 20; sleep 0.3
click_at 320 291                # High-scores
xdotool mousemove --window "$WID" 620 20; sleep 0.4
s=$(shot hiscore)
n=$(gold "$s" 400x20+120+125)
[ "$n" -ge 30 ] || fail "no heading above the high-score rows ($n pixels)"
n=$(gold "$s" 400x200+120+150)
[ "$n" -eq 0 ] || fail "the rows are drawn in the heading colour ($n pixels)"
click_at 320 421

click_at 320 241                # Settings
xdotool mousemove --window "$WID" 620 20; sleep 0.4
s=$(shot settings)
# The first lit cell of the sound bar: the leftmost heading-coloured pixel on the bars' bottom row.
row=$(/usr/bin/convert "$s" -crop 640x1+0+448 +repage -depth 8 txt:- | grep -iE '#(F[A-F0-9]|E[A-F0-9])(D[0-9A-F]|C[0-9A-F])[0-9A-F]{2}' | head -n 1)
x0=$(echo "$row" | sed -E 's/^([0-9]+),.*/\1/')
[ -n "$x0" ] || fail "no volume bar under the sound box"
[ "$x0" -lt 320 ] || fail "the sound bar stands at $x0"
click_at $((x0 + 6 * 2 + 2)) 445   # the third step
kill -TERM "$GAME_PID"
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
v=$(head -n 1 "$USERPROFILE/Pomanci/volume.conf")
[ "$v" = "3 # hlasitost zvukov 1..8" ] || fail "volume.conf holds '$v'"
[ "$(wc -l <"$USERPROFILE/Pomanci/pomanci.conf")" -eq 23 ] || fail "pomanci.conf lost its 23 lines"
grep -q "AddressSanitizer\|runtime error" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
rm -rf "$WORK"
echo "PASS"
