// The real main window under the kit: its frame and menus, the modules and the mode
// protocol, its information requests and what it leaves behind when it closes.
#include "modtest.h"
#include "windowsteps.h"
#include "tests/core/tempfolder.h"
#include "windowsteps.h"

#include "core/cube_def.h"
#include "core/tracelog.h"
#include "kit/kit_test.h"
#include "shell/bnd_mod.h"
#include "shell/mainwin.h"
#include "shell/prop_mod.h"
#include "shell/startup.h"
#include "tests/graphics/recdev.h"
#include "windowsteps.h"
#include "widgets/events.h"
#include "widgets/statuswin.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

char program_name[] = "/opt/gravelon/bin/gvdr";
char *arguments[] = {program_name, nullptr};

// What the trace log holds, without the time, file and line of each line.
std::vector<std::string> Trace_Messages(const std::string &path)
{
	std::vector<std::string> messages;
	std::ifstream log(path);
	std::string line;
	while (std::getline(log, line))
	{
		size_t at = line.find(" Message:");
		if (at != std::string::npos)
			messages.push_back(line.substr(at + 9));
	}
	return messages;
}

class MainWindowTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		Remove_Recorders();
		app = new KIT_TEST_APPLICATION;
	}
	void TearDown() override
	{
		if (app)
		{
			EXPECT_EQ(app->Unanswered(), 0);
			delete app;
		}
		Trace_Log_Switch(0);
		Remove_Recorders();
		TempFolderTest::TearDown();
	}
	void Open_Window()
	{
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		app->windowManager->Add(window);
		app->Drain();
	}
	void Put(EVENT_TYPE type) { app->eventManager->Put(UI_EVENT(type)); }
	void Put_Mode(EVENT_TYPE type, int mode) { app->eventManager->Put(Mode_Event(type, mode)); }
	// Chooses a menu item the way the user does: opens its menus and clicks it.
	void Choose(const std::vector<const char *> &path) { Choose_Menu(app, window->Menu_Bar(), path); }
	// Enters a mode from the main menu as the menus do.
	void Enter_Mode(int mode)
	{
		Put_Mode(SWITCH_MODE, mode);
		app->Drain();
		ASSERT_EQ(window->Current_Mode(), mode);
	}

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
};

} // namespace

TEST_F(MainWindowTest, ItOpensWithItsTitleBannerAndTheMainMenu)
{
	Open_Window();
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_EQ(texts.front(), "Gravelon");
	EXPECT_NE(std::find(texts.begin(), texts.end(), MAIN_WINDOW::BANNER), texts.end());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "&Output"), texts.end());
	EXPECT_EQ(window->Colour_Scheme().colorBackground, MAIN_WINDOW::MAIN_MENU_COLOURS.colorBackground);
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_EQ(program_folder, "/opt/gravelon/bin/");
	EXPECT_EQ(window->Information(RET_MODEL_DOMAIN, nullptr), nullptr);
	EXPECT_STREQ(Ask(window, RET_PROJECT_PATH), "");
}

TEST_F(MainWindowTest, ExitWithoutAProjectLeavesOnlyTheSettingsFiles)
{
	Open_Window();
	Choose({"&File", "e&Xit"});
	EXPECT_EQ(app->Exits(), 1); // the last answer may be to what the X server sent after it
	app->windowManager->Subtract(window);
	delete window;
	std::vector<std::string> files;
	for (const auto &entry : std::filesystem::directory_iterator(folder))
		files.push_back(entry.path().filename().string());
	std::sort(files.begin(), files.end());
	EXPECT_EQ(files, (std::vector<std::string>{"GVDRDEVW.CFG", "lastfile.txt"}));
	EXPECT_EQ(Read(Path("GVDRDEVW.CFG")), std::string(1, '\0'));
	EXPECT_EQ(Read(Path("lastfile.txt")), "\n\n\n\n");
}

