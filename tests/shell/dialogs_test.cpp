/*
 * Drives the Go To dialog, the overwrite question, File_Exists and the module pop-up, and checks
 * the events they post, in order, and what they leave behind. The window tests put a window into a
 * test application's manager and drain the queue so that it is shown before any input. Clicks and
 * keys then go through the event queue, with another drain before the results are read. An event
 * log shows the order of posted events, while the recording main window keeps the ones that
 * reached it.
 */
#include "tests/widgets/dialogtest.h"

#include "kit/ui_hlp.h"
#include "kit/uiw_button.h"
#include "kit/uiw_number.h"
#include "kit/uiw_prompt.h"
#include "shell/module.h"
#include "widgets/basedlg.h"
#include "widgets/events.h"
#include "widgets/fexists.h"
#include "widgets/goto.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"


#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// Installs an error system in the kit's shared pointer for as long as the object lives. The
// destructor sets null instead of putting back an earlier value, so two of these must not overlap.
struct ERRORS
{
	// Destroyed only after the destructor body has cleared the shared pointer, so the pointer
	// never outlasts the object.
	UI_ERROR_SYSTEM system;
	ERRORS() { UI_WINDOW_OBJECT::errorSystem = &system; }
	~ERRORS() { UI_WINDOW_OBJECT::errorSystem = nullptr; }
};

std::vector<std::string> Texts(UI_WINDOW_OBJECT *window)
{
	return KIT_TEST_APPLICATION::Texts(window);
}
} // namespace

// ---------------------------------------------------------------- Go To

TEST(GoTo, AsksForTheLayerAndPostsCloseThenTheNumber)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	GO_TO_WINDOW *dialog = new GO_TO_WINDOW(GO_TO_WINDOW::LAYER, 1, 10, 3);
	app.windowManager->Add(dialog);
	app.Drain();
	// The title comes first, then the range, the question and the field holding the starting value
	// 3, then the buttons.
	EXPECT_EQ(Texts(dialog), (std::vector<std::string>{"Go To Layer", "Layers range from 1 to 10",
								 "Layer you wish to go to", "3", "&OK", "&Cancel", "&Help"}));
	EXPECT_EQ(dialog->helpContext, 128);
	// Started after the first drain, so the events of opening the windows stay out of the list.
	EVENT_LOG log(app);
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app.Drain();
	// The close is queued ahead of 15020, so the dialog is told to go before the main window acts
	// on the number.
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{10000, S_CLOSE, 15020}));
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{15020});
	EXPECT_EQ(main->numbers, std::vector<int>{3});
	EXPECT_EQ(app.windowManager->Count(), 1);
}

TEST(GoTo, KindsTitlesAndHelp)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	struct CASE
	{
		int kind;
		const char *title, *range, *question;
		int help;
	} cases[] = {{GO_TO_WINDOW::ROW, "Go To Row", "Rows range from 1 to 25", "Row you wish to go to", 129},
		{GO_TO_WINDOW::COLUMN, "Go To Column", "Columns range from 1 to 500", "Column you wish to go to", 130}};
	for (const CASE &c : cases)
	{
		// The upper limit has to match the range text expected for the kind: 25 for rows, 500 for
		// columns.
		GO_TO_WINDOW *dialog = new GO_TO_WINDOW(c.kind, 1, c.kind == GO_TO_WINDOW::ROW ? 25 : 500, 2);
		app.windowManager->Add(dialog);
		app.Drain();
		std::vector<std::string> texts = Texts(dialog);
		ASSERT_GE(texts.size(), 3u);
		EXPECT_EQ(texts[0], c.title);
		EXPECT_EQ(texts[1], c.range);
		EXPECT_EQ(texts[2], c.question);
		EXPECT_EQ(dialog->helpContext, c.help);
	}
}

TEST(GoTo, TypedNumberAndEnterGoThereAndCancelOnlyCloses)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	GO_TO_WINDOW *dialog = new GO_TO_WINDOW(GO_TO_WINDOW::ROW, 1, 20, 5);
	app.windowManager->Add(dialog);
	app.Drain();
	// Typed without clicking the field first. The digits replace the starting 5: 17 arrives, not
	// 517.
	app.Type("17");
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	EXPECT_EQ(main->numbers, std::vector<int>{17});
	dialog = new GO_TO_WINDOW(GO_TO_WINDOW::ROW, 1, 20, 5);
	app.windowManager->Add(dialog);
	app.Drain();
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&Cancel"));
	app.Drain();
	// Still the single 15020 from the first dialog; Cancel added nothing.
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{15020});
	EXPECT_EQ(app.windowManager->Count(), 1);
}

