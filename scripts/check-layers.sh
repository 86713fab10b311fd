#!/usr/bin/env bash
# Checks that includes point down the layers shell < field < match < net < menu < app: a lower folder
# includes no header of a higher one, apart from the named edges allowed below. Prints every back edge
# (folder, header, its folder) once and their count; exits 1 if one is not allowed, or if an allowed
# edge no longer exists.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
layers=(shell field match net menu app)

# Allowed back edges, one (folder, header) edge each: "folder|header|reason". At most three, each with
# its reason; none is needed today.
allowed=()
[ ${#allowed[@]} -le 3 ] || { echo "more than 3 allowed back edges" >&2; exit 1; }
for a in "${allowed[@]}"; do
  IFS='|' read -r f h why <<<"$a"
  case "$f$h" in *" "*) echo "an allowed edge names one folder and one header: $a" >&2; exit 1 ;; esac
  [ -n "$f" ] && [ -n "$h" ] && [ -n "${why// /}" ] || { echo "an allowed edge needs a folder, a header and a reason: $a" >&2; exit 1; }
done

# 0 when folder $1 may include header $2 against the order.
dovolene() {
  local a
  for a in "${allowed[@]}"; do [ "$(cut -d'|' -f1-2 <<<"$a")" = "$1|$2" ] && return 0; done
  return 1
}

rank() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }
declare -A owner
for d in "${layers[@]}"; do
  [ -d "$src/$d" ] || continue
  for h in "$src/$d"/*.h; do [ -e "$h" ] && owner[$(basename "$h")]=$d; done
done
count=0 bad=0
pouzite=()
while read -r d h; do
  o=${owner[$h]:-}
  [ -n "$o" ] || continue
  [ "$(rank "$o")" -gt "$(rank "$d")" ] || continue
  count=$((count + 1))
  if dovolene "$d" "$h"; then echo "allowed: $d includes $h ($o)"; pouzite+=("$d|$h"); else echo "BACK EDGE: $d includes $h ($o)"; bad=$((bad + 1)); fi
done < <(for d in "${layers[@]}"; do
  [ -d "$src/$d" ] || continue
  # A folder without includes (or without .cpp files) must not end the listing of the folders after it.
  { grep -ho '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$src/$d"/*.cpp "$src/$d"/*.h 2>/dev/null || true; } |
    sed 's/.*"\(.*\)"/\1/' | xargs -r -n1 basename | sort -u | sed "s/^/$d /"
done)
# An allowance for an edge that is gone is removed, so the list names only what is really there.
for a in "${allowed[@]}"; do
  e=$(cut -d'|' -f1-2 <<<"$a")
  case " ${pouzite[*]-} " in *" $e "*) ;; *) echo "ALLOWED EDGE GONE, remove it: ${e/|/ includes }"; bad=$((bad + 1)) ;; esac
done
echo "$count back edges, $bad not allowed"
[ $bad -eq 0 ]
