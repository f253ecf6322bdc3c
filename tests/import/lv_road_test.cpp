// File > Import > "&Levanto" through the real main window: a seven-file data set, the
// dialogs answered as a new user answers them, the new project opened with its grid, layers,
// conditions, zones, wells, particles and observation points, then translated and run in
// MODFLOW-96 through the engine-run controller; and the imports that stop, leaving no file.
#include "mainimport.h"
#include "tests/widgets/dialogtest.h"

#include "boundaries/install.h"
#include "boundaries/obs_list.h"
#include "calibration/install.h"
#include "import/lv_win.h"
#include "kit/uiw_list.h"
#include "widgets/bcontrol.h"
#include "widgets/filesel.h"
#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "grid/install.h"
#include "graphics/draw_man.h"
#include "particles/install.h"
#include "particles/part_obj.h"
#include "properties/propdef.h"
#include "translate/install.h"
#include "translate/runwin.h"
#include "tests/shell/projowner.h"
#include "shell/projfile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <sstream>

namespace {

// Six columns and five rows of 100 m from nodes at 0 .. 500 and 0 .. 400 (grid lines at
// -50 .. 550 and -50 .. 450), metric, two wells.
const char *const GRD = "6 5 2 0\n0 0 0 0\n0\n100\n200\n300\n400\n500\n0\n100\n200\n300\n400\n"
                        "260 210 -500 Pump A\n160 310 -200 Pump B\n";
// Active everywhere but the north-east cell; constant heads of 50 down the west column (a
// second one in the south-west cell, 60, comes too late); a flux in the south-east cell;
// rivers in column 3.
const char *const BDY = "2 0\n-100 -100 600 500 1\n460 360 600 500 0\n6 1 2\n0 0 50 1\n0 100 50 1\n0 200 50 1\n"
                        "0 300 50 1\n0 400 50 1\n5 5 60 2\n500 0 -0.0001 1\n300 110 45 40 500 3\n"
                        "300 210 45 40 500 3\n";
const char *const OBS = "2 0\nOW-1 north\n210 310 48.5\n OW 2\n410 110 47\n";
// Unconfined: bottoms at 0, at -5 in the eastern half.
const char *const THK_UNCONFINED = "1 1 0 0\n0\n260 -100 600 500 2\n0\n2\n-5\n";
// Confined and leaky: 40 thick, 45 in the eastern half.
const char *const THK_LEAKY = "1 0 0 1\n0\n260 -100 600 500 2\n40\n2\n45\n";
const char *const PRP = "1 0\n260 -100 600 500 2\n10 0 0.25\n2\n20 0 0.3\n";
const char *const QAR_UNCONFINED = "1 0 0 0\n-100 -100 150 500 2\n0.0005 0.0001\n2\n0.001 0.0001\n";
const char *const QAR_LEAKY = "0 0 0 0\n0.001 0.0005\n1\n";
// Two forward particles, one backward, eight around Pump A, none around Pump B.
const char *const PAR = "2 1 0\n60 60\n60 360\n440 60\n8 -50\n0 0\n";

class LevantoRoad : public MainImport
{
protected:
	void SetUp() override
	{
		MainImport::SetUp();
		if (IsSkipped())
			return;
		// The modules of the project the import opens.
		Install_Grid_Services();
		Install_Boundary_Services();
		Install_Particle_Services();
		Install_Translate_Services();
		Install_Calibration_Services();
	}
	void Data_Set(const char *thk, const char *qar)
	{
		Write("set.GRD", GRD);
		Write("set.BDY", BDY);
		Write("set.OBS", OBS);
		Write("set.THK", thk);
		Write("set.PRP", PRP);
		Write("set.QAR", qar);
		Write("set.PAR", PAR);
	}
	// Replaces what a field of the front dialog shows, as a user selects it and types.
	void Type_Into(UI_WINDOW_OBJECT *field, const char *text) { ::Type_Into(*app, field, text); }
	// File > Import > Levanto, the data set, the project, then the dialogs every data set
	// has: Kz as offered, Ss and Sy, both databases as they are.
	void Import(const char *bdy = "set.BDY", const char *project = "new")
	{
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&Levanto"});
		// The dialog lists the boundary files whatever the case of their names.
		FILE_SELECTION_DIALOG *dialog = dynamic_cast<FILE_SELECTION_DIALOG *>(Front());
		ASSERT_NE(dialog, nullptr);
		std::vector<std::string> listed;
		for (UI_WINDOW_OBJECT *item = dialog->File_List()->First(); item; item = item->Next())
			listed.push_back(UIW_ITEM_LIST::Item_Text(item));
		EXPECT_NE(std::find(listed.begin(), listed.end(), bdy), listed.end()) << bdy;
		Choose_File(app, bdy);
		// A data set that cannot be imported is said at once.
		if (std::string(Front()->ClassName()).find("FILE_") != 0)
			return;
		Choose_File(app, project);
		Answer_Dialogs();
	}
	// The dialogs every data set has, once the import has read its grid.
	void Answer_Dialogs()
	{
		if (std::string(Front()->ClassName()) != "QZ_KZ_WINDOW")
			return;
		Press_In("QZ_KZ_WINDOW", "&OK");
		ASSERT_STREQ(Front()->ClassName(), "QZ_STORAGE_WINDOW");
		QZ_STORAGE_WINDOW *storage = static_cast<QZ_STORAGE_WINDOW *>(Front());
		Type_Into(storage->Field(0), "0.0001");
		Type_Into(storage->Field(1), "0.2");
		Press_In("QZ_STORAGE_WINDOW", "&OK");
		if (std::string(Front()->ClassName()) != "K_PROPERTY_DATABASE_WINDOW")
			return;
		Press_In("K_PROPERTY_DATABASE_WINDOW", "&OK");
		ASSERT_STREQ(Front()->ClassName(), "S_PROPERTY_DATABASE_WINDOW");
		Press_In("S_PROPERTY_DATABASE_WINDOW", "&OK");
	}
	// The open project's file a link out of its folder to a read-only file, with something
	// new to hold (the vertical exaggeration): it cannot be written as the project is left.
	void Link_Out()
	{
		namespace fs = std::filesystem;
		fs::create_directories(Path("elsewhere"));
		fs::rename(Path("proj/old.gvf"), Path("elsewhere/old.gvf"));
		fs::create_symlink("../elsewhere/old.gvf", Path("proj/old.gvf"));
		fs::permissions(Path("elsewhere/old.gvf"), fs::perms::owner_read | fs::perms::group_read);
		vertical_exaggeration = 2.0;
	}
	// The import's report of the data set of this test.
	std::string Late_Head_Report()
	{
		return "The import left out:\r\nThe constant head at (5, 5) lies in the cell of an earlier one and was left "
		       "out (file " + Path("set.BDY") + ", line 10).\n";
	}
	MODEL_DOMAIN *Domain() { return window->Model_Domain(); }
	CELL *Cell(int layer, int column, int row) { return Domain()->Cell(layer, column, row); }
	template <class T> T *Layer(const char *name)
	{
		return dynamic_cast<T *>(window->Drawing_Manager()->Get_Layer(name));
	}
	// What the project's property file gives a cell.
	K_PROPERTY *K(CELL *cell)
	{
		if (!properties)
		{
			owner.domain = Domain();
			owner.path = Project_Path();
			properties = std::make_unique<PROPERTY_MODULE>(&owner);
			EXPECT_EQ(properties->Read_Property_File(), 1) << properties->Error_Text();
		}
		return K_Property_At(properties->Table(K_TABLE), cell->K_Ref());
	}
	void TearDown() override
	{
		properties.reset();
		MainImport::TearDown();
	}
	PROJECT_OWNER owner;
	std::unique_ptr<PROPERTY_MODULE> properties;
};

TEST_F(LevantoRoad, AnUnconfinedDataSetBecomesAProjectThatRunsInModflow)
{
	Data_Set(THK_UNCONFINED, QAR_UNCONFINED);
	Import();
	// The highest value of the data set is the constant head of 50.
	ASSERT_STREQ(Front()->ClassName(), "QZ_UCF_ELEVATION_WINDOW");
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[1],
	          "Please enter the upper elevation of the unconfined aquifer (must be at least 51 m)");
	Type_Into(static_cast<QZ_UCF_ELEVATION_WINDOW *>(Front())->Field(), "60");
	Press_In("QZ_UCF_ELEVATION_WINDOW", "&OK");
	// The project opens; its report names the constant head that came too late.
	ASSERT_EQ(Take_Warnings(app), std::vector<std::string>{Late_Head_Report()});
	ASSERT_EQ(Project_Path(), Path("new.gvf"));
	EXPECT_EQ(Project_Files(), (std::vector<std::string>{"new.GCS", "new.GVS", "new.gva", "new.gvb", "new.gvf", "new.gvg", "new.gvo",
	                                                     "new.gvp", "new.gvw"}));

