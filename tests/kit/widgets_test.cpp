#include "kit/kit_test.h"
#include "kit/kit_xin.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_group.h"
#include "kit/uiw_list.h"
#include "kit/uiw_number.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"
#include "kit/uiw_text.h"
#include "tests/core/commaloc.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A dialog that records the program events its controls send it.
class FORM : public UIW_WINDOW
{
public:
	std::vector<EVENT_TYPE> got;
	FORM(int width = 40, int height = 10) : UIW_WINDOW(2, 2, width, height)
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

std::vector<EVENT_TYPE> calls;
EVENT_TYPE Record_Call(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE ccode)
{
	calls.push_back(ccode);
	return 0;
}
EVENT_TYPE Refuse_All(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE ccode)
{
	calls.push_back(ccode);
	return ccode == L_SELECT ? -1 : 0;
}

// The error system the fields report refusals through, for one test.
struct ERRORS
{
	UI_ERROR_SYSTEM system;
	ERRORS() { UI_WINDOW_OBJECT::errorSystem = &system; }
	~ERRORS() { UI_WINDOW_OBJECT::errorSystem = nullptr; }
};
} // namespace

TEST(NumberRange, RangeTextsAcceptAndRefuse)
{
	struct CASE
	{
		const char *range;
		double value;
		int code;
	} cases[] = {
		{"1..24", 1, NMI_OK}, {"1..24", 24, NMI_OK}, {"1..24", 0, NMI_LESS_THAN_RANGE},
		{"1..24", 25, NMI_GREATER_THAN_RANGE}, {"-1.0E07..1.0E07", -1.0e7, NMI_OK},
		{"-1.0E07..1.0E07", 1.0000001e7, NMI_GREATER_THAN_RANGE}, {"0.001..", 1e30, NMI_OK},
		{"0.001..", 0.0, NMI_LESS_THAN_RANGE}, {"..5", -1e30, NMI_OK}, {"0..1e+25", 1e25, NMI_OK},
		{"\"1..260000\"", 260001, NMI_GREATER_THAN_RANGE}, {"", 7, NMI_OK}, {"1..3,7..9", 8, NMI_OK},
		{"1..3,7..9", 5, NMI_GREATER_THAN_RANGE}, {"junk", 5, NMI_OK}};
	for (const CASE &c : cases)
		EXPECT_EQ(Kit_Range_Check(c.range, c.value), c.code) << c.range << " " << c.value;
}

TEST(NumberFields, ValuesTextsAndUnansweredWithoutWindow)
{
	int three = 3;
	UIW_INTEGER integer(0, 0, 5, &three, "1..10");
	EXPECT_STREQ(integer.DataGet(), "3");
	EXPECT_EQ(integer.Get_Value(), 3);
	UIW_INTEGER blank(0, 0, 5, nullptr, "1..10");
	EXPECT_TRUE(blank.woFlags & WOF_UNANSWERED);
	EXPECT_EQ(blank.Get_Value(), 0);
	blank.Set_Value(4);
	EXPECT_FALSE(blank.woFlags & WOF_UNANSWERED);
	double value = 0.1;
	UIW_REAL real(0, 0, 9, &value, "-1.0E07..1.0E07");
	EXPECT_STREQ(real.DataGet(), "0.1");
	real.Set_Value(123456.789);
	EXPECT_STREQ(real.DataGet(), "123456.789");
	EXPECT_DOUBLE_EQ(real.Get_Value(), 123456.789);
	// A refused text stays for the user to mend; the value stays the one accepted last.
	real.DataSet("2e8");
	EXPECT_EQ(real.Validate(0), NMI_GREATER_THAN_RANGE);
	EXPECT_STREQ(real.DataGet(), "2e8");
	EXPECT_DOUBLE_EQ(real.Get_Value(), 123456.789);
	real.DataSet("abc");
	EXPECT_EQ(real.Validate(0), NMI_INVALID);
	EXPECT_STREQ(real.DataGet(), "abc");
	EXPECT_DOUBLE_EQ(real.Get_Value(), 123456.789);
	real.DataSet("  ");
	EXPECT_EQ(real.Validate(0), NMI_OK);
	EXPECT_TRUE(real.woFlags & WOF_UNANSWERED);
	EXPECT_EQ(real.Get_Value(), 0.0);
}

