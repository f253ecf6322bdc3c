// The message and settings windows, shown as real kit windows.
#include <gtest/gtest.h>

#include "graphics/drawlayr.h"
#include "graphics/laysetwn.h"
#include "kit/kit_test.h"
#include "kit/uiw_button.h"
#include "kit/uiw_icon.h"
#include "widgets/bcontrol.h"

namespace
{
// A window test that records every event the loop hands out.
class WINDOW_TEST : public ::testing::Test
{
protected:
	// A test skipped here does not run its body, so the bodies can use app without checking it for
	// null.
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = std::make_unique<KIT_TEST_APPLICATION>();
		// Notes each event type before the window manager handles it, so seen keeps the order of
		// delivery. Raw platform messages are left out, as the expected lists name only kit
		// events.
		app->Set_Dispatcher([this](const UI_EVENT &event) {
			if (event.type != E_MSWINDOWS)
				seen.push_back(event.type);
			return app->windowManager->Event(event);
		});
	}
	// Clears the record after the window has opened, so that seen holds only what the test itself
	// causes.
	void Show(UIW_WINDOW *window)
	{
		app->windowManager->Add(window);
		app->Drain();
		seen.clear();
	}
	void Click(UIW_WINDOW *window, const char *text)
	{
		// A failed ASSERT returns from this helper only; the calling test goes on to its own
		// checks.
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(window, text);
		ASSERT_NE(nullptr, object) << text;
		app->Click(object);
		app->Drain();
	}
	// Centring places a window in pixels at once.
	static int Cells_Wide(UIW_WINDOW *window)
	{
		// Both edges belong to the window, hence the + 1. The pixel width is then turned into
		// cells.
		return (window->relative.right - window->relative.left + 1) / UI_DISPLAY::CELL_WIDTH;
	}
	static const UIW_ICON *Icon(UIW_WINDOW *window)
	{
		for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
			if (std::string(child->ClassName()) == "UIW_ICON")
				return static_cast<UIW_ICON *>(child);
		return nullptr;
	}
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	std::vector<EVENT_TYPE> seen;
};

// Compares whole strings, so a trailing blank in a wrapped line has to be given as well.
bool Contains(const std::vector<std::string> &texts, const std::string &text)
{
	return std::find(texts.begin(), texts.end(), text) != texts.end();
}
}

TEST_F(WINDOW_TEST, WarningShowsItsMessageAndClosesOnOk)
{
	std::string message(30, 'x');
	WARNING_WINDOW *window = new WARNING_WINDOW(5, 5, message.c_str());
	// The window is ten cells wider than the message: 30 + 10. The wrapped warning further down
	// follows the same sum, 12 + 10 = 22.
	EXPECT_EQ(40, Cells_Wide(window));
	UI_WINDOW_OBJECT *ok = KIT_TEST_APPLICATION::Find_Text(window, "&OK");
	ASSERT_NE(nullptr, ok);
	EXPECT_EQ(15, ok->relative.left);
	Show(window);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_TRUE(Contains(texts, "Warning"));
	EXPECT_TRUE(Contains(texts, message));
	ASSERT_NE(nullptr, Icon(window));
	EXPECT_STREQ("WARN", Icon(window)->Icon_Name());
	Click(window, "&OK");
	EXPECT_TRUE(app->Windows().empty());

	// Characters drawn wider than a cell: the window is as wide as the drawn text, which
	// shows whole.
	std::string wide(30, 'm');
	window = new WARNING_WINDOW(5, 5, wide.c_str());
	Show(window);
	EXPECT_TRUE(Contains(KIT_TEST_APPLICATION::Drawn_Texts(window), wide));
	Click(window, "&OK");
}

TEST_F(WINDOW_TEST, WarningWithEventClosesThenPostsIt)
{
	WARNING_EVENT_WINDOW *window = new WARNING_EVENT_WINDOW(5, 5, "Property 7 does not exist.", 14149);
	Show(window);
	EXPECT_EQ("Warning", std::string(window->Title_Text()));
	Click(window, "&OK");
	// 10000 is the button's own event. The given event comes after S_CLOSE, so whoever handles it
	// acts when the warning has already been told to close.
	EXPECT_EQ((std::vector<EVENT_TYPE>{10000, S_CLOSE, 14149}), seen);
	EXPECT_TRUE(app->Windows().empty());
}

