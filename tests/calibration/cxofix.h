// The calculated-versus-observed calculator without a window: an owner that answers what the
// main window and the results module answer it (project path, output-time indices, units,
// the well model), output times of its own, and the engine files written by the test.
#pragma once

#include "tests/core/tempfolder.h"

#include "boundaries/obs_list.h"
#include "boundaries/well_ovr.h"
#include "calibration/cxo_calc.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "kit/ui_win.h"
#include "properties/propdef.h"
#include "results/cnt_base.h"
#include "results/requests.h"
#include "translate/runset.h"
#include "widgets/events.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The output times of a result file.
class TEST_TIMES : public RESULT_TIMES
{
public:
	// Takes the vector by value and moves it in, so a caller can pass a braced list.
	explicit TEST_TIMES(std::vector<float> times_) : times(std::move(times_)) {}
	int Times() override { return static_cast<int>(times.size()); }
	// Output times count from 1: with {10, 20}, Time(2) is 20, while Time(0) and Time(3) fall
	// outside and give 0.
	float Time(int t) override { return t >= 1 && t <= Times() ? times[static_cast<size_t>(t - 1)] : 0.0f; }
	int Stress_Period(int t) override { return t >= 1 && t <= Times() ? 1 : 0; }
	// Each output is its own step of a single stress period, so output 3 is period 1, step 3.
	int Time_Step(int t) override { return t >= 1 && t <= Times() ? t : 0; }
	std::vector<float> times;
};

// Answers with pointers to its own fields or with the pointers it holds, so a test changes an
// answer by setting a field. It deletes none of the objects it points to.
class CXO_OWNER : public UI_WINDOW_OBJECT
{
public:
	CXO_OWNER() : UI_WINDOW_OBJECT(0, 0, 0, 0) {}
	void *Information(INFO_REQUEST request, void *data, int id) override
	{
		switch (request)
		{
		case RET_PROJECT_PATH:
			return path.data();
		case RET_HEAD_TIME_INDEX:
		case RET_DDN_TIME_INDEX:
		case RET_CONC_TIME_INDEX:
			// The three result kinds share one index, so setting it moves them all together.
			return &time_index;
		case RET_MODEL_UNITS:
			return &units;
		case RET_MODEL_DOMAIN:
			return domain;
		case RET_WELL_OVERLAY:
			return wells;
		case RET_K_PROPERTIES:
			return conductivity;
		case RET_ANISOTROPY:
			// data() of an empty vector need not be null, so the absence of factors is answered
			// explicitly.
			return factors.empty() ? nullptr : factors.data();
		default:
			return UI_WINDOW_OBJECT::Information(request, data, id);
		}
	}
	std::string path;
	int time_index = 1;
	MODEL_UNITS units;
	MODEL_DOMAIN *domain = nullptr;
	WELL_OVERLAY *wells = nullptr;
	PROPERTY_LIST *conductivity = nullptr;
	std::vector<double> factors;
};

class CxoTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		domain.reset(new MODEL_DOMAIN(3, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0));
		points.reset(new OBSERVATION_LIST(domain.get(), OBSERVATION_LIST::FLOW));
		owner.path = Path("site.gvf");
		owner.domain = domain.get();
		// These are static and outlive a test; resetting them keeps one test's choice from
		// reaching the next.
		CXO_CALCULATOR::corrected = 0;
		CXO_CALCULATOR::fit_all = 1;
	}
	OBS_POINT *Point(const char *name, double x, double y, double z, std::vector<std::pair<double, double>> seen = {})
	{
		OBS_POINT *point = new OBS_POINT;
		point->Set_Name(name);
		point->x = x;
		point->y = y;
		point->z = z;
		for (auto &o : seen)
			point->Set_Observation(o.first, o.second);
		points->Locate(point);
		points->Add(point);
		return point;
	}
	// The run settings: periods {length, steps, multiplier} one after the other, the run type.
	void Run_Settings(std::vector<std::vector<double>> periods, int run_type = TRANSIENT_RUN)
	{
		// Periods are laid end to end from 0: {10, 1, 1} and {20, 2, 1} run 0..10 and 10..30. The
		// file shares its folder and base name with owner.path.
		RUN_SETTINGS settings;
		double start = 0.0;
		for (auto &p : periods)
		{
			STRESS_PERIOD *period = new STRESS_PERIOD;
			period->Set_Start(start);
			period->Set_Stop(start + p[0]);
			period->Set_Time_Steps(static_cast<int>(p[1]));
			period->Set_Multiplier(p[2]);
			settings.stress_periods.Add(period);
			start += p[0];
		}
		settings.run_type = run_type;
		// A failed save returns from this helper only; the calling test carries on.
		ASSERT_EQ(settings.Save(Path("site.gvr")), 1);
	}
	// 16-byte records {column, row, layer, value}.
	static std::string Records(const std::vector<float> &values, int column = 1, int row = 1, int layer = 1)
	{
		// Every value gets the same cell, in the machine's byte order: two values make 32 bytes.
		std::string bytes;
		for (float v : values)
		{
			int32_t ints[3] = {column, row, layer};
			bytes.append(reinterpret_cast<const char *>(ints), 12);
			bytes.append(reinterpret_cast<const char *>(&v), 4);
		}
		return bytes;
	}
	std::unique_ptr<CXO_CALCULATOR> Calculator(const char *extension, std::vector<float> times)
	{
		auto *calculator =
			new CXO_CALCULATOR(&owner, domain.get(), points.get(), nullptr, new TEST_TIMES(std::move(times)), extension);
		// Reading happens here, so the files, points and owner fields must be ready before the
		// call.
		calculator->Read_Data();
		return std::unique_ptr<CXO_CALCULATOR>(calculator);
	}

	// Members are destroyed in reverse order, so the points go before the domain they were built
	// on.
	std::unique_ptr<MODEL_DOMAIN> domain;
	std::unique_ptr<OBSERVATION_LIST> points;
	CXO_OWNER owner;
};