// A value shown with fewer digits than it has keeps them all while its text is not edited,
// through a validation (the field left, Enter, OK) as well; an edit takes what was typed.
// A text set longer than a field's bytes is cut between characters, never inside one.
TEST(TextFields, ATextSetLongerThanTheFieldKeepsWholeCharacters)
{
	struct
	{
		const char *set, *kept;
	} cases[] = {
		{"abcde", "abcde"},
		{"abcdef", "abcde"},
		{"abc\xC3\xA4x", "abc\xC3\xA4"},
		{"abcd\xC3\xA4", "abcd"},
		{"ab\xE2\x82\xAC\xE2\x82\xAC", "ab\xE2\x82\xAC"},
	};
	for (const auto &c : cases)
	{
		UIW_STRING field(0, 0, 10, c.set, 5);
		EXPECT_STREQ(field.DataGet(), c.kept) << c.set;
		field.DataSet(c.set);
		EXPECT_STREQ(field.DataGet(), c.kept) << c.set;
		UIW_TEXT text(0, 0, 10, 2, c.set, 5);
		EXPECT_STREQ(text.DataGet(), c.kept) << c.set;
	}
}

// A text that ends its lines as Windows does ("\r\n"), as the program's texts do, is drawn
// as the same text with line feeds alone: no box or "^M" after a line, in a text of several
// lines or a prompt; the carriage return is not kept either.
TEST(Texts, AWindowsLineEndIsDrawnAsALineEnd)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	KIT_TEST_APPLICATION app;
	FORM *form = new FORM(60, 12);
	const char *windows = "Levanto does not supply vertical hydraulic conductivity.\r\nPlease enter a factor.\r\n";
	const char *plain = "Levanto does not supply vertical hydraulic conductivity.\nPlease enter a factor.\n";
	UIW_TEXT *texts[] = {new UIW_TEXT(1, 0, 56, 2, windows, -1, WNF_NO_FLAGS, WOF_VIEW_ONLY | WOF_NON_SELECTABLE),
		new UIW_TEXT(1, 3, 56, 2, plain, -1, WNF_NO_FLAGS, WOF_VIEW_ONLY | WOF_NON_SELECTABLE),
		new UIW_TEXT(1, 6, 56, 2, "", -1, WNF_NO_FLAGS, WOF_VIEW_ONLY | WOF_NON_SELECTABLE)};
	UIW_PROMPT *prompts[] = {new UIW_PROMPT(1, 9, 12, "Ss =\r"), new UIW_PROMPT(20, 9, 12, "Ss =")};
	for (UIW_TEXT *text : texts)
		form->Add(text);
	for (UIW_PROMPT *prompt : prompts)
		form->Add(prompt);
	app.windowManager->Add(form);
	app.Drain();
	EXPECT_STREQ(texts[0]->DataGet(), plain);
	EXPECT_EQ(app.Drawn_Pixels(texts[0], 1), app.Drawn_Pixels(texts[1], 1));
	EXPECT_NE(app.Drawn_Pixels(texts[0], 1), app.Drawn_Pixels(texts[2], 1));
	EXPECT_EQ(app.Drawn_Pixels(prompts[0], 1), app.Drawn_Pixels(prompts[1], 1));
	EXPECT_EQ(KIT_TEST_APPLICATION::Drawn_Texts(form), (std::vector<std::string>{"Ss =", "Ss ="}));
}

