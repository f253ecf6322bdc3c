// The real main window taking the program's commands: opening, creating, saving and saving
// as projects, the commands that need a project, the engine run and the window messages.
#include "modtest.h"
#include "tests/core/childwait.h"
#include "tests/core/tempfolder.h"
#include "windowsteps.h"

#include "core/cube_def.h"
#include "core/projinfo.h"
#include "kit/kit_test.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "widgets/bcontrol.h"
#include "shell/prop_mod.h"
#include "shell/startup.h"
#include "tests/platform/fakecordo.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> Lines_Of(const std::string &text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return lines;
}

namespace fs = std::filesystem;

int welcomes = 0;
int wells = 0;

int Count_Wells(void *)
{
	return wells;
}

class ENTRY : public PROPERTY_DEFINITION
{
public:
	void Save(FILE *) const override {}
};

UIW_WINDOW *Count_Welcome(MAIN_WINDOW *, EVENT_TYPE)
{
	++welcomes;
	return nullptr;
}

// The mesh dimensions as if the user had typed them and pressed OK.
UIW_WINDOW *Mesh_Of_Four_By_Three(MAIN_WINDOW *owner, EVENT_TYPE)
{
	NEW_DOMAIN_SIZE *size = Ask(owner, RET_NEW_DOMAIN_SIZE);
	size->columns = 4;
	size->rows = 3;
	size->layers = 2;
	size->x_max = 40.0;
	size->y_max = 30.0;
	size->z_max = 12.0;
	return nullptr;
}

class Dispatch : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		folder = fs::weakly_canonical(folder);
		fs::current_path(folder);
		Remove_Recorders();
		Install_Recorders({KIND_GRID, KIND_WELL, KIND_RUN});
		Reset_Program_Values();
		welcomes = 0;
		Set_Dispatch_Window_Maker(WELCOME_WINDOW_MAKER, Count_Welcome);
		Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, Mesh_Of_Four_By_Three);
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) {
			if (event.type != E_MSWINDOWS && event.type != E_MOUSE)
				events.push_back(event.type);
			return Main_Dispatch(app->windowManager, event);
		});
	}
	void TearDown() override
	{
		if (app)
		{
			Close_Window();
			EXPECT_EQ(app->Unanswered(), 0);
			delete app;
		}
		Set_Dispatch_Window_Maker(WELCOME_WINDOW_MAKER, nullptr);
		Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, nullptr);
		Remove_Recorders();
		Reset_Program_Values();
		TempFolderTest::TearDown();
	}
	static void Reset_Program_Values()
	{
		Project_Info().Clear();
		for (int &engine : engine_selections)
			engine = 1;
		vertical_exaggeration = 1.0;
		kept_number = 5;
	}
	// The main window as gvdr makes it, started from <folder>/bin with these arguments.
	void Open_Window(const std::vector<std::string> &arguments = {})
	{
		argument_texts = {(folder / "bin" / "gvdr").string()};
		argument_texts.insert(argument_texts.end(), arguments.begin(), arguments.end());
		argument_list.clear();
		for (std::string &text : argument_texts)
			argument_list.push_back(text.data());
		argument_list.push_back(nullptr);
		window = new MAIN_WINDOW(0, 0, 80, 20, static_cast<int>(argument_texts.size()), argument_list.data());
		app->windowManager->Add(window);
		app->Drain();
	}
	void Close_Window()
	{
		if (!window)
			return;
		app->windowManager->Subtract(window);
		delete window;
		window = nullptr;
	}
	void Put(EVENT_TYPE type, int *number = nullptr)
	{
		UI_EVENT event(type);
		event.data = number;
		app->eventManager->Put(event);
		app->Drain();
	}
	std::vector<std::string> Warnings() { return Take_Warnings(app); }
	// The step with every question answered Overwrite (a file changed on disk is written
	// over): the classes of the questions asked.
	std::vector<std::string> Overwriting(const std::function<void()> &step)
	{
		std::vector<std::string> asked;
		app->Set_Responder([&](UIW_WINDOW *question) {
			asked.push_back(question->ClassName());
			UI_EVENT given(CHANGED_FILES_WINDOW::OVERWRITE);
			given.Set_Target(question);
			app->eventManager->Put(given);
		});
		step();
		app->Set_Responder(nullptr);
		return asked;
	}
	UIW_WINDOW *Front(const char *class_name)
	{
		UIW_WINDOW *front = app->windowManager->First();
		EXPECT_STREQ(front ? front->ClassName() : "", class_name);
		return front;
	}
	// Presses a button of the front window, which must be of this class.
	void Press_In(const char *class_name, const char *button)
	{
		app->Click(KIT_TEST_APPLICATION::Find_Text(Front(class_name), button));
		app->Drain();
	}
	void Choose_File(const std::string &name) { ::Choose_File(app, name); }
	// A project file with these units, site maps, title-block lines, run line and engines.
	std::string Project_File(const std::string &project, const std::string &run, const std::string &engines)
	{
		return "0\n3\n0\n1\n1 -1 -1\n1\n-- END OF DXF --\n\n" + project + "\n\n\n--\n5\n" + run + "\n" +
			engines + "\n";
	}
	std::string P(const char *name) const { return (folder / name).string(); }

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	std::vector<EVENT_TYPE> events;
	std::vector<std::string> argument_texts;
	std::vector<char *> argument_list;
};

