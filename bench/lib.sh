# Sourced by the benchmark scripts: a figure that is asked for and not measured is an error, never a
# silently shorter report.

# bench_filter_matches FILTER BINARY...: every alternative of FILTER (split at '|') names at least one
# benchmark of one of the binaries; otherwise says which one matches nothing and fails.
bench_filter_matches() {
  local filter=$1 alt b found rc=0
  shift
  local IFS='|'
  for alt in $filter; do
    found=""
    for b in "$@"; do
      [ -x "$b" ] || continue
      "$b" --benchmark_list_tests=true --benchmark_filter="$alt" 2>/dev/null | grep -q . && found=1
    done
    [ -n "$found" ] || { echo "no benchmark matches '$alt'" >&2; rc=1; }
  done
  return $rc
}

# bench_us LINE: the real and the CPU time of one console line of Google Benchmark, in microseconds.
bench_us() {
  awk '{f = 1; if ($3 == "ns") f = 0.001; else if ($3 == "ms") f = 1000; else if ($3 == "s") f = 1e6
        g = 1; if ($5 == "ns") g = 0.001; else if ($5 == "ms") g = 1000; else if ($5 == "s") g = 1e6
        printf "%.3f %.3f\n", $2 * f, $4 * g}' <<<"$1"
}

# bench_ratio OUTPUT NAME BASE: NAME's median against BASE's median, both from the same run's output.
bench_ratio() {
  local a b
  a=$(grep -E "^$2(/repeats:[0-9]+_median)? " <<<"$1" | head -n 1)
  b=$(grep -E "^$3(/repeats:[0-9]+_median)? " <<<"$1" | head -n 1)
  [ -n "$a" ] && [ -n "$b" ] || { echo "no figure for $2 or $3 in this run" >&2; return 1; }
  read -r aw ac <<<"$(bench_us "$a")"
  read -r bw bc <<<"$(bench_us "$b")"
  awk -v n="$2" -v m="$3" -v aw="$aw" -v ac="$ac" -v bw="$bw" -v bc="$bc" \
    'BEGIN {printf "%s / %s: %.2fx real (%.1f / %.1f us), %.2fx CPU (%.1f / %.1f us)\n", n, m, aw / bw, aw, bw, ac / bc, ac, bc}'
}

# bench_floor OUTPUT NAME: NAME's median against one memcpy of the whole picture plus one full-screen
# update (real time), both from the same run.
bench_floor() {
  local a m u
  a=$(grep -E "^$2/(.*/)?repeats:[0-9]+_median " <<<"$1" | head -n 1)
  m=$(grep -E "^BM_FullScreenMemcpy/repeats:[0-9]+_median " <<<"$1" | head -n 1)
  u=$(grep -E "^BM_FullScreenUpdate/repeats:[0-9]+_median " <<<"$1" | head -n 1)
  [ -n "$a" ] && [ -n "$m" ] && [ -n "$u" ] || { echo "no figure for $2 or the floor in this run" >&2; return 1; }
  read -r aw ac <<<"$(bench_us "$a")"
  read -r mw _ <<<"$(bench_us "$m")"
  read -r uw _ <<<"$(bench_us "$u")"
  awk -v n="$2" -v aw="$aw" -v ac="$ac" -v mw="$mw" -v uw="$uw" \
    'BEGIN {printf "%s / (memcpy + full-screen update): %.2fx real, %.2fx CPU (%.1f, %.1f / (%.1f + %.1f) us)\n", n, aw / (mw + uw), ac / (mw + uw), aw, ac, mw, uw}'
}

# bench_xvfb DISPLAY: starts a private X server there and waits until it answers; sets bench_xpid.
bench_xvfb() {
  Xvfb "$1" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  bench_xpid=$!
  for _ in $(seq 50); do DISPLAY=$1 xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "the X server on $1 did not start" >&2
  return 1
}
