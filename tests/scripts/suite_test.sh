#!/usr/bin/env bash
# scripts/suite.sh on a small CTest tree with planted flaky tests: under CI's setting a window
# test that fails once passes on its second run and is named in the run's last line; a flaky
# test that is no window test fails the run and is not run again, and so does a window test
# that fails twice; without CI's setting nothing runs twice. own_display.sh stops when it
# gets no folder of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/setup.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected \"$2\", got \"$3\"" >&2
    failures=$((failures + 1))
  fi
}
mkdir -p "$work/src"
# flaky.sh NAME: fails on its first run, passes on every later one; counts its runs.
cat > "$work/src/flaky.sh" <<'SH'
echo run >> "$RUNS/$1"
[ "$(wc -l < "$RUNS/$1")" -gt 1 ]
SH
cat > "$work/src/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(planted NONE)
enable_testing()
add_test(NAME steady COMMAND sh -c "exit 0")
add_test(NAME flaky COMMAND sh ${CMAKE_SOURCE_DIR}/flaky.sh flaky)
add_test(NAME flaky_window COMMAND sh ${CMAKE_SOURCE_DIR}/flaky.sh flaky_window)
add_test(NAME broken_window COMMAND sh -c "exit 1")
set_tests_properties(flaky_window broken_window PROPERTIES LABELS window_manager)
CM
cmake -S "$work/src" -B "$work/build" > /dev/null
export RUNS=$work/runs
# suite TESTS [GV_RERUN_WINDOW_TESTS]: the suite of the tests named (a regular expression);
# answers its status, then its last line.
suite() {
  rm -rf "$RUNS"
  mkdir -p "$RUNS"
  local status=0
  GV_RERUN_WINDOW_TESTS=${2-1} bash "$here/../../scripts/suite.sh" "$work/build" -R "$1" \
    > "$work/out" 2>&1 || status=$?
  echo "$status|$(gv_second_runs "$work/build")"
}
runs() { [ -f "$RUNS/$1" ] && wc -l < "$RUNS/$1" | tr -d ' ' || echo 0; }
none="Passed only on their second run: none"

check "a green suite passes, no second runs" "0|$none" "$(suite '^steady$')"
check "a window test failing once passes, named" "0|Passed only on their second run: flaky_window ($work/build/)" \
  "$(suite '^(steady|flaky_window)$')"
check "the window test ran twice" 2 "$(runs flaky_window)"
check "a flaky test that is no window test fails the run" "1|$none" "$(suite '^(steady|flaky)$')"
check "it ran once only" 1 "$(runs flaky)"
grep -q "not run again (no window test): flaky" "$work/out" || check "the run says which test it did not run again" \
  "a line naming flaky" "$(cat "$work/out")"
check "a flaky test beside a flaky window test fails the run" "1|$none" "$(suite '^(flaky|flaky_window)$')"
check "a window test failing twice fails the run" "1|$none" "$(suite '^broken_window$')"
check "without CI's setting a window test runs once" "8|$none" "$(suite '^flaky_window$' '')"
check "... once" 1 "$(runs flaky_window)"
# own_display.sh with no room for its X server's folder stops, and runs nothing.
status=0
TMPDIR=$work/none bash "$here/../../scripts/own_display.sh" touch "$work/ran" > "$work/out" 2>&1 || status=$?
if command -v Xvfb > /dev/null; then
  check "own_display.sh stops on a failed mktemp" "1|no" "$status|$([ -e "$work/ran" ] && echo ran || echo no)"
  grep -q "own_display: no folder of its own" "$work/out" || check "own_display.sh says why" "its message" "$(cat "$work/out")"
fi
[ "$failures" -eq 0 ] && echo "suite.sh: only window tests run twice, and the last line names them"
exit "$failures"
