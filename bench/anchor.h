// The raw anchors the goal benchmarks measure themselves against in the same run: the
// same bytes written or read in 1 MiB blocks by plain system calls, as dd moves them.
// A goal benchmark times its work and its anchor in every iteration, so that both see the
// same load of a shared machine, and reports the ratio of the two.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace anchor {

inline double Now()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Seconds to write the bytes to the file in 1 MiB blocks (created or truncated).
inline double Raw_Write(const std::string &path, const std::string &bytes)
{
	double start = Now();
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	for (size_t at = 0; fd >= 0 && at < bytes.size(); at += 1 << 20)
	{
		size_t n = std::min<size_t>(1 << 20, bytes.size() - at);
		if (write(fd, bytes.data() + at, n) != static_cast<ssize_t>(n))
			break;
	}
	if (fd >= 0)
		close(fd);
	return Now() - start;
}

// Seconds to read the whole file in 1 MiB blocks; bytes is set to its size.
inline double Raw_Read(const std::string &path, size_t *bytes = nullptr)
{
	static std::vector<char> block(1 << 20);
	double start = Now();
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
	return Now() - start;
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
// iterations; run with --benchmark_repetitions for more).
class RATIO
{
public:
	void Add(double work_seconds, double raw_seconds)
	{
		work.push_back(work_seconds);
		raw.push_back(raw_seconds);
	}
	void Report(benchmark::State &state, double megabytes) const
	{
		if (work.empty())
			return;
		std::vector<double> ratios;
		for (size_t i = 0; i < work.size(); ++i)
			ratios.push_back(work[i] / raw[i]);
		std::sort(ratios.begin(), ratios.end());
		std::vector<double> w = work, r = raw;
		std::sort(w.begin(), w.end());
		std::sort(r.begin(), r.end());
		state.counters["MB"] = megabytes;
		state.counters["MB/s"] = megabytes / w[w.size() / 2];
		state.counters["raw_MB/s"] = megabytes / r[r.size() / 2];
		state.counters["x_raw_min"] = ratios.front();
		state.counters["x_raw_median"] = ratios[ratios.size() / 2];
	}

private:
	std::vector<double> work, raw;
};

} // namespace anchor
