// The data windows of the constant-head, river, general-head and drain edit modules: a
// schedule table whose rows hold Start, Stop and the condition's values, a "Code #" field,
// for all but the general head an "Assign to appropriate layer" box, and OK, Cancel, Help
// and Import. The single window edits one cell's schedule; the line window edits the
// schedules of a line's start and end point at once, each row carrying the start-point
// values on its upper line and the end-point values on its lower line.
//
// OK turns the rows into the cell's periods and posts 10103 to the owner (the module then
// applies the cell to its selection); Cancel posts 10106 and changes nothing. An incomplete
// schedule is refused with "Time schedule incomplete.", one whose periods do not follow one
// another or whose values lie outside their ranges (an imported table is taken as it
// stands) with "Invalid time schedule".
#pragma once

#include "boundaries/bc_data.h"
#include "shell/gridnav.h"
#include "shell/module.h"
#include "shell/recent.h"
#include "widgets/time_row.h"

class CELL;
class FILE_SELECTION_DIALOG;
class HELP_BUTTON;
class INTEGER_FIELD;
class MODEL_UNITS;

enum
{
	BC_HELP = 1009,
	BC_IMPORT = 26349,
	BC_IMPORT_CHOSEN = 26348,
	BC_REPAINT = 18005
};

// The value columns of a one-line schedule row of a condition type.
const std::vector<VALUE_COLUMN> &BC_Columns(int type);

// A one-line schedule row of TYPE with its value columns after Start and Stop.
template <class ROW, int TYPE, int VALUES> class BC_SCHEDULE_ROW : public VALUE_SCHEDULE_ROW<ROW, VALUES>
{
public:
	// Start 0, the rest blank (the first row of a new schedule).
	BC_SCHEDULE_ROW()
		: VALUE_SCHEDULE_ROW<ROW, VALUES>(BC_Columns(TYPE), &VALUE_SCHEDULE_ROW<ROW, VALUES>::ZERO, nullptr, nullptr)
	{
	}
	// Start only (the row New_Row makes).
	explicit BC_SCHEDULE_ROW(double start_) : VALUE_SCHEDULE_ROW<ROW, VALUES>(BC_Columns(TYPE), &start_, nullptr, nullptr) {}
	// Every value.
	explicit BC_SCHEDULE_ROW(const BC_PERIOD_VALUES &p)
		: VALUE_SCHEDULE_ROW<ROW, VALUES>(BC_Columns(TYPE), &p.start, &p.stop, p.value)
	{
	}
	double Get(int index) const { return TIME_ROW::Value(index); }
};

class CH_SCHEDULE_ROW : public BC_SCHEDULE_ROW<CH_SCHEDULE_ROW, BC_CONSTANT_HEAD, 1>
{
public:
	using BC_SCHEDULE_ROW::BC_SCHEDULE_ROW;
	const char *ClassName() const override { return "CH_SCHEDULE_ROW"; }
	double Head() const { return Get(0); }
};

class RIVER_SCHEDULE_ROW : public BC_SCHEDULE_ROW<RIVER_SCHEDULE_ROW, BC_RIVER, 3>
{
public:
	using BC_SCHEDULE_ROW::BC_SCHEDULE_ROW;
	const char *ClassName() const override { return "RIVER_SCHEDULE_ROW"; }
	double Stage() const { return Get(0); }
	double Bottom() const { return Get(1); }
	double Conductance() const { return Get(2); }
};

class GHB_SCHEDULE_ROW : public BC_SCHEDULE_ROW<GHB_SCHEDULE_ROW, BC_GENERAL_HEAD, 2>
{
public:
	using BC_SCHEDULE_ROW::BC_SCHEDULE_ROW;
	const char *ClassName() const override { return "GHB_SCHEDULE_ROW"; }
	double Head() const { return Get(0); }
	double Conductance() const { return Get(1); }
};

class DRAIN_SCHEDULE_ROW : public BC_SCHEDULE_ROW<DRAIN_SCHEDULE_ROW, BC_DRAIN, 2>
{
public:
	using BC_SCHEDULE_ROW::BC_SCHEDULE_ROW;
	const char *ClassName() const override { return "DRAIN_SCHEDULE_ROW"; }
	double Elevation() const { return Get(0); }
	double Conductance() const { return Get(1); }
};

