// "Output & Time step control": the transport run's simulation time, its maximum transport
// step and number of steps, when the engine saves its concentrations (at the end only,
// every N transport steps, or at listed times) and whether it writes the cell-by-cell mass
// file. OK stores the values into the run's basic transport settings and tells the run
// module (BASIC_TRANSPORT_SETTINGS_CHANGED), which saves them; Cancel leaves them. Listed
// output times in use must each follow the one before and lie within the simulation time:
// OK refuses others with the reason, and times saved so are said when the window opens.
#pragma once

#include "translate/mt3dset.h"
#include "widgets/basedlg.h"

#include <string>

class HELP_BUTTON;
class INTEGER_FIELD;
class LIST_EDIT_WINDOW;
class MODEL_UNITS;
class OPTION_GROUP;
class REAL_FIELD;

class OUTPUT_TIME_STEP_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		END_ONLY = 14129,
		MAXIMUM_STEP = 14130,
		AT_TIMES = 14131,
		AT_STEPS = 14132,
		HELD_TIMES_FAULT = 14128 // to itself: the saved times do not hold
	};
	// The settings must be given; the units name the time unit.
	OUTPUT_TIME_STEP_WINDOW(MT3D_BASIC_SETTINGS *settings, const MODEL_UNITS *units);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "OUTPUT_TIME_STEP_WINDOW"; }

	REAL_FIELD *Time_Field() const { return time_field; }
	REAL_FIELD *Step_Field() const { return step_field; }
	INTEGER_FIELD *Steps_Field() const { return steps_field; }
	INTEGER_FIELD *Interval_Field() const { return interval_field; }
	LIST_EDIT_WINDOW *Times() const { return times; }
	HELP_BUTTON *End_Only() const { return end_only; }
	HELP_BUTTON *Maximum_Step() const { return maximum_step; }
	HELP_BUTTON *Save_Mass() const { return save_mass; }
	HELP_BUTTON *At_Steps() const { return at_steps; }
	HELP_BUTTON *At_Times() const { return at_times; }

	static int Is_Ticked(const UI_WINDOW_OBJECT *box);

private:
	// Greys or frees the output choices after the boxes and the choice.
	void Show_Choices();
	bool Check() override;
	void Store() override;
	EVENT_TYPE OK_Then() const override { return BASIC_TRANSPORT_SETTINGS_CHANGED; }

	MT3D_BASIC_SETTINGS *settings;
	std::string time_unit;
	std::string held_fault;
	double simulation_time = 0.0;
	double step_size = 0.0;
	int steps = 1000;
	int interval = 1;
	REAL_FIELD *time_field = nullptr;
	REAL_FIELD *step_field = nullptr;
	INTEGER_FIELD *steps_field = nullptr;
	INTEGER_FIELD *interval_field = nullptr;
	LIST_EDIT_WINDOW *times = nullptr;
	OPTION_GROUP *group = nullptr;
	HELP_BUTTON *end_only = nullptr;
	HELP_BUTTON *maximum_step = nullptr;
	HELP_BUTTON *save_mass = nullptr;
	HELP_BUTTON *at_steps = nullptr;
	HELP_BUTTON *at_times = nullptr;
};
