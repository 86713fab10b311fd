#!/usr/bin/env bash
# LAN query load against the real game: the built game hosts a match for one client in a real X
# window under Xvfb (set up by clicks through its menus), load_lan measures the round trip of queries
# and the server's CPU share and tick rate, quiet and under a flood of 1000 queries a second. Then a
# client game on a second display opens its network screen, and the time until the server shows in
# its list is taken from screenshots. Everything stays on the loopback interface.
#   bash bench/load_lan.sh BUILD_DIR DISPLAY
# e.g. bash bench/load_lan.sh build :391      (uses DISPLAY and the next number)
set -euo pipefail
build=$(cd "$1" && pwd); display=$2
d2=:$(( ${display#:} + 1 ))
port=$((20000 + $$ % 12000))
work=$(mktemp -d)
xvfb=(); game=""; client=""
cleanup() {
  set +e # every step runs, whatever the one before it says
  for p in $game $client; do kill -9 "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  for p in "${xvfb[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
for d in "$display" "$d2"; do
  Xvfb "$d" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb+=($!)
  for _ in $(seq 50); do DISPLAY=$d xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
done
export POMANCI_LAN_INTERFACES=lo

conf() { # conf HOME STATE
  mkdir -p "$1/Pomanci"
  {
    echo "VERSION 0.4"
    for _ in $(seq 12); do echo "1 # box"; done
    echo "100 # pocet kol"; echo "Srv # meno pomanca vpravo"; echo "Lavy # meno pomanca vlavo"
    echo "0 # zvuky"; echo "0 # hudba"; echo "0 # AI"; echo "$2 # stav"
    echo "127.0.0.1 # IP adresa servera"; echo "1 # pocet hracov"; echo "$port # sietovy port servera"
  } >"$1/Pomanci/pomanci.conf"
}
window() { # window DISPLAY
  local wid=""
  for _ in $(seq 100); do
    wid=$(DISPLAY=$1 xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window on $1" >&2; exit 1; }
  echo "$wid"
}
click() { # click DISPLAY WID X Y
  DISPLAY=$1 xdotool mousemove --window "$2" "$3" "$4"; sleep 0.1
  DISPLAY=$1 xdotool mousedown 1; sleep 0.15; DISPLAY=$1 xdotool mouseup 1; sleep 0.3
}

conf "$work/srv" 1
(cd "$build/game" && DISPLAY=$display USERPROFILE=$work/srv POMANCI_TICKFILE=$work/ticks \
  LD_PRELOAD=$build/bench/libload_tick_shim.so exec ./pomanci >"$work/out.txt" 2>"$work/err.txt") &
game=$!
wid=$(window "$display"); sleep 0.5
click "$display" "$wid" 320 191 # Play
click "$display" "$wid" 507 421 # Dalej
click "$display" "$wid" 402 446 # Start
for _ in $(seq 50); do grep -q "sedim na sietovom porte" "$work/out.txt" && break; sleep 0.1; done
grep -q "sedim na sietovom porte" "$work/out.txt" || { echo "the server did not start" >&2; exit 1; }

[ -n "${LOAD_LAN_ONLY_LIST:-}" ] || "$build/bench/load_lan" "$port" "$game" "$work/ticks"

# The client's list: from the click on Play to the first screenshot that shows the server in it.
conf "$work/cli" 2
(cd "$build/game" && DISPLAY=$d2 USERPROFILE=$work/cli exec ./pomanci >"$work/cout.txt" 2>&1) &
client=$!
cwid=$(window "$d2"); sleep 0.5
DISPLAY=$d2 xdotool mousemove --window "$cwid" 320 191; sleep 0.1
DISPLAY=$d2 xdotool mousedown 1; sleep 0.15
start=$(date +%s%N)
DISPLAY=$d2 xdotool mouseup 1
DISPLAY=$d2 xdotool mousemove --window "$cwid" 620 20
count() { # count FILE GEOMETRY COLOUR
  /usr/bin/convert "$1" -crop "$2" +repage -fill black +opaque "rgb($3)" -fill white -opaque "rgb($3)" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}
shown=""
for _ in $(seq 100); do
  DISPLAY=$d2 import -window "$cwid" "$work/list.png" 2>/dev/null || continue
  t=$(date +%s%N)
  if [ "$(count "$work/list.png" 310x24+30+276 255,255,255)" -gt 20 ] &&
     [ "$(count "$work/list.png" 310x24+30+300 128,128,128)" -eq 0 ]; then
    shown=$(( (t - start) / 1000000 )); break
  fi
done
if [ -n "$shown" ]; then echo "list: the server shown at most $shown ms after the click that opened the screen"
else echo "list: the server never showed"; cp "$work/list.png" "${TMPDIR:-/tmp}/load_lan_list.png" 2>/dev/null; tail -5 "$work/cout.txt"; fi
