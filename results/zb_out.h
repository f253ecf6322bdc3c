// The two budget windows of the zone-budget results: "Zone Budget Output" steps through the
// zones of one output time of the Zone Budget engine, "Mass Balance" through the time steps
// of the flow engine's volumetric budget. Neither owns the data it shows; the module keeps
// the lists alive while a window is open. The texts are built by the functions below (no
// window needed).
#pragma once

#include "results/zb_res.h"
#include "widgets/basedlg.h"

#include <string>
#include <vector>

class MODEL_UNITS;
class UIW_PROMPT;
class UIW_TEXT;

// " m³/day" (UTF-8): a blank, the length unit, superscript three, "/", the time unit's long name.
std::string Zone_Budget_Units(const MODEL_UNITS *units);
// The "Input" and "Output" texts of one zone ("\r\n" line ends, none after the last line).
std::string Zone_Input_Text(const ZONE_BUDGET_RECORD &record, const std::string &units);
std::string Zone_Output_Text(const ZONE_BUDGET_RECORD &record, const std::string &units);
// One column of the mass balance: IN terms, total, OUT terms, total, IN - OUT, discrepancy.
std::string Mass_Balance_Text(const MASS_BALANCE_TERMS &terms);
// The prompts of an output time: "Output Time: <time>" (the step where no time is known)
// and "Stress Period: p  Time Step: s".
std::string Output_Time_Prompt(const std::string &time, int time_step);
std::string Period_Step_Prompt(int stress_period, int time_step);

class ZONE_BUDGET_OUTPUT_WINDOW : public BASE_DIALOG
{
public:
	enum { NEXT_ZONE = 13100, PREVIOUS_ZONE = 13101 };

	// Without zones (null or empty) the window says there is no zone budget; with details
	// off it says the output time has none.
	// `time` is the output time's text with its unit ("" when the heads do not give it).
	ZONE_BUDGET_OUTPUT_WINDOW(const std::vector<ZONE_BUDGET_RECORD> *zones, int time_step, int stress_period,
		const MODEL_UNITS *units, bool details, const std::string &time = "");
	~ZONE_BUDGET_OUTPUT_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ZONE_BUDGET_OUTPUT_WINDOW"; }

	// The index of the zone shown in the list, -1 without one.
	int Current() const { return current; }

private:
	void Show_Zone();

	const std::vector<ZONE_BUDGET_RECORD> *zones;
	int current = -1;
	int time_step, stress_period;
	bool details;
	std::string units, time;
	UIW_PROMPT *zone_prompt = nullptr, *time_prompt = nullptr, *period_prompt = nullptr;
	UIW_PROMPT *difference_prompt = nullptr, *discrepancy_prompt = nullptr, *attention = nullptr;
	UIW_TEXT *input_text = nullptr, *output_text = nullptr;
};

class MASS_BALANCE_WINDOW : public BASE_DIALOG
{
public:
	enum { NEXT_TIME = 13100, PREVIOUS_TIME = 13101 };

	// `cursor` is the module's: the window moves it, so reopening shows the time last seen.
	// `times` holds each record's output time text ("" where the heads do not give it).
	MASS_BALANCE_WINDOW(const std::vector<MASS_BALANCE_RECORD> *records, size_t *cursor,
		const std::vector<std::string> &times = {});
	~MASS_BALANCE_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MASS_BALANCE_WINDOW"; }

private:
	void Show_Time();

	const std::vector<MASS_BALANCE_RECORD> *records;
	size_t *cursor;
	std::vector<std::string> times;
	UIW_PROMPT *time_prompt = nullptr, *period_prompt = nullptr, *attention = nullptr;
	UIW_TEXT *cumulative_text = nullptr, *rates_text = nullptr;
};
