// The zones an areal package (recharge, evapotranspiration) becomes: MODFLOW gives one
// array per stress period, the project numbered zones on the top layer, each with one
// schedule period per stress period. A zone is a set of top-layer cells whose values have
// been the same in every period read so far: the first period makes a zone of each
// distinct value, numbered in the order met (column by column, each from row 1
// southwards); every later period splits the zones whose cells now differ, the cells that
// differ from a zone's first cell going to a new zone that starts as a copy of it. Zones
// are only added, never merged. Values are compared exactly.
//
// Cell list k, zone k of the property list and zone number k in the cells are one zone.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"
#include "import/fsm_mat.h"
#include "import/impdom.h"
#include "shell/prop_mod.h"

#include <functional>
#include <string>
#include <vector>

class MODEL_UNITS;

// Hears a stress period's array as the engine takes it, by its name ("RECH"; "SURF", "EVTR",
// "EXDP") and the period (from 1); null values: the period keeps the one before's.
typedef std::function<void(const char *name, int period, const REAL_MATRIX *values)> PERIOD_ARRAY_SINK;

// What the recharge and evapotranspiration readers share: the model they paint, the list
// their zones go to, the units and stress periods, and the reading of their arrays.
class AREAL_FSM : public FSM
{
public:
	// Opens the file (exception 20 when it cannot be); the model, list and units must be
	// given.
	AREAL_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, PROPERTY_LIST *list, MODEL_UNITS *m,
	          DLLIST<STRESS_PERIOD> *periods);

	int NCOL;
	int NROW;
	int row_index = 0;
	int column_index = 0;
	ARRAY_CONTROL control;

	IMPORT_MODEL_DOMAIN *model;
	PROPERTY_LIST *list; // the recharge or the evapotranspiration list
	MODEL_UNITS *m;
	DLLIST<STRESS_PERIOD> *periods;
	// Hears every period's arrays before they make the zones (set it before the run).
	PERIOD_ARRAY_SINK sink;
};

class AREAL_ZONES
{
public:
	// The most zones a cell's zone number can name.
	static const int MOST_ZONES = 32767;

	AREAL_ZONES(IMPORT_MODEL_DOMAIN *model, PROPERTY_LIST *list, DLLIST<STRESS_PERIOD> *periods);
	virtual ~AREAL_ZONES() {}

	// One step per stress period read. The first makes the zones, a later one splits them
	// and adds a period to every zone; then each zone's newest period gets its stress
	// period's times. 0, with the reason in `error`, when the zones outgrow what a cell can
	// name.
	int Save_Period(std::string &error);
	// A period that reuses the previous values: every zone gets a copy of its last period.
	void Repeat_Period();
	int Saves() const { return saves; }

protected:
	// The package's value at an array position (column, MODFLOW row index from 0) ...
	virtual bool Same_Values(int c1, int r1, int c2, int r2) const = 0;
	// ... the zone of the first period whose values are those at (c, r), 0 when none ...
	virtual int Find_Zone(int c, int r) = 0;
	// ... a new zone of one period with those values, appended to the list ...
	virtual void New_Zone(int c, int r) = 0;
	// ... a copy of zone k appended to the list, numbered by its new place ...
	virtual void Copy_Zone(int k) = 0;
	// ... one more period of zone k with the values at (c, r), times 0 ...
	virtual void Add_Period(int k, int c, int r) = 0;
	// ... one more period of zone k, a copy of its last ...
	virtual void Repeat_Last(int k) = 0;
	// ... the number of periods of zone k and the times of its newest ...
	virtual int Period_Count(int k) = 0;
	virtual void Set_Last_Times(int k, double start, double stop) = 0;
	// ... and the cell's zone number.
	virtual void Set_Zone(CELL *cell, int zone) = 0;

	// Appends a zone to the list; zone k is zones[k - 1] (the list is walked only once).
	void Append_Zone(PROPERTY_DEFINITION *zone);
	PROPERTY_DEFINITION *Zone(int k) const { return zones[static_cast<size_t>(k) - 1]; }
	int Zone_Count() const { return static_cast<int>(zones.size()); }

	IMPORT_MODEL_DOMAIN *model;
	PROPERTY_LIST *list;
	DLLIST<STRESS_PERIOD> *periods;
	int columns;
	int rows;
	std::vector<PROPERTY_DEFINITION *> zones;

private:
	int Create(std::string &error);
	int Split(std::string &error);
	void Assign_Times();
	int Row_Index(const CELL *cell) const { return rows - 1 - cell->Row(); }
	std::string Too_Many() const;

	std::vector<std::vector<CELL *>> cells; // list k - 1 holds zone k
	int saves = 0;
};

// The save step of an areal package's stress period, run from its state.
class SAVE_ZONES_STATE : public FSM_STATE
{
public:
	using FSM_STATE::FSM_STATE;

protected:
	// Fails the run when the first period reuses an earlier period's values (its flag
	// negative): "<flag> = <value> in the first stress period: there is no <what> to reuse".
	void Refuse_First_Reuse(const AREAL_ZONES &zones, const char *flag, int value, const char *what);
	// Makes or splits the zones by the period's values; when they outgrow what a cell can
	// name, fails the run with the reason.
	void Save_Period(AREAL_ZONES &zones);
};

// The zones' schedules of one property kind (RECHARGE_PROPERTY, ET_PROPERTY): everything
// but the values.
template <class SCHEDULE, class PERIOD> class SCHEDULE_ZONES : public AREAL_ZONES
{
public:
	using AREAL_ZONES::AREAL_ZONES;

protected:
	SCHEDULE *Schedule(int k) const { return static_cast<SCHEDULE *>(Zone(k)); }
	// A new zone numbered by its place, holding the period.
	void Append_Schedule(PERIOD *period)
	{
		SCHEDULE *zone = new SCHEDULE;
		zone->Set_Number(Zone_Count() + 1);
		zone->_multiplier = 1.0;
		zone->Add(period);
		Append_Zone(zone);
	}
	void Copy_Zone(int k) override
	{
		SCHEDULE *copy = new SCHEDULE(*Schedule(k));
		copy->Set_Number(Zone_Count() + 1);
		Append_Zone(copy);
	}
	void Repeat_Last(int k) override
	{
		SCHEDULE *zone = Schedule(k);
		zone->Go_Last();
		if (PERIOD *last = zone->Current())
			zone->Add(new PERIOD(*last));
	}
	int Period_Count(int k) override { return Schedule(k)->Count(); }
	void Set_Last_Times(int k, double start, double stop) override
	{
		SCHEDULE *zone = Schedule(k);
		zone->Go_Last();
		zone->Current()->Set_Start(start).Set_Stop(stop);
	}
};
