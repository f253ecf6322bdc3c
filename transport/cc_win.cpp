/*
 * Fits the general schedule windows to constant concentrations. The table in
 * Constant_Concentration_Kind hands them the layout and the functions above it: one copies a
 * property into a plain schedule, another builds a new property from such a copy, and the rest
 * make rows and read or set a cell's number.
 */
#include "transport/cc_win.h"

#include "core/cell.h"
#include "kit/uiw_frame.h"
#include "properties/propdef.h"
#include "properties/schedrow.h"

namespace {

int Read_Conc(PROPERTY_DEFINITION *entry, SCHEDULE_COPY &copy)
{
	// An entry of another type, or a null one, answers 0 and leaves the copy untouched.
	CONST_CONC_PROPERTY *property = dynamic_cast<CONST_CONC_PROPERTY *>(entry);
	if (!property)
		return 0;
	copy.number = property->Number();
	copy.multiplier = property->_multiplier;
	// A copy used before would otherwise keep its old periods ahead of these.
	copy.periods.clear();
	for (CONST_CONC_PERIOD *period = property->First(); period; period = property->Next())
	{
		SCHEDULE_PERIOD shown;
		shown.start = period->Start();
		shown.stop = period->Stop();
		shown.values[0] = period->Concentration();
		copy.periods.push_back(shown);
	}
	return 1;
}

PROPERTY_DEFINITION *Make_Conc(const SCHEDULE_COPY &copy)
{
	CONST_CONC_PROPERTY *property = new CONST_CONC_PROPERTY;
	property->Set_Number(copy.number);
	property->_multiplier = copy.multiplier;
	// The period takes the concentration before start and stop, whereas the row in Conc_Row takes
	// it last.
	for (const SCHEDULE_PERIOD &period : copy.periods)
		property->Add(new CONST_CONC_PERIOD(copy.number, period.values[0], period.start, period.stop));
	return property;
}

TIME_ROW *Conc_Row(const SCHEDULE_PERIOD *period)
{
	if (!period)
		return new CONC_SCHEDULE_ROW;
	return new CONC_SCHEDULE_ROW(period->start, period->stop, period->values[0]);
}

int Cell_Conc(const CELL *cell)
{
	return cell->Cncn_Ref();
}

void Set_Cell_Conc(CELL *cell, int zone)
{
	cell->Set_Cncn_Ref(static_cast<int16_t>(zone));
}

} // namespace

const SCHEDULE_KIND &Constant_Concentration_Kind()
{
	// Built once and shared by the windows; the values go by position, so their order must follow
	// SCHEDULE_KIND.
	static const SCHEDULE_KIND kind = {1, "Constant Concentration", 382, 118, 350, {30, 147, 260}, 80,
		{277, 239, 279}, {278, 240, 280}, {301, 263, 303}, 305, 382, 93,
		// "Concentration" is wider than its field: it stands a cell to the right, clear of "Time".
		{{10, "Start", "Time [%s]", 0}, {120, "Stop", "Time [%s]", 0}, {240, "Concentration", "[%s]", 3}},
		{196, 194, 54}, 194, 1, 0, Read_Conc, Make_Conc, Conc_Row, Cell_Conc, Set_Cell_Conc, 1};
	return kind;
}

EDIT_SINGLE_CONC_WINDOW::EDIT_SINGLE_CONC_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module,
	PROPERTY_LIST *list, int number, CELL *cell)
	: SCHEDULE_PROPERTY_WINDOW(Constant_Concentration_Kind(), CELL_FORM, left, top, flags, module, list, number, cell)
{
	// The base constructor has run by now, so a title it made can be found and replaced.
	for (UI_WINDOW_OBJECT *object = SupportFirst(); object; object = object->Next())
		if (UIW_TITLE *title = dynamic_cast<UIW_TITLE *>(object))
			title->DataSet("Edit Single Constant Concentration");
}
