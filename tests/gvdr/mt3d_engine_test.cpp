// The transport run on the real engines (GV_ENGINE_DIR): a column of 101 cells of 1 m made in
// the program, steady flow of 1 m/d between constant heads, a constant concentration at the
// inflow cell, longitudinal dispersivity 1 m and porosity 0.25, translated and run from the
// run section, compared at 50 days with the Ogata-Banks solution for each advection scheme
// and with linear sorption, and contoured by the results view.
#include "transroad.h"

#include "tests/translate/tranfix.h"

#include "contour/cn_inst.h"
#include "core/cell.h"
#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "properties/propdef.h"
#include "results/install.h"
#include "results/out_mod.h"
#include "results/out_serv.h"
#include "contour/cn_serv.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "shell/mainwin.h"
#include "translate/install.h"
#include "translate/md_data.h"
#include "translate/modf_mod.h"
#include "translate/runwin.h"
#include "transport/outwin.h"
#include "widgets/events.h"

#include "tests/boundaries/wellfix.h"

#include "boundaries/well_ovr.h"
#include "platform/runwatch.h"

#include <regex>
#include <sstream>
#include <cmath>
#include <poll.h>

namespace {

const int CELLS = 101;
const double VELOCITY = 1.0, DISPERSIVITY = 1.0, POROSITY = 0.25, TIME = 50.0;

// C/C0 of the Ogata-Banks solution at distance x from the inflow and time t, for a
// retardation factor R.
double Ogata_Banks(double x, double t, double R)
{
	double v = VELOCITY / R, D = DISPERSIVITY * VELOCITY / R;
	double s = 2.0 * std::sqrt(D * t);
	return 0.5 * (std::erfc((x - v * t) / s) + std::exp(std::min(VELOCITY * x / (DISPERSIVITY * VELOCITY), 700.0)) *
													std::erfc((x + v * t) / s));
}

class TransportEngines : public TransportBoundaryRoad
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
		// The program folder holds the engine-run controller and the engine list.
		program = std::string(GV_BIN_DIR) + "/gvdr";
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		Set_Module_Maker(KIND_RUN, nullptr);
		Set_Contour_Services(nullptr);
		Set_Labels_Layer_Maker(nullptr);
		Result_Services() = RESULT_SERVICES();
		for (int mode = 0; mode < POST_PROC_MODULE::MODES; ++mode)
			Set_Result_Module_Maker(mode, nullptr);
	}
	template <class T> T *Ask(REQUEST<T> request) { return ::Ask(window, request); }
	MODEL_DOMAIN *Model() { return window->Model_Domain(); }
	MODFLOW_TRANSLATOR_MODULE *Run_Module() { return dynamic_cast<MODFLOW_TRANSLATOR_MODULE *>(window->Slot(KIND_RUN)); }

	// Three rows of 101 cells of 1 m, one layer 1 m thick: the rows only widen the column for
	// the contours.
	void Make_Column()
	{
		Start();
		Make_Model("column", {CELLS, 0, CELLS, 3, 0, 3, 1, 0, 1});
		MODEL_UNITS *units = Ask<MODEL_UNITS>(RET_MODEL_UNITS);
		units->length = 0;
		units->time = 3;
		units->conductivity = 3; // m/d
		units->mass = 0;
		units->concentration = 1;
		// K i / n = 1 m/d with a gradient of 0.01.
		double K = VELOCITY * POROSITY / 0.01;
		PROPERTY_LIST *conductivity = Ask<PROPERTY_LIST>(RET_K_PROPERTIES);
		conductivity->Clear();
		conductivity->Add(new K_PROPERTY(1, K, K, K));
		PROPERTY_LIST *storage = Ask<PROPERTY_LIST>(RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, POROSITY, POROSITY));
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
		transport->Dispersivity_Zones().Add(new DISPERSIVITY_PROPERTY(1, DISPERSIVITY));
	}
	// The run section; the run type is asked the first time only.
	void Enter_Run()
	{
		Put(12150);
		Put(10420);
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
		{
			Press_In("RUN_TYPE_DIALOG", "Steady State");
			Press_In("RUN_TYPE_DIALOG", "&OK");
		}
		ASSERT_EQ(window->Current_Mode(), 15);
		// A confined layer: its transmissivity is K times its thickness.
		Run_Module()->Settings().layer_types.First()->type = 0;
		Tick_Save_FLO_File();
	}
	// In the run section: a solver MODFLOW-96 reads, the scheme chosen in "Advection
	// Parameters" and the simulation time in "Output & Time step control" (with a maximum
	// step and number of steps when asked).
	void Set_Transport(const char *scheme, double time, int steps = 0, double step = 0.0)
	{
		Put(12100); // "&Solver"
		Press_In("SOLVER_SELECTION_WINDOW", "PCG2");
		Press_In("SOLVER_SELECTION_WINDOW", "&OK");
		Press_In("PCG2_PARAMETERS_WINDOW", "&OK");
		Put(14133);
		Put(24050);
		Press_In("ADVECTION_WINDOW", scheme);
		Press_In("ADVECTION_WINDOW", "&OK");
		Put(14134);
		ASSERT_STREQ(Front()->ClassName(), "OUTPUT_TIME_STEP_WINDOW");
		auto *output = static_cast<OUTPUT_TIME_STEP_WINDOW *>(Front());
		Type_Into(output->Time_Field(), time);
		if (steps)
			Type_Into(output->Steps_Field(), steps);
		if (step > 0.0)
		{
			Press_In("OUTPUT_TIME_STEP_WINDOW", "Specify max stepsize:");
			Take_Wrapped_Warnings();
			Type_Into(output->Step_Field(), step);
		}
		Press_In("OUTPUT_TIME_STEP_WINDOW", "&OK");
	}
	void Take_Wrapped_Warnings()
	{
		std::vector<UIW_WINDOW *> shown;
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "WRAPPED_WARNING_WINDOW")
				shown.push_back(static_cast<UIW_WINDOW *>(object));
		for (UIW_WINDOW *warning : shown)
			app->windowManager->Close(warning);
		app->Drain();
	}
	// "R&un" with MODFLOW and MT3D; waits for the engine run. Answers the warnings of the
	// translation.
	std::vector<std::string> Run_Engines()
	{
		Put(12118); // "R&un"
		EXPECT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		auto *select = dynamic_cast<SELECT_MODEL_WINDOW *>(Front());
		if (!select)
			return {};
		if (!(select->Get_Selection() & RUN_MODFLOW_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Run MODFLOW");
		if (!(select->Get_Selection() & RUN_MT3D_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Run MT3D");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
		std::vector<std::string> shown = Take_Warnings(app);
		for (int round = 0; round < 300 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
		// A short run may end while the translation's warnings are still up: the run's own
		// warnings carry their engine's tag ("MT3D186: ...") and are kept apart.
		for (const std::string &warning : Take_Warnings(app))
			shown.push_back(warning);
		std::vector<std::string> warnings;
		run_end_warnings.clear();
		static const std::regex tagged("^[A-Z0-9]+: .*");
		// A box says each thing of its event on a line of its own.
		for (const std::string &box : shown)
		{
			std::stringstream lines(box);
			for (std::string warning; std::getline(lines, warning);)
				(std::regex_match(warning, tagged) ? run_end_warnings : warnings).push_back(warning);
		}
		return warnings;
	}
	std::vector<std::string> run_end_warnings; // those the last Run_Engines met at the run's end
	// The scheme chosen in "Advection Parameters", 50 days in "Output & Time step control",
	// then "R&un" with MODFLOW and MT3D; waits for the engine run.
	void Run_Scheme(const char *scheme)
	{
		Enter_Run();
		Set_Transport(scheme, TIME);
		std::filesystem::remove(Path("column.ucn"));
		for (const std::string &warning : Run_Engines())
			ADD_FAILURE() << warning;
		ASSERT_TRUE(std::filesystem::exists(Path("column.ucn"))) << Read_File(Path("column.runlog"));
	}
	// The largest difference of C/C0 from the Ogata-Banks solution at the last output time,
	// along the middle row between the inflow and the outflow cells.
	double Largest_Error(double retardation)
	{
		MT_DATA results(Path("column.ucn").c_str(), 65536);
		EXPECT_TRUE(results.Valid());
		EXPECT_EQ(results.Columns(), CELLS);
		int last = results.Times();
		EXPECT_NEAR(results.Time(last), TIME, 1e-3);
		std::vector<float> values(static_cast<size_t>(CELLS) * 3);
		EXPECT_TRUE(results.Get_XY(values.data(), 0, last));
		const double C0 = 1e-3; // 1 mg/L in kg/m3
		double largest = 0.0;
		for (int j = 1; j < CELLS - 1; ++j)
			largest = std::max(largest, std::fabs(values[static_cast<size_t>(CELLS) + j] / C0 -
												 Ogata_Banks(j, TIME, retardation)));
		return largest;
	}
};

TEST_F(TransportEngines, AColumnFollowsOgataBanksAndIsContoured)
{
	Make_Column();
	struct
	{
		const char *scheme;
		double tolerance;
	} cases[] = {
		// Upstream differences spread the front (numerical dispersion) by up to 0.086.
		{"Upstream Finite Difference", 0.1},
		{"Method of Characteristics (MOC)", 0.02},
		{"Modified MOC (MMOC)", 0.02},
		{"Hybrid MOC/MMOC (HMOC)", 0.02},
	};
	for (auto &c : cases)
	{
		Run_Scheme(c.scheme);
		if (HasFatalFailure())
			return;
		double error = Largest_Error(1.0);
		EXPECT_LT(error, c.tolerance) << c.scheme;
		std::printf("%s: largest |C/C0 - Ogata-Banks| %.4f at %g days\n", c.scheme, error, TIME);
	}

	// The results view contours the run's concentrations. The run type was asked once, on
	// the first entry into the run section: not again on the way.
	auto run_type_asked = [this]() {
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "RUN_TYPE_DIALOG")
				return true;
		return false;
	};
	Put(12150);
	Put(10410); // "&Output"
	EXPECT_FALSE(run_type_asked());
	DRAWING_MANAGER *map = window->Drawing_Manager();
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "MT3D &Concentration"});
	EXPECT_EQ(window->Current_Mode(), 23);
	EXPECT_FALSE(run_type_asked());
	Press("Options");
	ASSERT_NE(std::string(Front()->ClassName()), "MAIN_WINDOW");
	Press_In(Front()->ClassName(), "&OK");
	EXPECT_FALSE(run_type_asked());
	DRAWING_LAYER *layer = map->Get_Layer("Concentration Overlay");
	ASSERT_NE(layer, nullptr);
	EXPECT_TRUE(layer->Visible());
	GDI_BITMAP *bitmap = map->Offscreen_Bitmap();
	int contour_pixels = 0;
	for (int y = 0; bitmap && y < bitmap->Height(); ++y)
		for (int x = 0; x < bitmap->Width(); ++x)
			contour_pixels += bitmap->Pixel(x, y) == 0x800000; // colour 4
	EXPECT_GT(contour_pixels, 0);
	Put(12150);
}

TEST_F(TransportEngines, AfterAFailedTransportRunTheEarlierConcentrationsAreNotShownAsItsOwn)
{
	// A run that did its work, then one that stops on its step limit (ten steps of at most a
	// day for 50 days).
	Make_Column();
	Run_Scheme("Upstream Finite Difference");
	if (HasFatalFailure())
		return;
	std::string earlier = Read_File(Path("column.ucn"));
	Enter_Run();
	Set_Transport("Upstream Finite Difference", TIME, 10, 1.0);
	Run_Engines();
	EXPECT_EQ(Gv_Last_Line(Path("column.runlog")).rfind("RUN FAILED: mt3d-run: NUMBER OF TRANSPORT STEPS", 0), 0u)
		<< Gv_Last_Line(Path("column.runlog"));
	// The earlier run's file stays as it was; what the failed engine wrote is gone.
	EXPECT_EQ(Read_File(Path("column.ucn")), earlier);
	for (const char *left : {"MT3D001.UCN", "MT3D001.OBS", "MT3D001.MAS", "mt3d.ucn", "mt3d.obs", "mt3d.mas"})
		EXPECT_EQ(Gv_Find_File(Path(left)), "") << left;

	// Output shows the heads; the concentration views refuse, saying why.
	Put(12150);
	Put(10410); // "&Output"
	Take_Warnings(app);
	ASSERT_EQ(window->Current_Mode(), 16);
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "MT3D &Concentration"});
	EXPECT_EQ(window->Current_Mode(), 16);
	std::vector<std::string> said = Take_Warnings(app);
	ASSERT_EQ(said.size(), 1u);
	EXPECT_EQ(said[0].rfind("The concentrations are not shown: the transport run failed: mt3d-run: NUMBER OF "
							"TRANSPORT STEPS",
				  0),
		0u)
		<< said[0];
	DRAWING_LAYER *layer = window->Drawing_Manager()->Get_Layer("Concentration Overlay");
	EXPECT_TRUE(layer == nullptr || !layer->Visible());
	Put(12150);
}

