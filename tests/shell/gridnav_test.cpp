// The grid navigator on the real main window: its furniture, stepping and going to
// slices, picking a slice on the map, zooming and panning with rubber bands, the read-out,
// the save question and the DXF map import.
#include "navtest.h"

#include "shell/cubeview.h"
#include "widgets/bcontrol.h"
#include "widgets/filesel.h"
#include "widgets/goto.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

MODULE *Make_Navigator(UIW_WINDOW *owner)
{
	return new GRID_NAV_MODULE(owner);
}

const std::string BLANKS(17, ' ');

class GridNavTest : public NavTest
{
protected:
	void Open_Model(int columns, int rows, int layers) { Open(Make_Navigator, columns, rows, layers); }
	std::string Value(LABEL_PROMPT *prompt) const { return prompt->DataGet(); }
	// The read-out: X, Y, Z, then row, column, layer.
	std::vector<std::string> Readout() const
	{
		std::vector<std::string> texts;
		for (int i = 0; i < 3; ++i)
			texts.push_back(Value(module->Coordinate_Value(i)));
		for (int i = 0; i < 3; ++i)
			texts.push_back(Value(module->Cell_Value(i)));
		return texts;
	}
	int Pressed(MENU_BUTTON *button) const { return button->Tool_State() < 0; }
	// Which view buttons show pressed: layer, row, column.
	std::vector<int> View_Buttons() const
	{
		return {Pressed(module->View_Button(By_Layer)), Pressed(module->View_Button(By_Row)),
			Pressed(module->View_Button(By_Column))};
	}
	ZOOM_RECORD View_Window() const
	{
		ZOOM_RECORD zoom;
		zoom.top = Device()->View_Max_Y();
		zoom.bottom = Device()->View_Min_Y();
		zoom.left = Device()->View_Min_X();
		zoom.right = Device()->View_Max_X();
		return zoom;
	}
	// One world unit in pixels is the most a click can miss by.
	double Pixel_Size() const { return 1.0 / Device()->Pixels_Per_Unit_X(); }
};

TEST_F(GridNavTest, EnteringShowsTheFurnitureAlongTheBottomAndLeavingTakesItDown)
{
	Open_Model(10, 8, 3);
	EXPECT_EQ(module->Panel()->parent, window);
	EXPECT_EQ(module->Goto_Button()->parent, window);
	EXPECT_EQ(module->Cube()->parent, module->Panel());
	EXPECT_EQ(window->helpContext, 1);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::NO_TOOL);
	EXPECT_EQ(module->Rubber_Band_Flag(), 1);

	const char *texts[10] = {"Help", "3-D", "Save", "DXF", "Zoom+", "Zoom-", "Pan", "Exag.", "Layers", "Menu"};
	const EVENT_TYPE values[10] = {1009, -7, 10206, 10202, 10059, 10078, 10079, 10200, 10204, 10116};
	const UI_HELP_CONTEXT helps[10] = {10014, 8, 9, 10, 11, 12, 13, 14, 15, 16};
	// Above the hint bar, under the map, inside the window.
	int bottom = window->clientRegion.bottom - 24;
	EXPECT_LT(bottom, window->Status_Bar()->trueRegion.top);
	EXPECT_LT(window->clientRegion.top + Map()->relative.bottom, module->Tool_Button(1)->trueRegion.top);
	EXPECT_LE(module->Tool_Button(10)->trueRegion.right, window->clientRegion.right);
	for (int i = 1; i <= 10; ++i)
	{
		SCOPED_TRACE(i);
		MENU_BUTTON *button = module->Tool_Button(i);
		EXPECT_EQ(button->parent, window);
		EXPECT_STREQ(button->DataGet(), texts[i - 1]);
		EXPECT_EQ(button->value, values[i - 1]);
		EXPECT_EQ(button->helpContext, helps[i - 1]);
		EXPECT_EQ(button->NumberID(), 20000 + i - 1);
		EXPECT_EQ(button->trueRegion.bottom, bottom);
		// Only the 3-D button sends nothing.
		EXPECT_EQ((button->btFlags & BTF_SEND_MESSAGE) != 0, i != 2);
	}
	EXPECT_EQ(module->Panel()->trueRegion.bottom, bottom);
	EXPECT_EQ(Value(module->Cell_Value(2)), "1     "); // the top layer
	EXPECT_EQ(Value(module->Cell_Value(0)), BLANKS);
	EXPECT_EQ(View_Buttons(), (std::vector<int>{1, 0, 0}));

	// A taller window keeps them along its bottom.
	window->relative.bottom += 48;
	window->Event(UI_EVENT(S_CHANGED));
	app->Drain();
	EXPECT_EQ(module->Tool_Button(10)->trueRegion.bottom, window->clientRegion.bottom - 24);
	EXPECT_EQ(module->Panel()->trueRegion.bottom, window->clientRegion.bottom - 24);

	Send(CLOSE_MOD);
	EXPECT_EQ(module->Panel()->parent, nullptr);
	EXPECT_EQ(module->Tool_Button(1)->parent, nullptr);
	EXPECT_EQ(module->View_Button(By_Layer)->parent, nullptr);
	EXPECT_EQ(module->Next_Button()->parent, nullptr);
	// Pop-up windows of the modules find the main window through the module.
	EXPECT_EQ(module->Information(RET_OWNER_WINDOW, nullptr), window);
	EXPECT_EQ(module->Information(RET_MODEL_DOMAIN, nullptr), nullptr);
}

