// The Well Edit Window on a real window: screens added and cleared by typing and by two
// clicks on the column, the reset, the arrows, the depth display, OK and Cancel, the
// observation link and the schedule import; and the column picture of its base.
#include "welltest.h"
#include "wellfix.h"

#include "boundaries/well_edt.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "platform/gdi.h"
#include "shell/startup.h"
#include "tests/core/tempfolder.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"
#include "widgets/pumpsch.h"

#include <cmath>
#include <fstream>

namespace
{

// Two columns and rows of 10, two layers of 10: the column under a well runs from 0 to 20,
// 15 pixels to a unit on the 300-pixel strip.
class WellEditTest : public TempFolderTest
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
		app->windowManager->Add(owner);
		overlay.Set_Domain(&domain);
		well = Make_Well("W1", 5.0, 5.0);
		overlay.Add_Well(well);
	}
	void TearDown() override
	{
		delete app;
		TempFolderTest::TearDown();
	}
	void Open(EVENT_TYPE cancel = 10800)
	{
		window = new WELL_EDIT_WINDOW(2, 1, well, &units, &domain, cancel, owner, &overlay);
		app->windowManager->Add(window);
		app->Drain();
	}
	void Send(EVENT_TYPE type)
	{
		Post_Event(type, nullptr, window);
		app->Drain();
	}
	// Arms an action and applies the interval of the two fields, as "Apply" does.
	void Apply(EVENT_TYPE arm, double from, double to)
	{
		Send(arm);
		window->From_Field()->Set_Value(from);
		window->To_Field()->Set_Value(to);
		Send(WELL_EDIT_WINDOW::APPLY);
	}
	int Strip_Y(double elevation) { return static_cast<int>(std::lround(window->Picture().Map_Y(elevation))); }
	void Click_Column(double elevation)
	{
		int x = window->Strip().left + 7;
		app->Move(window, x, Strip_Y(elevation));
		app->Click(window, x, Strip_Y(elevation));
		app->Drain();
	}
	void Press_OK()
	{
		app->Click(KIT_TEST_APPLICATION::Find_Text(window, "&OK"));
		app->Drain();
	}
	int Window_Open() { return app->windowManager->Is_Shown(window); }

	KIT_TEST_APPLICATION *app = nullptr;
	OWNER_WINDOW *owner = nullptr;
	MODEL_DOMAIN domain{2, 2, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0};
	MODEL_UNITS units;
	WELL_OVERLAY overlay;
	WELL *well = nullptr;
	WELL_EDIT_WINDOW *window = nullptr;
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(WellEditTest, TypedIntervalsAreScreenedOrClearedAndTidiedAtTheReset)
{
	struct
	{
		const char *what;
		std::vector<std::pair<double, double>> before;
		EVENT_TYPE action;
		double from, to;
		Texts after;
	} cases[] = {
		{"inside a screen", {{5, 15}}, WELL_EDIT_WINDOW::ADD_SCREEN, 12, 8, {"5-15"}},
		{"touching two", {{2, 5}, {8, 12}}, WELL_EDIT_WINDOW::ADD_SCREEN, 8, 5, {"2-12"}},
		{"a new one", {{2, 5}}, WELL_EDIT_WINDOW::ADD_SCREEN, 18, 10, {"2-5", "10-18"}},
		{"exactly a screen", {{5, 15}}, WELL_EDIT_WINDOW::CLEAR_SCREEN, 15.00005, 5, {}},
		{"the middle", {{5, 15}}, WELL_EDIT_WINDOW::CLEAR_SCREEN, 12, 8, {"5-8", "12-15"}},
		{"across three", {{2, 5}, {8, 12}, {14, 18}}, WELL_EDIT_WINDOW::CLEAR_SCREEN, 15, 4, {"2-4", "15-18"}},
		{"a short screen", {{5, 5.01}, {8, 12}}, WELL_EDIT_WINDOW::CLEAR_SCREEN, 10, 9, {"8-9", "10-12"}},
	};
	for (auto &c : cases)
	{
		well->screens.Clear();
		for (auto &s : c.before)
			well->screens.Add(new WELL_SCREEN{s.first, s.second});
		Open();
		Apply(c.action, c.from, c.to);
		EXPECT_EQ(Screens(*well), c.after) << c.what;
		EXPECT_EQ(window->Action(), 0) << c.what;
		EXPECT_EQ(window->Mouse_State(), 0) << c.what;
		app->windowManager->Close(window);
		app->Drain();
	}
}

