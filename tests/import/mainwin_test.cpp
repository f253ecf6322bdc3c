// File > Import > MODFLOW through the real main window, with the import's own services:
// the menus, the files a user picks, the base point asked, the Status window's lines, the
// new project that opens, and the warnings of files that cannot be read.
#include "mainimport.h"

#include "kit/uiw_list.h"
#include "widgets/filesel.h"

#include <functional>

namespace
{

// The heads the project's engine writes where it has none.
const char *const PROJECT_HNOFLO_HDRY = "HNOFLO and HDRY, the heads written for inactive cells and for cells that go dry: "
                                        "1e+30 and -1e+30 from the project where the data set has -999 and -999.";

TEST_F(MainImport, AModflow88DataSetBecomesANewProjectThatOpens)
{
	Write_Full_Set(*this);
	Start("model.bas");
	Base_Point();
	Confirm_Elevations();

	// The elevations confirmed, the significant digits come next.
	ASSERT_STREQ(Front()->ClassName(), "SIGNIFICANT_DIGITS_DIALOG");
	EXPECT_EQ(Status_Lines(), (std::vector<std::string>{"Basic package complete.", "Locating necessary files...",
	                                                    "Importing BCF package data..."}));
	// The main window goes on taking the import's events through the Status window.
	ASSERT_NE(Status(), nullptr);
	EXPECT_EQ(Status()->Target(), window);
	EXPECT_EQ(Status()->Owner(), nullptr);
	EXPECT_EQ(Traces("fsm_bas").front(), " <<BAS>> BAS_FSM");
	EXPECT_EQ(Traces("fsm_bcf").back(), " <<BCF>> DEINIT_MATRICES:layer[ 1 ] done.");
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	Define_Storage();

	// A steady data set: no storage to define. Before anything was asked, the check named
	// every change the import makes: its output control, which the project does not take,
	// its period's length, which a steady project does not keep, and the head the project
	// gives the cells that go dry; every other array comes back from the project, the
	// conductivity too, kept in m/d, the data set's own. The report names the files of the
	// data set, then the same.
	EXPECT_EQ(asked, (std::vector<std::string>{"MODFLOW Data Set Check", "Basepoint from DXF",
	                                           "Edit/View K Property Database?", "MODFLOW Import Report"}));
	EXPECT_EQ(messages["MODFLOW Data Set Check"],
	          "The new project will not hold all of the data set of " + Path("model.bas") +
	              ":\r\n\r\nOutput control (IUNIT slot 12, unit 22): the project's own is used.\r\nStress period 1: "
	              "PERLEN 100 in the data set, 1 in the project (its steady run's one period); the simulated time is "
	              "100 before and 1 after.\r\n" +
	              PROJECT_HNOFLO_HDRY +
	              "\r\n\r\nImport the data set without what it will not hold?");
	std::string files = "MODFLOW data set: the basic package file " + Path("model.bas") +
	                    ", without a name file; the package files named after it\r\n";
	for (const char *file : {"BCF model.bcf", "WEL model.wel", "DRN model.drn", "RIV model.riv", "EVT model.evt",
	                         "GHB model.ghb", "RCH model.rch", "SIP model.sip", "HFB model.HFB"})
		files += "  " + std::string(file, 4) + Path(file + 4) + "\r\n";
	EXPECT_EQ(messages["MODFLOW Import Report"],
	          files + "\r\nThe new project does not hold all of it (the whole report is kept in " +
	              Path("new.import.txt") + "):\r\n\r\nOutput control (IUNIT slot 12, unit "
	          "22): the project's own is used.\r\nStress period 1: PERLEN 100 in the data set, 1 in the project (its "
	          "steady run's one period); the simulated time is 100 before and 1 after.\r\n"
	          "HNOFLO and HDRY, the heads "
	          "written for inactive cells and for cells "
	          "that go dry: 1e+30 and -1e+30 from the project where the data set has -999 and -999.");
	EXPECT_EQ(Traces("mwimport"),
	          (std::vector<std::string>{"<<GVEVENT>> MODFLOW Data Set Check",
			      "<<GVEVENT>> Importing basic package data...", "<<GVEVENT>> Basic package complete.",
			      "<<GVEVENT>> Locating necessary files...", "<<GVEVENT>> Importing BCF package data...",
			      "<<GVEVENT>> Get number of significant digits to use in K calcs.", "<<GVEVENT>> BCF package complete.",
			      "<<GVEVENT>> Importing well data...", "<<GVEVENT>> Well data complete.",
			      "<<GVEVENT>> Importing drain data...", "<<GVEVENT>> Drain data complete.",
			      "<<GVEVENT>> Importing river data...", "<<GVEVENT>> River data complete.",
			      "<<GVEVENT>> Importing evapotranspiration data...", "<<GVEVENT>> Evapotranspiration complete.",
			      "<<GVEVENT>> Importing GHB data...", "<<GVEVENT>> GHB data complete.",
			      "<<GVEVENT>> Importing recharge data...", "<<GVEVENT>> Recharge data complete.",
			      "<<GVEVENT>> Importing SIP solver data...", "<<GVEVENT>> SIP solver data complete.",
			      "<<GVEVENT>> Importing wall data...", "<<GVEVENT>> Wall data complete.",
			      "<<GVEVENT>> MODFLOW IMPORT COMPLETE.", "<<GVEVENT>> MODFLOW import report"}));
	EXPECT_TRUE(Take_Warnings(app).empty());
	// The run settings keep the data set's solver with its parameters, and MODFLOW to run.
	std::string run = Read("new.GVR");
	EXPECT_NE(run.find("\n12102\n"), std::string::npos) << run;
	EXPECT_NE(run.find("--- SIP SECTION ---\n50 5 1 1e-004 0 0.001 1\n"), std::string::npos) << run;
	EXPECT_NE(run.find("Model Flags\n1 0 0 0\n"), std::string::npos) << run;

	// The new project is the open one (the file dialog gave the name its extension), its
	// files named as it opens them.
	EXPECT_EQ(Project_Path(), Path("new.gvf"));
	EXPECT_NE(window->Information(RET_MODEL_DOMAIN, nullptr), nullptr);
	EXPECT_EQ(Project_Files(),
	          (std::vector<std::string>{"new.GCS", "new.GVR", "new.GVS", "new.gvb", "new.gvf", "new.gvg", "new.gvp",
	                                    "new.gvw", "new.import.txt"}));
	// Its column lines start at the base point.
	std::istringstream grid(Read("new.gvg"));
	std::string count, first, second;
	std::getline(grid, count);
	std::getline(grid, first);
	std::getline(grid, second);
	EXPECT_EQ(count, "4");
	EXPECT_EQ(std::stod(first), 1000.0);
	EXPECT_EQ(std::stod(second), 1100.0);
	EXPECT_NE(Read("new.gvw").find("Well-1"), std::string::npos);
	// The stress periods stay with the main window for the new project's runs.
	imp_struc *record = Ask(window, RET_IMPORT_RECORD);
	ASSERT_EQ(record->stress_periods.size(), 1u);
	EXPECT_EQ(record->stress_periods[0].Stop(), 100.0);
}

// Four layers of 2 rows by 3 columns in fixed columns, of every kind of change an import
// makes: a short IBOUND record whose blank field MODFLOW reads as 0, a conductivity written
// "1.0 E1", which MODFLOW reads as 10, a gap between the first two layers, leakances of
// resistances 1, 10 and 1 that no positive Kz gives back, and the data set's own HNOFLO and
// HDRY.
void Write_Changed_Set(ImportTest &test)
{
	test.Write("chg.bas", "Changes\nfour layers\n         4         2         3         1         4\n"
	                      " 11  0  0  0  0  0  0  0  0  0  0  0\n         0         0\n"
	                      "         5         1(3I2)               1\n 1 1 1\n-1 1\n"
	                      "         0         1\n         0         1\n         0         1\n    -999.0\n"
	                      "         0      30.0\n         0      30.0\n         0      30.0\n         0      30.0\n"
	                      "       100         1       1.0\n");
	test.Write("chg.bcf", "         1         0     -999.         0       1.0         1         0\n 3 3 0 0\n"
	                      "         0       1.0\n         0     100.0\n         0      50.0\n"
	                      "        11       1.0(3F7.1)                    3\n   10.0 1.0 E1   10.0\n   10.0   10.0   10.0\n"
	                      "         0      20.0\n         0       1.0\n         0      30.0\n"
	                      "         0      10.0\n         0      10.0\n         0       0.1\n         0      19.0\n"
	                      "         0     100.0\n         0       1.0\n         0     100.0\n");
}

// Every change the import makes is said in the check, before anything is asked.
TEST_F(MainImport, TheCheckNamesEveryChangeBeforeTheFirstQuestion)
{
	Write_Changed_Set(*this);
	answers["MODFLOW Data Set Check"] = DLG_NO;
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
	Choose_File(app, "chg.bas");
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
	ASSERT_EQ(asked, std::vector<std::string>{"MODFLOW Data Set Check"});
	// The blank field and the blank inside a field, the leakances no Kz gives back, the
	// conductivity of the six digits proposed, the gap, the leakances and the heads of cells
	// without heads; each with the count of the cells that change, the inactive cell among
	// them, and the first cells.
	EXPECT_EQ(messages["MODFLOW Data Set Check"],
	          "The new project will not hold all of the data set of " + Path("chg.bas") + ":\r\n\r\n"
	          "chg.bas, line 8, IBOUND of layer 1: MODFLOW reads the blank field at column 5 under (3I2) as 0; the "
	          "project takes what MODFLOW reads.\r\n"
	          "chg.bcf, line 7, HY of layer 1: MODFLOW reads the field \" 1.0 E1\" at column 8 under (3F7.1) as 10, "
	          "skipping the blanks inside it; the project takes what MODFLOW reads.\r\n"
	          "VCONT of 5 cells between layers 1 and 2: no positive Kz gives it back; these cells keep Kz = Kx / 10.\r\n"
	          "VCONT of 5 cells between layers 2 and 3: no positive Kz gives it back; these cells keep Kz = Kx / 10.\r\n"
	          "VCONT of 5 cells between layers 3 and 4: no positive Kz gives it back; these cells keep Kz = Kx / 10.\r\n"
	          "Stress period 1: PERLEN 100 in the data set, 1 in the project (its steady run's one period); the "
	          "simulated time is 100 before and 1 after.\r\n"
	          "Bottom (BOT) of layer 1: the project writes another value at 6 cells (the first: layer 1, row "
	          "1, column 1; layer 1, row 1, column 2; layer 1, row 1, column 3); the largest change, at layer 1, row 1, "
	          "column 1: 20 in the data set, 19 from the project. The project's layers meet, each layer's bottom the "
	          "top of the one below: the gap the data set leaves between them (a confining bed, whose leakance VCONT "
	          "keeps its flow) is closed by lowering the upper layer's bottom.\r\n"
	          "Leakance (VCONT) of layers 1, 2 and 3: the project writes another value at 16 cells (the "
	          "first: layer 1, row 1, column 1; layer 1, row 1, column 2; layer 1, row 1, column 3); the largest "
	          "change, at layer 1, row 2, column 3: 1 in the data set, 0.06672361 from the project.\r\n" +
	              PROJECT_HNOFLO_HDRY + "\r\n\r\nImport the data set without what it will not hold?");
	// Nothing else was asked and nothing written.
	EXPECT_STREQ(Front()->ClassName(), "MAIN_WINDOW");
	EXPECT_TRUE(Project_Files().empty());
}

// Every file of the data set, its stress packages too, is read before the first question:
// a well file that cannot be read is refused, and a well outside the grid is named, with the
// choice to stop there.
TEST_F(MainImport, AWellFileThatCannotBeImportedWholeStopsTheImportBeforeTheFirstQuestion)
{
	const std::string well = "         1         2         3    -100.0\n";
	auto wells = [&](const std::string &first, const std::string &more = "") {
		std::string text = FULL_WEL;
		return text.replace(text.find(well), well.size(), first) + more;
	};
	const struct
	{
		const char *what;
		std::string wel;
		std::string warning; // "" where the check names the loss instead
	} cases[] = {
		{"a rate that is no number", wells("         1         2         3     -15x.\n"),
		 "Error!  \"model.wel, line 3, the records of stress period 1: \"-15x.\" is not a number\"  [file " +
		     Path("model.wel") + "]"},
		{"a file short of its records",
		 wells(well, "         3\n         1         1         1     -10.0\n         1         1         2     -10.0\n"),
		 "Error!  \"model.wel, line 8, the records of stress period 2: Error reading .WEL file: the file ends before "
		 "the records its count promises\"  [file " + Path("model.wel") + "]"},
		{"a well outside the grid", wells("         1         9         3    -100.0\n"), ""},
	};
	answers["MODFLOW Data Set Check"] = DLG_NO;
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Write_Full_Set(*this);
		Write("model.wel", c.wel);
		asked.clear();
		messages.clear();
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
		Choose_File(app, "model.bas");
		const std::vector<std::string> warnings = Take_Warnings(app);
		if (c.warning.empty())
		{
			// The user stops at the loss named.
			EXPECT_TRUE(warnings.empty());
			EXPECT_EQ(asked, std::vector<std::string>{"MODFLOW Data Set Check"});
			EXPECT_NE(messages["MODFLOW Data Set Check"].find(
				          "\r\nWEL package: 1 record names a cell outside the grid of 2 layers, 3 rows and 4 columns and "
				          "is not imported: stress period 1: layer 1, row 9, column 3.\r\n"),
			          std::string::npos)
				<< messages["MODFLOW Data Set Check"];
		}
		else
		{
			EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
			EXPECT_TRUE(asked.empty());
		}
		// Nothing else was asked: not the project's name, nor the units.
		EXPECT_STREQ(Front()->ClassName(), "MAIN_WINDOW");
		EXPECT_TRUE(Status_Lines().empty());
		EXPECT_TRUE(Project_Files().empty());
		EXPECT_STREQ(Project_Path().c_str(), "");
	}