	// The grid, its one layer and its elevations.
	ASSERT_EQ(Domain()->Columns(), 6);
	ASSERT_EQ(Domain()->Rows(), 5);
	ASSERT_EQ(Domain()->Layers(), 1);
	double low, high;
	Domain()->X_Range(low, high);
	EXPECT_EQ(low, -50.0);
	EXPECT_EQ(high, 550.0);
	EXPECT_EQ(Domain()->Surface_Elevation(1, 0, 0), 60.0f);
	EXPECT_EQ(Domain()->Surface_Elevation(0, 0, 0), 0.0f);
	EXPECT_EQ(Domain()->Surface_Elevation(0, 4, 2), -5.0f);
	// Constant heads (the first of a cell holds), rivers, the inactive cell.
	ASSERT_NE(Cell(0, 0, 0)->bc.CH_List(), nullptr);
	EXPECT_EQ(Cell(0, 0, 0)->bc.CH_List()->First()->Head(), 50.0);
	ASSERT_NE(Cell(0, 3, 1)->bc.River_List(), nullptr);
	EXPECT_EQ(Cell(0, 3, 2)->bc.River_List()->First()->Stage(), 45.0);
	EXPECT_FALSE(Cell(0, 5, 4)->Active());
	// Zones: K 20 in the east with Kz a tenth, the stronger recharge in the west.
	ASSERT_NE(K(Cell(0, 4, 0)), nullptr);
	EXPECT_EQ(K(Cell(0, 4, 0))->kx, 20.0);
	EXPECT_EQ(K(Cell(0, 4, 0))->kz, 2.0);
	EXPECT_EQ(K(Cell(0, 1, 0))->kx, 10.0);
	EXPECT_EQ(Cell(0, 0, 3)->R_Ref(), 2);
	EXPECT_EQ(Cell(0, 3, 3)->R_Ref(), 1);
	// The wells of the grid file and the flux.
	WELL_OVERLAY *wells = Layer<WELL_OVERLAY>("Pumping Well Overlay");
	ASSERT_NE(wells, nullptr);
	ASSERT_EQ(wells->Count(), 3);
	EXPECT_STREQ(wells->Well_At(1)->Name(), "Pump A");
	EXPECT_EQ(wells->Well_At(1)->schedule.First()->Rate(), -500.0);
	EXPECT_STREQ(wells->Well_At(3)->Name(), "Flux - 1");
	// -0.0001 over the south face (100 x 65) and the east face (100 x 65).
	EXPECT_NEAR(wells->Well_At(3)->schedule.First()->Rate(), -0.0001 * 2 * 100 * 65, 1e-9);
	// The particles: three free ones and a ring of eight around Pump A.
	PARTICLE_OVERLAY *particles = Layer<PARTICLE_OVERLAY>(PARTICLE_OVERLAY::NAME);
	ASSERT_NE(particles, nullptr);
	ASSERT_EQ(particles->Count(), 4);
	PARTICLE *ring = particles->First();
	while (ring && ring->Kind() != PARTICLE::CIRCLE)
		ring = particles->Next();
	ASSERT_NE(ring, nullptr);
	EXPECT_EQ(ring->Get_Count(), 8);
	EXPECT_EQ(static_cast<PARTICLE_CIRCLE *>(ring)->Radius(), 50.0);
	// The observation points, in the middle of their cells, dated 1000.
	EXPECT_EQ(Read("new.gvo"), "2\nOW-1 north,\n210 310 30\n1\n1000 48.5\n"
	                           "OW 2,\n410 110 27.5\n1\n1000 47\n");
	// ... and the flow observation mode holds them, both inside the model.
	OBSERVATION_LIST *observations = Flow_Observations(window);
	ASSERT_NE(observations, nullptr);
	EXPECT_EQ(observations->Count(1), 2);
	ASSERT_NE(observations->Find("OW 2"), nullptr);
	EXPECT_EQ(observations->Find("OW 2")->observations.Count(), 1);