TEST_F(WellEditTest, TwoClicksOnTheColumnScreenAnInterval)
{
	Open();
	EXPECT_EQ(window->Current_Screen(), 0);
	EXPECT_EQ(window->Screen_Field()->Get_Value(), 0);
	// With no screen the fields hold the column.
	EXPECT_EQ(window->From_Field()->Get_Value(), 20.0);
	EXPECT_EQ(window->To_Field()->Get_Value(), 0.0);
	Send(WELL_EDIT_WINDOW::ADD_SCREEN);
	EXPECT_STREQ(window->Message(), "Click on start of interval to screen");
	EXPECT_STREQ(window->Apply_Button()->DataGet(), "Add This Well Screen Now");
	EXPECT_EQ(window->Screen_Field()->Get_Value(), 1);
	Click_Column(15.0);
	EXPECT_EQ(window->Mouse_State(), 2);
	EXPECT_STREQ(window->Message(), "Click on end of interval to screen");
	EXPECT_NEAR(window->From_Field()->Get_Value(), 15.0, 0.07);
	Click_Column(5.0);
	ASSERT_EQ(well->screens.Count(), 1);
	EXPECT_NEAR(well->screens.First()->bottom, 5.0, 0.07);
	EXPECT_NEAR(well->screens.First()->top, 15.0, 0.07);
	// The new screen is the one shown, highlighted and in the fields.
	EXPECT_EQ(window->Current_Screen(), 1);
	EXPECT_EQ(window->Highlight_Low(), well->screens.First()->bottom);
	EXPECT_EQ(window->From_Field()->Get_Value(), well->screens.First()->top);
	EXPECT_STREQ(window->Apply_Button()->DataGet(), "Apply Screen Changes Now");
	EXPECT_TRUE(window->Apply_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_EQ(app->Pixel(window, window->Strip().left + 7, Strip_Y(10.0)), Gdi_Standard_Color(3));

	// A click on a screen with nothing armed highlights it.
	well->screens.Add(new WELL_SCREEN{16.0, 19.0});
	Send(WELL_EDIT_WINDOW::RESET);
	EXPECT_EQ(window->Current_Screen(), 1);
	app->Click(window, window->Strip().left + 7, Strip_Y(17.5));
	app->Drain();
	EXPECT_EQ(window->Current_Screen(), 2);
	EXPECT_EQ(window->Highlight_Low(), 16.0);
	EXPECT_STREQ(window->Message(), "Click on screen to highlight.");
}

TEST_F(WellEditTest, TheArrowsWrapAndApplyReplacesTheScreenShown)
{
	for (double bottom : {10.0, 2.0, 6.0})
		well->screens.Add(new WELL_SCREEN{bottom, bottom + 2.0});
	Open();
	// The reset sorts the screens and shows the highest.
	EXPECT_EQ(Screens(*well), (Texts{"2-4", "6-8", "10-12"}));
	EXPECT_EQ(window->Current_Screen(), 3);
	Send(WELL_EDIT_WINDOW::SCREEN_UP);
	EXPECT_EQ(window->Current_Screen(), 1);
	EXPECT_EQ(window->From_Field()->Get_Value(), 4.0);
	Send(WELL_EDIT_WINDOW::SCREEN_DOWN);
	EXPECT_EQ(window->Current_Screen(), 3);
	Send(WELL_EDIT_WINDOW::SCREEN_DOWN);
	EXPECT_EQ(window->Current_Screen(), 2);
	window->From_Field()->Set_Value(9.0);
	window->To_Field()->Set_Value(5.0);
	Send(WELL_EDIT_WINDOW::APPLY);
	EXPECT_EQ(Screens(*well), (Texts{"2-4", "5-9", "10-12"}));
	EXPECT_EQ(window->Current_Screen(), 2);
	// "Clear all" and "Screen all".
	Send(WELL_EDIT_WINDOW::SCREEN_ALL);
	EXPECT_EQ(Screens(*well), (Texts{"0-20"}));
	Send(WELL_EDIT_WINDOW::CLEAR_ALL);
	EXPECT_EQ(Screens(*well), Texts{});
	EXPECT_EQ(window->Current_Screen(), 0);
}

TEST_F(WellEditTest, InTheDepthDisplayTheFieldsHoldDepthsBelowTheTop)
{
	Open();
	window->Display_Button()->Next_Choice();
	Send(WELL_EDIT_WINDOW::DISPLAY_CHOICE);
	EXPECT_EQ(window->Elevation_Display(), 0);
	EXPECT_STREQ(window->From_Field()->Range(), "0..20.00");
	EXPECT_EQ(window->From_Field()->Get_Value(), 0.0);
	EXPECT_EQ(window->To_Field()->Get_Value(), 20.0);
	Apply(WELL_EDIT_WINDOW::ADD_SCREEN, 10.0, 20.0);
	EXPECT_EQ(Screens(*well), (Texts{"0-10"}));
	EXPECT_EQ(window->From_Field()->Get_Value(), 10.0); // the screen's top, as a depth
	window->Display_Button()->Next_Choice();
	Send(WELL_EDIT_WINDOW::DISPLAY_CHOICE);
	EXPECT_STREQ(window->From_Field()->Range(), "0.00..20.00");
	EXPECT_EQ(window->From_Field()->Get_Value(), 10.0);
	EXPECT_EQ(window->To_Field()->Get_Value(), 0.0);
}

TEST_F(WellEditTest, OKTakesTheFieldsOnlyWhenNameAndScheduleAreSound)
{
	overlay.Add_Well(Make_Well("OTHER", 15.0, 15.0));
	Open();
	struct
	{
		const char *name;
		std::vector<std::vector<double>> rows; // start, stop, rate; a negative stop: blank
		const char *warning;
	} refused[] = {
		{"", {{0, 10, 1}}, "Must enter a unique well name"},
		{"OTHER", {{0, 10, 1}}, "Must enter a unique well name"},
		{"A,B", {{0, 10, 1}}, "Must enter a unique well name"},
		{"NEW", {{0, 10, 1}, {10, -1, 2}, {20, 30, 3}}, "Must complete pumping schedule"},
		{"NEW", {{0, 10, 1}, {20, 30, 3}}, "Invalid time schedule"},
	};
	PUMPING_SCHEDULE_TABLE *table = window->Schedule();
	for (auto &c : refused)
	{
		while (table->First())
			delete table->Subtract(table->First());
		for (auto &r : c.rows)
		{
			SCHEDULE_ROW *row = r[1] < 0 ? new SCHEDULE_ROW(r[0]) : new SCHEDULE_ROW(r[0], {r[1], r[2]});
			table->Add(row);
		}
		window->Name_Field()->DataSet(c.name);
		Send(WELL_EDIT_WINDOW::OK_EVENT);
		EXPECT_EQ(Take_Warnings(app), Texts{c.warning}) << c.name;
		EXPECT_TRUE(Window_Open());
		// A refused OK leaves the well as it was.
		EXPECT_STREQ(well->name, "W1");
		EXPECT_EQ(well->schedule.Count(), 0);
	}
	// An unfinished last row is dropped; everything else goes into the well.
	while (table->First())
		delete table->Subtract(table->First());
	table->Add(new SCHEDULE_ROW(0.0, {100.0, -500.0}));
	table->Add(new SCHEDULE_ROW(100.0));
	window->Name_Field()->DataSet("W2");
	window->X_Field()->Set_Value(12.5);
	window->Y_Field()->Set_Value(7.5);
	window->Deactivate_Box()->woStatus |= WOS_SELECTED;
	owner->got.clear();
	Press_OK();
	EXPECT_FALSE(Window_Open());
	EXPECT_STREQ(well->name, "W2");
	EXPECT_EQ(well->x, 12.5);
	EXPECT_EQ(well->y, 7.5);
	EXPECT_EQ(well->active, 0);
	ASSERT_EQ(well->schedule.Count(), 1);
	EXPECT_EQ(well->schedule.First()->Stop(), 100.0);
	EXPECT_EQ(well->schedule.First()->Rate(), -500.0);
	EXPECT_EQ(owner->got, std::vector<EVENT_TYPE>{10004});
}

TEST_F(WellEditTest, CancelKeepsTheScreensAndNothingElse)
{
	Open();
	Apply(WELL_EDIT_WINDOW::ADD_SCREEN, 4.0, 8.0);
	window->Name_Field()->DataSet("CHANGED");
	window->X_Field()->Set_Value(1.0);
	app->Click(KIT_TEST_APPLICATION::Find_Text(window, "&Cancel"));
	app->Drain();
	EXPECT_FALSE(Window_Open());
	EXPECT_EQ(Screens(*well), (Texts{"4-8"}));
	EXPECT_STREQ(well->name, "W1");
	EXPECT_EQ(well->x, 5.0);
	// The wells mode hears which well's window was cancelled.
	ASSERT_EQ(owner->got, std::vector<EVENT_TYPE>{10800});
	EXPECT_EQ(owner->data[0], well);
}

TEST_F(WellEditTest, TheObservationLinkNeedsTheFlowObservations)
{
	// Without them the link is kept as it is and cannot be made.
	well->schedule.Add(new PUMPING_PERIOD(0.0, 10.0, -1.0));
	well->Set_Obs_Name("OB1");
	Open();
	EXPECT_TRUE(window->Use_As_Obs_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(window->Radius_Field()->woFlags & WOF_NON_SELECTABLE);
	Press_OK();
	EXPECT_STREQ(well->obs_name, "OB1");

	// With them: a link to a point that is gone is dropped; a kept one follows the name.
	MEMORY_OBSERVATIONS observations;
	owner->observations = &observations;
	Open();
	window->Name_Field()->DataSet("RENAMED");
	Press_OK();
	EXPECT_STREQ(well->obs_name, "");
	OBS_POINT *point = observations.Point("OB2", "RENAMED");
	well->Set_Obs_Name("OB2");
	Open();
	window->Name_Field()->DataSet("W9");
	Press_OK();
	EXPECT_STREQ(well->obs_name, "OB2");
	EXPECT_STREQ(point->well_name, "W9");

	// "Use As Obs" adds a point and opens its editor; cancelling the editor leaves the point.
	well->Set_Obs_Name("");
	Open();
	EXPECT_FALSE(window->Use_As_Obs_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(window->Radius_Field()->woFlags & WOF_NON_SELECTABLE);
	Send(WELL_EDIT_WINDOW::USE_AS_OBS);
	ASSERT_EQ(observations.Count(), 2);
	OBS_POINT *added = observations.Last();
	EXPECT_EQ(added->x, 5.0);
	double low = 0.0, high = 0.0;
	domain.View_Vertical_Range(low, high);
	EXPECT_EQ(added->z, (low + high) / 2.0); // the middle of the current layer
	EXPECT_EQ(observations.calls, (Texts{"add", "editor 10353"}));
	EXPECT_TRUE(window->Use_As_Obs_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(window->Radius_Field()->woFlags & WOF_NON_SELECTABLE);
	app->windowManager->Close(app->Find_Window("Edit Observation Point"));
	Send(WELL_EDIT_WINDOW::OBS_CANCELLED);
	EXPECT_EQ(observations.calls.back(), "move 5 5");
	EXPECT_FALSE(window->Use_As_Obs_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_EQ(observations.Count(), 2);
	// Confirmed, the point and the well name each other.
	observations.open_editor = 0;
	Send(WELL_EDIT_WINDOW::USE_AS_OBS);
	observations.Last()->Set_Name("OB3");
	Press_OK();
	EXPECT_STREQ(well->obs_name, "OB3");
	EXPECT_STREQ(observations.Last()->well_name, "W9");
}

// The name field takes what the well file's 20 bytes hold, between characters, and says so as
// the rest is typed: the limit and all that was not taken; OK then keeps what the field
// shows. A point made of it for "Use As Obs" cuts it between characters for its suffix.
TEST_F(WellEditTest, ANameLongerThanItsFieldIsSaidAsItIsTypedAndKeptAsShown)
{
	well->schedule.Add(new PUMPING_PERIOD(0.0, 10.0, -1.0));
	MEMORY_OBSERVATIONS observations;
	owner->observations = &observations;
	observations.open_editor = 0;
	// 19 bytes, the last two an "\xC3\x96": with "_2" it keeps 17.
	const std::string TAKEN = "Brunnen M\xC3\xBC\xC3\x9Fig-X\xC3\x96";
	observations.Point(TAKEN.c_str());
	Open();
	auto type_name = [this](const std::string &name) {
		app->Focus(window->Name_Field());
		app->Drain();
		app->Key('a', KIT_STATE_CTRL);
		app->Type(name.c_str());
		app->Key(KIT_KEY_TAB);
		app->Drain();
	};
	type_name(TAKEN);
	Send(WELL_EDIT_WINDOW::USE_AS_OBS);
	ASSERT_EQ(observations.Count(), 2);
	EXPECT_STREQ(observations.Last()->name, "Brunnen M\xC3\xBC\xC3\x9Fig-X_2");

	// 20 characters in 23 bytes: the "\xC3\x96" at bytes 20 and 21 is left out whole, and
	// what follows it too; the field says so under itself while the keys are typed.
	const std::string TYPED = "Brunnen M\xC3\xBC\xC3\x9Fig-XYZ\xC3\x96lw";
	app->Focus(window->Name_Field());
	app->Drain();
	app->Key('a', KIT_STATE_CTRL);
	app->Type(TYPED.c_str());
	app->Drain();
	EXPECT_STREQ(window->Name_Field()->DataGet(), "Brunnen M\xC3\xBC\xC3\x9Fig-XYZ");
	EXPECT_EQ(window->Name_Field()->Limit_Note(),
		"At most 20 bytes (a letter such as \xC3\xBC takes 2): \"\xC3\x96lw\" was not taken.");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_EQ(window->Name_Field()->Limit_Note(), "");
	Press_OK();
	EXPECT_FALSE(Window_Open());
	EXPECT_STREQ(well->name, "Brunnen M\xC3\xBC\xC3\x9Fig-XYZ");
	EXPECT_STREQ(observations.Last()->well_name, well->name);
	EXPECT_EQ(Take_All_Warnings(app), Texts{});
	// A name that fits to its last byte is taken as it is, and nothing is said.
	Open();
	type_name("Brunnen M\xC3\xBC\xC3\x9Fig-XY\xC3\x96");
	Press_OK();
	EXPECT_STREQ(well->name, "Brunnen M\xC3\xBC\xC3\x9Fig-XY\xC3\x96");
	EXPECT_EQ(Take_All_Warnings(app), Texts{});
}

TEST_F(WellEditTest, AnImportedScheduleReplacesTheUntouchedFirstRow)
{
	std::filesystem::current_path(folder);
	FILE_SELECTION_DIALOG::Last_Folder().clear();
	FILE_SELECTION_DIALOG dialog(owner);
	owner->file_dialog = &dialog;
	// A row of two numbers stops the import: nothing of the file is taken, and the
	// warning names the line.
	Write(Path("short.txt"), "0 10 -100\n10,20,-200\n20 30\n30 40 -400\n");
	Open();
	Send(WELL_EDIT_WINDOW::IMPORT);
	ASSERT_EQ(app->windowManager->First(), &dialog);
	EXPECT_EQ(dialog.replyEvent, WELL_EDIT_WINDOW::IMPORT_CHOSEN);
	Choose_File(app, "short.txt");
	PUMPING_SCHEDULE_TABLE *table = window->Schedule();
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"Line 3 of short.txt: 2 values where each line needs 3. Nothing was imported."});
	ASSERT_EQ(table->Count(), 1);
	// Letters in a rate are refused likewise.
	Write(Path("rates.txt"), "0 10 -100\n10,20,-2x0\n");
	Send(WELL_EDIT_WINDOW::IMPORT);
	Choose_File(app, "rates.txt");
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"Line 2 of rates.txt: \"-2x0\" is not a number (Rate). Nothing was imported."});
	ASSERT_EQ(table->Count(), 1);
	// The periods follow one another: the line where the order breaks is named, and so is a
	// time the schedule's fields refuse.
	const struct
	{
		const char *text;
		const char *warning;
	} disorders[] = {
		{"0 10 -100\n12 20 -200\n",
		 "Line 2 of rates.txt: the start 12 is not where the period before it stops, 10 (Start). Nothing was imported."},
		{"0 10 -100\n10 10 -200\n",
		 "Line 2 of rates.txt: the stop 10 does not lie after the start 10 (Stop). Nothing was imported."},
		{"-5 10 -100\n", "Line 1 of rates.txt: \"-5\" is out of range: a time of a schedule is 0 to 1e12 (Start). "
		                 "Nothing was imported."},
	};
	for (const auto &d : disorders)
	{
		Write(Path("rates.txt"), d.text);
		Send(WELL_EDIT_WINDOW::IMPORT);
		Choose_File(app, "rates.txt");
		EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{d.warning}) << d.text;
		ASSERT_EQ(table->Count(), 1);
	}
	Write(Path("rates.txt"), "0 10 -100\n\n10,20,-200\n");
	Send(WELL_EDIT_WINDOW::IMPORT);
	Choose_File(app, "rates.txt");
	ASSERT_EQ(table->Count(), 2);
	SCHEDULE_ROW *second = static_cast<SCHEDULE_ROW *>(table->Last());
	EXPECT_EQ(second->Start(), 10.0);
	EXPECT_EQ(second->Get_Third_Value(), -200.0);
	Press_OK();
	EXPECT_EQ(well->schedule.Count(), 2);
	FILE_SELECTION_DIALOG::Last_Folder().clear();
}

TEST_F(WellEditTest, TheColumnShowsItsInactiveLayersAndTheWellOutsideTheGridTakesTheNearestColumn)
{
	domain.Cell(0, 0, 0)->Set_Active(0);
	well->x = -50.0; // left of the grid: column 0
	well->y = 5.0;
	Open();
	EXPECT_EQ(window->Levels(), (std::vector<double>{0.0, 10.0, 20.0}));
	EXPECT_EQ(window->Active_Layers(), (std::vector<int>{0, 1}));
	EXPECT_EQ(well->bottom, 0.0);
	EXPECT_EQ(well->top, 20.0);
	// The inactive layer is grey across the column, the active one white.
	int x = window->Strip().left + 3;
	EXPECT_EQ(app->Pixel(window, x, Strip_Y(5.0)), Gdi_Standard_Color(7));
	EXPECT_EQ(app->Pixel(window, x, Strip_Y(15.0)), Gdi_Standard_Color(15));
}
