/*
 * Exercises the hint bar at the bottom of a window: its hint and progress modes, its saved and
 * temporary texts, and the table that turns an object's help context into a hint and a help topic.
 * One fixture builds a window holding the bar; a second extends it with a menu, so that pointer
 * moves and clicks drive the same bar. The mode and the table are program-wide state, so they are
 * set before the bar is made, and the mode goes back to hints before the application is deleted.
 */
#include "kit/kit_test.h"
#include "kit/uiw_frame.h"
#include "shell/startup.h"
#include "widgets/helpbar.h"
#include "widgets/helpsys.h"
#include "widgets/hlpmenu.h"

#include <gtest/gtest.h>


#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>

// Counts the layout events that reach the bar.
class COUNTED_BAR : public HELP_BAR
{
public:
	int layouts = 0;
	explicit COUNTED_BAR(const char *text) : HELP_BAR(text) {}
	// Counts first and then hands the event on unchanged, so the bar under test lays itself out as
	// a plain HELP_BAR would.
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type == S_CHANGED)
			++layouts;
		return HELP_BAR::Event(event);
	}
};

class HintBar : public ::testing::Test
{
protected:
	// Stays null when there is no display. TearDown and the derived fixture's SetUp test it before
	// touching anything else.
	KIT_TEST_APPLICATION *app = nullptr;
	UIW_WINDOW *window = nullptr;
	COUNTED_BAR *bar = nullptr;
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		Set_Hint_Table(HINT_TABLE);
		hint_bar_mode = HINT_MODE;
		window = new UIW_WINDOW(0, 0, 80, 20);
		window->Add(new UIW_BORDER);
		window->Add(new UIW_TITLE("Gravelon"));
		bar = new COUNTED_BAR("Gravelon groundwater modelling");
		window->Add(bar);
		app->windowManager->Add(window);
		app->Drain();
	}
	void TearDown() override
	{
		// The switch adds and removes pieces of the bar, so it has to run while the application
		// still stands.
		if (app)
			Status_Help_Mode();
		delete app;
	}
	std::string Hint() const { return bar->Hint_Field()->DataGet(); }
	// Lists the ordinary children first and the support objects after them. The tests compare the
	// whole list, so the order in which pieces are added counts as well as their kinds.
	std::vector<std::string> Pieces() const
	{
		std::vector<std::string> names;
		for (UI_WINDOW_OBJECT *o = bar->First(); o; o = o->Next())
			names.push_back(o->ClassName());
		for (UI_WINDOW_OBJECT *o = bar->SupportFirst(); o; o = o->Next())
			names.push_back(o->ClassName());
		return names;
	}
};

TEST_F(HintBar, StartsInHintModeShowingItsFirstText)
{
	EXPECT_EQ(Program_Help_Bar(), bar);
	EXPECT_STREQ(bar->StringID(), "HELP_BAR");
	EXPECT_EQ(Find_Help_Bar(window), bar);
	EXPECT_EQ(Hint(), "Gravelon groundwater modelling");
	EXPECT_EQ(Pieces(), (std::vector<std::string>{"UIW_STRING"}));
	// The constructor's text is shown but not saved: the saved hint stays empty until
	// HINT_SET_SAVED.
	EXPECT_STREQ(bar->Saved_Hint(), "");
	// The hint field covers the bar, inside its frame, along the window's bottom.
	UIW_STRING *field = bar->Hint_Field();
	EXPECT_EQ(field->trueRegion.left, bar->clientRegion.left);
	EXPECT_EQ(field->trueRegion.right, bar->clientRegion.right);
	EXPECT_EQ(bar->trueRegion.bottom, window->clientRegion.bottom);
	EXPECT_EQ(hint_bar_region.top, bar->trueRegion.top);
}

