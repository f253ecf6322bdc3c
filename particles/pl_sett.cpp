/*
 * Keeps the pathline options, with flag bits that exclude each other in pairs, and gives out the
 * custom marks only while they are chosen.
 */
#include "particles/pl_sett.h"

PATHLINE_SETTINGS::PATHLINE_SETTINGS()
{
	flags = 0;
	cursor = 0.0;
	Add_Mark(0.0);
}

void PATHLINE_SETTINGS::Add_Mark(double time)
{
	// The list owns the copy made here.
	marks.Add(new double(time));
}

double *PATHLINE_SETTINGS::First_Mark()
{
	return (flags & PL_CUSTOM_MARKS) ? marks.First() : nullptr;
}

double *PATHLINE_SETTINGS::Next_Mark()
{
	return (flags & PL_CUSTOM_MARKS) ? marks.Next() : nullptr;
}

void Set_Pathline_Flags(PATHLINE_SETTINGS *settings, int request)
{
	static const int PAIRS[][2] = {{PL_PROJECTIONS, PL_SEGMENTS}, {PL_DIRECTION_HIGHLIGHT, PL_SEGMENTS_HIGHLIGHT},
		{PL_REGULAR_MARKS, PL_CUSTOM_MARKS}, {PL_STEADY_STATE, PL_TIME_RELATED}, {PL_SHOW_ALL, PL_START_IN_LAYER}};
	if (!settings)
		return;
	int &flags = settings->flags;
	// A pair the request does not name keeps its state. From flags 693, a request of 2 clears 1
	// and sets 2, giving 694.
	for (const auto &pair : PAIRS)
		if (request & pair[0])
			flags = (flags | pair[0]) & ~pair[1];
		else if (request & pair[1])
			flags = (flags | pair[1]) & ~pair[0];
	if (request & PL_USE_TIME_MARKS)
	{
		flags |= PL_USE_TIME_MARKS;
		if (!(request & (PL_REGULAR_MARKS | PL_CUSTOM_MARKS)))
			flags = (flags | PL_REGULAR_MARKS) & ~PL_CUSTOM_MARKS;
	}
}

void Clear_Pathline_Flags(PATHLINE_SETTINGS *settings, int mask)
{
	if (settings)
		settings->flags &= ~mask;
}