TEST_F(TransportEngines, LinearSorptionHalvesTheFrontsSpeed)
{
	Make_Column();
	// R = 1 + bulk density x Kd / porosity = 2.
	CHEMICAL_REACTION_SETTINGS &chemistry = Transport()->Chemistry();
	chemistry.sorption_type = CHEMICAL_REACTION_SETTINGS::LINEAR;
	chemistry.Update_Reaction_Flag();
	PROPERTY_LIST &zones = Transport()->Chemical_Zones();
	for (PROPERTY_DEFINITION *zone = zones.First(); zone; zone = zones.Next())
	{
		auto *record = static_cast<CHEMICAL_REACTION_PROPERTY *>(zone);
		record->first_sorption = POROSITY / record->bulk_density;
	}
	Run_Scheme("Method of Characteristics (MOC)");
	double error = Largest_Error(2.0);
	EXPECT_LT(error, 0.06);
	std::printf("linear sorption, R = 2: largest |C/C0 - Ogata-Banks| %.4f at %g days\n", error, TIME);
	Put(12150);
}

// The plume in two dimensions: 21 x 21 cells of 10 m, one layer 10 m thick, steady flow from
// a head of 11 m on the left column to 10 m on the right, and an injection well of 10 m3/d in
// the middle cell whose point source brings 100 mg/L, over a transport run of 40000 days. The
// engine's mass budget then counts what the source brought.
class PlumeEngines : public TransportEngines
{
protected:
	static constexpr double RATE = 10.0, CONCENTRATION = 100.0, RUN_TIME = 40000.0;
	// Transport steps enough for the run: near the well the water moves fast.
	static constexpr int STEPS = 100000;