TEST_F(HintBar, ProgressModeShowsTwoPromptsAndTwoBarsOnOneLine)
{
	// Building the window has already caused layouts, so the test compares with this starting
	// count and not with zero.
	int before = bar->layouts;
	Status_Progress_Mode();
	Status_Progress_Mode(); // already there: nothing more
	EXPECT_EQ(bar->layouts, before + 1);
	EXPECT_EQ(hint_bar_mode, PROGRESS_MODE);
	EXPECT_EQ(bar->Shown_Mode(), PROGRESS_MODE);
	EXPECT_EQ(Pieces(), (std::vector<std::string>{"UIW_PROMPT", "UIW_PROMPT", "PROGRESS_BAR", "PROGRESS_BAR",
		"UI_GEOMETRY_MANAGER"}));
	// The hint field's object outlives the switch and merely loses its native widget, so
	// Hint_Field() can still be called in progress mode.
	EXPECT_EQ(bar->Hint_Field()->Native_Widget(), nullptr);
	PROGRESS_BAR *overlays = bar->Overlays_Bar(), *layer = bar->Layer_Bar();
	// 100 and 300 tenths of a cell wide, one after the other.
	EXPECT_EQ(overlays->trueRegion.Width(), 80);
	// Both widths follow from a cell 8 pixels wide: 100 tenths are 10 cells or 80 pixels, and 300
	// tenths are 30 cells or 240.
	EXPECT_EQ(layer->trueRegion.Width(), 240);
	EXPECT_LT(overlays->Window_Region().right, layer->Window_Region().left);
	EXPECT_GE(overlays->Window_Region().top, bar->trueRegion.top);
	EXPECT_LE(overlays->Window_Region().bottom, bar->trueRegion.bottom);

	Progress_Reset(4);
	EXPECT_EQ(overlays->Total(), 4.0);
	EXPECT_EQ(Progress_Set(1), 1);
	EXPECT_EQ(overlays->Position(), 1.0);
	Progress2_Reset(100);
	EXPECT_EQ(Progress2_Set(-5), 1); // sent as 0: nothing moves
	EXPECT_EQ(layer->Position(), 0.0);
	// The result is not the position: -5 gave 1 with the position left at 0, while this step to 1
	// of 100 gives 0.
	EXPECT_EQ(Progress2_Set(1), 0);
	Progress_Redraw();
	app->Drain();
	// With 1 of 4 done, a quarter of the 80 pixels is filled, which is 20, so x = 5 lies inside
	// the filled part. The redraw and the drain must come first, or the pixel could be read before
	// it is painted.
	EXPECT_EQ(app->Pixel(overlays, 5, 7), 0x000080u);

	Status_Help_Mode();
	EXPECT_EQ(Pieces(), (std::vector<std::string>{"UIW_STRING"}));
	ASSERT_NE(bar->Hint_Field()->Native_Widget(), nullptr);
	// Outside progress mode the progress calls do nothing.
	Progress_Reset(50);
	// The progress bar has left the bar's children but its object remains, so its old total of 4
	// and position of 1 can show that the calls had no effect.
	EXPECT_EQ(overlays->Total(), 4.0);
	EXPECT_EQ(Progress_Set(100), 0);
	EXPECT_EQ(overlays->Position(), 1.0);
}

TEST_F(HintBar, SavedAndTemporaryTexts)
{
	// Saves the text and shows it at once, whereas I_SET_TEXT below covers it and leaves the saved
	// one untouched for HINT_RESTORE_SAVED.
	bar->Information(HINT_SET_SAVED, (void *)"Saving Data");
	EXPECT_EQ(Hint(), "Saving Data");
	EXPECT_STREQ(bar->Saved_Hint(), "Saving Data");
	bar->Information(I_SET_TEXT, (void *)"Running numeric engines, please wait...");
	EXPECT_EQ(Hint(), "Running numeric engines, please wait...");
	EXPECT_TRUE(bar->Temporary_Shown());
	bar->Information(HINT_RESTORE_SAVED, nullptr);
	EXPECT_EQ(Hint(), "Saving Data");
	EXPECT_FALSE(bar->Temporary_Shown());
	bar->Information(HINT_RESTORE_SAVED, nullptr); // nothing temporary: nothing happens
	EXPECT_EQ(Hint(), "Saving Data");
	const char *text = nullptr;
	bar->Information(I_GET_TEXT, &text);
	EXPECT_STREQ(text, "Saving Data");
	// A null text is taken as an empty one: it clears the field and does not leave the old hint
	// standing.
	bar->Information(HINT_SET_SAVED, nullptr);
	EXPECT_EQ(Hint(), "");
}

