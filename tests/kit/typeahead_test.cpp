// Keys typed ahead of a busy program, through the X server: read in one burst, they are
// handled in the order they came, each by the window in front when it is handled, however
// full the event queue was when they came.
#include "kit/kit_test.h"
#include "kit/kit_xin.h"
#include "kit/ui_menu.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// What the windows heard, kept apart from them: the dialog is gone when it is read.
struct HEARD
{
	std::vector<EVENT_TYPE> events;
	std::string taken; // the dialog's field when its OK was pressed
};

// The main window: a menu bar with "&File" and "&Output", and a field.
class MAIN_FORM : public UIW_WINDOW
{
public:
	UIW_STRING *field;
	UIW_PULL_DOWN_ITEM *file, *output;
	HEARD *heard;
	explicit MAIN_FORM(HEARD *heard_) : UIW_WINDOW(0, 0, 60, 15), heard(heard_)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Main"));
		UIW_PULL_DOWN_MENU *bar = new UIW_PULL_DOWN_MENU;
		file = new UIW_PULL_DOWN_ITEM("&File");
		file->Add(new UIW_POP_UP_ITEM("&Open...", MNIF_NO_FLAGS, BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, 10207));
		output = new UIW_PULL_DOWN_ITEM("&Output");
		output->Add(new UIW_POP_UP_ITEM("&Contours", MNIF_NO_FLAGS, BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, 10300));
		bar->Add(file);
		bar->Add(output);
		Add(bar);
		field = new UIW_STRING(2, 2, 30, "", 40, STF_NO_FLAGS, WOF_BORDER);
		Add(field);
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type >= 10000 && event.type < 40000)
		{
			heard->events.push_back(event.type);
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
};

// A dialog whose OK (its default button: Enter) closes it through the program's own
// events, as the system's dialogs do, and opens the next window when there is one; "&Other"
// only says it was pressed.
class TYPED_DIALOG : public UIW_WINDOW
{
public:
	enum { OK = 101, OTHER = 102 };
	UIW_STRING *field;
	HEARD *heard;
	UIW_WINDOW *next = nullptr;
	UIW_STRING *nextField = nullptr; // the next window's field the program gives the keys
	explicit TYPED_DIALOG(HEARD *heard_) : UIW_WINDOW(10, 10, 40, 8), heard(heard_)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Dialog"));
		field = new UIW_STRING(2, 1, 20, "", 40, STF_NO_FLAGS, WOF_BORDER);
		Add(field);
		Add(new UIW_BUTTON(2, 3, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_NO_FLAGS,
			nullptr, OK));
		Add(new UIW_BUTTON(14, 3, 10, "&Other", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, OTHER));
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type != OK && event.type != OTHER)
			return UIW_WINDOW::Event(event);
		heard->events.push_back(event.type);
		if (event.type == OK)
		{
			heard->taken = field->DataGet();
			UI_EVENT close(S_CLOSE);
			close.Set_Target(this);
			eventManager->Put(close);
			if (next)
				windowManager->Add(next);
			if (nextField)
				nextField->Take_Focus();
		}
		return event.type;
	}
};

// What a field's check heard: the field left with its text.
std::vector<std::string> left;
EVENT_TYPE Note_Leaving(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == S_NON_CURRENT)
		left.push_back(static_cast<UIW_STRING *>(object)->DataGet());
	return 0;
}

class TypedAhead : public ::testing::Test
{
protected:
	void SetUp() override
	{
		KIT_NEEDS_DISPLAY();
		if (!Kit_X_Input_Available())
			GTEST_SKIP() << "no X test extension to type with";
	}
	void TearDown() override { Kit_X_Reset_Focus(); }
	// Shows the window, gives it the X server's keys as a user clicking into it does, and its
	// field the keys within it.
	static void Show(KIT_TEST_APPLICATION &app, UIW_WINDOW *window, const char *title, UIW_STRING *field)
	{
		app.windowManager->Add(window);
		app.Drain();
		ASSERT_TRUE(Kit_X_Point_At(title));
		ASSERT_TRUE(Kit_X_Await_Focus(window));
		app.Focus(field);
		app.Drain();
	}
};

} // namespace

