// The calibration statistics of 1,000 observation points at 20 output times from a head-
// versus-time file (.KPL), against the same statistics computed by numpy on the same file
// (bench/calib_stats.py, needs python3 with numpy). Two works:
//   BM_Calib_Stats_From_KPL   reading the .KPL, interpolating the observations and the
//                             statistics at each of the 20 output times;
//   BM_Calib_Stats_20_Times   the statistics at each of the 20 output times of what was read.
// Counters: the work's wall and processor time (summed over the process's threads) in ms,
// min and median over the iterations, numpy's for the same work (from the .KPL: reading,
// interpolation, statistics at the 20 times; of the 20 times: the statistics alone of what
// it read), and the ratios (x_numpy_cpu, x_numpy_wall: our
// median over numpy's). The bench checks that both computed the same statistics before it
// times anything.
// Run it as: build/bench/bench_calib_stats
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
#include "tests/core/procwait.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int POINTS = 1000;
const int STEPS = 20;
const double STEP = 10.0;
const int OBSERVATIONS = 6;
const int SIDE = 40;

class STAT_TIMES : public RESULT_TIMES
{
public:
	int Times() override { return STEPS; }
	float Time(int t) override { return t >= 1 && t <= STEPS ? static_cast<float>(STEP * t) : 0.0f; }
	int Stress_Period(int t) override { return t >= 1 && t <= STEPS ? 1 : 0; }
	int Time_Step(int t) override { return t >= 1 && t <= STEPS ? t : 0; }
};

