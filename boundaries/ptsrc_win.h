// The point-source concentration windows of the transport model's point-source mode. Each
// writes a concentration schedule and a "Code #" into the transport part of a template cell
// that the module owns; on OK the module copies that cell's transport data to its selection.
//
//   POINT_CONC_WELL_WINDOW  a new schedule for single, polygon and window assignment: its
//                           periods follow the time breaks of the flow conditions and active
//                           wells at the chosen cells ("Copy from flow"), or are typed freely
//                           ("Define new"). The module sends it 29487 and then 14139 (data:
//                           the cell) for every cell it adds to the selection.
//   POINT_CONC_EDIT_WINDOW  the concentrations and code of an existing schedule.
//   POINT_CONC_WINDOW       "Assign Point Conc." along a line: a start-point and an
//                           end-point concentration in every period.
//
// OK posts -11 and 10103 to the module's owner; Cancel posts -11 and 10106. An incomplete
// schedule is refused with "Time schedule incomplete." and nothing is stored.
#pragma once

#include "boundaries/bc_win.h"
#include "core/dllist.h"

class OPTION_GROUP;
class WELL_OVERLAY;

enum
{
	PS_TAKE_CELL = 14139,
	PS_COPY_FROM_FLOW = 14141,
	PS_DEFINE_NEW = 14142,
	PS_REDRAW_ON = 29487,
	PS_REDRAW_OFF = 29488
};

// Adds to `breaks` the starts and stops of the cell's flow periods: those of its
// constant-head, river, general-head or drain condition, then the pumping periods of every
// active well whose screens meet the cell (wells may be null). Values already present are
// not added again.
void Add_Flow_Breaks(const CELL *cell, WELL_OVERLAY *wells, TIME_LIST &breaks);

// Start, Stop and one concentration "-1e+7..1e+7".
class POINT_CONC_SCHEDULE_ROW : public VALUE_SCHEDULE_ROW<POINT_CONC_SCHEDULE_ROW, 1>
{
public:
	// The first row of a new schedule: Start 0, Stop and concentration blank; Stop can be
	// typed, so that a schedule the cell lacks can still be entered.
	POINT_CONC_SCHEDULE_ROW();
	// A period: Start and Stop fixed, the concentration editable.
	POINT_CONC_SCHEDULE_ROW(double start_, double stop_, double concentration);
	// The row New_Row makes: Start fixed, Stop and concentration blank and editable.
	explicit POINT_CONC_SCHEDULE_ROW(double start_);
	const char *ClassName() const override { return "POINT_CONC_SCHEDULE_ROW"; }
	double Concentration() const { return Value(0); }
	// Flag 1: Stop can be typed; 0: it is fixed.
	void Unlock_Stop(int flag);
};

// Start, Stop, then "Start Pt." and "End Pt." concentrations on two lines. Stop can be
// typed in the blank and new rows (the line window has no other way to enter its times);
// a row made from values keeps its times fixed.
class POINT_CONC_LINE_SCHEDULE_ROW : public LINE_SCHEDULE_ROW
{
public:
	POINT_CONC_LINE_SCHEDULE_ROW(const double *start_value = nullptr, const double *stop_value = nullptr,
		const double *values = nullptr);
	const char *ClassName() const override { return "POINT_CONC_LINE_SCHEDULE_ROW"; }
	TIME_ROW *New_Row(int before) override;
};

// What the three windows share: "Code #", the headed table, OK, Cancel and Help.
class POINT_CONC_BASE_WINDOW : public BC_DATA_WINDOW
{
public:
	TIME_SCHEDULE_TABLE *Table() const { return table; }
	INTEGER_FIELD *Code_Field() const { return code_field; }
	const char *ClassName() const override { return "POINT_CONC_BASE_WINDOW"; }
	// Repainting on (29487) and off (29488); the rest as a data window.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// OK of a one-cell window: the code and the rows go into the template cell.
	int Accept() override;
	int Redraw() const { return redraw; }

protected:
	// table_top: where the table starts; line: two-line rows; cell: the template (null in
	// the line window).
	POINT_CONC_BASE_WINDOW(int left, int top, int height, const char *title, MODULE *module, int code,
		const char *code_range, int table_top, int line, WOF_FLAGS table_flags, CELL *cell);
	// The rows in table order.
	std::vector<TIME_ROW *> Rows() const;
	void Clear_Rows();
	// 1 when the schedule is complete and the code in range; else says why and answers 0.
	int Check_Entries();
	// Empties the cell's schedule (making one when it has none) and refills it from the
	// rows, taking value `index` of each row as the concentration.
	void Store(CELL *cell, int index);

	TIME_SCHEDULE_TABLE *table = nullptr;
	INTEGER_FIELD *code_field = nullptr;
	CELL *cell; // the template of a one-cell window
	int redraw = 1;
};

class POINT_CONC_WELL_WINDOW : public POINT_CONC_BASE_WINDOW
{
public:
	POINT_CONC_WELL_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "POINT_CONC_WELL_WINDOW"; }

	// Adds the cell's flow time breaks and, with "Copy from flow", rebuilds the rows.
	void Take_Cell(const CELL *cell);
	const TIME_LIST &Breaks() const { return breaks; }
	int Copying() const { return copy_from_flow; }

private:
	void Copy_From_Flow();
	void Define_New();

	WELL_OVERLAY *wovr = nullptr;
	TIME_LIST breaks;
	int copy_from_flow = 1;
};

class POINT_CONC_EDIT_WINDOW : public POINT_CONC_BASE_WINDOW
{
public:
	POINT_CONC_EDIT_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "POINT_CONC_EDIT_WINDOW"; }
};

class POINT_CONC_WINDOW : public POINT_CONC_BASE_WINDOW
{
public:
	// Gives both cells new, empty schedules.
	POINT_CONC_WINDOW(int left, int top, MODULE *module, CELL *start_cell, CELL *end_cell);
	const char *ClassName() const override { return "POINT_CONC_WINDOW"; }
	int Accept() override;

private:
	CELL *s_cell;
	CELL *e_cell;
};