TEST_F(WINDOW_TEST, SaveQuestionAnswers)
{
	// Yes saves and the follow-up comes with the save (whoever saves posts it once the save
	// succeeded); No reads the work back and follows up (once what reading back said, if
	// anything, is answered: the kit's turn for it is not counted); Cancel, Escape and the
	// close box leave everything as it was.
	const struct
	{
		const char *button; // null: Escape; "": the close box
		// Escape arrives as the Cancel button's 10002, while the close box sends S_CLOSE alone.
		// For Yes, 10117 is not in the list because it travels inside the 10206 event.
		std::vector<EVENT_TYPE> posted;
		// Compared with rawCode of the 10206 event; 0 means that no save is expected and the check
		// is left out.
		RAW_CODE save_follow_up;
	} cases[] = {{"&Yes", {10000, S_CLOSE, 10206}, 10117}, {"&No", {10001, S_CLOSE, 12004, 10117}, 0},
		{"Cancel", {10002, S_CLOSE}, 0}, {nullptr, {10002, S_CLOSE}, 0}, {"", {S_CLOSE}, 0}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.button ? c.button : "Escape");
		SAVE_FILE_WINDOW *window = new SAVE_FILE_WINDOW(30, 5, "Save data before exiting?", 10117);
		Show(window);
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
		EXPECT_TRUE(Contains(texts, "Save File"));
		EXPECT_TRUE(Contains(texts, "Save data before exiting?"));
		EXPECT_TRUE(Contains(texts, "Cancel"));
		ASSERT_NE(nullptr, Icon(window));
		EXPECT_STREQ("WARN", Icon(window)->Icon_Name());
		// Starts at a value no case expects, so a save event that did not come fails the
		// comparison.
		RAW_CODE follow_up = -1;
		// Replaces the fixture's dispatcher to read the raw code as well, and to leave out
		// S_AFTER_BOXES, the kit's own turn.
		app->Set_Dispatcher([&](const UI_EVENT &event) {
			if (event.type != E_MSWINDOWS && event.type != S_AFTER_BOXES)
				seen.push_back(event.type);
			if (event.type == 10206)
				follow_up = event.rawCode;
			return app->windowManager->Event(event);
		});
		if (!c.button)
		{
			app->Key(KIT_KEY_ESCAPE, 0, nullptr, window);
			app->Drain();
		}
		else if (!*c.button)
		{
			KIT_TEST_APPLICATION::Say_Close_Asked(window);
			app->Drain();
		}
		else
			Click(window, c.button);
		EXPECT_EQ(c.posted, seen);
		if (c.save_follow_up)
			EXPECT_EQ(follow_up, c.save_follow_up);
		EXPECT_TRUE(app->Windows().empty());
		seen.clear();
	}
}

TEST_F(WINDOW_TEST, ASaveQuestionWaitedForAnswersAndPostsNothing)
{
	const struct
	{
		const char *button; // null: Escape
		EVENT_TYPE answer;
	} cases[] = {{"&Yes", DLG_YES}, {"&No", DLG_NO}, {"Cancel", DLG_CANCEL}, {nullptr, DLG_CANCEL}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.button ? c.button : "Escape");
		// Lives on the stack, unlike the windows that are handed to Show: Ask puts it up, waits
		// and returns the answer.
		SAVE_FILE_WINDOW question(30, 5, "Save well data before exiting?", 10117);
		std::vector<std::string> shown;
		// Ask does not return before it is answered, so the answer must come from this callback,
		// which runs while the window is up. The texts are copied here too, as the window is gone
		// afterwards.
		app->Set_Responder([&](UIW_WINDOW *window) {
			shown = KIT_TEST_APPLICATION::Texts(window);
			// The answer as the user gives it, once the window is up.
			if (c.button)
			{
				UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(window, c.button);
				EVENT_TYPE value = 0;
				// Asks the button for the event it stands for, so the test does not repeat the
				// numbers. The event is queued with the window as its target.
				button->Information(I_GET_VALUE, &value);
				UI_EVENT answer(value);
				answer.Set_Target(window);
				app->eventManager->Put(answer);
			}
			else
			{
				// Escape goes in as a raw key message, so turning it into DLG_CANCEL is left to
				// the window.
				UI_EVENT escape(E_MSWINDOWS);
				escape.message.message = WM_KEYDOWN;
				escape.message.wParam = VK_ESCAPE;
				escape.Set_Target(window);
				app->eventManager->Put(escape);
			}
		});
		EXPECT_EQ(question.Ask(), c.answer);
		EXPECT_TRUE(Contains(shown, "Save well data before exiting?"));
		// Lets anything still queued reach seen. Without it, a wrongly posted save, read-back or
		// follow-up event could be missed by the checks below.
		app->Drain();
		EXPECT_TRUE(std::find(seen.begin(), seen.end(), 10206) == seen.end());
		EXPECT_TRUE(std::find(seen.begin(), seen.end(), 12004) == seen.end());
		EXPECT_TRUE(std::find(seen.begin(), seen.end(), 10117) == seen.end());
		EXPECT_EQ(app->Unanswered(), 0);
		EXPECT_TRUE(app->Windows().empty());
		seen.clear();
	}
}