// Create a project through its chain of windows, save it, close, open it again: the project
// file and its companions come back byte for byte.
TEST_F(Dispatch, ANewProjectSavedClosedAndReopenedKeepsItsFiles)
{
	Open_Window();
	EXPECT_EQ(welcomes, 1);
	Put(23000); // "&New"
	Front("FILE_CHOOSER_DIALOG");
	Choose_File("site");
	Press_In("UNIT_SELECTION_WINDOW", "&OK");

	EXPECT_STREQ(window->Project_Path(), P("site.gvf").c_str());
	EXPECT_STREQ(window->Project_File_Path(), P("site.gvf").c_str());
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(window->Model_Domain()->Columns(), 4);
	EXPECT_EQ(window->Model_Domain()->Rows(), 3);
	EXPECT_EQ(window->Model_Domain()->Layers(), 2);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window)[0], "Gravelon - [ " + P("site.gvf") + " ]");
	EXPECT_STREQ(window->Recent_Files().Entry(1), P("site.gvf").c_str());
	std::vector<std::string> saves;
	for (const std::string &line : module_log)
		if (line.find(" 10206") != std::string::npos)
			saves.push_back(line);
	EXPECT_EQ(saves, (std::vector<std::string>{"well 10206", "grid 10206", "run 10206"}));
	EXPECT_EQ(Read(P("site.gvf")), Project_File("", "MODEL NOT RUN", "1 1 1 1 1 1 "));

	// Some work, then "&Save" in the grid mode, then the end of the program.
	Project_Info().Set_Project("Site 4");
	engine_selections[3] = 2;
	Put(10073);
	ASSERT_EQ(window->Current_Mode(), 1);
	module_log.clear();
	Put(SAVE_DATA);
	EXPECT_EQ(module_log, (std::vector<std::string>{"grid 10206", "well 10206", "run 10206"}));
	Close_Window();
	std::map<std::string, std::string> saved;
	for (const char *name : {"site.gvf", "site.GCS", "site.GVS"})
		saved[name] = Read(P(name));
	EXPECT_EQ(saved["site.gvf"], Project_File("Site 4", "MODEL NOT RUN", "1 1 1 2 1 1 "));
	EXPECT_EQ(saved["site.GCS"], "");
	EXPECT_EQ(saved["site.GVS"], "");

	Reset_Program_Values();
	Open_Window({P("site.gvf")});
	EXPECT_EQ(welcomes, 1);
	EXPECT_STREQ(window->Project_Path(), P("site.gvf").c_str());
	EXPECT_STREQ(Project_Info().Project(), "Site 4");
	EXPECT_EQ(engine_selections[3], 2);
	Close_Window();
	for (const auto &[name, bytes] : saved)
		EXPECT_EQ(Read(P(name.c_str())), bytes) << name;
}

