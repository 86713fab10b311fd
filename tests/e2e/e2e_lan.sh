#!/usr/bin/env bash
# Finding a game on the local network, with real game binaries in real windows: a server and two
# clients in network namespaces of their own, joined by two veth pairs on a bridge (a small LAN of
# 192.0.2.0/24 that reaches nothing else). The clients search on every interface, as a player's
# game does. A client that opens its list before any server runs is told why it is empty; the server
# then shows up in its list, a double click joins it, and a later client sees it greyed, begun and
# full. Needs root for the namespaces; elsewhere it is skipped.
. "$(dirname "$0")/lib.sh"

if [ "$(id -u)" -ne 0 ] || ! ip netns add "pmn-probe-$$" 2>/dev/null; then
  echo "SKIP: network namespaces need root (ip netns add failed); the LAN search is not tested here"
  exit 77
fi
ip netns del "pmn-probe-$$"

NS_HUB=pmn-$$-hub NS_SRV=pmn-$$-srv NS_CLI=pmn-$$-cli
DISPLAYS=()
XPIDS=()
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null; done
  for p in "${XPIDS[@]}"; do kill -TERM "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  for n in "$NS_SRV" "$NS_CLI" "$NS_HUB"; do ip netns del "$n" 2>/dev/null; done
  remove_work
}
trap cleanup EXIT

# The LAN: a bridge in the hub, one veth pair to each machine.
for n in "$NS_HUB" "$NS_SRV" "$NS_CLI"; do ip netns add "$n" && ip -n "$n" link set lo up || fail "netns $n"; done
ip -n "$NS_HUB" link add br0 type bridge && ip -n "$NS_HUB" link set br0 up || fail "bridge"
lan() { # lan NS HUB-END ADDRESS: the machine's end is its eth0
  ip -n "$NS_HUB" link add "$2" type veth peer name eth0 netns "$1" &&
    ip -n "$NS_HUB" link set "$2" master br0 up &&
    ip -n "$1" addr add "$3/24" broadcast 192.0.2.255 dev eth0 &&
    ip -n "$1" link set eth0 up || fail "veth $2"
}
lan "$NS_SRV" hsrv 192.0.2.1
lan "$NS_CLI" hcli 192.0.2.2

# One private X server per game (the test display's next three numbers with POMANCI_TEST_DISPLAY).
private_displays 3

# conf HOME STATE NAME: no sound, one client, the default port, the address a user leaves as it is.
conf() {
  mkdir -p "$1/Pomanci"
  {
    echo "VERSION 0.4"
    for _ in $(seq 12); do echo "1 # box"; done
    echo "100 # pocet kol"
    echo "$3 # meno pomanca vpravo"
    echo "Lavy # meno pomanca vlavo"
    echo "0 # zvuky"
    echo "0 # hudba"
    echo "0 # AI"
    echo "$2 # stav"
    echo "127.0.0.1 # IP adresa servera"
    echo "1 # pocet hracov"
    echo "2200 # sietovy port servera"
  } >"$1/Pomanci/pomanci.conf"
}

