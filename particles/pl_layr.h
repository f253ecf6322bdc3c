// The "Pathline Overlay": the forward and backward pathlines of the particle-tracking engine
// in the current view (the plan of one layer, or the section along one row or column).
// Each point is classed against the slice shown (above, below, in it) and each pathline is
// cut into runs coloured by that class ("Segments highlight") or by the direction of travel
// across the view plane ("Direction highlight"). A pathline is drawn whole and projected, or
// only where it lies in the slice; it may be limited to a time window, carry time marks, and
// be hidden by the user one at a time. PATHLINE_SETTINGS holds the options, PL_BCALC turns
// pathlines into drawables, PATHLINE_LAYER is the layer; PL_LCALC (pl_lcalc.h) reads the files.
#pragma once

#include "core/dllist.h"
#include "graphics/calclayr.h"
#include "graphics/pathprim.h"
#include "particles/pl_file.h"

#include <cstdio>
#include <vector>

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
	int colour1 = 4; // "Above" or "Inward"
	int colour2 = 1; // "Below" or "Outward"
	int colour3 = 2; // "In plane"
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

// The settings are kept for the life of the layer only.
class PATHLINE_SETTINGS_HOLDER : public DATA_HOLDER<PATHLINE_SETTINGS>
{
public:
	explicit PATHLINE_SETTINGS_HOLDER(PATHLINE_SETTINGS *settings) : DATA_HOLDER<PATHLINE_SETTINGS>(settings) {}
	int Save(FILE *) override { return 0; }
	int Load(FILE *) override { return 0; }
};

// Events the calculator takes from the pathline view.
enum
{
	PL_TOGGLE_AT = PATHLINE_SELECT_AT,                // data: a PLANE_POINT, world coordinates
	PL_TOGGLE_IN_REGION = PATHLINE_SELECT_IN_POLYGON, // data: a POLYGON_REGION
	PL_EXPORT = 14052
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

class PL_LCALC;
class MODEL_DOMAIN;

class PATHLINE_LAYER : public CALC_LAYER<PL_LCALC>
{
public:
	// owner: the window that answers the calculator's requests (project path, units).
	PATHLINE_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, const char *name, int type, int deletable,
		int switchable, int hidden);

	// Reads the files while none has been read, rebuilds the objects and draws them. The
	// layer stays marked: every drawing rebuilds from the pathlines and the settings.
	void Draw_Layer(int flag) override;
	// The "Pathline options" window; the caller adds it to the window manager.
	UI_WINDOW_OBJECT *Edit_Settings() override;
	EVENT_TYPE Object_Event(const UI_EVENT &event) override;

private:
	UI_WINDOW_OBJECT *owner;
};
