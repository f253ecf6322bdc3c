// The translation of a 500 by 500 model in ten layers as the run module makes it: the
// array-heavy MODFLOW packages (basic, block-centred flow, recharge, evapotranspiration),
// every array varying from cell to cell, with output control, solver and name files, beside
// a raw write of the same bytes to new files in 1 MiB blocks, as dd writes them, in the same
// iteration (the goal: x_raw at most 2, half the raw throughput).
#include "bench/anchor.h"
#include "tests/core/procwait.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "translate/tran_drv.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int NC = 500, NR = 500, NL = 10, ZONES = 100;

// Heads of an earlier run, different in every cell.
class HEADS : public PREVIOUS_HEADS
{
public:
	int Open(const char *) override { return 1; }
	int Get_XY(int, int position, float *values) override
	{
		for (int i = 0; i < NC * NR; ++i)
			values[i] = 50.0f + position + 0.001f * static_cast<float>(i % 9973);
		return 1;
	}
};

// The run of a model: MODFLOW-96 with the PCG2 solver, transient, starting heads from an
// earlier run; as a real model does, the heads of each of the ten steps of its one period
// are saved and the budget is printed at its end.
const char *const ENGINE_DAT = "1\nMODFLOW 96\nmf96\n0\n0\n0\n";

struct MODEL
{
	MODEL() : domain(NC, NR, NL, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0)
	{
		folder = (std::filesystem::temp_directory_path() / ("gv_bench_translate_" + std::to_string(getpid()))).string();
		std::filesystem::create_directories(folder);
		units.conductivity = 3;
		units.recharge = 2;
		// Surfaces that undulate: thicknesses, tops and bottoms differ from cell to cell.
		for (int k = 0; k <= NL; ++k)
			for (int c = 0; c < NC; ++c)
				for (int r = 0; r < NR; ++r)
					domain.Set_Surface_Elevation(k, c, r,
					                             static_cast<float>(10.0 * k + std::sin(0.05 * c) + std::cos(0.07 * r)));
		for (int k = 0; k < NL; ++k)
			for (int c = 0; c < NC; ++c)
				for (int r = 0; r < NR; ++r)
				{
					CELL *cell = domain.Cell(k, c, r);
					int zone = (c / 5 + r / 7) % ZONES + 1;
					cell->Set_K_Ref(zone);
					cell->Set_S_Ref(zone);
					cell->Set_R_Ref(static_cast<int16_t>(zone));
					cell->Set_E_Ref(static_cast<int16_t>(zone));
				}
		for (int i = 1; i <= ZONES; ++i)
		{
			conductivity.Add(new K_PROPERTY(i, 0.5 * i, 0.5 * i, 0.05 * i));
			storage.Add(new STORAGE_PROPERTY(i, 1e-5 * i, 0.01 * i, 0.25, 0.3));
			RECHARGE_PROPERTY *zone = new RECHARGE_PROPERTY;
			zone->Add(new RECHARGE_PERIOD(i, 1e-4 * i, 0.0, 365.0));
			recharge.Add(zone);
			ET_PROPERTY *et = new ET_PROPERTY;
			et->Add(new ET_PERIOD(i, 2e-4 * i, 0.02 * i, 0.0, 365.0));
			evapotranspiration.Add(et);
		}
		settings.run_modflow = 1;
		settings.run_type = TRANSIENT_RUN;
		settings.solver = SOLVER_PCG2;
		settings.pcg.MXITER = 50;
		settings.pcg.ITER1 = 30;
		settings.pcg.RCLOSE = 1.0;
		settings.pcg.NBPOL = 0;
		settings.pcg.IPRPCG = 0;
		settings.pcg.MUTPCG = 0;
		settings.recharge_option = RECHARGE_TOP_LAYER;
		settings.head_option = HEADS_PREVIOUS_RUN;
		settings.ch_bin.file_name = "earlier.hds";
		settings.ch_bin.output_time = 1;
		for (int i = 0; i < NL; ++i)
			settings.layer_types.Add(new LAYER_TYPE_ENTRY{i == 0 ? 1 : 3, i + 1});
		settings.trpy.assign(NL, 1.0);
		settings.stress_periods.Add(New_Stress_Period(0.0, 365.0, 10, 1.0));
		for (int step = 1; step <= 10; ++step)
			settings.output_control.Add(new OC_RECORD(0, 1, step, 0, 0, step == 10, 0, 1, 0));
		data.domain = &domain;
		data.units = &units;
		data.conductivity = &conductivity;
		data.storage = &storage;
		data.recharge = &recharge;
		data.evapotranspiration = &evapotranspiration;
		data.project_path = folder + "/site.gvf";
		data.program_folder = folder + "/";
		data.engine_choice = choice;
		data.head_sources.previous = &heads;
		std::ofstream(folder + "/engine.dat") << ENGINE_DAT;
		driver.Read_Engines(folder + "/");
	}

