// The colour pick's sixteen swatches and its current colour, and the option group's
// selection counted from 1.
#include "dialogtest.h"

#include "kit/uiw_button.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_scroll.h"
#include "kit/uiw_string.h"
#include "platform/gdi.h"
#include "widgets/c_pick.h"
#include "widgets/optgroup.h"

namespace
{
class FORM : public UIW_WINDOW
{
public:
	FORM() : UIW_WINDOW(2, 2, 40, 10) { Add(new UIW_BORDER); }
};
} // namespace

TEST(ColorPick, HoldsTheSixteenColoursAsSwatchesInOrder)
{
	// The pick is built once in whole cells and once in tenths of a cell; its sizes grow tenfold,
	// while its contents stay the same.
	for (WOF_FLAGS flags : {WOF_BORDER, WOF_BORDER | WOF_MINICELL})
	{
		COLOR_PICK pick(1, 1, flags);
		int mini = (flags & WOF_MINICELL) != 0;
		EXPECT_EQ(pick.relative.Width(), mini ? 100 : 10);
		EXPECT_EQ(pick.relative.Height(), mini ? 40 : 4);
		ASSERT_EQ(pick.Count(), 16);
		int color = 0;
		// The running number is both the item's place in the list and the value and colour it must
		// carry.
		for (UI_WINDOW_OBJECT *item = pick.First(); item; item = item->Next(), ++color)
		{
			UIW_BUTTON *button = (UIW_BUTTON *)item;
			EXPECT_EQ(button->value, color);
			EXPECT_STREQ(button->DataGet(), "");
			EXPECT_EQ(button->relative.Width(), mini ? 40 : 4);
			ASSERT_NE(button->Picture(), nullptr);
			const GDI_BITMAP *swatch = button->Picture();
			// Two opposite corners are checked, so a swatch filled in part would be noticed.
			EXPECT_EQ(swatch->Pixel(0, 0), GDI_STANDARD_COLORS[color]);
			EXPECT_EQ(swatch->Pixel(swatch->Width() - 1, swatch->Height() - 1), GDI_STANDARD_COLORS[color]);
		}
		// The scroll bar is a support object, kept apart from the items, which is why Count is 16
		// and not 17.
		ASSERT_NE(pick.SupportFirst(), nullptr);
		EXPECT_EQ(pick.SupportFirst()->windowID[0], ID_SCROLL_BAR);
		EXPECT_EQ(((UIW_SCROLL_BAR *)pick.SupportFirst())->sbFlags, SBF_VERTICAL);
	}
}

TEST(ColorPick, SetAndGetTheColour)
{
	COLOR_PICK pick(1, 1);
	// 0 is also a real colour, so a caller who must tell the two apart has to ask Current.
	EXPECT_EQ(pick.Get_Color(), 0); // none current
	EXPECT_EQ(pick.Set_Color(15), pick.Last());
	EXPECT_EQ(pick.Current(), pick.Last());
	EXPECT_EQ(pick.Get_Color(), 15);
	EXPECT_EQ(pick.Set_Color(0), pick.First());
	EXPECT_EQ(pick.Get_Color(), 0);
	// A number that is no colour leaves the pick as it was.
	pick.Set_Color(9);
	// -1 and 16 are the values just outside the range 0 to 15.
	for (int wrong : {-1, 16, 255})
	{
		EXPECT_EQ(pick.Set_Color(wrong), nullptr) << wrong;
		EXPECT_EQ(pick.Get_Color(), 9);
	}
}

TEST(ColorPick, TheFieldShowsTheChosenColour)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	FORM *form = new FORM;
	COLOR_PICK *pick = new COLOR_PICK(2, 1);
	form->Add(pick);
	pick->Set_Color(12);
	app.windowManager->Add(form);
	app.Drain();
	// The colour was set before the window was shown, so the first painting must already use it.
	EXPECT_EQ(app.Screen_Pixel(pick, 8, 8), GDI_STANDARD_COLORS[12]);
	// Chosen from the list as the user does.
	pick->Choose(pick->Item(9));
	app.Drain();
	EXPECT_EQ(pick->Get_Color(), 9);
	EXPECT_EQ(app.Screen_Pixel(pick, 8, 8), GDI_STANDARD_COLORS[9]);
	EXPECT_STREQ(pick->DataGet(), "");
	// The items post nothing when chosen.
	EXPECT_EQ(app.eventManager->Count(), 0);
}

