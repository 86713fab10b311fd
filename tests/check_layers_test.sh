#!/usr/bin/env bash
# The layer check on small source trees: it passes a tree that follows the layers and fails one with a
# back edge; its allow-list takes at most three single edges, each with its reason, and no stale one.
set -uo pipefail
skript=${1:?usage: check_layers_test.sh scripts/check-layers.sh}
work=$(mktemp -d "${TMPDIR:-/tmp}/pomanci-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT
zle=0
over() { # name, expected exit status, expected line (grep -x) or "", script, tree
  local out rc
  out=$(bash "$4" "$5" 2>&1); rc=$?
  if [ "$rc" != "$2" ]; then echo "FAIL $1: exit $rc, expected $2"; echo "$out"; zle=1; return; fi
  if [ -n "$3" ] && ! grep -qxF -- "$3" <<<"$out"; then echo "FAIL $1: no line '$3'"; echo "$out"; zle=1; return; fi
  echo "ok $1"
}
# A tree: shell/a.h, field/b.cpp+b.h including a.h (down), menu/m.h.
strom() {
  rm -rf "$work/src"; mkdir -p "$work/src/shell" "$work/src/field" "$work/src/menu"
  echo '#pragma once' >"$work/src/shell/a.h"
  echo '#pragma once' >"$work/src/field/b.h"
  printf '#include "b.h"\n#include "a.h"\n#include <cstdio>\n' >"$work/src/field/b.cpp"
  echo '#pragma once' >"$work/src/menu/m.h"
}
# A copy of the check with this allow-list.
sPovolenymi() {
  local kopia=$work/check-$RANDOM.sh
  local zoznam
  zoznam=$(printf '  "%s"\n' "$@")
  # The script's own list (one line or several, up to the line that ends with ")") gives way to this one.
  awk -v zoznam="$zoznam" '
    !v && /^allowed=\(/ { print "allowed=("; print zoznam; print ")"; v = 1; if ($0 ~ /\)$/) next; skip = 1; next }
    skip { if ($0 ~ /^\)$/) skip = 0; next }
    { print }' "$skript" >"$kopia"
  echo "$kopia"
}

strom
over "a tree that follows the layers" 0 "0 back edges, 0 not allowed" "$skript" "$work/src"
printf '#include "m.h"\n' >>"$work/src/field/b.cpp"
printf '  #  include "m.h"\n' >>"$work/src/field/b.h"
over "a field file including a menu header" 1 "BACK EDGE: field includes m.h (menu)" "$skript" "$work/src"
over "the edge is counted once per folder and header" 1 "1 back edges, 1 not allowed" "$skript" "$work/src"
over "an allowed edge with its reason" 0 "allowed: field includes m.h (menu)" \
  "$(sPovolenymi 'field|m.h|the field shows the menu')" "$work/src"
over "an allowance for another folder" 1 "BACK EDGE: field includes m.h (menu)" \
  "$(sPovolenymi 'shell|m.h|the shell shows the menu')" "$work/src"
over "an allowance without a reason" 1 "" "$(sPovolenymi 'field|m.h|')" "$work/src"
over "an allowance for two headers" 1 "" "$(sPovolenymi 'field|m.h a.h|two at once')" "$work/src"
over "four allowances" 1 "more than 3 allowed back edges" \
  "$(sPovolenymi 'field|m.h|1' 'field|x.h|2' 'field|y.h|3' 'field|z.h|4')" "$work/src"
strom
over "an allowance for an edge that is gone" 1 "ALLOWED EDGE GONE, remove it: field includes m.h" \
  "$(sPovolenymi 'field|m.h|the field shows the menu')" "$work/src"
exit $zle
