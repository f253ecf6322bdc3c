// The engines themselves on the data sets the import reads: MODFLOW-88 on the fixed-format
// twin and MODFLOW-96 on its free-form twin compute the same heads, so the two files mean
// one model to the engines, as they do to the import; and a MODFLOW-96 data set of every
// package the import reads runs in MODFLOW-96 and becomes a project through the main window.
#include "mainimport.h"
#include "twins.h"

#include "core/cube_def.h"
#include "core/lostcell.h"
#include "core/numfmt.h"
#include "core/unitconv.h"
#include "import/mfcheck.h"
#include "properties/propdef.h"
#include "boundaries/install.h"
#include "grid/install.h"
#include "shell/bnd_mod.h"
#include "shell/projfile.h"
#include "translate/install.h"
#include "translate/runwin.h"
#include "widgets/sigdig.h"
#include "tests/core/childwait.h"
#include "tests/shell/projowner.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The heads of one output time of a binary head file (record markers): every layer's
// array, in file order.
struct HEAD_TIME
{
	float time = 0.0f;
	std::vector<float> values;
};

std::vector<HEAD_TIME> Head_Times(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::vector<HEAD_TIME> times;
	int32_t length = 0;
	float time = 0.0f;
	while (file.read(reinterpret_cast<char *>(&length), 4))
	{
		std::vector<char> record(static_cast<size_t>(length));
		file.read(record.data(), length);
		file.read(reinterpret_cast<char *>(&length), 4);
		if (record.size() == 44)
		{
			std::memcpy(&time, &record[12], 4);
			if (times.empty() || times.back().time != time)
				times.push_back(HEAD_TIME{time, {}});
			continue;
		}
		for (size_t i = 0; i + 4 <= record.size() && !times.empty(); i += 4)
		{
			float v;
			std::memcpy(&v, &record[i], 4);
			times.back().values.push_back(v);
		}
	}
	return times;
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
	ASSERT_EQ(child_wait::Run({engines + "/mf88", Path("m88/modflow.in")}, "", "/dev/null"), 0) << Read("m88/m88.lst");

	Write("m96/twin.bas", BAS_96);
	Write("m96/twin.bcf", BCF_96);
	Write("m96/twin.nam", TWIN_NAME_FILE);
	Write("m96/twin.sip", "50 5\n1.0 0.0001 0 0.001 1\n");
	Write("m96/twin.oc", "HEAD SAVE UNIT 30\nPERIOD 1 STEP 1\n  SAVE HEAD\nPERIOD 2 STEP 4\n  SAVE HEAD\n");
	Write_Twin_Arrays(*this, "m96/");
	ASSERT_EQ(child_wait::Run({engines + "/mf96-run", Path("m96/twin.nam")}, "", "/dev/null"), 0)
		<< Read("m96/twin.lst");

	std::vector<float> heads88 = Head_Values(Path("m88/m88.hds")), heads96 = Head_Values(Path("m96/twin.hds"));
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

// The values of an array block of a package file written by the project's translation
// (below).
std::vector<double> Block_Values(const std::string &text, const std::string &label, size_t count);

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
	// Runs mf96 on a data set of the test's folder; its head times.
	std::vector<HEAD_TIME> Run_Data_Set(const std::string &name_file, const std::string &heads)
	{
		EXPECT_EQ(child_wait::Run({Engine_Folder() + "/mf96-run", Path(name_file)}, "", "/dev/null"), 0)
			<< Read(Project_Companion(name_file, ".lst"));
		return Head_Times(Path(heads));
	}
	// A data set written by `write` (name file <set>.nam, heads <set>.hds) run by mf96, which
	// saves `times` head times, then imported as proposed; the data set's heads.
	std::vector<HEAD_TIME> Run_And_Import(void (*write)(ImportTest &), const std::string &set, size_t times)
	{
		write(*this);
		// The grid, the boundary modes and the run module are part of the project the import opens.
		Install_Grid_Services();
		Install_Boundary_Services();
		Install_Translate_Services();
		std::vector<HEAD_TIME> heads = Run_Data_Set(set + ".nam", set + ".hds");
		EXPECT_EQ(heads.size(), times) << Read(set + ".lst");
		Import_As_Proposed((set + ".bas").c_str());
		return heads;
	}
	// File > Import > MODFLOW with every dialog answered as it is proposed, the
	// conductivities grouped to 7 significant digits.
	void Import_As_Proposed(const char *bas)
	{
		Start(bas);
		Base_Point();
		Confirm_Elevations();
		ASSERT_STREQ(Front()->ClassName(), "SIGNIFICANT_DIGITS_DIALOG");
		app->Focus(static_cast<SIGNIFICANT_DIGITS_DIALOG *>(Front())->Digits_Field());
		app->Key(KIT_KEY_HOME);
		app->Key(KIT_KEY_END, KIT_STATE_SHIFT);
		app->Type("7");
		app->Drain();
		Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
		Define_Storage();
		ASSERT_EQ(Project_Path(), Path("new.gvf"));
	}
	// The open project translated and run through the engine-run controller: Run with the
	// run type it has, then "R&un" MODFLOW; its head times.
	std::vector<HEAD_TIME> Run_Project()
	{
		Open_Run_Menu();
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
			Press_In("RUN_TYPE_DIALOG", "&OK");
		Run_Modflow();
		// The count of cells the engine turned dry or no-flow is said at the run's end; the
		// heads compared below check those cells. Any other warning is a fault.
		std::vector<std::string> others;
		for (const std::string &warning : Take_Warnings(app))
		{
			int no_flow = 0, dry = 0;
			if (!Read_Lost_Cells(warning, no_flow, dry))
				others.push_back(warning);
		}
		EXPECT_EQ(others, std::vector<std::string>{}) << Read("new.runlog");
		return Head_Times(Path("new.HDS"));
	}
	// The heads of both runs agree at every time both saved, in every cell wet in either:
	// the same cells are dry or inactive (the data set's own values for them; the
	// project's engine writes values beyond 1e29); the number of common times.
	static int Expect_Same_Heads(const std::vector<HEAD_TIME> &data_set, const std::vector<HEAD_TIME> &project,
	                             float hnoflo, float hdry)
	{
		int common = 0;
		for (const HEAD_TIME &a : data_set)
			for (const HEAD_TIME &b : project)
			{
				if (std::fabs(a.time - b.time) > 1e-5f * std::fabs(a.time))
					continue;
				++common;
				EXPECT_EQ(a.values.size(), b.values.size()) << "time " << a.time;
				for (size_t i = 0; i < a.values.size() && i < b.values.size(); ++i)
				{
					bool dead = a.values[i] == hnoflo || a.values[i] == hdry;
					EXPECT_EQ(dead, std::fabs(b.values[i]) >= 1e29f) << "time " << a.time << " cell " << i;
					if (!dead)
					{
						EXPECT_NEAR(b.values[i], a.values[i], 1e-4 * std::fabs(a.values[i]))
							<< "time " << a.time << " cell " << i;
					}
				}
			}
		return common;
	}
	// The open project translated for MODFLOW as the user translates it: Run with the run
	// type it has, then Translate.
	void Translate_Project()
	{
		Open_Run_Menu();
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
			Press_In("RUN_TYPE_DIALOG", "&OK");
		Choose_Menu(app, window->Menu_Bar(), {"&Translate"});
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		if (!(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() & 1))
			Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	}
	// The data set imported as proposed and its project translated: the check's text.
	std::string Check_And_Translate(const char *bas)
	{
		Install_Grid_Services();
		Install_Boundary_Services();
		Install_Translate_Services();
		Import_As_Proposed(bas);
		if (HasFatalFailure())
			return "";
		Translate_Project();
		return messages["MODFLOW Data Set Check"];
	}
	// The import report's lines, "" when none was shown.
	std::string Report()
	{
		auto found = messages.find("MODFLOW Import Report");
		return found == messages.end() ? "" : found->second;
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
	ASSERT_EQ(child_wait::Run({engines + "/mf96-run", Path("eng.nam")}, "", "/dev/null"), 0) << Read("eng.lst");
	std::vector<float> heads = Head_Values(Path("eng.hds"));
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
	owner.path = Path("new.gvf");
	BOUNDARY_MODULE boundaries(&owner);
	ASSERT_EQ(boundaries.Read_Boundary_File(), 1) << boundaries.Error_Text();
	PROPERTY_MODULE properties(&owner);
	ASSERT_EQ(properties.Read_Property_File(), 1) << properties.Error_Text();
	auto cell = [&](int layer, int row, int column) { return domain.Cell(2 - layer, column - 1, 4 - row); };
	// Conductivity zones with Kz = Kx / 10, from which the writers compute the same VCONT;
	// Kx in the data set's own units, which the import proposes (m/d), as it gives them: each
	// of the upper layer's two values a zone, the lower layer's one.
	UNIT_CONVERTER converter(Ask(window, RET_MODEL_UNITS));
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
			EXPECT_TRUE(same_k(upper->kz, ENGINE_SET::KX1[column - 1] / 10)) << upper->kz;
			EXPECT_TRUE(same_k(lower->kx, ENGINE_SET::KX2)) << lower->kx;
			EXPECT_TRUE(same_k(lower->kz, ENGINE_SET::KX2 / 10)) << lower->kz;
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
	EXPECT_NE(settings.find("--- SIP SECTION ---\n200 5 1 1e-006 0 0.001 1\n"), std::string::npos)
		<< settings;
	EXPECT_NE(settings.find("Model Flags\n1 0 0 0\n"), std::string::npos) << settings;
	EXPECT_NE(settings.find("--- LT SECTION ---\n2\n1\n3\n2\n3\n"), std::string::npos);

	// The project, translated and run again through the engine-run controller, computes the
	// heads the data set gave the engine.
	Open_Run_Menu();
	// PCG2, converged as closely as the data set's SIP.
	Steady_State_With_PCG2();
	ASSERT_STREQ(Front()->ClassName(), "PCG2_PARAMETERS_WINDOW");
	UI_WINDOW_OBJECT *prompt = KIT_TEST_APPLICATION::Find_Text(Front(), "Head change criterion for convergence");
	ASSERT_NE(prompt, nullptr);
	app->Focus(prompt->Next());
	app->Key(KIT_KEY_HOME);
	app->Key(KIT_KEY_END, KIT_STATE_SHIFT);
	app->Type("0.000001");
	app->Drain();
	Press_In("PCG2_PARAMETERS_WINDOW", "&OK");
	Run_Modflow();
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
	std::vector<float> again = Head_Values(Path("new.HDS"));
	ASSERT_EQ(again.size(), heads.size()) << Read("new.LST") << Read("new.runlog") << window->Status_Bar()->Hint_Field()->DataGet() << [&]{ std::string t; for (auto &e : std::filesystem::directory_iterator(folder)) t += e.path().filename().string() + " "; return t; }();
	for (size_t i = 0; i < heads.size(); ++i)
		EXPECT_NEAR(again[i], heads[i], 1e-4 * std::fabs(heads[i])) << "cell " << i;
	// The engine read the data set's leakances, each to its 4-byte real.
	const std::string bcf = Read("new.BCF");
	const std::vector<double> vcont = Block_Values(bcf, "Vcont Layer - 0", 20);
	ASSERT_EQ(vcont.size(), 20u) << bcf;
	for (size_t i = 0; i < vcont.size(); ++i)
	{
		const double column_kx = ENGINE_SET::KX1[i % ENGINE_SET::COLUMNS];
		const float wanted = static_cast<float>(1.0 / (10.0 / (column_kx / 10) + 10.0 / (ENGINE_SET::KX2 / 10)));
		EXPECT_EQ(static_cast<float>(vcont[i]), wanted) << i << "\n" << bcf;
	}
}

// Five rows of a row of six values.
std::string Rows(const char *row)
{
	std::string text;
	for (int r = 0; r < 5; ++r)
		text += std::string(row) + "\n";
	return text;
}

// Output control that saves the heads of every time step of the periods, on unit 30.
std::string Every_Step(std::initializer_list<int> steps)
{
	std::string text = "HEAD SAVE UNIT 30\n";
	int period = 0;
	for (int count : steps)
	{
		++period;
		for (int step = 1; step <= count; ++step)
			text += Gv_Format("PERIOD %d STEP %d\n  SAVE HEAD\n", period, step);
	}
	return text;
}

// PCG2, which its engine reads in fixed columns, converged closely.
const char *const CLOSE_PCG2 = "       100        30         1\n"
                               "   1.0E-06   1.0E-04       1.0         0         1         1       1.0\n";

// Three confined layers of 5 rows by 6 columns that give transmissivity and no elevations,
// with two different VCONT arrays, constant heads of 30 on the west of the top layer and
// of 26 on the east of the bottom one, wells in layers 2 and 3 and drains in layers 2 and 3.
void Write_Confined_Set(ImportTest &test)
{
	test.Write("a.nam", "LIST 6 a.lst\nBAS 1 a.bas\nBCF 11 a.bcf\nWEL 12 a.wel\nDRN 13 a.drn\nPCG 19 a.pcg\n"
	                    "OC 22 a.oc\nDATA(BINARY) 30 a.hds\n");
	test.Write("a.bas", "Three confined layers\ntransmissivity and two VCONT arrays\n3 5 6 1 4\nFREE\n0 0\n"
	                    "INTERNAL 1 (FREE) 0\n" + Rows("-1 1 1 1 1 1") + "CONSTANT 1\nINTERNAL 1 (FREE) 0\n" +
	                        Rows("1 1 1 1 1 -1").substr(0, 4 * 13) + "1 1 1 1 0 -1\n-999.0\nCONSTANT 30.0\n"
	                        "CONSTANT 30.0\nINTERNAL 1.0 (FREE) 0\n" + Rows("30 30 30 30 30 26") + "1.0 1 1.0\n");
	test.Write("a.bcf", "1 0 -1E30 0 1.0 1 0\n 0 0 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\n"
	                    "CONSTANT 500.0\nCONSTANT 0.002\nINTERNAL 1.0 (FREE) 0\n" + Rows("200 200 200 400 400 400") +
	                        "INTERNAL 1.0 (FREE) 0\n" + Rows("0.0005 0.0005 0.0005 0.001 0.001 0.001") +
	                        "CONSTANT 100.0\n");
	test.Write("a.wel", "2 0\n2\n2 3 3 -300.0\n3 2 5 -200.0\n");
	test.Write("a.drn", "2 0\n2\n3 4 4 25.0 100.0\n2 1 2 28.0 50.0\n");
	test.Write("a.pcg", CLOSE_PCG2);
	test.Write("a.oc", Every_Step({1}));
}

TEST_F(EngineImport, ConfinedLayersKeepTheirTransmissivityAndLeakance)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::vector<HEAD_TIME> heads = Run_And_Import(Write_Confined_Set, "a", 1);
	// Only the output control is the project's own, and the leakance under the inactive cell
	// of layer 3, which the project writes from Kz = Kx / 10 of the cells it joins.
	EXPECT_NE(Report().find("Output control"), std::string::npos) << Report();
	EXPECT_NE(Report().find("\r\nLeakance (VCONT) of layer 2: the project writes another value at 1 cell; the "
	                        "largest change, at layer 2, row 5, column 5: 0.001 in the data set, 0.0035993521 from the "
	                        "project.\r\n"),
	          std::string::npos)
		<< Report();
	EXPECT_EQ(Report().find("tarting heads"), std::string::npos) << Report();
	EXPECT_EQ(Expect_Same_Heads(heads, Run_Project(), -999.0f, -1e30f), 1);
}