TEST_F(HintBar, HintsComeFromTheNearestObjectWithAContext)
{
	UIW_WINDOW *panel = new UIW_WINDOW(1, 1, 20, 4, WOF_NO_FLAGS, WOAF_NO_FLAGS, 11503);
	// Has no context of its own, so the first lookup has to climb to the panel and use its 11503.
	UI_WINDOW_OBJECT *inner = new UI_WINDOW_OBJECT(1, 1, 2, 1);
	panel->Add(inner);
	window->Add(panel);
	Show_Help_Text(bar, inner);
	EXPECT_EQ(Hint(), "Assign constant head to cells inside specified polygon. Right mouse button closes polygon");
	struct
	{
		UI_HELP_CONTEXT context;
		const char *hint;
	} cases[] = {
		{15005, "Edit storage coefficients already assigned in the domain"}, // the first of two rows
		{10146, "Assign or edit constant head nodes"},
		{21, "View next layer/column/row"},
		{4711, "Gravelon - groundwater modelling system"}, // not in the table: the default hint
	};
	for (const auto &c : cases)
	{
		// From here the object has its own context, which wins over the panel's 11503. That holds
		// even for 4711: a context missing from the table gives the default hint and does not send
		// the search up to the panel.
		inner->helpContext = c.context;
		Show_Help_Text(bar, inner);
		EXPECT_EQ(Hint(), c.hint) << c.context;
	}
	// Without a hint bar nothing changes.
	inner->helpContext = 10146;
	bar->Hint_Field()->DataSet("kept");
	Show_Help_Text(nullptr, inner);
	EXPECT_EQ(Hint(), "kept");
}

TEST_F(HintBar, TopicsFollowTheTableUpThroughEnclosingObjects)
{
	// A row's topic decides first, and topic 0 sends the search outwards. For {40, 10146} the row
	// of 10146 has topic 0, so the enclosing 40 is the answer; with 0 outside, the search falls
	// back to 10146 itself.
	struct
	{
		UI_HELP_CONTEXT outer, inner;
		UI_HELP_CONTEXT topic;
	} cases[] = {
		{0, 11503, 61},       // the row names its group
		{10013, 10001, 10013}, // main-menu rows name 10013
		{0, 61, 61},          // a group row names itself
		{40, 10146, 40},      // topic 0: the enclosing object's
		{0, 10146, 10146},    // topic 0 and no enclosing context: its own
		{0, 4711, 4711},      // not in the table: the context itself
		{0, 0, 0},            // no context anywhere
	};
	for (const auto &c : cases)
	{
		UIW_WINDOW outer(0, 0, 10, 5, WOF_NO_FLAGS, WOAF_NO_FLAGS, c.outer);
		UI_WINDOW_OBJECT *inner = new UI_WINDOW_OBJECT(0, 0, 1, 1);
		inner->helpContext = c.inner;
		outer.Add(inner);
		EXPECT_EQ(Help_Topic_Of(inner), c.topic) << c.outer << "/" << c.inner;
	}
}

