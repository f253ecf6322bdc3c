// The "Edit Observation Point" dialog on a real window: the name, place and Z of the point,
// the elevation and depth displays, Z picked in the column, the table of observations kept
// in time order, its per-point import, OK and Cancel; and the invalid-observation report.
#include "boundaries/well_ovr.h"
#include "calibration/calb_edt.h"
#include "calibration/calb_ovr.h"
#include "calibration/inv_obs.h"
#include "calibration/obs_tbl.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "platform/gdi.h"
#include "shell/startup.h"
#include "tests/core/tempfolder.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"
#include "widgets/tablewin.h"
#include "tests/boundaries/wellfix.h"
#include "tests/boundaries/welltest.h"

#include <cmath>

namespace
{

using Texts = std::vector<std::string>;
using Rows = std::vector<std::vector<double>>;

// Two columns and rows of 10, two layers of 10: the column under a point runs from 0 to 20.
class PointWindowTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		owner = new OWNER_WINDOW;
		owner->answers.push_back({10116, &wells});
		app->windowManager->Add(owner);
		point = new OBS_POINT;
		point->Set_Name("MW1");
		point->x = 5.0;
		point->y = 5.0;
		point->z = 4.0;
		overlay.Add(point);
		units.length = 0;
		units.time = 3;
	}
	void TearDown() override
	{
		delete app;
		TempFolderTest::TearDown();
	}
	void Open(int kind = 1)
	{
		window = new OBS_POINT_WINDOW(2, 1, point, &units, &domain, 10353, owner, &overlay, kind, owner);
		app->windowManager->Add(window);
		app->Drain();
	}
	void Press(const char *text)
	{
		Press_Text(app, window, text);
	}
	int Window_Open() { return app->windowManager->Is_Shown(window); }
	OBSERVATION_TABLE *Table() { return window->Table(); }
	// The rows as the user sees them: the shown time and value, blank rows as -1.
	Rows Shown()
	{
		Rows shown;
		for (OBSERVATION_ROW *row : Table()->Rows())
			shown.push_back({row->Is_Blank() ? -1.0 : row->Time(), row->Is_Blank() ? -1.0 : row->Value()});
		return shown;
	}
	// Types a time and a value into the last row and presses Enter in the value.
	void Enter_Row(double time, double value)
	{
		OBSERVATION_ROW *row = Table()->Rows().back();
		Type_Value(app, row->Time_Field(), time);
		app->Focus(row->Value_Field());
		app->Drain();
		app->Type(Gv_Format("%g", value).c_str());
		app->Key(KIT_KEY_ENTER);
		app->Drain();
	}
	Rows Observations()
	{
		Rows rows;
		for (OBSERVATION *o = point->observations.First(); o; o = point->observations.Next())
			rows.push_back({o->time, o->value});
		return rows;
	}
	int Strip_Y(double elevation) { return static_cast<int>(std::lround(window->Picture().Map_Y(elevation))); }

	KIT_TEST_APPLICATION *app = nullptr;
	OWNER_WINDOW *owner = nullptr;
	WELL_OVERLAY wells;
	MODEL_DOMAIN domain{2, 2, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0};
	MODEL_UNITS units;
	CALIBRATION_OVERLAY overlay{&domain, OBSERVATION_LIST::FLOW};
	OBS_POINT *point = nullptr;
	OBS_POINT_WINDOW *window = nullptr;
};

} // namespace

TEST_F(PointWindowTest, RowsKeepTheirTimeOrderAndOKStoresThemWithThePoint)
{
	// The point of a well: renaming it renames the well's link.
	WELL *well = Make_Well("W1", 5, 5);
	well->Set_Obs_Name("MW1");
	wells.Add_Well(well);
	point->Set_Well_Name("W1");
	Open();
	EXPECT_EQ(app->Find_Window("Edit Observation Point"), window);
	for (const char *shown : {"Observation name", "X Location", "Time [day]", "Head Elevation [m]", "Observed",
			 "Z-axis displayed as:", "Set obs. point", "Import"})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, shown), nullptr) << shown;
	EXPECT_STREQ(window->X_Field()->Range(), "0.00..20.00");
	EXPECT_STREQ(window->Z_Field()->Range(), "0.00..20.00");
	// A point without observations opens with one blank row.
	EXPECT_EQ(Shown(), (Rows{{-1, -1}}));
	Enter_Row(10, 1.5);
	Enter_Row(5, 2.5);
	Enter_Row(7, 3.5);
	EXPECT_EQ(Shown(), (Rows{{5, 2.5}, {7, 3.5}, {10, 1.5}, {-1, -1}}));
	// A time already entered is refused and the field shows what it held.
	OBSERVATION_ROW *blank = Table()->Rows().back();
	Type_Value(app, blank->Time_Field(), 7);
	EXPECT_EQ(Take_Warnings(app), (Texts{"Observation for this time already entered."}));
	EXPECT_TRUE(blank->Is_Blank());
	EXPECT_EQ(point->observations.Count(), 0); // nothing before OK

	window->Name_Field()->DataSet("MW-1");
	Type_Value(app, window->X_Field(), 15);
	Type_Value(app, window->Z_Field(), 12);
	owner->got.clear();
	Press("&OK");
	EXPECT_FALSE(Window_Open());
	EXPECT_STREQ(point->name, "MW-1");
	EXPECT_EQ(point->x, 15.0);
	EXPECT_EQ(point->z, 12.0);
	EXPECT_EQ(Observations(), (Rows{{5, 2.5}, {7, 3.5}, {10, 1.5}}));
	EXPECT_EQ(owner->got, (std::vector<EVENT_TYPE>{10004}));
	EXPECT_STREQ(well->obs_name, "MW-1");
}

