// Observation points as a user reaches them in the program: Input > "&Calibrate" for the
// heads, the transport "&Calibrate" for the concentrations; points added by a click and
// completed in their dialog, their observations typed and imported, points imported,
// moved, deleted, saved and read back; a well used as an observation point; and the
// calibration package that Run > Translate writes, or the report of the points it refuses.
#include "transroad.h"

#include "tests/boundaries/obsfix.h"
#include "tests/boundaries/wellfix.h"

#include "boundaries/install.h"
#include "boundaries/obs_list.h"
#include "boundaries/well_edt.h"
#include "boundaries/well_sym.h"
#include "calibration/calb_edt.h"
#include "calibration/calb_mod.h"
#include "calibration/calb_ovr.h"
#include "calibration/install.h"
#include "calibration/inv_obs.h"
#include "calibration/obs_tbl.h"
#include "core/cube_def.h"
#include "kit/ui_msg.h"
#include "core/gridsvc.h"
#include "properties/propdef.h"
#include "shell/prop_mod.h"
#include "results/out_serv.h"
#include "shell/mainevnt.h"
#include "platform/gdi.h"
#include "translate/install.h"
#include "translate/modf_mod.h"
#include "translate/runwin.h"
#include "translate/strp_win.h"
#include "translate/packages.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace {

using Texts = std::vector<std::string>;
using Rows = std::vector<std::vector<double>>;

class CalibrationRoad : public TransportRoad
{
protected:
	void SetUp() override
	{
		TransportRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Boundary_Services();
		Install_Translate_Services();
		Install_Calibration_Services();
	}
	void TearDown() override
	{
		TransportRoad::TearDown();
		for (int kind : {KIND_WELL, KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL, KIND_RUN,
				 KIND_CALB, KIND_CCALB})
			Set_Module_Maker(kind, nullptr);
		Set_Well_Counter(nullptr);
		WELL_OVERLAY::Set_Settings_Maker(nullptr);
		Grid_Edit_Services().update_well_cells = nullptr;
		Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", nullptr);
		Set_Invalid_Obs_Window_Maker(nullptr);
		Result_Services().clear_selection = nullptr;
	}
	// Three columns and two rows of 100, two layers of 10.
	void Make_Project()
	{
		Engine("MT3D96");
		Start();
		Make_Model("site", {3, 0, 300, 2, 0, 200, 2, 0, 20});
	}
	// Leaving a changed mode asks whether to save it first.
	void Answer_Save()
	{
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press_In("SAVE_FILE_WINDOW", "&Yes");
	}
	CALIB_EDIT_MODULE *Module(int kind) const
	{
		return dynamic_cast<CALIB_EDIT_MODULE *>(window->Slot(kind));
	}
	void Enter_Flow_Points()
	{
		Put(10115); // "&Main Menu"
		Answer_Save();
		Choose_Menu(app, window->Menu_Bar(), {"&Input"}); // the grid mode with the input menus
		Answer_Save();
		Choose_Menu(app, window->Menu_Bar(), {"&Calibrate"});
		Answer_Save();
		ASSERT_EQ(window->Current_Mode(), 30);
	}
	OBS_POINT_WINDOW *Dialog()
	{
		return dynamic_cast<OBS_POINT_WINDOW *>(Front());
	}
	// A click on the map with a tool of the module; the point's dialog when one opened.
	OBS_POINT_WINDOW *Click(CALIB_EDIT_MODULE *module, double x, double y)
	{
		Click_Map(module, x, y);
		return Dialog();
	}
	// Types the point's name and place into its dialog.
	void Fill(OBS_POINT_WINDOW *dialog, const char *name, double x, double y)
	{
		dialog->Name_Field()->DataSet(name);
		Type_Into(dialog->X_Field(), x);
		Type_Into(dialog->Y_Field(), y);
	}
	// Types a time and a value into the last row and presses Enter in the value.
	void Enter_Row(OBS_POINT_WINDOW *dialog, double time, double value)
	{
		OBSERVATION_ROW *row = dialog->Table()->Rows().back();
		Type_Into(row->Time_Field(), time);
		app->Focus(row->Value_Field());
		app->Drain();
		app->Type(Gv_Format("%g", value).c_str());
		app->Key(KIT_KEY_ENTER);
		app->Drain();
	}
	static Rows Shown(OBS_POINT_WINDOW *dialog)
	{
		Rows shown;
		for (OBSERVATION_ROW *row : dialog->Table()->Rows())
			shown.push_back(row->Is_Blank() ? std::vector<double>{-1, -1} : std::vector<double>{row->Time(), row->Value()});
		return shown;
	}
	static Texts Names(OBSERVATION_LIST *list)
	{
		Texts names;
		for (OBS_POINT *p = list->First(); p; p = list->Next())
			names.push_back(p->name);
		return names;
	}
	// The middle of the current layer's elevations over the grid: where a new point goes.
	double Middle()
	{
		double low = 0.0, high = 0.0;
		window->Model_Domain()->View_Vertical_Range(low, high);
		return (low + high) / 2.0;
	}
	// The pixels of a colour on the map within `radius` pixels of a world point.
	int Pixels_Near(GRID_NAV_MODULE *module, double x, double y, int colour, int radius = 12)
	{
		DEVICE *device = module->Output_Device();
		int px = static_cast<int>(std::lround(device->Map_X(x))), py = static_cast<int>(std::lround(device->Map_Y(y)));
		int n = 0;
		for (int i = -radius; i <= radius; ++i)
			for (int j = -radius; j <= radius; ++j)
				n += app->Screen_Pixel(window->Drawing_Manager(), px + i, py + j) == Gdi_Standard_Color(colour);
		return n;
	}
	MODFLOW_TRANSLATOR_MODULE *Run_Module() const
	{
		return dynamic_cast<MODFLOW_TRANSLATOR_MODULE *>(window->Slot(KIND_RUN));
	}
	void Translate()
	{
		Put(10161); // "&Translate"
		Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	}
};

} // namespace

