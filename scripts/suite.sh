#!/usr/bin/env bash
# suite.sh BUILD [ctest arguments...]: runs the test programs of the build folder BUILD.
# With GV_RERUN_WINDOW_TESTS=1 (.ci/run) a failed program labelled window_manager runs once
# more: those wait on another program (a window manager's late focus or stacking), which a
# busy machine slows. Their first failure stays in the log, and each one that passed only on
# its second run is named in BUILD/Testing/second-run.txt. Any other failure fails at once,
# with no second run: an intermittent fault elsewhere is a fault.
set -uo pipefail
build=$1
shift
second=$build/Testing/second-run.txt
rm -f "$second"
status=0
ctest --test-dir "$build" --output-on-failure "$@" || status=$?
[ "$status" -eq 0 ] && exit 0
[ "${GV_RERUN_WINDOW_TESTS:-}" = 1 ] || exit "$status"
failed=$(sed -n 's/^[0-9]*://p' "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)
[ -n "$failed" ] || exit "$status"
windows=$(ctest --test-dir "$build" -N -L '^window_manager$' | sed -n 's/^ *Test *#[0-9]*: //p')
again=() others=()
for name in $failed; do
  if grep -qxF -- "$name" <<<"$windows"; then again+=("$name"); else others+=("$name"); fi
done
if [ ${#others[@]} -gt 0 ]; then
  echo "suite.sh: failed, and not run again (no window test): ${others[*]}" >&2
  exit 1
fi
pattern=$(IFS='|'; echo "^(${again[*]})\$")
echo "suite.sh: the window tests ${again[*]} failed; running them once more"
ctest --test-dir "$build" --output-on-failure -j "${#again[@]}" -R "$pattern" || exit 1
for name in "${again[@]}"; do echo "$name (${build%/}/)"; done > "$second"
echo "suite.sh: passed only on their second run: ${again[*]}"