// A convertible layer under an unconfined one, both wetting from the sides with a threshold
// of 0.5, dry cells marked 777.77; recharge raises the water over the higher bottoms of
// the east.
void Write_Wetting_Set(ImportTest &test)
{
	test.Write("b.nam", "LIST 6 b.lst\nBAS 1 b.bas\nBCF 11 b.bcf\nRCH 18 b.rch\nPCG 19 b.pcg\nOC 22 b.oc\n"
	                    "DATA(BINARY) 30 b.hds\n");
	test.Write("b.bas", "Unconfined over convertible\nwetting\n2 5 6 1 4\nFREE\n0 0\nCONSTANT 1\n"
	                    "INTERNAL 1 (FREE) 0\n" + Rows("-1 1 1 1 1 1") + "-999.0\nCONSTANT 30.0\n"
	                        "INTERNAL 1.0 (FREE) 0\n" + Rows("24 30 30 30 30 30") + "1.0 1 1.0\n");
	test.Write("b.bcf", "1 0 777.77 1 1.0 1 0\n 1 3\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\n"
	                    "CONSTANT 10.0\nINTERNAL 1.0 (FREE) 0\n" + Rows("20 20 20 20 27 27") +
	                        "CONSTANT 0.01\nCONSTANT 0.5\nCONSTANT 5.0\nCONSTANT 0.0\nINTERNAL 1.0 (FREE) 0\n" +
	                        Rows("20 20 20 20 27 27") + "CONSTANT 0.5\n");
	test.Write("b.rch", "1 0\n0\nCONSTANT 0.005\n");
	test.Write("b.pcg", CLOSE_PCG2);
	test.Write("b.oc", Every_Step({1}));
}

