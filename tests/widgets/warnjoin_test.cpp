// One event, one box: the warnings a job raises while it runs are shown in one box, the
// first (the cause) first, each once; a warning of a later event has a box of its own.
#include "dialogtest.h"

#include "widgets/bcontrol.h"

namespace
{
const EVENT_TYPE WARN_TWICE = 12911, WARN_ONCE = 12912;

// A main window whose job says several things.
class WARNING_MAIN : public RECORDING_MAIN
{
public:
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type == WARN_TWICE)
		{
			windowManager->Add(new WARNING_WINDOW(5, 5, "every active cell went no-flow"));
			windowManager->Add(new WARNING_WINDOW(5, 5, "none of the particles moved"));
			windowManager->Add(new WARNING_WINDOW(5, 5, "no heads to contour"));
			// Said again (a step tried again that failed again): shown once.
			windowManager->Add(new WARNING_WINDOW(5, 5, "none of the particles moved"));
			windowManager->Add(new WARNING_WINDOW(5, 5, "no heads to contour"));
			return event.type;
		}
		if (event.type == WARN_ONCE)
		{
			windowManager->Add(new WARNING_WINDOW(5, 5, "the grid file is damaged"));
			return event.type;
		}
		return RECORDING_MAIN::Event(event);
	}
};

TEST(JoinedWarnings, OneJobSaysAllInOneBoxCauseFirstAndALaterEventHasItsOwn)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	KIT_TEST_APPLICATION app;
	WARNING_MAIN *main = new WARNING_MAIN;
	app.windowManager->Add(main);
	app.Drain();
	app.eventManager->Put(UI_EVENT(WARN_TWICE));
	app.Drain();
	std::vector<UIW_WINDOW *> boxes = Warning_Boxes(app);
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(boxes[0]),
		(std::vector<std::string>{"Warning", "every active cell went no-flow", "none of the particles moved",
			"no heads to contour", "&OK"}));
	EXPECT_EQ(app.windowManager->First(), boxes[0]);
	// Sized for what it took in after it was made: every line is on the screen.
	EXPECT_EQ(KIT_TEST_APPLICATION::Drawn_Texts(boxes[0]),
		(std::vector<std::string>{"every active cell went no-flow", "none of the particles moved", "no heads to contour"}));

	// Another event's warning is its own box; OK closes each.
	app.eventManager->Put(UI_EVENT(WARN_ONCE));
	app.Drain();
	boxes = Warning_Boxes(app);
	ASSERT_EQ(boxes.size(), 2u);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(boxes[0])[1], "the grid file is damaged");
	for (UIW_WINDOW *box : boxes)
	{
		Press_Text(app, box, "&OK");
		EXPECT_FALSE(app.windowManager->Is_Shown(box));
	}
	EXPECT_EQ(app.windowManager->First(), main);
}
} // namespace