// Typed into, a field with a limit takes whole characters up to its bytes and says at once,
// under itself, what it takes at most and what it did not take; the note goes once the text
// is shorter again, set anew or the field is left. A paste is taken the same way.
TEST(TextFields, AFieldWithALimitSaysItAsItIsTypedIntoAndTakesWholeCharacters)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	FORM *form = new FORM;
	UIW_STRING *field = new UIW_STRING(2, 1, 20, "", 5, STF_NO_FLAGS, WOF_BORDER);
	UIW_STRING *other = new UIW_STRING(2, 3, 20, "", -1, STF_NO_FLAGS, WOF_BORDER);
	*form + field + other;
	app.windowManager->Add(form);
	app.Drain();
	const struct
	{
		const char *typed, *kept, *left_out; // left_out: "" when no note shows
	} cases[] = {
		{"abcde", "abcde", ""},
		{"abcdefg", "abcde", "fg"},
		{"abc\xC3\xA4x", "abc\xC3\xA4", "x"},
		{"abcd\xC3\xA4", "abcd", "\xC3\xA4"},
		// nothing after a character left out, though it would fit: the head of what was typed
		{"abcd\xC3\xA4xy", "abcd", "\xC3\xA4xy"},
		{"ab\xE2\x82\xAC\xE2\x82\xAC", "ab\xE2\x82\xAC", "\xE2\x82\xAC"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.typed);
		field->DataSet("");
		app.Focus(field);
		app.Drain();
		app.Type(c.typed);
		app.Drain();
		EXPECT_STREQ(field->DataGet(), c.kept);
		const std::string note = field->Limit_Note();
		if (!*c.left_out)
		{
			EXPECT_EQ(note, "");
			continue;
		}
		EXPECT_EQ(note, std::string("At most 5 bytes (a letter such as \xC3\xBC takes 2): \"") + c.left_out +
				"\" was not taken.");
		// Shorter again, the field says nothing more.
		app.Key(KIT_KEY_BACKSPACE);
		app.Drain();
		EXPECT_EQ(field->Limit_Note(), "");
	}
	// A paste over part of the text takes what fits in its place.
	field->DataSet("abcd");
	app.Focus(field);
	app.Drain();
	auto *input = static_cast<Fl_Input_ *>(field->Native_Widget());
	input->position(1, 3);
	Fl::e_text = const_cast<char *>("XYZW");
	Fl::e_length = 4;
	input->handle(FL_PASTE);
	app.Drain();
	EXPECT_STREQ(field->DataGet(), "aXYZd");
	EXPECT_NE(field->Limit_Note().find("\"W\" was not taken."), std::string::npos) << field->Limit_Note();
	// Left, the field says nothing more either.
	app.Focus(other);
	app.Drain();
	EXPECT_EQ(field->Limit_Note(), "");
	EXPECT_STREQ(field->DataGet(), "aXYZd");
}

TEST(NumberFields, AnUneditedFieldKeepsEveryDigitOfItsValue)
{
	for (double exact : {1.0 / 3.0, 1.4142135623730951, 4565.625000000001, 2.5e-5 / 3.0})
	{
		double value = exact;
		UIW_REAL real(0, 0, 12, &value, "");
		EXPECT_EQ(real.Validate(0), NMI_OK);
		EXPECT_EQ(real.Get_Value(), exact) << real.DataGet();
		UIW_BIGNUM big(0, 0, 12, &value, "");
		EXPECT_EQ(big.Validate(0), NMI_OK);
		EXPECT_EQ(big.Get_Value(), exact) << big.DataGet();
		std::string shown = real.DataGet();
		real.DataSet((shown + "1").c_str());
		EXPECT_EQ(real.Validate(0), NMI_OK);
		EXPECT_EQ(real.Get_Value(), std::strtod((shown + "1").c_str(), nullptr));
	}
}