TEST_F(EngineImport, WettingLayersKeepTheirRewettingSettings)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::vector<HEAD_TIME> heads = Run_And_Import(Write_Wetting_Set, "b", 1);
	EXPECT_EQ(Report().find("WETDRY"), std::string::npos) << Report();
	std::string settings = Read("new.GVR");
	EXPECT_NE(settings.find("1 0.5 1 1 1 0 0\n"), std::string::npos) << settings;
	EXPECT_EQ(Expect_Same_Heads(heads, Run_Project(), -999.0f, 777.77f), 1);
}

// Two confined layers of 5 rows by 6 columns, transmissivities 200 and 800, constant heads of
// 30 in the west: in one cell a well of layer 1 pumps 150 and one of layer 2 injects 20.
void Write_Stacked_Wells_Set(ImportTest &test)
{
	test.Write("w.nam", "LIST 6 w.lst\nBAS 1 w.bas\nBCF 11 w.bcf\nWEL 12 w.wel\nPCG 19 w.pcg\nOC 22 w.oc\n"
	                    "DATA(BINARY) 30 w.hds\n");
	test.Write("w.bas", "Stacked wells\ntwo layers of one cell\n2 5 6 1 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n" +
	                        Rows("-1 1 1 1 1 1") + "CONSTANT 1\n-999.0\nCONSTANT 30.0\nCONSTANT 30.0\n1.0 1 1.0\n");
	test.Write("w.bcf", "1 0 -1E30 0 1.0 1 0\n 0 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 200.0\n"
	                    "CONSTANT 0.001\nCONSTANT 800.0\n");
	test.Write("w.wel", "2 0\n2\n1 3 4 -150.0\n2 3 4 20.0\n");
	test.Write("w.pcg", CLOSE_PCG2);
	test.Write("w.oc", Every_Step({1}));
}

TEST_F(EngineImport, WellsOfOneCellOnTwoLayersKeepTheirOwnRates)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::vector<HEAD_TIME> heads = Run_And_Import(Write_Stacked_Wells_Set, "w", 1);
	EXPECT_EQ(Report().find("WEL package"), std::string::npos) << Report();
	MODEL_DOMAIN domain(Path("new").c_str());
	WELL_OVERLAY wells;
	wells.Set_Domain(&domain);
	ASSERT_EQ(wells.Load_File(Path("new.gvw").c_str()), 1) << wells.Error_Text();
	ASSERT_EQ(wells.Count(), 2);
	for (int i = 1; i <= 2; ++i)
	{
		EXPECT_EQ(wells.Well_At(i)->screens.Count(), 1);
		EXPECT_EQ(wells.Well_At(i)->schedule.First()->Rate(), i == 1 ? -150.0 : 20.0);
	}
	EXPECT_EQ(Expect_Same_Heads(heads, Run_Project(), -999.0f, -1e30f), 1);
	// Each layer's cell pumps the data set's rate.
	const std::string wel = Read("new.WEL");
	EXPECT_NE(wel.find("\n         1         3         4    -1.5e2\n"), std::string::npos) << wel;
	EXPECT_NE(wel.find("\n         2         3         4      2.e1\n"), std::string::npos) << wel;
}

