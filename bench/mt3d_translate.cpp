// The transport translation of a 500 by 500 model in ten layers as the run module makes it
// for MT3D96: basic transport (porosities, boundary array and starting concentrations from
// zones), advection, dispersion (a dispersivity zone per cell), source/sink mixing (the
// recharge concentrations) and the chemical reactions cell by cell, every array varying
// from cell to cell; beside a raw write of the same bytes to new files in 1 MiB blocks, in
// the same iteration.
#include "bench/anchor.h"
#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/dispset.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "translate/mt3dset.h"
#include "translate/tran_drv.h"
#include "transport/install.h"
#include "transport/trn_mod.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int NC = 500, NR = 500, NL = 10, ZONES = 100;

const char *const ENGINE_DAT = "1\nMODFLOW 96\nmf96\n1\nMODPATH 3\nmpath3\n1\nZone Budget\nzonebdgt\n1\nMT3D96\nmt3d96\n";

struct MODEL
{
	MODEL() : domain(NC, NR, NL, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0), chemistry(&units)
	{
		folder = (std::filesystem::temp_directory_path() / ("gv_bench_mt3d_" + std::to_string(getpid()))).string();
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
					cell->Set_S_Ref(zone);
					cell->Set_R_Ref(static_cast<int16_t>(zone));
					cell->Set_Disp_Ref(static_cast<int16_t>(zone));
					cell->Set_Init_Ref(static_cast<int16_t>(zone));
					cell->Set_Chrc_Ref(static_cast<int16_t>(zone));
				}
		for (int i = 1; i <= ZONES; ++i)
		{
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

	std::string folder;
	MODEL_DOMAIN domain;
	MODEL_UNITS units;
	PROPERTY_LIST storage, recharge, dispersivity, initial, reactions;
	DISPERSION_SETTINGS dispersion;
	CHEMICAL_REACTION_SETTINGS chemistry;
	RUN_SETTINGS settings;
	RUN_DATA data;
	int choice[6] = {1, 1, 1, 1, 1, 1};
	TRANSLATION_DRIVER driver;
};

MODEL &Model()
{
	static MODEL model;
	return model;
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

} // namespace
