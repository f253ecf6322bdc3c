// The Status window of long jobs: its last three lines, the continuation it hands its owner
// once it has been shown, the target that takes the program events reaching it, and its
// wait, which leaves the program's events for after it.
#include "dialogtest.h"

#include "widgets/statuswin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owner that notes each event it is handed and whether its window was on the screen.
class RECORDING_OWNER : public STATUS_OWNER
{
public:
	std::vector<EVENT_TYPE> got;
	std::vector<int> shown; // the window shown at each event
	STATUS_WINDOW *window = nullptr;
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		got.push_back(event.type);
		shown.push_back(window && window->Is_Shown() && UI_WINDOW_OBJECT::windowManager->Is_Shown(window));
		return 555;
	}
};

// A window that notes the program events it is offered and takes none.
class COUNTING_WINDOW : public UIW_WINDOW
{
public:
	std::vector<EVENT_TYPE> got;
	COUNTING_WINDOW() : UIW_WINDOW(0, 0, 20, 5) {}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type >= 10000 && event.type != 18008)
		{
			got.push_back(event.type);
			return S_UNKNOWN;
		}
		return UIW_WINDOW::Event(event);
	}
};

class StatusWindow : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		main = new RECORDING_MAIN;
		app->windowManager->Add(main);
		app->Drain();
	}
	void TearDown() override { delete app; }
	void Put(EVENT_TYPE type) { app->eventManager->Put(UI_EVENT(type)); }

	KIT_TEST_APPLICATION *app = nullptr;
	RECORDING_MAIN *main = nullptr;
	RECORDING_OWNER owner;
};

} // namespace

TEST_F(StatusWindow, TheLastThreeLinesStayVisible)
{
	STATUS_WINDOW *status = new STATUS_WINDOW(main, nullptr, 0);
	app->windowManager->Add(status);
	app->Drain();
	EXPECT_EQ(status->relative.Width(), 40 * UI_DISPLAY::CELL_WIDTH);
	EXPECT_EQ(status->relative.Height(), 4 * UI_DISPLAY::CELL_HEIGHT);
	std::vector<std::string> shown;
	for (const char *line : {"one", "two", "three", "four", "five"})
	{
		status->Add_Line(line);
		shown.push_back(status->Line(0) + "|" + status->Line(1) + "|" + status->Line(2));
	}
	EXPECT_EQ(shown, (std::vector<std::string>{"one||", "one|two|", "one|two|three", "two|three|four",
						 "three|four|five"}));
	EXPECT_EQ(status->Lines_Used(), 3);
	// Each text is shown followed by 64 blanks, so a short text after a long one leaves
	// nothing of it.
	std::string padding(64, ' ');
	status->Add_Line(std::string(100, 'x').c_str());
	status->Add_Line("six");
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(status),
		(std::vector<std::string>{"Status", "five" + padding, std::string(100, 'x') + padding, "six" + padding}));
}

TEST_F(StatusWindow, TheOwnerHasItsContinuationOnceAfterTheWindowShows)
{
	STATUS_WINDOW *status = new STATUS_WINDOW(main, &owner, 31000);
	owner.window = status;
	app->windowManager->Add(status);
	// Showing it only queues its reply; the job starts when the loop reaches it.
	EXPECT_TRUE(owner.got.empty());
	EXPECT_EQ(Queued_Types(app->eventManager), (std::vector<EVENT_TYPE>{STATUS_WINDOW::SHOWN}));
	app->Drain();
	EXPECT_EQ(owner.got, (std::vector<EVENT_TYPE>{31000}));
	EXPECT_EQ(owner.shown, (std::vector<int>{1}));
	// Shown again, it does not start the job a second time.
	app->windowManager->Subtract(status);
	app->windowManager->Add(status);
	app->Drain();
	EXPECT_EQ(owner.got, (std::vector<EVENT_TYPE>{31000}));
	// The reply reaches neither the window behind nor a window without an owner.
	STATUS_WINDOW *lonely = new STATUS_WINDOW(main, nullptr, 31000);
	app->windowManager->Add(lonely);
	app->Drain();
	EXPECT_TRUE(main->got.empty());
	EXPECT_EQ(owner.got.size(), 1u);
}

