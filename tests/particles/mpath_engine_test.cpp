// A model with particles translated for MODFLOW and MODPATH as a user's run is, and run by
// real MODFLOW 96 and MODPATH 3 builds through the engine-run controller: the pathlines
// follow the flow from the high head to the low one. Needs GV_ENGINE_DIR.
#include "enginefix.h"

#include "boundaries/well_ovr.h"
#include "core/units.h"
#include "particles/install.h"
#include "particles/mpv3tran.h"
#include "particles/part_obj.h"
#include "particles/pl_file.h"
#include "translate/prjini.h"
#include "translate/sp_walk.h"
#include "translate/tran_drv.h"

#include <sstream>

namespace {

// One pathline point: x, y, z, the time and the engine's column.
struct PATH_POINT
{
	double x = 0.0, y = 0.0, z = 0.0, t = 0.0;
	int column = 0;
};

// The points of a MODPATH pathline file (its first line is the header).
std::vector<PATH_POINT> Path_Points(const std::string &text)
{
	std::vector<PATH_POINT> points;
	std::istringstream lines(text);
	std::string line;
	std::getline(lines, line);
	while (std::getline(lines, line))
	{
		std::istringstream fields(line);
		int particle = 0, row = 0, layer = 0;
		double zl = 0.0;
		PATH_POINT point;
		if (fields >> particle >> point.x >> point.y >> zl >> point.z >> point.t >> point.column >> row >> layer)
			points.push_back(point);
	}
	return points;
}

} // namespace

