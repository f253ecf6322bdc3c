// The constant-concentration property windows: each property is a time schedule of
// concentrations that cells take by number. They are the schedule property windows with
// the constant-concentration records; the list's first entry is property 0, which no cell
// refers to, and is neither shown nor changed.
#pragma once

#include "properties/schdwin.h"

const SCHEDULE_KIND &Constant_Concentration_Kind();

// "Edit Constant Concentration": walks through the properties and edits their schedules.
class EDIT_CONC_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	EDIT_CONC_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number)
		: SCHEDULE_PROPERTY_WINDOW(Constant_Concentration_Kind(), EDIT_FORM, left, top, flags, module, list, number)
	{
	}
	const char *ClassName() const override { return "EDIT_CONC_WINDOW"; }
};

// "Assign Constant Concentration": chooses the property the painting tools assign, or
// makes a new one.
class ASSIGN_CONC_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	ASSIGN_CONC_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number)
		: SCHEDULE_PROPERTY_WINDOW(Constant_Concentration_Kind(), ASSIGN_FORM, left, top, flags, module, list, number)
	{
	}
	const char *ClassName() const override { return "ASSIGN_CONC_WINDOW"; }
};

// "Edit Single Constant Concentration": the property of one cell.
class EDIT_SINGLE_CONC_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	EDIT_SINGLE_CONC_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number,
		CELL *cell);
	const char *ClassName() const override { return "EDIT_SINGLE_CONC_WINDOW"; }
};
