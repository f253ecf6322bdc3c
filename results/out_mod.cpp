/*
 * Runs the results side of the program: it routes events to the view in use, keeps the output time
 * of each family of results and hands out the shared readers and layers on request. Enter sets
 * result_mode, and nearly everything else goes by it: Event handles saving, loading, leaving and
 * time choices here and forwards the rest to that mode's sub-module, or to the navigator base when
 * there is none. Heads, drawdowns, concentrations and RT3D each have a time index counted from 1,
 * while shown_time ties heads and drawdowns together across views. Sub-modules come from makers
 * that must be installed before the module is constructed.
 */
#include "results/out_mod.h"

#include "contour/cnc_calc.h"
#include "contour/co_layr.h"
#include "contour/eqp_layr.h"
#include "contour/watertbl.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "graphics/draw_man.h"
#include "graphics/projectr.h"
#include "kit/ui_hlp.h"
#include "results/dc_layr.h"
#include "results/out_files.h"
#include "results/out_serv.h"
#include "results/wt_layr.h"
#include "shell/modenum.h"
#include "shell/runend.h"
#include "translate/outtime.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/statuswin.h"

#include <cstdio>
#include <memory>

namespace {

const char *const SOURCE = "out_mod";

void Trace(const std::string &message, int line)
{
	Trace_Log(message.c_str(), SOURCE, line, 1);
}

// The name is used in the trace messages alone; the mode is the index into both result_makers and
// sub_modules.
struct SUB_MODULE_NAME
{
	int mode;
	const char *name;
};

// The sub-modules in the order they are made, and the order they go.
const SUB_MODULE_NAME MAKE_ORDER[] = {{MODE_HEAD_VIEW, "equip"}, {MODE_VELOCITY_VIEW, "veloc"},
	{MODE_DRAWDOWN_VIEW, "drawdn"}, {MODE_PATHLINE_VIEW, "pathlines"}, {MODE_CONCENTRATION_VIEW, "concentration"},
	{MODE_RT3D_VIEW, "rt3d"}, {MODE_BOUNDARY_VIEW, "bndries"}, {MODE_ZONE_BUDGET_VIEW, "zbud"},
	{MODE_CALIBRATION_VIEW, "calibrate"}, {MODE_CONC_CALIBRATION_VIEW, "ccalibrate"},
	{MODE_NET_RECHARGE_VIEW, "net_recharge"}, {MODE_HEAD_DIFFERENCE_VIEW, "head_gradient"},
	{MODE_HEAD_FLUX_VIEW, "head_flux"}, {MODE_WATER_TABLE_VIEW, "water_table_contour"}};
// Holds the same modes as MAKE_ORDER. The destructor deletes by this list alone, so a mode added
// there and not here would leak its sub-module.
const SUB_MODULE_NAME DELETE_ORDER[] = {{MODE_HEAD_VIEW, "equip"}, {MODE_NET_RECHARGE_VIEW, "net_recharge"},
	{MODE_HEAD_DIFFERENCE_VIEW, "head_gradient"}, {MODE_HEAD_FLUX_VIEW, "head_flux"},
	{MODE_WATER_TABLE_VIEW, "water_table_contour"}, {MODE_VELOCITY_VIEW, "veloc"}, {MODE_DRAWDOWN_VIEW, "drawdn"},
	{MODE_CONCENTRATION_VIEW, "concentration"}, {MODE_PATHLINE_VIEW, "pathlines"},
	{MODE_BOUNDARY_VIEW, "bndries"}, {MODE_ZONE_BUDGET_VIEW, "zbud"}, {MODE_CALIBRATION_VIEW, "calibrate"},
	{MODE_CONC_CALIBRATION_VIEW, "ccalibrate"}, {MODE_RT3D_VIEW, "rt3d"}};
// Who keeps a save (the zone budget never sees it), and who is told of a load.
const int SAVE_ORDER[] = {MODE_HEAD_VIEW, MODE_NET_RECHARGE_VIEW, MODE_HEAD_DIFFERENCE_VIEW, MODE_HEAD_FLUX_VIEW,
	MODE_WATER_TABLE_VIEW, MODE_VELOCITY_VIEW, MODE_DRAWDOWN_VIEW, MODE_CONCENTRATION_VIEW, MODE_RT3D_VIEW,
	MODE_PATHLINE_VIEW, MODE_BOUNDARY_VIEW, MODE_CALIBRATION_VIEW, MODE_CONC_CALIBRATION_VIEW};
const int LOAD_ORDER[] = {MODE_HEAD_VIEW, MODE_NET_RECHARGE_VIEW, MODE_HEAD_DIFFERENCE_VIEW, MODE_HEAD_FLUX_VIEW,
	MODE_WATER_TABLE_VIEW, MODE_CONCENTRATION_VIEW, MODE_RT3D_VIEW, MODE_VELOCITY_VIEW, MODE_DRAWDOWN_VIEW,
	MODE_PATHLINE_VIEW, MODE_BOUNDARY_VIEW};

// Filled with nulls before any code runs, so a mode whose maker was not installed reads as null
// and gets no sub-module.
MODULE_MAKER result_makers[POST_PROC_MODULE::MODES] = {};

// The views that step through the heads' output times.
int Flow_Family(int mode)
{
	// The two ranges rest on the numeric order of the modes: a new mode numbered between their
	// ends joins the family. New_Output_Time and Information test this first, so such a mode would
	// not reach their drawdown, concentration or RT3D branches.
	return mode == MODE_HEAD_VIEW || mode == MODE_VELOCITY_VIEW ||
		(mode >= MODE_PATHLINE_VIEW && mode <= MODE_CALIBRATION_VIEW) ||
		(mode >= MODE_NET_RECHARGE_VIEW && mode <= MODE_WATER_TABLE_VIEW);
}

// The views with a sub-module of their own (the results' annotation borrows its module).
int Has_Sub_Module_Slot(int mode)
{
	return Is_Result_View_Mode(mode) && mode != MODE_RESULT_ANNOTATION;
}

void Clear_Modified(MODULE *module, const UI_EVENT &)
{
	module->Set_Modified(0);
}

// Fits MODULE::Event to the action type of For_Each_Sub_Module. The sub-module's answer is
// dropped, as Event returns its own type for a save.
void Pass(MODULE *module, const UI_EVENT &event)
{
	module->Event(event);
}

} // namespace

