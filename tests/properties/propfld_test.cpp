// The value-field user functions of the property windows, on real fields typed into.
#include "proptest.h"

#include "properties/propfld.h"
#include "widgets/helpbtn.h"

namespace {

class FieldTest : public testing::Test
{
protected:
	void Open(USER_FUNCTION check, double value)
	{
		main = new RECORDING_WINDOW;
		field = new REAL_FIELD(2, 2, 10, &value, "", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, check);
		other = new REAL_FIELD(2, 4, 10, &value);
		*main + field + other;
		app.windowManager->Add(main);
		app.Drain();
	}
	// Types into the field (nothing: only passes through it), then leaves it.
	void Enter(const char *text)
	{
		app.Focus(field);
		app.Drain();
		if (*text)
			app.Type(text);
		app.Focus(other);
		app.Drain();
	}
	KIT_TEST_APPLICATION app;
	RECORDING_ERRORS errors;
	RECORDING_WINDOW *main = nullptr;
	REAL_FIELD *field = nullptr;
	REAL_FIELD *other = nullptr;
};

TEST_F(FieldTest, AChangedValueTellsTheWindowOnce)
{
	KIT_NEEDS_DISPLAY();
	Open(Field_Changed_Hook, 1.0);
	Enter("2.5");
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{VALUE_FIELD_CHANGED});
	EXPECT_EQ(field->woStatus & WOS_CHANGED, 0u);
	// Passing through without typing changes nothing.
	Enter("");
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{VALUE_FIELD_CHANGED});
	// A value the field refuses is not a change. Only left, the field keeps it without a word
	// (the keys go on to the next field); Enter says why.
	Enter("abc");
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{VALUE_FIELD_CHANGED});
	EXPECT_TRUE(errors.messages.empty());
	EXPECT_TRUE(field->Refused_Unsaid());
	EXPECT_DOUBLE_EQ(field->Get_Value(), 2.5);
	app.Focus(field);
	app.Drain();
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	EXPECT_EQ(errors.messages, std::vector<std::string>{"\"abc\" is not a valid number."});
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{VALUE_FIELD_CHANGED});
	EXPECT_DOUBLE_EQ(field->Get_Value(), 2.5);
}

TEST_F(FieldTest, AFractionMustLieStrictlyBetweenZeroAndOne)
{
	KIT_NEEDS_DISPLAY();
	struct
	{
		const char *typed;
		int refused;
	} cases[] = {{"0.35", 0}, {"1", 1}, {"0", 1}, {"-0.2", 1}, {"0.999", 0}};
	for (auto &c : cases)
	{
		Open(Fraction_Field_Check, 0.5);
		errors.messages.clear();
		Enter(c.typed);
		EXPECT_EQ(errors.messages,
			c.refused ? std::vector<std::string>{"Value should be greater than 0 and less than 1."}
					  : std::vector<std::string>{})
			<< c.typed;
		// A refused value keeps the focus and stays changed.
		EXPECT_EQ(field->Is_Focused(), c.refused) << c.typed;
		EXPECT_EQ((field->woStatus & WOS_CHANGED) != 0, c.refused == 1) << c.typed;
		delete app.windowManager->Subtract(main);
	}
	// An unchanged field is refused without a word.
	double unset = -1.0;
	REAL_FIELD quiet(0, 0, 10, &unset);
	UI_EVENT event(S_NON_CURRENT);
	errors.messages.clear();
	EXPECT_EQ(Fraction_Field_Check(&quiet, event, S_NON_CURRENT), -1);
	EXPECT_TRUE(errors.messages.empty());
}

} // namespace
