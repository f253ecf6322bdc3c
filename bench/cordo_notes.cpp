// The engine-run controller reading an engine-run ini whose engine section holds many
// translation notes (note1 ... noteN): 10,000, 20,000 and 40,000 of them. The engine is not
// found, so the run ends right after the plan is made: the figure is the reading of the ini,
// its doubts and its notes. Twice the notes should take about twice the time.
#include "engines/runctl.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct NOTES_PROJECT
{
	explicit NOTES_PROJECT(long notes)
	{
		folder = fs::temp_directory_path() / ("gv_bench_cordo_" + std::to_string(getpid()) + "_" + std::to_string(notes));
		fs::create_directories(folder / "no_engines");
		std::ofstream ini(Ini());
		ini << "[Versions]\nModFlow=MODFLOW 96\n\n[Run]\nengine1=ModFlow\n\n[ModFlow]\ninput=modflow.in\n";
		for (long i = 1; i <= notes; ++i)
			ini << "note" << i << "=The well of column " << i << ", row 3, layer 1 is outside the grid: not applied\n";
	}
	~NOTES_PROJECT() { fs::remove_all(folder); }
	std::string Ini() const { return (folder / "site.ini").string(); }

	fs::path folder;
};

void BM_PlanWithNotes(benchmark::State &state)
{
	NOTES_PROJECT project(state.range(0));
	// No folder searched holds the engine.
	setenv("GV_ENGINE_DIR", (project.folder / "no_engines").c_str(), 1);
	setenv("PATH", (project.folder / "no_engines").c_str(), 1);
	RUN_CONTROLLER controller(GV_BIN_DIR);
	for (auto _ : state)
		benchmark::DoNotOptimize(controller.Run(project.Ini()));
	if (controller.Last_Line().find("not found") == std::string::npos)
		state.SkipWithError(("the plan did not reach the engine search: " + controller.Last_Line()).c_str());
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PlanWithNotes)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
