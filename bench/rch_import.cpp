// The recharge and evapotranspiration readers on a 500 by 500 top layer over 12 stress
// periods. The layer is 5,000 patches of 10 by 5 cells; each period every patch draws its
// rate anew from 5,000 rates (the evapotranspiration also its extinction depth from 5), so
// the first period makes a zone of each rate drawn and every later period splits them,
// until each patch is a zone of its own. Arrays are fixed format under (10F10.6).
#include "core/units.h"
#include "import/fsm_evp.h"
#include "import/fsm_rch.h"
#include "properties/propdef.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

const int ROWS = 500, COLUMNS = 500, PERIODS = 12;
const int PATCH_ROWS = 10, PATCH_COLUMNS = 5;
const int PATCHES = (ROWS / PATCH_ROWS) * (COLUMNS / PATCH_COLUMNS);
const int RATES = 5000;

struct DATA_SET
{
	std::string folder;
	std::string recharge;
	std::string evapotranspiration;
	double megabytes = 0.0;
	MODEL_UNITS units;

	DATA_SET()
	{
		folder = (std::filesystem::temp_directory_path() / ("gv_bench_rch_" + std::to_string(getpid()))).string();
		std::filesystem::create_directories(folder);
		recharge = folder + "/model.rch";
		evapotranspiration = folder + "/model.evt";
		Write();
		megabytes = static_cast<double>(std::filesystem::file_size(recharge) +
		                                std::filesystem::file_size(evapotranspiration)) /
		            1e6;
		units.length = 0;
		units.time = 3;
		units.recharge = 2;
	}
	~DATA_SET() { std::filesystem::remove_all(folder); }

	// One array under (10F10.6): each patch's value.
	static void Array(FILE *file, const std::vector<double> &patch_values)
	{
		std::fprintf(file, "%10d%10s%-20s%10d\n", 18, "1.0", "(10F10.6)", -1);
		for (int r = 0; r < ROWS; ++r)
			for (int c = 0; c < COLUMNS; ++c)
			{
				int patch = (r / PATCH_ROWS) * (COLUMNS / PATCH_COLUMNS) + c / PATCH_COLUMNS;
				std::fprintf(file, "%10.6f%s", patch_values[static_cast<size_t>(patch)], (c + 1) % 10 == 0 ? "\n" : "");
			}
	}

	void Write() const
	{
		std::mt19937 random(1234);
		std::uniform_int_distribution<int> rate(1, RATES), depth(1, 5);
		std::vector<double> rates(PATCHES), depths(PATCHES);
		FILE *rch = std::fopen(recharge.c_str(), "w");
		FILE *evt = std::fopen(evapotranspiration.c_str(), "w");
		std::fprintf(rch, "%10d%10d\n", 1, 0);
		std::fprintf(evt, "%10d%10d\n", 1, 0);
		for (int period = 0; period < PERIODS; ++period)
		{
			for (int p = 0; p < PATCHES; ++p)
			{
				rates[static_cast<size_t>(p)] = rate(random) * 1e-6;
				depths[static_cast<size_t>(p)] = depth(random);
			}
			std::fprintf(rch, "%10d%10d\n", 0, 0);
			Array(rch, rates);
			// The surface in the first period only.
			std::fprintf(evt, "%10d%10d%10d\n", period == 0 ? 0 : -1, 0, 0);
			if (period == 0)
				std::fprintf(evt, "%10d%10s\n", 0, "100.0");
			Array(evt, rates);
			Array(evt, depths);
		}
		std::fclose(rch);
		std::fclose(evt);
	}
};

DATA_SET &Data()
{
	static DATA_SET data;
	return data;
}

void BM_RechargeAndEvapotranspiration(benchmark::State &state)
{
	DATA_SET &data = Data();
	int recharge_zones = 0, et_zones = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		IMPORT_MODEL_DOMAIN model;
		model.Resize(1, ROWS, COLUMNS);
		DLLIST<STRESS_PERIOD> periods;
		for (int i = 0; i < PERIODS; ++i)
		{
			STRESS_PERIOD *period = new STRESS_PERIOD;
			period->Set_Start(30.0 * i);
			period->Set_Stop(30.0 * (i + 1));
			periods.Add(period);
		}
		PROPERTY_LIST rlist, elist;
		state.ResumeTiming();
		RCH_FSM rch(data.recharge.c_str(), &model, &rlist, &data.units, &periods);
		EVP_FSM evp(data.evapotranspiration.c_str(), &model, &elist, &data.units, &periods);
		if (!rch.Run() || !evp.Run())
		{
			state.SkipWithError(rch.Get_Error_Message()[0] ? rch.Get_Error_Message() : evp.Get_Error_Message());
			return;
		}
		recharge_zones = rlist.Count();
		et_zones = elist.Count();
	}
	state.counters["MB"] = data.megabytes;
	state.counters["recharge_zones"] = recharge_zones;
	state.counters["et_zones"] = et_zones;
}
BENCHMARK(BM_RechargeAndEvapotranspiration)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

} // namespace