	void Make_Plume(double source_stop)
	{
		Start();
		Make_Model("plume", {21, 0, 210, 21, 0, 210, 1, 0, 10});
		MODEL_UNITS *units = Ask<MODEL_UNITS>(RET_MODEL_UNITS);
		units->length = 0;
		units->time = 3;
		units->conductivity = 3; // m/d
		units->pumping_rate = 0; // m3/d
		units->mass = 0;         // Kg
		units->concentration = 1; // mg/L
		PROPERTY_LIST *conductivity = Ask<PROPERTY_LIST>(RET_K_PROPERTIES);
		conductivity->Clear();
		conductivity->Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
		PROPERTY_LIST *storage = Ask<PROPERTY_LIST>(RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.3, 0.3));
		for (int r = 0; r < 21; ++r)
		{
			Set_Condition(Model()->Cell(0, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 11.0}});
			Set_Condition(Model()->Cell(0, 20, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 10.0}});
		}
		WELL_OVERLAY *wells = Ask<WELL_OVERLAY>(RET_WELL_OVERLAY);
		wells->Add_Well(Make_Well("INJ", 105, 105, {{1, 9}}, {{0, RUN_TIME, RATE}}));
		CELL *cell = Model()->Cell(0, 10, 10);
		cell->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
		cell->mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0.0, source_stop, CONCENTRATION));
		Transport()->Dispersivity_Zones().Add(new DISPERSIVITY_PROPERTY(1, 10.0));
	}
	// The mass the wells brought in by the end of the run, from the engine's last cumulative
	// budget; -1 without one.
	double Wells_In()
	{
		std::string listing = Read_File(Path("plume.ot"));
		size_t at = listing.rfind("WELLS:");
		return at == std::string::npos ? -1.0 : std::strtod(listing.c_str() + at + 6, nullptr);
	}
	// The point-source records (NSS and the lines after it) of each period of the .SS3.
	std::vector<std::string> Sources_By_Period()
	{
		std::vector<std::string> periods;
		std::istringstream lines(Read_File(Path("plume.SS3")));
		std::string line;
		std::getline(lines, line);
		std::getline(lines, line);
		while (std::getline(lines, line))
		{
			int count = std::atoi(line.c_str());
			std::string period = Gv_Format("%d", count);
			for (int i = 0; i < count && std::getline(lines, line); ++i)
				period += "|" + line;
			periods.push_back(period);
		}
		return periods;
	}
};

