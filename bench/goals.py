#!/usr/bin/env python3
"""Runs the benchmarks of the speed and memory goals and prints each row's ratio to its anchor.

Each goal benchmark measures its work and its raw anchor in the same iteration (see
bench/anchor.h), so both see the same load of a shared machine. This runs each one with
repetitions and prints, per row, the minimum and median over all iterations of all
repetitions in wall time and in processor time (summed over the threads; a ratio in
processor time is the work's against the anchor's processor time), the goal, which must
hold in both, the machine's load (1 minute) when each benchmark ended, and the load (1, 5
and 15 minutes) at the start and at the end. A row whose goal gives no figure prints its
ratio or time only; one whose benchmark gave no figure says why. The rows that time a
translation against its engine's run need the engines (GV_ENGINE_DIR) and say "engine not
built" without them. Every program is started by argument vector, never through a shell,
and killed when it runs past LIMIT_SECONDS.

    bench/goals.py [build folder] [repetitions]   (default: build 5)
"""
import json
import os
import statistics
import subprocess
import sys

# (row, program, benchmark filter, counter, goal text, goal test, needs X). The counter names
# the wall-time figure; its processor-time twin is found by twin(), or the counter is a pair
# of the two (a started program's own processor time is its counter). Rows that need X run
# only with a display (DISPLAY set, e.g. under xvfb-run).
ROWS = [
    ("grid file save 500x500x10", "bench_core_domain", "BM_SaveGridFile", "MB/s", ">= 400 MB/s", lambda v: v >= 400, False),
    ("grid file save, x raw write", "bench_core_domain", "BM_SaveGridFile", "x_raw", "(was 9-11)", None, False),
    ("grid file open 500x500x10 (new domain)", "bench_core_domain", "BM_LoadGridFile", "MB/s", ">= 400 MB/s", lambda v: v >= 400, False),
    ("grid file load, x raw read", "bench_core_domain", "BM_LoadGridFile", "x_raw", "(was 52-62)", None, False),
    ("grid file reload over its model", "bench_core_domain", "BM_ReloadGridFile", "MB/s", "(no goal)", None, False),
    ("translate 500x500x10, x raw write", "bench_translate", "BM_Translate_BAS_BCF_RCH_EVT", "x_raw", "<= 2", lambda v: v <= 2, False),
    ("translate 500x500x10, ms", "bench_translate", "BM_Translate_BAS_BCF_RCH_EVT", "ms", "< 332 ms (2 % of 16.6 s)", lambda v: v < 332, False),
    ("translate, % of the MODFLOW-96 run", "bench_translate", "BM_Translate_Against_MODFLOW96", "percent_of_engine", "< 2", lambda v: v < 2, False),
    ("MT3D96 translate 500x500x10, x raw", "bench_mt3d_translate", "BM_Translate_MT3D96_500x500x10", "x_raw", "(no goal; 238 MB)", None, False),
    ("BCF import pass 2, x raw read", "bench_bcf_import", "BM_BCF_Second_Pass", "x_raw", "<= 8", lambda v: v <= 8, False),
    ("contour 500x500, 53 levels, ms", "bench_contour_trace", "BM_Contour_Trace_500x500", "ms", "(GDAL: bench/contour_vs_gdal.py)", None, False),
    ("plan redraw, 20 conductivity zones", "bench_map_view", "BM_Full_Redraw_500x500_Plan_20_Conductivity_Zones", "ms", "<= 16 ms", lambda v: v <= 16, False),
    ("plan redraw, 20,000 zones", "bench_map_view", "BM_Full_Redraw_500x500_Plan_20000_Zones", "ms", "<= 16 ms", lambda v: v <= 16, False),
    ("first window, gvdr", "bench_gvdr_start", "BM_Gvdr_First_Window", ("ms", "gvdr_cpu_ms"), "<= 100 ms", lambda v: v <= 100, True),
    ("first window, xlogo (anchor)", "bench_gvdr_start", "BM_Xlogo_First_Window", ("ms", "xlogo_cpu_ms"), "-", None, True),
    ("contour 500x500, first in a process, ms", "bench_contour_trace", "BM_Contour_Trace_500x500_First_In_Process",
     ("first_ms", "first_cpu_ms"), "(GDAL: bench/contour_vs_gdal.py)", None, False),
    ("MT3D96 translate 100x100x10, % of mt3d-run", "bench_mt3d_translate", "BM_Translate_MT3D96_Against_MT3D_Run/100",
     "percent_of_engine", "< 2", lambda v: v < 2, False),
    ("MT3D96 translate 500x500x10, % of mt3d-run", "bench_mt3d_translate", "BM_Translate_MT3D96_Against_MT3D_Run/500",
     "percent_of_engine", "< 2", lambda v: v < 2, False),
    ("IDW 10,000 points to 500x500, x gdal_grid", "bench_inv_dist", "BM_GdalGrid/four_threads", ("x_gdal", "x_gdal_cpu"),
     "(no goal figure)", None, False),
    ("head file load + first drawing, ms", "bench_results_load", "BM_LoadAndFirstHeadDrawing/0", "ms", "(no goal figure)",
     None, True),
    ("UCN load + first drawing, ms", "bench_results_load", "BM_ConcentrationView/0", "ms", "(no goal figure)", None, True),
    ("LEVANTO check 160x160, x raw read", "bench_levanto_import", "BM_Levanto_Import/160/0", "x_raw", "(no goal figure)",
     None, False),
    ("LEVANTO 80x80, a box per node, ms", "bench_levanto_import", "BM_Levanto_Import/80/1", "ms",
     "(linear: 160x160 about 4x)", None, False),
    ("LEVANTO 160x160, a box per node, ms", "bench_levanto_import", "BM_Levanto_Import/160/1", "ms",
     "(linear: about 4x 80x80)", None, False),
    ("calibration from .KPL, x numpy", "bench_calib_stats", "BM_Calib_Stats_From_KPL", ("x_numpy_wall", "x_numpy_cpu"),
     "(no goal figure)", None, False),
    ("calibration 20 times, x numpy", "bench_calib_stats", "BM_Calib_Stats_20_Times", ("x_numpy_wall", "x_numpy_cpu"),
     "(no goal figure)", None, False),
    ("New + save 500x500x20, % in keeping painted", "bench_long_work", "BM_Long_Work_Kept_Painted",
     ("inside_watch_percent", "inside_watch_percent_cpu"), "< 3", lambda v: v < 3, True),
    ("New + save 500x500x20 kept painted, % added", "bench_long_work", "BM_Long_Work_Kept_Painted",
     ("added_percent_median", "added_percent_cpu_median"), "(the same from outside)", None, True),
    ("memory 500x500x60, bytes a cell", "bench_core_domain", "BM_DomainMemory_FreshProcess/500/500", "bytes_per_cell", "<= 96", lambda v: v <= 96, False),
    ("memory 100x100x60, bytes a cell", "bench_core_domain", "BM_DomainMemory_FreshProcess/100/100", "bytes_per_cell", "no fixed cost a layer", None, False),
]


