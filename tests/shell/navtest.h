// The fixture of the grid module tests: the real main window with a model, a module of
// the test's choice in the grid slot shown in mode 1, the program's own event loop step,
// and helpers that press, move and click on the map at world coordinates.
#pragma once

#include "modtest.h"
#include "tests/core/tempfolder.h"

#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "graphics/scrndev.h"
#include "kit/kit_test.h"
#include "platform/gdi.h"
#include "shell/gridnav.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "widgets/events.h"
#include "widgets/filesel.h"

#include <cmath>
#include <vector>

class NavTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		Remove_Recorders();
		app = new KIT_TEST_APPLICATION;
		Reset_Mouse_Events();
		app->Set_Dispatcher([this](const UI_EVENT &event) {
			if (event.type != E_MSWINDOWS && event.type != E_MOUSE && event.type != 0)
				events.push_back(event.type);
			return Main_Dispatch(app->windowManager, event);
		});
	}
	void TearDown() override
	{
		if (app)
		{
			EXPECT_EQ(app->Unanswered(), 0);
			delete app;
		}
		Grid_Nav_Services() = GRID_NAV_SERVICES();
		Set_DXF_Map_Services(nullptr);
		// The file dialogs of the window remembered this folder for the whole program.
		FILE_SELECTION_DIALOG::Last_Folder().clear();
		vertical_exaggeration = 1.0;
		Remove_Recorders();
		TempFolderTest::TearDown();
	}

	// A main window 640 by 480 with a uniform model, its module made by the maker and
	// entered in its mode (the grid slot and mode 1 unless a test says otherwise), the whole
	// grid in view.
	void Open(MODULE_MAKER maker, int columns, int rows, int layers, double dx = 10.0, double dy = 10.0,
		double dz = 5.0)
	{
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		domain = new MODEL_DOMAIN(columns, rows, layers, 0.0, 0.0, 0.0, dx, dy, dz);
		window->Set_Model_Domain(domain);
		window->Drawing_Manager()->Set_Device(window->Screen_Device());
		app->windowManager->Add(window);
		app->Drain();
		Set_Module_Maker(module_kind, maker);
		window->Create_Modules();
		module = dynamic_cast<GRID_NAV_MODULE *>(window->Slot(module_kind));
		ASSERT_NE(module, nullptr);
		Put_Mode(SWITCH_MODE, module_mode);
		app->Drain();
		module->Zoom_Full();
		Redraw();
		events.clear();
	}
	void Put(EVENT_TYPE type, void *data = nullptr)
	{
		UI_EVENT event(type);
		event.data = data;
		event.Set_Target(window);
		app->eventManager->Put(event);
	}
	void Put_Mode(EVENT_TYPE type, int mode)
	{
		UI_EVENT event = Mode_Event(type, mode);
		event.Set_Target(window);
		app->eventManager->Put(event);
	}
	void Send(EVENT_TYPE type)
	{
		Put(type);
		app->Drain();
	}
	// A full redraw, as the main window makes on 10004.
	void Redraw()
	{
		window->Redraw();
		app->Drain();
	}
	DRAWING_MANAGER *Map() const { return window->Drawing_Manager(); }
	DEVICE *Device() const { return module->Output_Device(); }
	int Device_X(double x) const { return static_cast<int>(std::lround(Device()->Map_X(x))); }
	int Device_Y(double y) const { return static_cast<int>(std::lround(Device()->Map_Y(y))); }
	void Click_At(double x, double y, int button = 1, int state = 0)
	{
		app->Click(Map(), Device_X(x), Device_Y(y), button, state);
		app->Drain();
	}
	void Press_At(double x, double y, int button = 1)
	{
		app->Press(Map(), Device_X(x), Device_Y(y), button);
		app->Drain();
	}
	void Release_At(double x, double y, int button = 1)
	{
		app->Release(Map(), Device_X(x), Device_Y(y), button);
		app->Drain();
	}
	void Move_To(double x, double y, int buttons = 0)
	{
		app->Move(Map(), Device_X(x), Device_Y(y), buttons);
		app->Drain();
	}
	// Onto the map's frame, outside the draw region.
	void Move_Off_Draw_Region()
	{
		app->Move(Map(), 2, 2);
		app->Drain();
	}
	// Every pixel of the map's off-screen picture.
	std::vector<GDI_COLOR> Map_Picture() const
	{
		std::vector<GDI_COLOR> pixels;
		GDI_BITMAP *bitmap = Map()->Offscreen_Bitmap();
		if (!bitmap)
			return pixels;
		for (int y = 0; y < bitmap->Height(); ++y)
			for (int x = 0; x < bitmap->Width(); ++x)
				pixels.push_back(bitmap->Pixel(x, y));
		return pixels;
	}
	std::vector<EVENT_TYPE> Events_Between(EVENT_TYPE low, EVENT_TYPE high) const
	{
		std::vector<EVENT_TYPE> found;
		for (EVENT_TYPE type : events)
			if (type >= low && type <= high)
				found.push_back(type);
		return found;
	}

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	MODEL_DOMAIN *domain = nullptr;
	GRID_NAV_MODULE *module = nullptr;
	int module_kind = KIND_GRID; // the slot and mode Open puts the module in
	int module_mode = 1;
	std::vector<EVENT_TYPE> events; // program events the loop handed out, in order

	static inline char program_name[] = "/opt/gravelon/bin/gvdr";
	static inline char *arguments[] = {program_name, nullptr};
};
