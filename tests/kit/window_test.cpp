/*
 * Drives the window manager through a running application and checks window order, event routing,
 * pixel regions, raw messages, painting and resizing. A typical test builds windows in character
 * cells, hands them to the manager with Add, calls Drain so that queued work is done, and then
 * reads regions, logs or pixels. RECORDING_WINDOW logs the events that reach it and can claim one
 * event type, while PAINTED fills itself with known colours that pixel checks can look for. The
 * fixture WindowTest makes a fresh application for each test and skips when there is no display.
 * The attachment arithmetic is also checked by a plain test that needs no application.
 */
#include "kit/kit_test.h"
#include "kit/ui_native.h"
#include "kit/ui_geo.h"
#include "kit/ui_sbar.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"
#include "platform/gdi.h"

#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A window that remembers what reached it and answers program events it knows.
class RECORDING_WINDOW : public UIW_WINDOW
{
public:
	// Types only, in order of arrival. Raw window system messages are kept apart in raw, so
	// Saw(E_MSWINDOWS) is 0 whatever came in.
	std::vector<EVENT_TYPE> seen;
	// Whole copies, since the tests look at the target, wParam, lParam and key of these messages.
	std::vector<UI_EVENT> raw;
	// The one event type this window claims; 0 claims none.
	EVENT_TYPE handles;
	RECORDING_WINDOW(int left, int top, int width, int height, EVENT_TYPE handles_ = 0)
		: UIW_WINDOW(left, top, width, height), handles(handles_)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Recorder"));
	}
	// Logs first and answers afterwards, so an event the window passes on is counted too. A window
	// made with 10000 logs 10103 and gives it to UIW_WINDOW::Event, but answers 10000 itself and
	// the base class never gets it.
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type == E_MSWINDOWS)
			raw.push_back(event);
		else if (event.type > 0 || event.type == S_CURRENT || event.type == S_NON_CURRENT)
			seen.push_back(event.type);
		if (handles && event.type == handles)
		{
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
	int Saw(EVENT_TYPE type) const
	{
		int count = 0;
		for (EVENT_TYPE t : seen)
			count += t == type;
		return count;
	}
};

// An owner-drawn object with a native window of its own, as the map view is built.
class PAINTED : public UI_WINDOW_OBJECT
{
public:
	int draws = 0;
	PAINTED(int left, int top, int width, int height) : UI_WINDOW_OBJECT(left, top, width, height)
	{
		woStatus |= WOS_OWNERDRAW;
	}
	// The base class handles S_CREATE before the object registers itself, and its answer is
	// returned unchanged.
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		EVENT_TYPE ccode = UI_WINDOW_OBJECT::Event(event);
		if (event.type == S_CREATE)
			RegisterObject("PAINTED");
		return ccode;
	}
	// The fill comes first because the red line lies on the top row of the same region; drawn the
	// other way round, the blue would cover it. A pixel at (5, 5) is therefore blue and one at (5,
	// 0) red.
	EVENT_TYPE DrawItem(const UI_EVENT &, EVENT_TYPE) override
	{
		++draws;
		UI_PALETTE blue;
		blue.colorForeground = LIGHTBLUE;
		display->Rectangle(screenID, trueRegion, &blue, 0, 1);
		UI_PALETTE red;
		red.colorForeground = LIGHTRED;
		display->Line(screenID, trueRegion.left, trueRegion.top, trueRegion.right, trueRegion.top, &red);
		return 1;
	}
};

class WindowTest : public ::testing::Test
{
protected:
	// The skip returns from here before app is set, and GoogleTest still runs TearDown after it,
	// which is why app starts as null and is tested there.
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
	}
	void TearDown() override
	{
		if (app)
		{
			EXPECT_EQ(app->Unanswered(), 0);
		}
		delete app;
	}
	KIT_TEST_APPLICATION *app = nullptr;
};

