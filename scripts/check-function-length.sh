#!/usr/bin/env bash
# Checks that no function in src/ is longer than 60 lines, counted from the line of its name to its
# closing brace. universal-ctags parses the code, so functions inside namespaces, class bodies and
# after multi-line signatures count like any other. Prints the longest ones (POMANCI_TOP, default 10)
# and every one over the limit; exits 1 if there is one.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
limit=${2:-60}
top=${POMANCI_TOP:-10}
if ! ctags --version 2>/dev/null | grep -q "Universal Ctags"; then
  echo "universal-ctags is needed (bash scripts/setup.sh test installs it)" >&2
  exit 2
fi
# Functions (definitions, not prototypes) with their first and last line; a lambda is part of the
# function that holds it.
ctags -R -x --languages=C++ --map-C++=+.h --kinds-C++=f --fields=+ne \
  --_xformat="%{input}	%{line}	%{end}	%{name}	%{scope}" -o - "$src" |
  awk -F'\t' '
    $4 ~ /^__anon/ { next }
    $3 == "" { print "no end line for " $4 " at " $1 ":" $2 > "/dev/stderr"; zle = 1; next }
    { meno = $5 == "" || $5 ~ /__anon/ ? $4 : $5 "::" $4; print $3 - $2 + 1 "\t" $1 ":" $2 "\t" meno }
    END { exit zle }' |
  sort -t$'\t' -k1,1nr -k2,2 |
  awk -F'\t' -v limit="$limit" -v top="$top" '
    { if (NR <= top || $1 > limit) print $1, $2, $3; if ($1 > limit) dlhe++; pocet++ }
    END {
      if (pocet == 0) { print "no functions found" > "/dev/stderr"; exit 2 }
      print dlhe + 0 " functions longer than " limit " lines"
      exit dlhe > 0
    }'
