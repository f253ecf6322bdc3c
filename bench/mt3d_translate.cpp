// The transport translation of a 500 by 500 model in ten layers as the run module makes it
// for MT3D96: basic transport (porosities, boundary array and starting concentrations from
// zones), advection, dispersion (a dispersivity zone per cell), source/sink mixing (the
// recharge concentrations) and the chemical reactions cell by cell, every array varying
// from cell to cell; beside a raw write of the same bytes to new files in 1 MiB blocks, in
// the same iteration. Beside it, the translation of a model with its flow against the run
// of the transport engine (mt3d-run of GV_ENGINE_DIR) on what it wrote.
#include "bench/anchor.h"
#include "tests/core/procwait.h"
#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/dispset.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "translate/bas_tran.h"
#include "translate/mt3dset.h"
#include "translate/runrec.h"
#include "translate/tran_drv.h"
#include "transport/install.h"
#include "transport/trn_mod.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int NL = 10, ZONES = 100;

const char *const ENGINE_DAT = "1\nMODFLOW 96\nmf96\n1\nMODPATH 3\nmpath3\n1\nZone Budget\nzonebdgt\n1\nMT3D96\nmt3d96\n";

// Heads of an earlier run, different in every cell: where the flow run starts.
class HEADS : public PREVIOUS_HEADS
{
public:
	explicit HEADS(int cells_) : cells(cells_) {}
	int Open(const char *) override { return 1; }
	int Get_XY(int, int position, float *values) override
	{
		for (int i = 0; i < cells; ++i)
			values[i] = 50.0f + position + 0.001f * static_cast<float>(i % 9973);
		return 1;
	}
	int cells;
};

// A square model of `side` cells a side in ten layers.
struct MODEL
{
	explicit MODEL(int side)
		: NC(side), NR(side), domain(side, side, NL, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0), chemistry(&units)
	{
		folder = (std::filesystem::temp_directory_path() /
		          ("gv_bench_mt3d_" + std::to_string(getpid()) + "_" + std::to_string(side)))
		             .string();
		std::filesystem::create_directories(folder);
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
					int zone = (c / 5 + r / 7 + k) % ZONES + 1;
					cell->Set_K_Ref(zone);
					cell->Set_S_Ref(zone);
					cell->Set_R_Ref(static_cast<int16_t>(zone));
					cell->Set_Disp_Ref(static_cast<int16_t>(zone));
					cell->Set_Init_Ref(static_cast<int16_t>(zone));
					cell->Set_Chrc_Ref(static_cast<int16_t>(zone));
				}
		for (int i = 1; i <= ZONES; ++i)
		{
			conductivity.Add(new K_PROPERTY(i, 0.5 * i, 0.5 * i, 0.05 * i));
			storage.Add(new STORAGE_PROPERTY(i, 1e-5 * i, 0.01 * i, 0.2 + 0.001 * i, 0.3 + 0.001 * i));
			RECHARGE_PROPERTY *zone = new RECHARGE_PROPERTY;
			zone->Add(new RECHARGE_PERIOD(i, 1e-4 * i, 0.0, 365.0));
			recharge.Add(zone);
			dispersivity.Add(new DISPERSIVITY_PROPERTY(i, 10.0 + 0.37 * i));
			initial.Add(new INIT_CONC_PROPERTY(i, 0.013 * i));
			reactions.Add(new CHEMICAL_REACTION_PROPERTY(i, 0.1 + 0.003 * i, 0.2 + 0.007 * i, 1700.0 + i,
			                                             1e-3 * i, 2e-4 * i));
		}
		for (int k = 0; k < NL; ++k)
		{
			dispersion.horizontal_ratio[k] = 0.1;
			dispersion.vertical_ratio[k] = 0.01;
			dispersion.diffusion[k] = 1e-9;
		}
		chemistry.sorption_type = 1;
		chemistry.decay = 1;
		chemistry.Update_Reaction_Flag();
		settings.run_mt3d = 1;
		// As the run module sets them before it translates: dispersion with dispersivity
		// zones, the reactions the chemistry asks for. mt3d.in then names every file written.
		settings.mt3d_basic._trnop[MT3D_BASIC_SETTINGS::DISPERSION] = 1;
		settings.mt3d_basic._trnop[MT3D_BASIC_SETTINGS::REACTION] = chemistry.reaction;
		settings.run_type = TRANSIENT_RUN;
		settings.mt3d_basic._perlen = 365.0;
		for (int i = 0; i < NL; ++i)
			settings.layer_types.Add(new LAYER_TYPE_ENTRY{i == 0 ? 1 : 3, i + 1});
		settings.stress_periods.Add(New_Stress_Period(0.0, 365.0, 10, 1.0));
		Install_Transport_Services();
		data.domain = &domain;
		data.units = &units;
		data.conductivity = &conductivity;
		data.storage = &storage;
		data.recharge = &recharge;
		data.project_path = folder + "/site.gvf";
		data.program_folder = folder + "/";
		data.engine_choice = choice;
		data.ask = [this](int request) -> void * {
			switch (request)
			{
			case RET_DISPERSIVITY_ZONES:
				return &dispersivity;
			case RET_DISPERSION_SETTINGS:
				return &dispersion;
			case RET_CHEMICAL_SETTINGS:
				return &chemistry;
			case RET_CHEMICAL_ZONES:
				return &reactions;
			case RET_INITIAL_ZONES:
				return &initial;
			default:
				return nullptr;
			}
		};
		std::ofstream(folder + "/engine.dat") << ENGINE_DAT;
		driver.Read_Engines(folder + "/");
	}

	// GV_BENCH_KEEP set keeps the files, to compare the bytes of two builds.
	~MODEL()
	{
		if (!std::getenv("GV_BENCH_KEEP"))
			std::filesystem::remove_all(folder);
	}

	// The files the translation wrote and their bytes.
	std::vector<std::string> Files() const
	{
		std::vector<std::string> files;
		for (const char *extension : {".BT3", ".AD3", ".DP3", ".SS3", ".RC3"})
			if (std::filesystem::exists(folder + "/site" + extension))
				files.push_back(std::string("site") + extension);
		return files;
	}
	// Writes out the files (named with the prefix) that are still in the page cache.
	void Settle(const std::string &prefix) const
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
	size_t Translate()
	{
		if (!driver.Translate_Model(settings, data, nullptr, STATUS_LINES()))
			std::fprintf(stderr, "%s\n", driver.Error_Text().c_str());
		size_t bytes = 0;
		for (const std::string &file : Files())
			bytes += std::filesystem::file_size(folder + "/" + file);
		return bytes;
	}

	const int NC, NR;
	std::string folder;
	MODEL_DOMAIN domain;
	MODEL_UNITS units;
	PROPERTY_LIST conductivity, storage, recharge, dispersivity, initial, reactions;
	DISPERSION_SETTINGS dispersion;
	CHEMICAL_REACTION_SETTINGS chemistry;
	RUN_SETTINGS settings;
	RUN_DATA data;
	int choice[6] = {1, 1, 1, 1, 1, 1};
	TRANSLATION_DRIVER driver;
	HEADS heads{NC * NR};
};

