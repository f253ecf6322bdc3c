// The run module through the real main window: a tiny project opened from its command
// line, the run section entered, the run type and solver chosen, the model translated and
// run by the program folder's engine-run controller.
#include "tranfix.h"
#include "tests/shell/windowsteps.h"
#include "tests/core/ownbin.h"

#include "boundaries/well_ovr.h"
#include "core/safefile.h"
#include "kit/kit_test.h"
#include "kit/uiw_list.h"
#include "boundaries/install.h"
#include "grid/install.h"
#include "properties/install.h"
#include "shell/mainwin.h"
#include "shell/menus.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "translate/engwin.h"
#include "translate/install.h"
#include "translate/modf_mod.h"
#include "translate/runwin.h"
#include "translate/strp_win.h"
#include "widgets/events.h"
#include "widgets/statuswin.h"

#include <poll.h>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test and puts the old value back after it.
class SCOPED_ENV
{
public:
	// Only the pointer to the name is kept, so the name must outlive the object; the callers here
	// pass string literals.
	SCOPED_ENV(const char *name_, const std::string &value) : name(name_)
	{
		// The old value is copied before setenv runs, because the pointer from getenv may no
		// longer be valid after the variable changes.
		const char *old = std::getenv(name);
		had = old != nullptr;
		if (had)
			previous = old;
		setenv(name, value.c_str(), 1);
	}
	~SCOPED_ENV()
	{
		// A variable that was not set before is removed, not left behind as an empty string; the
		// flag tells these two cases apart.
		if (had)
			setenv(name, previous.c_str(), 1);
		else
			unsetenv(name);
	}

private:
	const char *name;
	std::string previous;
	int had = 0;
};

// Drives the main window on a private copy of the runsite project. Tests queue events and press
// buttons by their text, and every helper drains the event queue before it returns, so a check
// that follows sees the finished result. The window is made by Open_Window or by the first
// Enter_Run, which lets a test change the project's files beforehand.
class MainRun : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		// The skip leaves SetUp at once, but TearDown still runs; that is why it tests app, window
		// and home before using them.
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		// Resolves links in the folder's path, so that the paths expected through Path() are
		// spelled like those the program derives from its working folder.
		folder = fs::weakly_canonical(folder);
		for (const auto &entry : fs::directory_iterator(GV_TEST_DATA "/runsite"))
			fs::copy_file(entry.path(), folder / entry.path().filename());
		home = fs::current_path();
		fs::current_path(folder);
		fs::create_directories(Path("temp"));
		// The run request, ktrrun.dat, is written below this folder, where the tests look for it.
		temp.reset(new SCOPED_ENV("GVTEMP", Path("temp")));
		// Without the real engines, a stand-in answers to their names.
		const char *engines = std::getenv("GV_ENGINE_DIR");
		// A variable that is set but empty counts as no engines.
		real_engines = engines && *engines;
		if (!real_engines)
		{
			fs::create_directories(Path("engines"));
			// Both names lead to the same program, which notes the name it was called by in
			// standin.record; the first test looks for mf96 there.
			for (const char *name : {"mf96", "mf88"})
				fs::create_symlink(GV_STANDIN, Path("engines/") + name);
			engine_dir.reset(new SCOPED_ENV("GV_ENGINE_DIR", Path("engines")));
		}
		// These selections are global and some tests change them, so each test starts again from
		// the first engine of every kind.
		for (int &engine : engine_selections)
			engine = 1;
		Install_Property_Services();
		Install_Boundary_Services();
		Install_Grid_Services();
		Install_Translate_Services();
		app.reset(new KIT_TEST_APPLICATION);
		// The Status window can open and close while a single event is drained. Its lines are
		// therefore copied before every event, since a test that gets control back would find the
		// window gone. Event types from 10000 on are recorded too, so that a test can count the
		// LOAD_DATA events an action caused.
		app->Set_Dispatcher([this](const UI_EVENT &event) {
			Note_Status();
			if (event.type >= 10000)
				events.push_back(event.type);
			return Main_Dispatch(app->windowManager, event);
		});
		app->Set_Responder([this](UIW_WINDOW *) { app->eventManager->Put(UI_EVENT(DLG_OK)); });
	}
	// The main window on the project, as `gvdr site.gvf` from the program folder opens it.
	void Open_Window(const std::string &program_folder = std::string(GV_BIN_DIR) + "/")
	{
		// The window gets raw pointers into these strings, so both lists are fields that live as
		// long as the window does. The closing nullptr follows the argv convention and is not part
		// of the count of 2.
		arguments_text = {program_folder + "gvdr", Path("site.gvf")};
		arguments = {arguments_text[0].data(), arguments_text[1].data(), nullptr};
		window = new MAIN_WINDOW(0, 0, 80, 20, 2, arguments.data());
		app->windowManager->Add(window);
		app->Drain();
	}
	void TearDown() override
	{
		// Undoes SetUp from the inside out: the window is taken from the manager before it is
		// deleted, both before the application goes, and the working folder is left before the
		// base fixture cleans up.
		if (app && window)
		{
			app->windowManager->Subtract(window);
			delete window;
		}
		app.reset();
		engine_dir.reset();
		temp.reset();
		if (!home.empty())
			fs::current_path(home);
		TranslateTest::TearDown();
	}

	// The lines of the Status window while one is shown.
	void Note_Status()
	{
		// Each sighting replaces the lines of the one before, so after the window has closed
		// status_lines still holds its last noted state. The class name is compared first because
		// the cast below is unchecked.
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "STATUS_WINDOW")
			{
				status_lines.clear();
				for (int i = 0; i < STATUS_WINDOW::LINES; ++i)
					status_lines.push_back(static_cast<STATUS_WINDOW *>(object)->Line(i));
			}
	}
	void Put(EVENT_TYPE type)
	{
		app->eventManager->Put(UI_EVENT(type));
		app->Drain();
	}
	UIW_WINDOW *Front() { return app->windowManager->First(); }
	// Expects the named window in front, which catches a dialog that failed to open or close. A
	// failed ASSERT here ends only this helper; the test that called it goes on.
	void Press(const char *class_name, const char *button)
	{
		ASSERT_STREQ(Front()->ClassName(), class_name);
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(Front(), button);
		ASSERT_NE(object, nullptr) << button;
		app->Click(object);
		app->Drain();
	}
	MODFLOW_TRANSLATOR_MODULE *Run_Module()
	{
		// Null when the slot is empty or holds a module of another type.
		return dynamic_cast<MODFLOW_TRANSLATOR_MODULE *>(window->Slot(KIND_RUN));
	}
	// "&Run" and the run type.
	void Enter_Run(const char *run_type)
	{
		// A test that needs its own program folder or selections opens the window itself first; it
		// is not opened twice.
		if (!window)
			Open_Window();
		// The run type dialog comes up only on the first entry into the run section of an opened
		// project, so a second call in one test would fail at the presses below.
		Put(10420);
		Press("RUN_TYPE_DIALOG", run_type);
		Press("RUN_TYPE_DIALOG", "&OK");
	}
	// Waits for the engine run's report without blocking the windows' events.
	void Wait_For_Engines()
	{
		// A negative descriptor means that no run is under way. Each round waits one second at
		// most, so 600 rounds give up after about ten minutes; the checks that follow then fail
		// instead of the test hanging. Drain lets the window take in the report, which is what
		// ends the loop.
		for (int round = 0; round < 600 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
	}
	std::string Status_Bar() { return window->Status_Bar()->Hint_Field()->DataGet(); }

	std::unique_ptr<KIT_TEST_APPLICATION> app;
	MAIN_WINDOW *window = nullptr;
	std::vector<std::string> arguments_text;
	std::vector<char *> arguments;
	std::vector<std::string> status_lines;
	std::vector<EVENT_TYPE> events;
	fs::path home;
	std::unique_ptr<SCOPED_ENV> temp, engine_dir;
	int real_engines = 0;
};

