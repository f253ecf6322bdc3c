// The run module's part of the transport run: its settings files, the transport run menu's
// dialogs and the units the transport translation needs.
#include "translate/modf_mod.h"
#include "translate/mt3dset.h"

#include "core/chemset.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/tracelog.h"
#include "core/units.h"
#include "shell/projfile.h"
#include "widgets/bcontrol.h"

#include <cstdio>

MT3D_SERVICES &MT3D_Services()
{
	static MT3D_SERVICES services;
	return services;
}

namespace {

// A settings file read with its record's Read: a missing file changes nothing; a damaged one
// is said in the system's words and changes nothing either.
template <class SETTINGS> std::string Load(const std::string &path, SETTINGS &settings)
{
	FILE *file = std::fopen(path.c_str(), "r");
	if (!file)
		return std::string();
	std::string why;
	int read = settings.Read(file, &why);
	std::fclose(file);
	return read || why.empty() ? std::string() : Gv_Format("The settings file %s is damaged (%s)", path.c_str(), why.c_str());
}

// Written through a new file that replaces the old one only when whole; "" or why not.
template <class WRITE> std::string Save(const std::string &path, WRITE write)
{
	SAFE_FILE file(path);
	if (!file.File() || !write(file.File()) || !file.Commit())
		return Gv_With_Reason(Gv_Format("File %s cannot be written", path.c_str()), file.Refusal());
	return std::string();
}

} // namespace

void MODFLOW_TRANSLATOR_MODULE::Update_Transport_Switches()
{
	int *trnop = settings.mt3d_basic._trnop;
	auto *chemistry = ::Ask(owner, RET_CHEMICAL_SETTINGS);
	auto *dispersivity = ::Ask(owner, RET_DISPERSIVITY_ZONES);
	trnop[MT3D_BASIC_SETTINGS::REACTION] = chemistry ? chemistry->reaction : 0;
	trnop[MT3D_BASIC_SETTINGS::DISPERSION] = dispersivity && dispersivity->Count() ? 1 : 0;
}

int MODFLOW_TRANSLATOR_MODULE::Save_Basic_Transport_Settings()
{
	MODEL_UNITS none;
	const MODEL_UNITS &named = units ? *units : none;
	std::string error = Save(Project_File(".MBT"), [&](FILE *file) { return settings.mt3d_basic.Write(file, named); });
	if (!error.empty())
		Warn_Not_Written(error);
	return error.empty();
}

void MODFLOW_TRANSLATOR_MODULE::Load_Transport_Settings()
{
	std::vector<std::string> damaged = {Load(Project_File(".MAD"), settings.advection),
	                                    Load(Project_File(".MBT"), settings.mt3d_basic),
	                                    Load(Project_File(".MSS"), settings.source_sink)};
	for (const std::string &text : damaged)
		if (!text.empty())
			Warn(text);
	Update_Transport_Switches();
	const int *trnop = settings.mt3d_basic._trnop;
	Trace_Log(Gv_Format("trnop: %i %i %i %i %i %i %i %i %i %i", trnop[0], trnop[1], trnop[2], trnop[3], trnop[4],
	                    trnop[5], trnop[6], trnop[7], trnop[8], trnop[9])
	              .c_str(),
	          "modf_mod", 0);
}

void MODFLOW_TRANSLATOR_MODULE::Save_Transport_Settings()
{
	// The dispersion and reaction settings are the transport module's, saved with its files.
	std::vector<std::string> errors = {
		Save(Project_File(".MAD"), [&](FILE *file) { return settings.advection.Write(file); }),
		Save(Project_File(".MSS"), [&](FILE *file) { return settings.source_sink.Write(file); })};
	for (const std::string &text : errors)
		if (!text.empty())
			Warn_Not_Written(text);
	Save_Basic_Transport_Settings();
}

int MODFLOW_TRANSLATOR_MODULE::Transport_Event(const UI_EVENT &event)
{
	MT3D_SERVICES &services = MT3D_Services();
	const char *missing = "The transport dialogs are not available in this version of the program";
	switch (event.type)
	{
	case RUN_ADVECTION:
		if (services.advection_window)
			Open(services.advection_window(settings.advection));
		else
			Warn(missing);
		return 1;
	case RUN_TRANSPORT_OUTPUT:
	{
		// The simulation's length comes from the stress periods of the run type.
		if (settings.mt3d_basic._perlen == 0.0 && !Run_Type_Chosen(event.type))
			return 1;
		if (settings.mt3d_basic._perlen == 0.0)
		{
			// The end of the periods the transport run goes by.
			int version = driver.Engines_Read() ? driver.Engines().MT3D_Version(engine_selections) : -1;
			STRESS_PERIOD_LIST &periods = settings.run_type == STEADY_STATE_RUN && (version == 3 || version == 4)
			                                  ? transport_periods
			                                  : settings.stress_periods;
			STRESS_PERIOD *last = periods.Count() ? periods.Go_To(periods.Count()) : nullptr;
			settings.mt3d_basic._perlen = last && last->Stop() > 0.0 ? last->Stop() : 1.0;
		}
		if (services.output_window)
			Open(services.output_window(settings.mt3d_basic, units));
		else
			Warn(missing);
		return 1;
	}
	case BASIC_TRANSPORT_SETTINGS_CHANGED:
		Save_Basic_Transport_Settings();
		if (settings.run_type == STEADY_STATE_RUN)
		{
			STRESS_PERIOD_LIST scratch;
			Calculate_Stress_Periods(scratch);
		}
		return 1;
	case RUN_MT3D_UNITS:
		if (!settings.run_mt3d || !units || (units->mass >= 0 && units->concentration >= 0))
			return 1;
		if (services.units_window)
			Open(services.units_window(units, RUN_TRANSLATION));
		else
			Warn("The mass and concentration units of the transport model must be chosen before it is translated");
		return 1;
	case RUN_RELEASE_TIME:
		if (!Run_Type_Chosen(event.type))
			return 1;
		if (UIW_WINDOW *dialog = MODPATH_Services().release_time
		                             ? MODPATH_Services().release_time(this, modpath, &settings.stress_periods)
		                             : nullptr)
			Open(dialog);
		else
			Warn("Particle tracking is not available in this version of the program");
		return 1;
	default:
		return 0;
	}
}
