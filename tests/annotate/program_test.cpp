// Annotations and Overlay Control in the program as a user meets them: a small project
// opened from the command line, annotations drawn, saved and found again after the
// project is reopened, and the overlays switched, reordered and deleted.
#include "tests/core/tempfolder.h"
#include "tests/graphics/written.h"
#include "tests/shell/windowsteps.h"

#include "annotate/install.h"
#include "grid/install.h"
#include "graphics/annotobj.h"
#include "graphics/annotwin.h"
#include "graphics/ovlctrl.h"
#include "kit/kit_test.h"
#include "kit/uiw_list.h"
#include "shell/drawinst.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "widgets/events.h"

#include <cmath>

namespace {

namespace fs = std::filesystem;

// The backdrop every project will have: drawn first, never listed. Its own subsystem is not
// built yet, so the test puts it in as the main window will.
class DOMAIN_BACKDROP : public DRAWING_LAYER
{
public:
	DOMAIN_BACKDROP()
	{
		Set_Layer_Name("Domain Overlay");
		type = 1;
		hidden = 1;
	}
};

const char *const PROJECT_FILE_TEXT =
	"0\n3\n0\n1\n1 -1 -1\n1.000000\n-- END OF DXF --\n\n\n\n\n--\n5\nMODEL NOT RUN\n1 1 1 1 1 1 \n";

class InTheProgram : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		folder = fs::weakly_canonical(folder);
		fs::current_path(folder);
		Install_Graphics_Services();
		Install_Annotation_Services();
		Install_Grid_Services();
		app = new KIT_TEST_APPLICATION;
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
		Set_Module_Maker(KIND_ANT, nullptr);
		Grid_Nav_Services() = GRID_NAV_SERVICES();
		Set_DXF_Map_Services(nullptr);
		Set_Output_Device_Maker(DEVICE_DXF, nullptr);
		Set_Device_Reader(DEVICE_DXF, nullptr);
		Set_Dispatch_Window_Maker(USE_MAP_COORDINATES_MAKER, nullptr);
		Show_Project_Maps(nullptr, {}, nullptr);
		TempFolderTest::TearDown();
	}
	// The program started on the project.
	void Open_Project(const std::string &project)
	{
		arguments = {(folder / "gvdr").string(), project};
		argv = {arguments[0].data(), arguments[1].data(), nullptr};
		window = new MAIN_WINDOW(0, 0, 80, 20, 2, argv.data());
		app->windowManager->Add(window);
		app->Drain();
		ASSERT_STREQ(window->Project_Path(), project.c_str());
	}
	void Close_Window()
	{
		if (!window)
			return;
		app->windowManager->Subtract(window);
		delete window;
		window = nullptr;
	}
	// "&Input", then "A&nnotate" of the input menus that come with the grid mode.
	void Annotate()
	{
		Choose_Menu(app, window->Menu_Bar(), {"&Input"});
		ASSERT_EQ(window->Current_Mode(), 1);
		Choose_Menu(app, window->Menu_Bar(), {"A&nnotate"});
		// The grid mode offers to save the grid it made for the project.
		UIW_WINDOW *front = app->windowManager->First();
		if (std::string(front->ClassName()) == "SAVE_FILE_WINDOW")
		{
			app->Click(KIT_TEST_APPLICATION::Find_Text(front, "&Yes"));
			app->Drain();
		}
		ASSERT_EQ(window->Current_Mode(), 31);
		module = dynamic_cast<GRID_NAV_MODULE *>(window->Slot(KIND_ANT));
		ASSERT_NE(module, nullptr);
	}
	void Click(UI_WINDOW_OBJECT *object)
	{
		ASSERT_NE(object, nullptr);
		app->Click(object);
		app->Drain();
	}
	void Click(UIW_WINDOW *in, const char *text) { Click(KIT_TEST_APPLICATION::Find_Text(in, text)); }
	// A press (with its release) on the map at a world point.
	void Press_At(double x, double y)
	{
		DEVICE *device = module->Output_Device();
		app->Click(window->Drawing_Manager(), static_cast<int>(std::lround(device->Map_X(x))),
			static_cast<int>(std::lround(device->Map_Y(y))));
		app->Drain();
	}
	void Move_To(double x, double y)
	{
		DEVICE *device = module->Output_Device();
		app->Move(window->Drawing_Manager(), static_cast<int>(std::lround(device->Map_X(x))),
			static_cast<int>(std::lround(device->Map_Y(y))));
		app->Drain();
	}
	ANNOTATION_LAYER *Annotations() const
	{
		return dynamic_cast<ANNOTATION_LAYER *>(window->Drawing_Manager()->Get_Layer("Annotation Overlay"));
	}
	std::string Records() const
	{
		return Written([this](FILE *file) { Annotations()->Write(file); });
	}
	UIW_WINDOW *Front() const { return app->windowManager->First(); }
	OVERLAY_CONTROL_WINDOW *Open_Overlay_Control()
	{
		window->Drawing_Manager()->Add(new DOMAIN_BACKDROP, 1);
		Click(module->Tool_Button(9)); // "Layers"
		return dynamic_cast<OVERLAY_CONTROL_WINDOW *>(Front());
	}
	void Pick(OVERLAY_CONTROL_WINDOW *overlays, const std::string &name)
	{
		for (UI_WINDOW_OBJECT *item = overlays->List()->First(); item; item = item->Next())
			if (std::string(static_cast<HELP_BUTTON *>(item)->DataGet()).substr(2) == name)
			{
				app->Click(overlays->List(), -1, overlays->List()->Item_Top(overlays->List()->Index(item)) + 4);
				app->Drain();
				return;
			}
		ADD_FAILURE() << name;
	}

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	GRID_NAV_MODULE *module = nullptr;
	std::vector<std::string> arguments;
	std::vector<char *> argv;
};

} // namespace