TEST_F(WINDOW_TEST, WrappedWarningShowsOneLinePerPrompt)
{
	// Each half is exactly 12 characters: "Import file " with its blank, and "is not found", which
	// leaves no room for one.
	WRAPPED_WARNING_WINDOW *window = new WRAPPED_WARNING_WINDOW(12, "Import file is not found");
	EXPECT_EQ(22, Cells_Wide(window));
	Show(window);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_TRUE(Contains(texts, "Import file "));
	EXPECT_TRUE(Contains(texts, "is not found"));
	Click(window, "&OK");
	EXPECT_TRUE(app->Windows().empty());
}

TEST_F(WINDOW_TEST, LayerSettingsOfTheBaseLayer)
{
	DRAWING_LAYER layer;
	UIW_WINDOW *window = static_cast<UIW_WINDOW *>(layer.Edit_Settings());
	ASSERT_NE(nullptr, window);
	EXPECT_EQ(52, Cells_Wide(window));
	Show(window);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_TRUE(Contains(texts, "Layer Settings"));
	EXPECT_TRUE(Contains(texts, "No additional settings for this overlay"));
	ASSERT_NE(nullptr, Icon(window));
	EXPECT_STREQ("INFO", Icon(window)->Icon_Name());
	Click(window, "&OK");
	EXPECT_TRUE(app->Windows().empty());
}

TEST_F(WINDOW_TEST, OutlineBoxSetsTheLayersFlagOnOk)
{
	// The window is given the address, so the variable has to outlive it. The value 1 makes the
	// box start selected.
	int outlines = 1;
	OUTLINE_SETTINGS_WINDOW *window = new OUTLINE_SETTINGS_WINDOW("River Layer Settings", &outlines);
	Show(window);
	EXPECT_EQ("River Layer Settings", std::string(window->Title_Text()));
	UIW_BUTTON *box = static_cast<UIW_BUTTON *>(KIT_TEST_APPLICATION::Find_Text(window, "Draw as outlines"));
	ASSERT_NE(nullptr, box);
	EXPECT_TRUE(box->woStatus & WOS_SELECTED);
	Click(window, "Draw as outlines");
	EXPECT_EQ(1, outlines); // only "&OK" takes the box
	Click(window, "&OK");
	EXPECT_EQ(0, outlines);
	EXPECT_TRUE(app->Windows().empty());

	// Closed another way, the flag stays.
	window = new OUTLINE_SETTINGS_WINDOW("CH Layer Settings", &outlines);
	Show(window);
	// The flag is 0 by now, so the box stands at 1 when the window closes; a close that took the
	// box would show.
	Click(window, "Draw as outlines");
	UI_EVENT close(S_CLOSE);
	close.Set_Target(window);
	app->eventManager->Put(close);
	app->Drain();
	EXPECT_TRUE(app->Windows().empty());
	EXPECT_EQ(0, outlines);
}

TEST_F(WINDOW_TEST, WaitPointerOnTheKitMouse)
{
	UI_DEVICE *mouse = Find_Device(E_MOUSE, app->eventManager);
	ASSERT_NE(nullptr, mouse);
	EXPECT_EQ(DM_VIEW, mouse->state);
	// Returns the state it replaced. The caller keeps it and hands it back to
	// MOUSE_PREVIOUS_STATE.
	EVENT_TYPE saved = MOUSE_WAIT(app->eventManager);
	EXPECT_EQ(DM_VIEW, saved);
	EXPECT_EQ(DM_WAIT, mouse->state);
	MOUSE_PREVIOUS_STATE(app->eventManager, saved);
	EXPECT_EQ(DM_VIEW, mouse->state);
}

TEST_F(WINDOW_TEST, WrappedPromptsGoOnePerRow)
{
	UIW_WINDOW *window = new UIW_WINDOW(0, 0, 30, 8);
	// "abc def" has 7 characters and the width is 6, so it breaks after the first word. Prompts
	// start at column 8 and row 1, and a word keeps a blank behind it where the width allows, even
	// the last: "def ".
	Add_Wrapped_Prompts(window, 6, "abc def");
	ASSERT_EQ(2, window->Count());
	EXPECT_EQ(8, window->First()->relative.left);
	EXPECT_EQ(1, window->First()->relative.top);
	EXPECT_EQ(2, window->Last()->relative.top);
	Show(window);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_TRUE(Contains(texts, "abc "));
	EXPECT_TRUE(Contains(texts, "def "));
}