	// Translated and run through the engine-run controller.
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the imported project is not run in MODFLOW";
	Open_Run_Menu();
	Steady_State_With_PCG2();
	ASSERT_STREQ(Front()->ClassName(), "PCG2_PARAMETERS_WINDOW");
	Press_In("PCG2_PARAMETERS_WINDOW", "&OK");
	Run_Modflow();
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
	std::vector<float> heads = Head_Values(Path("new.HDS"));
	ASSERT_EQ(heads.size(), 30u) << Read("new.LST") << Read("new.runlog");
	// MODFLOW's rows run north to south: the west column holds its 50, the pumped and
	// drained aquifer lies below it, the north-east cell is inactive.
	for (int row = 0; row < 5; ++row)
		EXPECT_FLOAT_EQ(heads[static_cast<size_t>(row * 6)], 50.0f) << row;
	EXPECT_LT(heads[2 * 6 + 2], 50.0f);
	EXPECT_GT(heads[2 * 6 + 2], 40.0f);
	EXPECT_GT(heads[0 * 6 + 5], 1e29f);
}

TEST_F(LevantoRoad, ALeakyAquiferBecomesThreeLayersWithItsDataInTheLowest)
{
	Data_Set(THK_LEAKY, QAR_LEAKY);
	Import();
	ASSERT_STREQ(Front()->ClassName(), "QZ_LEAKY_UPPER_WINDOW");
	QZ_LEAKY_UPPER_WINDOW *leaky = static_cast<QZ_LEAKY_UPPER_WINDOW *>(Front());
	const char *answers[] = {"10", "5", "0.5", "2"};
	for (int row = 0; row < 4; ++row)
		Type_Into(leaky->Field(row), answers[row]);
	Press_In("QZ_LEAKY_UPPER_WINDOW", "&OK");
	ASSERT_EQ(Take_Warnings(app), std::vector<std::string>{Late_Head_Report()});
	ASSERT_EQ(Project_Path(), Path("new.gvf"));
	ASSERT_EQ(Domain()->Layers(), 3);
	// The aquifer's thickness is that of the south-west cell: 40.
	for (int k = 0; k <= 3; ++k)
		EXPECT_EQ(Domain()->Surface_Elevation(k, 4, 4), (std::vector<float>{0, 40, 42, 52})[static_cast<size_t>(k)]);
	EXPECT_NE(Cell(0, 0, 0)->bc.CH_List(), nullptr);
	EXPECT_EQ(Cell(2, 0, 0)->bc.CH_List(), nullptr);
	EXPECT_DOUBLE_EQ(K(Cell(1, 2, 2))->kz, 0.001);
	EXPECT_EQ(K(Cell(2, 2, 2))->kx, 5.0);
	WELL_OVERLAY *wells = Layer<WELL_OVERLAY>("Pumping Well Overlay");
	ASSERT_NE(wells, nullptr);
	ASSERT_EQ(wells->Count(), 3);
	ASSERT_EQ(wells->Well_At(1)->screens.Count(), 1);
	EXPECT_EQ(wells->Well_At(1)->screens.First()->top, 40.0);
}

