// The engines themselves on the data sets the import reads: MODFLOW-88 on the fixed-format
// twin and MODFLOW-96 on its free-form twin compute the same heads, so the two files mean
// one model to the engines, as they do to the import; and a MODFLOW-96 data set of every
// package the import reads runs in MODFLOW-96 and becomes a project through the main window.
#include "mainimport.h"
#include "twins.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/unitconv.h"
#include "properties/propdef.h"
#include "boundaries/install.h"
#include "grid/install.h"
#include "shell/bnd_mod.h"
#include "shell/projfile.h"
#include "translate/install.h"
#include "translate/runwin.h"
#include "tests/shell/projowner.h"

#include <cmath>
#include <cstdlib>
#include <poll.h>

namespace {

// The values of the array records of a binary head file with record markers.
std::vector<float> Heads(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::vector<float> values;
	int32_t length = 0;
	while (file.read(reinterpret_cast<char *>(&length), 4))
	{
		std::vector<char> record(static_cast<size_t>(length));
		file.read(record.data(), length);
		file.read(reinterpret_cast<char *>(&length), 4);
		if (record.size() != 44)
			for (size_t i = 0; i + 4 <= record.size(); i += 4)
			{
				float v;
				std::memcpy(&v, &record[i], 4);
				values.push_back(v);
			}
	}
	return values;
}

// The folder of the engines, "" when the engine tests are not to run.
std::string Engine_Folder()
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	return engines ? engines : "";
}

class Engines : public ImportTest
{
};

TEST_F(Engines, BothEnginesReadTheTwinsAsOneModel)
{
	std::string engines = Engine_Folder();
	if (engines.empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::filesystem::create_directories(folder / "m88");
	std::filesystem::create_directories(folder / "m96");

	Write("m88/m88.bas", BAS_88);
	Write("m88/m88.bcf", BCF_88);
	Write("m88/m88.sip", "        50         5\n       1.0    0.0001         0     0.001         1\n");
	// Heads saved at the end of each period: one step, then four.
	Write("m88/m88.oc", "         0         0        30         0\n"
	                    "         0         1         0         0\n         0         0         1         0\n"
	                    "        -1         0         0         0\n        -1         0         0         0\n"
	                    "        -1         0         0         0\n        -1         1         0         0\n");
	Write("m88/modflow.in", "LIST 6 m88.lst\nBAS 5 m88.bas\nBCF 11 m88.bcf\nSIP 13 m88.sip\nOC 22 m88.oc\n"
	                        "DATA(BINARY) 30 m88.hds\n");
	std::string run88 = engines + "/mf88 '" + Path("m88/modflow.in") + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(run88.c_str()), 0) << Read("m88/m88.lst");

	Write("m96/twin.bas", BAS_96);
	Write("m96/twin.bcf", BCF_96);
	Write("m96/twin.nam", TWIN_NAME_FILE);
	Write("m96/twin.sip", "50 5\n1.0 0.0001 0 0.001 1\n");
	Write("m96/twin.oc", "HEAD SAVE UNIT 30\nPERIOD 1 STEP 1\n  SAVE HEAD\nPERIOD 2 STEP 4\n  SAVE HEAD\n");
	Write_Twin_Arrays(*this, "m96/");
	std::string run96 = engines + "/mf96-run '" + Path("m96/twin.nam") + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(run96.c_str()), 0) << Read("m96/twin.lst");

	std::vector<float> heads88 = Heads(Path("m88/m88.hds")), heads96 = Heads(Path("m96/twin.hds"));
	ASSERT_EQ(heads88.size(), 48u) << Read("m88/m88.lst");
	ASSERT_EQ(heads96.size(), 48u) << Read("m96/twin.lst");
	for (size_t i = 0; i < heads88.size(); ++i)
		EXPECT_NEAR(heads88[i], heads96[i], 1e-4) << i;
	// Between the constant head of 25 in the top layer and the bottom layer's 35, the
	// heads depend on the arrays both engines read.
	EXPECT_GT(heads88[0], 25.5f);
	EXPECT_LT(heads88[0], 34.5f);
	EXPECT_EQ(heads88[2], -999.0f); // the inactive cell
}

