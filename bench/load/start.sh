#!/usr/bin/env bash
# Start-up of one or more built games, side by side: exec to the first whole-window flip (read by the
# preloaded logger okno_log.c), RUNS rounds alternating the games, then the median of each, with the
# resident memory and threads of the last run a second after its first frame. A game may carry its own
# environment as words before its folder, e.g. "LD_LIBRARY_PATH=/x/sdl12-compat build/game".
#   DISPLAY=:N bench/load/start.sh RUNS GAME [GAME...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:?runs}
shift
work=$(mktemp -d /tmp/pomanci-start.XXXXXX)
trap 'rm -rf "$work"' EXIT
gcc -O2 -shared -fPIC -o "$work/log.so" "$here/okno_log.c" $(pkg-config --cflags sdl) -ldl
export SDL_AUDIODRIVER=dummy USERPROFILE=$work/home
mkdir -p "$USERPROFILE"
usec() { date +%s%6N; }
for _ in $(seq "$runs"); do
  i=0
  for game in "$@"; do
    log=$work/log.$i
    rm -f "$log"
    read -r -a slova <<<"$game"
    dir=${slova[-1]}
    unset 'slova[-1]'
    t0=$(usec)
    (cd "$dir" && exec env "${slova[@]}" POMANCI_OKNO_LOG="$log" LD_PRELOAD="$work/log.so" ./pomanci >/dev/null 2>&1) &
    pid=$!
    for _ in $(seq 200); do grep -q '^F' "$log" 2>/dev/null && break; sleep 0.01; done
    awk -v t0="$t0" '$1=="F" {printf "%.1f\n", ($2 - t0) / 1000; exit}' "$log" >>"$work/ms.$i"
    sleep 1
    awk '/^VmRSS/ {r = $2} /^Threads/ {t = $2} END {printf "%.1f MB, %d threads", r / 1024, t}' \
      "/proc/$pid/status" >"$work/mem.$i" 2>/dev/null
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    i=$((i + 1))
  done
done
i=0
for game in "$@"; do
  [ -s "$work/ms.$i" ] || { echo "$game: no first frame" >&2; exit 1; }
  sort -n "$work/ms.$i" | awk -v g="$game" -v m="$(cat "$work/mem.$i")" '{v[NR] = $1} END {printf "%s: median %.1f ms (min %.1f, max %.1f, %d runs); %s\n", g, v[int((NR + 1) / 2)], v[1], v[NR], NR, m}'
  i=$((i + 1))
done
