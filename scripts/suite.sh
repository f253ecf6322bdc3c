#!/usr/bin/env bash
# suite.sh BUILD [ctest arguments...]: runs the test programs of the build folder BUILD.
# Each program reports its test cases in BUILD/Testing/cases/ (cmake/gravelon.cmake). With
# GV_RERUN_WINDOW_TESTS=1 (.ci/run) the failed test cases that started a window manager run
# once more, and only those cases (scripts/rerun.py): they wait on another program, whose
# late focus or stacking a busy machine slows. Their first failure stays in the log, and each
# one that passed only on its second run is named in BUILD/Testing/second-run.txt. Any other
# failure fails at once, with no second run: an intermittent fault elsewhere is a fault.
set -uo pipefail
build=$1
shift
second=$build/Testing/second-run.txt
rm -f "$second"
# Reports of an earlier suite would stand for programs that wrote none this time.
rm -rf "$build/Testing/cases"
status=0
ctest --test-dir "$build" --output-on-failure "$@" || status=$?
[ "$status" -eq 0 ] && exit 0
[ "${GV_RERUN_WINDOW_TESTS:-}" = 1 ] || exit "$status"
python3 "$(dirname "${BASH_SOURCE[0]}")/rerun.py" "$build" || exit 1
