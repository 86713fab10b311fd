#!/usr/bin/env bash
# Network load against the real game: starts the built game as a server for CLIENTS clients in a real
# X window under Xvfb (set up by clicks through its menus, as a player would), runs one scenario of
# load_net against it, then measures how long SIGTERM takes to end it.
#   bash bench/load_net.sh BUILD_DIR DISPLAY SCENARIO CLIENTS
# e.g. bash bench/load_net.sh build :311 flood 31
set -euo pipefail
build=$(cd "$1" && pwd); display=$2; scenario=$3; clients=$4
port=$((20000 + $$ % 12000))
work=$(mktemp -d)
xvfb=""; game=""
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

mkdir -p "$work/home/Pomanci"
{
  echo "VERSION 0.4"
  for _ in $(seq 12); do echo "1 # box"; done
  echo "100 # pocet kol"; echo "Srv # meno pomanca vpravo"; echo "Lavy # meno pomanca vlavo"
  echo "0 # zvuky"; echo "0 # hudba"; echo "0 # AI"; echo "1 # stav"
  echo "127.0.0.1 # IP adresa servera"; echo "$clients # pocet hracov"; echo "$port # sietovy port servera"
} >"$work/home/Pomanci/pomanci.conf"

(cd "$build/game" && USERPROFILE=$work/home POMANCI_TICKFILE=$work/ticks \
  LD_PRELOAD=$build/bench/libload_tick_shim.so exec ./pomanci >"$work/out.txt" 2>"$work/err.txt") &
game=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window"; exit 1; }
sleep 0.5
click() {
  xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.1
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.3
}
click 320 191 # Play
click 507 421 # Dalej
click 402 446 # Start
for _ in $(seq 50); do grep -q "sedim na sietovom porte" "$work/out.txt" && break; sleep 0.1; done

"$build/bench/load_net" "$port" "$clients" "$scenario" --pid "$game" --tickfile "$work/ticks" --errfile "$work/err.txt" || true

# The game after the scenario: still ticking, and how fast SIGTERM ends it.
t0=$(cat "$work/ticks" 2>/dev/null || echo 0); sleep 2; t1=$(cat "$work/ticks" 2>/dev/null || echo 0)
echo "$scenario: after the scenario $(( (t1 - t0) / 2 )) ticks/s"
start=$(date +%s%N)
kill -TERM "$game"
for _ in $(seq 500); do kill -0 "$game" 2>/dev/null || break; sleep 0.01; done
if kill -0 "$game" 2>/dev/null; then echo "$scenario: SIGTERM did not end the game within 5 s"
else echo "$scenario: SIGTERM ended the game in $(( ($(date +%s%N) - start) / 1000000 )) ms"; game=""; fi
grep -m1 "neodobera" "$work/err.txt" || true
echo "$scenario: stderr lines $(wc -l <"$work/err.txt"), distinct $(sort -u "$work/err.txt" | wc -l): $(sort "$work/err.txt" | uniq -c | sort -rn | head -3 | tr '\n' ';')"