TEST_F(PointWindowTest, DeletingTheOnlyRowBlanksItAndAnIncompleteRowIsDropped)
{
	point->observations.Add(new OBSERVATION{3, 9});
	Open();
	EXPECT_EQ(Shown(), (Rows{{3, 9}}));
	app->Focus(Table()->Rows()[0]->Time_Field());
	app->Drain();
	app->Key(KIT_KEY_DELETE);
	app->Drain();
	EXPECT_EQ(Shown(), (Rows{{-1, -1}}));
	// Insert goes to the blank row there is, or makes one.
	Table()->Add_Rows({OBSERVATION{8, 1}});
	app->Focus(Table()->Rows()[0]->Time_Field());
	app->Drain();
	app->Key(KIT_KEY_INSERT);
	app->Drain();
	EXPECT_EQ(Table()->Current_Row(), Table()->Rows().back());
	EXPECT_EQ(Shown(), (Rows{{8, 1}, {-1, -1}}));
	app->Key(KIT_KEY_DELETE);
	app->Drain();
	app->Key(KIT_KEY_INSERT);
	app->Drain();
	EXPECT_EQ(Shown(), (Rows{{8, 1}, {-1, -1}}));
	app->Focus(Table()->Rows()[0]->Time_Field());
	app->Drain();
	app->Key(KIT_KEY_DELETE);
	app->Drain();
	EXPECT_EQ(Shown(), (Rows{{-1, -1}}));
	// A time without a value is no observation.
	Type_Value(app, Table()->Rows()[0]->Time_Field(), 4);
	Press("&OK");
	EXPECT_EQ(Observations(), Rows{});
}

TEST_F(PointWindowTest, ANameMustBeGivenUniqueAndWithoutAComma)
{
	OBS_POINT *other = new OBS_POINT;
	other->Set_Name("OTHER");
	overlay.Add(other);
	Open();
	const struct
	{
		const char *name;
		const char *warning;
	} refused[] = {{"", "Must enter a unique observation name"}, {"OTHER", "Must enter a unique observation name"},
		{"A,B", "An observation name cannot contain a comma"}};
	for (const auto &c : refused)
	{
		window->Name_Field()->DataSet(c.name);
		Press("&OK");
		EXPECT_EQ(Take_Warnings(app), (Texts{c.warning})) << c.name;
		EXPECT_TRUE(Window_Open());
		EXPECT_STREQ(point->name, "MW1"); // the refused name is not taken
	}
	// Cancel changes nothing and names the point it cancels.
	window->Name_Field()->DataSet("NEW");
	owner->got.clear();
	Press("&Cancel");
	EXPECT_FALSE(Window_Open());
	EXPECT_STREQ(point->name, "MW1");
	ASSERT_EQ(owner->got, (std::vector<EVENT_TYPE>{10353}));
	EXPECT_EQ(owner->data[0], point);
}

TEST_F(PointWindowTest, ZIsShownAsADepthAndPickedInTheColumn)
{
	Open();
	EXPECT_EQ(window->Z_Field()->Get_Value(), 4.0);
	Press("Elevation"); // the cycle button: "Depth To"
	EXPECT_EQ(window->Elevation_Display(), 0);
	EXPECT_EQ(window->Z_Field()->Get_Value(), 16.0);
	EXPECT_STREQ(window->Z_Field()->Range(), "0..20.00");
	Press("Depth To");
	EXPECT_EQ(window->Z_Field()->Get_Value(), 4.0);
	Press("Elevation");

	// A click in the column changes nothing until "Set obs. point" is pressed.
	int x = window->Strip().left + 7;
	app->Click(window, x, Strip_Y(15.0));
	app->Drain();
	EXPECT_EQ(window->Z_Field()->Get_Value(), 16.0);
	Press("Set obs. point");
	EXPECT_TRUE(window->Picking());
	app->Click(window, x, Strip_Y(15.0));
	app->Drain();
	EXPECT_NEAR(window->Z_Field()->Get_Value(), 5.0, 0.1); // depth 5 = elevation 15
	EXPECT_NEAR(window->Working_Z(), 5.0, 0.1);
	// The mark follows: red across the column at the new Z.
	EXPECT_EQ(app->Pixel(window, window->Strip().left + 7, Strip_Y(20.0 - window->Working_Z())),
		Gdi_Standard_Color(4));
	Press("Set obs. point");
	EXPECT_FALSE(window->Picking());
	// OK in the depth display stores the elevation.
	Type_Value(app, window->Z_Field(), 8);
	Press("&OK");
	EXPECT_EQ(point->z, 12.0);
}