TEST_F(MainRun, ASteadyModelIsTranslatedAndRunThroughTheController)
{
	Enter_Run("Steady State");
	MODFLOW_TRANSLATOR_MODULE *run = Run_Module();
	ASSERT_NE(run, nullptr);
	ASSERT_EQ(run->Settings().stress_periods.Count(), 1);
	STRESS_PERIOD *period = run->Settings().stress_periods.First();
	// A steady run gets a single period from 0 to 1 with one step and multiplier 1, without the
	// user entering anything.
	EXPECT_EQ(Gv_Format("%f %f %i %f", period->Start(), period->Stop(), period->Time_Steps(), period->Multiplier()),
	          "0.000000 1.000000 1 1.000000");
	ASSERT_EQ(run->Settings().output_control.Count(), 1);
	OC_RECORD *record = run->Settings().output_control.First();
	// The single record saves flow terms, heads and drawdown and prints the budget; the other
	// three print flags stay 0.
	EXPECT_EQ(Gv_Format("%i %i %i %i %i %i %i %i %i", record->save_flow_terms, record->stress_period,
	                    record->time_step, record->print_heads, record->print_drawdown, record->print_budget,
	                    record->print_flow_terms, record->save_heads, record->save_drawdown),
	          "1 1 1 0 0 1 0 1 1");
	// 12088 opens the stress period window in the transient test below. In a steady run both
	// entries must still be in the menu, but not selectable.
	for (EVENT_TYPE greyed : {12088, 14086})
	{
		UIW_POP_UP_ITEM *item = Find_Menu_Item(window->Menu_Bar(), greyed);
		ASSERT_NE(item, nullptr) << greyed;
		EXPECT_TRUE(item->woFlags & WOF_NON_SELECTABLE) << greyed;
	}

	// Running before translating is refused.
	Put(12090);
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{"Model has to be translated before running"}));

	// "&Solver": PCG2 with its parameters.
	Put(12100);
	Press("SOLVER_SELECTION_WINDOW", "PCG2");
	Press("SOLVER_SELECTION_WINDOW", "&OK");
	// Confirming the solver opens its parameter window, which has to be closed as well before the
	// solver is checked.
	Press("PCG2_PARAMETERS_WINDOW", "&OK");
	EXPECT_EQ(run->Settings().solver, SOLVER_PCG2);

	// "&Translate" MODFLOW.
	Put(10161);
	Press("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press("SELECT_MODEL_WINDOW", "&OK");
	EXPECT_TRUE(Take_Warnings(app.get()).empty());
	// These are the lines saved by Note_Status; the window they came from is already closed, as
	// the check after them confirms.
	ASSERT_FALSE(status_lines.empty());
	EXPECT_EQ(status_lines.back(), "Translation complete");
	EXPECT_EQ(app->Find_Window("Status"), nullptr);
	// With the Status window gone, the status bar says that the translation ran.
	EXPECT_EQ(Status_Bar(), "Translation complete: the engines' input files are written");
	// The batch file holds nothing but the name of the name file, without a line end.
	EXPECT_EQ(Read(Path("modflow.bf")), "modflow.in");
	EXPECT_EQ(Read(Path("modflow.in")), STEADY_PCG2_NAME_FILE);
	// The engine as the controller will find it.
	std::string engines = real_engines ? std::string(std::getenv("GV_ENGINE_DIR")) : Path("engines");
	EXPECT_EQ(Read(Path("run.bat")), "rem " + Path("site.gvf") + "\n" + engines + "/mf96\n");
	std::string ini = Read(Path("site.ini"));
	for (const char *text : {"[Run]\n;Run related information here\nengine1=ModFlow\n",
	                         "[Versions]\nGVDr=2.61\nMT3D=MT3D96\nModFlow=MODFLOW 96\n", "Solver=12101\n"})
		EXPECT_NE(ini.find(text), std::string::npos) << text << "\n" << ini;
	EXPECT_EQ(run->Settings().run_modflow, 0); // a translation leaves the run's engines as they were
	EXPECT_EQ(exit_code, 0);

	// "R&un": the engines chosen last are ticked; translated again, then the controller runs
	// the engine.
	Put(12118);
	ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
	// The value 1 stands for MODFLOW alone. Its box is already ticked, so the test goes straight
	// to OK.
	EXPECT_EQ(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection(), 1);
	Press("SELECT_MODEL_WINDOW", "&OK");
	// This file hands the run to the controller and names the project file on a single line.
	EXPECT_EQ(Read(Path("temp/ktrrun.dat")), Path("site.gvf") + "\n");
	// The exit code says how the program ends, not whether a run was asked for.
	EXPECT_EQ(exit_code, 0);
	EXPECT_EQ(window->Current_Mode(), 0); // back at the main menu
	// The engine runs in a process of its own, so its result files may be read only after this
	// wait.
	Wait_For_Engines();
	EXPECT_EQ(Status_Bar(), "Engine run complete") << Read(Path("site.runlog"));
	EXPECT_TRUE(fs::exists(Path("site.HDS")));
	if (real_engines)
		EXPECT_NE(Read(Path("site.LST")).find("PERCENT DISCREPANCY"), std::string::npos);
	else
		EXPECT_NE(Read(Path("standin.record")).find("mf96"), std::string::npos);
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 1);
	// Leaving the run section kept its settings.
	EXPECT_NE(Read(Path("site.GVR")).find("\n12101\n12098\n"), std::string::npos);
}