	// Going on, the project is made without the well outside the grid, and its report says so.
	answers["MODFLOW Data Set Check"] = DLG_YES;
	Start("model.bas");
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	Define_Storage();
	ASSERT_EQ(Project_Path(), Path("new.gvf"));
	EXPECT_NE(Read("new.import.txt").find("\nWEL package: 1 record names a cell outside the grid"), std::string::npos)
		<< Read("new.import.txt");
	const std::string gvw = Read("new.gvw");
	EXPECT_NE(gvw.find("Well-1"), std::string::npos) << gvw;
	EXPECT_EQ(gvw.find("Well-2"), std::string::npos) << gvw;
	EXPECT_NE(gvw.find("-50"), std::string::npos) << gvw;
	EXPECT_EQ(gvw.find("-150"), std::string::npos) << gvw;
}

TEST_F(MainImport, TheSequenceReadsWhatTheUnitsNameAndStopsWhereTheUserCancels)
{
	// Wells, output control and barriers only: the BCF file gives the grid and the layer
	// types of the barriers, but no zones are made.
	Write_Full_Set(*this);
	std::string bas = FULL_BAS;
	bas.replace(bas.find(" 11 12 13"), 48, "  0 12  0  0  0  0  0  0 19  0  0 22  0  0  0 47");
	Write("model.bas", bas);
	Start("model.bas");
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	Define_Storage();
	EXPECT_EQ(Traces("fsm_bcf").front(), " <<BCF>> First pass BCF FSM initialize");
	for (const std::string &line : Traces("fsm_bcf"))
		EXPECT_EQ(line.find("Second pass"), std::string::npos);
	EXPECT_EQ(Read("new.gvp").substr(0, 9), "2\n4\n3\n0\n\n");
	EXPECT_NE(Read("new.gvw").find("Well-1"), std::string::npos);
	// The barrier east of its cell in the convertible layer 1: 0.001 m/d (0.01 x 0.1 thick),
	// in m/d, the units proposed for a data set in days and accepted.
	EXPECT_NE(Read("new.gvb").find("\n2 0.1 0.001\n"), std::string::npos) << Read("new.gvb");
	EXPECT_EQ(Project_Path(), Path("new.gvf"));
}

