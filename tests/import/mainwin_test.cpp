// File > Import > MODFLOW through the real main window, with the import's own services:
// the menus, the files a user picks, the base point asked, the Status window's lines, the
// new project that opens, and the warnings of files that cannot be read.
#include "fullset.h"
#include "tests/shell/windowsteps.h"

#include "core/projinfo.h"
#include "core/tracelog.h"
#include "import/basept.h"
#include "import/install.h"
#include "kit/kit_test.h"
#include "properties/install.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "widgets/events.h"
#include "widgets/statuswin.h"

#include <map>
#include <sstream>

namespace
{

class MainImport : public ImportTest
{
protected:
	void SetUp() override
	{
		ImportTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		folder = std::filesystem::weakly_canonical(folder);
		std::filesystem::current_path(folder);
		Install_Import_Services();
		Install_Property_Services();
		Trace_Log_Switch(1, Path("gvdr.log").c_str());
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		app->Set_Responder([this](UIW_WINDOW *question) {
			std::string title = question->Title_Text();
			asked.push_back(title);
			app->eventManager->Put(UI_EVENT(answers.count(title) ? answers[title] : DLG_OK));
		});
		// As a new user answers: no DXF file, no look at the K database.
		answers["Basepoint from DXF"] = DLG_NO;
		answers["Edit/View K Property Database?"] = DLG_NO;
		argument_texts = {(folder / "gvdr").string()};
		arguments = {argument_texts[0].data(), nullptr};
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments.data());
		app->windowManager->Add(window);
		app->Drain();
	}
	void TearDown() override
	{
		if (app)
		{
			app->windowManager->Subtract(window);
			delete window;
			delete app;
		}
		Set_MODFLOW_Import_Services(nullptr);
		for (int table = 0; table < PROPERTY_TABLES; ++table)
			Set_Property_Reader(table, nullptr);
		Trace_Log_Switch(0);
		Project_Info().Clear();
		ImportTest::TearDown();
	}
	UIW_WINDOW *Front() { return app->windowManager->First(); }
	void Press_In(const char *class_name, const char *button)
	{
		ASSERT_STREQ(Front()->ClassName(), class_name);
		app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), button));
		app->Drain();
	}
	// File > Import > MODFLOW up to the base point: the basic file, the project, the units.
	void Start(const char *bas, const char *target = "new")
	{
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
		Choose_File(app, bas);
		Choose_File(app, target);
		Press_In("IMPORT_UNITS_WINDOW", "&OK");
	}
	// Then the base point 1000, 2000.
	void Base_Point()
	{
		ASSERT_STREQ(Front()->ClassName(), "MODEL_BASE_POINT_WINDOW");
		EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[1], "Enter minimum X [m]");
		app->Type("1000");
		static_cast<MODEL_BASE_POINT_WINDOW *>(Front())->Y_Field()->Set_Value(2000);
		Press_In("MODEL_BASE_POINT_WINDOW", "&OK");
	}
	// The Status window's three lines while it is shown.
	std::vector<std::string> Status_Lines()
	{
		std::vector<std::string> lines;
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "STATUS_WINDOW")
				for (int i = 0; i < STATUS_WINDOW::LINES; ++i)
					lines.push_back(static_cast<STATUS_WINDOW *>(object)->Line(i));
		return lines;
	}
	// The lines the trace log holds from a source module, in order.
	std::vector<std::string> Traces(const std::string &module)
	{
		std::vector<std::string> lines;
		std::istringstream log(Read("gvdr.log"));
		std::string line;
		while (std::getline(log, line))
			if (line.find("File:" + module + " ") != std::string::npos && line.find("Message:") != std::string::npos)
				lines.push_back(line.substr(line.find("Message:") + 8));
		return lines;
	}
	// The files of the test's folder that a project of the name has.
	std::vector<std::string> Project_Files(const std::string &project = "new")
	{
		std::vector<std::string> names;
		for (const auto &entry : std::filesystem::directory_iterator(folder))
		{
			std::string name = entry.path().filename().string();
			if (name.rfind(project + ".", 0) == 0)
				names.push_back(name);
		}
		std::sort(names.begin(), names.end());
		return names;
	}
	std::string Project_Path() { return static_cast<const char *>(window->Information(RET_PROJECT_PATH, nullptr)); }

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	std::map<std::string, EVENT_TYPE> answers;
	std::vector<std::string> asked;
	std::vector<std::string> argument_texts;
	std::vector<char *> arguments;
};