class MODPATHEngine : public TranslateTest
{
protected:
	// Seven columns of 100 by three rows, one confined layer 10 thick (rising 1 a column
	// when tilted); heads 10 and 0 held in the first and last column. One particle tracked
	// forward from the third column, one backward from the fifth. Translated in the folder
	// and run; the forward and backward pathlines. A file named `removed` is taken away
	// after the translation: the run's status is kept, and nothing more is read.
	void Run_Model(const std::string &name, int tilted, int layer_type = 0, double high = 10.0, double low = 0.0,
		const char *removed = nullptr)
	{
		std::string at = Path(name);
		std::filesystem::create_directories(at);
		MODEL_DOMAIN domain(7, 3, 1, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0);
		for (int c = 0; tilted && c < 7; ++c)
			for (int r = 0; r < 3; ++r)
			{
				domain.Set_Surface_Elevation(0, c, r, static_cast<float>(c));
				domain.Set_Surface_Elevation(1, c, r, static_cast<float>(10 + c));
			}
		MODEL_UNITS units;
		units.length = 0;
		units.time = 3;
		units.conductivity = 3;
		units.recharge = 2;
		units.pumping_rate = 0;
		PROPERTY_LIST conductivity, storage, recharge, evapotranspiration;
		conductivity.Add(new K_PROPERTY(1, 5.0, 5.0, 1.0));
		storage.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		WELL_OVERLAY wells;
		RUN_SETTINGS settings;
		settings.run_modflow = 1;
		settings.run_modpath = 1;
		settings.engine_set = RUN_MODFLOW_BIT | RUN_MODPATH_BIT;
		settings.solver = SOLVER_PCG2;
		settings.pcg.HCLOSE = 1e-6;
		settings.pcg.RCLOSE = 1e-6;
		settings.pcg.MXITER = 100;
		settings.pcg.ITER1 = 50;
		settings.run_type = STEADY_STATE_RUN;
		settings.layer_types.Add(new LAYER_TYPE_ENTRY{layer_type, 1});
		settings.trpy.assign(1, 1.0);
		settings.layer_heads.Add(new LAYER_HEAD_ENTRY{1, 5.0});
		Add_Periods(settings.stress_periods, {0, 1}, 1, 1.0);
		for (int r = 0; r < 3; ++r)
		{
			Set_Condition(domain.Cell(0, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, high}});
			Set_Condition(domain.Cell(0, 6, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, low}});
		}

		PARTICLE_OVERLAY overlay;
		for (double x : {250.0, 450.0})
		{
			PARTICLE *particle = new PARTICLE;
			particle->Set_X(x);
			particle->Set_Y(150.0);
			particle->Set_Z(5.0 + (tilted ? x / 100.0 - 0.5 : 0.0));
			particle->Set_Direction(x < 300.0 ? PARTICLE::FORWARD : PARTICLE::BACKWARD);
			overlay.Add(particle);
		}
		std::unique_ptr<PARTICLE_STARTS> starts(Overlay_Starts(&overlay));
		for (PARTICLE *particle = overlay.First(); particle; particle = overlay.Next())
			placed.push_back(POINT_3D(particle->X(), particle->Y(), particle->Z()));

		MODPATH_RUN_SETTINGS modpath;
		Set_Package_Maker(PACKAGE_FOR_MODPATH, ".MPT", Make_MODPATH_Main_Writer);
		modpath.output_mode = 2; // pathlines, as the MODPATH settings start
		int choice[6] = {1, 1, 1, 1, 1, 1};
		TRANSLATION_DRIVER driver;
		ASSERT_TRUE(driver.Read_Engines(std::string(GV_BIN_DIR) + "/"));
		RUN_DATA data;
		data.domain = &domain;
		data.units = &units;
		data.conductivity = &conductivity;
		data.storage = &storage;
		data.recharge = &recharge;
		data.evapotranspiration = &evapotranspiration;
		data.wells = &wells;
		data.particles = starts.get();
		data.modpath = &modpath;
		data.project_path = at + "/site.gvf";
		data.program_folder = GV_BIN_DIR;
		data.engine_choice = choice;
		Sync_Output_Control(settings.stress_periods, settings.output_control);
		EXPECT_EQ(driver.Check_Engines(settings, choice), "");
		{
			PROJECT_INI_FILE ini(at + "/site.ini", 1, std::string(GV_BIN_DIR) + "/");
			ASSERT_TRUE(driver.Translate_Model(settings, data, &ini, STATUS_LINES())) << driver.Error_Text();
			ini.Set_String("Versions", "ModFlow", "MODFLOW 96");
			ini.Set_Int("ModFlow", "Solver", settings.solver);
			ASSERT_TRUE(ini.Save());
		}
		main_data = Read(at + "/site.MPT");
		if (removed)
			std::filesystem::remove(at + "/" + removed);
		int status = Run_Engines(at + "/site.ini");
		log = Read(at + "/site.runlog") + Read(at + "/summary.pth");
		if (removed)
		{
			run_status = status;
			return;
		}
		ASSERT_EQ(status, 0) << log;
		ahead = Path_Points(Read(at + "/site.mpf"));
		behind = Path_Points(Read(at + "/site.mpb"));
		// The releases as the pathline view takes them from the files.
		PATHLINE_GRID grid;
		grid.columns = 7;
		grid.rows = 3;
		grid.layers = 1;
		PARTICLE_OVERLAY::Set_Model(&domain);
		for (int direction : {1, 0})
		{
			PATHLINE_LIST list;
			PATHLINE_TIMES times;
			std::string why;
			Read_Pathline_File(at + (direction ? "/site.mpf" : "/site.mpb"), grid, list, times, why);
			for (PATHLINE *pathline = list.First(); pathline; pathline = list.Next())
				if (PL_POINT *start = pathline->points.First())
					releases.Add(direction, domain.Cell(start->layer - 1, start->column - 1, start->row - 1),
						start->x, start->y, start->local_z, start->z);
		}
		for (size_t i = 0; i < placed.size(); ++i)
		{
			double z = HUGE_VAL;
			released.push_back(releases.Released_Z(i == 0 ? PARTICLE::FORWARD : PARTICLE::BACKWARD, placed[i], z) ? z
																											   : HUGE_VAL);
		}
		double z = 0.0;
		untracked_released = releases.Released_Z(PARTICLE::FORWARD, POINT_3D(350.0, 150.0, 5.0), z);
		releases.Clear();
		PARTICLE_OVERLAY::Set_Model(nullptr);
	}

	std::string main_data, log;
	int run_status = 0;
	std::vector<PATH_POINT> ahead, behind;
	std::vector<POINT_3D> placed;
	PARTICLE_RELEASES releases;
	std::vector<double> released; // the marker's elevation of each particle, from its pathline
	int untracked_released = -1;  // of a place where no particle was
};