// ---------------------------------------------------------------- stepping

TEST_F(GridNavTest, NextAndPreviousWrapAndShiftStepsFive)
{
	Open_Model(4, 4, 10);
	domain->Set_Current_Layer(0); // layer 10, the bottom
	app->Click(module->Next_Button());
	app->Drain();
	EXPECT_EQ(domain->Current_Layer(), 9); // layer 1
	EXPECT_EQ(Value(module->Cell_Value(2)), "1     ");
	EXPECT_EQ(Events_Between(14011, 14011).size(), 1u);

	app->Click(module->Next_Button(), -1, -1, 1, KIT_STATE_SHIFT);
	app->Drain();
	EXPECT_EQ(domain->Current_Layer(), 4); // layer 6
	app->Click(module->Previous_Button(), -1, -1, 1, KIT_STATE_SHIFT);
	app->Drain();
	EXPECT_EQ(domain->Current_Layer(), 9);
	// With a dialog in front, a click on the main window still steps once.
	Send(15027);
	ASSERT_NE(app->windowManager->First(), window);
	app->Click(module->Previous_Button());
	app->Drain();
	EXPECT_EQ(domain->Current_Layer(), 0); // from layer 1 back to layer 10
	EXPECT_EQ(module->Cube()->Marker(CUBE_VIEW::LAYER).low, 0.0f);
}

TEST_F(GridNavTest, GoToTakesTheNumbersTheUserSees)
{
	Open_Model(12, 30, 4);
	struct
	{
		uint8_t view;
		int number;
		int column, row, layer;
	} cases[] = {{By_Row, 1, 0, 29, 3}, {By_Row, 30, 0, 0, 3}, {By_Column, 12, 11, 0, 3}, {By_Layer, 4, 11, 0, 0},
		{By_Layer, 1, 11, 0, 3}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.number);
		domain->Set_View_Mode(c.view);
		Put(GO_TO_WINDOW::GO_TO_SLICE, new int32_t(c.number));
		app->Drain();
		EXPECT_EQ(domain->Current_Column(), c.column);
		EXPECT_EQ(domain->Current_Row(), c.row);
		EXPECT_EQ(domain->Current_Layer(), c.layer);
	}
	// Another row's section has its own elevations.
	for (int c = 0; c < 12; ++c)
		domain->Set_Surface_Elevation(4, c, 5, 33.0);
	domain->Set_View_Mode(By_Row);
	Put(GO_TO_WINDOW::GO_TO_SLICE, new int32_t(30 - 5));
	app->Drain();
	EXPECT_EQ(domain->Current_Row(), 5);
	EXPECT_EQ(Device()->Max_Y(), 33.0);
	// The dialog opens on the view's numbers.
	domain->Set_View_Mode(By_Layer);
	domain->Set_Current_Layer(1); // the third from the top
	Send(15027);
	GO_TO_WINDOW *dialog = dynamic_cast<GO_TO_WINDOW *>(app->windowManager->First());
	ASSERT_NE(dialog, nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "Go To Layer"), nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "Layers range from 1 to 4"), nullptr);
	EXPECT_EQ(dialog->Field()->Get_Value(), 3);
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&Cancel"));
	app->Drain();
	EXPECT_EQ(domain->Current_Layer(), 1);
}

