// Elevations in the program: a layer bottom imported from an x,y,z table in grid mode, saved
// and opened again, and the elevations a user types while a MODFLOW data set is imported,
// handed to the import services from the bottom up.
#include "roadtest.h"

#include "grid/cube_elv.h"
#include "properties/kprp_dlg.h"
#include "grid/grid_edi.h"
#include "grid/imp_surf.h"
#include "import/basept.h"
#include "kit/uiw_string.h"
#include "widgets/helpbtn.h"

namespace {

class SurfaceRoad : public RoadTest
{
};

TEST_F(SurfaceRoad, AnImportedLayerBottomIsSavedWithTheGrid)
{
	Start();
	Make_Model("surface", {4, 0, 20, 3, 0, 20, 2, 0, 20});
	Write(Path("level.xyz"), "x y z\n0 0 5\n20 0 5\n0 20 5\n20 20 5\n10 10 5\n");
	Put(10400); // "&Input"
	GRID_EDIT_MODULE *grid = dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID));
	ASSERT_NE(grid, nullptr);
	Ask_Bottom_Import(Path("level.xyz"), "2");
	Press_In("IMPORT_SURFACE_WINDOW", "&OK");
	EXPECT_NE(Front()->ClassName(), std::string("IMPORT_SURFACE_WINDOW"));
	Put(10206); // "&Save"
	Close();

	Start(Path("surface.gvf"));
	MODEL_DOMAIN *domain = window->Model_Domain();
	ASSERT_NE(domain, nullptr);
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 3; ++r)
		{
			EXPECT_EQ(domain->Surface_Elevation(0, c, r), 5.0f) << c << " " << r;
			EXPECT_EQ(domain->Surface_Elevation(1, c, r), 10.0f);
		}
	EXPECT_TRUE(Take_Warnings(app).empty());
}

// A MODFLOW-88 set of two layers on 2 by 3 cells: the first convertible (its bottom at 12
// given), the second confined; the top of the first and the bottom of the second are open.
const char *const BAS = "Elevations typed in the import\n"
						"steady state\n"
						"         2         2         3         1         4\n"
						" 11\n"
						"         0         0\n"
						"         0         1\n"
						"         0         1\n"
						"   -9999.0\n"
						"         0      25.0\n"
						"         0      25.0\n"
						"         1         1       1.0\n";

const char *const BCF = "         1         0     -999.         0       1.0         1         0\n"
						" 1 0\n"
						"         0       1.0\n"
						"         0       5.0\n"
						"         0      15.0\n"
						"        11       1.0(3F5.1)                     3\n"
						"  2.0  2.0  4.0\n"
						"  4.0  8.0  8.0\n"
						"         0      12.0\n"
						"         0      0.02\n"
						"         0      50.0\n";

TEST_F(SurfaceRoad, ElevationsTypedDuringAModflowImportGiveTheNewProjectItsSurfaces)
{
	Install_Import_Services();
	Write(Path("model.bas"), BAS);
	Write(Path("model.bcf"), BCF);
	Start();
	Start_MODFLOW_Import("model.bas", "new");

	ASSERT_STREQ(Front()->ClassName(), "IMPORT_ELEVATIONS_WINDOW");
	IMPORT_ELEVATIONS_WINDOW *dialog = static_cast<IMPORT_ELEVATIONS_WINDOW *>(Front());
	ASSERT_EQ(dialog->Row_Count(), 2);
	Type_Into(dialog->Row(0)->top_elevation, 30.0);
	Type_Into(dialog->Row(1)->bot_elevation, -5.0);
	Press_In("IMPORT_ELEVATIONS_WINDOW", "&OK");
	// The packages are read after the significant digits: the elevations go with them.
	// A steady data set: no storage is asked for.
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	EXPECT_TRUE(Take_Warnings(app).empty());
	ASSERT_STREQ(window->Project_Path(), Path("new.gvf").c_str());
	MODEL_DOMAIN imported(Path("new").c_str());
	ASSERT_EQ(imported.Layers(), 2);
	EXPECT_EQ(imported.Surface_Elevation(0, 0, 0), -5.0f);
	EXPECT_EQ(imported.Surface_Elevation(1, 0, 0), 12.0f);
	EXPECT_EQ(imported.Surface_Elevation(2, 0, 0), 30.0f);
	Close();
	Set_MODFLOW_Import_Services(nullptr);
}

} // namespace

namespace {

class SurfaceImportRoad : public RoadTest
{
protected:
	// "Import Surface" in grid mode with the file and its kind; the ground surface.
	void Import_Ground(const char *kind, const std::string &file)
	{
		Press("Import Surface");
		ASSERT_STREQ(Front()->ClassName(), "IMPORT_SURFACE_WINDOW");
		IMPORT_SURFACE_WINDOW *dialog = static_cast<IMPORT_SURFACE_WINDOW *>(Front());
		app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, kind));
		app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "Import ground surface"));
		app->Drain();
		dialog->File_Field()->DataSet(file.c_str());
		Press_In("IMPORT_SURFACE_WINDOW", "&OK");
	}
};

