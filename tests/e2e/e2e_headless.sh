#!/usr/bin/env bash
# The headless server: "pomanci -server --headless" with no DISPLAY hosts a match for two real game
# clients in real windows (one of them behind a proxy that delays each direction and keeps the order),
# its own player played by the computer; it logs the joins, the start, each round and the end, answers
# the LAN query, hosts the next match, and ends with status 0 on SIGTERM. The clients remember the
# server they joined: opened again, the network screen offers it first.
. "$(dirname "$0")/lib.sh"

PORT=$((20000 + $$ % 12000))
PROXY_PORT=$((PORT + 1))
PIDS=()
SERVER=""
PROXY=""
cleanup() {
  for p in "${PIDS[@]}" $SERVER $PROXY; do kill -9 "$p" 2>/dev/null; done
  stop_displays
  remove_work
}
trap cleanup EXIT
private_displays 2
PY=/usr/bin/python3

# conf HOME STATE NAME ADDRESS PORT: no sound, two clients, two rounds.
conf() {
  mkdir -p "$1/Pomanci"
  {
    echo "VERSION 0.4"
    for _ in $(seq 12); do echo "1 # box"; done
    echo "2 # pocet kol"
    echo "$3 # meno pomanca vpravo"
    echo "Lavy # meno pomanca vlavo"
    echo "0 # zvuky"
    echo "0 # hudba"
    echo "0 # AI"
    echo "$2 # stav"
    echo "$4 # IP adresa servera"
    echo "2 # pocet hracov"
    echo "$5 # sietovy port servera"
  } >"$1/Pomanci/pomanci.conf"
}
# wait_log FILE TEXT SECONDS [COUNT]: until FILE holds TEXT (COUNT times); a guard, not a timing.
wait_log() {
  for _ in $(seq $(($3 * 10))); do
    [ "$(grep -cF -- "$2" "$1" 2>/dev/null)" -ge "${4:-1}" ] && return 0
    sleep 0.1
  done
  fail "$1 never said '$2': $(tail -5 "$1")"
}
# query PORT: the LAN answer of the server on 127.0.0.1 (empty when none comes).
query() {
  $PY - "$1" <<'PYEOF'
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.settimeout(5)
s.sendto(b"pomanci-hladaj 1 00c0ffee\n", ("127.0.0.1", int(sys.argv[1])))
try:
    print(s.recv(1024).decode())
except socket.timeout:
    pass
PYEOF
}

# A proxy on 127.0.0.1: every chunk is passed on 40 ms after it came, each direction in its order.
cat >"$WORK/proxy.py" <<'PYEOF'
import asyncio, sys
listen, target, delay = int(sys.argv[1]), int(sys.argv[2]), 0.040
async def pipe(reader, writer):
    q = asyncio.Queue()
    async def send():
        while True:
            t, data = await q.get()
            await asyncio.sleep(max(0, t - asyncio.get_running_loop().time()))
            if not data:
                writer.close()
                return
            writer.write(data)
            await writer.drain()
    task = asyncio.ensure_future(send())
    while True:
        data = await reader.read(4096)
        await q.put((asyncio.get_running_loop().time() + delay, data))
        if not data:
            break
    await task
async def client(r1, w1):
    r2, w2 = await asyncio.open_connection("127.0.0.1", target)
    await asyncio.gather(pipe(r1, w2), pipe(r2, w1), return_exceptions=True)
async def main():
    server = await asyncio.start_server(client, "127.0.0.1", listen)
    print("ready", flush=True)
    await server.serve_forever()
asyncio.run(main())
PYEOF
$PY "$WORK/proxy.py" "$PROXY_PORT" "$PORT" >"$WORK/proxy.txt" 2>&1 &
PROXY=$!
wait_log "$WORK/proxy.txt" ready 10

# The server: no display at all.
conf "$WORK/srv" 1 Srv 127.0.0.1 "$PORT"
(cd "$GAME_DIR" && exec env -u DISPLAY USERPROFILE="$WORK/srv" ./pomanci -server --headless \
  >"$WORK/server.txt" 2>"$WORK/server_err.txt") &
SERVER=$!
wait_log "$WORK/server.txt" "pomanci server: hosting level01-meadow.level (Green Meadow) on port $PORT for 2 clients" 20
answer=$(query "$PORT")
grep -qx "hraci 1 3" <<<"$answer" || fail "the LAN query got: $answer"
grep -qx "zacal 0" <<<"$answer" || fail "the LAN query got: $answer"