TEST_F(WindowTest, AddedWindowsShowInFrontAndRegionsTurnIntoPixels)
{
	RECORDING_WINDOW *first = new RECORDING_WINDOW(0, 0, 40, 10);
	RECORDING_WINDOW *second = new RECORDING_WINDOW(2, 2, 20, 5);
	UIW_PROMPT *prompt = new UIW_PROMPT(2, 1, "Hello");
	second->Add(prompt);
	app->windowManager->Add(first);
	app->windowManager->Add(second);
	app->Drain();
	EXPECT_EQ(app->Windows(), (std::vector<UIW_WINDOW *>{second, first}));
	EXPECT_TRUE(second->woStatus & WOS_CURRENT);
	EXPECT_FALSE(first->woStatus & WOS_CURRENT);
	EXPECT_EQ(first->Saw(S_NON_CURRENT), 1);
	// 20 by 5 cells at column 2, line 2 of the screen.
	EXPECT_EQ(second->relative.left, 16);
	EXPECT_EQ(second->relative.top, 48);
	// A cell is 8 pixels wide and 24 high, and a region includes its last pixel. relative places
	// the window on the screen, whereas trueRegion counts from the window's own corner, so the
	// right edge is 20 * 8 - 1 = 159 and the bottom 5 * 24 - 1 = 119.
	EXPECT_EQ(second->trueRegion.right, 159);
	EXPECT_EQ(second->trueRegion.bottom, 119);
	// Inside the 3-pixel border: column 2, line 1 of the client area.
	EXPECT_EQ(prompt->trueRegion.left, 3 + 16);
	EXPECT_EQ(prompt->trueRegion.top, 3 + 24);
	ASSERT_NE(prompt->Native_Widget(), nullptr);
	EXPECT_STREQ(prompt->Native_Widget()->label(), "Hello");
	EXPECT_STREQ(second->Title_Text(), "Recorder");
	// Adding a shown window again only brings it forward.
	app->windowManager->Add(first);
	EXPECT_EQ(app->windowManager->First(), first);
	EXPECT_EQ(app->windowManager->Count(), 2);
}

TEST_F(WindowTest, ClosingTakesTheWindowAwayAndTheLastOneEndsWithNoObject)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 20, 5);
	app->windowManager->Add(window);
	app->Drain();
	EXPECT_EQ(app->windowManager->Event(UI_EVENT(L_EXIT)), L_EXIT);
	EXPECT_EQ(app->windowManager->Event(UI_EVENT(S_CLOSE)), S_NO_OBJECT);
	EXPECT_EQ(app->windowManager->Count(), 0);
	// With no window left, even a program event is answered with S_NO_OBJECT. While a window is
	// open, an event that nobody claims gives S_UNKNOWN instead.
	EXPECT_EQ(app->windowManager->Event(UI_EVENT(10400)), S_NO_OBJECT);
}

TEST_F(WindowTest, TheWindowSystemsCloseButtonClosesThroughTheQueue)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 20, 5);
	app->windowManager->Add(window);
	app->Drain();
	// What the window system's close button does: the window's callback.
	Fl_Window *fl = nullptr;
	// Finds the native window by its title among those FLTK is showing. A label may be null, which
	// strcmp must not be given, so an empty string stands in for it.
	for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
		if (std::strcmp(w->label() ? w->label() : "", "Recorder") == 0)
			fl = w;
	ASSERT_NE(fl, nullptr);
	fl->do_callback();
	app->Drain();
	EXPECT_EQ(app->windowManager->Count(), 0);
	EXPECT_EQ(app->Last_Answer(), S_NO_OBJECT);
}

