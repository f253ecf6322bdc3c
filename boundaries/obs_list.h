// Observation points as every part of the program sees them: OBSERVATION (one measured
// value at one time), OBS_POINT (a named place X, Y, Z with its observations, the well it
// belongs to and its location flags), OBSERVATION_LIST (the points of one kind, flow heads
// or concentrations, with their walks, their place in the grid and the observation-point
// file) and INVALID_OBS (the record of a point that lies outside the model, for the
// reports of the imports and the package writers).
//
// The list needs no window: the calibration subsystem's CALIBRATION_OVERLAY is this list
// and a drawing layer at once, and adds the drawing, the picking and the point editor. The
// main window answers request 14018 with the flow list and 10169 with the concentration
// list (both OBSERVATION_LIST *); ask through Flow_Observations / Concentration_Observations.
//
// Walking the points (the cursor is the list's own; do not search while walking):
//     for (OBS_POINT *p = list->First(); p; p = list->Next())            every point
//     for (OBS_POINT *p = list->First(1); p; p = list->Next(1))          the valid ones
// The valid points (Is_Active) are those the engines hear of, in list order: the calibration
// package, the MT3D observation records and the engines' result files all follow that order.
//
// The observation-point file (<project>.gvo flow, <project>.gvt concentration), text:
//     N                    "%i"       number of points
//     per point:
//     name,well            "%s,%s"    the well name is empty for an ordinary point
//     X Y Z                "%f %f %f"
//     M                    "%i"       number of observations
//     time value           "%f %f"    M lines, in list order
// A name cannot hold a comma: the names line is split at its first comma.
#pragma once

#include "boundaries/well.h"
#include "core/dllist.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class MODEL_DOMAIN;
class MODEL_UNITS;

// One observation: the simulation time (model time unit) and the observed value (a head
// elevation for flow points, a concentration for concentration points).
struct OBSERVATION
{
	double time = 0.0;
	double value = 0.0;
};

// The location flags of a point: which limit of the grid it lies beyond. Set only by
// OBSERVATION_LIST::Locate.
enum
{
	OBS_ABOVE_X_MAX = 0x01,
	OBS_BELOW_X_MIN = 0x02,
	OBS_ABOVE_Y_MAX = 0x04,
	OBS_BELOW_Y_MIN = 0x08,
	OBS_ABOVE_Z_MAX = 0x10,
	OBS_BELOW_Z_MIN = 0x20,
	OBS_OUTSIDE_PLAN = 0x0F // beyond a column or row line: no cell column under the point
};

class OBS_POINT : public NAMED_POINT
{
public:
	OBS_POINT() {}
	~OBS_POINT() override {}
	OBS_POINT(const OBS_POINT &) = delete;
	OBS_POINT &operator=(const OBS_POINT &) = delete;

	const char *Well_Name() const { return well_name; }
	// Keeps at most WELL_NAME_LENGTH characters.
	void Set_Well_Name(const char *text);

	// The point's lines of the observation-point file; 0 when the file refused them.
	int Write(FILE *file);
	// The observation at exactly this time gets the value; without one a new observation
	// is appended.
	void Set_Observation(double time, double value);

	// Whether any location flag is set (as they stand: the point is not located again).
	// Fills the limits crossed: the x of the column line beyond which the point lies, the y
	// of the row line, and, only when the point lies inside in plan, the top of the top
	// layer or the bottom of the bottom layer in its cell column. The caller presets the
	// limits (-1.0 by custom); those not crossed are left alone.
	bool Check_Location(const MODEL_DOMAIN *domain, double &x_limit, double &y_limit, double &z_limit) const;
	int Location_Errors() const { return location_errors; }

	double z = 0.0; // always an elevation (model length unit)
	int selected = 0; // chosen in the calibration displays; never stored
	DLLIST<OBSERVATION> observations; // in insertion order
	char well_name[WELL_NAME_LENGTH + 1] = {0};
	uint8_t location_errors = 0; // OBS_ABOVE_X_MAX ...
};

// A point that lies outside the model, as the reports list it. The record copies what it
// shows, so it outlives the point.
class INVALID_OBS
{
public:
	INVALID_OBS(const OBS_POINT *point, double x_limit, double y_limit, double z_limit, int kind = 1);
	virtual ~INVALID_OBS() {}

	// The report's error lines, one per set flag in flag order: "Above X domain max (%.2f)"
	// ... ; a vertical flag after a plan one has no value ("Above Z domain").
	std::vector<std::string> Error_Lines() const;

	std::string name;
	double x = 0.0, y = 0.0, z = 0.0;
	double x_limit = -1.0, y_limit = -1.0, z_limit = -1.0;
	int errors = 0; // the point's location flags
	int kind = 1;   // 1 flow, 2 concentration
};
typedef DLLIST<INVALID_OBS> INVALID_OBS_LIST;

// The invalid-observation report window (titled by the caller) on a list of records; it
// copies what it shows, so the list may be deleted at once. The calibration subsystem
// installs the maker; null without it. The caller adds the window to the window manager.
typedef UIW_WINDOW *(*INVALID_OBS_WINDOW_MAKER)(MODEL_DOMAIN *domain, INVALID_OBS_LIST *list, const char *title);
void Set_Invalid_Obs_Window_Maker(INVALID_OBS_WINDOW_MAKER maker);
UIW_WINDOW *Make_Invalid_Obs_Window(MODEL_DOMAIN *domain, INVALID_OBS_LIST *list, const char *title);

