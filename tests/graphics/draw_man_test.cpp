// The drawing manager without an X server: its layer list, and redraws into the
// off-screen bitmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cube_def.h"
#include "graphics/grid_layr.h"
#include "mapfix.h"
#include "platform/gdi.h"
#include "widgets/events.h"

namespace
{
// Colours are compared as red, green and blue bytes from high to low, so the background is pure
// blue.
const GDI_COLOR BACKGROUND = 0x0000FF;
const GDI_COLOR BLACK_PIXEL = 0x000000;

// Puts a display of its own in the static pointer for each test. The manager is made after that
// and deleted before the old display returns, so it never lives without one.
class Manager : public ::testing::Test
{
protected:
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = nullptr;
	DRAWING_MANAGER *manager = nullptr;

	void SetUp() override
	{
		saved_display = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = &display;
		manager = new DRAWING_MANAGER;
	}
	void TearDown() override
	{
		delete manager;
		UI_WINDOW_OBJECT::display = saved_display;
	}
	std::vector<std::string> Names()
	{
		// First and Next move a cursor kept in the list itself, so a call of Names() between
		// Get_Layer and Layers()->Remove() would lose the position that Remove works on.
		std::vector<std::string> names;
		for (DRAWING_LAYER *layer = manager->Layers()->First(); layer; layer = manager->Layers()->Next())
			names.push_back(layer->Layer_Name());
		return names;
	}
};
}

TEST_F(Manager, RefusesNoLayerAnUnnamedLayerAndASecondLayerOfAName)
{
	int deleted = 0;
	// These two are on the stack, so they are added without ownership; being refused, they must
	// not stay in the list either, which the check of the names confirms.
	SPY_LAYER unnamed("", 10);
	SPY_LAYER second_grid("Grid Overlay", 20);
	EXPECT_EQ(manager->Add(nullptr, 1), 0);
	EXPECT_EQ(manager->Add(&unnamed, 0), 0);
	EXPECT_EQ(manager->Add(new SPY_LAYER("Grid Overlay", 200, &deleted), 1), 1);
	EXPECT_EQ(manager->Add(&second_grid, 0), 0);
	EXPECT_EQ(manager->Add_Bitmap(nullptr), 0);
	EXPECT_EQ(Names(), std::vector<std::string>{"Grid Overlay"});
	EXPECT_EQ(manager->Is_Present("Grid Overlay"), 1);
	EXPECT_EQ(manager->Is_Present("grid overlay"), 0); // names are compared exactly
	EXPECT_EQ(manager->Get_Layer("Nothing"), nullptr);
	// The refused second grid neither replaces nor deletes the first.
	EXPECT_EQ(deleted, 0);
	// Two maps whose long file names begin alike are two layers.
	const std::string begun(120, 'm');
	EXPECT_EQ(manager->Add(new SPY_LAYER((begun + " north").c_str(), 30), 1), 1);
	EXPECT_EQ(manager->Add(new SPY_LAYER((begun + " south").c_str(), 30), 1), 1);
	EXPECT_EQ(Names(), (std::vector<std::string>{begun + " north", begun + " south", "Grid Overlay"}));
}

TEST_F(Manager, KeepsLayersByTypeWithTypeOneFirstAndTheGridLast)
{
	// The grid goes in first to show that its place at the end comes from sorting and not from the
	// order of adding.
	manager->Add(new GRID_LAYER, 1);
	manager->Add(new SPY_LAYER("Wells", 20), 1);
	manager->Add(new SPY_LAYER("Domain", 1), 1);
	manager->Add(new SPY_LAYER("Rivers", 20), 1);
	manager->Add(new SPY_LAYER("Labels", 1), 1);
	EXPECT_EQ(manager->Add_Bitmap(new SPY_LAYER("Site map", 3)), 1);
	manager->Add(new SPY_LAYER("Zones", 5), 1);
	// Type 1 layers in the reverse order of adding; equal types keep the order of adding.
	EXPECT_EQ(Names(), (std::vector<std::string>{"Labels", "Domain", "Site map", "Zones", "Wells", "Rivers",
						   "Grid Overlay"}));
}

