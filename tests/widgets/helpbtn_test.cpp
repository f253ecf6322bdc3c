/*
 * Drives buttons and entry fields through direct events, simulated clicks and pointer moves, then
 * checks their state, their texts and the events they post. Tests that need a screen build a
 * KIT_TEST_APPLICATION, add a window and drain the queue, so that layout and pending events are
 * settled before the first expectation. Help requests end in a TOPICS object, which registers
 * itself as the kit's global help system. Hints end in a HELP_BAR that sits in the outer window,
 * and posted events end in a RECORDING_MAIN.
 */
#include "dialogtest.h"

#include "kit/ui_hlp.h"
#include "widgets/basedlg.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"
#include "widgets/hinttab.h"

namespace
{
// Help topics shown by the kit's help system.
class TOPICS : public UI_HELP_SYSTEM
{
public:
	std::vector<UI_HELP_CONTEXT> shown;
	// The static pointer lets widgets find this object without being handed it. The destructor
	// clears it, so later tests do not reach an object that has left the stack.
	TOPICS() : UI_HELP_SYSTEM("no such help file") { UI_WINDOW_OBJECT::helpSystem = this; }
	~TOPICS() override { UI_WINDOW_OBJECT::helpSystem = nullptr; }
	void DisplayHelp(UI_WINDOW_MANAGER *, UI_HELP_CONTEXT context) override { shown.push_back(context); }
};
} // namespace

TEST(HelpButtons, ToolStatePressAndRelease)
{
	MENU_BUTTON tool(0, 0, 60, "Zoom");
	EXPECT_EQ(tool.Tool_State(), 1);
	tool.Press();
	EXPECT_EQ(tool.Tool_State(), -1);
	EXPECT_TRUE(tool.Shown_Down());
	// A second press must not toggle the tool up again: the state stays -1 until Release.
	tool.Press();
	EXPECT_EQ(tool.Tool_State(), -1);
	tool.Release();
	EXPECT_EQ(tool.Tool_State(), 1);
	EXPECT_FALSE(tool.Shown_Down());
	// With BTF_NO_FLAGS the tool state reads 0 instead of 1 or -1. Release comes before any press
	// here to show that it does not set WOS_SELECTED by itself.
	HELP_BUTTON plain(0, 0, 10, "Box", BTF_NO_FLAGS);
	plain.Release();
	EXPECT_EQ(plain.woStatus & WOS_SELECTED, 0u);
	EXPECT_EQ(plain.Tool_State(), 0);
	plain.Press();
	EXPECT_TRUE(plain.woStatus & WOS_SELECTED);
	plain.Release();
	EXPECT_FALSE(plain.woStatus & WOS_SELECTED);
}

TEST(HelpButtons, HelpKeyOpensTheTopicOrLetsTheKeyTravelOn)
{
	Set_Hint_Table(HINT_TABLE);
	TOPICS topics;
	// The trailing 128 is the help context. The button without one answers S_UNKNOWN, which leaves
	// the key to another handler, so the list holds 128 alone.
	HELP_BUTTON with(0, 0, 10, "&Help", BTF_NO_TOGGLE, WOF_NO_FLAGS, nullptr, 1009, 128);
	HELP_BUTTON without(0, 0, 10, "&OK");
	EXPECT_EQ(with.Event(UI_EVENT(L_HELP)), L_HELP);
	EXPECT_EQ(without.Event(UI_EVENT(L_HELP)), S_UNKNOWN);
	EXPECT_EQ(topics.shown, std::vector<UI_HELP_CONTEXT>{128});
}

TEST(HelpButtons, HintShowsInTheHintBarWhenCurrentOrPointedAt)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	Set_Hint_Table(HINT_TABLE);
	hint_bar_mode = HINT_MODE;
	UIW_WINDOW *window = new UIW_WINDOW(0, 0, 80, 20);
	HELP_BAR *bar = new HELP_BAR("Ready");
	// The buttons lie one window deeper than the bar, so a hint has to find the bar beyond the
	// button's direct parent.
	UIW_WINDOW *inner = new UIW_WINDOW(1, 1, 30, 5);
	HELP_BUTTON *button = new HELP_BUTTON(1, 1, 10, "Polygon", BTF_NO_TOGGLE, WOF_NO_FLAGS, nullptr, 0, 11503);
	HELP_BUTTON *silent = new HELP_BUTTON(12, 1, 10, "Pan");
	*inner + button + silent;
	*window + new UIW_BORDER + bar + inner;
	app.windowManager->Add(window);
	app.Drain();
	// This button has no hint context, so becoming current must leave the text alone.
	silent->Event(UI_EVENT(S_CURRENT));
	EXPECT_STREQ(bar->Hint_Field()->DataGet(), "Ready");
	button->Event(UI_EVENT(S_CURRENT));
	EXPECT_STREQ(bar->Hint_Field()->DataGet(),
		"Assign constant head to cells inside specified polygon. Right mouse button closes polygon");
	// Without this reset the pointer check would pass on the text that S_CURRENT left behind.
	bar->Hint_Field()->DataSet("Ready");
	app.Move(button);
	app.Drain();
	EXPECT_STREQ(bar->Hint_Field()->DataGet(),
		"Assign constant head to cells inside specified polygon. Right mouse button closes polygon");
}

