// Running real MODFLOW builds on models the run module's translation writes: the head
// arrays read back from their binary file.
#pragma once

#include "tranfix.h"

#include "boundaries/well_ovr.h"
#include "core/units.h"
#include "platform/runwatch.h"
#include "translate/prjini.h"
#include "translate/sp_walk.h"
#include "translate/tran_drv.h"
#include "tests/core/childwait.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Skips the test when no engines are at hand.
#define NEED_ENGINES()                                                                                                 \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!std::getenv("GV_ENGINE_DIR") || !*std::getenv("GV_ENGINE_DIR"))                                           \
			GTEST_SKIP() << "GV_ENGINE_DIR is not set: the real-engine tests need a folder with mf96 and mf88";        \
	} while (0)

// A model and the run settings a translation reads, written by the run module's driver and
// run through the engine-run controller as a user's run is.
struct ENGINE_MODEL
{
	ENGINE_MODEL(int NC, int NR, int NL, double dx, double dz)
		: domain(new MODEL_DOMAIN(NC, NR, NL, 0.0, 0.0, 0.0, dx, dx, dz))
	{
		units.length = 0;
		units.time = 3;
		units.conductivity = 3; // m/d
		units.recharge = 2;     // m/d
		units.pumping_rate = 0; // m3/d
		for (int i = 0; i < NL; ++i)
			layer_types.Add(new LAYER_TYPE_ENTRY{0, i + 1});
		trpy.assign(static_cast<size_t>(NL), 1.0);
		storage.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		pcg.HCLOSE = 1e-6;
		pcg.RCLOSE = 1e-6;
		pcg.MXITER = 100;
		pcg.ITER1 = 50;
		sip.HCLOSE = 1e-6;
		sip.MXITER = 2000;
		sor.HCLOSE = 1e-6;
		sor.MXITER = 5000;
		sor.ACCL = 1.8;
		settings.run_modflow = 1;
		settings.engine_set = RUN_MODFLOW_BIT;
		settings.solver = SOLVER_PCG2;
		settings.run_type = TRANSIENT_RUN;
	}

	// Writes the packages, the name files, run.bat and the engine-run ini as the run
	// module's translation does; 0 after a failure.
	int Translate(const std::string &folder, int version)
	{
		int choice[6] = {version == 1 ? 1 : 2, 1, 1, 1, 1, 1};
		TRANSLATION_DRIVER driver;
		if (!driver.Read_Engines(std::string(GV_BIN_DIR) + "/"))
		{
			ADD_FAILURE() << "no engine.dat in " << GV_BIN_DIR;
			return 0;
		}
		RUN_DATA data;
		data.domain = domain.get();
		data.units = &units;
		data.conductivity = &conductivity;
		data.storage = &storage;
		data.recharge = &recharge;
		data.evapotranspiration = &evapotranspiration;
		data.wells = &wells;
		data.project_path = folder + "/site.gvf";
		data.program_folder = GV_BIN_DIR;
		data.engine_choice = choice;
		Sync_Output_Control(periods, records);
		EXPECT_EQ(driver.Check_Engines(settings, choice), "");
		PROJECT_INI_FILE ini(folder + "/site.ini", 1, std::string(GV_BIN_DIR) + "/");
		if (!driver.Translate_Model(settings, data, &ini, STATUS_LINES()))
		{
			ADD_FAILURE() << driver.Error_Text();
			return 0;
		}
		ini.Set_String("Versions", "ModFlow", version == 1 ? "MODFLOW 96" : "MODFLOW 88");
		ini.Set_Int("ModFlow", "Solver", settings.solver);
		return ini.Save();
	}

	void Steady()
	{
		settings.run_type = STEADY_STATE_RUN;
		Add_Periods(periods, {0, 1}, 1, 1.0);
	}
	void Layer_Heads(double head)
	{
		for (int i = 1; i <= domain->Layers(); ++i)
			layer_heads.Add(new LAYER_HEAD_ENTRY{i, head});
	}
	CELL *Cell(int k, int c, int r) { return domain->Cell(k, c, r); }

