// The significant-digits question of the MODFLOW import: what it shows, what OK stores and
// posts, and that Cancel and refused numbers leave the import's setting alone.
#include "dialogtest.h"

#include "kit/ui_hlp.h"
#include "kit/uiw_number.h"
#include "widgets/helpbtn.h"
#include "widgets/sigdig.h"

namespace
{
// Opens the dialog on the fixture's own int and checks each answer in up to three places: that
// int, the logged events, and the events that reach the main window. The int starts at 12, a valid
// number that differs from the 6 shown and from each number typed, so an unwanted store shows up.
class SignificantDigits : public DialogTest<SIGNIFICANT_DIGITS_DIALOG>
{
protected:
	void SetUp() override
	{
		DialogTest::SetUp();
		// A skip in the base SetUp returns only from that function, so this one must stop by
		// itself when there is no application.
		if (!app)
			return;
		Open(new SIGNIFICANT_DIGITS_DIALOG(&setting));
		Watch();
	}
	ERROR_BOX errors;
	int setting = 12;
};
} // namespace

TEST_F(SignificantDigits, ShowsSixWhateverTheSettingHolds)
{
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog),
		(std::vector<std::string>{"Significant Digits for Conductivities", "Enter the number of significant digits for",
			"the conductivities.", "6", "&OK", "&Cancel", "Help"}));
	EXPECT_EQ(KIT_TEST_APPLICATION::Clipped_Prompts(dialog), std::vector<std::string>{});
	EXPECT_EQ(KIT_TEST_APPLICATION::Overlapping_Prompts(dialog), std::vector<std::string>{});
	EXPECT_STREQ(dialog->Digits_Field()->Range(), "1..24");
	EXPECT_EQ(setting, 12);
	// Tenths of a cell: 430 by 60.
	EXPECT_EQ(dialog->relative.Width(), 430 * UI_DISPLAY::CELL_WIDTH / 10);
}

TEST_F(SignificantDigits, OkStoresTheNumberThenClosesAndContinuesTheImport)
{
	// Typing replaces the 6 shown, giving 24 and not 624; 24 also proves the upper bound
	// inclusive.
	app->Type("24");
	Press("&OK");
	EXPECT_EQ(setting, 24);
	// The close comes before 23008, so the dialog is gone when the import goes on.
	EXPECT_EQ(log->types, (std::vector<EVENT_TYPE>{10000, S_CLOSE, 23008}));
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{23008});
	EXPECT_EQ(app->windowManager->Count(), 1);
}

TEST_F(SignificantDigits, CancelLeavesTheSettingAndCancelsTheImport)
{
	// 9 would be accepted by OK, so only Cancel can explain the unchanged 12.
	app->Type("9");
	Press("&Cancel");
	EXPECT_EQ(setting, 12);
	EXPECT_EQ(log->types, (std::vector<EVENT_TYPE>{10001, S_CLOSE, 23012}));
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{23012});
	EXPECT_EQ(app->windowManager->Count(), 1);
}

TEST_F(SignificantDigits, ANumberOutsideOneToTwentyFourOrNoneIsRefused)
{
	struct
	{
		const char *typed;
		const char *error;
	} cases[] = {
		{"25", "Error\nThe value 25 is out of range. Valid range: 1..24\nOK"},
		{"0", "Error\nThe value 0 is out of range. Valid range: 1..24\nOK"},
		{"six", "Error\n\"six\" is not a valid number.\nOK"},
		{"", "Error\n\"\" is not a valid number.\nOK"},
	};
	size_t errors_seen = 0;
	for (auto &c : cases)
	{
		// Text and event are set directly, without keys or a click, so the refusal comes from
		// handling OK itself.
		dialog->Digits_Field()->DataSet(c.typed);
		dialog->Event(UI_EVENT(SIGNIFICANT_DIGITS_DIALOG::OK_EVENT));
		app->Drain();
		// The dialog stays open across the cases and the messages add up, 1 to 4.
		ASSERT_EQ(app->Modal_Texts().size(), ++errors_seen) << c.typed;
		EXPECT_EQ(app->Modal_Texts().back(), c.error);
		EXPECT_EQ(setting, 12);
		EXPECT_TRUE(main->got.empty());
		EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	}
}

TEST_F(SignificantDigits, ATypedNumberOutOfRangeStopsTheOkThatLeavesTheField)
{
	app->Type("30");
	Press("&OK");
	// Exactly one message: the click on OK adds no second refusal.
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(app->Modal_Texts()[0], "Error\nThe value 30 is out of range. Valid range: 1..24\nOK");
	EXPECT_EQ(setting, 12);
	EXPECT_TRUE(main->got.empty());
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(dialog->Digits_Field()->Get_Value(), 6);
}