TEST_F(LevantoRoad, ADataSetThatCannotBeImportedIsSaidBeforeAnythingIsAsked)
{
	struct CASE
	{
		const char *file;
		const char *text;
		std::string error;
	} cases[] = {
		{"set.PRP", "1 0\n260 -100 600 500 3\n10 0 0.25\n2\n20 0 0.3\n",
		 "The property box's id 3 names no entry of the table (1 to 2) (file " + Path("set.PRP") + ", line 2)"},
		{"set.THK", "1 7 0 0\n0\n260 -100 600 500 2\n0\n2\n-5\n",
		 "The aquifer type 7 is neither confined (0) nor unconfined (1) (file " + Path("set.THK") + ", line 1)"},
		// A value the program's windows refuse, and a missing x-location, named where the
		// order of the locations breaks.
		{"set.PRP", "1 0\n260 -100 600 500 2\n10.0 0.0 -0.25\n2\n20 0 0.3\n",
		 "Line 3 of set.PRP: \"-0.25\" is out of range: a specific yield or porosity is greater than 0 and less than 1 "
		 "(porosity)"},
		{"set.GRD", "6 5 2 0\n0 0 0 0\n0\n100\n200\n300\n500\n0\n100\n200\n300\n400\n260 210 -500 Pump A\n"
		            "160 310 -200 Pump B\n",
		 "Line 8 of set.GRD: \"0\" does not lie beyond the x-location before it, 500 (x-location)"},
		{"set.BDY", "2 0\n-100 -100 600 500 1\n460 360 600 500 0\n6 1 2\n0 0 50 1\n0 100 50 1\n0 200 50 1\n"
		            "0 300 50 1\n0 400 50 1\n5 5 60 2\n500 0 -0.0001 1\n300 110 45 40 -500 3\n300 210 45 40 500 3\n",
		 "Line 12 of set.BDY: \"-500\" is out of range: a conductance is 0 to 1e35 (conductance)"},
		{"set.GRD", "6 5 2 0\n0 0 0 0\n0\n100\n", "set.GRD ends after line 4, before this value (x-location)"},
		{"set.PAR", "2 1 0\n60 60\n60 360\n440 60\n8 -50\n", "set.PAR ends after line 5, before this value (particle count)"},
	};
	for (const CASE &c : cases)
	{
		Data_Set(THK_UNCONFINED, QAR_UNCONFINED);
		Write(c.file, c.text);
		Import();
		EXPECT_EQ(asked, std::vector<std::string>{}) << c.file;
		EXPECT_EQ(Take_Warnings(app),
		          std::vector<std::string>{"Error!  \"" + c.error + "\"  [file " + Path(c.file) + "]"})
			<< c.file;
		// No dialog of the import came, and no project file.
		EXPECT_EQ(std::string(Front()->ClassName()), "MAIN_WINDOW") << c.file;
		EXPECT_EQ(Project_Files(), std::vector<std::string>{}) << c.file;
		EXPECT_EQ(Status(), nullptr);
	}
	// A data set without its property file.
	std::filesystem::remove(Path("set.PRP"));
	Import();
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"File " + Path("set.PRP") + " not found!"});
	EXPECT_EQ(Project_Files(), std::vector<std::string>{});
}

