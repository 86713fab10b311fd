#!/usr/bin/env bash
# The Demos screen in a real window: the main menu's Demos button opens the list (newest first, a
# damaged file shown but not played), a row replays its demo, Space pauses it, 3 runs it at 16x to its
# end and back to the list, Escape leaves a replay and then the list. Screenshots are kept in $WORK.
. "$(dirname "$0")/lib.sh"
src=${POMANCI_SOURCE_DIR:?source folder}
# E2E_KEEP=FOLDER keeps the screenshots, whatever the outcome.
keep() { [ -n "${E2E_KEEP:-}" ] && cp "$WORK"/*.png "$E2E_KEEP"/ 2>/dev/null; true; }
fail() { keep; echo "FAIL: $*"; [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null; exit 1; }

# wait_line PATTERN SECONDS: the game's stdout shows the line (it prints one at each step).
wait_line() {
  for _ in $(seq $(( $2 * 10 ))); do
    grep -q "$1" "$WORK/stdout.txt" && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended waiting for '$1': $(tail -3 "$WORK/stderr.txt")"
    sleep 0.1
  done
  fail "no '$1' on stdout within $2 s"
}
count_lines() { grep -c "$1" "$WORK/stdout.txt" || true; }
park() { xdotool mousemove --window "$WID" 630 470; sleep 0.3; }

demos=$USERPROFILE/Pomanci/demos
mkdir -p "$demos"
cp "$src/tests/demos/level01-meadow.pmdemo" "$demos/20260101-100000-01-level01-meadow.pmdemo"
cp "$src/tests/demos/level05-space.pmdemo" "$demos/20260102-100000-01-level05-space.pmdemo"
head -c 100 /dev/urandom >"$demos/20260103-100000-01-damaged.pmdemo"

start_game
park
click_at 320 441                # Demos
wait_line "Dema: 3 v zozname" 10
park
list=$(shot list)

# Rows from y 78, 17 high: the damaged file (newest) does not play; the meadow is the third row.
click_at 200 86
sleep 0.5
[ "$(count_lines 'Prehravam demo')" -eq 0 ] || fail "the damaged demo was played"
click_at 200 120
wait_line "Prehravam demo .*level01-meadow" 10
park
# The speed keys, each told on stdout as it takes effect: 2 is 4x, 1 is 1x, Space pauses.
hold_key 2
wait_line "Rychlost prehravania 4 od tiku" 10
hold_key 1
wait_line "Rychlost prehravania 1 od tiku" 10
hold_key space
wait_line "Rychlost prehravania 0 od tiku" 10
sleep 0.3
a=$(shot paused-a)
sleep 0.6
b=$(shot paused-b)
n=$(diff_pixels "$a" "$b" 640x430+0+0)
[ "$n" -eq 0 ] || fail "the paused replay moved ($n pixels)"
n=$(diff_pixels "$list" "$a" 640x480+0+0)
[ "$n" -gt 10000 ] || fail "the replay does not show the match ($n pixels differ from the list)"
hold_key Escape
wait_line "Koniec prehravania dema pri tiku [0-9]* z 1200" 10
grep "Koniec prehravania" "$WORK/stdout.txt" | grep -q "pri tiku 1200 z" && fail "Escape came only at the end"
park
back=$(shot list-again)
n=$(diff_pixels "$list" "$back" 640x480+0+0)
[ "$n" -lt 500 ] || fail "Escape did not lead back to the list ($n pixels differ)"

# 16x: the 30 s demo runs to its end and the list comes back.
click_at 200 103                # the space level, second row
wait_line "Prehravam demo .*level05-space" 10
hold_key 3
wait_line "Rychlost prehravania 16 od tiku" 10
sleep 0.4
fast=$(shot fast)
wait_line "Koniec prehravania dema pri tiku 1200 z 1200" 60
park
hold_key Escape                 # the list: back to the main menu
sleep 0.5
park
menu=$(shot menu)
n=$(diff_pixels "$list" "$menu" 640x480+0+0)
[ "$n" -gt 2000 ] || fail "Escape on the list did not lead to the menu ($n pixels)"

click_at 320 391                # Quit
wait_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
grep -q "AddressSanitizer\|runtime error" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
keep
echo "PASS"
