// Long work on the largest grids keeps the main window alive, through the real main window
// with every service gvdr installs: while File > New makes a model of 500 x 500 cells and
// 20 layers, and while it is saved, another program on the screen covers part of the main
// window and takes its window away again and again, and the main window is painted again
// while the work goes on, and again while constant heads are given to every cell of a layer;
// the "Status" window shows, drawn, what the work is at; the close box and a click on the
// menu bar made meanwhile (during the New and during the heads' assignment) are not acted on
// when the work ends, and the hint bar says so. How soon the paints come is the benchmark's
// (bench/long_work.cpp): here only a paint that never comes (a hang) fails. On a busy machine
// the work may end before the bystander has seen three paints, so once the Status window
// shows the work is held at its pump until it has (Kit_Set_Work_Hold): the pump goes on
// painting meanwhile, and a pump that paints nothing still fails.
#include "fullroad.h"

#include "boundaries/bc_win.h"
#include "shell/grp_mod.h"
#include "widgets/helpbar.h"
#include "widgets/longwork.h"
#include "widgets/time_row.h"

#include "tests/kit/bystander.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

// The step held until the bystander has seen this many paints while it works.
struct HOLD
{
	BYSTANDER *bystander = nullptr;
	int until = 0;
	bool began = false;
	std::chrono::steady_clock::time_point since;
};
HOLD hold;

int Hold_Work()
{
	LONG_WORK *work = LONG_WORK::Current();
	if (!hold.bystander || !work || !work->Window() || hold.bystander->During_Work() >= hold.until)
		return 0;
	if (!hold.began)
	{
		hold.began = true;
		hold.since = std::chrono::steady_clock::now();
	}
	// Three paints, each awaited at most as long as the bystander waits for one.
	return std::chrono::steady_clock::now() - hold.since < std::chrono::duration<double>(3 * BYSTANDER::HANG_SECONDS);
}

class BusyRoad : public FullRoad
{
protected:
	void TearDown() override
	{
		Kit_Set_Work_Hold(nullptr);
		hold = HOLD();
		KIT_TEST_APPLICATION::Count_Paints(nullptr);
		FullRoad::TearDown();
	}
	// A step that keeps the program busy, with the bystander acting meanwhile; what it saw.
	void While_Busy(BYSTANDER &bystander, const std::function<void()> &step, bool interrupt)
	{
		bystander.Work_Began();
		if (interrupt)
			bystander.Interrupt();
		hold = HOLD();
		hold.bystander = &bystander;
		hold.until = bystander.During_Work() + 3;
		Kit_Set_Work_Hold(Hold_Work);
		step();
		Kit_Set_Work_Hold(nullptr);
		hold = HOLD();
		bystander.Work_Ended();
	}
	// What the bystander saw of the step just made: each time the main window was uncovered
	// it was painted again (within BYSTANDER::HANG_SECONDS, longer only when the program
	// hangs), at least three times while the Status window showed, before the work ended;
	// and (with `status`) the Status window drawn.
	static void Expect_Alive(BYSTANDER &bystander, bool status)
	{
		std::lock_guard<std::mutex> hold(bystander.lock);
		EXPECT_EQ(bystander.failure, "");
		EXPECT_TRUE(bystander.status_drawn || !status);
		std::vector<double> seconds;
		int during_work = 0;
		for (const BYSTANDER::ANSWER &answer : bystander.answers)
		{
			seconds.push_back(answer.seconds);
			during_work += answer.during_work;
		}
		EXPECT_EQ(std::count(seconds.begin(), seconds.end(), -1.0), 0)
			<< "uncovered and not painted again within " << BYSTANDER::HANG_SECONDS
			<< " s (-1): " << ::testing::PrintToString(seconds);
		EXPECT_GE(during_work, 3) << ::testing::PrintToString(seconds);
		bystander.answers.clear();
	}
	// The close and the click the bystander made were dropped, and the user told so.
	void Expect_Input_Dropped(BYSTANDER &bystander)
	{
		{
			std::lock_guard<std::mutex> hold(bystander.lock);
			EXPECT_TRUE(bystander.interrupted);
		}
		for (UIW_WINDOW *shown : app->Windows())
			EXPECT_EQ(shown, window) << shown->ClassName();
		for (EVENT_TYPE answer : app->Answers())
			EXPECT_NE(answer, L_EXIT);
		EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), INPUT_DROPPED_HINT);
		EXPECT_EQ(LONG_WORK::Current(), nullptr);
	}
	static BYSTANDER::PLACE Place_Of(UI_WINDOW_OBJECT *object)
	{
		BYSTANDER::PLACE place;
		place.x = object->trueRegion.left;
		place.y = object->trueRegion.top;
		place.width = object->trueRegion.Width();
		place.height = object->trueRegion.Height();
		return place;
	}
};