void Set_Result_Module_Maker(int mode, MODULE_MAKER maker)
{
	// A mode outside the table is ignored without a message. Setting a mode again replaces its
	// maker, but modules already constructed keep the sub-module they have.
	if (mode >= 0 && mode < POST_PROC_MODULE::MODES)
		result_makers[mode] = maker;
}

MODULE_MAKER Result_Module_Maker(int mode)
{
	return mode >= 0 && mode < POST_PROC_MODULE::MODES ? result_makers[mode] : nullptr;
}

RESULT_SERVICES &Result_Services()
{
	// Made at the first call, so a subsystem can install its makers during start-up whatever the
	// order in which the files are initialised. Pointers not installed stay null, which is why
	// callers test each one.
	static RESULT_SERVICES services;
	return services;
}

POST_PROC_MODULE::POST_PROC_MODULE(UIW_WINDOW *owner_) : GRID_NAV_MODULE(owner_)
{
	// The drawing manager owns these layers. The list must only refer to them, or the Clear in the
	// destructor would delete them too.
	rt3d_layer_list.owns = 0;
	// The makers are read once, here. A mode without one keeps a null slot, and the rest of the
	// class tests for that.
	for (const SUB_MODULE_NAME &entry : MAKE_ORDER)
		if (MODULE_MAKER maker = result_makers[entry.mode])
		{
			Trace(Gv_Format("%s = new sub-module of mode %i", entry.name, entry.mode), __LINE__);
			sub_modules[entry.mode] = maker(owner_);
		}
	result_mode = MODE_HEAD_VIEW;
	Set_Modified(0);
	_projector.reset(new PROJECTOR);
	Trace("_projector = new PROJECTOR", __LINE__);
	Trace("POST_PROC_MODULE complete", __LINE__);
}

POST_PROC_MODULE::~POST_PROC_MODULE()
{
	Trace("~POST_PROC_MODULE Start", __LINE__);
	DeInitialize();
	for (const SUB_MODULE_NAME &entry : DELETE_ORDER)
		if (sub_modules[entry.mode])
		{
			Trace(Gv_Format("delete %s", entry.name), __LINE__);
			delete sub_modules[entry.mode];
			// Emptied at once, so that Sub_Module or Unsaved, if called while a later sub-module
			// is being destroyed, finds null and not a deleted object.
			sub_modules[entry.mode] = nullptr;
		}
	// A visit that never went back to the main menu still leaves the files it holds.
	rt3d_layer_list.Clear();
	rt3d_data_list.Clear();
	// The calculators go in the destructor body, ahead of the head, drawdown and concentration
	// readers, which their unique_ptrs release after it.
	delete _cl_calculator;
	delete _dn_calculator;
	delete _co_calculator;
	Close_Status();
}

