// The "Stress Period Window": the run's stress periods, one row each, where the user sets
// the time steps and time-step multiplier of each period. "&OK" rewrites the list and
// keeps one output-control record per time step; it refuses a start or stop that would leave
// a gap or an overlap between two periods, or move the run off the schedules' span, saying
// which.
#pragma once

#include "translate/oc_tran.h"
#include "translate/runrec.h"
#include "widgets/basedlg.h"
#include "widgets/time_row.h"

#include <string>
#include <vector>

class INTEGER_FIELD;
class REAL_FIELD;

class STRESS_PERIOD_ROW : public TIME_ROW
{
public:
	STRESS_PERIOD_ROW(int number, const STRESS_PERIOD &period);
	const char *ClassName() const override { return "STRESS_PERIOD_ROW"; }
	int Is_Incomplete() override;
	// The table never adds rows.
	TIME_ROW *New_Row(int) override { return nullptr; }

	// The row's values as a period.
	STRESS_PERIOD Period();
	INTEGER_FIELD *Steps_Field() const { return steps; }
	REAL_FIELD *Multiplier_Field() const { return multiplier; }

private:
	INTEGER_FIELD *number = nullptr;
	INTEGER_FIELD *steps = nullptr;
	REAL_FIELD *multiplier = nullptr;
};

// A table of one row per entry of a list the window edits in place: ten rows high with a
// scroll bar; no row is added or removed (Delete and Insert do nothing).
class FIXED_ROWS_TABLE : public TABLE_WINDOW
{
public:
	FIXED_ROWS_TABLE(int left, int top, int width);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "FIXED_ROWS_TABLE"; }
};

class STRESS_PERIOD_TABLE : public FIXED_ROWS_TABLE
{
public:
	STRESS_PERIOD_TABLE(int left, int top) : FIXED_ROWS_TABLE(left, top, 50) {}
	const char *ClassName() const override { return "STRESS_PERIOD_TABLE"; }
};

// Where the model's schedules start and stop: the run's periods begin and end there.
struct SCHEDULE_SPAN
{
	double start;
	double stop;
};

// Why the periods cannot be the run's: the first period that does not stop after it starts,
// or that leaves a gap or an overlap before the next one, or, with the schedules' span, a
// first period that does not start where the schedules start or a last one that does not
// stop where they stop (the engine takes only their lengths and starts its clock at the
// first period, so each would shift or cut the run's times); "" when they follow one another
// over the span.
std::string Stress_Period_Fault(const std::vector<STRESS_PERIOD> &periods, const SCHEDULE_SPAN *span = nullptr);

class STRESS_PERIOD_WINDOW : public BASE_DIALOG
{
public:
	// With the schedules' span, OK keeps the periods to it.
	STRESS_PERIOD_WINDOW(int left, int top, const char *title, STRESS_PERIOD_LIST *periods, OC_RECORD_LIST *records,
		const SCHEDULE_SPAN *span = nullptr);
	const char *ClassName() const override { return "STRESS_PERIOD_WINDOW"; }

	STRESS_PERIOD_TABLE *Table() const { return table; }
	STRESS_PERIOD_ROW *Row(int i) const; // 1-based

private:
	// OK takes the periods only when every field holds a value and Stress_Period_Fault finds
	// nothing; else the error box says why and the window stays.
	bool Check() override;
	void Store() override;
	STRESS_PERIOD_TABLE *table;
	STRESS_PERIOD_LIST *periods;
	OC_RECORD_LIST *records;
	bool spanned = false;
	SCHEDULE_SPAN span = {0.0, 0.0};
};
