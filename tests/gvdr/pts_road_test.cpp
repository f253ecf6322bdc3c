// Point sources in the program: the transport module owns the point-source edit module and
// routes mode 38 to it. Through the real main window the
// user assigns a schedule to the cells that can take one, edits and erases it, and entering
// the mode drops the schedules nothing holds any more.
#include "transroad.h"

#include "tests/boundaries/wellfix.h"

#include "boundaries/bc_data.h"
#include "boundaries/install.h"
#include "boundaries/ptsrc_win.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gridsvc.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "shell/mainevnt.h"
#include "transport/pts_mod.h"
#include "widgets/events.h"
#include "widgets/hinttab.h"

namespace {

std::vector<std::vector<double>> Schedule(const CELL *cell)
{
	std::vector<std::vector<double>> rows;
	if (SOURCE_CONC_LIST *list = cell->mt3d_bnd.point_source_list)
		for (SOURCE_CONC_PERIOD *p = list->First(); p; p = list->Next())
			rows.push_back({p->Start(), p->Stop(), p->Get_Value()});
	return rows;
}

const char NOT_ELIGIBLE[] = "The cell cannot take a point source: it needs a well or a boundary condition";

class PointSourceRoad : public TransportBoundaryRoad
{
protected:
	// Three columns and two rows of 100, one layer 0..10: a river at column 1, row 1, an
	// active well in column 3, row 1, nothing in column 2.
	void Make_Project()
	{
		Start();
		Make_Model("sources", {3, 0, 300, 2, 0, 200, 1, 0, 10});
		Cell(0, 0)->bc.type = BC_RIVER;
		Cell(0, 0)->bc.Set_BC_Type(BC_RIVER);
		Write_Schedule(Cell(0, 0)->bc, {{0, 10, {1, 0, 1}}, {10, 20, {1, 0, 1}}});
		WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
		ASSERT_NE(wells, nullptr);
		wells->Add_Well(Make_Well("W1", 250, 50, {{1, 9}}, {{0, 15, 100}, {15, 30, 200}}));
	}
	CELL *Cell(int column, int row) { return window->Model_Domain()->Cell(0, column, row); }
	POINT_SOURCE_EDIT_MODULE *Sources()
	{
		return Edit_Module<POINT_SOURCE_EDIT_MODULE>(38);
	}
	void Enter_Point_Sources()
	{
		Put(12150); // the main menu first
		Put(14126); // "&Point Source"
		ASSERT_EQ(window->Current_Mode(), 38);
		ASSERT_NE(Sources(), nullptr);
	}
	void Click_Cell(int column, int row)
	{
		CELL_BOX box = window->Model_Domain()->Cell_Box(Cell(column, row));
		Click_Map(Sources(), box.x + box.dx / 2, box.y + box.dy / 2);
	}
	std::vector<TIME_ROW *> Rows(POINT_CONC_BASE_WINDOW *schedule)
	{
		std::vector<TIME_ROW *> rows;
		for (UI_WINDOW_OBJECT *object = schedule->Table()->First(); object; object = object->Next())
			if (TIME_ROW *row = dynamic_cast<TIME_ROW *>(object))
				rows.push_back(row);
		return rows;
	}
	std::vector<std::vector<double>> Times(POINT_CONC_BASE_WINDOW *schedule)
	{
		std::vector<std::vector<double>> times;
		for (TIME_ROW *row : Rows(schedule))
			times.push_back({row->Start(), row->Stop()});
		return times;
	}
};

TEST_F(PointSourceRoad, ASourceIsAssignedToTheEligibleCellsThenEditedAndErased)
{
	Engine("MT3D96");
	Make_Project();
	Enter_Point_Sources();
	POINT_SOURCE_EDIT_MODULE *sources = Sources();
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Point source edit module");
	for (const char *offered : {"Assign Single", "Assign Window", "Assign Polygon", "Edit Single", "Erase Single",
			 "Erase Polygon"})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, offered), nullptr) << offered;
	for (const char *missing : {"Assign Line", "Copy Layer", "Copy Single"})
		EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window, missing), nullptr) << missing;
	EXPECT_STREQ(Find_Hint(HINT_TABLE, sources->Button(BC_EDIT_MODULE::ASSIGN_SINGLE)->helpContext)->hint,
		"Assign point source rates to individual cells");
	EXPECT_STREQ(Find_Hint(HINT_TABLE, sources->Assign_Window_Button()->helpContext)->hint,
		"All cells inside specified polygon will be assigned. Right mouse button closes polygon");
	DRAWING_LAYER *overlay = window->Drawing_Manager()->Get_Layer("Point Source Overlay");
	ASSERT_NE(overlay, nullptr);
	EXPECT_EQ(overlay->Visible(), 1);

	// Assign Single shows pressed and opens its window with the first cell that can take a
	// source: the empty cell is said not to; the river and the well cell bring their flow
	// periods.
	Press("Assign Single");
	EXPECT_EQ(Front(), window);
	EXPECT_LT(sources->Button(BC_EDIT_MODULE::ASSIGN_SINGLE)->Tool_State(), 0);
	Click_Cell(1, 0);
	EXPECT_EQ(sources->Cells().Count(), 0);
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{NOT_ELIGIBLE});
	EXPECT_EQ(Front(), window);
	Click_Cell(0, 0);
	ASSERT_STREQ(Front()->ClassName(), "POINT_CONC_WELL_WINDOW");
	POINT_CONC_WELL_WINDOW *assign = static_cast<POINT_CONC_WELL_WINDOW *>(Front());
	Click_Cell(2, 0);
	EXPECT_EQ(sources->Cells().Count(), 2);
	ASSERT_EQ(Times(assign), (std::vector<std::vector<double>>{{0, 10}, {10, 15}, {15, 20}, {20, 30}}));
	std::vector<TIME_ROW *> rows = Rows(assign);
	for (size_t i = 0; i < rows.size(); ++i)
		Type_Into(rows[i]->Value_Field(0), 1.5 * static_cast<double>(i + 1));
	Type_Into(assign->Code_Field(), 7);
	Press_In("POINT_CONC_WELL_WINDOW", "&OK");
	EXPECT_GE(sources->Button(BC_EDIT_MODULE::ASSIGN_SINGLE)->Tool_State(), 0);
	const std::vector<std::vector<double>> given = {{0, 10, 1.5}, {10, 15, 3}, {15, 20, 4.5}, {20, 30, 6}};
	EXPECT_EQ(Schedule(Cell(0, 0)), given);
	EXPECT_EQ(Schedule(Cell(2, 0)), given);
	EXPECT_EQ(Cell(2, 0)->mt3d_bnd.code, 7);
	EXPECT_EQ(Cell(1, 0)->mt3d_bnd.point_source_list, nullptr);
	EXPECT_EQ(sources->Tool(), 0);

	// Edit Single changes the one cell.
	Press("Edit Single");
	Click_Cell(0, 0);
	ASSERT_STREQ(Front()->ClassName(), "POINT_CONC_EDIT_WINDOW");
	POINT_CONC_EDIT_WINDOW *edit = static_cast<POINT_CONC_EDIT_WINDOW *>(Front());
	EXPECT_EQ(Times(edit), (std::vector<std::vector<double>>{{0, 10}, {10, 15}, {15, 20}, {20, 30}}));
	Type_Into(Rows(edit)[0]->Value_Field(0), 9.0);
	// A stop time clicked and typed changes the stop, not the code.
	app->Click(Rows(edit)[3]->Stop_Field());
	app->Drain();
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), Rows(edit)[3]->Stop_Field());
	app->Key(KIT_KEY_END);
	for (int i = 0; i < 12; ++i)
		app->Key(KIT_KEY_BACKSPACE);
	app->Type("40");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	Press_In("POINT_CONC_EDIT_WINDOW", "&OK");
	EXPECT_EQ(Schedule(Cell(0, 0))[0], (std::vector<double>{0, 10, 9}));
	EXPECT_EQ(Schedule(Cell(0, 0))[3], (std::vector<double>{20, 40, 6}));
	EXPECT_EQ(Cell(0, 0)->mt3d_bnd.code, 7);
	EXPECT_EQ(Schedule(Cell(2, 0)), given);
	sources->Event(UI_EVENT(TOOL_ENDS));

	// Erase Single takes the river cell's source; the river stays.
	Press("Erase Single");
	ASSERT_STREQ(Front()->ClassName(), "ERASE_CELLS_PROMPT");
	Click_Cell(0, 0);
	Press_In("ERASE_CELLS_PROMPT", "&OK");
	EXPECT_EQ(Cell(0, 0)->mt3d_bnd.point_source_list, nullptr);
	EXPECT_EQ(Cell(0, 0)->bc.type, BC_RIVER);
	EXPECT_EQ(Schedule(Cell(2, 0)), given);

	// Its well deactivated, the well cell takes no new source, but its own can be erased.
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	wells->First_Well()->active = 0;
	Press("Assign Single");
	Click_Cell(2, 0);
	EXPECT_EQ(sources->Cells().Count(), 0);
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{NOT_ELIGIBLE});
	EXPECT_EQ(Front(), window);
	Press("Erase Single");
	EXPECT_GE(sources->Button(BC_EDIT_MODULE::ASSIGN_SINGLE)->Tool_State(), 0);
	Click_Cell(2, 0);
	Press_In("ERASE_CELLS_PROMPT", "&OK");
	EXPECT_EQ(Cell(2, 0)->mt3d_bnd.point_source_list, nullptr);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

