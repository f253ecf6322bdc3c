// The fixture of the program's road tests: the real main window with the services gvdr
// installs at start, in a fresh project folder, the program's own loop step, and the steps
// a user takes through its menus and dialogs.
#pragma once

#include "tests/core/tempfolder.h"
#include "tests/shell/windowsteps.h"

#include "core/cell.h"
#include "core/numfmt.h"
#include "graphics/device.h"
#include "graphics/worldvw.h"
#include "grid/imp_surf.h"
#include "grid/install.h"
#include "grid/meshdim.h"
#include "import/install.h"
#include "kit/kit_test.h"
#include "properties/install.h"
#include "shell/drawinst.h"
#include "shell/gridnav.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/startup.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

class RoadTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		folder = std::filesystem::weakly_canonical(folder);
		std::filesystem::current_path(folder);
		// What gvdr's main installs before the kit starts.
		Install_Graphics_Services();
		Install_Property_Services();
		Install_Import_Services();
		Install_Grid_Services();
		program = (folder / "gvdr").string();
	}
	void TearDown() override
	{
		Close();
		vertical_exaggeration = 1.0;
		TempFolderTest::TearDown();
	}

	// The main window, as the program starts it with the project (or none).
	void Start(const std::string &project = "")
	{
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		app->Answer_Modal(DLG_OK);
		arguments = {program, project};
		argv = {arguments[0].data(), project.empty() ? nullptr : arguments[1].data(), nullptr};
		window = new MAIN_WINDOW(0, 0, 80, 20, project.empty() ? 1 : 2, argv.data());
		app->windowManager->Add(window);
		app->Drain();
	}
	// The program ends: the main window goes, saving its project file.
	void Close()
	{
		if (!app)
			return;
		EXPECT_EQ(app->Unanswered(), 0);
		app->windowManager->Subtract(window);
		delete window;
		delete app;
		window = nullptr;
		app = nullptr;
	}
	// An event of a menu item or button, and everything that follows from it.
	void Put(EVENT_TYPE type)
	{
		UI_EVENT event(type);
		event.Set_Target(window);
		app->eventManager->Put(event);
		app->Drain();
	}
	UIW_WINDOW *Front() { return app->windowManager->First(); }
	void Press_In(const char *class_name, const char *button)
	{
		ASSERT_STREQ(Front()->ClassName(), class_name);
		app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), button));
		app->Drain();
	}
	void Press(const char *button)
	{
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(window, button);
		ASSERT_NE(object, nullptr) << button;
		app->Click(object);
		app->Drain();
	}
	// Types each value into the front dialog's field and leaves it with the tab key.
	void Type_Into(UI_WINDOW_OBJECT *field, double value)
	{
		app->Focus(field);
		app->Drain();
		app->Type(Gv_Format("%.15g", value).c_str());
		app->Key(KIT_KEY_TAB);
		app->Drain();
	}
	// A left click on the model view at a world point of the module's view.
	void Click_Map(GRID_NAV_MODULE *module, double x, double y, int button = 1)
	{
		DEVICE *device = module->Output_Device();
		int px = static_cast<int>(std::lround(device->Map_X(x))), py = static_cast<int>(std::lround(device->Map_Y(y)));
		app->Click(window->Drawing_Manager(), px, py, button);
		app->Drain();
	}
	// The left button pressed on the model view at a device point, dragged (through the
	// middle) to a world point of the module's view and released there.
	void Drag_Map(GRID_NAV_MODULE *module, int from_x, int from_y, double x, double y)
	{
		DEVICE *device = module->Output_Device();
		DRAWING_MANAGER *map = window->Drawing_Manager();
		int px = static_cast<int>(std::lround(device->Map_X(x))), py = static_cast<int>(std::lround(device->Map_Y(y)));
		app->Press(map, from_x, from_y);
		app->Drain();
		app->Move(map, (from_x + px) / 2, (from_y + py) / 2, 1);
		app->Drain();
		app->Move(map, px, py, 1);
		app->Drain();
		app->Release(map, px, py);
		app->Drain();
	}
	// File > New up to the Mesh Dimensions, the answers as Make_Model gives them.
	MESH_DIMENSIONS_WINDOW *Open_Mesh_Dimensions(const char *name)
	{
		Put(23000); // File > "&New"
		Choose_File(app, name);
		Press_In("UNIT_SELECTION_WINDOW", "&OK");
		// With the transport model installed, its units are asked for next.
		if (std::string(Front()->ClassName()) == "MT3D_UNITS_WINDOW")
			Press_In("MT3D_UNITS_WINDOW", "&OK");
		Press_In("USE_MAP_COORDINATES_WINDOW", "&No");
		EXPECT_STREQ(Front()->ClassName(), "MESH_DIMENSIONS_WINDOW");
		return std::string(Front()->ClassName()) == "MESH_DIMENSIONS_WINDOW" ? static_cast<MESH_DIMENSIONS_WINDOW *>(Front())
																				: nullptr;
	}
	// File > New: the project's name, the units as offered (the transport units too when
	// they are asked for), no map, and the mesh of the nine values (columns, x min, x max,
	// rows, y min, y max, layers, z min, z max).
	void Make_Model(const char *name, std::initializer_list<double> mesh)
	{
		MESH_DIMENSIONS_WINDOW *dialog = Open_Mesh_Dimensions(name);
		ASSERT_NE(dialog, nullptr);
		int i = 0;
		for (double value : mesh)
		{
			UI_WINDOW_OBJECT *field = dialog->Count_Field(i);
			Type_Into(field ? field : dialog->Extent_Field(i), value);
			++i;
		}
		Press_In("MESH_DIMENSIONS_WINDOW", "&OK");
	}

	// In grid mode: the "Import Surface" dialog (opened unless it is in front) set to take
	// the bottom of a layer from an x,y,z table.
	void Ask_Bottom_Import(const std::string &table, const char *layer)
	{
		if (std::string(Front()->ClassName()) != "IMPORT_SURFACE_WINDOW")
			Press("Import Surface");
		ASSERT_STREQ(Front()->ClassName(), "IMPORT_SURFACE_WINDOW");
		auto *dialog = static_cast<IMPORT_SURFACE_WINDOW *>(Front());
		app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "From ASCII (x,y,z)"));
		app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "Import bottom elevation of:"));
		app->Drain();
		dialog->File_Field()->DataSet(table.c_str());
		app->Focus(dialog->Layer_Field());
		app->Drain();
		app->Key('a', KIT_STATE_CTRL);
		app->Type(layer);
		app->Key(KIT_KEY_TAB);
		app->Drain();
	}

	// "&Run" and back to the main menu: the run type chosen when it is asked (on the project's
	// first entry), the run settings saved on the way out.
	void Enter_Run_And_Back(const char *run_type)
	{
		Put(10420); // "&Run"
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
		{
			Press_In("RUN_TYPE_DIALOG", run_type);
			Press_In("RUN_TYPE_DIALOG", "&OK");
		}
		Put(12150); // back: the run settings are saved
	}

	// A model of 4 by 3 cells and 2 layers with a conductivity zone and a drain, saved as
	// "site" in input mode; then the program ends.
	void Make_Saved_Site()
	{
		Start();
		Make_Model("site", {4, 0, 40, 3, 0, 30, 2, 0, 10});
		MODEL_DOMAIN *domain = window->Model_Domain();
		ASSERT_NE(domain, nullptr);
		domain->Cell(1, 2, 1)->k_zone = 3;
		CELL_BC &drain = domain->Cell(0, 1, 1)->bc;
		drain.type = BC_DRAIN;
		drain.Set_BC_Type(BC_DRAIN);
		drain.Drain_List()->Add(new DRAIN_PERIOD(0.0, 10.0, 4.5, 2.0));
		Put(10400); // "&Input"
		Put(10206); // "&Save"
		Close();
	}

	// model.bas and model.bcf: a MODFLOW-88 set of two layers on 2 by 3 cells, the first
	// convertible (its bottom at 12 given), the second confined; the top of the first and the
	// bottom of the second are open, for the import to ask.
	void Write_Two_Layer_Data_Set()
	{
		Write(Path("model.bas"), "Elevations typed in the import\n"
								 "steady state\n"
								 "         2         2         3         1         4\n"
								 " 11\n"
								 "         0         0\n"
								 "         0         1\n"
								 "         0         1\n"
								 "   -9999.0\n"
								 "         0      25.0\n"
								 "         0      25.0\n"
								 "         1         1       1.0\n");
		Write(Path("model.bcf"), "         1         0     -999.         0       1.0         1         0\n"
								 " 1 0\n"
								 "         0       1.0\n"
								 "         0       5.0\n"
								 "         0      15.0\n"
								 "        11       1.0(3F5.1)                     3\n"
								 "  2.0  2.0  4.0\n"
								 "  4.0  8.0  8.0\n"
								 "         0      12.0\n"
								 "         0      0.02\n"
								 "         0      50.0\n");
	}
	// File > Import > MODFLOW of a BAS file into a new project of that name: the data set
	// imported whatever the project will not hold of it, the open project's work not saved,
	// no base point from a DXF file and no look at the K database, the units and base point
	// as offered. `meanwhile` happens after the data set was checked, before it is read. The
	// elevations dialog comes next.
	void Start_MODFLOW_Import(const char *bas, const char *project, const std::function<void()> &meanwhile = {})
	{
		app->Set_Responder([this](UIW_WINDOW *question) {
			std::string title = question->Title_Text();
			int no = std::string(question->ClassName()) == "SAVE_FILE_WINDOW" || title == "Basepoint from DXF" ||
				title == "Edit/View K Property Database?";
			UI_EVENT given(no ? DLG_NO : title == "MODFLOW Data Set Check" ? DLG_YES : DLG_OK);
			given.Set_Target(question);
			app->eventManager->Put(given);
		});
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
		Choose_File(app, bas);
		Choose_File(app, project);
		Press_In("IMPORT_UNITS_WINDOW", "&OK");
		if (meanwhile)
			meanwhile();
		Press_In("MODEL_BASE_POINT_WINDOW", "&OK");
	}

	// engine.dat in the project folder: one engine of each kind, the transport engine named.
	void Engine(const char *transport)
	{
		Write(Path("engine.dat"), std::string("1\nMODFLOW 96\nmf96\n1\nMODPATH\nmpath3\n1\nZone Budget\nzonebdgt\n1\n") +
										transport + "\nmt3d\n");
	}

	// Takes the events of the engine run under way until its report has come.
	void Wait_For_Engines()
	{
		for (int round = 0; round < 600 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
	}
	// Work not on disk in the open project: a zone of the grid changed, its module marked.
	void Leave_Grid_Work()
	{
		window->Model_Domain()->Cell(1, 2, 1)->k_zone = 2;
		window->Slot(KIND_GRID)->Set_Modified(1);
	}
	// The project open after a way out was given up or failed: the same model with that work,
	// still unsaved, the same project and title, in the main menu.
	void Expect_Still_Open(MODEL_DOMAIN *domain, const std::string &project, const std::string &title)
	{
		EXPECT_EQ(window->Model_Domain(), domain);
		ASSERT_NE(domain, nullptr);
		EXPECT_EQ(domain->Cell(1, 2, 1)->k_zone, 2);
		EXPECT_TRUE(window->Slot(KIND_GRID)->Unsaved());
		EXPECT_EQ(window->Project_Path(), project);
		EXPECT_EQ(window->Title_Text(), title);
		EXPECT_EQ(window->Current_Mode(), 0);
	}

	// What the user answers the questions of a class (the save questions unless another is
	// named) asked while `step` runs, the kit's other boxes with OK; the class and the texts
	// of every box, one string each, the texts ended by "|".
	std::vector<std::string> Answering(EVENT_TYPE answer, const std::function<void()> &step,
		const char *class_name = "SAVE_FILE_WINDOW")
	{
		std::vector<std::string> asked;
		app->Set_Responder([&](UIW_WINDOW *question) {
			std::string texts;
			for (const std::string &text : KIT_TEST_APPLICATION::Texts(question))
				texts += text + "|";
			asked.push_back(std::string(question->ClassName()) + ": " + texts);
			UI_EVENT given(std::string(question->ClassName()) == class_name ? answer : DLG_OK);
			given.Set_Target(question);
			app->eventManager->Put(given);
		});
		step();
		app->Answer_Modal(DLG_OK);
		return asked;
	}

	// A small window manager (evilwm) for a test that runs under one: "" when it runs, else
	// why the test is skipped.
	static std::string Start_Window_Manager(std::unique_ptr<KIT_TEST_WINDOW_MANAGER> &manager)
	{
		if (KIT_TEST_WINDOW_MANAGER::Any_Running())
			return "another window manager holds the display";
		manager = std::make_unique<KIT_TEST_WINDOW_MANAGER>();
		return manager->Running() ? "" : "no window manager (evilwm) could be started";
	}

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	std::string program;
	std::vector<std::string> arguments;
	std::vector<char *> argv;
};