TEST_F(CalibrationRoad, FlowPointsAreMadeEditedImportedMovedDeletedAndKeptWithTheProject)
{
	Make_Project();
	Enter_Flow_Points();
	CALIB_EDIT_MODULE *module = Module(KIND_CALB);
	ASSERT_NE(module, nullptr);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Flow calibrate module");
	for (const char *tool : {"Add Obs.", "Delete Obs.", "Edit Obs.", "Move Obs.", "Import Obs."})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, tool), nullptr) << tool;
	DRAWING_LAYER *layer = window->Drawing_Manager()->Get_Layer("Flow Calibration Overlay");
	ASSERT_NE(layer, nullptr);
	EXPECT_TRUE(layer->Visible());
	OBSERVATION_LIST *points = Flow_Observations(window);
	ASSERT_EQ(points, static_cast<OBSERVATION_LIST *>(module->Overlay()));

	// A click adds a point half way up the current layer and opens its dialog, where its
	// name, place and observations are given; the rows keep their time order.
	Press("Add Obs.");
	OBS_POINT_WINDOW *dialog = Click(module, 50, 50);
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->Point()->z, Middle());
	Fill(dialog, "MW1", 50, 50);
	Enter_Row(dialog, 10, 7.5);
	Enter_Row(dialog, 5, 8);
	Enter_Row(dialog, 7, 7.75);
	EXPECT_EQ(Shown(dialog), (Rows{{5, 8}, {7, 7.75}, {10, 7.5}, {-1, -1}}));
	Type_Into(dialog->Table()->Rows().back()->Time_Field(), 10);
	EXPECT_EQ(Take_Warnings(app), (Texts{"Observation for this time already entered."}));
	Press_In("OBS_POINT_WINDOW", "&OK");
	ASSERT_EQ(Names(points), (Texts{"MW1"}));
	EXPECT_EQ(points->First()->observations.Count(), 3);

	// A point added beside it and cancelled goes again; the first stays.
	ASSERT_NE(Click(module, 52, 50), nullptr);
	EXPECT_EQ(points->Count(), 2);
	Press_In("OBS_POINT_WINDOW", "&Cancel");
	EXPECT_EQ(Names(points), (Texts{"MW1"}));

	// The next takes its observations from a file of its own.
	Write(Path("mw2.txt"), "1 9.5\n2,9.25\n");
	dialog = Click(module, 250, 150);
	ASSERT_NE(dialog, nullptr);
	Fill(dialog, "MW2", 250, 150);
	Press_In("OBS_POINT_WINDOW", "Import");
	Choose_File(app, "mw2.txt");
	EXPECT_EQ(Shown(dialog), (Rows{{1, 9.5}, {2, 9.25}, {-1, -1}}));
	Press_In("OBS_POINT_WINDOW", "&OK");

	// "Import Obs." reads points with their observations.
	Write(Path("points.txt"), "P3 150 50 5 1 2\nP3 150 50 5 2 3\n");
	Press("Import Obs.");
	Choose_File(app, "points.txt");
	EXPECT_EQ(Names(points), (Texts{"MW1", "MW2", "P3"}));
	EXPECT_EQ(points->Find("P3")->observations.Count(), 2);

	// Moved by two clicks, then placed exactly in its dialog.
	Press("Move Obs.");
	Click(module, 250, 150);
	EXPECT_EQ(module->Moved_Point(), points->Find("MW2"));
	Click(module, 150, 150);
	OBS_POINT *moved = points->Find("MW2");
	EXPECT_NEAR(moved->x, 150.0, 2.0);
	EXPECT_EQ(module->Moved_Point(), nullptr);
	Press("Edit Obs.");
	dialog = Click(module, moved->x, moved->y);
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->Point(), moved);
	Type_Into(dialog->X_Field(), 150);
	Type_Into(dialog->Y_Field(), 150);
	Press_In("OBS_POINT_WINDOW", "&OK");

	// Deleted by a click.
	Press("Delete Obs.");
	Click(module, 150, 50);
	EXPECT_EQ(Names(points), (Texts{"MW1", "MW2"}));

	// Saved as the observation-point file lays them out, and read back on opening.
	Put(10206); // "&Save"
	std::string z = Gv_Exact_Text(Middle());
	const std::string file = "2\n"
							 "MW1,\n50 50 " + z + "\n3\n5 8\n7 7.75\n"
							 "10 7.5\n"
							 "MW2,\n150 150 " + z + "\n2\n1 9.5\n2 9.25\n";
	EXPECT_EQ(Read(Path("site.gvo")), file);
	EXPECT_FALSE(module->Is_Modified());
	Close();
	Start(Path("site.gvf"));
	points = Flow_Observations(window);
	ASSERT_NE(points, nullptr);
	EXPECT_EQ(Names(points), (Texts{"MW1", "MW2"}));
	Put(10206);
	EXPECT_EQ(Read(Path("site.gvo")), file);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