// Two layers, a convertible one of constant transmissivity over a confined one, in three
// transient periods of 2, 2 and 5 steps growing by 1.5: a well pumps in the first, two in
// the second, none in the third.
void Write_Transient_Set(ImportTest &test)
{
	test.Write("c.nam", "LIST 6 c.lst\nBAS 1 c.bas\nBCF 11 c.bcf\nWEL 12 c.wel\nPCG 19 c.pcg\nOC 22 c.oc\n"
	                    "DATA(BINARY) 30 c.hds\n");
	test.Write("c.bas", "Transient\nthree periods\n2 5 6 3 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n" +
	                        Rows("-1 1 1 1 1 1") + "CONSTANT 1\n-999.0\nCONSTANT 51.0\nCONSTANT 51.0\n"
	                        "10.0 2 1.5\n10.0 2 1.5\n20.0 5 1.5\n");
	test.Write("c.bcf", "0 0 -1E30 0 1.0 1 0\n 2 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\n"
	                    "CONSTANT 1.0E-4\nCONSTANT 300.0\nCONSTANT 0.001\nCONSTANT 0.1\nCONSTANT 50.0\n"
	                    "CONSTANT 5.0E-4\nCONSTANT 150.0\n");
	test.Write("c.wel", "2 0\n1\n2 3 3 -1500.0\n2\n2 3 3 -2500.0\n1 2 5 -500.0\n0\n");
	test.Write("c.pcg", CLOSE_PCG2);
	test.Write("c.oc", Every_Step({2, 2, 5}));
}

TEST_F(EngineImport, TransientPeriodsKeepTheirLengthsStepsAndMultipliers)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::vector<HEAD_TIME> heads = Run_And_Import(Write_Transient_Set, "c", 9);
	EXPECT_EQ(Report().find("tress period"), std::string::npos) << Report();
	std::vector<HEAD_TIME> again = Run_Project();
	// The translation runs the same periods: every period's end is a common time.
	EXPECT_EQ(Expect_Same_Heads(heads, again, -999.0f, -1e30f), 3);
	std::string bas = Read("new.BAS");
	EXPECT_NE(bas.find("\n      1.e1         2       1.5\n      1.e1         2       1.5\n      2.e1         5       1.5\n"),
	          std::string::npos) << bas;
}

// The values of an array block of a package file written by the project's translation:
// the block whose control record ends with `label`, its constant repeated or its values.
std::vector<double> Block_Values(const std::string &text, const std::string &label, size_t count)
{
	std::vector<double> values;
	size_t at = text.find(label + "\n");
	if (at == std::string::npos)
		return values;
	size_t line = text.rfind('\n', at);
	line = line == std::string::npos ? 0 : line + 1;
	if (std::atoi(text.substr(line, 10).c_str()) == 0)
		return std::vector<double>(count, std::strtod(text.substr(line + 10, 10).c_str(), nullptr));
	std::istringstream numbers(text.substr(at + label.size() + 1));
	std::string number;
	while (values.size() < count && numbers >> number)
		values.push_back(std::strtod(number.c_str(), nullptr));
	return values;
}

// The values are `count`, each the value as the engine reads it: the project holds its
// conductivities with the digits that give the engine the data set's values back.
void Expect_Engine_Values(const std::vector<double> &values, size_t count, double value, const std::string &text)
{
	ASSERT_EQ(values.size(), count) << text;
	for (double v : values)
		EXPECT_FALSE(Engine_Differs(v, value)) << v << "\n" << text;
}

// Rows of values, one line each.
std::string Rows_Of(const std::vector<std::vector<double>> &rows)
{
	std::string text;
	for (const std::vector<double> &row : rows)
	{
		for (double v : row)
			text += Gv_Format("%g ", v);
		text += "\n";
	}
	return text;
}

// A valley of two layers, 5 rows by 8 columns of 100 m: an unconfined layer whose bottom
// rises to the east and to both sides over a convertible one down to 0 with a constant
// head of 115 in its western column and a well in the east. The upper layer starts with every cell
// inactive and a WETDRY of 2 (wet from the sides) but -2 in its third column; VCONT
// 0.001. The engine wets the west of the upper layer as the heads rise, and leaves the
// east dry.
void Write_Valley_Set(ImportTest &test)
{
	std::vector<std::vector<double>> bottom, wetdry, ibound;
	for (int r = 0; r < 5; ++r)
	{
		bottom.emplace_back();
		wetdry.emplace_back();
		ibound.emplace_back();
		for (int c = 0; c < 8; ++c)
		{
			bottom.back().push_back(100 + 2 * c + 1.5 * std::abs(r - 2));
			wetdry.back().push_back(c == 2 ? -2 : 2);
			ibound.back().push_back(c == 0 ? -1 : 1);
		}
	}
	test.Write("v.nam", "LIST 6 v.lst\nBAS 1 v.bas\nBCF 11 v.bcf\nWEL 12 v.wel\nPCG 19 v.pcg\nOC 22 v.oc\n"
	                    "DATA(BINARY) 30 v.hds\n");
	test.Write("v.bas", "Valley\nthe upper layer dry at the start\n2 5 8 1 4\nFREE\n0 0\nCONSTANT 0\n"
	                    "INTERNAL 1 (FREE) 0\n" + Rows_Of(ibound) + "-888.0\nCONSTANT 1.0E30\nCONSTANT 115.0\n1.0 1 1.0\n");
	test.Write("v.bcf", "1 0 1.0E30 1 1.0 1 0\n 1 3\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 20.0\n"
	                    "INTERNAL 1.0 (FREE) 0\n" + Rows_Of(bottom) + "CONSTANT 0.001\nINTERNAL 1.0 (FREE) 0\n" +
	                        Rows_Of(wetdry) + "CONSTANT 20.0\nCONSTANT 0.0\nINTERNAL 1.0 (FREE) 0\n" + Rows_Of(bottom) +
	                        "CONSTANT 2.0\n");
	test.Write("v.wel", "1 0\n1\n2 3 8 -8000.0\n");
	test.Write("v.pcg", "       200        30         1\n   1.0E-06   1.0E-02       1.0         0         1         1"
	                    "       1.0\n");
	test.Write("v.oc", Every_Step({1}));
}

