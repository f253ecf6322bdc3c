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

#include <functional>

namespace {

class GridEditRoad : public RoadTest
{
protected:
	GRID_EDIT_MODULE *Grid() const { return dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID)); }
	// A button of a window that is shown, in front or behind the map the user clicked in.
	void Press_In_Shown(const char *class_name, const char *button)
	{
		UI_WINDOW_OBJECT *shown = app->windowManager->First();
		while (shown && std::string(shown->ClassName()) != class_name)
			shown = shown->Next();
		ASSERT_NE(shown, nullptr) << class_name;
		app->Click(KIT_TEST_APPLICATION::Find_Text(shown, button));
		app->Drain();
	}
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

// Every edit of the grid is work to save, and leaving the grid mode asks about it; a tool
// chosen, a dialog or window cancelled or an edit that changes nothing leaves nothing to save,
// and leaving asks nothing. Each case starts in the grid mode of the saved site; a question
// asked is answered "Yes", so the next case starts from a saved site again.
TEST_F(GridEditRoad, EveryGridEditAsksOnLeavingAndNothingElseDoes)
{
	// 6 columns and 4 rows of 10 m, two layers of 10 m.
	Start();
	Make_Model("grid", {6, 0, 60, 4, 0, 40, 2, 0, 20});
	Put(10400); // "&Input"
	Put(10206); // "&Save"
	Put(10116); // "&Main Menu"
	ASSERT_EQ(window->Current_Mode(), 0);
	MODEL_DOMAIN *domain = window->Model_Domain();
	Write(Path("level.xyz"), "0 0 12\n60 0 12\n0 40 12\n60 40 12\n30 20 12\n");
	Write(Path("columns.txt"), "35\n");

	// The column lines' window, and one of its tools (none: Add).
	auto lines = [this](const char *button) {
		Press("Edit Columns");
		if (*button)
			Press_In("GRID_LINES_WINDOW", button);
	};
	auto close_lines = [this] { Press_In_Shown("GRID_LINES_WINDOW", "&Close"); };
	// A tool of the column lines' window clicked at the points along the row y = 15.
	auto line_clicks = [&](const char *tool, std::vector<double> xs) {
		return [&, tool, xs] {
			lines(tool);
			for (double x : xs)
				Click_Map(Grid(), x, 15.0);
			close_lines();
		};
	};
	auto inactive_tool = [this](const char *item) {
		Press("Inactive Cells");
		app->Click(KIT_TEST_APPLICATION::Find_Text(Grid()->Inactive_Menu(), item));
		app->Drain();
	};
	auto polygon = [this](std::initializer_list<std::pair<double, double>> corners) {
		for (auto [x, y] : corners)
			Click_Map(Grid(), x, y);
		Click_Map(Grid(), corners.begin()->first, corners.begin()->second, 3);
	};
	auto add_dialog = [this](double x) {
		Press("Edit Columns");
		Click_Map(Grid(), x, 15.0, 3); // the right button of Add: the dialog
	};
	// The dialog opened at 25 given the position of a line, and its OK.
	auto typed_line = [&](double at) {
		return [&, at] {
			add_dialog(25.0);
			ASSERT_STREQ(Front()->ClassName(), "ADD_VERTICAL_LINE_DIALOG");
			Type_Into(static_cast<ADD_GRID_LINE_DIALOG *>(Front())->Position_Field(), at);
			Press_In("ADD_VERTICAL_LINE_DIALOG", "&OK");
			close_lines();
		};
	};
	auto fix_line_at = [this](double x) {
		Press(" &X smoothing");
		Press_In("GRID_SMOOTHING_WINDOW", "Fix Grid Elements");
		Press_In("FIXED_LINES_WINDOW", "Fix single");
		Click_Map(Grid(), x, 15.0);
		Press_In_Shown("FIXED_LINES_WINDOW", "&Close");
	};
	struct CASE
	{
		const char *name;
		std::function<void()> act;
		bool asks;
	};
	const CASE cases[] = {
		// Nothing changed.
		{"the Add tool chosen", line_clicks("", {}), false},
		{"the add-line dialog cancelled",
			[&] {
				add_dialog(25.0);
				Press_In("ADD_VERTICAL_LINE_DIALOG", "&Cancel");
				close_lines();
			},
			false},
		{"the add-line dialog left with Escape",
			[&] {
				add_dialog(25.0);
				ASSERT_STREQ(Front()->ClassName(), "ADD_VERTICAL_LINE_DIALOG");
				app->Key(KIT_KEY_ESCAPE);
				app->Drain();
				close_lines();
			},
			false},
		{"the add-line dialog's OK on a line there", typed_line(30.0), false},
		{"the grid's edge deleted", line_clicks("&Delete", {0.2}), false},
		{"Mark Single chosen", [&] { inactive_tool("Mark Single"); }, false},
		{"a polygon around no cell's centre",
			[&] {
				inactive_tool("Mark Poly. Inactive");
				polygon({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}});
				// It says so, and changes nothing.
				EXPECT_EQ(Take_Warnings(app),
					std::vector<std::string>{"The polygon holds no cell's centre: no cell is chosen"});
			},
			false},
		{"Copy Single cancelled",
			[&] {
				inactive_tool("Copy Single");
				Click_Map(Grid(), 5.0, 5.0);
				Press_In("COPY_SINGLE_PROMPT", "&Cancel");
			},
			false},
		{"the smoothing cancelled", [&] {
			 Press(" &X smoothing");
			 Press_In("GRID_SMOOTHING_WINDOW", "&Go");
			 Press_In("GRID_SMOOTHING_WINDOW", "&Cancel");
		 }, false},
		{"the smoothing's OK without a pass", [&] {
			 Press(" &X smoothing");
			 Press_In("GRID_SMOOTHING_WINDOW", "&OK");
		 }, false},
		{"a line fixed, the smoothing cancelled",
			[&] {
				fix_line_at(30.0);
				Press_In_Shown("GRID_SMOOTHING_WINDOW", "&Cancel");
			},
			false},
		{"Import Surface cancelled", [&] {
			 Press("Import Surface");
			 Press_In("IMPORT_SURFACE_WINDOW", "&Cancel");
		 }, false},
		// Edits.
		{"a column added by a click", line_clicks("", {15.0}), true},
		{"a column typed in the add-line dialog", typed_line(27.5), true},
		{"a column line deleted", line_clicks("&Delete", {15.0}), true},
		{"a column line moved", line_clicks("&Move", {27.5, 25.0}), true},
		{"columns refined", line_clicks("&Refine by", {40.0, 50.0}), true},
		{"columns coarsened", line_clicks("Coar&sen by", {40.0, 50.0}), true},
		{"column lines imported from a file",
			[&] {
				lines("&Import from file");
				Choose_File(app, Path("columns.txt"));
				close_lines();
			},
			true},
		{"a layer added in a section",
			[&] {
				Press("View Row");
				Click_Map(Grid(), 20.0, 15.0);
				ASSERT_EQ(domain->View_Mode(), By_Row);
				Press("Edit Layers");
				Click_Map(Grid(), 20.0, 5.0);
				close_lines();
				Press("View Layer");
				Click_Map(Grid(), 20.0, 15.0);
				ASSERT_EQ(domain->View_Mode(), By_Layer);
			},
			true},
		{"a cell marked inactive",
			[&] {
				inactive_tool("Mark Single");
				Click_Map(Grid(), 5.0, 5.0);
			},
			true},
		{"its flag copied to the bottom layer",
			[&] {
				inactive_tool("Copy Single");
				Click_Map(Grid(), 5.0, 5.0);
				ASSERT_STREQ(Front()->ClassName(), "COPY_SINGLE_PROMPT");
				UIW_VT_LIST *list = static_cast<COPY_PROMPT *>(Front())->Slice_List();
				for (int i = 0; list->Item(i); ++i)
					if (std::string(UIW_ITEM_LIST::Item_Text(list->Item(i))) == "Layer 3")
					{
						app->Click(list, 10, list->Item_Top(i) + list->Item_Height(i) / 2);
						app->Drain();
					}
				Press_In("COPY_SINGLE_PROMPT", "&OK");
			},
			true},
		{"cells marked active in a polygon",
			[&] {
				inactive_tool("Mark Poly. Active");
				polygon({{1.0, 1.0}, {9.0, 1.0}, {9.0, 9.0}});
			},
			true},
		{"the spacing smoothed", [&] {
			 Press(" &X smoothing");
			 Press_In("GRID_SMOOTHING_WINDOW", "&Go");
			 Press_In("GRID_SMOOTHING_WINDOW", "&OK");
		 }, true},
		{"a line fixed, the smoothing's OK",
			[&] {
				fix_line_at(30.0);
				Press_In_Shown("GRID_SMOOTHING_WINDOW", "&OK");
			},
			true},
		{"a surface imported",
			[&] {
				Ask_Bottom_Import(Path("level.xyz"), "1");
				Press_In("IMPORT_SURFACE_WINDOW", "&OK");
			},
			true},
	};
	int columns = domain->Columns(), layers = domain->Layers();
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.name);
		Put(10400); // "&Input"
		ASSERT_NE(Grid(), nullptr);
		ASSERT_EQ(window->Current_Mode(), 1);
		std::vector<double> before(static_cast<size_t>(domain->Columns()) + 1);
		domain->Column_Lines(before.data());
		c.act();
		if (HasFatalFailure())
			return;
		EXPECT_EQ(Grid()->Unsaved() != 0, c.asks);
		Put(10116); // "&Main Menu"
		EXPECT_EQ(Front() && std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW", c.asks);
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press_In("SAVE_FILE_WINDOW", "&Yes");
		EXPECT_EQ(window->Current_Mode(), 0);
		EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
		if (!c.asks)
		{
			std::vector<double> after(static_cast<size_t>(domain->Columns()) + 1);
			domain->Column_Lines(after.data());
			EXPECT_EQ(after, before);
		}
	}
	// The edits were made: a column more and less in turn, a layer more.
	EXPECT_NE(domain->Columns(), columns);
	EXPECT_EQ(domain->Layers(), layers + 1);
}

} // namespace
