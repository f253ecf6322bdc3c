// The Cell Inspector on the real main window: the pointer moved over the map (the module
// that opened it hands it the pointer), the report of the cell under it.
#include "navtest.h"

#include "gridcalc.h"

#include "tests/boundaries/wellfix.h"

#include "core/cell.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "results/c_inspct.h"
#include "translate/md_data.h"

#include <memory>

namespace {

// A head reader whose output time t is 10 t.
class TEN_DAY_TIMES : public MF_DATA
{
public:
	TEN_DAY_TIMES() : MF_DATA("", 0, nullptr) {}
	float Time(int t) override { return 10.0f * t; }
};

// A result module as the inspector's users are: it answers the result requests and hands
// the inspector the pointer over the map.
class INSPECTING_MODULE : public GRID_NAV_MODULE
{
public:
	using GRID_NAV_MODULE::GRID_NAV_MODULE;
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		switch (request)
		{
		case RET_HEAD_CALCULATOR:
			return heads;
		case RET_CONC_CALCULATOR:
			return concentrations;
		case RET_HEAD_TIME_INDEX:
			return timeless ? nullptr : &time;
		case RET_HEAD_DATA:
			return timeless ? nullptr : &reader;
		case RET_SHOWN_FLOW_TIME:
			return shown_flow_time >= 0.0 ? &shown_flow_time : nullptr;
		case RET_ANISOTROPY:
			return anisotropy.empty() ? nullptr : anisotropy.data();
		case RET_WELL_OVERLAY.code:
			return wells;
		default:
			return GRID_NAV_MODULE::Information(request, data, objectID);
		}
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		EVENT_TYPE answer = GRID_NAV_MODULE::Event(event);
		double x = 0.0, y = 0.0;
		if (event.type == E_MOUSE && inspector && Map_Position(event, x, y))
			inspector->Pointer_At(x, y);
		return answer;
	}

	CELL_INSPECTOR *inspector = nullptr;
	CN_BCALC *heads = nullptr;
	CN_BCALC *concentrations = nullptr;
	int time = 1;
	int timeless = 0; // no output time nor head reader: the results taken down
	double shown_flow_time = -1.0; // the time the view shows, none below 0: the heads' time
	TEN_DAY_TIMES reader;
	std::vector<double> anisotropy;
	WELL_OVERLAY *wells = nullptr;
};

MODULE *Make_Inspecting(UIW_WINDOW *owner)
{
	return new INSPECTING_MODULE(owner);
}

class CellInspectorTest : public NavTest
{
protected:
	void SetUp() override
	{
		NavTest::SetUp();
		if (IsSkipped())
			return;
		// Three columns, two rows and two layers of 10 by 10 cells.
		Open(Make_Inspecting, 3, 2, 2);
		inspecting = static_cast<INSPECTING_MODULE *>(module);
		heads.reset(new TABLE_CALC(nullptr, 5, 5, [](int i, int j) { return 100.0 * i + j; }));
		inspecting->heads = heads.get();
		MODEL_UNITS *units = Ask(window, RET_MODEL_UNITS);
		units->length = 0;
		units->conductivity = 3;
		units->recharge = 2;
		units->concentration = 1;
	}
	void TearDown() override
	{
		if (inspecting)
			inspecting->inspector = nullptr;
		NavTest::TearDown();
	}
	PROPERTY_LIST *List(REQUEST<PROPERTY_LIST> request)
	{
		return Ask(window, request);
	}
	void Open_Inspector()
	{
		inspector = new CELL_INSPECTOR(inspecting);
		app->windowManager->Add(inspector);
		app->Drain();
		inspecting->inspector = inspector;
	}
	std::vector<std::string> Report() const
	{
		std::vector<std::string> lines;
		for (int i = 0; i < CELL_INSPECTOR::LINES; ++i)
			lines.push_back(inspector->Line(i));
		return lines;
	}

	INSPECTING_MODULE *inspecting = nullptr;
	CELL_INSPECTOR *inspector = nullptr;
	std::unique_ptr<TABLE_CALC> heads;
};

