// Constant concentrations in the program: the transport module owns the constant-
// concentration edit module and routes mode 39 to it. Through the real main window the user
// makes a property in the assign window, gives it to cells of a lower layer, erases one,
// saves, and finds the cells and the schedule again in the reopened project.
#include "transroad.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "properties/propdef.h"
#include "properties/schedrow.h"
#include "tests/core/textfile.h"
#include "transport/cc_mod.h"
#include "transport/cc_win.h"
#include "widgets/hinttab.h"

namespace {

class ConstantConcentrationRoad : public TransportRoad
{
protected:
	CONSTANT_CONCENTRATION_EDIT_MODULE *Constants()
	{
		return Edit_Module<CONSTANT_CONCENTRATION_EDIT_MODULE>(39);
	}
	void Enter_Constants()
	{
		Put(12150); // the main menu first
		Put(14123); // "&Constant Conc."
		ASSERT_EQ(window->Current_Mode(), 39);
		ASSERT_NE(Constants(), nullptr);
	}
	// Layer 0 is the bottom one.
	CELL *Cell(int layer, int column, int row) { return window->Model_Domain()->Cell(layer, column, row); }
	void Click_Cell(int column, int row)
	{
		CELL_BOX box = window->Model_Domain()->Cell_Box(Cell(0, column, row));
		Click_Map(Constants(), box.x + box.dx / 2, box.y + box.dy / 2);
	}
	SCHEDULE_PROPERTY_WINDOW *Schedule() { return dynamic_cast<SCHEDULE_PROPERTY_WINDOW *>(Front()); }
	static std::vector<std::vector<double>> Rows(SCHEDULE_PROPERTY_WINDOW *w)
	{
		std::vector<std::vector<double>> rows;
		for (int i = 0; w->Row(i); ++i)
			rows.push_back({w->Row(i)->Start(), w->Row(i)->Stop(), w->Row(i)->Value_Field(0)->Get_Value()});
		return rows;
	}
	// What the screen shows across the middle of a cell of the view (the bottom layer).
	std::vector<GDI_COLOR> Cell_Pixels(int column, int row) { return TransportRoad::Cell_Pixels(Constants(), column, row); }
	std::vector<int> References(int layer)
	{
		std::vector<int> refs;
		for (int r = 0; r < 2; ++r)
			for (int c = 0; c < 3; ++c)
				refs.push_back(Cell(layer, c, r)->Cncn_Ref());
		return refs;
	}
};

TEST_F(ConstantConcentrationRoad, CellsOfALowerLayerTakeAPropertyAndKeepItInTheProject)
{
	Engine("MT3D96");
	Start();
	Make_Model("cc", {3, 0, 300, 2, 0, 200, 2, 0, 20});
	Enter_Constants();
	CONSTANT_CONCENTRATION_EDIT_MODULE *constants = Constants();
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Constant concentration edit module");
	for (const char *offered : {"Assign Single", "Assign Line", "Assign Polygon", "Assign Window", "Edit Property",
			 "Copy Layer", "Erase Single", "Erase Poly"})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, offered), nullptr) << offered;
	for (const char *missing : {"Database", "Copy Distrib", "Edit Single"})
		EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window, missing), nullptr) << missing;
	EXPECT_STREQ(Find_Hint(HINT_TABLE, constants->Assign_Single_Button()->helpContext)->hint,
		"Assign constant concentration to individual cells");
	DRAWING_LAYER *overlay = window->Drawing_Manager()->Get_Layer("Constant Conc. Overlay");
	ASSERT_NE(overlay, nullptr);
	EXPECT_EQ(overlay->Visible(), 1);
	// A project without properties gets the property 0 that no cell refers to.
	PROPERTY_LIST &list = Transport()->Constant_Properties();
	ASSERT_EQ(list.Count(), 1);
	EXPECT_EQ(constants->Is_Modified(), 1);

	// Property 1 is made in the assign window and given to two cells of the bottom layer.
	window->Model_Domain()->Set_Current_Layer(0);
	Press("Assign Single");
	ASSERT_STREQ(Front()->ClassName(), "ASSIGN_CONC_WINDOW");
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "Assign Constant Concentration"), nullptr);
	SCHEDULE_PROPERTY_WINDOW *assign = Schedule();
	EXPECT_EQ(assign->Position(), 1);
	EXPECT_EQ(Rows(assign), (std::vector<std::vector<double>>{{0, 0, 0}}));
	Type_Into(assign->Row(0)->Stop_Field(), 10);
	Type_Into(assign->Row(0)->Value_Field(0), 5.5);
	EXPECT_EQ(Cell_Pixels(1, 0), Cell_Pixels(1, 1));
	Click_Cell(1, 0);
	Click_Cell(2, 1);
	EXPECT_EQ(constants->Cells().Count(), 2);
	Press_In("ASSIGN_CONC_WINDOW", "&OK");
	// The cells show their property's colours.
	EXPECT_NE(Cell_Pixels(1, 0), Cell_Pixels(1, 1));
	EXPECT_EQ(Cell_Pixels(1, 0), Cell_Pixels(2, 1));
	EXPECT_EQ(References(0), (std::vector<int>{0, 1, 0, 0, 0, 1}));
	EXPECT_EQ(References(1), (std::vector<int>{0, 0, 0, 0, 0, 0}));
	ASSERT_EQ(list.Count(), 2);
	EXPECT_EQ(constants->Tool(), 0);

	// Erase Single takes one of them back.
	Press("Erase Single");
	ASSERT_STREQ(Front()->ClassName(), "ERASE_CELLS_PROMPT");
	Click_Cell(2, 1);
	Press_In("ERASE_CELLS_PROMPT", "&OK");
	EXPECT_EQ(References(0), (std::vector<int>{0, 1, 0, 0, 0, 0}));
	EXPECT_EQ(constants->Tool(), 0);

	// Leaving saves the project's constant-concentration file.
	Put(12150);
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	EXPECT_EQ(Read(Path("cc.mtn")), "2\n3\n2\n"
									"2\n"
									"-1 1 Index\n1 cncn entries\n0 -1 0 0\n"
									"1 1 Index\n1 cncn entries\n1 5.5 0 10\n"
									"\n"
									"1 1 1 \n1 2 1 \n\n"
									"1 1 1 \n1 1 1 \n\n");
	Close();

	Start(Path("cc.gvf"));
	EXPECT_EQ(References(0), (std::vector<int>{0, 1, 0, 0, 0, 0}));
	Enter_Constants();
	EXPECT_EQ(Constants()->Is_Modified(), 0);
	Press("Edit Property");
	ASSERT_STREQ(Front()->ClassName(), "EDIT_CONC_WINDOW");
	EXPECT_EQ(Schedule()->Copy_Count(), 1);
	EXPECT_EQ(Rows(Schedule()), (std::vector<std::vector<double>>{{0, 10, 5.5}}));
	Press_In("EDIT_CONC_WINDOW", "&Cancel");

	// Erase Poly takes every constant concentration inside the polygon.
	window->Model_Domain()->Set_Current_Layer(0);
	Constants()->Set_Modified(0); // as saved
	Press("Erase Poly");
	ASSERT_STREQ(Front()->ClassName(), "ERASE_CELLS_PROMPT");
	EXPECT_EQ(Constants()->Is_Modified(), 0); // nothing erased yet
	for (const POINT_2D &p : {POINT_2D{1, 1}, POINT_2D{299, 1}, POINT_2D{299, 199}, POINT_2D{1, 199}})
		Constants()->Points().Add(new POINT_2D(p));
	Constants()->Event(UI_EVENT(CELL_EDIT_MODULE::POLYGON_CLOSED));
	app->Drain();
	EXPECT_EQ(Constants()->Cells().Count(), 6);
	Press_In("ERASE_CELLS_PROMPT", "&OK");
	EXPECT_EQ(References(0), (std::vector<int>{0, 0, 0, 0, 0, 0}));
	EXPECT_EQ(Constants()->Tool(), 0);
	EXPECT_EQ(Constants()->Is_Modified(), 1);
	EXPECT_TRUE(Take_Warnings(app).empty());
}



TEST_F(ConstantConcentrationRoad, AWindowStartedBesideTheGridTakesTheCellsItCovers)
{
	Engine("MT3D96");
	Start();
	Make_Model("cc", {3, 0, 300, 2, 0, 200, 1, 0, 10});
	Enter_Constants();
	CONSTANT_CONCENTRATION_EDIT_MODULE *constants = Constants();
	DEVICE *device = constants->Output_Device();
	const int *draw = device->Draw_Region();
	// Pressed on the map just beside its drawn region, dragged and released over the grid.
	Press("Assign Window");
	Drag_Map(constants, draw[0] - 3, draw[1] - 3, 299, 1);
	EXPECT_TRUE(Take_Warnings(app).empty());
	EXPECT_STREQ(Front()->ClassName(), "ASSIGN_CONC_WINDOW");
	EXPECT_EQ(constants->Cells().Count(), 6);
}

} // namespace
