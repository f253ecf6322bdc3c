#!/usr/bin/env python3
"""Times contouring the same grid by Gravelon and by GDAL, in one run, as a ratio.

bench_contour_trace contours its 500 x 500 grid of heads at 53 levels and writes that grid
once as a binary float grid (heads.flt with its .hdr). GDAL (Debian python3-gdal) reads the
same file into memory, and only its contouring is timed: gdal.ContourGenerate into an
in-memory layer at the same levels, as Create_Objects is the only work timed on our side.
Neither side frees its last result inside the times, nor parses text or starts a program.
Building again on the same grid keeps what was worked out once for it; the row "new grid"
changes a cell before each build, so that it shows what a first build costs. Times are processor time (ours
summed over the process's threads), which other work on a shared machine disturbs least; each side runs several times and the
ratio ours / GDAL is given for the fastest and the median runs.
Every program is started by argument vector, never through a shell.

    bench/contour_vs_gdal.py [build folder]   (default: build)
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 7

try:
    from osgeo import gdal, ogr
except ImportError:
    # The Debian bindings belong to the system's interpreter; another one may be first on PATH.
    system = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
        os.execv(system, [system] + sys.argv)
    sys.exit("the GDAL bindings are missing: install Debian's python3-gdal")


def gdal_seconds(grid, levels):
    """Processor time of each of RUNS contourings of the grid by GDAL, read into memory first."""
    gdal.UseExceptions()
    source = gdal.Open(grid)
    memory = gdal.GetDriverByName("MEM").CreateCopy("", source)
    band = memory.GetRasterBand(1)
    band.ReadRaster()  # in memory before the clock starts
    times, lines = [], 0
    for _ in range(RUNS):
        out = ogr.GetDriverByName("Memory").CreateDataSource("contours")
        layer = out.CreateLayer("contour")
        layer.CreateField(ogr.FieldDefn("id", ogr.OFTInteger))
        layer.CreateField(ogr.FieldDefn("level", ogr.OFTReal))
        start = time.process_time()
        gdal.ContourGenerate(band, 0.0, 0.0, levels, 0, 0.0, layer, 0, 1)
        times.append(time.process_time() - start)
        lines = layer.GetFeatureCount()
    return times, lines


# The longest the benchmark program may run on a busy machine; then it is killed.
LIMIT_SECONDS = 1800


def main():
    try:
        compare()
    except subprocess.TimeoutExpired as late:
        sys.exit("%s was still running after %d s: killed" % (late.cmd[0], late.timeout))


def compare():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    bench = os.path.join(build, "bench", "bench_contour_trace")
    if not os.path.exists(bench):
        sys.exit("no %s: build the target bench_contour_trace first" % bench)

    load = os.getloadavg()
    with tempfile.TemporaryDirectory() as work:
        grid = os.path.join(work, "heads.flt")
        env = dict(os.environ, GV_CONTOUR_GRID=grid)
        result = subprocess.run([bench, "--benchmark_filter=^BM_Contour_Trace_500x500(/|$)",
                                 "--benchmark_format=json", "--benchmark_repetitions=%d" % RUNS],
                                env=env, check=True, capture_output=True, text=True, timeout=LIMIT_SECONDS)
        runs = [r for r in json.loads(result.stdout)["benchmarks"] if r.get("run_type") == "iteration"]
        ours = sorted(r["cpu_time"] / 1000.0 for r in runs)  # reported in milliseconds
        fresh = subprocess.run([bench, "--benchmark_filter=^BM_Contour_Trace_500x500_New_Grid(/|$)",
                                "--benchmark_format=json", "--benchmark_repetitions=%d" % RUNS],
                               check=True, capture_output=True, text=True, timeout=LIMIT_SECONDS)
        new_grid = sorted(r["cpu_time"] / 1000.0 for r in json.loads(fresh.stdout)["benchmarks"]
                          if r.get("run_type") == "iteration")
        first, interval = runs[0]["first"], runs[0]["interval"]
        count = int(round(runs[0]["levels"]))
        levels = [first + i * interval for i in range(count)]
        theirs, lines = gdal_seconds(grid, levels)
        theirs.sort()

    print("load average before: %.2f %.2f %.2f, after: %.2f %.2f %.2f" % (load + os.getloadavg()))
    print("grid 500 x 500 float32, %d levels; GDAL made %d lines" % (count, lines))
    print("processor time of the contouring alone, %d runs each" % RUNS)
    print("                      fastest    median")
    print("Gravelon Create_Objects %7.1f ms %7.1f ms" % (ours[0] * 1e3, statistics.median(ours) * 1e3))
    print("gdal.ContourGenerate    %7.1f ms %7.1f ms" % (theirs[0] * 1e3, statistics.median(theirs) * 1e3))
    print("ours / GDAL             %7.2f    %7.2f" % (ours[0] / theirs[0], statistics.median(ours) / statistics.median(theirs)))
    print("Gravelon, new grid      %7.1f ms %7.1f ms" % (new_grid[0] * 1e3, statistics.median(new_grid) * 1e3))
    print("new grid / GDAL         %7.2f    %7.2f" % (new_grid[0] / theirs[0],
                                                      statistics.median(new_grid) / statistics.median(theirs)))


if __name__ == "__main__":
    main()