int POST_PROC_MODULE::Holds_The_Mode() const
{
	// The answer to RET_CURRENT_MODE is an int the asker must free, so the unique_ptr takes it.
	// Without an owner there is no mode and the result is 0.
	std::unique_ptr<int> mode(owner ? Ask(owner, RET_CURRENT_MODE) : nullptr);
	return mode && Ask(owner, RET_MODE_MODULE, nullptr, *mode) == this;
}

// The borrowed modules are null until Initialize has asked the owner for them, so their views have
// no module before that. Only a mode that passes Has_Sub_Module_Slot is used as an index into the
// array.
MODULE *POST_PROC_MODULE::Sub_Module(int mode) const
{
	if (mode == MODE_RESULT_ANNOTATION)
		return annotate;
	if (mode == MODE_ELEVATION_VIEW)
		return elevation;
	return Has_Sub_Module_Slot(mode) ? sub_modules[mode] : nullptr;
}

int POST_PROC_MODULE::Unsaved() const
{
	// Covers this module's own mark and the sub-modules it owns. The borrowed modules are not in
	// the array, so a caller that cares about them must ask them separately, as MAIN_MENU does.
	return modified || Any_Unsaved({std::begin(sub_modules), std::end(sub_modules)});
}

int POST_PROC_MODULE::Entry_State_Held() const
{
	return result_mode == MODE_RESULT_ANNOTATION && annotate ? annotate->Entry_State_Held()
															 : GRID_NAV_MODULE::Entry_State_Held();
}

int POST_PROC_MODULE::No_Reads_Back() const
{
	return result_mode == MODE_RESULT_ANNOTATION || result_mode == MODE_ELEVATION_VIEW;
}

std::vector<MODULE *> POST_PROC_MODULE::Read_Back_With() const
{
	// What LOAD_DATA tells besides clearing the marks: the annotations, and the elevation
	// view's overlays while a results mode is the main window's.
	std::vector<MODULE *> others;
	// The module of the current view is left out: while results are being annotated, the list
	// holds the elevation module at most.
	for (MODULE *borrowed : {annotate, elevation})
		if (borrowed && borrowed != Sub_Module(result_mode))
			others.push_back(borrowed);
	return others;
}

const char *POST_PROC_MODULE::Save_Question() const
{
	// The view in use asks first, the borrowed annotation and elevation view too.
	MODULE *view = Sub_Module(result_mode);
	std::vector<MODULE *> views(std::begin(sub_modules), std::end(sub_modules));
	// With no unsaved work in the current view or the owned sub-modules, the question is the base
	// class's, even if this module's own mark is set.
	if (!(view && view->Unsaved()) && !Any_Unsaved(views))
		return GRID_NAV_MODULE::Save_Question();
	return Unsaved_Question(view, views);
}

void POST_PROC_MODULE::Initialize()
{
	Trace("Initialize", __LINE__);
	if (owner)
	{
		elevation = Ask(owner, RET_MODE_MODULE, nullptr, MODE_ELEVATION);
		annotate = Ask(owner, RET_MODE_MODULE, nullptr, MODE_ANNOTATE);
	}
	GV_ASSERT(elevation != NULL);
	// Without the annotation module, annotating results is not offered.
	Post(RESTORE_MENUS);
	Trace("Initialize complete", __LINE__);
}

void POST_PROC_MODULE::DeInitialize()
{
	Trace("DeInitialize", __LINE__);
	// Reached on a switch to the main menu and again from the destructor, so it has to work on
	// times that are already cleared.
	output_times.Clear();
	Trace("DeInitialize complete", __LINE__);
}

std::string POST_PROC_MODULE::Make_File_Name(const char *extension) const
{
	return Result_File_Name(Project_Path(), extension);
}

EVENT_TYPE POST_PROC_MODULE::Forward(const UI_EVENT &event)
{
	// The results menu has no sub-module of its own, so its events go straight to the navigator
	// base, as do those of a view whose module is missing.
	MODULE *module = result_mode == MODE_RESULTS ? nullptr : Sub_Module(result_mode);
	return module ? module->Event(event) : GRID_NAV_MODULE::Event(event);
}

// Walks the modes in the order given and skips empty slots. The modes are used as indices
// unchecked, so a list passed in may hold only values below MODES.
void POST_PROC_MODULE::For_Each_Sub_Module(const int *modes, int count,
	void (*action)(MODULE *module, const UI_EVENT &event), const UI_EVENT &event)
{
	for (int i = 0; i < count; ++i)
		if (MODULE *module = sub_modules[modes[i]])
			action(module, event);
}

