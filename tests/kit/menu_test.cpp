/*
 * Drives a window's menu bar with pointer and key input and checks which menus are open, what is
 * highlighted and which values the window hears. Input is followed by Drain, which has it handled
 * before the next check. A chosen item delivers its value either through BTF_SEND_MESSAGE or
 * through a user function that puts it on the event queue; the window then notes it in heard. The
 * items keep a separate log of becoming current and of mouse events, so reaching an item can be
 * told from choosing it.
 */
#include "kit/kit_test.h"
#include "kit/kit_xin.h"
#include "kit/ui_menu.h"
#include "kit/ui_native.h"
#include "kit/uiw_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Items that note what the program would hear of them.
class NOTED_ITEM : public UIW_POP_UP_ITEM
{
public:
	std::vector<EVENT_TYPE> *log;
	// An item with a user function is built without BTF_SEND_MESSAGE, which leaves posting the
	// value to the function.
	NOTED_ITEM(const char *text, EVENT_TYPE value, std::vector<EVENT_TYPE> *log_, USER_FUNCTION function = nullptr)
		: UIW_POP_UP_ITEM(text, MNIF_NO_FLAGS, function ? BTF_NO_3D : BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS,
			  function, value),
		  log(log_)
	{
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		// One list holds both kinds: the item's value when it becomes current, the negated value
		// for a mouse event, so 10207 and -10207 tell them apart. The event still goes on to the
		// base class, or the item would not react to it.
		if (event.type == S_CURRENT || event.type == E_MOUSE)
			log->push_back(event.type == S_CURRENT ? value : -value);
		return UIW_POP_UP_ITEM::Event(event);
	}
};

class MENU_WINDOW : public UIW_WINDOW
{
public:
	std::vector<EVENT_TYPE> heard;
	MENU_WINDOW() : UIW_WINDOW(0, 0, 60, 15)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Menus"));
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		// Values from 10000 to 39999 are taken here and go no further. Anything else, such as the
		// 1000 of the exit item, is left to the base class and never appears in heard.
		if (event.type >= 10000 && event.type < 40000)
		{
			heard.push_back(event.type);
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
};

// Posts only on L_SELECT and hands other codes back unchanged. The value goes on the queue rather
// than straight to the window, so it is heard only once the queue is drained.
static EVENT_TYPE Post_Value(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == L_SELECT)
	{
		EVENT_TYPE value = 0;
		object->Information(I_GET_VALUE, &value);
		UI_WINDOW_OBJECT::eventManager->Put(UI_EVENT(value));
	}
	return ccode;
}

class MenuTest : public ::testing::Test
{
protected:
	// GTEST_SKIP leaves SetUp early but TearDown still runs, so app has to start as null for the
	// check and the delete there.
	KIT_TEST_APPLICATION *app = nullptr;
	MENU_WINDOW *window = nullptr;
	UIW_PULL_DOWN_MENU *bar = nullptr;
	UIW_PULL_DOWN_ITEM *file = nullptr, *input = nullptr, *help = nullptr;
	NOTED_ITEM *open = nullptr, *exitItem = nullptr, *modflow = nullptr;
	UIW_POP_UP_ITEM *import = nullptr;
	// The items keep this vector's address. As a member of the fixture it lasts until after
	// TearDown.
	std::vector<EVENT_TYPE> log;

	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		window = new MENU_WINDOW;
		bar = new UIW_PULL_DOWN_MENU;
		file = new UIW_PULL_DOWN_ITEM("&File");
		open = new NOTED_ITEM("&Open...", 10207, &log);
		import = new UIW_POP_UP_ITEM("&Import");
		modflow = new NOTED_ITEM("&MODFLOW", 23005, &log, Post_Value);
		exitItem = new NOTED_ITEM("e&Xit", 1000, &log, Post_Value);
		import->Add(modflow);
		file->Add(open);
		file->Add(import);
		// An item made without arguments is a separator. It must come directly before exitItem,
		// since a later test finds it with Previous().
		file->Add(new UIW_POP_UP_ITEM());
		file->Add(exitItem);
		// This bar item has no sub items, so it carries a value and sends it itself when clicked.
		input = new UIW_PULL_DOWN_ITEM("&Input", WNF_NO_FLAGS, nullptr, 10400, BTF_NO_3D | BTF_SEND_MESSAGE);
		help = new UIW_PULL_DOWN_ITEM("&Help");
		help->Add(new NOTED_ITEM("&About Gravelon", 10050, &log));
		bar->Add(file);
		bar->Add(input);
		bar->Add(help);
		window->Add(bar);
		app->windowManager->Add(window);
		app->Drain();
	}
	void TearDown() override
	{
		if (app)
		{
			EXPECT_EQ(app->Unanswered(), 0);
		}
		delete app;
	}
};