TEST_F(MainRun, AFailingTranslationLeavesNoStatusWindowAndTheOldBatch)
{
	Write(Path("run.bat"), "rem before\n");
	Open_Window();
	// A folder of that name makes opening the file for writing fail, whatever the permissions of
	// the user who runs the test.
	fs::create_directory(Path("site.OC")); // the output-control file cannot be made
	Enter_Run("Steady State");
	Put(12118);
	Press("SELECT_MODEL_WINDOW", "Run MODFLOW");
	Press("SELECT_MODEL_WINDOW", "&OK");
	EXPECT_EQ(Take_Warnings(app.get()),
	          (std::vector<std::string>{"File " + Path("site.OC") +
	                                    " cannot be created, translation aborted: it is not a file"}));
	EXPECT_EQ(app->Find_Window("Status"), nullptr);
	// A failed translation must leave nothing that could start an engine on half-written input:
	// the batch keeps its old text, Translated stays 0 and no run request appears.
	EXPECT_EQ(Read(Path("run.bat")), "rem before\n");
	EXPECT_EQ(Run_Module()->Translated(), 0);
	EXPECT_EQ(exit_code, 0);
	EXPECT_FALSE(fs::exists(Path("temp/ktrrun.dat")));
}

TEST_F(MainRun, NothingIsTranslatedWhileTheGridFileCannotBeRead)
{
	Enter_Run("Steady State");
	// As the grid module holds the project when its grid file cannot be read.
	Gv_Hold_Files({Path("site.gvg")}, "The grid file " + Path("site.gvg") + " is missing.");
	Put(10161);
	ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
	// A press on a ticked box would clear it, so the box is pressed only when MODFLOW is not yet
	// the whole selection.
	if (static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() != 1)
		Press("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press("SELECT_MODEL_WINDOW", "&OK");
	// The hold was set through a free function and not through the window, so it is lifted here
	// instead of being left to reach the closing of the window or a later test.
	Gv_Forget_Guarded_Files();
	EXPECT_EQ(Take_Warnings(app.get()),
	          (std::vector<std::string>{"Nothing was translated. The grid file " + Path("site.gvg") + " is missing."}));
	EXPECT_EQ(Run_Module()->Translated(), 0);
	// No basic package file shows that the refusal came before any writing, not after part of it.
	EXPECT_FALSE(fs::exists(Path("site.BAS")));
}

TEST_F(MainRun, EnginesWithoutTheirWritersAreRefused)
{
	Enter_Run("Steady State");
	// MT3D alone needs the flow-transport link file of an earlier MODFLOW run.
	Put(12118);
	Press("SELECT_MODEL_WINDOW", "Run MT3D");
	Press("SELECT_MODEL_WINDOW", "&OK");
	// The path as the file system spells it: the folder keeps its case.
	std::string flo = Path("site.FLO");
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{flo + " does not exist.  Unable to run MT3D.\n"}));
	// Particle tracking is not there yet: nothing is translated and the choice is not kept.
	Put(10161);
	Press("SELECT_MODEL_WINDOW", "Translate MT3D"); // still ticked from the run
	// The press before this one cleared MT3D, so MODPATH is now the only engine asked for.
	Press("SELECT_MODEL_WINDOW", "Translate MODPATH");
	Press("SELECT_MODEL_WINDOW", "&OK");
	EXPECT_EQ(Take_Warnings(app.get()),
	          (std::vector<std::string>{"MODPATH cannot be translated by this version of the program"}));
	EXPECT_FALSE(fs::exists(Path("modflow.in")));
	EXPECT_EQ(Run_Module()->Settings().run_modpath, 0);
}

