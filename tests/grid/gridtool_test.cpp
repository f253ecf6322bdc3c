// The grid-line tools of the grid edit module, driven through its line window and clicks on
// the map: Add with its limits, Delete, Move, Refine by N and Coarsen by N, and the fixed
// lines they protect.
#include "gridtest.h"

#include "core/cell.h"
#include "grid/addline.h"
#include "grid/gridline.h"
#include "core/gvexcept.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

class GridToolTest : public GridEditTest
{
protected:
	// Opens the line window of the vertical lines of the view (30110) or the horizontal
	// ones (30109); its Add tool is chosen at once.
	GRID_LINES_WINDOW *Line_Window(EVENT_TYPE button)
	{
		Send(button);
		GRID_LINES_WINDOW *lines = grid->Line_Window(button == 30109 ? 1 : 2);
		EXPECT_NE(lines, nullptr);
		return lines;
	}
	void Choose(GRID_LINES_WINDOW *lines, const char *text)
	{
		app->Click(KIT_TEST_APPLICATION::Find_Text(lines, text));
		app->Drain();
	}
	// The middle of the model's y extent, where clicks on column lines go.
	double Middle_Y() const { return (Rows().front() + Rows().back()) / 2.0; }
	static bool Near(const std::vector<double> &lines, double value, double tolerance)
	{
		return std::any_of(lines.begin(), lines.end(), [&](double l) { return std::fabs(l - value) <= tolerance; });
	}
	double Pixel() const { return 1.0 / Device()->Pixels_Per_Unit_X(); }
	std::string Last_Modal() const { return app->Modal_Texts().empty() ? "" : app->Modal_Texts().back(); }
	// Gives the module's model a uniform grid of unit cells of these counts.
	void Replace_Grid(int columns, int rows, int layers, double dx = 1.0, double dy = 1.0, double dz = 1.0)
	{
		MODEL_DOMAIN model(columns, rows, layers, 0.0, 0.0, 0.0, dx, dy, dz);
		char *text = nullptr;
		size_t size = 0;
		FILE *file = open_memstream(&text, &size);
		model.Save(file, SECTION_GRID);
		std::fclose(file);
		file = fmemopen(text, size, "r");
		ASSERT_EQ(domain->Load(file, SECTION_GRID), 1) << domain->Error_Text();
		std::fclose(file);
		std::free(text);
	}
};

TEST_F(GridToolTest, TheLineWindowChoosesTheToolsOfItsDirection)
{
	Open_Grid(10, 8, 3);
	GRID_LINES_WINDOW *columns = Line_Window(30110);
	EXPECT_STREQ(columns->Title(), "Columns ");
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::ADD_VERTICAL);
	EXPECT_EQ(grid->Edit_Direction(), 2);
	EXPECT_LT(grid->Button(GRID_EDIT_MODULE::VERTICAL_LINES_BUTTON)->Tool_State(), 0);
	EXPECT_EQ(grid->Is_Modified(), 0); // a tool chosen changes nothing yet
	struct
	{
		const char *button;
		int tool;
	} cases[] = {{"&Delete", GRID_EDIT_MODULE::DELETE_VERTICAL}, {"&Move", GRID_EDIT_MODULE::MOVE_PICK_VERTICAL},
		{"&Refine by", GRID_EDIT_MODULE::REFINE_VERTICAL}, {"Coar&sen by", GRID_EDIT_MODULE::COARSEN_VERTICAL},
		{"&Add", GRID_EDIT_MODULE::ADD_VERTICAL}};
	for (const auto &c : cases)
	{
		Choose(columns, c.button);
		EXPECT_EQ(grid->Tool(), c.tool) << c.button;
	}
	EXPECT_EQ(columns->Refine_Factor(), 2);
	EXPECT_EQ(columns->Coarsen_Factor(), 2);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(columns, "&Import from file"), nullptr);

	Choose(columns, "&Close");
	EXPECT_EQ(grid->Line_Window(2), nullptr);
	EXPECT_EQ(grid->Tool(), GRID_NAV_MODULE::NO_TOOL);
	EXPECT_EQ(grid->Edit_Direction(), 0);
	EXPECT_GT(grid->Button(GRID_EDIT_MODULE::VERTICAL_LINES_BUTTON)->Tool_State(), 0);

	// In a section the horizontal lines are the layer surfaces, and there are no files.
	domain->Set_View_Mode(By_Row);
	Send(18006);
	GRID_LINES_WINDOW *layers = Line_Window(30109);
	EXPECT_STREQ(layers->Title(), "Layers ");
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::ADD_HORIZONTAL);
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(layers, "&Import from file"), nullptr);
}