TEST(NumberFields, OutOfRangeEntryIsRefusedWithMessageAndOldValueKept)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	ERRORS errors;
	app.Answer_Modal(DLG_OK);
	int six = 6;
	calls.clear();
	FORM *form = new FORM;
	UIW_INTEGER *digits = new UIW_INTEGER(2, 1, 6, &six, "1..24", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, Record_Call);
	*form + digits;
	app.windowManager->Add(form);
	app.Drain();
	app.Focus(digits);
	app.Drain();
	app.Type("30");
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	// The text stays as typed, with the focus back in the field; the value is the old one.
	EXPECT_EQ(digits->Get_Value(), 6);
	EXPECT_STREQ(digits->DataGet(), "30");
	EXPECT_TRUE(digits->Refused());
	EXPECT_EQ(Fl::focus(), digits->Native_Widget());
	ASSERT_EQ(app.Modal_Texts().size(), 1u);
	EXPECT_EQ(app.Modal_Texts()[0], "Error\nThe value 30 is out of range. Valid range: 1..24\nOK");
	// The refused entry never reached the user function, nor did the focus the error box
	// took for a while.
	for (EVENT_TYPE call : calls)
		EXPECT_EQ(call, S_CURRENT);
	app.Focus(digits);
	app.Drain();
	app.Type("24");
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	EXPECT_EQ(digits->Get_Value(), 24);
	EXPECT_EQ(calls.back(), L_SELECT);
	EXPECT_EQ(app.Modal_Texts().size(), 1u);
	EXPECT_EQ(app.Unanswered(), 0);
}

TEST(NumberFields, UserFunctionRefusalKeepsTheFocusAndBlankIsUnanswered)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	calls.clear();
	FORM *form = new FORM;
	UIW_REAL *value = new UIW_REAL(2, 1, 9, nullptr, "", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, Refuse_All);
	UIW_STRING *other = new UIW_STRING(2, 3, 9, "x", 20, STF_NO_FLAGS, WOF_BORDER);
	*form + value + other;
	app.windowManager->Add(form);
	app.Drain();
	EXPECT_STREQ(value->DataGet(), "");
	app.Focus(value);
	app.Drain();
	app.Type("1.5");
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	EXPECT_TRUE(value->Is_Focused());
	EXPECT_DOUBLE_EQ(value->Get_Value(), 1.5);
	ASSERT_GE(calls.size(), 2u);
	EXPECT_EQ(calls[1], L_SELECT);
	// Emptied, the field is unanswered and reads 0.
	app.Key(KIT_KEY_BACKSPACE);
	app.Key(KIT_KEY_BACKSPACE);
	app.Key(KIT_KEY_BACKSPACE);
	app.Focus(other);
	app.Drain();
	EXPECT_TRUE(value->woFlags & WOF_UNANSWERED);
	EXPECT_EQ(value->Get_Value(), 0.0);
	EXPECT_EQ(calls.back(), S_NON_CURRENT);
}

TEST(Buttons, RadioButtonsOfAGroupSelectOneAndTellTheirUserFunction)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	calls.clear();
	FORM *form = new FORM;
	UIW_GROUP *group = new UIW_GROUP(1, 0, 15, 4, "Length unit", WNF_AUTO_SELECT);
	UIW_BUTTON *meters = new UIW_BUTTON(1, 1, 12, "meters", BTF_RADIO_BUTTON | BTF_AUTO_SIZE, WOF_NO_FLAGS, Record_Call, 0);
	UIW_BUTTON *feet = new UIW_BUTTON(1, 2, 12, "feet", BTF_RADIO_BUTTON | BTF_AUTO_SIZE, WOF_NO_FLAGS, Record_Call, 1);
	meters->woStatus |= WOS_SELECTED;
	*group + meters + feet;
	*form + group;
	app.windowManager->Add(form);
	app.Drain();
	app.Click(feet);
	app.Drain();
	EXPECT_TRUE(feet->woStatus & WOS_SELECTED);
	EXPECT_FALSE(meters->woStatus & WOS_SELECTED);
	EXPECT_EQ(group->Selected(), feet);
	// Choosing the selected one again keeps it selected.
	app.Click(feet);
	app.Drain();
	EXPECT_TRUE(feet->woStatus & WOS_SELECTED);
	EXPECT_EQ(calls, (std::vector<EVENT_TYPE>{L_SELECT, L_SELECT}));
	EXPECT_EQ(app.Texts(form), (std::vector<std::string>{"Form", "meters", "feet"}));
}