TEST_F(GridNavTest, FunctionKeysChooseToolButtonsButTypedLettersDoNot)
{
	Open_Model(5, 5, 2);
	app->Key('v'); // the same number as F7
	app->Drain();
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::NO_TOOL);
	app->Key(KIT_KEY_F + 7);
	app->Drain();
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::PAN_FIRST_POINT);
	EXPECT_TRUE(Pressed(module->Tool_Button(7)));
	app->Key(KIT_KEY_F + 5);
	app->Drain();
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::ZOOM_FIRST_CORNER);
	EXPECT_FALSE(Pressed(module->Tool_Button(7)));
	EXPECT_TRUE(Pressed(module->Tool_Button(5)));
}

// ---------------------------------------------------------------- picking slices

TEST_F(GridNavTest, PickingARowShowsItsSectionAndPickingALayerComesBack)
{
	Open_Model(10, 8, 3);
	Send(10081);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::PICK_ROW);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Select which row to view");
	std::vector<GDI_COLOR> before = Map_Picture();

	// The row under the pointer is outlined, and the outline goes with the pointer.
	Move_To(45.0, 35.0);
	EXPECT_EQ(module->Selection_Box().row, 3);
	EXPECT_EQ(module->Cube()->Marker(CUBE_VIEW::ROW).low, 3.0f / 8.0f);
	EXPECT_NE(Map_Picture(), before);
	Move_Off_Draw_Region();
	EXPECT_EQ(module->Selection_Box().row, -1);
	EXPECT_EQ(Map_Picture(), before);

	Move_To(45.0, 35.0);
	events.clear();
	Click_At(45.0, 35.0);
	EXPECT_EQ(domain->Show_By(), By_Row);
	EXPECT_EQ(domain->Current_Row(), 3);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::NO_TOOL);
	EXPECT_EQ(module->Cube()->View(), CUBE_VIEW::BY_ROW);
	EXPECT_EQ(View_Buttons(), (std::vector<int>{0, 1, 0}));
	EXPECT_EQ(Device()->Min_X(), 0.0);
	EXPECT_EQ(Device()->Max_X(), 100.0);
	EXPECT_EQ(Device()->Min_Y(), 0.0);
	EXPECT_EQ(Device()->Max_Y(), 15.0);
	// The main window's redraw tells of itself with 18006 too.
	std::vector<EVENT_TYPE> posted = Events_Between(10004, 18006);
	ASSERT_GE(posted.size(), 3u);
	EXPECT_EQ(std::vector<EVENT_TYPE>(posted.begin(), posted.begin() + 3), (std::vector<EVENT_TYPE>{18006, 14011, 10004}));

	// Asking for the view already shown says so.
	Send(10081);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "View domain by row");
	Redraw();

	// A layer picked in the section: by layer again, with the plain vertical scale.
	vertical_exaggeration = 4.0;
	Send(10080);
	Move_To(45.0, 7.0);
	EXPECT_EQ(module->Selection_Box().layer, 1);
	Click_At(45.0, 7.0);
	EXPECT_EQ(domain->Show_By(), By_Layer);
	EXPECT_EQ(domain->Current_Layer(), 1);
	EXPECT_EQ(Device()->W_View()->Y_Factor(), 1.0);
	EXPECT_EQ(Value(module->Cell_Value(2)), "2     ");
}

TEST_F(GridNavTest, PickingIsRefusedWhereNothingIsHighlighted)
{
	Open_Model(10, 8, 3);
	Send(10082);
	Move_Off_Draw_Region();
	app->Click(Map(), 2, 2);
	app->Drain();
	EXPECT_EQ(domain->Show_By(), By_Layer);
	// Picking a layer in the plan view finds nothing.
	Send(10080);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "View domain by layer");
	Click_At(45.0, 35.0);
	EXPECT_EQ(module->Selection_Box().layer, -1);
	EXPECT_EQ(domain->Show_By(), By_Layer);
}

// ---------------------------------------------------------------- zoom and pan