EVENT_TYPE POST_PROC_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case SAVE_DATA:
	case SAVE_DATA_AS:
		// The marks of this module, its sub-modules and the elevation module are cleared before
		// the event is passed on. If a module marks itself modified while it handles the save,
		// that mark therefore stays; clearing afterwards would lose it.
		Set_Modified(0);
		For_Each_Sub_Module(SAVE_ORDER, static_cast<int>(std::size(SAVE_ORDER)), Clear_Modified, event);
		if (elevation)
			elevation->Set_Modified(0);
		if (annotate)
			annotate->Event(event);
		For_Each_Sub_Module(SAVE_ORDER, static_cast<int>(std::size(SAVE_ORDER)), Pass, event);
		if (elevation)
			elevation->Event(event);
		return type;
	case LOAD_DATA:
		Set_Modified(0);
		For_Each_Sub_Module(LOAD_ORDER, static_cast<int>(std::size(LOAD_ORDER)), Clear_Modified, event);
		// The elevation view's overlays stay on the map for the life of the project: their
		// settings are read back, so that the map shows what is on disk. Told to every module,
		// the event reaches the elevation module itself.
		if (elevation && Holds_The_Mode())
			elevation->Event(event);
		else if (elevation)
			elevation->Set_Modified(0);
		// The annotations of the results are read back as they are saved with them: a No to
		// the results' question leaves none of their work waiting.
		if (annotate)
			annotate->Event(event);
		return type;
	case RE_INIT_DONE:
		if (result_mode == MODE_RESULTS)
		{
			// status_window holds one window, so an earlier one is closed first. The new window is
			// given OUT_LOAD, and it is that event, not this one, that runs Init_Output_Data.
			Close_Status();
			status_window = new STATUS_WINDOW(owner, this, OUT_LOAD);
			if (windowManager)
				windowManager->Add(status_window);
		}
		else if (Has_Sub_Module_Slot(result_mode))
			return Forward(event);
		return type;
	case MAIN_MENU:
	{
		// The results are taken down only once the view's work is saved or let go: a Cancel
		// leaves the view as it was.
		MODULE *view = Sub_Module(result_mode);
		// The view is asked by itself because it may be the borrowed annotation or elevation
		// module, which Unsaved does not cover.
		if ((view && view->Unsaved()) || Unsaved())
		{
			Ask_Before_Leaving(MAIN_MENU);
			return type;
		}
		// The borrowed annotation module is not told of MAIN_MENU; the navigator answers in its
		// place.
		MODULE *module = result_mode == MODE_RESULT_ANNOTATION ? nullptr : view;
		// The view answers while the result layers and readers still exist. Taking them down first
		// would leave it working on objects that are gone.
		EVENT_TYPE answer = module ? module->Event(event) : GRID_NAV_MODULE::Event(event);
		DeInit_Output_Data();
		return answer;
	}
	case SWITCH_MODE:
		return Switch_Mode(event);
	case OUT_LOAD:
		Init_Output_Data();
		return type;
	case OUTPUT_TIME_CHOSEN:
		New_Output_Time(event);
		return type;
	case READ_DATA:
		// The shared layers are marked before the current view hears of the event, so whatever it
		// does in answer already finds them marked.
		Read_Data();
		return Forward(event);
	case INIT_COMPLETE:
		// Event has no case of its own for this code, so when it arrives it goes through Forward
		// to the module of the current mode.
		Post(OUT_HEAD_EQUIPOTENTIALS);
		return type;
	default:
		return Forward(event);
	}
}

void POST_PROC_MODULE::Enter(int mode)
{
	// Set before anything else, because Forward, Information and Sub_Module all go by it, and the
	// module entered below may ask for its time index at once.
	result_mode = mode;
	Trace(Gv_Format("INIT_MOD:%i", result_mode), __LINE__);
	// Moves the indices before the view is entered, so that it starts on the right output time.
	// Entering the results menu only runs Initialize; the load waits for RE_INIT_DONE.
	Open_On_Shown_Time(mode);
	if (result_mode == MODE_RESULTS)
		Initialize();
	else if (MODULE *module = Sub_Module(result_mode))
		module->Enter(mode);
	else
	{
		// A view without its sub-module still shows the map with the navigator.
		GRID_NAV_MODULE::Enter(mode);
		Post(RESTORE_MENUS);
	}
	Trace(Gv_Format("INIT_MOD:%i complete", result_mode), __LINE__);
}

void POST_PROC_MODULE::Leave()
{
	// The results menu shows the navigator itself; a view's sub-module leaves for it.
	MODULE *module = result_mode == MODE_RESULTS ? nullptr : Sub_Module(result_mode);
	if (module)
		module->Leave();
	else
		GRID_NAV_MODULE::Leave();
}

