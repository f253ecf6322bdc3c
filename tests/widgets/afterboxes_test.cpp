// One box at a time: the program's next step after a box (the window a way out opens once the
// box that said what its save did is read) comes only once no box is up, in the order the
// steps were put, and after a box one of them or an event before it showed.
#include "dialogtest.h"

#include "widgets/bcontrol.h"
#include "widgets/events.h"

namespace
{
const EVENT_TYPE SAY = 12921, STEP_A = 12922, STEP_B = 12923, PLAIN = 12924;

// A main window that shows a box on SAY (and on LOAD_DATA, as a module whose file cannot be
// read again), and records the steps.
class BOXING_MAIN : public RECORDING_MAIN
{
public:
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type == SAY || event.type == LOAD_DATA)
			windowManager->Add(new WARNING_WINDOW(5, 5, event.type == SAY ? "said first" : "not read again"));
		if (event.type == STEP_A && say_on_a)
			windowManager->Add(new WARNING_WINDOW(5, 5, "said by the first step"));
		return RECORDING_MAIN::Event(event);
	}
	int say_on_a = 0;
};

class AfterBoxes : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = std::make_unique<KIT_TEST_APPLICATION>();
		main = new BOXING_MAIN;
		app->windowManager->Add(main);
		app->Drain();
	}
	// The steps and SAY that reached the main window so far.
	std::vector<EVENT_TYPE> Got() const
	{
		std::vector<EVENT_TYPE> got;
		for (EVENT_TYPE type : main->got)
			if (type >= SAY && type <= PLAIN)
				got.push_back(type);
		return got;
	}
	// The one box up, answered.
	void Answer_Box(const char *says)
	{
		std::vector<UIW_WINDOW *> boxes = Warning_Boxes(*app);
		ASSERT_EQ(boxes.size(), 1u);
		EXPECT_EQ(KIT_TEST_APPLICATION::Texts(boxes[0]).at(1), says);
		Press_Text(*app, boxes[0], "&OK");
		app->Drain();
	}
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	BOXING_MAIN *main = nullptr;
};

TEST_F(AfterBoxes, StepsComeInTheirTurnWithNoBoxUpAndOtherwiseOnceTheLastBoxIsAnswered)
{
	// No box up: in the queue's order.
	app->eventManager->Put(UI_EVENT(PLAIN));
	app->windowManager->Post_After_Boxes(UI_EVENT(STEP_A));
	app->eventManager->Put(UI_EVENT(PLAIN));
	app->Drain();
	EXPECT_EQ(Got(), (std::vector<EVENT_TYPE>{PLAIN, STEP_A, PLAIN}));
	main->got.clear();

	// A box shown by an event before them, and one the first step shows: each step waits
	// until no box is up, the second behind the first's box too.
	main->say_on_a = 1;
	app->eventManager->Put(UI_EVENT(SAY));
	app->windowManager->Post_After_Boxes(UI_EVENT(STEP_A));
	app->windowManager->Post_After_Boxes(UI_EVENT(STEP_B));
	app->eventManager->Put(UI_EVENT(PLAIN));
	app->Drain();
	EXPECT_EQ(Got(), (std::vector<EVENT_TYPE>{SAY, PLAIN}));
	ASSERT_NO_FATAL_FAILURE(Answer_Box("said first"));
	EXPECT_EQ(Got(), (std::vector<EVENT_TYPE>{SAY, PLAIN, STEP_A}));
	ASSERT_NO_FATAL_FAILURE(Answer_Box("said by the first step"));
	EXPECT_EQ(Got(), (std::vector<EVENT_TYPE>{SAY, PLAIN, STEP_A, STEP_B}));
	EXPECT_EQ(Warning_Boxes(*app), std::vector<UIW_WINDOW *>{});
}

// No to the "Save File" question: the work is read back, and what that says is answered
// before the question's follow-up (the way out's next window) comes.
TEST_F(AfterBoxes, ANoToTheSaveQuestionGoesOnOnceWhatReadingBackSaidIsAnswered)
{
	auto *question = new SAVE_FILE_WINDOW(5, 5, "Save well data before exiting?", STEP_A);
	app->windowManager->Add(question);
	app->Drain();
	Press_Text(*app, question, "&No");
	app->Drain();
	EXPECT_EQ(Got(), std::vector<EVENT_TYPE>{});
	// The question gone, what reading back said alone.
	EXPECT_EQ(app->windowManager->First(), Warning_Boxes(*app).at(0));
	ASSERT_NO_FATAL_FAILURE(Answer_Box("not read again"));
	EXPECT_EQ(Got(), std::vector<EVENT_TYPE>{STEP_A});
}
} // namespace