TEST_F(Manager, TheUsersOrderPutsLayersByTheirOrderFields)
{
	manager->Add(new SPY_LAYER("Map", 110), 1);
	manager->Add(new GRID_LAYER, 1);
	manager->Add(new SPY_LAYER("Heads", 150), 1);
	manager->Get_Layer("Grid Overlay")->order = 1;
	manager->Get_Layer("Map")->order = 2;
	// Map and Heads share order 2, and the tie keeps them in the order they already had. With the
	// flag back at 0 the order fields are ignored and the types decide again: 110, 150, then the
	// grid.
	manager->Get_Layer("Heads")->order = 2;
	manager->order_flag = 1;
	manager->Sort_Layers();
	EXPECT_EQ(Names(), (std::vector<std::string>{"Grid Overlay", "Map", "Heads"}));
	manager->order_flag = 0;
	manager->Sort_Layers();
	EXPECT_EQ(Names(), (std::vector<std::string>{"Map", "Heads", "Grid Overlay"}));
}

// Sorting moves layers between links; each must stay owned or not as it was added.
TEST_F(Manager, DeletesTheLayersItOwnsAndOnlyThoseWhateverTheSorting)
{
	// Two counters tell the layers the manager may delete, or the test deletes itself, from the
	// one that must outlive the manager.
	int owned_deleted = 0, kept_deleted = 0;
	SPY_LAYER *kept = new SPY_LAYER("Kept", 100, &kept_deleted);
	manager->Add(kept, 0);
	manager->Add(new SPY_LAYER("Owned", 50, &owned_deleted), 1);
	manager->Add(new SPY_LAYER("Bitmap", 3, &owned_deleted)); // not a bitmap by Add: owner flag 0
	manager->Add_Bitmap(new SPY_LAYER("Map", 3, &owned_deleted));
	EXPECT_EQ(Names(), (std::vector<std::string>{"Bitmap", "Map", "Owned", "Kept"}));
	EXPECT_EQ(manager->Layers()->Owns(kept), 0);
	EXPECT_EQ(manager->Layers()->Owns(manager->Get_Layer("Owned")), 1);
	DRAWING_LAYER *bitmap = manager->Get_Layer("Bitmap");
	EXPECT_EQ(manager->Layers()->Owns(bitmap), 0);
	// A caller takes its own layer out through the list, where Get_Layer left the cursor.
	ASSERT_EQ(manager->Get_Layer("Bitmap"), bitmap);
	// Remove takes out the layer at the list's cursor. It was not owned, so it is only unlinked
	// and the test has to delete it.
	manager->Layers()->Remove();
	delete bitmap;
	EXPECT_EQ(owned_deleted, 1);
	delete manager;
	// TearDown deletes the manager too, so the pointer is cleared first.
	manager = nullptr;
	// The count of 3 is made of the bitmap deleted by the test, plus "Owned" and "Map", which the
	// manager deleted.
	EXPECT_EQ(owned_deleted, 3);
	EXPECT_EQ(kept_deleted, 0);
	delete kept;
}

TEST_F(Manager, AddBitmapTakesOnlyBitmapLayers)
{
	// Type 2 is refused because Add_Bitmap takes type 3 alone. A type 3 layer with a name already
	// in the list is refused as well, so the count stays at 1.
	SPY_LAYER other("Other", 2);
	EXPECT_EQ(manager->Add_Bitmap(&other), 0);
	EXPECT_EQ(manager->Is_Present("Other"), 0);
	EXPECT_EQ(manager->Add_Bitmap(new SPY_LAYER("Site", 3)), 1);
	SPY_LAYER again("Site", 3);
	EXPECT_EQ(manager->Add_Bitmap(&again), 0);
	EXPECT_EQ(manager->Layers()->Count(), 1);
}

