// The basic transport file of a run with the project's concentration observation points, as
// the transport subsystem installs its writer: the records of the valid points in list order
// (those outside the grid or in a cell without transport left out), and a point above the
// model written with -1 and shown in the "MT3D Observation Point Translation Error" report.
#include "tests/translate/tranfix.h"

#include "boundaries/obs_list.h"
#include "core/cell.h"
#include "core/units.h"
#include "kit/kit_test.h"
#include "translate/mt3dset.h"
#include "translate/packages.h"
#include "translate/prjini.h"
#include "translate/tran_drv.h"
#include "transport/install.h"

namespace {

// What the report was asked for with, and a window standing for it.
struct REPORT
{
	std::string title;
	std::vector<std::string> points;
} report;

UIW_WINDOW *Report_Window(MODEL_DOMAIN *, INVALID_OBS_LIST *list, const char *title)
{
	report.title = title;
	for (INVALID_OBS *point = list->First(); point; point = list->Next())
		report.points.push_back(Gv_Format("%s %g %g %g kind %d", point->name.c_str(), point->x, point->y, point->z,
			point->kind));
	return new UIW_WINDOW(0, 0, 10, 5);
}

class TransportObservations : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		model = Domain(3, 2, 2); // 100 by 100 cells, layers of 10
		points.reset(new OBSERVATION_LIST(model.get(), OBSERVATION_LIST::CONCENTRATION));
		storage.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		for (int layer : {1, 2})
		{
			settings.layer_types.Add(new LAYER_TYPE_ENTRY{0, layer});
		}
		Add_Periods(periods, {0, 100}, 1, 1.0);
		settings.mt3d_basic._perlen = 100.0;
		data.domain = model.get();
		data.units = &units;
		data.storage = &storage;
		data.ask = [this](int request) -> void * {
			switch (request)
			{
			case OBSERVATION_LIST::CONCENTRATION_REQUEST:
				return static_cast<OBSERVATION_LIST *>(points.get());
			case RET_INITIAL_ZONES:
				return &initial;
			case RET_CONSTANT_PROPERTIES:
				return &constant;
			default:
				return nullptr;
			}
		};
		Install_Transport_Services();
		Set_Invalid_Obs_Window_Maker(Report_Window);
		report = REPORT();
	}
	void TearDown() override
	{
		Set_Invalid_Obs_Window_Maker(nullptr);
		TranslateTest::TearDown();
	}
	void Add(const char *name, double x, double y, double z)
	{
		OBS_POINT *point = new OBS_POINT;
		point->Set_Name(name);
		point->x = x;
		point->y = y;
		point->z = z;
		points->Locate(point);
		points->Add(point);
	}
	// The writer the run makes, run on the project's points; its answer.
	int Translate(std::string &error)
	{
		PACKAGE_MAKER maker = Set_Package_Maker(PACKAGE_FOR_MT3D, ".BT3", nullptr);
		Set_Package_Maker(PACKAGE_FOR_MT3D, ".BT3", maker);
		RUN_CONTEXT context(settings, data);
		context.model = model.get();
		context.units = &units;
		context.file = Path("site.BT3");
		context.run_type = TRANSIENT_RUN;
		context.periods = context.transport_periods = &periods;
		context.mt3d_version = 3;
		PROJECT_INI_FILE ini(Path("site.ini"), 1, Path(""));
		context.ini = &ini;
		std::unique_ptr<PACKAGE_TRANSLATOR> writer(maker(context));
		int done = writer->Open() && writer->Translate();
		writer->Close();
		error = writer->Error_Text();
		return done;
	}
	// The observation records: NOBS and NPROBS, then one line per point.
	std::vector<std::string> Records()
	{
		std::vector<std::string> lines = Lines(Read(Path("site.BT3")));
		size_t at = 0;
		while (at < lines.size() && lines[at].rfind("T         ", 0) != 0 && lines[at].rfind("F         ", 0) != 0)
			++at;
		// Back from the mass-balance record over the point records to NOBS.
		size_t first = at;
		while (first > 0 && lines[first - 1].size() == 30)
			--first;
		return std::vector<std::string>(lines.begin() + static_cast<long>(first) - 1, lines.begin() + static_cast<long>(at));
	}

	std::unique_ptr<MODEL_DOMAIN> model;
	std::unique_ptr<OBSERVATION_LIST> points;
	MODEL_UNITS units;
	PROPERTY_LIST storage, initial, constant;
	STRESS_PERIOD_LIST periods;
	RUN_SETTINGS settings;
	RUN_DATA data;
};

} // namespace

TEST_F(TransportObservations, TheValidPointsAreWrittenByTheirCellsInListOrder)
{
	model->Cell(0, 1, 1)->Set_Transport_Active(0);
	Add("TOP", 50, 50, 15);       // column 1, row 2 (from the north), layer 1 (the top)
	Add("NOTRANSPORT", 150, 150, 5); // a cell without transport: not listed
	Add("OUTSIDE", 500, 50, 5);   // beyond the last column line: not listed
	Add("BOTTOM", 250, 150, 5);   // column 3, row 1, layer 2
	std::string error;
	ASSERT_EQ(Translate(error), 1) << error;
	EXPECT_EQ(Records(), (std::vector<std::string>{"         2         1", "         1         2         1",
							 "         2         1         3"}));
	EXPECT_TRUE(report.points.empty());
}

TEST_F(TransportObservations, APointAboveTheModelIsWrittenAsNoneAndReported)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	KIT_TEST_APPLICATION app;
	Add("TOP", 50, 50, 15);
	Add("HIGH", 250, 150, 25);
	std::string error;
	EXPECT_EQ(Translate(error), 0);
	EXPECT_EQ(Records(), (std::vector<std::string>{"         2         1", "         1         2         1",
							 "        -1        -1        -1"}));
	EXPECT_EQ(report.title, "MT3D Observation Point Translation Error");
	EXPECT_EQ(report.points, (std::vector<std::string>{"HIGH 250 150 25 kind 2"}));
	// The report says all there is to say.
	EXPECT_EQ(error, "");
	app.Drain();
}
