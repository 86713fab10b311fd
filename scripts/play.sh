#!/usr/bin/env bash
# Builds the game and starts it from its game folder. Arguments go to the game ("-server", "-client", "-none").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
. "$root/scripts/modes.sh"
bash "$root/scripts/build.sh" "$root/build" "${PLAY_ARGS[@]}"
cd "$root/build/game"
exec ./pomanci "$@"