// A 40 x 40 x 3 model with 1,000 points in it, each observed 6 times within the run, its
// .gvr (one period of 20 steps of 10) and .KPL, and the observations as the numpy side reads them.
struct STAT_SITE
{
	std::string folder;
	MODEL_DOMAIN domain{SIDE, SIDE, 3, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	OBSERVATION_LIST points{&domain, OBSERVATION_LIST::FLOW};
	CALIB_OWNER owner;

	STAT_SITE()
	{
		folder = (std::filesystem::temp_directory_path() / ("gv_bench_calib_" + std::to_string(getpid()))).string();
		std::filesystem::create_directories(folder);
		owner.path = folder + "/site.gvf";
		owner.domain = &domain;
		CXO_CALCULATOR::corrected = 0;
		std::mt19937 random(7);
		std::uniform_real_distribution<double> plan(1.0, SIDE * 100.0 - 1.0), depth(1.0, 29.0),
			when(1.0, STEP * STEPS), head(10.0, 30.0);
		std::ofstream table(folder + "/observations.txt");
		for (int p = 0; p < POINTS; ++p)
		{
			OBS_POINT *point = new OBS_POINT;
			point->Set_Name(("P" + std::to_string(p)).c_str());
			point->x = plan(random);
			point->y = plan(random);
			point->z = depth(random);
			std::vector<double> t(OBSERVATIONS), v(OBSERVATIONS);
			for (double &x : t)
				x = std::round(when(random) * 100.0) / 100.0;
			std::sort(t.begin(), t.end());
			t.erase(std::unique(t.begin(), t.end()), t.end());
			while (static_cast<int>(t.size()) < OBSERVATIONS)
				t.push_back(t.back() + 0.5);
			for (double &x : v)
				x = std::round(head(random) * 1000.0) / 1000.0;
			for (int i = 0; i < OBSERVATIONS; ++i)
				point->Set_Observation(t[i], v[i]);
			points.Locate(point);
			points.Add(point);
			for (double x : t)
				table << Full_Text(x) << ' ';
			for (int i = 0; i < OBSERVATIONS; ++i)
				table << Full_Text(v[i]) << (i + 1 < OBSERVATIONS ? ' ' : '\n');
		}
		RUN_SETTINGS settings;
		STRESS_PERIOD *period = new STRESS_PERIOD;
		period->Set_Start(0.0);
		period->Set_Stop(STEP * STEPS);
		period->Set_Time_Steps(STEPS);
		period->Set_Multiplier(1.0);
		settings.stress_periods.Add(period);
		settings.run_type = TRANSIENT_RUN;
		settings.Save(folder + "/site.gvr");
		std::string bytes;
		for (int s = 0; s < STEPS; ++s)
			for (int p = 0; p < POINTS; ++p)
			{
				int32_t ints[3] = {1 + p % SIDE, 1 + p / SIDE % SIDE, 1};
				float value = static_cast<float>(20.0 + 5.0 * std::sin(0.1 * p + 0.3 * s));
				bytes.append(reinterpret_cast<const char *>(ints), 12);
				bytes.append(reinterpret_cast<const char *>(&value), 4);
			}
		std::ofstream(folder + "/site.KPL", std::ios::binary) << bytes;
	}
	~STAT_SITE() { std::filesystem::remove_all(folder); }

	static std::string Full_Text(double x)
	{
		char text[40];
		std::snprintf(text, sizeof text, "%.17g", x);
		return text;
	}
};

STAT_SITE &Site()
{
	static STAT_SITE site;
	return site;
}

struct NUMPY_FIGURES
{
	double cpu_min = 0, cpu_median = 0, wall_min = 0, wall_median = 0;
	double stats_cpu_median = 0, stats_wall_median = 0; // the statistics alone of what it read
	double last[3] = {0, 0, 0};
	bool ran = false;
	std::string why; // what became of a run that gave no figures
};

// The longest numpy's side may take on a busy machine before it is killed.
constexpr double NUMPY_LIMIT = 600;

// The program's path along PATH; empty when none is there.
std::string On_Path(const std::string &program)
{
	const char *path = std::getenv("PATH");
	std::string folders = path ? path : "/usr/bin:/bin";
	for (size_t start = 0; start <= folders.size();)
	{
		size_t end = folders.find(':', start);
		if (end == std::string::npos)
			end = folders.size();
		std::string candidate = folders.substr(start, end - start) + "/" + program;
		if (end > start && access(candidate.c_str(), X_OK) == 0)
			return candidate;
		start = end + 1;
	}
	return std::string();
}

NUMPY_FIGURES Run_Numpy(int repeats)
{
	NUMPY_FIGURES figures;
	std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : On_Path("python3");
	if (python.empty())
		return figures;
	// By argument vector: no shell reads the folder names.
	std::string output;
	int status = child_wait::Run_Reading({python, std::string(GV_SOURCE_DIR) + "/bench/calib_stats.py",
	                                      Site().folder + "/site.KPL", Site().folder + "/observations.txt",
	                                      std::to_string(POINTS), std::to_string(STEPS), std::to_string(STEP),
	                                      std::to_string(repeats)},
	                                     &output, NUMPY_LIMIT, &figures.why);
	if (!figures.why.empty())
	{
		std::fprintf(stderr, "%s\n", figures.why.c_str());
		return figures;
	}
	double stats_min = 0.0, stats_wall_min = 0.0;
	figures.ran = child_wait::Exit_Code(status) == 0 &&
	              std::sscanf(output.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &figures.cpu_min,
	                          &figures.cpu_median, &figures.wall_min, &figures.wall_median, &figures.last[0],
	                          &figures.last[1], &figures.last[2], &stats_min, &figures.stats_cpu_median,
	                          &stats_wall_min, &figures.stats_wall_median) == 11;
	return figures;
}

std::unique_ptr<CXO_CALCULATOR> Calculator()
{
	auto calculator = std::make_unique<CXO_CALCULATOR>(&Site().owner, &Site().domain, &Site().points, nullptr,
		new STAT_TIMES, ".KPL");
	calculator->Read_Data();
	return calculator;
}

void Read(CXO_CALCULATOR &calculator)
{
	calculator.Retrieve_Data();
	calculator.Interpolate_Observations();
}

double Statistics(CXO_CALCULATOR &calculator, double last[3])
{
	double sum = 0.0;
	for (int k = 1; k <= STEPS; ++k)
	{
		calculator.Compute_Statistics(k, last[0], last[1], last[2]);
		sum += last[0];
	}
	return sum;
}

double Median(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	return v.empty() ? 0.0 : v[v.size() / 2];
}

void Report(benchmark::State &state, const std::vector<double> &cpu, const std::vector<double> &wall,
	const NUMPY_FIGURES &numpy, double numpy_cpu, double numpy_wall)
{
	state.counters["cpu_ms_min"] = 1e3 * *std::min_element(cpu.begin(), cpu.end());
	state.counters["cpu_ms_med"] = 1e3 * Median(cpu);
	state.counters["wall_ms_min"] = 1e3 * *std::min_element(wall.begin(), wall.end());
	state.counters["wall_ms_med"] = 1e3 * Median(wall);
	if (!numpy.ran)
	{
		state.SetLabel(numpy.why.empty() ? "numpy not run (python3 with numpy missing)" : "numpy killed: " + numpy.why);
		return;
	}
	state.counters["numpy_cpu_ms"] = numpy_cpu;
	state.counters["numpy_wall_ms"] = numpy_wall;
	state.counters["x_numpy_cpu"] = 1e3 * Median(cpu) / numpy_cpu;
	state.counters["x_numpy_wall"] = 1e3 * Median(wall) / numpy_wall;
}

// Both sides must have computed the same statistics, or the ratio means nothing.
bool Same_Statistics(benchmark::State &state, const NUMPY_FIGURES &numpy, const double ours[3])
{
	for (int i = 0; numpy.ran && i < 3; ++i)
		if (std::fabs(numpy.last[i] - ours[i]) > 1e-6 * (1.0 + std::fabs(ours[i])))
		{
			char said[200];
			std::snprintf(said, sizeof said,
			              "numpy and the calculator computed different statistics: %.9g %.9g %.9g against %.9g %.9g %.9g",
			              numpy.last[0], numpy.last[1], numpy.last[2], ours[0], ours[1], ours[2]);
			state.SkipWithError(said);
			return false;
		}
	return true;
}

void BM_Calib_Stats_From_KPL(benchmark::State &state)
{
	NUMPY_FIGURES numpy = Run_Numpy(30);
	double last[3] = {0, 0, 0};
	{
		auto calculator = Calculator();
		Read(*calculator);
		Statistics(*calculator, last);
	}
	if (!Same_Statistics(state, numpy, last))
		return;
	std::vector<double> cpu, wall;
	for (auto _ : state)
	{
		auto calculator = Calculator();
		double c0 = anchor::Processor(), w0 = anchor::Now();
		Read(*calculator);
		benchmark::DoNotOptimize(Statistics(*calculator, last));
		cpu.push_back(anchor::Processor() - c0);
		wall.push_back(anchor::Now() - w0);
	}
	Report(state, cpu, wall, numpy, numpy.cpu_median, numpy.wall_median);
}

void BM_Calib_Stats_20_Times(benchmark::State &state)
{
	NUMPY_FIGURES numpy = Run_Numpy(30);
	auto calculator = Calculator();
	Read(*calculator);
	double last[3] = {0, 0, 0};
	Statistics(*calculator, last);
	if (!Same_Statistics(state, numpy, last))
		return;
	std::vector<double> cpu, wall;
	for (auto _ : state)
	{
		double c0 = anchor::Processor(), w0 = anchor::Now();
		benchmark::DoNotOptimize(Statistics(*calculator, last));
		cpu.push_back(anchor::Processor() - c0);
		wall.push_back(anchor::Now() - w0);
	}
	// Against numpy's statistics alone of what it read, not its whole work.
	Report(state, cpu, wall, numpy, numpy.stats_cpu_median, numpy.stats_wall_median);
}

} // namespace

BENCHMARK(BM_Calib_Stats_From_KPL)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_Calib_Stats_20_Times)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
