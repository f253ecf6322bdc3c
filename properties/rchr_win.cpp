/*
 * Adapts recharge properties to the shared schedule windows and builds the recharge database
 * window. The read callback turns a record into a plain copy for editing, and the make callback
 * builds a new record from such a copy, so a schedule window never edits a record in place. The
 * database table works the other way: its rows hold pointers straight into the first period of the
 * records.
 */
#include "properties/rchr_win.h"

#include "core/cell.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "properties/schedrow.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace {

// Returns 0 for an entry of another type, which makes the window's constructor leave it out. The
// walk uses the property's own First and Next, so the loop body must not start another walk over
// the same property.
int Read_Recharge(PROPERTY_DEFINITION *entry, SCHEDULE_COPY &copy)
{
	RECHARGE_PROPERTY *property = dynamic_cast<RECHARGE_PROPERTY *>(entry);
	if (!property)
		return 0;
	copy.number = property->Number();
	copy.multiplier = property->_multiplier;
	copy.periods.clear();
	for (RECHARGE_PERIOD *period = property->First(); period; period = property->Next())
	{
		SCHEDULE_PERIOD shown;
		shown.start = period->Start();
		shown.stop = period->Stop();
		shown.values[0] = period->Rate();
		copy.periods.push_back(shown);
	}
	return 1;
}

PROPERTY_DEFINITION *Make_Recharge(const SCHEDULE_COPY &copy)
{
	RECHARGE_PROPERTY *property = new RECHARGE_PROPERTY;
	property->Set_Number(copy.number);
	property->_multiplier = copy.multiplier;
	for (const SCHEDULE_PERIOD &period : copy.periods)
		property->Add(new RECHARGE_PERIOD(copy.number, period.values[0], period.start, period.stop));
	return property;
}

TIME_ROW *Recharge_Row(const SCHEDULE_PERIOD *period)
{
	if (!period)
		return new RECHARGE_SCHEDULE_ROW;
	return new RECHARGE_SCHEDULE_ROW(period->start, period->stop, period->values[0]);
}

int Cell_Recharge(const CELL *cell)
{
	return cell->R_Ref();
}

void Set_Cell_Recharge(CELL *cell, int zone)
{
	// An int16_t holds up to 32767, which is also where New_Property stops adding copies.
	cell->Set_R_Ref(static_cast<int16_t>(zone));
}

} // namespace

const SCHEDULE_KIND &Recharge_Kind()
{
	// Windows keep a reference to this record, so it has to outlive them. The 1 and 0 after the
	// default help number make OK recompute multiplied rates and keep the cell window from storing
	// schedules.
	static const SCHEDULE_KIND kind = {
		1, "Recharge", 382, 118, 350, {30, 147, 260}, 80, {277, 239, 279}, {278, 240, 280}, {301, 263, 303}, 305,
		382, 93,
		{{10, "Start", "Time [%s]", 0}, {120, "Stop", "Time [%s]", 0}, {230, "Recharge", "[%s]", 1}},
		{51, 52, 54}, 50, 1, 0, Read_Recharge, Make_Recharge, Recharge_Row, Cell_Recharge, Set_Cell_Recharge, 0};
	return kind;
}

// ---------------------------------------------------------------- database

SCHEDULE_DATABASE_TABLE::SCHEDULE_DATABASE_TABLE(PROPERTY_LIST *list, int values, int width, int shrink_columns)
	: PROPERTY_TABLE(width, shrink_columns)
{
	for (PROPERTY_DEFINITION *entry = list ? list->First() : nullptr; entry; entry = list->Next())
	{
		std::vector<double *> targets;
		int number = 0;
		if (RECHARGE_PROPERTY *recharge = dynamic_cast<RECHARGE_PROPERTY *>(entry))
		{
			number = recharge->Number();
			if (RECHARGE_PERIOD *first = recharge->Period(1))
				targets = {&first->value};
		}
		else if (ET_PROPERTY *et = dynamic_cast<ET_PROPERTY *>(entry))
		{
			number = et->Number();
			if (ET_PERIOD *first = et->Period(1))
				targets = {&first->rate, &first->depth};
		}
		else
			continue;
		// One target per value column: with values at 1, an ET property keeps its rate and loses
		// its depth. A property without periods stays at no targets.
		targets.resize(targets.empty() ? 0 : static_cast<size_t>(values));
		// One value column gives a width of 60 + 90 + 10 = 160.
		PROPERTY_ROW *row = new PROPERTY_ROW(number, targets, 60 + 90 * values + 10, width - 2, shrink_columns);
		for (int i = 0; row->Field(i); ++i)
			row->Take(i, DATABASE_RATE_RANGE);
		Add(row);
	}
}

RECHARGE_PROPERTY_DATABASE_WINDOW::RECHARGE_PROPERTY_DATABASE_WINDOW(int left, int top, PROPERTY_LIST *list,
	MODULE *module_)
	: PROPERTY_DATABASE_WINDOW(module_, new SCHEDULE_DATABASE_TABLE(list, 1, 26, 12), 280, 135, 12)
{
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	Set_Heads({Gv_Format("Recharge [%s]", units ? units->Recharge_Name(-1) : "")}, {60}, "Recharge Property Database",
		"R Properties");
	// Shrink, OK, Cancel, Help on one line.
	int lefts[] = {75, 10, 140, 205};
	for (size_t i = 0; i < buttons.size() && i < 4; ++i)
		Place_Button(buttons[i], lefts[i], 110, 60);
	Place_Button(restore, 10, 110, 60);
	helpContext = 53;
	(void)left;
	(void)top;
}
