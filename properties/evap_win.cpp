/*
 * Supplies what the shared schedule windows need to work with evapotranspiration, and builds its
 * property database window. ET_Kind bundles texts, layout numbers and functions into one record;
 * through those functions a property is read into a plain copy, turned into rows and made anew
 * from the copy. Throughout, values[0] is the rate and values[1] the extinction depth.
 */
#include "properties/evap_win.h"

#include "core/cell.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "properties/schedrow.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace {

// Returns 0 and leaves the copy untouched when the entry is not an ET property. Otherwise old
// periods are cleared first, so a copy can be used again.
int Read_ET(PROPERTY_DEFINITION *entry, SCHEDULE_COPY &copy)
{
	ET_PROPERTY *property = dynamic_cast<ET_PROPERTY *>(entry);
	if (!property)
		return 0;
	copy.number = property->Number();
	copy.multiplier = property->_multiplier;
	copy.periods.clear();
	for (ET_PERIOD *period = property->First(); period; period = property->Next())
	{
		SCHEDULE_PERIOD shown;
		shown.start = period->Start();
		shown.stop = period->Stop();
		shown.values[0] = period->rate;
		shown.values[1] = period->depth;
		copy.periods.push_back(shown);
	}
	return 1;
}

// Builds a new property for the caller instead of changing the old one; each period also carries
// the property's number.
PROPERTY_DEFINITION *Make_ET(const SCHEDULE_COPY &copy)
{
	ET_PROPERTY *property = new ET_PROPERTY;
	property->Set_Number(copy.number);
	property->_multiplier = copy.multiplier;
	for (const SCHEDULE_PERIOD &period : copy.periods)
		property->Add(new ET_PERIOD(copy.number, period.values[0], period.values[1], period.start, period.stop));
	return property;
}

TIME_ROW *ET_Row(const SCHEDULE_PERIOD *period)
{
	if (!period)
		return new ET_SCHEDULE_ROW;
	return new ET_SCHEDULE_ROW(period->start, period->stop, period->values[0], period->values[1]);
}

int Cell_ET(const CELL *cell)
{
	return cell->E_Ref();
}

void Set_Cell_ET(CELL *cell, int zone)
{
	cell->Set_E_Ref(static_cast<int16_t>(zone));
}

} // namespace

const SCHEDULE_KIND &ET_Kind()
{
	// Built once, on the first call, and shared by reference afterwards. The initialisers go by
	// position, so their order must follow SCHEDULE_KIND.
	static const SCHEDULE_KIND kind = {2, "Evapotranspiration", 490, 120, 460, {90, 190, 290}, 90,
		{262, 261, 295}, {264, 264, 296}, {288, 288, 319}, 326, 490, 95,
		{{10, "Start", "Time [%s]", 0}, {120, "Stop", "Time [%s]", 0}, {230, "Evapotr.", "[%s]", 1},
			{340, "Extinction", "Depth [%s]", 2}},
		{56, 57, 59}, 55, 0, 1, Read_ET, Make_ET, ET_Row, Cell_ET, Set_Cell_ET, 0};
	return kind;
}

ET_PROPERTY_DATABASE_WINDOW::ET_PROPERTY_DATABASE_WINDOW(int left, int top, PROPERTY_LIST *list, MODULE *module_)
	: PROPERTY_DATABASE_WINDOW(module_, new SCHEDULE_DATABASE_TABLE(list, 2, 34, 21), 370, 142, 21)
{
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	Set_Heads({Gv_Format("ET [%s]", units ? units->Recharge_Name(-1) : ""),
				  Gv_Format("Extinction [%s]", units ? units->Length_Name(-1) : "")},
		{60, 150}, "ET Property Database", "ET Properties");
	// OK and Shrink on the first button line, Cancel and Help on the second.
	struct
	{
		int left, top;
	} places[] = {{190, 105}, {60, 105}, {60, 122}, {190, 122}};
	// Places go by position in buttons; the size test covers a shorter list, and buttons past the
	// fourth stay where they were.
	for (size_t i = 0; i < buttons.size() && i < 4; ++i)
		Place_Button(buttons[i], places[i].left, places[i].top, 120);
	Place_Button(restore, 10, 105, 60);
	helpContext = 58;
	(void)left;
	(void)top;
}
