// The recharge property windows: "Edit Recharge", "Assign Recharge", the cell's "Edit
// Recharge", "Default Recharge" and "Recharge Property Database". The browsing windows are
// the schedule property windows (schdwin.h) with one rate column; the cell's window only
// chooses the cell's number (its schedule changes are not kept). The database lists one
// row per property: its number, colours and first period's rate; shrunk ("R Properties")
// it keeps only the numbers and colours.
#pragma once

#include "properties/proptbl.h"
#include "properties/schdwin.h"

const SCHEDULE_KIND &Recharge_Kind();

class EDIT_RECHARGE_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	EDIT_RECHARGE_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number)
		: SCHEDULE_PROPERTY_WINDOW(Recharge_Kind(), EDIT_FORM, left, top, flags, module, list, number)
	{
	}
	const char *ClassName() const override { return "EDIT_RECHARGE_WINDOW"; }
};

class ASSIGN_RECHARGE_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	ASSIGN_RECHARGE_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number)
		: SCHEDULE_PROPERTY_WINDOW(Recharge_Kind(), ASSIGN_FORM, left, top, flags, module, list, number)
	{
	}
	const char *ClassName() const override { return "ASSIGN_RECHARGE_WINDOW"; }
};

class CELL_RECHARGE_WINDOW : public SCHEDULE_PROPERTY_WINDOW
{
public:
	CELL_RECHARGE_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number,
		CELL *cell)
		: SCHEDULE_PROPERTY_WINDOW(Recharge_Kind(), CELL_FORM, left, top, flags, module, list, number, cell)
	{
	}
	const char *ClassName() const override { return "CELL_RECHARGE_WINDOW"; }
};

class DEFAULT_RECHARGE_WINDOW : public DEFAULT_SCHEDULE_WINDOW
{
public:
	DEFAULT_RECHARGE_WINDOW(MODEL_UNITS *units, PROPERTY_LIST *list)
		: DEFAULT_SCHEDULE_WINDOW(Recharge_Kind(), units, list)
	{
	}
	const char *ClassName() const override { return "DEFAULT_RECHARGE_WINDOW"; }
};

// The rows of a schedule database: one per property of the list, bound to its first
// period's rate (and extinction depth); a property without periods shows no field.
class SCHEDULE_DATABASE_TABLE : public PROPERTY_TABLE
{
public:
	SCHEDULE_DATABASE_TABLE(PROPERTY_LIST *list, int values, int width, int shrink_columns);
	const char *ClassName() const override { return "SCHEDULE_DATABASE_TABLE"; }
};

class RECHARGE_PROPERTY_DATABASE_WINDOW : public PROPERTY_DATABASE_WINDOW
{
public:
	// Placed at ten times (left, top) minicells.
	RECHARGE_PROPERTY_DATABASE_WINDOW(int left, int top, PROPERTY_LIST *list, MODULE *module);
	const char *ClassName() const override { return "RECHARGE_PROPERTY_DATABASE_WINDOW"; }
};
