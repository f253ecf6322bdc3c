// Writing and reading the project's property file of a large model: 500 by 500 cells in
// five layers, with a hundred properties in each table.
#include "bench/benchown.h"
#include "core/cube_def.h"
#include "kit/ui_win.h"
#include "properties/install.h"
#include "properties/propdef.h"
#include "shell/prop_mod.h"
#include "widgets/events.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// One fixture serves both timings: the constructor gives the owner its path and domain before the
// module is built on it, then fills four tables with properties numbered 1 to 100.
struct PROJECT
{
	PROJECT() : domain(500, 500, 5, 0, 0, 0, 10, 10, 5)
	{
		Install_Property_Services();
		std::string folder = (std::filesystem::temp_directory_path() / "gv_bench_property_file").string();
		std::filesystem::create_directories(folder);
		owner.path = folder + "/site.gvf";
		owner.domain = &domain;
		// Zones run along diagonals and stay within 1 to 100, so each cell refers to a property
		// added below: column 499, row 499 gives 998 % 100 + 1 = 99.
		for (int k = 0; k < 5; ++k)
			for (int c = 0; c < 500; ++c)
				for (int r = 0; r < 500; ++r)
					domain.Cell(k, c, r)->Set_K_Ref((c + r) % 100 + 1);
		group = new PROPERTY_MODULE(&owner);
		for (int i = 1; i <= 100; ++i)
		{
			group->Table(K_TABLE)->Add(new K_PROPERTY(i, i, i, i * 0.1));
			group->Table(S_TABLE)->Add(new STORAGE_PROPERTY(i, 1e-5, 0.2, 0.25, 0.3));
			RECHARGE_PROPERTY *recharge = new RECHARGE_PROPERTY;
			recharge->Set_Number(i);
			recharge->Add(new RECHARGE_PERIOD(i, 1e-3, 0.0, 365.0));
			group->Table(R_TABLE)->Add(recharge);
			ET_PROPERTY *et = new ET_PROPERTY;
			et->Set_Number(i);
			et->Add(new ET_PERIOD(i, 1e-3, 2.0, 0.0, 365.0));
			group->Table(E_TABLE)->Add(et);
		}
	}
	BENCH_OWNER owner;
	MODEL_DOMAIN domain;
	PROPERTY_MODULE *group; // lives as long as the program
};

PROJECT &Project()
{
	// Built on the first call and never deleted, so no destructor runs at exit. Both benchmarks
	// call this before their loops, which keeps the setup out of the timings.
	static PROJECT *project = new PROJECT;
	return *project;
}

void BM_WritePropertyFile(benchmark::State &state)
{
	PROJECT &project = Project();
	for (auto _ : state)
		benchmark::DoNotOptimize(project.group->Write_Property_File());
}
BENCHMARK(BM_WritePropertyFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ReadPropertyFile(benchmark::State &state)
{
	PROJECT &project = Project();
	// Written here, untimed, so that the read has its file even when a filter leaves out the write
	// benchmark.
	project.group->Write_Property_File();
	for (auto _ : state)
		benchmark::DoNotOptimize(project.group->Read_Property_File());
}
BENCHMARK(BM_ReadPropertyFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