TEST_F(MainWindowTest, TheFileMenuListsTheRecentProjectsThatStillExist)
{
	std::filesystem::create_directories(Path("projects"));
	const char *project = "0\n3\n0\n1\n1 -1 -1\n1.0\n-- END OF DXF --\n";
	Write(Path("projects/one.gvf"), project);
	Write(Path("projects/three.gvf"), project);
	Write(Path("lastfile.txt"), Path("projects/one.gvf") + "\n" + Path("projects/gone.gvf") + "\n" +
		Path("projects/three.gvf") + "\n\n");
	Open_Window();
	UIW_POP_UP_ITEM *first = Find_Menu_Item(window->Menu_Bar(), 30013);
	UIW_POP_UP_ITEM *third = Find_Menu_Item(window->Menu_Bar(), 30015);
	ASSERT_NE(first, nullptr);
	ASSERT_NE(third, nullptr);
	EXPECT_EQ(std::string(first->DataGet()), "&1  " + Path("projects/one.gvf"));
	EXPECT_EQ(std::string(third->DataGet()), "&2  " + Path("projects/three.gvf"));
	EXPECT_EQ(Find_Menu_Item(window->Menu_Bar(), 30014), nullptr);
	EXPECT_EQ(window->Information(RET_FILE_DIALOG, nullptr), window->File_Dialog());
	// Choosing the second shown item opens the project of its slot, which moves to the front.
	Choose({"&File", ("&2  " + Path("projects/three.gvf")).c_str()});
	EXPECT_STREQ(window->Project_Path(), Path("projects/three.gvf").c_str());
	app->windowManager->Subtract(window);
	delete window;
	// The slots are written back, the missing project's one left empty.
	EXPECT_EQ(Read(Path("lastfile.txt")), Path("projects/three.gvf") + "\n" + Path("projects/one.gvf") + "\n\n\n");
}

TEST_F(MainWindowTest, ChoosingAnInputItemSwitchesToItsModeAndItsModule)
{
	Install_Recorders({KIND_GRID, KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL});
	Open_Window();
	window->Create_Modules();
	window->Build_Input_Menu();
	app->Drain();
	module_log.clear();
	Choose({"&Boundaries", "&Rivers"});
	EXPECT_EQ(window->Current_Mode(), 5);
	EXPECT_EQ(module_log, (std::vector<std::string>{"river 10069 5"}));
	EXPECT_EQ(static_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND))->Current_Mode(), 5);

	// The grid is another module: the boundary module is asked to leave, and does nothing
	// else here, so the mode stays.
	module_log.clear();
	Choose({"&Grid"});
	EXPECT_EQ(module_log, (std::vector<std::string>{"river 10118 1"}));
	EXPECT_EQ(window->Current_Mode(), 5);
	// A mode already current is not asked for again.
	module_log.clear();
	Choose({"&Boundaries", "&Rivers"});
	for (const std::string &line : module_log)
		EXPECT_EQ(line.find("1011"), std::string::npos) << line;
}

TEST_F(MainWindowTest, ThePropertyGroupMovesBetweenItsModesThroughTheQueue)
{
	Install_Recorders({KIND_CONDUCTIVITY, KIND_STORAGE, KIND_RECHARGE, KIND_ET});
	Open_Window();
	window->Create_Modules();
	Enter_Mode(3);
	module_log.clear();
	Put_Mode(SWITCH_MODE, 10);
	app->Drain();
	EXPECT_EQ(window->Current_Mode(), 10);
	// 10070 reaches the edit module of the mode being left, 10069 the one of the new mode.
	EXPECT_EQ(module_log, (std::vector<std::string>{"conductivity 10070", "recharge 10069 10"}));
}

TEST_F(MainWindowTest, BackToTheMainMenuRestoresItsMenusAndEndsTheModule)
{
	Install_Recorders({KIND_GRID});
	Open_Window();
	window->Create_Modules();
	window->Set_Menu_Set(MENU_SET_FLOW_INPUT);
	Enter_Mode(1);
	// The module's own way back: close, set mode 0, enter it.
	module_log.clear();
	window->Set_Menu_Set(MENU_SET_MAIN);
	Put(CLOSE_MOD);
	Put_Mode(SET_MODE, 0);
	Put(INIT_MOD);
	app->Drain();
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_EQ(window->Menu_Set(), MENU_SET_NONE);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Output"), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Grid"), nullptr);
	EXPECT_EQ(window->Colour_Scheme().colorBackground, MAIN_WINDOW::MAIN_MENU_COLOURS.colorBackground);
	EXPECT_EQ(module_log, (std::vector<std::string>{"grid 10070"}));

	// In a module mode MAIN_MENU asks for the main menu set and reaches the module.
	Enter_Mode(1);
	module_log.clear();
	Put(MAIN_MENU);
	Put(TO_MAIN_MENU);
	app->Drain();
	EXPECT_EQ(window->Menu_Set(), MENU_SET_MAIN);
	EXPECT_EQ(module_log, (std::vector<std::string>{"grid 10115", "grid 10118 0"}));
}