TEST_F(GridToolTest, AddInsertsAtTheClickAndNotOnAnExistingLine)
{
	Open_Grid(10, 8, 1);
	Line_Window(30110);
	Click_At(25.0, Middle_Y());
	ASSERT_EQ(domain->Columns(), 11);
	EXPECT_TRUE(Near(Columns(), 25.0, Pixel()));
	// A point exactly on a line adds nothing, and neither does one outside the grid.
	grid->Add_Vertical_Line(30.0, 5.0);
	grid->Add_Vertical_Line(130.0, 5.0);
	EXPECT_EQ(domain->Columns(), 11);
	// The horizontal lines of the plan view are the row lines.
	Send(30109);
	Click_At(45.0, 33.0);
	EXPECT_EQ(domain->Rows(), 9);
	EXPECT_TRUE(Near(Rows(), 33.0, Pixel()));
}

TEST_F(GridToolTest, AddStopsAtTheGridsLimits)
{
	Open_Grid(2, 2, 1);
	struct
	{
		const char *what;
		int columns, rows, layers;
		uint8_t view;
		int horizontal;
		const char *message;
	} cases[] = {
		{"rows", 2, 500, 1, By_Layer, 1, "You must not insert more than 500 rows !"},
		{"columns", 500, 2, 1, By_Layer, 0, "You must not insert more than 500 columns !"},
		{"rows by column", 2, 500, 1, By_Column, 0, "You must not insert more than 500 rows !"},
		{"layers", 2, 2, 60, By_Row, 1, "You must not insert more than 60 layers !"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		for (int fewer : {0, 1})
		{
			int columns = c.columns, rows = c.rows, layers = c.layers;
			(c.layers > 1 ? layers : c.columns > 2 ? columns : rows) -= fewer;
			Replace_Grid(columns, rows, layers);
			domain->Set_View_Mode(c.view);
			int before = c.layers > 1 ? domain->Layers() : c.columns > 2 ? domain->Columns() : domain->Rows();
			std::string message;
			try
			{
				if (c.horizontal)
					grid->Add_Horizontal_Line(0.5, 0.25);
				else
					grid->Add_Vertical_Line(0.25, 0.5);
			}
			catch (const GV_EXCEPTION &limit)
			{
				message = limit.Message();
				EXPECT_EQ(limit.Number(), 7);
				EXPECT_STREQ(limit.File(), "grid_edi");
			}
			int after = c.layers > 1 ? domain->Layers() : c.columns > 2 ? domain->Columns() : domain->Rows();
			EXPECT_EQ(message, fewer ? "" : c.message);
			EXPECT_EQ(after, before + fewer);
		}
	}
	// A click shows the refusal in the error box titled "Warning".
	Replace_Grid(2, 500, 1);
	domain->Set_View_Mode(By_Layer);
	grid->Zoom_Full();
	Redraw();
	Line_Window(30109);
	Click_At(1.0, 100.5);
	EXPECT_EQ(domain->Rows(), 500);
	EXPECT_EQ(Last_Modal(), "Warning\nYou must not insert more than 500 rows !\nOK");
}

TEST_F(GridToolTest, DeleteMergesAtTheNearestInnerLineAndAsksBeforeAFixedOne)
{
	Open_Grid(10, 4, 1);
	GRID_LINES_WINDOW *columns = Line_Window(30110);
	Choose(columns, "&Delete");
	// The grid's boundary never changes through Delete.
	Click_At(1.0, Middle_Y());
	Click_At(99.0, Middle_Y());
	EXPECT_EQ(Columns(), Uniform(10, 10.0));
	Click_At(31.0, Middle_Y());
	EXPECT_EQ(Columns(), (std::vector<double>{0, 10, 20, 40, 50, 60, 70, 80, 90, 100}));

	FIXED_LINE_LIST &fixed = grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS);
	ASSERT_EQ(Fix_Line(fixed, domain, 0, 50.0), 1);
	app->Answer_Modal(DLG_NO);
	Click_At(51.0, Middle_Y());
	EXPECT_EQ(Last_Modal(), "Confirmation request\nThis line is marked as a reference one.\n"
							"Do you really meant to delete it?\n&Yes\n&No");
	EXPECT_EQ(domain->Columns(), 9);
	EXPECT_EQ(fixed.Count(), 3);
	app->Answer_Modal(DLG_YES);
	// The button came up while the question showed; the pointer moves on before it clicks.
	Move_To(52.0, Middle_Y());
	Click_At(52.0, Middle_Y());
	EXPECT_EQ(Columns(), (std::vector<double>{0, 10, 20, 40, 60, 70, 80, 90, 100}));
	EXPECT_EQ(fixed.Count(), 2);
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
}

