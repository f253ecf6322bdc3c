// The map view in a real kit window (under Xvfb): what reaches the window's bitmap and
// the screen, and when.
#include <gtest/gtest.h>

#include "core/cube_def.h"
#include "graphics/grid_layr.h"
#include "kit/kit_test.h"
#include "mapfix.h"
#include "platform/gdi.h"
#include "widgets/helpbar.h"

namespace
{
const GDI_COLOR BACKGROUND = 0x0000FF;

class MapWindow : public ::testing::Test
{
protected:
	KIT_TEST_APPLICATION *app = nullptr;
	UIW_WINDOW *window = nullptr;
	DRAWING_MANAGER *manager = nullptr;
	WORLD_VIEW view;
	SCREEN_DEVICE *screen = nullptr;
	MODEL_DOMAIN domain{4, 4, 1, 0.0, 0.0, 0.0, 25.0, 25.0, 10.0};
	SPY_LAYER *spy = nullptr;

	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		window = new UIW_WINDOW(0, 0, 40, 8);
		manager = new DRAWING_MANAGER;
		manager->Set_Pixel_Region(UI_REGION{10, 10, 209, 109});
		window->Add(manager);
		screen = new SCREEN_DEVICE(&view);
		screen->Set_World_Min(0.0, 0.0);
		screen->Set_World_Max(100.0, 100.0);
		screen->Reset_View();
		GRID_LAYER *grid = new GRID_LAYER;
		grid->Set_Domain(&domain);
		manager->Add(grid, 1);
		spy = new SPY_LAYER("Spy", 10);
		manager->Add(spy, 1);
	}
	void TearDown() override
	{
		if (!app)
			return;
		EXPECT_EQ(app->Unanswered(), 0);
		delete app; // deletes the window and the manager in it
		delete screen;
	}
	void Show()
	{
		app->windowManager->Add(window);
		app->Drain();
	}
	int X(double wx) { return Trunc_Int(screen->World_To_Device_X(wx)); }
	int Y(double wy) { return Trunc_Int(screen->World_To_Device_Y(wy)); }
};
}

TEST_F(MapWindow, ShowsTheGridOnItsOwnNativeWindowAndOnTheScreen)
{
	manager->Set_Device(screen);
	Show();
	ASSERT_NE(manager->Own_Native(), nullptr);
	EXPECT_EQ(manager->screenID, manager->Own_Native());
	EXPECT_GE(spy->draws, 1);
	int y = Y(60.0);
	for (double wx : {0.0, 25.0, 50.0, 75.0, 100.0})
	{
		EXPECT_EQ(app->Pixel(manager, X(wx), y), 0x000000u) << wx;
		EXPECT_EQ(app->Pixel(manager, X(wx) + 2, y), BACKGROUND) << wx;
	}
	EXPECT_EQ(app->Screen_Pixel(manager, X(50.0), y), 0x000000u);
	EXPECT_EQ(app->Screen_Pixel(manager, X(50.0) + 2, y), BACKGROUND);
	EXPECT_EQ(app->Screen_Pixel(manager, 0, 0), BACKGROUND);
}

TEST_F(MapWindow, WithoutADeviceTheWindowIsBackgroundOnly)
{
	Show();
	EXPECT_EQ(spy->draws, 0);
	EXPECT_EQ(app->Pixel(manager, 100, 50), BACKGROUND);
	EXPECT_EQ(app->Screen_Pixel(manager, 100, 50), BACKGROUND);
}

TEST_F(MapWindow, RepaintsCopyTheBitmapWhileResizingAndExplicitRedrawsDrawAgain)
{
	manager->Set_Device(screen);
	Show();
	int draws = spy->draws;
	window->Redisplay(); // the window repaints: the map is copied, not drawn
	app->Drain();
	EXPECT_EQ(spy->draws, draws);
	EXPECT_EQ(app->Pixel(manager, X(50.0), Y(60.0)), 0x000000u);

	UI_EVENT size(E_MSWINDOWS);
	size.message.message = WM_SIZE;
	size.message.wParam = SIZE_RESTORED;
	size.message.lParam = (300 << 16) | 400;
	size.Set_Target(window);
	app->eventManager->Put(size);
	app->Drain();
	EXPECT_EQ(spy->draws, draws + 1);

	manager->Event(UI_EVENT(REDRAW_VIEW));
	EXPECT_EQ(spy->draws, draws + 2);
	manager->Event(UI_EVENT(S_REDISPLAY));
	EXPECT_EQ(spy->draws, draws + 3);
}