TEST_F(CalibrationRoad, ConcentrationPointsAreTheTransportCalibrateModesOwn)
{
	Make_Project();
	Put(10400); // "&Input"
	Put(14122); // "&MT3D": the transport menus
	Answer_Save();
	Choose_Menu(app, window->Menu_Bar(), {"&Calibrate"});
	Answer_Save();
	ASSERT_EQ(window->Current_Mode(), 33);
	CALIB_EDIT_MODULE *module = Module(KIND_CCALB);
	ASSERT_NE(module, nullptr);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Concentration calibrate module");
	DRAWING_LAYER *layer = window->Drawing_Manager()->Get_Layer("Transport Calibration Ovly");
	ASSERT_NE(layer, nullptr);
	EXPECT_TRUE(layer->Visible());
	OBSERVATION_LIST *points = Concentration_Observations(window);
	EXPECT_EQ(points, static_cast<OBSERVATION_LIST *>(module->Overlay()));
	EXPECT_NE(points, Flow_Observations(window));

	Press("Add Obs.");
	OBS_POINT_WINDOW *dialog = Click(module, 150, 50);
	ASSERT_NE(dialog, nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "Time [day]"), nullptr);
	Texts texts = KIT_TEST_APPLICATION::Texts(dialog);
	EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string &t) { return t.rfind("Conc. [", 0) == 0; }),
		texts.end());
	Fill(dialog, "C1", 150, 50);
	Enter_Row(dialog, 1, 0.5);
	Press_In("OBS_POINT_WINDOW", "&OK");
	ASSERT_EQ(Names(points), (Texts{"C1"}));
	EXPECT_EQ(Flow_Observations(window)->Count(), 0);

	// Its save writes its own file and no other.
	std::filesystem::remove(Path("site.gvo"));
	std::filesystem::remove(Path("site.gvt"));
	std::filesystem::remove(Path("site.gvw"));
	module->Event(UI_EVENT(SAVE_DATA));
	EXPECT_EQ(Read(Path("site.gvt")),
		"1\nC1,\n150 50 " + Gv_Exact_Text(Middle()) + "\n1\n1 0.5\n");
	EXPECT_FALSE(std::filesystem::exists(Path("site.gvo")));
	EXPECT_FALSE(std::filesystem::exists(Path("site.gvw")));
	Close();
	Start(Path("site.gvf"));
	EXPECT_EQ(Names(Concentration_Observations(window)), (Texts{"C1"}));
}

