// The DXF services in the program: a new model placed on a DXF site map, that map printed
// to a DXF file with the grid, and the DXF device coming back from the device settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/dxf_dev.h"
#include "kit/kit_test.h"
#include "shell/drawinst.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "tests/graphics/fontfix.h"
#include "widgets/events.h"
#include "widgets/filesel.h"

namespace
{
NEW_DOMAIN_SIZE mesh_seen;

// The mesh window as if the user took the extents it opened with.
UIW_WINDOW *Mesh_Of_The_Map(MAIN_WINDOW *owner, EVENT_TYPE)
{
	NEW_DOMAIN_SIZE *size = Ask(owner, RET_NEW_DOMAIN_SIZE);
	mesh_seen = *size;
	size->columns = 2;
	size->rows = 2;
	size->layers = 1;
	size->z_max = 10.0;
	return nullptr;
}

void Choose_File(KIT_TEST_APPLICATION &app, const std::string &name)
{
	UIW_WINDOW *front = app.windowManager->First();
	FILE_SELECTION_DIALOG *dialog = dynamic_cast<FILE_SELECTION_DIALOG *>(front);
	ASSERT_NE(dialog, nullptr) << (front ? front->ClassName() : "no window");
	dialog->Name_Field()->DataSet(name.c_str());
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app.Drain();
}

std::string Read(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

class InTheProgram : public ::testing::Test
{
protected:
	void SetUp() override
	{
		before = std::filesystem::current_path();
		std::filesystem::current_path(scratch.path);
		setenv("GVTEMP", scratch.path.c_str(), 1);
		Install_Graphics_Services();
		Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, Mesh_Of_The_Map);
	}
	void TearDown() override
	{
		Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, nullptr);
		Set_Dispatch_Window_Maker(USE_MAP_COORDINATES_MAKER, nullptr);
		Set_Output_Device_Maker(DEVICE_DXF, nullptr);
		Set_Device_Reader(DEVICE_DXF, nullptr);
		Set_DXF_Map_Services(nullptr);
		Grid_Nav_Services().zoom_window = nullptr;
		unsetenv("GVTEMP");
		std::filesystem::current_path(before);
	}
	MAIN_WINDOW *Open(KIT_TEST_APPLICATION &app)
	{
		app.Set_Dispatcher([&app](const UI_EVENT &event) { return Main_Dispatch(app.windowManager, event); });
		program = scratch.File("bin/gvdr");
		arguments[0] = program.data();
		MAIN_WINDOW *window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		app.windowManager->Add(window);
		app.Drain();
		return window;
	}
	SCRATCH_FOLDER scratch;
	std::filesystem::path before;
	std::string program;
	char *arguments[2] = {nullptr, nullptr};
};
} // namespace

TEST_F(InTheProgram, ANewModelTakesItsExtentsFromAMapThatThenPrintsToDxf)
{
	KIT_NEEDS_DISPLAY();
	std::ofstream(scratch.File("site.dxf")) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nROADS\n62\n1\n10\n100\n20\n200\n"
											   "11\n300\n21\n400\n0\nENDSEC\n0\nEOF\n";
	{
		KIT_TEST_APPLICATION app;
		MAIN_WINDOW *window = Open(app);
		app.eventManager->Put(UI_EVENT(23000)); // "&New"
		app.Drain();
		Choose_File(app, "proj");
		app.Click(KIT_TEST_APPLICATION::Find_Text(app.windowManager->First(), "&OK")); // the units
		app.Drain();
		UIW_WINDOW *question = app.windowManager->First();
		ASSERT_STREQ(question->ClassName(), "USE_MAP_COORDINATES_WINDOW");
		app.Click(KIT_TEST_APPLICATION::Find_Text(question, "&Yes"));
		app.Drain();
		Choose_File(app, "site.dxf");
		ASSERT_NE(window->Model_Domain(), nullptr);
		EXPECT_EQ(mesh_seen.x_min, 100.0);
		EXPECT_EQ(mesh_seen.x_max, 300.0);
		EXPECT_EQ(mesh_seen.y_min, 200.0);
		EXPECT_EQ(mesh_seen.y_max, 400.0);
		DRAWING_LAYER *map = window->Drawing_Manager()->Get_Layer("site");
		ASSERT_NE(map, nullptr);
		EXPECT_EQ(map->Layer_Type(), DXF_MAP_LAYER_TYPE);

		app.eventManager->Put(UI_EVENT(29489)); // "Print to &DXF file"
		app.Drain();
		Choose_File(app, "out.dxf");
		EXPECT_EQ(app.Unanswered(), 0);
		app.windowManager->Subtract(window);
		delete window;
	}
	std::string dxf = Read(scratch.File("out.dxf"));
	EXPECT_EQ(dxf.substr(0, 26), "  0\nSECTION\n  2\nHEADER\n  9");
	EXPECT_EQ(dxf.substr(dxf.size() - 19), "  0\nENDSEC\n  0\nEOF\n");
	EXPECT_NE(dxf.find("  0\nLAYER\n  2\nsite\n"), std::string::npos);
	EXPECT_NE(dxf.find("  0\nLAYER\n  2\nGrid_Overlay\n"), std::string::npos);
	// The map's line, in the display colour of DXF colour 1 and back.
	EXPECT_NE(dxf.find("  0\nLINE\n  8\nsite\n 62\n1\n 10\n100.000000\n 20\n200.000000\n 30\n0.000000\n"
					   " 11\n300.000000\n 21\n400.000000\n"),
		std::string::npos)
		<< dxf;
	EXPECT_NE(dxf.find("  0\nLINE\n  8\nGrid_Overlay\n"), std::string::npos);
	// The project lists its map.
	EXPECT_NE(Read(scratch.File("proj.gvf")).find(scratch.File("site.map")), std::string::npos);
}

TEST_F(InTheProgram, TheDeviceSettingsBringBackTheDxfDevice)
{
	KIT_NEEDS_DISPLAY();
	std::ofstream(scratch.File("GVDRDEVW.CFG"), std::ios::binary) << '\x0A';
	KIT_TEST_APPLICATION app;
	MAIN_WINDOW *window = Open(app);
	DEVICE *device = window->Current_Output_Device();
	ASSERT_NE(device, nullptr);
	EXPECT_EQ(device->Type(), DEVICE_DXF);
	EXPECT_NE(dynamic_cast<DXF_DEVICE *>(device), nullptr);
	app.windowManager->Subtract(window);
	delete window;
	// Written back as it was read: the current device's type and nothing more.
	EXPECT_EQ(Read(scratch.File("GVDRDEVW.CFG")), std::string(1, '\x0A'));
}
