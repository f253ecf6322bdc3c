// Zone-budget zones through the real main window: Input -> "&ZBud", a polygon painted with a
// new zone, the saved zone file, the layer view as the only view that paints, the zone
// windows, and a zone file that does not fit the grid.
#include "roadfix.h"

#include "core/cell.h"
#include "properties/copywin.h"
#include "results/zbud_mod.h"
#include "results/zbud_win.h"

namespace {

class ZoneBudgetRoad : public ProjectRoadTest
{
protected:
	void SetUp() override
	{
		ProjectRoadTest::SetUp();
		if (!IsSkipped())
			Install_Zone_Budget_Services();
	}
	void TearDown() override
	{
		Set_Module_Maker(KIND_ZBUD, nullptr);
		ProjectRoadTest::TearDown();
	}
	void Enter_Zone_Budget()
	{
		Choose({"&Input"});
		ASSERT_EQ(window->Current_Mode(), 1);
		Choose({"&ZBud"});
		ASSERT_EQ(window->Current_Mode(), 32);
		zbud = dynamic_cast<ZONE_BUDGET_EDIT_MODULE *>(window->Slot(KIND_ZBUD));
		ASSERT_NE(zbud, nullptr);
		module = zbud;
		module->Zoom_Full();
		Redraw();
	}
	// A polygon round cell (0, 0) of the layer shown, closed with the right button.
	void Polygon_Round_First_Cell()
	{
		Press(zbud->Assign_Polygon_Button());
		for (auto corner : {std::pair<int, int>{1, 1}, {9, 1}, {9, 9}, {1, 9}})
			Click_At(corner.first, corner.second);
		Click_At(1, 9, 3);
	}
	std::vector<int> Zone_Numbers()
	{
		std::vector<int> numbers;
		for (ZONE_RECORD *zone = zbud->Zones().First(); zone; zone = zbud->Zones().Next())
			numbers.push_back(zone->number);
		return numbers;
	}

	ZONE_BUDGET_EDIT_MODULE *zbud = nullptr;
};

TEST_F(ZoneBudgetRoad, APolygonPaintedWithANewZoneIsSavedAndOnlyTheLayerViewPaints)
{
	Open_Project();
	Enter_Zone_Budget();
	EXPECT_EQ(Zone_Numbers(), (std::vector<int>{1}));
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Zone budget edit module");
	for (const char *tool : {"Assign Single", "Assign Polygon", "Assign Window", "Copy Layer", "Database"})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, tool), nullptr) << tool;
	for (const char *dropped : {"Edit Single", "Edit Property", "Copy Distrib"})
		EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window, dropped), nullptr) << dropped;
	DRAWING_LAYER *overlay = Map()->Get_Layer("Zone Budget Overlay");
	ASSERT_NE(overlay, nullptr);
	EXPECT_TRUE(overlay->Visible());

	const int top = domain->Layers() - 1;
	Polygon_Round_First_Cell();
	auto *assign = dynamic_cast<ASSIGN_ZONE_WINDOW *>(Front());
	ASSERT_NE(assign, nullptr);
	EXPECT_EQ(assign->Current(), 1);
	Press(assign->New_Button());
	EXPECT_EQ(assign->Current(), 2);
	Press(KIT_TEST_APPLICATION::Find_Text(assign, "&OK"));
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(Zone_Numbers(), (std::vector<int>{1, 2}));
	EXPECT_EQ(domain->Cell(top, 0, 0)->Z_Ref(), 2);
	EXPECT_EQ(domain->Cell(top, 1, 0)->Z_Ref(), 1);
	EXPECT_EQ(domain->Cell(0, 0, 0)->Z_Ref(), 1);

	Choose({"&File", "&Save"});
	// Layers, columns, rows, the zones, an empty line, then each layer's rows from the last,
	// bottom layer first.
	EXPECT_EQ(Read(Path("site.gvz")), "2\n2\n2\n2\n1\n2\n\n1 1 \n1 1 \n\n1 1 \n2 1 \n\n");
	EXPECT_EQ(zbud->Is_Modified(), 0);
	// Saving ends no more than the tool: the buttons stay.
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, "Assign Polygon"), nullptr);

	// Viewed by row, nothing is painted, viewed or copied by zone.
	Press(module->View_Button(By_Row));
	Click_At(5.0, 5.0);
	ASSERT_EQ(domain->Show_By(), By_Row);
	Press(zbud->Assign_Polygon_Button());
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Can only assign zone budgeting when viewing by layer"}));
	EXPECT_EQ(zbud->Tool(), 0);
	Press(zbud->Database_Button());
	EXPECT_EQ(Take_Warnings(app),
		(std::vector<std::string>{"Can only view the zone budgeting distribution when viewing by layer"}));
	ASSERT_EQ(Front(), window);
}