// Each of the seven files with one value damaged: a token that is not a number, a line cut
// before the value, the file cut before the value's line. The data set is refused at once,
// naming the file, the line and the field; nothing is written.
TEST_F(LevantoRoad, EveryDamagedValueOfEveryFileIsNamedAndNothingIsWritten)
{
	struct TARGET
	{
		const char *file;
		const char *good;
		int line;  // from 1
		int field; // from 1: the token replaced, or where the line is cut
		const char *name;
		const char *first; // the first field of the line, which a cut file lacks
	} targets[] = {
		{"set.GRD", GRD, 14, 3, "well rate", "well x"},
		{"set.BDY", BDY, 6, 3, "head", "x"},
		{"set.OBS", OBS, 5, 3, "head", "x"},
		{"set.THK", THK_UNCONFINED, 3, 4, "y2", "x1"},
		{"set.PRP", PRP, 3, 3, "porosity", "Kx"},
		{"set.QAR", QAR_UNCONFINED, 5, 2, "evapotranspiration", "recharge"},
		{"set.PAR", PAR, 5, 2, "ring radius", "particle count"},
	};
	const char *const tokens[] = {"1x0", "2x.1", "abc", "1.2.3", "", nullptr}; // "": cut there; null: file cut
	for (const TARGET &t : targets)
		for (const char *token : tokens)
		{
			std::vector<std::string> lines;
			std::istringstream in(t.good);
			for (std::string line; std::getline(in, line);)
				lines.push_back(line);
			std::string &line = lines[static_cast<size_t>(t.line - 1)];
			std::vector<std::string> fields;
			std::istringstream words(line);
			for (std::string word; words >> word;)
				fields.push_back(word);
			std::string damaged, expected;
			const std::string where = "Line " + std::to_string(t.line) + " of " + t.file + ": ";
			if (token && *token)
			{
				fields[static_cast<size_t>(t.field - 1)] = token;
				for (size_t i = 0; i < fields.size(); ++i)
					line = (i ? line + " " : std::string()) + fields[i];
				expected = where + "\"" + token + "\" is not a number (" + t.name + ")";
			}
			else if (token)
			{
				line.clear();
				for (int i = 0; i < t.field - 1; ++i)
					line += (i ? " " : "") + fields[static_cast<size_t>(i)];
				expected = where + "\"" + line + "\" ends before this value (" + t.name + ")";
			}
			else
			{
				lines.resize(static_cast<size_t>(t.line - 1));
				expected = std::string(t.file) + " ends after line " + std::to_string(t.line - 1) +
					", before this value (" + t.first + ")";
			}
			for (const std::string &kept : lines)
				damaged += kept + "\n";
			Data_Set(THK_UNCONFINED, QAR_UNCONFINED);
			Write(t.file, damaged);
			Import();
			const std::string label = std::string(t.file) + " " + (token ? token : "(cut)");
			EXPECT_EQ(Take_Warnings(app),
			          std::vector<std::string>{"Error!  \"" + expected + "\"  [file " + Path(t.file) + "]"})
				<< label;
			EXPECT_EQ(std::string(Front()->ClassName()), "MAIN_WINDOW") << label;
			EXPECT_EQ(Project_Files(), std::vector<std::string>{}) << label;
		}
}