TEST_F(PointWindowTest, ImportedPairsJoinTheTableInTimeOrder)
{
	std::filesystem::current_path(folder);
	FILE_SELECTION_DIALOG::Last_Folder().clear();
	FILE_SELECTION_DIALOG dialog(owner);
	owner->file_dialog = &dialog;
	Write(Path("heads.txt"), "3 4\n1,2\n");
	Write(Path("gap.txt"), "8 1\n\n9 2\n");
	point->observations.Add(new OBSERVATION{2, 7});
	Open();
	Press("Import");
	ASSERT_EQ(app->windowManager->First(), &dialog);
	EXPECT_EQ(dialog.replyEvent, OBS_POINT_WINDOW::IMPORT_CHOSEN);
	Choose_File(app, "heads.txt");
	EXPECT_EQ(Shown(), (Rows{{1, 2}, {2, 7}, {3, 4}}));
	EXPECT_TRUE(Take_All_Warnings(app).empty());
	// A second import doubles the rows, and the user is told of the times now held twice.
	Press("Import");
	Choose_File(app, "heads.txt");
	EXPECT_EQ(Shown(), (Rows{{1, 2}, {1, 2}, {2, 7}, {3, 4}, {3, 4}}));
	EXPECT_EQ(Take_All_Warnings(app), (Texts{"The point now has more than one observation at the times 1, 3: delete "
											 "the rows that are not wanted before OK."}));
	// A blank line ends the import, and the user hears of what was left.
	Press("Import");
	Choose_File(app, "gap.txt");
	EXPECT_EQ(Shown().size(), 6u);
	EXPECT_EQ(Take_All_Warnings(app), (Texts{"Line 2 of " + Path("gap.txt") +
		" holds no time and observed value: the import stopped there (1 observation was imported)."}));
	// A value with letters in it is no number, not its leading digits, and the user hears which.
	Write(Path("word.txt"), "10 1\n11,2\n12 1x.2\n13 3\n");
	Press("Import");
	Choose_File(app, "word.txt");
	EXPECT_EQ(Shown().size(), 8u);
	EXPECT_EQ(Take_All_Warnings(app), (Texts{"Line 3 of " + Path("word.txt") +
		" holds \"1x.2\", which is not a number: the import stopped there (2 observations were imported)."}));
	// A time the table's time field refuses stops it likewise, and is named with its range.
	Write(Path("early.txt"), "20 1\n-0.5,2\n21 3\n");
	Press("Import");
	Choose_File(app, "early.txt");
	EXPECT_EQ(Shown().size(), 9u);
	EXPECT_EQ(Take_All_Warnings(app), (Texts{"Line 2 of " + Path("early.txt") +
		": the time \"-0.5\" is out of range: an observation time is 0 or more; the import stopped there (1 "
		"observation was imported)."}));
	Press("&OK");
	EXPECT_EQ(Observations().size(), 9u);
	FILE_SELECTION_DIALOG::Last_Folder().clear();
}

TEST_F(PointWindowTest, TheInvalidPointsAreListedWithTheirErrors)
{
	INVALID_OBS_LIST list;
	point->x = 25.0;
	point->z = 25.0;
	point->location_errors = OBS_ABOVE_X_MAX | OBS_ABOVE_Z_MAX;
	list.Add(new INVALID_OBS(point, 20.0, -1.0, -1.0));
	OBS_POINT unnamed;
	unnamed.z = -4.0;
	unnamed.location_errors = OBS_BELOW_Z_MIN;
	list.Add(new INVALID_OBS(&unnamed, -1.0, -1.0, 0.0));
	INVALID_OBS_WINDOW *report = new INVALID_OBS_WINDOW(&domain, &list, "Flow Observation Point Translation Error");
	list.Clear(); // the window keeps its own texts
	app->windowManager->Add(report);
	app->Drain();
	EXPECT_EQ(app->Find_Window("Flow Observation Point Translation Error"), report);
	Texts shown = KIT_TEST_APPLICATION::Texts(report);
	for (const char *text : {"The following observation points are invalid.  Please correct them before",
			 "translating again.", "Observation Point", "Location", "Error", "MW1", "25.00", "Above X domain max (20.00)",
			 "Above Z domain", "NO ASSOCIATED WELL", "Below Z domain min (0.00)", "-4.00"})
		EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
	EXPECT_EQ(report->Rows().size(), 2u);
	Press_Text(app, report, "&OK");
	EXPECT_FALSE(app->windowManager->Is_Shown(report));
}
