#!/usr/bin/env bash
# How much of a busy match's sound reaches full scale: the real game records its mixed output through
# SDL's disk audio driver (real-time pace, default volumes) while both players run and hold fire on a
# level for SECONDS; prints the share of samples at full scale, the peak and the RMS. Needs an X server
# (DISPLAY) and Debian's python3. A recording shorter than asked is an error.
# Usage: bench/zvuk_mix.sh GAME_DIR [SECONDS] [LEVEL]
set -euo pipefail
game=$(realpath "${1:?game folder}")
secs=${2:-30}
level=${3:-level06-sewer.level}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY" >&2; exit 2; }
work=$(mktemp -d /tmp/pomanci-zvuk.XXXXXX)
mkdir -p "$work/home"
raw=$work/mix.raw
(cd "$game" && USERPROFILE=$work/home POMANCI_LEVEL=data/$level SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw \
  SDL_DISKAUDIODELAY=23 exec ./pomanci >"$work/out.txt" 2>&1) &
pid=$!
trap 'xdotool keyup Control_R keyup Control_L keyup Left keyup Right keyup a keyup d 2>/dev/null || true
      kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do xdotool search --name '^Pomanci$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
xdotool keydown p; sleep 0.15; xdotool keyup p # the developer's level starts paused
start=$(stat -c %s "$raw" 2>/dev/null || echo 0)
xdotool keydown Control_R keydown Control_L
end=$(( $(date +%s) + secs ))
while [ "$(date +%s)" -lt "$end" ]; do
  xdotool keydown Left keydown d; sleep 0.7; xdotool keyup Left keyup d
  xdotool keydown Right keydown a; sleep 0.7; xdotool keyup Right keyup a
done
xdotool keyup Control_R keyup Control_L
stop=$(stat -c %s "$raw")
kill -TERM $pid; wait $pid 2>/dev/null || true
need=$(( secs * 44100 * 4 * 9 / 10 ))
[ $((stop - start)) -ge "$need" ] || { echo "recorded $((stop - start)) bytes, fewer than $secs s" >&2; exit 1; }
/usr/bin/python3 - "$raw" "$start" "$stop" "$level" <<'PY'
import sys, array, math
raw, a, b, level = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
s = array.array('h')
with open(raw, 'rb') as f:
    f.seek(a - a % 4)
    s.frombytes(f.read(b - a - (b - a) % 4))
if sys.byteorder != 'little':
    s.byteswap()
full = sum(1 for v in s if v >= 32767 or v <= -32767)
rms = math.sqrt(sum(v * v for v in s) / len(s)) / 32768.0
print("%s: %.1f s, %.4f %% of samples at full scale (%d of %d), peak %.3f, RMS %.4f (%.1f dBFS)" % (
    level, len(s) / 2 / 44100, 100.0 * full / len(s), full, len(s), max(abs(v) for v in s) / 32768.0, rms,
    20 * math.log10(max(rms, 1e-9))))
PY