TEST_F(MainImport, TimeVariantConstantHeadsAreNeededOnlyWithASecondPeriod)
{
	// One period: the constant-head unit is passed over, no ".ch" needed.
	Write_Full_Set(*this);
	std::string bas = FULL_BAS;
	bas.replace(bas.find(" 47"), 3, " 47  0  0  0 55");
	Write("model.bas", bas);
	Start("model.bas");
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	Define_Storage();
	EXPECT_EQ(Project_Path(), Path("new.gvf"));
	EXPECT_NE(messages["MODFLOW Import Report"].find("CHD package (" + Path("model.ch") + "): not found, not read."),
	          std::string::npos)
		<< messages["MODFLOW Import Report"];

	// Two periods: the ".ch" file is missing, the import stops before anything is read.
	Write_Full_Set(*this, "two");
	bas.replace(bas.find("         1         4\n"), 10, "         2");
	Write("two.bas", bas + "     100.0         1       1.0\n");
	asked.clear();
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
	Choose_File(app, "two.bas");
	EXPECT_EQ(asked, (std::vector<std::string>{"Missing MODFLOW Import Files"}));
	EXPECT_STREQ(Front()->ClassName(), "MAIN_WINDOW");
	EXPECT_TRUE(Status_Lines().empty());
	EXPECT_TRUE(Project_Files("other").empty());
}