TEST_F(StatusWindow, InTheTargetFormTheProgramEventsReachingItGoToTheTargetOnce)
{
	// A target that takes nothing: the windows behind the Status window must not have the
	// events again.
	COUNTING_WINDOW *target = new COUNTING_WINDOW;
	app->windowManager->Add(target);
	STATUS_WINDOW *status = new STATUS_WINDOW(main, target);
	app->windowManager->Add(status);
	app->Drain();
	ASSERT_EQ(app->windowManager->First(), status);
	EXPECT_EQ(status->Owner(), nullptr);
	EXPECT_EQ(status->Target(), target);
	Put(12004);
	Put(29999);
	app->Drain();
	EXPECT_EQ(target->got, (std::vector<EVENT_TYPE>{12004, 29999}));
	EXPECT_TRUE(main->got.empty());
	// The window's own reply and the kit's events are not the target's.
	Put(S_REDISPLAY);
	Put(L_HELP);
	app->Drain();
	EXPECT_EQ(target->got.size(), 2u);
}

TEST_F(StatusWindow, AProgramEventTakenDuringTheWaitReachesItsReceiverOnceAfterIt)
{
	// Nothing to wait for before the window shows.
	STATUS_WINDOW *status = new STATUS_WINDOW(main, &owner, 31000);
	owner.window = status;
	status->Wait();
	Put(12004);
	app->windowManager->Add(status);
	ASSERT_EQ(Queued_Types(app->eventManager), (std::vector<EVENT_TYPE>{12004, STATUS_WINDOW::SHOWN}));
	status->Wait();
	EXPECT_EQ(owner.got, (std::vector<EVENT_TYPE>{31000}));
	EXPECT_TRUE(main->got.empty());
	EXPECT_EQ(Queued_Types(app->eventManager), (std::vector<EVENT_TYPE>{12004}));
	app->Drain();
	EXPECT_EQ(main->got, (std::vector<EVENT_TYPE>{12004}));
	// The reply has been handled: a second wait returns at once.
	status->Wait();
	EXPECT_EQ(owner.got.size(), 1u);
}

TEST_F(StatusWindow, AnExitTakenDuringTheWaitEndsItAndStaysForTheProgramsLoop)
{
	STATUS_WINDOW *status = new STATUS_WINDOW(main, &owner, 31000);
	Put(L_EXIT);
	app->windowManager->Add(status);
	status->Wait();
	EXPECT_EQ(Queued_Types(app->eventManager), (std::vector<EVENT_TYPE>{L_EXIT, STATUS_WINDOW::SHOWN}));
	EXPECT_TRUE(owner.got.empty());
	app->eventManager->Flush();
}

TEST_F(StatusWindow, RemovingItTakesItOffTheScreenWhenShownDeletesItAndClearsThePointer)
{
	// Shown, and closed by hand before the job ended (it belongs to the job, so it stays).
	for (bool closed_by_hand : {false, true})
	{
		STATUS_WINDOW *status = new STATUS_WINDOW(main, nullptr, 0);
		status->woAdvancedFlags |= WOAF_NO_DESTROY;
		app->windowManager->Add(status);
		app->Drain();
		if (closed_by_hand)
			app->windowManager->Subtract(status);
		unsigned long serial = status->Serial();
		STATUS_WINDOW *held = status;
		STATUS_WINDOW::Remove(status);
		EXPECT_EQ(status, nullptr);
		EXPECT_FALSE(UI_WINDOW_OBJECT::Alive(held, serial));
		EXPECT_EQ(app->windowManager->First(), main);
	}
	STATUS_WINDOW *none = nullptr;
	STATUS_WINDOW::Remove(none);
	EXPECT_EQ(none, nullptr);
}
