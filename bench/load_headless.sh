#!/usr/bin/env bash
# The headless server against the windowed one, side by side in one run, each with two real game
# clients joined (in windows on their own Xvfb displays), everything on 127.0.0.1:
#  - CPU share of one core (user + system ticks of /proc/PID/stat) while the server waits for its
#    third client with two joined, and while a match of two clients runs; the median of ROUNDS windows
#    of SECONDS each;
#  - resident memory (VmRSS, VmHWM) at the end;
#  - the time from SIGTERM to the exit of a headless server that waits with two clients, and of one
#    with none (median of ROUNDS starts).
#   bash bench/load_headless.sh BUILD_DIR DISPLAY [SECONDS] [ROUNDS]
# e.g. bash bench/load_headless.sh build :561    (uses DISPLAY and the next two numbers)
set -euo pipefail
build=$(cd "$1" && pwd); display=$2; secs=${3:-5}; rounds=${4:-3}
game_dir=$build/game
work=$(mktemp -d)
xvfb=(); pids=()
cleanup() {
  set +e
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  for p in "${xvfb[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
n=${display#:}
displays=(":$n" ":$((n + 1))" ":$((n + 2))")
for d in "${displays[@]}"; do
  Xvfb "$d" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb+=($!)
  for _ in $(seq 50); do DISPLAY=$d xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
done
export POMANCI_LAN_INTERFACES=lo SDL_AUDIODRIVER=dummy

conf() { # conf HOME STATE CLIENTS PORT ROUNDS
  mkdir -p "$1/Pomanci"
  {
    echo "VERSION 0.4"; for _ in $(seq 12); do echo "1 # box"; done
    echo "$5 # pocet kol"; echo "Srv # meno pomanca vpravo"; echo "Lavy # meno pomanca vlavo"
    echo "0 # zvuky"; echo "0 # hudba"; echo "0 # AI"; echo "$2 # stav"
    echo "127.0.0.1 # IP adresa servera"; echo "$3 # pocet hracov"; echo "$4 # sietovy port servera"
  } >"$1/Pomanci/pomanci.conf"
}
wait_for() { # wait_for FILE TEXT
  for _ in $(seq 300); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "$1 never said '$2'" >&2; exit 1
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
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu() { # cpu PID: median share of a core over $rounds windows of $secs s
  local hz t0 t1 s0 s1 v=()
  hz=$(getconf CLK_TCK)
  for _ in $(seq "$rounds"); do
    t0=$(ticks "$1"); s0=$(date +%s.%N); sleep "$secs"; t1=$(ticks "$1"); s1=$(date +%s.%N)
    v+=("$(awk -v t=$((t1 - t0)) -v hz="$hz" -v a="$s0" -v b="$s1" 'BEGIN { printf "%.2f", 100 * t / hz / (b - a) }')")
  done
  printf '%s\n' "${v[@]}" | sort -g | awk '{a[NR]=$1} END {printf "%s %% (median of %d: %s)", a[int((NR+1)/2)], NR, "'"$(IFS=/; echo "${v[*]}")"'"}'
}
mem() { awk '/VmRSS|VmHWM/ {printf "%s %s MB  ", $1, int($2/1024+0.5)}' "/proc/$1/status"; }

# start_server KIND HOME: KIND headless (no DISPLAY) or window (on the first display, through its menus)
start_server() {
  if [ "$1" = headless ]; then
    (cd "$game_dir" && exec env -u DISPLAY USERPROFILE=$2 ./pomanci -server --headless >"$2/out.txt" 2>&1) &
    server=$!
  else
    (cd "$game_dir" && DISPLAY=${displays[0]} USERPROFILE=$2 exec ./pomanci >"$2/out.txt" 2>&1) &
    server=$!
    local wid; wid=$(window "${displays[0]}"); sleep 0.5
    click "${displays[0]}" "$wid" 320 191; click "${displays[0]}" "$wid" 507 421; click "${displays[0]}" "$wid" 402 446
  fi
  pids+=("$server")
  wait_for "$2/out.txt" "sedim na sietovom porte"
}
# join I PORT: client I on display I joins through its network screen
join() {
  conf "$work/c$1" 2 1 "$2" 100
  (cd "$game_dir" && DISPLAY=${displays[$1]} USERPROFILE=$work/c$1 exec ./pomanci >"$work/c$1/out.txt" 2>&1) &
  pids+=($!); clients+=($!)
  local wid; wid=$(window "${displays[$1]}"); sleep 0.5
  click "${displays[$1]}" "$wid" 320 191; click "${displays[$1]}" "$wid" 507 421
  wait_for "$work/c$1/out.txt" "som pripojeny"
}
stop_clients() { for p in "${clients[@]}"; do kill -TERM "$p"; wait "$p" 2>/dev/null || true; done; clients=(); }
term_ms() { # term_ms PID: ms from SIGTERM to its exit
  local t0 t1
  t0=$(date +%s%N); kill -TERM "$1"; wait "$1" || echo "exit status $?" >&2; t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}

port=$((20000 + $$ % 10000))
for kind in window headless; do
  port=$((port + 7))
  # Waiting: three clients wanted, two joined.
  conf "$work/s-$kind-w" 1 3 "$port" 100
  start_server "$kind" "$work/s-$kind-w"; clients=()
  join 1 "$port"; join 2 "$port"; sleep 1
  echo "$kind server, waiting with 2 of 3 clients: $(cpu "$server"); $(mem "$server")"
  stop_clients; kill -TERM "$server"; wait "$server" || true
  # A match of two clients (100 rounds: it runs on while measured).
  port=$((port + 7))
  conf "$work/s-$kind-m" 1 2 "$port" 100
  start_server "$kind" "$work/s-$kind-m"; clients=()
  join 1 "$port"; join 2 "$port"
  [ "$kind" = window ] && { sleep 1; click "${displays[0]}" "$(window "${displays[0]}")" 320 240; DISPLAY=${displays[0]} xdotool keydown p; sleep 0.15; DISPLAY=${displays[0]} xdotool keyup p; }
  sleep 2
  echo "$kind server, match with 2 clients: $(cpu "$server"); $(mem "$server")"
  [ "$kind" = headless ] && echo "headless server, SIGTERM to exit with 2 clients in a match: $(term_ms "$server") ms"
  [ "$kind" = window ] && { kill -TERM "$server"; wait "$server" || true; }
  stop_clients
done
v=()
for i in $(seq "$rounds"); do
  port=$((port + 7)); conf "$work/t$i" 1 2 "$port" 100
  start_server headless "$work/t$i"
  v+=("$(term_ms "$server")")
done
echo "headless server, SIGTERM to exit while waiting, no client: median $(printf '%s\n' "${v[@]}" | sort -n | sed -n "$(((rounds + 1) / 2))p") ms ($(IFS=/; echo "${v[*]}"))"
