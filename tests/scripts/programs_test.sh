#!/usr/bin/env bash
# programs_test.sh NINJA BUILD: the target ./run.sh builds (programs) makes gvdr, cordo and the
# data files they read, and compiles no test and no benchmark.
set -euo pipefail
ninja=$1 build=$2
commands=$("$ninja" -C "$build" -t commands programs)
failures=0
for wanted in bin/gvdr bin/cordo bin/DIR_WIN.DAT bin/LITT.BIN; do
  if ! grep -q -- "$wanted" <<<"$commands"; then
    echo "FAIL: building programs does not make $wanted" >&2
    failures=$((failures + 1))
  fi
done
extra=$(grep -E -- '-c [^ ]*/(tests|bench)/|CMakeFiles/(test|bench)_' <<<"$commands" | head -3 || true)
if [ -n "$extra" ]; then
  echo "FAIL: building programs compiles tests or benchmarks:" >&2
  echo "$extra" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "programs: gvdr, cordo and their data files, no test or benchmark"
exit "$failures"