TEST_F(Dispatch, OnlyAnExistingProjectFileOnTheCommandLineIsOpened)
{
	Write(P("CAPS.GVF"), Project_File("Caps", "MODEL RUN", "2 0 3"));
	Write(P("notes.txt"), "my notes\n");
	Write(P(".gvf"), "x");
	struct Case
	{
		std::vector<std::string> arguments;
		std::string project;
	} cases[] = {
		{{P("CAPS.GVF")}, P("CAPS.GVF")},
		{{"CAPS.GVF"}, P("CAPS.GVF")},
		{{P("notes.txt")}, ""},
		{{".gvf"}, ""},
		{{P("missing.gvf"), "notes"}, ""},
	};
	for (const Case &c : cases)
	{
		welcomes = 0;
		Reset_Program_Values();
		Open_Window(c.arguments);
		EXPECT_STREQ(window->Project_Path(), c.project.c_str()) << c.arguments[0];
		EXPECT_EQ(welcomes, c.project.empty() ? 1 : 0) << c.arguments[0];
		if (!c.project.empty())
		{
			EXPECT_EQ(window->Model_Domain() != nullptr, true);
			EXPECT_STREQ(Project_Info().Project(), "Caps");
			EXPECT_EQ(std::vector<int>(engine_selections, engine_selections + ENGINE_KINDS),
				(std::vector<int>{2, 1, 3, 1, 1, 1}));
			EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 1);
		}
		Close_Window();
	}
	// Nothing was written over the files that are no projects.
	EXPECT_EQ(Read(P("notes.txt")), "my notes\n");
	EXPECT_EQ(Read(P(".gvf")), "x");
}

TEST_F(Dispatch, CommandsThatNeedAProjectSaySo)
{
	Open_Window();
	for (EVENT_TYPE command : {10400, 10410, 10420, 10250, 10266, 29489})
	{
		Put(command);
		EXPECT_EQ(Warnings(), std::vector<std::string>{"Must open or create a file first"}) << command;
	}
	Close_Window();
	Write(P("site.gvf"), Project_File("", "MODEL NOT RUN", "1"));
	Open_Window({P("site.gvf")});
	Put(10410);
	EXPECT_EQ(Warnings(), std::vector<std::string>{"Must run modflow first"});
	EXPECT_EQ(window->Current_Mode(), 0);
	// "&Input" moves to the grid mode with the flow input menus.
	Put(10400);
	EXPECT_TRUE(Warnings().empty());
	EXPECT_EQ(window->Current_Mode(), 1);
}

TEST_F(Dispatch, OutputMakesTheResultsModuleWhenThereIsNone)
{
	Write(P("site.gvf"), Project_File("", "MODEL RUN", "1"));
	Open_Window({P("site.gvf")});
	ASSERT_EQ(window->Slot(KIND_OUT), nullptr);
	Install_Recorders({KIND_OUT});
	events.clear();
	Put(10410);
	ASSERT_NE(window->Slot(KIND_OUT), nullptr);
	EXPECT_EQ(window->Current_Mode(), 12);
	EXPECT_NE(std::find(events.begin(), events.end(), SWITCH_MODE), events.end());
}

TEST_F(Dispatch, ModeCommandsAskOnlyForAnotherMode)
{
	Install_Recorders({KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL});
	Write(P("site.gvf"), Project_File("", "MODEL NOT RUN", "1"));
	Open_Window({P("site.gvf")});
	events.clear();
	Put(10601);
	EXPECT_EQ(window->Current_Mode(), 5);
	EXPECT_EQ(std::count(events.begin(), events.end(), SWITCH_MODE), 1);
	events.clear();
	Put(10601);
	EXPECT_EQ(std::count(events.begin(), events.end(), SWITCH_MODE), 0);
}

TEST_F(Dispatch, ExportItemsChooseTheKindTheNextExportCarries)
{
	Install_Recorders({KIND_OUT});
	Write(P("site.gvf"), Project_File("", "MODEL RUN", "1"));
	Open_Window({P("site.gvf")});
	module_log.clear();
	Put(14052);
	Put(29022);
	Put(14052);
	EXPECT_EQ(module_log, (std::vector<std::string>{"out 14052", "out 29022"}));
}

TEST_F(Dispatch, FunctionKeysGoOnlyToTheModule)
{
	Write(P("site.gvf"), Project_File("", "MODEL NOT RUN", "1"));
	Open_Window({P("site.gvf")});
	Put(10073);
	ASSERT_EQ(window->Current_Mode(), 1);
	auto key = [](int value) {
		UI_EVENT event(18008, value);
		event.key.value = value;
		return event;
	};
	module_log.clear();
	EXPECT_EQ(window->Event(key(116)), 18008); // F5
	EXPECT_EQ(module_log, std::vector<std::string>{"grid 18008"});
	window->Event(key('a'));
	EXPECT_EQ(module_log, (std::vector<std::string>{"grid 18008", "grid 18008"}));
}

