#!/usr/bin/env bash
# Runs the tick + frame benchmark for 50 to 3000 projectiles and prints the growth exponent between
# successive sizes (1 = linear, 2 = quadratic).   bench/exponent.sh BUILD_DIR
set -eu
build=$(cd "${1:?build folder}" && pwd)
cd "$build/game"
"$build/bench/bench_match" --benchmark_filter='BM_TickAndFrameN' --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median"/ {split($1, a, "/"); n[++k] = a[2]; t[k] = $3; r[k] = $NF}
    END {for (i = 1; i <= k; i++) {
      printf "%5d projectiles: %9.1f us", n[i], t[i]
      if (i > 1) printf "   exponent %.2f", log(t[i] / t[i-1]) / log(n[i] / n[i-1])
      printf "\n"}}'
