// Recharge as a user reaches it in the program: a new three-layer model, Input, then
// Boundaries > Recharge asks for the default schedule, a polygon on the top layer gets a new
// property, the project is saved; on the layer below every tool only warns.
#include "roadtest.h"

#include "core/cell.h"
#include "properties/rchr_mod.h"
#include "properties/rchr_win.h"
#include "shell/prop_mod.h"
#include "widgets/bcontrol.h"
#include "widgets/helpsys.h"
#include "widgets/time_row.h"

#include <algorithm>

namespace {

class RechargeRoad : public RoadTest
{
protected:
	// Types a row's Stop and rate; Enter in the rate of the last row adds the next row.
	void Fill_Row(TIME_SCHEDULE_TABLE *table, TIME_ROW *row, double stop, double rate, int add_row)
	{
		Type_Into(row->Stop_Field(), stop);
		Type_Into(row->Value_Field(0), rate);
		if (!add_row)
			return;
		row->Activate_Cell_At(2, 1);
		table->Current(row);
		app->Drain();
		UI_EVENT key(KEY_EVENT, KEY_ENTER);
		key.message.message = WM_KEYDOWN;
		table->Event(key);
		app->Drain();
	}
	TIME_ROW *Row_Of(TIME_SCHEDULE_TABLE *table, int index)
	{
		UI_WINDOW_OBJECT *object = table->First();
		for (int i = 0; object && i < index; ++i)
			object = object->Next();
		return dynamic_cast<TIME_ROW *>(object);
	}
};

TEST_F(RechargeRoad, TheDefaultScheduleANewPropertyOnAPolygonAndTheSavedFile)
{
	Start();
	Make_Model("site", {2, 0, 20, 2, 0, 20, 3, 0, 15});
	MODEL_DOMAIN *domain = window->Model_Domain();
	ASSERT_NE(domain, nullptr);
	ASSERT_EQ(domain->Layers(), 3);
	Put(10400); // "&Input"
	Put(10605); // Boundaries > "Rec&harge"
	// Leaving the grid mode asks about the grid first.
	if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
		Press_In("SAVE_FILE_WINDOW", "&Yes");
	ASSERT_EQ(window->Current_Mode(), 10) << Front()->ClassName();
	auto *group = dynamic_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
	ASSERT_NE(group, nullptr);
	auto *recharge = dynamic_cast<RECHARGE_EDIT_MODULE *>(group->Edit_Module(10));
	ASSERT_NE(recharge, nullptr);

	// An empty database: "Default Recharge" with two periods.
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_RECHARGE_WINDOW");
	auto *defaults = static_cast<DEFAULT_RECHARGE_WINDOW *>(Front());
	Fill_Row(defaults->Table(), Row_Of(defaults->Table(), 0), 100, 1e-3, 1);
	ASSERT_NE(Row_Of(defaults->Table(), 1), nullptr);
	EXPECT_EQ(Row_Of(defaults->Table(), 1)->Start(), 100.0);
	Fill_Row(defaults->Table(), Row_Of(defaults->Table(), 1), 365, 2e-3, 0);
	Press_In("DEFAULT_RECHARGE_WINDOW", "&OK");
	ASSERT_EQ(Front(), window);
	ASSERT_EQ(group->Table(R_TABLE)->Count(), 1);

	// The top layer in plan: a polygon round cell (0, 0) gets a new property 2.
	domain->Set_Current_Layer(2);
	recharge->Zoom_Full();
	Press("Assign Polygon");
	EXPECT_EQ(recharge->Tool(), PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	for (auto corner : {std::pair<double, double>{1, 1}, {9, 1}, {9, 9}, {1, 9}})
		Click_Map(recharge, corner.first, corner.second);
	Click_Map(recharge, 1, 9, 3);
	ASSERT_STREQ(Front()->ClassName(), "ASSIGN_RECHARGE_WINDOW");
	auto *assign = static_cast<ASSIGN_RECHARGE_WINDOW *>(Front());
	EXPECT_EQ(assign->Position(), 1);
	Press_In("ASSIGN_RECHARGE_WINDOW", "New");
	ASSERT_EQ(assign->Position(), 2);
	Fill_Row(assign->Table(), assign->Row(0), 365, 5e-4, 0);
	Press_In("ASSIGN_RECHARGE_WINDOW", "&OK");
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(domain->Cell(2, 0, 0)->R_Ref(), 2);
	EXPECT_EQ(domain->Cell(2, 1, 0)->R_Ref(), 1);
	EXPECT_EQ(domain->Cell(1, 0, 0)->R_Ref(), 1);

	Put(10206); // "&Save"
	// Conductivity and storage have no properties yet; each table's zones layer by layer
	// from the bottom, each layer's rows from the last.
	const std::string ones = "1 1 \n1 1 \n\n", top = "1 1 \n2 1 \n\n";
	const std::string empty_table = "0\n\n" + ones + ones + ones;
	EXPECT_EQ(Read(Path("site.gvp")), "3\n2\n2\n" + empty_table + empty_table +
										  "2\n"
										  "1 1 Index\n"
										  "2 rchr entries\n"
										  "1 0.001 0 100\n"
										  "1 0.002 100 365\n"
										  "2 1 Index\n"
										  "1 rchr entries\n"
										  "2 5e-004 0 365\n"
										  "\n" +
											  ones + ones + top + empty_table);

	// Layer 2 as the user counts them: every tool warns and changes nothing.
	domain->Set_Current_Layer(1);
	Press("Assign Polygon");
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(Front());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Can only assign recharge when viewing layer 1"), texts.end());
	EXPECT_EQ(recharge->Tool(), 0);
	Press_In("WARNING_WINDOW", "&OK");
}

} // namespace