TEST_F(Dispatch, SaveAsOverAnotherDataSetReplacesOnlyItsProjectFiles)
{
	Write(P("site.gvf"), Project_File("Site", "MODEL NOT RUN", "1"));
	Write(P("site.HDS"), "site heads");
	for (const char *name : {"copy.gvf", "copy.GVG", "copy.DDN", "copy.asc", "copy.dxf", "copy.map", "copy.bmp"})
		Write(P(name), std::string("old ") + name);
	Open_Window({P("site.gvf")});
	Put(10208);
	Front("FILE_CHOOSER_DIALOG");
	Choose_File("copy");
	Press_In("FILE_EXISTS_DIALOG", "&Yes");

	EXPECT_STREQ(window->Project_Path(), P("copy.gvf").c_str());
	EXPECT_STREQ(window->Recent_Files().Entry(1), P("copy.gvf").c_str());
	EXPECT_EQ(Read(P("copy.HDS")), "site heads");
	EXPECT_FALSE(fs::exists(P("copy.GVG")));
	EXPECT_FALSE(fs::exists(P("copy.DDN")));
	for (const char *name : {"copy.asc", "copy.dxf", "copy.map", "copy.bmp"})
		EXPECT_EQ(Read(P(name)), std::string("old ") + name);
	EXPECT_STREQ(Project_Info().Project(), "Site");
	// The old project's file is left as it is on disk; the new one is the project in memory.
	EXPECT_EQ(Read(P("site.gvf")), Project_File("Site", "MODEL NOT RUN", "1"));
	EXPECT_EQ(Read(P("copy.gvf")), Project_File("Site", "MODEL NOT RUN", "1 1 1 1 1 1 "));
}

TEST_F(Dispatch, SaveAsUnderTheProjectsOwnNameOnlyWritesIt)
{
	Write(P("site.gvf"), Project_File("Site", "MODEL NOT RUN", "1"));
	Open_Window({P("site.gvf")});
	Put(10208);
	Choose_File("site");
	Press_In("FILE_EXISTS_DIALOG", "&Yes");
	EXPECT_STREQ(window->Project_Path(), P("site.gvf").c_str());
	EXPECT_EQ(Read(P("site.gvf")), Project_File("Site", "MODEL NOT RUN", "1 1 1 1 1 1 "));
	std::set<std::string> after;
	for (const auto &entry : fs::directory_iterator(folder))
		after.insert(entry.path().filename().string());
	// Beside them the lock of the open project.
	EXPECT_EQ(after, (std::set<std::string>{"site.gvf", "site.GCS", "site.GVS", "site.lock"}));
}

// A Save As writes the whole project or nothing: a module holding work not on disk that
// gives the save none of its files fails it, named, and nothing is written under the new
// name; the project stays the one it was, its work unsaved.
TEST_F(Dispatch, SaveAsFailsWholeWhenAModuleWithUnsavedWorkWritesNothing)
{
	Write(P("site.gvf"), Project_File("Site", "MODEL NOT RUN", "1"));
	Open_Window({P("site.gvf")});
	window->Slot(KIND_WELL)->Set_Modified(1);
	const size_t boxes = app->Modal_Texts().size();
	Put(10208);
	Front("FILE_CHOOSER_DIALOG");
	Choose_File("copy");
	std::vector<std::string> told = app->Modal_Texts();
	told.erase(told.begin(), told.begin() + static_cast<long>(boxes));
	for (const std::string &warning : Warnings())
		told.push_back(warning);
	ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
	std::string text = told[0];
	std::replace(text.begin(), text.end(), '\n', ' ');
	EXPECT_NE(text.find(P("copy.gvf") + ": the work on the wells, not yet saved, was not written under this name."),
		std::string::npos)
		<< text;
	EXPECT_NE(text.find("No file of the project was changed."), std::string::npos) << text;
	EXPECT_STREQ(window->Project_Path(), P("site.gvf").c_str());
	EXPECT_TRUE(window->Slot(KIND_WELL)->Unsaved());
	for (const char *name : {"copy.gvf", "copy.GCS", "copy.GVS", "copy.saving"})
		EXPECT_FALSE(fs::exists(P(name))) << name;
}

