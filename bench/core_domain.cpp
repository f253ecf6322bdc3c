// The model domain: building and destroying it, its memory a cell, and the grid file and a
// zone section saved and loaded beside raw writes and reads of the same bytes (the goals:
// 400 MB/s each way, at most 96 bytes a cell at 500 x 500 x 60).
#include "bench/anchor.h"
#include "tests/core/procwait.h"
#include "core/cube_def.h"
#include "core/safefile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

std::unique_ptr<MODEL_DOMAIN> Big(int layers)
{
	std::unique_ptr<MODEL_DOMAIN> d(new MODEL_DOMAIN(500, 500, layers, 0, 0, 0, 10, 10, 5));
	for (int k = 0; k <= layers; ++k)
		for (int c = 0; c < 500; ++c)
			for (int r = 0; r < 500; ++r)
				d->Set_Surface_Elevation(k, c, r, 5.0 * k + 0.001 * (c * 7 + r * 13 % 97));
	for (int k = 0; k < layers; ++k)
		for (int c = 0; c < 500; ++c)
			for (int r = 0; r < 500; ++r)
			{
				CELL *cell = d->Cell(k, c, r);
				cell->Set_K_Ref(1 + (c / 50 + r / 50) % 12);
				cell->Set_Active((c + r) % 17 != 0);
			}
	return d;
}

// The peak resident size of this process (VmHWM), in bytes.
long Peak_Resident_Bytes()
{
	long kilobytes = 0;
	if (FILE *f = std::fopen("/proc/self/status", "r"))
	{
		char line[256];
		while (std::fgets(line, sizeof line, f))
			if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
				break;
		std::fclose(f);
	}
	return kilobytes * 1024;
}

// A fresh process of this program that builds a domain of the size GV_BENCH_DOMAIN names
// ("columns rows layers"; "0 0 0" builds none), prints its peak resident size and ends
// before any benchmark runs.
const bool domain_child = [] {
	const char *size = std::getenv("GV_BENCH_DOMAIN");
	if (!size)
		return false;
	int columns = 0, rows = 0, layers = 0;
	if (std::sscanf(size, "%d %d %d", &columns, &rows, &layers) != 3)
		std::_Exit(2);
	MODEL_DOMAIN *d = layers > 0 ? new MODEL_DOMAIN(columns, rows, layers, 0, 0, 0, 10, 10, 5) : nullptr;
	benchmark::DoNotOptimize(d);
	std::printf("%ld\n", Peak_Resident_Bytes());
	std::fflush(stdout);
	std::_Exit(0);
}();

// The longest a fresh process may take to build the largest domain on a busy machine.
constexpr double FRESH_LIMIT = 300;

// The peak resident size of a fresh process that builds the domain; -1 when it failed (or
// was killed at its limit, which is said).
long Fresh_Process_Peak(int columns, int rows, int layers)
{
	int pipe_ends[2];
	if (pipe(pipe_ends) != 0)
		return -1;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
	posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
	std::string size = "GV_BENCH_DOMAIN=" + std::to_string(columns) + " " + std::to_string(rows) + " " +
	                   std::to_string(layers);
	std::vector<char *> environment;
	for (char **e = environ; *e; ++e)
		environment.push_back(*e);
	environment.push_back(size.data());
	environment.push_back(nullptr);
	char program[] = "/proc/self/exe";
	char *arguments[] = {program, nullptr};
	pid_t child = 0;
	int failed = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
	posix_spawn_file_actions_destroy(&actions);
	close(pipe_ends[1]);
	std::string text, report;
	int status = -1;
	if (failed)
		close(pipe_ends[0]);
	else
		status = child_wait::Read_And_Wait(child, pipe_ends[0], "the fresh process", FRESH_LIMIT, &text, &report);
	if (!report.empty())
		std::fprintf(stderr, "%s\n", report.c_str());
	return !text.empty() && child_wait::Exit_Code(status) == 0 ? std::atol(text.c_str()) : -1;
}