TEST_F(WindowTest, ProgramEventsGoFrontToBackUntilOneIsHandled)
{
	// The window added last lies in front. 10103 thus passes through front to reach back, while
	// 10000 stops at front and back never sees it.
	RECORDING_WINDOW *back = new RECORDING_WINDOW(0, 0, 20, 5, 10103);
	RECORDING_WINDOW *front = new RECORDING_WINDOW(0, 0, 20, 5, 10000);
	app->windowManager->Add(back);
	app->windowManager->Add(front);
	app->Drain();
	app->eventManager->Put(UI_EVENT(10103));
	app->eventManager->Put(UI_EVENT(10000));
	app->eventManager->Put(UI_EVENT(31999)); // nobody's
	app->Drain();
	EXPECT_EQ(front->Saw(10103), 1);
	EXPECT_EQ(back->Saw(10103), 1);
	EXPECT_EQ(front->Saw(10000), 1);
	EXPECT_EQ(back->Saw(10000), 0);
	EXPECT_EQ(back->Saw(31999), 1);
	EXPECT_EQ(app->Answers(), (std::vector<EVENT_TYPE>{10103, 10000, S_UNKNOWN}));

	// An event for a window goes only there; one for a window that is gone goes nowhere.
	UI_EVENT mine(10000);
	mine.Set_Target(back);
	app->eventManager->Put(mine);
	app->Drain();
	// back does not claim 10000, yet the event reaches it and front's count stays at 1: a target
	// replaces the front to back search.
	EXPECT_EQ(back->Saw(10000), 1);
	EXPECT_EQ(front->Saw(10000), 1);
	UI_EVENT orphan(10103);
	// The target is set while front is still open, so the event outlives its window. back would
	// claim 10103, and its unchanged count shows that such an event does not fall back to the
	// usual search.
	orphan.Set_Target(front);
	app->windowManager->Event(UI_EVENT(S_CLOSE)); // closes the front window
	EXPECT_EQ(app->windowManager->Event(orphan), S_UNKNOWN);
	EXPECT_EQ(back->Saw(10103), 1);
}

TEST_F(WindowTest, ASendMessageButtonPutsItsValueForItsWindow)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 30, 6, 10000);
	UIW_BUTTON *ok = new UIW_BUTTON(2, 2, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, 10000);
	window->Add(ok);
	// This window claims the same value. If the button's event took the front to back route, it
	// would end here and window would never see it.
	RECORDING_WINDOW *other = new RECORDING_WINDOW(0, 0, 20, 5, 10000);
	app->windowManager->Add(window);
	app->windowManager->Add(other); // in front: the button's event still reaches its own window
	app->Drain();
	app->Click(ok);
	app->Drain();
	EXPECT_EQ(window->Saw(10000), 1);
	EXPECT_EQ(other->Saw(10000), 0);
	// The press came as raw messages for the button, then the control's own message.
	std::vector<unsigned> messages;
	// A window's log also holds the messages meant for its children, so they are picked out by
	// target.
	for (const UI_EVENT &event : window->raw)
		if (event.Target() == ok)
			messages.push_back(event.message.message);
	EXPECT_EQ(messages, (std::vector<unsigned>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_COMMAND}));
}

TEST_F(WindowTest, RawMouseMessagesCarryButtonsKeysAndTheClientPosition)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 30, 6);
	app->windowManager->Add(window);
	app->Drain();
	// Drops what showing the window logged, leaving the mouse messages as the last entries.
	window->raw.clear();
	app->Press(window, 50, 40);
	app->Move(window, 60, 41, 1);
	app->Release(window, 60, 41);
	app->Drain();
	// The indices below count back from the end in unsigned arithmetic, so fewer than three
	// entries would wrap round and read outside the vector.
	ASSERT_GE(window->raw.size(), 3u);
	const UI_EVENT &down = window->raw[window->raw.size() - 3];
	const UI_EVENT &move = window->raw[window->raw.size() - 2];
	const UI_EVENT &up = window->raw[window->raw.size() - 1];
	EXPECT_EQ(down.message.message, (unsigned)WM_LBUTTONDOWN);
	EXPECT_EQ(down.message.wParam, (uintptr_t)MK_LBUTTON);
	// Measured from the client area, three pixels inside the window.
	EXPECT_EQ(down.message.lParam & 0xFFFF, 47);
	// lParam packs x in its low 16 bits and y in the next 16. The press at (50, 40) in the window
	// gives 50 - 3 = 47 and 40 - 3 = 37, while position keeps the window's own 50.
	EXPECT_EQ((down.message.lParam >> 16) & 0xFFFF, 37);
	EXPECT_EQ(down.position.column, 50);
	EXPECT_EQ(move.message.message, (unsigned)WM_MOUSEMOVE);
	EXPECT_EQ(move.message.wParam, (uintptr_t)MK_LBUTTON);
	EXPECT_EQ(up.message.message, (unsigned)WM_LBUTTONUP);
	// The flags tell which buttons are down after the event, so the release no longer carries
	// MK_LBUTTON.
	EXPECT_EQ(up.message.wParam, 0u);
	EXPECT_EQ(down.message.hwnd, window->Own_Native());
}

