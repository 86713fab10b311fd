#!/usr/bin/env bash
# The ratchet on mutable file-scope variables: universal-ctags lists every variable at file or namespace
# scope in src/ (function-local statics and class members are not such variables); those that are not
# constant (const or constexpr at their top level: `const int`, `const char* const`, but not
# `const char*`) must each stand in the list, "folder/file name" a line. A new one fails the check; one
# that is gone is named so that its line can go too, and the list only shrinks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-$root/src}
zoznam=${2:-$root/scripts/globals.txt}
if ! ctags --version 2>/dev/null | grep -q "Universal Ctags"; then
  echo "universal-ctags is needed (bash scripts/setup.sh test installs it)" >&2
  exit 2
fi
[ -f "$zoznam" ] || { echo "no list $zoznam" >&2; exit 2; }
ctags -R -x --languages=C++ --map-C++=+.h --kinds-C++=v --fields=+t \
  --_xformat="%{input}	%{line}	%{name}	%{typeref}	%{pattern}" -o - "$src" |
  python3 -c '
import re, sys
src, zoznam = sys.argv[1].rstrip("/") + "/", sys.argv[2]
povolene = set()
for riadok in open(zoznam):
    riadok = riadok.split("#")[0].strip()
    if riadok:
        povolene.add(" ".join(riadok.split()))
najdene, nove = set(), []
for riadok in sys.stdin:
    subor, cislo, meno, typ, vzor = riadok.rstrip("\n").split("\t", 4)
    typ = typ.replace("typename:", "")
    holy = re.sub(r"(\[[^\]]*\])+$", "", typ).strip()
    if ("*" not in holy and holy.startswith("const ")) or holy.endswith("const") or re.search(r"\bconstexpr\b", vzor):
        continue
    kluc = subor[len(src):] + " " + meno if subor.startswith(src) else subor + " " + meno
    najdene.add(kluc)
    if kluc not in povolene:
        nove.append(f"NEW GLOBAL: {subor}:{cislo} {meno} ({typ})")
for n in nove:
    print(n)
for k in sorted(povolene - najdene):
    print(f"gone: {k} (take its line off {zoznam})")
print(f"{len(najdene)} mutable file-scope variables, {len(povolene)} in the list")
if not najdene:
    print("no variables found", file=sys.stderr)
    sys.exit(2)
sys.exit(1 if nove else 0)
' "$src" "$zoznam"
