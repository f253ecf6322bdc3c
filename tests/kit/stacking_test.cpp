// Windows a user can see and leave: a window opened from another stays above it and takes
// the keys, a modal box keeps them, and a refused field value stays for the user to mend
// with one message and the focus back in the field.
#include "kit/kit_test.h"
#include "kit/ui_hlp.h"
#include "kit/ui_native.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_number.h"
#include "kit/uiw_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ERRORS
{
	UI_ERROR_SYSTEM system;
	ERRORS() { UI_WINDOW_OBJECT::errorSystem = &system; }
	~ERRORS() { UI_WINDOW_OBJECT::errorSystem = nullptr; }
};

UIW_WINDOW *Window(int left, int top, const char *title)
{
	UIW_WINDOW *window = new UIW_WINDOW(left, top, 36, 8);
	*window + new UIW_BORDER + new UIW_TITLE(title);
	return window;
}

// Where a window lies in the X stacking order, bottom 0 (-1 when not shown).
int Level(UIW_WINDOW *window)
{
	std::vector<UIW_WINDOW *> order = KIT_TEST_APPLICATION::Stacking();
	auto found = std::find(order.begin(), order.end(), window);
	return found == order.end() ? -1 : (int)(found - order.begin());
}

// Refuses a maximum not above the minimum with a message, as the extent checks do.
UIW_REAL *minimum = nullptr;
EVENT_TYPE Maximum_Check(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == S_CURRENT || (object->woFlags & WOF_UNANSWERED))
		return 0;
	if (((UIW_REAL *)object)->Get_Value() > minimum->Get_Value())
		return 0;
	UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, "Maximum must be greater");
	return -1;
}

// Counts the presses of a button that takes its window's values.
int presses = 0;
EVENT_TYPE Count_Press(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE ccode)
{
	presses += ccode == L_SELECT;
	return ccode;
}

} // namespace

class Stacking : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
	}
	void TearDown() override { delete app; }
	KIT_TEST_APPLICATION *app = nullptr;
};