TEST_F(WindowTest, KeysComeAsKeyDownWithScanCodeAndExtendedBitThenTheCharacter)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 30, 6);
	app->windowManager->Add(window);
	app->Drain();
	// The character '.' has code 46, which is also the virtual key of Delete, and '-' has 45, that
	// of Insert. A character code used as a key code would turn typing into editing keys, hence
	// the 190 and 189 expected here. Delete and the keypad point share key 46 and scan code 83,
	// and differ in the extended bit.
	struct
	{
		int fltkKey;
		const char *text;
		unsigned vk;
		int scan;
		int extended;
		// 0 means that no WM_CHAR may follow the key.
		int character;
	} cases[] = {
		{KIT_KEY_F + 10, "", 121, 68, 0, 0},
		{KIT_KEY_F + 3, "", 114, 61, 0, 0},
		{KIT_KEY_DELETE, "", 46, 83, 1, 0},
		{KIT_KEY_KEYPAD + '.', ".", 46, 83, 0, '.'},
		{'.', ".", 190, 52, 0, '.'}, // not Delete
		{'-', "-", 189, 12, 0, '-'}, // not Insert
		{'a', "a", 'A', 30, 0, 'a'},
		{KIT_KEY_ESCAPE, "\x1b", 27, 1, 0, 27},
	};
	for (const auto &c : cases)
	{
		window->raw.clear();
		app->Key(c.fltkKey, 0, c.text, window);
		app->Drain();
		std::vector<const UI_EVENT *> downs, chars;
		for (const UI_EVENT &event : window->raw)
		{
			if (event.message.message == WM_KEYDOWN)
				downs.push_back(&event);
			if (event.message.message == WM_CHAR)
				chars.push_back(&event);
		}
		ASSERT_EQ(downs.size(), 1u) << c.fltkKey;
		EXPECT_EQ(downs[0]->message.wParam, c.vk) << c.fltkKey;
		EXPECT_EQ(downs[0]->key.value, (int)c.vk) << c.fltkKey;
		// Bits 16 to 23 of lParam hold the scan code, and bit 24 marks an extended key.
		EXPECT_EQ((downs[0]->message.lParam >> 16) & 0xFF, c.scan) << c.fltkKey;
		EXPECT_EQ((downs[0]->message.lParam >> 24) & 1, c.extended) << c.fltkKey;
		ASSERT_EQ(chars.size(), c.character ? 1u : 0u) << c.fltkKey;
		if (c.character)
		{
			// In WM_CHAR key.value is the character, in WM_KEYDOWN the virtual key: 'a' gives 65
			// first and then 97.
			EXPECT_EQ(chars[0]->key.value, c.character);
		}
	}
	// Alt makes the system messages.
	window->raw.clear();
	app->Key('x', KIT_STATE_ALT, "x", window);
	app->Drain();
	ASSERT_FALSE(window->raw.empty());
	EXPECT_EQ(app->windowManager->Count(), 1); // Esc closed nothing
	EXPECT_EQ(window->raw[0].message.message, (unsigned)WM_SYSKEYDOWN);
	EXPECT_EQ(window->raw[0].key.shiftState & S_ALT, S_ALT);
}

