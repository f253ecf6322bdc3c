// Targets of the engines' files of calculated values at the observation points: the head-
// versus-time file and the transport engine's observation file, each read for three valid
// points of a small model and then turned into statistics, scatter, series and labels.
#include "fuzz.h"

#include "boundaries/obs_list.h"
#include "calibration/cxo_calc.h"
#include "core/cube_def.h"
#include "core/gvexcept.h"
#include "core/units.h"
#include "results/cnt_base.h"
#include "results/requests.h"
#include "translate/runset.h"
#include "widgets/events.h"

namespace {

MODEL_DOMAIN &Model()
{
	static MODEL_DOMAIN model(3, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0);
	return model;
}

class TIMES : public RESULT_TIMES
{
public:
	int Times() override { return 3; }
	float Time(int t) override { return t >= 1 && t <= 3 ? 10.0f * static_cast<float>(t) : 0.0f; }
	int Stress_Period(int) override { return 1; }
	int Time_Step(int t) override { return t; }
};

class OWNER : public UI_WINDOW_OBJECT
{
public:
	OWNER() : UI_WINDOW_OBJECT(0, 0, 0, 0), path(Fuzz_Folder() + "site.gvf") {}
	void *Information(INFO_REQUEST request, void *data, int id) override
	{
		switch (request)
		{
		case RET_PROJECT_PATH:
			return path.data();
		case RET_HEAD_TIME_INDEX:
		case RET_CONC_TIME_INDEX:
			return &index;
		case RET_MODEL_UNITS:
			return &units;
		case RET_MODEL_DOMAIN:
			return &Model();
		default:
			return UI_WINDOW_OBJECT::Information(request, data, id);
		}
	}
	std::string path;
	int index = 2;
	MODEL_UNITS units;
};

// Reads the file of the extension for three points observed at 5 and 25, then uses what was
// read as the displays do.
void Read(const char *extension, int kind)
{
	OBSERVATION_LIST points(&Model(), kind);
	const double places[3][3] = {{50, 50, 15}, {150, 150, 5}, {250, 50, 15}};
	for (const auto &p : places)
	{
		OBS_POINT *point = new OBS_POINT;
		point->Set_Name("P");
		point->x = p[0];
		point->y = p[1];
		point->z = p[2];
		point->Set_Observation(5.0, 1.0);
		point->Set_Observation(25.0, 2.0);
		point->selected = 1;
		points.Locate(point);
		points.Add(point);
	}
	OWNER owner;
	CXO_CALCULATOR calculator(&owner, &Model(), &points, nullptr, new TIMES, extension);
	calculator.Read_Data();
	try
	{
		calculator.Retrieve_Data();
	}
	catch (const GV_EXCEPTION &)
	{
	}
	calculator.Interpolate_Observations();
	double mean, mean_abs, rms;
	calculator.Compute_Statistics(2, mean, mean_abs, rms);
	DLLIST<GRAPHIC_OBJECT> objects;
	calculator.Set_Objects(&objects);
	for (int display : {CXO_SCATTER, CXO_TIME_SERIES, CXO_LABELS})
	{
		calculator.Set_Display_Kind(display);
		calculator.Create_Objects();
	}
	calculator.Set_Objects(nullptr);
}

} // namespace

GV_FUZZ_TARGET(head_versus_time)
{
	// Two periods of one and two steps.
	static const int settings_written = [] {
		RUN_SETTINGS settings;
		for (double start : {0.0, 10.0})
		{
			STRESS_PERIOD *period = new STRESS_PERIOD;
			period->Set_Start(start);
			period->Set_Stop(start + 10.0);
			period->Set_Time_Steps(start == 0.0 ? 1 : 2);
			period->Set_Multiplier(1.5);
			settings.stress_periods.Add(period);
		}
		settings.run_type = TRANSIENT_RUN;
		return settings.Save(Fuzz_Folder() + "site.gvr");
	}();
	(void)settings_written;
	Fuzz_Write("site.KPL", data, size);
	Read(".KPL", OBSERVATION_LIST::FLOW);
	Fuzz_Write("site.DVT", data, size);
	Read(".DVT", OBSERVATION_LIST::FLOW);
	return 0;
}

GV_FUZZ_TARGET(transport_observations)
{
	Fuzz_Write("site.OBS", data, size);
	Read(".OBS", OBSERVATION_LIST::CONCENTRATION);
	return 0;
}
