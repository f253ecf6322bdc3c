// The entry fields with a help context (HELP_STRING, HELP_BIGNUM), replacing a field's
// text, and label prompts in their colours.
#include "dialogtest.h"

#include "kit/ui_hlp.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"
#include "widgets/hinttab.h"

namespace
{
// Records the requested contexts in order instead of opening a window. It holds the global
// helpSystem pointer for its whole lifetime, so two objects must not overlap: the first one
// destroyed would clear the pointer for both.
class FIELD_TOPICS : public UI_HELP_SYSTEM
{
public:
	std::vector<UI_HELP_CONTEXT> shown;
	FIELD_TOPICS() : UI_HELP_SYSTEM("no such help file") { UI_WINDOW_OBJECT::helpSystem = this; }
	~FIELD_TOPICS() override { UI_WINDOW_OBJECT::helpSystem = nullptr; }
	void DisplayHelp(UI_WINDOW_MANAGER *, UI_HELP_CONTEXT context) override { shown.push_back(context); }
};

// The hint that belongs to context 11503, compared in full so that a shortened text fails.
const char *const POLYGON_HINT =
	"Assign constant head to cells inside specified polygon. Right mouse button closes polygon";
} // namespace

TEST(HelpFields, ShowTheirHintWhenCurrentOrPointedAt)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	Set_Hint_Table(HINT_TABLE);
	hint_bar_mode = HINT_MODE;
	UIW_WINDOW *window = new UIW_WINDOW(0, 0, 80, 20);
	HELP_BAR *bar = new HELP_BAR("Ready");
	UIW_WINDOW *inner = new UIW_WINDOW(1, 1, 60, 6);
	double value = 2.5;
	HELP_STRING *text = new HELP_STRING(1, 1, 12, "name", -1, STF_NO_FLAGS, 11503);
	HELP_BIGNUM *number = new HELP_BIGNUM(20, 1, 12, &value, "", NMF_NO_FLAGS, WOF_BORDER, nullptr, 11503);
	HELP_STRING *silent = new HELP_STRING(40, 1, 12, "none");
	*inner + text + number + silent;
	*window + new UIW_BORDER + bar + inner;
	app.windowManager->Add(window);
	app.Drain();
	// The casts give the list a single element type, as the two fields are of different classes.
	// Both must pass the same steps.
	for (UI_WINDOW_OBJECT *field : {(UI_WINDOW_OBJECT *)text, (UI_WINDOW_OBJECT *)number})
	{
		bar->Hint_Field()->DataSet("Ready");
		silent->Event(UI_EVENT(S_CURRENT));
		EXPECT_STREQ(bar->Hint_Field()->DataGet(), "Ready");
		field->Event(UI_EVENT(S_CURRENT));
		EXPECT_STREQ(bar->Hint_Field()->DataGet(), POLYGON_HINT);
		bar->Hint_Field()->DataSet("Ready");
		// Stopping over the field without a hint checks that pointing there changes nothing, and
		// makes the next move enter the tested field from elsewhere.
		app.Move(silent);
		app.Drain();
		EXPECT_STREQ(bar->Hint_Field()->DataGet(), "Ready");
		app.Move(field);
		app.Drain();
		EXPECT_STREQ(bar->Hint_Field()->DataGet(), POLYGON_HINT);
	}
}

TEST(HelpFields, WithoutAHintBarNothingShowsAndNothingBreaks)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	// The field has a hint context but the window gets no HELP_BAR, so both ways of showing a hint
	// find no place for it.
	HELP_STRING *text = new HELP_STRING(1, 1, 12, "name", -1, STF_NO_FLAGS, 11503);
	*main + text;
	app.windowManager->Add(main);
	app.Drain();
	text->Event(UI_EVENT(S_CURRENT));
	app.Move(text);
	app.Drain();
	EXPECT_STREQ(text->DataGet(), "name");
}

TEST(HelpFields, TheHelpKeyOpensTheTopicOrTravelsOn)
{
	// No display is needed: the events go straight to fields that belong to no window.
	FIELD_TOPICS topics;
	double value = 1.0;
	HELP_STRING with(0, 0, 10, "", -1, STF_NO_FLAGS, 41);
	HELP_STRING without(0, 0, 10, "");
	HELP_BIGNUM number(0, 0, 10, &value, "", NMF_NO_FLAGS, WOF_BORDER, nullptr, 42);
	HELP_BIGNUM plain(0, 0, 10, &value);
	EXPECT_EQ(with.Event(UI_EVENT(L_HELP)), L_HELP);
	EXPECT_EQ(without.Event(UI_EVENT(L_HELP)), S_UNKNOWN);
	EXPECT_EQ(number.Event(UI_EVENT(L_HELP)), L_HELP);
	EXPECT_EQ(plain.Event(UI_EVENT(L_HELP)), S_UNKNOWN);
	EXPECT_EQ(topics.shown, (std::vector<UI_HELP_CONTEXT>{41, 42}));
	// The contexts 41 and 42 are kept apart from userWord, which stays 0.
	EXPECT_EQ(with.userWord, 0);
	EXPECT_EQ(number.userWord, 0);
}

