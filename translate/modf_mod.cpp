#include "translate/modf_mod.h"

#include "boundaries/obs_list.h"
#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/ini.h"
#include "core/journal.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/tracelog.h"
#include "core/workstep.h"
#include "kit/ui_msg.h"
#include "platform/engfind.h"
#include "platform/files.h"
#include "shell/module.h"
#include "shell/dataset.h"
#include "shell/import.h"
#include "shell/mainwin.h"
#include "shell/menus.h"
#include "shell/projfile.h"
#include "translate/headsrc.h"
#include "translate/laywin.h"
#include "translate/md_data.h"
#include "translate/oc_win.h"
#include "translate/prjini.h"
#include "translate/runwin.h"
#include "translate/sp_calc.h"
#include "translate/strp_win.h"
#include "translate/wellchk.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbar.h"
#include "widgets/mwevents.h"
#include "widgets/statuswin.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

void Trace(const std::string &text)
{
	Trace_Log(text.c_str(), "modf_mod", 0);
}

// The codes of the run menu that a steady-state run has no use for.
const EVENT_TYPE STEADY_GREYED[] = {MODFLOW_TRANSLATOR_MODULE::RUN_TIME, MODFLOW_TRANSLATOR_MODULE::RUN_RELEASE_TIME,
	MODFLOW_TRANSLATOR_MODULE::RUN_REFERENCE_TIME};

} // namespace

MODFLOW_TRANSLATOR_MODULE::MODFLOW_TRANSLATOR_MODULE(UIW_WINDOW *owner_) : GRID_NAV_MODULE(owner_)
{
	Trace("MODFLOW_TRANSLATOR_MODULE");
	Set_Name("Run");
	Trace("MODFLOW_TRANSLATOR_MODULE complete");
}

MODFLOW_TRANSLATOR_MODULE::~MODFLOW_TRANSLATOR_MODULE()
{
	Remove_Status();
}

MODULE *Make_Run_Module(UIW_WINDOW *owner)
{
	return new MODFLOW_TRANSLATOR_MODULE(owner);
}

void *MODFLOW_TRANSLATOR_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == RUN_MODPATH_SETTINGS)
		return &modpath;
	return GRID_NAV_MODULE::Information(request, data, objectID);
}

// ---------------------------------------------------------------- helpers

void MODFLOW_TRANSLATOR_MODULE::Warn(const std::string &text)
{
	Trace(text);
	Open(new WARNING_WINDOW(5, 5, text.c_str()));
}

void MODFLOW_TRANSLATOR_MODULE::Warn_Not_Written(const std::string &text)
{
	Trace(text);
	Tell_Not_Written([this, text] { Open(new WARNING_WINDOW(5, 5, text.c_str())); });
}

void MODFLOW_TRANSLATOR_MODULE::Open(UIW_WINDOW *window)
{
	if (window && windowManager)
		windowManager->Add(window);
	else
		delete window;
}