TEST_F(ZoneBudgetRoad, TheZoneWindowsWalkTypeMakeAndCopyZones)
{
	Open_Project();
	Enter_Zone_Budget();
	for (int zone : {2, 3})
		zbud->Zones().Add(new ZONE_RECORD(zone));

	Press(zbud->Assign_Single_Button());
	auto *assign = dynamic_cast<ASSIGN_ZONE_WINDOW *>(Front());
	ASSERT_NE(assign, nullptr);
	EXPECT_EQ(assign->Current(), 1);
	// The down triangle on zone 1 does nothing; typing the next number makes it.
	assign->Event(UI_EVENT(ZONE_PROPERTY_WINDOW::PREVIOUS));
	EXPECT_EQ(assign->Current(), 1);
	Enter(assign->Number_Field(), "4", assign->OK_Button());
	EXPECT_EQ(assign->Current(), 4);
	EXPECT_EQ(assign->Working_Count(), 4);
	assign->Event(UI_EVENT(ZONE_PROPERTY_WINDOW::NEXT));
	EXPECT_EQ(assign->Current(), 4);
	EXPECT_EQ(assign->Swatch()->Fill().color1, 3);
	// A number beyond the next one does not exist.
	Enter(assign->Number_Field(), "6", assign->OK_Button());
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Property 6 does not exist."}));
	EXPECT_EQ(assign->Number_Field()->Get_Value(), 4);
	// Cancelled, the new zone is not kept.
	Press(KIT_TEST_APPLICATION::Find_Text(assign, "&Cancel"));
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(Zone_Numbers(), (std::vector<int>{1, 2, 3}));

	// The database lists the zones; its OK changes nothing.
	Press(zbud->Database_Button());
	auto *database = dynamic_cast<ZONE_DATABASE_WINDOW *>(Front());
	ASSERT_NE(database, nullptr);
	int rows = 0;
	for (UI_WINDOW_OBJECT *row = database->Table()->First(); row; row = row->Next())
		if (auto *zone = dynamic_cast<ZONE_DATABASE_ROW *>(row))
		{
			EXPECT_EQ(zone->Record()->number, ++rows);
		}
	EXPECT_EQ(rows, 3);
	Press(KIT_TEST_APPLICATION::Find_Text(database, "&OK"));
	ASSERT_EQ(Front(), window);

	// Zone 2 copied from the bottom layer to the top one changes only the cells whose
	// bottom counterpart holds zone 2.
	const int top = domain->Layers() - 1;
	domain->Cell(0, 0, 0)->Set_Z_Ref(2);
	domain->Cell(0, 1, 0)->Set_Z_Ref(3);
	domain->Cell(top, 1, 1)->Set_Z_Ref(3);
	COPY_REQUEST *request = new COPY_REQUEST;
	request->source = 0;
	request->only = 2;
	request->targets.Add(new int(top));
	UI_EVENT copy(COPY_APPLY);
	copy.data = request;
	zbud->Event(copy);
	EXPECT_EQ(domain->Cell(top, 0, 0)->Z_Ref(), 2);
	EXPECT_EQ(domain->Cell(top, 1, 0)->Z_Ref(), 1);
	EXPECT_EQ(domain->Cell(top, 1, 1)->Z_Ref(), 3);
}

TEST_F(ZoneBudgetRoad, AZoneFileOfAnotherGridIsNotReadButKeptBesideTheNewOne)
{
	// Written for three layers; the grid has two since.
	const std::string old_file = "3\n2\n2\n2\n1\n2\n\n2 2 \n2 2 \n\n2 2 \n2 2 \n\n2 2 \n2 2 \n\n";
	Write(Path("site.gvz"), old_file);
	Open_Project();
	std::vector<std::string> warnings = Take_Warnings(app);
	ASSERT_EQ(warnings.size(), 1u);
	EXPECT_NE(warnings[0].find("It was written for 3 layers, 2 columns and 2 rows; the model has 2, 2 and 2."),
		std::string::npos)
		<< warnings[0];
	Enter_Zone_Budget();
	EXPECT_EQ(Zone_Numbers(), (std::vector<int>{1}));
	EXPECT_EQ(domain->Cell(0, 0, 0)->Z_Ref(), 1);
	Choose({"&File", "&Save"});
	EXPECT_EQ(Read(Path("site.gvz.bak")), old_file);
	EXPECT_EQ(Read(Path("site.gvz")), "2\n2\n2\n1\n1\n\n1 1 \n1 1 \n\n1 1 \n1 1 \n\n");

}

TEST_F(ZoneBudgetRoad, AFileWithoutZonesAsksForTheDefaultZoneOnEntering)
{
	Write(Path("site.gvz"), "2\n2\n2\n0\n\n1 1 \n1 1 \n\n1 1 \n1 1 \n\n");
	Open_Project();
	Enter_Zone_Budget();
	auto *defaults = dynamic_cast<DEFAULT_ZONE_BUDGET_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	EXPECT_TRUE(Zone_Numbers().empty());
	Press(KIT_TEST_APPLICATION::Find_Text(defaults, "&OK"));
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(Zone_Numbers(), (std::vector<int>{1}));
	EXPECT_EQ(zbud->Is_Modified(), 1);
}

} // namespace

namespace {

// A drag from one corner to the other ends a two-corner tool where the button comes up, as a
// second click does: the zone window opens at once, and the view moves.
TEST_F(ZoneBudgetRoad, ADragFinishesAssignWindowAndPan)
{
	Open_Project();
	Enter_Zone_Budget();
	Press(zbud->Assign_Window_Button());
	Press_At(1, 1);
	Move_To(5, 5, 1);
	Move_To(9, 9, 1);
	Release_At(9, 9);
	auto *assign = dynamic_cast<ASSIGN_ZONE_WINDOW *>(Front());
	ASSERT_NE(assign, nullptr) << Front()->ClassName();
	Press(KIT_TEST_APPLICATION::Find_Text(assign, "&OK"));
	ASSERT_EQ(Front(), window);

	// A click that trembles less than a drag keeps the band for the second corner.
	double left = Device()->View_Min_X();
	Press(KIT_TEST_APPLICATION::Find_Text(window, "Pan"));
	Press_At(5, 5);
	Release_At(5, 5);
	EXPECT_EQ(Device()->View_Min_X(), left);
	Click_At(5, 5); // ended where it began: the view stays
	Press(KIT_TEST_APPLICATION::Find_Text(window, "Pan"));
	Press_At(5, 5);
	Move_To(10, 5, 1);
	Release_At(10, 5);
	EXPECT_NE(Device()->View_Min_X(), left);
}

} // namespace
