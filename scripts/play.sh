#!/usr/bin/env bash
# Builds the game and starts it from its game folder. Arguments go to the game ("-server", "-client", "-none").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" -DPOMANCI_TESTS=OFF -DPOMANCI_BENCH=OFF
cd "$root/build/game"
exec ./pomanci "$@"