TEST_F(WindowTest, OwnerDrawnObjectsPaintTheirOwnNativeWindowThatReachesTheScreen)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 40, 10);
	PAINTED *painted = new PAINTED(2, 1, 10, 3);
	window->Add(painted);
	app->windowManager->Add(window);
	app->Drain();
	EXPECT_GE(painted->draws, 1);
	// Its own native window: its region counts from its own corner.
	ASSERT_NE(painted->Own_Native(), nullptr);
	EXPECT_EQ(painted->screenID, painted->Own_Native());
	EXPECT_EQ(painted->trueRegion.left, 0);
	EXPECT_EQ(painted->trueRegion.top, 0);
	// 10 by 3 cells make 80 by 72 pixels, so the last column is 79 and the last row 71.
	EXPECT_EQ(painted->trueRegion.right, 79);
	EXPECT_EQ(painted->trueRegion.bottom, 71);
	EXPECT_EQ(app->Pixel(painted, 5, 5), 0x0000FFu);
	EXPECT_EQ(app->Pixel(painted, 5, 0), 0xFF0000u);
	EXPECT_EQ(app->Screen_Pixel(painted, 5, 5), 0x0000FFu);
	EXPECT_EQ(app->Screen_Pixel(painted, 5, 0), 0xFF0000u);
	// The window around it is painted in its own colour.
	EXPECT_EQ(app->Screen_Pixel(window, 10, 100), 0xC0C0C0u);
	int before = painted->draws;
	// Sent straight to the object with no Drain after it: the redraw happens within the call, and
	// exactly once.
	painted->Event(UI_EVENT(S_REDISPLAY));
	EXPECT_EQ(painted->draws, before + 1);
}

TEST_F(WindowTest, AttachmentsKeepChildrenOnTheClientEdgesWhenTheWindowIsResized)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 80, 20);
	PAINTED *map = new PAINTED(16, 20, 40, 40);
	UI_GEOMETRY_MANAGER *geometry = new UI_GEOMETRY_MANAGER;
	window->Add(geometry);
	window->Add(map);
	// With ATCF_STRETCH an attachment moves just its own edge, so these four together fix the
	// whole region and the cell position given to the constructor no longer matters.
	geometry->Add(new UI_ATTACHMENT(map, nullptr, ATCF_TOP | ATCF_STRETCH, 0));
	geometry->Add(new UI_ATTACHMENT(map, nullptr, ATCF_RIGHT | ATCF_STRETCH, 0));
	geometry->Add(new UI_ATTACHMENT(map, nullptr, ATCF_BOTTOM | ATCF_STRETCH, 25));
	geometry->Add(new UI_ATTACHMENT(map, nullptr, ATCF_LEFT | ATCF_STRETCH, 165));
	app->windowManager->Add(window);
	app->Drain();
	// The client area of a 640 by 480 window inside its border: 634 by 474.
	EXPECT_EQ(window->clientRegion.Width(), 634);
	EXPECT_EQ(window->clientRegion.Height(), 474);
	EXPECT_EQ(map->relative.left, 165);
	EXPECT_EQ(map->relative.top, 0);
	EXPECT_EQ(map->relative.right, 633);
	EXPECT_EQ(map->relative.bottom, 473 - 25);
	// The map has its own native window, so its trueRegion starts at 0 and ends at 633 - 165 =
	// 468.
	EXPECT_EQ(map->trueRegion.right, 633 - 165);

	// The user makes the window larger: the map follows.
	UI_EVENT size(E_MSWINDOWS);
	size.message.message = WM_SIZE;
	size.message.wParam = SIZE_RESTORED;
	// Height goes in the high 16 bits and width in the low ones. The size is taken as that of the
	// whole window, so the client area becomes 800 - 6 = 794 by 600 - 6 = 594.
	size.message.lParam = (600 << 16) | 800;
	size.Set_Target(window);
	app->eventManager->Put(size);
	app->Drain();
	EXPECT_EQ(window->clientRegion.Width(), 794);
	EXPECT_EQ(map->relative.right, 793);
	EXPECT_EQ(map->relative.bottom, 593 - 25);
	// Before the resize the map was 469 by 449 pixels, so this point lies in the part it gained
	// and is blue only if the map was painted again at its new size.
	EXPECT_EQ(app->Pixel(map, 600, 500), 0x0000FFu);
}