TEST_F(Manager, ShowLayersSwitchesTypesTwoToTheMaximumExceptBitmapsAndFifty)
{
	// The first call switches on types 2 to 51 apart from 3 and 50, so 52 and 200 stay off. The
	// second switches off up to 50, so 51 keeps its 1. Types 1, 3 and 50 are already 0 by then, so
	// only the first call can show that they are skipped.
	struct
	{
		int type;
		int after_on_51;
		int after_off_50;
	} cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {45, 1, 0}, {50, 0, 0}, {51, 1, 1}, {52, 0, 0}, {200, 0, 0}};
	for (auto &c : cases)
	{
		SPY_LAYER *layer = new SPY_LAYER(("Layer " + std::to_string(c.type)).c_str(), c.type);
		// Every layer starts hidden, so a 1 in the table can only come from Show_Layers.
		layer->Set_Visible(0);
		if (c.type == 3)
			manager->Add_Bitmap(layer);
		else
			manager->Add(layer, 1);
	}
	manager->Show_Layers(1, 51);
	for (auto &c : cases)
		EXPECT_EQ(manager->Get_Layer(("Layer " + std::to_string(c.type)).c_str())->Visible(), c.after_on_51)
			<< "type " << c.type;
	manager->Show_Layers(0, 50);
	for (auto &c : cases)
		EXPECT_EQ(manager->Get_Layer(("Layer " + std::to_string(c.type)).c_str())->Visible(), c.after_off_50)
			<< "type " << c.type;
}

TEST_F(Manager, OverlayGroupsSwitchTheLayersOfTheirNames)
{
	const char *names[] = {"Concentration Overlay", "Point Source Overlay", "River Overlay", "Drain Overlay",
		"Grid Overlay"};
	for (const char *name : names)
		manager->Add(new SPY_LAYER(name, 60), 1);
	// The first argument is the visibility and the second the group. Group 0 covers the
	// concentration and point source overlays, group 1 the river and drain overlays; the grid is
	// in neither, and group 2 changes nothing.
	manager->Show_Overlay_Group(0, 0);
	manager->Show_Overlay_Group(0, 2); // no such group
	EXPECT_EQ(manager->Get_Layer("Concentration Overlay")->Visible(), 0);
	EXPECT_EQ(manager->Get_Layer("Point Source Overlay")->Visible(), 0);
	EXPECT_EQ(manager->Get_Layer("River Overlay")->Visible(), 1);
	manager->Show_Overlay_Group(0, 1);
	EXPECT_EQ(manager->Get_Layer("River Overlay")->Visible(), 0);
	EXPECT_EQ(manager->Get_Layer("Drain Overlay")->Visible(), 0);
	EXPECT_EQ(manager->Get_Layer("Grid Overlay")->Visible(), 1);
}

TEST_F(Manager, LayersGetTheViewTheScreenDeviceAndTheSliceRange)
{
	SCREEN_DEVICE screen;
	PRINTER_STANDIN printer;
	manager->Set_Device(&screen);
	// Setting the printer changes the current device only; the screen device stays remembered
	// beside it.
	manager->Set_Device(&printer);
	EXPECT_EQ(manager->Screen_Device(), &screen);
	EXPECT_EQ(manager->Current_Device(), &printer);
	manager->Set_Device(&screen);
	manager->Set_Show_By(2);
	manager->Set_View_Range(1.5f, 2.5f);
	// The view, the range and the device are all set before the layer exists, so it must receive
	// them when it is added.
	SPY_LAYER *layer = new SPY_LAYER("Layer", 10);
	manager->Add(layer, 1);
	EXPECT_EQ(layer->Show_By(), 2);
	EXPECT_EQ(layer->Device(), &screen);
	// The layer points at the manager's own range array and not at a copy. The check is an ASSERT
	// because the next line reads through that pointer.
	ASSERT_EQ(layer->Section(), manager->View_Range());
	EXPECT_EQ(layer->Section()[1], 2.5f);
	EXPECT_EQ(*Ask(manager, DM_SCREEN_ID_ADDRESS), manager->screenID);
	EXPECT_EQ(manager->Information(DM_LAYER_LIST, nullptr), manager->Layers());
	EXPECT_EQ(manager->Information(RET_MODEL_DOMAIN, nullptr), nullptr); // no main window above it
	EXPECT_EQ(DRAWING_MANAGER::Current(), manager);
}

// ---- redraws into the off-screen bitmap

namespace
{
// Adds a screen device and a square world of 100 by 100 in a window of 200 by 100 pixels. The
// domain's two columns and two rows of 50 fill that world exactly, so grid lines fall at 0, 50 and
// 100.
class Redraw : public Manager
{
protected:
	WORLD_VIEW view;
	STOPPING_SCREEN *screen = nullptr;
	MODEL_DOMAIN domain{2, 2, 1, 0.0, 0.0, 0.0, 50.0, 50.0, 10.0};