TEST_F(CalibrationRoad, AWellUsedAsAnObservationPointIsTranslatedWithTheOtherPoints)
{
	Make_Project();
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	ASSERT_NE(wells, nullptr);
	WELL *well = Make_Well("W1", 250, 50, {{1, 19}}, {{0, 1, -100}});
	wells->Add_Well(well);
	// What a run needs of the properties.
	Ask(window, RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 5, 5, 1));
	Ask(window, RET_S_PROPERTIES)
		->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));

	// "Use As Obs" in the Well Edit Window makes the well's point and opens its dialog.
	Put(10400); // "&Input"
	Put(10071); // "&Wells"
	Answer_Save();
	ASSERT_EQ(window->Current_Mode(), 2);
	Press("Edit Well");
	Click_Map(static_cast<GRID_NAV_MODULE *>(window->Slot(KIND_WELL)), 250, 50);
	ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
	WELL_EDIT_WINDOW *editor = static_cast<WELL_EDIT_WINDOW *>(Front());
	EXPECT_FALSE(editor->Use_As_Obs_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(editor->Radius_Field()->woFlags & WOF_NON_SELECTABLE);
	Press_In("WELL_EDIT_WINDOW", "Use As Obs");
	OBS_POINT_WINDOW *dialog = Dialog();
	ASSERT_NE(dialog, nullptr);
	dialog->Name_Field()->DataSet("W1OBS");
	Type_Into(dialog->Z_Field(), 5);
	Press_In("OBS_POINT_WINDOW", "&OK");
	ASSERT_EQ(Front(), editor);
	EXPECT_FALSE(editor->Radius_Field()->woFlags & WOF_NON_SELECTABLE);
	Type_Into(editor->Radius_Field(), 0.25);
	Press_In("WELL_EDIT_WINDOW", "&OK");
	EXPECT_STREQ(well->obs_name, "W1OBS");
	EXPECT_EQ(well->radius, 0.25);
	OBSERVATION_LIST *points = Flow_Observations(window);
	OBS_POINT *observed = points->Find("W1OBS");
	ASSERT_NE(observed, nullptr);
	EXPECT_STREQ(observed->well_name, "W1");
	EXPECT_EQ(observed->x, 250.0);
	EXPECT_EQ(observed->z, 5.0);

	// One more point of the user's.
	Enter_Flow_Points();
	CALIB_EDIT_MODULE *module = Module(KIND_CALB);
	Press("Add Obs.");
	dialog = Click(module, 50, 150);
	ASSERT_NE(dialog, nullptr);
	Fill(dialog, "MW1", 50, 150);
	Type_Into(dialog->Z_Field(), 15);
	Press_In("OBS_POINT_WINDOW", "&OK");

	// Run > Translate writes the package and its lines of the name file.
	Put(12150);
	Answer_Save();
	Put(10420); // "&Run"
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app, window->Menu_Bar(), {"&Layers"});
	Press_In("LAYER_TYPE_WINDOW", "&OK");
	Translate();
	EXPECT_TRUE(Take_Warnings(app).empty());
	EXPECT_EQ(Read(Path("site.CLB")),
		"         2        52        53\n"
		"         2         3         2\n"
		"         1         1         1\n");
	std::string names = Read(Path("modflow.in"));
	for (const char *line : {"CLB   32 site.CLB\n", "DATA(BINARY)  52 site.KPL\n", "DATA(BINARY)  53 site.DVT\n"})
		EXPECT_NE(names.find(line), std::string::npos) << line << names;

	// A point outside the model stops the translation and is listed.
	Write(Path("out.txt"), "OUT 500 50 5 1 2\n");
	Enter_Flow_Points();
	Press("Import Obs.");
	Choose_File(app, "out.txt");
	ASSERT_STREQ(Front()->ClassName(), "INVALID_OBS_WINDOW");
	EXPECT_EQ(app->Find_Window("Flow Observation Point Import Error"), Front());
	Press_In("INVALID_OBS_WINDOW", "&OK");
	Put(12150);
	Answer_Save();
	Put(10420); // "&Run"
	Translate();
	ASSERT_STREQ(Front()->ClassName(), "INVALID_OBS_WINDOW");
	EXPECT_EQ(app->Find_Window("Flow Observation Point Translation Error"), Front());
	INVALID_OBS_WINDOW *report = static_cast<INVALID_OBS_WINDOW *>(Front());
	ASSERT_EQ(report->Rows().size(), 1u);
	EXPECT_EQ(report->Rows()[0][0], "OUT");
	EXPECT_EQ(report->Rows()[0].back(), "Above X domain max (300.00)");
	EXPECT_TRUE(Take_Warnings(app).empty());
	EXPECT_EQ(app->Find_Window("Status"), nullptr);
	Press_In("INVALID_OBS_WINDOW", "&OK");
}

