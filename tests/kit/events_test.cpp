#include "kit/ui_evt.h"
#include "kit/ui_watch.h"
#include "kit/ui_win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

TEST(EventQueue, HandsOutInOrderAndPutsFirstOnRequest)
{
	UI_EVENT_MANAGER manager;
	manager.Put(UI_EVENT(10));
	manager.Put(UI_EVENT(11));
	manager.Put(UI_EVENT(9), Q_BEGIN);
	UI_EVENT event;
	ASSERT_EQ(manager.Get(event, Q_NO_BLOCK | Q_NO_DESTROY), 0);
	EXPECT_EQ(event.type, 9);
	EXPECT_EQ(manager.Count(), 3);
	for (int expected : {9, 10, 11})
	{
		ASSERT_EQ(manager.Get(event, Q_NO_BLOCK), 0);
		EXPECT_EQ(event.type, expected);
	}
	EXPECT_EQ(manager.Get(event, Q_NO_BLOCK), -1);
}

TEST(EventQueue, HoldsOneHundredAndRefusesTheNextSayingSoInTheLog)
{
	fs::path temp = fs::temp_directory_path() / ("gv_queue_" + std::to_string(getpid()));
	fs::create_directories(temp);
	setenv("GVTEMP", temp.c_str(), 1);
	UI_EVENT_MANAGER manager;
	EXPECT_EQ(manager.Capacity(), 100);
	for (int i = 0; i < 100; ++i)
		ASSERT_EQ(manager.Put(UI_EVENT(20000 + i)), 0) << i;
	EXPECT_EQ(manager.Put(UI_EVENT(12345)), -1);
	EXPECT_EQ(manager.Count(), 100);
	std::ifstream log(temp / "gvdr.log");
	std::stringstream text;
	text << log.rdbuf();
	EXPECT_EQ(text.str(), "UI_EVENT_MANAGER::Put: event queue full, event 12345 dropped\n");
	// The oldest is still first, the refused one never comes.
	UI_EVENT event;
	manager.Get(event, Q_NO_BLOCK);
	EXPECT_EQ(event.type, 20000);
	ASSERT_EQ(manager.Put(UI_EVENT(1)), 0);
	for (int i = 0; i < 100; ++i)
		manager.Get(event, Q_NO_BLOCK);
	EXPECT_EQ(event.type, 1);
	unsetenv("GVTEMP");
	fs::remove_all(temp);
}

// The window system's input waits apart, in its order, and goes on the queue one event at a
// time once the queue is empty: what the program posts while it handles an input (a dialog's
// Enter that closes it) comes before the next input, however full the queue was and however
// much input waits, and finds room. Pointer moves waiting last are merged.
TEST(EventQueue, InputComesOneAtATimeAfterTheProgramsOwnEventsWhateverTheQueueHolds)
{
	const int ENTER = 2, CLOSED = 7;
	for (int queued : {0, 49, 50, 60, 99})
		for (int typed : {3, 49, 50, 51, 150})
		{
			SCOPED_TRACE(std::to_string(queued) + " queued, " + std::to_string(typed) + " typed");
			UI_EVENT_MANAGER manager;
			for (int i = 0; i < queued; ++i)
				ASSERT_EQ(manager.Put(UI_EVENT(10000 + i)), 0);
			for (int i = 0; i < typed; ++i)
				manager.Put_Input(UI_EVENT(20000 + i));
			EXPECT_EQ(manager.Count(), queued);
			EXPECT_EQ(manager.Input_Waiting(), typed);
			std::vector<int> got, expected;
			UI_EVENT event;
			while (manager.Get(event, Q_NO_BLOCK) == 0)
			{
				got.push_back(event.type);
				// Input goes on the queue one event at a time: none of it takes the program's room.
				if (event.type >= 20000)
				{
					EXPECT_EQ(manager.Count(), 0);
				}
				if (event.type == 20000 + ENTER)
				{
					// The program's own steps find room whatever waits.
					EXPECT_EQ(manager.Put(UI_EVENT(CLOSED)), 0);
					EXPECT_EQ(manager.Put(UI_EVENT(CLOSED + 1)), 0);
				}
			}
			for (int i = 0; i < queued; ++i)
				expected.push_back(10000 + i);
			for (int i = 0; i < typed; ++i)
			{
				expected.push_back(20000 + i);
				if (i == ENTER)
					expected.insert(expected.end(), {CLOSED, CLOSED + 1});
			}
			EXPECT_EQ(got, expected);
			EXPECT_EQ(manager.Input_Waiting(), 0);
		}
	UI_EVENT_MANAGER manager;
	manager.Put_Input(UI_EVENT(20000));
	UI_EVENT move(E_MSWINDOWS);
	move.message.message = WM_MOUSEMOVE;
	for (int x = 0; x < 5; ++x)
	{
		move.message.lParam = x;
		manager.Put_Input_Move(move);
	}
	EXPECT_EQ(manager.Input_Waiting(), 2);
	UI_EVENT event;
	ASSERT_EQ(manager.Get(event, Q_NO_BLOCK), 0);
	EXPECT_EQ(event.type, 20000);
	ASSERT_EQ(manager.Get(event, Q_NO_BLOCK), 0);
	EXPECT_EQ(event.message.lParam, 4); // the last move only
}

