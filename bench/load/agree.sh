#!/usr/bin/env bash
# What three machines agree on over a delaying link (bench/load_agree): a server and two clients on
# the meadow and the temple at 0, 20, 50 and 100 ms one way (+-20 % jitter), SECONDS of random play
# each, and the same with client 2 a peer that knows only the base protocol. The runs go side by side
# (each is three light processes); one line of figures per run, in a fixed order.
#   bash bench/load/agree.sh BUILD_DIR [SECONDS] [SEED]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
sekund=${2:-60}
semienko=${3:-1}
runner=$build/bench/load_agree
[ -x "$runner" ] || { echo "no $runner (build with POMANCI_TESTS=ON and POMANCI_BENCH=ON)" >&2; exit 1; }
src=$(cd "$(dirname "$0")/../.." && pwd)
levels=("$src/data/level01-meadow.level" "$src/data/level08-temple.level")
for l in "${levels[@]}"; do [ -f "$l" ] || { echo "no level $l" >&2; exit 1; }; done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy POMANCI_GAME_DIR=$build/game
n=0
for l in "${levels[@]}"; do
  for ms in 0 20 50 100; do
    for peer in "" --base-peer; do
      [ -n "$peer" ] && [ "$ms" != 50 ] && continue # the base-protocol peer at 50 ms only
      n=$((n + 1))
      # shellcheck disable=SC2086
      (cd "$build/game" && "$runner" "$l" "$ms" "$sekund" $peer --seed "$semienko" >"$out/$n.txt" 2>"$out/$n.err") &
    done
  done
done
wait
for i in $(seq "$n"); do
  grep -A4 '^level=' "$out/$i.txt" || { echo "run $i gave no figures:"; tail -5 "$out/$i.err"; }
done
