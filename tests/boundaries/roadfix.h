// The main road through the real main window: a tiny project named on the command line,
// opened with the first event, and the steps a user takes (menus, clicks on the map, keys
// and text). The grid mode is a stand-in navigator until its own module is there.
#pragma once

#include "modtest.h"
#include "welltest.h"

#include "boundaries/install.h"
#include "boundaries/well_edt.h"
#include "boundaries/well_mod.h"
#include "boundaries/well_ovr.h"
#include "core/gridsvc.h"
#include "graphics/draw_man.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "tests/core/tempfolder.h"
#include "widgets/events.h"

#include <cmath>

// The grid mode until its own module is there: the navigator, which asks for the mode's
// menus when it is entered.
class GRID_STAND_IN : public GRID_NAV_MODULE
{
public:
	using GRID_NAV_MODULE::GRID_NAV_MODULE;
	void Enter(int mode) override
	{
		Post(RESTORE_MENUS);
		GRID_NAV_MODULE::Enter(mode);
	}
};

inline MODULE *Make_Grid_Stand_In(UIW_WINDOW *owner)
{
	return new GRID_STAND_IN(owner);
}

using Texts = std::vector<std::string>;

class MainRoad : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		Remove_Recorders();
		Install_Boundary_Services();
		Set_Module_Maker(KIND_GRID, Make_Grid_Stand_In);
		Write(Path("site.gvf"), "0\n3\n0\n1\n1 -1 -1\n1.0\n-- END OF DXF --\n");
		argument_texts = {Path("gvdr"), Path("site.gvf")};
		arguments = {argument_texts[0].data(), argument_texts[1].data(), nullptr};
		app = new KIT_TEST_APPLICATION;
		Reset_Mouse_Events();
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
	}
	void TearDown() override
	{
		if (app)
		{
			Close_Window();
			EXPECT_EQ(app->Unanswered(), 0);
			delete app;
		}
		Remove_Recorders();
		Set_Well_Counter(nullptr);
		WELL_OVERLAY::Set_Settings_Maker(nullptr);
		Grid_Edit_Services().update_well_cells = nullptr;
		for (int kind : {KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL})
			Set_Module_Maker(kind, nullptr);
		TempFolderTest::TearDown();
	}
	// The project named on the command line opens with the first event.
	void Open_Window()
	{
		window = new MAIN_WINDOW(0, 0, 80, 20, 2, arguments.data());
		app->windowManager->Add(window);
		app->Drain();
		ASSERT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
	}
	void Close_Window()
	{
		if (!window)
			return;
		app->windowManager->Subtract(window);
		delete window;
		window = nullptr;
		app->Drain();
	}
	void Choose(const std::vector<const char *> &path) { Choose_Menu(app, window->Menu_Bar(), path); }
	WELL_EDIT_MODULE *Wells() { return dynamic_cast<WELL_EDIT_MODULE *>(window->Slot(KIND_WELL)); }
	// Input, then Wells.
	void Enter_Wells()
	{
		Choose({"&Input"});
		ASSERT_EQ(window->Current_Mode(), 1);
		Choose({"&Wells"});
		ASSERT_EQ(window->Current_Mode(), 2);
	}
	void Click_Map(double x, double y, GRID_NAV_MODULE *module = nullptr)
	{
		DEVICE *device = (module ? module : Wells())->Output_Device();
		app->Click(window->Drawing_Manager(), static_cast<int>(std::lround(device->Map_X(x))),
			static_cast<int>(std::lround(device->Map_Y(y))));
		app->Drain();
	}
	void Key(int key)
	{
		app->Key(key);
		app->Drain();
	}
	void Type(const char *text)
	{
		app->Type(text);
		app->Drain();
	}
	// A click on the column of the edit window at an elevation, press and release apart.
	void Click_Column(WELL_EDIT_WINDOW *editor, double elevation)
	{
		int x = editor->Strip().left + 7;
		int y = static_cast<int>(std::lround(editor->Picture().Map_Y(elevation)));
		app->Move(editor, x, y);
		app->Press(editor, x, y);
		app->Drain();
		app->Release(editor, x, y);
		app->Drain();
	}

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	std::vector<std::string> argument_texts;
	std::vector<char *> arguments;
};