TEST_F(Dispatch, ARecentProjectIsOpenedAfterTheOpenOneIsWritten)
{
	Write(P("one.gvf"), Project_File("One", "MODEL NOT RUN", "1"));
	Write(P("two.gvf"), Project_File("Two", "MODEL RUN", "3"));
	Write(P("lastfile.txt"), P("one.gvf") + "\n" + P("two.gvf") + "\n\n\n");
	Open_Window({P("one.gvf")});
	Project_Info().Set_Project("One, changed");
	Put(30014);
	EXPECT_STREQ(window->Project_Path(), P("two.gvf").c_str());
	EXPECT_STREQ(window->Recent_Files().Entry(1), P("two.gvf").c_str());
	EXPECT_STREQ(window->Recent_Files().Entry(2), P("one.gvf").c_str());
	EXPECT_STREQ(Project_Info().Project(), "Two");
	EXPECT_EQ(engine_selections[0], 3);
	EXPECT_EQ(Read(P("one.gvf")),
		Project_File("One, changed", "MODEL NOT RUN", "1 1 1 1 1 1 "));
}

// A project file that cannot be written is never taken for saved: the user is asked, the
// reason first, and the project stays open (Cancel) instead of giving way to another, or is
// left without saving (No).
TEST_F(Dispatch, AFailedWriteIsAskedAboutAndTheProjectStaysOpenOrIsLeftUnsaved)
{
	const std::string old = Project_File("One", "MODEL NOT RUN", "1");
	fs::create_directories(P("gone"));
	Write(P("gone/one.gvf"), old);
	Write(P("one.gvf"), old);
	Write(P("two.gvf"), Project_File("Two", "MODEL NOT RUN", "1"));
	const struct
	{
		const char *name;
		const char *project;
		std::function<void()> spoil;
		const char *said; // the question's first words, after the project's folder
	} CASES[] = {
		{"its folder removed", "gone/one.gvf", [this] { fs::remove_all(P("gone")); },
			" no longer exists (or was moved). Nothing of the project can be saved there."},
		{"its file read-only", "one.gvf",
			[this] {
				fs::permissions(P("one.gvf"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
			},
			"one.gvf: it is read-only; the file is kept as it was. Try again (Yes)"},
	};
	for (const auto &c : CASES)
	{
		SCOPED_TRACE(c.name);
		const std::string project = P(c.project);
		Write(P("lastfile.txt"), project + "\n" + P("two.gvf") + "\n\n\n");
		Open_Window({project});
		MODEL_DOMAIN *domain = window->Model_Domain();
		c.spoil();
		for (EVENT_TYPE answer : {NOT_SAVED_WINDOW::CANCEL, NOT_SAVED_WINDOW::LEAVE})
		{
			std::vector<std::string> asked;
			app->Set_Responder([&](UIW_WINDOW *question) {
				// A file whose mode was changed has changed on disk: asked first, written over.
				if (std::string(question->ClassName()) == "CHANGED_FILES_WINDOW")
				{
					UI_EVENT overwrite(CHANGED_FILES_WINDOW::OVERWRITE);
					overwrite.Set_Target(question);
					app->eventManager->Put(overwrite);
					return;
				}
				asked.push_back(question->ClassName());
				// Its lines as one text, blanks aside (a long path is broken anywhere).
				std::string texts;
				for (const std::string &text : KIT_TEST_APPLICATION::Texts(question))
					texts += text;
				std::erase(texts, ' ');
				asked.push_back(texts);
				UI_EVENT given(answer);
				given.Set_Target(question);
				app->eventManager->Put(given);
			});
			Put(30014);
			app->Set_Responder(nullptr);
			ASSERT_EQ(asked.size(), 2u) << ::testing::PrintToString(asked);
			EXPECT_EQ(asked[0], "NOT_SAVED_WINDOW");
			std::string said = c.said;
			std::erase(said, ' ');
			EXPECT_NE(asked[1].find(said), std::string::npos) << asked[1];
			// The question says it all: no box before or after it.
			EXPECT_EQ(Warnings(), std::vector<std::string>{});
			if (answer == NOT_SAVED_WINDOW::CANCEL)
			{
				EXPECT_STREQ(window->Project_Path(), project.c_str());
				EXPECT_EQ(window->Model_Domain(), domain);
				EXPECT_STREQ(Project_Info().Project(), "One");
			}
			else
				EXPECT_STREQ(window->Project_Path(), P("two.gvf").c_str());
		}
		Close_Window();
		if (fs::exists(project))
			EXPECT_EQ(Read(project), old);
	}
}

TEST_F(Dispatch, RunningTheEnginesStartsTheControllerInTheProjectFolder)
{
	ASSERT_EQ(fake_cordo::fake_controller, 0);
	fs::create_directories(P("bin"));
	fs::create_directories(P("my models"));
	fs::create_symlink(fake_cordo::Test_Program(), P("bin/cordo"));
	Write(P("my models/site.gvf"), Project_File("", "MODEL RUN", "1"));
	Write(P("my models/site.ini"), "[ModFlow]\n");
	Write(P("my models/cordo.report"), "1057 0\n");
	Write(P("my models/cordo.hold"), "");
	Open_Window({P("my models/site.gvf")});
	Put(29486);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Running numeric engines, please wait...");
	fs::remove(P("my models/cordo.hold"));
	ASSERT_NE(child_wait::Wait_Any("engine-run controller"), -1);
	std::string record = Read(P("my models/cordo.record"));
	std::string report = Lines_Of(record).size() > 3 ? Lines_Of(record)[3] : std::string();
	EXPECT_EQ(record, "arguments 3\n" + P("bin/cordo") + "\n" + P("my models/site.ini") + "\n" + report + "\nfolder " +
			P("my models") + "\nnice 19\nidle 1\nown session 1\ndescriptors 0 1 2 " + report + " \nini [ModFlow]\n");
	ASSERT_GE(std::atoi(report.c_str()), 3);
	// The controller's report comes through the event loop.
	app->Drain();
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Engine run complete");
	EXPECT_TRUE(Warnings().empty());
	// A run that fails is told with the last line of its log.
	Write(P("my models/cordo.report"), "1057 1\n");
	Write(P("my models/site.runlog"), "MODFLOW started\nRUN FAILED: mf96 ended with exit code 3\n");
	// Held back as the first run was: a controller that ends while Put still drains the events
	// is reaped by the program itself, and this wait would then find no child.
	Write(P("my models/cordo.hold"), "");
	Put(29486);
	fs::remove(P("my models/cordo.hold"));
	ASSERT_NE(child_wait::Wait_Any("engine-run controller"), -1);
	app->Drain();
	EXPECT_EQ(Warnings(), std::vector<std::string>{"RUN FAILED: mf96 ended with exit code 3"});
	// Without the controller the user is told.
	fs::remove(P("bin/cordo"));
	Put(29486);
	EXPECT_EQ(Warnings(), std::vector<std::string>{"Unable to start the engine-run controller: No such file or directory"});
}

TEST_F(Dispatch, OtherWindowsHideWithTheMinimisedMainWindow)
{
	Open_Window();
	UIW_WINDOW *other = new UIW_WINDOW(2, 2, 20, 5);
	app->windowManager->Add(other);
	app->Drain();
	auto message = [](unsigned number, intptr_t wParam) {
		UI_EVENT event(E_MSWINDOWS);
		event.message.message = number;
		event.message.wParam = wParam;
		return event;
	};
	window->Event(message(WM_SIZE, 1));
	app->Drain();
	EXPECT_FALSE(app->windowManager->Is_Shown(other));
	// The activation that follows is dropped; the next one is the kit window's.
	EXPECT_EQ(window->Event(message(WM_ACTIVATE, 1)), E_MSWINDOWS);
	window->Event(message(WM_SIZE, 0));
	app->Drain();
	EXPECT_TRUE(app->windowManager->Is_Shown(other));
}

TEST_F(Dispatch, RunNeedsAConditionAConductivityAndAStorageProperty)
{
	Write(P("site.gvf"), Project_File("", "MODEL NOT RUN", "1"));
	Open_Window({P("site.gvf")});
	Set_Well_Counter(Count_Wells);
	wells = 0;
	auto table = [this](REQUEST<PROPERTY_LIST> request) { return Ask(window, request); };
	struct Step
	{
		std::function<void()> change;
		std::vector<std::string> warnings;
		int mode;
	} steps[] = {
		{[] {}, {"Must define at least 1 boundary condition"}, 0},
		{[&] {
			 Recorder(window->Slot(KIND_WELL))->answers = RET_WELL_OVERLAY;
			 wells = 2;
		 },
			{"Must define at least 1 conductivity property"}, 0},
		{[&] {
			 wells = 0;
			 window->Model_Domain()->Cell(0, 1, 1)->bc.type = 3; // one drain in the bottom layer
			 table(RET_K_PROPERTIES)->Add(new ENTRY);
		 },
			{"Must define at least 1 storage property"}, 0},
		{[&] { table(RET_S_PROPERTIES)->Add(new ENTRY); }, {}, 15},
	};
	for (Step &step : steps)
	{
		step.change();
		Put(10420);
		EXPECT_EQ(Warnings(), step.warnings);
		EXPECT_EQ(window->Current_Mode(), step.mode);
	}
	Set_Well_Counter(nullptr);
}

} // namespace
