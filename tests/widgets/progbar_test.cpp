#include "kit/kit_test.h"
#include "widgets/progbar.h"

#include <gtest/gtest.h>

#include <vector>

class ProgressBar : public ::testing::Test
{
protected:
	KIT_TEST_APPLICATION *app = nullptr;
	UIW_WINDOW *window = nullptr;
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		window = new UIW_WINDOW(0, 0, 60, 8);
		app->windowManager->Add(window);
	}
	void TearDown() override
	{
		delete app;
	}
	// A bar whose region runs from pixel 0 to `span` (right minus left = span), 20 high.
	PROGRESS_BAR *Bar(int span, double total = 10.0)
	{
		PROGRESS_BAR *bar = new PROGRESS_BAR(0, 0, 1, 1, total, WOF_NO_FLAGS);
		UI_REGION region;
		region.left = 0;
		region.top = 0;
		region.right = span;
		region.bottom = 19;
		bar->Set_Pixel_Region(region);
		window->Add(bar);
		app->Drain();
		return bar;
	}
	static std::vector<int> Steps(PROGRESS_BAR *bar, int count)
	{
		std::vector<int> repaints;
		for (int i = 1; i <= count; ++i)
		{
			int one = 1;
			if (bar->Information(PROGRESS_STEP, &one))
				repaints.push_back(i);
		}
		return repaints;
	}
};

TEST_F(ProgressBar, StepsAskForARepaintOnlyWhenTheFillGrewVisibly)
{
	PROGRESS_BAR *bar = Bar(200);
	int total = 4;
	EXPECT_EQ(bar->Information(PROGRESS_RESET, &total), &total);
	EXPECT_EQ(Steps(bar, 4), (std::vector<int>{1, 2, 3, 4})); // 50 pixels a step

	PROGRESS_BAR *narrow = Bar(100);
	total = 100;
	narrow->Information(PROGRESS_RESET, &total);
	// The threshold is 9 pixels: every ninth step.
	EXPECT_EQ(Steps(narrow, 30), (std::vector<int>{9, 18, 27}));
	EXPECT_EQ(narrow->Signalled_Width(), 27);

	// A step answers the position it reached.
	narrow->Information(PROGRESS_RESET, &total);
	int nine = 9;
	EXPECT_EQ(narrow->Information(PROGRESS_STEP, &nine), &nine);
	EXPECT_EQ(nine, 9);
	int zero = 0;
	EXPECT_EQ(narrow->Information(PROGRESS_STEP, &zero), &zero);
	EXPECT_EQ(narrow->Position(), 9.0);

	// Without a count it steps by one and writes nothing back, but still tells.
	narrow->Information(PROGRESS_RESET, nullptr);
	EXPECT_EQ(narrow->Total(), 100.0);
	int answers = 0;
	for (int i = 0; i < 9; ++i)
		answers += narrow->Information(PROGRESS_STEP, nullptr) != nullptr;
	EXPECT_EQ(answers, 1);
	EXPECT_EQ(narrow->Position(), 9.0);
}

TEST_F(ProgressBar, ABarWithoutATotalNeverFills)
{
	PROGRESS_BAR *bar = Bar(100);
	int total = 0;
	bar->Information(PROGRESS_RESET, &total);
	EXPECT_TRUE(Steps(bar, 50).empty());
	total = -3;
	bar->Information(PROGRESS_RESET, &total);
	EXPECT_TRUE(Steps(bar, 50).empty());
	// Painted: the frame only; the inside is left as it was (empty, not full).
	bar->Information(PROGRESS_REPAINT, nullptr);
	EXPECT_EQ(app->Pixel(bar, 50, 10), 0xFFFFFFu);
	EXPECT_EQ(app->Pixel(bar, 0, 0), 0x808080u);
}

TEST_F(ProgressBar, PaintsASunkenFrameWithTheFilledPartInNavy)
{
	PROGRESS_BAR *bar = Bar(100);
	int total = 4;
	bar->Information(PROGRESS_RESET, &total);
	int two = 2;
	bar->Information(PROGRESS_STEP, &two);
	bar->Information(PROGRESS_REPAINT, nullptr);
	app->Drain();
	// Half full: filled = 50; navy from 3 to 47, white from 48 to 97.
	EXPECT_EQ(app->Pixel(bar, 3, 10), 0x000080u);
	EXPECT_EQ(app->Pixel(bar, 47, 10), 0x000080u);
	EXPECT_EQ(app->Pixel(bar, 48, 10), 0xFFFFFFu);
	EXPECT_EQ(app->Pixel(bar, 97, 10), 0xFFFFFFu);
	// The frame: dark grey above and left, light grey below and right.
	EXPECT_EQ(app->Pixel(bar, 0, 0), 0x808080u);
	EXPECT_EQ(app->Pixel(bar, 1, 1), 0x808080u);
	EXPECT_EQ(app->Pixel(bar, 50, 19), 0xC0C0C0u);
	EXPECT_EQ(app->Pixel(bar, 100, 10), 0xC0C0C0u);
	EXPECT_EQ(app->Screen_Pixel(bar, 20, 10), 0x000080u);

	// Beyond the total: all full.
	int more = 5;
	bar->Information(PROGRESS_STEP, &more);
	bar->Information(PROGRESS_REPAINT, nullptr);
	EXPECT_EQ(app->Pixel(bar, 96, 10), 0x000080u);
	EXPECT_EQ(app->Pixel(bar, 97, 16), 0x000080u);

	// A reset paints it empty at once.
	bar->Information(PROGRESS_RESET, &total);
	EXPECT_EQ(app->Pixel(bar, 20, 10), 0xFFFFFFu);
}

TEST_F(ProgressBar, IsItsOwnNativeControlAndTakesNoFocus)
{
	PROGRESS_BAR *bar = Bar(100);
	EXPECT_STREQ(bar->Registered_Class(), "PROGRESS_BAR");
	EXPECT_NE(bar->Own_Native(), nullptr);
	EXPECT_EQ(bar->woAdvancedFlags, WOAF_NON_CURRENT);
	// A bar not shown does not paint on a repaint request.
	PROGRESS_BAR loose(0, 0, 10, 1, 10.0, WOF_NO_FLAGS);
	int total = 5;
	loose.Information(PROGRESS_RESET, &total);
	EXPECT_EQ(loose.Information(PROGRESS_REPAINT, &total), &total);
}
