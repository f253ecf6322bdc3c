/*
 * Runs four list packages on one state machine, where a constant KIND record supplies what differs
 * between them: value count, condition, ranges and texts. The constructor lays out two header
 * states, the counter, the record states and an end state. The counter calls Save_List for a group
 * once its records are read; Save_List finds the stress period and the cell, gives the cell the
 * package's condition and adds a period. Has_Period and Add_Period switch on the same condition,
 * so the list searched is the list added to.
 */
#include "import/fsm_ghb.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/valrange.h"

namespace {

const char *const MODULE_NAME = "fsm_ghb";

void Trace(const std::string &text, int line)
{
	Trace_Log(text.c_str(), MODULE_NAME, line);
}

// A reader keeps a reference to its KIND, not a copy, so these records need static storage.
// RANGE_KINDS in a place means no range is checked there.
const BOUNDARY_FSM::KIND GHB = {"<<GHB>>", "GHB_FSM", "GHB_COUNTER", 2, BC_GENERAL_HEAD, "Error reading .GHB file", 1,
	{LEVEL_RANGE, CONDUCTANCE_RANGE, RANGE_KINDS}};
const BOUNDARY_FSM::KIND RVR = {"<<RVR>", "RVR_FSM", "RVR_COUNTER", 3, BC_RIVER, "Error reading .RVR file", 0,
	{LEVEL_RANGE, CONDUCTANCE_RANGE, LEVEL_RANGE}};
const BOUNDARY_FSM::KIND DRN = {"<<DRN>>", "DRN_FSM", "DRN_COUNTER", 2, BC_DRAIN, "Error reading .DRN file", 0,
	{LEVEL_RANGE, CONDUCTANCE_RANGE, RANGE_KINDS}};
// The end head is read to tell whether the head changes within the period.
const BOUNDARY_FSM::KIND CH = {"<<CH>>", "CH_FSM", "CH_COUNTER", 2, BC_CONSTANT_HEAD, "Error reading .CH file", 0,
	{LEVEL_RANGE, RANGE_KINDS, RANGE_KINDS}};

} // namespace

BOUNDARY_FSM::BOUNDARY_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_, DLLIST<STRESS_PERIOD> *periods_,
                           const KIND &kind_)
	: LIST_FSM(path, model_), periods(periods_), kind(kind_)
{
	Trace(std::string(" ") + kind.tag + " " + kind.name, __LINE__);
	Add_State(new READ_RECORD_INT(1, 2, &header, 10));
	Add_State(new READ_RECORD_INT(2, 3, &header, 10));
	// The counter needs its exit before the record states exist, so it is worked out here: first
	// record state 4, three cell fields, the values and the store step. A river, with 3 values,
	// gives 4 + 3 + 3 + 1 = 11.
	const int exit = 4 + 3 + kind.values + 1;
	std::string label = std::string(" ") + kind.tag + " " + kind.counter;
	Add_State(new LIST_COUNTER(3, 4, exit, this, kind.error_text, 1, kind.trace_every_count ? label.c_str() : nullptr));
	const int after = Add_Record_States(4, 3, kind.values, 3);
	GV_ASSERT(after == exit);
	Add_State(new FSM_STATE(exit, -1));
	Trace(std::string(" ") + kind.tag + " " + kind.name + " done.", __LINE__);
}

const VALUE_RANGE *BOUNDARY_FSM::Range(int state) const
{
	// States 7 onwards read the values after the cell.
	const int value = state - 7;
	// For a river, states 7 to 9 give values 0 to 2; state 10, the store step, gives 3 and has no
	// range.
	if (value < 0 || value >= kind.values || kind.ranges[value] == RANGE_KINDS)
		return nullptr;
	return &Value_Range(kind.ranges[value]);
}

void BOUNDARY_FSM::Add_Period(CELL *cell, const STRESS_PERIOD &period, const LIST_RECORD &r) const
{
	const double start = period.Start(), stop = period.Stop();
	const double *v = r.values;
	switch (kind.condition)
	{
	case BC_GENERAL_HEAD:
		cell->bc.GHB_List()->Add(new GHB_PERIOD(start, stop, v[0], v[1]));
		break;
	case BC_RIVER:
		// The record holds stage, conductance, bottom, but the period takes the bottom before the
		// conductance, hence v[2] ahead of v[1].
		cell->bc.River_List()->Add(new RIVER_PERIOD(start, stop, v[0], v[2], v[1]));
		break;
	case BC_DRAIN:
		cell->bc.Drain_List()->Add(new DRAIN_PERIOD(start, stop, v[0], v[1]));
		break;
	default:
		cell->bc.CH_List()->Add(new CH_PERIOD(start, stop, v[0]));
		break;
	}
}

namespace {

template <class LIST> int Has_Times(LIST *list, const STRESS_PERIOD &period)
{
	// Times are compared exactly, without a tolerance, because both sides come from the Start and
	// Stop of a stress period. A null list has no match.
	if (list)
		for (auto *p = list->First(); p; p = list->Next())
			if (p->Start() == period.Start() && p->Stop() == period.Stop())
				return 1;
	return 0;
}

} // namespace

int BOUNDARY_FSM::Has_Period(CELL *cell, const STRESS_PERIOD &period) const
{
	switch (kind.condition)
	{
	case BC_GENERAL_HEAD:
		return Has_Times(cell->bc.GHB_List(), period);
	case BC_RIVER:
		return Has_Times(cell->bc.River_List(), period);
	case BC_DRAIN:
		return Has_Times(cell->bc.Drain_List(), period);
	default:
		return Has_Times(cell->bc.CH_List(), period);
	}
}

void BOUNDARY_FSM::Save_List(FSM_STATE &, int group)
{
	std::string label = std::string(" ") + kind.tag + " " + kind.counter + " <Save_List>";
	Trace(label, __LINE__);
	GV_ASSERT(model != NULL);
	// Null for group 0, the call before any count line is read, and for groups past the last
	// stress period; nothing is applied then.
	STRESS_PERIOD *period = Period_Of_Group(periods, group);
	if (period)
		for (const LIST_RECORD &r : period_list)
		{
			CELL *cell = Record_Cell_Or_Note(r.fields[0], r.fields[1], r.fields[2],
			                                 Gv_Format("stress period %d: layer %d, row %d, column %d", group,
			                                           r.fields[0], r.fields[1], r.fields[2]));
			if (!cell)
				continue;
			if (cell->bc.type != kind.condition || cell->bc.List_Kind() != kind.condition)
			{
				// Counted before the type is overwritten below; a cell that had no condition is
				// not a retyping.
				if (cell->bc.type != BC_NONE)
					++retyped;
				cell->bc.type = static_cast<uint8_t>(kind.condition);
				cell->bc.Set_BC_Type(kind.condition);
			}
			else if (Has_Period(cell, *period))
				++repeated;
			if (kind.condition == BC_CONSTANT_HEAD && r.values[1] != r.values[0])
				++changing;
			// Added after the Has_Period test, which would otherwise find this record's own period
			// and count it as a repeat.
			Add_Period(cell, *period, r);
		}
	Trace(label + " done.", __LINE__);
}

GHB_FSM::GHB_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods)
	: BOUNDARY_FSM(path, model, periods, GHB)
{
}

RVR_FSM::RVR_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods)
	: BOUNDARY_FSM(path, model, periods, RVR)
{
}

DRN_FSM::DRN_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods)
	: BOUNDARY_FSM(path, model, periods, DRN)
{
}

CH_FSM::CH_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods)
	: BOUNDARY_FSM(path, model, periods, CH)
{
}