namespace {

// The records of the run settings that the window each command opens shows: a value of them
// that was damaged in the file is named again as the window opens.
const struct
{
	EVENT_TYPE command;
	int records[5];
} SHOWN_RECORDS[] = {
	{MODFLOW_TRANSLATOR_MODULE::RUN_TIME, {RUN_SETTINGS::R_PERIODS, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_SELECT_TYPE, {RUN_SETTINGS::R_RUN_TYPE, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_SOLVER, {RUN_SETTINGS::R_SOLVER, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_PCG2, {RUN_SETTINGS::R_PCG, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_SIP, {RUN_SETTINGS::R_SIP, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_SOR, {RUN_SETTINGS::R_SOR, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_KTR, {RUN_SETTINGS::R_KTR, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_INITIAL_HEADS,
	 {RUN_SETTINGS::R_HEAD_OPTION, RUN_SETTINGS::R_PREVIOUS_RUN, RUN_SETTINGS::R_GRID_HEAD_FILES,
	  RUN_SETTINGS::R_ASCII_HEAD_FILES, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_HEADS_BY_LAYER, {RUN_SETTINGS::R_LAYER_HEADS, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_INITIAL_CONCS, {RUN_SETTINGS::R_CONCENTRATIONS, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_RECHARGE, {RUN_SETTINGS::R_RECHARGE, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_LAYERS, {RUN_SETTINGS::R_LAYER_TYPES, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_REWETTING, {RUN_SETTINGS::R_REWETTING, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_ANISOTROPY, {RUN_SETTINGS::R_ANISOTROPY, RUN_SETTINGS::R_REWETTING, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_OUTPUT_CONTROL, {RUN_SETTINGS::R_OUTPUT_CONTROL, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_LIST_FILE_OPTIONS, {RUN_SETTINGS::R_PRINT_OPTIONS, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_TRANSLATE, {RUN_SETTINGS::R_MODEL_FLAGS, -1}},
	{MODFLOW_TRANSLATOR_MODULE::RUN_RUN, {RUN_SETTINGS::R_MODEL_FLAGS, -1}},
};

std::string Joined(const std::vector<std::string> &texts)
{
	std::string joined;
	for (const std::string &text : texts)
		joined += (joined.empty() ? "" : "\n") + text;
	return joined;
}

} // namespace

std::string MODFLOW_TRANSLATOR_MODULE::Damage_Shown_By(EVENT_TYPE command) const
{
	std::vector<std::string> said;
	for (const auto &row : SHOWN_RECORDS)
		if (row.command == command)
			for (int record : row.records)
			{
				if (record < 0)
					break;
				for (const std::string &text : settings.Damage(record))
					said.push_back(text);
			}
	return Joined(said);
}

int MODFLOW_TRANSLATOR_MODULE::Values_Used_Accepted()
{
	std::vector<std::string> damaged = settings.Damage();
	if (damaged.empty())
		return 1;
	Trace(Joined(damaged));
	ZAF_MESSAGE_WINDOW question("Damaged Settings", "EXCLAMATION", ZAF_MSG_YES | ZAF_MSG_NO, ZAF_MSG_NO, "%s",
	                            (Joined(damaged) + "\n\nTranslate with the values used? They then take the damaged "
	                                               "ones' place when the run settings are saved.")
	                                .c_str());
	if (question.Control() != DLG_YES)
		return 0;
	settings.Take_Values_Used();
	return 1;
}

std::string MODFLOW_TRANSLATOR_MODULE::Project_File(const char *extension) const
{
	return Replace_Extension(Project_Path(), extension);
}

std::string MODFLOW_TRANSLATOR_MODULE::Ini_Path() const
{
	return Project_File(".ini");
}

RUN_DATA MODFLOW_TRANSLATOR_MODULE::Run_Data()
{
	RUN_DATA data;
	data.domain = domain;
	data.units = units ? units : (::Ask(owner, RET_MODEL_UNITS));
	if (owner)
	{
		data.conductivity = ::Ask(owner, RET_K_PROPERTIES);
		data.storage = ::Ask(owner, RET_S_PROPERTIES);
		data.recharge = ::Ask(owner, RET_R_PROPERTIES);
		data.evapotranspiration = ::Ask(owner, RET_E_PROPERTIES);
		data.wells = ::Ask(owner, RET_WELL_OVERLAY);
		if (MODPATH_Services().particles)
			data.particles = MODPATH_Services().particles(owner);
	}
	data.modpath = &modpath;
	UIW_WINDOW *asked = owner;
	data.ask = [asked](int request) { return asked ? asked->Information(request, nullptr) : nullptr; };
	// Any flow observation point, valid or not, gives the calibration package its slot.
	if (OBSERVATION_LIST *points = Flow_Observations(owner))
		data.observation_points = points->Count();
	data.project_path = Project_Path();
	data.program_folder = program_folder;
	data.engine_choice = engine_selections;
	data.run_type_road = Run_Type_Road();
	return data;
}

STRESS_SOURCES MODFLOW_TRANSLATOR_MODULE::Stress_Sources()
{
	STRESS_SOURCES sources;
	sources.domain = domain;
	if (owner)
	{
		sources.wells = ::Ask(owner, RET_WELL_OVERLAY);
		sources.recharge = ::Ask(owner, RET_R_PROPERTIES);
		sources.evapotranspiration = ::Ask(owner, RET_E_PROPERTIES);
		if (imp_struc *imported = ::Ask(owner, RET_IMPORT_RECORD))
			sources.imported = &imported->stress_periods;
	}
	sources.constant_concentration = ::Ask(owner, RET_CONSTANT_PROPERTIES);
	if (driver.Engines_Read())
	{
		int version = driver.Engines().MT3D_Version(engine_selections);
		sources.transport_periods = version == 3 || version == 4;
	}
	return sources;
}

std::string MODFLOW_TRANSLATOR_MODULE::Unavailable_Engines(int bits)
{
	std::vector<std::string> missing;
	if ((bits & RUN_MODPATH_BIT) &&
	    (!MODPATH_Services().particles || !Package_Row(PACKAGE_FOR_MODPATH, ".MPT")->maker))
		missing.push_back("MODPATH");
	if (missing.empty())
		return std::string();
	std::string names;
	for (size_t i = 0; i < missing.size(); ++i)
		names += (i ? (i + 1 == missing.size() ? " and " : ", ") : "") + missing[i];
	return names + " cannot be translated by this version of the program";
}

// ---------------------------------------------------------------- settings

void MODFLOW_TRANSLATOR_MODULE::Initialize()
{
	Trace("Initialize()");
	Post(RESTORE_MENUS);
	if (Project_Path().empty())
		return;
	PROJECT_INI_FILE ini(Ini_Path(), 0, program_folder);
	translated = 0;
	settings.engine_set = 0;
	driver.Read_Engines(program_folder);
	units = ::Ask(owner, RET_MODEL_UNITS);
	loaded = 1;
	settings.Reset_Print_Options();
	std::vector<std::string> warnings;
	int held = !run_type_asked && !Gv_Find_File(Project_File(".GVR")).empty();
	settings.Load(Project_File(".GVR"), &ini, &warnings);
	// A project with run settings holds the run type chosen on its first entry here (or by
	// its data set): it is not asked again. Settings saved before any was chosen hold no
	// stress period.
	if (held && (settings.run_type == TRANSIENT_RUN || settings.run_type == STEADY_STATE_RUN) &&
	    settings.stress_periods.Count())
		run_type_kept = 1;
	settings.Fit_Grid(domain);
	// The engine-run ini's lines passed over and its solver values that were no number.
	warnings.insert(warnings.end(), ini.Warnings().begin(), ini.Warnings().end());
	for (const std::string &warning : warnings)
		Warn(warning);
	// The MODPATH and transport settings files are the particle and transport subsystems'
	// to read; they are left as they are.
	if (MODPATH_Services().load_settings)
		for (const std::string &warning : MODPATH_Services().load_settings(Project_File(".mps"), modpath))
			Warn(warning);
	modpath.budget_file = TRANSLATION_DRIVER::Project_File_Name(Project_File(".GVR"), ".cbf");
	Load_Transport_Settings();
	Trace("Initialize() complete");
}

void MODFLOW_TRANSLATOR_MODULE::DeInitialize()
{
	Trace("DeInitialize()");
	if (Project_Path().empty())
		return;
	Save_Settings();
	loaded = 0;
	Trace("DeInitialize() complete");
}

// The run settings as the project keeps them: on "&Save" and on leaving the run menus.
void MODFLOW_TRANSLATOR_MODULE::Save_Settings()
{
	if (Project_Path().empty())
		return;
	// The settings files take their places together (with the project save they are part of).
	FILE_SET files(Gv_Save_Journal(Project_Path()), Gv_Spare_Save_Journal(Project_Path()));
	PROJECT_INI_FILE ini(Ini_Path(), 0, program_folder);
	if (loaded)
	{
		std::string error;
		if (!settings.Save(Project_File(".GVR"), &error))
			Warn_Not_Written(error);
		if (MODPATH_Services().save_settings)
		{
			std::string refused = MODPATH_Services().save_settings(Project_File(".mps"), modpath);
			if (!refused.empty())
				Warn_Not_Written(refused);
		}
		// A damaged value the user did not change keeps its text.
		settings.Write_Solver_Ini(&ini);
		settings.Keep_Damaged_Ini(&ini);
	}
	Save_Transport_Settings();
	if (!ini.Save())
		Warn_Not_Written(Gv_With_Reason(Gv_Format("File %s cannot be written", Ini_Path().c_str()), ini.Save_Refusal()));
	// A file that could not be written was told above; what failed later is told here.
	const int told = files.Has_Failed();
	if (!files.Commit() && !told)
		Warn_Not_Written("The run settings were not saved: " + files.Failure());
}

// ---------------------------------------------------------------- stress periods

void MODFLOW_TRANSLATOR_MODULE::Calculate_Stress_Periods(STRESS_PERIOD_LIST &target)
{
	STRESS_PERIOD_CALCULATION calculation(Stress_Sources());
	calculation.Calculate_Stress_Periods(settings.run_type, target, transport_periods, settings.mt3d_basic._perlen);
	for (const std::string &warning : calculation.Warnings())
		Warn(warning);
}

void MODFLOW_TRANSLATOR_MODULE::Adjust_Stress_Periods()
{
	STRESS_PERIOD_CALCULATION calculation(Stress_Sources());
	calculation.Adjust_Stress_Periods(settings.run_type, settings.stress_periods, settings.output_control,
	                                  transport_periods, settings.mt3d_basic._perlen);
	for (const std::string &warning : calculation.Warnings())
		Warn(warning);
}

int MODFLOW_TRANSLATOR_MODULE::Schedule_Span(SCHEDULE_SPAN &span)
{
	// Calculated aside: the run's transport periods and simulation time stay as they are.
	STRESS_PERIOD_LIST calculated, transport;
	double simulation_time = settings.mt3d_basic._perlen;
	STRESS_PERIOD_CALCULATION(Stress_Sources()).Calculate_Stress_Periods(settings.run_type, calculated, transport,
		simulation_time);
	if (!calculated.Count())
		return 0;
	span = {calculated.First()->Start(), calculated.Go_To(calculated.Count())->Stop()};
	return 1;
}

void MODFLOW_TRANSLATOR_MODULE::Take_Run_Type(int run_type)
{
	if (run_type == TRANSIENT_RUN)
	{
		settings.run_type = TRANSIENT_RUN;
		Adjust_Stress_Periods();
	}
	else
		Steady_State_Reset();
	run_type_chosen = 1;
}

int MODFLOW_TRANSLATOR_MODULE::Run_Type_Chosen(EVENT_TYPE then)
{
	if (run_type_chosen)
		return 1;
	// The type the project kept is taken as its entry here takes it, even before that entry's
	// turn in the queue has come.
	if (run_type_kept)
	{
		Take_Run_Type(settings.run_type);
		return 1;
	}
	after_run_type = then;
	Ask_Run_Type();
	return 0;
}

void MODFLOW_TRANSLATOR_MODULE::Ask_Run_Type()
{
	run_type_asked = 1;
	// The question already up comes to the front: it is not asked twice.
	if (windowManager)
		for (UI_WINDOW_OBJECT *shown = windowManager->First(); shown; shown = shown->Next())
			if (auto *question = dynamic_cast<RUN_TYPE_DIALOG *>(shown))
			{
				windowManager->Add(question);
				return;
			}
	Open(new RUN_TYPE_DIALOG(settings.run_type));
}

void MODFLOW_TRANSLATOR_MODULE::Run_Type_Unanswered()
{
	EVENT_TYPE waiting = after_run_type;
	after_run_type = 0;
	if (!waiting)
		return;
	if (waiting == RUN_TRANSLATE || waiting == RUN_RUN || waiting == RUN_TRANSLATION)
		Warn("Nothing was translated: the run type was not chosen. Choose Transient or Steady State under " +
		     Run_Type_Road() + ".");
	else
		Warn("The stress periods follow the run type, which was not chosen. Choose Transient or Steady State "
		     "under " + Run_Type_Road() + ".");
}

std::string MODFLOW_TRANSLATOR_MODULE::Run_Type_Road() const
{
	// The transport section's menus reach the run's Basic menu through their Flow menu.
	UIW_PULL_DOWN_MENU *bar = owner ? ::Ask(owner, RET_MENU_BAR) : nullptr;
	if (bar && !Find_Menu_Item(bar, RUN_SELECT_TYPE) && Find_Menu_Item(bar, FLOW_RUN_MENU))
		return "Flow > Basic > Run Type";
	return "Basic > Run Type";
}

void MODFLOW_TRANSLATOR_MODULE::Steady_State_Reset()
{
	settings.run_type = STEADY_STATE_RUN;
	Adjust_Stress_Periods();
	if (UIW_PULL_DOWN_MENU *bar = ::Ask(owner, RET_MENU_BAR))
		for (EVENT_TYPE code : STEADY_GREYED)
			if (UIW_POP_UP_ITEM *item = Find_Menu_Item(bar, code))
			{
				item->woFlags |= WOF_NON_SELECTABLE;
				item->Information(I_CHANGED_FLAGS, nullptr);
			}
	Trace("Reset flow SP to default for STEADY_STATE_RUN");
	settings.output_control.Clear();
	settings.stress_periods.Clear();
	settings.stress_periods.Add(New_Stress_Period(0.0, 1.0, 1, 1.0));
	settings.output_control.Add(new OC_RECORD(1, 1, 1, 0, 0, 1, 0, 1, 1));
}

// ---------------------------------------------------------------- translating

int MODFLOW_TRANSLATOR_MODULE::Brelcon_Engine() const
{
	return engine_selections[ENGINE_MODFLOW] == 3;
}

int MODFLOW_TRANSLATOR_MODULE::Brelcon_Name_Too_Long()
{
	if (!Brelcon_Engine() || Project_Path().empty())
		return 0;
	const std::string project = Project_Path();
	std::string full = project.substr(TRANSLATION_DRIVER::Project_Folder(project).size());
	if (full.size() <= 10)
		return 0;
	Warn("To run Brelcon's MODFLOW your filename must be 6 characters or less.");
	return 1;
}

int MODFLOW_TRANSLATOR_MODULE::Engine_Files_Held()
{
	auto *main = dynamic_cast<MAIN_WINDOW *>(owner);
	return main && main->Refuse_Run_Going("Nothing was translated");
}

void MODFLOW_TRANSLATOR_MODULE::Translate_Command(int translate)
{
	// Said before the engines are chosen, and again as the files are about to be written.
	if (Engine_Files_Held() || Brelcon_Name_Too_Long())
		return;
	translate_only = translate;
	if (translate)
	{
		saved_flags[0] = settings.run_modflow;
		saved_flags[1] = settings.run_modpath;
		saved_flags[2] = settings.run_zone_budget;
	}
	Open(new SELECT_MODEL_WINDOW(translate, settings.engine_set, settings.run_type == TRANSIENT_RUN));
}

void MODFLOW_TRANSLATOR_MODULE::Engine_Selection(const UI_EVENT &event)
{
	int *chosen = static_cast<int *>(event.data);
	int bits = chosen ? *chosen : 0;
	delete chosen;
	// Save .FLO file stays the user's: a translation with MT3D links the flow itself.
	int before = settings.Model_Bits(), engine_set = settings.engine_set;
	settings.Set_Model_Bits(bits);
	settings.engine_set = bits;
	if (!translate_only && settings.run_mt3d && !settings.run_modflow)
	{
		std::string flo = Project_File(".FLO");
		FILE *file = std::fopen(flo.c_str(), "r");
		if (!file)
		{
			// Named as the file system spells it: a Linux path keeps its case.
			Warn(Gv_Format("%s does not exist.  Unable to run MT3D.\n", flo.c_str()));
			return;
		}
		std::fclose(file);
	}
	// Engines whose writers this program does not have: nothing is translated and the
	// choice is not kept.
	std::string missing = Unavailable_Engines(bits);
	if (!missing.empty())
	{
		settings.Set_Model_Bits(before);
		settings.engine_set = engine_set;
		Warn(missing);
		return;
	}
	if (!bits)
		return;
	// A run that could not end well is not started: nothing is translated or run.
	std::string refused = translate_only ? std::string() : Run_Refusal();
	if (!refused.empty())
	{
		Trace(refused);
		Open(new WRAPPED_WARNING_WINDOW(60, refused.c_str()));
		run_requested = 0;
		return;
	}
	Post(RUN_TRANSLATION);
	run_requested = translate_only ? 0 : 1;
}

std::string MODFLOW_TRANSLATOR_MODULE::Run_Refusal()
{
	// Without an engine list the translation says so itself.
	if (!driver.Engines_Read())
		return std::string();
	ENGINE_LIST &engines = driver.Engines();
	if (settings.run_modflow)
	{
		int version = engines.MODFLOW_Version(engine_selections);
		if (!Solver_Read_By(settings.solver, version))
			return Gv_Format("The %s solver of this project is not read by %s (%s): the run is not started. Choose "
			                 "PCG2, SIP or SOR under Solver.",
			                 Solver_Name(settings.solver),
			                 engines.Name(ENGINE_MODFLOW, engine_selections[ENGINE_MODFLOW]).c_str(),
			                 driver.Program(ENGINE_MODFLOW, engine_selections).c_str());
	}
	static const char *const KINDS[4] = {"MODFLOW", "MODPATH", "Zone Budget", "MT3D"};
	const int wanted[4] = {settings.run_modflow, settings.run_modpath, settings.run_zone_budget, settings.run_mt3d};
	for (int kind = 0; kind < 4; ++kind)
	{
		std::string name = ENGINE_TABLE::Program_Name(driver.Program(kind, engine_selections));
		if (!wanted[kind] || name.empty())
			continue;
		const ENGINE_FOUND found = Gv_Locate_Engine(program_folder, name);
		if (found.path.empty())
			return Gv_Engine_Missing_For_Run(name, found, KINDS[kind]);
	}
	return std::string();
}

int MODFLOW_TRANSLATOR_MODULE::Model_Valid()
{
	Trace("Model_Valid()");
	int NL = domain ? domain->Layers() : 0;
	int valid = 1;
	auto readable = [](const std::string &name) { return access(name.c_str(), R_OK) == 0; };
	if (settings.run_mt3d)
	{
		std::string failing;
		int option = settings.conc_option;
		if (option == CONCENTRATIONS_SURFER_GRIDS || option == CONCENTRATIONS_ASCII_FILES)
		{
			IMPORT_FILE_LIST &list =
				option == CONCENTRATIONS_SURFER_GRIDS ? settings.grid_conc_files : settings.ascii_conc_files;
			if (list.Count() != NL)
			{
				Warn(std::string("The number of layers does not match the data specified for import of initial "
				                 "concentrations from ") +
				     (option == CONCENTRATIONS_SURFER_GRIDS ? "Surfer .GRD files" : "ASCII files") +
				     ".\nPlease respecify the data.");
				return 0;
			}
			for (IMPORT_FILE_ENTRY *entry = list.First(); entry && failing.empty(); entry = list.Next())
				if (!readable(entry->file_name))
					failing = entry->file_name;
		}
		else if (option == CONCENTRATIONS_PREVIOUS_RUN && !readable(settings.conc_file))
			failing = settings.conc_file;
		if (!failing.empty())
		{
			Trace("Model_Valid(): FALSE");
			Open(new INITIAL_CONC_IMPORT_ERROR_WINDOW(failing.c_str()));
			return 0;
		}
	}
	if (settings.run_modflow &&
	    (settings.head_option == HEADS_ASCII_FILES || settings.head_option == HEADS_SURFER_GRIDS))
	{
		int surfer = settings.head_option == HEADS_SURFER_GRIDS;
		IMPORT_FILE_LIST &list = surfer ? settings.grid_head_files : settings.ascii_head_files;
		if (list.Count() != NL)
		{
			Warn(std::string("The number of layers does not match the data specified for import of initial heads "
			                 "from ") +
			     (surfer ? "Surfer .GRD files" : "ASCII files") + ".\nPlease respecify the data.");
			return 0;
		}
		for (IMPORT_FILE_ENTRY *entry = list.First(); entry; entry = list.Next())
			if (!readable(entry->file_name))
			{
				Trace("Model_Valid(): FALSE");
				Warn(Gv_Format("File %s cannot be opened, translation aborted", entry->file_name.c_str()));
				return 0;
			}
	}
	struct PREVIOUS
	{
		int examined;
		std::string file;
		long time;
		const char *kind;
	} previous[2] = {
		{settings.run_mt3d && settings.conc_option == CONCENTRATIONS_PREVIOUS_RUN, settings.conc_file,
		 settings.conc_time_step, ".UCN"},
		{settings.run_modflow && settings.head_option == HEADS_PREVIOUS_RUN, settings.ch_bin.file_name,
		 settings.ch_bin.output_time, ".HDS"},
	};
	for (const PREVIOUS &p : previous)
	{
		if (!p.examined)
			continue;
		MF_DATA reader(p.file.c_str(), 65536);
		if (!reader.Valid())
		{
			Warn(Gv_Format("Invalid initial %s file", p.kind));
			valid = 0;
		}
		else if (!domain || reader.Columns() != domain->Columns() || reader.Rows() != domain->Rows() ||
		         reader.Layers() != domain->Layers())
		{
			Warn(Gv_Format("Dimensions of %s file does not match model grid", p.kind));
			valid = 0;
		}
		else if (p.time < 1 || p.time > reader.Times()) // none chosen, or beyond the file
		{
			Warn(Gv_Format("Import time not present in %s file", p.kind));
			valid = 0;
		}
	}
	// Constant heads below the bottom of their cells, in layers that can dry.
	std::vector<CELL *> below;
	LAYER_TYPE_ENTRY *entry = settings.layer_types.First();
	for (int k = NL - 1; k >= 0 && entry; --k, entry = settings.layer_types.Next())
	{
		if (entry->type == 0)
			continue;
		for (int c = 0; c < domain->Columns(); ++c)
			for (int r = 0; r < domain->Rows(); ++r)
			{
				CELL *cell = domain->Cell(k, c, r);
				CH_LIST *heads = cell && cell->Active() && cell->bc.type == BC_CONSTANT_HEAD ? cell->bc.CH_List() : nullptr;
				if (!heads)
					continue;
				double bottom = domain->Cell_Box(cell).z;
				for (CH_PERIOD *period = heads->First(); period; period = heads->Next())
					if (period->Head() < bottom)
					{
						below.push_back(cell);
						break;
					}
			}
	}
	if (!below.empty())
	{
		Open(new CH_BELOW_BOTTOM_WINDOW(below, domain));
		valid = 0;
	}
	if (settings.run_modflow && owner)
	{
		std::string unscreened =
			Unscreened_Well_Warning(::Ask(owner, RET_WELL_OVERLAY), domain);
		if (!unscreened.empty())
		{
			Warn(unscreened);
			valid = 0;
		}
	}
	Trace("Model_Valid() complete");
	return valid;
}

void MODFLOW_TRANSLATOR_MODULE::Remove_Status()
{
	STATUS_WINDOW::Remove(status);
}

int MODFLOW_TRANSLATOR_MODULE::Translate_Model()
{
	Trace("Translate_Model");
	// A run that started while the translation's windows asked reads the files it would write.
	if (Engine_Files_Held())
		return 0;
	std::unique_ptr<PROJECT_INI_FILE> ini(new PROJECT_INI_FILE(Ini_Path(), 1, program_folder));
	std::string refused = driver.Check_Engines(settings, engine_selections);
	if (!refused.empty())
	{
		Warn(refused);
		return 0;
	}
	translated = 0;
	Remove_Status();
	// Once shown, the Status window hands the translation back to the module directly (31000
	// on the queue would also ask the main window for a mode of that number).
	status = new STATUS_WINDOW(owner, this, RUN_TRANSLATED);
	Open(status);
	// The engine files of the translation take their places together, or none does: the
	// engines never read a mix of this translation and the one before.
	const std::string project = Project_Path();
	FILE_SET engine_files(Gv_Save_Journal(project), Gv_Spare_Save_Journal(project));
	RUN_DATA data = Run_Data();
	HEAD_SOURCE_SET heads;
	data.head_sources = heads.Sources();
	if (settings.run_mt3d)
	{
		// The transport packages follow the transport data as it is now, on stress periods
		// of the current model and simulation time.
		Update_Transport_Switches();
		STRESS_PERIOD_LIST scratch;
		Calculate_Stress_Periods(scratch);
		data.transport_periods = &transport_periods;
	}
	STATUS_WINDOW *lines = status;
	int done = driver.Translate_Model(settings, data, ini.get(), [lines](const char *line) {
		lines->Add_Line(line);
		Gv_Work_Step(); // between packages too the windows stay painted
	});
	if (data.particles && MODPATH_Services().release)
		MODPATH_Services().release(data.particles);
	if (!done)
	{
		Trace("ABORT_TRANSLATION");
		Remove_Status();
		// A step that showed its own report (the invalid observation points) leaves no text.
		if (!driver.Error_Text().empty())
			Warn(driver.Error_Text());
		return 0;
	}
	settings.Write_Solver_Ini(ini.get());
	if (const char *section = MT3D_Section(driver.Engines().MT3D_Version(engine_selections)))
		ini->Set_String("Versions", "MT3D", section);
	ini->Set_String("Versions", "ModFlow",
	                driver.Engines().MODFLOW_Version(engine_selections) == 0 ? "MODFLOW 88" : "MODFLOW 96");
	if (!ini->Save())
	{
		Remove_Status();
		Warn(Gv_With_Reason(Gv_Format("File %s cannot be written, translation aborted", Ini_Path().c_str()),
			ini->Save_Refusal()));
		return 0;
	}
	if (!engine_files.Commit())
	{
		Remove_Status();
		Warn("The engine files could not be put in place, translation aborted: " + engine_files.Failure());
		return 0;
	}
	if (translate_only)
	{
		settings.run_modflow = saved_flags[0];
		settings.run_modpath = saved_flags[1];
		settings.run_zone_budget = saved_flags[2];
	}
	// The run settings the translation changed (the transport's CINACT and grid counts) are
	// saved with the project's files: a translation writes engine files only.
	translated = settings.engine_set != 0;
	for (const std::string &note : driver.Notes())
		Warn(note);
	return 1;
}

void MODFLOW_TRANSLATOR_MODULE::Translation()
{
	// The engine files would be written for a grid the model does not have.
	std::string held = Dataset_Held(Project_Path());
	if (!held.empty())
	{
		Warn(("Nothing was translated. " + held).c_str());
		translated = 0;
		run_requested = 0;
		return;
	}
	if (!settings.layer_types.Count())
	{
		Warn("Must define layer types first");
		return;
	}
	// A damaged setting is translated only with the user's word.
	if (!Values_Used_Accepted())
	{
		translated = 0;
		run_requested = 0;
		if (auto *bar = dynamic_cast<HELP_BAR *>(status_bar))
			bar->Hint_Field()->DataSet("Nothing was translated");
		return;
	}
	if (!Model_Valid())
	{
		translated = 0;
		run_requested = 0;
		return;
	}
	// The transport model needs its mass and concentration units: chosen first, the units
	// window goes on with the translation.
	if (settings.run_mt3d && units && (units->mass < 0 || units->concentration < 0))
	{
		Post(RUN_MT3D_UNITS);
		return;
	}
	if (!Translate_Model())
	{
		translated = 0;
		run_requested = 0;
	}
}

void MODFLOW_TRANSLATOR_MODULE::End_Of_Translation()
{
	if (status)
	{
		status->Post_Close();
		status = nullptr; // the window manager deletes it as it closes
	}
	// Brelcon's MODFLOW needs its starting date before the run (the date window's OK goes
	// on with it); a translation alone does not start the engines.
	if (run_requested && settings.engine_set)
		Post(Brelcon_Engine() ? RUN_START_DATE : MODEL_START_TIME_WINDOW::START_DATE_CONFIRMED);
	// The Status window that said so has gone: a translation alone leaves its word behind.
	else if (!run_requested && translated)
		if (auto *bar = dynamic_cast<HELP_BAR *>(status_bar))
			bar->Hint_Field()->DataSet("Translation complete: the engines' input files are written");
}

void MODFLOW_TRANSLATOR_MODULE::Run_Continuation()
{
	if (!translated)
	{
		Warn("Model has to be translated before running");
		return;
	}
	// In the GVTEMP folder (or the one taken in its place), never the current folder.
	std::string path = Gv_Temp_File("ktrrun.dat");
	SAFE_FILE out(path);
	if (out.File())
		std::fprintf(out.File(), "%s\n", Project_Path().c_str());
	if (!out.Commit())
	{
		// The run needs the file: without it the engines are not started.
		Warn(Gv_With_Reason(
			Gv_Format("File %s cannot be written, the engines are not run", path.empty() ? "ktrrun.dat" : path.c_str()),
			out.Refusal()));
		return;
	}
	loaded = 1;
	Post(MAIN_MENU);
	Post(RUN_ENGINES);
	if (owner)
		if (unsigned char *run = ::Ask(owner, RET_MODEL_RUN_FLAG))
			*run = 1;
}

// ---------------------------------------------------------------- events

void MODFLOW_TRANSLATOR_MODULE::Enter(int mode)
{
	GRID_NAV_MODULE::Enter(mode);
	Initialize();
}

void MODFLOW_TRANSLATOR_MODULE::Leave()
{
	GRID_NAV_MODULE::Leave();
	DeInitialize();
}

EVENT_TYPE MODFLOW_TRANSLATOR_MODULE::Event(const UI_EVENT &event)
{
	// Named as they were read, before the window that shows them is built (a window may put
	// other values in place of those that are out of its range).
	const std::string damaged = Damage_Shown_By(event.type);
	EVENT_TYPE answer = Command(event);
	if (!damaged.empty() && windowManager)
	{
		Trace(damaged);
		windowManager->Add(new WRAPPED_WARNING_WINDOW(70, damaged.c_str()));
	}
	return answer;
}

EVENT_TYPE MODFLOW_TRANSLATOR_MODULE::Command(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case SAVE_DATA_AS:
	{
		const SAVE_AS_RECORD *record = static_cast<const SAVE_AS_RECORD *>(event.data);
		if (record)
			for (const char *extension : {".GVR", ".MBT", ".MAD", ".MSS"})
				Copy_Project_File(record, extension);
		return type;
	}
	case SAVE_DATA:
		Save_Settings();
		return type;
	case RE_INIT_DONE:
		// The run type is asked once for the project; "Run Type" of the Basic menu asks again.
		// One the project kept is taken as if chosen again.
		if (!run_type_asked && run_type_kept)
			Post(settings.run_type == TRANSIENT_RUN ? RUN_TRANSIENT : RUN_STEADY_STATE);
		else if (!run_type_asked)
			Post(RUN_SELECT_TYPE);
		run_type_asked = run_type_asked || run_type_kept;
		return type;
	case RUN_SELECT_TYPE:
		Ask_Run_Type();
		return type;
	case RUN_TRANSIENT:
	case RUN_STEADY_STATE:
		Take_Run_Type(type == RUN_TRANSIENT ? TRANSIENT_RUN : STEADY_STATE_RUN);
		// What waited for the answer goes on.
		if (EVENT_TYPE waiting = after_run_type)
		{
			after_run_type = 0;
			Post(waiting);
		}
		return type;
	case RUN_TYPE_UNANSWERED:
		Run_Type_Unanswered();
		return type;
	case RUN_TIME:
	{
		if (!Run_Type_Chosen(type))
			return type;
		// An empty list gets the periods of the schedules (and an output-control record per
		// step) as the project's own, so that the window shows them and OK keeps them.
		if (!settings.stress_periods.Count())
			Adjust_Stress_Periods();
		// The periods begin and end where the schedules do: the engine's clock starts at the
		// first period.
		SCHEDULE_SPAN span;
		int spanned = Schedule_Span(span);
		Open(new STRESS_PERIOD_WINDOW(5, 5, "Stress Period Window", &settings.stress_periods,
		                              &settings.output_control, spanned ? &span : nullptr));
		return type;
	}
	case RUN_SOLVER:
	{
		// The solvers the chosen MODFLOW build lacks are greyed.
		int version = -1;
		std::string build;
		if (driver.Engines_Read())
		{
			version = driver.Engines().MODFLOW_Version(engine_selections);
			build = driver.Engines().Name(ENGINE_MODFLOW, engine_selections[ENGINE_MODFLOW]);
		}
		Open(new SOLVER_SELECTION_WINDOW(settings.solver, version, build));
		return type;
	}
	case RUN_DISCHARGE_OPTIONS:
		if (MODPATH_Services().discharge_options)
			Open(MODPATH_Services().discharge_options(modpath));
		else
			Warn("Particle tracking is not available in this version of the program");
		return type;
	case RUN_REFERENCE_TIME:
		if (!Run_Type_Chosen(type))
			return type;
		modpath.steady = settings.run_type == STEADY_STATE_RUN;
		if (UIW_WINDOW *dialog = MODPATH_Services().reference_time
				? MODPATH_Services().reference_time(this, modpath, &settings.stress_periods)
				: nullptr)
			Open(dialog);
		else
			Warn("Particle tracking is not available in this version of the program");
		return type;
	case RUN_PCG2:
		settings.solver = SOLVER_PCG2;
		Open(new PCG2_PARAMETERS_WINDOW(&settings.pcg));
		return type;
	case RUN_SIP:
		settings.solver = SOLVER_SIP;
		Open(new SIP_PARAMETERS_WINDOW(&settings.sip));
		return type;
	case RUN_SOR:
		settings.solver = SOLVER_SOR;
		Open(new SOR_PARAMETERS_WINDOW(&settings.sor));
		return type;
	case RUN_KTR:
		settings.solver = SOLVER_KTR;
		Open(new KTR_PARAMETERS_WINDOW(&settings.ktr));
		return type;
	case RUN_OUTPUT_CONTROL:
		if (!Run_Type_Chosen(type))
			return type;
		Open(new SAVE_DATA_WINDOW(5, 5, "Output Control", &settings.stress_periods, &settings.output_control,
		                          &settings.flow_link));
		return type;
	case RUN_RECHARGE:
		Open(new RECHARGE_OPTIONS_WINDOW(settings.recharge_option));
		return type;
	case RUN_LAYERS:
		if (!settings.layer_types.Count() && domain)
			for (int layer = 1; layer <= domain->Layers(); ++layer)
				settings.layer_types.Add(new LAYER_TYPE_ENTRY{3, layer});
		Open(new LAYER_TYPE_WINDOW(5, 5, &settings.layer_types));
		return type;
	case RUN_REWETTING:
		Open(new REWETTING_OPTIONS_WINDOW(&settings.rewetting));
		return type;
	case RUN_ANISOTROPY:
		Open(new ANISOTROPY_WINDOW(&settings.trpy, &settings.rewetting));
		return type;
	case RUN_LIST_FILE_OPTIONS:
		Open(new LIST_FILE_OPTIONS_WINDOW(settings.print_options));
		return type;
	case RUN_RECHARGE_TOP:
	case RUN_RECHARGE_HIGHEST:
		settings.recharge_option = type;
		return type;
	case MODEL_SELECTED:
		Engine_Selection(event);
		return type;
	case RUN_TRANSLATE:
	case RUN_RUN:
		if (Run_Type_Chosen(type))
			Translate_Command(type == RUN_TRANSLATE);
		return type;
	case RUN_TRANSLATION:
		if (Run_Type_Chosen(type))
			Translation();
		return type;
	case MODEL_START_TIME_WINDOW::START_DATE_CONFIRMED:
		Run_Continuation();
		return type;
	case CONC_IMPORT_ANSWER:
		if (event.rawCode == 1)
		{
			settings.conc_option = CONCENTRATIONS_SPECIFIED;
			Post(RUN_TRANSLATION);
		}
		return type;
	case RUN_STATUS_FAILED:
		Remove_Status();
		return type;
	case RUN_TRANSLATED:
		End_Of_Translation();
		return type;
	case RUN_START_DATE:
		Open(new MODEL_START_TIME_WINDOW(Project_Path().c_str()));
		return type;
	default:
		if (Import_Event(event) || Transport_Event(event))
			return type;
		return GRID_NAV_MODULE::Event(event);
	}
}
