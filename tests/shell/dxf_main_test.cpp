// The DXF services in the program: a new model placed on a DXF site map, that map printed
// to a DXF file with the grid, and the DXF device coming back from the device settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/dxf_dev.h"
#include "kit/kit_test.h"
#include "shell/drawinst.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "tests/graphics/fontfix.h"
#include "tests/shell/windowsteps.h"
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

// Beside the drawing stands nothing, or an extent file that is a link to another folder's:
// that one stays as it is, and the map and its extents come from memory, said in one message.
TEST_F(InTheProgram, ANewModelTakesItsExtentsFromAMapThatThenPrintsToDxf)
{
	KIT_NEEDS_DISPLAY();
	std::ofstream(scratch.File("site.dxf")) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nROADS\n62\n1\n10\n100\n20\n200\n"
											   "11\n300\n21\n400\n0\nENDSEC\n0\nEOF\n";
	std::filesystem::create_directories(scratch.File("elsewhere"));
	const std::string other_extents = "1.000000\n2.000000\n3.000000\n4.000000\n";
	std::ofstream(scratch.File("elsewhere/plan.ext")) << other_extents;
	struct CASE
	{
		const char *beside;
		std::vector<std::string> told;
	} cases[] = {
		{"nothing", {}},
		{"a link", {"The site map of " + scratch.File("site.dxf") + " is kept in memory only: " + scratch.File("site.ext") +
					   " is a symbolic link; it is left as it is."}},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.beside);
		const std::string project = std::string("proj ") + c.beside, out = std::string("out ") + c.beside + ".dxf";
		std::filesystem::remove(scratch.File("site.ext"));
		std::filesystem::remove(scratch.File("site.map"));
		if (!c.told.empty())
			std::filesystem::create_symlink(scratch.File("elsewhere/plan.ext"), scratch.File("site.ext"));
		mesh_seen = NEW_DOMAIN_SIZE();
		KIT_TEST_APPLICATION app;
		MAIN_WINDOW *window = Open(app);
		app.eventManager->Put(UI_EVENT(23000)); // "&New"
		app.Drain();
		Choose_File(app, project);
		app.Click(KIT_TEST_APPLICATION::Find_Text(app.windowManager->First(), "&OK")); // the units
		app.Drain();
		UIW_WINDOW *question = app.windowManager->First();
		ASSERT_STREQ(question->ClassName(), "USE_MAP_COORDINATES_WINDOW");
		app.Click(KIT_TEST_APPLICATION::Find_Text(question, "&Yes"));
		app.Drain();
		Choose_File(app, "site.dxf");
		EXPECT_EQ(Take_Warnings(&app), c.told);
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
		Choose_File(app, out);
		EXPECT_EQ(app.Unanswered(), 0);
		app.windowManager->Subtract(window);
		delete window;

		std::string dxf = Read(scratch.File(out));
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
		EXPECT_NE(Read(scratch.File(project + ".gvf")).find(scratch.File("site.map")), std::string::npos);
		EXPECT_EQ(Read(scratch.File("elsewhere/plan.ext")), other_extents);
		EXPECT_EQ(std::filesystem::exists(scratch.File("site.map")), c.told.empty());
	}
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