// A MODFLOW-96 data set of two convertible layers, 4 rows by 5 columns of 100 m, within
// what a project holds: steady, one stress period, constant heads in the first column,
// wells each in one layer, rivers, a drain, a general head, recharge, evapotranspiration
// whose surface is the model's top, a barrier, and VCONT from Kz = Kx / 10 as the project's
// writers compute it. Its arrays come as fixed records, CONSTANT, INTERNAL (FREE) and
// OPEN/CLOSE.
struct ENGINE_SET
{
	static constexpr int ROWS = 4, COLUMNS = 5;
	// Kx of layer 1 by column (two zones), of layer 2 everywhere; the layers' elevations.
	static constexpr double KX1[COLUMNS] = {10, 10, 10, 20, 20};
	static constexpr double KX2 = 5, TOP = 40, MIDDLE = 20, BOTTOM = 0;

	static std::string Vcont()
	{
		std::string text = "INTERNAL 1.0 (FREE) 3\n";
		const double half = (TOP - MIDDLE) / 2; // both layers 20 thick
		for (int r = 0; r < ROWS; ++r)
		{
			for (int c = 0; c < COLUMNS; ++c)
				text += Gv_Format("%.10e ", 1.0 / (half / (KX1[c] / 10) + half / (KX2 / 10)));
			text += "\n";
		}
		return text;
	}
	static void Write(ImportTest &test)
	{
		test.Write("eng.nam", "LIST 6 eng.lst\nBAS 1 eng.bas\nBCF 11 eng.bcf\nWEL 12 eng.wel\nDRN 13 eng.drn\n"
		                      "RIV 14 eng.riv\nEVT 15 eng.evt\nGHB 17 eng.ghb\nRCH 18 eng.rch\nSIP 19 eng.sip\n"
		                      "OC 22 eng.oc\nHFB 47 eng.hfb\nDATA(BINARY) 30 eng.hds\n");
		test.Write("eng.bas", "Engine check\nevery package\n2 4 5 1 4\nFREE\n0 0\n"
		                      "INTERNAL 1 (FREE) 0\n-1 1 1 1 1\n-1 1 1 1 1\n-1 1 1 1 1\n-1 1 1 1 1\n"
		                      "CONSTANT 1\n-999.0\nCONSTANT 30.0\nCONSTANT 30.0\n1.0 1 1.0\n");
		test.Write("eng.bcf", "1 0 -999. 0 1.0 1 0\n3 3\nCONSTANT 1.0\n"
		                      "        11       1.0(5F10.1)                   -1\n"
		                      "     100.0     100.0     100.0     100.0     100.0\n"
		                      "OPEN/CLOSE delc.txt 1.0 (FREE) -1\n"
		                      "INTERNAL 1.0 (FREE) 3\n10 10 10 20 20\n10 10 10 20 20\n10 10 10 20 20\n"
		                      "10 10 10 20 20\n"
		                      "CONSTANT 20.0\n" +
		                          Vcont() + "         0      40.0\nCONSTANT 5.0\nCONSTANT 0.0\nCONSTANT 20.0\n");
		test.Write("delc.txt", "100 100\n100 100\n");
		test.Write("eng.wel", "2 0\n2\n1 2 3 -200.0\n2 3 4 -100.0\n");
		test.Write("eng.drn", "1 0\n1\n1 4 3 29.5 20.0\n");
		test.Write("eng.riv", "2 0\n2\n1 1 5 28.0 50.0 25.0\n1 2 5 28.0 50.0 25.0\n");
		test.Write("eng.evt", "1 0\n0 0 0\nCONSTANT 40.0\nCONSTANT 0.0005\nCONSTANT 15.0\n");
		test.Write("eng.ghb", "1 0\n1\n2 4 5 27.0 10.0\n");
		test.Write("eng.rch", "1 0\n0\nOPEN/CLOSE rech.txt 1.0 (FREE) 0\n");
		test.Write("rech.txt", "5*0.001\n5*0.001\n0.002 0.002 0.002 0.001 0.001\n5*0.001\n");
		test.Write("eng.hfb", "         1\n         1\n         2         2         2         3      0.01\n"
		                      "         0\n");
		test.Write("eng.sip", "200 5\n1.0 0.000001 0 0.001 1\n");
		test.Write("eng.oc", "HEAD SAVE UNIT 30\nPERIOD 1 STEP 1\n  SAVE HEAD\n");
	}
};