TEST_F(EngineImport, AnUpperLayerOfDryCellsWetsInTheProjectAsInTheDataSet)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::vector<HEAD_TIME> heads = Run_And_Import(Write_Valley_Set, "v", 1);
	ASSERT_EQ(heads.size(), 1u);
	// Some cells of the upper layer wet, some stay dry (inactive in the data set's terms).
	int wet = 0, dead = 0;
	for (size_t i = 0; i < 40; ++i)
		(std::fabs(heads[0].values[i]) < 1e29f && heads[0].values[i] != -888.0f ? wet : dead)++;
	EXPECT_GT(wet, 10);
	EXPECT_GT(dead, 5);
	// Wetting on, from the sides as most cells say, at the data set's threshold; the cells
	// that wet only from below are named.
	EXPECT_NE(Read("new.GVR").find("1 2 1 1 1 0 0\n"), std::string::npos) << Read("new.GVR");
	EXPECT_NE(Report().find("WETDRY: the active cells of the wetting layers hold 2 (70 cells) and -2 (5 cells); the "
	                        "project gives every one of them 2 (held by the most cells that can wet), so that 5 cells "
	                        "change: layer 1, row 1, column 3 (-2); layer 1, row 2, column 3 (-2)"),
	          std::string::npos)
		<< Report();
	EXPECT_EQ(Report().find("VCONT"), std::string::npos) << Report();
	EXPECT_EQ(Report().find("IBOUND"), std::string::npos) << Report();
	std::vector<HEAD_TIME> again = Run_Project();
	EXPECT_EQ(Expect_Same_Heads(heads, again, -888.0f, 1e30f), 1);
	// The leakance between the layers, of unequal thickness, is the data set's to the
	// engine's precision, and the upper layer's cells start dry, wettable.
	std::string bcf = Read("new.BCF");
	Expect_Engine_Values(Block_Values(bcf, "Vcont Layer - 0", 40), 40, 0.001, bcf);
	EXPECT_EQ(Block_Values(bcf, "Wetdry Layer - 0", 40), std::vector<double>(40, 2.0)) << bcf;
	std::string bas = Read("new.BAS");
	size_t ibound = bas.find("Bnd for Layer 1\n");
	ASSERT_NE(ibound, std::string::npos) << bas;
	std::string zeros;
	for (int r = 0; r < 5; ++r)
		zeros += " 0 0 0 0 0 0 0 0\n";
	EXPECT_EQ(bas.substr(ibound + 16, zeros.size()), zeros) << bas;
}

// Two convertible layers of unequal thickness (10 and 40) with two zones of Kx each and a
// leakance of 0.001 between them: water flows from constant heads at the ends of the upper
// one to a constant head at the east of the lower one.
void Write_Leakance_Set(ImportTest &test)
{
	test.Write("l.nam", "LIST 6 l.lst\nBAS 1 l.bas\nBCF 11 l.bcf\nPCG 19 l.pcg\nOC 22 l.oc\nDATA(BINARY) 30 l.hds\n");
	test.Write("l.bas", "Leakance\nunequal layers\n2 5 6 1 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n" +
	                        Rows("-1 1 1 1 1 -1") + "INTERNAL 1 (FREE) 0\n" + Rows("1 1 1 1 1 -1") +
	                        "-999.0\nINTERNAL 1.0 (FREE) 0\n" + Rows("48 46 46 46 46 45") + "INTERNAL 1.0 (FREE) 0\n" +
	                        Rows("44 44 44 44 44 38") + "1.0 1 1.0\n");
	test.Write("l.bcf", "1 0 -1E30 0 1.0 1 0\n 3 3\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\n"
	                    "INTERNAL 1.0 (FREE) 0\n" + Rows("4 4 4 9 9 9") + "CONSTANT 40.0\nCONSTANT 0.001\n"
	                    "CONSTANT 50.0\nINTERNAL 1.0 (FREE) 0\n" + Rows("12 12 12 3 3 3") + "CONSTANT 0.0\n"
	                    "CONSTANT 40.0\n");
	test.Write("l.pcg", CLOSE_PCG2);
	test.Write("l.oc", Every_Step({1}));
}

TEST_F(EngineImport, ALeakanceBetweenLayersOfUnequalThicknessIsWrittenBack)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::vector<HEAD_TIME> heads = Run_And_Import(Write_Leakance_Set, "l", 1);
	EXPECT_EQ(Report().find("VCONT"), std::string::npos) << Report();
	EXPECT_EQ(Expect_Same_Heads(heads, Run_Project(), -999.0f, -1e30f), 1);
	std::string bcf = Read("new.BCF");
	Expect_Engine_Values(Block_Values(bcf, "Vcont Layer - 0", 30), 30, 0.001, bcf);
}

// Two layers in time, one confined over one convertible, whose starting heads vary from
// cell to cell; a well pumping less in the second of two periods of 1 and 2 steps.
void Write_Varying_Start_Set(ImportTest &test)
{
	test.Write("s.nam", "LIST 6 s.lst\nBAS 1 s.bas\nBCF 11 s.bcf\nWEL 12 s.wel\nPCG 19 s.pcg\nOC 22 s.oc\n"
	                    "DATA(BINARY) 30 s.hds\n");
	test.Write("s.bas", "Varying start\nheads of their own\n2 5 6 2 4\nFREE\n0 0\nCONSTANT 1\nINTERNAL 1 (FREE) 0\n" +
	                        Rows("1 1 1 1 1 -1") + "-999.0\nINTERNAL 1.0 (FREE) 0\n" +
	                        Rows("52.5 51.25 50.125 49.5 48.75 47.0") + "INTERNAL 1.0 (FREE) 0\n" +
	                        "53 52 51 50 49 48\n53.5 52.5 51.5 50.5 49.5 48\n54 53 52 51 50 48\n"
	                        "53.5 52.5 51.5 50.5 49.5 48\n53 52 51 50 49 48\n10.0 1 1.0\n10.0 2 1.5\n");
	test.Write("s.bcf", "0 0 -1E30 0 1.0 1 0\n 0 2\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\n"
	                    "CONSTANT 1.0E-4\nCONSTANT 300.0\nCONSTANT 0.001\nCONSTANT 0.001\nCONSTANT 500.0\n"
	                    "CONSTANT 0.15\nCONSTANT 40.0\n");
	test.Write("s.wel", "1 0\n1\n2 3 3 -1500.0\n1\n2 3 3 -800.0\n");
	test.Write("s.pcg", CLOSE_PCG2);
	test.Write("s.oc", Every_Step({1, 2}));
}

TEST_F(EngineImport, StartingHeadsThatVaryWithinALayerAreKeptCellByCell)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::vector<HEAD_TIME> heads = Run_And_Import(Write_Varying_Start_Set, "s", 3);
	EXPECT_EQ(Report().find("tarting heads"), std::string::npos) << Report();
	EXPECT_EQ(Report().find("tress period"), std::string::npos) << Report();
	// The run starts from the heads of the file beside the project, as from a previous run.
	EXPECT_NE(Read("new.GVR").find("\n12094\n"), std::string::npos) << Read("new.GVR");
	EXPECT_NE(Read("new.GVR").find(Path("new.start.hds") + "\n1\n"), std::string::npos) << Read("new.GVR");
	std::vector<HEAD_TIME> again = Run_Project();
	// The project saves the heads at the end of each period: the first step, which the
	// starting heads decide most, and the end.
	ASSERT_FALSE(again.empty());
	EXPECT_EQ(again[0].time, 10.0f);
	EXPECT_EQ(Expect_Same_Heads(heads, again, -999.0f, -1e30f), 2);
	std::string bas = Read("new.BAS");
	EXPECT_EQ(Block_Values(bas, "Starting Head for Layer 1", 6)[1], 51.25) << bas;
}