TEST_F(MenuTest, TheBarLiesAboveTheClientAreaWithItsItemsSideBySide)
{
	EXPECT_EQ(bar->trueRegion.top, 3);
	EXPECT_EQ(window->clientRegion.top, 3 + bar->Bar_Height());
	EXPECT_LT(file->trueRegion.right, input->trueRegion.left);
	EXPECT_LT(input->trueRegion.right, help->trueRegion.left);
	// Only the texts on the bar are listed; the items of closed menus do not appear.
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window),
		(std::vector<std::string>{"Menus", "&File", "&Input", "&Help"}));
	EXPECT_EQ(Kit_Plain_Text("e&Xit"), "eXit");
	EXPECT_EQ(Kit_Plain_Text("Save && Exit"), "Save & Exit");
	EXPECT_EQ(exitItem->Hot_Key(), 'x');
}

TEST_F(MenuTest, ClickingAnItemWithSubItemsOpensThemAndChoosingOneSendsItsEvent)
{
	app->Click(file);
	app->Drain();
	ASSERT_TRUE(file->Menu()->Is_Open());
	EXPECT_EQ(app->windowManager->First(), file->Menu());
	EXPECT_TRUE(file->Highlighted());
	EXPECT_TRUE(file->Menu()->woAdvancedFlags & WOAF_TEMPORARY);

	// The pointer over an item highlights it, and the item hears that it became current.
	app->Move(open);
	app->Drain();
	EXPECT_TRUE(open->Highlighted());
	EXPECT_EQ(log, (std::vector<EVENT_TYPE>{10207}));

	app->Click(open);
	app->Drain();
	EXPECT_FALSE(file->Menu()->Is_Open());
	EXPECT_FALSE(file->Highlighted());
	EXPECT_EQ(window->heard, (std::vector<EVENT_TYPE>{10207}));
	// An open menu is a window of the manager's own list, so a count of one shows that the menu
	// has been taken out again.
	EXPECT_EQ(app->windowManager->Count(), 1);
}

TEST_F(MenuTest, UserFunctionsPostTheirItemsValueAndSubMenusCascade)
{
	app->Click(file);
	app->Drain();
	// Resting the pointer on an item with sub items is enough to open them; no click is made here.
	app->Move(import);
	app->Drain();
	ASSERT_NE(import->Menu(), nullptr);
	ASSERT_TRUE(import->Menu()->Is_Open());
	EXPECT_EQ(app->windowManager->First(), import->Menu());
	app->Click(modflow);
	app->Drain();
	EXPECT_EQ(window->heard, (std::vector<EVENT_TYPE>{23005}));
	EXPECT_FALSE(import->Menu()->Is_Open());
	EXPECT_FALSE(file->Menu()->Is_Open());
}

TEST_F(MenuTest, ItemsWithoutSubItemsSendAtOnceAndSeparatorsDoNothing)
{
	app->Click(input);
	app->Drain();
	EXPECT_EQ(window->heard, (std::vector<EVENT_TYPE>{10400}));
	app->Click(file);
	app->Drain();
	UI_WINDOW_OBJECT *separator = exitItem->Previous();
	ASSERT_TRUE(((UIW_POP_UP_ITEM *)separator)->Separator());
	app->Click(separator);
	app->Drain();
	EXPECT_TRUE(file->Menu()->Is_Open());
	// The one value is still the 10400 from the click on the bar, so the separator added nothing.
	EXPECT_EQ(window->heard.size(), 1u);
}

TEST_F(MenuTest, MovingAlongTheBarSwitchesMenusAndAClickOutsideClosesThem)
{
	app->Click(file);
	app->Drain();
	// While one menu is open, moving to another bar item switches menus without a click.
	app->Move(help);
	app->Drain();
	EXPECT_FALSE(file->Menu()->Is_Open());
	EXPECT_TRUE(help->Menu()->Is_Open());
	EXPECT_TRUE(help->Highlighted());
	EXPECT_FALSE(file->Highlighted());
	// A click in the window below the bar closes the menu and chooses nothing.
	app->Click(window, 200, 200);
	app->Drain();
	EXPECT_FALSE(help->Menu()->Is_Open());
	EXPECT_TRUE(window->heard.empty());
	EXPECT_FALSE(app->Menu_Holds_Pointer());
}

TEST_F(MenuTest, KeysOpenStepChooseAndCloseMenus)
{
	app->Key('f', KIT_STATE_ALT, "f", window);
	app->Drain();
	ASSERT_TRUE(file->Menu()->Is_Open());
	EXPECT_TRUE(open->Highlighted()); // the first item is ready
	app->Key(KIT_KEY_DOWN);
	app->Drain();
	EXPECT_TRUE(import->Highlighted());
	app->Key(KIT_KEY_ESCAPE, 0, "\x1b");
	app->Drain();
	EXPECT_FALSE(file->Menu()->Is_Open());
	EXPECT_EQ(app->windowManager->Count(), 1);

	app->Key('f', KIT_STATE_ALT, "f", window);
	app->Drain();
	// Inside an open menu the hot key works without Alt, and its case is that of Hot_Key: lower
	// case, though the text has a capital X.
	app->Key('x', 0, "x");
	app->Drain();
	EXPECT_EQ(window->heard, (std::vector<EVENT_TYPE>{}));
	// e&Xit posts the exit event, which only the loop takes; the menu is closed.
	EXPECT_FALSE(file->Menu()->Is_Open());
}