TEST(OptionGroup, TheSelectionCountsButtonsFromOne)
{
	OPTION_GROUP group(1, 1, 20, 5, "Options", WNF_AUTO_SELECT);
	UIW_BUTTON *buttons[3];
	for (int i = 0; i < 3; ++i)
	{
		buttons[i] = new UIW_BUTTON(1, 1 + i, 12, "choice", BTF_RADIO_BUTTON);
		group.Add(buttons[i]);
	}
	// No selection is reported as the number of buttons plus one, here 3 + 1.
	EXPECT_EQ(group.Get_Selection(), 4); // none selected
	// The flag is set on the button behind the group's back: the answer must come from the
	// buttons, not from a number the group remembers.
	buttons[1]->woStatus |= WOS_SELECTED;
	EXPECT_EQ(group.Get_Selection(), 2);
	// Selecting one button also has to clear the flag that was set by hand on the second.
	group.Set_Selection(1);
	EXPECT_TRUE(buttons[0]->woStatus & WOS_SELECTED);
	EXPECT_FALSE(buttons[1]->woStatus & WOS_SELECTED);
	EXPECT_FALSE(buttons[2]->woStatus & WOS_SELECTED);
	EXPECT_EQ(group.Get_Selection(), 1);
	group.Set_Selection(3);
	EXPECT_EQ(group.Get_Selection(), 3);
	// Past the last button nothing stays selected.
	group.Set_Selection(7);
	EXPECT_EQ(group.Get_Selection(), 4);
}

TEST(OptionGroup, PromptsAmongTheButtonsDoNotCountAndOnlyRadioButtonsAnswer)
{
	OPTION_GROUP group(1, 1, 20, 6, "Surface Options");
	UIW_BUTTON *ground = new UIW_BUTTON(1, 1, 12, "ground", BTF_RADIO_BUTTON);
	UIW_BUTTON *bottom = new UIW_BUTTON(1, 2, 12, "bottom of:", BTF_RADIO_BUTTON);
	UIW_PROMPT *layer = new UIW_PROMPT(14, 2, "Layer");
	UIW_BUTTON *check = new UIW_BUTTON(1, 3, 12, "check", BTF_CHECK_BOX);
	group + ground + bottom + layer + check;
	group.Set_Selection(2);
	EXPECT_TRUE(bottom->woStatus & WOS_SELECTED);
	EXPECT_FALSE(ground->woStatus & WOS_SELECTED);
	EXPECT_EQ(group.Get_Selection(), 2);
	// A selected check box is no option.
	group.Set_Selection(3);
	// The check box is the third button although the prompt stands before it, so prompts are
	// skipped in the count. It can be selected by number, but Get_Selection accepts radio buttons
	// alone and answers 3 + 1.
	EXPECT_TRUE(check->woStatus & WOS_SELECTED);
	EXPECT_EQ(group.Get_Selection(), 4);
}

TEST(OptionGroup, MiniCellGroupsCountWholeCellsForTheirSize)
{
	OPTION_GROUP mini(30, 40, 20, 5, "Import Options", WNF_NO_FLAGS, WOF_MINICELL);
	EXPECT_EQ(mini.relative.left, 30);
	EXPECT_EQ(mini.relative.top, 40);
	// The mini-cell size is added without the minus one that the whole-cell group below has: 20
	// cells are 200 tenths, so right is 230, not 229.
	EXPECT_EQ(mini.relative.right, 30 + 200);
	EXPECT_EQ(mini.relative.bottom, 40 + 50);
	OPTION_GROUP cells(3, 4, 20, 5, "Import Options");
	EXPECT_EQ(cells.relative.right, 3 + 20 - 1);
	EXPECT_EQ(cells.relative.bottom, 4 + 5 - 1);
}

TEST(OptionGroup, TheNextFieldKeyGoesToAnEntryFieldOfTheGroup)
{
	// Counts the key before passing every event on, so the field still behaves as a normal string
	// field.
	class FIELD : public UIW_STRING
	{
	public:
		int heard = 0;
		FIELD() : UIW_STRING(10, 2, 6, "") {}
		EVENT_TYPE Event(const UI_EVENT &event) override
		{
			heard += event.type == 1055;
			return UIW_STRING::Event(event);
		}
	};
	OPTION_GROUP group(1, 1, 20, 5, "Options");
	UIW_BUTTON *button = new UIW_BUTTON(1, 1, 8, "one", BTF_RADIO_BUTTON);
	FIELD *field = new FIELD;
	group + button + field;
	// The current object decides where the key goes. With the field current it is heard once; with
	// the button current the count must stay at 1.
	group.Current(field);
	group.Event(UI_EVENT(1055));
	EXPECT_EQ(field->heard, 1);
	group.Current(button);
	group.Event(UI_EVENT(1055));
	EXPECT_EQ(field->heard, 1);
}