TEST_F(GridNavTest, ZoomWindowFitsTheTwoCornersAndStaysSelected)
{
	Open_Model(12, 10, 3);
	Send(10059);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::ZOOM_FIRST_CORNER);
	std::vector<GDI_COLOR> before = Map_Picture();
	Click_At(100.0, 50.0);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::ZOOM_SECOND_CORNER);
	Move_To(60.0, 60.0);
	EXPECT_EQ(module->Rubber_Band_Flag(), 0);
	EXPECT_NE(Map_Picture(), before);
	// Off the draw region the box goes, and nothing of it stays.
	Move_Off_Draw_Region();
	EXPECT_EQ(module->Rubber_Band_Flag(), 1);
	EXPECT_EQ(Map_Picture(), before);

	double slack = Pixel_Size();
	PLANE_POINT first = module->Anchor();
	Press_At(20.0, 80.0);
	PLANE_POINT second = module->Cursor();
	Release_At(20.0, 80.0);
	EXPECT_NEAR(first.x, 100.0, slack);
	EXPECT_NEAR(second.y, 80.0, slack);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::ZOOM_FIRST_CORNER);
	EXPECT_TRUE(Pressed(module->Tool_Button(5)));
	// The window holds both corners and fills the draw region.
	ZOOM_RECORD zoom = View_Window();
	EXPECT_LE(zoom.left, 20.0 + slack);
	EXPECT_GE(zoom.right, 100.0 - slack);
	EXPECT_LE(zoom.bottom, 50.0 + slack);
	EXPECT_GE(zoom.top, 80.0 - slack);
	const int *draw = Device()->Draw_Region();
	EXPECT_NEAR((zoom.right - zoom.left) / (zoom.top - zoom.bottom),
		double(draw[2] - draw[0]) / double(draw[3] - draw[1]), 1e-6);

	// A window of no width is refused.
	Click_At(30.0, 60.0);
	Click_At(30.0, 70.0);
	EXPECT_EQ(View_Window(), zoom);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::ZOOM_SECOND_CORNER);

	// Zoom out: the whole grid, the zoomed window kept for the view.
	Send(10078);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::NO_TOOL);
	EXPECT_FALSE(Pressed(module->Tool_Button(5)));
	EXPECT_EQ(Device()->View_Min_X(), 0.0);
	EXPECT_EQ(Device()->View_Max_Y(), 100.0);
	EXPECT_EQ(GRID_NAV_MODULE::Saved_Zoom(By_Layer), zoom);
}

TEST_F(GridNavTest, TheZoomedPlanComesBackAfterASection)
{
	Open_Model(10, 8, 3);
	module->Zoom_Window(PLANE_POINT{20.0, 20.0}, PLANE_POINT{60.0, 50.0});
	Redraw();
	ZOOM_RECORD zoomed = View_Window();

	Send(10081);
	Move_To(45.0, 35.0);
	events.clear();
	Click_At(45.0, 35.0);
	EXPECT_EQ(domain->Show_By(), By_Row);
	// The row view had no zoom: the whole section.
	std::vector<EVENT_TYPE> first = Events_Between(10004, 31013);
	EXPECT_EQ(std::find(first.begin(), first.end(), 31013), first.end());
	EXPECT_EQ(View_Window().right, 100.0);
	Redraw();

	Send(10080);
	Move_To(45.0, 12.0);
	events.clear();
	Click_At(45.0, 12.0);
	EXPECT_EQ(domain->Show_By(), By_Layer);
	std::vector<EVENT_TYPE> posted = Events_Between(10004, 31013);
	EXPECT_NE(std::find(posted.begin(), posted.end(), 31013), posted.end());
	EXPECT_EQ(View_Window(), zoomed);
}

TEST_F(GridNavTest, PanMovesThePointUnderTheAnchorToTheSecondClick)
{
	Open_Model(10, 8, 3);
	Send(10079);
	EXPECT_TRUE(Pressed(module->Tool_Button(7)));
	std::vector<GDI_COLOR> before = Map_Picture();
	Click_At(50.0, 40.0);
	Move_To(70.0, 50.0);
	EXPECT_NE(Map_Picture(), before);
	PLANE_POINT a = module->Anchor();
	double left = Device()->View_Min_X(), bottom = Device()->View_Min_Y();
	Press_At(70.0, 50.0);
	PLANE_POINT p = module->Cursor();
	Release_At(70.0, 50.0);
	// The line went before the view moved.
	EXPECT_EQ(Map_Picture(), before);
	EXPECT_DOUBLE_EQ(Device()->View_Min_X(), left + a.x - p.x);
	EXPECT_DOUBLE_EQ(Device()->View_Min_Y(), bottom + a.y - p.y);
	EXPECT_EQ(module->Tool(), GRID_NAV_MODULE::PAN_FIRST_POINT);
	Send(10108);
	EXPECT_FALSE(Pressed(module->Tool_Button(7)));
}