// The observation selection of the result views: a click (data: a PLANE_POINT) and a box
// or polygon (data: a POLYGON_REGION) toggle the selection of the points they meet.
enum
{
	OBS_PICK = 14071,
	OBS_PICK_POLYGON = 14072
};

class OBSERVATION_LIST
{
public:
	enum { FLOW = 1, CONCENTRATION = 2 };
	// The requests the calibration module answers with its lists.
	static constexpr REQUEST<OBSERVATION_LIST> FLOW_REQUEST{14018};
	static constexpr REQUEST<OBSERVATION_LIST> CONCENTRATION_REQUEST{10169};

	// Kind 1 flow, 2 concentration; the domain is not owned.
	OBSERVATION_LIST(MODEL_DOMAIN *domain, int kind);
	// Deletes every point.
	virtual ~OBSERVATION_LIST();
	OBSERVATION_LIST(const OBSERVATION_LIST &) = delete;
	OBSERVATION_LIST &operator=(const OBSERVATION_LIST &) = delete;

	int Kind() const { return kind; }
	MODEL_DOMAIN *Domain() const { return domain; }
	void Set_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }

	// ---- the points
	// Appends the point, which the list owns from then on. It is not located: callers that
	// need fresh flags call Locate (the overlay also draws it first).
	virtual void Add(OBS_POINT *point);
	// Takes the point out of the list and deletes it; 0 when it is not one of the list's.
	virtual int Delete(OBS_POINT *point);
	// Delete of the first point of this name; nothing when there is none.
	virtual void Remove(const char *name);
	// Deletes every point.
	void Clear();
	// Locates again the points lying exactly at (x, y).
	virtual void Move_Point(double x, double y);
	// OBS_PICK or OBS_PICK_POLYGON: the event's code once the selection changed; -2 for
	// other events, and for a list that cannot tell which points lie near a click.
	virtual EVENT_TYPE Select_Event(const UI_EVENT &) { return -2; }
	// The editor of a point of the list ("Edit Observation Point") at (left, top): its
	// Cancel posts `cancel` with the point as data to `cancel_target` (null: the front
	// window). Null for a list without windows; the caller shows it.
	virtual UIW_WINDOW *Point_Window(int left, int top, OBS_POINT *point, MODEL_UNITS *units, MODEL_DOMAIN *domain,
		EVENT_TYPE cancel, UIW_WINDOW *owner, UIW_WINDOW *cancel_target);

	// ---- the grid
	// Recomputes the point's location flags from the grid: plan flags by strict comparison
	// with the first and last column and row lines, vertical flags against the top of the
	// top layer and the bottom of the bottom layer in its cell column (kept as they were
	// when there is no cell column under it).
	void Locate(OBS_POINT *point) const;
	void Locate_All();
	// Whether the point counts as valid: a cell column under it, and the cell holding its Z
	// active (for concentrations also active for transport); a Z in no layer of its column
	// counts as valid (the package writers' location check refuses it).
	bool Is_Active(const OBS_POINT *point) const;

	// ---- walks (valid_only: the Is_Active points alone)
	OBS_POINT *First(int valid_only = 0);
	OBS_POINT *Next(int valid_only = 0);
	OBS_POINT *Current() const { return points.Current(); }
	// The n-th point counting from 1 (of the valid ones with valid_only); null past the end.
	OBS_POINT *Get(int n, int valid_only = 0);
	// Counting the valid points leaves the cursor where it was.
	int Count(int valid_only = 0);
	// The first point of exactly this name (case counts), or null.
	OBS_POINT *Find(const char *name);
	// How many points carry this name (as it would be stored, cut to 20 characters).
	int Count_Named(const char *name);
	// Whether the point is one of the list's.
	int Holds(const OBS_POINT *point);

	// ---- the observation-point file
	// Every point (valid or not), in list order; 0 when the file refused the text.
	int Write(FILE *file);
	// Replaces the points by those of the file, each located. A damaged or short file keeps
	// the points read whole before the fault and answers 0, with Error_Text naming the
	// line; Refused() then stays set until the next file is read whole.
	int Read(FILE *file);
	const std::string &Error_Text() const { return error_text; }
	int Refused() const { return refused; }
	// The file by path. Load_File: a missing file leaves the list empty (answer 1); a
	// damaged one is read as far as it goes (answer 0). Save_File writes through a new file
	// that replaces the old one only when complete; a file last refused by Load_File is
	// first kept as <path>.bak, so that what it held is not lost. 0 with Error_Text when
	// the file cannot be written.
	int Load_File(const std::string &path);
	int Save_File(const std::string &path);
	// 1 once after a refused Load_File, 0 again when the same file is refused again: two
	// modules that load the same file (the wells mode and the flow observations) warn once.
	int Take_Report();

protected:
	DLLIST<OBS_POINT> points;
	MODEL_DOMAIN *domain;
	int kind;

private:
	int Fail_Read(int line, const char *what);
	std::string error_text;
	int saved_in_save = 0; // the last save's answer, for the save it was made in
	int refused = 0;
	int report_pending = 0;
	std::string reported; // the refusal last warned of
};

// The flow (request 14018) and concentration (request 10169) observation points of the
// project the window holds; null when none answers.
OBSERVATION_LIST *Flow_Observations(UI_WINDOW_OBJECT *owner);
OBSERVATION_LIST *Concentration_Observations(UI_WINDOW_OBJECT *owner);
