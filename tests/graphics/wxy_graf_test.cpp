// The XY graph window with a small graph over a window that holds the program's devices:
// drawing each object clipped or not by its own flag, the initial region handed out once,
// printing on a printer device whatever device is current, and the axes dialogs changing
// the region, a wrong one shown as an error and taken back.
#include "prnfix.h"
#include "xygraph.h"
#include "tests/widgets/dialogtest.h"

#include "core/nice_num.h"
#include "graphics/axes_dlg.h"
#include "graphics/dxf_dev.h"
#include "graphics/prn_win.h"
#include "kit/ui_hlp.h"
#include "widgets/events.h"
#include "widgets/filechoo.h"
#include "widgets/helpbtn.h"
#include "widgets/mwevents.h"

#include <filesystem>
#include <fstream>

namespace {

// What the main window answers a graph: its devices, its current device, its screen device.
class GRAPH_OWNER : public UIW_WINDOW
{
public:
	GRAPH_OWNER() : UIW_WINDOW(0, 0, 90, 40) {}
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override
	{
		switch (request)
		{
		case RET_DEVICE_LIST:
			return &devices;
		case RET_CURRENT_DEVICE:
			return &current;
		case RET_SCREEN_DEVICE:
			return &screen;
		case RET_DRAWING_MANAGER:
			return nullptr;
		default:
			return UIW_WINDOW::Information(request, data, objectID);
		}
	}
	WORLD_VIEW view;
	SCREEN_DEVICE screen{&view};
	DLLIST<DEVICE> devices;
	DEVICE *current = nullptr;
};

// Notes whether the device clipped it when it was drawn.
class CLIP_PROBE : public XY_SERIES
{
public:
	CLIP_PROBE(std::vector<int> &seen_, int clipped) : XY_SERIES(1, 1, 0, 1, 0, 1, 0), seen(seen_)
	{
		if (clipped)
			flags |= GRAPHIC_CLIPPED;
	}
	void Draw() override { seen.push_back(device->Clipping()); }
	std::vector<int> &seen;
};

class GraphWindow : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		UI_WINDOW_OBJECT::errorSystem = &errors;
		app = new KIT_TEST_APPLICATION;
		owner = new GRAPH_OWNER;
		app->windowManager->Add(owner);
		graph = new TEST_GRAPH(owner);
		app->windowManager->Add(graph);
		app->Drain();
	}
	void TearDown() override
	{
		delete app;
		UI_WINDOW_OBJECT::errorSystem = nullptr;
	}
	void Put(EVENT_TYPE type, UI_WINDOW_OBJECT *target = nullptr)
	{
		UI_EVENT event(type);
		if (target)
			event.Set_Target(target);
		app->eventManager->Put(event);
		app->Drain();
	}
	void Press(UI_WINDOW_OBJECT *button)
	{
		ASSERT_NE(button, nullptr);
		app->Click(button);
		app->Drain();
	}

	PRINT_FOLDER scratch;
	UI_ERROR_SYSTEM errors;
	KIT_TEST_APPLICATION *app = nullptr;
	GRAPH_OWNER *owner = nullptr;
	TEST_GRAPH *graph = nullptr;
};

} // namespace

TEST_F(GraphWindow, ItLaysItselfOutOnceShownWithTheInitialRegionHandedOutOnce)
{
	EXPECT_EQ(graph->builds, 1);
	EXPECT_EQ(graph->world_region, (WORLD_REGION{0, 0, 100, 10}));
	EXPECT_TRUE(graph->woStatus & WOS_OWNERDRAW);
	EXPECT_EQ(graph->Objects().Count(), 5);
	EXPECT_EQ(graph->x_axis->Labels().Count(), 11);
	// Later calls leave the caller's region alone.
	WORLD_REGION region{1, 2, 3, 4};
	graph->Set_World_Region(region);
	EXPECT_EQ(region, (WORLD_REGION{1, 2, 3, 4}));
	// The plot is white; the axis is drawn in colour 1.
	EXPECT_EQ(app->Pixel(graph, graph->draw_rectangle[0] + 40 - graph->trueRegion.left,
				  graph->draw_rectangle[1] + 5 - graph->trueRegion.top),
		0xFFFFFFu);
}