TEST_F(CalibrationRoad, TheToolsWorkInPlanOnlyAndKeepTheWellsLinkAndAnUnreadableFile)
{
	Make_Project();
	Enter_Flow_Points();
	CALIB_EDIT_MODULE *module = Module(KIND_CALB);
	OBSERVATION_LIST *points = Flow_Observations(window);
	OBS_POINT *point = Add_Point(*points, "MW1", 150, 50, 5);
	MODEL_DOMAIN *domain = window->Model_Domain();

	// In a section every tool says so and changes nothing.
	const struct
	{
		const char *tool;
		const char *warning;
	} tools[] = {{"Add Obs.", "Must view by layer to add observation point"},
		{"Edit Obs.", "Must view by layer to edit observation point"},
		{"Delete Obs.", "Must view by layer to delete observation point"},
		{"Move Obs.", "Must view by layer to edit observation point"}};
	for (const auto &t : tools)
	{
		Press(t.tool);
		domain->Set_View_Mode(By_Row);
		Click_Map(module, 150, 50);
		domain->Set_View_Mode(By_Layer);
		EXPECT_EQ(Take_Warnings(app), (Texts{t.warning})) << t.tool;
		EXPECT_EQ(Names(points), (Texts{"MW1"})) << t.tool;
		EXPECT_EQ(app->windowManager->First(), window) << t.tool;
	}

	// A point left outside the grid is not edited but can be moved back in.
	point->x = 300.5;
	points->Locate(point);
	Press("Edit Obs.");
	Click_Map(module, 300.5, 50);
	EXPECT_EQ(Take_Warnings(app), (Texts{"Observation point is outside of domain.  Please move inside domain."}));

	// Deleting a well's point takes the well's link away.
	point->x = 150.0;
	point->Set_Well_Name("W1");
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	WELL *well = Make_Well("W1", 150, 50);
	well->Set_Obs_Name("MW1");
	wells->Add_Well(well);
	Press("Delete Obs.");
	Click_Map(module, 150, 50);
	EXPECT_EQ(points->Count(), 0);
	EXPECT_STREQ(well->obs_name, "");

	// A damaged observation file: both modes that read it open the project with what it
	// holds, one warning says so, and the next save keeps the file aside.
	Put(10206);
	Close();
	Write(Path("site.gvo"), "2\nA,\n10 10 5\n0\nB,\n10 10\n");
	Start(Path("site.gvf"));
	Texts warnings = Take_All_Warnings(app);
	ASSERT_EQ(warnings.size(), 1u);
	EXPECT_EQ(warnings[0].find("The observation file " + Path("site.gvo") + " is damaged (line 6 holds no X, Y and Z: point B is left out"),
		0u) << warnings[0];
	EXPECT_EQ(Names(Flow_Observations(window)), (Texts{"A"}));
	Enter_Flow_Points();
	Put(10206); // "&Save"
	EXPECT_EQ(Read(Path("site.gvo.bak")), "2\nA,\n10 10 5\n0\nB,\n10 10\n");
	EXPECT_EQ(Read(Path("site.gvo")), "1\nA,\n10 10 5\n0\n");
}

