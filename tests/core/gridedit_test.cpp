/*
 * Checks the edits that insert and delete columns, rows, layers and surfaces in a model domain,
 * and what they tell the outside. The fixture swaps the shared service table for recorders, so an
 * edit made on a small domain leaves its calls in lists that the test then compares with
 * worked-out values. Those lists are shared by all the tests: the fixture clears them before each
 * one, and tests that loop over cases clear what they count again inside the loop. Cell contents
 * are numbered by their old position, so a surviving or copied cell shows where it came from.
 */
#include "core/cube_def.h"
#include "core/gridsvc.h"
#include "gridfix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Indexed by the KIND of Record_Restore, so the order here must match the numbers 0 to 5 that
// SetUp gives to the services.
const char *const restore_names[] = {"river insert", "ghb insert", "drain insert",
                                     "river delete", "ghb delete", "drain delete"};

// One call of a restore routine, as the routine saw it.
struct RESTORE_CALL
{
	std::string kind;
	// For a split column or row this is its lower line; for a split layer it is the layer's old
	// top.
	double old_coordinate;
	int type;
	// Type and period count are taken at the time of the call, since the condition itself may
	// change later in the edit.
	int periods;
	double low, middle, high;
	// Compared as addresses with the cells found after the edit; a null means no such neighbour
	// was passed.
	CELL_BC *lower, *upper, *beyond;
};

struct MODULE_CALL
{
	MODULE *module;
	int event;
	// A copy of the event's values: one for an inserted layer, two for other events.
	std::vector<int> data;
};

struct DROP_CALL
{
	int layer, column, row;
	// Good for comparing addresses only, because the list is deleted by the time a test looks at
	// it.
	DLLIST<CELL> *wells;
};

// The recorders get no context argument, so what they see has to go into variables at this level.
std::vector<RESTORE_CALL> restores;
std::vector<MODULE_CALL> module_calls;
std::vector<DROP_CALL> drops;
std::vector<MODULE *> well_requests;
std::vector<const void *> well_lists;
int well_lists_deleted = 0;
// When false, Record_Wells notes the request but returns null, as if the wells could not be had.
bool wells_reachable = true;

// The arguments do not tell which service was called. The template parameter makes six separate
// functions of one body, each writing its own name.
template <int KIND>
void Record_Restore(double old, CELL_BC *bc, double low, double middle, double high, CELL_BC *lower, CELL_BC *upper,
                    CELL_BC *beyond)
{
	restores.push_back({restore_names[KIND], old, bc->type, bc->Period_Count(), low, middle, high, lower, upper, beyond});
}

// The receiver of an event owns its data, so the recorder copies the values and then frees them.
// An inserted layer comes as a single int and needs plain delete; another event comes as an array
// of two and needs the array form.
void Record_Event(MODULE *module, int event, void *data)
{
	int *values = static_cast<int *>(data);
	if (event == LAYER_INSERTED)
	{
		module_calls.push_back({module, event, {values[0]}});
		delete values;
	}
	else
	{
		module_calls.push_back({module, event, {values[0], values[1]}});
		delete[] values;
	}
}

// Notes the cell's position but leaves its point source alone, so a source is still there after a
// split even when this was called.
void Record_Drop(CELL *cell, DLLIST<CELL> *wells)
{
	drops.push_back({cell->Layer(), cell->Column(), cell->Row(), wells});
}

// The destructor overrides a virtual one, so a deletion through a DLLIST<CELL> pointer is counted
// too.
class COUNTED_LIST : public DLLIST<CELL>
{
public:
	COUNTED_LIST() { owns = 0; }
	~COUNTED_LIST() override { ++well_lists_deleted; }
};

DLLIST<CELL> *Record_Wells(MODULE *first)
{
	// Noted before the reachability test, so a request that ends in null still shows in
	// well_requests.
	well_requests.push_back(first);
	if (!wells_reachable)
		return nullptr;
	// The caller has to delete this list; the wells test compares the number handed out with the
	// number deleted.
	DLLIST<CELL> *list = new COUNTED_LIST;
	well_lists.push_back(list);
	return list;
}

// Installs recorders in place of the grid editor, the wells and the modules.
class GridEdit : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The table is shared by the whole process. It is saved before the first assignment so
		// that TearDown can put back what was there, including any service a test sets to null.
		saved = Grid_Edit_Services();
		GRID_EDIT_SERVICES &s = Grid_Edit_Services();
		s.restore_river_on_insert = Record_Restore<0>;
		s.restore_ghb_on_insert = Record_Restore<1>;
		s.restore_drain_on_insert = Record_Restore<2>;
		s.restore_river_on_delete = Record_Restore<3>;
		s.restore_ghb_on_delete = Record_Restore<4>;
		s.restore_drain_on_delete = Record_Restore<5>;
		s.drop_stray_point_source = Record_Drop;
		s.update_well_cells = Record_Wells;
		s.module_event = Record_Event;
		restores.clear();
		module_calls.clear();
		drops.clear();
		well_requests.clear();
		well_lists.clear();
		well_lists_deleted = 0;
		wells_reachable = true;
	}
	void TearDown() override { Grid_Edit_Services() = saved; }

	GRID_EDIT_SERVICES saved;
	// These integers only lend two distinct addresses to stand as modules. Nothing here reads
	// through the pointers, and a service that did would not find a MODULE behind them.
	int module_a = 0, module_b = 0;
	MODULE *a = reinterpret_cast<MODULE *>(&module_a);
	MODULE *b = reinterpret_cast<MODULE *>(&module_b);
};

