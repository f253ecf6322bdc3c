// A pumping well: a named point in plan with the model's bottom and top under it, its
// screened intervals (elevation ranges open to the aquifer, pairwise disjoint) and its
// pumping schedule, with the record it has in the project's well file. The wells of a
// project live in the well overlay (boundaries/well_ovr.h), which owns them.
//
// Elevations grow upwards. Screens are stored with bottom <= top. Times and rates are in
// the model's own units and are never converted here.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"

#include <cstdio>
#include <string>

const int WELL_NAME_LENGTH = 20;

// Copies at most WELL_NAME_LENGTH bytes of a name (null: none), whole characters only, into
// a name field of WELL_NAME_LENGTH + 1 bytes.
void Copy_Name(char *target, const char *text);

// What the user is told when a name is longer than its field, `what` being "Well name" or
// "Observation name": `Well name "..." is longer than 20 bytes; it is kept as "...".`, or
// nothing when it fits.
std::string Shortened_Name_Note(const char *what, const std::string &name);

// A named point in plan; the base of the well and of the observation point.
class NAMED_POINT
{
public:
	NAMED_POINT() {}
	virtual ~NAMED_POINT() {}

	const char *Name() const { return name; }
	// Keeps at most WELL_NAME_LENGTH bytes, whole characters only.
	void Set_Name(const char *text);

	char name[WELL_NAME_LENGTH + 1] = {0};
	double x = 0.0;
	double y = 0.0;
};

// One screened interval, bottom <= top.
struct WELL_SCREEN
{
	double bottom = 0.0;
	double top = 0.0;
};

// One period of a pumping schedule: from start to stop the well pumps at rate.
class PUMPING_PERIOD : public TIME_INTERVAL
{
public:
	PUMPING_PERIOD() {}
	PUMPING_PERIOD(double start_, double stop_, double rate_) : TIME_INTERVAL(start_, stop_), rate(rate_) {}
	~PUMPING_PERIOD() override {}

	double Rate() const { return rate; }
	void Set_Rate(double value) { rate = value; }

private:
	double rate = 0.0;
};

class WELL : public NAMED_POINT
{
public:
	WELL() {}
	~WELL() override {}
	WELL(const WELL &) = delete;
	WELL &operator=(const WELL &) = delete;

	// Adds the interval between two elevations (either order), merged with every screen it
	// meets or touches, so the screens stay disjoint; a merged screen goes to the end.
	void Add_Screen(double a, double b);
	// The well editor's add: nothing when one screen already holds the whole interval
	// (answer 0), otherwise Add_Screen (answer 1).
	int Add_Interval(double a, double b);
	// The well editor's clear: a screen equal to the interval (within 0.0001 at both ends)
	// is removed, a screen holding it is split around it, and otherwise every screen the
	// interval overlaps is trimmed to it or removed when it lies inside. Answers 1 when a
	// screen was split, else 0.
	int Clear_Interval(double a, double b);
	// Removes the screens no longer than `length` (0.01 in the editor).
	void Remove_Short_Screens(double length = 0.01);
	// Orders the screens by ascending bottom.
	void Sort_Screens();
	// Clips every screen to [bottom, top] of the well and removes those left empty.
	void Clip_Screens();
	// 1-based position of the first screen with bottom <= elevation <= top; 0 when none.
	int Screen_Holding(double elevation);
	// The screen position one step (+1 or -1) from `current`, wrapping over 1..count;
	// 0 while current is 0 or there are no screens.
	int Step_Screen(int current, int step) const;

	// Makes this well a copy of `from`: name, place, bottom, top, active flag, screens and
	// schedule; the observation name becomes empty and the radius stays. Nothing happens
	// when from is this well or null.
	void Copy(WELL *from);

	// The rate of the first period with start <= t <= stop; 0 when none holds t.
	double Rate_At_Time(double t);
	// The first period with start <= start_ and stop_ <= stop (exact comparisons), or null:
	// the period that covers a whole stress period.
	PUMPING_PERIOD *Period_Covering(double start_, double stop_);
	// Whether the periods run forward without gaps: each stops after it starts, and each
	// later one starts where the one before stopped. An empty schedule is valid.
	static int Valid_Schedule(DLLIST<PUMPING_PERIOD> &periods);

	// One record of the well file. Write answers 0 when the file refused the text. Read
	// answers 0 for a damaged or short record and says why in `error`; the well is then
	// left half-read and must be thrown away.
	int Write(FILE *file);
	int Read(FILE *file, std::string &error);

	const char *Obs_Name() const { return obs_name; }
	// Keeps at most WELL_NAME_LENGTH bytes, whole characters only.
	void Set_Obs_Name(const char *text);
	int Active() const { return active; }

	double bottom = 0.0;
	double top = 0.0;
	int active = 1;
	DLLIST<PUMPING_PERIOD> schedule;
	DLLIST<WELL_SCREEN> screens;
	char obs_name[WELL_NAME_LENGTH + 1] = {0};
	double radius = 0.0;
};