TEST_F(MainImport, PackagesTheImportDoesNotReadAreNamedInTheReportAndTheProjectOpens)
{
	// Subsidence (IBS) and flow and head boundaries (FHB) beside the basic and flow
	// packages of one confined layer: by their name-file types, and by their unit slots.
	const std::string bas96 = "Packages not read\none layer\n1 2 3 1 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n-1 1 1\n"
	                          "1 1 1\n-999.0\nCONSTANT 10.0\n1.0 1 1.0\n";
	const std::string bcf96 = "1 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 50.0\n";
	std::string bas88 = FULL_BAS;
	bas88.replace(bas88.find(" 11 12 13"), 48, " 11  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 19  0 21");
	struct
	{
		const char *what;
		std::vector<std::string> data_set; // the report's first lines
		std::function<std::string()> write;
		std::vector<std::string> lines;
	} cases[] = {
		{"MODFLOW-96",
		 {"the name file " + Path("p96.nam") + ", which names", "  LIST 6 " + Path("p96.lst"),
		  "  BAS 1 " + Path("p96.bas"), "  BCF 11 " + Path("p96.bcf"), "  FHB 40 " + Path("p96.fhb"),
		  "  IBS 41 " + Path("p96.ibs")},
		 [&] {
			 Write("p96.nam", "LIST 6 p96.lst\nBAS 1 p96.bas\nBCF 11 p96.bcf\nFHB 40 p96.fhb\nIBS 41 p96.ibs\n");
			 Write("p96.fhb", "1 1 0 0 0 0 0\n");
			 Write("p96.ibs", "0 0\n");
			 Write("p96.bcf", bcf96);
			 Write("p96.bas", bas96);
			 return std::string("p96.bas");
		 },
		 {"FHB package (p96.fhb): not read.", "IBS package (p96.ibs): not read.",
		  "HNOFLO, the head written for inactive cells: 1e+30 from the project where the data set has -999."}},
		{"MODFLOW-88",
		 {"the basic package file " + Path("p88.bas") + ", without a name file; the package files named after it",
		  "  BCF " + Path("p88.bcf")},
		 [&] {
			 Write_Full_Set(*this, "p88");
			 Write("p88.bas", bas88);
			 return std::string("p88.bas");
		 },
		 {"IBS package (IUNIT slot 19, unit 19): not read.", "FHB package (IUNIT slot 21, unit 21): not read.",
		  "Stress period 1: PERLEN 100 in the data set, 1 in the project (its steady run's one period); the "
		  "simulated time is 100 before and 1 after.",
		  "HNOFLO and HDRY, the heads written for inactive cells and for cells that go dry: 1e+30 and -1e+30 from the "
		  "project where the data set has -999 and -999."}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		messages.clear();
		std::string bas = c.write();
		Start(bas.c_str(), c.what);
		Base_Point();
		Confirm_Elevations();
		Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
		Define_Storage();
		// The data set named first, then what the project does not hold of it.
		std::string expected = "MODFLOW data set: ", kept = "MODFLOW data set: ";
		for (const std::string &line : c.data_set)
		{
			expected += line + "\r\n";
			kept += line + "\n";
		}
		expected += "\r\nThe new project does not hold all of it (the whole report is kept in " +
		            Path(std::string(c.what) + ".import.txt") + "):\r\n";
		kept += "\nThe new project does not hold all of it:\n\n";
		for (const std::string &line : c.lines)
		{
			expected += "\r\n" + line;
			kept += line + "\n";
		}
		EXPECT_EQ(messages["MODFLOW Import Report"], expected);
		// The same lines kept beside the project.
		EXPECT_EQ(Read(std::string(c.what) + ".import.txt"), kept);
		EXPECT_EQ(Project_Path(), Path(std::string(c.what) + ".gvf"));
		EXPECT_NE(window->Information(RET_MODEL_DOMAIN, nullptr), nullptr);
		EXPECT_TRUE(Take_Warnings(app).empty());
	}
}

TEST_F(MainImport, CancelInTheDigitsDialogWritesNoFile)
{
	Write_Full_Set(*this);
	Start("model.bas");
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&Cancel");
	EXPECT_TRUE(Status_Lines().empty());
	EXPECT_TRUE(Project_Files().empty());
	EXPECT_EQ(Traces("mwimport").back(), "<<GVEVENT>> CANCEL_IMPORT_MODFLOW: finished cleaning.");
}

TEST_F(MainImport, ABasicFileOfTwoTitleLinesEndsTheImportWithTheReadersText)
{
	Write("model.bas", "Title one\nTitle two\n");
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
	Choose_File(app, "model.bas");
	// Said before the project's name is asked for.
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Error!  \"model.bas, line 3, NLAY, NROW, NCOL, NPER, "
	                                                        "ITMUNI: The file ends where a number is expected\"  [file " +
	                                                        Path("model.bas") + "]"}));
	EXPECT_TRUE(Status_Lines().empty());
	EXPECT_TRUE(asked.empty());
}

} // namespace