TEST(CycleButtons, StepThroughTheirTextsAndPostTheirEvent)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	// The constructor text is choice 0. With two more added, three clicks give the values 1, 2
	// and, after wrapping, 0.
	CYCLE_BUTTON *cycle = new CYCLE_BUTTON(2, 2, 12, "Layer", BTF_NO_TOGGLE, WOF_NO_FLAGS, 10500);
	cycle->Add_Choice("Row");
	cycle->Add_Choice("Column");
	*main + cycle;
	app.windowManager->Add(main);
	app.Drain();
	std::vector<std::string> shown;
	for (int i = 0; i < 3; ++i)
	{
		app.Click(cycle);
		app.Drain();
		shown.push_back(cycle->DataGet() + std::string(":") + std::to_string(cycle->value));
	}
	EXPECT_EQ(shown, (std::vector<std::string>{"Row:1", "Column:2", "Layer:0"}));
	EXPECT_EQ(main->got, (std::vector<EVENT_TYPE>{10500, 10500, 10500}));
	// The valid indexes are 0 to 2; with 7 the first text is on show.
	cycle->Set_Choice(7);
	EXPECT_STREQ(cycle->DataGet(), "Layer");
	cycle->Set_Choice(2);
	EXPECT_STREQ(cycle->DataGet(), "Column");
	cycle->Clear_Choices();
	EXPECT_EQ(cycle->Choice_Count(), 0);
	cycle->Next_Choice(); // nothing to show, nothing breaks
	// The first choice added to an empty button is shown at once, without Set_Choice.
	cycle->Add_Choice("Only");
	EXPECT_STREQ(cycle->DataGet(), "Only");
	EXPECT_EQ(cycle->value, 0);
}

TEST(Fields, OneTextLineHighAndMiniCellWidths)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	double value = 2.5;
	// With WOF_MINICELL the position is in tenths of a cell, but the width of 9 still means whole
	// cells: 90 tenths.
	REAL_FIELD *real = new REAL_FIELD(10, 10, 9, &value, "0..1e+25", NMF_NO_FLAGS, WOF_MINICELL | WOF_BORDER);
	int count = 4;
	INTEGER_FIELD *integer = new INTEGER_FIELD(2, 3, 5, &count, "1..24");
	LABEL_PROMPT *label = new LABEL_PROMPT(10, 30, "Kx", 0, 0, 7);
	*main + real + integer + label;
	app.windowManager->Add(main);
	app.Drain();
	int line = app.display->TextHeight("H") + 2;
	EXPECT_EQ(real->relative.Width(), 90 * app.display->cellWidth / 10);
	EXPECT_EQ(real->relative.bottom - real->relative.top, line);
	EXPECT_EQ(integer->relative.bottom - integer->relative.top, line);
	EXPECT_EQ(integer->relative.Width(), 5 * app.display->cellWidth);
	// The prompt was given row 30 and lands at 28, two tenths of a cell higher.
	EXPECT_EQ(label->relative.top, 28 * app.display->cellHeight / 10);
	EXPECT_EQ(label->userWord, 7);
	EXPECT_STREQ((const char *)real->Information(REAL_FIELD::GET_RANGE, real), "0..1e+25");
	real->Information(REAL_FIELD::SET_RANGE, (void *)"-1.0E07..1.0E07");
	EXPECT_STREQ(real->Range(), "-1.0E07..1.0E07");
}

TEST(FillButtons, KeepTheirFillAndPostTheirValueWhenChosen)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	FILL_RECORD red{9, 12, 15};
	FILL_BUTTON *fill = new FILL_BUTTON(2, 2, 6, &red, BTF_NO_FLAGS, WOF_NO_FLAGS, nullptr, 10700);
	FILL_BUTTON *plain = new FILL_BUTTON(10, 2, 6, nullptr, BTF_NO_FLAGS, WOF_NO_FLAGS, nullptr, 0);
	*main + fill + plain;
	app.windowManager->Add(main);
	app.Drain();
	EXPECT_TRUE(fill->Inherited(FILL_BUTTON::FILL_BUTTON_ID));
	EXPECT_TRUE(fill->Inherited(ID_BUTTON));
	// A null record still yields a usable fill: style 9 with first colour 0.
	EXPECT_EQ(plain->Fill().style, 9);
	EXPECT_EQ(plain->Fill().color1, 0);
	// The swatch shows the first colour (red, 12).
	EXPECT_EQ(app.Pixel(fill, fill->trueRegion.Width() / 2, fill->trueRegion.Height() / 2), 0xFF0000u);
	FILL_RECORD blue{9, 9, 15};
	plain->Information(FILL_BUTTON::SET_FILL, &blue);
	FILL_RECORD copy;
	// The fill is written into the caller's record, so copy needs no values beforehand.
	plain->Information(FILL_BUTTON::GET_FILL, &copy);
	EXPECT_EQ(copy.color1, 9);
	app.Click(fill);
	app.Drain();
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{10700});
}
