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
			if (bar->Step(1))
				repaints.push_back(i);
		}
		return repaints;
	}
};

TEST_F(ProgressBar, StepsAskForARepaintOnlyWhenTheFillGrewVisibly)
{
	PROGRESS_BAR *bar = Bar(200);
	bar->Reset(4);
	EXPECT_EQ(Steps(bar, 4), (std::vector<int>{1, 2, 3, 4})); // 50 pixels a step

	PROGRESS_BAR *narrow = Bar(100);
	narrow->Reset(100);
	// The threshold is 9 pixels: every ninth step.
	EXPECT_EQ(Steps(narrow, 30), (std::vector<int>{9, 18, 27}));
	EXPECT_EQ(narrow->Signalled_Width(), 27);

	// A step of nine reaches nine; a step of nothing stays there and still asks for a repaint.
	narrow->Reset(100);
	EXPECT_TRUE(narrow->Step(9));
	EXPECT_EQ(narrow->Position(), 9.0);
	EXPECT_TRUE(narrow->Step(0));
	EXPECT_EQ(narrow->Position(), 9.0);

	// Without a count it steps by one, and the default total is 100.
	narrow->Reset();
	EXPECT_EQ(narrow->Total(), 100.0);
	int answers = 0;
	for (int i = 0; i < 9; ++i)
		answers += narrow->Step();
	EXPECT_EQ(answers, 1);
	EXPECT_EQ(narrow->Position(), 9.0);
}

TEST_F(ProgressBar, ABarWithoutATotalNeverFills)
{
	PROGRESS_BAR *bar = Bar(100);
	bar->Reset(0);
	EXPECT_TRUE(Steps(bar, 50).empty());
	bar->Reset(-3);
	EXPECT_TRUE(Steps(bar, 50).empty());
	// Painted: the frame only; the inside is left as it was (empty, not full).
	bar->Repaint();
	EXPECT_EQ(app->Pixel(bar, 50, 10), 0xFFFFFFu);
	EXPECT_EQ(app->Pixel(bar, 0, 0), 0x808080u);
}

TEST_F(ProgressBar, PaintsASunkenFrameWithTheFilledPartInNavy)
{
	PROGRESS_BAR *bar = Bar(100);
	bar->Reset(4);
	bar->Step(2);
	bar->Repaint();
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
	bar->Step(5);
	bar->Repaint();
	EXPECT_EQ(app->Pixel(bar, 96, 10), 0x000080u);
	EXPECT_EQ(app->Pixel(bar, 97, 16), 0x000080u);

	// A reset paints it empty at once.
	bar->Reset(4);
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
	loose.Reset(5);
	loose.Repaint();
	EXPECT_EQ(loose.Total(), 5.0);
}