	// GV_BENCH_KEEP set keeps the files, to compare the bytes of two builds.
	~MODEL()
	{
		if (!std::getenv("GV_BENCH_KEEP"))
			std::filesystem::remove_all(folder);
	}

	// The translation as the run module makes it; the bytes of the engine input written.
	size_t Translate()
	{
		if (!driver.Translate_Model(settings, data, nullptr, STATUS_LINES()))
			std::fprintf(stderr, "%s\n", driver.Error_Text().c_str());
		size_t bytes = 0;
		for (const std::string &file : Files())
			bytes += std::filesystem::file_size(folder + "/" + file);
		return bytes;
	}
	// Writes out the files of the translation that are still in the page cache.
	void Settle(const std::string &prefix = "") const
	{
		for (const std::string &file : Files())
		{
			int fd = open((folder + "/" + prefix + file).c_str(), O_RDONLY);
			if (fd >= 0)
			{
				fsync(fd);
				close(fd);
			}
		}
	}
	// The files of the translation.
	static std::vector<std::string> Files()
	{
		return {"site.OC",  "site.PCG",   "site.RCH",   "site.EVP", "site.BCF",
		        "site.BAS", "modflow.bf", "modflow.in", "run.bat"};
	}

	std::string folder;
	MODEL_DOMAIN domain;
	MODEL_UNITS units;
	PROPERTY_LIST conductivity, storage, recharge, evapotranspiration;
	RUN_SETTINGS settings;
	RUN_DATA data;
	int choice[6] = {1, 1, 1, 1, 1, 1};
	TRANSLATION_DRIVER driver;
	HEADS heads;
};

MODEL &Model()
{
	static MODEL model;
	return model;
}

void BM_Translate_BAS_BCF_RCH_EVT(benchmark::State &state)
{
	MODEL &model = Model();
	size_t bytes = 0;
	anchor::RATIO ratio;
	std::vector<std::string> contents;
	// One translation and one raw write before the timed ones, so that neither is the first
	// write of the process (its page cache and its allocations cold).
	model.Translate();
	for (const std::string &file : MODEL::Files())
		contents.push_back(anchor::Contents(model.folder + "/" + file));
	for (size_t i = 0; i < contents.size(); ++i)
		anchor::Raw_Write(model.folder + "/raw." + MODEL::Files()[i], contents[i]);
	for (auto _ : state)
	{
		// The translation replaces files already on disk, as after an engine run: the pages
		// an earlier iteration left in the cache are written out first, untimed.
		state.PauseTiming();
		model.Settle();
		state.ResumeTiming();
		anchor::TIMES start = anchor::Stamp();
		bytes = model.Translate();
		anchor::TIMES work = anchor::Since(start);
		state.PauseTiming();
		// The anchor is the bytes alone, written to new files after the earlier ones were
		// written out, as the translation's were.
		model.Settle("raw.");
		for (const std::string &file : MODEL::Files())
			std::filesystem::remove(model.folder + "/raw." + file);
		anchor::TIMES raw;
		for (size_t i = 0; i < contents.size(); ++i)
			raw += anchor::Raw_Write(model.folder + "/raw." + MODEL::Files()[i], contents[i]);
		ratio.Add(work, raw);
		state.ResumeTiming();
	}
	state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
	ratio.Report(state, static_cast<double>(bytes) / 1e6);
}
// Ten iterations a repetition: a median of ten ratios, not one.
BENCHMARK(BM_Translate_BAS_BCF_RCH_EVT)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(10);

// The longest a run of the engine may take on a busy machine before it is killed.
constexpr double ENGINE_LIMIT = 1200;

