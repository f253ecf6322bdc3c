// The schedule walkers the stress periods are derived with, and keeping the output-control
// records one per time step when the stress periods change.
#pragma once

#include "core/dllist.h"
#include "translate/oc_tran.h"
#include "translate/runrec.h"

#include <cmath>
#include <string>

// Whether two times of the stress periods are one: the run settings file keeps times to six
// decimals, so a time read back from it stands for the one calculated.
inline bool Same_Period_Time(double a, double b)
{
	return std::fabs(a - b) <= 1e-6 + 1e-12 * std::fabs(a);
}

// Widens [earliest, latest] to every record's start and stop.
template <class T> void Schedule_Extent(DLLIST<T> &list, double &earliest, double &latest)
{
	for (T *record = list.First(); record; record = list.Next())
	{
		if (record->Start() < earliest)
			earliest = record->Start();
		if (record->Stop() > latest)
			latest = record->Stop();
	}
}

// Narrows the candidate to the nearest start or stop strictly after t and strictly before
// both the end and the candidate. Records are taken in ascending order of start: the walk
// ends at the first that starts after the candidate.
template <class T> void Next_Boundary(DLLIST<T> &list, double t, double &candidate, double end)
{
	for (T *record = list.First(); record; record = list.Next())
	{
		if (record->Start() > candidate)
			break;
		for (double v : {record->Start(), record->Stop()})
			if (t < v && v < end && v < candidate)
				candidate = v;
	}
}

// Adds every record's start and stop to the time list.
template <class T> void Collect_Times(DLLIST<T> &list, TIME_LIST &times)
{
	for (T *record = list.First(); record; record = list.Next())
		times.Add_Interval(record->Start(), record->Stop());
}

// Keeps one output-control record per time step of every stress period. A step still within
// its period's time steps keeps its record as it is; a step a period gains (every step of an
// empty list) is made anew, saving and printing the budget on every tenth and on the period's
// last step. Answers 1 when the list changed; `told` (when given) then says, a sentence for
// each, which periods' steps were dropped or made anew ("" when the list was empty or no period
// that it knew changed).
int Sync_Output_Control(STRESS_PERIOD_LIST &stress_periods, OC_RECORD_LIST &records, std::string *told = nullptr);