// What the conversion changes is reported: four confined layers whose leakances no Kz gives
// back (half resistances h1 + h2 = 1, h2 + h3 = 10, h3 + h4 = 1 have no positive answer),
// and the head of the cells that go dry.
TEST_F(EngineImport, TheReportNamesEveryArrayTheConversionChanged)
{
	Write("r.nam", "LIST 6 r.lst\nBAS 1 r.bas\nBCF 11 r.bcf\nOC 22 r.oc\n");
	Write("r.bas", "Report\nchanged arrays\n4 2 3 1 4\nFREE\n0 0\nCONSTANT 1\nCONSTANT 1\nCONSTANT 1\nCONSTANT 1\n"
	               "-999.0\nCONSTANT 10.0\nCONSTANT 10.0\nCONSTANT 10.0\nCONSTANT 10.0\n1.0 1 1.0\n");
	Write("r.bcf", "1 0 777.77 0 1.0 1 0\n 0 0 0 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 10.0\n"
	               "CONSTANT 1.0\nCONSTANT 10.0\nCONSTANT 0.1\nCONSTANT 10.0\nCONSTANT 1.0\nCONSTANT 10.0\n");
	Write("r.oc", "HEAD SAVE UNIT 30\n");
	Install_Grid_Services();
	Install_Boundary_Services();
	Install_Translate_Services();
	Import_As_Proposed("r.bas");
	std::string report = Report();
	EXPECT_NE(report.find("\r\nLeakance (VCONT) of layer"), std::string::npos) << report;
	EXPECT_NE(report.find("the project writes another value at "), std::string::npos) << report;
	EXPECT_NE(report.find("\r\nHNOFLO and HDRY, the heads written for inactive cells and for cells that go dry: 1e+30 "
	                      "and -1e+30 from the project where the data set has -999 and 777.77."),
	          std::string::npos)
		<< report;
	EXPECT_EQ(report.find("Starting heads"), std::string::npos) << report;
	// The conductivity the project keeps for a transmissivity of 10 over its thickness gives
	// the engine 10 again.
	EXPECT_EQ(report.find("Transmissivity (TRAN)"), std::string::npos) << report;
}

// The check before the first question names every value the translation of the new project
// writes otherwise than the data set holds it: each layer array of the project's translation,
// read back, beside the data set's, every cell of it active or not, and the check's line of
// each array that changes counts exactly the cells that do. The data set: two convertible
// layers in time with a gap between them, an inactive cell, a leakance under it, storage
// coefficients of 4e-4 and a conductivity of more digits than the zones keep.
TEST_F(EngineImport, TheCheckNamesEveryCellTheTranslationWritesOtherwise)
{
	// MODFLOW-88 in fixed columns, as the translation writes: the same reader reads both.
	Write("g.bas", "Check\nevery array\n         2         3         4         1         4\n"
	               " 11  0  0  0  0  0  0  0  0  0  0 22\n         0         0\n" +
	                   Control(1, "1", "(4I2)") + " 1 1 1 1\n 1 0 1 1\n-1 1 1 1\n" + Control(0, "1") +
	                   "    -999.0\n" + Control(0, "25.0") + Control(0, "12.0") + "      10.0         5       1.2\n");
	Write("g.bcf", "         0         0     -999.         0       1.0         1         0\n 3 3\n" + Control(0, "1.0") +
	                   Control(0, "100.0") + Control(0, "50.0") + Control(0, "4.0E-4") +
	                   Control(1, "1.0", "(4F12.0)") + "          10          10  12.3456789          10\n" +
	                   "          10          10          10          10\n" +
	                   "          10          10          10          10\n" + Control(0, "20.0") +
	                   Control(0, "0.0035") + Control(0, "0.15") + Control(0, "30.0") + Control(0, "4.0E-4") +
	                   Control(0, "5.0") + Control(0, "0.0") + Control(0, "0.15") + Control(0, "15.0"));
	Write("g.oc", "         0         0        30         0\n         0         1         0         0\n");
	const std::string check = Check_And_Translate("g.bas");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_FALSE(check.empty());
	FLOW_DATA_SET data_set, project;
	std::string error;
	ASSERT_EQ(Read_Flow_Data_Set(Path("g.bas"), Path("g.bcf"), data_set, error), 1) << error;
	ASSERT_EQ(Read_Flow_Data_Set(Path("new.BAS"), Path("new.BCF"), project, error), 1) << error;
	// Every cell of each layer array that the translation writes otherwise, counted.
	const std::pair<const char *, const char *> kinds[] = {{"_sf1", "Primary storage (SF1)"},
		{"_tran", "Transmissivity (TRAN)"}, {"_hy", "Hydraulic conductivity (HY)"}, {"_bot", "Bottom (BOT)"},
		{"_vcont", "Leakance (VCONT)"}, {"_sf2", "Secondary storage (SF2)"}, {"_top", "Top (TOP)"}};
	std::map<std::string, int> changed, named;
	for (const auto &[name, what] : kinds)
		for (int L = 0; L < data_set.NLAY; ++L)
			if (const std::vector<double> *a = data_set.Array(name, L))
			{
				const std::vector<double> *b = project.Array(name, L);
				ASSERT_NE(b, nullptr) << what << " " << L;
				for (size_t i = 0; i < a->size(); ++i)
					changed[what] += (*a)[i] != (*b)[i];
			}
	for (auto it = changed.begin(); it != changed.end();)
		it = it->second ? std::next(it) : changed.erase(it);
	const std::regex line("\r\n([^\r\n]*?) of layers? [0-9, and]+: the project writes another value at ([0-9]+) cells?");
	for (std::sregex_iterator it(check.begin(), check.end(), line), end; it != end; ++it)
		if (std::find_if(std::begin(kinds), std::end(kinds), [&](const auto &kind) { return (*it)[1] == kind.second; }) !=
		    std::end(kinds))
			named[(*it)[1]] = std::stoi((*it)[2]);
	EXPECT_EQ(named, changed) << check;
	// What changes: the bottoms of every cell of the upper layer (the gap closed), the
	// leakance under the inactive cell, the conductivity rounded as the user chose; the
	// storage coefficients keep 4e-4 where the thickness changed.
	EXPECT_EQ(changed["Bottom (BOT)"], 12);
	EXPECT_EQ(changed["Leakance (VCONT)"], 1);
	EXPECT_EQ(changed["Hydraulic conductivity (HY)"], 1);
	EXPECT_EQ(changed.count("Primary storage (SF1)"), 0u) << check;
	EXPECT_NE(Read(Path("new.BCF")).find("4.e-4"), std::string::npos);
}