// Bytes a cell of the domain costs: the peak of a fresh process that builds it less that of
// one that builds none. Goal: at most 96 at 500 x 500 x 60, and no fixed cost a layer.
void BM_DomainMemory_FreshProcess(benchmark::State &state)
{
	const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1)), layers = 60;
	long with = 0, without = 0;
	for (auto _ : state)
	{
		with = Fresh_Process_Peak(columns, rows, layers);
		without = Fresh_Process_Peak(columns, rows, 0);
	}
	if (with < 0 || without < 0)
		state.SkipWithError("the fresh process failed");
	const double cells = static_cast<double>(columns) * rows * layers;
	state.counters["bytes_per_cell"] = static_cast<double>(with - without) / cells;
	state.counters["x_cell_record"] = static_cast<double>(with - without) / cells / sizeof(CELL);
	state.counters["sizeof_CELL"] = sizeof(CELL);
}
BENCHMARK(BM_DomainMemory_FreshProcess)->Args({500, 500})->Args({100, 100})->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_BuildDomain(benchmark::State &state)
{
	for (auto _ : state)
	{
		MODEL_DOMAIN *d = new MODEL_DOMAIN(500, 500, static_cast<int>(state.range(0)), 0, 0, 0, 10, 10, 5);
		benchmark::DoNotOptimize(d->Cell(0, 499, 499));
		state.PauseTiming();
		delete d;
		state.ResumeTiming();
	}
}
BENCHMARK(BM_BuildDomain)->Arg(10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_DestroyDomain(benchmark::State &state)
{
	for (auto _ : state)
	{
		state.PauseTiming();
		MODEL_DOMAIN *d = new MODEL_DOMAIN(500, 500, 10, 0, 0, 0, 10, 10, 5);
		state.ResumeTiming();
		delete d;
	}
}
BENCHMARK(BM_DestroyDomain)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

std::string Temp_Path(const char *name)
{
	return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()))).string();
}

// The section saved to a file as the program saves it (SAFE_FILE: written beside the old
// file, synced, put in its place), beside a raw write of the same bytes, synced too, in the
// same iteration.
void Save_Section(benchmark::State &state, int section)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big(10);
	const std::string path = Temp_Path("gv_bench_save_"), raw_path = path + ".raw";
	anchor::RATIO ratio;
	std::string bytes;
	auto save = [&]() {
		SAFE_FILE file(path);
		if (!file.File() || !d->Save(file.File(), section) || !file.Commit())
			state.SkipWithError(("not saved: " + file.Refusal()).c_str());
	};
	// Neither the save nor the anchor is the process's first write.
	save();
	bytes = anchor::Contents(path);
	anchor::Raw_Write(raw_path, bytes, true);
	for (auto _ : state)
	{
		anchor::TIMES start = anchor::Stamp();
		save();
		anchor::TIMES work = anchor::Since(start);
		state.PauseTiming();
		ratio.Add(work, anchor::Raw_Write(raw_path, bytes, true));
		state.ResumeTiming();
	}
	std::remove(path.c_str());
	std::remove(raw_path.c_str());
	state.SetBytesProcessed(static_cast<int64_t>(bytes.size() * state.iterations()));
	ratio.Report(state, static_cast<double>(bytes.size()) / 1e6);
}

// The section loaded from a file, beside a raw read of the same file in the same iteration;
// anew: into a new domain (the placeholder grid the main window makes) after the model
// before it was closed, as a user opens a project (the closing is not timed).
void Load_Section(benchmark::State &state, int section, bool anew = false)
{
	std::unique_ptr<MODEL_DOMAIN> d = Big(10);
	const std::string path = Temp_Path("gv_bench_load_");
	FILE *f = std::fopen(path.c_str(), "w");
	if (section != SECTION_GRID)
		std::fputs("\n", f);
	d->Save(f, section);
	std::fclose(f);
	anchor::RATIO ratio;
	size_t size = 0;
	for (auto _ : state)
	{
		if (anew)
		{
			state.PauseTiming();
			d.reset();
			state.ResumeTiming();
		}
		anchor::TIMES start = anchor::Stamp();
		if (anew)
			d.reset(new MODEL_DOMAIN(2, 2, 2, 0, 0, 0, 10, 10, 6));
		f = std::fopen(path.c_str(), "r");
		if (!d->Load(f, section))
			state.SkipWithError(d->Error_Text().c_str());
		std::fclose(f);
		anchor::TIMES work = anchor::Since(start);
		state.PauseTiming();
		ratio.Add(work, anchor::Raw_Read(path, &size));
		state.ResumeTiming();
	}
	std::remove(path.c_str());
	state.SetBytesProcessed(static_cast<int64_t>(size * state.iterations()));
	ratio.Report(state, static_cast<double>(size) / 1e6);
}

void BM_SaveGridFile(benchmark::State &state)
{
	Save_Section(state, SECTION_GRID);
}
BENCHMARK(BM_SaveGridFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The grid file opened as a user opens a project.
void BM_LoadGridFile(benchmark::State &state)
{
	Load_Section(state, SECTION_GRID, true);
}
BENCHMARK(BM_LoadGridFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The grid file read again over the model it was saved from (its layers keep their cells).
void BM_ReloadGridFile(benchmark::State &state)
{
	Load_Section(state, SECTION_GRID);
}
BENCHMARK(BM_ReloadGridFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_SaveConductivityZones(benchmark::State &state)
{
	Save_Section(state, SECTION_K_PROP);
}
BENCHMARK(BM_SaveConductivityZones)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_LoadConductivityZones(benchmark::State &state)
{
	Load_Section(state, SECTION_K_PROP);
}
BENCHMARK(BM_LoadConductivityZones)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
