// The output-time buttons of the contour result modules: Next and Previous stop at the
// ends, the time window starts on a valid time and its OK moves the results there, and
// the caption names the time shown.
#include "resfix.h"

#include "kit/uiw_list.h"
#include "results/cnt_base.h"
#include "widgets/helpbar.h"
#include "translate/outtime.h"

#include <vector>

namespace {

TEST_F(ResultsMode, OutputTimeButtonsAndTheSelectOutputTimeWindow)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	POST_PROC_MODULE *results = Results();
	CONTOUR_POST_MODULE module(window);
	module.Set_Reader(results->Head_Data());
	// The module asks the results module for the output time shown, which it keeps.
	module.Set_Time_Request(RET_OUTPUT_TIME_INDEX);
	Put(OUTPUT_TIME_CHOSEN, new int(2));
	EXPECT_EQ(module.Output_Time(), 2);

	module.Event(UI_EVENT(CP_NEXT)); // at the last time
	Put(OUTPUT_TIME_CHOSEN, new int(1));
	module.Event(UI_EVENT(CP_PREVIOUS)); // at the first
	events.clear();
	app->Drain();
	EXPECT_EQ(Count(OUTPUT_TIME_CHOSEN), 0);
	module.Event(UI_EVENT(CP_NEXT));
	app->Drain();
	EXPECT_EQ(Count(OUTPUT_TIME_CHOSEN), 1);
	EXPECT_EQ(results->Head_Time_Index(), 2);

	// The caption names the owner's time whatever time another display read last.
	MF_DATA *heads = results->Head_Data();
	std::vector<float> slice(static_cast<size_t>(heads->Columns()) * heads->Rows());
	ASSERT_NE(heads->Get_XY(slice.data(), 0, 1), nullptr);
	module.Time_Caption();
	auto *bar = Ask(window, RET_STATUS_BAR);
	ASSERT_NE(bar, nullptr);
	EXPECT_EQ(std::string(bar->Saved_Hint()).rfind("Output Time :2.00000 ", 0), 0u) << bar->Saved_Hint();
	EXPECT_NE(std::string(bar->Saved_Hint()).find(" Stress period : 1 Time step : 2"), std::string::npos);

	// Without an answer to its request the window starts on the first time; OK goes there.
	module.Set_Time_Request({0});
	EXPECT_EQ(module.Output_Time(), 0);
	module.Event(UI_EVENT(CP_TIME));
	app->Drain();
	UIW_WINDOW *dialog = app->Find_Window("Select Output Time");
	ASSERT_NE(dialog, nullptr);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(dialog);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "      1.00000          1          1"), texts.end());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "      2.00000          1          2"), texts.end());
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app->Drain();
	EXPECT_EQ(app->Find_Window("Select Output Time"), nullptr);
	EXPECT_EQ(results->Head_Time_Index(), 1);
}

} // namespace
