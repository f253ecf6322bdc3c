// Point-source concentration schedules: the time breaks a cell's flow conditions and active
// wells give, and the three windows that enter a schedule into a template cell, driven in
// front of the real main window.
#include "roadfix.h"
#include "wellfix.h"

#include "boundaries/bc_data.h"
#include "boundaries/ptsrc_win.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "widgets/helpbtn.h"

namespace
{

// Copies the breaks out in list order, so comparing the result checks their order as well as their
// values. An empty list gives an empty vector.
std::vector<double> Times(TIME_LIST &list)
{
	std::vector<double> times;
	for (double *t = list.First(); t; t = list.Next())
		times.push_back(*t);
	return times;
}

// Makes the cell a flow condition of the given type and writes its schedule. Each row is a start,
// a stop and the values of the condition: one for the constant head, two for the drain and three
// for the river in the calls below.
void Give(CELL *cell, int type, const BC_SCHEDULE &schedule)
{
	cell->bc.type = static_cast<uint8_t>(type);
	cell->bc.Set_BC_Type(type);
	Write_Schedule(cell->bc, schedule);
}

TEST(PointSourceBreaks, ConditionsAndActiveWellsGiveTheirTimesOnce)
{
	// Cells are 100 by 100 by 10 from the origin, so a well at x 150, y 50 stands in column 1, row
	// 0, and its screen from 1 to 9 stays inside layer 0, which runs from 0 to 10.
	MODEL_DOMAIN domain{2, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	WELL_OVERLAY overlay;
	overlay.Set_Domain(&domain);
	// Layer 0 of column 1, row 0 is screened by an active and a deactivated well.
	overlay.Add_Well(Make_Well("ON", 150, 50, {{1, 9}}, {{0, 15, 1}, {15, 30, 2}}));
	// The stop at 7 occurs in no other schedule here, so a 7 among the breaks would show that the
	// deactivated well was counted.
	WELL *off = Make_Well("OFF", 150, 50, {{1, 9}}, {{0, 7, 1}});
	off->active = 0;
	overlay.Add_Well(off);

	TIME_LIST breaks;
	Add_Flow_Breaks(domain.Cell(0, 0, 0), &overlay, breaks);
	EXPECT_TRUE(Times(breaks).empty()); // no condition, no well

	Give(domain.Cell(0, 0, 0), BC_RIVER, {{0, 10, {1, 0, 1}}, {10, 20, {1, 0, 1}}});
	Add_Flow_Breaks(domain.Cell(0, 0, 0), &overlay, breaks);
	// The 10 that ends the first period and starts the second is listed once.
	EXPECT_EQ(Times(breaks), (std::vector<double>{0, 10, 20}));

	// A wall adds only the active well's periods; again adds nothing.
	domain.Cell(0, 1, 0)->bc.type = 4;
	for (int pass = 0; pass < 2; ++pass)
		Add_Flow_Breaks(domain.Cell(0, 1, 0), &overlay, breaks);
	// The list still holds 0, 10 and 20 from the river cell. The well brings 0, 15 and 30: the 0
	// is there already, 15 goes between 10 and 20, and 30 goes to the end.
	EXPECT_EQ(Times(breaks), (std::vector<double>{0, 10, 15, 20, 30}));
	// A null cell and a null overlay are both accepted; the second cell has no condition either,
	// so the count stays at five.
	Add_Flow_Breaks(nullptr, &overlay, breaks);
	Add_Flow_Breaks(domain.Cell(1, 1, 1), nullptr, breaks);
	EXPECT_EQ(breaks.Count(), 5);
}

// Fixture for the three windows. Rows reads what a window shows and Schedule what a cell holds,
// both as start, stop and value, so one expected table can serve for the two.
class PointSourceWindows : public MainRoad
{
protected:
	// Has to run before a window is made, since module is null until then. A failed ASSERT_NE
	// leaves only this method, not the test that called it.
	void Open()
	{
		Open_Window();
		module = window->Slot(KIND_WELL);
		ASSERT_NE(module, nullptr);
	}
	template <class WINDOW> WINDOW *Show(WINDOW *made)
	{
		app->windowManager->Add(made);
		app->Drain();
		return made;
	}
	// Reads the first `values` concentration fields of each row, so the count must not exceed the
	// fields a row has; the line window's rows have two.
	static std::vector<std::vector<double>> Rows(POINT_CONC_BASE_WINDOW *w, int values = 1)
	{
		std::vector<std::vector<double>> rows;
		// The cast skips whatever in the table is not a time row.
		for (UI_WINDOW_OBJECT *o = w->Table()->First(); o; o = o->Next())
			if (TIME_ROW *row = dynamic_cast<TIME_ROW *>(o))
			{
				std::vector<double> r{row->Start(), row->Stop()};
				for (int i = 0; i < values; ++i)
					r.push_back(row->Value_Field(i)->Get_Value());
				rows.push_back(r);
			}
		return rows;
	}
	// A cell without a list gives no rows, just as one with an empty list does. Where the
	// difference matters, a test looks at the pointer itself.
	static std::vector<std::vector<double>> Schedule(CELL &cell)
	{
		std::vector<std::vector<double>> rows;
		SOURCE_CONC_LIST *list = cell.mt3d_bnd.point_source_list;
		for (SOURCE_CONC_PERIOD *p = list ? list->First() : nullptr; p; p = list->Next())
			rows.push_back({p->Start(), p->Stop(), p->Get_Value()});
		return rows;
	}
	static UI_EVENT Take(CELL *cell)
	{
		UI_EVENT event(PS_TAKE_CELL);
		event.data = cell;
		return event;
	}
	static int Locked(REAL_FIELD *field) { return (field->woFlags & WOF_NON_SELECTABLE) != 0; }
	void Press(UI_WINDOW_OBJECT *w, const char *text)
	{
		app->Click(KIT_TEST_APPLICATION::Find_Text(w, text));
		app->Drain();
	}
	// Compares addresses only and does not look into w, so it can be asked about a window that has
	// already been closed.
	int Open_Now(UI_WINDOW_OBJECT *w)
	{
		for (UI_WINDOW_OBJECT *o = app->windowManager->First(); o; o = o->Next())
			if (o == w)
				return 1;
		return 0;
	}

	MODULE *module = nullptr;
};

TEST_F(PointSourceWindows, CopyFromFlowBuildsRowsFromTheChosenCellsTimeBreaks)
{
	Open();
	CELL a, b, empty, templ;
	Give(&a, BC_CONSTANT_HEAD, {{0, 10, {5}}, {10, 20, {5}}});
	Give(&b, BC_DRAIN, {{0, 15, {1, 2}}, {15, 30, {1, 2}}});
	POINT_CONC_WELL_WINDOW *w = Show(new POINT_CONC_WELL_WINDOW(5, 5, "Assign Point Source", module, &templ));
	EXPECT_EQ(KIT_TEST_APPLICATION::Over_Group_Titles(w), Texts{});

	// A cell without conditions or wells gives no breaks: no row, and OK is refused.
	w->Event(UI_EVENT(PS_REDRAW_ON));
	w->Event(Take(&empty));
	EXPECT_TRUE(Rows(w).empty());
	Press(w, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{"Time schedule incomplete."});
	EXPECT_EQ(templ.mt3d_bnd.point_source_list, nullptr);

	// Cell a is handed over twice to show that breaks already taken add no rows.
	for (CELL *cell : {&a, &b, &a})
	{
		w->Event(UI_EVENT(PS_REDRAW_ON));
		w->Event(Take(cell));
	}
	app->Drain();
	// The breaks 0, 10, 20 of a and 0, 15, 30 of b merge into 0, 10, 15, 20, 30. Each neighbouring
	// pair becomes a period, which makes four, with a concentration of 0 until one is typed.
	const std::vector<std::vector<double>> flow{{0, 10, 0}, {10, 15, 0}, {15, 20, 0}, {20, 30, 0}};
	EXPECT_EQ(Rows(w), flow);
	for (UI_WINDOW_OBJECT *o = w->Table()->First(); o; o = o->Next())
		if (TIME_ROW *row = dynamic_cast<TIME_ROW *>(o))
		{
			// While copying, the times belong to the flow schedule and only the concentration is
			// open to typing.
			EXPECT_TRUE(Locked(row->Stop_Field()));
			EXPECT_FALSE(Locked(row->Value_Field(0)));
		}

	// "Define new" lets every Stop be typed; back to "Copy from flow" rebuilds the rows.
	Press(w, "Define new");
	EXPECT_FALSE(w->Copying());
	EXPECT_FALSE(Locked(static_cast<TIME_ROW *>(w->Table()->First())->Stop_Field()));
	EXPECT_FALSE(w->Table()->woFlags & WOF_VIEW_ONLY);
	Press(w, "Copy from flow");
	// No cell is handed over again, so the window must have kept the breaks while "Define new" was
	// chosen.
	EXPECT_EQ(Rows(w), flow);
	EXPECT_TRUE(w->Table()->woFlags & WOF_VIEW_ONLY);

	w->Code_Field()->Set_Value(7);
	Press(w, "&OK");
	EXPECT_FALSE(Open_Now(w));
	EXPECT_EQ(Schedule(templ), flow);
	EXPECT_EQ(templ.mt3d_bnd.code, 7);
}

TEST_F(PointSourceWindows, DefineNewOnAnEmptyTableGivesARowWhoseStopCanBeTyped)
{
	Open();
	CELL templ;
	POINT_CONC_WELL_WINDOW *w = Show(new POINT_CONC_WELL_WINDOW(5, 5, "Assign Point Source", module, &templ));
	Press(w, "Define new");
	ASSERT_EQ(Rows(w).size(), 1u);
	TIME_ROW *row = static_cast<TIME_ROW *>(w->Table()->First());
	EXPECT_TRUE(row->Stop_Blank());
	// Only the stop and the concentration are typed, with Tab leading from one to the other; the
	// row supplies the start of 0 itself.
	app->Focus(row->Stop_Field());
	Type("12");
	Key(KIT_KEY_TAB);
	Type("3.5");
	Key(KIT_KEY_TAB);
	Press(w, "&OK");
	EXPECT_EQ(Schedule(templ), (std::vector<std::vector<double>>{{0, 12, 3.5}}));
}

TEST_F(PointSourceWindows, EditChangesConcentrationsAndStopTimesAndAnEmptyScheduleCanBeTyped)
{
	Open();
	CELL cell;
	cell.mt3d_bnd.code = 4;
	cell.mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	cell.mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0, 5, 1));
	cell.mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(5, 9, 2));
	POINT_CONC_EDIT_WINDOW *w = Show(new POINT_CONC_EDIT_WINDOW(5, 5, "Edit Point Source", module, &cell));
	EXPECT_EQ(w->Code_Field()->Get_Value(), 4);
	EXPECT_EQ(Rows(w), (std::vector<std::vector<double>>{{0, 5, 1}, {5, 9, 2}}));
	TIME_ROW *second = static_cast<TIME_ROW *>(w->Table()->First()->Next());
	EXPECT_FALSE(Locked(second->Stop_Field()));
	second->Value_Field(0)->Set_Value(8.0);
	// This is the last row, so moving its stop from 9 to 12 leaves no later period whose start
	// would have to follow.
	second->Stop_Field()->DataSet("12");
	Press(w, "&OK");
	EXPECT_EQ(Schedule(cell), (std::vector<std::vector<double>>{{0, 5, 1}, {5, 12, 8}}));
	EXPECT_EQ(cell.mt3d_bnd.code, 4);

	// Without a schedule the blank row's Stop takes a time, so OK can succeed.
	CELL bare;
	w = Show(new POINT_CONC_EDIT_WINDOW(5, 5, "Edit Point Source", module, &bare));
	Press(w, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{"Time schedule incomplete."});
	// The refused OK left the window open, so its blank row can still be filled in.
	TIME_ROW *row = static_cast<TIME_ROW *>(w->Table()->First());
	EXPECT_FALSE(Locked(row->Stop_Field()));
	app->Focus(row->Stop_Field());
	Type("30");
	Key(KIT_KEY_TAB);
	Type("6");
	Key(KIT_KEY_TAB);
	Press(w, "&OK");
	EXPECT_EQ(Schedule(bare), (std::vector<std::vector<double>>{{0, 30, 6}}));
	EXPECT_EQ(bare.mt3d_bnd.code, 1);
}