	std::unique_ptr<MODEL_DOMAIN> domain;
	MODEL_UNITS units;
	PROPERTY_LIST conductivity, storage, recharge, evapotranspiration;
	WELL_OVERLAY wells;
	RUN_SETTINGS settings;
	LAYER_TYPE_LIST &layer_types = settings.layer_types;
	std::vector<double> &trpy = settings.trpy;
	STRESS_PERIOD_LIST &periods = settings.stress_periods;
	OC_RECORD_LIST &records = settings.output_control;
	LAYER_HEAD_LIST &layer_heads = settings.layer_heads;
	PCG2_SETTINGS &pcg = settings.pcg;
	SIP_SETTINGS &sip = settings.sip;
	SOR_SETTINGS &sor = settings.sor;
};

// Runs the program folder's engine-run controller on the ini as gvdr does, and waits for
// it; its report, or -1 when it could not be started.
inline int Run_Engines(const std::string &ini)
{
	ENGINE_RUN_WATCH run;
	std::string why;
	std::string folder = ini.substr(0, ini.rfind('/'));
	if (!run.Start(std::string(GV_BIN_DIR) + "/cordo", ini, folder, &why))
	{
		ADD_FAILURE() << "cordo: " << why;
		return -1;
	}
	const auto deadline =
		std::chrono::steady_clock::now() + std::chrono::duration<double>(child_wait::ENGINE_SECONDS);
	while (run.Poll() == ENGINE_RUN_WATCH::RUN_PENDING && std::chrono::steady_clock::now() < deadline)
	{
		pollfd report{run.Descriptor(), POLLIN, 0};
		poll(&report, 1, 1000);
	}
	int result = run.Poll();
	// The watch reaps the controller once it has reported; one that lingers after its report,
	// or never reported, is waited for here, and killed at the limit.
	double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
	if (kill(run.Process(), 0) == 0 && child_wait::Wait(run.Process(), "cordo", std::max(left, 1.0)) == -1)
		return -1;
	return result;
}

// One array of a binary head file.
struct HEAD_ARRAY
{
	int step = 0, period = 0, layer = 0, columns = 0, rows = 0;
	std::string text;
	std::vector<float> values; // row by row, the engines' row 1 first
	float At(int column, int row) const { return values[static_cast<size_t>(row - 1) * columns + column - 1]; }
};

// The arrays of a head file written by a gfortran build (records framed by their lengths).
inline std::vector<HEAD_ARRAY> Read_Heads(const std::string &path)
{
	std::vector<HEAD_ARRAY> arrays;
	std::string bytes = Read_File(path);
	size_t at = 0;
	auto record = [&](std::string &payload) {
		if (at + 4 > bytes.size())
			return false;
		int32_t length;
		std::memcpy(&length, bytes.data() + at, 4);
		if (length < 0 || at + 8 + static_cast<size_t>(length) > bytes.size())
			return false;
		payload = bytes.substr(at + 4, static_cast<size_t>(length));
		at += 8 + static_cast<size_t>(length);
		return true;
	};
	std::string header, data;
	while (record(header) && header.size() == 44 && record(data))
	{
		HEAD_ARRAY array;
		int32_t ints[3];
		std::memcpy(&array.step, header.data(), 4);
		std::memcpy(&array.period, header.data() + 4, 4);
		array.text = header.substr(16, 16);
		std::memcpy(ints, header.data() + 32, 12);
		array.columns = ints[0];
		array.rows = ints[1];
		array.layer = ints[2];
		if (data.size() != static_cast<size_t>(array.columns) * array.rows * 4)
			break;
		array.values.resize(static_cast<size_t>(array.columns) * array.rows);
		std::memcpy(array.values.data(), data.data(), data.size());
		arrays.push_back(array);
	}
	return arrays;
}

// The last array of a layer in the head file, empty when there is none.
inline HEAD_ARRAY Last_Heads(const std::vector<HEAD_ARRAY> &arrays, int layer)
{
	HEAD_ARRAY last;
	for (const HEAD_ARRAY &array : arrays)
		if (array.layer == layer)
			last = array;
	return last;
}
