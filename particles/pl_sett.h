// PATHLINE_SETTINGS: the options of the "Pathline Overlay", which its layer keeps and its
// options window edits: what is drawn (whole pathlines or the segments in the slice), the
// colour scheme and its three colours, the time window and the time marks.
#pragma once

#include "core/dllist.h"

// Flag bits of the settings, set in pairs by Set_Pathline_Flags.
enum
{
	PL_PROJECTIONS = 1,          // every run segment, projected onto the view
	PL_SEGMENTS = 2,             // only segments that start in the slice
	PL_DIRECTION_HIGHLIGHT = 4,  // runs classed by direction
	PL_SEGMENTS_HIGHLIGHT = 8,   // runs classed by position
	PL_USE_TIME_MARKS = 16,
	PL_REGULAR_MARKS = 32,       // every mark spacing
	PL_CUSTOM_MARKS = 64,        // at the listed times
	PL_STEADY_STATE = 128,       // no time window
	PL_TIME_RELATED = 256,       // only points inside the time window
	PL_SHOW_ALL = 512,
	PL_START_IN_LAYER = 1024,    // only pathlines whose first shown point lies in the slice
	PL_DEFAULT_FLAGS = 693
};

// The colours a pathline layer starts with and "&Reset" restores: none of them a colour of the
// head shading's ramp (red, yellow, green, cyan, blue) nor the constant heads' or the wells',
// so that pathlines stay in sight on a shaded map: light magenta, dark grey and black.
const int PL_COLOUR_1 = 13;
const int PL_COLOUR_2 = 8;
const int PL_COLOUR_3 = 0;
// Backward pathlines are told from forward ones by colours of their own, from the same
// reserve (the wells' magenta excepted): light cyan, light grey and brown, class by class.
const int PL_BACKWARD_COLOUR_1 = 11;
const int PL_BACKWARD_COLOUR_2 = 7;
const int PL_BACKWARD_COLOUR_3 = 6;

// The most marks one pathline gets: a spacing far below the pathline's duration would
// otherwise place marks without end.
const int PL_MARK_LIMIT = 10000;
// Custom marks the options window lists and keeps.
const int PL_CUSTOM_MARK_ROWS = 300;

class PATHLINE_SETTINGS
{
public:
	PATHLINE_SETTINGS();
	virtual ~PATHLINE_SETTINGS() {}
	PATHLINE_SETTINGS(const PATHLINE_SETTINGS &) = delete;
	PATHLINE_SETTINGS &operator=(const PATHLINE_SETTINGS &) = delete;

	void Add_Mark(double time);
	void Clear_Marks() { marks.Clear(); }
	int Mark_Count() const { return marks.Count(); }
	// With the "Custom" bit: the first listed mark, then the following ones; null at the end
	// (and always without the bit).
	double *First_Mark();
	double *Next_Mark();

	int flags = 0;
	int colour1 = PL_COLOUR_1; // "Above" or "Inward"
	int colour2 = PL_COLOUR_2; // "Below" or "Outward"
	int colour3 = PL_COLOUR_3; // "In plane"
	int backward_colour[3] = {PL_BACKWARD_COLOUR_1, PL_BACKWARD_COLOUR_2, PL_BACKWARD_COLOUR_3}; // the same classes
	double start = 0.0;    // window start and first regular mark
	double end = 10000.0;  // window end
	double spacing = 100.0;
	double reset_start = 0.0, reset_end = 10000.0, reset_spacing = 100.0;
	char time_unit[7] = "";
	DLLIST<double> marks; // the custom marks, owned
	double cursor = 0.0;
};

// Sets each pair of bits the request names (the first of a pair wins); 16 comes with 32
// unless the request holds 64.
void Set_Pathline_Flags(PATHLINE_SETTINGS *settings, int request);
void Clear_Pathline_Flags(PATHLINE_SETTINGS *settings, int mask);