// A two-line schedule row: Start and Stop, then "Start Pt." and the start-point values on
// the upper line, "End Pt." and the end-point values below them. The value fields are the
// one-line row's, start-point values first.
class LINE_SCHEDULE_ROW : public TIME_ROW
{
public:
	// Null start, stop or values: blank; values holds the start-point values, then the
	// end-point ones.
	LINE_SCHEDULE_ROW(int type, const double *start_value, const double *stop_value, const double *values);
	const char *ClassName() const override { return "LINE_SCHEDULE_ROW"; }
	int Is_Incomplete() override { return Any_Blank(); }
	TIME_ROW *New_Row(int before) override;

	int Type() const { return type; }
	double Start_Value(int index) const { return Value(index); }
	double End_Value(int index) const { return Value(count + index); }

protected:
	// A row of another kind of value: type -1 and one range a value column.
	LINE_SCHEDULE_ROW(int type, const std::vector<const char *> &ranges, const double *start_value,
		const double *stop_value, const double *values);

private:
	int type;
	int count;
};

class CH_LINE_SCHEDULE_ROW : public LINE_SCHEDULE_ROW
{
public:
	CH_LINE_SCHEDULE_ROW(const double *start_value = nullptr, const double *stop_value = nullptr,
		const double *values = nullptr)
		: LINE_SCHEDULE_ROW(BC_CONSTANT_HEAD, start_value, stop_value, values)
	{
	}
};

class RIVER_LINE_SCHEDULE_ROW : public LINE_SCHEDULE_ROW
{
public:
	RIVER_LINE_SCHEDULE_ROW(const double *start_value = nullptr, const double *stop_value = nullptr,
		const double *values = nullptr)
		: LINE_SCHEDULE_ROW(BC_RIVER, start_value, stop_value, values)
	{
	}
};

class GHB_LINE_SCHEDULE_ROW : public LINE_SCHEDULE_ROW
{
public:
	GHB_LINE_SCHEDULE_ROW(const double *start_value = nullptr, const double *stop_value = nullptr,
		const double *values = nullptr)
		: LINE_SCHEDULE_ROW(BC_GENERAL_HEAD, start_value, stop_value, values)
	{
	}
};

class DRAIN_LINE_SCHEDULE_ROW : public LINE_SCHEDULE_ROW
{
public:
	DRAIN_LINE_SCHEDULE_ROW(const double *start_value = nullptr, const double *stop_value = nullptr,
		const double *values = nullptr)
		: LINE_SCHEDULE_ROW(BC_DRAIN, start_value, stop_value, values)
	{
	}
};

// The base of the data windows of the boundary-condition, wall and point-source modules:
// when it becomes current (or is asked to redraw) it has its module highlight its
// selection again (18005), and the cell selections the user makes on the map while it is
// in front go on to the module.
class BC_DATA_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	BC_DATA_WINDOW(int left, int top, int width, int height, MODULE *module);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "BC_DATA_WINDOW"; }

	// "&OK": takes the entries (1) or says why not and stays open (0). The base closes
	// and posts 10103.
	virtual int Accept();

protected:
	// Closes the window, then posts the result for the module's owner.
	void Close_With(EVENT_TYPE result);
	// "&OK", "&Cancel" and "&Help" in a row on the line.
	void Add_Buttons(int top);
	UIW_WINDOW *owner = nullptr;
};

// One data window of a condition type, single or line.
class BC_SCHEDULE_WINDOW : public BC_DATA_WINDOW
{
public:
	// line 0: one cell (start_cell), whose schedule the rows show; line 1: the two end
	// points, shown as one blank row and code 0. layer_flag null: no layer box.
	BC_SCHEDULE_WINDOW(int left, int top, const char *title, MODULE *module, int type, int line, CELL *start_cell,
		CELL *end_cell, int *layer_flag, UIW_WINDOW *owner);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "BC_SCHEDULE_WINDOW"; }

	// OK: 1 when the cells took the schedule and the window closes.
	int Accept() override;
	// Replaces every row by the rows of the import file (none when it cannot be read).
	void Import(const char *path);

	TIME_SCHEDULE_TABLE *Table() const { return table; }
	INTEGER_FIELD *Code_Field() const { return code_field; }
	HELP_BUTTON *Layer_Box() const { return layer_box; }
	int Type() const { return type; }
	int Is_Line() const { return line; }
	// The heading of a column: "Time [day]", "Head [ft]", "[ft²/day]" ...
	const std::vector<std::string> &Headings() const { return headings; }
	// Numbers a line of this window's import file carries.
	int Import_Columns() const;
	// What each of them holds and takes, as the rows' fields take it.
	std::vector<TABLE_COLUMN> Import_Table_Columns() const;

