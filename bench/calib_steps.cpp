// The head-versus-time values of one observation point through a long transient run: 4 and
// 16 stress periods of 5,000 time steps each (20,000 and 80,000 steps), read from the .KPL
// on the time axis of the run settings (.gvr). Each step's length is the one before it times
// the period's multiplier, so the work grows with the steps, not with their square.
// Counters: the read's wall and processor time (summed over the process's threads) in ms,
// median over the iterations, and the time per step in microseconds.
// Run it as: build/bench/bench_calib_steps
#include "anchor.h"
#include "calibown.h"

#include "boundaries/obs_list.h"
#include "calibration/cxo_calc.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "results/cnt_base.h"
#include "results/requests.h"
#include "translate/runset.h"
#include "widgets/events.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int STEPS_EACH = MOST_TIME_STEPS;

class STEP_TIMES : public RESULT_TIMES
{
public:
	explicit STEP_TIMES(int steps_) : steps(steps_) {}
	int Times() override { return steps; }
	float Time(int t) override { return static_cast<float>(t); }
	int Stress_Period(int t) override { return 1 + (t - 1) / STEPS_EACH; }
	int Time_Step(int t) override { return 1 + (t - 1) % STEPS_EACH; }

private:
	int steps;
};

// A 3 x 3 x 1 model with one point, its .gvr of `periods` periods of 5,000 steps of
// multiplier 1.001, and its .KPL.
struct STEP_SITE
{
	std::string folder;
	MODEL_DOMAIN domain{3, 3, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0};
	OBSERVATION_LIST points{&domain, OBSERVATION_LIST::FLOW};
	CALIB_OWNER owner;

	explicit STEP_SITE(int periods)
	{
		folder = (std::filesystem::temp_directory_path() /
		          ("gv_bench_steps_" + std::to_string(getpid()) + "_" + std::to_string(periods)))
		             .string();
		std::filesystem::create_directories(folder);
		owner.path = folder + "/site.gvf";
		owner.domain = &domain;
		CXO_CALCULATOR::corrected = 0;
		OBS_POINT *point = new OBS_POINT;
		point->Set_Name("P");
		point->x = point->y = 15.0;
		point->z = 5.0;
		point->Set_Observation(1.0, 20.0);
		points.Locate(point);
		points.Add(point);
		RUN_SETTINGS settings;
		for (int p = 0; p < periods; ++p)
			settings.stress_periods.Add(New_Stress_Period(100.0 * p, 100.0 * (p + 1), STEPS_EACH, 1.001));
		settings.run_type = TRANSIENT_RUN;
		settings.Save(folder + "/site.gvr");
		std::string bytes;
		for (int s = 0; s < periods * STEPS_EACH; ++s)
		{
			int32_t ints[3] = {2, 2, 1};
			float value = 20.0f + 0.001f * static_cast<float>(s % 1000);
			bytes.append(reinterpret_cast<const char *>(ints), 12);
			bytes.append(reinterpret_cast<const char *>(&value), 4);
		}
		std::ofstream(folder + "/site.KPL", std::ios::binary) << bytes;
	}
	~STEP_SITE() { std::filesystem::remove_all(folder); }
};

double Median(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_Calib_Steps_From_KPL(benchmark::State &state)
{
	const int periods = static_cast<int>(state.range(0));
	STEP_SITE site(periods);
	std::vector<double> cpu, wall;
	for (auto _ : state)
	{
		CXO_CALCULATOR calculator(&site.owner, &site.domain, &site.points, nullptr,
		                          new STEP_TIMES(periods * STEPS_EACH), ".KPL");
		calculator.Read_Data();
		double c0 = anchor::Processor(), w0 = anchor::Now();
		calculator.Retrieve_Data();
		cpu.push_back(anchor::Processor() - c0);
		wall.push_back(anchor::Now() - w0);
		if (calculator.Outputs().empty() || calculator.Outputs()[0].uncorrected.size() !=
		                                        static_cast<size_t>(periods) * STEPS_EACH)
		{
			state.SkipWithError("the point's values are not one a step");
			return;
		}
	}
	state.counters["steps"] = static_cast<double>(periods) * STEPS_EACH;
	state.counters["cpu_ms_med"] = 1e3 * Median(cpu);
	state.counters["wall_ms_med"] = 1e3 * Median(wall);
	state.counters["cpu_us_per_step"] = 1e6 * Median(cpu) / (static_cast<double>(periods) * STEPS_EACH);
}

} // namespace

BENCHMARK(BM_Calib_Steps_From_KPL)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
