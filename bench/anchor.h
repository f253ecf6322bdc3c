// The raw anchors the goal benchmarks measure themselves against in the same run: the
// same bytes written or read in 1 MiB blocks by plain system calls, as dd moves them.
// A goal benchmark times its work and its anchor in every iteration, so that both see the
// same load of a shared machine, and reports the ratio of the two, in wall time and in
// processor time (summed over the process's threads, which a busy machine disturbs least).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace anchor {

inline double Now()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Processor seconds of this process so far, summed over its threads.
inline double Processor()
{
	timespec t{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Processor seconds of the waited-for child processes so far.
inline double Children_Processor()
{
	rusage usage{};
	getrusage(RUSAGE_CHILDREN, &usage);
	auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
	return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The machine's load (the one-minute load average), beside a figure a shared machine may
// have slowed; 0 when it cannot be read.
inline double Load_Average()
{
	double load = 0.0;
	if (FILE *file = std::fopen("/proc/loadavg", "r"))
	{
		if (std::fscanf(file, "%lf", &load) != 1)
			load = 0.0;
		std::fclose(file);
	}
	return load;
}

// Wall and processor seconds, of a moment or of what passed between two.
struct TIMES
{
	double wall = 0.0;
	double cpu = 0.0;
	TIMES operator-(const TIMES &earlier) const { return TIMES{wall - earlier.wall, cpu - earlier.cpu}; }
	TIMES &operator+=(const TIMES &more)
	{
		wall += more.wall;
		cpu += more.cpu;
		return *this;
	}
};

inline TIMES Stamp()
{
	return TIMES{Now(), Processor()};
}

// Times since the stamp.
inline TIMES Since(const TIMES &start)
{
	return Stamp() - start;
}

// Times to write the bytes to the file in 1 MiB blocks (created or truncated); synced: and
// to wait until they are on disk (fsync), as a safe save does.
inline TIMES Raw_Write(const std::string &path, const std::string &bytes, bool synced = false)
{
	TIMES start = Stamp();
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	for (size_t at = 0; fd >= 0 && at < bytes.size(); at += 1 << 20)
	{
		size_t n = std::min<size_t>(1 << 20, bytes.size() - at);
		if (write(fd, bytes.data() + at, n) != static_cast<ssize_t>(n))
			break;
	}
	if (fd >= 0 && synced)
		fsync(fd);
	if (fd >= 0)
		close(fd);
	return Since(start);
}

// Times to read the whole file in 1 MiB blocks; bytes is set to its size.
inline TIMES Raw_Read(const std::string &path, size_t *bytes = nullptr)
{
	static std::vector<char> block(1 << 20);
	TIMES start = Stamp();
	size_t total = 0;
	int fd = open(path.c_str(), O_RDONLY);
	ssize_t n;
	while (fd >= 0 && (n = read(fd, block.data(), block.size())) > 0)
		total += static_cast<size_t>(n);
	if (fd >= 0)
		close(fd);
	benchmark::DoNotOptimize(block.data());
	if (bytes)
		*bytes = total;
	return Since(start);
}

// The file's bytes.
inline std::string Contents(const std::string &path)
{
	std::string text;
	int fd = open(path.c_str(), O_RDONLY);
	std::vector<char> block(1 << 20);
	ssize_t n;
	while (fd >= 0 && (n = read(fd, block.data(), block.size())) > 0)
		text.append(block.data(), static_cast<size_t>(n));
	if (fd >= 0)
		close(fd);
	return text;
}

// Work and anchor times of the iterations, reported as counters: the work's MB/s, the
// anchor's, and the ratio of work time to anchor time ("x_raw", min and median over the
// iterations; run with --benchmark_repetitions for more), in wall time and, as "x_raw_cpu",
// in processor time; "cpu_MB/s" is the work's throughput per processor second.
class RATIO
{
public:
	void Add(const TIMES &work_times, const TIMES &raw_times)
	{
		work.push_back(work_times.wall);
		raw.push_back(raw_times.wall);
		work_cpu.push_back(work_times.cpu);
		raw_cpu.push_back(raw_times.cpu);
	}
	void Report(benchmark::State &state, double megabytes) const
	{
		if (work.empty())
			return;
		state.counters["MB"] = megabytes;
		Report_Clock(state, megabytes, work, raw, "");
		Report_Clock(state, megabytes, work_cpu, raw_cpu, "cpu_");
	}

private:
	static double Median(std::vector<double> v)
	{
		std::sort(v.begin(), v.end());
		return v[v.size() / 2];
	}
	static void Report_Clock(benchmark::State &state, double megabytes, const std::vector<double> &w,
		const std::vector<double> &r, const std::string &prefix)
	{
		std::vector<double> ratios;
		for (size_t i = 0; i < w.size(); ++i)
			ratios.push_back(r[i] > 0.0 ? w[i] / r[i] : 0.0);
		std::sort(ratios.begin(), ratios.end());
		std::string suffix = prefix.empty() ? "" : "_cpu";
		state.counters[prefix + "MB/s"] = megabytes / Median(w);
		state.counters["raw_" + prefix + "MB/s"] = megabytes / Median(r);
		state.counters["x_raw" + suffix + "_min"] = ratios.front();
		state.counters["x_raw" + suffix + "_median"] = ratios[ratios.size() / 2];
	}

	std::vector<double> work, raw, work_cpu, raw_cpu;
};

} // namespace anchor