def load():
    return "%.2f %.2f %.2f" % os.getloadavg()


# Benchmarks that take minutes a run (gdal_grid gathers every sample near each node; the
# transport engine on 2.5 million cells) run once.
ONCE = {"BM_GdalGrid/four_threads", "BM_Translate_MT3D96_Against_MT3D_Run/500"}

# The benchmarks that run a real engine of GV_ENGINE_DIR.
ENGINE_RUNS = {"BM_Translate_Against_MODFLOW96", "BM_Translate_MT3D96_Against_MT3D_Run/100",
               "BM_Translate_MT3D96_Against_MT3D_Run/500"}

# The longest one benchmark program may run on a busy machine before it is killed.
LIMIT_SECONDS = 3 * 3600


def run(build, program, name, repetitions):
    """The iteration records of one benchmark over its repetitions."""
    path = os.path.join(build, "bench", program)
    if name in ONCE:
        repetitions = 1
    try:
        result = subprocess.run([path, "--benchmark_filter=^%s(/|$)" % name, "--benchmark_format=json",
                                 "--benchmark_repetitions=%d" % repetitions], capture_output=True, text=True,
                                timeout=LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        return "killed after %d s" % LIMIT_SECONDS
    if result.returncode != 0:
        return "%s ended with status %d" % (program, result.returncode)
    records = [r for r in json.loads(result.stdout)["benchmarks"] if r.get("run_type") == "iteration"]
    errors = [r["error_message"] for r in records if r.get("error_occurred")]
    return errors[0] if errors else records


def twin(counter):
    """The processor-time counter beside a wall-time one; None for figures of no time."""
    if isinstance(counter, tuple):
        return counter[1]
    return {"ms": "cpu ms", "x_raw": "x_raw_cpu", "MB/s": "cpu_MB/s",
            "percent_of_engine": "percent_of_engine_cpu"}.get(counter)


def values(records, counter):
    """Per repetition: the best and median counters the benchmark reports, or its time in ms."""
    if counter in ("ms", "cpu ms"):
        clock = "real_time" if counter == "ms" else "cpu_time"
        return [r[clock] for r in records], None
    if counter in ("x_raw", "x_raw_cpu"):
        return ([r[counter + "_min"] for r in records if counter + "_min" in r],
                [r[counter + "_median"] for r in records if counter + "_median" in r])
    return [r[counter] for r in records if counter in r], None


def summary(records, counter):
    """Best and median of the counter over the repetitions; None when it is not reported."""
    lows, medians = values(records, counter)
    if not lows:
        return None
    if counter.endswith("MB/s"):
        return max(lows), statistics.median(lows)  # the best throughput is the fastest
    return min(lows), statistics.median(medians if medians else lows)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    print("load average before: %s (machine of %d processors)" % (load(), os.cpu_count()))
    cache = {}
    print("%-42s %10s %10s %10s %10s %6s   %s" % ("row", "wall best", "median", "cpu best", "median", "load", "goal"))
    for row, program, name, counter, goal, test, needs_x in ROWS:
        if program is None:
            print("%-42s %10s %10s %10s %10s %6s   %s not measured (no benchmark runs it)"
                  % (row, "-", "-", "-", "-", "-", goal))
            continue
        if name in ENGINE_RUNS and not os.environ.get("GV_ENGINE_DIR"):
            print("%-42s %10s %10s %10s %10s %6s   %s skipped (engine not built: GV_ENGINE_DIR is not set)"
                  % (row, "-", "-", "-", "-", "-", goal))
            continue
        if needs_x and not os.environ.get("DISPLAY"):
            print("%-42s %10s %10s %10s %10s %6s   %s skipped (needs a display: run under xvfb-run)"
                  % (row, "-", "-", "-", "-", "-", goal))
            continue
        key = (program, name)
        if key not in cache:
            cache[key] = (run(build, program, name, repetitions), os.getloadavg()[0])
        records, row_load = cache[key]
        if isinstance(records, str):
            print("%-42s %10s %10s %10s %10s %6.1f   %s not measured: %s"
                  % (row, "-", "-", "-", "-", row_load, goal, records))
            continue
        wall = summary(records, counter[0] if isinstance(counter, tuple) else counter)
        if wall is None:
            print("%-42s %10s %10s %10s %10s %6.1f   %s not measured: the benchmark gave no figure"
                  % (row, "-", "-", "-", "-", row_load, goal))
            continue
        other = twin(counter)
        cpu = summary(records, other) if other else None
        shown = [wall[0], wall[1]] + (list(cpu) if cpu else [None, None])
        # Small ratios keep their figures (ours against a program that takes minutes).
        cells = " ".join("%10s" % ("-" if v is None else "%.2f" % v if abs(v) >= 1 else "%.3g" % v) for v in shown)
        verdict = ""
        if test is not None:
            # A goal holds in wall time and in processor time alike.
            medians = [wall[1]] + ([cpu[1]] if cpu else [])
            verdict = "met" if all(test(v) for v in medians) else "missed"
        print("%-42s %s %6.1f   %s %s" % (row, cells, row_load, goal, verdict))
    print("load average after: %s" % load())


if __name__ == "__main__":
    main()
