/*
 * Connects the transport dialogs and package writers to the rest of the program.
 * Install_Transport_Services registers maker functions, and the windows and writers come into
 * being only when a maker is called. Each writer maker takes its input from the run context:
 * settings and model data directly, the transport module's zones and tables through Ask. The basic
 * transport writer also turns observation points that cannot be placed into a report window.
 */
#include "transport/install.h"

#include "boundaries/obs_list.h"
#include "core/units.h"
#include "shell/mainevnt.h"
#include "shell/module.h"
#include "translate/headsrc.h"
#include "translate/prjini.h"
#include "translate/modf_mod.h"
#include "translate/packages.h"
#include "translate/tran_drv.h"
#include "transport/adv_tran.h"
#include "transport/advwin.h"
#include "transport/bt_tran.h"
#include "transport/outwin.h"
#include "transport/ssm_tran.h"
#include "transport/chem_mod.h"
#include "transport/chemopt.h"
#include "transport/chr_tran.h"
#include "transport/dsp_tran.h"
#include "transport/mt3dunit.h"
#include "transport/trn_mod.h"

namespace {

// Without settings or units there is no window, and the caller gets null.
UIW_WINDOW *Make_Chemical_Reaction_Window(CHEMICAL_REACTION_SETTINGS *settings, int layers, MODEL_UNITS *units)
{
	return settings && units ? new CHEMICAL_REACTION_WINDOW(settings, layers, units) : nullptr;
}

// The writers take the transport module's tables and settings as they are at the
// translation, asked through its requests.
PACKAGE_TRANSLATOR *Dispersion_Writer(const RUN_CONTEXT &c)
{
	// This maker and Reaction_Writer pass on c.base, where the writers built directly in this file
	// take c.file.
	return Make_Dispersion_Writer(c.model, c.base,
		c.Ask(RET_DISPERSIVITY_ZONES), c.units,
		c.Ask(RET_DISPERSION_SETTINGS));
}

// The starting concentrations' source of the run settings' option.
STARTING_CONCENTRATIONS Starting(const RUN_SETTINGS &s)
{
	// For any option not listed the source stays as STARTING_CONCENTRATIONS sets it up. The file
	// lists are pointed to, not copied, so the run settings must outlive the result.
	STARTING_CONCENTRATIONS starting;
	switch (s.conc_option)
	{
	case CONCENTRATIONS_SURFER_GRIDS:
		starting.source = STARTING_FROM_SURFER_GRIDS;
		starting.files = &s.grid_conc_files;
		break;
	case CONCENTRATIONS_ASCII_FILES:
		starting.source = STARTING_FROM_ASCII_FILES;
		starting.files = &s.ascii_conc_files;
		break;
	case CONCENTRATIONS_PREVIOUS_RUN:
		starting.source = STARTING_FROM_PREVIOUS_RUN;
		starting.previous_run = s.conc_file;
		starting.output_time = static_cast<int>(s.conc_time_step);
		break;
	default:
		break;
	}
	return starting;
}

// The valid concentration observation points of the project (request 10169), in list order.
class CONCENTRATION_POINTS : public TRANSPORT_OBSERVATIONS
{
public:
	explicit CONCENTRATION_POINTS(OBSERVATION_LIST *list_) : list(list_) {}
	// Count and Get both pass 1 to the list, so an index below Count refers to the same selection
	// of points in Get. Without a list there are no points.
	int Count() override { return list ? list->Count(1) : 0; }
	void Get(int i, std::string &name, double &x, double &y, double &z) override
	{
		// A missing point yields an empty name and zero coordinates, so the outputs are set in
		// either case.
		const OBS_POINT *point = list ? list->Get(i, 1) : nullptr;
		name = point ? point->Name() : "";
		x = point ? point->x : 0.0;
		y = point ? point->y : 0.0;
		z = point ? point->z : 0.0;
	}
	OBSERVATION_LIST *List() const { return list; }

private:
	OBSERVATION_LIST *list;
};

// The basic transport file of a run with the concentration observation points; the points
// it finds above or below the model are shown in their report, which then says all there
// is to say.
class RUN_BT_TRANSLATOR : public MT3D_BT_TRANSLATOR
{
public:
	template <class... ARGS>
	RUN_BT_TRANSLATOR(std::unique_ptr<CONCENTRATION_POINTS> points_, ARGS... args)
		: MT3D_BT_TRANSLATOR(args...), points(std::move(points_))
	{
	}
	int Translate() override
	{
		// The base translation runs first, because the invalid points are read from it afterwards.
		int done = MT3D_BT_TRANSLATOR::Translate();
		UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
		// The report is made only for a failed translation that has invalid points, a list to look
		// them up in and a window manager to show it. Otherwise the base result and its error text
		// stand.
		if (done || Invalid_Observations().empty() || !points->List() || !manager)
			return done;
		INVALID_OBS_LIST report;
		for (const INVALID_OBSERVATION &invalid : Invalid_Observations())
			if (OBS_POINT *point = points->List()->Get(invalid.index, 1))
			{
				// The point is located before its position is checked. The limits start at -1.0,
				// so one that the check leaves alone reaches the report as -1.0.
				points->List()->Locate(point);
				double x_limit = -1.0, y_limit = -1.0, z_limit = -1.0;
				point->Check_Location(model, x_limit, y_limit, z_limit);
				report.Add(new INVALID_OBS(point, x_limit, y_limit, z_limit, OBSERVATION_LIST::CONCENTRATION));
			}
		if (UIW_WINDOW *window = Make_Invalid_Obs_Window(model, &report, "MT3D Observation Point Translation Error"))
		{
			manager->Add(window);
			// The error text is dropped only once the report window exists; if none could be made,
			// the text remains to explain the failure. The failing result is returned either way.
			error_text.clear();
		}
		return done;
	}

private:
	// Owns the points for as long as the writer lives; the base class works with a plain pointer
	// to the same object.
	std::unique_ptr<CONCENTRATION_POINTS> points;
};

PACKAGE_TRANSLATOR *Basic_Transport_Writer(const RUN_CONTEXT &c)
{
	RUN_SETTINGS &s = c.settings;
	auto points = std::make_unique<CONCENTRATION_POINTS>(
		c.Ask(OBSERVATION_LIST::CONCENTRATION_REQUEST));
	// The plain pointer is taken before the move, since points is empty once the writer has it.
	CONCENTRATION_POINTS *observations = points.get();
	auto *writer = new RUN_BT_TRANSLATOR(std::move(points), c.run_type == STEADY_STATE_RUN,
		static_cast<TRANSPORT_OBSERVATIONS *>(observations), c.model, c.file, &s.layer_types,
		&s.mt3d_basic, c.transport_periods, c.data.storage, c.Ask(RET_INITIAL_ZONES),
		c.Ask(RET_CONSTANT_PROPERTIES), c.units, Starting(s), c.ini,
		c.mt3d_version);
	writer->Own_Sources(new IDW_HEADS, new SURFER_HEADS);
	writer->Notes_Into(c.notes);
	return writer;
}

PACKAGE_TRANSLATOR *Advection_Writer(const RUN_CONTEXT &c)
{
	return new MT3D_ADV_TRANSLATOR(c.model, c.file, &c.settings.advection);
}

PACKAGE_TRANSLATOR *Source_Sink_Writer(const RUN_CONTEXT &c)
{
	auto *writer = new MT3D_SSM_TRANSLATOR(c.model, c.file, c.data.wells, &c.settings.source_sink, c.data.recharge,
		c.data.evapotranspiration, c.run_type, c.transport_periods, c.units,
		c.Ask(RET_CONSTANT_PROPERTIES), c.mt3d_version);
	// The simulation length comes from the basic transport settings, not from the source and sink
	// settings given above.
	writer->Set_Simulation_Time(c.settings.mt3d_basic._perlen);
	writer->Notes_Into(c.notes);
	return writer;
}

UIW_WINDOW *Advection_Window(ADVECTION_SETTINGS &settings)
{
	return new ADVECTION_WINDOW(&settings);
}

UIW_WINDOW *Output_Window(MT3D_BASIC_SETTINGS &settings, const MODEL_UNITS *units)
{
	return new OUTPUT_TIME_STEP_WINDOW(&settings, units);
}

UIW_WINDOW *Units_Window(MODEL_UNITS *units, EVENT_TYPE continuation)
{
	// Null units give no window, which keeps the window's own assertion from being reached.
	return units ? new MT3D_UNITS_WINDOW(units, continuation) : nullptr;
}

PACKAGE_TRANSLATOR *Reaction_Writer(const RUN_CONTEXT &c)
{
	return Make_Reaction_Writer(c.model, c.base,
		c.Ask(RET_CHEMICAL_SETTINGS),
		c.Ask(RET_CHEMICAL_ZONES), c.units, c.mt3d_version);
}

} // namespace

// Must run before a transport mode, dialog or translation asks for one of these services.
void Install_Transport_Services()
{
	Set_Module_Maker(KIND_MT3D, Make_Transport_Module);
	Set_Dispatch_Window_Maker(MT3D_UNITS_MAKER, Make_MT3D_Units_Window);
	Set_Chemical_Reaction_Window_Maker(Make_Chemical_Reaction_Window);
	MT3D_Services().advection_window = Advection_Window;
	MT3D_Services().output_window = Output_Window;
	MT3D_Services().units_window = Units_Window;
	// Each writer is registered under the extension of its package file, so the extension decides
	// which maker a translation gets.
	Set_Package_Maker(PACKAGE_FOR_MT3D, ".BT3", Basic_Transport_Writer);
	Set_Package_Maker(PACKAGE_FOR_MT3D, ".AD3", Advection_Writer);
	Set_Package_Maker(PACKAGE_FOR_MT3D, ".DP3", Dispersion_Writer);
	Set_Package_Maker(PACKAGE_FOR_MT3D, ".SS3", Source_Sink_Writer);
	Set_Package_Maker(PACKAGE_FOR_MT3D, ".RC3", Reaction_Writer);
}
