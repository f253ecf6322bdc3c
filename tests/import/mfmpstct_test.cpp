// A whole MODFLOW import up to the conductivity zones, as the import sequence runs it, on
// a MODFLOW-88 data set and its MODFLOW-96 twin written with every free form of array.
#include "import/mfmpstct.h"
#include "translate/runset.h"

#include "fullset.h"
#include "twins.h"
#include "tests/shell/projowner.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "properties/install.h"
#include "properties/propdef.h"
#include "shell/bnd_mod.h"
#include "widgets/events.h"

#include <cstring>
#include <regex>
#include <sstream>

namespace {

// The import model's grid, surfaces, cells and zones, and the import's lists.
std::string Describe(MODFLOW_IMPORT &import)
{
	std::ostringstream text;
	IMPORT_MODEL_DOMAIN &m = *import.model;
	std::vector<double> x(m.Columns() + 1), y(m.Rows() + 1);
	m.Column_Lines(x.data());
	m.Row_Lines(y.data());
	text << "x";
	for (double v : x)
		text << " " << v;
	text << "\ny";
	for (double v : y)
		text << " " << v;
	text << "\n";
	for (int k = 0; k < m.Layers(); ++k)
		for (int r = m.Rows() - 1; r >= 0; --r)
		{
			for (int c = 0; c < m.Columns(); ++c)
			{
				CELL *cell = m.Cell(k, c, r);
				text << " " << m.Surface_Elevation(k, c, r) << "-" << m.Surface_Elevation(k + 1, c, r) << ":K"
				     << cell->K_Ref() << (cell->Active() ? "" : "x")
				     << (cell->bc.type == BC_CONSTANT_HEAD ? " CH" + std::to_string(cell->bc.CH_List()->First()->Head())
				                                           : "");
			}
			text << "\n";
		}
	for (int slot = 0; slot < IUNIT_SLOTS; ++slot)
		text << import.iunit[slot] << " ";
	text << "\nperiods";
	for (STRESS_PERIOD *p = import.stress_periods.First(); p; p = import.stress_periods.Next())
		text << " [" << p->Start() << "," << p->Stop() << "]" << p->Time_Steps() << "x" << p->Multiplier();
	text << "\ntypes";
	for (int type : import.layer_types)
		text << " " << type;
	text << "\nK";
	for (PROPERTY_DEFINITION *d = import.conductivity.First(); d; d = import.conductivity.Next())
	{
		K_PROPERTY *k = dynamic_cast<K_PROPERTY *>(d);
		text << " " << k->number << ":" << k->kx << "/" << k->kz;
	}
	return text.str();
}

class Import : public ImportTest
{
protected:
	// The import's steps up to the conductivity zones; "" or the failing step's text.
	std::string Run(MODFLOW_IMPORT &import, const std::string &bas, const std::string &bcf)
	{
		MODEL_UNITS units;
		units.length = 0;
		units.conductivity = 3;
		std::string error;
		if (!import.Read_Basic(bas, units, error))
			return "basic: " + error;
		EXPECT_EQ(units.time, 3);
		if (!import.Read_Layers(bcf, error))
			return "layers: " + error;
		std::vector<double> table = import.Layer_Reader()->Model_Order_Elevations();
		EXPECT_EQ(table, (std::vector<double>{0, 20, 0}));
		EXPECT_EQ(import.Layer_Reader()->Known_Flags(), (std::vector<int>{1, 0, 1}));
		table = {0, 20, 30}; // as the user completes it
		import.Set_Layer_Elevations(&table);
		EXPECT_EQ(import.Layer_Reader(), nullptr);
		import.x_base = 1000;
		import.y_base = 2000;
		if (!import.Read_Conductivities(bcf, units, 6, error))
			return "conductivities: " + error;
		return "";
	}
};

// Each column's pair of cells shares one fraction Kz / Kx that gives back the leakance of
// 0.01 between the layers, 10 and 20 thick: 1 / (5 / 0.116667 + 10 / 0.175); the column of
// the inactive cell keeps Kz = Kx / 10. A steady data set keeps its first stress period.
const char *const EXPECTED = "x 1000 1100 1200 1400 1600\n"
                             "y 2000 2050 2100 2150\n"
                             " 0-20:K9 CH35.000000 0-20:K11 CH35.000000 0-20:K13 CH35.000000 0-20:K15 CH35.000000\n"
                             " 0-20:K10 CH35.000000 0-20:K12 CH35.000000 0-20:K14 CH35.000000 0-20:K16 CH35.000000\n"
                             " 0-20:K9 CH35.000000 0-20:K9 CH35.000000 0-20:K9 CH35.000000 0-20:K9 CH35.000000\n"
                             " 20-30:K1 20-30:K3 20-30:K5x 20-30:K7\n"
                             " 20-30:K2 CH25.000000 20-30:K4 20-30:K6 20-30:K8\n"
                             " 20-30:K1 20-30:K1 20-30:K1 20-30:K1\n"
                             "11 0 0 0 0 0 0 0 13 0 0 22 0 0 0 0 0 0 0 0 0 0 0 0 \n"
                             "periods [0,100]1x1\n"
                             "types 1 0\n"
                             "K 1:10/0.116667 2:1.5/0.06 3:20/0.183333 4:2.5/0.0666667 5:30/3 6:3.5/0.0733333 "
                             "7:40/0.316667 8:4.5/0.08 9:15/0.175 10:15/0.6 11:15/0.1375 12:15/0.4 13:15/1.5 "
                             "14:15/0.314286 15:15/0.11875 16:15/0.266667";

TEST_F(Import, AModflow88DataSetToItsConductivityZones)
{
	MODFLOW_IMPORT import;
	ASSERT_EQ(Run(import, Write("m88.bas", BAS_88), Write("m88.bcf", BCF_88)), "");
	EXPECT_EQ(Describe(import), EXPECTED);
	EXPECT_EQ(import.K_Count(), 16);
	EXPECT_EQ(import.Stress_Period_Count(), 1);
}

TEST_F(Import, ItsModflow96TwinReadsTheSame)
{
	Write("twin.nam", TWIN_NAME_FILE);
	Write_Twin_Arrays(*this);
	MODFLOW_IMPORT import;
	ASSERT_EQ(Run(import, Write("twin.bas", BAS_96), Write("twin.bcf", BCF_96)), "");
	EXPECT_EQ(Describe(import), EXPECTED);
	EXPECT_EQ(import.free_format, 1);
}

TEST_F(Import, FailuresLeaveNoImportModelBehind)
{
	MODFLOW_IMPORT import;
	MODEL_UNITS units;
	std::string error;
	EXPECT_EQ(import.Read_Basic(Write("short.bas", "Title one\nTitle two\n"), units, error), 0);
	EXPECT_EQ(error, "short.bas, line 3, NLAY, NROW, NCOL, NPER, ITMUNI: The file ends where a number is expected");
	EXPECT_EQ(import.model, nullptr);
	EXPECT_EQ(import.Read_Basic(Path("none.bas"), units, error), 0);
	EXPECT_EQ(error, "Error opening MODFLOW import file [" + Path("none.bas") + "]: No such file or directory");

	ASSERT_EQ(import.Read_Basic(Write("m88.bas", BAS_88), units, error), 1) << error;
	EXPECT_EQ(import.Read_Layers(Path("m88.bcf"), error), 0);
	EXPECT_EQ(error, "Error opening MODFLOW import file [" + Path("m88.bcf") + "]: No such file or directory");
	import.Release();
	EXPECT_EQ(import.model, nullptr);
	EXPECT_EQ(import.Stress_Period_Count(), 2); // kept for the packages that follow
	EXPECT_EQ(import.iunit[0], 11);
}

// The full data set, transient: two convertible layers, each with its storage arrays.
const char *const TRANSIENT_BCF = "         0         0     -999.         0       1.0         1         0\n"
                                  " 3 3\n"
                                  "         0       1.0\n"
                                  "         0     100.0\n"
                                  "         0      50.0\n"
                                  "         0    0.0004\n" // 6: SF1 of layer 1
                                  "         0      10.0\n" // 7: HY
                                  "         0      20.0\n" // 8: BOT
                                  "         0     0.004\n" // 9: VCONT
                                  "         0      0.15\n" // 10: SF2
                                  "         0      30.0\n" // 11: TOP
                                  "         0    0.0004\n" // 12: SF1 of layer 2
                                  "         0      15.0\n" // 13: HY
                                  "         0       0.0\n" // 14: BOT
                                  "         0      0.15\n" // 15: SF2
                                  "         0      20.0\n"; // 16: TOP

class Project : public ImportTest
{
protected:
	void SetUp() override
	{
		ImportTest::SetUp();
		Install_Property_Services();
		units.length = 0;
		units.time = 3;
		units.pumping_rate = 0;
		units.conductivity = 3;
		units.recharge = 2;
	}
	void TearDown() override
	{
		for (int table = 0; table < PROPERTY_TABLES; ++table)
			Set_Property_Reader(table, nullptr);
		ImportTest::TearDown();
	}
	// Every package in use read, as the sequence reads them; "" or the failing text.
	std::string Import_All(const std::string &bas)
	{
		std::string error;
		import.x_base = 1000;
		import.y_base = 2000;
		if (!import.Read_Basic(bas, units, error))
			return error;
		if (!import.Read_Layers(import.Package_File(BCF_SLOT, bas), error))
			return error;
		import.Set_Layer_Elevations();
		for (int slot : {BCF_SLOT, WEL_SLOT, DRN_SLOT, RIV_SLOT, EVT_SLOT, GHB_SLOT, RCH_SLOT, SIP_SLOT, SOR_SLOT,
		                 PCG_SLOT, HFB_SLOT, CHD_SLOT})
			if (import.iunit[slot] > 0 &&
			    !import.Read_Package(slot, import.Package_File(slot, bas), units, 6, error))
				return error;
		return "";
	}
	// The full set made transient, with one file's text replaced (or added), read whole by
	// a new import: "" or the failing step's text.
	std::string Import_With(const std::string &extension, const std::string &text)
	{
		const std::string bas = Write_Full_Set(*this);
		Write("model.bcf", TRANSIENT_BCF);
		Write("model" + extension, text);
		import.Release();
		return Import_All(bas);
	}
	// The text with line n (from 1) replaced.
	static std::string With_Line(const std::string &text, int n, const std::string &line)
	{
		size_t at = 0;
		for (int i = 1; i < n; ++i)
			at = text.find('\n', at) + 1;
		return text.substr(0, at) + line + "\n" + text.substr(text.find('\n', at) + 1);
	}
	MODFLOW_IMPORT import;
	MODEL_UNITS units;
};

TEST_F(Project, PackageFilesAreFoundAsTheEnginesFindThem)
{
	std::string bas = Write_Full_Set(*this);
	std::string error;
	ASSERT_EQ(import.Read_Basic(bas, units, error), 1) << error;
	// MODFLOW-88: the BAS file's name with the slot's extension; ".evt" without an ".evp".
	EXPECT_EQ(import.Package_File(WEL_SLOT, bas), Path("model.wel"));
	EXPECT_EQ(import.Package_File(HFB_SLOT, bas), Path("model.HFB"));
	EXPECT_EQ(import.Package_File(EVT_SLOT, bas), Path("model.evt"));
	Write("model.evp", FULL_EVT);
	EXPECT_EQ(import.Package_File(EVT_SLOT, bas), Path("model.evp"));
	// MODFLOW-96: the name file's entries, whatever their names, relative to its folder,
	// with '\\' as '/' and without regard to case.
	std::filesystem::create_directories(folder / "m96" / "pkg");
	Write("m96/twin.bas", BAS_96);
	Write("m96/pkg/WELLS.DAT", FULL_WEL);
	Write("m96/twin.nam", std::string(TWIN_NAME_FILE) + "WEL 12 pkg\\wells.dat\n");
	ASSERT_EQ(import.Read_Basic(Path("m96/twin.bas"), units, error), 1) << error;
	EXPECT_EQ(import.iunit[WEL_SLOT], 12);
	EXPECT_EQ(import.Package_File(WEL_SLOT, Path("m96/twin.bas")), Path("m96/pkg/WELLS.DAT"));
	EXPECT_EQ(import.Package_File(BCF_SLOT, Path("m96/twin.bas")), Path("m96/twin.bcf"));
}

TEST_F(Project, ThePropertyFileListsTheZonesBeforeTheirSections)
{
	Write("one.bas", "One zone\n\n         1         1         2         1         4\n 11\n         0         0\n"
	                 "         0         1\n    -999.0\n         0      10.0\n     100.0         1       1.0\n");
	Write("one.bcf", "         1         0     -999.         0       1.0         1         0\n 1\n"
	                 "         0       1.0\n         0     100.0\n         0     100.0\n         0    1250.0\n"
	                 "         0       0.0\n");
	ASSERT_EQ(Import_All(Path("one.bas")), "");
	std::string error;
	ASSERT_EQ(import.Write_Project(Path("one.gvf"), error), 1) << error;
	std::string text = Read("one.gvp");
	EXPECT_EQ(text.substr(0, text.find("\t\n") + 2), "1\n2\n1\n1\n1 1250 1250 125\t\n");
}

TEST_F(Project, TheNewProjectReadsBackAsItWasImported)
{
	ASSERT_EQ(Import_All(Write_Full_Set(*this)), "");
	EXPECT_EQ(import.K_Count(), 2);
	std::string error;
	ASSERT_EQ(import.Write_Project(Path("new.GVF"), error), 1) << error;

	// The grid as the project opens it, at the base point.
	MODEL_DOMAIN domain(Path("new").c_str());
	ASSERT_EQ(domain.Layers(), 2);
	std::vector<double> x(5), y(4);
	domain.Column_Lines(x.data());
	domain.Row_Lines(y.data());
	EXPECT_EQ(x, (std::vector<double>{1000, 1100, 1200, 1300, 1400}));
	EXPECT_EQ(y, (std::vector<double>{2000, 2050, 2100, 2150}));
	EXPECT_EQ(Read("new.gvg").substr(0, 7), "4\n1000\n");

	// The conditions, walls and zones as the project's modules read them.
	PROJECT_OWNER owner;
	owner.domain = &domain;
	owner.path = Path("new.GVF");
	BOUNDARY_MODULE boundaries(&owner);
	ASSERT_EQ(boundaries.Read_Boundary_File(), 1) << boundaries.Error_Text();
	auto cell = [&](int layer, int row, int column) { return domain.Cell(2 - layer, column - 1, 3 - row); };
	ASSERT_NE(cell(1, 1, 1)->bc.River_List(), nullptr);
	RIVER_PERIOD *river = cell(1, 1, 1)->bc.River_List()->First();
	EXPECT_EQ(river->Stage(), 28.0);
	EXPECT_EQ(river->Conductance(), 100.0);
	EXPECT_EQ(river->Bottom(), 25.0);
	EXPECT_EQ(cell(1, 3, 4)->bc.type, BC_DRAIN);
	EXPECT_EQ(cell(2, 3, 1)->bc.type, BC_GENERAL_HEAD);
	ASSERT_NE(cell(1, 2, 2)->bc.Wall(), nullptr);
	EXPECT_EQ(cell(1, 2, 2)->bc.Wall()->Side(), WALL_NEXT_COLUMN);
	EXPECT_NEAR(cell(1, 2, 2)->bc.Wall()->Conductivity(), 0.001, 1e-12);

	PROPERTY_MODULE properties(&owner);
	ASSERT_EQ(properties.Read_Property_File(), 1) << properties.Error_Text();
	EXPECT_EQ(properties.Table(K_TABLE)->Count(), 2);
	EXPECT_EQ(properties.Table(R_TABLE)->Count(), 1);
	EXPECT_EQ(properties.Table(E_TABLE)->Count(), 1);
	EXPECT_EQ(cell(1, 1, 1)->K_Ref(), 1);
	EXPECT_EQ(cell(2, 1, 1)->K_Ref(), 2);
	EXPECT_EQ(ET_Property_At(properties.Table(E_TABLE), 1)->Period(1)->depth, 2.0);

	WELL_OVERLAY wells;
	wells.Set_Domain(&domain);
	ASSERT_EQ(wells.Load_File(Path("new.gvw").c_str()), 1) << wells.Error_Text();
	// A well of each layer of the column that pumps, with its own screen and rate.
	ASSERT_EQ(wells.Count(), 2);
	const double rates[] = {-100.0, -50.0};
	for (int i = 1; i <= 2; ++i)
	{
		WELL *well = wells.Well_At(i);
		EXPECT_EQ(well->Name(), "Well-" + std::to_string(i));
		ASSERT_EQ(well->screens.Count(), 1);
		EXPECT_EQ(well->screens.First()->bottom, i == 1 ? 20.0 : 0.0);
		EXPECT_EQ(well->schedule.First()->Rate(), rates[i - 1]);
	}

	// The run settings: one steady period, the data set's SIP solver, both layers
	// convertible, MODFLOW to run.
	std::string run = Read("new.GVR");
	EXPECT_EQ(run.substr(0, run.find("12102")), "1\n0 100 1 1\n");
	EXPECT_NE(run.find("12102\n12098\n"), std::string::npos);
	EXPECT_NE(run.find("--- LT SECTION ---\n2\n1\n3\n2\n3\n"), std::string::npos);
	// It is the run module's own file: read back there, the data set's settings hold.
	RUN_SETTINGS back;
	ASSERT_EQ(back.Load(Path("new.GVR"), nullptr), 1);
	EXPECT_EQ(back.run_type, STEADY_STATE_RUN);
	EXPECT_EQ(back.stress_periods.Count(), 1);
	ASSERT_EQ(back.layer_types.Count(), 2);
	EXPECT_EQ(back.layer_types.First()->type, 3);
	EXPECT_EQ(back.trpy.size(), 2u);
	EXPECT_EQ(back.solver, SOLVER_SIP);
	EXPECT_EQ(back.sip.MXITER, 50);
	EXPECT_EQ(back.sip.HCLOSE, 0.0001);
	EXPECT_EQ(back.engine_set, RUN_MODFLOW_BIT);
	EXPECT_EQ(import.Write_Project("", error), 0);
	EXPECT_EQ(error, "The imported project has no file name.");
}

TEST_F(Project, TheSolverOfTheDataSetIsKeptWithItsParameters)
{
	struct
	{
		int slot;
		const char *text;
		int free; // the basic package says FREE
		const char *expected; // the solver's section of the run settings file, or the error
	} cases[] = {
		{SIP_SLOT, "        50         5\n       1.0    0.0001         0     0.001         1\n", 0,
		 "--- SIP SECTION ---\n50 5 1 1e-004 0 0.001 1\n"},
		{SIP_SLOT, "40 4\n1.2 0.002 1 0.01 5\n", 1, "--- SIP SECTION ---\n40 4 1.2 0.002 1 0.01 5\n"},
		{SOR_SLOT, "        70\n       1.5     0.005         2\n", 0, "--- SOR SECTION ---\n70 1.5 0.005 2\n"},
		// PCG2 is read in fixed columns even under FREE.
		{PCG_SLOT,
		 "        30        15         2\n   0.00100   0.00200       1.0         0         5         1       1.0\n", 1,
		 "--- PCG SECTION ---\n30 15 2 0.001 0.002\n1 0 5 1 0\n"},
		{SIP_SLOT, "        50         5\n", 0, "solver.txt, line 2: The file ends where a number is expected"},
	};
	for (const auto &c : cases)
	{
		ASSERT_EQ(Import_All(Write_Full_Set(*this)), "");
		import.free_format = c.free;
		import.iunit[c.slot] = 19;
		Write("solver.txt", c.text);
		std::string error;
		int read = import.Read_Package(c.slot, Path("solver.txt"), units, 6, error);
		if (std::string(c.expected).find("---") != 0)
		{
			EXPECT_EQ(read, 0) << c.text;
			EXPECT_NE(error.find(c.expected), std::string::npos) << error;
			EXPECT_EQ(import.solver, SOLVER_SIP); // the data set's own, read before
			continue;
		}
		ASSERT_EQ(read, 1) << error;
		ASSERT_EQ(import.Write_Project(Path("new.GVF"), error), 1) << error;
		std::string run = Read("new.GVR");
		EXPECT_NE(run.find(c.expected), std::string::npos) << c.text << run;
		EXPECT_NE(run.find(std::to_string(c.slot == SIP_SLOT ? SOLVER_SIP : c.slot == SOR_SLOT ? SOLVER_SOR : SOLVER_PCG2) +
		                   "\n12098\n"),
		          std::string::npos)
			<< run;
	}
}

TEST_F(Project, TheReportListsWhatTheProjectCannotHold)
{
	// One confined layer of 2 rows by 3 columns, constant heads in the first column; each
	// case changes a file or adds one.
	const std::string name = "LIST 6 p.lst\nBAS 1 p.bas\nBCF 11 p.bcf\n";
	auto bas = [](const char *periods = "1 1 4", const char *heads = "CONSTANT 10.0\n",
	              const char *lines = "1.0 1 1.0\n") {
		return Gv_Format("Report\none layer\n1 2 3 %s\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n-1 1 1\n-1 1 1\n1.0E30\n",
		                 periods) + heads + lines;
	};
	const std::string bcf = "1 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 50.0\n";
	const std::string steady_periods = "The data set's 2 steady stress periods: the project holds one steady state, "
	                                   "that of stress period 1; the later periods are not imported.";
	auto leakance = [](int upper) {
		return Gv_Format("VCONT of 6 cells between layers %d and %d: no positive Kz gives it back; these cells keep "
		                 "Kz = Kx / 10.",
		                 upper, upper + 1);
	};
	struct
	{
		const char *what;
		std::vector<std::pair<std::string, std::string>> files;
		std::vector<std::string> report;
	} cases[] = {
		{"all of it held", {}, {}},
		// Kept cell by cell.
		{"starting heads that vary", {{"p.bas", bas("1 1 4", "INTERNAL 1.0 (FREE) 0\n10 11 12\n10 11 12\n")}}, {}},
		{"a wetting array of two values",
		 {{"p.bcf", "1 0 -1E30 1 1.0 1 0\n 1\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 5.0\n"
		            "CONSTANT 0.0\nINTERNAL 1.0 (FREE) 0\n0.5 0.5 0.5\n0.5 -0.5 0.5\n"}},
		 {"WETDRY: the active cells of the wetting layers hold 0.5 (3 cells) and -0.5 (1 cell); the project gives "
		  "every one of them 0.5 (held by the most cells that can wet), so that 1 cell changes: layer 1, row 2, column "
		  "2 (-0.5)."}},
		// Two values held as often: the project takes one of them, not one's threshold with
		// the other's sign.
		{"a wetting array of -1 and 2, held as often",
		 {{"p.bcf", "1 0 -1E30 1 1.0 1 0\n 1\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 5.0\n"
		            "CONSTANT 0.0\nINTERNAL 1.0 (FREE) 0\n9 2 -1\n9 -1 2\n"}},
		 {"WETDRY: the active cells of the wetting layers hold 2 (2 cells) and -1 (2 cells); the project gives every "
		  "one of them 2 (held by the most cells that can wet, the first met of those held as often), so that 2 cells "
		  "change: layer 1, row 2, column 2 (-1); layer 1, row 1, column 3 (-1)."}},
		// Far below 1 (the least factor the rewetting settings take), they are kept with every
		// digit: nothing to report.
		{"a wetting factor and threshold far below 1",
		 {{"p.bcf", "1 0 -1E30 1 1.0E-7 1 0\n 1\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 5.0\n"
		            "CONSTANT 0.0\nCONSTANT -1.0E-7\n"}},
		 {}},
		// Layers 1 thick: Kz = Kx / 10 gives back the leakances of 1, not that of 0.1.
		{"leakances of resistances 1, 10, 1 over four layers",
		 {{"p.bas", "Report\nfour layers\n4 2 3 1 4\nFREE\n0 0\nCONSTANT 1\nCONSTANT 1\nCONSTANT 1\nCONSTANT 1\n"
		            "1.0E30\nCONSTANT 10.0\nCONSTANT 10.0\nCONSTANT 10.0\nCONSTANT 10.0\n1.0 1 1.0\n"},
		  {"p.bcf", "1 0 -1E30 0 1.0 1 0\n 0 0 0 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 10.0\n"
		            "CONSTANT 1.0\nCONSTANT 10.0\nCONSTANT 0.1\nCONSTANT 10.0\nCONSTANT 1.0\nCONSTANT 10.0\n"}},
		 {leakance(1), leakance(2), leakance(3),
		  "Leakance (VCONT) of layer 2: the project writes another value at 6 cells (the first: layer 2, row "
		  "1, column 1; layer 2, row 1, column 2; layer 2, row 1, column 3); the largest change, at layer 2, row 1, "
		  "column 1: 0.1 in the data set, 1 from the project."}},
		{"a head of the cells that go dry other than the project's",
		 {{"p.bcf", "1 0 777.77 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 50.0\n"}},
		 {"HDRY, the head written for cells that go dry: -1e+30 from the project where the data set has 777.77."}},
		// 1.4288981 is 123456.8 in the zones' units, which keep six digits: 123457 is written
		// 1.42890046.
		{"a conductivity of more digits than the zones keep",
		 {{"p.bcf", "1 0 -1E30 0 1.0 1 0\n 1\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nINTERNAL 1.0 (FREE) 0\n"
		            "10 1.4288981 10\n10 10 10\nCONSTANT 0.0\n"}},
		 {"Hydraulic conductivity (HY) of layer 1: the project writes another value at 1 cell; the largest "
		  "change, at layer 1, row 1, column 2: 1.4288981 in the data set, 1.42890046 from the project."}},
		{"logarithmic averaging",
		 {{"p.bcf", "1 0 -1E30 0 1.0 1 0\n10\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 50.0\n"}},
		 {"Interblock averaging of layer 1 (the tens digit of LAYCON): the project uses the harmonic mean."}},
		{"two steady periods", {{"p.bas", bas("2 1 4", "CONSTANT 10.0\n", "1.0 1 1.0\n1.0 1 1.0\n")}},
		 {steady_periods}},
		// The constant heads hold through both periods, which the project then derives.
		{"two transient periods that no other schedule tells apart",
		 {{"p.bas", bas("2 1 4", "CONSTANT 10.0\n", "1000.0 4 1.5\n1000.0 2 1.5\n")},
		  {"p.bcf", "0 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 1E-4\n"
		            "CONSTANT 50.0\n"}},
		 {}},
		{"two transient periods without a schedule",
		 {{"p.bas", "Report\none layer\n1 2 3 2 1 4\nFREE\n0 0\nCONSTANT 1\n1.0E30\nCONSTANT 10.0\n"
		            "1000.0 4 1.5\n1000.0 2 1.5\n"},
		  {"p.bcf", "0 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 1E-4\n"
		            "CONSTANT 50.0\n"}},
		 {"Stress period 1: PERLEN 1000, NSTP 4, TSMULT 1.5 (0 to 1000) in the data set, none in the project.",
		  "Stress period 2: PERLEN 1000, NSTP 2, TSMULT 1.5 (1000 to 2000) in the data set, none in the project.",
		  "Stress periods: the project derives 0 from the times of its wells, conditions and zones, where the data "
		  "set has 2; the simulated time is 2000 before and 0 after."}},
		{"a closure and a damping the run settings do not keep",
		 {{"p.nam", name + "PCG 19 p.pcg\n"},
		  {"p.pcg", "        50        30         1\n   1.0E-07   1.0E-03       1.0         0         1         1       0.5\n"}},
		 {"PCG2 solver: the run settings keep DAMP 0.5 as 1."}},
		// MODFLOW-96 damps by 1 where DAMP is 0, as the project does.
		{"a damping of 0",
		 {{"p.nam", name + "PCG 19 p.pcg\n"},
		  {"p.pcg", "        50        30         1\n   1.0E-07   1.0E-03       1.0         0         1         1       0.0\n"}},
		 {}},
		{"wells and drains outside the grid",
		 {{"p.nam", name + "WEL 12 p.wel\nDRN 13 p.drn\n"},
		  {"p.wel", "1 0\n2\n1 3 2 -10.0\n1 2 3 -20.0\n"},
		  {"p.drn", "1 0\n1\n2 1 2 9.0 1.0\n"}},
		 {"WEL package: 1 record names a cell outside the grid of 1 layer, 2 rows and 3 columns and is not imported: "
		  "stress period 1: layer 1, row 3, column 2.",
		  "DRN package: 1 record names a cell outside the grid of 1 layer, 2 rows and 3 columns and is not imported: "
		  "stress period 1: layer 2, row 1, column 2."}},
		{"drains on a constant head and twice in a cell",
		 {{"p.nam", name + "DRN 13 p.drn\n"}, {"p.drn", "3 0\n3\n1 1 1 9.0 1.0\n1 1 2 9.0 1.0\n1 1 2 8.0 1.0\n"}},
		 {"DRN package: 1 of its records name a cell of another condition, and a cell holds one: the DRN record is kept.",
		  "DRN package: 1 records name a cell again in one stress period: the cell keeps the first.",
		  "IBOUND of layer 1: the project writes another value at 1 cell; the largest change, at layer 1, row "
		  "1, column 1: -1 in the data set, 1 from the project.",
		  "Number of drain records in a cell (DRN) of stress period 1: the project writes another value at 1 cell; "
		  "the largest change, at stress period 1, layer 1, row 1, column 2: 2 in the data set, 1 from the "
		  "project."}},
		{"three wells in one cell",
		 {{"p.nam", name + "WEL 12 p.wel\n"}, {"p.wel", "3 0\n3\n1 1 2 -10.0\n1 2 2 -20.0\n1 1 2 -30.0\n"}},
		 {"WEL package: 2 records of stress period 1 name layer 1, row 1, column 2; the project holds them as one well "
		  "of that cell pumping their sum, as the engine pumps it."}},
		// A confining bed of 0.5 m between the layers, as a quasi-3-D set leaves it.
		{"a gap between layers",
		 {{"p.bas", "Report\ntwo layers\n2 2 3 1 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n-1 1 1\n-1 1 1\nCONSTANT 1\n"
		            "1.0E30\nCONSTANT 10.0\nCONSTANT 10.0\n1.0 1 1.0\n"},
		  {"p.bcf", "1 0 -1E30 0 1.0 1 0\n 3 3\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 10.0\n"
		            "CONSTANT 30.0\nCONSTANT 0.01\nCONSTANT 50.0\nCONSTANT 10.0\nCONSTANT 0.0\nCONSTANT 29.5\n"}},
		 {"Bottom (BOT) of layer 1: the project writes another value at 6 cells (the first: layer 1, row 1, "
		  "column 1; layer 1, row 1, column 2; layer 1, row 1, column 3); the largest change, at layer 1, row 1, column "
		  "1: 30 in the data set, 29.5 from the project. The project's layers meet, each layer's "
		  "bottom the top of the one below: the gap the data set leaves between them (a confining bed, whose leakance "
		  "VCONT keeps its flow) is closed by lowering the upper layer's bottom."}},
		// The translation shares a well's rate by its cell's transmissivity: a cell of none gets
		// no share.
		{"a well in a cell without conductivity",
		 {{"p.nam", name + "WEL 12 p.wel\n"},
		  {"p.bcf", "1 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nINTERNAL 1.0 (FREE) 0\n"
		            "10 0 10\n10 10 10\n"},
		  {"p.wel", "1 0\n2\n1 1 2 -10.0\n1 2 2 -10.0\n"}},
		 {"WEL package: 1 well lies in a cell without thickness or horizontal conductivity, to which the project's "
		  "translation gives no rate where the engine pumps the data set's: Well-1 at layer 1, row 1, column 2.",
		  "Well rates (WEL Q) of stress period 1: the project writes another value at 1 cell; the largest change, "
		  "at stress period 1, layer 1, row 1, column 2: -10 in the data set, 0 from the project."}},
		{"a constant head that changes within the period",
		 {{"p.nam", name + "CHD 20 p.ch\n"}, {"p.ch", "         1\n         1\n         1         1         2      10.0       9.0\n"}},
		 {"CHD package: 1 heads change within their stress period: the project keeps the head at the start."}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Write("p.nam", name);
		Write("p.bas", bas());
		Write("p.bcf", bcf);
		for (const auto &[file, text] : c.files)
			Write(file, text);
		import.Release();
		ASSERT_EQ(Import_All(Path("p.bas")), "");
		std::string error;
		ASSERT_EQ(import.Write_Project(Path("p.gvf"), error), 1) << error;
		EXPECT_EQ(import.report, c.report);
	}
	// Starting heads that vary start the project from a head file of every cell's, beside
	// it, as from a previous run (the layer's mean for a start by layer).
	Write("p.nam", name);
	Write("p.bas", bas("1 1 4", "INTERNAL 1.0 (FREE) 0\n10 11 12.125\n10 11 12\n"));
	Write("p.bcf", bcf);
	ASSERT_EQ(Import_All(Path("p.bas")), "");
	std::string error;
	ASSERT_EQ(import.Write_Project(Path("p.gvf"), error), 1) << error;
	EXPECT_NE(Read("p.GVR").find("\n12094\n1\n1\n11.53125\n"), std::string::npos) << Read("p.GVR");
	EXPECT_NE(Read("p.GVR").find("\n" + Path("p.start.hds") + "\n1\n"), std::string::npos) << Read("p.GVR");
	std::string heads = Read("p.start.hds");
	ASSERT_EQ(heads.size(), 4u + 44 + 4 + 4 + 24 + 4);
	EXPECT_EQ(heads.substr(20, 16), "            HEAD");
	std::vector<float> values(6);
	std::memcpy(values.data(), heads.data() + 56, 24);
	EXPECT_EQ(values, (std::vector<float>{10, 11, 12.125f, 10, 11, 12}));
	EXPECT_EQ(import.report, std::vector<std::string>{});
}

TEST_F(Project, AFileThatCannotBeWrittenFailsTheWholeProject)
{
	ASSERT_EQ(Import_All(Write_Full_Set(*this)), "");
	std::string error;
	EXPECT_EQ(import.Write_Project(Path("gone/new.GVF"), error), 0);
	EXPECT_EQ(error, "The grid file " + Path("gone/new.gvg") + " cannot be written: No such file or directory.");
	// A folder where the well file would go: no file of the project is written.
	std::filesystem::create_directories(folder / "new.gvw");
	EXPECT_EQ(import.Write_Project(Path("new.GVF"), error), 0);
	EXPECT_EQ(error, "The well file " + Path("new.gvw") + " cannot be written: it is not a file");
	for (const char *name : {"new.gvg", "new.GVb", "new.GVp", "new.GVR"})
		EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
}

// A confined layer's transmissivity over a thickness the data set does not have: the
// conductivity the project keeps takes the digits that give the engine the value again, so
// the report names no change (100 over 30 m once came back as 99.9999).
TEST_F(Project, ATransmissivityTheProjectDerivesComesBackToTheEngine)
{
	const struct
	{
		const char *transmissivity;
		double thickness;
	} cases[] = {{"100.0", 30.0}, {"0.1", 7.0}, {"2.5e-5", 3.0}, {"4565.625", 11.0}, {"123456.789", 0.3}};
	for (const auto &test : cases)
	{
		SCOPED_TRACE(test.transmissivity);
		MODFLOW_IMPORT derived;
		Write("p.nam", "LIST 6 p.lst\nBAS 1 p.bas\nBCF 11 p.bcf\n");
		Write("p.bas", "Derived\none layer\n1 2 3 1 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n-1 1 1\n-1 1 1\n1.0E30\n"
		               "CONSTANT 10.0\n1.0 1 1.0\n");
		Write("p.bcf", std::string("1 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT ") + test.transmissivity +
		                   "\nCONSTANT 100.0\nCONSTANT 100.0\n");
		std::string error;
		ASSERT_EQ(derived.Read_Basic(Path("p.bas"), units, error), 1) << error;
		ASSERT_EQ(derived.Read_Layers(Path("p.bcf"), error), 1) << error;
		const std::vector<double> surfaces = {0.0, test.thickness}; // bottom first
		derived.Set_Layer_Elevations(&surfaces);
		ASSERT_EQ(derived.Read_Package(BCF_SLOT, Path("p.bcf"), units, 6, error), 1) << error;
		ASSERT_EQ(derived.Write_Project(Path("p.gvf"), error), 1) << error;
		std::string lines;
		for (const std::string &line : derived.report)
			lines += line + "\n";
		EXPECT_EQ(lines.find("Transmissivity (TRAN)"), std::string::npos) << lines;
	}
}

// A basic file that keeps MODFLOW-88's line of unit numbers beside a name file that lists
// it: the engine reads that line for options and runs from the name file, and so does the
// import, whether the basic file or the name file is chosen.
TEST_F(Project, ANameFileBesideABasicFileOfUnitNumbersNamesItsPackages)
{
	Write("set.nam", "LIST 6 set.lst\nBAS 1 model.bas\nBCF 11 aquifer.bcf\nWEL 12 pumping.dat\n");
	Write("model.bas", "Name file\nunit line kept\n         1         2         3         1         4\n"
	                   " 31 32 33  0  0  0  0  0 39\n         0         0\n         0         1\n    -999.0\n"
	                   "         0      10.0\n       1.0         1       1.0\n");
	for (const std::string &chosen : {std::string(), Path("set.nam")})
	{
		SCOPED_TRACE(chosen);
		std::string error;
		ASSERT_EQ(import.Read_Basic(Path("model.bas"), units, error, chosen), 1) << error;
		EXPECT_EQ(import.Package_File(BCF_SLOT, Path("model.bas")), Path("aquifer.bcf"));
		EXPECT_EQ(import.Package_File(WEL_SLOT, Path("model.bas")), Path("pumping.dat"));
		EXPECT_EQ(import.iunit[DRN_SLOT], 0); // unit 33 of the old line names nothing
		EXPECT_EQ(import.free_format, 0);
		import.Release();
	}
}

// The import takes each value in the range the program's windows take it in: a value outside
// it stops the import where it is read, naming the file, the line, the array or record and the
// range, whether it is a value of an array (fixed, scaled, constant) or of a record line; the
// ends of each range are taken.
TEST_F(Project, ValuesOutOfTheirRangeStopTheImportWithFileLineAndItem)
{
	const std::string bcf = TRANSIENT_BCF;
	struct CASE
	{
		const char *what;
		const char *extension;
		std::string text;
		std::string error;
	} cases[] = {
		{"a negative constant conductivity", ".bcf", With_Line(bcf, 7, "         0     -10.0"),
		 "model.bcf, line 7, HY of layer 1: The array's constant \"-10.0\" is out of range: a conductivity is 0 to 1e+25"},
		{"a negative conductivity among values read", ".bcf",
		 With_Line(bcf, 13, "         1       1.0(2F10.0)\n       1.0       2.0\n       3.0       4.0\n"
		                    "       5.0      -6.0\n       7.0       8.0\n       9.0      10.0\n      11.0      12.0"),
		 "model.bcf, line 16, HY of layer 2: \"-6.0\" is out of range: a conductivity is 0 to 1e+25"},
		{"values scaled out of range", ".bcf",
		 With_Line(bcf, 7, "         1      -2.0(4F10.0)\n       1.0       0.0       0.0       0.0\n"
		                   "       0.0       0.0       0.0       0.0\n       0.0       0.0       0.0       0.0"),
		 "model.bcf, line 8, HY of layer 1: \"1.0\" times the array's factor -2 is -2, out of range: a conductivity is 0 "
		 "to 1e+25"},
		{"a negative leakance", ".bcf", With_Line(bcf, 9, "         0    -0.004"),
		 "model.bcf, line 9, Vcont of layer 1: The array's constant \"-0.004\" is out of range: a conductivity is 0 to "
		 "1e+25"},
		{"a negative storage coefficient", ".bcf", With_Line(bcf, 12, "         0   -0.0004"),
		 "model.bcf, line 12, Sf1 of layer 2: The array's constant \"-0.0004\" is out of range: a specific storage is 0 "
		 "to 1e+25"},
		{"a specific yield of 0", ".bcf", With_Line(bcf, 10, "         0       0.0"),
		 "model.bcf, line 10, Sf2 of layer 1: The array's constant \"0.0\" is out of range: a specific yield or "
		 "porosity is greater than 0 and less than 1"},
		{"a bottom beyond the elevations", ".bcf", With_Line(bcf, 14, "         0    -2.0E7"),
		 "model.bcf, line 14, BOT of layer 2: The array's constant \"-2.0E7\" is out of range: an elevation or starting "
		 "head is -1.0E07 to 1.0E07"},
		{"a negative anisotropy", ".bcf", With_Line(bcf, 3, "         0      -1.0"),
		 "model.bcf, line 3, TRPY: The array's constant \"-1.0\" is out of range: an anisotropy factor is 0 to 9000"},
		{"a rewetting factor of 0 where cells wet", ".bcf",
		 With_Line(bcf, 1, "         0         0     -999.         1       0.0         1         0") +
			 "         0       1.0\n",
		 "model.bcf, line 1, the first record (ISS, IBCFCB, HDRY, IWDFLG, WETFCT, IWETIT, IHDWET): \"0.0\" is out of "
		 "range: a rewetting factor is 1e-7 to 500"},
		{"too many time steps", ".bas", With_Line(FULL_BAS, 11, "     100.0      6000       1.0"),
		 "model.bas, line 11, stress period 1 (PERLEN, NSTP, TSMULT): \"6000\" is out of range: a number of time steps "
		 "is 1 to 5000"},
		{"a blank multiplier", ".bas", With_Line(FULL_BAS, 11, "     100.0         1"),
		 "model.bas, line 11, stress period 1 (PERLEN, NSTP, TSMULT): a blank field, which MODFLOW reads as 0, is out "
		 "of range: a time-step multiplier is 0.0001 to 10"},
		{"a starting head beyond the elevations", ".bas", With_Line(FULL_BAS, 9, "         0     1.0E8"),
		 "model.bas, line 9, the starting heads (STRT) of layer 1: The array's constant \"1.0E8\" is out of range: an "
		 "elevation or starting head is -1.0E07 to 1.0E07"},
		{"a river of negative conductance", ".riv",
		 "         1         0\n         1\n         1         1         1      28.0    -100.0      25.0\n",
		 "model.riv, line 3, the records of stress period 1: \"-100.0\" is out of range: a conductance is 0 to 1e35"},
		{"a river bottom beyond the heads", ".riv",
		 "         1         0\n         1\n         1         1         1      28.0     100.0     2.5E7\n",
		 "model.riv, line 3, the records of stress period 1: \"2.5E7\" is out of range: a head, stage or elevation is -1e+7 to 1e+7"},
		{"a drain of negative conductance", ".drn",
		 "         1         0\n         1\n         1         3         4      29.0     -50.0\n",
		 "model.drn, line 3, the records of stress period 1: \"-50.0\" is out of range: a conductance is 0 to 1e35"},
		{"a general head beyond the heads", ".ghb",
		 "         1         0\n         1\n         2         3         1    -3.1E7      10.0\n",
		 "model.ghb, line 3, the records of stress period 1: \"-3.1E7\" is out of range: a head, stage or elevation is -1e+7 to 1e+7"},
		{"a recharge beyond the rates", ".rch", "         1         0\n         0\n         0     2.0E7\n",
		 "model.rch, line 3, RECH of stress period 1: The array's constant \"2.0E7\" is out of range: a recharge or "
		 "evapotranspiration rate is -1e+7 to 1e+7"},
		{"a negative extinction depth", ".evt",
		 "         1         0\n         0         0         0\n         0      30.0\n         0    0.0005\n"
		 "         0      -2.0\n",
		 "model.evt, line 5, EXDP of stress period 1: The array's constant \"-2.0\" is out of range: an extinction depth is 0 "
		 "to 1e35"},
	};
	// A file that wets cells: a WETDRY array after each layer's top.
	auto wetting = [&](std::string upper, std::string lower) {
		for (std::string *array : {&upper, &lower})
			if (!array->empty() && array->back() == '\n')
				array->pop_back();
		return With_Line(With_Line(With_Line(bcf, 1, "         0         0     -999.         1       1.0         1         0"),
		                           16, "         0      20.0\n" + lower),
		                 11, "         0      30.0\n" + upper);
	};
	for (const CASE &c : cases)
		EXPECT_EQ(Import_With(c.extension, c.text), c.error) << c.what;
	EXPECT_EQ(Import_With(".bcf", wetting(Control(0, "-2.0E6"), Control(0, "0.5"))),
	          "model.bcf, line 12, WETDRY of layer 1: The array's constant \"-2.0E6\" is out of range: a WETDRY value, "
	          "whose size is the rewetting threshold, is -1000000 to 1000000");
	EXPECT_EQ(Import_With(".bcf", wetting(Control(0, "-1.0E6"), Control(0, "1.0E6"))), "");
	// The engine never wets or dries a constant head: its WETDRY is not taken.
	const std::string lower = Control(1, "1.0", "(4F10.0)") + "       0.5       0.5       0.5       0.5\n"
	                          "       0.5    5.0E+6       0.5       0.5\n       0.5       0.5       0.5       0.5";
	const std::string held = With_Line(FULL_BAS, 7, Control(1, "1", "(4I3)") + "  1  1  1  1\n  1 -1  1  1\n  1  1  1  1");
	for (const std::string &bas : {held, std::string(FULL_BAS)})
	{
		Write_Full_Set(*this);
		Write("model.bas", bas);
		Write("model.bcf", wetting(Control(0, "0.5"), lower));
		import.Release();
		EXPECT_EQ(Import_All(Path("model.bas")),
		          bas == held ? "" : "model.bcf, line 20, WETDRY of layer 2: \"5.0E+6\" is out of range: a WETDRY "
		                             "value, whose size is the rewetting threshold, is -1000000 to 1000000");
	}
	// The ends of the ranges are taken, and so is any starting head of an inactive cell: the
	// project starts no inactive cell from the data set's head.
	EXPECT_EQ(Import_With(".bcf", With_Line(With_Line(bcf, 7, "         0       0.0"), 10, "         0    0.9999")), "");
	EXPECT_EQ(Import_With(".bas", With_Line(FULL_BAS, 11, "     100.0      5000    0.0001")), "");
	const std::string inactive = With_Line(With_Line(FULL_BAS, 9, Control(1, "1.0", "(4F10.0)") +
		"      30.0      30.0      30.0      30.0\n      30.0    1.0E30      30.0      30.0\n"
		"      30.0      30.0      30.0      30.0"), 6, Control(1, "1", "(4I3)") + "  1  1  1  1\n  1  0  1  1\n  1  1  1  1");
	EXPECT_EQ(Import_With(".bas", inactive), "");
	EXPECT_EQ(Import_With(".bas", std::regex_replace(inactive, std::regex("  1  0  1  1"), "  1  1  1  1")),
	          "model.bas, line 14, the starting heads (STRT) of layer 1: \"1.0E30\" is out of range: an elevation or "
	          "starting head is -1.0E07 to 1.0E07");
}

// A value of a free array, or of an array of another file, is named at its own line.
TEST_F(Project, AValueOfAFreeOrOuterArrayIsNamedAtItsLine)
{
	const std::string bcf = TRANSIENT_BCF;
	EXPECT_EQ(Import_With(".bcf", With_Line(bcf, 13, "         1       1.0(FREE)\n1 2 3 4\n5 6 7 8\n9 10 -11 12")),
	          "model.bcf, line 16, HY of layer 2: \"-11\" is out of range: a conductivity is 0 to 1e+25");
	Write("hy2.txt", "1 2 3 4\n5 6 -7 8\n9 10 11 12\n");
	EXPECT_EQ(Import_With(".bcf", With_Line(bcf, 13, "OPEN/CLOSE hy2.txt 1.0 (FREE) 1")),
	          "model.bcf, line 13, HY of layer 2: \"-7\" is out of range: a conductivity is 0 to 1e+25 (file " +
	              Path("hy2.txt") + ", line 2)");
}

} // namespace
