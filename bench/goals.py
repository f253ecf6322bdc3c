#!/usr/bin/env python3
"""Runs the benchmarks of the speed and memory goals and prints each row's ratio to its anchor.

Each goal benchmark measures its work and its raw anchor in the same iteration (see
bench/anchor.h), so both see the same load of a shared machine. This runs each one with
repetitions and prints, per row, the minimum and median of the ratio over all iterations
of all repetitions, the goal, and the machine's load average before and after.
Every program is started by argument vector, never through a shell.

    bench/goals.py [build folder] [repetitions]   (default: build 5)
"""
import json
import os
import statistics
import subprocess
import sys

# (row, program, benchmark filter, counter, goal text, goal test, needs X)
ROWS = [
    ("grid file save 500x500x10", "bench_core_domain", "BM_SaveGridFile", "MB/s", ">= 400 MB/s", lambda v: v >= 400, False),
    ("grid file save, x raw write", "bench_core_domain", "BM_SaveGridFile", "x_raw", "(was 9-11)", None, False),
    ("grid file load 500x500x10", "bench_core_domain", "BM_LoadGridFile", "MB/s", ">= 400 MB/s", lambda v: v >= 400, False),
    ("grid file load, x raw read", "bench_core_domain", "BM_LoadGridFile", "x_raw", "(was 52-62)", None, False),
    ("translate 500x500x10, x raw write", "bench_translate", "BM_Translate_BAS_BCF_RCH_EVT", "x_raw", "<= 2", lambda v: v <= 2, False),
    ("translate 500x500x10, ms", "bench_translate", "BM_Translate_BAS_BCF_RCH_EVT", "ms", "< 332 ms (2 % of 16.6 s)", lambda v: v < 332, False),
    ("translate, % of the MODFLOW-96 run", "bench_translate", "BM_Translate_Against_MODFLOW96", "percent_of_engine", "< 2", lambda v: v < 2, False),
    ("BCF import pass 2, x raw read", "bench_bcf_import", "BM_BCF_Second_Pass", "x_raw", "<= 8", lambda v: v <= 8, False),
    ("plan redraw, 20 conductivity zones", "bench_map_view", "BM_Full_Redraw_500x500_Plan_20_Conductivity_Zones", "cpu ms", "<= 16 ms", lambda v: v <= 16, False),
    ("memory 500x500x60, bytes a cell", "bench_core_domain", "BM_DomainMemory_FreshProcess/500/500", "bytes_per_cell", "<= 96", lambda v: v <= 96, False),
    ("memory 100x100x60, bytes a cell", "bench_core_domain", "BM_DomainMemory_FreshProcess/100/100", "bytes_per_cell", "no fixed cost a layer", None, False),
]


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def run(build, program, name, repetitions):
    """The iteration records of one benchmark over its repetitions."""
    path = os.path.join(build, "bench", program)
    result = subprocess.run([path, "--benchmark_filter=^%s(/|$)" % name, "--benchmark_format=json",
                             "--benchmark_repetitions=%d" % repetitions], check=True, capture_output=True,
                            text=True)
    return [r for r in json.loads(result.stdout)["benchmarks"] if r.get("run_type") == "iteration"]


def values(records, counter):
    """Per repetition: the best and median counters the benchmark reports, or its time in ms."""
    if counter in ("ms", "cpu ms"):
        # Wall time for work spread over threads (the translation), processor time otherwise.
        clock = "real_time" if counter == "ms" else "cpu_time"
        return [r[clock] for r in records], None
    if counter == "x_raw":
        return [r["x_raw_min"] for r in records], [r["x_raw_median"] for r in records]
    return [r[counter] for r in records if counter in r], None


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    print("load average before: %s (machine of %d processors)" % (load(), os.cpu_count()))
    cache = {}
    print("%-38s %10s %10s   %s" % ("row", "best", "median", "goal"))
    for row, program, name, counter, goal, test, _ in ROWS:
        key = (program, name)
        if key not in cache:
            cache[key] = run(build, program, name, repetitions)
        lows, medians = values(cache[key], counter)
        if not lows:
            print("%-38s %10s %10s   %s skipped (the engine runs with GV_ENGINE_DIR set)" % (row, "-", "-", goal))
            continue
        low = min(lows)
        median = statistics.median(medians if medians else lows)
        if counter in ("MB/s",):
            low, median = max(lows), statistics.median(lows)  # the best throughput is the fastest
        verdict = "" if test is None else ("met" if test(median) else "missed")
        print("%-38s %10.2f %10.2f   %s %s" % (row, low, median, goal, verdict))
    print("load average after: %s" % load())


if __name__ == "__main__":
    main()
