// The calibration result views: no contours of their own, the observation points of their
// kind on the map, picked at once by a click (or through "Select" by a box or a polygon),
// the calculated-versus-observed and value-versus-time graphs of the picked points, the
// residual labels of the selected points, the output-time stepping and the cell inspector.
//
// CALIBRATION_POST_MODULE is what the two share; CONC_CALIB_POST_MODULE is the concentration
// one (results mode 24), the flow one is the calibration subsystem's CALIB_POST_MODULE
// (mode 22, calibration/calb_pst.h).
#pragma once

#include "results/c_inspct.h"
#include "results/post_mod.h"
#include "results/sel_obs.h"

// What tells the two calibration views apart.
struct CALIBRATION_VIEW_KIND
{
	const char *module_name;
	const OBSERVATION_GRAPHS *graphs;
	const char *versus_time;          // the label of the value-versus-time button
	int first_row;                    // the row of "Select"; the others follow 6 apart
	REQUEST<OBSERVATION_LIST> overlay_request;    // the observation overlay
	RESULT_READER_REQUEST reader;     // the result file whose output times are stepped
	const char *copied[2];            // the result files copied to a project saved as another
};
extern const CALIBRATION_VIEW_KIND FLOW_CALIBRATION_VIEW, CONCENTRATION_CALIBRATION_VIEW;

class CALIBRATION_POST_MODULE : public OBSERVATION_VIEW<POST_MODULE>
{
public:
	enum { BUTTONS = 4, PICK_HELP = 131, INSPECT = 23500 };

	CALIBRATION_POST_MODULE(UIW_WINDOW *owner, const CALIBRATION_VIEW_KIND &kind);
	~CALIBRATION_POST_MODULE() override;
	int Set_Tool(int tool) override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// The buttons, the overlay and the residual labels shown, single picks from the start.
	void Add_Tools() override;
	void Remove_Tools() override;
	void Show_Status() override;

	// "Select", "Calc. vs. Obs.", the value-versus-time button, "Inspect".
	MENU_BUTTON *Button(int i) const { return i >= 0 && i < BUTTONS ? buttons[i] : nullptr; }
	DRAWING_LAYER *Overlay() const;
	CELL_INSPECTOR *Inspector() const { return inspector.Window(); }

protected:
	const CALIBRATION_VIEW_KIND &kind;
	MENU_BUTTON *buttons[BUTTONS] = {};
	CELL_INSPECTOR_LINK inspector;
};

class CONC_CALIB_POST_MODULE : public CALIBRATION_POST_MODULE
{
public:
	explicit CONC_CALIB_POST_MODULE(UIW_WINDOW *owner)
		: CALIBRATION_POST_MODULE(owner, CONCENTRATION_CALIBRATION_VIEW)
	{
	}
};

// The concentration calibration view as the sub-module of results mode 24.
void Install_Concentration_Calibration_View();