TEST_F(CellInspectorTest, TheCellUnderThePointerIsReportedWithItsUnitsAndPeriodInForce)
{
	const int top = 1;
	CELL *cell = domain->Cell(top, 1, 0);
	cell->bc.type = BC_RIVER;
	cell->bc.Set_BC_Type(BC_RIVER);
	cell->bc.Set_Wall(new WALL_RECORD(-1, -1, WALL_NEXT_COLUMN, 0.5, 0.001));
	cell->Set_K_Ref(2);
	List(RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 5.0, 5.0, 0.5));
	List(RET_K_PROPERTIES)->Add(new K_PROPERTY(2, 8.0, 2.0, 1.0));
	// Recharge with a multiplier of 2; the output time 10 x 1 lies in the first period.
	RECHARGE_PROPERTY *recharge = new RECHARGE_PROPERTY;
	recharge->Add(new RECHARGE_PERIOD(1, 0.001, 0, 10));
	recharge->Add(new RECHARGE_PERIOD(1, 0.002, 10, 20));
	recharge->_multiplier = 2.0;
	List(RET_R_PROPERTIES)->Add(recharge);
	ET_PROPERTY *et = new ET_PROPERTY;
	et->Add(new ET_PERIOD(1, 0.003, 2.5, 0, 100));
	et->_multiplier = 0.5;
	List(RET_E_PROPERTIES)->Add(et);
	Open_Inspector();
	EXPECT_EQ(Report(), (std::vector<std::string>{"Layer", "Column", "Row", "Head", "Conc", "Bnd", "Kx", "Ky", "Kz",
							"Ss", "Sy", "Eff. Por.", "Recharge", "ET", "EXT"}));

	Move_To(15.0, 5.0);
	EXPECT_EQ(inspector->Last_Cell(), cell);
	EXPECT_EQ(Report(), (std::vector<std::string>{"Layer = 1", "Column = 2", "Row = 2", "Head = 202", "Conc = NA",
							"Bnd = River w/ Wall", "Kx [m/d]: 8", "Ky [m/d]: 2", "Kz [m/d]: 1",
							// No storage zones: the plain names.
							"Ss", "Sy", "Eff. Por.", "Recharge [m/d]: 0.002000", "ET [m/d]: 0.001500",
							"EXT [m]: 2.500000"}));

	// Within the same cell nothing is written again.
	inspector->Line_Object(CELL_INSPECTOR::HEAD_LINE)->DataSet("kept");
	Move_To(16.0, 6.0);
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::HEAD_LINE), "kept");

	// An inactive cell is no flow whatever it holds; a time after the last recharge period
	// takes the last one; anisotropy factors (top layer first) give Ky from Kx.
	CELL *inactive = domain->Cell(top, 0, 1);
	inactive->Set_Active(0);
	inactive->bc.type = BC_CONSTANT_HEAD;
	inactive->bc.Set_BC_Type(BC_CONSTANT_HEAD);
	inspecting->time = 3;
	inspecting->anisotropy = {0.25, 1.0};
	TABLE_CALC concentrations(nullptr, 5, 5, [](int, int) { return 7.5; });
	inspecting->concentrations = &concentrations;
	Move_To(5.0, 15.0);
	EXPECT_EQ(inspector->Last_Cell(), inactive);
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::BOUNDARY_LINE), "Bnd = No Flow");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::ROW_LINE), "Row = 1");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::HEAD_LINE), "Head = 101");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::CONC_LINE), "Conc [mg/L]: 7.5");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::KY_LINE), "Ky [m/d]: 1.25");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::RECHARGE_LINE), "Recharge [m/d]: 0.004000");
	inspecting->concentrations = nullptr;

	// Off the grid the report stays.
	Move_To(45.0, 5.0);
	EXPECT_EQ(inspector->Last_Cell(), inactive);
	app->Click(KIT_TEST_APPLICATION::Find_Text(inspector, "&Close"));
	app->Drain();
	inspecting->inspector = nullptr;
	EXPECT_EQ(app->windowManager->First(), window);
}