TEST(Buttons, EnterOnAFieldPressesTheDefaultButtonAndEnterOnAButtonChoosesIt)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	FORM *form = new FORM;
	UIW_STRING *name = new UIW_STRING(2, 1, 20, "", 40, STF_NO_FLAGS, WOF_BORDER);
	UIW_BUTTON *ok = new UIW_BUTTON(2, 3, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
		WOF_NO_FLAGS, nullptr, 101);
	UIW_BUTTON *other = new UIW_BUTTON(14, 3, 10, "&Other", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, 102);
	*form + name + ok + other;
	app.windowManager->Add(form);
	app.Drain();
	app.Focus(name);
	app.Drain();
	app.Type("abc");
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	EXPECT_STREQ(name->DataGet(), "abc");
	app.Focus(other);
	app.Drain();
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	EXPECT_EQ(form->got, (std::vector<EVENT_TYPE>{101, 102}));
}

// Keys typed ahead while the program works reach it in one read from the X server, more
// messages than the event queue takes at once (three for most keys): each is handed on in
// its order, none dropped, as a user who types a form and Enter ahead of a busy program
// expects. Each number field is left with its value taken, in the order typed: a field's
// focus leaving before its own keys would leave it unanswered and the form's OK waiting.
std::vector<int> leftWith;
EVENT_TYPE Record_Left(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == S_NON_CURRENT || ccode == L_SELECT)
		leftWith.push_back(static_cast<UIW_INTEGER *>(object)->Get_Value());
	return 0;
}

TEST(Buttons, AFormTypedAheadInOneBurstIsTakenWhole)
{
	KIT_NEEDS_DISPLAY();
	if (!Kit_X_Input_Available())
		GTEST_SKIP() << "no X test extension to type with";
	KIT_TEST_APPLICATION app;
	FORM *form = new FORM(60, 20);
	UIW_STRING *name = new UIW_STRING(2, 1, 50, "", 80, STF_NO_FLAGS, WOF_BORDER);
	*form + name;
	std::vector<UIW_INTEGER *> counts;
	for (int i = 0; i < 6; ++i)
	{
		counts.push_back(new UIW_INTEGER(2, 3 + 2 * i, 10, nullptr, "1..9999", NMF_NO_FLAGS, WOF_BORDER, Record_Left));
		*form + counts.back();
	}
	*form + new UIW_BUTTON(2, 16, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_NO_FLAGS,
		nullptr, 101);
	app.windowManager->Add(form);
	app.Drain();
	ASSERT_TRUE(Kit_X_Point_At("Form"));
	ASSERT_TRUE(Kit_X_Await_Focus(form));
	app.Focus(name);
	app.Drain();
	leftWith.clear();
	const std::string typed = "abcdefghijklmnopqrstuvwxyz zyxwvutsrqponmlkjihgfedcba";
	Kit_X_Type((typed + "\t120\t5\t1200\t90\t7\t900\r").c_str());
	app.Drain();
	EXPECT_EQ(name->DataGet(), typed);
	EXPECT_EQ(leftWith, (std::vector<int>{120, 5, 1200, 90, 7, 900}));
	for (UIW_INTEGER *count : counts)
		EXPECT_FALSE(count->woFlags & WOF_UNANSWERED) << count->DataGet();
	EXPECT_EQ(form->got, std::vector<EVENT_TYPE>{101});
}