TEST_F(PlumeEngines, ASourceOfTheWholeRunBringsRateTimesConcentrationTimesTime)
{
	Make_Plume(RUN_TIME);
	Enter_Run();
	Set_Transport("Upstream Finite Difference", RUN_TIME, STEPS);
	std::vector<std::string> warnings = Run_Engines();
	EXPECT_TRUE(warnings.empty()) << warnings.front();
	ASSERT_EQ(Read_File(Path("plume.runlog")).substr(Read_File(Path("plume.runlog")).rfind("RUN")), "RUN COMPLETE\n");
	EXPECT_EQ(Sources_By_Period(), (std::vector<std::string>{"1|         1        11        11     1.e-1         2"}));
	double expected = RATE * CONCENTRATION * 1e-3 * RUN_TIME; // kg: m3/d x kg/m3 x d
	EXPECT_NEAR(Wells_In(), expected, 1e-6 * expected);
	// The listing names the units: the units record is the engine's three fields of four.
	EXPECT_NE(Read_File(Path("plume.ot")).find("UNIT FOR TIME IS day ;  UNIT FOR LENGTH IS m   ;  UNIT FOR MASS IS Kg"),
		std::string::npos);
}

TEST_F(PlumeEngines, ASourceThatStopsEarlierRunsForItsOwnTime)
{
	// MT3D96 runs steady flow on periods of its own: the source's stop ends one.
	Make_Plume(10000.0);
	Enter_Run();
	Set_Transport("Upstream Finite Difference", RUN_TIME, STEPS);
	std::vector<std::string> warnings = Run_Engines();
	EXPECT_TRUE(warnings.empty()) << warnings.front();
	EXPECT_EQ(Sources_By_Period(), (std::vector<std::string>{"1|         1        11        11     1.e-1         2", "0"}));
	double expected = RATE * CONCENTRATION * 1e-3 * 10000.0;
	EXPECT_NEAR(Wells_In(), expected, 1e-6 * expected);
}