// The same for the stress packages: what every well, drain, river, general head, recharge
// and evapotranspiration array of the project's translation gives the engine in each stress
// period beside the data set's, and the check's line of each kind of value that changes
// counts exactly the cells that do. The data set, in time over two periods that reuse the
// first's records: a well in an inactive cell, two drains in one cell and a conductance of
// more digits than its field holds, a recharge of more digits than its array's field holds,
// and an evapotranspiration surface below the model's top.
TEST_F(EngineImport, TheCheckNamesEveryStressValueTheTranslationWritesOtherwise)
{
	Write("t.nam", "LIST 6 t.lst\nBAS 1 t.bas\nBCF 11 t.bcf\nWEL 12 t.wel\nDRN 13 t.drn\nRIV 14 t.riv\n"
	               "EVT 15 t.evt\nGHB 17 t.ghb\nRCH 18 t.rch\nOC 22 t.oc\n");
	Write("t.bas", "Check\nstress packages\n1 3 4 2 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n1 1 1 1\n1 1 1 0\n1 1 1 1\n"
	               "-999.0\nCONSTANT 25.0\n100.0 2 1.0\n200.0 4 1.2\n");
	Write("t.bcf", "0 0 -999. 0 1.0 1 0\n3\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 50.0\nCONSTANT 1.0E-4\n"
	               "CONSTANT 10.0\nCONSTANT 0.0\nCONSTANT 0.15\nCONSTANT 30.0\n");
	Write("t.wel", "2 0\n2\n1 1 1 -100.0\n1 2 4 -50.0\n-1\n");
	Write("t.drn", "3 0\n3\n1 3 2 29.0 50.0\n1 3 2 28.0 50.0\n1 1 4 27.5 1.23456789012\n-1\n");
	Write("t.riv", "1 0\n1\n1 2 2 26.0 100.0 24.0\n1\n1 2 2 26.5 100.0 24.0\n");
	Write("t.ghb", "1 0\n1\n1 3 1 31.0 10.0\n-1\n");
	Write("t.rch", "1 0\n1 0\nINTERNAL 1.0 (FREE) 0\n0.001 0.001 0.001 0.001\n0.001 0.00123456789012 0.001 0.001\n"
	               "0.001 0.001 0.001 0.001\n-1 0\n");
	Write("t.evt", "1 0\n1 1 1 0\nCONSTANT 29.0\nCONSTANT 0.0005\nCONSTANT 2.0\n-1 -1 -1 0\n");
	Write("t.oc", "HEAD SAVE UNIT 30\n");
	const std::string check = Check_And_Translate("t.bas");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_FALSE(check.empty());
	FLOW_DATA_SET data_set, project;
	std::string error;
	ASSERT_EQ(Read_Flow_Data_Set(Path("t.bas"), Path("t.bcf"), data_set, error,
	                             {{"WEL", Path("t.wel")}, {"DRN", Path("t.drn")}, {"RIV", Path("t.riv")},
	                              {"GHB", Path("t.ghb")}, {"RCH", Path("t.rch")}, {"EVT", Path("t.evt")}}),
	          1)
		<< error;
	ASSERT_EQ(Read_Flow_Data_Set(Path("new.BAS"), Path("new.BCF"), project, error,
	                             {{"WEL", Path("new.WEL")}, {"DRN", Path("new.DRN")}, {"RIV", Path("new.RIV")},
	                              {"GHB", Path("new.GHB")}, {"RCH", Path("new.RCH")}, {"EVT", Path("new.EVP")}}),
	          1)
		<< error;
	ASSERT_EQ(project.PERLEN, data_set.PERLEN);
	// Every cell of each kind of value that the translation writes otherwise, counted once
	// over the periods: a well's rate as the sum of its cell's records, a drain's, river's or
	// general head's records one by one (or their number where it differs).
	typedef std::array<int, 3> PLACE;
	std::map<std::string, std::set<PLACE>> changed;
	const struct
	{
		const char *type;
		std::vector<const char *> what;
		const char *records;
	} lists[] = {{"WEL", {"Well rates (WEL Q)"}, nullptr},
		{"DRN", {"Drain elevations (DRN Elevation)", "Drain conductances (DRN Cond)"},
			"Number of drain records in a cell (DRN)"},
		{"RIV", {"River stages (RIV Stage)", "River conductances (RIV Cond)", "River bottoms (RIV Rbot)"},
			"Number of river records in a cell (RIV)"},
		{"GHB", {"General-head boundary heads (GHB Bhead)", "General-head boundary conductances (GHB Cond)"},
			"Number of general-head boundary records in a cell (GHB)"}};
	for (const auto &kind : lists)
		for (size_t period = 0; period < data_set.PERLEN.size(); ++period)
		{
			std::map<PLACE, std::pair<std::vector<LIST_RECORD>, std::vector<LIST_RECORD>>> cells;
			for (const FLOW_DATA_SET *set : {&data_set, &project})
			{
				ASSERT_GT(set->lists.at(kind.type).size(), period) << kind.type;
				for (const LIST_RECORD &r : *set->lists.at(kind.type)[period])
				{
					auto &both = cells[{r.fields[0], r.fields[1], r.fields[2]}];
					(set == &data_set ? both.first : both.second).push_back(r);
				}
			}
			for (const auto &[place, both] : cells)
			{
				if (!kind.records)
				{
					double a = 0.0, b = 0.0;
					for (const LIST_RECORD &r : both.first)
						a += r.values[0];
					for (const LIST_RECORD &r : both.second)
						b += r.values[0];
					if (a != b)
						changed[kind.what[0]].insert(place);
				}
				else if (both.first.size() != both.second.size())
					changed[kind.records].insert(place);
				else
					for (size_t k = 0; k < both.first.size(); ++k)
						for (size_t v = 0; v < kind.what.size(); ++v)
							if (both.first[k].values[v] != both.second[k].values[v])
								changed[kind.what[v]].insert(place);
			}
		}
	const std::pair<const char *, const char *> arrays[] = {{"RECH", "Recharge (RECH)"},
		{"SURF", "Evapotranspiration surface (SURF)"}, {"EVTR", "Maximum evapotranspiration rate (EVTR)"},
		{"EXDP", "Extinction depth (EXDP)"}};
	for (const auto &[name, what] : arrays)
		for (size_t period = 0; period < data_set.PERLEN.size(); ++period)
		{
			const std::vector<double> &a = *data_set.period_arrays.at(name).at(period),
			                          &b = *project.period_arrays.at(name).at(period);
			ASSERT_EQ(a.size(), b.size()) << name;
			for (size_t at = 0; at < a.size(); ++at)
				if (a[at] != b[at])
					changed[what].insert({0, static_cast<int>(at) % data_set.NROW, static_cast<int>(at) / data_set.NROW});
		}
	std::map<std::string, int> counted, named;
	for (const auto &[what, places] : changed)
		counted[what] = static_cast<int>(places.size());
	const std::regex line("\r\n([^\r\n]*?) of stress periods? [0-9, and]+: the project writes another value at "
	                      "([0-9]+) cells?");
	for (std::sregex_iterator it(check.begin(), check.end(), line), end; it != end; ++it)
		named[(*it)[1]] = std::stoi((*it)[2]);
	EXPECT_EQ(named, counted) << check;
	// What changes: the two drains of one cell and the conductance cut to its field, the
	// recharge cut to its array's field, the surface of every cell; the river, whose stage
	// changes between the periods, and the general head are written as they are.
	EXPECT_EQ(counted["Number of drain records in a cell (DRN)"], 1);
	EXPECT_EQ(counted["Drain conductances (DRN Cond)"], 1);
	EXPECT_EQ(counted["Recharge (RECH)"], 1);
	EXPECT_EQ(counted["Evapotranspiration surface (SURF)"], 12);
	EXPECT_EQ(counted.count("River stages (RIV Stage)"), 0u) << check;
	EXPECT_EQ(counted.count("General-head boundary heads (GHB Bhead)"), 0u) << check;
}