// Gives a cell a condition of that type with n periods.
void Set_Condition(CELL *cell, int type, int n)
{
	cell->bc.type = static_cast<uint8_t>(type);
	cell->bc.Set_BC_Type(type);
	// Period i runs from i to i + 1, so the periods follow each other without a gap. With n = 0,
	// or a type that has no case below, no period is added.
	for (int i = 0; i < n; ++i)
		switch (type)
		{
		case BC_CONSTANT_HEAD:
			cell->bc.CH_List()->Add(new CH_PERIOD(i, i + 1, 5));
			break;
		case BC_RIVER:
			cell->bc.River_List()->Add(new RIVER_PERIOD(i, i + 1, 5, 4, 3));
			break;
		case BC_GENERAL_HEAD:
			cell->bc.GHB_List()->Add(new GHB_PERIOD(i, i + 1, 5, 3));
			break;
		case BC_DRAIN:
			cell->bc.Drain_List()->Add(new DRAIN_PERIOD(i, i + 1, 5, 3));
			break;
		case BC_TIME_ONLY:
			cell->bc.Time_Only_List()->Add(new TIME_ONLY_PERIOD(i, i + 1));
			break;
		}
}

void Set_Point_Source(CELL *cell, double concentration)
{
	// Meant for a cell that has no list yet, because the pointer is simply overwritten.
	cell->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	cell->mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(0, 1, concentration));
}

// The concentration of a cell's point source, -1 without one.
double Point_Source(const CELL *cell)
{
	// An empty list also gives -1, so the tests use positive concentrations.
	SOURCE_CONC_LIST *list = cell->mt3d_bnd.point_source_list;
	return list && list->First() ? list->First()->Get_Value() : -1;
}

// Everything the domain writes, to tell whether a refused edit changed anything.
std::string All_Text(MODEL_DOMAIN &d)
{
	std::string text;
	for (int section : {SECTION_GRID, SECTION_K_PROP, SECTION_R_PROP, SECTION_E_PROP, SECTION_BND})
		text += Section_Text(d, section);
	// The view mode is part of the text. A test that changes it during an edit must set it back
	// before comparing, or take the first text after the change.
	return text + Gv_Format("%d %d %d %d", d.Current_Layer(), d.Current_Row(), d.Current_Column(), d.Show_By());
}

TEST_F(GridEdit, InsertedLineSplitsItsColumnOrRowIntoTwoCopies)
{
	for (bool rows : {false, true})
	{
		SCOPED_TRACE(rows ? "rows" : "columns");
		std::vector<double> lines = {0, 10, 20, 30}, one = {0, 10};
		std::unique_ptr<MODEL_DOMAIN> d = rows ? Domain_With(one, lines, {0, 6, 12}) : Domain_With(lines, one, {0, 6, 12});
		auto cell = [&](int l, int along) { return rows ? d->Cell(l, 0, along) : d->Cell(l, along, 0); };
		// The value gives layer and old position: 12 is layer 1, column or row 1.
		for (int l = 0; l < 2; ++l)
			for (int i = 0; i < 3; ++i)
				cell(l, i)->Set_K_Ref(10 * l + i + 1);
		for (int k = 0; k <= 2; ++k)
			for (int i = 0; i < 3; ++i)
				d->Set_Surface_Elevation(k, rows ? 0 : i, rows ? i : 0, 100 * k + i);
		// Kept to show that the cell objects at these places are the same after the insertion,
		// although the contents further along have moved up.
		CELL *first = cell(0, 0), *second = cell(1, 1);
		d->Set_Current_Layer(0);

		if (rows)
			d->Insert_Row(15);
		else
			d->Insert_Column(15);

		EXPECT_EQ(rows ? Row_Lines(*d) : Column_Lines(*d), (std::vector<double>{0, 10, 15, 20, 30}));
		EXPECT_EQ(rows ? d->Rows() : d->Columns(), 4);
		// The line at 15 cuts 10-20, so new positions 1 and 2 both come from old 1 and old 2 moves
		// to 3. In layer 1 the references then read 11, 12, 12, 13.
		const int old_of[4] = {0, 1, 1, 2}; // the old line each new one came from
		for (int i = 0; i < 4; ++i)
		{
			for (int l = 0; l < 2; ++l)
			{
				EXPECT_EQ(cell(l, i)->K_Ref(), 10 * l + old_of[i] + 1) << i;
				EXPECT_EQ(rows ? cell(l, i)->Row() : cell(l, i)->Column(), i);
				EXPECT_EQ(cell(l, i)->Layer(), l);
			}
			EXPECT_EQ(Elevations(*d, rows ? 0 : i, rows ? i : 0),
			          (std::vector<double>{0.0 + old_of[i], 100.0 + old_of[i], 200.0 + old_of[i]}))
			    << i;
		}
		// Cells stay where they were; only contents move.
		EXPECT_EQ(cell(0, 0), first);
		EXPECT_EQ(cell(1, 1), second);
		EXPECT_EQ(d->Current_Layer(), 0);
	}
}