TEST_F(MainImport, AModflow88DataSetBecomesANewProjectThatOpens)
{
	Write_Full_Set(*this);
	Start("model.bas");
	Base_Point();

	// The elevations have no dialog yet: the significant digits come next.
	ASSERT_STREQ(Front()->ClassName(), "SIGNIFICANT_DIGITS_DIALOG");
	EXPECT_EQ(Status_Lines(), (std::vector<std::string>{"Basic package complete.", "Locating necessary files...",
	                                                    "Importing BCF package data..."}));
	EXPECT_EQ(Traces("fsm_bas").front(), " <<BAS>> BAS_FSM");
	EXPECT_EQ(Traces("fsm_bcf").back(), " <<BCF>> DEINIT_MATRICES:layer[ 1 ] done.");
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");

	EXPECT_EQ(asked, (std::vector<std::string>{"Basepoint from DXF", "Edit/View K Property Database?"}));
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
			      "<<GVEVENT>> Importing wall data...", "<<GVEVENT>> Wall data complete.",
			      "<<GVEVENT>> Storage Definition...", "<<GVEVENT>> MODFLOW IMPORT COMPLETE."}));
	EXPECT_TRUE(Take_Warnings(app).empty());

	// The new project is the open one (the file dialog gave the name its extension), its
	// files named as it opens them.
	EXPECT_EQ(Project_Path(), Path("new.gvf"));
	EXPECT_NE(window->Information(RET_MODEL_DOMAIN, nullptr), nullptr);
	EXPECT_EQ(Project_Files(),
	          (std::vector<std::string>{"new.GCS", "new.GVR", "new.GVS", "new.gvb", "new.gvf", "new.gvg", "new.gvp",
	                                    "new.gvw"}));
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
	imp_struc *record = static_cast<imp_struc *>(window->Information(RET_IMPORT_RECORD, nullptr));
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
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Error!  \"Error reading .WEL file\"  [file " +
	                                                        Path("model.wel") + "]"}));
	EXPECT_TRUE(Status_Lines().empty());
	EXPECT_TRUE(Project_Files().empty());
	EXPECT_STREQ(Project_Path().c_str(), "");
}

TEST_F(MainImport, TheSequenceReadsWhatTheUnitsNameAndStopsWhereTheUserCancels)
{
	// Wells and output control only: the BCF file gives the grid, but no zones are made.
	Write_Full_Set(*this);
	std::string bas = FULL_BAS;
	bas.replace(bas.find(" 11 12 13"), 48, "  0 12  0  0  0  0  0  0 19  0  0 22");
	Write("model.bas", bas);
	Start("model.bas");
	Base_Point();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	EXPECT_EQ(Traces("fsm_bcf").front(), " <<BCF>> First pass BCF FSM initialize");
	for (const std::string &line : Traces("fsm_bcf"))
		EXPECT_EQ(line.find("Second pass"), std::string::npos);
	EXPECT_EQ(Read("new.gvp").substr(0, 9), "2\n4\n3\n0\n\n");
	EXPECT_NE(Read("new.gvw").find("Well-1"), std::string::npos);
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
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	EXPECT_EQ(Project_Path(), Path("new.gvf"));

	// Two periods: the ".ch" file is missing, the import stops before anything is read.
	Write_Full_Set(*this, "two");
	bas.replace(bas.find("         1         4\n"), 10, "         2");
	Write("two.bas", bas + "     100.0         1       1.0\n");
	asked.clear();
	Start("two.bas", "other");
	Base_Point();
	EXPECT_EQ(asked, (std::vector<std::string>{"Basepoint from DXF", "Missing MODFLOW Import Files"}));
	EXPECT_TRUE(Status_Lines().empty());
	EXPECT_TRUE(Project_Files("other").empty());
}

TEST_F(MainImport, CancelInTheDigitsDialogWritesNoFile)
{
	Write_Full_Set(*this);
	Start("model.bas");
	Base_Point();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&Cancel");
	EXPECT_TRUE(Status_Lines().empty());
	EXPECT_TRUE(Project_Files().empty());
	EXPECT_EQ(Traces("mwimport").back(), "<<GVEVENT>> CANCEL_IMPORT_MODFLOW: finished cleaning.");
}

TEST_F(MainImport, ABasicFileOfTwoTitleLinesEndsTheImportWithTheReadersText)
{
	Write("model.bas", "Title one\nTitle two\n");
	Start("model.bas");
	Press_In("MODEL_BASE_POINT_WINDOW", "&OK");
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Error!  \"EOF encountered reading INT (state: 7)\"  [file " +
	                                                        Path("model.bas") + "]"}));
	EXPECT_TRUE(Status_Lines().empty());
	EXPECT_EQ(Traces("mwimport").back(), "<<GVEVENT>> CANCEL_IMPORT_MODFLOW: finished cleaning.");
}

} // namespace
