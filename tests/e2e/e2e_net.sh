#!/usr/bin/env bash
# A network match of real game binaries: a server and two clients on 127.0.0.1, each in its own home
# and on its own X display, set up by clicks through the menus. They play a few seconds, Escape on one
# client ends the match everywhere and all three show the same results. Then a second match in which
# a client is killed with SIGKILL: the server keeps running, everybody is told that it left, and the
# server still ends on its results screen. In a third the server is killed: its clients show that
# the connection was lost, then the results.
. "$(dirname "$0")/lib.sh"

PORT=$((20000 + $$ % 12000))
DISPLAYS=()
XPIDS=()
PIDS=()
# The games go at once; the X servers get TERM and are waited for, so they remove their lock files.
cleanup() {
  for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null; done
  for p in "${XPIDS[@]}"; do kill -TERM "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  remove_work
}
trap cleanup EXIT

# One private X server per game: windows never overlap and every game has its own pointer. Display
# numbers come from a wide range: other test runs on this machine (possibly in other file-system
# namespaces, whose lock files we cannot see) take the low ones. With POMANCI_TEST_DISPLAY (":N") the
# three are N+1, N+2 and N+3, the numbers after the test display.
private_displays 3

# conf HOME STATE NAME: the configuration a player would have saved: no sound, 100 rounds, the port.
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
    echo "2 # pocet hracov"
    echo "$PORT # sietovy port servera"
  } >"$1/Pomanci/pomanci.conf"
}