TEST_F(GridEdit, InsertionsStopAtTheLimits)
{
	// Each limit is tried from one below, where the insertion must work, and from the limit
	// itself, where the count must stay: 499 and 500 both end at 500 columns, 59 and 60 both at 60
	// layers.
	struct Case
	{
		int columns, rows, layers;
		int what; // 0 column, 1 row, 2 layer
		int expected;
	} cases[] = {
		{499, 1, 1, 0, 500}, {500, 1, 1, 0, 500}, {1, 499, 1, 1, 500},
		{1, 500, 1, 1, 500}, {1, 1, 59, 2, 60},   {1, 1, 60, 2, 60},
	};
	for (const Case &c : cases)
	{
		MODEL_DOMAIN d(c.columns, c.rows, c.layers, 0, 0, 0, 1, 1, 1);
		// Layers can be inserted only in a section view. The cells are 1 wide, so 0.5 is a valid
		// place and nothing but the limit can refuse the edit.
		d.Set_View_Mode(By_Row);
		if (c.what == 0)
			d.Insert_Column(0.5);
		else if (c.what == 1)
			d.Insert_Row(0.5);
		else
			d.Insert_Layer(0.5, 0.5);
		EXPECT_EQ(c.what == 0 ? d.Columns() : c.what == 1 ? d.Rows() : d.Layers(), c.expected)
		    << c.columns << " " << c.rows << " " << c.layers;
	}
}

TEST_F(GridEdit, RefusedEditsChangeNothing)
{
	// Every ordered comparison with NaN is false, so a check that merely looks for values below or
	// above the range would let it through.
	const double nan = std::numeric_limits<double>::quiet_NaN();
	struct Case
	{
		const char *name;
		std::function<void(MODEL_DOMAIN &)> edit;
	} cases[] = {
		{"column at the last line", [](MODEL_DOMAIN &d) { d.Insert_Column(30); }},
		{"column beyond the grid", [](MODEL_DOMAIN &d) { d.Insert_Column(31); }},
		{"column before the grid", [](MODEL_DOMAIN &d) { d.Insert_Column(-1); }},
		{"column at no number", [nan](MODEL_DOMAIN &d) { d.Insert_Column(nan); }},
		{"row beyond the grid", [](MODEL_DOMAIN &d) { d.Insert_Row(25); }},
		{"delete between lines", [](MODEL_DOMAIN &d) { d.Delete_Column(12); }},
		{"delete near a line", [](MODEL_DOMAIN &d) { d.Delete_Column(10.000001); }},
		{"delete the first line", [](MODEL_DOMAIN &d) { d.Delete_Column(0); }},
		{"delete the last line", [](MODEL_DOMAIN &d) { d.Delete_Column(30); }},
		{"delete the last row line", [](MODEL_DOMAIN &d) { d.Delete_Row(20); }},
		{"layer in plan", [](MODEL_DOMAIN &d) { d.Insert_Layer(5, 3); }},
		{"layer below the bottom",
		 [](MODEL_DOMAIN &d) {
			 d.Set_View_Mode(By_Row);
			 d.Insert_Layer(5, -1);
		 }},
		{"layer at the top",
		 [](MODEL_DOMAIN &d) {
			 d.Set_View_Mode(By_Row);
			 d.Insert_Layer(5, 12);
		 }},
		{"layer beside the section",
		 [](MODEL_DOMAIN &d) {
			 // In this view the horizontal position runs along the rows, which end at 20, so 25 is
			 // outside. By_Row would accept it, since the columns reach 30.
			 d.Set_View_Mode(By_Column);
			 d.Insert_Layer(25, 3);
		 }},
		{"layer at no number",
		 [nan](MODEL_DOMAIN &d) {
			 d.Set_View_Mode(By_Row);
			 d.Insert_Layer(5, nan);
		 }},
		{"delete layer in plan", [](MODEL_DOMAIN &d) { d.Delete_Layer(5, 6); }},
		{"delete layer off its surface",
		 [](MODEL_DOMAIN &d) {
			 d.Set_View_Mode(By_Row);
			 d.Delete_Layer(5, 6.5);
		 }},
		{"delete the model bottom",
		 [](MODEL_DOMAIN &d) {
			 d.Set_View_Mode(By_Row);
			 d.Delete_Layer(5, 0);
		 }},
		{"delete the model top",
		 [](MODEL_DOMAIN &d) {
			 d.Set_View_Mode(By_Row);
			 d.Delete_Layer(5, 12);
		 }},
		{"an elevation set to what it is",
		 [](MODEL_DOMAIN &d) { d.Set_Surface_Elevation(1, 0, 0, d.Surface_Elevation(1, 0, 0)); }},
		{"an elevation beside the grid", [](MODEL_DOMAIN &d) { d.Set_Surface_Elevation(1, 3, 0, 7); }},
		{"an elevation above the top surface", [](MODEL_DOMAIN &d) { d.Set_Surface_Elevation(3, 0, 0, 7); }},
	};
	for (const Case &c : cases)
	{
		std::unique_ptr<MODEL_DOMAIN> d = Domain_With({0, 10, 20, 30}, {0, 10, 20}, {0, 6, 12});
		// Gives the domain contents that differ from a fresh one, so that a refused edit which
		// still moved or copied cells shows in the text.
		d->Cell(1, 1, 1)->Set_K_Ref(4);
		Set_Condition(d->Cell(0, 1, 0), BC_RIVER, 1);
		// Without a registered module no event is sent and no wells are asked for, and the check
		// for empty recorders would prove little.
		d->Register_Module(a);
		int told = 0;
		d->Set_Edit_Listener(this, [&told] { ++told; });
		std::string before = All_Text(*d);
		c.edit(*d);
		// Puts back the view that some edits changed, since it is part of the text. The listener
		// count is read after this, so a change of view must not count as an edit either.
		d->Set_View_Mode(By_Layer);
		EXPECT_EQ(All_Text(*d), before) << c.name;
		EXPECT_EQ(told, 0) << c.name; // nothing to save
		EXPECT_TRUE(restores.empty() && module_calls.empty() && drops.empty() && well_requests.empty()) << c.name;
	}
}

