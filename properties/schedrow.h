// The schedule rows of the recharge, evapotranspiration and concentration windows: each a
// TIME_ROW (Start and Stop) with its value columns, and two small window utilities: greying
// out or enabling every field of a table, and the screen position of a point in a window,
// for placing a pop-up editor beside the field it edits.
//
//   row                        cells (width)  value columns after Start (1) and Stop (12)
//   ET_SCHEDULE_ROW            4 (44)         Rate "-1e+7..1e+7" at 23, Depth "0..1e35" at 34
//   RECHARGE_SCHEDULE_ROW      3 (33)         Rate "-1e+7..1e+7" at 23
//   CONC_SCHEDULE_ROW          3 (33)         Value "0..1e+9" at 23
//
// The fields stand 11 cells apart, two more than they are wide, so that the two-line heads
// over them ("Time [year]" is wider than a field) keep room between them.
//
// Each has three constructors: blank (Start 0, the rest blank), with every value, and with a
// Start only (what New_Row makes); the Stop field is the row's current cell.
#pragma once

#include "widgets/time_row.h"

// Where the Stop field of these rows stands; each value field stands 11 cells after the one
// before.
const int SCHEDULE_STOP_COLUMN = 12;

const std::vector<VALUE_COLUMN> &ET_Columns();
const std::vector<VALUE_COLUMN> &Recharge_Columns();
const std::vector<VALUE_COLUMN> &Conc_Columns();

class ET_SCHEDULE_ROW : public VALUE_SCHEDULE_ROW<ET_SCHEDULE_ROW, 2>
{
public:
	ET_SCHEDULE_ROW() : VALUE_SCHEDULE_ROW(ET_Columns(), &ZERO, nullptr, nullptr, SCHEDULE_STOP_COLUMN) {}
	ET_SCHEDULE_ROW(double start_, double stop_, double rate, double depth)
		: VALUE_SCHEDULE_ROW(ET_Columns(), &start_, &stop_, std::vector<double>{rate, depth}.data(), SCHEDULE_STOP_COLUMN)
	{
	}
	explicit ET_SCHEDULE_ROW(double start_)
		: VALUE_SCHEDULE_ROW(ET_Columns(), &start_, nullptr, nullptr, SCHEDULE_STOP_COLUMN)
	{
	}
	const char *ClassName() const override { return "ET_SCHEDULE_ROW"; }

	double Rate() const { return Value(0); }
	double Depth() const { return Value(1); }
	void Set_Rate(double rate) { Set_Value(0, rate); }
	void Set_Depth(double depth) { Set_Value(1, depth); }
};

class RECHARGE_SCHEDULE_ROW : public VALUE_SCHEDULE_ROW<RECHARGE_SCHEDULE_ROW, 1>
{
public:
	RECHARGE_SCHEDULE_ROW() : VALUE_SCHEDULE_ROW(Recharge_Columns(), &ZERO, nullptr, nullptr, SCHEDULE_STOP_COLUMN) {}
	RECHARGE_SCHEDULE_ROW(double start_, double stop_, double rate)
		: VALUE_SCHEDULE_ROW(Recharge_Columns(), &start_, &stop_, &rate, SCHEDULE_STOP_COLUMN)
	{
	}
	explicit RECHARGE_SCHEDULE_ROW(double start_)
		: VALUE_SCHEDULE_ROW(Recharge_Columns(), &start_, nullptr, nullptr, SCHEDULE_STOP_COLUMN)
	{
	}
	const char *ClassName() const override { return "RECHARGE_SCHEDULE_ROW"; }

	double Rate() const { return Value(0); }
	void Set_Rate(double rate) { Set_Value(0, rate); }
};

class CONC_SCHEDULE_ROW : public VALUE_SCHEDULE_ROW<CONC_SCHEDULE_ROW, 1>
{
public:
	CONC_SCHEDULE_ROW() : VALUE_SCHEDULE_ROW(Conc_Columns(), &ZERO, nullptr, nullptr, SCHEDULE_STOP_COLUMN) {}
	CONC_SCHEDULE_ROW(double start_, double stop_, double value_)
		: VALUE_SCHEDULE_ROW(Conc_Columns(), &start_, &stop_, &value_, SCHEDULE_STOP_COLUMN)
	{
	}
	explicit CONC_SCHEDULE_ROW(double start_)
		: VALUE_SCHEDULE_ROW(Conc_Columns(), &start_, nullptr, nullptr, SCHEDULE_STOP_COLUMN)
	{
	}
	const char *ClassName() const override { return "CONC_SCHEDULE_ROW"; }

	double Value() const { return TIME_ROW::Value(0); }
	void Set_Value(double value) { TIME_ROW::Set_Value(0, value); }
};

// Every field of every row of the window other than a prompt: flag nonzero makes it
// selectable and its row's current cell (so each row ends on its last field), 0 greys it
// out. The Start fields too: owners grey those again after enabling.
void Enable_Window_Fields(UIW_WINDOW *window, int flag);

// The screen position of the point (x, y) of a window's client area moved by the region's
// top-left corner, less 3 in each direction.
void Get_Screen_Position(SCREEN_ID screenID, const UI_REGION &region, int x, int y, int &screenX, int &screenY);
