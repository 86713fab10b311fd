#!/usr/bin/env bash
# The network figures side by side in the same minutes: for each round, the bare relay of load_net
# (--floor), then each given build of the game as a server under Xvfb (bench/load_net.sh), on the
# same scenario. Builds alternate within a round, so a busy minute hits them alike.
#   bash bench/load/net_porovnanie.sh DISPLAY ROUNDS "SCENARIOS" CLIENTS BUILD_DIR...
# e.g. bash bench/load/net_porovnanie.sh :571 3 "flood relay idle" 31 /tmp/base/build build
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
display=$1; rounds=$2; scenarios=$3; clients=$4
shift 4
[ $# -ge 1 ] || { echo "no build given" >&2; exit 2; }
floor_bin=$(cd "$1" && pwd)/bench/load_net
[ -x "$floor_bin" ] || { echo "no $floor_bin" >&2; exit 2; }
for r in $(seq "$rounds"); do
  for sc in $scenarios; do
    if [ "$sc" != idle ]; then
      port=$((20000 + (RANDOM % 12000)))
      echo "== round $r $sc: bare relay"
      "$floor_bin" "$port" "$clients" "$sc" --floor 1 | grep -E "^$sc|delivered" || echo "bare relay: no figures"
    fi
    for b in "$@"; do
      echo "== round $r $sc: $b"
      out=$(bash "$here/load_net.sh" "$b" "$display" "$sc" "$clients" 2>&1) || true
      grep -E "^$sc|threads:|delivered" <<<"$out" || { echo "no figures from $b:"; tail -5 <<<"$out"; }
    done
  done
done