TEST_F(MODPATHEngine, PathlinesRunDownTheHeadGradientForwardAndUpItBackward)
{
	NEED_ENGINES();
	for (int tilted : {0, 1})
	{
		SCOPED_TRACE(tilted ? "tilted layer" : "flat layer");
		Run_Model(tilted ? "tilted" : "flat", tilted);
		// Flat layers are written as thicknesses, tilted ones as top and bottom arrays.
		EXPECT_EQ(main_data.find("cell layer delta") != std::string::npos, !tilted);
		EXPECT_EQ(main_data.find("Bot Elevation of Layer 1") != std::string::npos, tilted != 0);
		ASSERT_GE(ahead.size(), 2u) << log;
		ASSERT_GE(behind.size(), 2u) << log;

		// Forward from x 250 in engine column 3 to the low head's column; backward to the high's.
		EXPECT_NEAR(ahead.front().x, 250.0, 1e-3);
		EXPECT_NEAR(ahead.front().y, 150.0, 1e-3);
		EXPECT_NEAR(ahead.front().z, tilted ? 7.0 : 5.0, 1e-3);
		EXPECT_EQ(ahead.front().column, 3);
		EXPECT_GE(ahead.back().x, 600.0);
		EXPECT_EQ(ahead.back().column, 7);
		EXPECT_NEAR(behind.front().x, 450.0, 1e-3);
		EXPECT_LE(behind.back().x, 100.0);
		EXPECT_EQ(behind.back().column, 1);
		for (const PATH_POINT &point : ahead)
			EXPECT_NEAR(point.y, 150.0, 1e-2);
		// The head falls 10 over 600, so the water moves K i / n = 1/3 a day: 350 m in 1050
		// days.
		EXPECT_NEAR(ahead.back().t, 1050.0, 20.0);
		EXPECT_NEAR(behind.back().t, 1050.0, 20.0);
	}
}

// A convertible layer whose water table lies below its top: the engine takes a start's
// fraction of its cell in the saturated thickness, so the particles placed in the middle of
// the layer start lower, and the markers the pathline view draws stand where they start.
TEST_F(MODPATHEngine, InAConvertibleLayerParticlesStartInTheSaturatedThicknessAndTheirMarkersThere)
{
	NEED_ENGINES();
	Run_Model("convertible", 0, 1, 9.0, 3.0);
	ASSERT_GE(ahead.size(), 2u) << log;
	ASSERT_GE(behind.size(), 2u) << log;
	ASSERT_EQ(released.size(), 2u);
	// Placed at 5 in a layer from 0 to 10 whose water table falls from 9 to 3: the engine puts
	// them half way up the water below them.
	EXPECT_LT(ahead.front().z, 5.0 - 0.5);
	EXPECT_LT(behind.front().z, ahead.front().z);
	EXPECT_NEAR(released[0], ahead.front().z, 1e-9);
	EXPECT_NEAR(released[1], behind.front().z, 1e-9);
	// A place where no particle started has no release.
	EXPECT_EQ(untracked_released, 0);
}

// MODPATH stops on a file it cannot find with exit status 0 and says so in its summary alone,
// writing no pathline: the run fails with its words, and no earlier pathline stands for one.
TEST_F(MODPATHEngine, AFileMODPATHCannotFindEndsTheRunWithItsLine)
{
	NEED_ENGINES();
	std::string at = Path("missing");
	std::filesystem::create_directories(at);
	Write(at + "/site.mpf", "the pathlines of an earlier run\n");
	Run_Model("missing", 0, 0, 10.0, 0.0, "forward.in");
	EXPECT_EQ(run_status, 1) << log; // the run failed
	EXPECT_EQ(Gv_Last_Line(at + "/site.runlog"), "RUN FAILED: mpath3: FILE DOES NOT EXIST: forward.in") << log;
	EXPECT_NE(Read(at + "/summary.pth").find("FILE DOES NOT EXIST:"), std::string::npos);
	// The backward tracking that follows in the batch does not run.
	EXPECT_EQ(log.find("ren backward.pth"), std::string::npos) << log;
}