TEST_F(InTheProgram, AnnotationsComeBackWithTheProjectAndOverlaysKeepTheUsersOrder)
{
	Write(Path("well.gvf"), PROJECT_FILE_TEXT);
	Open_Project(Path("well.gvf"));
	Annotate();
	EXPECT_EQ(window->helpContext, 37);

	Click(window, "Add Rectangle");
	Press_At(2.0, 2.0);
	Move_To(8.0, 6.0);
	Press_At(8.0, 6.0);

	Click(window, "Add Text");
	Press_At(3.0, 12.0);
	ASSERT_STREQ(Front()->Title_Text(), "Enter Text");
	auto *enter = dynamic_cast<ANNOTATION_TEXT_WINDOW *>(Front());
	ASSERT_NE(enter, nullptr);
	app->Focus(enter->Text_Field());
	app->Type("Well field", enter);
	app->Drain();
	Click(enter, "&OK");
	Move_To(15.0, 16.0);
	Press_At(15.0, 16.0);

	Click(module->Tool_Button(3)); // "Save"
	std::string saved = Read(Path("well.gvn"));
	ASSERT_EQ(saved, Records());
	ASSERT_EQ(Annotations()->Annotations().Count(), 2);
	EXPECT_EQ(saved.substr(0, 2), "4\n");
	EXPECT_NE(saved.find("\n1 0 1 0 0 2\n5\n"), std::string::npos) << saved;
	EXPECT_EQ(saved.substr(saved.size() - 11), "Well field\n");

	Click(module->Tool_Button(10)); // "Menu"
	EXPECT_EQ(window->Current_Mode(), 0);
	Close_Window();

	Open_Project(Path("well.gvf"));
	ASSERT_NE(Annotations(), nullptr);
	EXPECT_EQ(Records(), saved);

	Annotate();
	OVERLAY_CONTROL_WINDOW *overlays = Open_Overlay_Control();
	ASSERT_NE(overlays, nullptr);
	// The grid mode on the way in added its no-flow cells.
	EXPECT_EQ(overlays->Item_Texts(),
		(std::vector<std::string>{"* Annotation Overlay", "* Grid Overlay", "* No Flow Cell Overlay"}));
	Pick(overlays, "Annotation Overlay");
	Click(overlays->On_Off_Button());
	EXPECT_EQ(overlays->Item_Texts().front(), "  Annotation Overlay");
	Click(overlays, "Default");
	EXPECT_STREQ(overlays->Order_Button()->DataGet(), "User Defined");
	Pick(overlays, "Annotation Overlay");
	Click(overlays, "Move to Top");
	EXPECT_EQ(overlays->Item_Texts(),
		(std::vector<std::string>{"  Annotation Overlay", "* Grid Overlay", "* No Flow Cell Overlay"}));
	Click(overlays, "&OK");
	EXPECT_EQ(Front(), window);
	EXPECT_EQ(Read(Path("well.goi")), "Input Overlay Ordering File\n1 Domain Overlay\n2 No Flow Cell Overlay\n"
									  "3 Grid Overlay\n4 Annotation Overlay\n");
	EXPECT_EQ(Annotations()->Visible(), 0);
}