TEST_F(GraphWindow, EachObjectIsClippedByItsOwnFlag)
{
	std::vector<int> seen;
	graph->Objects().Clear();
	graph->x_axis = graph->y_axis = nullptr;
	graph->Objects().Add(new CLIP_PROBE(seen, 1));
	graph->Objects().Add(new CLIP_PROBE(seen, 0));
	graph->Objects().Add(new CLIP_PROBE(seen, 1));
	graph->Screen_Device().Set_Clipping(1);
	graph->Draw();
	EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
	EXPECT_EQ(graph->Screen_Device().Clipping(), 1);
}

TEST_F(GraphWindow, WithTheDxfDeviceCurrentTheGraphPrintsOnThePrinterIntoAPdfFile)
{
	DXF_DEVICE *dxf = new DXF_DEVICE(&owner->view);
	owner->devices.Add(dxf);
	owner->current = dxf;
	WORLD_VIEW screen_before = graph->View();

	Put(XY_GENERIC_WINDOW::PRINT_HIT, graph);
	PRINTER_DEVICE *printer = dynamic_cast<PRINTER_DEVICE *>(graph->Print_Device());
	ASSERT_NE(printer, nullptr);
	EXPECT_EQ(owner->devices.Count(), 2);
	EXPECT_EQ(owner->current, dxf);
	EXPECT_EQ(printer->W_View(), &owner->view);
	PRINT_WINDOW *dialog = dynamic_cast<PRINT_WINDOW *>(app->windowManager->First());
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->Legend_Box(), nullptr);
	Press(dialog->Print_Button());

	// The PDF printer prints into a file: "Print to File" offers PDF files.
	FILE_CHOOSER_DIALOG *chooser = graph->File_Dialog();
	ASSERT_NE(chooser, nullptr);
	EXPECT_EQ(app->windowManager->First(), chooser);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(chooser)[0], "Print to File");
	chooser->Name_Field()->DataSet("graph");
	Press(KIT_TEST_APPLICATION::Find_Text(chooser, "&OK"));
	std::ifstream pdf(scratch.File("graph.pdf"), std::ios::binary);
	std::string text((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
	EXPECT_EQ(text.substr(0, 5), "%PDF-");
	EXPECT_EQ(printer->Job_Error(), "");

	// The screen drawing maps as before; the printer has its own view back.
	EXPECT_EQ(graph->Current_Device(), &graph->Screen_Device());
	EXPECT_EQ(graph->View().Y_Factor(), screen_before.Y_Factor());
	EXPECT_EQ(std::vector<int>(graph->View().Draw_Region(), graph->View().Draw_Region() + 4),
		std::vector<int>(screen_before.Draw_Region(), screen_before.Draw_Region() + 4));
	EXPECT_EQ(printer->W_View(), &owner->view);
	EXPECT_EQ(owner->current, dxf);

	// Again: the same printer and the same file dialog.
	Put(XY_GENERIC_WINDOW::PRINT_HIT, graph);
	EXPECT_EQ(graph->Print_Device(), printer);
	EXPECT_EQ(owner->devices.Count(), 2);
	Press(static_cast<PRINT_WINDOW *>(app->windowManager->First())->Print_Button());
	EXPECT_EQ(graph->File_Dialog(), chooser);
	EXPECT_EQ(app->windowManager->First(), chooser);

	// The main window's own "Print to File" answer travels untargeted, front to back: the
	// graph in front, which printed before, lets it pass (it once had the same number and
	// printed itself into the file chosen for the map).
	Put(S_CLOSE, chooser);
	ASSERT_EQ(app->windowManager->First(), graph);
	std::filesystem::remove(scratch.File("graph.pdf"));
	Put(PRINT_TO_FILE_CHOSEN);
	EXPECT_FALSE(std::filesystem::exists(scratch.File("graph.pdf")));
}

TEST_F(GraphWindow, TheAxesDialogChangesTheRegionAndAnEmptyRangeBringsBackTheFirst)
{
	struct
	{
		const char *x_min, *x_max, *y_min, *y_max;
		WORLD_REGION shown;
	} cases[] = {
		{"20", "60", "2", "8", {20, 2, 60, 8}},
		{"5", "5", "0", "1", {0, 0, 100, 10}}, // the initial region on both axes
	};
	for (auto &c : cases)
	{
		DEFINE_AXES_WINDOW *dialog = new DEFINE_AXES_WINDOW(&graph->initial_region, &graph->world_region,
			"  time min:", "  time max:", "  head min:", "  head max:");
		app->windowManager->Add(dialog);
		app->Drain();
		dialog->Field(DEFINE_AXES_WINDOW::X_MIN)->DataSet(c.x_min);
		dialog->Field(DEFINE_AXES_WINDOW::X_MAX)->DataSet(c.x_max);
		dialog->Field(DEFINE_AXES_WINDOW::Y_MIN)->DataSet(c.y_min);
		dialog->Field(DEFINE_AXES_WINDOW::Y_MAX)->DataSet(c.y_max);
		Press(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
		EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
		EXPECT_EQ(graph->world_region, c.shown) << c.x_min;
	}
	EXPECT_EQ(graph->builds, 3);

	// Reset, then Cancel: nothing changes.
	DEFINE_AXES_WINDOW *dialog = new DEFINE_AXES_WINDOW(&graph->initial_region, &graph->world_region, "a", "b",
		"c", "d");
	app->windowManager->Add(dialog);
	graph->world_region = WORLD_REGION{10, 1, 50, 5};
	Press(KIT_TEST_APPLICATION::Find_Text(dialog, "&Reset"));
	EXPECT_STREQ(dialog->Field(DEFINE_AXES_WINDOW::X_MAX)->DataGet(), "97");
	EXPECT_EQ(graph->world_region, (WORLD_REGION{10, 1, 50, 5}));
	Press(KIT_TEST_APPLICATION::Find_Text(dialog, "&Cancel"));
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(graph->world_region, (WORLD_REGION{10, 1, 50, 5}));
	EXPECT_EQ(graph->builds, 3);
}

TEST_F(GraphWindow, AMinimumAboveItsMaximumIsShownAsAnErrorAndTheRegionBefore)
{
	DEFINE_AXES_WINDOW *dialog = new DEFINE_AXES_WINDOW(&graph->initial_region, &graph->world_region, "a", "b",
		"c", "d");
	app->windowManager->Add(dialog);
	app->Drain();
	dialog->Field(DEFINE_AXES_WINDOW::X_MIN)->DataSet("80");
	dialog->Field(DEFINE_AXES_WINDOW::X_MAX)->DataSet("20");
	Press(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_NE(app->Modal_Texts()[0].find("NICE_NUMBERS"), std::string::npos);
	EXPECT_EQ(graph->world_region, (WORLD_REGION{0, 0, 100, 10}));
	EXPECT_TRUE(app->windowManager->Is_Shown(graph));
	EXPECT_EQ(graph->x_axis->Nice()->Nice_Max(), 100);
}

TEST(CalcObsAxes, BothAxesTakeTheOneRangeAndResetShowsTheFirst)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	WORLD_REGION initial{0, 0, 97, 97};
	WORLD_REGION edited{10, 20, 30, 40};
	CALC_OBS_AXES_WINDOW *dialog = new CALC_OBS_AXES_WINDOW(&initial, &edited, "Set head range", "Head min:",
		"Head max:");
	app.windowManager->Add(dialog);
	app.Drain();
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Set head range");
	EXPECT_STREQ(dialog->Field(CALC_OBS_AXES_WINDOW::LOW)->DataGet(), "10");
	EXPECT_STREQ(dialog->Field(CALC_OBS_AXES_WINDOW::HIGH)->DataGet(), "30");
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&Reset"));
	app.Drain();
	EXPECT_STREQ(dialog->Field(CALC_OBS_AXES_WINDOW::HIGH)->DataGet(), "97");
	EXPECT_EQ(edited, (WORLD_REGION{10, 20, 30, 40}));
	dialog->Field(CALC_OBS_AXES_WINDOW::LOW)->DataSet("0");
	dialog->Field(CALC_OBS_AXES_WINDOW::HIGH)->DataSet("50");
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app.Drain();
	EXPECT_EQ(edited, (WORLD_REGION{0, 0, 50, 50}));
}