TEST(Attachments, SidesMoveOrStretchAgainstTheClientOrAnotherObject)
{
	UI_WINDOW_OBJECT reference(0, 0, 1, 1), object(0, 0, 1, 1);
	UI_REGION place;
	place.left = 100;
	place.top = 50;
	place.right = 199;
	place.bottom = 69;
	reference.Set_Pixel_Region(place);
	// Edges are inclusive. In a client 300 wide, ATCF_RIGHT with offset 5 puts the right edge at
	// 299 - 5 = 294, and the object, 10 wide, starts at 285. With ATCF_OPPOSITE the object goes
	// beyond the far edge of the reference: 199 + 1 + 4 = 204. Stretching the left edge to 10
	// would pass the right edge at 9, so the right edge is pushed to 10.
	struct
	{
		ATCF_FLAGS flags;
		int offset;
		int useReference;
		int left, top, right, bottom;
	} cases[] = {
		{ATCF_LEFT, 10, 0, 10, 0, 19, 9},                            // moves
		{ATCF_LEFT | ATCF_STRETCH, 10, 0, 10, 0, 10, 9},             // only the left edge (kept one wide)
		{ATCF_RIGHT, 5, 0, 285, 0, 294, 9},                          // 300 wide client
		{ATCF_BOTTOM | ATCF_STRETCH, 25, 0, 0, 0, 9, 174},            // 200 high client
		{ATCF_LEFT | ATCF_OPPOSITE, 4, 1, 204, 0, 213, 9},           // right of the reference
		{ATCF_TOP | ATCF_OPPOSITE, 0, 1, 0, 70, 9, 79},              // below the reference
		{ATCF_RIGHT | ATCF_OPPOSITE, 2, 1, 88, 0, 97, 9},            // left of the reference
	};
	for (const auto &c : cases)
	{
		// Apply changes the object in place, so each case has to start again from the same 10 by
		// 10 square.
		UI_REGION start;
		start.left = 0;
		start.top = 0;
		start.right = 9;
		start.bottom = 9;
		object.Set_Pixel_Region(start);
		UI_ATTACHMENT(&object, c.useReference ? &reference : nullptr, c.flags, c.offset).Apply(300, 200);
		EXPECT_EQ(object.relative.left, c.left) << c.flags;
		EXPECT_EQ(object.relative.top, c.top) << c.flags;
		EXPECT_EQ(object.relative.right, c.right) << c.flags;
		EXPECT_EQ(object.relative.bottom, c.bottom) << c.flags;
	}
	// A constraint on an object that is gone does nothing.
	UI_WINDOW_OBJECT *gone = new UI_WINDOW_OBJECT(0, 0, 1, 1);
	// Made while the object still exists, so the attachment has to learn of the deletion by
	// itself; Valid reports it.
	UI_ATTACHMENT dangling(gone, nullptr, ATCF_LEFT, 3);
	delete gone;
	EXPECT_FALSE(dangling.Valid());
	dangling.Apply(300, 200);
}

TEST_F(WindowTest, StatusBarLiesAlongTheBottomAndChildrenCanComeAndGoWhileShown)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 40, 10);
	UIW_STATUS_BAR *bar = new UIW_STATUS_BAR(6, WOF_BORDER | WOF_MINICELL);
	UIW_STRING *text = new UIW_STRING(0, 0, 30, "Ready", 100, STF_NO_FLAGS, WOF_BORDER | WOF_NON_SELECTABLE);
	bar->Add(text);
	window->Add(bar);
	app->windowManager->Add(window);
	app->Drain();
	EXPECT_EQ(bar->trueRegion.bottom, window->clientRegion.bottom);
	EXPECT_EQ(bar->trueRegion.left, window->clientRegion.left);
	EXPECT_EQ(bar->trueRegion.right, window->clientRegion.right);
	EXPECT_GE(bar->trueRegion.Height(), app->display->TextHeight("H") + 6);
	ASSERT_NE(text->Native_Widget(), nullptr);
	EXPECT_STREQ(((Fl_Input *)text->Native_Widget())->value(), "Ready");
	EXPECT_TRUE(text->trueRegion.top >= bar->trueRegion.top);
	// Taken out while shown: its widget goes; put back: it comes again.
	bar->Subtract(text);
	EXPECT_EQ(text->Native_Widget(), nullptr);
	// There is no native widget at this moment, so the field must keep the text itself and pass it
	// to the widget that the next Add makes.
	text->DataSet("Again");
	bar->Add(text);
	ASSERT_NE(text->Native_Widget(), nullptr);
	EXPECT_STREQ(((Fl_Input *)text->Native_Widget())->value(), "Again");
	EXPECT_STREQ(text->DataGet(), "Again");
}

