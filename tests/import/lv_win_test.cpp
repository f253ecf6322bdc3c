// The LEVANTO import's dialogs as a user answers them: what each asks, in which unit, what
// OK stores and what it refuses, and the events that carry the import on or end it.
#include "tests/widgets/dialogtest.h"

#include "core/units.h"
#include "import/lv_win.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_number.h"
#include "widgets/helpbtn.h"

#include <cfloat>

namespace {

// Drives the import's parameter windows by typing into fields and pressing buttons, then checks
// three places: the caller's variable the window writes to, the events the main window got, and
// the text of the error box. An accepted OK stores the values and sends the window's go-on event;
// a refused one stores nothing, sends nothing and leaves the window open for another try. Cancel
// sends the abort event. Events gather in main->got over all windows a test opens, so later
// expectations include earlier ones.
const EVENT_TYPE GO_ON = 26051, ABORT = 26045;

class LevantoDialogs : public DialogTest<UIW_WINDOW>
{
protected:
	void SetUp() override
	{
		DialogTest::SetUp();
		// Length code 0 shows as m and conductivity code 3 as m/d in the windows' texts; a test
		// that needs another unit changes it before building its window.
		units.length = 0;
		units.conductivity = 3;
	}
	MODEL_UNITS units;
	ERROR_BOX errors;
};

TEST_F(LevantoDialogs, TheKzDivisorGivesTheRatioAndZeroIsRefused)
{
	// No accepted divisor can give -1: 1 or more yields a ratio above 0 and at most 1. A value
	// still at -1 therefore proves nothing was stored.
	double ratio = -1.0;
	QZ_KZ_WINDOW *kz = new QZ_KZ_WINDOW(GO_ON, ABORT, &ratio);
	Open(kz);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(kz),
	          (std::vector<std::string>{"Vertical Hydraulic Conductivity",
	                                    "Levanto does not supply vertical hydraulic conductivity.\nPlease enter a "
	                                    "dividing factor for Kz.",
	                                    "Kz = 1 / ", "10", "th of Kx", "&OK", "&Cancel", "&Help"}));
	Type_Into(kz->Field(), "0");
	Press("&OK");
	EXPECT_EQ(ratio, -1.0);
	EXPECT_TRUE(main->got.empty());
	// Must stop the test here when no box came up, since back() on an empty list is undefined.
	ASSERT_FALSE(app->Modal_Texts().empty());
	EXPECT_EQ(app->Modal_Texts().back(), "Error\nThe dividing factor for Kz must be 1 or more.\nOK");
	EXPECT_TRUE(app->windowManager->Is_Shown(kz));
	Type_Into(kz->Field(), "-4");
	Press("&OK");
	EXPECT_EQ(ratio, -1.0);
	// Typing replaces the field's text, so after the refused -4 this reads 4, and 1 / 4 is stored
	// as 0.25.
	Type_Into(kz->Field(), "4");
	Press("&OK");
	EXPECT_EQ(ratio, 0.25);
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{GO_ON});
	// The first answer a user gives: the 10 it offers.
	Open(new QZ_KZ_WINDOW(GO_ON, ABORT, &ratio));
	Press("&OK");
	EXPECT_EQ(ratio, 0.1);
}

TEST_F(LevantoDialogs, StorageAsksForSsPerLengthAndSyInTheirRanges)
{
	double ss = -1, sy = -1;
	// Length code 1 is feet, which turns the Ss label into [1/ft].
	units.length = 1;
	QZ_STORAGE_WINDOW *storage = new QZ_STORAGE_WINDOW(26042, ABORT, &ss, &sy, &units);
	Open(storage);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(storage);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "[1/ft]"), texts.end());
	Type_Into(storage->Field(0), "2");
	Press("&OK");
	EXPECT_TRUE(main->got.empty()); // 2 is outside 0..1
	EXPECT_EQ(app->Modal_Texts().back(), "Error\nThe value 2 is out of range. Valid range: 0..1\nOK");
	Type_Into(storage->Field(0), "0.0001");
	Type_Into(storage->Field(1), "0.2");
	Press("&OK");
	EXPECT_EQ(ss, 0.0001);
	EXPECT_EQ(sy, 0.2);
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{26042});
}