// Flush drops the input waiting with the queued events: none of it comes afterwards.
TEST(EventQueue, FlushDropsTheInputWaitingToo)
{
	UI_EVENT_MANAGER manager;
	manager.Put(UI_EVENT(10));
	for (int i = 0; i < 60; ++i)
		manager.Put_Input(UI_EVENT(20000 + i));
	manager.Flush();
	EXPECT_EQ(manager.Count(), 0);
	EXPECT_EQ(manager.Input_Waiting(), 0);
	UI_EVENT event;
	EXPECT_EQ(manager.Get(event, Q_NO_BLOCK), -1);
	manager.Put(UI_EVENT(11));
	ASSERT_EQ(manager.Get(event, Q_NO_BLOCK), 0);
	EXPECT_EQ(event.type, 11);
}

TEST(EventQueue, BlockingGetWithNothingThatCouldComeAnswersAnEmptyEvent)
{
	UI_EVENT_MANAGER manager;
	UI_EVENT event(77);
	EXPECT_EQ(manager.Get(event), 0);
	EXPECT_EQ(event.type, 0);
}

TEST(EventQueue, MouseMovesMergeWhileWaitingAtTheEnd)
{
	UI_EVENT_MANAGER manager;
	UI_EVENT move(E_MSWINDOWS);
	move.message.message = WM_MOUSEMOVE;
	move.message.lParam = 1;
	manager.Put_Mouse_Move(move);
	move.message.lParam = 2;
	manager.Put_Mouse_Move(move);
	EXPECT_EQ(manager.Count(), 1);
	UI_EVENT queued;
	manager.Queued(0, queued);
	EXPECT_EQ(queued.message.lParam, 2);
	// Another event in between keeps both moves.
	manager.Put(UI_EVENT(5));
	move.message.lParam = 3;
	manager.Put_Mouse_Move(move);
	EXPECT_EQ(manager.Count(), 3);
	// A move with other buttons held is another move.
	move.message.wParam = MK_LBUTTON;
	manager.Put_Mouse_Move(move);
	EXPECT_EQ(manager.Count(), 4);
}

TEST(EventDevices, FoundByTypeAndTakeStatesAsEvents)
{
	UI_EVENT_MANAGER manager;
	UID_MOUSE *mouse = new UID_MOUSE;
	manager.Add(new UID_KEYBOARD);
	manager.Add(mouse);
	EXPECT_EQ(manager.Get_Device(E_MOUSE), mouse);
	EXPECT_EQ(manager.Get_Device(E_TIMER), nullptr);
	EXPECT_EQ(mouse->state, DM_VIEW);
	EXPECT_EQ(manager.DeviceState(E_MOUSE, DM_WAIT), DM_WAIT);
	EXPECT_EQ(mouse->state, DM_WAIT);
	mouse->Event(UI_EVENT(12345)); // not a state: ignored
	EXPECT_EQ(mouse->state, DM_WAIT);
	int count = 0;
	for (UI_DEVICE *device = manager.First(); device; device = device->Next())
		++count;
	EXPECT_EQ(count, 2);
	manager.Subtract(mouse);
	EXPECT_EQ(manager.Get_Device(E_MOUSE), nullptr);
	EXPECT_EQ(manager.DeviceState(E_MOUSE, DM_VIEW), D_OFF);
	delete mouse;
}

