// The grid mode in the program, as a user reaches it through the real main window: a new
// model made with File > New and the Mesh Dimensions dialog, a column added in grid mode,
// saved, and the project opened again.
#include "roadtest.h"

#include "core/cell.h"
#include "grid/grid_edi.h"
#include "grid/vexag.h"
#include "widgets/bcontrol.h"

namespace {

class GridRoad : public RoadTest
{
};

TEST_F(GridRoad, ANewModelIsMadeEditedSavedAndOpenedAgain)
{
	Start();
	Make_Model("road", {10, 0, 100, 5, 0, 50, 2, 0, 20});
	MODEL_DOMAIN *domain = window->Model_Domain();
	ASSERT_NE(domain, nullptr);
	EXPECT_EQ(domain->Columns(), 10);
	EXPECT_EQ(domain->Rows(), 5);
	EXPECT_EQ(domain->Layers(), 2);
	EXPECT_TRUE(std::filesystem::exists(Path("road.gvg")));

	Put(10400); // "&Input": grid mode with the input menus
	EXPECT_EQ(window->Current_Mode(), 1);
	GRID_EDIT_MODULE *grid = dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID));
	ASSERT_NE(grid, nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, "&Grid"), nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(window, "Edit Columns"));
	app->Drain();
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::ADD_VERTICAL);
	Click_Map(grid, 25.0, 25.0);
	ASSERT_EQ(domain->Columns(), 11);
	// A fixed column line and a conductivity zone go with the project.
	Fix_Line(grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS), domain, 0, 60.0);
	domain->Cell(0, 10, 4)->k_zone = 7;
	Put(10206); // "&Save"
	std::vector<double> saved(12);
	domain->Column_Lines(saved.data());
	Close();

	Start(Path("road.gvf"));
	domain = window->Model_Domain();
	ASSERT_NE(domain, nullptr);
	EXPECT_EQ(domain->Columns(), 11);
	std::vector<double> lines(12);
	domain->Column_Lines(lines.data());
	for (int i = 0; i < 12; ++i)
		EXPECT_NEAR(lines[i], saved[i], 1e-6) << i; // the grid file keeps six decimals
	EXPECT_EQ(domain->Cell(0, 10, 4)->k_zone, 7);
	Put(10400);
	grid = dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID));
	ASSERT_NE(grid, nullptr);
	const FIXED_LINE_LIST &marks = grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS);
	ASSERT_EQ(marks.Count(), 3);
	EXPECT_EQ(marks.coordinates[1], 60.0);
	EXPECT_EQ(marks.entries[1].first_line, 7);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

TEST_F(GridRoad, TheExaggerationStretchesSectionsAndANewModelResetsIt)
{
	Start();
	Make_Model("exag", {4, 0, 40, 3, 0, 30, 2, 0, 10});
	Put(10400);
	GRID_EDIT_MODULE *grid = dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID));
	ASSERT_NE(grid, nullptr);
	Press("Exag.");
	ASSERT_STREQ(Front()->ClassName(), "VERTICAL_EXAGGERATION_WINDOW");
	VERTICAL_EXAGGERATION_WINDOW *dialog = static_cast<VERTICAL_EXAGGERATION_WINDOW *>(Front());
	app->Focus(dialog->Field());
	app->Drain();
	app->Key('a', KIT_STATE_CTRL);
	app->Type("5");
	Press_In("VERTICAL_EXAGGERATION_WINDOW", "&OK");
	EXPECT_EQ(vertical_exaggeration, 5.0);
	EXPECT_EQ(grid->Output_Device()->W_View()->Y_Factor(), 1.0); // the plan is never stretched
	Press("View Row");
	Click_Map(grid, 20.0, 15.0); // the row to view
	EXPECT_EQ(window->Model_Domain()->View_Mode(), By_Row);
	EXPECT_EQ(grid->Output_Device()->W_View()->Y_Factor(), 5.0);
	Press("View Layer");
	Click_Map(grid, 20.0, 7.5); // the layer to view, in the section
	EXPECT_EQ(window->Model_Domain()->View_Mode(), By_Layer);
	EXPECT_EQ(grid->Output_Device()->W_View()->Y_Factor(), 1.0);
	Close();
	Start();
	Make_Model("fresh", {4, 0, 40, 3, 0, 30, 2, 0, 10});
	EXPECT_EQ(vertical_exaggeration, 1.0);
}

} // namespace