// Each edit that takes effect tells the edit listener once, whoever made it; only the
// listener's owner takes it off.
TEST_F(GridEdit, EveryEditThatTakesEffectTellsTheListenerOnce)
{
	const struct
	{
		const char *name;
		std::function<void(MODEL_DOMAIN &)> edit;
	} cases[] = {
		{"a column inserted", [](MODEL_DOMAIN &d) { d.Insert_Column(15); }},
		{"a row inserted", [](MODEL_DOMAIN &d) { d.Insert_Row(5); }},
		{"a column line deleted", [](MODEL_DOMAIN &d) { d.Delete_Column(10); }},
		{"a row line deleted", [](MODEL_DOMAIN &d) { d.Delete_Row(10); }},
		{"a layer inserted",
		 [](MODEL_DOMAIN &d) {
			 d.Set_View_Mode(By_Row);
			 d.Insert_Layer(5, 3);
		 }},
		{"a surface deleted",
		 [](MODEL_DOMAIN &d) {
			 d.Set_View_Mode(By_Row);
			 d.Delete_Layer(5, 6);
		 }},
		{"an elevation changed", [](MODEL_DOMAIN &d) { d.Set_Surface_Elevation(1, 0, 0, 7); }},
	};
	for (const auto &c : cases)
	{
		std::unique_ptr<MODEL_DOMAIN> d = Domain_With({0, 10, 20, 30}, {0, 10, 20}, {0, 6, 12});
		int told = 0;
		d->Set_Edit_Listener(this, [&told] { ++told; });
		// Another owner cannot take it off.
		d->Drop_Edit_Listener(&told);
		c.edit(*d);
		EXPECT_EQ(told, 1) << c.name;
		d->Drop_Edit_Listener(this);
		// 25 lies inside a column after each of the edits above, so this insertion takes effect
		// and would raise the count if the listener were still set.
		d->Insert_Column(25); // an edit, told to nobody now
		EXPECT_EQ(told, 1) << c.name;
	}
}

TEST_F(GridEdit, NothingRemovesTheLastColumnRowOrLayer)
{
	MODEL_DOMAIN d(1, 1, 1, 0, 0, 0, 10, 10, 6);
	d.Set_View_Mode(By_Row);
	// Both outer lines are tried, as a single column or row has no inner line to delete.
	for (double at : {0.0, 10.0})
	{
		d.Delete_Column(at);
		d.Delete_Row(at);
	}
	d.Delete_Layer(5, 0);
	d.Delete_Layer(5, 6);
	// One digit for each count, so 111 means one column, one row and one layer.
	EXPECT_EQ(d.Columns() * 100 + d.Rows() * 10 + d.Layers(), 111);
}

TEST_F(GridEdit, SectionEditsNeedTheCurrentSliceInsideTheGrid)
{
	// Deleting the last row leaves the current row beyond the grid until it is set again.
	for (int view : {By_Row, By_Column})
	{
		MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6);
		// Set while index 1 still exists. The deletions then leave one row and one column, and
		// index 1 points past both.
		d.Set_Current_Row(1);
		d.Set_Current_Column(1);
		d.Delete_Row(10);
		d.Delete_Column(10);
		d.Set_View_Mode(static_cast<uint8_t>(view));
		// Taken after the view is set, so the view need not be put back before comparing.
		std::string before = All_Text(d);
		d.Insert_Layer(5, 3);
		d.Delete_Layer(5, 6);
		EXPECT_EQ(All_Text(d), before);
		EXPECT_EQ(d.Layers(), 2);
	}
}

TEST_F(GridEdit, DeletedLineMergesTheNarrowerIntoItsNeighbour)
{
	struct Case
	{
		bool rows;
		std::vector<double> lines;
		double at;
		std::vector<double> left;
		// Ties differ by direction: of two equal columns the one with the higher index goes, of
		// two equal rows the one with the lower index.
		std::vector<int> survivors; // the old columns or rows that remain, in order
	} cases[] = {
		{false, {0, 10, 20, 30}, 10, {0, 20, 30}, {0, 2}}, // equal: the right one goes
		{false, {0, 10, 15, 20}, 10, {0, 15, 20}, {0, 2}}, // the right one is narrower
		{false, {0, 5, 15, 20}, 5, {0, 15, 20}, {1, 2}},   // the left one is narrower
		{false, {0, 10, 20, 30}, 20, {0, 10, 30}, {0, 1}}, // the last column goes
		{true, {0, 10, 20, 30}, 10, {0, 20, 30}, {1, 2}},  // equal: the lower one goes
		{true, {0, 10, 15, 20}, 10, {0, 15, 20}, {0, 2}},  // the upper one is narrower
		{true, {0, 5, 15, 20}, 5, {0, 15, 20}, {1, 2}},    // the lower one is narrower
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(Gv_Format("%s at %g", c.rows ? "rows" : "columns", c.at));
		std::vector<double> one = {0, 10};
		std::unique_ptr<MODEL_DOMAIN> d =
			c.rows ? Domain_With(one, c.lines, {0, 6, 12}) : Domain_With(c.lines, one, {0, 6, 12});
		auto cell = [&](int l, int along) { return c.rows ? d->Cell(l, 0, along) : d->Cell(l, along, 0); };
		for (int l = 0; l < 2; ++l)
			for (int i = 0; i < 3; ++i)
				cell(l, i)->Set_K_Ref(10 * l + i);
		// Surface 1 also carries the old index, which shows that the survivor keeps its own
		// elevations instead of an average. With survivors 1 and 2 the surface reads 7 and 8.
		for (int i = 0; i < 3; ++i)
			d->Set_Surface_Elevation(1, c.rows ? 0 : i, c.rows ? i : 0, 6 + i);

		if (c.rows)
			d->Delete_Row(c.at);
		else
			d->Delete_Column(c.at);

		EXPECT_EQ(c.rows ? Row_Lines(*d) : Column_Lines(*d), c.left);
		for (int i = 0; i < 2; ++i)
		{
			const int old = c.survivors[static_cast<size_t>(i)];
			for (int l = 0; l < 2; ++l)
			{
				EXPECT_EQ(cell(l, i)->K_Ref(), 10 * l + old);
				EXPECT_EQ(c.rows ? cell(l, i)->Row() : cell(l, i)->Column(), i);
			}
			EXPECT_EQ(Elevations(*d, c.rows ? 0 : i, c.rows ? i : 0), (std::vector<double>{0, 6.0 + old, 12}));
		}
		// The grid is one shorter now, and a cell asked for beyond it is null.
		EXPECT_EQ(cell(0, 2), nullptr);
	}
}

