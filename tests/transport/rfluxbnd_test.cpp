// The recharge and evapotranspiration concentration windows on their own: the schedule of
// the cell they are given, refused while incomplete; the line window's two ends; the copy
// window's property choice and its "Copy" of the property's periods. Also: no window of a
// concentration schedule prints a unit that is not chosen yet.
#include "tests/transport/winfix.h"

#include "boundaries/ptsrc_win.h"
#include "core/cell.h"
#include "properties/propdef.h"
#include "transport/cc_mod.h"
#include "transport/cc_win.h"
#include "transport/rfluxbnd.h"
#include "widgets/helpbtn.h"

#include <vector>

namespace {

typedef std::vector<FLUX_PERIOD> SCHEDULE;

// The main window as the copy window asks it: the flow model's recharge and ET zones.
class PROPERTY_OWNER : public UIW_WINDOW
{
public:
	PROPERTY_OWNER() : UIW_WINDOW(0, 0, 10, 10) {}
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		if (request == RET_R_PROPERTIES)
			return &recharge;
		if (request == RET_E_PROPERTIES)
			return &evapotranspiration;
		return UIW_WINDOW::Information(request, data, objectID);
	}
	PROPERTY_LIST recharge;
	PROPERTY_LIST evapotranspiration;
};

class FluxWindows : public TransportWindowTest
{
protected:
	FluxWindows() : TransportWindowTest({POPUP_APPLY, POPUP_CANCELLED, FLUX_CONC_COPY_WINDOW::ZONE_CHOSEN}) {}
	static std::vector<std::vector<double>> Rows(FLUX_CONC_BASE_WINDOW *window)
	{
		std::vector<std::vector<double>> rows;
		for (TIME_ROW *row : window->Rows())
		{
			std::vector<double> shown{row->Start(), row->Stop()};
			for (int i = 0; i < row->Value_Count(); ++i)
				shown.push_back(row->Value_Field(i)->Get_Value());
			rows.push_back(shown);
		}
		return rows;
	}
	void Add_Property(PROPERTY_LIST &list, int number, const std::vector<std::pair<double, double>> &periods)
	{
		RECHARGE_PROPERTY *property = new RECHARGE_PROPERTY;
		property->Set_Number(number);
		for (const auto &p : periods)
			property->Add(new RECHARGE_PERIOD(number, 0.001, p.first, p.second));
		list.Add(property);
	}
};

TEST_F(FluxWindows, TheCellWindowShowsTheCellsScheduleAndWritesItBack)
{
	CELL fresh;
	auto *assign = Show(new RECHARGE_CONC_WINDOW(5, 5, "Assign Recharge Concentration", &module, &fresh));
	EXPECT_EQ(assign->Code_Field()->Get_Value(), 1);
	EXPECT_EQ(assign->Rows().size(), 1u);
	EXPECT_EQ(assign->Rows()[0]->Start(), 0.0);
	EXPECT_TRUE(assign->Rows()[0]->Is_Incomplete());
	EXPECT_TRUE(Has_Flux_Schedule(Recharge_Conc_Kind(), &fresh)); // an empty one
	// Nothing typed: refused, the window stays and the cell is not changed.
	Press(assign, "&OK");
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{"Time schedule incomplete."}));
	EXPECT_TRUE(app->windowManager->Is_Shown(assign));
	Press(assign, "&Cancel");
	EXPECT_EQ(posted, (POSTED{{POPUP_CANCELLED, 0}}));

	CELL cell;
	cell.mt3d_bnd.code = 12;
	Set_Flux_Schedule(ET_Conc_Kind(), &cell, {{0, 10, 5}, {10, 20, 7}});
	auto *edit = Show(new ET_CONC_WINDOW(5, 5, "Edit Evapotranspiration Conc.", &module, &cell));
	EXPECT_EQ(Rows(edit), (std::vector<std::vector<double>>{{0, 10, 5}, {10, 20, 7}}));
	EXPECT_EQ(edit->Code_Field()->Get_Value(), 12);
	// A blank last row after complete ones is dropped.
	edit->Table()->Add(new FLUX_CONC_ROW(20.0));
	Type(edit->Code_Field(), 13);
	Press(edit, "&OK");
	EXPECT_EQ(Flux_Schedule(ET_Conc_Kind(), &cell), (SCHEDULE{{0, 10, 5}, {10, 20, 7}}));
	EXPECT_EQ(cell.mt3d_bnd.code, 13);
	EXPECT_FALSE(Has_Flux_Schedule(Recharge_Conc_Kind(), &cell));
}

TEST_F(FluxWindows, TheLineWindowWritesTheStartAndTheEndSchedule)
{
	CELL start, end;
	Set_Flux_Schedule(Recharge_Conc_Kind(), &start, {{0, 5, 1}});
	auto *line = Show(new RECHARGE_CONC_LINE_WINDOW(5, 5, &module, &start, &end));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(line, "Assign Recharge Concentration"), nullptr);
	EXPECT_TRUE(Flux_Schedule(Recharge_Conc_Kind(), &start).empty()); // both made anew
	ASSERT_EQ(line->Rows().size(), 1u);
	TIME_ROW *row = line->Rows()[0];
	Type(row->Stop_Field(), 50.0);
	Type(row->Value_Field(0), 2.0);
	Type(row->Value_Field(1), 8.0);
	Type(line->Code_Field(), 32000); // the line's codes go higher than a cell's
	Press(line, "&OK");
	EXPECT_EQ(Flux_Schedule(Recharge_Conc_Kind(), &start), (SCHEDULE{{0, 50, 2}}));
	EXPECT_EQ(Flux_Schedule(Recharge_Conc_Kind(), &end), (SCHEDULE{{0, 50, 8}}));
	EXPECT_EQ(start.mt3d_bnd.code, 32000);
	EXPECT_EQ(end.mt3d_bnd.code, 32000);
}