TEST_F(MainRun, TransientTimeShowsAPeriodBetweenEveryTwoScheduleTimes)
{
	// The project's well file: one well pumping 0-100 and 100-365; the constant heads run 0-50.
	{
		// The file has to be on disk before Enter_Run opens the window. The block ends the
		// overlay's life first, so the window can only get the well from the file.
		WELL_OVERLAY wells;
		WELL *well = new WELL;
		well->Set_Name("PW1");
		well->x = well->y = 5;
		well->Add_Screen(0, 6);
		well->schedule.Add(new PUMPING_PERIOD(0, 100, -5));
		well->schedule.Add(new PUMPING_PERIOD(100, 365, -7));
		wells.Add_Well(well);
		ASSERT_EQ(wells.Save_File(Path("site.gvw").c_str()), 1) << wells.Error_Text();
	}
	Enter_Run("Transient");
	Put(12088);
	ASSERT_STREQ(Front()->ClassName(), "STRESS_PERIOD_WINDOW");
	auto *periods = static_cast<STRESS_PERIOD_WINDOW *>(Front());
	std::vector<std::string> rows;
	// Rows count from 1, and Row returns null past the last one, which ends the loop.
	for (int i = 1; STRESS_PERIOD_ROW *row = periods->Row(i); ++i)
	{
		STRESS_PERIOD p = row->Period();
		rows.push_back(Gv_Format("%g %g %i %g", p.Start(), p.Stop(), p.Time_Steps(), p.Multiplier()));
	}
	// The well's times 0, 100 and 365 and the constant heads' 0 and 50 merge into 0, 50, 100 and
	// 365. Four times make three periods, each with the defaults of 10 steps and multiplier 1.2,
	// so no schedule changes inside a period.
	EXPECT_EQ(rows, (std::vector<std::string>{"0 50 10 1.2", "50 100 10 1.2", "100 365 10 1.2"}));
	Press("STRESS_PERIOD_WINDOW", "&OK");
	// One record for each time step: 3 periods of 10 steps.
	EXPECT_EQ(Run_Module()->Settings().output_control.Count(), 30);
}

TEST_F(MainRun, TheNumericEnginesDialogKeepsTheChoiceWithTheProject)
{
	Open_Window();
	Put(12160);
	ASSERT_STREQ(Front()->ClassName(), "NUMERIC_ENGINES_DIALOG");
	auto *dialog = static_cast<NUMERIC_ENGINES_DIALOG *>(Front());
	EXPECT_STREQ(dialog->Combo(0)->DataGet(), "MODFLOW 96");
	// OK with nothing changed reloads nothing.
	events.clear();
	Press("NUMERIC_ENGINES_DIALOG", "&OK");
	EXPECT_EQ(std::count(events.begin(), events.end(), LOAD_DATA), 0);
	Put(12160);
	// The first dialog was closed by its OK, so the pointer is fetched anew for the one just
	// opened.
	dialog = static_cast<NUMERIC_ENGINES_DIALOG *>(Front());
	dialog->Combo(0)->Choose(dialog->Combo(0)->Item(1)); // "MODFLOW 88"
	app->Drain();
	// Clears what opening the dialog and choosing an item recorded, so that the count below
	// belongs to OK alone.
	events.clear();
	Press("NUMERIC_ENGINES_DIALOG", "&OK");
	EXPECT_EQ(std::count(events.begin(), events.end(), LOAD_DATA), 1);
	// The combo's items count from 0 but the selections from 1, so Item(1) is kept as 2. It is
	// also the first number of the selection line in site.gvf.
	EXPECT_EQ(engine_selections[0], 2);
	ASSERT_EQ(window->Write_GVF(), 1);
	EXPECT_NE(Read(Path("site.gvf")).find("\n2 1 1 1 1 1 \n"), std::string::npos) << Read(Path("site.gvf"));
}