TEST(HelpFields, MiniCellSizesAndOneTextLineAfterResizing)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	double value = 0.25;
	HELP_STRING *text = new HELP_STRING(10, 20, 9, "abc", -1, STF_NO_FLAGS, NO_HELP_CONTEXT, nullptr,
		WOF_MINICELL | WOF_BORDER);
	HELP_BIGNUM *number = new HELP_BIGNUM(10, 40, 9, &value, "", NMF_NO_FLAGS, WOF_MINICELL | WOF_BORDER);
	*main + text + number;
	app.windowManager->Add(main);
	app.Drain();
	int cell_width = app.display->cellWidth, cell_height = app.display->cellHeight;
	EXPECT_EQ(text->relative.left, 10 * cell_width / 10);
	EXPECT_EQ(text->relative.top, 20 * cell_height / 10);
	EXPECT_EQ(text->relative.Width(), 90 * cell_width / 10);
	// The height is 7 tenths of a cell, and the bottom row belongs to the region, hence the minus
	// one. With a cell height of 24 the rows run from 48 to 63.
	EXPECT_EQ(text->relative.bottom, 27 * cell_height / 10 - 1);
	EXPECT_EQ(number->relative.Width(), 90 * cell_width / 10);
	int line = app.display->TextHeight("H") + 2;
	// Unlike the string field above, the number field takes its height from the font, not from the
	// mini cells.
	EXPECT_EQ(number->relative.bottom - number->relative.top, line);
	for (EVENT_TYPE change : {S_SIZE, S_CHANGED})
	{
		// Stretched by hand so that each event has something to undo. Without this the second
		// round would pass on the height restored by the first.
		number->relative.bottom = number->relative.top + 40;
		number->Event(UI_EVENT(change));
		EXPECT_EQ(number->relative.bottom - number->relative.top, line) << change;
	}
}

TEST(HelpFields, BigNumbersShowFixedPointDecimals)
{
	// Ten significant digits are kept and no exponent is used: 471.23015873015873 has three digits
	// before the point, so seven follow it. Trailing zeros are dropped. A longer whole part keeps
	// all its digits, so 123456789012.75 rounds to 123456789013.
	struct
	{
		double value;
		const char *shown;
	} cases[] = {{0.25, "0.25"}, {1e-7, "0.0000001"}, {12345678.5, "12345678.5"}, {2.5e10, "25000000000"},
		{-3.0, "-3"}, {0.0, "0"}, {471.23015873015873, "471.2301587"}, {-2384.126984126984, "-2384.126984"},
		{1.0 / 3e6, "0.0000003333333333"}, {123456789012.75, "123456789013"}};
	for (auto &c : cases)
	{
		double value = c.value;
		HELP_BIGNUM number(0, 0, 10, &value);
		EXPECT_STREQ(number.DataGet(), c.shown) << c.value;
		// Rounding affects the text alone; the value comes back as the exact double.
		EXPECT_EQ(number.Get_Value(), c.value) << c.shown;
	}
}

TEST(HelpFields, SetFieldTextReplacesTheWholeText)
{
	HELP_STRING field(0, 0, 10, "short");
	// Far longer than the text it replaces, so the field cannot get by with the room that "short"
	// took.
	std::string longer(300, 'x');
	Set_Field_Text(&field, longer.c_str());
	EXPECT_EQ(std::string(field.DataGet()), longer);
	// A null text counts as an empty one.
	Set_Field_Text(&field, nullptr);
	EXPECT_STREQ(field.DataGet(), "");
	LABEL_PROMPT label(0, 0, "Copy all zones");
	Set_Field_Text(&label, "Copy only zone #");
	EXPECT_STREQ(label.DataGet(), "Copy only zone #");
}

TEST(LabelPrompts, KeepAndChangeTheirColour)
{
	LABEL_PROMPT grey(10, 30, "Copy only property #", 7);
	EXPECT_EQ(grey.Colour(), 7);
	// 0 is a colour that can be set, and also what a prompt built without a colour reports.
	grey.Set_Colour(0);
	EXPECT_EQ(grey.Colour(), 0);
	LABEL_PROMPT plain(10, 30, "Kx");
	EXPECT_EQ(plain.Colour(), 0);
}