TEST_F(PointSourceRoad, APolygonTakesOnlyTheCellsThatCanHaveASource)
{
	Engine("MT3D96");
	Make_Project();
	Cell(2, 0)->Set_Transport_Active(0); // the well cell is out of the transport model
	Enter_Point_Sources();
	POINT_SOURCE_EDIT_MODULE *sources = Sources();
	Press("Assign Polygon");
	for (const POINT_2D &p : {POINT_2D{1, 1}, POINT_2D{299, 1}, POINT_2D{299, 199}, POINT_2D{1, 199}})
		sources->Points().Add(new POINT_2D(p));
	sources->Event(UI_EVENT(CELL_EDIT_MODULE::POLYGON_CLOSED));
	app->Drain();
	ASSERT_STREQ(Front()->ClassName(), "POINT_CONC_WELL_WINDOW");
	POINT_CONC_WELL_WINDOW *assign = static_cast<POINT_CONC_WELL_WINDOW *>(Front());
	ASSERT_EQ(sources->Cells().Count(), 1);
	EXPECT_EQ(sources->Cells().First(), Cell(0, 0));
	EXPECT_EQ(Times(assign), (std::vector<std::vector<double>>{{0, 10}, {10, 20}}));
	Press_In("POINT_CONC_WELL_WINDOW", "&OK");
	EXPECT_EQ(Schedule(Cell(0, 0)), (std::vector<std::vector<double>>{{0, 10, 0}, {10, 20, 0}}));
	for (int column : {1, 2})
		for (int row : {0, 1})
			EXPECT_EQ(Cell(column, row)->mt3d_bnd.point_source_list, nullptr) << column << " " << row;

	// A window dragged over the map the same way; Cancel changes nothing.
	Press("Assign Window");
	EXPECT_EQ(sources->Tool(), BC_EDIT_MODULE::ASSIGN_WINDOW);
	Click_Map(sources, 10, 190);
	Click_Map(sources, 290, 10);
	ASSERT_STREQ(Front()->ClassName(), "POINT_CONC_WELL_WINDOW");
	EXPECT_EQ(sources->Cells().Count(), 1);
	EXPECT_EQ(Times(static_cast<POINT_CONC_WELL_WINDOW *>(Front())), (std::vector<std::vector<double>>{{0, 10}, {10, 20}}));
	Press_In("POINT_CONC_WELL_WINDOW", "&Cancel");
	EXPECT_EQ(sources->Cells().Count(), 0);
	EXPECT_EQ(sources->Tool(), 0);
	EXPECT_EQ(Schedule(Cell(0, 0)), (std::vector<std::vector<double>>{{0, 10, 0}, {10, 20, 0}}));
	EXPECT_TRUE(Take_Warnings(app).empty());
}