TEST_F(GridEdit, InsertedLayerCutsEveryCellAtThePickedFraction)
{
	struct Case
	{
		int view, current;
		// The picked point fixes a fraction of the layer's thickness, and each cell is cut at that
		// fraction of its own. In the second case 2 of 8 is a quarter, so a cell 6 thick is cut at
		// 1.5 and one 4 thick at 1.
		double h, z;
		// The new surface at (0, 0), (1, 0), (0, 1), (1, 1), and its index.
		std::vector<double> cut;
		// One more than the index of the layer that is split, since surface k is the top of layer
		// k - 1.
		int k;
	} cases[] = {
		{By_Row, 0, 5, 3, {3, 4, 2, 3}, 1},     // half of layer 0 at column 0, row 0
		{By_Row, 0, 15, 2, {1.5, 2, 1, 1.5}, 1}, // a quarter of layer 0 (0-8) at column 1
		{By_Column, 1, 15, 9, {9, 10, 8, 9}, 2}, // half of layer 1 at column 1, row 1
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(Gv_Format("view %d at %g %g", c.view, c.h, c.z));
		module_calls.clear();
		MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6); // surfaces 0, 6, 12
		d.Set_Surface_Elevation(1, 1, 0, 8);      // layer 0 thicker here
		d.Set_Surface_Elevation(1, 0, 1, 4);      // and thinner here
		for (int col = 0; col < 2; ++col)
			for (int r = 0; r < 2; ++r)
			{
				CELL *low = d.Cell(0, col, r), *high = d.Cell(1, col, r);
				low->Set_K_Ref(7);
				low->Set_R_Ref(5);
				low->Set_E_Ref(6);
				high->Set_K_Ref(9);
				high->Set_R_Ref(3);
				high->Set_E_Ref(4);
			}
		d.Register_Module(a);
		d.Register_Module(b);
		d.Set_View_Mode(static_cast<uint8_t>(c.view));
		// Both are set, but only the one that belongs to the view picks the slice; the last case
		// needs column 1.
		d.Set_Current_Row(c.current);
		d.Set_Current_Column(c.current);

		d.Insert_Layer(c.h, c.z);

		ASSERT_EQ(d.Layers(), 3);
		const int at[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
		for (int p = 0; p < 4; ++p)
		{
			// The old surfaces at this corner, with the cut put in at its index: in the second
			// case column 1, row 0 goes from 0, 8, 12 to 0, 2, 8, 12.
			std::vector<double> before = {0, p == 1 ? 8.0 : p == 2 ? 4.0 : 6.0, 12};
			before.insert(before.begin() + c.k, c.cut[static_cast<size_t>(p)]);
			EXPECT_EQ(Elevations(d, at[p][0], at[p][1]), before) << p;
		}
		// The split layer's lower part is new: its copies get recharge and ET zone 1.
		const int split = c.k - 1;
		for (int l = 0; l < 3; ++l)
		{
			// Both halves map to the layer that was split and the layers above move up by one:
			// with split 0, new layers 0, 1, 2 come from 0, 0, 1.
			const int old = l <= split ? l : l - 1;
			const CELL *cell = d.Cell(l, 1, 1);
			EXPECT_EQ(cell->Layer(), l);
			EXPECT_EQ(cell->K_Ref(), old == 0 ? 7 : 9) << l;
			EXPECT_EQ(cell->R_Ref(), l == split ? 1 : (old == 0 ? 5 : 3)) << l;
			EXPECT_EQ(cell->E_Ref(), l == split ? 1 : (old == 0 ? 6 : 4)) << l;
		}
		// One event per module, in the order in which they were registered.
		ASSERT_EQ(module_calls.size(), 2u);
		EXPECT_EQ(module_calls[0].module, a);
		EXPECT_EQ(module_calls[1].module, b);
		for (const MODULE_CALL &call : module_calls)
		{
			// The number is written out so that a change of the constant fails here. That one
			// value was recorded shows it is also LAYER_INSERTED.
			EXPECT_EQ(call.event, 23425);
			EXPECT_EQ(call.data, std::vector<int>{c.k});
		}
	}
}

