#!/usr/bin/env bash
# A network match's demos in a real window: the server's and a client's view each replay with --play
# from the recording machine's view (its figure's panel, the others moved by the recorded lines), at
# 1x and then 16x to their last tick, with no digest differing; then the Demos list comes back.
. "$(dirname "$0")/lib.sh"
src=${POMANCI_SOURCE_DIR:?source folder}

wait_line() {
  for _ in $(seq $(( $2 * 10 ))); do
    grep -q "$1" "$WORK/stdout.txt" && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended waiting for '$1': $(tail -3 "$WORK/stderr.txt")"
    sleep 0.1
  done
  fail "no '$1' on stdout within $2 s"
}

for view in server client; do
  demo=$src/tests/demos/net-$view-level01-meadow.pmdemo
  check=$(cd "$GAME_DIR" && ./pomanci --replay-check "$demo" 2>/dev/null)
  ticks=$(sed -n 's/.*every digest matched; \([0-9]*\) ticks,.*/\1/p' <<<"$check")
  [ -n "$ticks" ] || fail "$view: the headless replay does not match: $check"
  start_game --play "$demo"
  wait_line "Prehravam demo .*net-$view" 10
  sleep 1.5
  a=$(shot "$view-1x")
  sleep 0.5
  b=$(shot "$view-1x-later")
  n=$(diff_pixels "$a" "$b" 640x430+0+20)
  [ "$n" -gt 0 ] || fail "$view: the replay at 1x does not move"
  hold_key 3
  wait_line "Rychlost prehravania 16 od tiku" 10
  wait_line "Koniec prehravania dema pri tiku $ticks z $ticks" 60
  grep -q "differs from the recording" "$WORK/stderr.txt" && fail "$view: $(grep differs "$WORK/stderr.txt")"
  sleep 0.5
  shot "$view-list" >/dev/null
  kill -TERM "$GAME_PID"
  wait_exit 10
  [ "$GAME_STATUS" -eq 0 ] || fail "$view: exit status $GAME_STATUS"
  grep -q "AddressSanitizer\|runtime error" "$WORK/stderr.txt" && fail "$(cat "$WORK/stderr.txt")"
done
echo "PASS"
