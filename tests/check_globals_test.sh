#!/usr/bin/env bash
# The ratchet on mutable globals on a small planted tree: it counts the variables at file and namespace
# scope that are not constant, passes when each is listed, fails on a new one, names one that is gone,
# and fails a tree where it finds nothing.
set -uo pipefail
skript=${1:?usage: check_globals_test.sh scripts/check-globals.sh}
work=$(mktemp -d "${TMPDIR:-/tmp}/pomanci-globals-XXXXXX")
trap 'rm -rf "$work"' EXIT
zle=0
over() { # name, expected exit status, expected line (grep -x) or ""
  local out rc
  out=$(bash "$skript" "$work/src" "$work/zoznam.txt" 2>&1); rc=$?
  if [ "$rc" != "$2" ]; then echo "FAIL $1: exit $rc, expected $2"; echo "$out"; zle=1; return; fi
  if [ -n "$3" ] && ! grep -qxF -- "$3" <<<"$out"; then echo "FAIL $1: no line '$3'"; echo "$out"; zle=1; return; fi
  echo "ok $1"
}
mkdir -p "$work/src/shell"
cat >"$work/src/shell/a.cpp" <<'CPP'
#include <atomic>
static int pocet = 0;
static const int KONSTANTA = 1;
constexpr int INA = 2;
static const char* const MENO = "x";
static const char* text = "y";
static const int TABULKA[3] = {1, 2, 3};
static std::atomic<int> citac{0};
static void (*hook)(int) = nullptr;
namespace {
int vnutri = 0;
}
struct Zaznam {
    int clen;
};
int funkcia() {
    static int lokalna = 0;
    return ++lokalna;
}
CPP
printf '# the planted tree\nshell/a.cpp pocet\nshell/a.cpp text\nshell/a.cpp citac\nshell/a.cpp hook\nshell/a.cpp vnutri\n' \
  >"$work/zoznam.txt"
over "every mutable one listed, constants, members and locals left out" 0 \
  "5 mutable file-scope variables, 5 in the list"
echo "char buffer[64];" >>"$work/src/shell/a.cpp"
over "a new global fails" 1 "NEW GLOBAL: $work/src/shell/a.cpp:20 buffer (char[64])"
sed -i '/^char buffer/d; /^static const char\* text/d' "$work/src/shell/a.cpp"
over "a global that went is named, and the check passes" 0 "gone: shell/a.cpp text (take its line off $work/zoznam.txt)"
printf 'int f() { return 0; }\n' >"$work/src/shell/a.cpp"
over "a tree without variables" 2 "no variables found"
exit $zle