TEST_F(BusyRoad, TheMainWindowIsPaintedAndShowsProgressWhileALargeModelIsMadeAndSavedAndInputMeanwhileIsIgnored)
{
	Start();
	if (UIW_WINDOW *welcome = Front(); welcome && std::string(welcome->ClassName()) == "WELCOME_WINDOW")
		app->windowManager->Close(welcome);
	app->Drain();
	MESH_DIMENSIONS_WINDOW *mesh = Open_Mesh_Dimensions("large");
	ASSERT_NE(mesh, nullptr);
	const double values[MESH_DIMENSIONS_WINDOW::FIELDS] = {500, 0, 5000, 500, 0, 5000, 20, 0, 200};
	for (int i = 0; i < MESH_DIMENSIONS_WINDOW::FIELDS; ++i)
	{
		UI_WINDOW_OBJECT *field = mesh->Count_Field(i);
		Type_Into(field ? field : mesh->Extent_Field(i), values[i]);
	}

	// A part of the map, away from where the Status window shows (the middle of the screen).
	BYSTANDER::PLACE map = Place_Of(window->Drawing_Manager());
	BYSTANDER::PLACE covered{map.x + 8, map.y + 8, 60, 60};
	KIT_TEST_APPLICATION::Count_Paints(window);
	BYSTANDER bystander(KIT_TEST_APPLICATION::X_Window(window), covered, Place_Of(window->Menu_Bar()));

	While_Busy(bystander, [&] { Press_In("MESH_DIMENSIONS_WINDOW", "&OK"); }, true);
	ASSERT_NE(window->Model_Domain(), nullptr);
	ASSERT_EQ(window->Model_Domain()->Layers(), 20);
	Expect_Alive(bystander, true);
	Expect_Input_Dropped(bystander);

	Put(10400); // "&Input"
	While_Busy(bystander, [&] { Put(10206); }, false); // "&Save"
	Expect_Alive(bystander, true);
	for (UIW_WINDOW *shown : app->Windows())
		EXPECT_EQ(shown, window) << shown->ClassName();

	// Constant heads given to every cell of the top layer by one window dragged over it.
	Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "&Constant Head"});
	ASSERT_EQ(window->Current_Mode(), 4);
	GRID_NAV_MODULE *heads = dynamic_cast<GRID_NAV_MODULE *>(window->Mode_Module(4));
	if (auto *group = dynamic_cast<GROUP_MODULE *>(window->Mode_Module(4)))
		heads = dynamic_cast<GRID_NAV_MODULE *>(group->Edit_Module(4));
	ASSERT_NE(heads, nullptr);
	Press("Assign Window");
	While_Busy(bystander, [&] { Drag_Map(heads, 1, 1, 5000.0 + 1.0, -1.0); }, false);
	ASSERT_STREQ(Front()->ClassName(), "CH_DATA_WINDOW");
	auto *data = static_cast<BC_SCHEDULE_WINDOW *>(Front());
	Type_Into(static_cast<TIME_ROW *>(data->Table()->First())->Stop_Field(), 1000);
	Type_Into(static_cast<TIME_ROW *>(data->Table()->First())->Value_Field(0), 30);
	While_Busy(bystander, [&] { Press_In("CH_DATA_WINDOW", "&OK"); }, true);
	bystander.Stop();
	Expect_Alive(bystander, true);
	Expect_Input_Dropped(bystander);
	MODEL_DOMAIN *domain = window->Model_Domain();
	int heads_given = 0;
	for (int c = 0; c < 500; ++c)
		for (int r = 0; r < 500; ++r)
			heads_given += domain->Cell(domain->Current_Layer(), c, r)->bc.type == BC_CONSTANT_HEAD;
	EXPECT_EQ(heads_given, 500 * 500);
}

} // namespace