TEST_F(LevantoDialogs, TheUnconfinedTopLiesAboveTheHighestValueOfTheDataSet)
{
	double top = 0;
	// The least elevation allowed is the highest value plus 1: 99.5 + 1 = 100.5, which the field
	// also offers at first.
	QZ_UCF_ELEVATION_WINDOW *elevation = new QZ_UCF_ELEVATION_WINDOW(&top, 26075, ABORT, &units, 99.5);
	Open(elevation);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(elevation)[1],
	          "Please enter the upper elevation of the unconfined aquifer (must be at least 100.5 m)");
	EXPECT_EQ(elevation->Field()->Get_Value(), 100.5);
	// 100 lies above the data set's 99.5 but below 100.5, so it is the margin of 1 that refuses
	// it.
	Type_Into(elevation->Field(), "100");
	Press("&OK");
	EXPECT_TRUE(main->got.empty());
	EXPECT_EQ(app->Modal_Texts().back(), "Error\nThe value 100 is out of range. Valid range: 100.5..1.0e+7\nOK");
	Type_Into(elevation->Field(), "120");
	Press("&OK");
	EXPECT_EQ(top, 120.0);
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{26075});
	// Nothing recorded yet: the bound is the bottom of the number range.
	Open(new QZ_UCF_ELEVATION_WINDOW(&top, 26075, ABORT, &units, -DBL_MAX));
	// Adding 1 to -DBL_MAX changes nothing in a double, so the prompt shows the bound itself, to
	// six digits.
	EXPECT_NE(KIT_TEST_APPLICATION::Texts(dialog)[1].find("-1.79769e+308 m"), std::string::npos);
}

TEST_F(LevantoDialogs, EachLeakyRowLandsInItsOwnElement)
{
	QZ_TWO_AQUIFERS both;
	QZ_LEAKY_BOTH_WINDOW *window = new QZ_LEAKY_BOTH_WINDOW(&both, 26075, ABORT, &units);
	Open(window);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_EQ(texts[0], "Leaky from upper and lower aquifers");
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Lower aquitard thickness:"), texts.end());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "[m/d]"), texts.end());
	// Rows on screen do not follow the array's order: field 4 belongs to value[7] and field 5 to
	// value[4]. Two different numbers make a swap show up.
	Type_Into(window->Field(4), "1.5"); // "Lower aquitard thickness:"
	Type_Into(window->Field(5), "7");   // "Lower aquifer thickness:"
	Press("&OK");
	EXPECT_EQ(both.value[7], 1.5);
	EXPECT_EQ(both.value[4], 7.0);
	ASSERT_EQ(main->got, std::vector<EVENT_TYPE>{26075});
	// Opened again, each shows in its own row; a thickness of 0 is no layer.
	QZ_LEAKY_BOTH_WINDOW *again = new QZ_LEAKY_BOTH_WINDOW(&both, 26075, ABORT, &units);
	Open(again);
	EXPECT_EQ(again->Field(4)->Get_Value(), 1.5);
	EXPECT_EQ(again->Field(5)->Get_Value(), 7.0);
	Type_Into(again->Field(0), "0");
	Press("&OK");
	// The one event is still the first window's; the refused 0 added none.
	EXPECT_EQ(main->got.size(), 1u);
	EXPECT_EQ(app->Modal_Texts().back(), "Error\nThe value 0 is out of range. Valid range: 0.001..1.0e+15\nOK");
	// Cancel leaves the record and ends the import.
	Press("&Cancel");
	// Field 0 held 0 when Cancel was pressed, yet value[0] keeps its 10.
	EXPECT_EQ(both.value[0], 10.0);
	EXPECT_EQ(main->got, (std::vector<EVENT_TYPE>{26075, ABORT}));
	QZ_UPPER_AQUIFER upper;
	Open(new QZ_LEAKY_UPPER_WINDOW(&upper, 26075, ABORT, &units));
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Leaky from upper aquifer");
}

} // namespace