TEST(HintTable, RowsInTheirOrderWithTheTellingTextsAndTheDefaultLast)
{
	EXPECT_EQ(HINT_TABLE[0].context, 10000);
	EXPECT_EQ(HINT_TABLE[HINT_TABLE_ROWS - 1].context, 17823);
	// HINT_TABLE_ROWS leaves out the closing row, so this index is valid and holds the default
	// hint under context 0.
	EXPECT_EQ(HINT_TABLE[HINT_TABLE_ROWS].context, 0);
	struct
	{
		UI_HELP_CONTEXT context, topic;
		const char *hint;
	} rows[] = {
		{10000, 10013, "Open files, setup printers, exit Gravelon"},
		{10001, 10013, "Open existing data set"},
		{10006, 10013, "Setup grid, boundary conditions, aquifer properties, etc."},
		{10007, 10013, "Run MODFLOW and MODPATH, and setup MODFLOW flags"},
		{10008, 10013, "Visualize results: equipotentials, drawdown, velocities, and pathlines"},
		{10011, 10013, "Information about Gravelon"},
		{10112, 0, "Save data set"},
		{10146, 0, "Assign or edit constant head nodes"},
		{10160, 0, "HLP_INPUT_OPTIONS"},
		{10545, 0, "Create the necessary files AND run MODFLOW, MODPATH, Zone Budget, or MT3D"},
		{16113, 16113, "Set particles release time(s) (forward tracking only)"},
		{10, 10, "Import DXF drawings on the background. Several maps can be imported at a time"},
		{11, 11, "Click on the corners of an area to be zoomed in"},
		{21, 21, "View next layer/column/row"},
		{11305, 33, "Select pumping times and rates"},
		{61, 61, "HLP_INP_BND_CH"},
		{11503, 61, "Assign constant head to cells inside specified polygon. Right mouse button closes polygon"},
		// The general-head Assign Window button names its own condition, not the constant head's.
		{11610, 85, "Assign general head boundaries to cells inside specified window"},
		{15005, 45, "Edit storage coefficients already assigned in the domain"},
		{15304, 40, " Edit conductivity in a single cell"},
		{16123, 119, "Select output times"},
		{17823, 17823, "HLP_RUN_MT3D_TRANS_ERR_WINDOW"},
	};
	for (const auto &row : rows)
	{
		const HINT_ROW *found = Find_Hint(HINT_TABLE, row.context);
		// A miss returns the default row, not null, so the context is checked before the topic and
		// the text are compared.
		ASSERT_EQ(found->context, row.context);
		EXPECT_EQ(found->topic, row.topic) << row.context;
		EXPECT_STREQ(found->hint, row.hint) << row.context;
	}
	// Eight contexts stand twice; every other once.
	int twice = 0;
	// Each pair is compared once, so a context standing twice adds 1; one standing three times
	// would add 3.
	for (int i = 0; i < HINT_TABLE_ROWS; ++i)
		for (int j = i + 1; j < HINT_TABLE_ROWS; ++j)
			twice += HINT_TABLE[i].context == HINT_TABLE[j].context;
	EXPECT_EQ(twice, 8);
	EXPECT_EQ(Find_Hint(HINT_TABLE, 4711), &HINT_TABLE[HINT_TABLE_ROWS]);
}

// ---------------------------------------------------------------- menus with hints

class HelpMenus : public HintBar
{
protected:
	HELP_PULL_DOWN_MENU *menu = nullptr;
	HELP_PULL_DOWN_ITEM *file = nullptr, *input = nullptr;
	HELP_POP_UP_ITEM *open = nullptr, *plain = nullptr;
	void SetUp() override
	{
		HintBar::SetUp();
		// A skip in the base SetUp returns from that function alone, so this one still runs on and
		// must stop here without a display.
		if (!app)
			return;
		menu = new HELP_PULL_DOWN_MENU(0, WOF_NO_FLAGS, WOAF_NO_FLAGS, 0);
		file = new HELP_PULL_DOWN_ITEM("&File", 0, 0, 0, 10000);
		open = new HELP_POP_UP_ITEM("&Open...", MNIF_NO_FLAGS, BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
			10207, 10001);
		// Context 0 makes this the item that has to borrow its hint from the File item holding it.
		plain = new HELP_POP_UP_ITEM("&Import", MNIF_NO_FLAGS, BTF_NO_3D, WOF_NO_FLAGS, nullptr, 0, 0);
		file->Add(open);
		file->Add(plain);
		input = new HELP_PULL_DOWN_ITEM("&Input", 0, 0, 10400, 10006);
		menu->Add(file);
		menu->Add(input);
		window->Add(menu);
		app->Drain();
	}
};

TEST_F(HelpMenus, PullDownItemsPostTheirEventAndShowTheirHint)
{
	// The fixture passed no such flag for this item, so the item's own class must have set it. Its
	// event 10400 goes out through the flag and not through a user function.
	EXPECT_TRUE(input->btFlags & BTF_SEND_MESSAGE);
	EXPECT_EQ(input->userFunction, nullptr);
	app->Click(file);
	app->Drain();
	EXPECT_EQ(Hint(), "Open files, setup printers, exit Gravelon"); // highlighted: its hint
	app->Move(open);
	app->Drain();
	EXPECT_EQ(Hint(), "Open existing data set");
	// An item without a context shows the hint of what holds it: its menu's item.
	app->Move(plain);
	app->Drain();
	EXPECT_EQ(Hint(), "Open files, setup printers, exit Gravelon");
	// Closes the menu the click opened, so it is not left up when the fixture is taken down.
	app->windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
}

