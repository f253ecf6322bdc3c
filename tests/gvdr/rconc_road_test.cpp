// Recharge and evapotranspiration concentrations in the program: "&Recharge Conc." enters the
// recharge-concentration mode, where a schedule is given along a line of cells, its
// concentrations interpolated between the line's ends, and to the cells of one recharge
// zone with "Copy Distrib"; the project keeps the schedules. "&Evapotr. Conc." refuses Copy
// Distrib while no evapotranspiration is defined.
#include "transroad.h"

#include "properties/propdef.h"
#include "transport/efluxmod.h"
#include "transport/rfluxbnd.h"
#include "transport/rfluxmod.h"
#include "widgets/hinttab.h"

namespace {

typedef std::vector<FLUX_PERIOD> SCHEDULE;

class RechargeConcentrationRoad : public TransportRoad
{
protected:
	RECHARGE_CONCENTRATION_EDIT_MODULE *Recharge()
	{
		return Edit_Module<RECHARGE_CONCENTRATION_EDIT_MODULE>(36);
	}
	void Enter_Recharge()
	{
		Put(14122); // "&MT3D" of the flow input menus
		Put(14124); // "&Recharge Conc."
		ASSERT_EQ(window->Current_Mode(), 36);
		ASSERT_NE(Recharge(), nullptr);
	}
	SCHEDULE Schedule(int column, int row) { return Flux_Schedule(Recharge_Conc_Kind(), Cell_At(0, column, row)); }
	// A recharge zone of the flow model, with its own time periods.
	void Add_Recharge_Zone(int number, const std::vector<std::pair<double, double>> &periods)
	{
		PROPERTY_LIST *list = Ask(window, RET_R_PROPERTIES);
		ASSERT_NE(list, nullptr);
		RECHARGE_PROPERTY *zone = new RECHARGE_PROPERTY;
		zone->Set_Number(number);
		for (const auto &p : periods)
			zone->Add(new RECHARGE_PERIOD(number, 0.001, p.first, p.second));
		list->Add(zone);
	}
	std::vector<TIME_ROW *> Rows() { return static_cast<FLUX_CONC_BASE_WINDOW *>(Front())->Rows(); }
};

TEST_F(RechargeConcentrationRoad, ALineInterpolatesItsEndsAndARechargeZoneTakesOneSchedule)
{
	Engine("MT3D96");
	Start();
	Make_Model("rconc", {5, 0, 500, 2, 0, 200, 1, 0, 10});
	Enter_Recharge();
	RECHARGE_CONCENTRATION_EDIT_MODULE *recharge = Recharge();
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Recharge concentration edit module");
	for (const char *offered : {"Assign Single", "Assign Line", "Assign Polygon", "Edit Single", "Erase Single",
			 "Erase Polygon", "Copy Layer", "Copy Single", "Copy Distrib"})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, offered), nullptr) << offered;
	EXPECT_STREQ(Find_Hint(HINT_TABLE, recharge->Copy_Distribution_Button()->helpContext)->hint,
		"Use distribution of recharge property zones to assign recharge concentration");
	DRAWING_LAYER *overlay = window->Drawing_Manager()->Get_Layer("Recharge Conc. Flux Overlay");
	ASSERT_NE(overlay, nullptr);
	EXPECT_EQ(overlay->Visible(), 1);

	// A line from the first to the last cell of row 0: 0 at its start, 100 at its end.
	Press("Assign Line");
	Click_Cell(recharge, 0, 0);
	Click_Cell(recharge, 4, 0, 3);
	ASSERT_STREQ(Front()->ClassName(), "RECHARGE_CONC_LINE_WINDOW");
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "Assign Recharge Concentration"), nullptr);
	// The concentration unit as the kit draws it (the micro sign in UTF-8).
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "[\xC2\xB5g/L]"), nullptr);
	ASSERT_EQ(Rows().size(), 1u);
	TIME_ROW *row = Rows()[0];
	Type_Into(row->Stop_Field(), 100.0);
	Type_Into(row->Value_Field(0), 0.0);
	Type_Into(row->Value_Field(1), 100.0);
	Type_Into(static_cast<FLUX_CONC_BASE_WINDOW *>(Front())->Code_Field(), 4);
	Press_In("RECHARGE_CONC_LINE_WINDOW", "&OK");
	const double expected[] = {0.0, 25.0, 50.0, 75.0, 100.0};
	for (int c = 0; c < 5; ++c)
	{
		EXPECT_EQ(Schedule(c, 0), (SCHEDULE{{0.0, 100.0, expected[c]}})) << c;
		EXPECT_EQ(Cell_At(0, c, 0)->mt3d_bnd.code, 4);
		EXPECT_TRUE(Schedule(c, 1).empty());
	}
	// The cells show as recharge-concentration cells.
	EXPECT_NE(Cell_Pixels(recharge, 2, 0), Cell_Pixels(recharge, 2, 1));

	// A line of one cell has no length: the cell takes the start schedule.
	Click_Cell(recharge, 3, 1);
	Click_Cell(recharge, 3, 1, 3);
	ASSERT_STREQ(Front()->ClassName(), "RECHARGE_CONC_LINE_WINDOW");
	row = Rows()[0];
	Type_Into(row->Stop_Field(), 10.0);
	Type_Into(row->Value_Field(0), 3.0);
	Type_Into(row->Value_Field(1), 9.0);
	Press_In("RECHARGE_CONC_LINE_WINDOW", "&OK");
	EXPECT_EQ(Schedule(3, 1), (SCHEDULE{{0.0, 10.0, 3.0}}));
	recharge->Event(UI_EVENT(TOOL_ENDS));
	Erase_Flux_Schedule(Recharge_Conc_Kind(), Cell_At(0, 3, 1));

	// Copy Distrib: recharge zone 2 covers the first three cells of row 1, one of them out of
	// the transport model.
	Add_Recharge_Zone(1, {{0, 365}});
	Add_Recharge_Zone(2, {{0, 50}, {50, 120}});
	for (int c = 0; c < 3; ++c)
		Cell_At(0, c, 1)->Set_R_Ref(2);
	Cell_At(0, 1, 1)->Set_Transport_Active(0);
	Press("Copy Distrib");
	ASSERT_STREQ(Front()->ClassName(), "RECHARGE_CONC_COPY_WINDOW");
	FLUX_CONC_COPY_WINDOW *copy = static_cast<FLUX_CONC_COPY_WINDOW *>(Front());
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(copy, "Copy Recharge Distribution"), nullptr);
	EXPECT_EQ(copy->Position(), 1);
	copy->Event(UI_EVENT(FLUX_CONC_COPY_WINDOW::NEXT));
	app->Drain();
	EXPECT_EQ(copy->Position(), 2);
	EXPECT_EQ(copy->Property_Field()->Get_Value(), 2);
	Press_In("RECHARGE_CONC_COPY_WINDOW", "Copy");
	ASSERT_EQ(Rows().size(), 2u);
	EXPECT_EQ(Rows()[1]->Start(), 50.0);
	EXPECT_EQ(Rows()[1]->Stop(), 120.0);
	Type_Into(Rows()[0]->Value_Field(0), 7.0);
	Type_Into(Rows()[1]->Value_Field(0), 8.0);
	Press_In("RECHARGE_CONC_COPY_WINDOW", "&OK");
	const SCHEDULE given = {{0.0, 50.0, 7.0}, {50.0, 120.0, 8.0}};
	EXPECT_EQ(Schedule(0, 1), given);
	EXPECT_EQ(Schedule(2, 1), given);
	EXPECT_TRUE(Schedule(1, 1).empty()); // inactive for transport
	EXPECT_TRUE(Schedule(3, 1).empty()); // another zone
	EXPECT_EQ(Schedule(1, 0), (SCHEDULE{{0.0, 100.0, 25.0}}));
	EXPECT_EQ(recharge->Tool(), 0);

	// The project keeps the schedules; the codes are not kept.
	Put(12150);
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	Close();
	Start(Path("rconc.gvf"));
	Enter_Recharge();
	EXPECT_EQ(Schedule(0, 1), given);
	EXPECT_EQ(Schedule(4, 0), (SCHEDULE{{0.0, 100.0, 100.0}}));
	EXPECT_EQ(Cell_At(0, 4, 0)->mt3d_bnd.code, 1);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

