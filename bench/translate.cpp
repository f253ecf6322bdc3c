// The array-heavy MODFLOW packages of a 500 by 500 model in ten layers (basic, block-centred
// flow, recharge, evapotranspiration), every array varying from cell to cell, beside a raw
// write of the same bytes in 1 MiB blocks, as dd writes them, in the same iteration (the
// goal: x_raw at most 2, half the raw throughput).
#include "bench/anchor.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "translate/bas_tran.h"
#include "translate/bcf2tran.h"
#include "translate/evp_tran.h"
#include "translate/rch_tran.h"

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

struct MODEL
{
	MODEL() : domain(NC, NR, NL, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0)
	{
		folder = (std::filesystem::temp_directory_path() / "gv_bench_translate").string();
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
		for (int i = 0; i < NL; ++i)
			layer_types.Add(new LAYER_TYPE_ENTRY{i == 0 ? 1 : 3, i + 1});
		trpy.assign(NL, 1.0);
		STRESS_PERIOD *sp = new STRESS_PERIOD;
		sp->Set_Start(0.0);
		sp->Set_Stop(365.0);
		periods.Add(sp);
		previous.file_name = "earlier.hds";
		previous.output_time = 1;
	}

	~MODEL() { std::filesystem::remove_all(folder); }

	// The four packages; the bytes written.
	size_t Translate()
	{
		std::string base = folder + "/site";
		HEAD_SOURCES sources;
		sources.previous = &heads;
		int iunit[40] = {11, 0, 0, 0, 15, 0, 0, 18, 0, 0, 0, 22, 23};
		PACKAGE_TRANSLATOR *writers[] = {
			new BAS_TRANSLATOR(&domain, &units, base + ".BAS", TRANSIENT_RUN, &periods, HEADS_PREVIOUS_RUN, nullptr,
			                   nullptr, iunit, &previous, -1, STATUS_LINES(), sources),
			new BCF2_TRANSLATOR(&domain, base + ".BCF", TRANSIENT_RUN, &conductivity, &storage, &layer_types,
			                    &rewetting, &units, 0, trpy.data(), -1, 0),
			new RCH_TRANSLATOR(&domain, base + ".RCH", TRANSIENT_RUN, &periods, RECHARGE_TOP_LAYER, &recharge, &units,
			                   -1, 0, 0),
			new EVT_TRANSLATOR(&domain, base + ".EVP", TRANSIENT_RUN, &periods, &evapotranspiration, &units, 0, -1, 0),
		};
		size_t bytes = 0;
		for (PACKAGE_TRANSLATOR *writer : writers)
		{
			if (!writer->Open() || !writer->Translate() || !writer->Close())
				std::fprintf(stderr, "%s\n", writer->Error_Text().c_str());
			bytes += std::filesystem::file_size(writer->File_Name());
			delete writer;
		}
		return bytes;
	}

	std::string folder;
	MODEL_DOMAIN domain;
	MODEL_UNITS units;
	PROPERTY_LIST conductivity, storage, recharge, evapotranspiration;
	LAYER_TYPE_LIST layer_types;
	std::vector<double> trpy;
	REWETTING_SETTINGS rewetting;
	STRESS_PERIOD_LIST periods;
	PREVIOUS_RUN previous;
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
	for (auto _ : state)
	{
		double start = anchor::Now();
		bytes = model.Translate();
		double work = anchor::Now() - start;
		state.PauseTiming();
		if (contents.empty())
			for (const char *extension : {".BAS", ".BCF", ".RCH", ".EVP"})
				contents.push_back(anchor::Contents(model.folder + "/site" + extension));
		double raw = 0.0;
		for (const std::string &text : contents)
			raw += anchor::Raw_Write(model.folder + "/raw", text);
		ratio.Add(work, raw);
		state.ResumeTiming();
	}
	state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
	ratio.Report(state, static_cast<double>(bytes) / 1e6);
}
BENCHMARK(BM_Translate_BAS_BCF_RCH_EVT)->Unit(benchmark::kMillisecond)->UseRealTime();

// MODFLOW-96 (GV_ENGINE_DIR) run on the files written: the name file, output control and
// solver beside the four packages. Answers the seconds of the run, or -1 when it failed.
double Run_MODFLOW96(const std::string &folder, const std::string &engine)
{
	std::ofstream(folder + "/site.nam") << "LIST 6 site.lst\nBAS 1 site.BAS\nBCF 11 site.BCF\nEVT 15 site.EVP\n"
	                                       "RCH 18 site.RCH\nOC 22 site.oc\nPCG 23 site.pcg\n";
	// Formats and units; then nothing saved in the ten steps of the one period (the flags
	// of every layer given once, and kept).
	std::string oc = "         0         0         0         0\n"
	                 "         0         0         0         0\n"
	                 "         0         0         0         0\n";
	for (int step = 1; step < 10; ++step)
		oc += "        -1         0         0         0\n";
	std::ofstream(folder + "/site.oc") << oc;
	std::ofstream(folder + "/site.pcg") << "        50        30         1\n"
	                                       "      0.01       1.0       1.0         0         0         0\n";
	int input[2];
	if (pipe(input) != 0)
		return -1.0;
	double start = anchor::Now();
	pid_t child = fork();
	if (child == 0)
	{
		// The engine reads the name file's name from its input, in the model's folder.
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
	const char name[] = "site.nam\n";
	ssize_t sent = write(input[1], name, sizeof name - 1);
	close(input[1]);
	int status = 0;
	waitpid(child, &status, 0);
	double seconds = anchor::Now() - start;
	return sent > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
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
	double translate = 0.0, engine = 0.0;
	for (auto _ : state)
	{
		double start = anchor::Now();
		model.Translate();
		translate = anchor::Now() - start;
		engine = Run_MODFLOW96(model.folder, std::string(engines) + "/mf96");
		if (engine <= 0.0)
		{
			std::string listing = anchor::Contents(model.folder + "/site.lst");
			std::fprintf(stderr, "%s\n", listing.substr(listing.size() > 2000 ? listing.size() - 2000 : 0).c_str());
			state.SkipWithError("MODFLOW-96 did not run the model");
		}
	}
	state.counters["translate_ms"] = translate * 1e3;
	state.counters["engine_ms"] = engine * 1e3;
	state.counters["percent_of_engine"] = engine > 0.0 ? 100.0 * translate / engine : 0.0;
}
BENCHMARK(BM_Translate_Against_MODFLOW96)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same bytes, written in 1 MiB blocks to files of the same names.
void BM_Raw_Write_Same_Bytes(benchmark::State &state)
{
	MODEL &model = Model();
	model.Translate();
	std::vector<std::string> contents;
	std::vector<std::string> names;
	for (const char *extension : {".BAS", ".BCF", ".RCH", ".EVP"})
	{
		names.push_back(model.folder + "/raw" + extension);
		FILE *file = std::fopen((model.folder + "/site" + extension).c_str(), "rb");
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
BENCHMARK(BM_Raw_Write_Same_Bytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
