// The files of a project as a save in grid mode writes them, in a folder of the benchmark's
// own: the grid, the property zones, the boundaries, the zone budget, and the small settings
// and transport files; each alone or all as one set through the project's journal.
#pragma once

#include "core/cube_def.h"
#include "core/journal.h"
#include "core/safefile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

class BENCH_PROJECT
{
public:
	explicit BENCH_PROJECT(const std::string &base = "site")
		: name(base), folder(std::filesystem::temp_directory_path() / ("gv_bench_project_" + std::to_string(getpid())))
	{
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
	}
	~BENCH_PROJECT() { std::filesystem::remove_all(folder); }
	std::string Path(const char *extension) const { return (folder / (name + extension)).string(); }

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
	std::string name;
	std::filesystem::path folder;
};
