/*
 * Connects the calibration windows, layers and package writer to the program's module, package and
 * result services by handing over maker functions and callbacks. Install_Calibration_Services does
 * the registering; the functions above it do their work when a service calls them. Those that
 * receive a general layer or calculator test its real type with dynamic_cast, and ignore it,
 * return null or pass it on when it is not theirs. Recalculation is chained: the handler found at
 * installation is kept and still serves the other layers.
 */
#include "calibration/install.h"

#include "calibration/calb_mod.h"
#include "calibration/calb_pst.h"
#include "calibration/calbtime.h"
#include "calibration/calcxobs.h"
#include "calibration/clr_layr.h"
#include "calibration/cxo_calc.h"
#include "calibration/calb_ovr.h"
#include "calibration/calbtran.h"
#include "calibration/inv_obs.h"
#include "results/out_serv.h"
#include "core/numfmt.h"
#include "shell/module.h"
#include "widgets/bcontrol.h"
#include "translate/packages.h"

namespace {

UIW_WINDOW *Make_Invalid_Window(MODEL_DOMAIN *domain, INVALID_OBS_LIST *list, const char *title)
{
	return new INVALID_OBS_WINDOW(domain, list, title);
}

// The calibration package of a run: the points it refuses are shown in their report, which
// then says all there is to say.
class RUN_CALB_TRANSLATOR : public CALB_TRANSLATOR
{
public:
	using CALB_TRANSLATOR::CALB_TRANSLATOR;
	int Translate() override
	{
		int done = CALB_TRANSLATOR::Translate();
		UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
		// The error text is cleared only after the report has been added, so without a window
		// manager or a report the text remains for the caller. The failed result is returned
		// unchanged in both cases.
		if (!done && Get_Invalid_Observations().Count() && manager)
			if (UIW_WINDOW *report =
					Make_Invalid_Obs_Window(model, &Get_Invalid_Observations(), "Flow Observation Point Translation Error"))
			{
				manager->Add(report);
				error_text.clear();
			}
		return done;
	}
};

// The flow observation points of the project in translation (request 14018).
PACKAGE_TRANSLATOR *Calibration_Writer(const RUN_CONTEXT &context)
{
	OBSERVATION_LIST *points = context.Ask(OBSERVATION_LIST::FLOW_REQUEST);
	// A project that supplies no point list gets no writer at all, not one that writes an empty
	// package.
	return points ? new RUN_CALB_TRANSLATOR(context.model, points, context.file) : nullptr;
}

void Clear_Selection(DRAWING_LAYER *layer)
{
	// Only the points' flags are reset; no redraw is asked for here.
	if (CALIBRATION_OVERLAY *overlay = dynamic_cast<CALIBRATION_OVERLAY *>(layer))
		for (OBS_POINT *point = overlay->First(); point; point = overlay->Next())
			point->selected = 0;
}

UIW_WINDOW *Make_Calc_X_Obs_Window(UIW_WINDOW *owner, OWNER_LINK *link, OBSERVATION_CALCULATOR *calculator,
	FILE_SELECTION_DIALOG *files, int kind)
{
	// The window reads its data through the CXO_CALCULATOR interface, so any other calculator
	// yields null and no window.
	auto *cxo = dynamic_cast<CXO_CALCULATOR *>(calculator);
	return cxo ? new CALC_X_OBS_WINDOW(owner, link, cxo, files, kind) : nullptr;
}

UIW_WINDOW *Make_Calibtime_Window(UIW_WINDOW *owner, OWNER_LINK *link, OBSERVATION_CALCULATOR *calculator,
	const char *title, const char *label, FILE_SELECTION_DIALOG *files)
{
	auto *cxo = dynamic_cast<CXO_CALCULATOR *>(calculator);
	if (!cxo)
		return nullptr;
	// The graph shows the picked points: without one it would be an empty plot.
	int picked = 0;
	for (OBS_POINT *point : cxo->Valid_Points())
		picked |= point->selected;
	// Null is returned here as it is for a foreign calculator, but the user has been told why no
	// graph opens.
	if (!picked)
	{
		if (UI_WINDOW_OBJECT::windowManager)
			UI_WINDOW_OBJECT::windowManager->Add(Fitting_Warning_Window(5, 5,
				Gv_Format("%s shows the observation points picked on the map, and none is picked: pick them "
						  "first with \"Select\".",
					title ? title : "The graph")
					.c_str()));
		return nullptr;
	}
	return new CALIBTIME_WINDOW(owner, link, cxo, title, label, files);
}

// The residual layers are marked for recalculation here; other layers as before.
void (*other_recalculate)(DRAWING_LAYER *layer) = nullptr;

void Recalculate(DRAWING_LAYER *layer)
{
	// A residual layer is only flagged as modified; nothing is computed in this call.
	if (auto *residuals = dynamic_cast<CALIBRATE_LAYER *>(layer))
		residuals->Set_Modified(1);
	else if (other_recalculate)
		other_recalculate(layer);
}

} // namespace

void Install_Calibration_Services()
{
	Set_Module_Maker(KIND_CALB, Make_Flow_Calibration_Module);
	Set_Module_Maker(KIND_CCALB, Make_Concentration_Calibration_Module);
	Set_Invalid_Obs_Window_Maker(Make_Invalid_Window);
	Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", Calibration_Writer);
	RESULT_SERVICES &results = Result_Services();
	results.clear_selection = Clear_Selection;
	results.observations = Make_Observation_Calculator;
	results.calibration = Make_Calibrate_Layer;
	results.residual_event = Calibrate_Layer_Event;
	results.calc_vs_obs_window = Make_Calc_X_Obs_Window;
	results.versus_time_window = Make_Calibtime_Window;
	// A second installation would otherwise store Recalculate as its own predecessor, and the
	// first layer that is not a residual layer would make it call itself without end.
	if (results.recalculate != Recalculate)
	{
		other_recalculate = results.recalculate;
		results.recalculate = Recalculate;
	}
	Set_Result_Module_Maker(22, Make_Calibration_Results_Module);
}