	void SetUp() override
	{
		Manager::SetUp();
		screen = new STOPPING_SCREEN(&view);
		screen->Set_World_Min(0.0, 0.0);
		screen->Set_World_Max(100.0, 100.0);
		screen->Reset_View();
		manager->trueRegion = UI_REGION{0, 0, 199, 99};
		manager->Set_Device(screen);
	}
	void TearDown() override
	{
		// The manager holds a pointer to the screen, so it has to go first.
		Manager::TearDown();
		delete screen;
	}
	GRID_LAYER *Add_Grid()
	{
		GRID_LAYER *grid = new GRID_LAYER;
		grid->Set_Domain(&domain);
		manager->Add(grid, 1);
		return grid;
	}
	void Full_Redraw() { manager->Event(UI_EVENT(REDRAW_VIEW)); }
	GDI_COLOR Pixel(int x, int y) { return manager->Offscreen_Bitmap()->Pixel(x, y); }
	// Maps a world coordinate to a pixel with the device's current view, so after zooming the same
	// world point gives another pixel.
	int X(double wx) { return Trunc_Int(screen->World_To_Device_X(wx)); }
	int Y(double wy) { return Trunc_Int(screen->World_To_Device_Y(wy)); }
};
}

TEST_F(Redraw, SetsTheDeviceRegionsFromTheWindowRegion)
{
	Full_Redraw();
	const int *device = screen->Device_Region();
	const int *draw = screen->Draw_Region();
	// The device region is the window less one pixel on each side. The draw region lies inside it,
	// 15 in from the left and bottom and 3 from the top and right: 1 + 15 = 16, 1 + 3 = 4, 198 - 3
	// = 195 and 98 - 15 = 83.
	EXPECT_EQ(std::vector<int>(device, device + 4), (std::vector<int>{1, 1, 198, 98}));
	EXPECT_EQ(std::vector<int>(draw, draw + 4), (std::vector<int>{16, 4, 195, 83}));
	int clip[4];
	screen->Clip_Region(clip);
	EXPECT_EQ(std::vector<int>(clip, clip + 4), (std::vector<int>{16, 4, 195, 83}));
	ASSERT_NE(manager->Offscreen_Bitmap(), nullptr);
	// Regions include both ends, so 0 to 199 is 200 pixels.
	EXPECT_EQ(manager->Offscreen_Bitmap()->Width(), 200);
	EXPECT_EQ(manager->Offscreen_Bitmap()->Height(), 100);
}

TEST_F(Redraw, PaintsTheBackgroundAndTheGridWhereTheWorldViewPutsIt)
{
	Add_Grid();
	Full_Redraw();
	// The world is square: 79 pixels each way, centred across the draw region.
	EXPECT_EQ(X(0.0), 66);
	EXPECT_EQ(X(100.0), 145);
	EXPECT_EQ(Y(100.0), 4);
	EXPECT_EQ(Y(0.0), 83);
	// World y 25 lies between two row lines, so a black pixel in this row belongs to a column
	// line. The pixels on either side show that the line is one pixel wide. World x 75 serves the
	// row lines in the same way.
	int middle_y = Y(25.0);
	for (double wx : {0.0, 50.0, 100.0})
	{
		EXPECT_EQ(Pixel(X(wx), middle_y), BLACK_PIXEL) << "column line at " << wx;
		EXPECT_EQ(Pixel(X(wx) + 1, middle_y), BACKGROUND);
		EXPECT_EQ(Pixel(X(wx) - 1, middle_y), BACKGROUND);
	}
	for (double wy : {0.0, 50.0, 100.0})
		EXPECT_EQ(Pixel(X(75.0), Y(wy)), BLACK_PIXEL) << "row line at " << wy;
	EXPECT_EQ(Pixel(X(75.0), Y(75.0)), BACKGROUND);
	EXPECT_EQ(Pixel(X(100.0) + 5, middle_y), BACKGROUND); // the grid ends with the world
	EXPECT_EQ(Pixel(0, 0), BACKGROUND);
	EXPECT_EQ(Pixel(1, 1), BACKGROUND); // no frame while no model's menus show
}

