#!/usr/bin/env bash
# scripts/suite.sh on a small CTest tree of a planted GoogleTest program, with flaky test
# cases, run in shares as the gvdr program is (a filter, a shard of two) and marked as the
# test programs mark them (tests/kit/wmcases.cpp, on a stand-in count of the window managers
# started). Under CI's setting a failed case that started a window manager runs once more,
# alone, and is named in the run's last line when it passes then; a flaky case that started
# none fails the run, inside a share that holds a window case too, and so does a window case
# that fails twice and a program that ends with no report; without CI's setting nothing runs
# twice; nor does a window case whose waits wait for the manager at the wait itself.
# own_display.sh stops when it gets no folder of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/setup.sh"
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
# Each case counts its runs in $RUNS/<case>; a flaky one fails on its first run only. A
# window case "starts" a window manager as the kit's does: the count the marker reads grows.
cat > "$work/src/planted.cpp" <<'CPP'
#include "kit/kit_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

static int started = 0, judged = 0;
int KIT_TEST_WINDOW_MANAGER::Started() { return started; }
int KIT_TEST_WINDOW_MANAGER::Judged_On_First_Run() { return judged; }

static int Runs(const std::string &name)
{
	std::string path = std::string(std::getenv("RUNS")) + "/" + name;
	std::ofstream(path, std::ios::app) << "run\n";
	std::ifstream in(path);
	int runs = 0;
	for (std::string line; std::getline(in, line);)
		++runs;
	return runs;
}

TEST(Planted, Steady) { Runs("Steady"); }
TEST(Planted, Flaky) { EXPECT_GT(Runs("Flaky"), 1); }
TEST(Planted, FlakyWindow)
{
	++started;
	EXPECT_GT(Runs("FlakyWindow"), 1);
}
// Its waits wait for the window manager at the wait itself: its first run judges it.
TEST(Planted, JudgedWindow)
{
	++started;
	++judged;
	EXPECT_GT(Runs("JudgedWindow"), 1);
}
TEST(Planted, BrokenWindow)
{
	++started;
	Runs("BrokenWindow");
	FAIL() << "broken";
}
CPP
cat > "$work/src/CMakeLists.txt" <<CM
cmake_minimum_required(VERSION 3.20)
project(planted CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(GTest REQUIRED)
enable_testing()
add_executable(planted planted.cpp $root/tests/kit/wmcases.cpp)
target_include_directories(planted PRIVATE $root)
target_link_libraries(planted PRIVATE GTest::gtest GTest::gtest_main)
# share NAME FILTER [ENVIRONMENT...]: the program as one test, reporting its cases as the
# suite's test programs do.
function(share name filter)
  add_test(NAME \${name} COMMAND planted)
  set(environment "GTEST_FILTER=\${filter}" "GTEST_OUTPUT=xml:\${CMAKE_BINARY_DIR}/Testing/cases/\${name}.xml" \${ARGN})
  set_tests_properties(\${name} PROPERTIES ENVIRONMENT "\${environment}")
endfunction()
share(steady Planted.Steady)
share(share_window Planted.Steady:Planted.FlakyWindow)
# The second of two shards: its one case is the window case, which runs alone on its second run.
share(second_shard Planted.Steady:Planted.FlakyWindow GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=1)
share(share_flaky Planted.Steady:Planted.Flaky:Planted.FlakyWindow)
share(broken_window Planted.BrokenWindow)
share(judged_window Planted.JudgedWindow)
add_test(NAME no_report COMMAND sh -c "exit 1")
CM
cmake -S "$work/src" -B "$work/build" > "$work/cmake.log" 2>&1 || { cat "$work/cmake.log" >&2; exit 1; }
cmake --build "$work/build" > "$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
export RUNS=$work/runs
# suite TESTS [GV_RERUN_WINDOW_TESTS]: the suite of the tests named (a regular expression);
# answers its status, then its last line.
suite() {
  rm -rf "$RUNS"
  mkdir -p "$RUNS"
  local status=0
  GV_RERUN_WINDOW_TESTS=${2-1} bash "$root/scripts/suite.sh" "$work/build" -R "$1" > "$work/out" 2>&1 || status=$?
  echo "$status|$(gv_second_runs "$work/build")"
}
runs() { [ -f "$RUNS/$1" ] && wc -l < "$RUNS/$1" | tr -d ' ' || echo 0; }
none="Passed only on their second run: none"
said() { # said WHAT TEXT: the suite's output holds the text
  grep -qF -- "$2" "$work/out" || check "$1" "a line holding \"$2\"" "$(cat "$work/out")"
}

check "a green suite passes, no second runs" "0|$none" "$(suite '^steady$')"
check "a window case failing once passes, named" \
  "0|Passed only on their second run: Planted.FlakyWindow (share_window, $work/build/)" "$(suite '^share_window$')"
check "the window case ran twice" 2 "$(runs FlakyWindow)"
check "the other case of its share ran once" 1 "$(runs Steady)"
rm -rf "$RUNS" && mkdir -p "$RUNS"
status=0
(cd "$work" && GV_RERUN_WINDOW_TESTS=1 bash "$root/scripts/suite.sh" build -R '^share_window$' > "$work/out" 2>&1) || status=$?
check "a build folder named from the current one" \
  "0|Passed only on their second run: Planted.FlakyWindow (share_window, build/)" "$status|$(cd "$work" && gv_second_runs build)"
check "a window case of the second shard runs alone on its second run" \
  "0|Passed only on their second run: Planted.FlakyWindow (second_shard, $work/build/)" "$(suite '^second_shard$')"
check "... twice" 2 "$(runs FlakyWindow)"
check "a flaky case that starts no window manager fails the run, beside a flaky window case" "1|$none" \
  "$(suite '^share_flaky$')"
check "it ran once only" 1 "$(runs Flaky)"
check "nothing of its share ran again" 1 "$(runs FlakyWindow)"
said "the run names the case it did not run again" "not run again (no window manager test case): Planted.Flaky (share_flaky)"
check "a window case failing twice fails the run" "1|$none" "$(suite '^broken_window$')"
check "... after its second run" 2 "$(runs BrokenWindow)"
said "the run says it failed again" "Planted.BrokenWindow (broken_window) failed on its second run"
check "a window case judged on its first run fails the run when it fails once" "1|$none" "$(suite '^judged_window$')"
check "... run once" 1 "$(runs JudgedWindow)"
check "a program that failed without a report fails the run" "1|$none" "$(suite '^(share_window|no_report)$')"
check "... and no window case of another ran again" 1 "$(runs FlakyWindow)"
said "the run names the program" "no_report (no report of its test cases: it ended early)"
check "without CI's setting a window case runs once" "8|$none" "$(suite '^share_window$' '')"
check "... once" 1 "$(runs FlakyWindow)"
# own_display.sh with no room for its X server's folder stops, and runs nothing.
status=0
TMPDIR=$work/none bash "$root/scripts/own_display.sh" touch "$work/ran" > "$work/out" 2>&1 || status=$?
if command -v Xvfb > /dev/null; then
  check "own_display.sh stops on a failed mktemp" "1|no" "$status|$([ -e "$work/ran" ] && echo ran || echo no)"
  grep -q "own_display: no folder of its own" "$work/out" || check "own_display.sh says why" "its message" "$(cat "$work/out")"
fi
[ "$failures" -eq 0 ] && echo "suite.sh: only the window manager test cases run twice, and the last line names them"
exit "$failures"
