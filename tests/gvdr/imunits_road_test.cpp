// File > Import > MODFLOW of a data set after one in other units: the units dialog proposes
// the data set's own time unit and the rates in it, and says which units the data set
// states; the check before the first question lists what the written project changes and
// nothing else, the starting heads of inactive cells among them; a storage coefficient comes
// through the import, a save and the translation with the data set's digits.
#include "runroad.h"

#include "core/units.h"
#include "kit/ui_msg.h"
#include "properties/kprp_dlg.h"
#include "kit/uiw_group.h"
#include "translate/runset.h"
#include "translate/runwin.h"
#include "widgets/unitswin.h"

#include <map>

namespace {

class ImportUnitsRoad : public RunSectionRoad
{
protected:
	// One convertible layer of 2 rows by 3 columns in time unit `itmuni`, run in time: the first
	// cell of the second row inactive with a head of its own, a storage coefficient of 4e-4 over
	// a thickness of 37 (Ss = 1.081081...e-5), a specific yield of 0.15 and a conductivity of 10.
	void Write_Set(const std::string &base, int itmuni)
	{
		Write(Path((base + ".bas").c_str()),
		           "Units\nstorage\n         1         2         3         1" + Gv_Format("%10d", itmuni) +
		               "\n 11  0  0  0  0  0  0  0  0  0  0  0\n         0         0\n"
		               "         5         1(3I2)                        1\n-1 1 1\n 0 1 1\n    -999.0\n"
		               "         5       1.0(3F6.1)                      1\n  25.0  25.0  25.0\n  99.0  25.0  25.0\n"
		               "     100.0         1       1.0\n");
		Write(Path((base + ".bcf").c_str()), "         0         0     -999.         0       1.0         1         0\n"
		                                     " 3\n         0       1.0\n         0     100.0\n         0      50.0\n"
		                                     "         0    4.0E-4\n         0      10.0\n         0       0.0\n"
		                                     "         0      0.15\n         0      37.0\n");
	}
	// File > Import > MODFLOW of a data set into `project` up to its units dialog; every
	// question answered as a new user answers it, its text kept.
	void Import_Up_To_Units(const std::string &bas, const std::string &project)
	{
		app->Set_Responder([this](UIW_WINDOW *question) {
			std::string title = question->Title_Text();
			asked.push_back(title);
			if (ZAF_MESSAGE_WINDOW *message = dynamic_cast<ZAF_MESSAGE_WINDOW *>(question))
				messages[title] = message->Message();
			int no = title == "Basepoint from DXF" || title == "Edit/View K Property Database?";
			UI_EVENT given(no ? DLG_NO : title == "MODFLOW Data Set Check" ? DLG_YES : DLG_OK);
			given.Set_Target(question);
			app->eventManager->Put(given);
		});
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
		Choose_File(app, Path(bas.c_str()).c_str());
		Choose_File(app, Path(project.c_str()).c_str());
		ASSERT_STREQ(Front()->ClassName(), "IMPORT_UNITS_WINDOW");
	}
	// From the units dialog on: OK everywhere, the storage the data set gives.
	void Finish_Import()
	{
		Press_In("IMPORT_UNITS_WINDOW", "&OK");
		Press_In("MODEL_BASE_POINT_WINDOW", "&OK");
		Press_In("IMPORT_ELEVATIONS_WINDOW", "&OK");
		Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
		// The porosities, which the data set does not give.
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_STORAGE_WINDOW");
		auto *storage = static_cast<DEFAULT_STORAGE_WINDOW *>(Front());
		Type_Into(storage->Field(2), 0.25);
		Type_Into(storage->Field(3), 0.3);
		Press_In("DEFAULT_STORAGE_WINDOW", "&OK");
	}
	static std::string Selected(UIW_GROUP *group)
	{
		UI_WINDOW_OBJECT *selected = group ? group->Selected() : nullptr;
		const char *text = nullptr;
		if (selected)
			selected->Information(I_GET_TEXT, &text);
		return text ? text : "(none)";
	}
	// The lines of a box of the import between its first and last paragraphs.
	static std::string Lines_Of(const std::string &message)
	{
		const size_t first = message.find("\r\n\r\n"), last = message.rfind("\r\n\r\n");
		return first == std::string::npos || last <= first ? "" : message.substr(first + 4, last - first - 4);
	}