TEST_F(MainWindowTest, ModesWithoutAModuleDoNothingVisible)
{
	Open_Window();
	window->Create_Modules();
	testing::internal::CaptureStdout();
	EXPECT_EQ(window->Mode_Module(99), nullptr);
	EXPECT_EQ(window->Mode_Module(-1), nullptr);
	EXPECT_EQ(window->Mode_Module(0), nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "invalid module request 99\ninvalid module request -1\n");
	// Modes 25 and 40 belong to the results module, which is not there yet.
	EXPECT_EQ(window->Mode_Module(25), nullptr);
	// A mode without a module is not entered: the main menu stays and the hint bar says why.
	for (int mode : {2, 3, 25, 31})
	{
		Put_Mode(SWITCH_MODE, mode);
		app->Drain();
		EXPECT_EQ(window->Current_Mode(), 0) << mode;
		EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "This part of Gravelon is not available");
	}
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(MainWindowTest, ModulesAreMadeDestroyedAndToldInTheirOwnOrders)
{
	Install_Recorders({KIND_GRID, KIND_WELL, KIND_OUT, KIND_PART, KIND_RUN, KIND_CALB, KIND_CCALB, KIND_ANT, KIND_ELV,
		KIND_ZBUD, KIND_MT3D});
	Open_Window();
	Trace_Log_Switch(1, Path("gvdr.log").c_str());
	window->Brodcast_Event(UI_EVENT(LOAD_DATA));
	EXPECT_EQ(Trace_Messages(Path("gvdr.log")),
		(std::vector<std::string>{"Brodcast_Event Type:12004", "Broadcast event done!"}));
	std::filesystem::remove(Path("gvdr.log"));

	window->Create_Modules();
	EXPECT_EQ(module_log, (std::vector<std::string>{"new well", "new grid", "new part",
		                      "new out", "new run", "new calb", "new ccalb", "new ant", "new elv", "new zbud",
		                      "new mt3d"}));
	module_log.clear();
	Put(LOAD_DATA);
	app->Drain();
	EXPECT_EQ(module_log, (std::vector<std::string>{"grid 12004", "well 12004", "part 12004", "out 12004",
		                      "run 12004", "calb 12004", "ccalb 12004", "ant 12004", "elv 12004", "zbud 12004",
		                      "mt3d 12004"}));
	module_log.clear();
	window->Destroy_Modules();
	window->Destroy_Modules();
	EXPECT_EQ(module_log, (std::vector<std::string>{"delete grid", "delete well", "delete part", "delete calb",
		                      "delete ccalb", "delete ant", "delete elv", "delete zbud", "delete out", "delete run",
		                      "delete mt3d"}));
	std::vector<std::string> trace = Trace_Messages(Path("gvdr.log"));
	EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 14),
		(std::vector<std::string>{"make well", "make grid", "make prop", "make bnd", "make particles", "make out",
			"make run", "make calb", "make ccalb", "make ant", "make elv", "make zbud", "make mt3d",
			"make modules done"}));
	EXPECT_EQ(trace[14], "Brodcast_Event Type:12004");
	EXPECT_EQ(trace[15], "grid_mod->Event");
	EXPECT_EQ(trace[18], "bnd_mod->Event");
	EXPECT_EQ(trace.back(), "delete mt3d");
}