TEST_F(Stacking, AWindowStaysAboveTheWindowItWasOpenedFromAndTakesTheKeys)
{
	UIW_WINDOW *main = Window(0, 0, "Main");
	UIW_STRING *typed = new UIW_STRING(2, 2, 20, "", 40);
	*main + typed;
	app->windowManager->Add(main);
	app->Drain();
	UIW_WINDOW *tool = Window(10, 6, "Tool");
	UIW_BUTTON *close = new UIW_BUTTON(2, 2, 10, "&Close", BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, S_CLOSE);
	*tool + close;
	app->windowManager->Add(tool);
	app->Drain();
	EXPECT_EQ(KIT_TEST_APPLICATION::Transient_For(tool), main);
	EXPECT_GT(Level(tool), Level(main));
	ASSERT_NE(KIT_TEST_APPLICATION::Focus_Holder(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder()->Root(), tool);

	// A click in the main window brings it forward, but not over the window it opened.
	app->Click(typed);
	app->Drain();
	EXPECT_EQ(app->windowManager->First(), main);
	EXPECT_GT(Level(tool), Level(main));
	app->windowManager->Add(main);
	app->Drain();
	EXPECT_GT(Level(tool), Level(main));

	// A box of the tool window lies above both and keeps the keys, even when the focus
	// was sent back to a field of the main window meanwhile.
	std::vector<int> levels;
	std::string holder;
	UIW_WINDOW *transient = nullptr;
	app->Set_Responder([&](UIW_WINDOW *box) {
		levels = {Level(main), Level(tool), Level(box)};
		transient = KIT_TEST_APPLICATION::Transient_For(box);
		UI_WINDOW_OBJECT *focus = KIT_TEST_APPLICATION::Focus_Holder();
		holder = focus ? focus->Root()->ClassName() : "";
		app->Focus(typed);
		app->Type("x");
		app->Key(KIT_KEY_ENTER);
	});
	app->windowManager->Add(tool);
	app->Drain();
	ERRORS errors;
	EXPECT_EQ(errors.system.Report_Error(app->windowManager, 0, "Stop"), DLG_OK);
	EXPECT_EQ(app->Unanswered(), 0);
	ASSERT_EQ(levels.size(), 3u);
	EXPECT_LT(levels[0], levels[1]);
	EXPECT_LT(levels[1], levels[2]);
	EXPECT_EQ(transient, tool);
	EXPECT_EQ(holder, "ZAF_MESSAGE_WINDOW");
	EXPECT_STREQ(typed->DataGet(), "");
	// The box gone, the keys are the tool window's again, once the server has answered.
	app->Drain();
	ASSERT_NE(KIT_TEST_APPLICATION::Focus_Holder(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder()->Root(), tool);
}

// Handles what comes until the X server gives the window the keys (a window manager
// gives them in its own time); false when it never does (within KIT_TEST_HANG_SECONDS).
bool Wait_For_Keys(KIT_TEST_APPLICATION *app, UIW_WINDOW *window)
{
	return Kit_Test_Await(KIT_TEST_HANG_SECONDS, [&] {
		app->Drain();
		return Native_Server_Focus() == window->Own_Native();
	});
}

// A window manager on a busy machine gives the keys late: to a window shown before, after
// the program has opened another. The window opened last stays in front, whether the late
// focus comes while the new window waits for its map, or came before the program opened it
// and is handled after. Focus the window manager gives once it has mapped the new window is
// its own choice, and brings the window forward.
TEST_F(Stacking, AWindowManagersLateFocusLeavesTheWindowOpenedLastInFront)
{
	if (KIT_TEST_WINDOW_MANAGER::Any_Running())
		GTEST_SKIP() << "another window manager holds the display";
	KIT_TEST_WINDOW_MANAGER manager;
	if (!manager.Running())
		GTEST_SKIP() << "no window manager (evilwm) could be started";
	// The manager is made late on purpose, and each step waits for it where it waits.
	KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
	manager.Pause();
	UIW_WINDOW *main = Window(0, 0, "Main");
	app->windowManager->Add(main);
	UIW_WINDOW *options = Window(10, 5, "Options");
	app->windowManager->Add(options);
	KIT_TEST_APPLICATION::Say_Keys_Came(main);
	app->Drain();
	EXPECT_EQ(app->windowManager->First(), options);
	manager.Resume();
	ASSERT_TRUE(Wait_For_Keys(app, options));
	EXPECT_EQ(app->windowManager->First(), options);
	EXPECT_GT(Level(options), Level(main));

	manager.Pause();
	KIT_TEST_APPLICATION::Say_Keys_Came(main);
	Native_Sync();
	UIW_WINDOW *colours = Window(20, 8, "Colours");
	app->windowManager->Add(colours);
	app->Drain();
	EXPECT_EQ(app->windowManager->First(), colours);
	manager.Resume();

	ASSERT_TRUE(Wait_For_Keys(app, colours));
	KIT_TEST_APPLICATION::Say_Keys_Came(main);
	app->Drain();
	EXPECT_EQ(app->windowManager->First(), main);
}

// A click on one window, then keys for a field of another: a window manager that handles
// the click's crossing late (a busy machine) must not take the keys from the field while
// they are typed.
TEST_F(Stacking, KeysGivenToAFieldAfterAClickElsewhereStayThereWhenTheManagerIsLate)
{
	if (KIT_TEST_WINDOW_MANAGER::Any_Running())
		GTEST_SKIP() << "another window manager holds the display";
	KIT_TEST_WINDOW_MANAGER manager;
	if (!manager.Running())
		GTEST_SKIP() << "no window manager (evilwm) could be started";
	// The manager is made late on purpose, and each step waits for it where it waits.
	KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
	UIW_WINDOW *map = Window(0, 0, "Map");
	app->windowManager->Add(map);
	UIW_WINDOW *form = Window(40, 0, "Form");
	UIW_STRING *field = new UIW_STRING(2, 1, 20, "", 20);
	*form + field;
	app->windowManager->Add(form);
	ASSERT_TRUE(Wait_For_Keys(app, form));

	manager.Lag(1);
	app->Click(map);
	app->Drain();
	app->Focus(field);
	app->Type("4");
	// Whatever the manager still had to do is done before the rest is typed.
	KIT_TEST_WINDOW_MANAGER::Settle();
	app->Drain();
	app->Type("20");
	app->Drain();
	EXPECT_STREQ(field->DataGet(), "420");
	EXPECT_EQ(Native_Server_Focus(), form->Own_Native());
}

TEST_F(Stacking, ARefusedValueStaysWithOneMessageUntilMendedAndCancelLeavesUnchecked)
{
	ERRORS errors;
	app->Answer_Modal(DLG_OK);
	UIW_WINDOW *dialog = Window(4, 4, "Extent");
	minimum = new UIW_REAL(2, 1, 10, nullptr, "");
	UIW_REAL *maximum = new UIW_REAL(2, 2, 10, nullptr, "", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, Maximum_Check);
	UIW_REAL *count = new UIW_REAL(2, 3, 10, nullptr, "2..500");
	UIW_STRING *note = new UIW_STRING(14, 3, 10, "", 20);
	UIW_BUTTON *ok = new UIW_BUTTON(14, 5, 8, "&OK", BTF_NO_TOGGLE, WOF_NO_FLAGS, Count_Press, 0);
	UIW_BUTTON *cancel = new UIW_BUTTON(2, 5, 10, "&Cancel", BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, S_CLOSE);
	*dialog + minimum + maximum + count + note + ok + cancel;
	presses = 0;
	app->windowManager->Add(dialog);
	app->Drain();

	// Minimum 5, maximum 0: one message each time the field is left, never a box of a box.
	app->Focus(minimum);
	app->Type("5");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	app->Type("0");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(app->Modal_Texts()[0], "Error\nMaximum must be greater\nOK");
	EXPECT_STREQ(maximum->DataGet(), "0");
	EXPECT_TRUE(maximum->Refused());
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), maximum);
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), maximum);
	// Typed over, the value is taken.
	app->Type("9");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
	EXPECT_DOUBLE_EQ(maximum->Get_Value(), 9.0);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), count);

	// A count out of range, left for the next field, keeps what was typed and its value stays
	// unanswered; no box takes the keys typed next, which reach the next field.
	app->Type("10000");
	app->Key(KIT_KEY_TAB);
	app->Type("kept");
	app->Drain();
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
	EXPECT_STREQ(count->DataGet(), "10000");
	EXPECT_TRUE(count->Refused());
	EXPECT_EQ(count->Get_Value(), 0.0);
	EXPECT_STREQ(note->DataGet(), "kept");
	// A button that takes the window's values says why instead, with the keys back in the
	// field, and does nothing else.
	app->Click(ok);
	app->Drain();
	ASSERT_EQ(app->Modal_Texts().size(), 3u);
	EXPECT_EQ(app->Modal_Texts()[2], "Error\nThe value 10000 is out of range. Valid range: 2..500\nOK");
	EXPECT_EQ(presses, 0);
	EXPECT_STREQ(count->DataGet(), "10000");
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), count);
	EXPECT_STREQ(note->DataGet(), "kept");

	// Cancel leaves without checking the field again.
	app->Click(cancel);
	app->Drain();
	EXPECT_EQ(app->Modal_Texts().size(), 3u) << app->Modal_Texts().back();
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(app->Unanswered(), 0);
}

