#!/usr/bin/env bash
# The play command followed by the test command can never pass with no test run: a folder configured
# as the play command leaves it holds no tests and the guard fails it with one line; every test mode
# configures its folder with the tests on, also over a folder the play command configured first.
set -uo pipefail
root=${1:?usage: check_test_guard.sh SOURCE_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/pomanci-guard-XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$root/scripts/modes.sh"
zle=0
configure() { cmake -S "$root" -B "$1" -G Ninja "${@:2}" >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; exit 1; }; }

configure "$work/play" "${PLAY_ARGS[@]}"
out=$(bash "$root/scripts/count-tests.sh" "$work/play" 2>&1); rc=$?
if [ "$rc" -ne 1 ] || ! grep -q "^no tests found in $work/play" <<<"$out"; then
  echo "FAIL play folder: exit $rc, '$out'"; zle=1
else
  echo "ok the play folder fails the guard"
fi

for mode in "" asan tsan compat; do
  test_mode "$work" "$mode"
  configure "$dir" "${PLAY_ARGS[@]}"
  configure "$dir" "${args[@]}"
  if n=$(bash "$root/scripts/count-tests.sh" "$dir") && [ "$n" -gt 0 ]; then
    echo "ok mode '${mode:-plain}': $n tests"
  else
    echo "FAIL mode '${mode:-plain}': no tests after the play command's folder"; zle=1
  fi
done
test_mode "$work" bogus; [ $? -eq 2 ] || { echo "FAIL an unknown mode is not refused"; zle=1; }

# The test command itself goes through the guard and these modes.
grep -q 'count-tests.sh' "$root/scripts/test.sh" && grep -q 'test_mode ' "$root/scripts/test.sh" ||
  { echo "FAIL scripts/test.sh does not use the modes and the guard"; zle=1; }
exit $zle