TEST_F(CalibrationRoad, AnObservedValueWithLettersInItIsRefusedNamingItsLine)
{
	Make_Project();
	Put(10206);
	Close();
	// "1x.2" is no head of 1: that observation alone is left out, and the user told so.
	const std::string damaged = "2\nA,\n50 50 5\n1\n10.000000 7.500000\nB,\n150 50 5\n2\n10.000000 7.000000\n"
								"50.000000 1x.200000\n";
	Write(Path("site.gvo"), damaged);
	Start(Path("site.gvf"));
	// Said once, in a warning that fits the screen.
	int warnings = 0;
	for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
		if (std::string(object->ClassName()).find("WARNING_WINDOW") != std::string::npos)
		{
			++warnings;
			EXPECT_LE(object->trueRegion.right - object->trueRegion.left + 1, UI_WINDOW_OBJECT::display->columns);
		}
	EXPECT_EQ(warnings, 1);
	Texts said = Take_All_Warnings(app);
	ASSERT_EQ(said.size(), 1u);
	EXPECT_EQ(said[0], "The observation file " + Path("site.gvo") +
						   " is damaged (line 10 holds \"1x.200000\", which is not a number: an observation of point B "
						   "is left out). The points read are kept (2); saving keeps the file as " + Path("site.gvo") +
						   ".bak.");
	OBSERVATION_LIST *points = Flow_Observations(window);
	EXPECT_EQ(Names(points), (Texts{"A", "B"}));
	ASSERT_NE(points->Find("B"), nullptr);
	EXPECT_EQ(points->Find("B")->observations.Count(), 1);
	// Nothing of the file is lost: the next save keeps it aside.
	Enter_Flow_Points();
	Put(10206);
	EXPECT_EQ(Read(Path("site.gvo.bak")), damaged);

	// The points imported from a file: a word for a value stops the import, naming its line.
	Write(Path("points.txt"), "P3 150 50 5 1 2\nP3 150 50 5 2 1x.2\nP3 150 50 5 3 4\n");
	Press("Import Obs.");
	Choose_File(app, "points.txt");
	EXPECT_EQ(Take_All_Warnings(app),
		(Texts{"Errors importing calibration points. File format incorrect. Line 2 of " + Path("points.txt") +
			   " holds \"1x.2\", which is not a number. The lines before it were imported."}));
	ASSERT_NE(points->Find("P3"), nullptr);
	EXPECT_EQ(points->Find("P3")->observations.Count(), 1);
}