TEST_F(MainWindowTest, RequestsAreAnsweredByTheWindowThenByTheModulesInTheirOrder)
{
	Install_Recorders({KIND_PART, KIND_OUT, KIND_ELV, KIND_GRID});
	Open_Window();
	// Before a project only the window's own answers come.
	EXPECT_EQ(window->Information(RET_K_PROPERTIES, nullptr), nullptr);
	window->Create_Modules();
	MODEL_DOMAIN *domain = new MODEL_DOMAIN(2, 2, 1, 0, 0, 0, 1, 1, 1);
	window->Set_Model_Domain(domain);
	EXPECT_EQ(window->Information(RET_MODEL_DOMAIN, nullptr), domain);
	EXPECT_EQ(window->Information(RET_MENU_BAR, nullptr), window->Menu_Bar());
	EXPECT_EQ(window->Information(RET_STATUS_BAR, nullptr), window->Status_Bar());
	EXPECT_EQ(window->Information(RET_DEVICE_LIST, nullptr), &window->Devices());
	EXPECT_EQ(window->Information(RET_MODE_MODULE, nullptr, 0), nullptr);
	EXPECT_EQ(window->Information(RET_MODE_MODULE, nullptr, 14), window->Slot(KIND_PART));
	EXPECT_EQ(window->Information(RET_MODE_MODULE, nullptr, 40), window->Slot(KIND_OUT));
	EXPECT_EQ(window->Information(RET_CURRENT_MODULE, nullptr), nullptr);
	int *first = Ask(window, RET_CURRENT_MODE);
	int *second = Ask(window, RET_CURRENT_MODE);
	ASSERT_NE(first, second);
	EXPECT_EQ(*first, 0);
	delete first;
	delete second;
	unsigned char *run = Ask(window, RET_MODEL_RUN_FLAG);
	EXPECT_EQ(*run, 0);

	// The property group answers its tables before the elevation module would.
	Recorder(window->Slot(KIND_ELV))->answers = RET_K_PROPERTIES;
	PROPERTY_MODULE *prop = static_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
	EXPECT_EQ(window->Information(RET_K_PROPERTIES, nullptr), prop->Table(K_TABLE));
	// The particles come before the results module; owner requests go to the property group.
	Recorder(window->Slot(KIND_OUT))->answers = 10999;
	EXPECT_EQ(window->Information(10999, nullptr), window->Slot(KIND_OUT));
	Recorder(window->Slot(KIND_PART))->answers = 10999;
	EXPECT_EQ(window->Information(10999, nullptr), window->Slot(KIND_PART));
	EXPECT_EQ(window->Information(RET_OWNER_WINDOW, nullptr), window);
	EXPECT_EQ(window->Information(10998, nullptr), nullptr);
	// Below 10000 the kit window answers: its title.
	EXPECT_STREQ(static_cast<const char *>(window->Information(I_GET_TEXT, nullptr)), "Gravelon");
	// A recorder that answers RET_MODEL_DOMAIN is never asked: the window answers first.
	Recorder(window->Slot(KIND_GRID))->answers = RET_MODEL_DOMAIN;
	EXPECT_EQ(window->Information(RET_MODEL_DOMAIN, nullptr), domain);
}

