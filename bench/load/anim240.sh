#!/usr/bin/env bash
# Writes a level of 240 animations that change frame every tick (20 x 12 bushes) to $1.
set -eu
{
  echo "SETPLOCHA lvl-forest-bg.png"
  for r in $(seq 0 11); do
    for c in $(seq 0 19); do
      echo "ANIMACIA $((5 + c * 31)) $((5 + r * 35)) 40 30 1 4 8 1 1 1 0 lvl-forest-bush.png"
    done
  done
} >"$1"