TEST_F(CalibrationRoad, DeletingAWellUsedAsAnObservationPointAsksAndKeepsThePointOnTheMapAndInTheFiles)
{
	Make_Project();
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	ASSERT_NE(wells, nullptr);
	wells->Add_Well(Make_Well("W1", 250, 50, {{1, 19}}, {{0, 1, -100}}));
	wells->Add_Well(Make_Well("W2", 50, 150, {{1, 19}}, {{0, 1, -100}}));
	Put(10400); // "&Input"
	Put(10071); // "&Wells"
	Answer_Save();
	ASSERT_EQ(window->Current_Mode(), 2);
	auto *module = static_cast<GRID_NAV_MODULE *>(window->Slot(KIND_WELL));

	// "Use As Obs" opens the point's dialog with the well's name; the measured heads are typed.
	for (const char *name : {"W1", "W2"})
	{
		WELL *well = wells->Find_Well(name);
		Press("Edit Well");
		Click_Map(module, well->x, well->y);
		ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
		Press_In("WELL_EDIT_WINDOW", "Use As Obs");
		OBS_POINT_WINDOW *dialog = Dialog();
		ASSERT_NE(dialog, nullptr);
		EXPECT_STREQ(dialog->Name_Field()->DataGet(), name);
		Type_Into(dialog->Z_Field(), 5);
		Enter_Row(dialog, 1, 12.5);
		Press_In("OBS_POINT_WINDOW", "&OK");
		Press_In("WELL_EDIT_WINDOW", "&OK");
		EXPECT_STREQ(well->obs_name, name);
	}
	OBSERVATION_LIST *points = Flow_Observations(window);
	ASSERT_EQ(Names(points), (Texts{"W1", "W2"}));

	// Deleting W1 asks first; Yes keeps its point, a point of its own with its heads, and the
	// map shows the well gone at once.
	EXPECT_GT(Pixels_Near(module, 250, 50, WELL_COLOUR), 0);
	std::vector<std::string> asked;
	EVENT_TYPE answer = DLG_YES;
	app->Set_Responder([&](UIW_WINDOW *question) {
		asked.push_back(static_cast<ZAF_MESSAGE_WINDOW *>(question)->Message());
		app->eventManager->Put(UI_EVENT(answer));
	});
	Press("Delete Well");
	Click_Map(module, 250, 50);
	ASSERT_EQ(asked.size(), 1u);
	EXPECT_EQ(asked[0], "Well W1 is used as the observation point W1 (1 observation).\n"
						"Keep W1 as an observation point of its own, with its observations?\n"
						"Yes: keep the point.  No: delete it with the well.  Cancel: keep the well.");
	EXPECT_EQ(wells->Find_Well("W1"), nullptr);
	OBS_POINT *kept = points->Find("W1");
	ASSERT_NE(kept, nullptr);
	EXPECT_STREQ(kept->well_name, "");
	EXPECT_EQ(kept->observations.Count(), 1);
	EXPECT_EQ(Pixels_Near(module, 250, 50, WELL_COLOUR), 0);
	// No deletes the point with the well.
	answer = DLG_NO;
	Click_Map(module, 50, 150);
	EXPECT_EQ(asked.size(), 2u);
	EXPECT_EQ(wells->Count(), 0);
	EXPECT_EQ(Names(points), (Texts{"W1"}));
	EXPECT_EQ(Pixels_Near(module, 50, 150, WELL_COLOUR), 0);
	app->Answer_Modal(DLG_OK);

	// Both files hold what the screen shows, and so does the project opened again.
	Put(10206); // "&Save"
	EXPECT_EQ(Read(Path("site.gvw")), "0\n");
	EXPECT_EQ(Read(Path("site.gvo")), "1\nW1,\n250 50 5\n1\n1 12.5\n");
	Close();
	Start(Path("site.gvf"));
	EXPECT_EQ(Names(Flow_Observations(window)), (Texts{"W1"}));
	EXPECT_EQ(static_cast<WELL_OVERLAY *>(Ask(window, RET_WELL_OVERLAY))->Count(), 0);
	EXPECT_TRUE(Take_All_Warnings(app).empty());
}