EVENT_TYPE POST_PROC_MODULE::Switch_Mode(const UI_EVENT &event)
{
	int target = Event_Mode(event);
	Trace(Gv_Format("SWITCH_MODE:%i", target), __LINE__);
	// Returning before Post_Mode_Change keeps the user in the present view. Only these two modes
	// are refused here.
	if ((target == MODE_CONCENTRATION_VIEW || target == MODE_CONC_CALIBRATION_VIEW) && !transport_failure.empty())
	{
		// The concentrations in the folder are an earlier run's: they are not shown as this one's.
		if (windowManager)
			windowManager->Add(
				new WARNING_WINDOW(5, 5, ("The concentrations are not shown: " + Full_Stop(transport_failure)).c_str()));
		return event.type;
	}
	if (target == MODE_RESULTS || (target >= MODE_HEAD_VIEW && target <= MODE_RESULT_ANNOTATION) ||
		target == MODE_ELEVATION_VIEW)
	{
		// An unsaved mark on the view being left is copied to this module. It is only raised here,
		// so a view without changes does not wipe out the mark left by an earlier one.
		if (Has_Sub_Module_Slot(result_mode))
			if (MODULE *module = Sub_Module(result_mode))
				if (module->Is_Modified())
					Set_Modified(1);
		Post_Mode_Change(target);
	}
	else
	{
		if (target == MODE_MAIN_MENU)
			DeInitialize();
		MODULE *module = result_mode == MODE_RESULTS ? nullptr : Sub_Module(result_mode);
		if (module)
			module->Event(event);
		else
			GRID_NAV_MODULE::Event(event);
	}
	Trace(Gv_Format("SWITCH_MODE:%i complete", target), __LINE__);
	return event.type;
}

std::vector<int> POST_PROC_MODULE::Ddn_Time_Map() const
{
	// Position i stands for head time i + 1, as output times count from 1. With heads at 10, 20
	// and 30 and drawdowns at 20 alone, the map is 0, 1, 0.
	std::vector<int> map(static_cast<size_t>(output_times.Times(RUN_OUTPUT_TIMES::HEADS)));
	for (size_t i = 0; i < map.size(); ++i)
		map[i] = output_times.Same_Time(RUN_OUTPUT_TIMES::HEADS, static_cast<int>(i) + 1, RUN_OUTPUT_TIMES::DRAWDOWNS);
	return map;
}

// Moves the heads and all that is drawn from them to head time t, and the drawdowns too where
// their file has the same time. With read_heads_now the head contours are read here at once, as
// when the drawdown view pulls the heads along; otherwise they are only told. Redrawing and
// Calculators_Follow are left to the caller.
void POST_PROC_MODULE::Move_Flow_Family(int t, int read_heads_now)
{
	// The displays on the heads ask this index; each is told that it moved.
	head_time_index = t;
	if (head_data && t >= 1 && t <= head_data->Times())
		shown_time = head_data->Time(t);
	// Read at the new time before the layers below are told, since the velocities are computed on
	// the water table as well as on the heads.
	if (_w_table)
		_w_table->Read_Data();
	if (water_table_layer)
		water_table_layer->Output_Time_Changed();
	if (dry_cells_layer)
		dry_cells_layer->Output_Time_Changed();
	int d = output_times.Same_Time(RUN_OUTPUT_TIMES::HEADS, t, RUN_OUTPUT_TIMES::DRAWDOWNS);
	if (_ddn_contour)
	{
		// Without drawdowns at this time the layer is marked empty, but ddn_time_index keeps its
		// old value. The index alone therefore does not tell what is shown; data_present has to be
		// tested with it.
		if (d == 0)
			_ddn_contour->data_present = 0;
		else
		{
			ddn_time_index = d;
			_ddn_contour->Output_Time_Changed();
			_ddn_contour->data_present = 1;
		}
	}
	if (_eqp_contour)
	{
		_eqp_contour->Output_Time_Changed();
		if (read_heads_now)
			_eqp_contour->Read_Data();
	}
	for (RESULT_CONTOUR_LAYER<MF_DATA> *layer : {_nr_contour, _hg_contour, _hf_contour, _wtbl_contour})
		if (layer)
			layer->Output_Time_Changed();
	if (_velocity && Result_Services().velocity_time)
		Result_Services().velocity_time(_velocity);
	if (_clr_layer && Result_Services().recalculate)
		Result_Services().recalculate(_clr_layer);
}

