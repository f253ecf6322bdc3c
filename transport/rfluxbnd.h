// The concentration schedules of the water that recharge brings into a cell and that
// evapotranspiration takes out of it, and the windows they are typed in:
//   the cell window (Assign Single, Assign Polygon, Edit Single, Copy Single): one schedule
//   and one "Code #" for the module's scratch cell;
//   the line window (Assign Line): each period with a start-point and an end-point
//   concentration, for the two line cells;
//   the copy window (Copy Distrib): one schedule and code, and the recharge (or
//   evapotranspiration) property whose cells take it; "Copy" fills the table with that
//   property's own time periods.
// A window never changes a model cell: on OK it fills the cells the module handed it and
// posts -11 and 10103 (the copy window 23234 with the property's number in between); Cancel
// posts -11 and 10106. An incomplete schedule is refused with "Time schedule incomplete.".
#pragma once

#include "boundaries/bc_win.h"
#include "shell/prop_mod.h"
#include "widgets/events.h"

#include <string>
#include <vector>

class CELL;
class FILL_BUTTON;
class INTEGER_FIELD;
class MODEL_UNITS;

// What tells the recharge and evapotranspiration concentrations apart.
struct FLUX_CONC_KIND
{
	int evapotranspiration; // 0: the cells' recharge schedules, 1: their ET schedules
	// windows
	const char *cell_label;
	const char *line_title;
	const char *line_label;
	const char *copy_label;
	const char *copy_code_prompt;
	const char *copy_property_prompt;
	REQUEST<PROPERTY_LIST> property_request; // the flow model's property list (10114, 10115)
	// the module
	int mode;
	int colour;
	UI_HELP_CONTEXT first_help; // of the nine tools, in order
	const char *status;
	const char *layer_name;
	const char *settings_title;
	const char *edit_title;
	const char *assign_title;
	const char *copy_title;
	const char *polygon_title;
	const char *erase_single_text;
	const char *erase_polygon_text;
	const char *nothing_to_copy;
	const char *distribution_title;
	const char *flow_layer; // the flow model's overlay shown with the mode
};

const FLUX_CONC_KIND &Recharge_Conc_Kind();
const FLUX_CONC_KIND &ET_Conc_Kind();

// ---------------------------------------------------------------- the cells' schedules

struct FLUX_PERIOD
{
	double start;
	double stop;
	double concentration;
	bool operator==(const FLUX_PERIOD &other) const
	{
		return start == other.start && stop == other.stop && concentration == other.concentration;
	}
};

// Whether the cell has a schedule of the kind (an empty one counts).
int Has_Flux_Schedule(const FLUX_CONC_KIND &kind, const CELL *cell);
// The periods of the cell's schedule of the kind, in order (none without one).
std::vector<FLUX_PERIOD> Flux_Schedule(const FLUX_CONC_KIND &kind, const CELL *cell);
// The cell's schedule of the kind becomes these periods (an empty schedule for none).
void Set_Flux_Schedule(const FLUX_CONC_KIND &kind, CELL *cell, const std::vector<FLUX_PERIOD> &periods);
// The cell has no schedule of the kind any more; its code stays.
void Erase_Flux_Schedule(const FLUX_CONC_KIND &kind, CELL *cell);
// The target's schedule of the kind becomes a copy of the source's (none when the source
// has none); the code is not touched.
void Copy_Flux_Schedule(const FLUX_CONC_KIND &kind, CELL *target, const CELL *source);

// ---------------------------------------------------------------- rows

// Start, Stop and the concentration ("-1e+7..1e+7") on one line.
class FLUX_CONC_ROW : public VALUE_SCHEDULE_ROW<FLUX_CONC_ROW, 1>
{
public:
	FLUX_CONC_ROW();                               // Start 0, the rest blank
	FLUX_CONC_ROW(double start, double stop, double concentration);
	explicit FLUX_CONC_ROW(double start);          // the row New_Row makes
	const char *ClassName() const override { return "FLUX_CONC_ROW"; }
	double Concentration() const { return Value(0); }
};

// Start and Stop, then "Start Pt." and "End Pt." concentrations on two lines.
class FLUX_CONC_LINE_ROW : public LINE_SCHEDULE_ROW
{
public:
	explicit FLUX_CONC_LINE_ROW(const double *start_value = nullptr);
	const char *ClassName() const override { return "FLUX_CONC_LINE_ROW"; }
	TIME_ROW *New_Row(int before) override;
};

// ---------------------------------------------------------------- windows

// What the three windows share: the "Code #" field and the headed schedule table.
class FLUX_CONC_BASE_WINDOW : public BC_DATA_WINDOW
{
public:
	TIME_SCHEDULE_TABLE *Table() const { return table; }
	INTEGER_FIELD *Code_Field() const { return code_field; }
	const FLUX_CONC_KIND &Kind() const { return kind; }
	// The rows in table order.
	std::vector<TIME_ROW *> Rows() const;
	const char *ClassName() const override { return "FLUX_CONC_BASE_WINDOW"; }

protected:
	// The code field stands on the first line, or (code_top 1) on the second beside the other
	// fields of the copy window; line: two-line rows.
	FLUX_CONC_BASE_WINDOW(const FLUX_CONC_KIND &kind, int left, int top, int width, int height, const char *title,
		MODULE *module, int code, const char *code_range, const char *code_prompt, int code_top, int table_top,
		int line, const char *label);
	void Clear_Rows();
	// 1 when the schedule is complete and the code in range; else says why and answers 0.
	int Check_Entries();
	// The rows' periods with value `index` of each row as the concentration.
	std::vector<FLUX_PERIOD> Periods(int index) const;

