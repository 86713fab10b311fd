#!/usr/bin/env bash
# Prints how many tests the configured build folder DIR holds (ctest -N, with the label filter given
# after it); fails with one line when there are none, so that no test run can pass with nothing run.
#   bash scripts/count-tests.sh DIR [-L LABEL ...]
set -euo pipefail
dir=${1:?build folder}
shift
count=$(cd "$dir" && ctest -N "$@" 2>/dev/null | sed -n 's/^Total Tests: *//p')
if [ "${count:-0}" -eq 0 ]; then
  echo "no tests found in $dir${*:+ ($*)}: failing (configure it with -DPOMANCI_TESTS=ON)" >&2
  exit 1
fi
echo "$count"
