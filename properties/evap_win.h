// The evapotranspiration property windows: "Edit Evapotranspiration", "Assign
// Evapotranspiration", the cell's "Edit Evapotranspiration", "Default Evapotranspiration"
// and "ET Property Database": the recharge windows with a rate and an extinction depth per
// period. Multiplying scales the rates only; OK keeps the rows as shown; the cell's window
// keeps its schedule changes too.
#pragma once

#include "properties/rchr_win.h"

const SCHEDULE_KIND &ET_Kind();

class EDIT_ET_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	EDIT_ET_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number)
		: SCHEDULE_PROPERTY_WINDOW(ET_Kind(), EDIT_FORM, left, top, flags, module, list, number)
	{
	}
	const char *ClassName() const override { return "EDIT_ET_WINDOW"; }
};

class ASSIGN_ET_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	ASSIGN_ET_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number)
		: SCHEDULE_PROPERTY_WINDOW(ET_Kind(), ASSIGN_FORM, left, top, flags, module, list, number)
	{
	}
	const char *ClassName() const override { return "ASSIGN_ET_WINDOW"; }
};

class CELL_ET_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	CELL_ET_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number, CELL *cell)
		: SCHEDULE_PROPERTY_WINDOW(ET_Kind(), CELL_FORM, left, top, flags, module, list, number, cell)
	{
	}
	const char *ClassName() const override { return "CELL_ET_WINDOW"; }
};

class DEFAULT_ET_WINDOW : public DEFAULT_SCHEDULE_WINDOW
{
public:
	DEFAULT_ET_WINDOW(MODEL_UNITS *units, PROPERTY_LIST *list) : DEFAULT_SCHEDULE_WINDOW(ET_Kind(), units, list) {}
	const char *ClassName() const override { return "DEFAULT_ET_WINDOW"; }
};

class ET_PROPERTY_DATABASE_WINDOW : public PROPERTY_DATABASE_WINDOW
{
public:
	ET_PROPERTY_DATABASE_WINDOW(int left, int top, PROPERTY_LIST *list, MODULE *module);
	const char *ClassName() const override { return "ET_PROPERTY_DATABASE_WINDOW"; }
};