	const FLUX_CONC_KIND &kind;
	TIME_SCHEDULE_TABLE *table = nullptr;
	INTEGER_FIELD *code_field = nullptr;
};

class FLUX_CONC_WINDOW : public FLUX_CONC_BASE_WINDOW
{
public:
	// The cell gets an empty schedule of the kind when it has none; the rows show its periods
	// (one blank row for none).
	FLUX_CONC_WINDOW(const FLUX_CONC_KIND &kind, int left, int top, const char *title, MODULE *module, CELL *cell);
	const char *ClassName() const override { return "FLUX_CONC_WINDOW"; }
	int Accept() override;

private:
	CELL *cell;
};

class FLUX_CONC_LINE_WINDOW : public FLUX_CONC_BASE_WINDOW
{
public:
	// Both cells get a new, empty schedule of the kind.
	FLUX_CONC_LINE_WINDOW(const FLUX_CONC_KIND &kind, int left, int top, MODULE *module, CELL *start_cell,
		CELL *end_cell);
	const char *ClassName() const override { return "FLUX_CONC_LINE_WINDOW"; }
	int Accept() override;

private:
	CELL *start_cell;
	CELL *end_cell;
};

class FLUX_CONC_COPY_WINDOW : public FLUX_CONC_BASE_WINDOW
{
public:
	enum
	{
		COPY = 29472,
		NEXT = 10043,
		PREVIOUS = 10044,
		ZONE_CHOSEN = 23234
	};
	// The owner answers the kind's property list.
	FLUX_CONC_COPY_WINDOW(const FLUX_CONC_KIND &kind, int left, int top, const char *title, MODULE *module,
		CELL *cell, UIW_WINDOW *owner);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "FLUX_CONC_COPY_WINDOW"; }
	int Accept() override;

	INTEGER_FIELD *Property_Field() const { return property_field; }
	FILL_BUTTON *Swatch() const { return swatch; }
	int Position() const { return position; }

private:
	void Go_To(int position);
	void Copy_Periods();
	void Property_Typed();

	CELL *cell;
	PROPERTY_LIST *properties;
	int position = 1;
	int first_number = 1;
	INTEGER_FIELD *property_field = nullptr;
	FILL_BUTTON *swatch = nullptr;
};

// The windows by name.
class RECHARGE_CONC_WINDOW : public FLUX_CONC_WINDOW
{
public:
	RECHARGE_CONC_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell)
		: FLUX_CONC_WINDOW(Recharge_Conc_Kind(), left, top, title, module, cell)
	{
	}
	const char *ClassName() const override { return "RECHARGE_CONC_WINDOW"; }
};

class RECHARGE_CONC_LINE_WINDOW : public FLUX_CONC_LINE_WINDOW
{
public:
	RECHARGE_CONC_LINE_WINDOW(int left, int top, MODULE *module, CELL *start_cell, CELL *end_cell)
		: FLUX_CONC_LINE_WINDOW(Recharge_Conc_Kind(), left, top, module, start_cell, end_cell)
	{
	}
	const char *ClassName() const override { return "RECHARGE_CONC_LINE_WINDOW"; }
};

class RECHARGE_CONC_COPY_WINDOW : public FLUX_CONC_COPY_WINDOW
{
public:
	RECHARGE_CONC_COPY_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell, UIW_WINDOW *owner)
		: FLUX_CONC_COPY_WINDOW(Recharge_Conc_Kind(), left, top, title, module, cell, owner)
	{
	}
	const char *ClassName() const override { return "RECHARGE_CONC_COPY_WINDOW"; }
};

class ET_CONC_WINDOW : public FLUX_CONC_WINDOW
{
public:
	ET_CONC_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell)
		: FLUX_CONC_WINDOW(ET_Conc_Kind(), left, top, title, module, cell)
	{
	}
	const char *ClassName() const override { return "ET_CONC_WINDOW"; }
};

class ET_CONC_LINE_WINDOW : public FLUX_CONC_LINE_WINDOW
{
public:
	ET_CONC_LINE_WINDOW(int left, int top, MODULE *module, CELL *start_cell, CELL *end_cell)
		: FLUX_CONC_LINE_WINDOW(ET_Conc_Kind(), left, top, module, start_cell, end_cell)
	{
	}
	const char *ClassName() const override { return "ET_CONC_LINE_WINDOW"; }
};

class ET_CONC_COPY_WINDOW : public FLUX_CONC_COPY_WINDOW
{
public:
	ET_CONC_COPY_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell, UIW_WINDOW *owner)
		: FLUX_CONC_COPY_WINDOW(ET_Conc_Kind(), left, top, title, module, cell, owner)
	{
	}
	const char *ClassName() const override { return "ET_CONC_COPY_WINDOW"; }
};

// The windows of a kind by name: the recharge or the evapotranspiration one.
FLUX_CONC_WINDOW *Make_Flux_Conc_Window(const FLUX_CONC_KIND &kind, int left, int top, const char *title,
	MODULE *module, CELL *cell);
FLUX_CONC_LINE_WINDOW *Make_Flux_Conc_Line_Window(const FLUX_CONC_KIND &kind, int left, int top, MODULE *module,
	CELL *start_cell, CELL *end_cell);
FLUX_CONC_COPY_WINDOW *Make_Flux_Conc_Copy_Window(const FLUX_CONC_KIND &kind, int left, int top, const char *title,
	MODULE *module, CELL *cell, UIW_WINDOW *owner);
