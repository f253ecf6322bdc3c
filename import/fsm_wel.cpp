/*
 * Collects the well records of each stress period into one well per cell, then hands the wells to
 * an overlay that can write them to a file. The states read a header and then loop over the
 * periods, with Save_List called for each group of records. A map from layer, row and column finds
 * the well an earlier record made, so later records only add to its schedule. The list and the map
 * hold the wells until Give_Wells passes them on and empties both.
 */
#include "import/fsm_wel.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/unitconv.h"

#include <algorithm>

namespace {

const char *const MODULE_NAME = "fsm_wel";

void Trace(const char *text, int line)
{
	Trace_Log(text, MODULE_NAME, line);
}

// Appends zero-rate periods until the schedule holds one per stress period.
void Fill_Schedule(WELL *well, DLLIST<STRESS_PERIOD> *periods)
{
	// Starting after the periods already there makes a repeated call harmless: a full schedule
	// gets nothing more, and rates set earlier stay.
	for (int i = well->schedule.Count() + 1; i <= periods->Count(); ++i)
	{
		STRESS_PERIOD *period = periods->Go_To(i);
		well->schedule.Add(new PUMPING_PERIOD(period->Start(), period->Stop(), 0.0));
	}
}

void Add_Screen(WELL *well, double bottom, double top)
{
	WELL_SCREEN *screen = new WELL_SCREEN;
	screen->bottom = bottom;
	screen->top = top;
	well->screens.Add(screen);
}

} // namespace

WEL_FSM::WEL_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_, DLLIST<STRESS_PERIOD> *periods_, MODEL_UNITS *mu_)
	: LIST_FSM(path, model_), periods(periods_), mu(mu_)
{
	Trace(" <<WEL>> WEL_FSM", __LINE__);
	// The wells go to an overlay in the end: the list only holds them until then.
	wells.owns = 0;
	overlay.Set_Domain(model);
	Add_State(new READ_RECORD_INT(1, 2, &header, 10));
	Add_State(new READ_RECORD_INT(2, 3, &header, 10));
	Add_State(new SKIP_LINE(3, 4));
	Add_State(new LIST_COUNTER(4, 5, 10, this, "Error reading .WEL file", 1, " <<WEL>> WEL_COUNTER"));
	const int after = Add_Record_States(5, 3, 1, 4);
	// The record states must take up 5 to 9, because the counter in state 4 already names 10 as
	// the state that ends the run.
	GV_ASSERT(after == 10);
	Add_State(new FSM_STATE(10, -1));
	Trace(" <<WEL>> WEL_FSM done.", __LINE__);
}

WEL_FSM::~WEL_FSM()
{
	// Only wells that were never given to an overlay are still in the list, and since the list
	// does not own them they are deleted here.
	for (WELL *well = wells.First(); well; well = wells.Next())
		delete well;
	wells.Clear();
}

void WEL_FSM::Save_List(FSM_STATE &, int group)
{
	Trace(" <<WEL>> WEL_COUNTER <Save_List>", __LINE__);
	GV_ASSERT(periods != NULL);
	GV_ASSERT(periods->Count() > 0);
	GV_ASSERT(mu != NULL);
	UNIT_CONVERTER converter(mu);
	// How many records of the period name each cell, in the order met.
	std::vector<std::pair<const LIST_RECORD *, int>> in_cell;
	if (!period_list.empty() && group >= 1 && group <= periods->Count())
		for (const LIST_RECORD &r : period_list)
		{
			CELL *cell = Record_Cell_Or_Note(r.fields[0], r.fields[1], r.fields[2],
			                                 Gv_Format("stress period %d: layer %d, row %d, column %d", group,
			                                           r.fields[0], r.fields[1], r.fields[2]));
			if (!cell)
				continue;
			// Cells are compared by the file's own layer, row and column numbers, so that the
			// report can quote them as written.
			auto same = std::find_if(in_cell.begin(), in_cell.end(), [&](const auto &seen) {
				return seen.first->fields[0] == r.fields[0] && seen.first->fields[1] == r.fields[1] &&
				       seen.first->fields[2] == r.fields[2];
			});
			if (same == in_cell.end())
				in_cell.emplace_back(&r, 1);
			else
				++same->second;
			const double q = converter.Pumping_Rate_To_User(r.values[0]);
			// The well of the record's own cell, layer and all.
			WELL *&well = well_of_cell[{r.fields[0], r.fields[1], r.fields[2]}];
			// The map's operator[] puts in a null pointer for a cell not met before, and the
			// reference stores the new well straight into the map.
			if (!well)
			{
				CELL_BOX box = model->Cell_Box(cell);
				well = new WELL;
				well->Set_Name(Gv_Format("Well-%d", wells.Count() + 1).c_str());
				well->x = box.x + box.dx / 2.0;
				well->y = box.y + box.dy / 2.0;
				well->active = 1;
				// The well reaches from the bottom of layer 0, the lowest, to the top of the
				// highest layer in its column; only its screen is limited to the record's cell.
				if (CELL *lowest = model->Cell(0, cell->Column(), cell->Row()))
					well->bottom = model->Cell_Box(lowest).z;
				if (CELL *highest = model->Cell(model->Layers() - 1, cell->Column(), cell->Row()))
				{
					CELL_BOX b = model->Cell_Box(highest);
					well->top = b.z + b.dz;
				}
				Add_Screen(well, box.z, box.z + box.dz);
				wells.Add(well);
			}
			// All periods must exist before the rate is set: a cell first named in period 3 of 5
			// gets five zero-rate periods, and Go_To can then reach the third.
			Fill_Schedule(well, periods);
			PUMPING_PERIOD *period = well->schedule.Go_To(group);
			// Adding rather than assigning sums the records of one cell: rates of -100 and -50 in
			// the same period give -150.
			period->Set_Rate(period->Rate() + q);
		}
	for (const auto &[record, count] : in_cell)
		if (count > 1)
			shared_cells.push_back(Gv_Format("WEL package: %d records of stress period %d name layer %d, row %d, column "
			                                 "%d; the project holds them as one well of that cell pumping their sum, "
			                                 "as the engine pumps it.",
			                                 count, group, record->fields[0], record->fields[1], record->fields[2]));
	Trace(" <<WEL>> WEL_COUNTER <Save_List> done.", __LINE__);
}

void WEL_FSM::Give_Wells(WELL_OVERLAY &to)
{
	for (WELL *well = wells.First(); well; well = wells.Next())
		to.Add_Well(well);
	wells.Clear();
	// The map must go with the list, or a later record could change a well that now belongs to the
	// overlay.
	well_of_cell.clear();
}

int WEL_FSM::Save_Wells(const char *file, std::string &error)
{
	Trace(" <<WEL>> WEL_FSM <Save_Wells>", __LINE__);
	Give_Wells(overlay);
	int saved = overlay.Save_File(file);
	if (!saved)
		error = overlay.Error_Text();
	Trace(" <<WEL>> WEL_FSM <Save_Wells> done.", __LINE__);
	return saved;
}