// The heads taken down behind an open inspector: the cell's own lines still show, the head
// says there is none and no recharge period is told as the one in force.
TEST_F(CellInspectorTest, WithoutTheHeadsTheHeadIsNotAvailableAndTheProgramGoesOn)
{
	List(RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 5.0, 5.0, 0.5));
	RECHARGE_PROPERTY *recharge = new RECHARGE_PROPERTY;
	recharge->Add(new RECHARGE_PERIOD(1, 0.001, 0, 10));
	List(RET_R_PROPERTIES)->Add(recharge);
	inspecting->heads = nullptr;
	inspecting->timeless = 1;
	Open_Inspector();
	Move_To(15.0, 5.0);
	ASSERT_NE(inspector->Last_Cell(), nullptr);
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::COLUMN_LINE), "Column = 2");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::HEAD_LINE), "Head = NA");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::CONC_LINE), "Conc = NA");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::KX_LINE), "Kx [m/d]: 5");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::RECHARGE_LINE), "Recharge");
}

// The recharge period in force is the one of the time the view shows (the drawdown view's
// time, whose heads may not be saved), not of the heads' time.
TEST_F(CellInspectorTest, TheRechargePeriodIsOfTheTimeTheViewShows)
{
	RECHARGE_PROPERTY *recharge = new RECHARGE_PROPERTY;
	recharge->Add(new RECHARGE_PERIOD(1, 0.001, 0, 10));
	recharge->Add(new RECHARGE_PERIOD(1, 0.002, 10, 20));
	List(RET_R_PROPERTIES)->Add(recharge);
	inspecting->time = 1; // the heads' time 10: the first period
	inspecting->shown_flow_time = 15.0;
	Open_Inspector();
	Move_To(15.0, 5.0);
	ASSERT_NE(inspector->Last_Cell(), nullptr);
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::RECHARGE_LINE), "Recharge [m/d]: 0.002000");
}

// Every condition of the cell is named, a well screened in it among them; a well out of use
// is no boundary of the run.
TEST_F(CellInspectorTest, EveryBoundaryKindIsNamed)
{
	WELL_OVERLAY wells;
	wells.Set_Domain(domain);
	inspecting->wells = &wells;
	Open_Inspector();
	enum { NO_WELL, WELL_IN_USE, WELL_OUT_OF_USE };
	struct
	{
		int type, wall, well;
		const char *text;
	} cases[] = {{BC_CONSTANT_HEAD, 0, NO_WELL, "Bnd = C.H."}, {BC_GENERAL_HEAD, 1, NO_WELL, "Bnd = G.H.B. w/ Wall"},
		{BC_DRAIN, 0, NO_WELL, "Bnd = Drain"}, {BC_NONE, 1, NO_WELL, "Bnd = Wall"},
		{BC_NONE, 0, NO_WELL, "Bnd = No Boundary"}, {BC_NONE, 0, WELL_IN_USE, "Bnd = Well"},
		{BC_DRAIN, 1, WELL_IN_USE, "Bnd = Drain, Well w/ Wall"}, {BC_NONE, 0, WELL_OUT_OF_USE, "Bnd = No Boundary"}};
	int k = 0;
	for (auto &c : cases)
	{
		CELL *cell = domain->Cell(k % 2, (k / 2) % 3, k / 6);
		++k;
		if (c.type != BC_NONE)
		{
			cell->bc.type = static_cast<uint8_t>(c.type);
			cell->bc.Set_BC_Type(c.type);
		}
		if (c.wall)
			cell->bc.Set_Wall(new WALL_RECORD(-1, -1, WALL_NEXT_ROW, 0.5, 0.001));
		if (c.well != NO_WELL)
		{
			// Screened in this cell's layer alone.
			CELL_BOX box = domain->Cell_Box(cell);
			WELL *well = Make_Well("W", box.x + box.dx / 2, box.y + box.dy / 2,
				{{box.z + box.dz / 4, box.z + 3 * box.dz / 4}}, {{0, 1, -10}});
			well->active = c.well == WELL_IN_USE;
			wells.Add_Well(well);
		}
		inspector->Show_Cell(cell);
		EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::BOUNDARY_LINE), c.text) << k;
	}
	inspecting->wells = nullptr;
}

} // namespace
