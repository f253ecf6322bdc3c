#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (clang). The targets are in tests/fuzz (one per reader, each
# `GV_FUZZ_TARGET(name)`); ./test.sh and .ci/run only replay their seeds and a fixed set of
# mutations (the CTest test "fuzz"), this script fuzzes for as long as asked.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]
#
# SECONDS_PER_TARGET defaults to 300; without targets every one runs, GV_FUZZ_JOBS of them
# (default 3) at a time. The build folder is build-fuzz (cmake -DGV_FUZZ=ON with clang).
# Each target's corpus, build-fuzz/fuzz/corpus/<target>, starts from tests/fuzz/seeds/<target>
# and the fixtures tests/fuzz/fixtures.txt names. A crash, a hang (over 10 s on one input),
# a sanitizer report or a leak stops the target and leaves its input in
# build-fuzz/fuzz/findings/<target>/; its log is build-fuzz/fuzz/logs/<target>.log. The summary
# gives the runs per target and the findings; the answer is 1 when there are any.
#
# Replaying a finding:  GV_FUZZ_TARGET=<target> build-fuzz/tests/gv_fuzz <file>
# Listing the targets:  GV_FUZZ_TARGET=list build-fuzz/tests/gv_fuzz
# Fixing one: make its input a small fixture of the reader's own tests (or a seed of the
# target) so that the replay keeps it fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
[ $# -gt 0 ] && shift
jobs=${GV_FUZZ_JOBS:-3}
build=build-fuzz
out=$build/fuzz

cmake -S . -B "$build" -G Ninja -DGV_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target gv_fuzz -j "${GV_FUZZ_BUILD_JOBS:-4}"
fuzzer=$build/tests/gv_fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(GV_FUZZ_TARGET=list "$fuzzer")
fi
mkdir -p "$out/logs"

fuzz_one() {
  local target=$1 corpus=$out/corpus/$1 findings=$out/findings/$1/
  mkdir -p "$corpus" "$findings"
  [ -d "tests/fuzz/seeds/$target" ] && cp -n tests/fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  local name fixture
  while read -r name fixture; do
    [ "$name" = "$target" ] && cp -n "tests/data/$fixture" "$corpus/fixture_$(basename "$fixture")"
  done < <(grep -v '^#' tests/fuzz/fixtures.txt)
  GV_FUZZ_TARGET=$target ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$fuzzer" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=16384 \
      -artifact_prefix="$findings" -print_final_stats=1 >"$out/logs/$target.log" 2>&1 || true
}
export -f fuzz_one
export out fuzzer seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'

found=0
printf '%-18s %12s  %s\n' target runs findings
for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$target.log" | grep -o '[0-9]*$' || true)
  mapfile -t files < <(find "$out/findings/$target" -type f 2>/dev/null)
  [ ${#files[@]} -gt 0 ] && found=1
  printf '%-18s %12s  %s\n' "$target" "${runs:-?}" "${files[*]:-none}"
done
exit $found