// t must be a valid drawdown time, as it is not checked here: New_Output_Time tests the range
// first, and Open_On_Shown_Time takes it from Index_At.
void POST_PROC_MODULE::Move_Drawdowns(int t)
{
	ddn_time_index = t;
	if (drawdown_data)
		shown_time = drawdown_data->Time(t);
	// The drawdown file holds the time: the drawdowns show whether the heads have it or not.
	if (_ddn_contour)
	{
		_ddn_contour->Output_Time_Changed();
		_ddn_contour->data_present = 1;
	}
	// With heads at 10 and 20 and drawdowns at 20 and 40, t = 1 gives h = 2 and the heads follow
	// to 20. Then t = 2 gives h = 0 and the heads stay on 20, so the two can show different times.
	int h = output_times.Same_Time(RUN_OUTPUT_TIMES::DRAWDOWNS, t, RUN_OUTPUT_TIMES::HEADS);
	if (h && h != head_time_index)
		Move_Flow_Family(h, 1);
}

void POST_PROC_MODULE::Open_On_Shown_Time(int mode)
{
	if (mode == MODE_DRAWDOWN_VIEW && drawdown_data)
	{
		// The drawdowns count as shown only if the layer has data, the index is in range and its
		// time equals shown_time. The index can be left over from before the heads moved to a time
		// without drawdowns.
		int shown = _ddn_contour && _ddn_contour->data_present && ddn_time_index >= 1 &&
					ddn_time_index <= drawdown_data->Times() &&
					Same_Output_Time(drawdown_data->Time(ddn_time_index), shown_time);
		// 0 means either already shown or no suitable time, and both leave things as they are.
		// With shown_time 35 and drawdowns at 10, 20 and 40, d is 2, and Move_Drawdowns then sets
		// shown_time back to 20.
		int d = shown ? 0 : output_times.Index_At(RUN_OUTPUT_TIMES::DRAWDOWNS, shown_time);
		if (d == 0)
			return;
		Move_Drawdowns(d);
		Calculators_Follow();
	}
	else if (Flow_Family(mode) && head_data && head_time_index >= 1 && head_time_index <= head_data->Times() &&
			 !Same_Output_Time(head_data->Time(head_time_index), shown_time))
	{
		int h = output_times.Index_At(RUN_OUTPUT_TIMES::HEADS, shown_time);
		if (h == 0)
			return;
		// Happens after the drawdown view showed a time the heads lack. With heads at 10 and 30,
		// index 2 and shown_time 35, h is 2 again: only shown_time changes, to 30, and no layer
		// needs telling.
		if (h == head_time_index)
		{
			// Already there: the time shown is the heads' own again.
			shown_time = head_data->Time(h);
			return;
		}
		Move_Flow_Family(h, 0);
		Calculators_Follow();
	}
}

void POST_PROC_MODULE::New_Output_Time(const UI_EVENT &event)
{
	// The number is the sender's new int: it is freed here whatever happens to it.
	std::unique_ptr<int> number(static_cast<int *>(event.data));
	if (!number)
		return;
	int t = *number;
	int mode = result_mode;
	if (Flow_Family(mode))
	{
		// Choosing the present time again does nothing, which spares a new reading of the water
		// table and a redraw. Numbers outside the head file are dropped.
		if (t == head_time_index || !head_data || t < 1 || t > head_data->Times())
			return;
		Move_Flow_Family(t, 0);
		Post(REDRAW_VIEW);
		Calculators_Follow();
	}
	else if (mode == MODE_DRAWDOWN_VIEW)
	{
		// Choosing the same index again still counts as a change when the layer was marked empty
		// by a move of the heads; without this test the drawdowns could not be brought back at
		// that time.
		int shown = !_ddn_contour || _ddn_contour->data_present;
		if ((t == ddn_time_index && shown) || !drawdown_data || t < 1 || t > drawdown_data->Times())
			return;
		Move_Drawdowns(t);
		Post(REDRAW_VIEW);
		Calculators_Follow();
	}
	else if (mode == MODE_CONCENTRATION_VIEW || mode == MODE_CONC_CALIBRATION_VIEW)
	{
		if (t == conc_time_index)
			return;
		conc_time_index = t;
		if (conc_data && _cnc_contour)
			_cnc_contour->Output_Time_Changed();
		if (_cclr_layer && Result_Services().recalculate)
			Result_Services().recalculate(_cclr_layer);
		Post(REDRAW_VIEW);
		Calculators_Follow();
	}
	else if (mode == MODE_RT3D_VIEW)
	{
		if (t == rt3d_time_index)
			return;
		rt3d_time_index = t;
		// First and Next keep their place in the list itself, so nothing called from this loop may
		// walk rt3d_layer_list.
		for (CNC_CONTOUR_LAYER *layer = rt3d_layer_list.First(); layer; layer = rt3d_layer_list.Next())
			layer->Output_Time_Changed();
		Post(REDRAW_VIEW);
		Calculators_Follow();
	}
}

