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
#include "platform/gdi.h"
#include "shell/mainwin.h"
#include "translate/install.h"
#include "translate/md_data.h"
#include "translate/modf_mod.h"
#include "translate/runwin.h"
#include "transport/outwin.h"
#include "widgets/events.h"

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
	template <class T> T *Ask(int request) { return static_cast<T *>(window->Information(request, nullptr)); }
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
	void Enter_Run()
	{
		Put(12150);
		Put(10420);
		Press_In("RUN_TYPE_DIALOG", "Steady State");
		Press_In("RUN_TYPE_DIALOG", "&OK");
		ASSERT_EQ(window->Current_Mode(), 15);
		// A confined layer: its transmissivity is K times its thickness.
		Run_Module()->Settings().layer_types.First()->type = 0;
	}
	// The scheme chosen in "Advection Parameters", 50 days in "Output & Time step control",
	// then "R&un" with MODFLOW and MT3D; waits for the engine run.
	void Run_Scheme(const char *scheme)
	{
		Enter_Run();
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
		Type_Into(static_cast<OUTPUT_TIME_STEP_WINDOW *>(Front())->Time_Field(), TIME);
		Press_In("OUTPUT_TIME_STEP_WINDOW", "&OK");
		std::filesystem::remove(Path("column.ucn"));
		Put(12118); // "R&un"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		auto *select = static_cast<SELECT_MODEL_WINDOW *>(Front());
		if (!(select->Get_Selection() & RUN_MODFLOW_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Run MODFLOW");
		if (!(select->Get_Selection() & RUN_MT3D_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Run MT3D");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
		for (const std::string &warning : Take_Warnings(app))
			ADD_FAILURE() << warning;
		for (int round = 0; round < 300 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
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

	// The results view contours the run's concentrations.
	Put(12150);
	Put(10410); // "&Output"
	DRAWING_MANAGER *map = window->Drawing_Manager();
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "MT3D &Concentration"});
	EXPECT_EQ(window->Current_Mode(), 23);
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

} // namespace