// A menu item's hint says what choosing it would do: once its menu closes, the command
// chosen or given up, the bar says again what it said before the menu opened.
TEST_F(HelpMenus, AnItemsHintGoesWithItsMenuChosenOrGivenUp)
{
	const struct
	{
		const char *way;
		// The closing step is run later, once the menu is open and the item's hint is showing.
		std::function<void()> close;
	} WAYS[] = {
		{"chosen", [this] { app->Click(open); }},
		{"given up", [this] { app->windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY)); }},
	};
	for (const auto &way : WAYS)
	{
		SCOPED_TRACE(way.way);
		bar->Hint_Field()->DataSet("Well edit module");
		app->Click(file);
		app->Drain();
		app->Move(open);
		app->Drain();
		// Without this check the comparison after closing could pass simply because the hint had
		// never changed.
		ASSERT_EQ(Hint(), "Open existing data set");
		way.close();
		app->Drain();
		EXPECT_EQ(Hint(), "Well edit module");
		// Closes whatever menu may still be up, so the next round's click on File starts from a
		// closed menu.
		app->windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
		app->Drain();
	}
	// A text the command put up stays as the menu closes after it.
	app->Click(file);
	app->Drain();
	app->Move(open);
	app->Drain();
	// Stands for a command writing to the bar while the menu is open. The bar said "Well edit
	// module" before the menu opened, and closing must not bring that back over the newer text.
	bar->Hint_Field()->DataSet("Saving Data");
	app->windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
	app->Drain();
	EXPECT_EQ(Hint(), "Saving Data");
}

TEST_F(HelpMenus, ThePointerOverAnItemInTheProgramsLoopShowsItsHint)
{
	// The program's loop makes a mouse event of the raw message; that alone shows the hint.
	app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
	Reset_Mouse_Events();
	// Emptied first, so the hint expected below can come from this pointer move alone.
	bar->Hint_Field()->DataSet("");
	app->Move(input);
	app->Drain();
	EXPECT_EQ(Hint(), "Setup grid, boundary conditions, aquifer properties, etc.");
	// The pointer over a menu is the plain arrow.
	app->eventManager->DeviceState(E_MOUSE, DM_WAIT);
	// Goes to another point of the same item, so the pointer really moves again after the wait
	// cursor was set.
	app->Move(input, 5, 5);
	app->Drain();
	EXPECT_EQ(app->eventManager->Get_Device(E_MOUSE)->state, DM_VIEW);
}

TEST_F(HelpMenus, TheHelpKeyOpensTheTopicOrPassesWithoutAContext)
{
	// The process number keeps test runs at the same time from sharing the file. The local name
	// hides the fixture's menu item called file.
	std::filesystem::path file = std::filesystem::temp_directory_path() / ("gv_menuhelp_" + std::to_string(getpid()));
	std::ofstream(file) << "@10013 Main menu\nThe main menu.\n";
	HELP_SYSTEM help(file.c_str(), app->windowManager, NO_HELP_CONTEXT);
	// The shared pointer refers to a local object, so it has to be null again before this test
	// returns.
	UI_WINDOW_OBJECT::helpSystem = &help;
	// The item's context 10001 has topic 10013 in the table, which is the topic written to the
	// file above.
	EXPECT_EQ(open->Event(UI_EVENT(L_HELP)), L_HELP);
	EXPECT_EQ(help.Shown_Topic(), 10013);
	// Unlike the hint lookup, the item does not answer with the context 10000 of the File item
	// around it; the key is passed on as unknown.
	EXPECT_EQ(plain->Event(UI_EVENT(L_HELP)), S_UNKNOWN);
	UI_WINDOW_OBJECT::helpSystem = nullptr;
	// The window is taken out of the manager while the help system still exists, since that local
	// object goes before TearDown deletes the application.
	app->windowManager->Subtract(help.Help_Window());
	std::filesystem::remove(file);
}