// The import leaves the open project. Where the open project's save fails on the way (its
// folder removed, asked as the import starts; its project file a link out of its folder to a
// read-only file, with something new to hold, asked as the new project takes its place), Save
// As writes the whole project in a folder of the user's, and the import goes on from where it
// was asked and opens the new project. A Save As given up leaves the import unfinished, the
// open project open, and the next import starts afresh.
TEST_F(LevantoRoad, ASaveAsOnTheOpenProjectsWayOutGoesOnWithTheImport)
{
	namespace fs = std::filesystem;
	Data_Set(THK_UNCONFINED, QAR_UNCONFINED);
	const struct
	{
		const char *name;
		std::function<void()> fail;
		bool asked_first; // before the import reads the data set
		bool given_up = false;
	} CASES[] = {
		{"folder removed", [this] { fs::remove_all(Path("proj")); }, true},
		{"project file linked out", [this] { Link_Out(); }, false},
		{"project file linked out, the Save As given up", [this] { Link_Out(); }, false, true},
	};
	answers["Save File"] = NOT_SAVED_WINDOW::SAVE_AS;
	answers["Files Changed on Disk"] = CHANGED_FILES_WINDOW::OVERWRITE;
	auto unconfined_top = [this] {
		ASSERT_STREQ(Front()->ClassName(), "QZ_UCF_ELEVATION_WINDOW");
		Type_Into(static_cast<QZ_UCF_ELEVATION_WINDOW *>(Front())->Field(), "60");
		Press_In("QZ_UCF_ELEVATION_WINDOW", "&OK");
	};
	auto save_as = [this] {
		ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
		Choose_File(app, Path("kept/copy.gvf"));
		// The Save As's own words (from memory, its folder gone) are read before the import
		// goes on: its window comes once they are.
		EXPECT_STRNE(Front()->ClassName(), "QZ_UCF_ELEVATION_WINDOW");
		Take_Warnings(app);
		app->Drain();
	};
	// The Save As leaves the file dialogs in its folder: each import starts from the data set's.
	const std::string last_folder = FILE_SELECTION_DIALOG::Last_Folder();
	for (const auto &c : CASES)
	{
		SCOPED_TRACE(c.name);
		FILE_SELECTION_DIALOG::Last_Folder() = folder.string();
		for (const char *made : {"proj", "kept", "elsewhere"})
			fs::remove_all(Path(made));
		fs::create_directories(Path("proj"));
		fs::create_directories(Path("kept"));
		vertical_exaggeration = 1.0;
		// The project open, made by an import of the data set.
		Import("set.BDY", "proj/old");
		ASSERT_NO_FATAL_FAILURE(unconfined_top());
		Take_Warnings(app);
		ASSERT_EQ(Project_Path(), Path("proj/old.gvf"));
		for (const std::string &file : Project_Files())
			fs::remove(Path(file.c_str()));
		c.fail();
		asked.clear();
		FILE_SELECTION_DIALOG::Last_Folder() = folder.string();
		Import();
		if (c.asked_first)
		{
			ASSERT_NO_FATAL_FAILURE(save_as());
			Answer_Dialogs();
		}
		ASSERT_NO_FATAL_FAILURE(unconfined_top());
		if (c.given_up)
		{
			Press_In("FILE_CHOOSER_DIALOG", "&Cancel");
			EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
			EXPECT_EQ(Project_Path(), Path("proj/old.gvf"));
			EXPECT_EQ(Project_Files(), std::vector<std::string>{});
			// Again, leaving the open project without saving it.
			answers["Save File"] = NOT_SAVED_WINDOW::LEAVE;
			FILE_SELECTION_DIALOG::Last_Folder() = folder.string();
			Import();
			ASSERT_NO_FATAL_FAILURE(unconfined_top());
			answers["Save File"] = NOT_SAVED_WINDOW::SAVE_AS;
		}
		else if (!c.asked_first)
			ASSERT_NO_FATAL_FAILURE(save_as());
		EXPECT_EQ(std::count(asked.begin(), asked.end(), "Save File"), c.given_up ? 2 : 1)
			<< ::testing::PrintToString(asked);
		// The new project open, and the whole project before it in the folder chosen.
		EXPECT_EQ(Project_Path(), Path("new.gvf")) << ::testing::PrintToString(Take_Warnings(app));
		for (const char *file : {"copy.gvf", "copy.gvg", "copy.gvp", "copy.gvb", "copy.gvw"})
			EXPECT_EQ(fs::exists(Path(("kept/" + std::string(file)).c_str())), !c.given_up) << file;
		Take_Warnings(app);
	}
	vertical_exaggeration = 1.0;
	FILE_SELECTION_DIALOG::Last_Folder() = last_folder;
}

