// The save of a 300 x 300 x 10 project's files: each file put in place on its own (a rename
// and a sync of the folder each), and all of them as one set through the project's journal
// (FILE_SET: the journal written and synced, the folder synced before and after the
// renames). The set must not cost more than the syncs it adds: BM_ProjectSave reports both
// in wall and processor time, BM_SetAgainstAlone their ratio in the same iterations.
#include "bench/anchor.h"
#include "core/cube_def.h"
#include "core/journal.h"
#include "core/safefile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const int COLUMNS = 300, ROWS = 300, LAYERS = 10;

std::unique_ptr<MODEL_DOMAIN> Model()
{
	std::unique_ptr<MODEL_DOMAIN> d(new MODEL_DOMAIN(COLUMNS, ROWS, LAYERS, 0, 0, 0, 10, 10, 5));
	for (int k = 0; k <= LAYERS; ++k)
		for (int c = 0; c < COLUMNS; ++c)
			for (int r = 0; r < ROWS; ++r)
				d->Set_Surface_Elevation(k, c, r, 5.0 * k + 0.001 * (c * 7 + r * 13 % 97));
	for (int k = 0; k < LAYERS; ++k)
		for (int c = 0; c < COLUMNS; ++c)
			for (int r = 0; r < ROWS; ++r)
			{
				CELL *cell = d->Cell(k, c, r);
				cell->Set_K_Ref(1 + (c / 50 + r / 50) % 12);
				cell->Set_Active((c + r) % 17 != 0);
			}
	return d;
}

class PROJECT
{
public:
	PROJECT() : folder(std::filesystem::temp_directory_path() / ("gv_bench_project_" + std::to_string(getpid())))
	{
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
	}
	~PROJECT() { std::filesystem::remove_all(folder); }
	std::string Path(const char *extension) const { return (folder / (std::string("site") + extension)).string(); }

	// The files a save in grid mode writes: the grid, the property zones, the boundaries, the
	// zone budget, and the small settings and transport files. 0 when any failed.
	int Save(MODEL_DOMAIN &model, benchmark::State &state)
	{
		auto write = [&](const char *extension, const std::function<int(FILE *)> &text) {
			SAFE_FILE out(Path(extension));
			if (out.File() && text(out.File()) && out.Commit())
				return 1;
			state.SkipWithError(("not saved: " + Path(extension) + ": " + out.Refusal()).c_str());
			return 0;
		};
		int saved = write(".gvg", [&](FILE *f) { return model.Save(f, SECTION_GRID); });
		saved = saved && write(".gvp", [&](FILE *f) {
			for (int section = SECTION_K_PROP; section <= SECTION_E_PROP; ++section)
				if (!model.Save(f, section))
					return 0;
			return 1;
		});
		saved = saved && write(".gvb", [&](FILE *f) { return model.Save(f, SECTION_BND); });
		saved = saved && write(".gvz", [&](FILE *f) { return model.Save(f, SECTION_ZBUD); });
		for (const char *small : {".gvf", ".GCS", ".GVS", ".gvw", ".gvo", ".gvt", ".GVR", ".mps", ".MAD", ".MSS", ".MBT",
				 ".ini", ".mrk", ".mth", ".mtv", ".mts", ".mtn", ".mti", ".mtt", ".mds", ".mtd", ".mch", ".mcp"})
			saved = saved && write(small, [](FILE *f) { return std::fputs("1 2 3\n4 5 6\n", f) >= 0; });
		return saved;
	}
	int Save_As_Set(MODEL_DOMAIN &model, benchmark::State &state)
	{
		FILE_SET set(Gv_Save_Journal(Path(".gvf")));
		if (!Save(model, state))
			return 0;
		if (set.Commit())
			return 1;
		state.SkipWithError(("not saved: " + set.Failure()).c_str());
		return 0;
	}

	// The bytes of the files saved.
	double Megabytes() const
	{
		double bytes = 0;
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(folder))
			bytes += static_cast<double>(entry.file_size());
		return bytes / 1e6;
	}

private:
	std::filesystem::path folder;
};

void BM_ProjectSave(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> model = Model();
	PROJECT project;
	const bool as_set = state.range(0) != 0;
	// Neither way is the process's first write.
	project.Save(*model, state);
	for (auto _ : state)
		if (!(as_set ? project.Save_As_Set(*model, state) : project.Save(*model, state)))
			break;
	state.SetLabel(as_set ? "one set, journalled" : "each file alone");
	state.SetBytesProcessed(static_cast<int64_t>(project.Megabytes() * 1e6) * state.iterations());
}
BENCHMARK(BM_ProjectSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The set's save against the files put in place alone, in the same iteration: "x_raw" is
// set / alone, in wall time and (x_raw_cpu) in processor time; "MB/s" is the set's
// throughput, "raw_MB/s" that of the files alone.
void BM_SetAgainstAlone(benchmark::State &state)
{
	std::unique_ptr<MODEL_DOMAIN> model = Model();
	PROJECT project;
	anchor::RATIO ratio;
	project.Save(*model, state);
	for (auto _ : state)
	{
		anchor::TIMES start = anchor::Stamp();
		if (!project.Save_As_Set(*model, state))
			break;
		anchor::TIMES set = anchor::Since(start);
		start = anchor::Stamp();
		if (!project.Save(*model, state))
			break;
		ratio.Add(set, anchor::Since(start));
	}
	ratio.Report(state, project.Megabytes());
}
BENCHMARK(BM_SetAgainstAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace


