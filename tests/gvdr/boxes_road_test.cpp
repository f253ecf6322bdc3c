// Message boxes and the keys through the real main window, with a small window manager and
// without one: a box stays above every window opened while it is up and holds the
// program's input and keys until it is answered; keys typed into a new dialog reach it
// without a click; a menu click acts on the menus shown when it was made; a command chosen
// again while its window is up (or still coming) brings that window to the front and opens
// no second one, so no window can store over a value another one set.
#include "transroad.h"

#include "tests/translate/tranfix.h"

#include "kit/kit_xin.h"
#include "kit/ui_menu.h"
#include "particles/install.h"
#include "shell/splash.h"
#include "translate/install.h"
#include "translate/laywin.h"
#include "translate/oc_win.h"
#include "translate/strp_win.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"
#include "widgets/filechoo.h"

#include <algorithm>
#include <set>
#include <filesystem>

namespace {

// Where a window lies in the X stacking order, bottom 0 (-1 when not shown).
int Level(UIW_WINDOW *window)
{
	std::vector<UIW_WINDOW *> order = KIT_TEST_APPLICATION::Stacking();
	auto found = std::find(order.begin(), order.end(), window);
	return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

class BoxesRoad : public TransportBoundaryRoad, public ::testing::WithParamInterface<bool>
{
protected:
	void SetUp() override
	{
		TransportBoundaryRoad::SetUp();
		if (IsSkipped())
			return;
		ASSERT_TRUE(Kit_X_Input_Available()) << "the X server's test extension (libXtst6) is needed";
		Install_Translate_Services();
		Install_Particle_Services();
		Install_Splash_Windows();
		std::string why = GetParam() ? Start_Window_Manager(manager) : "";
		if (!why.empty())
			GTEST_SKIP() << why;
		if (!GetParam())
			Kit_X_Reset_Focus();
		// Each step waits for the manager's focus and stacking where it waits: the keys typed
		// through the X server wait for a window of the program to have them.
		KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		for (int kind : {KIND_RUN, KIND_PART})
			Set_Module_Maker(kind, nullptr);
		Set_Dispatch_Window_Maker(WELCOME_WINDOW_MAKER, nullptr);
		Set_Dispatch_Window_Maker(ABOUT_WINDOW_MAKER, nullptr);
		manager.reset();
	}
	void Close_Welcome()
	{
		if (UIW_WINDOW *welcome = Shown("WELCOME_WINDOW"))
			app->windowManager->Close(welcome);
		app->Drain();
	}
	UIW_WINDOW *Shown(const char *class_name)
	{
		for (UIW_WINDOW *shown : app->Windows())
			if (std::string(shown->ClassName()) == class_name)
				return shown;
		return nullptr;
	}
	// What a user sees of a box: it lies above the others, is the window the program's keys
	// go to (the server's and the program's own), and a click elsewhere does nothing.
	void Expect_Holding(UIW_WINDOW *box, UIW_WINDOW *opener, const std::vector<UIW_WINDOW *> &below)
	{
		ASSERT_NE(box, nullptr);
		EXPECT_EQ(Front(), box);
		EXPECT_EQ(KIT_TEST_APPLICATION::Transient_For(box), opener)
			<< (KIT_TEST_APPLICATION::Transient_For(box) ? KIT_TEST_APPLICATION::Transient_For(box)->ClassName() : "none");
		for (UIW_WINDOW *other : below)
			EXPECT_GT(Level(box), Level(other)) << other->ClassName();
		// A window manager hands the server's keys round itself; the program's keys go to the
		// box when they come (Enter answers it below).
		if (GetParam())
			return;
		UI_WINDOW_OBJECT *holder = KIT_TEST_APPLICATION::Focus_Holder();
		ASSERT_NE(holder, nullptr);
		EXPECT_EQ(holder->Root(), box);
		EXPECT_NE(Kit_X_Focus_Window(), nullptr);
	}
	// Enter on the keyboard, through the X server, once the server gives the keys to the
	// front window (a window manager may give them to another window of the program, which
	// hands them on to the box).
	void Press_Enter() { Press_Key(KIT_KEY_ENTER); }
	// A key (with the keys of `state` held) on the keyboard, through the X server, as Enter.
	void Press_Key(int key, int state = 0)
	{
		EXPECT_TRUE(Kit_X_Await_Focus(GetParam() ? nullptr : Front())) << Front()->ClassName();
		Kit_X_Key(key, state);
		app->Drain();
	}
	// The radio button of the front dialog that shows the choice marked.
	std::string Marked()
	{
		std::vector<std::string> marked;
		Collect_Marked(Front(), marked);
		return marked.size() == 1 ? marked[0] : "marks: " + std::to_string(marked.size());
	}
	static void Collect_Marked(UI_WINDOW_OBJECT *object, std::vector<std::string> &marked)
	{
		if (object->Inherited(ID_WINDOW))
		{
			for (UI_WINDOW_OBJECT *child = static_cast<UIW_WINDOW *>(object)->First(); child; child = child->Next())
				Collect_Marked(child, marked);
			return;
		}
		if (object->Inherited(ID_BUTTON) && (static_cast<UIW_BUTTON *>(object)->btFlags & BTF_RADIO_BUTTON) &&
			(object->woStatus & WOS_SELECTED))
			marked.push_back(static_cast<UIW_BUTTON *>(object)->DataGet());
	}
	// The text of the object that has the program's keys, "" when none has.
	static std::string Keys_On()
	{
		UI_WINDOW_OBJECT *holder = KIT_TEST_APPLICATION::Focus_Holder();
		const char *text = nullptr;
		if (holder)
			holder->Information(I_GET_TEXT, &text);
		return text ? text : "";
	}
	std::vector<UIW_WINDOW *> All(const char *class_name)
	{
		std::vector<UIW_WINDOW *> found;
		for (UIW_WINDOW *shown : app->Windows())
			if (std::string(shown->ClassName()) == class_name)
				found.push_back(shown);
		return found;
	}
	// A model that runs, of 3 by 3 cells: its layers, conductivity and storage, a column of
	// constant heads.
	void Runnable_Model(const char *name, int layers)
	{
		Start();
		Close_Welcome();
		Make_Model(name, {3, 0, 300, 3, 0, 300, static_cast<double>(layers), 0, 10.0 * layers});
		Ask(window, RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 5.0, 5.0, 0.5));
		PROPERTY_LIST *storage = Ask(window, RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		MODEL_DOMAIN *domain = window->Model_Domain();
		for (int layer = 0; layer < layers; ++layer)
			for (int row = 0; row < 3; ++row)
				Set_Condition(domain->Cell(layer, 0, row), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 20.0}});
	}
	// The runnable model's run section, the run type asked as it is entered answered with
	// Return: the steady state marked.
	void Enter_Run_Section(const char *name, int layers)
	{
		Runnable_Model(name, layers);
		Put(12150); // main menu
		Put(10420); // "&Run"
		ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
		Press_Enter();
		ASSERT_EQ(Front(), window);
	}
	// Two clicks on a menu item of the main window before the program has taken the first,
	// then everything that follows: one window of the class, in front, above the main window.
	UIW_WINDOW *Click_Twice(const char *item, const char *class_name)
	{
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), item);
		EXPECT_NE(object, nullptr) << item;
		if (!object)
			return nullptr;
		app->Click(object);
		app->Click(object);
		app->Drain();
		std::vector<UIW_WINDOW *> shown = All(class_name);
		EXPECT_EQ(shown.size(), 1u) << item;
		if (shown.size() != 1)
			return nullptr;
		EXPECT_EQ(Front(), shown[0]) << item;
		EXPECT_GT(Level(shown[0]), Level(window)) << item;
		return shown[0];
	}
	// A click on a main window's item while its window lies behind another: that window
	// comes to the front, and no second one opens.
	void Click_Again(const char *item, UIW_WINDOW *expected)
	{
		Choose_Menu(app, window->Menu_Bar(), {item});
		EXPECT_EQ(All(expected->ClassName()).size(), 1u) << item;
		EXPECT_EQ(Front(), expected) << item;
		EXPECT_EQ(Level(expected), static_cast<int>(KIT_TEST_APPLICATION::Stacking().size()) - 1) << item;
	}
	std::unique_ptr<KIT_TEST_WINDOW_MANAGER> manager;
};

TEST_P(BoxesRoad, AMissingProjectIsSaidAboveTheWelcomeBoxWhichWaitsForTheAnswer)
{
	std::string missing = Path("nosuch.gvf");
	Start(missing);
	UIW_WINDOW *box = Shown("WARNING_WINDOW");
	UIW_WINDOW *welcome = Shown("WELCOME_WINDOW");
	ASSERT_NE(box, nullptr);
	ASSERT_NE(welcome, nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(box)[1], "File " + missing + " not found!");
	Expect_Holding(box, window, {window, welcome});

	// The Welcome box's OK waits for the message.
	app->Click(KIT_TEST_APPLICATION::Find_Text(welcome, "&OK"));
	app->Drain();
	EXPECT_TRUE(app->windowManager->Is_Shown(welcome));
	Expect_Holding(box, window, {window, welcome});

	// Enter answers it; then the Welcome box has the keys.
	Press_Enter();
	EXPECT_EQ(Shown("WARNING_WINDOW"), nullptr);
	EXPECT_EQ(Front(), welcome);
	ASSERT_NE(KIT_TEST_APPLICATION::Focus_Holder(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder()->Root(), welcome);
	Press_In("WELCOME_WINDOW", "&OK");
	EXPECT_FALSE(app->windowManager->Is_Shown(welcome));
}

TEST_P(BoxesRoad, AnIncompleteModelIsSaidAndNoWindowOpensOverTheMessage)
{
	Start();
	Close_Welcome();
	Make_Model("bare", {3, 0, 300, 3, 0, 300, 1, 0, 10});
	Put(12150); // main menu
	Put(10420); // "&Run": no boundary condition
	UIW_WINDOW *box = Shown("WARNING_WINDOW");
	ASSERT_NE(box, nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(box)[1], "Must define at least 1 boundary condition");
	Expect_Holding(box, window, {window});
	// A menu of the main window is not opened while the message is up, and a window the
	// program opens meanwhile goes below it.
	UI_WINDOW_OBJECT *help = KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Help");
	ASSERT_NE(help, nullptr);
	app->Click(help);
	app->Drain();
	EXPECT_FALSE(app->Menu_Holds_Pointer());
	Put(ABOUT); // the About window, as the help menu would open it
	UIW_WINDOW *about = Shown("ABOUT_WINDOW");
	ASSERT_NE(about, nullptr);
	Expect_Holding(box, window, {window, about});
	Press_Enter();
	EXPECT_EQ(Front(), about);
	ASSERT_NE(KIT_TEST_APPLICATION::Focus_Holder(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder()->Root(), about);
	Press_In("ABOUT_WINDOW", "&OK");
}

TEST_P(BoxesRoad, ASettingsFileThatCannotBeReadIsSaidAboveTheRunTypeQuestion)
{
	Runnable_Model("site1", 1);
	// The transport settings file's name is taken by a folder (the file the new project
	// wrote gives its place up to it).
	std::filesystem::remove(Path("site1.MBT"));
	ASSERT_TRUE(std::filesystem::create_directory(Path("site1.MBT")));

	Put(12150); // main menu
	Put(10420); // "&Run": the run module reads its settings (writing none), then asks for the run type
	UIW_WINDOW *question = Shown("RUN_TYPE_DIALOG");
	ASSERT_NE(question, nullptr);
	// The folder read is said to be damaged: the box above the question, raised from the main
	// window, holds the keys until Enter answers it; a click on the question meanwhile waits.
	std::vector<std::string> said;
	for (int shown = 0; shown < 4 && std::string(Front()->ClassName()) == "WARNING_WINDOW"; ++shown)
	{
		UIW_WINDOW *box = Front();
		said.push_back(static_cast<LAYOUT_DIALOG *>(box)->Warning());
		UIW_WINDOW *opener = KIT_TEST_APPLICATION::Transient_For(box);
		ASSERT_NE(opener, nullptr);
		EXPECT_TRUE(opener == window || std::string(opener->ClassName()) == "WARNING_WINDOW") << opener->ClassName();
		Expect_Holding(box, opener, {window, question});
		app->Click(KIT_TEST_APPLICATION::Find_Text(question, "Steady State"));
		app->Drain();
		Expect_Holding(box, opener, {window, question});
		Press_Enter();
		EXPECT_FALSE(app->windowManager->Is_Shown(box));
	}
	// Said at once, in one box.
	ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
	EXPECT_EQ(said[0].find("The settings file " + Path("site1.MBT") + " is damaged"), 0u) << said[0];

	// Answered, the messages leave the question in front with the keys.
	EXPECT_EQ(Shown("WARNING_WINDOW"), nullptr);
	EXPECT_EQ(Front(), question);
	ASSERT_NE(KIT_TEST_APPLICATION::Focus_Holder(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder()->Root(), question);
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Take_Warnings(app);

	// Translate asks which engines; the settings said again go above that question too.
	Put(10161); // "&Translate"
	UIW_WINDOW *engines = Shown("SELECT_MODEL_WINDOW");
	ASSERT_NE(engines, nullptr);
	for (int shown = 0; shown < 4 && std::string(Front()->ClassName()) == "WARNING_WINDOW"; ++shown)
	{
		UIW_WINDOW *box = Front();
		Expect_Holding(box, KIT_TEST_APPLICATION::Transient_For(box), {window, engines});
		Press_Enter();
	}
	EXPECT_EQ(Front(), engines);
	Take_Warnings(app);
	Press_In("SELECT_MODEL_WINDOW", "&Cancel");
	Take_Warnings(app);
}

TEST_P(BoxesRoad, KeysTypedIntoANewDialogReachItWithoutAClick)
{
	Start();
	Close_Welcome();
	Make_Model("first", {3, 0, 300, 3, 0, 300, 1, 0, 10});
	Put(10400); // "&Input": grid mode
	window->Slot(KIND_GRID)->Set_Modified(1);
	if (!GetParam())
		Kit_X_Reset_Focus(); // the pointer gone off the program's windows

	// Return answers "Save grid data before exiting?" as it shows.
	Put(12150); // main menu
	UIW_WINDOW *question = Shown("SAVE_FILE_WINDOW");
	ASSERT_NE(question, nullptr);
	Expect_Holding(question, window, {window});
	Press_Enter();
	EXPECT_EQ(Shown("SAVE_FILE_WINDOW"), nullptr);
	EXPECT_EQ(window->Current_Mode(), 0);

	// The name typed into New's file dialog reaches its name field.
	if (!GetParam())
		Kit_X_Reset_Focus();
	Put(23000); // File > "&New"
	ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
	FILE_CHOOSER_DIALOG *chooser = static_cast<FILE_CHOOSER_DIALOG *>(Front());
	ASSERT_TRUE(Kit_X_Await_Focus(chooser));
	Kit_X_Type("second");
	app->Drain();
	EXPECT_STREQ(chooser->Name_Field()->DataGet(), "second");
	Press_In("FILE_CHOOSER_DIALOG", "&Cancel");
}

TEST_P(BoxesRoad, AnMT3DClickInGridModeAsksFirstAndActsOnTheMenusShownWhenItWasMade)
{
	Start();
	Close_Welcome();
	Make_Model("plume", {3, 0, 300, 3, 0, 300, 1, 0, 10});
	Put(10400); // "&Input": grid mode, the flow input menus
	ASSERT_EQ(window->Current_Mode(), 1);
	window->Slot(KIND_GRID)->Set_Modified(1);
	Choose_Menu(app, window->Menu_Bar(), {"&MT3D"});
	UIW_WINDOW *question = Shown("SAVE_FILE_WINDOW");
	ASSERT_NE(question, nullptr);
	Expect_Holding(question, window, {window});
	// The menus wait for the answer: a click on them opens nothing.
	app->Click(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Properties"));
	app->Drain();
	EXPECT_FALSE(app->Menu_Holds_Pointer());
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	EXPECT_EQ(Shown("SAVE_FILE_WINDOW"), nullptr);
	Take_Warnings(app);


	// A menu set asked for by a click that a click of the menus shown overtook is not
	// built over the mode that later click entered.
	Put(12150); // main menu
	if (Shown("SAVE_FILE_WINDOW"))
		Press_In("SAVE_FILE_WINDOW", "&No");
	Take_Warnings(app);
	ASSERT_EQ(window->Current_Mode(), 0);
	Put(10400); // "&Input": grid mode, the flow input menus
	ASSERT_EQ(window->Current_Mode(), 1);
	window->Expect_Menu_Set(MENU_SET_TRANSPORT_INPUT, 35);
	Put(10092); // "&Conductivity" of the flow menus shown
	EXPECT_EQ(window->Current_Mode(), 3);
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Initial Conc."), nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Grid"), nullptr);
	for (const std::string &warning : Take_Warnings(app))
		ADD_FAILURE() << warning;
}

TEST_P(BoxesRoad, ACommandChosenTwiceShowsOneWindowAndTheLayerTypeSetIsKept)
{
	Runnable_Model("twice", 2);
	Put(12150); // main menu
	// "&Run" enters the run mode and asks for the run type: twice, one question.
	UIW_WINDOW *question = Click_Twice("&Run", "RUN_TYPE_DIALOG");
	ASSERT_NE(question, nullptr);
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	EXPECT_TRUE(All("RUN_TYPE_DIALOG").empty());
	Take_Warnings(app);

	// Layers, clicked twice while the window comes: one window. The type the user steps to
	// is what the window stores, whatever is clicked meanwhile.
	UIW_WINDOW *layers = Click_Twice("&Layers", "LAYER_TYPE_WINDOW");
	ASSERT_NE(layers, nullptr);
	CYCLE_BUTTON *top = static_cast<LAYER_TYPE_WINDOW *>(layers)->Type_Button(1);
	std::string before = KIT_TEST_APPLICATION::Texts(top).empty() ? "" : KIT_TEST_APPLICATION::Texts(top)[0];
	app->Click(top);
	app->Drain();
	std::string stepped = KIT_TEST_APPLICATION::Texts(top)[0];
	ASSERT_NE(stepped, before);
	// The solver's window comes over it; Layers again brings the one shown back.
	Choose_Menu(app, window->Menu_Bar(), {"&Solver"});
	UIW_WINDOW *solver = Front();
	ASSERT_NE(solver, layers);
	Click_Again("&Layers", layers);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(static_cast<LAYER_TYPE_WINDOW *>(layers)->Type_Button(1))[0], stepped);
	Press_In("LAYER_TYPE_WINDOW", "&OK");
	EXPECT_TRUE(All("LAYER_TYPE_WINDOW").empty());
	// The solver's window is still the one open; the solver chosen again shows it.
	Click_Again("&Solver", solver);
	app->windowManager->Close(solver);
	app->Drain();

	// Opened again, Layers shows the type stored.
	Choose_Menu(app, window->Menu_Bar(), {"&Layers"});
	ASSERT_STREQ(Front()->ClassName(), "LAYER_TYPE_WINDOW");
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(static_cast<LAYER_TYPE_WINDOW *>(Front())->Type_Button(1))[0], stepped);
	Press_In("LAYER_TYPE_WINDOW", "&Cancel");

	// Run, twice: one engine question; when it is closed, a new click opens it again.
	UIW_WINDOW *engines = Click_Twice("R&un", "SELECT_MODEL_WINDOW");
	ASSERT_NE(engines, nullptr);
	Press_In("SELECT_MODEL_WINDOW", "&Cancel");
	Take_Warnings(app);
	EXPECT_TRUE(All("SELECT_MODEL_WINDOW").empty());
	Choose_Menu(app, window->Menu_Bar(), {"R&un"});
	EXPECT_EQ(All("SELECT_MODEL_WINDOW").size(), 1u);
	Press_In("SELECT_MODEL_WINDOW", "&Cancel");
	for (const std::string &warning : Take_Warnings(app))
		ADD_FAILURE() << warning;
}

// A File > New cancelled half-way leaves the open project open as it was: the title, the
// map and the next command agree.
TEST_P(BoxesRoad, ACancelledNewLeavesTheOpenProjectAsItWas)
{
	Start();
	Close_Welcome();
	Make_Model("old", {3, 0, 300, 3, 0, 300, 1, 0, 10});
	Take_Warnings(app);
	auto colours = [this] {
		std::set<GDI_COLOR> seen;
		UI_WINDOW_OBJECT *map = window->Drawing_Manager();
		int width = map->trueRegion.Width(), height = map->trueRegion.Height();
		for (int x = 4; x < width - 4; x += 11)
			for (int y = 4; y < height - 4; y += 29)
				seen.insert(app->Screen_Pixel(map, x, y));
		return seen.size();
	};
	const size_t shown = colours();
	ASSERT_GT(shown, 1u);
	const std::string title = window->Title_Text();
	MODEL_DOMAIN *domain = window->Model_Domain();
	for (const char *leave : {"FILE_CHOOSER_DIALOG", "UNIT_SELECTION_WINDOW"})
	{
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&New"});
		if (std::string(leave) == "UNIT_SELECTION_WINDOW")
			Choose_File(app, "other");
		Press_In(leave, "&Cancel");
		EXPECT_EQ(window->Model_Domain(), domain) << leave;
		EXPECT_EQ(window->Title_Text(), title) << leave;
		EXPECT_EQ(colours(), shown) << leave;
		Put(10400); // "&Input"
		EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{}) << leave;
		EXPECT_EQ(window->Current_Mode(), 1) << leave;
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
		ASSERT_EQ(window->Current_Mode(), 0) << leave;
	}
}

// Keys typed into Mesh Dimensions as it shows reach its first field without a click.
TEST_P(BoxesRoad, TheMeshDimensionsTakeTypedKeysAtOnce)
{
	Start();
	Close_Welcome();
	if (!GetParam())
		Kit_X_Reset_Focus();
	MESH_DIMENSIONS_WINDOW *dialog = Open_Mesh_Dimensions("keys");
	ASSERT_NE(dialog, nullptr);
	// The keys typed go to the first field, through the X server, without a click.
	ASSERT_TRUE(Kit_X_Await_Focus(dialog));
	Kit_X_Type("7");
	app->Drain();
	UI_WINDOW_OBJECT *holder = KIT_TEST_APPLICATION::Focus_Holder();
	ASSERT_NE(holder, nullptr);
	EXPECT_EQ(holder, dialog->Count_Field(0)) << holder->ClassName() << " in " << holder->Root()->ClassName();
	EXPECT_STREQ(dialog->Count_Field(0)->DataGet(), "7");
	Press_In("MESH_DIMENSIONS_WINDOW", "&Cancel");
}

// Keyboard only, the run module's choices: each dialog shows with the keys on its marked
// choice; Esc leaves it as Cancel does (the choice made meanwhile is not kept), Return takes
// the choice as OK does, wherever the keys are; Alt+O is OK, and Tab to OK and the space bar
// press it. What was taken shows when the dialog is opened again.
TEST_P(BoxesRoad, TheRunModuleChoicesTakeReturnAsOkAndEscAsCancel)
{
	struct CHOICE
	{
		std::vector<const char *> menu;
		const char *dialog;
		const char *first, *other; // the marked choice as it opens, and the other one
	};
	const CHOICE choices[] = {
		{{"&Basic", "&Run Type"}, "RUN_TYPE_DIALOG", "Steady State", "Transient"},
		{{"&Recharge"}, "RECHARGE_OPTIONS_WINDOW", "Recharge is applied to the highest active cell in each vertical column",
			"Recharge is only applied to the top grid layer"},
	};
	Enter_Run_Section("keys", 1);
	ASSERT_FALSE(HasFatalFailure());
	for (const CHOICE &choice : choices)
	{
		auto Open = [&]() {
			Choose_Menu(app, window->Menu_Bar(), choice.menu);
			EXPECT_STREQ(Front()->ClassName(), choice.dialog);
			return std::string(Front()->ClassName()) == choice.dialog;
		};
		ASSERT_TRUE(Open());
		EXPECT_EQ(Marked(), choice.first) << choice.dialog;
		EXPECT_EQ(Keys_On(), choice.first) << choice.dialog;
		Press_In(choice.dialog, choice.other);
		EXPECT_EQ(Keys_On(), choice.other) << choice.dialog;
		Press_Key(KIT_KEY_ESCAPE);
		EXPECT_EQ(Front(), window) << choice.dialog;
		ASSERT_TRUE(Open());
		EXPECT_EQ(Marked(), choice.first) << choice.dialog << ": Esc kept nothing";
		Press_In(choice.dialog, choice.other);
		Press_Enter();
		EXPECT_EQ(Front(), window) << choice.dialog;
		ASSERT_TRUE(Open());
		EXPECT_EQ(Marked(), choice.other) << choice.dialog << ": Return took the choice";
		Press_In(choice.dialog, choice.first);
		Press_Key('o', KIT_STATE_ALT);
		EXPECT_EQ(Front(), window) << choice.dialog;
		ASSERT_TRUE(Open());
		EXPECT_EQ(Marked(), choice.first) << choice.dialog << ": Alt+O took the choice";
		// The keys on the marked choice, the last: Tab goes on to OK.
		Press_Key(KIT_KEY_TAB);
		EXPECT_EQ(Keys_On(), "&OK") << choice.dialog;
		Press_Key(' ');
		EXPECT_EQ(Front(), window) << choice.dialog;
	}
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
}

// File > New with the transport model: in the MT3D units, Return with the keys on a radio
// button just chosen is OK, which takes both choices and goes on to the next question.
TEST_P(BoxesRoad, TheTransportUnitsTakeReturnOnARadioButtonAsOk)
{
	Start();
	Close_Welcome();
	Put(23000); // File > "&New"
	Choose_File(app, "units");
	Press_In("UNIT_SELECTION_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "MT3D_UNITS_WINDOW");
	EXPECT_EQ(Keys_On(), "Kg");
	Press_In("MT3D_UNITS_WINDOW", "mg/L");
	Press_In("MT3D_UNITS_WINDOW", "lbs");
	EXPECT_EQ(Keys_On(), "lbs");
	Press_Enter();
	EXPECT_STREQ(Front()->ClassName(), "USE_MAP_COORDINATES_WINDOW");
	Press_In("USE_MAP_COORDINATES_WINDOW", "&No");
	// The units chosen become the model's when the new project is made.
	auto *mesh = dynamic_cast<MESH_DIMENSIONS_WINDOW *>(Front());
	ASSERT_NE(mesh, nullptr);
	const double values[MESH_DIMENSIONS_WINDOW::FIELDS] = {3, 0, 30, 3, 0, 30, 1, 0, 10};
	for (int i = 0; i < MESH_DIMENSIONS_WINDOW::FIELDS; ++i)
	{
		UI_WINDOW_OBJECT *field = mesh->Count_Field(i);
		Type_Into(field ? field : mesh->Extent_Field(i), values[i]);
	}
	Press_In("MESH_DIMENSIONS_WINDOW", "&OK");
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(Units()->mass, 1);
	EXPECT_EQ(Units()->concentration, 1);
}

// Run > Basic > Time: the periods the schedules make, whose time steps and multipliers the
// user sets; a stop or start typed so that two periods leave a gap or overlap, or that moves
// the first start or the last stop off the schedules, is refused in a box that names them,
// and the window stays with the list as it was; periods that still follow one another are
// taken. A period given fewer time steps keeps the Output Control choices of the steps that
// stay, and a box says which were dropped.
TEST_P(BoxesRoad, TheStressPeriodWindowRefusesAGapOrAnOverlapAndKeepsTheOutputControlOfStepsThatStay)
{
	// The program's error box, as gvdr installs it at start.
	ERROR_SYSTEM errors;
	UI_WINDOW_OBJECT::errorSystem = &errors;
	struct GONE
	{
		~GONE() { UI_WINDOW_OBJECT::errorSystem = nullptr; }
	} gone;
	Runnable_Model("periods", 1);
	Set_Condition(window->Model_Domain()->Cell(0, 0, 0), BC_CONSTANT_HEAD,
		std::vector<CH_PERIOD>{{0, 100, 20.0}, {100, 200, 18.0}});
	Put(12150); // main menu
	Put(10420); // "&Run"
	Press_In("RUN_TYPE_DIALOG", "Transient");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	auto Open = [&]() {
		Choose_Menu(app, window->Menu_Bar(), {"&Basic", "&Time"});
		EXPECT_STREQ(Front()->ClassName(), "STRESS_PERIOD_WINDOW");
		return std::string(Front()->ClassName()) == "STRESS_PERIOD_WINDOW" ? static_cast<STRESS_PERIOD_WINDOW *>(Front())
																		   : nullptr;
	};
	auto Shown = [&](STRESS_PERIOD_WINDOW *dialog) {
		std::vector<std::string> rows;
		for (int i = 1; STRESS_PERIOD_ROW *row = dialog->Row(i); ++i)
		{
			std::string line;
			for (UI_WINDOW_OBJECT *field = row->First(); field; field = field->Next())
				line += std::string(line.empty() ? "" : " ") + static_cast<UIW_STRING *>(field)->DataGet();
			rows.push_back(line);
		}
		return rows;
	};
	STRESS_PERIOD_WINDOW *dialog = Open();
	ASSERT_NE(dialog, nullptr);
	const std::vector<std::string> made = Shown(dialog);
	ASSERT_EQ(made.size(), 2u);
	EXPECT_EQ(made[0].substr(0, 8), "1 0 100 ");
	struct EDIT
	{
		int row;
		int stop; // the stop field, else the start
		double value;
		const char *said;
	};
	const EDIT refused[] = {
		{1, 1, 90, "Stress period 1 stops at 90, but stress period 2 starts at 100: the periods leave a gap between them."},
		{2, 0, 110, "Stress period 1 stops at 100, but stress period 2 starts at 110: the periods leave a gap between them."},
		{1, 1, 120, "Stress period 1 stops at 120, but stress period 2 starts at 100: the periods overlap."},
		{2, 1, 100, "Stress period 2 stops at 100, which is not after its start at 100."},
		// The run begins and ends where the schedules do.
		{1, 0, 10, "Stress period 1 starts at 10, but the schedules start at 0: the periods must begin where the "
				   "schedules begin."},
		{2, 1, 150, "Stress period 2 stops at 150, but the schedules stop at 200: the periods must end where the "
					"schedules end."},
		{2, 1, 250, "Stress period 2 stops at 250, but the schedules stop at 200: the periods must end where the "
					"schedules end."},
	};
	for (const EDIT &edit : refused)
	{
		STRESS_PERIOD_ROW *row = dialog->Row(edit.row);
		Type_Into(edit.stop ? row->Stop_Field() : row->Start_Field(), edit.value);
		size_t seen = app->Modal_Texts().size();
		Press_In("STRESS_PERIOD_WINDOW", "&OK");
		ASSERT_EQ(app->Modal_Texts().size(), seen + 1) << edit.said;
		std::string box = app->Modal_Texts().back();
		std::replace(box.begin(), box.end(), '\n', ' ');
		EXPECT_EQ(box, std::string("Error ") + edit.said + " OK");
		EXPECT_EQ(Front(), dialog) << edit.said;
		Press_In("STRESS_PERIOD_WINDOW", "&Cancel");
		dialog = Open();
		ASSERT_NE(dialog, nullptr);
		EXPECT_EQ(Shown(dialog), made) << edit.said;
	}
	Press_In("STRESS_PERIOD_WINDOW", "&Cancel");
	// Run > OC > Output Control: the heads of the first period's second and seventh steps
	// printed.
	auto Output_Control = [&]() -> SAVE_DATA_WINDOW * {
		Choose_Menu(app, window->Menu_Bar(), {"&OC", "&Output Control"});
		EXPECT_STREQ(Front()->ClassName(), "SAVE_DATA_WINDOW");
		return std::string(Front()->ClassName()) == "SAVE_DATA_WINDOW" ? static_cast<SAVE_DATA_WINDOW *>(Front())
																	   : nullptr;
	};
	auto Printed = [](SAVE_DATA_WINDOW *choices) {
		std::vector<int> rows;
		for (int i = 1; i <= choices->Rows(); ++i)
			if (choices->Row(i)->Checked(SAVE_DATA_ROW::PRINT_HEADS))
				rows.push_back(i);
		return rows;
	};
	SAVE_DATA_WINDOW *choices = Output_Control();
	ASSERT_NE(choices, nullptr);
	ASSERT_EQ(choices->Rows(), 20);
	for (int row : {2, 7})
		app->Click(choices->Row(row)->Box(SAVE_DATA_ROW::PRINT_HEADS));
	app->Drain();
	EXPECT_EQ(Printed(choices), (std::vector<int>{2, 7}));
	Press_In("SAVE_DATA_WINDOW", "&OK");
	// Both ends of the boundary moved together, and the steps of both periods set.
	dialog = Open();
	ASSERT_NE(dialog, nullptr);
	Type_Into(dialog->Row(1)->Steps_Field(), 5);
	Type_Into(dialog->Row(1)->Stop_Field(), 90);
	Type_Into(dialog->Row(2)->Start_Field(), 90);
	Type_Into(dialog->Row(2)->Steps_Field(), 5);
	Press_In("STRESS_PERIOD_WINDOW", "&OK");
	EXPECT_EQ(Take_All_Warnings(app),
		std::vector<std::string>{"Stress period 1 now has 5 time steps: the Output Control choices of its time steps 6 "
								 "to 10 were dropped. Stress period 2 now has 5 time steps: the Output Control choices "
								 "of its time steps 6 to 10 were dropped."});
	EXPECT_EQ(Front(), window);
	choices = Output_Control();
	ASSERT_NE(choices, nullptr);
	EXPECT_EQ(choices->Rows(), 10);
	EXPECT_EQ(Printed(choices), std::vector<int>{2});
	Press_In("SAVE_DATA_WINDOW", "&Cancel");
	dialog = Open();
	ASSERT_NE(dialog, nullptr);
	ASSERT_NE(dialog->Row(2), nullptr);
	STRESS_PERIOD first = dialog->Row(1)->Period(), second = dialog->Row(2)->Period();
	EXPECT_EQ(std::vector<double>({first.Start(), first.Stop(), second.Start(), second.Stop()}),
		std::vector<double>({0, 90, 90, 200}));
	EXPECT_EQ(second.Time_Steps(), 5);
	Press_In("STRESS_PERIOD_WINDOW", "&Cancel");
}

// Keyboard only, a dialog whose values stand in a table: with the keys in a field of the
// table, Esc leaves the dialog as Cancel does (the value typed is not kept), Return and Alt+O
// take it as OK does.
TEST_P(BoxesRoad, ATableFieldTakesEscAsCancelAndReturnAndAltOAsOk)
{
	Enter_Run_Section("heads", 2);
	ASSERT_FALSE(HasFatalFailure());
	auto Open = [&]() -> INITIAL_HEAD_LAYER_WINDOW * {
		Choose_Menu(app, window->Menu_Bar(), {"&Basic", "&Initial Heads"});
		Press_In("INITIAL_SOURCE_WINDOW", "&OK"); // "Constant By Layer"
		EXPECT_STREQ(Front()->ClassName(), "INITIAL_HEAD_LAYER_WINDOW");
		return std::string(Front()->ClassName()) == "INITIAL_HEAD_LAYER_WINDOW"
			? static_cast<INITIAL_HEAD_LAYER_WINDOW *>(Front())
			: nullptr;
	};
	INITIAL_HEAD_LAYER_WINDOW *heads = Open();
	ASSERT_NE(heads, nullptr);
	const double first = heads->Head_Field(1)->Get_Value();
	Press_In("INITIAL_HEAD_LAYER_WINDOW", "&Cancel");
	const struct
	{
		int key, state;
		const char *typed;
		double kept;
	} cases[] = {{KIT_KEY_ESCAPE, 0, "17", first}, {KIT_KEY_ENTER, 0, "16", 16.0}, {'o', KIT_STATE_ALT, "15", 15.0}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.typed);
		heads = Open();
		ASSERT_NE(heads, nullptr);
		app->Focus(heads->Head_Field(1));
		app->Drain();
		app->Key('a', KIT_STATE_CTRL);
		app->Type(c.typed);
		app->Drain();
		Press_Key(c.key, c.state);
		EXPECT_EQ(Front(), window);
		heads = Open();
		ASSERT_NE(heads, nullptr);
		EXPECT_EQ(heads->Head_Field(1)->Get_Value(), c.kept);
		Press_In("INITIAL_HEAD_LAYER_WINDOW", "&Cancel");
	}
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
}

