// File > Import > MODFLOW through the real main window, with the import's own services:
// the menus, the files a user picks, the base point asked, the Status window's lines, the
// new project that opens, and the warnings of files that cannot be read.
#include "mainimport.h"

#include <functional>

namespace
{

// The set's conductivity of 10 m/d, held in m/s to the six significant digits the import asks
// for by default (1.15741e-4), is 10.000022 m/d: what the project gives the engine.
const char *const HY_OF_SIX_DIGITS = "Hydraulic conductivity (HY) of layer 1: the project gives the engine another value "
                                     "at 12 cells; the largest change, at layer 1, row 1, column 1: 10 in the data set, "
                                     "10.000022 from the project.";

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

	// A steady data set: no storage to define. The report names its output control, the
	// conductivity its six significant digits carry, and the head the project gives the cells
	// that go dry; every other array comes back from the project.
	EXPECT_EQ(asked, (std::vector<std::string>{"Basepoint from DXF", "Edit/View K Property Database?",
	                                           "MODFLOW Import Report"}));
	EXPECT_EQ(messages["MODFLOW Import Report"],
	          "The new project does not hold all of the MODFLOW data set (the whole report is kept in " +
	              Path("new.import.txt") + "):\r\n\r\nOutput control (IUNIT slot 12, unit "
	          "22): the project's own is used.\r\nStress period 1: PERLEN 100 in the data set, 1 in the project (its "
	          "steady run's one period); the simulated time is 100 before and 1 after.\r\n" +
	              std::string(HY_OF_SIX_DIGITS) + "\r\nHNOFLO and HDRY, the heads "
	          "written for inactive cells and for cells "
	          "that go dry: 1e+30 and -1e+30 from the project where the data set has -999 and -999.");
	EXPECT_EQ(Traces("mwimport"),
	          (std::vector<std::string>{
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

TEST_F(MainImport, AWellFileShortOfItsRecordsEndsTheImportWithoutAProject)
{
	Write_Full_Set(*this);
	Write("model.wel", std::string(FULL_WEL) + "         3\n         1         1         1     -10.0\n"
	                                           "         1         1         2     -10.0\n");
	Start("model.bas");
	Base_Point();
	Confirm_Elevations();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	Define_Storage();
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Error!  \"model.wel, line 8, the records of stress period 2: Error "
	                                                        "reading .WEL file: the file ends before the records its "
	                                                        "count promises\"  [file " +
	                                                        Path("model.wel") + "]"}));
	EXPECT_TRUE(Status_Lines().empty());
	EXPECT_TRUE(Project_Files().empty());
	EXPECT_STREQ(Project_Path().c_str(), "");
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
	// The barrier east of its cell in the convertible layer 1: 0.001 m/d (0.01 x 0.1 thick)
	// in m/s, the units the user accepted.
	EXPECT_NE(Read("new.gvb").find("\n2 0.1 1.1574074074"), std::string::npos) << Read("new.gvb");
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
		std::function<std::string()> write;
		std::vector<std::string> lines;
	} cases[] = {
		{"MODFLOW-96",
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
		 [&] {
			 Write_Full_Set(*this, "p88");
			 Write("p88.bas", bas88);
			 return std::string("p88.bas");
		 },
		 {"IBS package (IUNIT slot 19, unit 19): not read.", "FHB package (IUNIT slot 21, unit 21): not read.",
		  "Stress period 1: PERLEN 100 in the data set, 1 in the project (its steady run's one period); the "
		  "simulated time is 100 before and 1 after.",
		  HY_OF_SIX_DIGITS,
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
		std::string expected = "The new project does not hold all of the MODFLOW data set (the whole report is kept in " +
		                       Path(std::string(c.what) + ".import.txt") + "):\r\n";
		std::string kept = "The new project does not hold all of the MODFLOW data set " + Path(bas) + ":\n\n";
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
	EXPECT_NE(kept.find("WETDRY of 135 cells is not the 0.5 "), std::string::npos) << kept;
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