TEST_F(GridToolTest, DrainsWithoutPeriodsAreReportedOnceAfterTheEdit)
{
	Open_Grid(3, 1, 2);
	for (int layer : {0, 1})
	{
		CELL_BC &bc = domain->Cell(layer, 1, 0)->bc;
		bc.type = BC_DRAIN;
		bc.Set_BC_Type(BC_DRAIN);
	}
	GRID_LINES_WINDOW *columns = Line_Window(30110);
	Choose(columns, "&Delete");
	Click_At(11.0, 5.0); // of two equal columns the one after the line goes
	ASSERT_EQ(domain->Columns(), 2);
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(app->Modal_Texts()[0], "Incorrect Drain conditions\nDrain boundary conditions may not be restored "
									 "correctly.\nYou will have to fix them manually afterwards.\n"
									 "(2 drain cells without periods)\nOK");
}

TEST_F(GridToolTest, MoveTakesALineFromTheFirstClickToTheSecondButNeverAFixedOne)
{
	Open_Grid(10, 4, 1);
	GRID_LINES_WINDOW *columns = Line_Window(30110);
	Choose(columns, "&Move");
	Click_At(31.0, Middle_Y());
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::MOVE_PLACE_VERTICAL);
	Click_At(35.0, Middle_Y());
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::MOVE_PICK_VERTICAL);
	std::vector<double> lines = Columns();
	ASSERT_EQ(lines.size(), 11u);
	EXPECT_FALSE(Near(lines, 30.0, 0.0));
	EXPECT_TRUE(Near(lines, 35.0, Pixel()));

	// A move that cannot both take the line away and put it back changes nothing: onto
	// another line, or from the grid's first or last line.
	double x = 0.0, y = 0.0;
	Device()->Device_To_World(Device_X(65.0), Device_Y(Middle_Y()), &x, &y);
	domain->Insert_Column(x);
	Redraw();
	lines = Columns();
	Click_At(71.0, Middle_Y());
	app->Click(Map(), Device_X(65.0), Device_Y(Middle_Y()));
	app->Drain();
	EXPECT_EQ(Columns(), lines);
	for (double end : {0.0, 100.0})
	{
		Click_At(end == 0.0 ? 0.5 : 99.5, Middle_Y());
		Click_At(45.0, Middle_Y());
		EXPECT_EQ(Columns(), lines) << end;
		EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::MOVE_PICK_VERTICAL);
	}

	// A fixed line stays where it is.
	ASSERT_EQ(Fix_Line(grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS), domain, 0, 20.0), 1);
	lines = Columns();
	Click_At(21.0, Middle_Y());
	EXPECT_EQ(Last_Modal(), "Prohibited move\nThis line is marked as a fixed one\nand can not be moved!\nOK");
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::MOVE_PICK_VERTICAL);
	Click_At(25.0, Middle_Y());
	EXPECT_EQ(Columns(), lines);
}