TEST_F(Redraw, FramesTheMapWhileAModelsMenusShow)
{
	manager->Set_Map_Active(1);
	Full_Redraw();
	EXPECT_EQ(Pixel(0, 0), BACKGROUND);
	// The frame starts one pixel in at the top left but reaches the last column and row of the
	// bitmap, 199 and 99.
	EXPECT_EQ(Pixel(1, 1), BLACK_PIXEL);
	EXPECT_EQ(Pixel(199, 50), BLACK_PIXEL);
	EXPECT_EQ(Pixel(100, 99), BLACK_PIXEL);
	EXPECT_EQ(Pixel(100, 50), BACKGROUND);
}

TEST_F(Redraw, LinesStayInsideTheDrawRegionAndTheWorld)
{
	SPY_LAYER *layer = new SPY_LAYER("Cross", 10);
	// Three colours keep the lines apart when pixels are read back: 12 for a line in device
	// pixels, 13 for a world line through the middle and 14 for a world line that leaves the view
	// after zooming.
	layer->action = [](SPY_LAYER &self) {
		self.Device()->I_Line(0, 50, 199, 50, 12, 1, 0);
		self.Device()->Line(0.0, 50.0, 100.0, 50.0, 13, 1, 0);
		self.Device()->Line(0.0, 10.0, 100.0, 10.0, 14, 1, 0);
	};
	manager->Add(layer, 1);
	Full_Redraw();
	// The whole world shows: device lines end where the world ends.
	EXPECT_EQ(Pixel(65, 50), BACKGROUND);
	EXPECT_EQ(Pixel(66, 50), 0xFF0000u);
	EXPECT_EQ(Pixel(145, 50), 0xFF0000u);
	EXPECT_EQ(Pixel(146, 50), BACKGROUND);
	// Zoomed in, the draw region cuts them.
	screen->Set_View_Min(40.0, 40.0);
	screen->Set_View_Max(60.0, 60.0);
	Full_Redraw();
	int y = Y(50.0);
	EXPECT_EQ(Pixel(15, y), BACKGROUND);
	EXPECT_EQ(Pixel(16, y), 0xFF00FFu);
	EXPECT_EQ(Pixel(195, y), 0xFF00FFu);
	EXPECT_EQ(Pixel(196, y), BACKGROUND);
	EXPECT_GT(Y(10.0), 83); // below the draw region: not drawn at all
	// Only the line at world y 10 has this colour, so one such pixel in the rows under the draw
	// region would mean that it was not clipped.
	for (int x = 0; x < 200; ++x)
		for (int row = 84; row < 100; ++row)
			ASSERT_NE(Pixel(x, row), 0xFFFF00u);
}

TEST_F(Redraw, ARepaintOnlyCopiesTheBitmapAndASizeChangeRedrawsEverything)
{
	SPY_LAYER *layer = new SPY_LAYER("Counted", 10);
	manager->Add(layer, 1);
	manager->DrawItem(UI_EVENT(S_REDISPLAY), S_REDISPLAY); // nothing to copy yet: a full redraw
	EXPECT_EQ(layer->draws, 1);
	manager->DrawItem(UI_EVENT(S_REDISPLAY), S_REDISPLAY);
	manager->DrawItem(UI_EVENT(S_CURRENT), S_CURRENT);
	EXPECT_EQ(layer->draws, 1);
	Full_Redraw();
	EXPECT_EQ(layer->draws, 2);
	// A size change drops the bitmap at once but does not draw. The next DrawItem finds nothing to
	// copy and draws in full at the new size.
	manager->Event(UI_EVENT(S_CHANGED)); // the window changed size
	EXPECT_EQ(manager->Offscreen_Bitmap(), nullptr);
	manager->trueRegion = UI_REGION{0, 0, 299, 149};
	manager->DrawItem(UI_EVENT(S_REDISPLAY), S_REDISPLAY);
	EXPECT_EQ(layer->draws, 3);
	EXPECT_EQ(manager->Offscreen_Bitmap()->Width(), 300);
	EXPECT_EQ(manager->woStatus & WOS_REDISPLAY, 0u);
}