TEST(GoTo, OutOfRangeNumberIsRefusedAndTheDialogStays)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	// Declared after the application, so it is destroyed first and the error pointer is cleared
	// while the application still exists.
	ERRORS errors;
	// Set before the click, because the range error opens a modal box while OK is being handled.
	app.Answer_Modal(DLG_OK);
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	GO_TO_WINDOW *dialog = new GO_TO_WINDOW(GO_TO_WINDOW::LAYER, 1, 10, 3);
	app.windowManager->Add(dialog);
	app.Drain();
	app.Type("11");
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app.Drain();
	ASSERT_EQ(app.Modal_Texts().size(), 1u);
	EXPECT_EQ(app.Modal_Texts()[0], "Error\nThe value 11 is out of range. Valid range: 1..10\nOK");
	EXPECT_TRUE(main->got.empty());
	EXPECT_TRUE(app.windowManager->Is_Shown(dialog));
	// The refused 11 does not stay in the field, which returns to the starting 3.
	EXPECT_EQ(dialog->Field()->Get_Value(), 3);
	// A field left blank goes nowhere.
	dialog->Field()->DataSet("");
	// Handed straight to the dialog instead of through a button click, so its own handling of OK
	// is what meets the blank field.
	dialog->Event(UI_EVENT(GO_TO_WINDOW::OK_EVENT));
	app.Drain();
	EXPECT_TRUE(main->got.empty());
	EXPECT_TRUE(app.windowManager->Is_Shown(dialog));
}

// ---------------------------------------------------------------- overwrite question

TEST(FileExists, YesClosesThenAsksToSaveAndNoOnlyCloses)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	FILE_EXISTS_DIALOG *question = new FILE_EXISTS_DIALOG(5, 5);
	app.windowManager->Add(question);
	app.Drain();
	EXPECT_EQ(Texts(question), (std::vector<std::string>{"File Exists", "&Yes", "&No", "File exists, overwrite?"}));
	EVENT_LOG log(app);
	app.Click(KIT_TEST_APPLICATION::Find_Text(question, "&Yes"));
	app.Drain();
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{10000, S_CLOSE, 10008}));
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{10008});
	question = new FILE_EXISTS_DIALOG(5, 5);
	app.windowManager->Add(question);
	app.Drain();
	// The log still holds the three events of the Yes answer.
	log.types.clear();
	app.Click(KIT_TEST_APPLICATION::Find_Text(question, "&No"));
	app.Drain();
	EXPECT_EQ(log.types, std::vector<EVENT_TYPE>{S_CLOSE});
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{10008});
	EXPECT_EQ(app.windowManager->Count(), 1);
}

TEST(FileExists, FindsFilesNotFolders)
{
	// The process id keeps test runs going on at the same time out of each other's folder.
	std::string folder = testing::TempDir() + "gv_file_exists_" + std::to_string(getpid());
	std::filesystem::create_directories(folder + "/sub");
	// The temporary stream closes at the end of this statement, so the file is complete before it
	// is looked for.
	std::ofstream(folder + "/model.gvf") << "x";
	EXPECT_TRUE(File_Exists((folder + "/model.gvf").c_str()));
	EXPECT_FALSE(File_Exists((folder + "/sub").c_str()));
	EXPECT_FALSE(File_Exists((folder + "/none.gvf").c_str()));
	EXPECT_FALSE(File_Exists(""));
	std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------- module pop-up

namespace
{
// A main window that answers the menu bar request with a plain prompt, so a test can see whether
// the pop-up switches the bar off and on again.
class MAIN_WITH_BAR : public RECORDING_MAIN
{
public:
	UIW_PROMPT *menuBar;
	MAIN_WITH_BAR()
	{
		menuBar = new UIW_PROMPT(0, 0, "menu");
		Add(menuBar);
	}
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		if (request == RET_MENU_BAR)
			return menuBar;
		return RECORDING_MAIN::Information(request, data, objectID);
	}
};

// Records what a pop-up passes on to its module.
class TEST_MODULE : public MODULE
{
public:
	std::vector<EVENT_TYPE> got;
	explicit TEST_MODULE(UIW_WINDOW *owner) : MODULE(owner) {}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		// Packs type and raw code into one number so that a single comparison checks both; this
		// stays unambiguous while raw codes are below 1000.
		got.push_back(event.type * 1000 + event.rawCode);
		return event.type;
	}
};
} // namespace

