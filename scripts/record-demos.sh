#!/usr/bin/env bash
# Records the committed demos of the shipped levels again (tests/demos/*.pmdemo): needed when a change
# alters how a match plays, on purpose. Builds build/ first; then check `git diff --stat tests/demos`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" "$root/build" >/dev/null
cd "$root/build/game"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/tests/nahraj_dema" "$root/tests/demos"
# A server's and a client's demo of a three-machine network match on 127.0.0.1, as its test records it.
POMANCI_ULOZ_SIETOVE_DEMA="$root/tests/demos" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  POMANCI_GAME_DIR="$root/build/game" POMANCI_LAN_INTERFACES=lo \
  "$root/build/tests/test_net_demo" --gtest_filter='SietoveDema.*' >/dev/null
