// The MODFLOW import through the real main window, with the import's own services: the
// files a user picks, the base point asked, the Status window's lines and the warning of a
// file that cannot be read.
#include "twins.h"
#include "tests/shell/windowsteps.h"

#include "import/basept.h"
#include "import/install.h"
#include "kit/kit_test.h"
#include "shell/mainwin.h"
#include "core/projinfo.h"
#include "shell/startup.h"
#include "widgets/statuswin.h"
#include "core/tracelog.h"

#include <map>
#include <sstream>

namespace
{

// A MODFLOW-88 set whose units name the BCF package alone, its top layer convertible.
const char *const BAS = "Main window import\n"
                        "one period\n"
                        "         2         2         3         1         4\n"
                        " 11\n"
                        "         0         0\n"
                        "         0         1\n"
                        "         0         1\n"
                        "    -999.0\n"
                        "         0      30.0\n"
                        "         0      30.0\n"
                        "        10         1       1.0\n";

const char *const BCF = "         1         0     -999.         0       1.0         1         0\n"
                        " 1 0\n"
                        "         0       1.0\n"
                        "         0      10.0\n"
                        "         0      20.0\n"
                        "        11       1.0(3F5.1)                     3\n"
                        "  1.5  2.5  3.5\n"
                        "  4.5  5.5  6.5\n"
                        "         0      10.0\n"
                        "         0      0.01\n"
                        "         0     100.0\n";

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
		Trace_Log_Switch(1, Path("gvdr.log").c_str());
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		app->Set_Responder([this](UIW_WINDOW *question) {
			std::string title = question->Title_Text();
			app->eventManager->Put(UI_EVENT(answers.count(title) ? answers[title] : DLG_OK));
		});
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
	void Start(const char *bas)
	{
		app->eventManager->Put(UI_EVENT(23005));
		app->Drain();
		Choose_File(app, bas);
		Choose_File(app, "new");
		Press_In("IMPORT_UNITS_WINDOW", "&OK");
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
	// The Status window shown, or null.
	STATUS_WINDOW *Status()
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "STATUS_WINDOW")
				return static_cast<STATUS_WINDOW *>(object);
		return nullptr;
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

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	std::map<std::string, EVENT_TYPE> answers;
	std::vector<std::string> argument_texts;
	std::vector<char *> arguments;
};

TEST_F(MainImport, AModflow88DataSetIsReadUpToItsConductivityZones)
{
	Write("model.bas", BAS);
	Write("model.bcf", BCF);
	Start("model.bas");
	ASSERT_STREQ(Front()->ClassName(), "MODEL_BASE_POINT_WINDOW");
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[1], "Enter minimum X [m]");
	app->Type("1000");
	static_cast<MODEL_BASE_POINT_WINDOW *>(Front())->Y_Field()->Set_Value(2000);
	Press_In("MODEL_BASE_POINT_WINDOW", "&OK");

	// The elevations have no dialog yet: the significant digits come next.
	ASSERT_STREQ(Front()->ClassName(), "SIGNIFICANT_DIGITS_DIALOG");
	EXPECT_EQ(Status_Lines(), (std::vector<std::string>{"Basic package complete.", "Locating necessary files...",
	                                                    "Importing BCF package data..."}));
	// The main window goes on taking the import's events through the Status window.
	ASSERT_NE(Status(), nullptr);
	EXPECT_EQ(Status()->Target(), window);
	EXPECT_EQ(Status()->Owner(), nullptr);
	EXPECT_EQ(Traces("mwimport"),
	          (std::vector<std::string>{"<<GVEVENT>> Importing basic package data...", "<<GVEVENT>> Basic package complete.",
	                                    "<<GVEVENT>> Locating necessary files...",
	                                    "<<GVEVENT>> Importing BCF package data...",
	                                    "<<GVEVENT>> Get number of significant digits to use in K calcs."}));
	EXPECT_EQ(Traces("fsm_bas").front(), " <<BAS>> BAS_FSM");
	EXPECT_EQ(Traces("fsm_bcf").back(), " <<BCF>> DEINIT_MATRICES:layer[ 1 ] done.");
	MODFLOW_IMPORT &import = static_cast<MODFLOW_IMPORT_SERVICE *>(MODFLOW_Import_Services())->import;
	ASSERT_NE(import.model, nullptr);
	EXPECT_EQ(import.model->Layers(), 2);
	EXPECT_EQ(import.iunit[0], 11);
	EXPECT_EQ(import.Layer_Reader()->Elevations(), (std::vector<double>{0, 10, 0}));

	// The second pass makes the zones; writing the project is refused for now.
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Error!  \"The imported project cannot be written "
	                                                        "yet.\"  [file " + Path("new.gvf") + "]"}));
	EXPECT_FALSE(std::filesystem::exists(Path("new.GVF")));
	EXPECT_EQ(import.model, nullptr);
	EXPECT_EQ(import.Stress_Period_Count(), 1);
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