// Call this after the index has moved, so that a calculator asking for its time gets the new one.
// Each calculator present is told, whichever family moved.
void POST_PROC_MODULE::Calculators_Follow()
{
	// The calibration windows show the output time the map shows.
	for (OBSERVATION_CALCULATOR *calculator : {_cl_calculator, _dn_calculator, _co_calculator})
		if (calculator)
			calculator->Output_Time_Changed();
}

// Reads the water table again at once, but only marks the layers. Those held as plain
// DRAWING_LAYER pointers are marked through the recalculate service or after a cast to their
// contour class.
void POST_PROC_MODULE::Read_Data()
{
	if (_w_table)
		_w_table->Read_Data();
	if (water_table_layer)
		water_table_layer->Set_Modified(1);
	if (dry_cells_layer)
		dry_cells_layer->Set_Modified(1);
	// The list type is written out because the pointers have different classes, from which a plain
	// braced list could not deduce a common type.
	for (CONTOUR_LAYER *layer : std::initializer_list<CONTOUR_LAYER *>{_eqp_contour, _nr_contour, _hg_contour,
			 _hf_contour, _wtbl_contour, _ddn_contour, _cnc_contour})
		if (layer)
			layer->Set_Modified(1);
	for (CNC_CONTOUR_LAYER *layer = rt3d_layer_list.First(); layer; layer = rt3d_layer_list.Next())
		layer->Set_Modified(1);
	if (Result_Services().recalculate)
		for (DRAWING_LAYER *layer : {_velocity, _pl_layer, _clr_layer, _cclr_layer})
			if (layer)
				Result_Services().recalculate(layer);
	// A dynamic_cast of a null pointer gives null, so this test covers both a missing layer and
	// one of another class.
	if (auto *labels = dynamic_cast<CONTOUR_CALC_LAYER *>(labels_layer))
		labels->Set_Modified(1);
	for (DRAWING_LAYER *layer : {_top, _bottom, _thickness})
		if (auto *contours = dynamic_cast<CONTOUR_LAYER *>(layer))
			contours->Set_Modified(1);
}

