// Calibration on the real engines (GV_ENGINE_DIR), through the real main window: a transient
// model of three periods with a well pumping in the second, run by MODFLOW-96 with the
// calibration package, whose calculated-versus-observed window follows Time Next and keeps
// the "Corrected" choice, and whose observation after the end of the run is named; a point
// observed within the run, held and marked extrapolated outside its observations on the map,
// in the scatter and in the statistics; and a column of steady flow with a transport run,
// whose one observed concentration is held to every frame and compared with the
// concentration then, and whose "Conc. vs. Time" graph draws what the transport engine wrote.
#include "transroad.h"

#include "tests/boundaries/obsfix.h"
#include "tests/boundaries/wellfix.h"
#include "tests/translate/tranfix.h"

#include "calibration/calb_pst.h"
#include "calibration/calbtime.h"
#include "calibration/calcxobs.h"
#include "calibration/clr_layr.h"
#include "calibration/clr_lbl.h"
#include "calibration/install.h"
#include "contour/cn_inst.h"
#include "contour/cn_serv.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "graphics/scrndev.h"
#include "properties/propdef.h"
#include "results/install.h"
#include "results/eqp_mod.h"
#include "results/out_mod.h"
#include "results/out_serv.h"
#include "translate/install.h"
#include "translate/md_data.h"
#include "translate/modf_mod.h"
#include "translate/packages.h"
#include "translate/runwin.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <poll.h>
#include <sstream>