TEST_F(Redraw, DrawsVisibleLayersAndTypeOneInListOrderWithTheViewOfTheManager)
{
	std::vector<std::string> journal;
	const struct
	{
		const char *name;
		int type;
		int visible;
	} layers[] = {{"Grid", 200, 1}, {"Off", 40, 0}, {"Always", 1, 0}, {"Zones", 40, 1}};
	// The layers are added out of order on purpose. "Off" is left out for being hidden, while
	// "Always" is hidden too but drawn because its type is 1.
	for (auto &l : layers)
	{
		SPY_LAYER *layer = new SPY_LAYER(l.name, l.type);
		layer->Set_Visible(l.visible);
		layer->journal = &journal;
		manager->Add(layer, 1);
	}
	manager->Set_Show_By(1);
	manager->Set_View_Range(3.0f, 4.0f);
	Full_Redraw();
	EXPECT_EQ(journal, (std::vector<std::string>{"Always", "Zones", "Grid"}));
	SPY_LAYER *zones = static_cast<SPY_LAYER *>(manager->Get_Layer("Zones"));
	EXPECT_EQ(zones->seen_device, screen);
	EXPECT_EQ(zones->seen_show_by, 1);
	EXPECT_EQ(zones->seen_section, manager->View_Range());
}

TEST_F(Redraw, AStoppedDeviceEndsTheRedrawAndKeepsWhatWasDrawn)
{
	SPY_LAYER *first = new SPY_LAYER("First", 10);
	// The rectangle is drawn before the stop, so its pixel must survive in the bitmap, while the
	// second layer, later in the list by its type, is never reached.
	first->action = [this](SPY_LAYER &self) {
		self.Device()->Rectangle(10.0, 10.0, 90.0, 90.0, 14, 0, 1, 0);
		screen->Stop();
	};
	SPY_LAYER *second = new SPY_LAYER("Second", 20);
	manager->Add(first, 1);
	manager->Add(second, 1);
	Full_Redraw();
	EXPECT_EQ(first->draws, 1);
	EXPECT_EQ(second->draws, 0);
	EXPECT_EQ(Pixel(X(50.0), Y(50.0)), 0xFFFF00u);
}

TEST_F(Redraw, WithoutADeviceOnlyTheBackgroundIsPainted)
{
	SPY_LAYER *layer = new SPY_LAYER("Counted", 10);
	manager->Add(layer, 1);
	manager->Set_Device(nullptr);
	Full_Redraw();
	EXPECT_EQ(layer->draws, 0);
	EXPECT_EQ(manager->Offscreen_Bitmap(), nullptr);
}

TEST_F(Redraw, DrawingOnAnotherDeviceLeavesTheOffscreenBitmapAlone)
{
	Add_Grid();
	Full_Redraw();
	// The printer's redraw must leave this very bitmap in place, so the pointers are compared.
	GDI_BITMAP *bitmap = manager->Offscreen_Bitmap();
	PRINTER_STANDIN printer;
	SPY_LAYER *layer = new SPY_LAYER("Counted", 10);
	manager->Add(layer, 1);
	manager->Set_Device(&printer);
	Full_Redraw();
	EXPECT_EQ(layer->seen_device, &printer);
	EXPECT_EQ(manager->Offscreen_Bitmap(), bitmap);
	// The printer is a local and is gone before TearDown deletes the manager, which would
	// otherwise be left holding a pointer to it.
	manager->Set_Device(screen);
}

TEST_F(Redraw, AfterARedrawPrimitivesDrawIntoTheOffscreenBitmapEvenWithoutAWindow)
{
	Full_Redraw();
	EXPECT_EQ(screen->Owner(), manager);
	EXPECT_EQ(display.hDC, nullptr); // given back
	// No redraw is running here, so the device has to fetch a drawing context from its owner by
	// itself and give it back: the depth returns to 0 and the display's context is null again.
	screen->Rectangle(40.0, 40.0, 60.0, 60.0, 12, 0, 1, 0);
	EXPECT_EQ(screen->Access_Depth(), 0);
	EXPECT_EQ(display.hDC, nullptr);
	EXPECT_EQ(Pixel(X(50.0), Y(50.0)), 0xFF0000u);
}
