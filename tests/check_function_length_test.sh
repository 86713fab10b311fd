#!/usr/bin/env bash
# The function-length check on small planted trees: a function of exactly the limit passes, one line
# more fails, wherever the function stands (a namespace, a class body, after a multi-line signature,
# beside braces in strings and comments); a tree without functions is an error, not a pass.
set -uo pipefail
skript=${1:?usage: check_function_length_test.sh scripts/check-function-length.sh}
work=$(mktemp -d "${TMPDIR:-/tmp}/pomanci-dlzka-XXXXXX")
trap 'rm -rf "$work"' EXIT
zle=0
over() { # name, expected exit status, expected line (grep -x) or "", tree
  local out rc
  out=$(POMANCI_TOP=3 bash "$skript" "$4" 60 2>&1); rc=$?
  if [ "$rc" != "$2" ]; then echo "FAIL $1: exit $rc, expected $2"; echo "$out"; zle=1; return; fi
  if [ -n "$3" ] && ! grep -qxF -- "$3" <<<"$out"; then echo "FAIL $1: no line '$3'"; echo "$out"; zle=1; return; fi
  echo "ok $1"
}
# A function body of n lines in all (signature and closing brace included) with a tricky line or two.
telo() { # signature, lines in all, indent
  printf '%s%s {\n' "$3" "$1"
  printf '%s    const char* s = "}}{";  // } a brace in a comment\n' "$3"
  for ((i = 0; i < $2 - 3; i++)); do printf '%s    (void)s;\n' "$3"; done
  printf '%s}\n' "$3"
}
strom() { rm -rf "$work/src"; mkdir -p "$work/src/shell"; }

strom
telo "int ok()" 60 "" >"$work/src/shell/a.cpp"
over "a function of exactly 60 lines" 0 "0 functions longer than 60 lines" "$work/src"
telo "int dlha()" 61 "" >>"$work/src/shell/a.cpp"
over "a function of 61 lines" 1 "61 $work/src/shell/a.cpp:61 dlha" "$work/src"

strom
{ echo "namespace {"; telo "int vnutri()" 73 ""; echo "} // namespace"; } >"$work/src/shell/b.cpp"
over "a function inside an anonymous namespace" 1 "73 $work/src/shell/b.cpp:2 vnutri" "$work/src"

strom
{ echo "struct S {"; telo "int metoda()" 62 "    "; echo "};"; } >"$work/src/shell/c.h"
over "a member function in a class body, in a header" 1 "62 $work/src/shell/c.h:2 S::metoda" "$work/src"

strom
{ echo "static int"; echo "dlhyPodpis(int a,"; telo "          int b)" 64 ""; } >"$work/src/shell/d.cpp"
over "a signature over several lines counts from the name" 1 "65 $work/src/shell/d.cpp:2 dlhyPodpis" "$work/src"

strom
echo "int x = 1;" >"$work/src/shell/e.cpp"
over "a tree without functions" 2 "no functions found" "$work/src"
exit $zle
