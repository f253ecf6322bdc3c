// The MODPATH option dialogs that work with times inside the flow model's stress periods:
// "Particle Release Options" (the release times of the forward-tracking particles) and
// "Set Reference Time" (the MODPATH reference time of the settings). Both show a time in a
// display unit the user steps through, and convert an absolute time to and from the triple
// stress period, time step and relative time inside the step.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"
#include "shell/modenum.h"
#include "shell/module.h"

#include <string>

class CYCLE_BUTTON;
class INTEGER_FIELD;
class LABEL_PROMPT;
class MODEL_UNITS;
class MODPATH_SETTINGS;
class OPTION_GROUP;
class PARTICLE;
class REAL_FIELD;
class UIW_STRING;

// The stress periods the dialogs work with: a list handed in, or the one of the project's
// run-settings file (first line the number of periods, then one line per period). The
// stress period window's table has the same name: each lives in a namespace of its own, so
// that the program holds both (one definition of each name).
namespace particle_times
{
class STRESS_PERIOD_TABLE
{
public:
	explicit STRESS_PERIOD_TABLE(DLLIST<STRESS_PERIOD> *list_) : list(list_), owned(0) {}
	// Reads the file; Loaded() answers 0 when it cannot be opened or its count line is bad.
	explicit STRESS_PERIOD_TABLE(const std::string &path);
	~STRESS_PERIOD_TABLE();
	STRESS_PERIOD_TABLE(const STRESS_PERIOD_TABLE &) = delete;
	STRESS_PERIOD_TABLE &operator=(const STRESS_PERIOD_TABLE &) = delete;

	int Loaded() const { return list != nullptr; }
	// Why a file that opened was not loaded: a period damaged, with its file and line; ""
	// otherwise.
	const std::string &Damage() const { return damage; }
	int Periods() const { return list ? list->Count() : 0; }
	// The period, step and relative time (0 .. 1) of model time t counted from 0 by adding up
	// the step lengths; 0 when t lies after the last step.
	int Absolute_To_Relative(double t, int &period, int &step, double &relative) const;
	// The model time of a period, step and relative time; 0 when one is out of range.
	int Relative_To_Absolute(int period, int step, double relative, double &t) const;

private:
	DLLIST<STRESS_PERIOD> *list = nullptr;
	int owned = 1;
	std::string damage;
};
} // namespace particle_times
using particle_times::STRESS_PERIOD_TABLE;

// The length of a period's first time step.
double First_Step_Length(const STRESS_PERIOD &period);

// The base of both dialogs: the model's units, the display time unit and its conversions,
// the periods and the mode the main window was in when the dialog was opened.
class MP3_OPTION_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	enum
	{
		// Its fields tell it through its queue when they were confirmed or left, so that
		// the value read is the one the field took.
		UPDATE_ABSOLUTE = 14095,
		UPDATE_RELATIVE = 14096,
		RELATIVE_INPUT = 14081,
		ABSOLUTE_INPUT = 14082,
		CLOSE_EVENT = 14093,
		CYCLE_UNIT = 14094
	};
	enum { SECOND, MINUTE, HOUR, DAY, YEAR, TIME_UNITS };

	MP3_OPTION_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags, MODULE *owner,
		MODPATH_SETTINGS *settings, DLLIST<STRESS_PERIOD> *periods);
	~MP3_OPTION_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MP3_OPTION_WINDOW"; }

	virtual void Show_Relative_Input();
	virtual void Show_Absolute_Input();
	virtual void OK() = 0;
	virtual void Cancel();
	virtual void Nothing() {}
	virtual void Cycle_Time_Unit();
	virtual void Update_Relative();
	virtual void Update_Absolute();

	// Seconds in unit j over seconds in unit i.
	static double Unit_Ratio(int i, int j);
	double To_Display_Time(double t) const { return t * Unit_Ratio(display_unit, model_unit); }
	double To_Model_Time(double t) const { return t * Unit_Ratio(model_unit, display_unit); }
	double Display_Factor() const { return Unit_Ratio(display_unit, model_unit); }
	int Display_Unit() const { return display_unit; }
	int Model_Unit() const { return model_unit; }
	const STRESS_PERIOD_TABLE *Table() const { return table; }
	MODULE *Parent() const { return parent; }
	CYCLE_BUTTON *Unit_Button() const { return unit_button; }
	INTEGER_FIELD *Period_Field() const { return period_field; }
	INTEGER_FIELD *Step_Field() const { return step_field; }
	REAL_FIELD *Relative_Field() const { return relative_field; }
	REAL_FIELD *Absolute_Field() const { return absolute_field; }

	// Makes the mode current in the main window; its module becomes the dialog's parent.
	void Switch_Mode(int mode);