TEST_F(MapWindow, LayersShowWhenCopiedAndLaterDrawingShowsAtOnce)
{
	manager->Set_Device(screen);
	Show();
	GDI_COLOR during = 0, after_rectangle = 0;
	int pointer_during = 0;
	spy->action = [&](SPY_LAYER &self) {
		self.Device()->Rectangle(5.0, 5.0, 20.0, 20.0, 12, 0, 1, 0);
		// Still off screen: the window shows the last picture. (Its screen ID is the
		// off-screen one meanwhile; the window's own bitmap is asked directly.)
		during = app->display->ScreenBitmap(manager->Own_Native())->Pixel(X(10.0), Y(10.0));
		after_rectangle = manager->Offscreen_Bitmap()->Pixel(X(10.0), Y(10.0));
		pointer_during = app->eventManager->Get_Device(E_MOUSE)->state;
	};
	manager->Event(UI_EVENT(REDRAW_VIEW));
	app->Drain();
	EXPECT_EQ(after_rectangle, 0xFF0000u);
	EXPECT_EQ(during, BACKGROUND);
	EXPECT_EQ(pointer_during, DM_WAIT);
	EXPECT_EQ(app->eventManager->Get_Device(E_MOUSE)->state, DM_VIEW);
	EXPECT_EQ(app->Pixel(manager, X(10.0), Y(10.0)), 0xFF0000u);
	EXPECT_EQ(app->Screen_Pixel(manager, X(10.0), Y(10.0)), 0xFF0000u);

	// Drawing outside a redraw reaches the window as soon as the primitive is done.
	int draws = spy->draws;
	screen->Rectangle(60.0, 30.0, 90.0, 40.0, 14, 0, 1, 0);
	EXPECT_EQ(screen->Access_Depth(), 0);
	EXPECT_EQ(app->Pixel(manager, X(75.0), Y(35.0)), 0xFFFF00u);
	EXPECT_EQ(app->Screen_Pixel(manager, X(75.0), Y(35.0)), 0xFFFF00u);
	// ... and into the picture that later repaints copy.
	EXPECT_EQ(manager->Offscreen_Bitmap()->Pixel(X(75.0), Y(35.0)), 0xFFFF00u);
	EXPECT_EQ(spy->draws, draws);
}

TEST_F(MapWindow, ThePointerOverAnActiveMapIsTheViewArrow)
{
	manager->Set_Device(screen);
	Show();
	app->eventManager->DeviceState(E_MOUSE, DM_WAIT);
	UI_EVENT move(E_MOUSE);
	move.position.column = 20;
	move.position.line = 20;
	manager->Event(move);
	EXPECT_EQ(app->eventManager->Get_Device(E_MOUSE)->state, DM_WAIT); // no model's menus show
	manager->Set_Map_Active(1);
	manager->Event(move);
	EXPECT_EQ(app->eventManager->Get_Device(E_MOUSE)->state, DM_VIEW);
}

// Layers report progress while a print device draws too; the window's screen access must
// come back to where it was, or nothing would reach the screen any more.
TEST_F(MapWindow, ProgressWhilePrintingLeavesTheWindowsScreenAccessBalanced)
{
	manager->Set_Device(screen);
	Show();
	spy->action = [](SPY_LAYER &) {
		Draw_Progress(5);
		Draw_Progress_Step(1);
	};
	PRINTER_STANDIN printer;
	manager->Set_Device(&printer);
	manager->Event(UI_EVENT(REDRAW_VIEW));
	manager->Set_Device(screen);
	EXPECT_EQ(app->display->VirtualGet(manager->screenID, manager->trueRegion), 1);
	app->display->VirtualPut(manager->screenID);
	screen->Rectangle(60.0, 30.0, 90.0, 40.0, 14, 0, 1, 0);
	EXPECT_EQ(app->Screen_Pixel(manager, X(75.0), Y(35.0)), 0xFFFF00u);
}

TEST_F(MapWindow, TheHintBarCountsTheLayersAndTheStepsOfTheLayerBeingDrawn)
{
	HELP_BAR *bar = new HELP_BAR("Gravelon");
	window->Add(bar);
	MODEL_DOMAIN one_cell(1, 1, 1, 0.0, 0.0, 0.0, 100.0, 100.0, 1.0);
	static_cast<GRID_LAYER *>(manager->Get_Layer("Grid Overlay"))->Set_Domain(&one_cell);
	manager->Set_Device(screen);
	Show();
	int mode_during = 0;
	spy->action = [&](SPY_LAYER &) { mode_during = hint_bar_mode; };
	manager->Event(UI_EVENT(REDRAW_VIEW));
	app->Drain();
	EXPECT_EQ(mode_during, PROGRESS_MODE);
	EXPECT_EQ(hint_bar_mode, HINT_MODE);
	EXPECT_EQ(bar->Overlays_Bar()->Total(), 2.0); // the spy and the grid
	EXPECT_EQ(bar->Overlays_Bar()->Position(), 2.0);
	EXPECT_EQ(bar->Layer_Bar()->Total(), 4.0); // one cell: two row and two column lines
	EXPECT_EQ(bar->Layer_Bar()->Position(), 4.0);
}