TEST_F(PlumeEngines, ASourceThePeriodsCannotTakeIsSaidNotDropped)
{
	// MT3D 1.86 runs a steady flow in one period of the whole simulation time: a source of
	// its first quarter cannot be given, and the user is told so, at the translation and
	// when the run ends.
	Write(Path("engine.dat"), "1\nMODFLOW 96\nmf96\n1\nMODPATH 3\nmpath3\n1\nZone Budget\nzonebdgt\n1\nMT3D 1.86\nmt3d-run\n");
	Make_Plume(10000.0);
	Enter_Run();
	Set_Transport("Upstream Finite Difference", RUN_TIME, STEPS);
	const std::string left_out = "The point source of the well at column 11, row 11, layer 1 covers 0-10000 day of "
								 "period 1 (0-40000 day): not applied";
	const std::string none = "The model's only point source is not applied in this run: its schedule covers no "
							 "whole transport stress period";
	// The source left out first, what follows from it after.
	EXPECT_EQ(Run_Engines(), (std::vector<std::string>{left_out, none}));
	EXPECT_EQ(Sources_By_Period(), (std::vector<std::string>{"0"}));
	EXPECT_EQ(Gv_Run_Warnings(Path("plume.ini")), (std::vector<std::string>{"MT3D186: " + left_out, "MT3D186: " + none}));
	EXPECT_EQ(window->Status_Bar()->Hint_Field()->DataGet(), std::string("Engine run complete, with warnings"));
	EXPECT_EQ(run_end_warnings, (std::vector<std::string>{"MT3D186: " + left_out, "MT3D186: " + none}));
	EXPECT_EQ(Wells_In(), 0.0);
}

TEST_F(PlumeEngines, AnEngineThatStopsIsQuotedOnce)
{
	// Steps of at most one day, ten of them, for 40000 days: the engine stops at its maximum.
	Make_Plume(RUN_TIME);
	Enter_Run();
	Set_Transport("Upstream Finite Difference", RUN_TIME, 10, 1.0);
	Run_Engines();
	EXPECT_EQ(Gv_Last_Line(Path("plume.runlog")),
		"RUN FAILED: mt3d-run: NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM (MXSTRN) =        10");
}

} // namespace