TEST_F(MainWindowTest, TheResultsMenuKeepsOneExportItemAndItsKindsFollowTheResultsMode)
{
	Install_Recorders({KIND_OUT});
	Open_Window();
	window->Build_Results_Menu();
	UIW_POP_UP_ITEM *first = window->Export_Item();
	window->Build_Results_Menu();
	app->Drain();
	ASSERT_NE(window->Export_Item(), nullptr);
	EXPECT_NE(window->Export_Item(), first);
	EXPECT_STREQ(window->Export_Item()->DataGet(), "&Export ASCII");
	EXPECT_EQ(window->Colour_Scheme().colorBackground, MAIN_WINDOW::MODULE_MENU_COLOURS.colorBackground);

	Enter_Mode(16);
	struct
	{
		int requested;
		bool kinds;
		bool enabled;
	} steps[] = {{20, true, true}, {20, true, true}, {17, false, true}, {19, false, false}, {20, true, true},
		{25, true, false}, {43, false, true}};
	// The results follow the view once it is set: the results module (standing in here) sets it.
	for (auto &step : steps)
	{
		Put_Mode(SWITCH_MODE, step.requested);
		Put_Mode(SET_MODE, step.requested);
		app->Drain();
		UIW_POP_UP_ITEM *item = window->Export_Item();
		EXPECT_EQ(window->Export_Kind_Item(0) != nullptr, step.kinds) << step.requested;
		EXPECT_EQ(item->Has_Items(), step.kinds) << step.requested;
		EXPECT_EQ(!(item->woFlags & WOF_NON_SELECTABLE), step.enabled) << step.requested;
	}
	Put_Mode(SWITCH_MODE, 20);
	Put_Mode(SET_MODE, 20);
	app->Drain();
	ASSERT_TRUE(window->Export_Item()->Has_Items());
	std::vector<std::string> kinds;
	for (UI_WINDOW_OBJECT *item = window->Export_Item()->Menu()->First(); item; item = item->Next())
		kinds.push_back(static_cast<UIW_POP_UP_ITEM *>(item)->DataGet());
	EXPECT_EQ(kinds, (std::vector<std::string>{"&Conductivity", "&Storage", "&Recharge", "&Evapotranspiration"}));
	EXPECT_EQ(window->Export_Kind_Item(0)->value, 29024);
	EXPECT_EQ(window->Export_Kind_Item(3)->value, 29021);

	// Another menu set forgets them with the old items.
	window->Build_Run_Menu();
	EXPECT_EQ(window->Export_Item(), nullptr);
	EXPECT_EQ(window->Export_Kind_Item(0), nullptr);
}

