// What the results mode takes from the subsystems that build on it: the result sub-modules
// of each mode, the layers computed from heads (velocities, net recharge, head difference,
// head flux, water-table contours), the pathline and calibration layers and the
// calculated-versus-observed calculators. Each subsystem installs its makers at start; a
// missing maker leaves its member empty: the mode then works without a sub-module, the
// loading skips the layer, and its settings file is neither read nor written.
#pragma once

#include "shell/module.h"
#include "translate/md_data.h"

#include <cstdio>
#include <string>
#include <vector>

class DRAWING_LAYER;
class FILE_SELECTION_DIALOG;
class MODEL_DOMAIN;
class OWNER_LINK;
class PROJECTOR;
class SLICE_SOURCE;
class WATER_TABLE;
template <class READER> class RESULT_CONTOUR_LAYER;

// The sub-module of a result mode (16 to 29, 43), made once with the results module.
void Set_Result_Module_Maker(int mode, MODULE_MAKER maker);
MODULE_MAKER Result_Module_Maker(int mode);

// A contour layer on the heads, with the owner, the domain, the head file, the name and
// the three layer flags (deletable, switchable, hidden from Overlay Control).
typedef RESULT_CONTOUR_LAYER<MF_DATA> *(*HEAD_CONTOUR_MAKER)(UIW_WINDOW *owner, MODEL_DOMAIN *domain,
	MF_DATA *heads, const char *name, int type, int deletable, int switchable, int hidden);

// A calculated-versus-observed calculator: read the observations, the calculated values
// at them and their interpolation to the observation times (the last two throw when the
// file is missing or invalid; Failure then says what was wrong); Notes name the points it
// leaves out or cannot correct, and why. The displays set and ask the rest through the
// calculator's own class.
class OBSERVATION_CALCULATOR
{
public:
	virtual ~OBSERVATION_CALCULATOR() {}
	virtual void Read_Data() = 0;
	// 1 when read, 0 when there are no valid points to read for.
	virtual int Retrieve_Data() = 0;
	virtual void Interpolate_Observations() = 0;
	virtual std::string Failure() const { return std::string(); }
	virtual std::vector<std::string> Notes() const { return {}; }
	// The results moved to another output time of the calculator's file.
	virtual void Output_Time_Changed() {}
};

struct RESULT_SERVICES
{
	HEAD_CONTOUR_MAKER net_recharge = nullptr;        // "Net Recharge Overlay"
	HEAD_CONTOUR_MAKER head_difference = nullptr;     // "Head Difference Overlay"
	HEAD_CONTOUR_MAKER head_flux = nullptr;           // "Head Flux Overlay"
	HEAD_CONTOUR_MAKER water_table_contour = nullptr; // "Water Table Contour Overlay"

	// "Velocity Overlay" (type 93) on the water table and the heads (the results module's
	// slice source on the head file); the news that the heads' output time moved, and the
	// display settings it writes into ".gvv".
	DRAWING_LAYER *(*velocity)(UIW_WINDOW *owner, MODEL_DOMAIN *domain, WATER_TABLE *table, SLICE_SOURCE *heads,
		int deletable, int switchable, int hidden) = nullptr;
	void (*velocity_time)(DRAWING_LAYER *layer) = nullptr;
	int (*velocity_save)(DRAWING_LAYER *layer, FILE *file) = nullptr;
	// "Pathline Overlay" (type 91).
	DRAWING_LAYER *(*pathline)(UIW_WINDOW *owner, MODEL_DOMAIN *domain, int deletable, int switchable,
		int hidden) = nullptr;
	// "CalibResid Overlay" (kind 10137) and "Conc.Resid Overlay" (kind 10166), type 103.
	DRAWING_LAYER *(*calibration)(UIW_WINDOW *owner, MODEL_DOMAIN *domain, const char *name, REQUEST<OBSERVATION_CALCULATOR> kind,
		int deletable, int switchable, int hidden) = nullptr;
	// Marks one of the layers above for recalculation at its next drawing.
	void (*recalculate)(DRAWING_LAYER *layer) = nullptr;
	// Clears the selection mark of every point of the "Flow Calibration Overlay".
	void (*clear_selection)(DRAWING_LAYER *overlay) = nullptr;
	// The results-mode drawing of the "Conductivity Overlay" and "Storage Overlay" on (1)
	// or off (0).
	void (*zone_results_drawing)(DRAWING_LAYER *layer, int flag) = nullptr;

	// The calculated-versus-observed calculators: ".KPL" and ".DVT" on the flow reader,
	// ".OBS" on the concentration reader (the other reader null).
	OBSERVATION_CALCULATOR *(*observations)(UIW_WINDOW *owner, MODEL_DOMAIN *domain, void *overlay,
		PROJECTOR *projector, MF_DATA *flow, MT_DATA *concentration, const char *extension) = nullptr;
	// The calibration graphs on a calculator of the results and the shared file dialog: the
	// calculated-versus-observed window (kind 1 heads, 2 concentrations) and the value-versus-
	// time window (its title and value-axis label). The opener adds them to the window
	// manager; without the makers the views grey their graph buttons.
	UIW_WINDOW *(*calc_vs_obs_window)(UIW_WINDOW *owner, OWNER_LINK *link, OBSERVATION_CALCULATOR *calculator,
		FILE_SELECTION_DIALOG *files, int kind) = nullptr;
	UIW_WINDOW *(*versus_time_window)(UIW_WINDOW *owner, OWNER_LINK *link, OBSERVATION_CALCULATOR *calculator,
		const char *title, const char *label, FILE_SELECTION_DIALOG *files) = nullptr;
	// A change of the observation selection (14071, 14072) told to a residual layer, which
	// remakes its labels while it is shown; the answer is the event's code.
	EVENT_TYPE (*residual_event)(DRAWING_LAYER *layer, const UI_EVENT &event) = nullptr;
};
RESULT_SERVICES &Result_Services();
