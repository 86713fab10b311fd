#!/usr/bin/env bash
# Checks that no function in src/ is longer than 60 lines, counted from the first line of its
# signature to its closing brace. Prints the longest ones (POMANCI_TOP, default 10) and every one over
# the limit; exits 1 if there is one.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
limit=${2:-60}
exec python3 - "$src" "$limit" "${POMANCI_TOP:-10}" <<'PY'
import pathlib, re, sys

src, limit, top = pathlib.Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
# Comments, strings and character literals become blanks of the same lines, so braces in them do not
# count and line numbers stay.
skryte = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
zaznam = re.compile(r'^\s*(template\s*<.*>\s*)?(struct|enum|union|class|namespace|extern\s+"C")\b')

def funkcie(cesta):
    text = skryte.sub(lambda m: re.sub(r'[^\n]', ' ', m.group()), cesta.read_text())
    hlbka, hlavicka, zaciatok, vnutri = 0, "", 1, None
    riadok = 1
    for znak in text:
        if znak == "\n":
            riadok += 1
        if hlbka == 0 and znak == "{":
            h = hlavicka.strip()
            prve = h.find("(")
            if prve > 0 and "=" not in h[:prve] and not zaznam.match(h) and not h.startswith("#"):
                meno = re.findall(r'[A-Za-z_][A-Za-z_0-9:]*', h[:prve])
                vnutri = (meno[-1] if meno else "?", zaciatok)
        if znak == "{":
            hlbka += 1
        elif znak == "}":
            hlbka -= 1
            if hlbka == 0 and vnutri:
                yield riadok - vnutri[1] + 1, vnutri[1], vnutri[0]
                vnutri = None
        if hlbka == 0:
            if znak in ";}" or (znak == "\n" and hlavicka.lstrip().startswith("#")):
                hlavicka = ""
            else:
                if not hlavicka.strip() and not znak.isspace():
                    zaciatok = riadok
                hlavicka += znak

vsetky = sorted(((n, f"{c}:{r}", m) for c in sorted(src.rglob("*.cpp")) for n, r, m in funkcie(c)), reverse=True)
dlhe = [f for f in vsetky if f[0] > limit]
for n, kde, meno in vsetky[:top] + [f for f in dlhe if f not in vsetky[:top]]:
    print(n, kde, meno)
print(f"{len(dlhe)} functions longer than {limit} lines")
sys.exit(1 if dlhe else 0)
PY