// A region beside the grid, or one of cells that cannot take a source, opens no window; an
// OK with no cell chosen assigns nothing: each is said.
TEST_F(PointSourceRoad, WithoutACellNothingOpensAndTheUserIsTold)
{
	Engine("MT3D96");
	Make_Project();
	Enter_Point_Sources();
	POINT_SOURCE_EDIT_MODULE *sources = Sources();
	// The corner of the map beside the grid.
	DRAWING_MANAGER *map = window->Drawing_Manager();
	DEVICE *device = sources->Output_Device();
	const int *draw = device->Draw_Region();
	const int left = draw[0] + 3, top = draw[1] + 3;
	double x = 0.0, y = 0.0;
	device->Device_To_World(left + 12, top + 12, &x, &y);
	ASSERT_TRUE(x < 0.0 || y > 200.0) << x << " " << y;
	Press("Assign Window");
	app->Click(map, left, top);
	app->Drain();
	app->Click(map, left + 12, top + 12);
	app->Drain();
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"The window lies outside the grid: no cell is chosen"}));
	EXPECT_EQ(Front(), window);
	EXPECT_EQ(sources->Cells().Count(), 0);
	// A window over the empty cell alone.
	Click_Map(sources, 110, 10);
	Click_Map(sources, 190, 190);
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"No cell of the window can take a point source: it needs "
															 "a well or a boundary condition"}));
	EXPECT_EQ(Front(), window);
	// Assign Single, a click beside the grid and one beside the map's drawing: each is said
	// to choose nothing, and no window opens.
	Press("Assign Single");
	EXPECT_EQ(Front(), window);
	for (int beside : {0, 6})
	{
		app->Click(map, left - beside, top - beside);
		app->Drain();
		EXPECT_EQ(sources->Cells().Count(), 0) << beside;
		EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"The point lies outside the grid: no cell is chosen"}))
			<< beside;
		EXPECT_EQ(Front(), window) << beside;
	}
	// A cell chosen opens the window; dropped again (right button), a schedule typed, OK:
	// nothing is assigned, and that is said.
	Click_Cell(0, 0);
	ASSERT_STREQ(Front()->ClassName(), "POINT_CONC_WELL_WINDOW");
	auto *assign = static_cast<POINT_CONC_WELL_WINDOW *>(Front());
	CELL_BOX river = window->Model_Domain()->Cell_Box(Cell(0, 0));
	Click_Map(sources, river.x + river.dx / 2, river.y + river.dy / 2, 3);
	EXPECT_EQ(sources->Cells().Count(), 0);
	Press_In("POINT_CONC_WELL_WINDOW", "Define new");
	ASSERT_EQ(Rows(assign).size(), 2u); // the river's periods, to be typed over
	for (TIME_ROW *row : Rows(assign))
		Type_Into(row->Value_Field(0), 5.0);
	Press_In("POINT_CONC_WELL_WINDOW", "&OK");
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"No cell was chosen: the point source was not assigned. "
															 "Click wells or boundary cells inside the grid while the "
															 "window is open"}));
	for (int column : {0, 1, 2})
		EXPECT_EQ(Cell(column, 0)->mt3d_bnd.point_source_list, nullptr) << column;
}