// The transport engine's wrapper without the engine behind it runs nothing: Numeric
// Engines does not list it as found, and names the program missing.
TEST_F(MainRun, NumericEnginesListsAWrapperAsFoundOnlyWithTheProgramBehindIt)
{
	fs::create_directories(Path("wrapped"));
	Write(Path("wrapped/mt3d-run"), "#!/usr/bin/env python3\n");
	fs::permissions(Path("wrapped/mt3d-run"), fs::perms::owner_all);
	// Covers the fixture's own setting for this test only. Being local, it is undone before
	// TearDown puts back the value from outside.
	SCOPED_ENV engines("GV_ENGINE_DIR", Path("wrapped"));
	// From a program folder of its own: beside the build's stand the engines built, which
	// would be found past the wrapper.
	Open_Window(own_bin::Program_Folder(Path("program"), {"cordo"}));
	// Opens the dialog afresh on every call, so that a program added between two calls is noticed,
	// and leaves by Cancel to keep the selections as they were. If no text begins with the
	// wrapper's name, the result lists all the texts drawn, which makes the failure readable.
	auto shown = [&] {
		Put(12160);
		EXPECT_STREQ(Front()->ClassName(), "NUMERIC_ENGINES_DIALOG");
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Drawn_Texts(Front());
		Press("NUMERIC_ENGINES_DIALOG", "&Cancel");
		for (const std::string &text : texts)
			if (text.rfind("mt3d-run: ", 0) == 0)
				return text;
		return std::string("no text of mt3d-run among ") + ::testing::PrintToString(texts);
	};
	EXPECT_EQ(shown(), "mt3d-run: no mt3dusgs");
	// Only the four bytes that begin an ELF program are written. The literal is split because E is
	// a hexadecimal digit and would otherwise be read as part of the \x escape.
	Write(Path("wrapped/mt3dusgs"), "\x7f" "ELF");
	fs::permissions(Path("wrapped/mt3dusgs"), fs::perms::owner_all);
	EXPECT_EQ(shown(), "mt3d-run: GV_ENGINE_DIR");
}

} // namespace

#include "resultfile.h"
#include "translate/laywin.h"
#include "translate/outtime.h"
#include "widgets/filesel.h"

namespace {

// The run type is asked on the first entry into the run section of the opened project only;
// "Run Type" of the Basic menu asks again.
TEST_F(MainRun, TheRunTypeIsAskedOnce)
{
	Enter_Run("Steady State");
	// Looks through all windows, not just the front one, so a dialog hidden behind another would
	// be found too.
	auto asked = [this]() {
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "RUN_TYPE_DIALOG")
				return true;
		return false;
	};
	EXPECT_FALSE(asked());
	// Back to the main menu and into the run section again, through the transport run menu
	// and back: nothing is asked.
	Choose_Menu(app.get(), window->Menu_Bar(), {"&File", "&Main Menu"});
	ASSERT_EQ(window->Current_Mode(), 0);
	Put(10420);
	// Mode 15 is the run section and mode 0 the main menu.
	ASSERT_EQ(window->Current_Mode(), 15);
	EXPECT_FALSE(asked());
	Choose_Menu(app.get(), window->Menu_Bar(), {"&MT3D"});
	Choose_Menu(app.get(), window->Menu_Bar(), {"F&low"});
	EXPECT_FALSE(asked());
	Choose_Menu(app.get(), window->Menu_Bar(), {"&Layers"});
	Press("LAYER_TYPE_WINDOW", "&OK");
	EXPECT_FALSE(asked());
	// The user changes it when he wants to.
	Choose_Menu(app.get(), window->Menu_Bar(), {"&Basic", "&Run Type"});
	ASSERT_TRUE(asked());
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "Select Run Type"), nullptr);
	Press("RUN_TYPE_DIALOG", "Transient");
	Press("RUN_TYPE_DIALOG", "&OK");
	EXPECT_EQ(Run_Module()->Settings().run_type, TRANSIENT_RUN);
	Choose_Menu(app.get(), window->Menu_Bar(), {"&File", "&Main Menu"});
	Put(10420);
	EXPECT_FALSE(asked());
	// The type chosen through the menu survives leaving the section and coming back.
	EXPECT_EQ(Run_Module()->Settings().run_type, TRANSIENT_RUN);
}

TEST_F(MainRun, TheRunMenusOpenTheirOptionWindows)
{
	Enter_Run("Steady State");
	// Each case gives a menu path, the class of the window it must open and the button that closes
	// it. The order matters: the row without a window switches to the transport run menu, where
	// the row after it finds its entry.
	struct CASE
	{
		std::vector<const char *> menu;
		const char *window;
		const char *close;
	} cases[] = {
		{{"&Layers"}, "LAYER_TYPE_WINDOW", "&OK"},
		{{"B&CF", "&Rewetting"}, "REWETTING_OPTIONS_WINDOW", "&Cancel"},
		{{"B&CF", "&Anisotropy"}, "ANISOTROPY_WINDOW", "&Cancel"},
		{{"&Recharge"}, "RECHARGE_OPTIONS_WINDOW", "&Cancel"},
		{{"&OC", "&List File Opts."}, "LIST_FILE_OPTIONS_WINDOW", "&Cancel"},
		{{"&Basic", "&Initial Heads"}, "INITIAL_SOURCE_WINDOW", "&Cancel"},
		{{"&Translate"}, "SELECT_MODEL_WINDOW", "&Cancel"},
		{{"R&un"}, "SELECT_MODEL_WINDOW", "&Cancel"},
		{{"&MT3D"}, nullptr, nullptr}, // the transport run menu
		{{"&Initial concs."}, "INITIAL_SOURCE_WINDOW", "&Cancel"},
	};
	for (const CASE &c : cases)
	{
		Choose_Menu(app.get(), window->Menu_Bar(), c.menu);
		if (!c.window)
			continue;
		ASSERT_STREQ(Front()->ClassName(), c.window) << c.menu.back();
		if (std::string(c.menu.back()) == "&Layers")
		{
			auto *types = static_cast<LAYER_TYPE_WINDOW *>(Front());
			app->Click(types->Type_Button(1)); // Type 3 steps to Type 2
			app->Drain();
		}
		if (std::string(c.menu.back()) == "&Initial concs.")
		{
			// Starting heads and starting concentrations share one window class, so only the title
			// tells which of them was opened.
			EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[0], "Initial Concentration Options");
		}
		Press(c.window, c.close);
	}
	std::vector<std::pair<int, int>> types;
	for (LAYER_TYPE_ENTRY *entry = Run_Module()->Settings().layer_types.First(); entry;
	     entry = Run_Module()->Settings().layer_types.Next())
		types.push_back({entry->layer, entry->type});
	// Layer 1 has stepped from type 3 to 2 and layer 2 keeps type 3. The change was kept because
	// this window is the one the table closes with OK.
	EXPECT_EQ(types, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
}

TEST_F(MainRun, StartingHeadsComeFromTheSourceChosen)
{
	using namespace result_file;
	fs::create_directories(Path("results"));
	// Three columns do not fit the model, while good.hds has two. Its layers run 1, 2, 1, 2, and
	// since each layer 1 begins a new output time it holds two times.
	Write(Path("results/wide.hds"), File_Bytes(Records({1, 2}, 3, 2), true));
	Write(Path("results/good.hds"), File_Bytes(Records({1, 2, 1, 2}, 2, 2), true));
	// The dialogs remember this folder beyond a single test; emptied, it cannot lead to one that
	// an earlier test used.
	FILE_SELECTION_DIALOG::Last_Folder().clear();
	Enter_Run("Steady State");
	MODFLOW_TRANSLATOR_MODULE *run = Run_Module();
	auto initial_heads = [this](const char *source) {
		Choose_Menu(app.get(), window->Menu_Bar(), {"&Basic", "&Initial Heads"});
		Press("INITIAL_SOURCE_WINDOW", source);
		Press("INITIAL_SOURCE_WINDOW", "&OK");
	};
	// The window lends the same dialog object for every import, so it can be compared with Front()
	// throughout, and only its title and file type change.
	auto *files = Ask(window, RET_FILE_DIALOG);
	ASSERT_NE(files, nullptr);
	auto title = [&] { return KIT_TEST_APPLICATION::Texts(files)[0]; };

	// ASCII files, the file dialog cancelled: heads by layer.
	initial_heads("Import From ASCII File");
	ASSERT_EQ(Front(), files);
	EXPECT_EQ(title(), "Import Heads from ASCII file");
	EXPECT_STREQ(files->Type_List()->DataGet(), "*.asc");
	Press("FILE_SELECTION_DIALOG", "&Cancel");
	// Cancelling the file falls back to heads by layer and opens their window, which has to be
	// closed too.
	EXPECT_EQ(run->Settings().head_option, HEADS_BY_LAYER);
	Press("INITIAL_HEAD_LAYER_WINDOW", "&Cancel");

	// A Surfer grid for every layer; the second layer's changed in the import window.
	Write(Path("wide.grd"), "DSAA\n2 2\n-2.5 22\n0 20\n1 4\n1 2\n3 4\n");
	// Against a span of 0 to 20 a tenth is 2, so -2 to 22 just passes, while the -2.5 of wide.grd
	// is refused.
	Write(Path("heads.grd"), "DSAA\n2 2\n-2 22\n0 20\n1 4\n1 2\n3 4\n");
	Write(Path("lower.grd"), "DSAA\n2 2\n0 20\n0 20\n1 4\n1 2\n3 4\n");
	initial_heads("Import From Surfer .grd File");
	EXPECT_EQ(title(), "Import Heads from Surfer file");
	Choose_File(app.get(), "wide.grd");
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{"Grid not within 10% of domain extents"}));
	initial_heads("Import From Surfer .grd File");
	Choose_File(app.get(), "heads.grd");
	ASSERT_STREQ(Front()->ClassName(), "GRID_IMPORT_WINDOW");
	auto *grids = static_cast<GRID_IMPORT_WINDOW *>(Front());
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(grids)[0], "Import Heads from GRD File");
	// The focused name field decides which layer the chosen file goes to, so layer 2 gets the
	// focus before the button is pressed.
	app->Focus(grids->Name_Field(2));
	app->Drain();
	Press("GRID_IMPORT_WINDOW", "C&hoose File...");
	Choose_File(app.get(), "lower.grd");
	Press("GRID_IMPORT_WINDOW", "&OK");
	std::vector<std::string> grid_files;
	for (IMPORT_FILE_ENTRY *entry = run->Settings().grid_head_files.First(); entry;
	     entry = run->Settings().grid_head_files.Next())
		grid_files.push_back(Gv_Format("%d %d ", entry->layer, entry->nearest) + entry->file_name);
	// The first file was entered for every layer; choosing lower.grd replaced it for layer 2 only.
	EXPECT_EQ(grid_files, (std::vector<std::string>{"1 10 " + Path("heads.grd"), "2 10 " + Path("lower.grd")}));
	EXPECT_EQ(run->Settings().head_option, HEADS_SURFER_GRIDS);

	// A previous run whose grid is wider: said, and the dialog opens again where it was.
	initial_heads("Previous Gravelon Run");
	ASSERT_EQ(Front(), files);
	EXPECT_EQ(title(), "Import head from MODFLOW run");
	// Sends the folder choice straight to the dialog as an event. The cast is needed because data
	// is a pointer to non-const; the literal itself lives as long as the program.
	UI_EVENT into(FILE_SELECTION_DIALOG::FOLDER_CHOSEN);
	into.data = const_cast<char *>("results");
	files->Event(into);
	Choose_File(app.get(), "wide.hds");
	ASSERT_STREQ(Front()->ClassName(), "WARNING_EVENT_WINDOW");
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[1], "Different number of columns in .HDS file");
	Press("WARNING_EVENT_WINDOW", "&OK");
	// After the refusal the same dialog is back in the results folder, so the next file can be
	// chosen without finding the folder again.
	ASSERT_EQ(Front(), files);
	EXPECT_EQ(title(), "Import head from MODFLOW run");
	EXPECT_EQ(files->Current_Folder(), Path("results"));

	// A fitting one: its output time is chosen and kept, the reader let go.
	Choose_File(app.get(), "good.hds");
	ASSERT_STREQ(Front()->ClassName(), "SELECT_OUTPUT_TIME_DIALOG");
	// The reader stays open while the user picks a time and is released after OK. From then on
	// only the file name and the output time are kept in the settings.
	ASSERT_NE(run->Previous_Heads(), nullptr);
	EXPECT_EQ(run->Import_Times().size(), 2u);
	auto *times = static_cast<SELECT_OUTPUT_TIME_DIALOG *>(Front());
	times->List()->Choose(times->List()->Item(1));
	app->Drain();
	Press("SELECT_OUTPUT_TIME_DIALOG", "&OK");
	EXPECT_EQ(run->Settings().head_option, HEADS_PREVIOUS_RUN);
	EXPECT_EQ(run->Settings().ch_bin.file_name, Path("results/good.hds"));
	// Item(1) is the second entry of the list, and output times are stored counting from 1.
	EXPECT_EQ(run->Settings().ch_bin.output_time, 2);
	EXPECT_EQ(run->Previous_Heads(), nullptr);

	// Opened again, the source and the file chosen are offered.
	Choose_Menu(app.get(), window->Menu_Bar(), {"&Basic", "&Initial Heads"});
	EXPECT_EQ(static_cast<INITIAL_SOURCE_WINDOW *>(Front())->Recorded(), HEADS_PREVIOUS_RUN);
	Press("INITIAL_SOURCE_WINDOW", "&OK");
	ASSERT_EQ(Front(), files);
	EXPECT_EQ(files->Current_Folder(), Path("results"));
	EXPECT_STREQ(files->Name_Field()->DataGet(), "good.hds");
	Press("FILE_SELECTION_DIALOG", "&Cancel");
	Press("INITIAL_HEAD_LAYER_WINDOW", "&Cancel");
	EXPECT_TRUE(Take_Warnings(app.get()).empty());
}

} // namespace

namespace {

TEST_F(MainRun, ConstantHeadsBelowTheirCellsStopTheTranslation)
{
	Enter_Run("Steady State");
	auto *model = Ask(window, RET_MODEL_DOMAIN);
	ASSERT_NE(model, nullptr);
	CELL *cell = nullptr;
	// Takes the first cell that has constant heads; the test of cell in each loop condition ends
	// all three loops at once. A place in the grid may hold no cell, hence the check before its
	// conditions are read.
	for (int k = 0; k < model->Layers() && !cell; ++k)
		for (int c = 0; c < model->Columns() && !cell; ++c)
			for (int r = 0; r < model->Rows() && !cell; ++r)
				if (model->Cell(k, c, r) && model->Cell(k, c, r)->bc.CH_List())
					cell = model->Cell(k, c, r);
	ASSERT_NE(cell, nullptr);
	double bottom = model->Cell_Box(cell).z;
	auto translate = [this] {
		Put(10161);
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		if (static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() != 1)
			Press("SELECT_MODEL_WINDOW", "Translate MODFLOW");
		Press("SELECT_MODEL_WINDOW", "&OK");
	};
	// The limit is inclusive: a head equal to the cell's bottom still translates, while one 0.5
	// lower stops it.
	cell->bc.CH_List()->First()->Set_Head(bottom); // on the bottom: fine
	translate();
	EXPECT_EQ(app->Find_Window("Error"), nullptr);
	EXPECT_EQ(Run_Module()->Translated(), 1);
	cell->bc.CH_List()->First()->Set_Head(bottom - 0.5);
	translate();
	ASSERT_STREQ(Front()->ClassName(), "CH_BELOW_BOTTOM_WINDOW");
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(Front());
	std::string listed = CH_BELOW_BOTTOM_WINDOW::Cell_Line(cell, model) + "\n";
	// A count of exactly 1 also fails if the cell is listed twice.
	EXPECT_EQ(std::count(texts.begin(), texts.end(), listed), 1) << listed;
	// It was 1 after the first translation, so a refused one also withdraws the earlier success.
	EXPECT_EQ(Run_Module()->Translated(), 0);
	Press("CH_BELOW_BOTTOM_WINDOW", "&Close");
	EXPECT_EQ(window->Current_Mode(), 0); // back at the main menu
}

} // namespace

