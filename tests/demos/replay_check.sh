#!/usr/bin/env bash
# Replays one committed demo headless in a temporary home: the game's rules still play it exactly.
#   replay_check.sh GAME_DIR DEMO
set -u
game=$1 demo=$2
home=$(mktemp -d "${TMPDIR:-/tmp}/pomanci-replay.XXXXXX")
trap 'rm -rf "$home"' EXIT
out=$(cd "$game" && USERPROFILE=$home ./pomanci --replay-check "$demo" 2>"$home/stderr.txt")
status=$?
echo "$out"
cat "$home/stderr.txt" >&2
if [ $status -ne 0 ]; then
  echo "FAIL: the demo no longer replays as recorded (status $status); if the rules changed on purpose," \
       "record the demos again with scripts/record-demos.sh"
  exit 1
fi
case "$out" in
  *"every digest matched;"*" ticks/s") ;;
  *) echo "FAIL: no result line"; exit 1 ;;
esac
