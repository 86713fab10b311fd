#!/usr/bin/env bash
# The computer opponent's figures from the headless match runner: each strength against the classic
# rules and against a scripted player who hides and fires only when in line, on every shipped level.
# Prints one line per player per run (wins, shots, shots whose every projectile ended on a wall or
# obstacle, ticks stuck, thinking cost per tick). Usage: ai_zapasy.sh BUILD_DIR [ROUNDS] [SEED]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
kol=${2:-100}
semienko=${3:-1}
runner=$build/bench/zapas_ai
[ -x "$runner" ] || { echo "no $runner (build with POMANCI_BENCH=ON)" >&2; exit 1; }
cd "$build/game"
n=0
for level in ./data/level*.level; do
  for par in "classic hider" "normal hider" "hard hider" "normal classic" "hard classic"; do
    # shellcheck disable=SC2086
    "$runner" "$level" $par "$kol" "$semienko" 2>/dev/null
    n=$((n + 1))
  done
done
[ "$n" -gt 0 ] || { echo "no level matched" >&2; exit 1; }