// MODFLOW-96 (GV_ENGINE_DIR) run on the files written, in the batch mode modflow.bf asks
// for. Answers the wall and processor seconds of the run, or wall -1 when it failed (with
// `report` set when it was killed at its limit).
anchor::TIMES Run_MODFLOW96(const std::string &folder, const std::string &engine, std::string *report)
{
	int input[2];
	if (pipe(input) != 0)
		return anchor::TIMES{-1.0, 0.0};
	double start = anchor::Now(), start_cpu = anchor::Children_Processor();
	pid_t child = fork();
	if (child == 0)
	{
		// In the model's folder the engine finds modflow.bf; its input is empty, so that a
		// question it asks ends the run rather than waiting.
		dup2(input[0], 0);
		close(input[0]);
		close(input[1]);
		int quiet = open("/dev/null", O_WRONLY);
		dup2(quiet, 1);
		if (chdir(folder.c_str()) != 0)
			_exit(127);
		execl(engine.c_str(), engine.c_str(), static_cast<char *>(nullptr));
		_exit(127);
	}
	close(input[0]);
	close(input[1]);
	int status = child < 0 ? -1 : child_wait::Wait_Or_Kill(child, engine, ENGINE_LIMIT, report);
	anchor::TIMES run{anchor::Now() - start, anchor::Children_Processor() - start_cpu};
	if (child_wait::Exit_Code(status) != 0)
		run.wall = -1.0;
	return run;
}

// The translation beside the real engine run of the same model, in the same run: the
// translation's share of the engine's time (the goal: under 2 %).
void BM_Translate_Against_MODFLOW96(benchmark::State &state)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines)
	{
		state.SkipWithError("GV_ENGINE_DIR is not set: MODFLOW-96 is not run");
		return;
	}
	MODEL &model = Model();
	anchor::TIMES translate, engine;
	for (auto _ : state)
	{
		anchor::TIMES start = anchor::Stamp();
		model.Translate();
		translate = anchor::Since(start);
		std::string report;
		engine = Run_MODFLOW96(model.folder, std::string(engines) + "/mf96", &report);
		if (engine.wall <= 0.0 && !report.empty())
		{
			std::fprintf(stderr, "%s\n", report.c_str());
			state.SkipWithError(report.c_str());
		}
		else if (engine.wall <= 0.0)
		{
			std::string listing = anchor::Contents(model.folder + "/site.LST");
			std::fprintf(stderr, "%s\n", listing.substr(listing.size() > 2000 ? listing.size() - 2000 : 0).c_str());
			state.SkipWithError("MODFLOW-96 did not run the model");
		}
	}
	state.counters["translate_ms"] = translate.wall * 1e3;
	state.counters["engine_ms"] = engine.wall * 1e3;
	state.counters["percent_of_engine"] = engine.wall > 0.0 ? 100.0 * translate.wall / engine.wall : 0.0;
	state.counters["translate_cpu_ms"] = translate.cpu * 1e3;
	state.counters["engine_cpu_ms"] = engine.cpu * 1e3;
	state.counters["percent_of_engine_cpu"] = engine.cpu > 0.0 ? 100.0 * translate.cpu / engine.cpu : 0.0;
}
BENCHMARK(BM_Translate_Against_MODFLOW96)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->MeasureProcessCPUTime();

// The same bytes, written in 1 MiB blocks to files of the same names.
void BM_Raw_Write_Same_Bytes(benchmark::State &state)
{
	MODEL &model = Model();
	model.Translate();
	std::vector<std::string> contents;
	std::vector<std::string> names;
	for (const std::string &name : MODEL::Files())
	{
		names.push_back(model.folder + "/raw." + name);
		FILE *file = std::fopen((model.folder + "/" + name).c_str(), "rb");
		std::string text;
		char block[1 << 16];
		size_t n;
		while ((n = std::fread(block, 1, sizeof block, file)) > 0)
			text.append(block, n);
		std::fclose(file);
		contents.push_back(text);
	}
	size_t bytes = 0;
	for (const std::string &text : contents)
		bytes += text.size();
	for (auto _ : state)
		for (size_t i = 0; i < names.size(); ++i)
		{
			int fd = open(names[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			for (size_t at = 0; at < contents[i].size(); at += 1 << 20)
			{
				size_t n = std::min<size_t>(1 << 20, contents[i].size() - at);
				if (write(fd, contents[i].data() + at, n) != static_cast<ssize_t>(n))
					state.SkipWithError("write failed");
			}
			close(fd);
		}
	state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
	state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Raw_Write_Same_Bytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
