// SELECT_OUTPUT_TIME_DIALOG: "Select Output Time", the list of the output times of a result
// file (time, stress period, time step); "&OK" closes it and puts 12145 carrying a new int,
// the 1-based output time chosen, which the receiver takes over.
#pragma once

#include "translate/md_data.h"
#include "widgets/basedlg.h"

#include <vector>

class MODEL_UNITS;
class UIW_VT_LIST;

enum { OUTPUT_TIME_CHOSEN = 12145 };

// One output time as the list shows it.
struct OUTPUT_TIME
{
	double time = 0.0;
	int stress_period = 0;
	int time_step = 0;
};

// The output times of a reader, first to last.
template <class HEADER, class T> std::vector<OUTPUT_TIME> Output_Times(MD_DATA<HEADER, T> &reader)
{
	std::vector<OUTPUT_TIME> times;
	for (int t = 1; t <= reader.Times(); ++t)
		times.push_back(OUTPUT_TIME{reader.Time(t), reader.Stress_Period(t), reader.Time_Step(t)});
	return times;
}

class SELECT_OUTPUT_TIME_DIALOG : public BASE_DIALOG
{
public:
	// `selected` outside 1 .. the number of times selects time 1.
	SELECT_OUTPUT_TIME_DIALOG(int selected, const std::vector<OUTPUT_TIME> &times, const MODEL_UNITS *units);
	template <class HEADER, class T>
	SELECT_OUTPUT_TIME_DIALOG(int selected, MD_DATA<HEADER, T> &reader, const MODEL_UNITS *units)
		: SELECT_OUTPUT_TIME_DIALOG(selected, Output_Times(reader), units)
	{
	}
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "SELECT_OUTPUT_TIME_DIALOG"; }

	UIW_VT_LIST *List() const { return list; }
	// "%13.5f %10i %10i": the text of a row.
	static std::string Row_Text(const OUTPUT_TIME &time);

private:
	UIW_VT_LIST *list = nullptr;
	int count = 0;
};