TEST_F(GridToolTest, RefineSplitsEveryCellOfTheIntervalIntoEqualCells)
{
	Open_Grid(10, 4, 1);
	GRID_LINES_WINDOW *columns = Line_Window(30110);
	Choose(columns, "&Refine by");
	columns->Refine_Field()->Set_Value(3);
	Click_At(51.0, Middle_Y());
	EXPECT_EQ(grid->Click_State(), 0);
	Click_At(19.0, Middle_Y());
	EXPECT_EQ(grid->Click_State(), -1);
	std::vector<double> lines = Columns();
	ASSERT_EQ(lines.size(), 17u);
	const double expected[] = {20, 20 + 10.0 / 3, 20 + 20.0 / 3, 30, 30 + 10.0 / 3, 30 + 20.0 / 3, 40, 40 + 10.0 / 3,
		40 + 20.0 / 3, 50};
	for (int i = 0; i < 10; ++i)
		EXPECT_DOUBLE_EQ(lines[2 + i], expected[i]);
	// A factor below 2 does nothing.
	columns->Refine_Field()->Set_Value(1);
	Click_At(1.0, Middle_Y());
	Click_At(99.0, Middle_Y());
	EXPECT_EQ(domain->Columns(), 16);
}

TEST_F(GridToolTest, RefineNearTheRowLimitAddsRowsUpToItThenWarns)
{
	Open_Grid(2, 496, 1, 10.0, 1.0);
	GRID_LINES_WINDOW *rows = Line_Window(30109);
	Choose(rows, "&Refine by");
	rows->Refine_Field()->Set_Value(4);
	Click_At(10.0, 9.9);
	Click_At(10.0, 12.1); // two rows: six new lines would pass 500
	EXPECT_EQ(domain->Rows(), 500);
	EXPECT_EQ(Last_Modal(), "Warning\nYou must not insert more than 500 rows !\nOK");
}

TEST_F(GridToolTest, CoarsenKeepsOneLineOfEveryNAndTheFixedLines)
{
	struct
	{
		const char *what;
		int factor;
		double fixed; // 0: none
		std::vector<double> lines;
		size_t questions;
	} cases[] = {
		{"by 2", 2, 0.0, {0, 20, 40, 60, 70, 80, 90, 100}, 0},
		{"by 2 around a fixed line", 2, 30.0, {0, 20, 30, 40, 60, 70, 80, 90, 100}, 1},
		{"by 4", 4, 0.0, {0, 40, 60, 70, 80, 90, 100}, 0},
	};
	Open_Grid(10, 4, 1);
	GRID_LINES_WINDOW *columns = Line_Window(30110);
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Replace_Grid(10, 4, 1, 10.0, 10.0, 5.0);
		FIXED_LINE_LIST &fixed = grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS);
		fixed.Free();
		Create_Default_Fixed_Lines(fixed, Columns());
		if (c.fixed > 0.0)
			Fix_Line(fixed, domain, 0, c.fixed);
		grid->Zoom_Full();
		Redraw();
		Choose(columns, "Coar&sen by");
		columns->Coarsen_Field()->Set_Value(c.factor);
		size_t shown = app->Modal_Texts().size();
		Click_At(1.0, 2.0);
		Click_At(59.0, 2.0);
		EXPECT_EQ(Columns(), c.lines);
		EXPECT_EQ(app->Modal_Texts().size() - shown, c.questions);
		if (c.questions)
		{
			EXPECT_EQ(Last_Modal(), "Fixed line warning\nThis interval contains fixed lines\nwhich will be ignored by\n"
									"the Refine / Coarse procedure !\nOK\nCancel");
		}
	}
}