TEST_F(PointSourceRoad, EnteringTheModeDropsTheSourcesNothingHolds)
{
	Engine("MT3D 1.1");
	Make_Project();
	for (CELL *cell : {Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(1, 1)})
	{
		cell->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
		cell->mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0, 10, 1));
	}
	Cell(1, 1)->Set_Cncn_Ref(1);
	Enter_Point_Sources();
	// The river and the well keep theirs; the others go.
	EXPECT_NE(Cell(0, 0)->mt3d_bnd.point_source_list, nullptr);
	EXPECT_NE(Cell(2, 0)->mt3d_bnd.point_source_list, nullptr);
	EXPECT_EQ(Cell(1, 0)->mt3d_bnd.point_source_list, nullptr);
	EXPECT_EQ(Cell(1, 1)->mt3d_bnd.point_source_list, nullptr);
	// The model changed: leaving asks to save it.
	EXPECT_EQ(Sources()->Is_Modified(), 1);

	// With MT3D96 a constant-concentration reference holds a source too.
	Engine("MT3D96");
	Cell(1, 1)->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	Enter_Point_Sources();
	EXPECT_NE(Cell(1, 1)->mt3d_bnd.point_source_list, nullptr);
	Take_Warnings(app);
}



TEST_F(PointSourceRoad, AWindowStartedBesideTheGridTakesTheCellsItCovers)
{
	Engine("MT3D96");
	Make_Project();
	Enter_Point_Sources();
	POINT_SOURCE_EDIT_MODULE *sources = Sources();
	DRAWING_MANAGER *map = window->Drawing_Manager();
	DEVICE *device = sources->Output_Device();
	const int *draw = device->Draw_Region();
	// From the map's corner beside the grid to the far corner of the grid's last column.
	Press("Assign Window");
	app->Click(map, draw[0] + 3, draw[1] + 3);
	app->Drain();
	Click_Map(sources, 299, 1);
	EXPECT_TRUE(Take_Warnings(app).empty());
	ASSERT_STREQ(Front()->ClassName(), "POINT_CONC_WELL_WINDOW");
	EXPECT_EQ(sources->Cells().Count(), 2);
	Press_In("POINT_CONC_WELL_WINDOW", "&Cancel");

	// The same dragged: pressed on the map just beside its drawn region, released over the grid.
	Press("Assign Window");
	Drag_Map(sources, draw[0] - 3, draw[1] - 3, 299, 1);
	EXPECT_TRUE(Take_Warnings(app).empty());
	ASSERT_STREQ(Front()->ClassName(), "POINT_CONC_WELL_WINDOW");
	EXPECT_EQ(sources->Cells().Count(), 2);
}
} // namespace