// Alt+F and O typed in one burst, read before the program has opened the menu: the O is
// the open menu's, as it would be had it come a moment later.
TEST_F(MenuTest, AChoiceTypedAheadOfItsMenuIsTheMenus)
{
	if (!Kit_X_Input_Available())
		GTEST_SKIP() << "no X test extension to type with";
	ASSERT_TRUE(Kit_X_Point_At("Menus"));
	// Typed keys go to whichever window has the focus, so typing before it arrives would lose
	// them.
	ASSERT_TRUE(Kit_X_Await_Focus(window));
	app->Drain();
	// No Drain between the two keys: the second must already be waiting when the first opens the
	// menu.
	Kit_X_Key('f', KIT_STATE_ALT);
	Kit_X_Key('o');
	app->Drain();
	EXPECT_FALSE(file->Menu()->Is_Open());
	EXPECT_EQ(window->heard, (std::vector<EVENT_TYPE>{10207}));
	Kit_X_Reset_Focus();
}

TEST_F(MenuTest, TheProgramsMouseEventsReachTheItemUnderThePointer)
{
	// What the program's loop makes of a pointer over an item: a mouse event (type 30).
	app->Click(file);
	app->Drain();
	UI_EVENT mouse(E_MOUSE);
	mouse.position.column = open->trueRegion.left + 3;
	mouse.position.line = open->trueRegion.top + 3;
	// The event is aimed at the menu, not at the item; the position, three pixels inside the item,
	// decides which one gets it. It is passed straight to the window manager, so no Drain is
	// needed before the log is read.
	mouse.Set_Target(file->Menu());
	app->windowManager->Event(mouse);
	EXPECT_EQ(log, (std::vector<EVENT_TYPE>{-10207}));
	app->windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
}

TEST_F(MenuTest, RebuildingTheBarWhileShownShowsTheNewItems)
{
	// The fixture's pointers to the former bar items must not be used after this.
	bar->Destroy();
	UIW_PULL_DOWN_ITEM *run = new UIW_PULL_DOWN_ITEM("&Run", WNF_NO_FLAGS, nullptr, 10420, BTF_SEND_MESSAGE);
	bar->Add(run);
	bar->Event(UI_EVENT(S_INITIALIZE));
	bar->Event(UI_EVENT(S_CHANGED));
	bar->Event(UI_EVENT(S_REDISPLAY));
	app->Drain();
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window), (std::vector<std::string>{"Menus", "&Run"}));
	app->Click(run);
	app->Drain();
	EXPECT_EQ(window->heard, (std::vector<EVENT_TYPE>{10420}));
	// The highlighted colour of an open item is the kit's blue; the bar is grey.
	EXPECT_EQ(app->Pixel(bar, bar->trueRegion.Width() - 3, 3), 0xC0C0C0u);
}

TEST_F(MenuTest, ItemsBeyondTheWindowsWidthGoOnToAnotherRowAndStillOpen)
{
	bar->Destroy();
	for (const char *text : {"&File", "&Grid", "&Wells", "&Properties", "&Boundaries", "P&articles", "&Calibrate",
			 "A&nnotate", "&ZBud", "&MT3D", "&Transport", "&Output"})
		bar->Add(new UIW_PULL_DOWN_ITEM(text));
	UIW_PULL_DOWN_ITEM *last = new UIW_PULL_DOWN_ITEM("&Help");
	last->Add(new NOTED_ITEM("&About Gravelon", 10050, &log));
	bar->Add(last);
	bar->Event(UI_EVENT(S_INITIALIZE));
	// The window makes room for the rows the new items take.
	ASSERT_GT(bar->Lay_Out(bar->trueRegion.Width(), 0), 1);
	// Sent to the window and not to the bar, because a bar with more rows also moves the top of
	// the client area.
	window->Event(UI_EVENT(S_CHANGED));
	app->Drain();

	EXPECT_GT(bar->Rows(), 1);
	EXPECT_EQ(window->clientRegion.top, bar->trueRegion.top + bar->Bar_Height());
	UI_WINDOW_OBJECT *first = bar->First();
	// Being wholly below the first item proves that the last one is on a later row; clicking it
	// then shows that its menu opens from there too.
	EXPECT_GT(last->trueRegion.top, first->trueRegion.bottom);
	for (UI_WINDOW_OBJECT *item = first; item; item = item->Next())
		EXPECT_LE(item->trueRegion.right, bar->trueRegion.right) << static_cast<UIW_POP_UP_ITEM *>(item)->DataGet();

	app->Click(last);
	app->Drain();
	ASSERT_TRUE(last->Menu()->Is_Open());
	app->Click(last->Menu()->First());
	app->Drain();
	EXPECT_EQ(window->heard, (std::vector<EVENT_TYPE>{10050}));
}