// The pixels of a field as drawn, against what a whole repaint of its window shows.
static size_t Not_Repainted(KIT_TEST_APPLICATION *app, UI_WINDOW_OBJECT *field)
{
	std::vector<GDI_COLOR> drawn = app->Drawn_Pixels(field);
	std::vector<GDI_COLOR> whole = app->Drawn_Pixels(field, 1);
	size_t differ = whole.empty() ? 1 : 0;
	for (size_t i = 0; i < whole.size() && i < drawn.size(); ++i)
		differ += drawn[i] != whole[i];
	return differ;
}

TEST_F(Stacking, AFieldShowsWhatWasTypedWholeAndTheBeginningOfALongNumber)
{
	UIW_WINDOW *dialog = Window(4, 4, "Fields");
	double position = 471.23015873015873;
	UIW_REAL *first = new UIW_REAL(2, 1, 10, nullptr, "");
	UIW_REAL *narrow = new UIW_REAL(2, 3, 6, &position, "");
	*dialog + first + narrow;
	app->windowManager->Add(dialog);
	app->Drain();
	EXPECT_STREQ(narrow->DataGet(), "471.2301587");
	std::string shown = narrow->Visible_Text();
	ASSERT_FALSE(shown.empty());
	EXPECT_LT(shown.size(), std::string("471.2301587").size()) << "the field is meant to be too narrow";
	EXPECT_EQ(shown, std::string("471.2301587").substr(0, shown.size()));

	// Typed into, and left with Tab: every part of the field is painted, not only the
	// characters that changed.
	app->Focus(first);
	app->Drain();
	app->Type("12345");
	app->Drain();
	EXPECT_EQ(Not_Repainted(app, first), 0u);
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_EQ(Not_Repainted(app, first), 0u);
	EXPECT_EQ(first->Visible_Text(), "12345");
	// Tabbed into, the long number shows its leading digits, all of it selected.
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), narrow);
	EXPECT_EQ(narrow->Visible_Text(), shown);
	EXPECT_EQ(Not_Repainted(app, narrow), 0u);
	app->Type("9");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_DOUBLE_EQ(narrow->Get_Value(), 9.0);
}