// A grid Surfer 7 wrote is refused with what it is and what is read; the model stays.
TEST_F(SurfaceImportRoad, ASurfer7GridIsRefusedSayingWhatIsRead)
{
	Start();
	Make_Model("surface", {4, 0, 20, 3, 0, 20, 2, 0, 20});
	Write(Path("seven.grd"), std::string("DSRB\x04\0\0\0\x01\0\0\0", 12));
	Put(10400); // "&Input"
	Import_Ground("From Surfer .grd", Path("seven.grd"));
	// The reason is wrapped into lines that fit a window, not one line across the screen.
	UIW_WINDOW *warning = Front();
	ASSERT_STREQ(warning->ClassName(), "WRAPPED_WARNING_WINDOW");
	EXPECT_LE(warning->trueRegion.Width(), 800);
	EXPECT_GT(KIT_TEST_APPLICATION::Texts(warning).size(), 3u);
	EXPECT_EQ(Take_Wrapped_Warnings(app),
		std::vector<std::string>{"The Surfer grid file " + Path("seven.grd") +
			" is a Surfer 7 grid, which is not read. Surfer 6 grids are read, as ASCII (DSAA) or binary (DSBB): save "
			"the grid in one of those forms."});
	EXPECT_EQ(window->Model_Domain()->Surface_Elevation(2, 0, 0), 20.0f);
	Press_In("IMPORT_SURFACE_WINDOW", "&Cancel");
}

// A ground surface above the old top: the row section shown grows to take it whole.
TEST_F(SurfaceImportRoad, ASectionShowsATopRaisedByAnImport)
{
	Start();
	Make_Model("surface", {4, 0, 20, 3, 0, 20, 2, 0, 20});
	Write(Path("high.xyz"), "x y z\n0 0 35\n20 0 35\n0 20 35\n20 20 35\n10 10 35\n");
	Put(10400); // "&Input"
	GRID_EDIT_MODULE *grid = dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID));
	ASSERT_NE(grid, nullptr);
	Press("View Row");
	Click_Map(grid, 10, 10); // the row to show
	ASSERT_EQ(window->Model_Domain()->Show_By(), By_Row);
	EXPECT_LT(grid->Output_Device()->View_Max_Y(), 35.0);
	Import_Ground("From ASCII (x,y,z)", Path("high.xyz"));
	EXPECT_TRUE(Take_Warnings(app).empty());
	EXPECT_EQ(window->Model_Domain()->Surface_Elevation(2, 0, 0), 35.0f);
	EXPECT_GE(grid->Output_Device()->View_Max_Y(), 35.0);
}

// An import given up (its Cancel) leaves the project that was open open, as it was: its
// title, its mode, its model and its work not on disk (let go at the question, still there
// and unsaved), the project's files and the import's target untouched.
TEST_F(SurfaceRoad, AnImportGivenUpLeavesTheOpenProjectAsItWas)
{
	Install_Import_Services();
	Write(Path("model.bas"), BAS);
	Write(Path("model.bcf"), BCF);
	Make_Saved_Site();
	const std::string grid = Read(Path("site.gvg"));
	Start(Path("site.gvf"));
	MODEL_DOMAIN *domain = window->Model_Domain();
	Leave_Grid_Work();
	const std::string title = window->Title_Text();
	std::vector<std::string> asked;
	app->Set_Responder([&](UIW_WINDOW *question) {
		asked.push_back(question->ClassName());
		std::string title = question->Title_Text();
		int no = asked.back() == "SAVE_FILE_WINDOW" || title == "Basepoint from DXF" ||
			title == "Edit/View K Property Database?";
		// The data set's check is taken (Yes): the import goes on to be given up later.
		app->eventManager->Put(UI_EVENT(no ? DLG_NO : title == "MODFLOW Data Set Check" ? DLG_YES : DLG_OK));
	});
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
	Choose_File(app, "model.bas");
	Choose_File(app, "new");
	Press_In("IMPORT_UNITS_WINDOW", "&OK");
	Press_In("MODEL_BASE_POINT_WINDOW", "&OK");
	// The work of the open project is asked about first (No), and it stays open meanwhile.
	EXPECT_NE(std::find(asked.begin(), asked.end(), "SAVE_FILE_WINDOW"), asked.end());
	EXPECT_EQ(window->Model_Domain(), domain);
	ASSERT_STREQ(Front()->ClassName(), "IMPORT_ELEVATIONS_WINDOW");
	Press_In("IMPORT_ELEVATIONS_WINDOW", "&OK");
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&Cancel");
	app->Answer_Modal(DLG_OK);
	EXPECT_TRUE(Take_Warnings(app).empty());
	Expect_Still_Open(domain, Path("site.gvf"), title);
	EXPECT_FALSE(std::filesystem::exists(Path("new.gvf")));
	Close();
	EXPECT_EQ(Read(Path("site.gvg")), grid);
}

} // namespace