TEST_F(GridNavTest, VerticalExaggerationScalesSectionsOnly)
{
	Open_Model(10, 8, 3);
	vertical_exaggeration = 5.0;
	Send(10201);
	EXPECT_EQ(Device()->W_View()->Y_Factor(), 1.0);
	domain->Set_View_Mode(By_Column);
	Send(10201);
	EXPECT_EQ(Device()->W_View()->Y_Factor(), 5.0);
	EXPECT_EQ(Device()->Min_X(), 0.0);
	EXPECT_EQ(Device()->Max_X(), 80.0);
	EXPECT_EQ(Device()->Max_Y(), 15.0);
}

// ---------------------------------------------------------------- read-out

TEST_F(GridNavTest, ReadoutShowsCoordinatesAndCellNumbersOfEachView)
{
	Open_Model(10, 8, 3);
	domain->Set_Current_Row(2);
	domain->Set_Current_Column(4);
	struct
	{
		uint8_t view;
		double x, y;
		std::vector<std::string> readout;
	} cases[] = {
		{By_Layer, 25.0, 35.0, {"25.0     ", "35.0     ", "12.5     ", "5     ", "3     ", "1     "}},
		{By_Layer, 125.0, 35.0, {"125.0     ", "35.0     ", BLANKS, BLANKS, BLANKS, "1     "}},
		{By_Row, 25.0, 7.5, {"25.0     ", "25.0     ", "7.5     ", "6     ", "3     ", "2     "}},
		{By_Column, 71.25, 2.0, {"45.0     ", "71.2     ", "2.0     ", "1     ", "5     ", "3     "}},
		{By_Column, -3.0, 2.0, {"45.0     ", "-3.0     ", "2.0     ", BLANKS, "5     ", BLANKS}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.x);
		domain->Set_View_Mode(c.view);
		module->Show_Cursor_Position(c.x, c.y);
		module->Show_Cursor_Cell(c.x, c.y);
		EXPECT_EQ(Readout(), c.readout);
	}
	module->Clear_Cursor_Position();
	EXPECT_EQ(Value(module->Coordinate_Value(0)), BLANKS);

	// The pointer on the map, then off it.
	domain->Set_View_Mode(By_Layer);
	Move_To(55.0, 15.0);
	EXPECT_EQ(Value(module->Cell_Value(1)), "6     ");
	EXPECT_EQ(Value(module->Cell_Value(0)), "7     ");
	Move_Off_Draw_Region();
	EXPECT_EQ(Readout(), (std::vector<std::string>{BLANKS, BLANKS, BLANKS, BLANKS, BLANKS, "1     "}));
}

// The project's files take its path whole, however long, with their own extension in
// place of its last (a dot in a folder's name is no extension); none without a project.
TEST_F(GridNavTest, ProjectFilenamesReplaceTheLastExtension)
{
	Open_Model(3, 3, 1);
	window->Set_Project_Path("/home/a.b/site.gvf");
	EXPECT_EQ(module->Project_Filename(".gvg"), "/home/a.b/site.gvg");
	window->Set_Project_Path("/home/a.b/site");
	EXPECT_EQ(module->Project_Filename(".mrk"), "/home/a.b/site.mrk");
	const std::string folder = "/home/" + std::string(300, 'f') + "/" + std::string(3000, 'g');
	window->Set_Project_Path((folder + "/site.gvf").c_str());
	EXPECT_EQ(module->Project_Filename(".mrk"), folder + "/site.mrk");
	window->Set_Project_Path("");
	EXPECT_EQ(module->Project_Filename(".gvg"), "");
}

// ---------------------------------------------------------------- leaving

TEST_F(GridNavTest, LeavingAskedOnlyWhenModified)
{
	Open_Model(5, 5, 2);
	// Not modified: to the main menu at once.
	Send(10116);
	std::vector<EVENT_TYPE> leaving = Events_Between(10115, 12150);
	ASSERT_GE(leaving.size(), 3u);
	EXPECT_EQ(std::vector<EVENT_TYPE>(leaving.begin(), leaving.begin() + 3), (std::vector<EVENT_TYPE>{10116, 10115, 12150}));
	EXPECT_EQ(window->Current_Mode(), 0);

	Put_Mode(SWITCH_MODE, 1);
	app->Drain();
	events.clear();
	module->Set_Modified(1);
	Send(10116);
	UIW_WINDOW *question = app->windowManager->First();
	ASSERT_NE(question, window);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(question, "Save data before exiting?"), nullptr);
	EXPECT_TRUE(Events_Between(10115, 10115).empty());
	app->Click(KIT_TEST_APPLICATION::Find_Text(question, "&No"));
	app->Drain();
	leaving = Events_Between(10115, 12150);
	ASSERT_GE(leaving.size(), 4u);
	EXPECT_EQ(std::vector<EVENT_TYPE>(leaving.begin(), leaving.begin() + 4),
		(std::vector<EVENT_TYPE>{10116, 12004, 10115, 12150}));
}

