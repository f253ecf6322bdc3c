/*
 * Turns zone budgets and mass balances into text and shows them in two windows that step through a
 * list. Each constructor first decides whether there is data: if not, it builds only an
 * "Attention" box, otherwise the full set of groups, prompts and buttons. All of these start
 * empty, and Show_Zone or Show_Time then fills them. The Next and Previous events move a position
 * by Step and call the same function again, so what is on screen always comes from the current
 * record.
 */
#include "results/zb_out.h"

#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_group.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_text.h"

#include <cstdio>

namespace {

// Terms pairs these names with FLOW_TERMS by index alone. A new term needs its name at the same
// place in both tables: a missing one would be a null pointer, from which Terms would build a
// string.
const char *const ZONE_NAMES[FLOW_TERMS::COUNT] = {"Storage", "Constant Head", "Wells", "Drains", "Recharge", "Et",
	"River Leakage", "Head Dep"};
const char *const MASS_NAMES[FLOW_TERMS::COUNT] = {"Storage", "Constant Head", "Wells", "Drains", "Recharge", "ET",
	"River Leakage", "Head Dep Bounds"};
const char *const EOL = "\r\n";

std::string Fixed(double value)
{
	// The largest double takes 309 digits before the point in "%f"; with sign, point, six decimals
	// and the closing zero it still fits in 400.
	char text[400];
	std::snprintf(text, sizeof text, "%f", value);
	return text;
}

std::string Terms(const FLOW_TERMS &terms, const char *const *names, const std::string &units)
{
	std::string text;
	// The units text brings its own leading blank, so a line reads "Wells = 12.500000 m³/day";
	// with empty units it ends at the number.
	for (int i = 0; i < FLOW_TERMS::COUNT; ++i)
		text += std::string(names[i]) + " = " + Fixed(terms.Term(i)) + units + EOL;
	return text;
}

UIW_BUTTON *Button(int column, const char *text, EVENT_TYPE value)
{
	return new UIW_BUTTON(column, 11, 14, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, value);
}

const WOF_FLAGS TENTHS = WOF_MINICELL;

// A multi-line text of the budget: whole lines (a value keeps its unit beside it, the box
// scrolls sideways).
UIW_TEXT *Budget_Text(int top, int height)
{
	return new UIW_TEXT(7, top, 320, height, "", -1, WNF_NO_WRAP, TENTHS | WOF_VIEW_ONLY);
}

// The "Attention" group of a window without data, with its prompt; then the lone "&OK".
UIW_PROMPT *Add_Attention(UIW_WINDOW &window)
{
	auto *group = new UIW_GROUP(10, 50, 675, 30, "Attention", WNF_NO_FLAGS, TENTHS);
	// The prompt starts empty; the window keeps the returned pointer and sets the text through it.
	auto *prompt = new UIW_PROMPT(7, 12, 660, "", TENTHS);
	*group + prompt;
	window + group + Button(29, "&OK", BASE_DIALOG::OK_EVENT);
	return prompt;
}

// Next and previous stop at the ends of the list.
void Step(size_t &cursor, size_t count, bool next)
{
	// Written as cursor + 1 < count because count - 1 would wrap round for an empty list. With 3
	// entries, Next moves 1 to 2 and then stays at 2.
	if (next && cursor + 1 < count)
		++cursor;
	else if (!next && cursor > 0)
		--cursor;
}

} // namespace

std::string Zone_Budget_Units(const MODEL_UNITS *units)
{
	// Without units the values are shown bare.
	if (!units)
		return "";
	const char *length = units->Length_Name();
	const char *time = units->Time_Name(-1);
	// The superscript is a Windows-1252 byte: the screen takes it as UTF-8.
	return Gv_Screen_Text(std::string(" ") + (length ? length : "") + MODEL_UNITS::Fixed_Name_3() + "/" + (time ? time : ""));
}

std::string Zone_Input_Text(const ZONE_BUDGET_RECORD &record, const std::string &units)
{
	std::string text = Terms(record.in, ZONE_NAMES, units);
	// Inflow names the other zone first: for zone 1, a flow of 3.5 from zone 2 gives "Zone 2 to 1
	// = 3.500000". Zone_Output_Text turns the two numbers round.
	for (const ZONE_FLOW &flow : record.in_zones)
		text += "Zone " + std::to_string(flow.zone) + " to " + std::to_string(record.zone) + " = " + Fixed(flow.flow) +
			units + EOL;
	// The last term line already ends in EOL, so this one makes the blank line before the total.
	// The total is the record's own figure, not a sum of the lines above.
	return text + EOL + "Total In = " + Fixed(record.total_in) + units;
}