TEST_F(RechargeConcentrationRoad, EvapotranspirationConcentrationsWithoutEvapotranspiration)
{
	Engine("MT3D96");
	Start();
	Make_Model("econc", {2, 0, 200, 2, 0, 200, 1, 0, 10});
	Put(14122);
	Put(14125); // "&Evapotr. Conc."
	ASSERT_EQ(window->Current_Mode(), 37);
	auto *evapotranspiration = Edit_Module<EVAPOTRANSPIRATION_CONCENTRATION_EDIT_MODULE>(37);
	ASSERT_NE(evapotranspiration, nullptr);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Evapotranspiration concentration edit module");
	EXPECT_EQ(window->Drawing_Manager()->Get_Layer("Evapotr. Conc. Flux Overlay")->Visible(), 1);
	Press("Copy Distrib");
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Evapotranspiration has not been defined"}));
	EXPECT_EQ(evapotranspiration->Tool(), BC_EDIT_MODULE::COPY_DISTRIBUTION);
	// Nothing was copied: nothing to save.
	EXPECT_EQ(evapotranspiration->Is_Modified(), 0);

	// Assign Single: the window of a new cell shows code 1 and one row from 0.
	evapotranspiration->Event(UI_EVENT(TOOL_ENDS));
	Press("Assign Single");
	ASSERT_STREQ(Front()->ClassName(), "ET_CONC_WINDOW");
	FLUX_CONC_BASE_WINDOW *assign = static_cast<FLUX_CONC_BASE_WINDOW *>(Front());
	EXPECT_EQ(assign->Code_Field()->Get_Value(), 1);
	ASSERT_EQ(assign->Rows().size(), 1u);
	EXPECT_EQ(assign->Rows()[0]->Start(), 0.0);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(assign, "Evaptr. Conc."), nullptr);
	// An empty schedule is refused.
	Click_Cell(evapotranspiration, 1, 1);
	Press_Text(app, assign, "&OK");
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Time schedule incomplete."}));
	Type_Into(assign->Rows()[0]->Stop_Field(), 30.0);
	Type_Into(assign->Rows()[0]->Value_Field(0), 2.0);
	Press_Text(app, assign, "&OK");
	EXPECT_EQ(Flux_Schedule(ET_Conc_Kind(), Cell_At(0, 1, 1)), (SCHEDULE{{0.0, 30.0, 2.0}}));
	// The recharge schedule of the cell is another one.
	EXPECT_FALSE(Has_Flux_Schedule(Recharge_Conc_Kind(), Cell_At(0, 1, 1)));
	EXPECT_TRUE(Take_Warnings(app).empty());
}

} // namespace