TEST_F(GridNavTest, SwitchingModeClosesSetsTheModeAndEntersAgain)
{
	Install_Recorders({KIND_PART}); // a module works in the mode switched to
	Open_Model(5, 5, 2);
	UI_EVENT change = Mode_Event(SWITCH_MODE, 14);
	EXPECT_EQ(module->Event(change), SWITCH_MODE);
	EXPECT_EQ(module->Mode(), 14);
	UI_EVENT queued;
	std::vector<EVENT_TYPE> types;
	std::vector<int> numbers;
	for (int i = 0; app->eventManager->Queued(i, queued); ++i)
	{
		types.push_back(queued.type);
		numbers.push_back(queued.data ? *static_cast<int *>(queued.data) : -1);
	}
	EXPECT_EQ(types, (std::vector<EVENT_TYPE>{10117}));
	app->Drain();
	EXPECT_EQ(Events_Between(10069, 10117), (std::vector<EVENT_TYPE>{10117, 10070, 10072, 10069}));
	EXPECT_EQ(window->Current_Mode(), 14);
}

// ---------------------------------------------------------------- DXF maps

// A map layer that counts its kind.
class MAP_LAYER : public DRAWING_LAYER
{
public:
	MAP_LAYER(const char *name, int type_)
	{
		Set_Layer_Name(name);
		type = type_;
		++alive;
	}
	~MAP_LAYER() override { --alive; }
	static inline int alive = 0;
};

// Site-map code that makes a map named "site" of any drawing it can convert.
class FAKE_MAPS : public DXF_MAP_SERVICES
{
public:
	DRAWING_LAYER *Make_Map_Layer(const char *, DEVICE *) override
	{
		return convertible ? new MAP_LAYER("site", DXF_MAP_LAYER_TYPE) : nullptr;
	}
	std::string File_Name(DRAWING_LAYER *) override { return "site.map"; }
	int Fixed_Colour(DRAWING_LAYER *) override { return -1; }
	void Set_Fixed_Colour(DRAWING_LAYER *, int) override {}
	int convertible = 1;
};

TEST_F(GridNavTest, ImportingADrawingTwiceReplacesItsMap)
{
	Open_Model(5, 5, 2);
	// Nothing to convert with: the command stays quiet.
	Send(10202);
	EXPECT_FALSE(app->windowManager->Is_Shown(window->File_Dialog()));

	FAKE_MAPS maps;
	Set_DXF_Map_Services(&maps);
	Send(10202);
	FILE_SELECTION_DIALOG *dialog = window->File_Dialog();
	ASSERT_TRUE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(dialog->replyEvent, 10203);
	EXPECT_EQ(dialog->Cancel_Event(), -7);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog)[0], "Import DXF file");
	app->windowManager->Subtract(dialog);

	domain->Set_View_Mode(By_Row);
	Send(10203);
	Send(10203);
	EXPECT_EQ(MAP_LAYER::alive, 1);
	DRAWING_LAYER *map = Map()->Get_Layer("site");
	ASSERT_NE(map, nullptr);
	EXPECT_EQ(map->Layer_View(), By_Row);

	// A layer of another kind under that name stays; the new map goes.
	Map()->Layers()->Seek(map);
	Map()->Layers()->Remove();
	MAP_LAYER *other = new MAP_LAYER("site", 120);
	Map()->Add(other, 1);
	Send(10203);
	EXPECT_EQ(Map()->Get_Layer("site"), other);
	EXPECT_EQ(MAP_LAYER::alive, 1);

	maps.convertible = 0;
	Send(10203);
	UIW_WINDOW *warning = app->windowManager->First();
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(warning, "DXF file is damaged or corrupt"), nullptr);
	EXPECT_EQ(Map()->Get_Layer("site"), other);
}

} // namespace
