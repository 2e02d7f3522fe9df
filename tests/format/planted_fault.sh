#!/usr/bin/env bash
# scripts/check-format finds a misformatted file among formatted ones: in a
# scratch tree with the house .clang-format, one file formatted and one not,
# it must fail and name the second file only.
# Usage: planted_fault.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cp "$source_dir/.clang-format" "$scratch/"
mkdir -p "$scratch/src/sky" "$scratch/tests"
printf 'int formatted(int a) { return a + 1; }\n' >"$scratch/src/sky/formatted.cpp"
printf 'int  misformatted( int a ){return a+1;}\n' >"$scratch/tests/misformatted.h"

status=0
report=$("$source_dir/scripts/check-format" "$scratch" 2>&1) || status=$?
failures=0
fail() {
  echo "FAIL: $1 (wanted $2, got $3)"
  failures=$((failures + 1))
}
[ "$status" -eq 1 ] || fail "the exit status" 1 "$status"
grep -q 'tests/misformatted.h is not formatted' <<<"$report" || fail "the misformatted file named" "tests/misformatted.h" "$report"
! grep -q 'formatted.cpp' <<<"$report" || fail "the formatted file left out" "no formatted.cpp" "$report"
[ "$failures" -eq 0 ] && echo "ok: check-format fails on the planted file and names it alone"
exit "$failures"