TEST_F(FluxWindows, TheCopyWindowWalksThePropertiesAndCopiesTheirPeriods)
{
	PROPERTY_OWNER owner;
	Add_Property(owner.recharge, 1, {{0, 365}, {365, 730}});
	Add_Property(owner.recharge, 2, {});
	CELL scratch;
	auto *copy = Show(new RECHARGE_CONC_COPY_WINDOW(20, 40, "Copy Recharge Distribution", &module, &scratch, &owner));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(copy, "from Recharge Property #"), nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(copy, "to Recharge Concentration Code #"), nullptr);
	EXPECT_EQ(copy->Position(), 1);
	copy->Event(UI_EVENT(FLUX_CONC_COPY_WINDOW::PREVIOUS)); // at the first: nothing
	EXPECT_EQ(copy->Position(), 1);
	Press(copy, "Copy");
	EXPECT_EQ(Rows(copy), (std::vector<std::vector<double>>{{0, 365, 0}, {365, 730, 0}}));
	// A property that does not exist is refused; the field goes back.
	Type(copy->Property_Field(), 3);
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{"Property 3 does not exist."}));
	EXPECT_EQ(copy->Position(), 1);
	EXPECT_EQ(copy->Property_Field()->Get_Value(), 1);
	Type(copy->Property_Field(), 2);
	EXPECT_EQ(copy->Position(), 2);
	copy->Event(UI_EVENT(FLUX_CONC_COPY_WINDOW::NEXT)); // at the last: nothing
	EXPECT_EQ(copy->Position(), 2);
	// A property without periods leaves no row, and OK then has nothing to take.
	Press(copy, "Copy");
	EXPECT_TRUE(copy->Rows().empty());
	Press(copy, "&OK");
	EXPECT_EQ(Take_Warnings(app.get()), (std::vector<std::string>{"Time schedule incomplete."}));
	EXPECT_TRUE(posted.empty());

	copy->Event(UI_EVENT(FLUX_CONC_COPY_WINDOW::PREVIOUS));
	app->Drain();
	Press(copy, "Copy");
	Type(copy->Rows()[0]->Value_Field(0), 3.0);
	Type(copy->Rows()[1]->Value_Field(0), 4.0);
	Press(copy, "&OK");
	EXPECT_EQ(Flux_Schedule(Recharge_Conc_Kind(), &scratch), (SCHEDULE{{0, 365, 3}, {365, 730, 4}}));
	EXPECT_EQ(posted, (POSTED{
						  {FLUX_CONC_COPY_WINDOW::ZONE_CHOSEN, 1}, {POPUP_APPLY, 0}}));
}

TEST_F(FluxWindows, NoConcentrationWindowPrintsAUnitNotChosen)
{
	module.units.concentration = -1;
	module.units.mass = -1;
	CELL cell;
	PROPERTY_LIST constants;
	Ensure_Constant_Concentration_Placeholder(&constants);
	std::vector<UIW_WINDOW *> windows = {Show(new RECHARGE_CONC_WINDOW(5, 5, "Assign", &module, &cell)),
		Show(new POINT_CONC_EDIT_WINDOW(5, 5, "Edit Point Source", &module, &cell)),
		Show(new EDIT_CONC_WINDOW(5, 5, WOF_NO_FLAGS, &module, &constants, 1))};
	for (UIW_WINDOW *window : windows)
		for (const std::string &text : KIT_TEST_APPLICATION::Texts(window))
			EXPECT_EQ(text.find("(null)"), std::string::npos) << window->ClassName() << ": " << text;
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(windows[1], "Conc"), nullptr);

	// Once chosen, the unit shows.
	module.units.concentration = 0;
	auto *chosen = Show(new POINT_CONC_EDIT_WINDOW(5, 5, "Edit Point Source", &module, &cell));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(chosen, "Conc [\xC2\xB5g/L]"), nullptr);
}

} // namespace

namespace {

// The constant concentration schedule, with the widest time unit, shows its column heads
// whole and apart.
TEST_F(FluxWindows, TheConcentrationScheduleHeadsStandApartAndWhole)
{
	module.units.time = 4; // year
	module.units.concentration = 0;
	PROPERTY_LIST constants;
	Ensure_Constant_Concentration_Placeholder(&constants);
	auto *edit = Show(new EDIT_CONC_WINDOW(5, 5, WOF_NO_FLAGS, &module, &constants, 1));
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(edit, "Time [year]"), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Touching_Prompts(edit, 4), std::vector<std::string>{});
	EXPECT_EQ(KIT_TEST_APPLICATION::Clipped_Prompts(edit), std::vector<std::string>{});
}

} // namespace