namespace {

TEST_F(MainRun, StartingConcentrationsMayComeFromAnEarlierTransportRun)
{
	using namespace result_file;
	Write(Path("plume.ucn"), File_Bytes(Records({1, 2, 1, 2}, 2, 2), false));
	// Both records are layer 1, so the file holds two output times of one layer each. The first
	// record alone looks right, and only the sequence shows the missing layer.
	Write(Path("thin.ucn"), File_Bytes(Records({1, 1}, 2, 2), false));
	FILE_SELECTION_DIALOG::Last_Folder().clear();
	Enter_Run("Steady State");
	MODFLOW_TRANSLATOR_MODULE *run = Run_Module();
	Choose_Menu(app.get(), window->Menu_Bar(), {"&MT3D"});
	auto previous_run = [this] {
		Choose_Menu(app.get(), window->Menu_Bar(), {"&Initial concs."});
		Press("INITIAL_SOURCE_WINDOW", "Previous MT3D Run");
		Press("INITIAL_SOURCE_WINDOW", "&OK");
		ASSERT_STREQ(Front()->ClassName(), "FILE_SELECTION_DIALOG");
		EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[0], "Import concentration from MT3D run");
	};
	previous_run();
	// The option changes as soon as the source is confirmed, before a file is chosen, so
	// cancelling the file dialog has to set it back.
	EXPECT_EQ(run->Settings().conc_option, CONCENTRATIONS_PREVIOUS_RUN);
	Press("FILE_SELECTION_DIALOG", "&Cancel"); // back to the concentrations specified
	EXPECT_EQ(run->Settings().conc_option, CONCENTRATIONS_SPECIFIED);
	// Its first record passes, but each output time holds one layer of the two.
	previous_run();
	Choose_File(app.get(), "thin.ucn");
	ASSERT_STREQ(Front()->ClassName(), "WARNING_EVENT_WINDOW");
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[1], "Different number of layers in .UCN file");
	// The refused file's reader is gone before the user has even closed the warning.
	EXPECT_EQ(run->Previous_Concentrations(), nullptr);
	Press("WARNING_EVENT_WINDOW", "&OK");
	Choose_File(app.get(), "plume.ucn");
	ASSERT_STREQ(Front()->ClassName(), "SELECT_OUTPUT_TIME_DIALOG");
	EXPECT_NE(run->Previous_Concentrations(), nullptr);
	auto *times = static_cast<SELECT_OUTPUT_TIME_DIALOG *>(Front());
	times->List()->Choose(times->List()->Item(1));
	app->Drain();
	Press("SELECT_OUTPUT_TIME_DIALOG", "&OK");
	EXPECT_EQ(run->Settings().conc_option, CONCENTRATIONS_PREVIOUS_RUN);
	EXPECT_EQ(run->Settings().conc_file, Path("plume.ucn"));
	EXPECT_EQ(run->Settings().conc_time_step, 2);
	EXPECT_EQ(run->Previous_Concentrations(), nullptr);
}

} // namespace

namespace {

TEST_F(MainRun, BrelconsModflowAsksForTheStartingDateBeforeItRuns)
{
	std::string engines = Read(GV_TEST_DATA "/../../data/resources/ENGINE.DAT");
	engines.replace(0, 2, "3\nBrelcon MODFLOW 96\nmf96\n");
	// Written before the window opens, so that the project starts with the changed engine list.
	Write(Path("engine.dat"), engines);
	Open_Window();
	engine_selections[ENGINE_MODFLOW] = 3;
	Enter_Run("Steady State");
	// Translating alone asks nothing.
	Put(10161);
	Press("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press("SELECT_MODEL_WINDOW", "&OK");
	EXPECT_EQ(Run_Module()->Translated(), 1);
	EXPECT_EQ(app->Find_Window("Model Start Time"), nullptr);
	Put(12118);
	Press("SELECT_MODEL_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "MODEL_START_TIME_WINDOW");
	// The date window holds the run back: the request for the controller appears only after its
	// OK.
	EXPECT_FALSE(fs::exists(Path("temp/ktrrun.dat")));
	static_cast<MODEL_START_TIME_WINDOW *>(Front())->Date_Field()->DataSet("1998-03-01");
	Press("MODEL_START_TIME_WINDOW", "&OK");
	// The date is written as plain numbers, so month and day lose their leading zeros, and two
	// zeros follow it.
	EXPECT_EQ(Read(Path("strtdate.dat")), "1998,3,1,0,0\n");
	EXPECT_EQ(Read(Path("brelcon.ini")), "site\n");
	EXPECT_EQ(Read(Path("temp/ktrrun.dat")), Path("site.gvf") + "\n");
	Wait_For_Engines();
	EXPECT_EQ(exit_code, 0);
}

} // namespace