protected:
	// The cycle button with the unit names, showing the model's unit.
	void Add_Unit_Button(int left, int top, int width);
	void Close();
	static const char *Unit_Label(int unit);

	UIW_WINDOW *main_window = nullptr;
	UI_WINDOW_OBJECT *format_relative = nullptr, *format_absolute = nullptr;
	INTEGER_FIELD *period_field = nullptr;
	INTEGER_FIELD *step_field = nullptr;
	REAL_FIELD *relative_field = nullptr;
	REAL_FIELD *absolute_field = nullptr;
	CYCLE_BUTTON *unit_button = nullptr;
	double relative_time = 0.0;
	int stress_period = 1;
	int time_step = 1;
	double absolute_time = 0.0;
	double display_factor = 1.0;
	STRESS_PERIOD_TABLE *table = nullptr;
	int display_unit = SECOND;
	int model_unit = SECOND;
	MODPATH_SETTINGS *settings;
	int *saved_mode = nullptr;
	MODULE *parent;
};

// "Particle Release Options": one release time for all forward particles, or times given to
// the particles the user picks in the view.
class PARTICLE_RELEASE_WINDOW : public MP3_OPTION_WINDOW
{
public:
	enum
	{
		VARIOUS_TIMES = 14087,
		SAME_TIME = 14088,
		RELEASE_ALL = 14089,
		RELEASE_PICKED = 14090,
		PICKED = 14091,
		UNPICKED = 14092,
		ASSIGN = 14098,
		PARTICLE_MODE = MODE_PARTICLES,
		HELP_CONTEXT = 146
	};
	PARTICLE_RELEASE_WINDOW(MODULE *owner, MODPATH_SETTINGS *settings, DLLIST<STRESS_PERIOD> *periods);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PARTICLE_RELEASE_WINDOW"; }
	void OK() override { Apply(OK_EVENT); }
	void Cycle_Time_Unit() override;

	OPTION_GROUP *Options() const { return options; }
	REAL_FIELD *Release_Field() const { return release_field; }
	UIW_STRING *Hint() const { return hint; }
	double Release_Time() const { return release_time; }

private:
	void Apply(EVENT_TYPE type);
	void Show_Release_Time(double t);

	OPTION_GROUP *options = nullptr;
	REAL_FIELD *release_field = nullptr;
	UIW_STRING *hint = nullptr;
	double release_time = 0.0;
	PARTICLE *picked = nullptr;
	char hint_text[64] = {0};
};

// "Set Reference Time": the reference time of the MODPATH settings, entered as an absolute
// time or as period, step and relative time.
class REFERENCE_TIME_WINDOW : public MP3_OPTION_WINDOW
{
public:
	enum { HELP_CONTEXT = 145 };
	// Which time each direction's run is given: the settings' time alone, the end of the
	// simulation for the backward particles (a transient run whose reference time is the
	// start, where backward tracking has nowhere to go) when they are all there is, or the
	// settings' time for the forward particles and the end for the backward ones.
	enum TRACKED { SETTINGS_TIME, ALL_FROM_END, BACKWARD_FROM_END };
	// It shows the time MODPATH is given: the settings' time as an absolute value, or, for
	// ALL_FROM_END, the end of the simulation as the last step of the last period; for
	// BACKWARD_FROM_END a line under the fields names the backward particles' time.
	REFERENCE_TIME_WINDOW(MODULE *owner, MODPATH_SETTINGS *settings, DLLIST<STRESS_PERIOD> *periods,
		int tracked = SETTINGS_TIME);
	const char *ClassName() const override { return "REFERENCE_TIME_WINDOW"; }
	void OK() override;
	void Cancel() override { Close(); }
	OPTION_GROUP *Format() const { return format; }
	// The line of the backward particles' time; "" when the fields show every direction's.
	std::string Backward_Note() const;

private:
	OPTION_GROUP *format = nullptr;
	LABEL_PROMPT *backward_note = nullptr;
};