TEST(ModulePopup, DisablesTheMainWindowExceptNextAndPreviousWhileOpen)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	MAIN_WITH_BAR *main = new MAIN_WITH_BAR;
	UIW_BUTTON *next = new UIW_BUTTON(2, 2, 8, "Next");
	// Capitals here and mixed case in "Next": both spellings must be spared.
	UIW_BUTTON *previous = new UIW_BUTTON(12, 2, 8, "PREVIOUS");
	UIW_BUTTON *zoom = new UIW_BUTTON(22, 2, 8, "Zoom");
	UIW_BUTTON *off = new UIW_BUTTON(32, 2, 8, "Off", BTF_NO_TOGGLE, WOF_NON_SELECTABLE);
	UIW_BUTTON *blank = new UIW_BUTTON(42, 2, 8, "");
	*main + next + previous + zoom + off + blank;
	app.windowManager->Add(main);
	// The pop-up is given this object's address, so the pop-up has to be closed before the module
	// goes out of scope.
	TEST_MODULE module(main);
	MODULE_POPUP_WINDOW *popup = new MODULE_POPUP_WINDOW(10, 5, 20, 5, WOF_BORDER, &module);
	app.windowManager->Add(popup);
	app.Drain();
	auto selectable = [](UI_WINDOW_OBJECT *object) { return !(object->woFlags & WOF_NON_SELECTABLE); };
	EXPECT_TRUE(selectable(next));
	EXPECT_TRUE(selectable(previous));
	EXPECT_FALSE(selectable(zoom));
	EXPECT_FALSE(selectable(blank));
	EXPECT_FALSE(selectable(main->menuBar));
	// Esc in the pop-up reaches the module too.
	app.eventManager->Put(UI_EVENT(KEY_EVENT, VK_ESCAPE));
	app.Drain();
	EXPECT_EQ(module.got, std::vector<EVENT_TYPE>{KEY_EVENT * 1000 + VK_ESCAPE});
	EVENT_LOG log(app);
	UI_EVENT close(S_CLOSE);
	// Addresses the close to the pop-up itself.
	close.Set_Target(popup);
	app.eventManager->Put(close);
	app.Drain();
	EXPECT_TRUE(selectable(zoom));
	EXPECT_TRUE(selectable(blank));
	EXPECT_TRUE(selectable(main->menuBar));
	// A button that was off before the pop-up stays off.
	EXPECT_FALSE(selectable(off));
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{S_CLOSE, S_REDISPLAY_REGION}));
}

TEST(ModulePopup, WithoutOwnerChangesNothingAndTracksTopmost)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	UIW_BUTTON *zoom = new UIW_BUTTON(22, 2, 8, "Zoom");
	*main + zoom;
	app.windowManager->Add(main);
	// With no owner there is no window whose buttons could be switched off, so Zoom must stay
	// selectable.
	TEST_MODULE orphan(nullptr);
	MODULE_POPUP_WINDOW *popup = new MODULE_POPUP_WINDOW(10, 5, 20, 5, WOF_BORDER, &orphan);
	app.windowManager->Add(popup);
	app.Drain();
	EXPECT_FALSE(zoom->woFlags & WOF_NON_SELECTABLE);
	app.windowManager->Close(popup);
	TEST_MODULE module(main);
	popup = new MODULE_POPUP_WINDOW(10, 5, 20, 5, WOF_BORDER, &module);
	app.windowManager->Add(popup);
	app.Drain();
	UI_EVENT deactivate(E_MSWINDOWS);
	deactivate.message.message = WM_ACTIVATE;
	deactivate.message.wParam = WA_INACTIVE;
	// For WM_ACTIVATE, lParam names the window taking over. Here it is the program's own main
	// window, so the pop-up still counts as topmost.
	deactivate.message.lParam = (intptr_t)main->Own_Native();
	deactivate.Set_Target(popup);
	popup->Event(deactivate);
	EXPECT_TRUE(popup->Is_Topmost());
	deactivate.message.lParam = 0; // another program
	popup->Event(deactivate);
	EXPECT_FALSE(popup->Is_Topmost());
	// Closed while its module is still there (the modules go before the application).
	app.windowManager->Close(popup);
	app.Drain();
}
