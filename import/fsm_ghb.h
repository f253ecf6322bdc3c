// The head-dependent and time-variant constant-head packages of a MODFLOW data set: the
// general-head (GHB_FSM), river (RVR_FSM), drain (DRN_FSM) and constant-head (CH_FSM)
// readers. One family: each record names a cell by layer, row and column, followed by the
// package's values; the cell takes the package's condition type (discarding periods of
// another kind) and one period per stress period that names it, with that period's times.
// Values are kept as read; records of stress periods beyond the data set's are not applied.
#pragma once

#include "core/valrange.h"
#include "import/fsm_list.h"

class BOUNDARY_FSM : public LIST_FSM
{
public:
	// What sets one package of the family apart.
	struct KIND
	{
		const char *tag;         // in the trace lines: "<<GHB>>"
		const char *name;        // the reader's name: "GHB_FSM"
		const char *counter;     // its counter's name: "GHB_COUNTER"
		int values;              // values after layer, row and column
		int condition;           // the cells' condition type
		const char *error_text;  // a promised record line missing
		int trace_every_count;   // the counter traces every execution
		RANGE_KIND ranges[3];    // each value's (RANGE_KINDS: any number)
	};

	BOUNDARY_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods, const KIND &kind);
	void Save_List(FSM_STATE &state, int group) override;
	const VALUE_RANGE *Range(int state) const override;

	DLLIST<STRESS_PERIOD> *periods;
	const KIND &kind;
	// What the cells cannot hold: records that took a cell of another condition (a cell
	// holds one), and records that named a cell again in one stress period (the cell
	// keeps the first; the engine adds them up, or takes the later constant head).
	int retyped = 0;
	int repeated = 0;
	// Constant heads whose end head differs from their start head (the start head is kept).
	int changing = 0;

private:
	// Whether the cell has a period of the kind with those times.
	int Has_Period(CELL *cell, const STRESS_PERIOD &period) const;
	// The period of the kind for one record.
	void Add_Period(CELL *cell, const STRESS_PERIOD &period, const LIST_RECORD &r) const;
};

// Head, conductance.
class GHB_FSM : public BOUNDARY_FSM
{
public:
	GHB_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods);
};

// Stage, conductance, bottom elevation.
class RVR_FSM : public BOUNDARY_FSM
{
public:
	RVR_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods);
};

// Elevation, conductance.
class DRN_FSM : public BOUNDARY_FSM
{
public:
	DRN_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods);
};

// The head at the start of the period; the end head is read, not kept. Read in fixed columns
// whatever the basic package says, as the engine reads it.
class CH_FSM : public BOUNDARY_FSM
{
public:
	CH_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods);
};
