#!/usr/bin/env bash
# Measures the built game in a real X11 window under a private Xvfb, from outside the game: frames
# reaching the display (a preloaded logger), CPU of the game and of the X server from /proc, start-up
# time and how fast Escape leaves a busy match.
#   bench/load/okno.sh GAME_DIR [SECONDS]      (display from POMANCI_TEST_DISPLAY, default :301)
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$(cd "${1:?game folder}" && pwd)
secs=${2:-20}
disp=${POMANCI_TEST_DISPLAY:-:301}
work=$(mktemp -d /tmp/pomanci-okno.XXXXXX)
gcc -O2 -shared -fPIC -o "$work/log.so" "$here/okno_log.c" $(pkg-config --cflags sdl) -ldl
bash "$here/anim240.sh" "$work/anim240.level"

Xvfb "$disp" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
cleanup() { [ -n "${gpid:-}" ] && kill "$gpid" 2>/dev/null; kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 50); do DISPLAY=$disp xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$disp SDL_AUDIODRIVER=dummy USERPROFILE=$work/home
mkdir -p "$USERPROFILE"
hz=$(getconf CLK_TCK)

cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
usec() { date +%s%6N; }

# start [level]: starts the game with the logger; sets gpid, t0 (microseconds before exec).
start() {
  log=$work/log.$RANDOM
  t0=$(usec)
  (cd "$game" && POMANCI_OKNO_LOG=$log POMANCI_LEVEL=${1:-} LD_PRELOAD=$work/log.so exec ./pomanci \
     >"$work/out" 2>"$work/err") &
  gpid=$!
  for _ in $(seq 100); do grep -q '^F' "$log" 2>/dev/null && break; sleep 0.05; done
  sleep 1
}
stop() { kill "$gpid" 2>/dev/null; wait "$gpid" 2>/dev/null; gpid=; }
# frames FROM TO: frames (bursts of pushes) logged between two microsecond times.
# With one push call per frame every burst is a frame; with one call per rectangle the message line's
# rectangle, queued by every frame, counts them.
frames() {
  awk -v a="$1" -v b="$2" '$2>=a && $2<b {n[$1]++} END {print (n["M"] > 0 ? n["M"] : n["U"] + 0)}' "$log"
}
# measure SECS: frames/s, game CPU %, X server CPU % over SECS seconds.
measure() {
  local c0 x0 a b c1 x1
  c0=$(cpu "$gpid"); x0=$(cpu "$xpid"); a=$(usec)
  sleep "$1"
  b=$(usec); c1=$(cpu "$gpid"); x1=$(cpu "$xpid")
  awk -v f="$(frames "$a" "$b")" -v s="$(( b - a ))" -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v hz="$hz" \
    'BEGIN {t = s / 1e6; printf "ticks/s %.2f  game %.1f %%  X %.1f %%  game + X per tick %.1f us\n", f / t,
      100 * c / hz / t, 100 * x / hz / t, (f > 0 ? 1e6 * (c + x) / hz / f : 0)}' | tee "$work/measure"
}

echo "== start-up: exec to the first whole-window flip (5 runs, ms)"
for _ in 1 2 3 4 5; do
  start
  awk -v t0="$t0" '$1=="F" {printf "%.1f ", ($2 - t0) / 1000; exit}' "$log"
  stop
done
echo

echo "== idle main menu, still mouse, ${secs} s"
start
xdotool mousemove 5 5
sleep 1
measure "$secs"
echo "== credits (scroll every tick), ${secs} s"
wid=$(xdotool search --name '^Pomanci$' | head -n 1)
xdotool mousemove --window "$wid" 320 340; sleep 0.1; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
xdotool mousemove 5 5
sleep 1
measure "$secs"
# The credits restart every 950 ticks (23.75 s at 40 ticks/s); frames that change nothing push nothing,
# so the pause in the pushes that comes once a round times the rounds: ticks/s = 950 / seconds between
# two restarts (pauses closer than 5 s are one). The first pause ends at the click, not at a restart.
# A round needs a window longer than itself: wait for one whole round (at most 60 s), fail without it.
rounds() {
  awk '$1=="U" {if (p && $2 - p > 150000 && (!k || $2 - e[k] > 5000000)) e[++k] = $2; p = $2}
    END {for (i = 3; i <= k; i++) printf "credits round %.3f s = %.2f ticks/s\n", (e[i] - e[i-1]) / 1e6, 950e6 / (e[i] - e[i-1])}' "$log"
}
for _ in $(seq 60); do [ -n "$(rounds)" ] && break; sleep 1; done
[ -n "$(rounds)" ] || { echo "no whole credits round within 60 s: no round time" >&2; exit 1; }
rounds
stop

echo "== 240 animations, running match, ${secs} s"
start "$work/anim240.level"
xdotool keydown p; sleep 0.15; xdotool keyup p   # the developer hook starts the match paused
sleep 1
measure "$secs"
# The floor of such a frame in the same minutes: one memcpy of the picture and one full-screen update.
floor=$game/../bench/bench_frame
if [ -x "$floor" ]; then
  out=$(cd "$game" && POMANCI_BENCH_X11=1 "$floor" --benchmark_filter='BM_FullScreenMemcpy|BM_FullScreenPush' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null)
  grep _median <<<"$out"
  awk -v m="$(grep BM_FullScreenMemcpy_median <<<"$out" | awk '{print $2 * ($3 == "ns" ? 0.001 : 1)}')" \
    -v u="$(grep BM_FullScreenPush_median <<<"$out" | awk '{print $2 * ($3 == "ns" ? 0.001 : 1)}')" \
    -v p="$(grep -o 'per tick [0-9.]*' "$work/measure" | awk '{print $3}')" \
    'BEGIN {if (m > 0 && u > 0) printf "game + X per tick / (memcpy + full-screen update): %.2fx (%.1f / (%.1f + %.1f) us)\n", p / (m + u), p, m, u
      else {print "no memcpy or update figure" > "/dev/stderr"; exit 1}}' || exit 1
fi
echo "== Escape in that match: key down to the next whole-window flip (ms)"
t=$(usec)
xdotool keydown Escape; sleep 0.15; xdotool keyup Escape
sleep 12
awk -v t="$t" '$1=="F" && $2>t {printf "%.1f\n", ($2 - t) / 1000; found=1; exit} END {if (!found) print "no flip"}' "$log"
stop