class EngineImport : public MainImport
{
protected:
	// A menu item's event, and everything that follows from it.
	void Put(EVENT_TYPE type)
	{
		app->eventManager->Put(UI_EVENT(type));
		app->Drain();
	}
};

TEST_F(EngineImport, AModflow96DataSetThatRunsBecomesAProject)
{
	std::string engines = Engine_Folder();
	if (engines.empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	ENGINE_SET::Write(*this);
	// The grid, the boundary modes and the run module are part of the project the import opens.
	Install_Grid_Services();
	Install_Boundary_Services();
	Install_Translate_Services();
	std::string run = engines + "/mf96-run '" + Path("eng.nam") + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(run.c_str()), 0) << Read("eng.lst");
	std::vector<float> heads = Heads(Path("eng.hds"));
	ASSERT_EQ(heads.size(), 40u) << Read("eng.lst");
	// Between the constant heads of 30 and the sinks, every cell wet.
	for (float head : heads)
	{
		EXPECT_GT(head, 20.0f);
		EXPECT_LE(head, 30.0f);
	}

	Start("eng.bas");
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	Define_Storage();
	ASSERT_TRUE(Take_Warnings(app).empty());
	ASSERT_EQ(Project_Path(), Path("new.gvf"));

	// What the engine read is what the project holds.
	MODEL_DOMAIN domain(Path("new").c_str());
	ASSERT_EQ(domain.Columns(), ENGINE_SET::COLUMNS);
	ASSERT_EQ(domain.Rows(), ENGINE_SET::ROWS);
	ASSERT_EQ(domain.Layers(), 2);
	EXPECT_EQ(domain.Surface_Elevation(2, 0, 0), 40.0f);
	EXPECT_EQ(domain.Surface_Elevation(1, 0, 0), 20.0f);
	EXPECT_EQ(domain.Surface_Elevation(0, 0, 0), 0.0f);
	PROJECT_OWNER owner;
	owner.domain = &domain;
	std::snprintf(owner.path, sizeof owner.path, "%s", Path("new.gvf").c_str());
	BOUNDARY_MODULE boundaries(&owner);
	ASSERT_EQ(boundaries.Read_Boundary_File(), 1) << boundaries.Error_Text();
	PROPERTY_MODULE properties(&owner);
	ASSERT_EQ(properties.Read_Property_File(), 1) << properties.Error_Text();
	auto cell = [&](int layer, int row, int column) { return domain.Cell(2 - layer, column - 1, 4 - row); };
	// Conductivity zones with Kz = Kx / 10, from which the writers compute the same VCONT;
	// Kx in the units chosen (m/s), to the 6 digits chosen.
	UNIT_CONVERTER converter(static_cast<MODEL_UNITS *>(window->Information(RET_MODEL_UNITS, nullptr)));
	auto same_k = [&](double imported, double data_set) {
		double expected = converter.Conductivity_To_User(data_set);
		return std::fabs(imported - expected) <= 5e-6 * expected;
	};
	PROPERTY_LIST *k = properties.Table(K_TABLE);
	ASSERT_EQ(k->Count(), 3);
	for (int row = 1; row <= ENGINE_SET::ROWS; ++row)
		for (int column = 1; column <= ENGINE_SET::COLUMNS; ++column)
		{
			K_PROPERTY *upper = K_Property_At(k, cell(1, row, column)->K_Ref());
			K_PROPERTY *lower = K_Property_At(k, cell(2, row, column)->K_Ref());
			ASSERT_TRUE(upper && lower);
			EXPECT_TRUE(same_k(upper->kx, ENGINE_SET::KX1[column - 1])) << upper->kx;
			EXPECT_DOUBLE_EQ(upper->kz, upper->kx / 10);
			EXPECT_TRUE(same_k(lower->kx, ENGINE_SET::KX2)) << lower->kx;
			EXPECT_DOUBLE_EQ(lower->kz, lower->kx / 10);
		}
	// Constant heads, rivers, drain, general head and the barrier.
	ASSERT_NE(cell(1, 3, 1)->bc.CH_List(), nullptr);
	EXPECT_EQ(cell(1, 3, 1)->bc.CH_List()->First()->Head(), 30.0);
	EXPECT_EQ(cell(1, 2, 5)->bc.River_List()->First()->Bottom(), 25.0);
	EXPECT_EQ(cell(1, 4, 3)->bc.Drain_List()->First()->Elevation(), 29.5);
	EXPECT_EQ(cell(2, 4, 5)->bc.GHB_List()->First()->Conductance(), 10.0);
	EXPECT_EQ(cell(1, 2, 2)->bc.Wall()->Side(), WALL_NEXT_COLUMN);
	// Recharge in two zones, evapotranspiration in one.
	EXPECT_EQ(properties.Table(R_TABLE)->Count(), 2);
	EXPECT_EQ(cell(1, 3, 2)->R_Ref(), 2);
	EXPECT_EQ(ET_Property_At(properties.Table(E_TABLE), 1)->Period(1)->depth, 15.0);
	// Each well in one layer, pumping as the data set says.
	WELL_OVERLAY wells;
	wells.Set_Domain(&domain);
	ASSERT_EQ(wells.Load_File(Path("new.gvw").c_str()), 1) << wells.Error_Text();
	ASSERT_EQ(wells.Count(), 2);
	EXPECT_EQ(wells.Well_At(1)->schedule.First()->Rate(), -200.0);
	EXPECT_EQ(wells.Well_At(2)->screens.Count(), 1);
	// Steady, both layers convertible, the data set's SIP solver, MODFLOW ticked for a run.
	std::string settings = Read("new.GVR");
	EXPECT_NE(settings.find("12102\n12098\n"), std::string::npos) << settings;
	EXPECT_NE(settings.find("--- SIP SECTION ---\n200 5 1.000000 0.000001 0 0.001000 1\n"), std::string::npos)
		<< settings;
	EXPECT_NE(settings.find("Model Flags\n1 0 0 0\n"), std::string::npos) << settings;
	EXPECT_NE(settings.find("--- LT SECTION ---\n2\n1\n3\n2\n3\n"), std::string::npos);

	// The project, translated and run again through the engine-run controller, computes the
	// heads the data set gave the engine.
	// The program's folder, where gvdr was started from, holds the engine list and controller.
	for (const char *name : {"ENGINE.DAT", "cordo", "gvdr.ini"})
		std::filesystem::create_symlink(std::string(GV_BIN_DIR) + "/" + name, Path(name));
	std::filesystem::create_directories(Path("temp"));
	setenv("GVTEMP", Path("temp").c_str(), 1);
	for (int &engine : engine_selections)
		engine = 1;
	Put(10420); // "&Run"
	if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
	{
		Press_In("RUN_TYPE_DIALOG", "Steady State");
		Press_In("RUN_TYPE_DIALOG", "&OK");
	}
	Put(12100); // "&Solver": PCG2, converged as closely as the data set's SIP
	Press_In("SOLVER_SELECTION_WINDOW", "PCG2");
	Press_In("SOLVER_SELECTION_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "PCG2_PARAMETERS_WINDOW");
	UI_WINDOW_OBJECT *prompt = KIT_TEST_APPLICATION::Find_Text(Front(), "Head change criterion for convergence");
	ASSERT_NE(prompt, nullptr);
	app->Focus(prompt->Next());
	app->Key(KIT_KEY_HOME);
	app->Key(KIT_KEY_END, KIT_STATE_SHIFT);
	app->Type("0.000001");
	app->Drain();
	Press_In("PCG2_PARAMETERS_WINDOW", "&OK");
	Put(12118); // "R&un" MODFLOW
	ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
	if (!(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() & 1))
		Press_In("SELECT_MODEL_WINDOW", "Run MODFLOW");
	Press_In("SELECT_MODEL_WINDOW", "&OK");
	for (int round = 0; round < 600 && window->Engine_Run().Descriptor() >= 0; ++round)
	{
		pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
		poll(&report, 1, 1000);
		app->Drain();
	}
	unsetenv("GVTEMP");
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
	std::vector<float> again = Heads(Path("new.HDS"));
	ASSERT_EQ(again.size(), heads.size()) << Read("new.LST") << Read("new.runlog") << window->Status_Bar()->Hint_Field()->DataGet() << [&]{ std::string t; for (auto &e : std::filesystem::directory_iterator(folder)) t += e.path().filename().string() + " "; return t; }();
	for (size_t i = 0; i < heads.size(); ++i)
		EXPECT_NEAR(again[i], heads[i], 1e-4 * std::fabs(heads[i])) << "cell " << i;
}

} // namespace