// The import goes on without what it cannot place, and its report names each of them.
TEST_F(LevantoRoad, WhatTheImportLeavesOutIsNamedInItsReport)
{
	Data_Set(THK_UNCONFINED, QAR_UNCONFINED);
	// An observation point outside the grid, and a flux inside the model.
	Write("set.OBS", "2 0\nfar away\n5000 0 1\nOW-1 north\n210 310 48.5\n");
	Write("set.BDY", "2 0\n-100 -100 600 500 1\n460 360 600 500 0\n1 2 0\n0 0 50 1\n500 0 -0.0001 1\n"
	                 "210 210 -0.0001 1\n");
	// The data set's files are found whatever their letters' case.
	std::filesystem::rename(Path("set.BDY"), Path("SET.BDY"));
	Import("SET.BDY");
	ASSERT_STREQ(Front()->ClassName(), "QZ_UCF_ELEVATION_WINDOW");
	Press_In("QZ_UCF_ELEVATION_WINDOW", "&OK");
	EXPECT_EQ(Take_Warnings(app),
	          std::vector<std::string>{"The import left out:\r\n"
	                                   "The observation point \"far away\" at (5000, 0) lies outside the grid and was "
	                                   "left out (file " + Path("set.OBS") + ", line 3).\n"
	                                   "The flux at (210, 210) lies in a cell with no face on the edge of the model and "
	                                   "was left out (file " + Path("SET.BDY") + ", line 7).\n"});
	ASSERT_EQ(Project_Path(), Path("new.gvf"));
	WELL_OVERLAY *wells = Layer<WELL_OVERLAY>("Pumping Well Overlay");
	ASSERT_NE(wells, nullptr);
	EXPECT_EQ(wells->Count(), 3);
}

} // namespace

