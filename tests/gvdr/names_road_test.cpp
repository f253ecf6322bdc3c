// Names longer than their field, as a user gives them in the program: a well name typed in
// the Well Edit Window and an observation point's in its dialog take at most the file's 20
// bytes, between characters, and the field says so under itself as the rest is typed (the
// limit and all that was not taken); OK keeps what the field shows, the file holds whole
// characters and the project reopened shows the name kept, whole.
#include "transroad.h"

#include "boundaries/well_edt.h"
#include "boundaries/well_ovr.h"
#include "calibration/calb_edt.h"
#include "calibration/calb_mod.h"
#include "calibration/install.h"
#include "core/utf8.h"
#include "widgets/events.h"
#include "widgets/pumpsch.h"
#include "widgets/time_row.h"

namespace {

// 27 characters in 30 bytes; its first 20 bytes end between characters.
const std::string TYPED = "Brunnen M\xC3\xBC\xC3\x9Fig-\xC3\x96lweg 1234567";
const std::string KEPT = "Brunnen M\xC3\xBC\xC3\x9Fig-\xC3\x96lw";
// What the field says under itself once the keys beyond its bytes are typed.
const std::string SAID = "At most 20 bytes (a letter such as \xC3\xBC takes 2): \"eg 1234567\" was not taken.";

class NamesRoad : public TransportBoundaryRoad
{
protected:
	void SetUp() override
	{
		TransportBoundaryRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Calibration_Services();
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		for (int kind : {KIND_CALB, KIND_CCALB})
			Set_Module_Maker(kind, nullptr);
		Set_Invalid_Obs_Window_Maker(nullptr);
	}
	void Answer_Save()
	{
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press_In("SAVE_FILE_WINDOW", "&Yes");
	}
	GRID_NAV_MODULE *Wells() { return static_cast<GRID_NAV_MODULE *>(window->Slot(KIND_WELL)); }
	// Input > Wells.
	void Enter_Wells()
	{
		Put(10400); // "&Input"
		Answer_Save();
		Put(10071); // "&Wells"
		Answer_Save();
		ASSERT_NE(Wells(), nullptr);
	}
	// The name typed into a dialog's field as a keyboard types it, one key a character, then
	// the field left; what the field said under itself before it was left.
	std::string Type_Name(HELP_STRING *field, const std::string &name)
	{
		app->Focus(field);
		app->Drain();
		app->Key('a', KIT_STATE_CTRL);
		app->Type(name.c_str());
		app->Drain();
		const std::string said = field->Limit_Note();
		app->Key(KIT_KEY_TAB);
		app->Drain();
		EXPECT_EQ(field->Limit_Note(), "");
		return said;
	}
};

} // namespace

TEST_F(NamesRoad, AWellNameLongerThanItsFieldIsSaidAsItIsTypedAndKeptWhole)
{
	Start();
	Make_Model("site", {3, 0, 300, 2, 0, 200, 2, 0, 20});
	Enter_Wells();
	Press("Add Well");
	Click_Map(Wells(), 150, 50);
	ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
	WELL_EDIT_WINDOW *editor = static_cast<WELL_EDIT_WINDOW *>(Front());
	EXPECT_EQ(Type_Name(editor->Name_Field(), TYPED), SAID);
	EXPECT_STREQ(editor->Name_Field()->DataGet(), KEPT.c_str());
	TIME_ROW *row = static_cast<TIME_ROW *>(editor->Schedule()->First());
	ASSERT_NE(row, nullptr);
	Type_Into(row->Stop_Field(), 100);
	Type_Into(row->Value_Field(0), -500);
	Press_In("WELL_EDIT_WINDOW", "&OK");
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	ASSERT_NE(wells, nullptr);
	ASSERT_NE(wells->First_Well(), nullptr);
	EXPECT_EQ(wells->First_Well()->name, KEPT);

	Put(10206); // "&Save"
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	std::string file = Read(Path("site.gvw"));
	EXPECT_NE(file.find("\n" + KEPT + ",\n"), std::string::npos) << file;
	EXPECT_EQ(Gv_Valid_UTF8(file), file);
	Close();

	// Reopened, the well's dialog shows the name kept, whole, and OK tells nothing more.
	Start(Path("site.gvf"));
	Enter_Wells();
	Press("Edit Well");
	Click_Map(Wells(), 150, 50);
	ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
	editor = static_cast<WELL_EDIT_WINDOW *>(Front());
	EXPECT_EQ(editor->Name_Field()->Visible_Text(), KEPT);
	EXPECT_STREQ(editor->Name_Field()->DataGet(), KEPT.c_str());
	Press_In("WELL_EDIT_WINDOW", "&OK");
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	EXPECT_EQ(Ask(window, RET_WELL_OVERLAY)->First_Well()->name, KEPT);
}

// An observation point's name typed in its dialog, and names imported: the dialog's field
// tells as the name is typed, the import in one line for all its names; the observation file
// holds whole characters.
TEST_F(NamesRoad, ObservationNamesLongerThanTheirFieldAreKeptWholeAndTold)
{
	Start();
	Make_Model("site", {3, 0, 300, 2, 0, 200, 2, 0, 20});
	Put(10400); // "&Input"
	Choose_Menu(app, window->Menu_Bar(), {"&Calibrate"});
	Answer_Save();
	ASSERT_EQ(window->Current_Mode(), 30);
	auto *module = dynamic_cast<CALIB_EDIT_MODULE *>(window->Slot(KIND_CALB));
	ASSERT_NE(module, nullptr);

	Press("Add Obs.");
	Click_Map(module, 50, 50);
	auto *dialog = dynamic_cast<OBS_POINT_WINDOW *>(Front());
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(Type_Name(dialog->Name_Field(), TYPED), SAID);
	EXPECT_STREQ(dialog->Name_Field()->DataGet(), KEPT.c_str());
	Press_In("OBS_POINT_WINDOW", "&OK");
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	OBSERVATION_LIST *points = Flow_Observations(window);
	ASSERT_NE(points->First(), nullptr);
	EXPECT_EQ(points->First()->name, KEPT);

	// Two long names imported: a street whose "\xC3\x9F" starts at byte 20, and six drops of
	// four bytes each, five of which fit.
	const std::string STREET = "Quelle-\xC3\x84u\xC3\x9F" "ere-Stra\xC3\x9F" "e", STREET_KEPT = STREET.substr(0, 20);
	std::string drops;
	for (int i = 0; i < 6; ++i)
		drops += "\xF0\x9F\x92\xA7";
	Write(Path("points.txt"), STREET + " 150 50 5 1 2\n" + drops + " 250 150 5 1 2\nP3 150 150 5 1 2\n");
	Press("Import Obs.");
	Choose_File(app, "points.txt");
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{"2 observation names are longer than 20 bytes and are "
																"kept cut to that; the first, \"" + STREET +
																"\", is kept as \"" + STREET_KEPT + "\"."});
	Put(10206); // "&Save"
	std::string file = Read(Path("site.gvo"));
	EXPECT_EQ(Gv_Valid_UTF8(file), file);
	for (const std::string &name : {KEPT, STREET_KEPT, drops.substr(0, 20), std::string("P3")})
		EXPECT_NE(file.find("\n" + name + ",\n"), std::string::npos) << name << "\n" << file;
	Close();
	Start(Path("site.gvf"));
	points = Flow_Observations(window);
	ASSERT_EQ(points->Count(), 4);
	EXPECT_EQ(points->First()->name, KEPT);
}
