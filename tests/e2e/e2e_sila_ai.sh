#!/usr/bin/env bash
# The computer opponent's strength in the real window: the word beside the AI box on the settings
# screen, turned by a click, kept in ai.conf and shown again after a restart; pomanci.conf keeps its
# 23 lines.
. "$(dirname "$0")/lib.sh"

SLOVO=90x26+322+412 # where the word stands, right of the AI box

open_settings() {
  xdotool mousemove --window "$WID" 620 20; sleep 0.3
  click_at 320 241 # Settings
  xdotool mousemove --window "$WID" 620 20; sleep 0.4
}

start_game
open_settings
normal=$(shot normal)
[ ! -e "$USERPROFILE/Pomanci/ai.conf" ] || [ "$(cat "$USERPROFILE/Pomanci/ai.conf")" = normal ] ||
  fail "a fresh home holds ai.conf '$(cat "$USERPROFILE/Pomanci/ai.conf")'"
# The word is drawn: white text pixels in its place.
n=$(/usr/bin/convert "$normal" -crop $SLOVO +repage -fx 'r>0.9 && g>0.9 && b>0.9 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$n" -ge 20 ] || fail "no strength beside the AI box ($n white pixels)"
click_at 345 425
xdotool mousemove --window "$WID" 620 20; sleep 0.4
hard=$(shot hard)
[ "$(diff_pixels "$normal" "$hard" $SLOVO)" -gt 20 ] || fail "a click did not change the word"
[ "$(cat "$USERPROFILE/Pomanci/ai.conf")" = hard ] || fail "ai.conf holds '$(cat "$USERPROFILE/Pomanci/ai.conf")'"
[ "$(diff_pixels "$normal" "$hard" 640x380+0+0)" -eq 0 ] || fail "the click changed more than the word"
kill -TERM "$GAME_PID"
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ "$(wc -l <"$USERPROFILE/Pomanci/pomanci.conf")" -eq 23 ] || fail "pomanci.conf lost its 23 lines"

start_game
open_settings
znova=$(shot znova)
[ "$(diff_pixels "$hard" "$znova" $SLOVO)" -eq 0 ] || fail "the stored strength is not shown after a restart"
[ -n "${POMANCI_E2E_SHOTS:-}" ] && cp "$normal" "$hard" "$znova" "$POMANCI_E2E_SHOTS/"
kill -TERM "$GAME_PID"
wait_exit 10
grep -q "AddressSanitizer\|runtime error" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
rm -rf "$WORK"
echo "PASS"