namespace {

// A well outside the grid is a loss the check finds: named, with its particle ring, before
// the first dialog, where the user may stop; going on, the project is made without them.
TEST_F(LevantoRoad, AWellOutsideTheGridIsNamedBeforeTheFirstDialogAndTheUserMayStop)
{
	Data_Set(THK_UNCONFINED, QAR_UNCONFINED);
	std::string grd = GRD;
	grd.replace(grd.find("260 210 -500 Pump A"), 19, "1750 210 -500 Pump A");
	Write("set.GRD", grd);
	const std::string losses =
		"The constant head at (5, 5) lies in the cell of an earlier one and was left out (file " + Path("set.BDY") +
		", line 10).\r\nThe well \"Pump A\" at (1750, 210) lies outside the grid and was left out (file " +
		Path("set.GRD") + ", line 14).\r\nThe particle ring of the well \"Pump A\" outside the grid was left out (file " +
		Path("set.PAR") + ", line 5).";
	answers["Levanto Data Set Check"] = DLG_NO;
	Import();
	EXPECT_EQ(asked, std::vector<std::string>{"Levanto Data Set Check"});
	EXPECT_EQ(messages["Levanto Data Set Check"], "The new project will not hold all of the data set of " +
	                                                  Path("set.BDY") + ":\r\n\r\n" + losses +
	                                                  "\r\n\r\nImport the data set without what it will not hold?");
	EXPECT_STREQ(Front()->ClassName(), "MAIN_WINDOW");
	EXPECT_EQ(Status(), nullptr);
	EXPECT_EQ(Project_Files(), std::vector<std::string>{});
	EXPECT_TRUE(Take_Warnings(app).empty());

	answers["Levanto Data Set Check"] = DLG_YES;
	asked.clear();
	Import();
	ASSERT_STREQ(Front()->ClassName(), "QZ_UCF_ELEVATION_WINDOW");
	Press_In("QZ_UCF_ELEVATION_WINDOW", "&OK");
	ASSERT_EQ(Project_Path(), Path("new.gvf"));
	WELL_OVERLAY *wells = Layer<WELL_OVERLAY>("Pumping Well Overlay");
	ASSERT_NE(wells, nullptr);
	ASSERT_EQ(wells->Count(), 2);
	EXPECT_STREQ(wells->Well_At(1)->Name(), "Pump B");
	PARTICLE_OVERLAY *particles = Layer<PARTICLE_OVERLAY>(PARTICLE_OVERLAY::NAME);
	ASSERT_NE(particles, nullptr);
	EXPECT_EQ(particles->Count(), 3);
}

} // namespace