TEST_F(GridToolTest, TheLineUnderThePointerIsShownInExclusiveOrAndGoesWithIt)
{
	Open_Grid(10, 8, 1);
	std::vector<GDI_COLOR> clean = Map_Picture();
	GRID_LINES_WINDOW *columns = Line_Window(30110);
	Choose(columns, "&Delete");
	Move_To(33.0, Middle_Y());
	std::vector<GDI_COLOR> shown = Map_Picture();
	EXPECT_NE(shown, clean);
	// Snapped: the highlight is on line 30, not at the pointer.
	GDI_COLOR on_line = Map()->Offscreen_Bitmap()->Pixel(Device_X(30.0), Device_Y(Middle_Y()));
	EXPECT_NE(on_line, clean[0]);
	Move_To(34.0, Middle_Y()); // the same line: nothing is drawn again
	EXPECT_EQ(Map_Picture(), shown);
	app->Move(Map(), 2, 2); // off the draw region
	app->Drain();
	EXPECT_EQ(Map_Picture(), clean);
	// The guide line of Add follows the pointer and goes when the tool changes.
	Choose(columns, "&Add");
	Move_To(47.0, Middle_Y());
	EXPECT_NE(Map_Picture(), clean);
	Choose(columns, "&Close");
	EXPECT_EQ(Map_Picture(), clean);
}

TEST_F(GridToolTest, ARightClickOfAddOpensTheDialogOfItsDirection)
{
	Open_Grid(10, 8, 2);
	domain->Set_View_Mode(By_Column);
	Send(18006);
	grid->Zoom_Full();
	Redraw();
	Line_Window(30109);
	domain->Set_Snap_Tolerance(0.5);
	Move_To(35.0, 4.0);
	Click_At(35.0, 4.0, 3);
	EXPECT_EQ(domain->Snap_Tolerance(), 0.0);
	ADD_GRID_LINE_DIALOG *dialog = dynamic_cast<ADD_GRID_LINE_DIALOG *>(app->windowManager->First());
	ASSERT_NE(dialog, nullptr);
	EXPECT_STREQ(dialog->Title_Text(), "Add Horizontal Layer");
	EXPECT_NEAR(dialog->Position_Field()->Get_Value(), 4.0, 0.2);
	EXPECT_EQ(domain->Layers(), 2);
}

TEST_F(GridToolTest, TheHelpWindowsHoldTheirTexts)
{
	Open_Grid(4, 4, 1);
	EXPECT_EQ(std::string(GRID_LINES_HELP_TEXT).size(), 699u);
	EXPECT_EQ(std::string(FIXED_LINES_HELP_TEXT).size(), 595u);
	GRID_LINES_WINDOW *columns = Line_Window(30110);
	Choose(columns, "&Help");
	GRID_HELP_WINDOW *help = dynamic_cast<GRID_HELP_WINDOW *>(app->windowManager->First());
	ASSERT_NE(help, nullptr);
	// Its Windows line ends are shown as line ends.
	std::string shown = GRID_LINES_HELP_TEXT;
	shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(help), (std::vector<std::string>{"Help", shown}));
}

TEST_F(GridToolTest, TheIntervalToolsShowAndChangeOnlyTheIntervalsTheyCan)
{
	Open_Grid(10, 4, 1);
	FIXED_LINE_LIST &columns = grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS);
	Fix_Line(columns, domain, 0, 40.0);
	Send(30123); // Fix interval, columns
	EXPECT_EQ(grid->Shown_Fixed_Lines(), GROUPS_COLUMNS);
	Redraw();
	std::vector<GDI_COLOR> clean = Map_Picture();
	Move_To(25.0, 15.0);
	EXPECT_NE(Map_Picture(), clean);
	Click_At(25.0, 15.0);
	EXPECT_EQ(columns.entries[0].selected, 1);
	EXPECT_EQ(columns.entries[1].selected, 0);
	// A fixed interval does not show for Fix interval.
	std::vector<GDI_COLOR> fixed = Map_Picture();
	Move_To(15.0, 15.0);
	EXPECT_EQ(Map_Picture(), fixed);
	Send(30125); // Release interval, columns
	Move_To(16.0, 15.0);
	Click_At(16.0, 15.0);
	EXPECT_EQ(columns.entries[0].selected, 0);
}

} // namespace
