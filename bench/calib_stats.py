# The calibration statistics of bench_calib_stats in numpy, as the anchor: the same .KPL
# (simple layout, float32 records {column, row, layer, value}, one per point a step), the
# same observations, the same pairing of observed and calculated values and the same mean
# error, mean absolute error and RMS error at every output time.
#
#   calib_stats.py KPL OBSERVATIONS POINTS TIMES DT REPEATS
#
# OBSERVATIONS: text, one line a point: its observation times, then their values.
# Prints "cpu_ms wall_ms" (min and median over the repeats) of the whole work, the statistics
# of the last output time, so that the bench can check that both compute the same numbers,
# then "cpu_ms wall_ms" of the statistics alone of what was read (pairing at each time and
# the three statistics), the anchor of the statistics-only benchmark.
import sys
import time

import numpy as np


def read_and_interpolate(kpl, times_obs, values_obs, points, steps, dt):
    records = np.fromfile(kpl, dtype=np.dtype([("c", "<i4"), ("r", "<i4"), ("l", "<i4"), ("v", "<f4")]))
    calculated = records["v"].astype(np.float64).reshape(steps, points).T  # (points, steps)
    file_times = dt * np.arange(1, steps + 1, dtype=np.float64)
    first = times_obs[:, 0]
    last = times_obs[:, -1]
    n_obs = times_obs.shape[1]
    # Observed values interpolated to every output time (within the point's observations).
    segment = (times_obs[:, None, :] <= file_times[None, :, None]).sum(axis=2) - 1
    segment = np.clip(segment, 0, n_obs - 2)
    t0 = np.take_along_axis(times_obs, segment, axis=1)
    t1 = np.take_along_axis(times_obs, segment + 1, axis=1)
    v0 = np.take_along_axis(values_obs, segment, axis=1)
    v1 = np.take_along_axis(values_obs, segment + 1, axis=1)
    interpolated = v0 + (v1 - v0) * (file_times[None, :] - t0) / (t1 - t0)
    read = (file_times, first, last, values_obs, interpolated, calculated)
    return read


def paired_statistics(read):
    """What was read paired at every output time, and the three statistics of each."""
    file_times, first, last, values_obs, interpolated, calculated = read
    # The observations held constant outside the point's period, against the value
    # calculated at the output time itself.
    before = file_times[None, :] < first[:, None]
    after = file_times[None, :] > last[:, None]
    observed = np.where(before, values_obs[:, :1], np.where(after, values_obs[:, -1:], interpolated))
    paired = calculated
    d = paired - observed
    return d.mean(axis=0), np.abs(d).mean(axis=0), np.sqrt((d * d).mean(axis=0))


def figures(cpu, wall):
    cpu, wall = sorted(cpu), sorted(wall)
    return f"{cpu[0] * 1e3:.6f} {cpu[len(cpu) // 2] * 1e3:.6f} {wall[0] * 1e3:.6f} {wall[len(wall) // 2] * 1e3:.6f}"


def main():
    kpl, obs_file, points, steps, dt, repeats = sys.argv[1:7]
    points, steps, dt, repeats = int(points), int(steps), float(dt), int(repeats)
    rows = [list(map(float, line.split())) for line in open(obs_file)]
    table = np.array(rows)
    half = table.shape[1] // 2
    times_obs, values_obs = table[:, :half], table[:, half:]
    cpu, wall, stats_cpu, stats_wall = [], [], [], []
    for _ in range(repeats):
        c0, w0 = time.process_time(), time.perf_counter()
        read = read_and_interpolate(kpl, times_obs, values_obs, points, steps, dt)
        c1, w1 = time.process_time(), time.perf_counter()
        mean, mean_abs, rms = paired_statistics(read)
        c2, w2 = time.process_time(), time.perf_counter()
        cpu.append(c2 - c0)
        wall.append(w2 - w0)
        stats_cpu.append(c2 - c1)
        stats_wall.append(w2 - w1)
    print(figures(cpu, wall))
    print(f"{mean[-1]:.9g} {mean_abs[-1]:.9g} {rms[-1]:.9g}")
    print(figures(stats_cpu, stats_wall))


main()