TEST_F(GridEdit, DeletedSurfaceRemovesTheThinnerLayer)
{
	struct Case
	{
		const char *name;
		std::vector<double> surfaces;
		double z;
		std::vector<double> left;
		std::vector<int> survivors; // old layers that remain, bottom first
		// Only a removed top layer hands its zones down. In the last case the removed middle
		// layer's zone 11 is lost and the bottom keeps 10.
		std::vector<int> recharge;  // recharge zones of the layers that remain
		// The first value is the index of the deleted surface, 1 in each case. The second is 1
		// when the layer below it went and 0 when the layer above did.
		std::vector<int> event;
	} cases[] = {
		// The 2 m top layer over a 5 m layer goes, and hands its zones to the new top.
		{"thin top", {0, 5, 7}, 5, {0, 7}, {0}, {11}, {1, 0}},
		{"equal", {0, 5, 10}, 5, {0, 10}, {1}, {11}, {1, 1}},
		{"thin bottom", {0, 2, 12, 18}, 2, {0, 12, 18}, {1, 2}, {11, 12}, {1, 1}},
		{"thin middle over the bottom", {0, 6, 8, 18}, 6, {0, 8, 18}, {0, 2}, {10, 12}, {1, 0}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		module_calls.clear();
		std::unique_ptr<MODEL_DOMAIN> d = Domain_With({0, 10, 20}, {0, 10}, c.surfaces);
		const int layers = d->Layers();
		for (int l = 0; l < layers; ++l)
			for (int col = 0; col < 2; ++col)
			{
				d->Cell(l, col, 0)->Set_K_Ref(l);
				d->Cell(l, col, 0)->Set_R_Ref(static_cast<int16_t>(10 + l));
				d->Cell(l, col, 0)->Set_E_Ref(static_cast<int16_t>(20 + l));
			}
		d->Register_Module(a);
		d->Set_View_Mode(By_Row);

		d->Delete_Layer(15, c.z);

		ASSERT_EQ(d->Layers(), layers - 1);
		EXPECT_EQ(Elevations(*d, 1, 0), c.left);
		for (int l = 0; l < layers - 1; ++l)
		{
			const CELL *cell = d->Cell(l, 1, 0);
			EXPECT_EQ(cell->Layer(), l);
			EXPECT_EQ(cell->K_Ref(), c.survivors[static_cast<size_t>(l)]);
			EXPECT_EQ(cell->R_Ref(), c.recharge[static_cast<size_t>(l)]);
			// ET zones were set 10 above the recharge zones, so this holds only if both kinds move
			// together.
			EXPECT_EQ(cell->E_Ref(), c.recharge[static_cast<size_t>(l)] + 10);
		}
		ASSERT_EQ(module_calls.size(), 1u);
		EXPECT_EQ(module_calls[0].event, 23426);
		EXPECT_EQ(module_calls[0].data, c.event);
	}
}

TEST_F(GridEdit, SplitConditionsReachTheRestoreRoutineOfTheirKind)
{
	struct Case
	{
		int type; // 4: a wall alone
		const char *routine;
		// Whether the cell after the split one has a condition of the same type. If not, the
		// routine must get null instead of that cell.
		bool beyond_same;
	} cases[] = {
		{BC_RIVER, "river insert", true},   {BC_GENERAL_HEAD, "ghb insert", true}, {BC_DRAIN, "drain insert", false},
		{BC_CONSTANT_HEAD, nullptr, true}, {BC_TIME_ONLY, nullptr, true},        {BC_WALL_RECORD, nullptr, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.type);
		restores.clear();
		std::unique_ptr<MODEL_DOMAIN> d = Domain_With({0, 10, 20, 30}, {0, 10}, {0, 6, 12});
		if (c.type == BC_WALL_RECORD)
			d->Cell(0, 1, 0)->bc.Set_Wall(new WALL_RECORD(0, 1, WALL_NEXT_COLUMN, 0.5, 0.01));
		else
		{
			Set_Condition(d->Cell(0, 1, 0), c.type, 2);
			// One period here against two in the split cell, so the recorded count tells which
			// condition was passed.
			Set_Condition(d->Cell(0, 2, 0), c.beyond_same ? c.type : BC_CONSTANT_HEAD, 1);
		}

		d->Insert_Column(15);

		if (!c.routine)
		{
			// These kinds are copied into both halves but have no restore routine to call.
			EXPECT_TRUE(restores.empty());
			if (c.type == BC_WALL_RECORD)
			{
				EXPECT_TRUE(d->Cell(0, 1, 0)->bc.Wall() && d->Cell(0, 2, 0)->bc.Wall());
			}
			continue;
		}
		ASSERT_EQ(restores.size(), 1u);
		const RESTORE_CALL &r = restores[0];
		EXPECT_EQ(r.kind, c.routine);
		EXPECT_EQ(r.old_coordinate, 10);
		EXPECT_EQ(r.type, c.type);
		EXPECT_EQ(r.periods, 2);
		EXPECT_EQ(std::vector<double>({r.low, r.middle, r.high}), (std::vector<double>{10, 15, 20}));
		EXPECT_EQ(r.lower, &d->Cell(0, 1, 0)->bc);
		EXPECT_EQ(r.upper, &d->Cell(0, 2, 0)->bc);
		// The cell beyond was column 2 before the insertion and is column 3 now.
		EXPECT_EQ(r.beyond, c.beyond_same ? &d->Cell(0, 3, 0)->bc : nullptr);
		EXPECT_EQ(d->Cell(0, 2, 0)->bc.type, c.type);
	}
}

TEST_F(GridEdit, RowAndLayerSplitsHandTheirBoundsToTheRestore)
{
	// A row split at the last row has nothing beyond it.
	std::unique_ptr<MODEL_DOMAIN> d = Domain_With({0, 10}, {0, 10, 20}, {0, 6, 12});
	Set_Condition(d->Cell(1, 0, 1), BC_DRAIN, 1);
	d->Insert_Row(12);
	ASSERT_EQ(restores.size(), 1u);
	// A copy, because restores is cleared below and r is used again for the layer split.
	RESTORE_CALL r = restores[0];
	EXPECT_EQ(r.kind, "drain insert");
	EXPECT_EQ(std::vector<double>({r.old_coordinate, r.low, r.middle, r.high}), (std::vector<double>{10, 10, 12, 20}));
	EXPECT_EQ(r.lower, &d->Cell(1, 0, 1)->bc);
	EXPECT_EQ(r.upper, &d->Cell(1, 0, 2)->bc);
	EXPECT_EQ(r.beyond, nullptr);

	// A layer split: the old top, then the surfaces around the new one at that cell.
	restores.clear();
	MODEL_DOMAIN layers(2, 1, 2, 0, 0, 0, 10, 10, 6);
	layers.Set_Surface_Elevation(1, 1, 0, 8);
	Set_Condition(layers.Cell(0, 1, 0), BC_RIVER, 1);
	// Gives the split cell a neighbour of the same type above it, which becomes layer 2. It is not
	// split itself, so a single call is expected.
	Set_Condition(layers.Cell(1, 1, 0), BC_RIVER, 1);
	layers.Set_View_Mode(By_Row);
	layers.Insert_Layer(5, 3);
	ASSERT_EQ(restores.size(), 1u);
	r = restores[0];
	EXPECT_EQ(r.kind, "river insert");
	// The pick at column 0 is 3 of 6, one half. At column 1 the layer is 8 thick, so the new
	// surface there is 4, between 0 and the old top 8.
	EXPECT_EQ(std::vector<double>({r.old_coordinate, r.low, r.middle, r.high}), (std::vector<double>{8, 0, 4, 8}));
	EXPECT_EQ(r.lower, &layers.Cell(0, 1, 0)->bc);
	EXPECT_EQ(r.upper, &layers.Cell(1, 1, 0)->bc);
	EXPECT_EQ(r.beyond, &layers.Cell(2, 1, 0)->bc);
}

TEST_F(GridEdit, MergedConditionsReachTheRestoreOnDelete)
{
	struct Case
	{
		const char *name;
		int what; // 0 column, 1 row, 2 layer
		std::vector<double> lines;
		double at;
		int removed;                   // the column, row or layer that holds the condition and goes
		// If the upper part goes, the merged cell spans low to middle and high is the next line
		// beyond; if the lower part goes, it spans middle to high and low is the line before. A
		// line that does not exist is passed as 0: the last column gives 10, 25, 0.
		std::vector<double> arguments; // old coordinate, low, middle, high
		bool merged_below;             // the merged cell is passed as the lower cell, else as the upper
	} cases[] = {
		{"right column", 0, {0, 10, 15, 20}, 10, 1, {10, 0, 15, 20}, true},
		{"left column", 0, {0, 5, 15, 20}, 5, 0, {5, 0, 0, 15}, false},
		{"last column", 0, {0, 10, 20, 25}, 20, 2, {20, 10, 25, 0}, true},
		{"lower row", 1, {0, 10, 20, 30}, 10, 0, {10, 0, 0, 20}, false},
		{"thin top layer", 2, {0, 5, 7}, 5, 1, {5, 0, 7, 0}, true},
		{"lower layer", 2, {0, 5, 10, 15}, 10, 1, {10, 0, 5, 15}, false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		restores.clear();
		std::vector<double> one = {0, 10}, layer = {0, 6};
		std::unique_ptr<MODEL_DOMAIN> d = c.what == 0   ? Domain_With(c.lines, one, layer)
		                                  : c.what == 1 ? Domain_With(one, c.lines, layer)
		                                                : Domain_With(one, one, c.lines);
		CELL *holder = c.what == 0 ? d->Cell(0, c.removed, 0) : c.what == 1 ? d->Cell(0, 0, c.removed) : d->Cell(c.removed, 0, 0);
		Set_Condition(holder, BC_GENERAL_HEAD, 3);
		d->Set_View_Mode(By_Row);
		if (c.what == 0)
			d->Delete_Column(c.at);
		else if (c.what == 1)
			d->Delete_Row(c.at);
		else
			d->Delete_Layer(5, c.at);

		ASSERT_EQ(restores.size(), 1u);
		const RESTORE_CALL &r = restores[0];
		EXPECT_EQ(r.kind, "ghb delete");
		EXPECT_EQ(r.type, BC_GENERAL_HEAD);
		EXPECT_EQ(r.periods, 3);
		EXPECT_EQ(std::vector<double>({r.old_coordinate, r.low, r.middle, r.high}), c.arguments);
		// A merged cell below the removed one keeps its index; one above moves down into the
		// removed index. Removing column 2 leaves the merged cell at 1, removing column 0 leaves
		// it at 0.
		int merged = c.merged_below ? c.removed - 1 : c.removed;
		CELL *cell = c.what == 0 ? d->Cell(0, merged, 0) : c.what == 1 ? d->Cell(0, 0, merged) : d->Cell(merged, 0, 0);
		EXPECT_EQ(r.lower, c.merged_below ? &cell->bc : nullptr);
		EXPECT_EQ(r.upper, c.merged_below ? nullptr : &cell->bc);
		EXPECT_EQ(r.beyond, nullptr);
	}
}

TEST_F(GridEdit, RemovedPointSourceMovesIntoAMergedCellWithoutOne)
{
	for (bool merged_has_one : {false, true})
	{
		std::unique_ptr<MODEL_DOMAIN> d = Domain_With({0, 10, 15, 20}, {0, 10}, {0, 6});
		Set_Point_Source(d->Cell(0, 1, 0), 7);
		if (merged_has_one)
			Set_Point_Source(d->Cell(0, 0, 0), 3);
		d->Delete_Column(10);
		EXPECT_EQ(Point_Source(d->Cell(0, 0, 0)), merged_has_one ? 3 : 7);
		// This is the old third column moved down, which never had a source.
		EXPECT_EQ(Point_Source(d->Cell(0, 1, 0)), -1);
	}
	// Layers alike: the lower of two equal layers goes into the one above.
	MODEL_DOMAIN layers(1, 1, 2, 0, 0, 0, 10, 10, 5);
	Set_Point_Source(layers.Cell(0, 0, 0), 9);
	layers.Set_View_Mode(By_Column);
	layers.Delete_Layer(5, 5);
	// The upper layer has become layer 0 and took over the source, so the same indices now name a
	// different cell's contents.
	EXPECT_EQ(Point_Source(layers.Cell(0, 0, 0)), 9);
}

TEST_F(GridEdit, SplitCellsHaveTheirPointSourcesCheckedAgainstTheWells)
{
	struct Case
	{
		const char *name;
		bool registered, service, reachable;
		int drops;
	} cases[] = {
		{"wells reached", true, true, true, 4},
		{"no registered module", false, true, true, 0},
		{"no wells service", true, false, true, 0},
		{"wells out of reach", true, true, false, 0},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		drops.clear();
		well_requests.clear();
		well_lists.clear();
		well_lists_deleted = 0;
		wells_reachable = c.reachable;
		// A null service must be accepted and treated like wells that cannot be reached.
		Grid_Edit_Services().update_well_cells = c.service ? Record_Wells : nullptr;
		std::unique_ptr<MODEL_DOMAIN> d = Domain_With({0, 10, 20}, {0, 10}, {0, 6, 12});
		Set_Point_Source(d->Cell(1, 0, 0), 2);
		if (c.registered)
		{
			// b goes first so that the request can be seen to use the first registered module,
			// whichever that is.
			d->Register_Module(b);
			d->Register_Module(a);
		}

		d->Insert_Column(5);

		// Without the wells a source could be dropped from a well's cell: both halves keep theirs.
		EXPECT_EQ(Point_Source(d->Cell(1, 0, 0)), 2);
		EXPECT_EQ(Point_Source(d->Cell(1, 1, 0)), 2);
		ASSERT_EQ(static_cast<int>(drops.size()), c.drops);
		if (c.drops)
		{
			// Both halves of the split column in every layer, with the wells' list.
			std::vector<std::vector<int>> cells;
			for (const DROP_CALL &drop : drops)
			{
				cells.push_back({drop.layer, drop.column, drop.row});
				EXPECT_EQ(drop.wells, well_lists[0]);
			}
			// Two layers times two halves make four calls, the new half before the old one in each
			// layer. Layer 0 is included although it has no source.
			EXPECT_EQ(cells, (std::vector<std::vector<int>>{{0, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}}));
		}
		EXPECT_EQ(well_requests, c.registered && c.service ? std::vector<MODULE *>{b} : std::vector<MODULE *>{});
		// Holds when no list was handed out as well, with zero on both sides.
		EXPECT_EQ(well_lists_deleted, static_cast<int>(well_lists.size()));
	}
}

TEST_F(GridEdit, InsertThenDeleteGivesTheModelBack)
{
	std::unique_ptr<MODEL_DOMAIN> d = Domain_With({0, 10, 20, 30}, {0, 10, 20}, {0, 6, 12});
	for (int l = 0; l < 2; ++l)
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 2; ++r)
			{
				CELL *cell = d->Cell(l, c, r);
				cell->Set_K_Ref(100 * l + 10 * c + r);
				cell->Set_R_Ref(static_cast<int16_t>(2 + c));
				cell->Set_Active((l + c + r) % 3 != 0);
				// The index starts at l + 1, so the model bottom stays at 0. Steps of 0.25 and 0.5
				// are exact in binary, so rounding cannot make the texts differ.
				d->Set_Surface_Elevation(l + 1, c, r, 6 * (l + 1) + 0.25 * c - 0.5 * r);
			}
	Set_Condition(d->Cell(1, 1, 0), BC_RIVER, 2);
	Set_Condition(d->Cell(0, 2, 1), BC_DRAIN, 1);
	const std::string before = All_Text(*d);
	d->Set_View_Mode(By_Row);

	d->Insert_Column(15);
	// The two halves are equal, so the right copy goes and the old column gets its full width
	// back.
	d->Delete_Column(15);
	d->Insert_Row(5);
	d->Delete_Row(5);
	d->Insert_Layer(5, 9); // half way up layer 1 at column 0
	// The halves are equal here too, so the lower one goes. That is the part that was given
	// recharge and ET zone 1, and the zones set above survive in the upper one.
	d->Delete_Layer(5, 9);

	d->Set_View_Mode(By_Layer);
	EXPECT_EQ(All_Text(*d), before);
}

} // namespace