TEST_F(PointSourceWindows, TheLineWindowGivesEachEndItsOwnConcentrations)
{
	Open();
	CELL s, e;
	s.mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	s.mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0, 1, 1));
	POINT_CONC_WINDOW *w = Show(new POINT_CONC_WINDOW(5, 5, module, &s, &e));
	// The old schedule of s is gone once the window is shown, before OK is pressed.
	EXPECT_TRUE(Schedule(s).empty());
	EXPECT_EQ(w->Code_Field()->Get_Value(), 0);
	TIME_ROW *row = static_cast<TIME_ROW *>(w->Table()->First());
	ASSERT_NE(row, nullptr);
	EXPECT_FALSE(Locked(row->Stop_Field()));
	app->Focus(row->Stop_Field());
	Type("10");
	Key(KIT_KEY_TAB);
	Type("1.5");
	Key(KIT_KEY_TAB);
	Type("2.5");
	Key(KIT_KEY_TAB);
	w->Code_Field()->Set_Value(20000);
	Press(w, "&OK");
	// The single row 0, 10, 1.5, 2.5 is split: both cells get the period 0 to 10, s with the first
	// concentration and e with the second.
	EXPECT_EQ(Schedule(s), (std::vector<std::vector<double>>{{0, 10, 1.5}}));
	EXPECT_EQ(Schedule(e), (std::vector<std::vector<double>>{{0, 10, 2.5}}));
	EXPECT_EQ(e.mt3d_bnd.code, 20000);
}

} // namespace