// A MODFLOW-96 data set in fixed columns whose basic file keeps a line of unit numbers that
// name nothing: its name file lists the package files, none named after the basic file.
// One confined layer of 5 rows by 6 columns, constant heads of 20 in the west, a well and
// a river.
void Write_Named_Set(ImportTest &test)
{
	test.Write("set.nam", "LIST 6 set.lst\nBAS 1 model.bas\nBCF 11 aquifer.bcf\nWEL 12 pumping.dat\n"
	                      "RIV 14 streams.dat\nPCG 19 solver.dat\nOC 22 set.oc\nDATA(BINARY) 30 set.hds\n");
	test.Write("model.bas", "Name file\npackages named otherwise\n         1         5         6         1         4\n"
	                        " 31 32 33  0  0  0  0  0 39  0  0 42\n         0         0\nINTERNAL 1 (FREE) 0\n" +
	                            Rows("-1 1 1 1 1 1") + "    -999.0\nCONSTANT 20.0\n       1.0         1       1.0\n");
	test.Write("aquifer.bcf", "         1         0     -999.         0       1.0         1         0\n 0\n"
	                          "CONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 500.0\n");
	test.Write("pumping.dat", "         1         0\n         1\n         1         3         5    -300.0\n");
	test.Write("streams.dat", "         1         0\n         1\n         1         1         6      18.0     100.0"
	                          "      15.0\n");
	test.Write("solver.dat", CLOSE_PCG2);
	test.Write("set.oc", Every_Step({1}));
}

TEST_F(EngineImport, ANameFilePickedReadsPackageFilesNamedOtherwiseThanTheBasicFile)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	Write_Named_Set(*this);
	Install_Grid_Services();
	Install_Boundary_Services();
	Install_Translate_Services();
	std::vector<HEAD_TIME> heads = Run_Data_Set("set.nam", "set.hds");
	ASSERT_EQ(heads.size(), 1u) << Read("set.lst");
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
	// The open dialog offers name files beside basic files.
	std::vector<std::string> offered = KIT_TEST_APPLICATION::Texts(Front());
	EXPECT_NE(std::find(offered.begin(), offered.end(), "*.nam"), offered.end());
	Choose_File(app, "set.nam");
	Choose_File(app, "new");
	Press_In("IMPORT_UNITS_WINDOW", "&OK");
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	ASSERT_EQ(Project_Path(), Path("new.gvf"));
	EXPECT_TRUE(Take_Warnings(app).empty());
	// The packages are named by their files, not by unit slots, and every one was read.
	EXPECT_EQ(Report().find("IUNIT"), std::string::npos) << Report();
	EXPECT_EQ(Report().find("not read"), std::string::npos) << Report();
	std::vector<HEAD_TIME> again = Run_Project();
	EXPECT_EQ(Expect_Same_Heads(heads, again, -999.0f, -999.0f), 1);
}

// Three transient periods of 1000 days, each of 4 steps growing by 1.5, that no schedule
// tells apart: constant heads of 20 in the west, a well that keeps pumping.
void Write_Long_Set(ImportTest &test)
{
	test.Write("t.nam", "LIST 6 t.lst\nBAS 1 t.bas\nBCF 11 t.bcf\nWEL 12 t.wel\nPCG 19 t.pcg\nOC 22 t.oc\n"
	                    "DATA(BINARY) 30 t.hds\n");
	test.Write("t.bas", "Transient\nthree long periods\n1 5 6 3 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n" +
	                        Rows("-1 1 1 1 1 1") + "-999.0\nCONSTANT 20.0\n1000.0 4 1.5\n1000.0 4 1.5\n1000.0 4 1.5\n");
	test.Write("t.bcf", "0 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 1.0E-4\n"
	                    "CONSTANT 50.0\n");
	test.Write("t.wel", "1 0\n1\n1 3 5 -100.0\n-1\n-1\n");
	test.Write("t.pcg", CLOSE_PCG2);
	test.Write("t.oc", "HEAD SAVE UNIT 30\nPERIOD 1 STEP 4\n  SAVE HEAD\nPERIOD 2 STEP 4\n  SAVE HEAD\n"
	                   "PERIOD 3 STEP 4\n  SAVE HEAD\n");
}

TEST_F(EngineImport, ATransientSetKeepsItsWholeSimulatedTimeAndSteps)
{
	if (Engine_Folder().empty())
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::vector<HEAD_TIME> heads = Run_And_Import(Write_Long_Set, "t", 3);
	EXPECT_EQ(Report().find("tress period"), std::string::npos) << Report();
	std::vector<HEAD_TIME> again = Run_Project();
	// 1000, 2000 and 3000 days in both runs, the last the end of the simulated time.
	ASSERT_FALSE(again.empty());
	EXPECT_NEAR(again.back().time, 3000.0f, 1e-3);
	EXPECT_EQ(Expect_Same_Heads(heads, again, -999.0f, -1e30f), 3);
	std::string bas = Read("new.BAS");
	size_t periods = 0;
	const std::string steps = "         4       1.5\n";
	for (size_t at = bas.find(steps); at != std::string::npos; at = bas.find(steps, at + 1))
		++periods;
	EXPECT_EQ(periods, 3u) << bas;
}

} // namespace
