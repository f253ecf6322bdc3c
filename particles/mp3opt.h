// The settings of MODPATH runs beyond the model (MODPATH_SETTINGS, the project's ".mps" ini
// file): the kind of input, the name file, the reference time, the stop options, the
// flow-terms file, the treatment of particles entering cells with internal sinks, where the
// starting locations come from and the output switches. DISCHARGE_OPTIONS is the working copy
// of the sink treatment that the "Discharge Options" dialog edits. The run module keeps one
// of each for the project (through the particle services it is given at start).
#pragma once

#include "core/ini.h"
#include "widgets/basedlg.h"

#include <cstdio>
#include <string>
#include <vector>

class INTEGER_FIELD;
class OPTION_GROUP;

class MODPATH_SETTINGS
{
public:
	enum { RELATIVE_TIME = 1, ABSOLUTE_TIME = 2 };

	MODPATH_SETTINGS();
	virtual ~MODPATH_SETTINGS() {}

	// Reads the settings of an open ini file (named as `shown` in what is said of it): 1, or
	// 0 (nothing changed) without a file or without its "General" section. A missing key
	// keeps its value, and so does one whose value is none the setting can take; a value
	// that is no number is said in Warnings, with its line. The caller closes the file.
	int Read(FILE *file, const std::string &shown = "");
	// Writes every section; 0 when the file refused any of it. A value read damaged that
	// still holds the value kept in its place is written as the file had it. The caller
	// closes the file.
	int Write(FILE *file);
	// What the last Read passed over or could not take as a number.
	const std::vector<std::string> &Warnings() const { return warnings; }

	int input_type;
	std::string name_file; // the names are held whole
	int reference_kind;
	double reference_time;
	// The absolute form's time-conversion factor, or the relative form's period and step.
	double tc_factor;
	int stress_period;
	int time_step;
	int stop_at_time;
	int stop_at_zone;
	int flow_terms_type;
	std::string flow_terms_name;
	int sink_treatment;
	double discharge_fraction;
	int forward_from;
	int backward_from;
	std::string forward_name;
	std::string backward_name;
	int output_mode;
	int compute_budget;
	int cell_by_cell_check;
	int summarize_final_data;

private:
	std::vector<std::string> warnings;
	std::vector<INI_DAMAGE> damage;
};

// The sink treatment as the run uses it: 1 pass through weak sinks, 2 stop in any cell with
// an internal sink, 3 stop where the discharge to sinks exceeds the fraction of the inflow.
struct DISCHARGE_OPTIONS
{
	int modpath_selected = 0;
	int sink_treatment = 3;
	float discharge_fraction = 0.05f;
};

// "Discharge Options": the sink treatment and, for the third, the percentage. OK stores both
// in the record; Cancel leaves it.
class DISCHARGE_OPTIONS_WINDOW : public BASE_DIALOG
{
public:
	enum { HELP_EVENT = 1009, FIELD_ON = 15000, FIELD_OFF = 15001 };

	explicit DISCHARGE_OPTIONS_WINDOW(DISCHARGE_OPTIONS *options);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "DISCHARGE_OPTIONS_WINDOW"; }

	OPTION_GROUP *Group() const { return group; }
	INTEGER_FIELD *Percent_Field() const { return percent_field; }

private:
	void Store() override;
	void Enable_Percent(int on);

	DISCHARGE_OPTIONS *options;
	OPTION_GROUP *group;
	INTEGER_FIELD *percent_field;
	int percent;
};
