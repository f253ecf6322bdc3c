#include "import/fsm_wal.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/tracelog.h"

#include <cstdlib>

namespace {

const char *const MODULE_NAME = "fsm_wal";

void Trace(const char *text, int line)
{
	Trace_Log(text, MODULE_NAME, line);
}

// The side of the first cell that faces the second: same row, east or west; same
// column, north (a smaller row number) or south.
int Side_Of(int row1, int column1, int row2, int column2)
{
	if (row1 == row2)
		return column2 > column1 ? WALL_NEXT_COLUMN : WALL_PREVIOUS_COLUMN;
	return row2 < row1 ? WALL_NEXT_ROW : WALL_PREVIOUS_ROW;
}

bool Neighbours(int row1, int column1, int row2, int column2)
{
	return (row1 == row2 && std::abs(column2 - column1) == 1) || (column1 == column2 && std::abs(row2 - row1) == 1);
}

} // namespace

WAL_FSM::WAL_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_, const std::vector<int> *layer_types_,
                 MODEL_UNITS *units)
	: LIST_FSM(path, model_), layer_types(layer_types_), converter(units)
{
	Trace(" <<WAL>> WAL_FSM", __LINE__);
	Add_State(new READ_RECORD_INT(1, 2, &barriers, 10));
	Add_State(new SKIP_LINE(2, 5));
	Add_State(new BRANCH_EOF(3, 5, 4));
	Add_State(new FSM_STATE(4, -1));
	// As the engine reads a layer's count: a negative one sets no barriers.
	Add_State(new LIST_COUNTER(5, 6, 4, this, "Error reading .HFB file", 0));
	const int after = Add_Record_States(6, 4, 1, 5);
	GV_ASSERT(after == 12);
	Trace(" <<WAL>> WAL_FSM done.", __LINE__);
}

void WAL_FSM::Save_List(FSM_STATE &state, int group)
{
	Trace(" <<WAL>> WAL_COUNTER <Save_List>", __LINE__);
	GV_ASSERT(model != NULL);
	int barrier = 0;
	for (const LIST_RECORD &r : period_list)
	{
		++barrier;
		const int row1 = r.fields[0], column1 = r.fields[1], row2 = r.fields[2], column2 = r.fields[3];
		if (!Neighbours(row1, column1, row2, column2))
			state.Raise(30, Gv_Format("Barrier %d of layer %d lies between row %d, column %d and row %d, column %d, "
			                          "which are not neighbouring cells",
			                          barrier, group, row1, column1, row2, column2));
		// Both cells must be in the grid. The engine reads a group for each layer of the
		// grid only: the groups after them are not the data set's.
		CELL *cell = nullptr;
		if (group >= 1 && Record_Cell(group, row2, column2))
			cell = Record_Cell(group, row1, column1);
		if (!cell && group >= 1 && group <= model->Layers())
			Note_Outside(Gv_Format("barrier %d of layer %d, between row %d, column %d and row %d, column %d", barrier,
			                       group, row1, column1, row2, column2));
		if (!cell)
			continue;
		const double dz = model->Cell_Box(cell).dz;
		const int type =
			layer_types && group <= static_cast<int>(layer_types->size()) ? (*layer_types)[group - 1] : 0;
		double k = r.values[0] * thickness;
		if (type == 0 || type == 2)
			k = dz > 0.0 ? k / dz : 0.0;
		k = converter.Conductivity_To_User(k);
		cell->bc.Set_Wall(new WALL_RECORD(0.0, 1000.0, Side_Of(row1, column1, row2, column2), thickness, k));
	}
	Trace(" <<WAL>> WAL_COUNTER <Save_List> done.", __LINE__);
}
