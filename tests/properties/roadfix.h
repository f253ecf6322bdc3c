// The fixture of the input-mode road tests: a project with nothing in it but its title block,
// opened by the real main window from its command line, with a stand-in for the grid mode
// that the input menus enter first (the grid editor is another subsystem's).
#pragma once

#include "propnav.h"
#include "tests/shell/windowsteps.h"

class GRID_MODE_STAND_IN : public GRID_NAV_MODULE
{
public:
	using GRID_NAV_MODULE::GRID_NAV_MODULE;
	void Enter(int mode) override
	{
		GRID_NAV_MODULE::Enter(mode);
		Post(RESTORE_MENUS);
	}
};

inline MODULE *Make_Grid_Stand_In(UIW_WINDOW *owner)
{
	return new GRID_MODE_STAND_IN(owner);
}

class ProjectRoadTest : public PropertyNavTest
{
protected:
	void SetUp() override
	{
		PropertyNavTest::SetUp();
		if (IsSkipped())
			return;
		Set_Module_Maker(KIND_GRID, Make_Grid_Stand_In);
		project = Path("site.gvf");
		Write(project, "0\n3\n0\n1\n1 -1 -1\n1.000000\n-- END OF DXF --\n\nSite\n\n\n--\n5\nMODEL NOT RUN\n"
					   "1 1 1 1 1 1 \n");
	}
	// The main window opening the project named on its command line (a new one replaces the
	// last).
	void Open_Project()
	{
		if (window)
		{
			app->windowManager->Subtract(window);
			delete window;
		}
		argv_texts = {"/opt/gravelon/bin/gvdr", project};
		argv = {argv_texts[0].data(), argv_texts[1].data(), nullptr};
		window = new MAIN_WINDOW(0, 0, 80, 20, 2, argv.data());
		app->windowManager->Add(window);
		app->Drain();
		domain = window->Model_Domain();
		ASSERT_NE(domain, nullptr);
	}
	void Choose(const std::vector<const char *> &path) { Choose_Menu(app, window->Menu_Bar(), path); }
	UIW_WINDOW *Front() const { return app->windowManager->First(); }
	void Press(UI_WINDOW_OBJECT *object)
	{
		ASSERT_NE(object, nullptr);
		app->Click(object);
		app->Drain();
	}

	std::string project;
	std::vector<std::string> argv_texts;
	std::vector<char *> argv;
};
