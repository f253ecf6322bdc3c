#!/usr/bin/env python3
"""Times the contouring of bench_contour_trace's 500 x 500 grid against gdal_contour.

bench_contour_trace writes its grid as an ASCII grid and reports the time of one
Create_Objects; gdal_contour (Debian gdal-bin) then contours that file at the same levels,
timed as a whole process. gdal_contour's start-up, measured on a 2 x 2 grid, is reported
too, so the figures can be compared with or without it. Times are processor time (user
and system), which other work on a shared machine disturbs least, and each figure is the
fastest of several runs.
Every program is started by argument vector, never through a shell.

    bench/contour_vs_gdal.py [build folder]   (default: build)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

RUNS = 7


def gdal_seconds(args, out_dir):
    """Fastest processor time of gdal_contour with these arguments, writing into out_dir."""
    times = []
    for _ in range(RUNS):
        shutil.rmtree(out_dir, ignore_errors=True)
        os.makedirs(out_dir)
        child = subprocess.Popen(args + [os.path.join(out_dir, "lines.shp")],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit("gdal_contour failed: %s" % " ".join(args[:6]))
        times.append(usage.ru_utime + usage.ru_stime)
    return min(times)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    bench = os.path.join(build, "bench", "bench_contour_trace")
    gdal = shutil.which("gdal_contour")
    if not os.path.exists(bench):
        sys.exit("no %s: build the target bench_contour_trace first" % bench)
    if not gdal:
        sys.exit("gdal_contour is missing: install Debian's gdal-bin")

    with tempfile.TemporaryDirectory() as work:
        grid = os.path.join(work, "heads.asc")
        env = dict(os.environ, GV_CONTOUR_ASC=grid)
        result = subprocess.run([bench, "--benchmark_filter=BM_Contour_Trace_500x500$",
                                 "--benchmark_format=json", "--benchmark_repetitions=%d" % RUNS],
                                env=env, check=True, capture_output=True, text=True)
        runs = [r for r in json.loads(result.stdout)["benchmarks"] if r.get("run_type") == "iteration"]
        fastest = min(runs, key=lambda r: r["cpu_time"])
        ours_ms = fastest["cpu_time"]  # reported in milliseconds
        first, interval = fastest["first"], fastest["interval"]
        count = int(round(fastest["levels"]))
        levels, level = [], first
        for _ in range(count):
            levels.append(repr(level))
            level += interval

        tiny = os.path.join(work, "tiny.asc")
        with open(tiny, "w") as f:
            f.write("ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n3 4\n")
        contour = [gdal, "-q", "-a", "level", "-fl"] + levels
        gdal_s = gdal_seconds(contour + [grid], os.path.join(work, "out"))
        start_s = gdal_seconds([gdal, "-q", "-fl", "2.5", tiny], os.path.join(work, "out"))

    gdal_ms, start_ms = gdal_s * 1000.0, start_s * 1000.0
    print("levels                         %d" % count)
    print("processor time, fastest of %d runs" % RUNS)
    print("Gravelon Create_Objects        %8.1f ms" % ours_ms)
    print("gdal_contour, whole process    %8.1f ms  (ours: %.2f of it)" % (gdal_ms, ours_ms / gdal_ms))
    print("gdal_contour start-up (2 x 2)  %8.1f ms" % start_ms)
    net = gdal_ms - start_ms
    if net > 0:
        print("gdal_contour without start-up  %8.1f ms  (ours: %.2f of it)" % (net, ours_ms / net))


if __name__ == "__main__":
    main()
