#!/usr/bin/env bash
# scripts/setup.sh on a stand-in engine source folder and a stand-in gvdr: the engines are
# built when the source folder changes, and only then; a failed build keeps the last good
# one; gv_run (./run.sh) builds the programs only, says each step, starts gvdr in the caller's
# folder with GV_ENGINE_DIR set unless the caller set it, and fails aloud when the build left
# no gvdr; gv_step says what a step took and answers its status.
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
# Nothing is installed and nothing compiled here; the targets asked for are noted.
gv_install_missing() { :; }
gv_build() { echo "${*:-everything}" >> "$work/built"; }

source_dir=$work/shared/engines
out=$work/clone/build/engine-bin
mkdir -p "$source_dir/src" "$work/clone/build/bin" "$work/elsewhere"
cat > "$source_dir/build.sh" <<'SH'
#!/bin/sh
# build.sh SRC OUT: an "engine" that says which source it was built from.
[ -e "$1/broken" ] && exit 1
mkdir -p "$2"
printf '#!/bin/sh\necho %s\n' "$(cat "$1/mf96.f")" > "$2/mf96"
chmod +x "$2/mf96"
echo built >> "$1/../../builds"
SH
chmod +x "$source_dir/build.sh"
builds() { wc -l < "$work/shared/builds" | tr -d ' '; }

echo one > "$source_dir/src/mf96.f"
gv_build_engines "$source_dir" "$out" > /dev/null
check "the first call builds" 1 "$(builds)"
check "GV_ENGINE_DIR names the build" "$out" "$GV_ENGINE_DIR"
check "the build runs" one "$("$out/mf96")"
gv_build_engines "$source_dir" "$out" > /dev/null
check "unchanged sources are not built again" 1 "$(builds)"
echo two > "$source_dir/src/mf96.f"
gv_build_engines "$source_dir" "$out" > /dev/null
check "changed sources are built again" 2 "$(builds)"
check "the new build runs" two "$("$out/mf96")"
touch "$source_dir/src/broken"
status=0
gv_build_engines "$source_dir" "$out" > /dev/null 2>&1 || status=$?
check "a failed build fails" 1 "$status"
check "a failed build keeps the last good one" two "$("$out/mf96")"
rm "$source_dir/src/broken"
# A build from before the stamps (or by hand) is made again once.
rm "$out/source.stamp"
gv_build_engines "$source_dir" "$out" > /dev/null
check "a build without a stamp is made again" 3 "$(builds)"
check "no engine sources: nothing built, nothing set" "" \
  "$(unset GV_ENGINE_DIR; gv_build_engines "$work/none" "$work/other" > /dev/null; echo "${GV_ENGINE_DIR-}")"

# gv_run with a gvdr that tells where and how it was started.
GV_ROOT=$work/clone
export GVTEMP=$work/temp
cat > "$work/clone/build/bin/gvdr" <<'SH'
#!/bin/sh
echo "$(pwd)|$*|${GV_ENGINE_DIR-}"
SH
chmod +x "$work/clone/build/bin/gvdr"
check "gvdr starts in the caller's folder with the engines built" "$work/elsewhere|site.gvf|$out" \
  "$(cd "$work/elsewhere" && unset GV_ENGINE_DIR && gv_run site.gvf 2> /dev/null | tail -1)"
check "run.sh builds the programs, not the tests" programs "$(cat "$work/built")"
# One line for each step, in order, before gvdr's own output.
steps=$(cd "$work/elsewhere" && gv_run 2> /dev/null | sed -n 's/^run.sh \[\([0-9]\)\/4\]: \([a-z]*\).*/\1 \2/p' | tr '\n' ' ')
check "run.sh says each step" "1 checking 2 building 3 the 4 starting " "$steps"
rm -rf "$work/shared/engines"
check "without engine sources run.sh says where the engines are looked for" \
  "run.sh [3/4]: no engine sources in ../shared/engines; the engines are looked for as README.md says" \
  "$(cd "$work/elsewhere" && gv_run 2> /dev/null | grep '^run.sh \[3/4\]')"
check "the caller's GV_ENGINE_DIR stays" "$work/elsewhere||/my/engines" \
  "$(cd "$work/elsewhere" && GV_ENGINE_DIR=/my/engines gv_run 2> /dev/null | tail -1)"
rm "$work/clone/build/bin/gvdr"
status=0
message=$(cd "$work/elsewhere" && gv_run site.gvf 2>&1 > /dev/null) || status=$?
check "no gvdr: gv_run fails" 1 "$status"
check "no gvdr: it says so" "The build left no $work/clone/build/bin/gvdr: see the messages above." "$message"

# gv_step: one line with the step's name, wall and processor time and load; the step's status.
line=$(gv_step "a step" true)
case $line in
  "== a step: "*" wall, "*" processor ("*" user + "*" system), load "*" -> "*) ;;
  *) check "gv_step says the times and the load" "== a step: ... wall, ... processor (... user + ... system), load ... -> ..." "$line" ;;
esac
status=0
line=$(gv_step "a failing step" sh -c 'exit 3') || status=$?
check "gv_step answers the step's status" 3 "$status"
check "gv_step says the step failed" "ends in \", FAILED (3)\"" "$([[ $line == *", FAILED (3)" ]] && echo 'ends in ", FAILED (3)"' || echo "$line")"
for pair in "0:0.0 s" "1234:12.3 s" "5999:59.9 s" "6000:1 min 00 s" "12345:2 min 03 s"; do
  check "gv_seconds ${pair%%:*}" "${pair#*:}" "$(gv_seconds "${pair%%:*}")"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "setup.sh: all checks passed"