TEST_F(InTheProgram, ASiteMapDeletedInOverlayControlLeavesTheProject)
{
	Write(Path("site.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nROADS\n62\n1\n10\n1\n20\n2\n11\n15\n21\n18\n"
							"0\nENDSEC\n0\nEOF\n");
	std::string project = PROJECT_FILE_TEXT;
	project.insert(project.find("-- END OF DXF --"), Path("site.map") + "\n0 1 -1\n");
	Write(Path("maps.gvf"), project);
	Open_Project(Path("maps.gvf"));
	DRAWING_LAYER *map = window->Drawing_Manager()->Get_Layer("site");
	ASSERT_NE(map, nullptr);
	EXPECT_EQ(map->Layer_Type(), DXF_MAP_LAYER_TYPE);
	Annotate();
	OVERLAY_CONTROL_WINDOW *overlays = Open_Overlay_Control();
	ASSERT_NE(overlays, nullptr);
	Pick(overlays, "Grid Overlay");
	Click(overlays, "Delete");
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"The Grid Overlay layer cannot be deleted"});
	Pick(overlays, "site");
	Click(overlays, "Delete");
	Click(overlays, "&OK");
	EXPECT_EQ(window->Drawing_Manager()->Get_Layer("site"), nullptr);
	Click(module->Tool_Button(10)); // "Menu"
	Close_Window(); // the project is saved as the program ends
	std::string saved = Read(Path("maps.gvf"));
	EXPECT_EQ(saved.find("site.map"), std::string::npos) << saved;
	EXPECT_NE(saved.find("-- END OF DXF --"), std::string::npos);
}

// A text typed and confirmed is kept: the hint line says how to place it, a click places it
// where the pointer sized it, and a save before any click places it at its point.
TEST_F(InTheProgram, ATypedTextIsDrawnAndSavedEvenBeforeItsBoxIsClicked)
{
	Write(Path("well.gvf"), PROJECT_FILE_TEXT);
	Open_Project(Path("well.gvf"));
	Annotate();
	Click(window, "Add Text");
	Press_At(3.0, 12.0);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(),
		"Type the text and press OK, then move the pointer to size it and click to place it");
	auto *enter = dynamic_cast<ANNOTATION_TEXT_WINDOW *>(Front());
	ASSERT_NE(enter, nullptr);
	app->Focus(enter->Text_Field());
	app->Type("Well field", enter);
	app->Key(KIT_KEY_ENTER, 0, nullptr, enter);
	app->Drain();
	EXPECT_EQ(Front(), window);

	Click(module->Tool_Button(3)); // "Save"
	ASSERT_EQ(Annotations()->Annotations().Count(), 1);
	std::string saved = Read(Path("well.gvn"));
	EXPECT_NE(saved.find("Well field\n"), std::string::npos) << saved;
}

// Leaving a modified mode asks once: choosing again while the question is up replaces it.
TEST_F(InTheProgram, TheSaveQuestionIsAskedOnceForTwoRequestsToLeave)
{
	Write(Path("well.gvf"), PROJECT_FILE_TEXT);
	Open_Project(Path("well.gvf"));
	Choose_Menu(app, window->Menu_Bar(), {"&Input"});
	ASSERT_EQ(window->Current_Mode(), 1);
	window->Slot(KIND_GRID)->Set_Modified(1);
	Choose_Menu(app, window->Menu_Bar(), {"A&nnotate"});
	Choose_Menu(app, window->Menu_Bar(), {"A&nnotate"});
	int asked = 0;
	for (UIW_WINDOW *shown : app->Windows())
		asked += std::string(shown->ClassName()) == "SAVE_FILE_WINDOW";
	EXPECT_EQ(asked, 1);
	ASSERT_STREQ(Front()->ClassName(), "SAVE_FILE_WINDOW");
	Click(Front(), "&Yes");
	EXPECT_EQ(window->Current_Mode(), 31);
	EXPECT_STRNE(Front()->ClassName(), "SAVE_FILE_WINDOW");
}