// A question already up, asked again by a menu road while the keys are in the main window,
// comes to the front with the keys: a user at the keyboard answers it there.
TEST_P(BoxesRoad, AQuestionAskedAgainComesToTheFrontWithTheKeys)
{
	Runnable_Model("again", 1);
	Put(12150); // main menu
	Put(10420); // "&Run": the run type is asked as the run section is entered
	ASSERT_STREQ(Front()->ClassName(), "RUN_TYPE_DIALOG");
	UIW_WINDOW *question = Front();
	// A window manager gives the question the keys in its own time: the user goes back to the
	// main window after that.
	if (GetParam())
		ASSERT_TRUE(Kit_X_Await_Focus(question));
	app->Drain();
	// The user goes back to the main window.
	app->Focus(KIT_TEST_APPLICATION::Find_Text(window, "View Column"));
	app->Drain();
	UI_WINDOW_OBJECT *holder = KIT_TEST_APPLICATION::Focus_Holder();
	ASSERT_NE(holder, nullptr);
	ASSERT_EQ(holder->Root(), window);
	Choose_Menu(app, window->Menu_Bar(), {"&Translate"});
	EXPECT_EQ(Front(), question);
	EXPECT_EQ(All("RUN_TYPE_DIALOG").size(), 1u);
	holder = KIT_TEST_APPLICATION::Focus_Holder();
	ASSERT_NE(holder, nullptr);
	EXPECT_EQ(holder->Root(), question) << holder->Root()->ClassName();
	Press_Key(KIT_KEY_ESCAPE);
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"Nothing was translated: the run type was not chosen. Choose "
															"Transient or Steady State under Basic > Run Type."});
	EXPECT_EQ(Front(), window);
	EXPECT_TRUE(All("RUN_TYPE_DIALOG").empty());
}

INSTANTIATE_TEST_SUITE_P(Managers, BoxesRoad, ::testing::Values(false, true),
	[](const ::testing::TestParamInfo<bool> &info) { return info.param ? "UnderAWindowManager" : "Bare"; });

} // namespace