TEST_F(WindowTest, CenteredWindowsSitInTheMiddleOfTheScreen)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(5, 5, 40, 6);
	app->windowManager->Center(window);
	app->windowManager->Add(window);
	app->Drain();
	int width, height;
	Native_Screen_Size(width, height);
	// 40 by 6 cells are 320 by 144 pixels. The position (5, 5) given to the constructor is
	// replaced.
	EXPECT_EQ(window->relative.left, (width - 320) / 2);
	EXPECT_EQ(window->relative.top, (height - 144) / 2);
}

// A window sized anew in cells has the same size whether it was still in cells, already in
// pixels, or on the screen; a prompt added at its new far edge is drawn.
TEST_F(WindowTest, AWindowResizedInCellsHasTheirSizeWhateverItWentThrough)
{
	enum STAGE
	{
		IN_CELLS,
		IN_PIXELS,
		SHOWN
	};
	int screen_width = 0, screen_height = 0;
	Native_Screen_Size(screen_width, screen_height);
	for (STAGE stage : {IN_CELLS, IN_PIXELS, SHOWN})
	{
		RECORDING_WINDOW *window = new RECORDING_WINDOW(5, 5, 20, 4);
		// IN_PIXELS is reached by centering alone, SHOWN by centering and then adding.
		if (stage != IN_CELLS)
			app->windowManager->Center(window);
		if (stage == SHOWN)
		{
			app->windowManager->Add(window);
			app->Drain();
		}
		app->windowManager->Resize(window, 50, 8);
		window->Add(new UIW_PROMPT(30, 5, "Far corner"));
		app->windowManager->Add(window);
		app->Drain();
		EXPECT_EQ(window->relative.Width(), 400) << stage;
		EXPECT_EQ(window->relative.Height(), 192) << stage;
		// Centre is expected for IN_CELLS too, where Center was never called, so Resize has to
		// centre the window itself.
		EXPECT_EQ(window->relative.left, (screen_width - 400) / 2) << stage;
		ASSERT_NE(window->Own_Native(), nullptr);
		EXPECT_EQ(window->Own_Native()->window->w(), 400) << stage;
		EXPECT_EQ(window->Own_Native()->window->h(), 192) << stage;
		EXPECT_EQ(KIT_TEST_APPLICATION::Drawn_Texts(window), std::vector<std::string>{"Far corner"}) << stage;
		// The application is shared by the three stages. Subtract comes before delete so that the
		// manager no longer holds the window when it goes.
		app->windowManager->Subtract(window);
		delete window;
	}
}

TEST_F(WindowTest, DeletingTheCurrentChildLeavesTheWindowWithoutOne)
{
	RECORDING_WINDOW *window = new RECORDING_WINDOW(0, 0, 30, 6);
	UIW_STRING *field = new UIW_STRING(2, 1, 10, "x", 20);
	window->Add(field);
	app->windowManager->Add(window);
	app->Drain();
	app->Focus(field);
	UI_EVENT focus(E_MSWINDOWS);
	focus.message.message = WM_SETFOCUS;
	focus.Set_Target(field);
	// Given to the manager directly rather than queued, so the window's current child is set by
	// the time the call returns.
	app->windowManager->Event(focus);
	EXPECT_EQ(window->Current(), field);
	delete field;
	EXPECT_EQ(window->Current(), nullptr);
	// Routes one more event through the window after the deletion, which must work without the
	// child that was current.
	EXPECT_EQ(app->windowManager->Event(UI_EVENT(10103)), S_UNKNOWN);
	// The border and title added by the constructor are not counted, so the field was the only
	// child in this number.
	EXPECT_EQ(window->Count(), 0);
}