TEST(EventTargets, AnEventForAnObjectThatIsGoneHasNoTarget)
{
	UI_EVENT event(L_SELECT);
	UI_WINDOW_OBJECT *object = new UI_WINDOW_OBJECT(0, 0, 1, 1);
	event.Set_Target(object);
	EXPECT_EQ(event.Target(), object);
	delete object;
	EXPECT_EQ(event.Target(), nullptr);
	EXPECT_TRUE(event.Has_Target());
	// A new object at the same address is not the one the event was for.
	UI_WINDOW_OBJECT *other = new UI_WINDOW_OBJECT(0, 0, 1, 1);
	EXPECT_EQ(event.Target(), nullptr);
	delete other;
}

TEST(EventKinds, RawMessagesAreMouseOrKeyInput)
{
	struct
	{
		unsigned message;
		EVENT_TYPE kind;
	} cases[] = {{WM_MOUSEMOVE, E_MOUSE}, {WM_LBUTTONDOWN, E_MOUSE}, {WM_MBUTTONDBLCLK, E_MOUSE},
		{WM_KEYDOWN, E_KEY}, {WM_CHAR, E_KEY}, {WM_SYSCHAR, E_KEY}, {WM_COMMAND, E_MSWINDOWS},
		{WM_SIZE, E_MSWINDOWS}};
	for (const auto &c : cases)
	{
		UI_EVENT event(E_MSWINDOWS);
		event.message.message = c.message;
		EXPECT_EQ(event.InputType(), c.kind) << c.message;
	}
	EXPECT_EQ(UI_EVENT(10400).InputType(), 10400);
}

TEST(EventDevices, ATimerQueuesOneTickAtATimeWhileItIsOn)
{
	UI_EVENT_MANAGER manager;
	UID_TIMER *timer = new UID_TIMER(D_ON, 150);
	EXPECT_EQ(timer->Interval(), 150u);
	timer->Tick(); // not in a manager yet: nothing to put on
	manager.Add(timer);
	EXPECT_EQ(manager.Get_Device(E_TIMER), timer);
	timer->Tick();
	timer->Tick();
	EXPECT_EQ(manager.Count(), 1);
	UI_EVENT event;
	ASSERT_EQ(manager.Get(event, Q_NO_BLOCK), 0);
	EXPECT_EQ(event.type, E_TIMER);
	timer->Tick();
	EXPECT_EQ(manager.Count(), 1);
	manager.Flush();
	EXPECT_EQ(manager.DeviceState(E_TIMER, D_OFF), D_OFF);
	timer->Tick();
	EXPECT_EQ(manager.Count(), 0);
	manager.DeviceState(E_TIMER, D_ON);
	manager.Subtract(timer);
	timer->Tick();
	EXPECT_EQ(manager.Count(), 0);
	EXPECT_EQ(timer->state, D_ON);
	delete timer;
}

// A descriptor ready while the queue is full: its event is not dropped (nothing would put it
// again), but put once there is room.
TEST(EventDevices, ADescriptorReadyWhileTheQueueIsFullIsPutOnceThereIsRoom)
{
	int report[2];
	ASSERT_EQ(pipe(report), 0);
	ASSERT_EQ(write(report[1], "1057 0\n", 7), 7);
	UI_EVENT_MANAGER manager;
	for (int i = 0; i < manager.Capacity(); ++i)
		ASSERT_EQ(manager.Put(UI_EVENT(20000 + i)), 0);
	UI_DESCRIPTOR_WATCH watch;
	watch.Start(report[0], &manager, UI_EVENT(12345));
	watch.Ready();
	EXPECT_TRUE(watch.Watching());
	UI_EVENT event;
	ASSERT_EQ(manager.Get(event, Q_NO_BLOCK), 0);
	watch.Ready();
	EXPECT_FALSE(watch.Watching());
	EXPECT_EQ(manager.Count(), manager.Capacity());
	while (manager.Get(event, Q_NO_BLOCK) == 0 && event.type != 12345)
		;
	EXPECT_EQ(event.type, 12345);
	close(report[0]);
	close(report[1]);
}