MODEL &Model(int side = 500)
{
	static std::map<int, std::unique_ptr<MODEL>> models;
	std::unique_ptr<MODEL> &model = models[side];
	if (!model)
		model = std::make_unique<MODEL>(side);
	return *model;
}

void BM_Translate_MT3D96_500x500x10(benchmark::State &state)
{
	MODEL &model = Model();
	size_t bytes = 0;
	anchor::RATIO ratio;
	std::vector<std::string> files, contents;
	// One translation and one raw write before the timed ones: neither is the process's first.
	model.Translate();
	files = model.Files();
	for (const std::string &file : files)
		contents.push_back(anchor::Contents(model.folder + "/" + file));
	std::string named = anchor::Contents(model.folder + "/mt3d.in");
	bool listed = true;
	for (const std::string &file : files)
		listed = listed && named.find(file + "\n") != std::string::npos;
	if (files.size() != 5)
		state.SkipWithError("not every transport file was written");
	else if (!listed)
		state.SkipWithError("mt3d.in leaves out a file the translation wrote");
	for (size_t i = 0; i < contents.size(); ++i)
		anchor::Raw_Write(model.folder + "/raw." + files[i], contents[i]);
	for (auto _ : state)
	{
		// Both write over files of an earlier iteration once those are on disk.
		state.PauseTiming();
		model.Settle("");
		model.Settle("raw.");
		state.ResumeTiming();
		anchor::TIMES start = anchor::Stamp();
		bytes = model.Translate();
		anchor::TIMES work = anchor::Since(start);
		state.PauseTiming();
		anchor::TIMES raw;
		for (size_t i = 0; i < contents.size(); ++i)
		{
			std::filesystem::remove(model.folder + "/raw." + files[i]);
			raw += anchor::Raw_Write(model.folder + "/raw." + files[i], contents[i]);
		}
		ratio.Add(work, raw);
		state.ResumeTiming();
	}
	state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
	ratio.Report(state, static_cast<double>(bytes) / 1e6);
}
// Ten iterations a repetition: a median of ten ratios, not one.
BENCHMARK(BM_Translate_MT3D96_500x500x10)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(10);

// The longest an engine may run on a busy machine before it is killed.
constexpr double ENGINE_LIMIT = 3600;