private:
	TIME_ROW *Make_Row(const BC_PERIOD_VALUES *start_period, const BC_PERIOD_VALUES *end_period) const;
	void Open_Import();
	void Warn(const char *text);

	int type;
	int line;
	TIME_SCHEDULE_TABLE *table = nullptr;
	INTEGER_FIELD *code_field = nullptr;
	CELL *start_cell;
	CELL *end_cell;
	int *layer_flag;
	HELP_BUTTON *layer_box = nullptr;
	FILE_SELECTION_DIALOG *file_dialog = nullptr;
	std::vector<std::string> headings;
};

// The windows by name; the titles come from the module that opens them.
class CH_DATA_WINDOW : public BC_SCHEDULE_WINDOW
{
public:
	CH_DATA_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell, int *flag, UIW_WINDOW *owner)
		: BC_SCHEDULE_WINDOW(left, top, title, module, BC_CONSTANT_HEAD, 0, cell, nullptr, flag, owner)
	{
	}
	const char *ClassName() const override { return "CH_DATA_WINDOW"; }
};

class CH_LINE_DATA_WINDOW : public BC_SCHEDULE_WINDOW
{
public:
	CH_LINE_DATA_WINDOW(int left, int top, MODULE *module, CELL *start, CELL *end, int *flag, UIW_WINDOW *owner)
		: BC_SCHEDULE_WINDOW(left, top, "Assign Constant Head", module, BC_CONSTANT_HEAD, 1, start, end, flag, owner)
	{
	}
	const char *ClassName() const override { return "CH_LINE_DATA_WINDOW"; }
};

class RIVER_DATA_WINDOW : public BC_SCHEDULE_WINDOW
{
public:
	RIVER_DATA_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell, int *flag, UIW_WINDOW *owner)
		: BC_SCHEDULE_WINDOW(left, top, title, module, BC_RIVER, 0, cell, nullptr, flag, owner)
	{
	}
	const char *ClassName() const override { return "RIVER_DATA_WINDOW"; }
};

class RIVER_LINE_DATA_WINDOW : public BC_SCHEDULE_WINDOW
{
public:
	RIVER_LINE_DATA_WINDOW(int left, int top, MODULE *module, CELL *start, CELL *end, int *flag, UIW_WINDOW *owner)
		: BC_SCHEDULE_WINDOW(left, top, "Assign River", module, BC_RIVER, 1, start, end, flag, owner)
	{
	}
	const char *ClassName() const override { return "RIVER_LINE_DATA_WINDOW"; }
};

class GHB_DATA_WINDOW : public BC_SCHEDULE_WINDOW
{
public:
	GHB_DATA_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell, UIW_WINDOW *owner)
		: BC_SCHEDULE_WINDOW(left, top, title, module, BC_GENERAL_HEAD, 0, cell, nullptr, nullptr, owner)
	{
	}
	const char *ClassName() const override { return "GHB_DATA_WINDOW"; }
};

class GHB_LINE_DATA_WINDOW : public BC_SCHEDULE_WINDOW
{
public:
	GHB_LINE_DATA_WINDOW(int left, int top, MODULE *module, CELL *start, CELL *end, UIW_WINDOW *owner)
		: BC_SCHEDULE_WINDOW(left, top, "Assign General Head", module, BC_GENERAL_HEAD, 1, start, end, nullptr, owner)
	{
	}
	const char *ClassName() const override { return "GHB_LINE_DATA_WINDOW"; }
};

class DRAIN_DATA_WINDOW : public BC_SCHEDULE_WINDOW
{
public:
	DRAIN_DATA_WINDOW(int left, int top, const char *title, MODULE *module, CELL *cell, int *flag, UIW_WINDOW *owner)
		: BC_SCHEDULE_WINDOW(left, top, title, module, BC_DRAIN, 0, cell, nullptr, flag, owner)
	{
	}
	const char *ClassName() const override { return "DRAIN_DATA_WINDOW"; }
};

class DRAIN_LINE_DATA_WINDOW : public BC_SCHEDULE_WINDOW
{
public:
	DRAIN_LINE_DATA_WINDOW(int left, int top, MODULE *module, CELL *start, CELL *end, int *flag, UIW_WINDOW *owner)
		: BC_SCHEDULE_WINDOW(left, top, "Assign Drain", module, BC_DRAIN, 1, start, end, flag, owner)
	{
	}
	const char *ClassName() const override { return "DRAIN_LINE_DATA_WINDOW"; }
};