namespace {

using Texts = std::vector<std::string>;

class CalibrationEngines : public TransportBoundaryRoad
{
protected:
	void SetUp() override
	{
		if (!std::getenv("GV_ENGINE_DIR"))
			GTEST_SKIP() << "GV_ENGINE_DIR is not set: the real engines are not run";
		TransportBoundaryRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Translate_Services();
		Install_Contour_Services();
		Install_Result_Services();
		Install_Calibration_Services();
		// The program folder holds the engine-run controller and the engine list.
		program = std::string(GV_BIN_DIR) + "/gvdr";
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		Set_Module_Maker(KIND_RUN, nullptr);
		Set_Module_Maker(KIND_CALB, nullptr);
		Set_Module_Maker(KIND_CCALB, nullptr);
		Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", nullptr);
		Set_Invalid_Obs_Window_Maker(nullptr);
		Set_Contour_Services(nullptr);
		Set_Labels_Layer_Maker(nullptr);
		Result_Services() = RESULT_SERVICES();
		for (int mode = 0; mode < POST_PROC_MODULE::MODES; ++mode)
			Set_Result_Module_Maker(mode, nullptr);
	}
	MODEL_DOMAIN *Model() { return window->Model_Domain(); }
	MODFLOW_TRANSLATOR_MODULE *Run_Module() { return dynamic_cast<MODFLOW_TRANSLATOR_MODULE *>(window->Slot(KIND_RUN)); }
	POST_PROC_MODULE *Results() { return dynamic_cast<POST_PROC_MODULE *>(window->Mode_Module(12)); }
	// Metres and days; K and storage of one zone each.
	void Set_Units_And_Properties(double K, double porosity)
	{
		MODEL_UNITS *units = Units();
		units->length = 0;
		units->time = 3;
		units->conductivity = 3; // m/d
		units->pumping_rate = 0; // m3/d
		units->mass = 0;
		units->concentration = 1;
		PROPERTY_LIST *conductivity = Ask(window, RET_K_PROPERTIES);
		conductivity->Clear();
		conductivity->Add(new K_PROPERTY(1, K, K, K));
		PROPERTY_LIST *storage = Ask(window, RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-4, 0.2, porosity, porosity));
	}
	// Run with the run type chosen, a confined layer, PCG2; "R&un" with the engines named.
	void Enter_Run(const char *run_type)
	{
		Put(12150);
		Put(10420); // "&Run"
		Press_In("RUN_TYPE_DIALOG", run_type);
		Press_In("RUN_TYPE_DIALOG", "&OK");
		ASSERT_EQ(window->Current_Mode(), 15);
		Run_Module()->Settings().layer_types.First()->type = 0;
		Put(12100); // "&Solver"
		Press_In("SOLVER_SELECTION_WINDOW", "PCG2");
		Press_In("SOLVER_SELECTION_WINDOW", "&OK");
		Press_In("PCG2_PARAMETERS_WINDOW", "&OK");
	}
	void Run(int transport, const char *result)
	{
		Put(12118); // "R&un"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		auto *select = static_cast<SELECT_MODEL_WINDOW *>(Front());
		if (!(select->Get_Selection() & RUN_MODFLOW_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Run MODFLOW");
		if (transport && !(select->Get_Selection() & RUN_MT3D_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Run MT3D");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
		for (const std::string &warning : Take_All_Warnings(app))
			ADD_FAILURE() << warning;
		for (int round = 0; round < 300 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
		ASSERT_TRUE(std::filesystem::exists(Path(result))) << Read_File(Path("site.runlog"));
	}
	// "&Output": the run's results.
	void Enter_Results()
	{
		Put(12150);
		Put(10410);
		ASSERT_NE(Results(), nullptr);
	}
	void Click_World(double x, double y)
	{
		SCREEN_DEVICE *device = window->Screen_Device();
		app->Click(window->Drawing_Manager(), static_cast<int>(std::lround(device->Map_X(x))),
			static_cast<int>(std::lround(device->Map_Y(y))));
		app->Drain();
	}
	void Press_Main(const char *text)
	{
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(window, text);
		ASSERT_NE(object, nullptr) << text;
		EXPECT_FALSE(object->woFlags & WOF_NON_SELECTABLE) << text;
		app->Click(object);
		app->Drain();
	}
	int Shown(const char *class_name)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
				return 1;
		return 0;
	}
	static std::vector<CALC_X_OBS_MARKER *> Markers(CALC_X_OBS_WINDOW *scatter)
	{
		std::vector<CALC_X_OBS_MARKER *> markers;
		for (GRAPHIC_OBJECT *object = scatter->Objects().First(); object; object = scatter->Objects().Next())
			if (auto *marker = dynamic_cast<CALC_X_OBS_MARKER *>(object))
				markers.push_back(marker);
		return markers;
	}
	OBS_POINT *Observe(OBSERVATION_LIST *points, const char *name, double x, double y, double z,
		std::vector<std::pair<double, double>> seen)
	{
		OBS_POINT *point = Add_Point(*points, name, x, y, z);
		for (const auto &o : seen)
			point->Set_Observation(o.first, o.second);
		return point;
	}
};

// The shortest text that reads back as the single-precision value, as "%20.10e" writes it.
std::string Single_Column(float value)
{
	char text[64];
	std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
	double shortest = 0.0;
	std::from_chars(text, end.ptr, shortest);
	return Gv_Format("%20.10e", shortest);
}

} // namespace

TEST_F(CalibrationEngines, TheHeadsWindowFollowsTheShownTimeAndAnObservationAfterTheRunIsNamed)
{
	// Ten by ten cells of 100 m, one layer 0..20; heads held at 20 and 18 in the west and
	// east columns; a well in the middle pumps in the second of three periods of 100 days.
	Start();
	Make_Model("site", {10, 0, 1000, 10, 0, 1000, 1, 0, 20});
	Set_Units_And_Properties(10.0, 0.25);
	for (int r = 0; r < 10; ++r)
	{
		Set_Condition(Model()->Cell(0, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 300, 20.0}});
		Set_Condition(Model()->Cell(0, 9, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 300, 18.0}});
	}
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	wells->Add_Well(Make_Well("W1", 450, 450, {{0, 20}}, {{0, 100, 0}, {100, 200, -800}, {200, 300, 0}}));
	OBSERVATION_LIST *points = Flow_Observations(window);
	ASSERT_NE(points, nullptr);
	Observe(points, "P1", 350, 450, 10, {{100, 19.0}, {200, 18.0}, {300, 19.1}});
	Observe(points, "P2", 750, 250, 10, {{100, 18.5}, {200, 18.6}, {300, 18.4}});
	// Observed from 200 on; its 400-day value lies after the 300-day run.
	Observe(points, "P3", 150, 850, 10, {{200, 19.5}, {400, 17.0}});
	Put(10206);

	Enter_Run("Transient");
	ASSERT_EQ(Run_Module()->Settings().stress_periods.Count(), 3);
	Run(0, "site.HDS");
	ASSERT_TRUE(std::filesystem::exists(Path("site.KPL")));

	// The heads of the run at the points, read from the head file itself.
	MF_DATA heads(Path("site.HDS").c_str(), 65536);
	ASSERT_TRUE(heads.Valid());
	ASSERT_EQ(heads.Times(), 3);
	std::vector<float> array(100);
	auto head = [&](const char *name, int t) {
		OBS_POINT *point = points->Find(name);
		CELL *cell = Model()->Find_Cell(point->x, point->y, point->z);
		heads.Get_XY(array.data(), 0, t);
		return array[static_cast<size_t>((9 - cell->Row()) * 10 + cell->Column())];
	};
	// Period 1: P3's first observation (200 days) held back to 100 days.
	double period_1 = ((head("P1", 1) - 19.0) + (head("P2", 1) - 18.5) + (head("P3", 1) - 19.5)) / 3;
	double period_2 = ((head("P1", 2) - 18.0) + (head("P2", 2) - 18.6) + (head("P3", 2) - 19.5)) / 3;
	EXPECT_GT(std::fabs(period_1 - period_2), 0.01); // the well makes them differ

	// The results name, once, the observation after the run.
	Enter_Results();
	Texts said = Take_All_Warnings(app);
	ASSERT_EQ(said.size(), 1u);
	EXPECT_NE(said[0].find("P3: the observation at 400 day lies after the end of the run (300 day); it counts only "
						   "through the observations interpolated to the output times"),
		std::string::npos)
		<< said[0];
	EXPECT_EQ(points->Find("P3")->observations.Count(), 2);

	Choose_Menu(app, window->Menu_Bar(), {"Cali&brate", "&Heads"});
	ASSERT_EQ(window->Current_Mode(), 22);
	auto *view = dynamic_cast<CALIB_POST_MODULE *>(Results()->Sub_Module(22));
	ASSERT_NE(view, nullptr);
	// Before any point is picked the time graph says what to do rather than show nothing.
	Press_Main("Head vs. Time");
	EXPECT_FALSE(Shown("CALIBTIME_WINDOW"));
	said = Take_All_Warnings(app);
	ASSERT_EQ(said.size(), 1u);
	EXPECT_EQ(said[0], "Head Vs. Time shows the observation points picked on the map, and none is picked: pick "
					   "them first with \"Select\".");
	for (const char *name : {"P1", "P2", "P3"})
		Click_World(points->Find(name)->x, points->Find(name)->y);

	Press_Main("Calc. vs. Obs.");
	auto *scatter = dynamic_cast<CALC_X_OBS_WINDOW *>(Front());
	ASSERT_NE(scatter, nullptr);
	EXPECT_NEAR(scatter->Mean_Error(), period_1, 1e-6);
	Texts shown = KIT_TEST_APPLICATION::Texts(scatter);
	EXPECT_NE(std::find(shown.begin(), shown.end(), "Period: 1"), shown.end());

	// Time Next: the map and the window move to period 2 together.
	app->Click(view->Next_Time_Button());
	app->Drain();
	EXPECT_EQ(Results()->Head_Time_Index(), 2);
	ASSERT_EQ(Front(), scatter);
	EXPECT_NEAR(scatter->Mean_Error(), period_2, 1e-6);
	shown = KIT_TEST_APPLICATION::Texts(scatter);
	EXPECT_NE(std::find(shown.begin(), shown.end(), "Period: 2"), shown.end());
	EXPECT_EQ(std::find(shown.begin(), shown.end(), "Period: 1"), shown.end());

	// The pairs exported as the engine wrote them, without single-precision noise.
	Press_Text(app, scatter, "&Export");
	Choose_File(app, Path("pairs.asc"));
	std::string pairs = Read_File(Path("pairs.asc"));
	EXPECT_NE(pairs.find(Gv_Format("%30s%20.10e", "P1", 18.0) + Single_Column(head("P1", 2))), std::string::npos)
		<< pairs;

	// "Corrected" holds through the window opened again.
	ASSERT_NE(scatter->Corrected_Button(), nullptr);
	app->Click(scatter->Corrected_Button());
	app->Drain();
	EXPECT_STREQ(scatter->Corrected_Button()->DataGet(), "Corrected");
	Press_Text(app, scatter, "&Close");
	Press_Main("Calc. vs. Obs.");
	scatter = dynamic_cast<CALC_X_OBS_WINDOW *>(Front());
	ASSERT_NE(scatter, nullptr);
	EXPECT_STREQ(scatter->Corrected_Button()->DataGet(), "Corrected");
	EXPECT_EQ(CXO_CALCULATOR::corrected, 1);
	Press_Text(app, scatter, "&Close");
	Put(12150);
	EXPECT_TRUE(Take_All_Warnings(app).empty());
}

TEST_F(CalibrationEngines, AConcentrationObservationIsHeldToEveryFrameOfASteadyFlowRun)
{
	// A column of 41 cells of 1 m (three rows), steady flow of 1 m/d, the inflow cells held at
	// a concentration of 1 mg/L; dispersivity 1 m, porosity 0.25.
	const int CELLS = 41;
	Start();
	Make_Model("site", {CELLS, 0, CELLS, 3, 0, 3, 1, 0, 1});
	Set_Units_And_Properties(10.0, 0.25);
	MT3D_MODULE *transport = Transport();
	for (int index : {0, 1})
	{
		CONST_CONC_PROPERTY *property = new CONST_CONC_PROPERTY;
		property->index = index;
		property->Add(new CONST_CONC_PERIOD(index, 1.0, 0.0, -1.0));
		transport->Constant_Properties().Add(property);
	}
	for (int r = 0; r < 3; ++r)
	{
		Set_Condition(Model()->Cell(0, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 11.0}});
		Set_Condition(Model()->Cell(0, CELLS - 1, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 10.0}});
		Model()->Cell(0, 0, r)->Set_Cncn_Ref(1);
	}
	transport->Dispersivity_Zones().Add(new DISPERSIVITY_PROPERTY(1, 1.0));
	// One concentration observed at 100 days, half way along the column.
	OBSERVATION_LIST *points = Concentration_Observations(window);
	ASSERT_NE(points, nullptr);
	Observe(points, "C20", 20.5, 1.5, 0.5, {{100, 0.8}});
	Put(10206);

	Enter_Run("Steady State");
	Tick_Save_FLO_File();
	// 100 days, the concentrations saved at 25, 50, 75 and 100.
	MT3D_BASIC_SETTINGS &basic = Run_Module()->Settings().mt3d_basic;
	basic._perlen = 100.0;
	basic._nprs = 4;
	basic._timprs = {25.0, 50.0, 75.0, 100.0};
	Run(1, "site.ucn");
	std::string obs = Read_File(Path("site.obs"));
	ASSERT_FALSE(obs.empty());

	// What the transport engine wrote at the point, time by time, and at 100 days.
	std::vector<std::pair<double, double>> written;
	std::istringstream lines(obs);
	std::string line;
	std::getline(lines, line);
	std::getline(lines, line);
	while (std::getline(lines, line))
	{
		int step = 0;
		double time = 0.0, value = 0.0;
		if (std::sscanf(line.c_str(), "%d %lf %lf", &step, &time, &value) == 3)
			written.push_back({time, value * 1000.0}); // kg/m3 to mg/L
	}
	ASSERT_GE(written.size(), 4u);
	double at_100 = -1.0;
	for (const auto &w : written)
		if (std::fabs(w.first - 100.0) < 1e-3)
			at_100 = w.second;
	ASSERT_GE(at_100, 0.0) << obs;
	EXPECT_GT(at_100, 0.1); // the front has passed the point

	Enter_Results();
	Take_All_Warnings(app);
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "MT3D &Concentration"});
	ASSERT_EQ(window->Current_Mode(), 23);
	auto *view = dynamic_cast<HEAD_RESULT_MODULE *>(Results()->Sub_Module(23));
	ASSERT_NE(view, nullptr);
	// The flow is steady, the transport is not: its graph in time is offered.
	EXPECT_FALSE(view->Versus_Time_Button()->woFlags & WOF_NON_SELECTABLE);
	Press_Main("Select");
	Press_Text(app, Front(), "Single");
	Click_World(20.5, 1.5);
	ASSERT_EQ(points->Find("C20")->selected, 1);

	Press_Main("Conc. vs. Time");
	auto *graph = dynamic_cast<CALIBTIME_WINDOW *>(Front());
	ASSERT_NE(graph, nullptr);
	EXPECT_STREQ(graph->Title_Text(), "Conc. Vs. Time");
	std::vector<std::pair<double, double>> drawn;
	for (GRAPHIC_OBJECT *object = graph->Objects().First(); object; object = graph->Objects().Next())
		if (auto *curve = dynamic_cast<POLYLINE_OBJECT *>(object); curve && curve->flags == 0x10000001)
			for (POINT_3D *p = curve->First(); p; p = curve->Next())
				drawn.push_back({p->x, p->y});
	// Every value drawn is one the engine wrote at that time (a long series is thinned).
	ASSERT_GE(drawn.size(), std::min<size_t>(written.size(), 100));
	for (const auto &d : drawn)
	{
		auto same = std::find_if(written.begin(), written.end(), [&](const std::pair<double, double> &w) {
			return std::fabs(w.first - d.first) <= 1e-5 * std::max(1.0, w.first) &&
				   std::fabs(w.second - d.second) <= 1e-6 * std::max(1.0, w.second);
		});
		EXPECT_NE(same, written.end()) << d.first << " " << d.second;
	}
	Press_Text(app, graph, "&Close");

	// The one observation is held to every frame and compared with the concentration then.
	auto at = [&](double t) {
		for (const auto &w : written)
			if (std::fabs(w.first - t) < 1e-3)
				return w.second;
		ADD_FAILURE() << "no value at " << t;
		return 0.0;
	};
	Press_Main("Calc. vs. Obs.");
	auto *scatter = dynamic_cast<CALC_X_OBS_WINDOW *>(Front());
	ASSERT_NE(scatter, nullptr);
	EXPECT_EQ(Results()->Conc_Time_Index(), 1);
	EXPECT_NEAR(scatter->Mean_Error(), at(25.0) - 0.8, 1e-6);
	for (int t = 2; t <= 4; ++t)
	{
		app->Click(view->Next_Time_Button());
		app->Drain();
		EXPECT_NEAR(scatter->Mean_Error(), at(25.0 * t) - 0.8, 1e-6) << t;
	}
	EXPECT_EQ(Results()->Conc_Time_Index(), 4);
	ASSERT_EQ(Front(), scatter);
	EXPECT_NEAR(scatter->Mean_Error(), at_100 - 0.8, 1e-6);
	Press_Text(app, scatter, "&Close");
	Put(12150);
}

