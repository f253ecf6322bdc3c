// Grid edits in the program that keep the engines' model right: a general-head cell split by
// a line typed in the add-line dialog shares its conductance, cells marked inactive by
// dragging, the column spacing smoothed, and all of it saved and opened again.
#include "roadtest.h"

#include "core/cell.h"
#include "grid/addline.h"
#include "grid/gridline.h"
#include "grid/grid_edi.h"
#include "grid/smoothwn.h"
#include "kit/ui_menu.h"
#include "kit/uiw_list.h"
#include "properties/copyprmt.h"
#include "widgets/helpbtn.h"

namespace {

class GridEditRoad : public RoadTest
{
protected:
	GRID_EDIT_MODULE *Grid() const { return dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID)); }
	// A drag with the left button from one world point to another in the module's view.
	void Drag(GRID_NAV_MODULE *module, double x1, double y1, double x2, double y2)
	{
		DEVICE *device = module->Output_Device();
		auto px = [&](double x) { return static_cast<int>(std::lround(device->Map_X(x))); };
		auto py = [&](double y) { return static_cast<int>(std::lround(device->Map_Y(y))); };
		app->Press(window->Drawing_Manager(), px(x1), py(y1));
		app->Drain();
		app->Move(window->Drawing_Manager(), px(x2), py(y2), 1);
		app->Drain();
		app->Release(window->Drawing_Manager(), px(x2), py(y2));
		app->Drain();
	}
};

TEST_F(GridEditRoad, ASplitGeneralHeadCellSharesItsConductanceAndTheGridKeepsItsEdits)
{
	// The project: 4 columns of 10 by 3 rows by 2 layers, a general-head cell of
	// conductance 10 in column 2, row 2 of the top layer.
	Start();
	Make_Model("heads", {4, 0, 40, 3, 0, 30, 2, 0, 10});
	CELL_BC &bc = window->Model_Domain()->Cell(1, 1, 1)->bc;
	bc.type = BC_GENERAL_HEAD;
	bc.Set_BC_Type(BC_GENERAL_HEAD);
	bc.GHB_List()->Add(new GHB_PERIOD(0.0, 100.0, 8.0, 10.0));
	Put(10400);
	Put(10206);
	Close();

	Start(Path("heads.gvf"));
	MODEL_DOMAIN *domain = window->Model_Domain();
	ASSERT_EQ(domain->Cell(1, 1, 1)->bc.type, BC_GENERAL_HEAD);
	Put(10400); // "&Input"
	GRID_EDIT_MODULE *grid = Grid();
	ASSERT_NE(grid, nullptr);
	Press("Edit Columns");
	Click_Map(grid, 15.0, 15.0, 3); // the right button of Add: the dialog
	ASSERT_STREQ(Front()->ClassName(), "ADD_VERTICAL_LINE_DIALOG");
	ADD_GRID_LINE_DIALOG *dialog = static_cast<ADD_GRID_LINE_DIALOG *>(Front());
	Type_Into(dialog->Position_Field(), 12.5); // a quarter of the cell
	Press_In("ADD_VERTICAL_LINE_DIALOG", "&OK");
	ASSERT_EQ(domain->Columns(), 5);
	// The line window keeps the main window's buttons while it is open.
	Press_In("GRID_LINES_WINDOW", "&Close");

	Press("Inactive Cells");
	UIW_POP_UP_MENU *menu = grid->Inactive_Menu();
	ASSERT_NE(menu, nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(menu, "Mark Single"));
	app->Drain();
	Drag(grid, 35.0, 5.0, 35.0, 15.0);
	EXPECT_EQ(domain->Cell(1, 4, 0)->Active(), 0);
	EXPECT_EQ(domain->Cell(1, 4, 1)->Active(), 0);
	EXPECT_EQ(domain->Cell(1, 4, 2)->Active(), 1);

	Put(10206); // "&Save"
	std::string boundaries = Read(Path("heads.gvb"));
	EXPECT_NE(boundaries.find(" 8 2.5\n"), std::string::npos) << boundaries;
	EXPECT_NE(boundaries.find(" 8 7.5\n"), std::string::npos) << boundaries;
	EXPECT_EQ(boundaries.find(" 10\n"), std::string::npos) << boundaries;

	Press(" &X smoothing");
	ASSERT_STREQ(Front()->ClassName(), "GRID_SMOOTHING_WINDOW");
	Press_In("GRID_SMOOTHING_WINDOW", "&Go");
	Press_In("GRID_SMOOTHING_WINDOW", "&OK");
	std::vector<double> smoothed(6);
	domain->Column_Lines(smoothed.data());
	EXPECT_NE(smoothed[2], 12.5);
	Put(10206);
	Close();

	Start(Path("heads.gvf"));
	domain = window->Model_Domain();
	ASSERT_EQ(domain->Columns(), 5);
	std::vector<double> lines(6);
	domain->Column_Lines(lines.data());
	for (int i = 0; i < 6; ++i)
		EXPECT_NEAR(lines[i], smoothed[i], 1e-6) << i;
	EXPECT_EQ(domain->Cell(1, 4, 0)->Active(), 0);
	EXPECT_EQ(domain->Cell(1, 4, 1)->Active(), 0);
	EXPECT_EQ(domain->Cell(1, 4, 2)->Active(), 1);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

TEST_F(GridEditRoad, TheCopyPromptCopiesTheActivePatternToTheChosenLayers)
{
	Start();
	Make_Model("copy", {3, 0, 30, 2, 0, 20, 3, 0, 15});
	MODEL_DOMAIN *domain = window->Model_Domain();
	Put(10400);
	GRID_EDIT_MODULE *grid = Grid();
	ASSERT_NE(grid, nullptr);
	domain->Cell(2, 1, 0)->Set_Active(0); // the top layer, shown
	Press("Inactive Cells");
	app->Click(KIT_TEST_APPLICATION::Find_Text(grid->Inactive_Menu(), "Copy Single"));
	app->Drain();
	ASSERT_STREQ(Front()->ClassName(), "COPY_SINGLE_PROMPT");
	COPY_PROMPT *prompt = static_cast<COPY_PROMPT *>(Front());
	Drag(grid, 15.0, 5.0, 25.0, 5.0); // the inactive cell and the active one beside it
	EXPECT_EQ(grid->Copy_List().Count(), 2);
	// Layer 3 as the user counts them is the bottom layer.
	UIW_VT_LIST *list = prompt->Slice_List();
	for (int i = 0; list->Item(i); ++i)
		if (std::string(UIW_ITEM_LIST::Item_Text(list->Item(i))) == "Layer 3")
		{
			app->Click(list, 10, list->Item_Top(i) + list->Item_Height(i) / 2);
			app->Drain();
		}
	domain->Cell(0, 2, 0)->Set_Active(0);
	Press_In("COPY_SINGLE_PROMPT", "&OK");
	EXPECT_EQ(domain->Cell(0, 1, 0)->Active(), 0);
	EXPECT_EQ(domain->Cell(0, 2, 0)->Active(), 1);
	EXPECT_EQ(domain->Cell(0, 0, 0)->Active(), 1);
	EXPECT_EQ(domain->Cell(1, 1, 0)->Active(), 1); // the middle layer was not chosen
	EXPECT_EQ(grid->Tool(), GRID_NAV_MODULE::NO_TOOL);
}

} // namespace