# start I NAME STATE: starts game I in its own home and display; sets WIDS[I].
WIDS=()
start() {
  local i=$1 home=$WORK/home$1
  conf "$home" "$3" "$2"
  # stdbuf preloads a library; a sanitizer build must accept it.
  (cd "$GAME_DIR" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 USERPROFILE=$home DISPLAY=${DISPLAYS[$i]} exec stdbuf -oL ./pomanci >"$WORK/out$i.txt" 2>"$WORK/err$i.txt") &
  PIDS[$i]=$!
  WIDS[$i]=""
  for _ in $(seq 100); do
    WIDS[$i]=$(DISPLAY=${DISPLAYS[$i]} xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1)
    [ -n "${WIDS[$i]}" ] && break
    kill -0 "${PIDS[$i]}" 2>/dev/null || fail "game $i ended at start (X server ${DISPLAYS[$i]} $(kill -0 "${XPIDS[$i]}" 2>/dev/null && echo alive || echo gone)): $(cat "$WORK/err$i.txt")"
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
key() { x "$1" keydown "$2"; sleep "${3:-0.15}"; x "$1" keyup "$2"; sleep 0.05; }
snap() {
  DISPLAY=${DISPLAYS[$1]} window_shot "${WIDS[$1]}" "$WORK/$2.png"
  [ -s "$WORK/$2.png" ] || fail "no screenshot $2"
  echo "$WORK/$2.png"
}
# differing pixels of two screenshots, a number in every case
differ() { local n; n=$(diff_pixels "$1" "$2" 640x480+0+0); [[ "$n" =~ ^[0-9]+$ ]] || fail "compare: $n"; echo "$n"; }
# wait_line I TEXT SECONDS: waits until game I has printed the line.
wait_line() {
  for _ in $(seq $(($3 * 10))); do grep -qF -- "$2" "$WORK/out$1.txt" && return 0; sleep 0.1; done
  fail "game $1 did not print '$2': $(tail -5 "$WORK/out$1.txt") / $(tail -5 "$WORK/err$1.txt")"
}
alive() { kill -0 "${PIDS[$1]}" 2>/dev/null; }

# match: the server starts its match from the level selection, the clients join from their screens.
match() {
  : >"$WORK/out0.txt"
  start 0 Srv 1
  click 0 320 191   # Play
  click 0 507 421   # Dalej
  click 0 402 446   # Start
  wait_line 0 "sedim na sietovom porte.." 5
  for i in 1 2; do
    start "$i" "Kl$i" 2
    click "$i" 320 191   # Play
    click "$i" 507 421   # Dalej: connects and waits for the server
    wait_line "$i" "som pripojeny.." 5
  done
  wait_line 0 "hrac 2 pripojeny..." 5
  wait_line 1 "ja  som : 1" 5
  wait_line 2 "ja  som : 2" 5
  sleep 0.5
}

match
paused=$(snap 0 paused)
key 1 p                        # the first P anywhere starts the match everywhere
sleep 0.3
for i in 0 1 2; do x "$i" keydown Up; done; sleep 0.6; for i in 0 1 2; do x "$i" keyup Up; done
key 2 Left 0.4
key 0 Return                   # shots of the server's player
sleep 1
playing=$(snap 0 playing)
n=$(differ "$paused" "$playing")
[ "$n" -ge 500 ] || fail "the server's match did not start after P on a client ($n pixels changed)"
# The pause showed everybody's score beside the chat; held Tab shows it over the field.
n=$(diff_pixels "$paused" "$playing" 176x70+460+100)
[ "$n" -ge 1000 ] || fail "no scoreboard beside the pause's chat ($n pixels differ)"
sleep 1                        # a round trip has been measured
x 2 keydown Tab; sleep 0.5
board=$(snap 2 board)
x 2 keyup Tab; sleep 0.5
noboard=$(snap 2 noboard)
n=$(diff_pixels "$board" "$noboard" 300x70+170+100)
[ "$n" -ge 2000 ] || fail "held Tab shows no scoreboard ($n pixels differ)"

key 2 Escape                   # one client leaves: the match ends for everybody
for i in 0 1; do wait_line "$i" "dostal som spravu na rozpojenie siete.." 5; done
sleep 1
for i in 0 1 2; do alive "$i" || fail "game $i ended instead of showing the results"; done
r0=$(snap 0 results0); r1=$(snap 1 results1); r2=$(snap 2 results2)
n=$(differ "$playing" "$r0")
[ "$n" -ge 20000 ] || fail "the server does not show the results ($n pixels changed)"
for r in "$r1" "$r2"; do
  n=$(differ "$r0" "$r")
  [ "$n" -lt 1500 ] || fail "the results differ between the machines ($n pixels, $r)"
done
for i in 0 1 2; do kill -TERM "${PIDS[$i]}"; done
for i in 0 1 2; do
  wait "${PIDS[$i]}"; st=$?
  [ "$st" -eq 0 ] || fail "game $i exit status $st"
done

# The second match: client 1 dies in the middle of it.
for i in 0 1 2; do mv "$WORK/out$i.txt" "$WORK/first-out$i.txt"; mv "$WORK/err$i.txt" "$WORK/first-err$i.txt"; done
match
key 0 p
sleep 0.5
kill -9 "${PIDS[1]}"
wait_line 0 "(runServer) spojenie prerusene!" 5
# Its figure goes, and the server and the other client say so on screen.
for i in 0 2; do wait_line "$i" "Message: Kl1 left" 5; done
left=$(snap 2 left)
key 0 Up 0.5
sleep 1
alive 0 || fail "the server died with its client: $(tail -5 "$WORK/err0.txt")"
alive 2 || fail "the other client died"
key 0 Escape
wait_line 2 "dostal som spravu na rozpojenie siete.." 5
sleep 0.5
alive 0 || fail "the server ended after Escape instead of showing the results"
for i in 0 2; do kill -TERM "${PIDS[$i]}"; wait "${PIDS[$i]}" || fail "game $i exit status $?"; done

# The third match: the server dies in the middle of it. The clients say so on screen and then show
# the results.
for i in 0 1 2; do mv "$WORK/out$i.txt" "$WORK/second-out$i.txt"; mv "$WORK/err$i.txt" "$WORK/second-err$i.txt"; done
match
key 1 p
sleep 0.5
playing=$(snap 1 playing3)
kill -9 "${PIDS[0]}"
for i in 1 2; do wait_line "$i" "Message: Connection to the server was lost." 5; done
lost=$(snap 1 lost)
n=$(differ "$playing" "$lost")
[ "$n" -ge 500 ] || fail "the lost server is not shown ($n pixels changed)"
# Ok on the notice goes to the results at once; the other client's notice still stands its time.
click 1 320 290
wait_line 1 "rozpajam siet.." 10
grep -qF "rozpajam siet.." "$WORK/out2.txt" && fail "Ok did not end the notice before its time ran out"
for i in 1 2; do wait_line "$i" "rozpajam siet.." 10; done
sleep 1
for i in 1 2; do alive "$i" || fail "client $i ended instead of showing the results"; done
res=$(snap 1 lostresults)
n=$(differ "$lost" "$res")
[ "$n" -ge 20000 ] || fail "no results after the lost server ($n pixels changed)"
for i in 1 2; do kill -TERM "${PIDS[$i]}"; wait "${PIDS[$i]}" || fail "game $i exit status $?"; done
grep -l "AddressSanitizer\|ThreadSanitizer\|runtime error" "$WORK"/*err*.txt && fail "sanitizer report"
echo "PASS"
