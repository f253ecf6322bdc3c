// PL_BCALC: what the "Pathline Overlay" draws of the forward and backward pathlines of the
// particle-tracking engine in the current view (the plan of one layer, or the section along
// one row or column). Each point is classed against the slice shown (above, below, in it)
// and each pathline is cut into runs coloured by that class ("Segments highlight") or by the
// direction of travel across the view plane ("Direction highlight"). A pathline is drawn
// whole and projected, or only where it lies in the slice; it may be limited to a time
// window, carry time marks, and be hidden by the user one at a time. PATHLINE_SETTINGS
// (pl_sett.h) holds the options; PL_LCALC (pl_lcalc.h) reads the files; PATHLINE_LAYER
// (pl_layr.h) is the layer.
#pragma once

#include "core/dllist.h"
#include "graphics/calclayr.h"
#include "graphics/pathprim.h"
#include "particles/pl_file.h"
#include "particles/pl_sett.h"
#include "widgets/mwevents.h"

#include <cstdio>
#include <vector>

// The settings are kept for the life of the layer only.
class PATHLINE_SETTINGS_HOLDER : public DATA_HOLDER<PATHLINE_SETTINGS>
{
public:
	explicit PATHLINE_SETTINGS_HOLDER(PATHLINE_SETTINGS *settings) : DATA_HOLDER<PATHLINE_SETTINGS>(settings) {}
	int Save(FILE *) override { return 0; }
	int Load(FILE *) override { return 0; }
};

class PL_BCALC : public CALCULATOR<PATHLINE_SETTINGS, UI_WINDOW_OBJECT>
{
public:
	explicit PL_BCALC(UI_WINDOW_OBJECT *owner);
	~PL_BCALC() override;

	int Has_Data() override { return 1; }
	// One group per pathline, forward ones first, each with its runs and time marks.
	void Create_Objects() override;
	int Save(FILE *) override { return 0; }
	int Load(FILE *) override { return 0; }
	// 14033 toggles the pathline of the first group that takes the point, 14034 that of
	// every group whose start lies in the region; both answer -2 so that the layer offers
	// them to no one else.
	virtual EVENT_TYPE Event(const UI_EVENT &event);
	EVENT_TYPE Event_Filter(const UI_EVENT &event) override { return Event(event); }

	// The slice shown (0-based) and the orientation the pathlines are drawn for.
	virtual int Current_Row() = 0;
	virtual int Current_Column() = 0;
	virtual int Current_Layer() = 0;
	virtual int View() = 0;

	// 0 above (or before) the slice, 1 below (or beyond), 2 in it; -1 for an unknown view.
	int Position(const PL_POINT *point);
	// 0, 1 or 2 by the coordinate that crosses the view plane (1 and 0 swapped backward).
	int Direction(const PL_POINT *from, const PL_POINT *to, int backward);
	// Every point without a time window; else those inside it.
	int Visible(const PL_POINT *point);
	static void Toggle(PATHLINE *pathline) { pathline->flags ^= PATHLINE_SHOWN; }

	PATHLINE_SETTINGS *Settings() const { return holder->Get_Data(); }
	PATHLINE_LIST &Forward() { return forward; }
	PATHLINE_LIST &Backward() { return backward; }

protected:
	// The group of one pathline; first_in_slice tells whether its first run starts in the
	// slice.
	PATHLINE_GROUP *Build_Group(PATHLINE *pathline, int backward, int &first_in_slice);
	void Add_Time_Marks(PATHLINE_GROUP *group, int backward);

	PATHLINE_LIST forward, backward;

private:
	PATHLINE_CURVE *Cut_Run(PL_POINT *const *points, int count, int &at, int backward);
	void Add_Vertex(PATHLINE_CURVE *run, const PL_POINT *point);
	struct RUN_VERTICES
	{
		PATHLINE_CURVE *curve = nullptr;
		double low = 0.0, high = 0.0;
		std::vector<PATHLINE_POINT *> vertices;
	};
	typedef std::vector<RUN_VERTICES> RUN_LIST;
	void Place_Mark(const RUN_LIST &runs, double t, int backward, PATHLINE_GROUP *group);
};
