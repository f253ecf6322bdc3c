// How far a MODFLOW run got, read from what it wrote: its listing's stress periods, budgets
// and saves in their order, and the last record of a binary head or drawdown file.
//
// The listing prints its counters in fields of fixed width and fills a field with stars
// when the number does not fit:
//   "   1 STRESS PERIOD(S) IN SIMULATION"                          periods, 3 digits
//   "STRESS PERIOD NO.   1, LENGTH = ..."                          the period, 4 digits
//   "NUMBER OF TIME STEPS =  1500"                                 its steps, 6 digits
//   "VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP*** IN STRESS PERIOD  1"
//   "HEAD WILL BE SAVED ON UNIT  50 AT END OF TIME STEP***, STRESS PERIOD  1"
//   "****FAILED TO CONVERGE IN TIME STEP*** OF STRESS PERIOD  1****"
// (step and period 3 digits each; the unit of a save 4 digits, 3 in MODFLOW-88). A counter
// printed in digits is taken as printed. One printed as stars is read from its order:
// MODFLOW prints the periods in order, each with its heading, so a budget, a save or a
// convergence failure whose period is stars belongs to the period of the heading before
// it. A step printed as stars is more than 999 (STARS); which step it is the listing cannot
// say: what else the run wrote (engines/engout.h) says whether it was the last. MODFLOW
// prints a budget at the last step of every period, at a step that failed to converge, and
// where the output control asks for one.
#pragma once

#include <map>
#include <string>
#include <vector>

class MODFLOW_PROGRESS
{
public:
	// A counter printed as stars: more than its field holds.
	static const int STARS = -1;

	struct PERIOD
	{
		int steps = 0;       // as printed, STARS, 0 when the listing does not say
		int budgets = 0;     // the budgets printed in the period
		int last_budget = 0; // the step of the last of them: as printed, STARS, 0 for none
	};
	struct SAVE
	{
		int period = 0; // by the order of the headings
		int step = 0;   // as printed or STARS
		int count = 0;  // the saves printed for the unit up to this one: one a time step, whatever its layers
		int layers = 0; // the records of this one: one a layer saved; 0 when the listing does not say
		long long records = 0; // of all the unit's saves up to this one; 0 when one of them is not known
	};

	// One line of the listing, without its carriage control.
	void Line(const std::string &line);

	// The periods of the simulation as printed, STARS, 0 when the listing does not say.
	int Periods() const { return periods; }
	// The period headings the listing reached: periods 1 to Headings().
	int Headings() const { return static_cast<int>(steps.size()); }
	// Period `period` (from 1) as the listing shows it.
	PERIOD Period(int period) const;
	// The last save of each unit printed, with the count of its saves (a unit printed as
	// stars is not known).
	const std::map<int, SAVE> &Last_Saves() const { return saves; }
	// The first time step that failed to converge: its period by the order of the headings
	// (0 when every step converged) and its step as printed or STARS.
	int Unconverged_Period() const { return unconverged_period; }
	int Unconverged_Step() const { return unconverged_step; }

private:
	// The period of a line whose period field reads `printed`.
	int Period_Of(int printed) const;

	int periods = 0;
	std::vector<int> steps;          // of each heading, as printed, STARS or 0
	std::map<int, PERIOD> budgets;   // by period: the budgets of each
	std::map<int, SAVE> saves;
	int unconverged_period = 0;
	int unconverged_step = 0;

	// The layers saved, as the listing's output control says; UNSAID where it does not.
	static const int UNSAID = -1;
	// A flag of the echo: the layers it saves (`layers` where it is set, 0 where not,
	// UNSAID below 0).
	int Flag_Layers(long flag) const;
	// The output control's echo: answers 1 when the line was part of it.
	int Output_Control(const std::string &line);

	int layers = 0;        // of the model, 0 until the listing says
	int cross_section = 0;
	int head_layers = 0;   // saved at the next save of heads
	int drawdown_layers = 0;
	enum TABLE
	{
		NO_TABLE,
		ALL_SAME,
		EACH_LAYER,
		CROSS
	};
	TABLE table = NO_TABLE;
	int table_rows = 0;     // rows of numbers still to come
	int table_headings = 0; // lines of words and rules passed over since its title
	int head_sum = 0, drawdown_sum = 0; // of the rows read
	// The layers a line of the words' output control names go on on the next line of
	// numbers (it holds fifteen a line): 1 heads, 2 drawdowns, 0 none.
	int named_goes_on = 0;
};

// What a binary head or drawdown file holds, in either layout of md_data's files (44-byte
// headers and NCOL x NROW reals, with or without 4-byte record frames): its last record and
// the saves it holds. A save is what the listing announces in one line: the records of
// one time step, one a layer, under one text (HEAD, DRAWDOWN). Every header is read, so a
// file cut at the end of a record shows the saves it lacks.
struct SAVED_RECORD
{
	enum
	{
		READ,       // `step` and `period` are the last record's, `saves` counted
		UNKNOWN,    // not a layout of binary results (a formatted file, or none the engines write)
		CUT         // the file ends inside a record
	};
	int state = UNKNOWN;
	int step = 0;
	int period = 0;
	long long saves = 0;
	long long records = 0;      // every record of the file
	long long last_records = 0; // the records of its last save
};
SAVED_RECORD MODFLOW_Saved_Records(const std::string &path);