TEST_F(MainWindowTest, TheConcentrationItemsGreyOutOnRequest)
{
	Open_Window();
	window->Disable_MT3D_Output(); // no results menu: nothing
	window->Build_Results_Menu();
	app->Drain();
	UIW_POP_UP_ITEM *mt3d = Find_Menu_Item(window->Menu_Bar(), MT3D_CONCENTRATION_ITEM);
	UIW_POP_UP_ITEM *rt3d = Find_Menu_Item(window->Menu_Bar(), RT3D_CONCENTRATION_ITEM);
	window->Disable_MT3D_Output();
	EXPECT_TRUE(mt3d->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(rt3d->woFlags & WOF_NON_SELECTABLE);
	window->Disable_RT3D_Output();
	EXPECT_TRUE(rt3d->woFlags & WOF_NON_SELECTABLE);
	// Greyed items are not chosen.
	Choose({"&Contours", "MT3D &Concentration"});
	EXPECT_EQ(window->Current_Mode(), 0);
	app->windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
	app->Drain();
}

namespace {

// A device of the settings file: its type byte, then (printers) a block of 66 bytes.
class SETTINGS_DEVICE : public RECORDING_DEVICE
{
public:
	SETTINGS_DEVICE(unsigned char kind, WORLD_VIEW *view, const std::string &block_) : RECORDING_DEVICE(view), block(block_)
	{
		type = kind;
	}
	int Save_Settings(FILE *file) override
	{
		std::fputc(type, file);
		return std::fwrite(block.data(), 1, block.size(), file) == block.size();
	}
	std::string block;
};

DEVICE *Read_DXF(FILE *, WORLD_VIEW *view)
{
	return new SETTINGS_DEVICE(DEVICE_DXF, view, "");
}

DEVICE *Read_Printer(FILE *file, WORLD_VIEW *view)
{
	std::string block(66, '\0');
	if (std::fread(block.data(), 1, block.size(), file) != block.size())
		return nullptr;
	return new SETTINGS_DEVICE(DEVICE_WINDOWS_PRINTER, view, block);
}

} // namespace

TEST_F(MainWindowTest, TheDeviceSettingsComeBackInTheirOrderWithTheCurrentDeviceFirst)
{
	Set_Device_Reader(DEVICE_DXF, Read_DXF);
	Set_Device_Reader(DEVICE_WINDOWS_PRINTER, Read_Printer);
	std::string printer(66, 'p');
	struct
	{
		std::string file;
		int devices;
		int current_type;
		std::string written;
	} cases[] = {
		{std::string("\0\x0a", 2), 1, 0, std::string("\0\x0a", 2)},
		{"\x0b" + printer + "\x0a", 2, DEVICE_WINDOWS_PRINTER, "\x0b" + printer + "\x0a"},
		{std::string("\0", 1), 0, 0, std::string("\0", 1)},
		{std::string("\x0a\x0a\x07\x0b", 4), 2, DEVICE_DXF, std::string("\x0a\x0a", 2)},
		// An unknown first record leaves no current device; the devices after it are read.
		{"\x07\x0b" + printer + "\x0a", 2, 0, std::string("\0\x0b", 2) + printer + "\x0a"},
		{"\x0b" + printer.substr(0, 10), 0, 0, std::string("\0", 1)},
	};
	for (auto &c : cases)
	{
		Write(Path("GVDRDEVW.CFG"), c.file);
		MAIN_WINDOW *settings = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		EXPECT_EQ(settings->Devices().Count(), c.devices);
		DEVICE *current = settings->Current_Output_Device();
		EXPECT_EQ(current ? current->Type() : 0, c.current_type);
		EXPECT_EQ(current ? settings->Devices().First() : nullptr, current);
		delete settings;
		EXPECT_EQ(Read(Path("GVDRDEVW.CFG")), c.written);
	}
	Set_Device_Reader(DEVICE_DXF, nullptr);
	Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
}

TEST_F(MainWindowTest, EnteringAndLeavingAModeCallTheModuleOfTheModeWithTheMode)
{
	Install_Recorders({KIND_GRID, KIND_OUT, KIND_MT3D, KIND_ZBUD});
	Open_Window();
	window->Create_Modules();
	struct
	{
		int mode;
		const char *entered, *left;
	} cases[] = {{1, "grid 10069 1", "grid 10070"}, {25, "out 10069 25", "out 10070"},
		{12, "out 10069 12", "out 10070"}, {42, "mt3d 10069 42", "mt3d 10070"}, {32, "zbud 10069 32", "zbud 10070"}};
	for (auto &c : cases)
	{
		Put_Mode(SET_MODE, c.mode);
		app->Drain();
		module_log.clear();
		Put(INIT_MOD);
		app->Drain();
		Put(CLOSE_MOD);
		app->Drain();
		// Neither reaches a module as an event.
		EXPECT_EQ(module_log, (std::vector<std::string>{c.entered, c.left})) << c.mode;
	}
}

TEST_F(MainWindowTest, EveryMenuItemShowsItsHintInTheHintBar)
{
	Set_Hint_Table(HINT_TABLE);
	// The program's own loop makes the mouse events that reach the item under the pointer.
	Reset_Mouse_Events();
	app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
	Open_Window();
	UIW_STRING *hint = window->Status_Bar()->Hint_Field();
	EXPECT_STREQ(hint->DataGet(), MAIN_WINDOW::BANNER);
	auto Hint_Over = [&](UI_WINDOW_OBJECT *menu, const char *text) {
		UI_WINDOW_OBJECT *item = KIT_TEST_APPLICATION::Find_Text(menu, text);
		EXPECT_NE(item, nullptr) << text;
		if (!item)
			return std::string();
		app->Move(item);
		app->Drain();
		return std::string(hint->DataGet());
	};
	EXPECT_EQ(Hint_Over(window->Menu_Bar(), "&Input"), "Setup grid, boundary conditions, aquifer properties, etc.");
	EXPECT_EQ(Hint_Over(window->Menu_Bar(), "&Output"),
		"Visualize results: equipotentials, drawdown, velocities, and pathlines");
	Choose({"&File"});
	UIW_POP_UP_ITEM *file = static_cast<UIW_POP_UP_ITEM *>(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&File"));
	EXPECT_EQ(Hint_Over(file->Menu(), "&Open..."), "Open existing data set");
	app->windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
	app->Drain();

	window->Build_Input_Menu();
	app->Drain();
	Choose({"&Boundaries"});
	UIW_POP_UP_ITEM *boundaries =
		static_cast<UIW_POP_UP_ITEM *>(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&Boundaries"));
	EXPECT_EQ(Hint_Over(boundaries->Menu(), "&Constant Head"), "Assign or edit constant head nodes");
	app->windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
	app->Drain();
	EXPECT_EQ(Hint_Over(window->Menu_Bar(), "&File"), Find_Hint(HINT_TABLE, 10111)->hint);
}

namespace {

int layers_alive = 0;

// A layer that counts itself, named and typed as it is told.
class COUNTED_LAYER : public DRAWING_LAYER
{
public:
	COUNTED_LAYER(const char *name, int type_)
	{
		Set_Layer_Name(name);
		type = type_;
		++layers_alive;
	}
	~COUNTED_LAYER() override { --layers_alive; }
};

DRAWING_LAYER *Make_Labels(UIW_WINDOW *)
{
	return new COUNTED_LAYER("Labels", 97);
}

int Layers_Named(DRAWING_MANAGER *manager, const char *name)
{
	int count = 0;
	LAYER_LIST *layers = manager->Layers();
	for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
		count += std::strcmp(layer->Layer_Name(), name) == 0;
	return count;
}

} // namespace

TEST_F(MainWindowTest, TheMapLeavesRoomForTheToolsAndTheHintBarAndFollowsTheMenuSet)
{
	Open_Window();
	DRAWING_MANAGER *manager = window->Drawing_Manager();
	ASSERT_NE(manager, nullptr);
	EXPECT_EQ(window->Information(RET_DRAWING_MANAGER, nullptr), manager);
	EXPECT_EQ(window->Information(RET_SCREEN_DEVICE, nullptr), window->Screen_Device());
	EXPECT_EQ(manager->relative.left, 165);
	EXPECT_EQ(manager->relative.top, 0);
	EXPECT_EQ(window->clientRegion.Width() - 1 - manager->relative.right, 0);
	EXPECT_EQ(window->clientRegion.Height() - 1 - manager->relative.bottom, 60);
	EXPECT_EQ(manager->Map_Active(), 0);
	window->Build_Input_Menu();
	EXPECT_EQ(manager->Map_Active(), 1);
	window->Build_Main_Menu();
	EXPECT_EQ(manager->Map_Active(), 0);
}

TEST_F(MainWindowTest, TheLabelsLayerIsMadeOnceUntilTheLayersGo)
{
	Open_Window();
	EXPECT_EQ(window->Information(RET_LABELS_LAYER, nullptr), nullptr); // nobody makes it yet
	Set_Labels_Layer_Maker(Make_Labels);
	void *first = window->Information(RET_LABELS_LAYER, nullptr);
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(window->Information(RET_LABELS_LAYER, nullptr), first);
	EXPECT_EQ(Layers_Named(window->Drawing_Manager(), "Labels"), 1);
	EXPECT_EQ(layers_alive, 1);
	// A change of project takes the layers down; the next request makes a fresh one.
	window->Delete_Layers();
	EXPECT_EQ(layers_alive, 0);
	void *second = window->Information(RET_LABELS_LAYER, nullptr);
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(Layers_Named(window->Drawing_Manager(), "Labels"), 1);
	Set_Labels_Layer_Maker(nullptr);
}

TEST_F(MainWindowTest, ShutDownTakesTheLayersDownDeletingThoseTheMapOwns)
{
	Open_Window();
	COUNTED_LAYER *kept = new COUNTED_LAYER("Wells", 20);
	window->Drawing_Manager()->Add(new COUNTED_LAYER("Grid Overlay", 200), 1);
	window->Drawing_Manager()->Add(kept, 0);
	Trace_Log_Switch(1, Path("gvdr.log").c_str());
	app->windowManager->Subtract(window);
	delete window;
	EXPECT_EQ(layers_alive, 1);
	delete kept;
	std::vector<std::string> trace = Trace_Messages(Path("gvdr.log"));
	EXPECT_NE(std::find(trace.begin(), trace.end(), "Delete : 'Wells'"), trace.end());
	EXPECT_NE(std::find(trace.begin(), trace.end(), "Delete : 'Grid Overlay'"), trace.end());
}

TEST_F(MainWindowTest, RedrawShowsTheCurrentSliceOfTheModel)
{
	Open_Window();
	window->Redraw(); // no model: nothing to draw
	app->Drain();
	MODEL_DOMAIN *domain = new MODEL_DOMAIN(4, 3, 2, 0, 0, 0, 10, 20, 5);
	window->Set_Model_Domain(domain);
	domain->Set_View_Mode(By_Row);
	domain->Set_Current_Row(1);
	window->Redraw();
	const float *range = window->Drawing_Manager()->View_Range();
	EXPECT_EQ(range[0], 20.0f);
	EXPECT_EQ(range[1], 40.0f);
	EXPECT_EQ(window->Drawing_Manager()->Show_By(), By_Row);
	UI_EVENT posted;
	ASSERT_EQ(app->eventManager->Queued(app->eventManager->Count() - 1, posted), 1);
	EXPECT_EQ(posted.type, 18006);
	app->Drain();
}

// A file named on the command line or opened that is no project (damaged, empty, another
// program's text) is not opened: the user is told, the file is never written over and it
// does not go into the recent list.
TEST_F(MainWindowTest, AProjectFileThatCannotBeReadIsNeitherOpenedNorWrittenOver)
{
	for (std::string text : {std::string(""), std::string("PK\x03\x04\xff\xfe garbage\n", 16), std::string("notes\nabout\nsite\n")})
	{
		std::string path = Path("broken.gvf");
		Write(path, text);
		Write(Path("lastfile.txt"), "\n\n\n\n");
		char *command[] = {program_name, path.data(), nullptr};
		std::vector<std::vector<std::string>> seen;
		app->Set_Responder([&](UIW_WINDOW *w) { seen.push_back(KIT_TEST_APPLICATION::Texts(w)); });
		window = new MAIN_WINDOW(0, 0, 80, 20, 2, command);
		app->windowManager->Add(window);
		app->Drain();
		EXPECT_STREQ(window->Project_Path(), "");
		EXPECT_EQ(window->Model_Domain(), nullptr);
		bool told = false;
		for (UIW_WINDOW *shown : app->Windows())
			for (const std::string &t : KIT_TEST_APPLICATION::Texts(shown))
				told |= t.find("This is not a Gravelon project file") != std::string::npos;
		EXPECT_TRUE(told);
		app->windowManager->Subtract(window);
		delete window;
		window = nullptr;
		EXPECT_EQ(Read(path), text);
		EXPECT_EQ(Read(Path("lastfile.txt")), "\n\n\n\n");
		// The warnings shown are taken down with the window that showed them.
		for (UIW_WINDOW *left : app->Windows())
			delete app->windowManager->Subtract(left);
	}
}

namespace {

// A stand-in for the run module: "&Translate" opens a Status window whose continuation
// starts the translation; the job notes whether the window was on the screen, reports
// through it and takes it down.
class TRANSLATING_MODULE : public MODULE
{
public:
	static std::vector<std::string> log;
	explicit TRANSLATING_MODULE(UIW_WINDOW *owner_) : MODULE(owner_) {}
	~TRANSLATING_MODULE() override { delete status; }
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type == 10161)
		{
			status = new STATUS_WINDOW(owner, this, 31000);
			windowManager->Add(status);
			log.push_back("translate");
			return event.type;
		}
		if (event.type == 31000 && status)
		{
			log.push_back(std::string("31000 ") + (windowManager->Is_Shown(status) && status->Is_Shown() ? "shown" : "hidden"));
			status->Add_Line("Translation complete");
			log.push_back(status->Line(0));
			windowManager->Subtract(status);
			delete status;
			status = nullptr;
			return event.type;
		}
		return MODULE::Event(event);
	}
	STATUS_WINDOW *status = nullptr;
};

std::vector<std::string> TRANSLATING_MODULE::log;

MODULE *Make_Translating_Module(UIW_WINDOW *owner)
{
	return new TRANSLATING_MODULE(owner);
}

} // namespace

TEST_F(MainWindowTest, TheRunModulesJobStartsOnceItsStatusWindowHasShown)
{
	Set_Module_Maker(KIND_RUN, Make_Translating_Module);
	TRANSLATING_MODULE::log.clear();
	Open_Window();
	window->Create_Modules();
	Enter_Mode(15);
	Put(10161);
	app->Drain();
	EXPECT_EQ(TRANSLATING_MODULE::log, (std::vector<std::string>{"translate", "31000 shown", "Translation complete"}));
	EXPECT_EQ(app->windowManager->First(), window);
	// The job ran once: the queue holds nothing more for it.
	app->Drain();
	EXPECT_EQ(TRANSLATING_MODULE::log.size(), 3u);
}