namespace {

TEST_F(MainImport, ADamagedDataSetIsRefusedWithItsFileLineAndArrayBeforeAnyQuestion)
{
	const std::string bas = FULL_BAS, bcf = FULL_BCF;
	auto replaced = [](std::string text, const std::string &from, const std::string &to) {
		return text.replace(text.find(from), from.size(), to);
	};
	const struct
	{
		const char *what;
		const char *file;
		std::string text;
		std::string warning; // "" when the missing files are said instead
	} cases[] = {
		{"a cut array", "model.bas",
		 replaced(bas, "         0      30.0\n     100.0         1       1.0\n",
		          "        11       1.0(4F10.0)                    -1\n        30        30        30        30\n"),
		 "model.bas, line 12, the starting heads (STRT) of layer 2: The file ends where a number is expected"},
		{"letters in an array", "model.bcf",
		 replaced(bcf, "         0      10.0\n",
		          "        11       1.0(4F10.0)                    -1\n        10      1x55        10        10\n"
		          "        10        10        10        10\n        10        10        10        10\n"),
		 "model.bcf, line 7, HY of layer 1: \"1x55\" is not a number"},
		{"a huge grid", "model.bas",
		 replaced(bas, "         2         3         4", "         2         3 200000000"),
		 "model.bas, line 3, NLAY, NROW, NCOL: The data set has 2 layers, 3 rows and 200000000 columns"},
		{"a missing package file", "", "", ""},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Write_Full_Set(*this);
		if (*c.file)
			Write(c.file, c.text);
		else
			std::filesystem::remove(Path("model.riv"));
		asked.clear();
		messages.clear();
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
		Choose_File(app, "model.bas");
		// Nothing is asked: not the project's name, nor the units.
		std::vector<std::string> warnings = Take_Warnings(app);
		EXPECT_STREQ(Front()->ClassName(), "MAIN_WINDOW");
		if (c.warning.empty())
		{
			EXPECT_EQ(asked, std::vector<std::string>{"Missing MODFLOW Import Files"});
			EXPECT_NE(messages["Missing MODFLOW Import Files"].find(Path("model.riv") + "\r\n"), std::string::npos)
				<< messages["Missing MODFLOW Import Files"];
			EXPECT_TRUE(warnings.empty());
			continue;
		}
		EXPECT_TRUE(asked.empty());
		ASSERT_EQ(warnings.size(), 1u);
		EXPECT_EQ(warnings[0].find("Error!  \"" + c.warning), 0u) << warnings[0];
		for (const char *internal : {"state", "INT", "DOUBLE", "EOF"})
			EXPECT_EQ(warnings[0].find(internal), std::string::npos) << warnings[0];
		EXPECT_TRUE(Project_Files().empty());
	}
}

// One unconfined layer of 15 rows by 20 columns that wets: constant heads in the west,
// whose WETDRY of -9 the engine never uses, 0.5 in the next ten columns and 1 in the last
// nine: 135 cells whose wetting the project's one threshold changes.
TEST_F(MainImport, TheReportKeepsEveryChangedCellBesideTheProjectAndShowsItWhole)
{
	std::string ibound, wetdry;
	for (int r = 0; r < 15; ++r)
	{
		for (int c = 0; c < 20; ++c)
		{
			ibound += c == 0 ? "-1 " : "1 ";
			wetdry += c == 0 ? "-9 " : c <= 10 ? "0.5 " : "1.0 ";
		}
		ibound += "\n";
		wetdry += "\n";
	}
	Write("w.nam", "LIST 6 w.lst\nBAS 1 w.bas\nBCF 11 w.bcf\n");
	Write("w.bas", "Wetting\nmany cells\n1 15 20 1 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n" + ibound +
	                   "-999.0\nCONSTANT 30.0\n1.0 1 1.0\n");
	Write("w.bcf", "1 0 -1E30 1 1.0 1 0\n 1\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 5.0\n"
	               "CONSTANT 0.0\nINTERNAL 1.0 (FREE) 0\n" + wetdry);
	Start("w.bas");
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	Define_Storage();
	ASSERT_EQ(Project_Path(), Path("new.gvf"));
	const std::string kept = Read("new.import.txt");
	EXPECT_NE(kept.find("WETDRY: the active cells of the wetting layers hold 0.5 (150 cells) and 1 (135 cells); the "
	                    "project gives every one of them 0.5 (held by the most cells that can wet), so that 135 cells "
	                    "change: "),
	          std::string::npos)
		<< kept;
	EXPECT_NE(kept.find("layer 1, row 1, column 12 (1)"), std::string::npos) << kept;
	EXPECT_NE(kept.find("layer 1, row 15, column 20 (1)."), std::string::npos) << kept;
	EXPECT_EQ(kept.find("more"), std::string::npos) << kept;
	EXPECT_EQ(kept.find("(-9)"), std::string::npos) << kept; // the constant heads'
	// The box says where the report is and shows all of it, scrolling.
	// The lines as wrapped to the box: compared without the blanks and breaks.
	auto bare = [](std::string text) {
		text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace((unsigned char)c); }),
		           text.end());
		return text;
	};
	std::string seen;
	for (const std::string &text : shown["MODFLOW Import Report"])
		seen += bare(text);
	EXPECT_NE(seen.find(bare("the whole report is kept in " + Path("new.import.txt"))), std::string::npos) << seen;
	EXPECT_NE(seen.find(bare("layer 1, row 15, column 20 (1).")), std::string::npos) << seen;
	EXPECT_EQ(seen.find("..."), std::string::npos) << seen;
	EXPECT_LE(heights["MODFLOW Import Report"], app->display->lines);
}

} // namespace