// Return presses a dialog's OK (its default button, else the button named OK) and Esc its
// Cancel, wherever the keys are: a radio button (whose choice stays), a check box, a field
// (its text taken first), OK itself; Return on the Cancel button is that button's.
TEST(DialogKeys, ReturnPressesOkAndEscCancelWhereverTheKeysAre)
{
	KIT_NEEDS_DISPLAY();
	enum HOLDER
	{
		CHOSEN_RADIO,
		OTHER_RADIO,
		CHECK_BOX,
		FIELD,
		OK_BUTTON,
		CANCEL_BUTTON
	};
	struct CASE
	{
		HOLDER holder;
		int key;
		int default_ok; // OK carries the default flag, else only its name says it is OK
		EVENT_TYPE got;
	};
	const CASE cases[] = {
		{CHOSEN_RADIO, KIT_KEY_ENTER, 1, 101}, {OTHER_RADIO, KIT_KEY_ENTER, 1, 101}, {CHECK_BOX, KIT_KEY_ENTER, 1, 101},
		{FIELD, KIT_KEY_ENTER, 1, 101}, {OK_BUTTON, KIT_KEY_ENTER, 1, 101}, {CANCEL_BUTTON, KIT_KEY_ENTER, 1, 102},
		{CHOSEN_RADIO, KIT_KEY_ENTER, 0, 101}, {OTHER_RADIO, KIT_KEY_ENTER, 0, 101}, {FIELD, KIT_KEY_ENTER, 0, 101},
		{CHOSEN_RADIO, KIT_KEY_ESCAPE, 1, 102}, {OTHER_RADIO, KIT_KEY_ESCAPE, 1, 102}, {CHECK_BOX, KIT_KEY_ESCAPE, 1, 102},
		{FIELD, KIT_KEY_ESCAPE, 1, 102}, {OK_BUTTON, KIT_KEY_ESCAPE, 0, 102}};
	for (const CASE &c : cases)
	{
		KIT_TEST_APPLICATION app;
		FORM *form = new FORM;
		UIW_GROUP *group = new UIW_GROUP(1, 0, 15, 4, "Run Type", WNF_AUTO_SELECT);
		UIW_BUTTON *first = new UIW_BUTTON(1, 1, 12, "Transient", BTF_RADIO_BUTTON);
		UIW_BUTTON *chosen = new UIW_BUTTON(1, 2, 12, "Steady", BTF_RADIO_BUTTON);
		chosen->woStatus |= WOS_SELECTED;
		*group + first + chosen;
		UIW_BUTTON *box = new UIW_BUTTON(18, 1, 12, "Keep", BTF_CHECK_BOX);
		UIW_STRING *name = new UIW_STRING(18, 3, 12, "", 20, STF_NO_FLAGS, WOF_BORDER);
		const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
		UIW_BUTTON *ok =
			new UIW_BUTTON(2, 6, 10, "&OK", sends | (c.default_ok ? BTF_DEFAULT_BUTTON : 0), WOF_NO_FLAGS, nullptr, 101);
		UIW_BUTTON *cancel = new UIW_BUTTON(14, 6, 10, "&Cancel", sends, WOF_NO_FLAGS, nullptr, 102);
		*form + group + box + name + ok + cancel;
		app.windowManager->Add(form);
		app.Drain();
		UI_WINDOW_OBJECT *holders[] = {chosen, first, box, name, ok, cancel};
		app.Focus(holders[c.holder]);
		app.Drain();
		if (c.holder == FIELD)
			app.Type("abc");
		app.Key(c.key);
		app.Drain();
		std::string where = std::to_string(c.holder) + " key " + std::to_string(c.key);
		EXPECT_EQ(form->got, std::vector<EVENT_TYPE>{c.got}) << where;
		EXPECT_TRUE(chosen->woStatus & WOS_SELECTED) << where;
		EXPECT_FALSE(first->woStatus & WOS_SELECTED) << where;
		EXPECT_FALSE(box->woStatus & WOS_SELECTED) << where;
		if (c.holder == FIELD)
			EXPECT_STREQ(name->DataGet(), "abc") << where;
	}
}

