#!/usr/bin/env bash
# Checks that includes point down the layers shell < field < match < net < menu < app: a lower folder
# includes no header of a higher one, apart from the named exceptions below. Prints every back edge
# (folder, header, its folder) and their count; exits 1 if one is not an allowed exception.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
layers=(shell field match net menu app)

# Allowed back edges: "folders|headers|reason". At most three, each with its reason.
allowed=(
  "field match|protokol.h siet.h chat.h|the field and the match announce their events through the network's typed senders, ask it about the match it runs and show its chat in the pause"
  "net|widget_button.h widget_check.h widget_label.h widget_textfield.h mainMenu.h|the network settings screen is a menu screen: it is built from the menu's widgets on the menu's background"
  "net|suborLevel.h vyberLevel.h|the server announces the level chosen on the level selection screen and a client loads it from the level index"
)
[ ${#allowed[@]} -le 3 ] || { echo "more than 3 allowed back edges" >&2; exit 1; }

# 0 when folder $1 may include header $2 against the order.
dovolene() {
  local a folders headers f h
  for a in "${allowed[@]}"; do
    folders=${a%%|*}; headers=${a#*|}; headers=${headers%%|*}
    for f in $folders; do [ "$f" = "$1" ] || continue
      for h in $headers; do [ "$h" = "$2" ] && return 0; done
    done
  done
  return 1
}

rank() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }
declare -A owner
for d in "${layers[@]}"; do
  [ -d "$src/$d" ] || continue
  for h in "$src/$d"/*.h; do [ -e "$h" ] && owner[$(basename "$h")]=$d; done
done
count=0 bad=0
while read -r d h; do
  o=${owner[$h]:-}
  [ -n "$o" ] || continue
  [ "$(rank "$o")" -gt "$(rank "$d")" ] || continue
  count=$((count + 1))
  if dovolene "$d" "$h"; then echo "allowed: $d includes $h ($o)"; else echo "BACK EDGE: $d includes $h ($o)"; bad=$((bad + 1)); fi
done < <(for d in "${layers[@]}"; do
  [ -d "$src/$d" ] || continue
  grep -ho '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$src/$d"/*.cpp "$src/$d"/*.h 2>/dev/null |
    sed 's/.*"\(.*\)"/\1/' | xargs -r -n1 basename | sort -u | sed "s/^/$d /"
done)
echo "$count back edges, $bad not allowed"
[ $bad -eq 0 ]