TEST_F(CalibrationRoad, TheTimeWindowOfAFreshTransientModelListsTheSchedulesPeriods)
{
	Make_Project();
	Ask(window, RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 5, 5, 1));
	Ask(window, RET_S_PROPERTIES)->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
	// A well placed before its schedule is given; the run made transient then has no period.
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	WELL *well = Make_Well("W1", 150, 50, {{1, 19}});
	wells->Add_Well(well);
	Put(10420); // "&Run"
	Press_In("RUN_TYPE_DIALOG", "Transient");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	EXPECT_EQ(Run_Module()->Settings().stress_periods.Count(), 0);
	Put(12150);
	Answer_Save();
	// The well switched on at 100 days, off at 300.
	well->schedule.Add(new PUMPING_PERIOD(0, 100, 0));
	well->schedule.Add(new PUMPING_PERIOD(100, 300, -500));
	Put(10420);
	// Asked again or not, the run type stays as it is.
	if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
	{
		app->windowManager->Close(Front());
		app->Drain();
	}
	Choose_Menu(app, window->Menu_Bar(), {"&Basic", "&Time"});
	ASSERT_STREQ(Front()->ClassName(), "STRESS_PERIOD_WINDOW");
	auto *periods = static_cast<STRESS_PERIOD_WINDOW *>(Front());
	std::vector<std::vector<double>> shown;
	for (int i = 1; STRESS_PERIOD_ROW *row = periods->Row(i); ++i)
	{
		STRESS_PERIOD period = row->Period();
		shown.push_back({period.Start(), period.Stop(), static_cast<double>(period.Time_Steps()), period.Multiplier()});
	}
	EXPECT_EQ(shown, (std::vector<std::vector<double>>{{0, 100, 10, 1.2}, {100, 300, 10, 1.2}}));
	Press_In("STRESS_PERIOD_WINDOW", "&OK");
	// OK keeps them, with an output-control record for each time step.
	EXPECT_EQ(Run_Module()->Settings().stress_periods.Count(), 2);
	EXPECT_EQ(Run_Module()->Settings().output_control.Count(), 20);
	Put(12150);
	Answer_Save();
	RUN_SETTINGS saved;
	ASSERT_EQ(saved.Load(Path("site.GVR"), nullptr, nullptr), 1);
	EXPECT_EQ(saved.stress_periods.Count(), 2);
	EXPECT_TRUE(Take_All_Warnings(app).empty());
}

TEST_F(CalibrationRoad, AnObservedValueKeepsEveryDigitThroughTheProjectFile)
{
	Make_Project();
	Enter_Flow_Points();
	CALIB_EDIT_MODULE *module = Module(KIND_CALB);
	ASSERT_NE(module, nullptr);
	const double values[] = {4565.625, 4e-7, 1e-12, 0.1, 1.0 / 3.0, 123456.789, 2.5e-5, 1.4142135623730951};
	Press("Add Obs.");
	OBS_POINT_WINDOW *dialog = Click(module, 50, 50);
	ASSERT_NE(dialog, nullptr);
	Fill(dialog, "MW1", 50, 50);
	for (int i = 0; i < 8; ++i)
	{
		OBSERVATION_ROW *row = dialog->Table()->Rows().back();
		Type_Into(row->Time_Field(), i + 1);
		app->Focus(row->Value_Field());
		app->Drain();
		app->Type(Gv_Format("%.17g", values[i]).c_str());
		app->Key(KIT_KEY_ENTER);
		app->Drain();
	}
	Press_In("OBS_POINT_WINDOW", "&OK");
	Put(10206); // "&Save"
	std::string saved = Read(Path("site.gvo"));
	for (double value : values)
		EXPECT_NE(saved.find(" " + Gv_Exact_Text(value) + "\n"), std::string::npos) << Gv_Exact_Text(value) << saved;

	// Opened again, the point holds every value as it was entered; its dialog shows each to
	// the ten digits of its field.
	Close();
	Start(Path("site.gvf"));
	Enter_Flow_Points();
	module = Module(KIND_CALB);
	ASSERT_NE(module, nullptr);
	Press("Edit Obs.");
	dialog = Click(module, 50, 50);
	ASSERT_NE(dialog, nullptr);
	Rows shown = Shown(dialog);
	ASSERT_GE(shown.size(), 8u);
	for (int i = 0; i < 8; ++i)
	{
		EXPECT_EQ(shown[static_cast<size_t>(i)][1], values[i]) << i;
		const char *text = dialog->Table()->Rows()[static_cast<size_t>(i)]->Value_Field()->DataGet();
		EXPECT_NEAR(std::strtod(text, nullptr), values[i], std::fabs(values[i]) * 1e-9) << text;
	}
	Press_In("OBS_POINT_WINDOW", "&OK");
	EXPECT_TRUE(Take_Warnings(app).empty());
}