// The program arguments[0] run in the folder (no shell), its input empty and its output and
// errors into `log`: its wall and processor seconds, the latter those of the program and of
// the programs it waited for. Wall -1 when it failed; `report` says why when it was killed
// at its limit.
anchor::TIMES Run_Engine(const std::vector<std::string> &arguments, const std::string &folder, const std::string &log,
                         std::string *report)
{
	double start = anchor::Now(), start_cpu = anchor::Children_Processor();
	pid_t child = child_wait::Start(arguments, folder, "/dev/null", log);
	int status = child < 0 ? -1 : child_wait::Wait_Or_Kill(child, arguments[0], ENGINE_LIMIT, report);
	anchor::TIMES run{anchor::Now() - start, anchor::Children_Processor() - start_cpu};
	if (child_wait::Exit_Code(status) != 0)
		run.wall = -1.0;
	return run;
}

// The last lines of a file, to say why an engine stopped.
std::string Tail(const std::string &path)
{
	std::string text = anchor::Contents(path);
	return text.substr(text.size() > 1500 ? text.size() - 1500 : 0);
}

// The transport translation of a model beside the transport engine's run of what it wrote
// (mt3d-run, MT3D-USGS on the MT3D96 input), in the same run: the translation's share of the
// engine's time, in wall and in processor time (the goal: under 2 %). The flow the engine
// reads comes from one MODFLOW-96 run of the same model before the timing. The translation's
// time is the median of five warm ones over files already on disk, as in the row above.
void BM_Translate_MT3D96_Against_MT3D_Run(benchmark::State &state)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines)
	{
		state.SkipWithError("engine not built: GV_ENGINE_DIR is not set, mt3d-run is not run");
		return;
	}
	const std::string mf96 = std::string(engines) + "/mf96", mt3d = std::string(engines) + "/mt3d-run";
	for (const std::string &engine : {mf96, mt3d})
		if (access(engine.c_str(), X_OK) != 0)
		{
			state.SkipWithError(("engine not built: no " + engine).c_str());
			return;
		}
	MODEL &model = Model(static_cast<int>(state.range(0)));
	RUN_SETTINGS &settings = model.settings;
	settings.run_modflow = 1;
	settings.flow_link = 1;
	settings.solver = SOLVER_PCG2;
	settings.pcg.MXITER = 50;
	settings.pcg.ITER1 = 30;
	settings.pcg.RCLOSE = 1.0;
	settings.recharge_option = RECHARGE_TOP_LAYER;
	settings.trpy.assign(NL, 1.0);
	settings.head_option = HEADS_PREVIOUS_RUN;
	settings.ch_bin.file_name = "earlier.hds";
	settings.ch_bin.output_time = 1;
	model.data.head_sources.previous = &model.heads;
	// As a real model does: the heads of each of the ten steps saved, the budget at the end.
	if (!settings.output_control.First())
		for (int step = 1; step <= 10; ++step)
			settings.output_control.Add(new OC_RECORD(0, 1, step, 0, 0, step == 10, 0, 1, 0));
	std::string report;
	model.Translate();
	anchor::TIMES flow = Run_Engine({mf96}, model.folder, model.folder + "/mf96.log", &report);
	settings.run_modflow = 0;
	if (flow.wall <= 0.0 || !std::filesystem::exists(model.folder + "/site.FLO"))
	{
		std::fprintf(stderr, "%s\n%s\n", report.c_str(), Tail(model.folder + "/site.LST").c_str());
		state.SkipWithError(report.empty() ? "MODFLOW-96 did not run the flow of the model" : report.c_str());
		return;
	}
	model.Translate();
	anchor::TIMES translate, engine;
	for (auto _ : state)
	{
		std::vector<double> walls, cpus;
		for (int i = 0; i < 5; ++i)
		{
			model.Settle("");
			anchor::TIMES start = anchor::Stamp();
			model.Translate();
			anchor::TIMES one = anchor::Since(start);
			walls.push_back(one.wall);
			cpus.push_back(one.cpu);
		}
		std::sort(walls.begin(), walls.end());
		std::sort(cpus.begin(), cpus.end());
		translate = anchor::TIMES{walls[walls.size() / 2], cpus[cpus.size() / 2]};
		engine = Run_Engine({mt3d}, model.folder, model.folder + "/mt3d-run.log", &report);
		if (engine.wall <= 0.0)
		{
			std::fprintf(stderr, "%s\n%s\n%s\n", report.c_str(), Tail(model.folder + "/mt3d-run.log").c_str(),
			             Tail(model.folder + "/site.ot").c_str());
			state.SkipWithError(report.empty() ? "mt3d-run did not run the model" : report.c_str());
			return;
		}
	}
	state.counters["translate_ms"] = translate.wall * 1e3;
	state.counters["engine_ms"] = engine.wall * 1e3;
	state.counters["percent_of_engine"] = 100.0 * translate.wall / engine.wall;
	state.counters["translate_cpu_ms"] = translate.cpu * 1e3;
	state.counters["engine_cpu_ms"] = engine.cpu * 1e3;
	state.counters["percent_of_engine_cpu"] = engine.cpu > 0.0 ? 100.0 * translate.cpu / engine.cpu : 0.0;
}
// One engine run a repetition: it takes minutes.
BENCHMARK(BM_Translate_MT3D96_Against_MT3D_Run)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

} // namespace
