/*
 * Builds the dialog in which the user edits a list of stress periods, checks the edit and writes
 * it back. The window copies each period into a row of fields, so the list itself stays untouched
 * while the user types. Check turns the rows back into periods and passes them to
 * Stress_Period_Fault, which returns the first reason to refuse them. Store then refills the list
 * from the rows and has Sync_Output_Control fit the output-control records to it.
 */
#include "translate/strp_win.h"

#include "core/numfmt.h"
#include "core/valrange.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_scroll.h"
#include "translate/sp_walk.h"
#include "widgets/bcontrol.h"
#include "widgets/helpsys.h"
#include "widgets/helpbtn.h"
#include "widgets/pumpsch.h"

namespace {

// The fields' left positions 1, 10, 19, 28 and 37 and the row's width of 46 (5 * 9 + 1) are
// written out by hand, so a change here must be carried into them too.
const int FIELD_WIDTH = 9;
const EVENT_TYPE FIELD_CONFIRMED = 1002;

} // namespace

// The fields are filled from local copies of the period's values. Of the five, start and stop are
// members of the base row, not of this class.
STRESS_PERIOD_ROW::STRESS_PERIOD_ROW(int number_, const STRESS_PERIOD &period) : TIME_ROW(5, 0, 0, 46, 1)
{
	palette = Table_Palette();
	int position = number_;
	double start_value = period.Start(), stop_value = period.Stop(), multiplier_value = period.Multiplier();
	int steps_value = period.Time_Steps();
	number = new INTEGER_FIELD(1, 0, FIELD_WIDTH, &position, "1..5000", NMF_NO_FLAGS, WOF_BORDER | WOF_NON_SELECTABLE);
	start = new REAL_FIELD(10, 0, FIELD_WIDTH, &start_value, nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR);
	stop = new REAL_FIELD(19, 0, FIELD_WIDTH, &stop_value, nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR);
	steps = new INTEGER_FIELD(28, 0, FIELD_WIDTH, &steps_value, Value_Range(TIME_STEPS_RANGE).text);
	multiplier = new REAL_FIELD(37, 0, FIELD_WIDTH, &multiplier_value, Value_Range(STEP_MULTIPLIER_RANGE).text);
	// The fields are of two classes, so each is cast to the common base to share one loop.
	for (UI_WINDOW_OBJECT *field : {static_cast<UI_WINDOW_OBJECT *>(number), static_cast<UI_WINDOW_OBJECT *>(start),
	                                static_cast<UI_WINDOW_OBJECT *>(stop), static_cast<UI_WINDOW_OBJECT *>(steps),
	                                static_cast<UI_WINDOW_OBJECT *>(multiplier)})
	{
		field->palette = Table_Field_Palette();
		Add(field);
	}
	Current(steps);
}

int STRESS_PERIOD_ROW::Is_Incomplete()
{
	return Start_Blank() || Stop_Blank() || (steps->woFlags & WOF_UNANSWERED) ||
	       (multiplier->woFlags & WOF_UNANSWERED);
}

STRESS_PERIOD STRESS_PERIOD_ROW::Period()
{
	STRESS_PERIOD period;
	period.Set_Start(start->Get_Value());
	period.Set_Stop(stop->Get_Value());
	period.Set_Time_Steps(steps->Get_Value());
	period.Set_Multiplier(multiplier->Get_Value());
	return period;
}

FIXED_ROWS_TABLE::FIXED_ROWS_TABLE(int left, int top, int width) : TABLE_WINDOW(left, top, width, 10)
{
	palette = Table_Palette();
	Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
}

// Answers the confirm event and two keys itself, so the base table never handles them; every other
// event goes on to it.
EVENT_TYPE FIXED_ROWS_TABLE::Event(const UI_EVENT &event)
{
	if (event.type == FIELD_CONFIRMED)
		return event.type;
	if (event.type == KEY_EVENT && (event.key.value == 46 || event.key.value == 32813))
		return event.type;
	return TABLE_WINDOW::Event(event);
}

STRESS_PERIOD_WINDOW::STRESS_PERIOD_WINDOW(int left, int top, const char *title, STRESS_PERIOD_LIST *periods_,
                                           OC_RECORD_LIST *records_, const SCHEDULE_SPAN *span_)
	: BASE_DIALOG(left, top, 54, 15, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), periods(periods_),
	  records(records_), spanned(span_ != nullptr), span(span_ ? *span_ : SCHEDULE_SPAN{0.0, 0.0})
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title);
	static const char *const headings[5] = {"Period #", "Start", "Stop", "Time Steps", "Multiplier"};
	// The 2 is the table's left edge plus the first field's, in cells, and a cell is ten
	// minicells: "Time Steps" (i = 3) begins at (2 + 27) * 10 - 5 = 285 and is 100 wide.
	for (int i = 0; i < 5; ++i)
		// Centred over its field, half a cell wider each way: "Time Steps" is as wide as a field.
		Add(new UIW_PROMPT((2 + FIELD_WIDTH * i) * 10 - 5, 0, (FIELD_WIDTH + 1) * 10, headings[i],
			WOF_MINICELL | WOF_JUSTIFY_CENTER));
	table = new STRESS_PERIOD_TABLE(1, 1);
	int number = 1;
	if (periods)
		for (STRESS_PERIOD *period = periods->First(); period; period = periods->Next(), ++number)
			table->Add(new STRESS_PERIOD_ROW(number, *period));
	Add(table);
	*this + new HELP_BUTTON(12, 12, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
	                        WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(28, 12, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT);
	if (windowManager)
		windowManager->Center(this);
}