TEST_F(CalibrationEngines, OutsideItsObservationsAPointIsHeldMarkedExtrapolatedAndComparedAtTheTimeShown)
{
	// Heads held at 20 and 18 in the west and east columns; a well pumps 400 m3/d from 5 to
	// 15 days and 800 from 15 to 25: the heads at 5, 15 and 25 days differ. One point is
	// observed at 10 and 20 days.
	Start();
	Make_Model("site", {10, 0, 1000, 10, 0, 1000, 1, 0, 20});
	Set_Units_And_Properties(10.0, 0.25);
	for (int r = 0; r < 10; ++r)
	{
		Set_Condition(Model()->Cell(0, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 25, 20.0}});
		Set_Condition(Model()->Cell(0, 9, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 25, 18.0}});
	}
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	wells->Add_Well(Make_Well("W1", 450, 450, {{0, 20}}, {{0, 5, 0}, {5, 15, -400}, {15, 25, -800}}));
	OBSERVATION_LIST *points = Flow_Observations(window);
	ASSERT_NE(points, nullptr);
	OBS_POINT *point = Observe(points, "P", 350, 450, 10, {{10, 19.0}, {20, 18.0}});
	Put(10206);
	Enter_Run("Transient");
	ASSERT_EQ(Run_Module()->Settings().stress_periods.Count(), 3);
	Run(0, "site.HDS");
	MF_DATA heads(Path("site.HDS").c_str(), 65536);
	ASSERT_TRUE(heads.Valid());
	ASSERT_EQ(heads.Times(), 3);
	std::vector<float> array(100);
	CELL *cell = Model()->Find_Cell(point->x, point->y, point->z);
	auto head = [&](int t) {
		heads.Get_XY(array.data(), 0, t);
		return static_cast<double>(array[static_cast<size_t>((9 - cell->Row()) * 10 + cell->Column())]);
	};
	ASSERT_GT(std::fabs(head(1) - head(3)), 0.01);

	Enter_Results();
	EXPECT_TRUE(Take_All_Warnings(app).empty());
	Choose_Menu(app, window->Menu_Bar(), {"Cali&brate", "&Heads"});
	auto *view = dynamic_cast<CALIB_POST_MODULE *>(Results()->Sub_Module(22));
	ASSERT_NE(view, nullptr);
	Click_World(point->x, point->y);
	ASSERT_EQ(point->selected, 1);
	Press_Main("Calc. vs. Obs.");
	auto *scatter = dynamic_cast<CALC_X_OBS_WINDOW *>(Front());
	ASSERT_NE(scatter, nullptr);
	auto *residuals = dynamic_cast<CALIBRATE_LAYER *>(window->Drawing_Manager()->Get_Layer("CalibResid Overlay"));
	ASSERT_NE(residuals, nullptr);
	// At 5 and 25 days the observation at 10 and at 20 is held and marked extrapolated (its
	// own marker); at 15 days the two are interpolated. Every value is that of the time shown.
	const struct
	{
		double observed;
		int extrapolated;
	} shown[] = {{19.0, 1}, {18.5, 0}, {18.0, 1}};
	for (int t = 1; t <= 3; ++t)
	{
		SCOPED_TRACE(t);
		if (t > 1)
		{
			app->Click(view->Next_Time_Button());
			app->Drain();
		}
		ASSERT_EQ(Results()->Head_Time_Index(), t);
		ASSERT_EQ(Front(), scatter);
		const double calculated = head(t), observed = shown[t - 1].observed;
		EXPECT_NEAR(scatter->Mean_Error(), calculated - observed, 1e-5);
		std::vector<CALC_X_OBS_MARKER *> markers = Markers(scatter);
		ASSERT_EQ(markers.size(), 1u);
		EXPECT_NEAR(markers[0]->x, observed, 1e-5); // the engine's times are single precision
		EXPECT_NEAR(markers[0]->y, calculated, 1e-6);
		EXPECT_EQ(markers[0]->marker, shown[t - 1].extrapolated ? 4 : 2);
		// The range after the change of time holds the pair.
		const WORLD_REGION &range = scatter->world_region;
		EXPECT_LT(range.x_min, observed);
		EXPECT_GT(range.x_max, observed);
		EXPECT_LT(range.y_min, calculated);
		EXPECT_GT(range.y_max, calculated);
		// The map label says the same.
		std::vector<std::string> labels;
		for (GRAPHIC_OBJECT *object = residuals->Objects()->First(); object; object = residuals->Objects()->Next())
			if (auto *label = dynamic_cast<CALC_OBS_LABEL *>(object))
				labels.push_back(std::string(label->Calculated_Text()) + "|" + label->Observed_Text());
		EXPECT_EQ(labels, (std::vector<std::string>{Gv_Format("Calc: %2.2f| Obs: %2.2f", calculated, observed)}));
	}

	// "Show extrapolated" off: only the 15-day pair counts, in the scatter and the statistics.
	app->Click(scatter->Extrapolated_Box());
	app->Drain();
	EXPECT_FALSE(scatter->Extrapolated_Box()->woStatus & WOS_SELECTED);
	EXPECT_EQ(scatter->Calculator()->Show_Extrapolated(), 0);
	EXPECT_EQ(scatter->Mean_Error(), 0.0);
	EXPECT_EQ(Markers(scatter).size(), 0u);
	app->Click(view->Previous_Time_Button());
	app->Drain();
	EXPECT_NEAR(scatter->Mean_Error(), head(2) - 18.5, 1e-5);
	app->Click(view->Previous_Time_Button());
	app->Drain();
	EXPECT_EQ(scatter->Mean_Error(), 0.0);
	EXPECT_FALSE(scatter->Extrapolated_Box()->woStatus & WOS_SELECTED);

	// The exported pairs carry the time they belong to.
	app->Click(view->Next_Time_Button());
	app->Drain();
	Press_Text(app, scatter, "&Export");
	Choose_File(app, Path("pairs.asc"));
	std::string pairs = Read_File(Path("pairs.asc"));
	std::istringstream table(pairs);
	std::string line, name;
	std::getline(table, line);
	EXPECT_EQ(line, Gv_Format("%30s%20s%20s%20s", "Observation Name", "Obs heads[m]", "Calc heads[m]", "Time"));
	double observed = 0, calculated = 0, time = 0;
	ASSERT_TRUE(table >> name >> observed >> calculated >> time) << pairs;
	EXPECT_EQ(name, "P");
	EXPECT_NEAR(observed, 18.5, 1e-5);
	EXPECT_NEAR(calculated, head(2), 1e-6);
	EXPECT_NEAR(time, 15.0, 1e-5);
	Press_Text(app, scatter, "&Close");
	Put(12150);
}
