#!/usr/bin/env bash
# Smoke run of the fuzz targets: builds them (CMake option POMANCI_FUZZ, clang) into build-fuzz/, then
# runs each target for FUZZ_SECONDS (default 60) on a copy of its committed corpus fuzz/corpus/TARGET
# with its dictionary. Any crash, leak, sanitizer report or timeout fails the run; its input is kept in
# build-fuzz/artifacts/. New inputs found are not written back into the repository.
#   bash scripts/fuzz.sh [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-fuzz
secs=${FUZZ_SECONDS:-60}
bash "$root/scripts/setup.sh" fuzz
cxx=${FUZZ_CXX:-clang++-14}
cc=${FUZZ_CC:-clang-14}
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
    -DPOMANCI_FUZZ=ON -DPOMANCI_TESTS=OFF -DPOMANCI_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"

# The targets write their temporary game folder and home there: a memory file system keeps the
# writes (and the syncs of the game's safe writes) cheap.
tmp=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
export TMPDIR=$tmp POMANCI_LAN_INTERFACES=lo POMANCI_GAME_DIR=$dir/game SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
mkdir -p "$dir/artifacts"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "${t%.cpp}")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets found: failing" >&2; exit 1; fi
fail=0
for t in "${targets[@]}"; do
  corpus=$(mktemp -d "$tmp/pomanci-corpus-XXXXXX")
  cp -r "$root/fuzz/corpus/$t/." "$corpus/" 2>/dev/null || true
  dict=()
  d=$root/fuzz/${t#fuzz_}.dict
  [ -f "$d" ] && dict=(-dict="$d")
  log=$dir/artifacts/$t.log
  # Leaks are looked for at the end of the run, not after every input: the per-input check costs up to
  # twelve times the input itself where the game keeps caches from one input to the next.
  # -close_fd_mask=3 drops the game's own messages (tens of MB a minute, a write each); sanitizer and
  # libFuzzer reports still reach the log, and running the kept input again shows the messages.
  if "$dir/fuzz/$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -detect_leaks=0 -close_fd_mask=3 \
      -artifact_prefix="$dir/artifacts/$t-" "${dict[@]}" "$corpus" >"$log" 2>&1; then
    echo "$t: ok, $(grep -E 'stat::(number_of_executed_units|average_exec_per_sec)' "$log" | awk '{print $2}' | paste -sd' ' | awk '{print $1 " runs, " $2 " exec/s"}'), $(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)"
  else
    echo "$t: FAILED (see $log)"
    grep -E 'ERROR|SUMMARY' "$log" | head -5 || true
    fail=1
  fi
  rm -rf "$corpus"
done
exit $fail
