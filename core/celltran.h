// The transport part of a cell: its source-concentration schedules and their code.
// The transport model reads and writes these; the grid core only builds, copies and
// destroys them with the cell.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"

#include <cstdint>

// One period of a concentration schedule: the concentration of the water during it.
class CONC_PERIOD : public TIME_INTERVAL
{
public:
	CONC_PERIOD() {}
	CONC_PERIOD(double start_, double stop_, double concentration_)
		: TIME_INTERVAL(start_, stop_), concentration(concentration_)
	{
	}
	~CONC_PERIOD() override {}

	double Get_Value() const { return concentration; }
	void Set_Value(double value) { concentration = value; }

private:
	double concentration = 0.0;
};

// One class per schedule kind, so that a list of one kind never holds another.
class RCH_CONC_PERIOD : public CONC_PERIOD
{
public:
	using CONC_PERIOD::CONC_PERIOD;
	~RCH_CONC_PERIOD() override {}
};

class EVT_CONC_PERIOD : public CONC_PERIOD
{
public:
	using CONC_PERIOD::CONC_PERIOD;
	~EVT_CONC_PERIOD() override {}
};

class SOURCE_CONC_PERIOD : public CONC_PERIOD
{
public:
	using CONC_PERIOD::CONC_PERIOD;
	~SOURCE_CONC_PERIOD() override {}
};

typedef DLLIST<RCH_CONC_PERIOD> RCH_CONC_LIST;
typedef DLLIST<EVT_CONC_PERIOD> EVT_CONC_LIST;
typedef DLLIST<SOURCE_CONC_PERIOD> SOURCE_CONC_LIST;

// Owns its three schedules; a missing schedule is a null list, an existing one may be empty.
class CELL_TRANSPORT_DATA
{
public:
	CELL_TRANSPORT_DATA() {}
	CELL_TRANSPORT_DATA(const CELL_TRANSPORT_DATA &other) { Copy(other); }
	CELL_TRANSPORT_DATA &operator=(const CELL_TRANSPORT_DATA &other)
	{
		Copy(other);
		return *this;
	}
	// Inline for the common cell without schedules: a model frees millions at once.
	~CELL_TRANSPORT_DATA()
	{
		if (rch_conc_list || evt_conc_list || point_source_list)
			Free_All();
	}
	void Free_All();

	// Deletes this record's schedules and deep-copies the other's, then its code.
	void Copy(const CELL_TRANSPORT_DATA &other);

	// The code last: the cell puts a zone number of its own in the padding after it.
	RCH_CONC_LIST *rch_conc_list = nullptr;
	EVT_CONC_LIST *evt_conc_list = nullptr;
	SOURCE_CONC_LIST *point_source_list = nullptr;
	int32_t code = 1;
};