std::string Zone_Output_Text(const ZONE_BUDGET_RECORD &record, const std::string &units)
{
	std::string text = Terms(record.out, ZONE_NAMES, units);
	for (const ZONE_FLOW &flow : record.out_zones)
		text += "Zone " + std::to_string(record.zone) + " to " + std::to_string(flow.zone) + " = " + Fixed(flow.flow) +
			units + EOL;
	return text + EOL + "Total Out = " + Fixed(record.total_out) + units;
}

std::string Mass_Balance_Text(const MASS_BALANCE_TERMS &terms)
{
	// The terms get empty units, so no number in this text carries one.
	std::string text = std::string("IN:") + EOL + Terms(terms.in, MASS_NAMES, "") + EOL + "Total In = " +
		Fixed(terms.total_in) + EOL + EOL + "OUT:" + EOL + Terms(terms.out, MASS_NAMES, "") + EOL +
		"Total Out = " + Fixed(terms.total_out) + EOL + EOL + "IN - OUT = " + Fixed(terms.in_minus_out) + EOL;
	return text + "% Discrepancy = " + Fixed(terms.percent_discrepancy);
}

std::string Output_Time_Prompt(const std::string &time, int time_step)
{
	if (time.empty())
		return "Time Step: " + std::to_string(time_step);
	return "Output Time: " + time;
}

std::string Period_Step_Prompt(int stress_period, int time_step)
{
	return "Stress Period: " + std::to_string(stress_period) + "  Time Step: " + std::to_string(time_step);
}

// ---------------------------------------------------------------- Zone Budget Output

ZONE_BUDGET_OUTPUT_WINDOW::ZONE_BUDGET_OUTPUT_WINDOW(const std::vector<ZONE_BUDGET_RECORD> *zones_, int time_step_,
	int stress_period_, const MODEL_UNITS *units_, bool details_, const std::string &time_)
	: BASE_DIALOG(20, 3, 70, 13), zones(zones_ && !zones_->empty() ? zones_ : nullptr), time_step(time_step_),
	  stress_period(stress_period_), details(details_), units(Zone_Budget_Units(units_)), time(time_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Zone Budget Output");
	// The initializer turns an empty list into null, so this one test covers both cases here, in
	// Show_Zone and in Event.
	if (!zones)
	{
		attention = Add_Attention(*this);
	}
	else
	{
		current = 0;
		zone_prompt = new UIW_PROMPT(10, 0, 110, "", TENTHS);
		time_prompt = new UIW_PROMPT(125, 0, 260, "", TENTHS);
		period_prompt = new UIW_PROMPT(390, 0, 290, "", TENTHS);
		*this + zone_prompt + time_prompt + period_prompt;
		auto *input = new UIW_GROUP(10, 10, 335, 60, "Input", WNF_NO_FLAGS, TENTHS);
		auto *output = new UIW_GROUP(350, 10, 335, 60, "Output", WNF_NO_FLAGS, TENTHS);
		// Without details the two groups stay empty and both text pointers stay null; Show_Zone
		// must therefore return before it reaches them.
		if (details)
		{
			input_text = Budget_Text(15, 45);
			output_text = Budget_Text(15, 45);
			*input + input_text;
			*output + output_text;
		}
		auto *difference = new UIW_GROUP(10, 76, 675, 30, "Difference", WNF_NO_FLAGS, TENTHS);
		difference_prompt = new UIW_PROMPT(7, 12, 400, "", TENTHS);
		discrepancy_prompt = new UIW_PROMPT(420, 12, 250, "", TENTHS);
		*difference + difference_prompt + discrepancy_prompt;
		*this + input + output + difference + Button(12, "&Prev Zone", PREVIOUS_ZONE) +
			Button(29, "&Next Zone", NEXT_ZONE) + Button(46, "&OK", OK_EVENT);
	}
	// Comes last because it writes through the pointers set in either branch above.
	Show_Zone();
}

ZONE_BUDGET_OUTPUT_WINDOW::~ZONE_BUDGET_OUTPUT_WINDOW() = default;