// Counts only the stress period rows, since the table also holds its scroll bar. Null past the
// last row is what ends the loops in Check and Store.
STRESS_PERIOD_ROW *STRESS_PERIOD_WINDOW::Row(int i) const
{
	int n = 0;
	for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
		if (dynamic_cast<STRESS_PERIOD_ROW *>(object) && ++n == i)
			return static_cast<STRESS_PERIOD_ROW *>(object);
	return nullptr;
}

std::string Stress_Period_Fault(const std::vector<STRESS_PERIOD> &periods, const SCHEDULE_SPAN *span)
{
	if (span && !periods.empty() && !Same_Period_Time(periods.front().Start(), span->start))
		return Gv_Format("Stress period 1 starts at %s, but the schedules start at %s: the periods must begin where "
						 "the schedules begin.",
			Gv_Exact_Text(periods.front().Start()).c_str(), Gv_Exact_Text(span->start).c_str());
	for (size_t i = 0; i < periods.size(); ++i)
	{
		const STRESS_PERIOD &period = periods[i];
		int number = static_cast<int>(i) + 1;
		// Written as a negation so that a stop equal to the start, or a NaN, is refused as well.
		if (!(period.Stop() > period.Start()))
			return Gv_Format("Stress period %i stops at %s, which is not after its start at %s.", number,
				Gv_Exact_Text(period.Stop()).c_str(), Gv_Exact_Text(period.Start()).c_str());
		// Neighbours must meet exactly, while the ends of the span are compared with the tolerance
		// of Same_Period_Time.
		if (i + 1 == periods.size() || periods[i + 1].Start() == period.Stop())
			continue;
		// After a stop at 10, a next start at 12 is a gap and one at 8 an overlap.
		int gap = periods[i + 1].Start() > period.Stop();
		return Gv_Format("Stress period %i stops at %s, but stress period %i starts at %s: the periods %s.", number,
			Gv_Exact_Text(period.Stop()).c_str(), number + 1, Gv_Exact_Text(periods[i + 1].Start()).c_str(),
			gap ? "leave a gap between them" : "overlap");
	}
	if (span && !periods.empty() && !Same_Period_Time(periods.back().Stop(), span->stop))
		return Gv_Format("Stress period %i stops at %s, but the schedules stop at %s: the periods must end where the "
						 "schedules end.",
			static_cast<int>(periods.size()), Gv_Exact_Text(periods.back().Stop()).c_str(),
			Gv_Exact_Text(span->stop).c_str());
	return "";
}

bool STRESS_PERIOD_WINDOW::Check()
{
	std::vector<STRESS_PERIOD> rows;
	std::string fault;
	for (int i = 1; STRESS_PERIOD_ROW *row = Row(i); ++i)
	{
		if (fault.empty() && row->Is_Incomplete())
			fault = Gv_Format("Stress period %i is incomplete: each period needs its start, stop, time steps and "
							  "multiplier.",
				i);
		// An incomplete row is added too, but the periods are judged only when no row was
		// incomplete.
		rows.push_back(row->Period());
	}
	if (fault.empty())
		fault = Stress_Period_Fault(rows, spanned ? &span : nullptr);
	if (fault.empty())
		return true;
	if (errorSystem)
		errorSystem->Report_Error(windowManager, 0, fault.c_str());
	return false;
}

void STRESS_PERIOD_WINDOW::Store()
{
	if (!periods)
		return;
	// The rows hold their own values, so the list can be emptied before they are read.
	periods->Clear();
	for (int i = 1; STRESS_PERIOD_ROW *row = Row(i); ++i)
		periods->Add(new STRESS_PERIOD(row->Period()));
	std::string told;
	// The list must be refilled by now, because the records are matched to periods by position. If
	// period 2 went from 12 steps to 10, the warning says that the choices of its time steps 11 to
	// 12 were dropped.
	if (records && Sync_Output_Control(*periods, *records, &told) && !told.empty() && windowManager)
		windowManager->Add(Fitting_Warning_Window(5, 5, told.c_str()));
}
