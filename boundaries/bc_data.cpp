/*
 * Turns the period lists of the different condition kinds into one vector of plain numbers and
 * back, so that checks and interpolation need no code for each kind. The position of a value in a
 * period is the contract between reading, writing, range checks and the layer choice of the edit
 * modules. A line assignment measures its cells with Line_Distances, then calls
 * Interpolate_Schedule with each distance and the total.
 */
#include "boundaries/bc_data.h"

#include "core/cell.h"
#include "core/cube_def.h"

#include <algorithm>
#include <cmath>

namespace {

// Only the values the kind has are filled by read; the others keep their 0.
template <class LIST, class READ> void Read_List(LIST *list, BC_SCHEDULE &schedule, READ read)
{
	for (auto *p = list->First(); p; p = list->Next())
	{
		BC_PERIOD_VALUES values;
		values.start = p->Start();
		values.stop = p->Stop();
		read(*p, values.value);
		schedule.push_back(values);
	}
}

template <class LIST, class MAKE> void Write_List(LIST *list, const BC_SCHEDULE &schedule, MAKE make)
{
	list->Clear();
	for (const BC_PERIOD_VALUES &p : schedule)
		list->Add(make(p));
}

} // namespace

// BC_EDIT_MODULE::Paint_BC_Cell has its own table with the same five colours, so a change here
// must be made there too.
int BC_Type_Colour(int type)
{
	switch (type)
	{
	case BC_CONSTANT_HEAD:
		return 4;
	case BC_RIVER:
		return 1;
	case BC_GENERAL_HEAD:
		return 2;
	case BC_DRAIN:
		return 7;
	case BC_TIME_ONLY:
		return 11;
	default:
		return 15;
	}
}

int BC_Value_Count(int type)
{
	switch (type)
	{
	case BC_CONSTANT_HEAD:
		return 1;
	case BC_RIVER:
		return 3;
	case BC_GENERAL_HEAD:
	case BC_DRAIN:
		return 2;
	default:
		return 0;
	}
}

const VALUE_RANGE &BC_Value_Range(int type, int index)
{
	// The conductance is the last value of the kinds that have one.
	int count = BC_Value_Count(type);
	// Constant head is excepted because its one value, at index 0, is also its last and would pass
	// for a conductance. For a river, index 2 gets the conductance range, 0 and 1 the level range.
	return Value_Range(type != BC_CONSTANT_HEAD && index == count - 1 ? CONDUCTANCE_RANGE : LEVEL_RANGE);
}

BC_SCHEDULE Read_Schedule(const CELL_BC &bc)
{
	// The first list found decides the kind; with none the schedule comes back empty.
	BC_SCHEDULE schedule;
	if (CH_LIST *list = bc.CH_List())
		Read_List(list, schedule, [](const CH_PERIOD &p, double *v) { v[0] = p.Head(); });
	else if (RIVER_LIST *list = bc.River_List())
		Read_List(list, schedule, [](const RIVER_PERIOD &p, double *v) {
			v[0] = p.Stage();
			v[1] = p.Bottom();
			v[2] = p.Conductance();
		});
	else if (GHB_LIST *list = bc.GHB_List())
		Read_List(list, schedule, [](const GHB_PERIOD &p, double *v) {
			v[0] = p.Head();
			v[1] = p.Conductance();
		});
	else if (DRAIN_LIST *list = bc.Drain_List())
		Read_List(list, schedule, [](const DRAIN_PERIOD &p, double *v) {
			v[0] = p.Elevation();
			v[1] = p.Conductance();
		});
	return schedule;
}