	std::vector<std::string> asked;
	std::map<std::string, std::string> messages;
};

TEST_F(ImportUnitsRoad, ADataSetAfterOneInOtherUnitsIsOfferedItsOwnAndCheckedWithThem)
{
	Write_Set("sec", 1);
	Write_Set("day", 4);
	Start();
	// A data set in seconds, imported in feet and ft/second.
	Import_Up_To_Units("sec.bas", "first");
	ASSERT_FALSE(HasFatalFailure());
	auto *units = static_cast<IMPORT_UNITS_WINDOW *>(Front());
	EXPECT_EQ(Selected(units->Conductivity_Group()), "m/second");
	EXPECT_EQ(KIT_TEST_APPLICATION::Drawn_Texts(units)[0], "Units stated by the data set: seconds (ITMUNI 1).");
	app->Click(KIT_TEST_APPLICATION::Find_Text(units->Length_Group(), "feet"));
	app->Click(KIT_TEST_APPLICATION::Find_Text(units->Conductivity_Group(), "ft/second"));
	app->Click(KIT_TEST_APPLICATION::Find_Text(units->Recharge_Group(), "ft/second"));
	app->Drain();
	Finish_Import();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_STREQ(window->Project_Path(), Path("first.gvf").c_str());
	const MODEL_UNITS *first = Ask(window, RET_MODEL_UNITS);
	EXPECT_EQ(first->time, 0);

	// A data set in days: the length last chosen, the rates per day, and what the data set
	// states said.
	asked.clear();
	messages.clear();
	Import_Up_To_Units("day.bas", "second");
	ASSERT_FALSE(HasFatalFailure());
	units = static_cast<IMPORT_UNITS_WINDOW *>(Front());
	EXPECT_EQ(Selected(units->Length_Group()), "feet");
	EXPECT_EQ(Selected(units->Conductivity_Group()), "ft/day");
	EXPECT_EQ(Selected(units->Recharge_Group()), "ft/day");
	const std::vector<std::string> drawn = KIT_TEST_APPLICATION::Drawn_Texts(units);
	for (const char *line : {"Units stated by the data set: days (ITMUNI 4).", "The data set states no length unit."})
		EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end()) << line;
	EXPECT_EQ(KIT_TEST_APPLICATION::Unseen_Parts(units), std::vector<std::string>{});
	Finish_Import();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_STREQ(window->Project_Path(), Path("second.gvf").c_str());
	const MODEL_UNITS *chosen = Ask(window, RET_MODEL_UNITS);
	EXPECT_EQ(chosen->time, 3);
	EXPECT_EQ(chosen->conductivity, 2);
	EXPECT_EQ(chosen->recharge, 3);
	// The check named the inactive cell's head, which the project starts at the layer's, and
	// the heads the project's engine writes where it has none; the conductivity and the
	// storage come back whole. The report of the project written names the same.
	const std::string named =
		"Starting heads (STRT) of inactive cells of layer 1: the project writes another value at 1 cell; "
		"the largest change, at layer 1, row 2, column 1: 99 in the data set, 25 from the project. The engine "
		"starts no inactive cell from its head.\r\nHNOFLO and HDRY, the heads written for inactive cells and for "
		"cells that go dry: 1e+30 and -1e+30 from the project where the data set has -999 and -999.";
	EXPECT_EQ(asked, (std::vector<std::string>{"MODFLOW Data Set Check", "Basepoint from DXF",
	                                           "Edit/View K Property Database?", "MODFLOW Import Report"}));
	EXPECT_EQ(Lines_Of(messages["MODFLOW Data Set Check"]), named);
	const std::string report = messages["MODFLOW Import Report"];
	EXPECT_EQ(report.substr(report.find("):\r\n\r\n") + 6), named);
	Close();
}

TEST_F(ImportUnitsRoad, AStorageCoefficientKeepsItsDigitsThroughImportSaveAndTranslation)
{
	// A data set that states no time unit: days are taken, and said.
	Write_Set("day", 0);
	Start();
	Import_Up_To_Units("day.bas", "new");
	ASSERT_FALSE(HasFatalFailure());
	const std::vector<std::string> drawn = KIT_TEST_APPLICATION::Drawn_Texts(static_cast<UIW_WINDOW *>(Front()));
	EXPECT_NE(std::find(drawn.begin(), drawn.end(), "No time unit stated by the data set: days are taken."), drawn.end());
	EXPECT_EQ(KIT_TEST_APPLICATION::Unseen_Parts(static_cast<UIW_WINDOW *>(Front())), std::vector<std::string>{});
	Finish_Import();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_STREQ(window->Project_Path(), Path("new.gvf").c_str());
	EXPECT_EQ(messages["MODFLOW Import Report"].find("storage"), std::string::npos) << messages["MODFLOW Import Report"];
	EXPECT_TRUE(Take_Warnings(app).empty());
	Put(10206); // "&Save"
	Put(10420); // "&Run"
	if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
		Press_In("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app, window->Menu_Bar(), {"&Translate"});
	ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
	if (!(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() & RUN_MODFLOW_BIT))
		Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press_In("SELECT_MODEL_WINDOW", "&OK");
	// The coefficient and the yield as the data set gives them: Ss times the thickness is 4e-4
	// again, not 3.999996e-4.
	const std::string bcf = Read(Path("new.BCF"));
	EXPECT_NE(bcf.find("\n         0     4.e-4 (10G11.4)                  -1 storage 1 Layer - 0\n"), std::string::npos)
		<< bcf;
	EXPECT_NE(bcf.find("\n         0    1.5e-1 (10G11.4)                  -1 storage 2 Layer - 0\n"), std::string::npos)
		<< bcf;
	Close();
}

} // namespace