namespace {

// One confined layer of 3 by 3 cells, constant heads in the west, read by a name file that
// names its well file: run1.nam pumps 5 from pumping1.wel, run2.nam 1 from pumping2.wel.
void Write_Named_Set(ImportTest &test, const std::vector<int> &runs)
{
	test.Write("model.bas", "Name files\none layer\n1 3 3 1 4\nFREE\n0 0\nINTERNAL 1 (FREE) 0\n-1 1 1\n-1 1 1\n-1 1 1\n"
	                        "-999.0\nCONSTANT 10.0\n1.0 1 1.0\n");
	test.Write("model.bcf", "1 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 50.0\n");
	for (const char *name : {"run1.nam", "run2.nam"})
		std::filesystem::remove(test.Path(name));
	for (int run : runs)
	{
		const std::string n = std::to_string(run);
		test.Write("run" + n + ".nam", "LIST 6 run" + n + ".lst\nBAS 1 model.bas\nBCF 11 model.bcf\nWEL 12 pumping" + n +
		                                   ".wel\n");
		test.Write("pumping" + n + ".wel", "1 0\n1\n1 2 3 " + std::string(run == 1 ? "-5.0" : "-1.0") + "\n");
	}
}

// The data set read is the one named: the report starts with its name file and every file
// it names (or the BAS file of a set without one), and where two name files name the BAS
// file chosen, the user chooses between them before anything else is asked.
TEST_F(MainImport, TheReportNamesTheDataSetReadAndTwoNameFilesOfOneBasicFileAreAChoice)
{
	const struct
	{
		const char *what;
		std::vector<int> runs;        // the name files beside the BAS file
		const char *chosen;           // in "Import MODFLOW dataset"
		const char *picked;           // the name file then chosen, where the user is asked
		std::vector<std::string> set; // the report's first lines
		const char *rate;             // of the project's first well
	} cases[] = {
		{"one name file", {1}, "model.bas", nullptr,
		 {"the name file " + Path("run1.nam") + ", which names", "  LIST 6 " + Path("run1.lst"),
		  "  BAS 1 " + Path("model.bas"), "  BCF 11 " + Path("model.bcf"), "  WEL 12 " + Path("pumping1.wel")},
		 "-5"},
		{"two name files naming one BAS file", {1, 2}, "model.bas", "run2.nam",
		 {"the name file " + Path("run2.nam") + ", which names", "  LIST 6 " + Path("run2.lst"),
		  "  BAS 1 " + Path("model.bas"), "  BCF 11 " + Path("model.bcf"), "  WEL 12 " + Path("pumping2.wel")},
		 "-1"},
		{"a name file chosen", {1, 2}, "run1.nam", nullptr,
		 {"the name file " + Path("run1.nam") + ", which names", "  LIST 6 " + Path("run1.lst"),
		  "  BAS 1 " + Path("model.bas"), "  BCF 11 " + Path("model.bcf"), "  WEL 12 " + Path("pumping1.wel")},
		 "-5"},
		{"a BAS file without a name file", {}, "m88.bas", nullptr,
		 {"the basic package file " + Path("m88.bas") + ", without a name file; the package files named after it",
		  "  BCF " + Path("m88.bcf"), "  WEL " + Path("m88.wel"), "  DRN " + Path("m88.drn"), "  RIV " + Path("m88.riv"),
		  "  EVT " + Path("m88.evt"), "  GHB " + Path("m88.ghb"), "  RCH " + Path("m88.rch"), "  SIP " + Path("m88.sip"),
		  "  HFB " + Path("m88.HFB")},
		 "-100"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Write_Named_Set(*this, c.runs);
		if (c.runs.empty())
			Write_Full_Set(*this, "m88");
		const std::string target = std::string("set") + std::to_string(&c - cases);
		asked.clear();
		messages.clear();
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
		Choose_File(app, c.chosen);
		if (c.picked)
		{
			// Both name files named; the file dialog then shows the name files to choose from.
			EXPECT_EQ(asked, std::vector<std::string>{"MODFLOW Name Files"});
			EXPECT_EQ(messages["MODFLOW Name Files"], "More than one name file names " + Path("model.bas") +
			                                              " as its basic package file:\r\n\r\n" + Path("run1.nam") +
			                                              "\r\n" + Path("run2.nam") +
			                                              "\r\n\r\nEach is a data set of its own. Choose the name "
			                                              "file of the one to import.");
			FILE_SELECTION_DIALOG *dialog = dynamic_cast<FILE_SELECTION_DIALOG *>(Front());
			ASSERT_NE(dialog, nullptr);
			EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Import MODFLOW dataset");
			std::vector<std::string> listed;
			for (UI_WINDOW_OBJECT *item = dialog->File_List()->First(); item; item = item->Next())
				listed.push_back(UIW_ITEM_LIST::Item_Text(item));
			std::sort(listed.begin(), listed.end());
			EXPECT_EQ(listed, (std::vector<std::string>{"run1.nam", "run2.nam"}));
			Choose_File(app, c.picked);
		}
		Choose_File(app, target);
		Press_In("IMPORT_UNITS_WINDOW", "&OK");
		Base_Point();
		Confirm_Elevations();
		Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
		Define_Storage();
		ASSERT_EQ(Project_Path(), Path(target + ".gvf"));
		std::string first = "MODFLOW data set: ";
		for (const std::string &line : c.set)
			first += line + "\n";
		const std::string report = Read(target + ".import.txt");
		EXPECT_EQ(report.substr(0, first.size() + 1), first + "\n") << report;
		// The wells are the named data set's.
		const std::string wells = Read(target + ".gvw");
		EXPECT_NE(wells.find(std::string("\n") + c.rate + "\n"), std::string::npos) << wells;
	}
	// Stopped at the choice, the import asks nothing more.
	Write_Named_Set(*this, {1, 2});
	asked.clear();
	answers["MODFLOW Name Files"] = DLG_CANCEL;
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
	Choose_File(app, "model.bas");
	EXPECT_EQ(asked, std::vector<std::string>{"MODFLOW Name Files"});
	EXPECT_STREQ(Front()->ClassName(), "MAIN_WINDOW");
}

} // namespace

namespace {

// A data set whose only boundaries are a stream and flow-and-head boundaries, packages the
// import does not read: the project has none, and its run says where they went.
TEST_F(MainImport, ARunOfAProjectWhoseBoundariesWereNotImportedSaysWhereTheyWent)
{
	Write("f.nam", "LIST 6 f.lst\nBAS 1 f.bas\nBCF 11 f.bcf\nSTR 40 f.str\nFHB 41 f.fhb\n");
	Write("f.bas", "Boundaries not read\none layer\n1 2 3 1 4\nFREE\n0 0\nCONSTANT 1\n-999.0\nCONSTANT 10.0\n"
	               "1.0 1 1.0\n");
	Write("f.bcf", "1 0 -1E30 0 1.0 1 0\n 0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 50.0\n");
	Write("f.str", "1 1 0 0 86400.0\n");
	Write("f.fhb", "1 1 0 0 0 0 0\n");
	Start("f.bas");
	// Named before anything was asked.
	ASSERT_FALSE(asked.empty());
	EXPECT_EQ(asked[0], "MODFLOW Data Set Check");
	EXPECT_NE(messages["MODFLOW Data Set Check"].find("\r\nSTR package (f.str): not read.\r\nFHB package (f.fhb): "
	                                                  "not read.\r\n"),
	          std::string::npos)
		<< messages["MODFLOW Data Set Check"];
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	Define_Storage();
	ASSERT_EQ(Project_Path(), Path("new.gvf"));
	Take_Warnings(app);
	Put(10420); // "&Run"
	EXPECT_EQ(Take_Warnings(app),
	          std::vector<std::string>{"Must define at least 1 boundary condition\r\n\r\nThe data set it was imported "
	                                   "from holds boundaries the import left out (the import report is kept in " +
	                                   Path("new.import.txt") +
	                                   "):\r\n\r\nSTR package (f.str): not read.\r\nFHB package (f.fhb): not read."});
	EXPECT_STREQ(Front()->ClassName(), "MAIN_WINDOW");
}

} // namespace