// Answers are pointers to this module's members or to objects it keeps, so the asker must not free
// them. A pointer to an index shows later changes too, and writing through it changes the module's
// state.
void *POST_PROC_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	switch (request)
	{
	case RET_OUTPUT_TIME_INDEX:
		if (Flow_Family(result_mode))
			return &head_time_index;
		if (result_mode == MODE_DRAWDOWN_VIEW)
			return &ddn_time_index;
		if (result_mode == MODE_CONCENTRATION_VIEW || result_mode == MODE_CONC_CALIBRATION_VIEW)
			return &conc_time_index;
		if (result_mode == MODE_RT3D_VIEW)
			return &rt3d_time_index;
		// Reached in a mode that belongs to no family with output times, such as the results menu.
		// A caller must be ready for null here.
		if (UI_WINDOW_OBJECT::errorSystem)
			UI_WINDOW_OBJECT::errorSystem->Report_Error(windowManager, 1,
				Gv_Format("%s: Invalid mode no: %d in line: %d", SOURCE, result_mode, __LINE__).c_str(), "Warning");
		GV_ASSERT(false);
		return nullptr;
	case RET_HEAD_TIME_INDEX:
		return &head_time_index;
	case RET_CONC_TIME_INDEX:
		// The concentration observations follow the concentrations shown: the RT3D view
		// steps its own time.
		return result_mode == MODE_RT3D_VIEW ? &rt3d_time_index : &conc_time_index;
	case RET_DDN_TIME_INDEX:
		return &ddn_time_index;
	case RET_SHOWN_FLOW_TIME:
		// In the drawdown view without a valid drawdown time, the heads' time is given instead,
		// and null only when that is missing too.
		if (result_mode == MODE_DRAWDOWN_VIEW && drawdown_data && ddn_time_index >= 1 &&
			ddn_time_index <= drawdown_data->Times())
			asked_flow_time = drawdown_data->Time(ddn_time_index);
		else if (head_data && head_time_index >= 1 && head_time_index <= head_data->Times())
			asked_flow_time = head_data->Time(head_time_index);
		else
			return nullptr;
		// The time is copied into a member so that the pointer outlives this call. The next such
		// request overwrites it, so an asker that needs the value later must copy it.
		return &asked_flow_time;
	case RET_HEAD_DATA:
		return head_data.get();
	case RET_DRAWDOWN_DATA:
		return drawdown_data.get();
	case RET_CONC_DATA:
		return conc_data.get();
	case RET_EQP_CONTOUR:
		// Converted to the base class before it becomes a void pointer, because the address of the
		// base part may differ from that of the whole object. The asker must cast back to
		// CONTOUR_LAYER and not to the derived class.
		return static_cast<CONTOUR_LAYER *>(_eqp_contour);
	case RET_DDN_CONTOUR:
		return static_cast<CONTOUR_LAYER *>(_ddn_contour);
	case RET_CNC_CONTOUR:
		return static_cast<CONTOUR_LAYER *>(_cnc_contour);
	case RET_HEAD_CALCULATOR:
		// The heads of the time the view shows: the drawdown view may show a time at which
		// the output control saved drawdowns but no heads, and then there are none.
		if (result_mode == MODE_DRAWDOWN_VIEW &&
			output_times.Same_Time(RUN_OUTPUT_TIMES::DRAWDOWNS, ddn_time_index, RUN_OUTPUT_TIMES::HEADS) != head_time_index)
			return nullptr;
		return _eqp_contour ? _eqp_contour->Calculator() : nullptr;
	case RET_CONC_CALCULATOR:
		return _cnc_contour ? _cnc_contour->Calculator() : nullptr;
	case RET_NR_CONTOUR:
		return static_cast<CONTOUR_LAYER *>(_nr_contour);
	case RET_HG_CONTOUR:
		return static_cast<CONTOUR_LAYER *>(_hg_contour);
	case RET_HF_CONTOUR:
		return static_cast<CONTOUR_LAYER *>(_hf_contour);
	case RET_WTBL_CONTOUR:
		return static_cast<CONTOUR_LAYER *>(_wtbl_contour);
	case RET_VELOCITY_LAYER:
		return _velocity;
	case RET_PATHLINE_LAYER:
		return _pl_layer;
	case RET_WATER_TABLE:
		return _w_table.get();
	case RET_WATER_TABLE_LAYER:
		return water_table_layer;
	case RET_FLOW_OVERLAY:
		return calib_overlay;
	case RET_FLOW_RESIDUALS:
		return _clr_layer;
	case RET_CONC_RESIDUALS:
		return _cclr_layer;
	case RET_HEAD_CALIBRATION:
		return _cl_calculator;
	case RET_DDN_CALIBRATION:
		return _dn_calculator;
	case RET_CONC_CALIBRATION:
		return _co_calculator;
	case HEAD_CALIBRATION_REQUEST:
		// The head calculator answers it with what it was handed.
		return _cl_calculator ? data : nullptr;
	case RET_ANISOTROPY:
		// Factors are given only when there are some and the anisotropy mode is 0. The pointer
		// goes into the vector, so it ends with any change of the vector's size.
		return layer_anisotropy.empty() || rewetting.anisotropy_mode != 0 ? nullptr : layer_anisotropy.data();
	case RET_LAYER_TYPES:
		return &layer_types;
	case RET_RUN_TYPE:
		return &run_type;
	case RT3D_RET_CONTOUR_INDEX:
		Trace("RT3D_RET_CONTOUR_INDEX", __LINE__);
		return &rt3d_contour_index;
	case RT3D_RET_CURRENT_DATA:
	case RT3D_RET_CURRENT_LAYER:
	{
		// The index counts from 1 and can be changed from outside through the pointer that
		// RT3D_RET_CONTOUR_INDEX returns, so each request checks it. With three species, 1 to 3
		// pass, while 0 and 4 are reported and answered with null.
		int count = request == RT3D_RET_CURRENT_DATA ? rt3d_data_list.Count() : rt3d_layer_list.Count();
		if (rt3d_contour_index < 1 || rt3d_contour_index > count)
		{
			Report_File_Error(request == RT3D_RET_CURRENT_DATA ? "Output: RT3D data index is out of range"
															   : "Output: RT3D layer index is out of range");
			return nullptr;
		}
		if (request == RT3D_RET_CURRENT_DATA)
			return rt3d_data_list.Go_To(rt3d_contour_index);
		return static_cast<CONTOUR_LAYER *>(rt3d_layer_list.Go_To(rt3d_contour_index));
	}
	case RT3D_DATA_LIST:
		return &rt3d_data_list;
	case SPECIES_LAYERS:
		return &rt3d_layer_list;
	default:
		return GRID_NAV_MODULE::Information(request, data, objectID);
	}
}