// "12", Enter, "34" and Alt+O typed into a dialog in one burst, with the queue empty, half
// full or all but full of the program's own events: the dialog takes "12" and closes; "34"
// goes into the field of the main window, in front once the dialog has gone, and Alt+O
// opens that window's Output menu, never the dialog's "&Other".
TEST_F(TypedAhead, KeysAfterADialogsEnterGoToTheWindowInFrontWhateverTheQueueHolds)
{
	for (int queued : {0, 50, 99})
	{
		SCOPED_TRACE(std::to_string(queued) + " events queued");
		HEARD heard;
		KIT_TEST_APPLICATION app;
		MAIN_FORM *main = new MAIN_FORM(&heard);
		ASSERT_NO_FATAL_FAILURE(Show(app, main, "Main", main->field));
		TYPED_DIALOG *dialog = new TYPED_DIALOG(&heard);
		ASSERT_NO_FATAL_FAILURE(Show(app, dialog, "Dialog", dialog->field));
		// The program is busy: its own events wait, and the keys come in one read.
		for (int i = 0; i < queued; ++i)
			ASSERT_EQ(app.eventManager->Put(UI_EVENT(500)), 0);
		Kit_X_Type("12\r34");
		Kit_X_Key('o', KIT_STATE_ALT);
		app.Drain();
		EXPECT_EQ(heard.events, std::vector<EVENT_TYPE>{TYPED_DIALOG::OK});
		EXPECT_EQ(heard.taken, "12");
		ASSERT_EQ(app.Find_Window("Dialog"), nullptr);
		EXPECT_STREQ(main->field->DataGet(), "34");
		EXPECT_TRUE(main->output->Menu()->Is_Open());
		EXPECT_FALSE(main->file->Menu()->Is_Open());
		EXPECT_EQ(app.eventManager->Input_Waiting(), 0);
	}
}

// Keys typed ahead of a click into another field of the same window, in one burst: each key
// goes into the field that had the keys when it was typed.
TEST_F(TypedAhead, KeysAndClicksReadInOneBurstKeepTheirOrder)
{
	HEARD heard;
	KIT_TEST_APPLICATION app;
	MAIN_FORM *main = new MAIN_FORM(&heard);
	UIW_STRING *second = new UIW_STRING(2, 4, 30, "", 40, STF_NO_FLAGS, WOF_BORDER);
	main->Add(second);
	ASSERT_NO_FATAL_FAILURE(Show(app, main, "Main", main->field));
	// The program is busy with an event of its own while the keys and the click come.
	app.eventManager->Put(UI_EVENT(500));
	Kit_X_Type("ab");
	app.Click(second);
	Kit_X_Type("cd");
	app.Drain();
	EXPECT_STREQ(main->field->DataGet(), "ab");
	EXPECT_STREQ(second->DataGet(), "cd");
}

// Keys typed ahead into a window the program opens meanwhile (the next step of a dialog's
// Enter) reach its field as it then has the keys: the field the program gave them to is
// the one left with their text by the Tab typed after them, and its check hears so.
TEST_F(TypedAhead, KeysTypedAheadIntoAWindowOpenedMeanwhileAreCheckedWhenItsFieldIsLeft)
{
	HEARD heard;
	KIT_TEST_APPLICATION app;
	MAIN_FORM *main = new MAIN_FORM(&heard);
	ASSERT_NO_FATAL_FAILURE(Show(app, main, "Main", main->field));
	TYPED_DIALOG *dialog = new TYPED_DIALOG(&heard);
	UIW_WINDOW *next = new UIW_WINDOW(14, 12, 40, 6);
	UIW_STRING *checked = new UIW_STRING(2, 1, 20, "", 40, STF_NO_FLAGS, WOF_BORDER, Note_Leaving);
	UIW_STRING *after = new UIW_STRING(2, 2, 20, "", 40, STF_NO_FLAGS, WOF_BORDER);
	*next + new UIW_BORDER + new UIW_TITLE("Next") + checked + after;
	dialog->next = next;
	dialog->nextField = checked;
	ASSERT_NO_FATAL_FAILURE(Show(app, dialog, "Dialog", dialog->field));
	left.clear();
	app.eventManager->Put(UI_EVENT(500));
	Kit_X_Type("12\r34\t5");
	app.Drain();
	EXPECT_EQ(heard.taken, "12");
	EXPECT_STREQ(checked->DataGet(), "34");
	EXPECT_STREQ(after->DataGet(), "5");
	EXPECT_EQ(left, std::vector<std::string>{"34"});
}