# start I NS NAME STATE: game I in namespace NS, its own home and display, searching every interface.
WIDS=()
start() {
  local i=$1 home=$WORK/home$1
  conf "$home" "$4" "$3"
  (cd "$GAME_DIR" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 USERPROFILE=$home \
    DISPLAY=${DISPLAYS[$i]} exec ip netns exec "$2" env -u POMANCI_LAN_INTERFACES stdbuf -oL ./pomanci \
    >"$WORK/out$i.txt" 2>"$WORK/err$i.txt") &
  PIDS[$i]=$!
  WIDS[$i]=""
  for _ in $(seq 100); do
    WIDS[$i]=$(DISPLAY=${DISPLAYS[$i]} xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1)
    [ -n "${WIDS[$i]}" ] && break
    kill -0 "${PIDS[$i]}" 2>/dev/null || fail "game $i ended at start: $(cat "$WORK/err$i.txt")"
    sleep 0.1
  done
  [ -n "${WIDS[$i]}" ] || fail "no window for game $i"
  sleep 0.5
}
x() { local i=$1; shift; DISPLAY=${DISPLAYS[$i]} xdotool "$@"; }
click() {
  x "$1" mousemove --window "${WIDS[$1]}" "$2" "$3"; sleep 0.1
  x "$1" mousedown 1; sleep 0.15; x "$1" mouseup 1; sleep 0.15
  x "$1" mousemove --window "${WIDS[$1]}" 620 20; sleep 0.1
}
# A double click: two presses well within the list's 400 ms.
double_click() {
  x "$1" mousemove --window "${WIDS[$1]}" "$2" "$3"; sleep 0.1
  x "$1" mousedown 1; sleep 0.06; x "$1" mouseup 1; sleep 0.06
  x "$1" mousedown 1; sleep 0.06; x "$1" mouseup 1; sleep 0.1
  x "$1" mousemove --window "${WIDS[$1]}" 620 20; sleep 0.1
}
snap() {
  DISPLAY=${DISPLAYS[$1]} window_shot "${WIDS[$1]}" "$WORK/$2.png"
  [ -s "$WORK/$2.png" ] || fail "no screenshot $2"
  # E2E_SHOTS=DIR keeps the pictures for a look.
  [ -n "${E2E_SHOTS:-}" ] && cp "$WORK/$2.png" "$E2E_SHOTS/"
  echo "$WORK/$2.png"
}
wait_line() {
  for _ in $(seq $(($3 * 10))); do grep -qF -- "$2" "$WORK/out$1.txt" && return 0; sleep 0.1; done
  fail "game $1 did not print '$2': $(tail -5 "$WORK/out$1.txt") / $(tail -5 "$WORK/err$1.txt")"
}
# Pixels of exactly one colour ("255,255,255") in a row of the list (0 = the first game).
ROW_X=30 ROW_W=310 ROW_H=24 FIRST_ROW_Y=276
WHITE=255,255,255 GREY=128,128,128
row_pixels() {
  local y=$((FIRST_ROW_Y + $2 * ROW_H)) n
  n=$(/usr/bin/convert "$1" -crop "${ROW_W}x${ROW_H}+${ROW_X}+${y}" +repage -fill black +opaque "rgb($3)" \
    -fill white -opaque "rgb($3)" -format "%[fx:int(mean*w*h+0.5)]" info:)
  [[ "$n" =~ ^[0-9]+$ ]] || fail "convert: $n"
  echo "$n"
}
# wait_row I NAME ROW COLOUR [EMPTY-ROW]: waits up to 8 s until row ROW of game I's list shows text
# of COLOUR (and row EMPTY-ROW nothing grey); SHOT is then the screenshot. Not called in $(...): its
# failure must end the test.
wait_row() {
  local f=$WORK/$2.png
  for _ in $(seq 40); do
    snap "$1" "$2" >/dev/null
    if [ "$(row_pixels "$f" "$3" "$4")" -gt 20 ] && { [ -z "${5:-}" ] || [ "$(row_pixels "$f" "$5" "$GREY")" -eq 0 ]; }; then
      SHOT=$f
      return 0
    fi
    sleep 0.2
  done
  fail "game $1: row $3 never showed $4 ($f)"
}

# A client opens its list while no server runs: the list says so and gives the reasons.
start 1 "$NS_CLI" Kl1 2
click 1 320 191                     # Play: the network screen, in client state
wait_row 1 empty 0 "$WHITE"; empty=$SHOT
for r in 1 2 3; do [ "$(row_pixels "$empty" "$r" "$GREY")" -gt 20 ] || fail "reason $r missing ($empty)"; done

# The server starts its match on the other machine and waits for its client.
start 0 "$NS_SRV" Srv 1
click 0 320 191   # Play
click 0 507 421   # Dalej
click 0 402 446   # Start
wait_line 0 "sedim na sietovom porte.." 5
# The next round of the client's search finds it: white, it can be joined.
wait_row 1 found 0 "$WHITE" 1

double_click 1 100 $((FIRST_ROW_Y + 12))
wait_line 1 "som pripojeny.." 5
wait_line 0 "hrac 1 pripojeny..." 5
wait_line 1 "ja  som : 1" 5

# A second client sees the game begun and full: grey, and a double click does not join it.
start 2 "$NS_CLI" Kl2 2
click 2 320 191
wait_row 2 grey 0 "$GREY"; grey=$SHOT
[ "$(row_pixels "$grey" 0 "$WHITE")" -eq 0 ] || fail "the begun game is not grey ($grey)"
double_click 2 100 $((FIRST_ROW_Y + 12))
sleep 1
grep -qF "pripajam sa.." "$WORK/out2.txt" && fail "a double click on a begun game tried to join it"

# The click took the server's LAN address and port: the client stores them at its end.
for i in 2 1 0; do kill -TERM "${PIDS[$i]}"; wait "${PIDS[$i]}" || fail "game $i exit status $?"; done
PIDS=()
grep -qx "192.0.2.1 # IP adresa servera" "$WORK/home2/Pomanci/pomanci.conf" ||
  fail "the address of the game clicked was not taken: $(sed -n 20,22p "$WORK/home2/Pomanci/pomanci.conf")"
grep -l "AddressSanitizer\|ThreadSanitizer\|runtime error" "$WORK"/err*.txt && fail "sanitizer report"
echo "PASS"
