# Helpers for the real-window tests: start the built game in a temporary home under the test's X
# display, find its window, hold keys and mouse buttons long enough for the 25 ms polling, screenshots.
set -u
GAME_DIR=${1:-${POMANCI_GAME_DIR:?game folder}}
if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: the real-window tests need an X server (scripts/test.sh starts Xvfb)"
  exit 1
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pomanci-e2e.XXXXXX")
# Removed at the end, whatever the outcome (a script with its own EXIT trap calls remove_work).
remove_work() { [ -n "${POMANCI_KEEP_SHOTS:-}" ] && cp "$WORK"/*.png "$POMANCI_KEEP_SHOTS"/ 2>/dev/null; rm -rf "$WORK"; }
trap remove_work EXIT
export USERPROFILE=$WORK/home
# The game's search for network games stays on the loopback interface (unless a test says otherwise).
export POMANCI_LAN_INTERFACES=${POMANCI_LAN_INTERFACES:-lo}
mkdir -p "$USERPROFILE"
GAME_PID=""

fail() { echo "FAIL: $*"; [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null; exit 1; }

# start_game [args...]: starts the game from its folder, waits for its window, sets WID.
start_game() {
  (cd "$GAME_DIR" && exec ./pomanci "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
  GAME_PID=$!
  WID=""
  for _ in $(seq 100); do
    WID=$(xdotool search --name '^Pomanci$' 2>/dev/null | head -n 1)
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "game ended at start: $(cat "$WORK/stderr.txt")"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window titled Pomanci"
  sleep 0.5
}

hold_key() { xdotool keydown "$1"; sleep "${2:-0.15}"; xdotool keyup "$1"; sleep 0.05; }
click_at() { xdotool mousemove --window "$WID" "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.15; }
# window_shot WID FILE: the window's own picture, wherever the window sits (sdl12-compat centres it).
window_shot() { import -window "$1" "$2" 2>/dev/null || xwd -id "$1" -silent | /usr/bin/convert xwd:- "$2"; }
shot() { window_shot "$WID" "$WORK/$1.png"; echo "$WORK/$1.png"; }
# pixel FILE X Y -> "r,g,b"
pixel() { /usr/bin/convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# differing pixels between two screenshots inside a region WxH+X+Y
diff_pixels() { /usr/bin/compare -metric AE -extract "$3" "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# wait_exit SECONDS: waits for the game to end and sets GAME_STATUS.
wait_exit() {
  for _ in $(seq $(( $1 * 10 ))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then fail "game did not end"; fi
  wait "$GAME_PID"; GAME_STATUS=$?
  GAME_PID=""
}

# private_displays N: N private X servers (after POMANCI_TEST_DISPLAY ":B" they are B+1..B+N, else
# random numbers of a wide range), in DISPLAYS and their processes in XPIDS; stop_displays ends them.
private_displays() {
  DISPLAYS=(); XPIDS=()
  local base=${POMANCI_TEST_DISPLAY:-} i n try ok
  base=${base#:}
  for ((i = 0; i < $1; i++)); do
    for try in $(seq 10); do
      if [ -n "$base" ]; then
        [ "$try" -eq 1 ] || break
        n=$((base + 1 + i))
      else
        n=$((1000 + (RANDOM * 32768 + RANDOM) % 30000))
      fi
      [ -e "/tmp/.X$n-lock" ] && continue
      Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$WORK/xvfb$i.log" 2>&1 &
      XPIDS[$i]=$!
      ok=""
      for _ in $(seq 50); do DISPLAY=:$n xdpyinfo >/dev/null 2>&1 && { ok=1; break; }; sleep 0.1; done
      if [ -n "$ok" ] && kill -0 "${XPIDS[$i]}" 2>/dev/null; then DISPLAYS[$i]=:$n; break; fi
      kill -TERM "${XPIDS[$i]}" 2>/dev/null && wait "${XPIDS[$i]}" 2>/dev/null
    done
    [ -n "${DISPLAYS[$i]:-}" ] || fail "no X server $i: $(tail -3 "$WORK/xvfb$i.log")"
  done
}
stop_displays() {
  local p
  for p in "${XPIDS[@]}"; do kill -TERM "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  XPIDS=()
}