void ZONE_BUDGET_OUTPUT_WINDOW::Show_Zone()
{
	if (!zones)
	{
		attention->DataSet("  No zone budget data.  Please run zone budget on this data set.");
		return;
	}
	// The index is valid here: it starts at 0 for a list known to hold something, and Step keeps
	// it inside.
	const ZONE_BUDGET_RECORD &record = (*zones)[static_cast<size_t>(current)];
	// Only the difference prompt is filled in this case. The zone buttons still move the index,
	// but the message stays the same.
	if (!details)
	{
		difference_prompt->DataSet("No zone budget data for this stress period. Run Zone Budget.");
		return;
	}
	zone_prompt->DataSet(("Zone: " + std::to_string(record.zone)).c_str());
	time_prompt->DataSet(Output_Time_Prompt(time, time_step).c_str());
	period_prompt->DataSet(Period_Step_Prompt(stress_period, time_step).c_str());
	difference_prompt->DataSet(("IN - OUT = " + Fixed(record.in_minus_out) + units).c_str());
	discrepancy_prompt->DataSet(("Percent Discrepancy = " + Fixed(record.percent_discrepancy)).c_str());
	input_text->DataSet(Zone_Input_Text(record, units).c_str());
	output_text->DataSet(Zone_Output_Text(record, units).c_str());
}

EVENT_TYPE ZONE_BUDGET_OUTPUT_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case NEXT_ZONE:
	case PREVIOUS_ZONE:
	{
		// Without zones the index is -1, which would become a huge number in the conversion below.
		if (!zones)
			return event.type;
		size_t cursor = static_cast<size_t>(current);
		Step(cursor, zones->size(), event.type == NEXT_ZONE);
		current = static_cast<int>(cursor);
		Show_Zone();
		return event.type;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}

// ---------------------------------------------------------------- Mass Balance

MASS_BALANCE_WINDOW::MASS_BALANCE_WINDOW(const std::vector<MASS_BALANCE_RECORD> *records_, size_t *cursor_,
	const std::vector<std::string> &times_)
	: BASE_DIALOG(20, 3, 70, 13), records(records_ && !records_->empty() && cursor_ ? records_ : nullptr),
	  cursor(cursor_), times(times_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Mass Balance");
	if (!records)
	{
		attention = Add_Attention(*this);
	}
	else
	{
		// The cursor outlives the window and may come from a longer list: 7 with 5 records becomes
		// 4. The caller's own variable is corrected, and the subtraction cannot wrap because the
		// list is not empty.
		if (*cursor >= records->size())
			*cursor = records->size() - 1;
		time_prompt = new UIW_PROMPT(7, 2, 300, "", TENTHS);
		period_prompt = new UIW_PROMPT(350, 2, 330, "", TENTHS);
		auto *cumulative = new UIW_GROUP(10, 15, 335, 90, "Cumulative Volumes", WNF_NO_FLAGS, TENTHS);
		auto *rates = new UIW_GROUP(350, 15, 335, 90, "Rates for Time Step", WNF_NO_FLAGS, TENTHS);
		cumulative_text = Budget_Text(20, 71);
		rates_text = Budget_Text(20, 71);
		*cumulative + cumulative_text;
		*rates + rates_text;
		*this + time_prompt + period_prompt + cumulative + rates + Button(12, "&Prev Time", PREVIOUS_TIME) +
			Button(29, "&Next Time", NEXT_TIME) + Button(46, "&OK", OK_EVENT);
	}
	Show_Time();
}

MASS_BALANCE_WINDOW::~MASS_BALANCE_WINDOW() = default;

void MASS_BALANCE_WINDOW::Show_Time()
{
	if (!records)
	{
		attention->DataSet("  No mass balance data.");
		return;
	}
	// The cursor is read afresh at each call and used unchecked, so its owner must keep it below
	// the record count while the window is open.
	const MASS_BALANCE_RECORD &record = (*records)[*cursor];
	// The times may be fewer than the records; a missing or empty one makes the prompt fall back
	// to "Time Step: n".
	time_prompt->DataSet(Output_Time_Prompt(*cursor < times.size() ? times[*cursor] : "", record.time_step).c_str());
	period_prompt->DataSet(Period_Step_Prompt(record.stress_period, record.time_step).c_str());
	cumulative_text->DataSet(Mass_Balance_Text(record.cumulative).c_str());
	rates_text->DataSet(Mass_Balance_Text(record.rates).c_str());
}

EVENT_TYPE MASS_BALANCE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case NEXT_TIME:
	case PREVIOUS_TIME:
		if (!records)
			return event.type;
		// Moves the caller's cursor itself, so no copy has to be handed back when the window
		// closes.
		Step(*cursor, records->size(), event.type == NEXT_TIME);
		Show_Time();
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}