void Write_Schedule(CELL_BC &bc, const BC_SCHEDULE &schedule)
{
	// The cell's list, not the schedule, decides the kind written, so the condition's type must be
	// set before the call.
	if (CH_LIST *list = bc.CH_List())
		Write_List(list, schedule, [](const BC_PERIOD_VALUES &p) { return new CH_PERIOD(p.start, p.stop, p.value[0]); });
	else if (RIVER_LIST *list = bc.River_List())
		Write_List(list, schedule, [](const BC_PERIOD_VALUES &p) {
			return new RIVER_PERIOD(p.start, p.stop, p.value[0], p.value[1], p.value[2]);
		});
	else if (GHB_LIST *list = bc.GHB_List())
		Write_List(list, schedule,
			[](const BC_PERIOD_VALUES &p) { return new GHB_PERIOD(p.start, p.stop, p.value[0], p.value[1]); });
	else if (DRAIN_LIST *list = bc.Drain_List())
		Write_List(list, schedule,
			[](const BC_PERIOD_VALUES &p) { return new DRAIN_PERIOD(p.start, p.stop, p.value[0], p.value[1]); });
}

// An empty schedule is valid.
int Schedule_Valid(int type, const BC_SCHEDULE &schedule)
{
	const int count = BC_Value_Count(type);
	const BC_PERIOD_VALUES *before = nullptr;
	for (const BC_PERIOD_VALUES &p : schedule)
	{
		const VALUE_RANGE &times = Value_Range(SCHEDULE_TIME_RANGE);
		// Written as a negated comparison, the first test also refuses times that are not numbers.
		// Periods must join exactly: 0 to 30 then 30 to 60 passes, 0 to 30 then 31 to 60 fails.
		if (!(p.stop > p.start) || !times.Holds(p.start) || !times.Holds(p.stop) ||
			(before && p.start != before->stop))
			return 0;
		for (int i = 0; i < count; ++i)
			if (!BC_Value_Range(type, i).Holds(p.value[i]))
				return 0;
		before = &p;
	}
	return 1;
}

CELL *Find_Layer_At_Elevation(MODEL_DOMAIN *domain, CELL *cell, double z)
{
	if (!domain || !cell)
		return cell;
	// Layer 0 is the lowest. With three layers of 10 from elevation 0, z = 25 gives layer 2, z =
	// 20 gives layer 1, z = 35 gives layer 2 and z = -5 falls through to layer 0.
	for (int k = domain->Layers() - 1; k >= 0; --k)
	{
		CELL *at = domain->Cell(k, cell->Column(), cell->Row());
		if (!at)
			continue;
		CELL_BOX box = domain->Cell_Box(at);
		if (z > box.z + box.dz)
			return at;
		if (z <= box.z)
			continue;
		return at;
	}
	CELL *bottom = domain->Cell(0, cell->Column(), cell->Row());
	return bottom ? bottom : cell;
}

double Point_Distance(double x1, double y1, double x2, double y2)
{
	return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double Interpolate_Linear(double d, double total, double a, double b)
{
	// A line within one cell has no length: its cells take the start values.
	if (total == 0.0)
		return a;
	return a + (b - a) * (d / total);
}

// Distances run from centre to centre in plan. Three cells in a row, 10 wide, give 0, 10, 20 and a
// total of 20. Without a domain the result is empty.
std::vector<double> Line_Distances(MODEL_DOMAIN *domain, DLLIST<CELL> &cells, double &total)
{
	std::vector<double> distances;
	total = 0.0;
	double x = 0.0, y = 0.0;
	for (CELL *cell = cells.First(); cell && domain; cell = cells.Next())
	{
		CELL_BOX box = domain->Cell_Box(cell);
		double cx = box.x + box.dx / 2, cy = box.y + box.dy / 2;
		if (!distances.empty())
			total += Point_Distance(x, y, cx, cy);
		distances.push_back(total);
		x = cx, y = cy;
	}
	return distances;
}

BC_SCHEDULE Interpolate_Schedule(const BC_SCHEDULE &start, const BC_SCHEDULE &end, int values, double d,
	double total)
{
	BC_SCHEDULE schedule;
	size_t n = std::min(start.size(), end.size());
	for (size_t i = 0; i < n; ++i)
	{
		// Starting from the end point's period brings its times along; the loop then overwrites
		// the values.
		BC_PERIOD_VALUES p = end[i];
		for (int v = 0; v < values && v < BC_MAX_VALUES; ++v)
			p.value[v] = Interpolate_Linear(d, total, start[i].value[v], end[i].value[v]);
		schedule.push_back(p);
	}
	return schedule;
}