# start_client I NAME PORT: a client game on display I that joins through the network screen.
start_client() {
  local home=$WORK/home$1
  conf "$home" 2 "$2" 127.0.0.1 "$3"
  start_window "$1" "$home"
  click "$1" 320 191 # Play: the network screen, in client state
  click "$1" 507 421 # Next: join
}
WIDS=()
start_window() {
  (cd "$GAME_DIR" && USERPROFILE=$2 DISPLAY=${DISPLAYS[$1]} exec ./pomanci >"$WORK/out$1.txt" 2>"$WORK/err$1.txt") &
  PIDS[$1]=$!
  WIDS[$1]=""
  for _ in $(seq 100); do
    WIDS[$1]=$(DISPLAY=${DISPLAYS[$1]} xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1)
    [ -n "${WIDS[$1]}" ] && break
    kill -0 "${PIDS[$1]}" 2>/dev/null || fail "client $1 ended at start: $(cat "$WORK/err$1.txt")"
    sleep 0.1
  done
  [ -n "${WIDS[$1]}" ] || fail "no window for client $1"
  sleep 0.5
}
click() {
  local d=${DISPLAYS[$1]}
  DISPLAY=$d xdotool mousemove --window "${WIDS[$1]}" "$2" "$3"; sleep 0.1
  DISPLAY=$d xdotool mousedown 1; sleep 0.15; DISPLAY=$d xdotool mouseup 1; sleep 0.15
  DISPLAY=$d xdotool mousemove --window "${WIDS[$1]}" 620 20; sleep 0.1
}

start_client 0 Kl1 "$PORT"
wait_log "$WORK/server.txt" "pomanci server: client 1 joined" 20
start_client 1 Kl2 "$PROXY_PORT"
wait_log "$WORK/server.txt" "pomanci server: client 2 joined" 20
wait_log "$WORK/server.txt" "pomanci server: match started: 3 players, 2 rounds" 20
# Nobody moves the clients' players: the computer's player hunts them, each death is a round.
wait_log "$WORK/server.txt" "pomanci server: round 1 of 2: " 120
wait_log "$WORK/server.txt" "pomanci server: round 2 of 2: " 120
wait_log "$WORK/server.txt" "pomanci server: match over: " 60
grep -E "^pomanci server: match over: (Srv|Kl1|Kl2) [0-9]+, (Srv|Kl1|Kl2) [0-9]+, (Srv|Kl1|Kl2) [0-9]+$" \
  "$WORK/server.txt" >/dev/null || fail "results line: $(grep 'match over' "$WORK/server.txt")"
# The next match waits for its players and is announced again.
wait_log "$WORK/server.txt" "pomanci server: hosting level01-meadow.level" 20 2
answer=$(query "$PORT")
grep -qx "zacal 0" <<<"$answer" || fail "the next match is not announced: $answer"

kill -TERM "$SERVER"
for _ in $(seq 100); do kill -0 "$SERVER" 2>/dev/null || break; sleep 0.1; done
kill -0 "$SERVER" 2>/dev/null && fail "the server did not end on SIGTERM"
wait "$SERVER"; status=$?
SERVER=""
[ "$status" -eq 0 ] || fail "server exit status $status: $(tail -3 "$WORK/server_err.txt")"
tail -n 1 "$WORK/server.txt" | grep -qx "pomanci server: stopped" || fail "no last line: $(tail -3 "$WORK/server.txt")"
[ -z "$(query "$PORT")" ] || fail "the LAN port still answers"

# Each client remembers the server as it joined it: directly, or through the proxy.
for i in 0 1; do kill -TERM "${PIDS[$i]}"; wait "${PIDS[$i]}" || fail "client $i exit status $?"; done
PIDS=()
[ "$(cat "$WORK/home0/Pomanci/lastserver.conf")" = "$(printf '127.0.0.1\n%s' "$PORT")" ] ||
  fail "lastserver.conf of client 0: $(cat "$WORK/home0/Pomanci/lastserver.conf")"
[ "$(cat "$WORK/home1/Pomanci/lastserver.conf")" = "$(printf '127.0.0.1\n%s' "$PROXY_PORT")" ] ||
  fail "lastserver.conf of client 1: $(cat "$WORK/home1/Pomanci/lastserver.conf")"

# Opened again with other values in its configuration, the network screen offers the last server:
# its first row is marked, the fields hold it (and so the configuration saved at the end).
conf "$WORK/home0" 2 Kl1 10.9.9.9 2200
start_window 0 "$WORK/home0"
click 0 320 191
sleep 0.5
DISPLAY=${DISPLAYS[0]} window_shot "${WIDS[0]}" "$WORK/last.png"
[ -n "${E2E_SHOTS:-}" ] && cp "$WORK/last.png" "$E2E_SHOTS/"
mark=$(/usr/bin/convert "$WORK/last.png" -crop 310x24+30+276 +repage -fill black +opaque "rgb(255,214,92)" \
  -fill white -opaque "rgb(255,214,92)" -format "%[fx:int(mean*w*h+0.5)]" info:)
[ "$mark" -gt 20 ] || fail "the first row shows no mark of the last server ($mark)"
kill -TERM "${PIDS[0]}"; wait "${PIDS[0]}" || fail "client exit status $?"
PIDS=()
grep -qx "127.0.0.1 # IP adresa servera" "$WORK/home0/Pomanci/pomanci.conf" &&
  grep -qx "$PORT # sietovy port servera" "$WORK/home0/Pomanci/pomanci.conf" ||
  fail "the fields did not hold the last server: $(sed -n 21,23p "$WORK/home0/Pomanci/pomanci.conf")"
grep -l "AddressSanitizer\|ThreadSanitizer\|runtime error" "$WORK"/err*.txt "$WORK/server_err.txt" && fail "sanitizer report"
echo "PASS"