// Under a locale whose numbers take a decimal comma, a number typed with one is refused as
// before, with the point to type; a text that is no number with a point either, or one
// typed under a point locale, has no such word.
TEST(NumberFields, ADecimalCommaIsRefusedWithThePointToTypeUnderACommaLocale)
{
	KIT_NEEDS_DISPLAY();
	struct CASE
	{
		int integer;
		const char *typed;
		int comma_locale;
		const char *said;
	};
	const CASE cases[] = {
		{0, "40,5", 1, "\"40,5\" is not a valid number. Numbers take a point as the decimal sign: 40.5"},
		{0, "-1,5e3", 1, "\"-1,5e3\" is not a valid number. Numbers take a point as the decimal sign: -1.5e3"},
		{0, "40,5", 0, "\"40,5\" is not a valid number."},
		{1, "40,5", 1, "\"40,5\" is not a valid number."},
		{0, "1,2,3", 1, "\"1,2,3\" is not a valid number."},
		{0, "4.0,5", 1, "\"4.0,5\" is not a valid number."},
		{0, "4,x", 1, "\"4,x\" is not a valid number."},
	};
	for (const CASE &c : cases)
	{
		COMMA_LOCALE locale(c.comma_locale);
		if (!locale.Missing().empty())
			GTEST_SKIP() << locale.Missing();
		KIT_TEST_APPLICATION app;
		ERRORS errors;
		app.Answer_Modal(DLG_OK);
		FORM *form = new FORM;
		double length = 40.0;
		int count = 40;
		UIW_NUMBER *field = c.integer ? static_cast<UIW_NUMBER *>(new UIW_INTEGER(2, 1, 10, &count))
									  : static_cast<UIW_NUMBER *>(new UIW_REAL(2, 1, 10, &length));
		*form + field;
		app.windowManager->Add(form);
		app.Drain();
		app.Focus(field);
		app.Drain();
		app.Key('a', FL_CTRL);
		app.Type(c.typed);
		app.Key(KIT_KEY_ENTER);
		app.Drain();
		ASSERT_EQ(app.Modal_Texts().size(), 1u) << c.typed;
		EXPECT_EQ(app.Modal_Texts()[0], std::string("Error\n") + c.said + "\nOK") << c.typed;
		// The text stays for the user to mend; the value is the one accepted last.
		EXPECT_STREQ(field->DataGet(), c.typed);
		if (c.integer)
			EXPECT_EQ(static_cast<UIW_INTEGER *>(field)->Get_Value(), 40);
		else
			EXPECT_EQ(static_cast<UIW_REAL *>(field)->Get_Value(), 40.0);
	}
}

TEST(Lists, ChoosingItemsCallsThemAndKeepsTheCurrentItem)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	calls.clear();
	FORM *form = new FORM;
	UIW_VT_LIST *list = new UIW_VT_LIST(2, 1, 20, 5);
	for (const char *text : {"alpha", "beta", "gamma"})
		list->Add(new UIW_BUTTON(0, 0, 20, text, BTF_NO_3D, WOF_NO_FLAGS, Record_Call));
	UIW_COMBO_BOX *combo = new UIW_COMBO_BOX(24, 1, 12, 4);
	UIW_BUTTON *first = new UIW_BUTTON(0, 0, 10, "*.txt", BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, 201);
	UIW_BUTTON *second = new UIW_BUTTON(0, 0, 10, "*.gvf", BTF_NO_3D | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, 202);
	*combo + first + second;
	combo->DataSet("*.*");
	*form + list + combo;
	app.windowManager->Add(form);
	app.Drain();
	app.Click(list, 10, list->Item_Top(1) + list->Item_Height(1) / 2);
	app.Drain();
	EXPECT_EQ(list->Current(), list->Item(1));
	EXPECT_EQ(calls, std::vector<EVENT_TYPE>{L_SELECT});
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	EXPECT_EQ(calls, (std::vector<EVENT_TYPE>{L_SELECT, L_DOUBLE_CLICK}));
	app.Key(KIT_KEY_DOWN);
	app.Drain();
	EXPECT_EQ(list->Current(), list->Item(2));
	EXPECT_STREQ(combo->DataGet(), "*.*");
	combo->Choose(second);
	app.Drain();
	EXPECT_STREQ(combo->DataGet(), "*.gvf");
	EXPECT_EQ(form->got, std::vector<EVENT_TYPE>{202});
	// Items added while shown appear; removing the current one leaves none current.
	// The item taken out is the caller's again.
	UI_WINDOW_OBJECT *removed = list->Item(2);
	list->Subtract(removed);
	delete removed;
	EXPECT_EQ(list->Current(), nullptr);
	EXPECT_EQ(list->Count(), 2);
}
