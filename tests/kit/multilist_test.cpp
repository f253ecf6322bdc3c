// Lists whose items are selected each on its own (WNF_SELECT_MULTIPLE), and prompts drawn
// in a colour number.
#include "kit/kit_test.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "kit/uiw_prompt.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Keeps, in order of arrival, the messages from 100 to 999 that reach the window and ends them
// here; the others go on to UIW_WINDOW. The item buttons below send 101 to 103, so a test can
// compare got with its clicks.
class LIST_FORM : public UIW_WINDOW
{
public:
	std::vector<EVENT_TYPE> got;
	LIST_FORM() : UIW_WINDOW(2, 2, 40, 10)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Form"));
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type >= 100 && event.type < 1000)
		{
			got.push_back(event.type);
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
};

// Reads the selection from the items' own status flags, not from the screen, in list order: {1, 0,
// 1} means the first and third items are marked.
std::vector<int> Marks(UIW_VT_LIST *list)
{
	std::vector<int> marks;
	for (UI_WINDOW_OBJECT *item = list->First(); item; item = item->Next())
		marks.push_back((item->woStatus & WOS_SELECTED) ? 1 : 0);
	return marks;
}
} // namespace

TEST(MultipleSelection, EachClickTurnsOneItemOnOrOff)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	LIST_FORM *form = new LIST_FORM;
	UIW_VT_LIST *list = new UIW_VT_LIST(2, 1, 20, 5, nullptr, WNF_SELECT_MULTIPLE);
	int value = 101;
	for (const char *text : {"Layer 1", "Layer 2", "Layer 3"})
		list->Add(new UIW_BUTTON(0, 0, 20, text, BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, value++));
	*form + list;
	app.windowManager->Add(form);
	app.Drain();
	// Aims at the middle of the item's line and drains, so the click is handled before the marks
	// are read.
	auto click = [&](int index) {
		app.Click(list, 10, list->Item_Top(index) + list->Item_Height(index) / 2);
		app.Drain();
	};
	click(0);
	click(2);
	EXPECT_EQ(Marks(list), (std::vector<int>{1, 0, 1}));
	EXPECT_EQ(list->Current(), list->Item(2));
	click(0);
	EXPECT_EQ(Marks(list), (std::vector<int>{0, 0, 1}));
	// Every choice is still a choice of the item.
	EXPECT_EQ(form->got, (std::vector<EVENT_TYPE>{101, 103, 101}));

	// The lines show the items' marks, also after the program set them.
	list->Item(1)->woStatus |= WOS_SELECTED;
	// The flag was written directly, without a click, so the list is refreshed and drained before
	// its pixels are read.
	list->Native_Refresh();
	app.Drain();
	auto shade = [&](int index) { return app.Screen_Pixel(list, 4, list->Item_Top(index) + list->Item_Height(index) / 2); };
	// Item 1 was marked by the program, item 2 by a click, and item 0 is unmarked. Comparing the
	// lines with each other needs no fixed highlight colour.
	EXPECT_EQ(shade(1), shade(2));
	EXPECT_NE(shade(0), shade(2));

	// Moving through the list with the keys leaves the marks alone.
	app.Key(KIT_KEY_UP);
	app.Drain();
	EXPECT_EQ(Marks(list), (std::vector<int>{0, 1, 1}));
	EXPECT_EQ(shade(1), shade(2));
}

TEST(MultipleSelection, APlainListStillSelectsOneItem)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	LIST_FORM *form = new LIST_FORM;
	UIW_VT_LIST *list = new UIW_VT_LIST(2, 1, 20, 5);
	for (const char *text : {"a", "b", "c"})
		list->Add(new UIW_BUTTON(0, 0, 20, text, BTF_NO_3D));
	*form + list;
	app.windowManager->Add(form);
	app.Drain();
	// The second click must take the mark from item 0; the multiple list above would end at {1, 0,
	// 1}.
	for (int index : {0, 2})
	{
		app.Click(list, 10, list->Item_Top(index) + list->Item_Height(index) / 2);
		app.Drain();
	}
	EXPECT_EQ(Marks(list), (std::vector<int>{0, 0, 1}));
}

TEST(PromptColours, APromptIsDrawnInItsPaletteColour)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	LIST_FORM *form = new LIST_FORM;
	UIW_PROMPT *prompt = new UIW_PROMPT(2, 2, "MMMMMMMM");
	*form + prompt;
	app.windowManager->Add(form);
	app.Drain();
	// Counts pixels of exactly this colour in columns 2 to 11 and the middle half of the height: a
	// height of 16 gives rows 4 to 11.
	auto inked = [&](GDI_COLOR colour) {
		// The first letter is enough.
		int count = 0;
		int height = prompt->trueRegion.Height();
		for (int y = height / 4; y < height * 3 / 4; ++y)
			for (int x = 2; x < 12; ++x)
				count += app.Screen_Pixel(prompt, x, y) == colour;
		return count;
	};
	EXPECT_GT(inked(Gdi_Standard_Color(0)), 0);
	prompt->palette.colorForeground = 4;
	prompt->Native_Update();
	app.Drain();
	// No pixel of the old colour may be left, so drawing the new text beside or over remains of
	// the old fails.
	EXPECT_EQ(inked(Gdi_Standard_Color(0)), 0);
	EXPECT_GT(inked(Gdi_Standard_Color(4)), 0);
}
