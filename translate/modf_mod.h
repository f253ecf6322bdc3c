// MODFLOW_TRANSLATOR_MODULE: the run module of mode 15. It keeps the run settings (loaded
// when the mode is entered, saved when it is left), answers the run menus by opening the
// option dialogs on them, translates the model for the engines chosen and hands a
// translated model to the main window, which starts the engine-run controller.
#pragma once

#include "shell/gridnav.h"
#include "translate/md_data.h"
#include "translate/mp_run.h"
#include "translate/runset.h"
#include "translate/sp_calc.h"
#include "translate/tran_drv.h"

#include <memory>
#include <string>
#include <vector>

class MODEL_UNITS;
class PROJECT_INI_FILE;
class STATUS_WINDOW;
struct SCHEDULE_SPAN;

inline constexpr REQUEST<MODPATH_RUN_SETTINGS> RUN_MODPATH_SETTINGS{10153};

class MODFLOW_TRANSLATOR_MODULE : public GRID_NAV_MODULE
{
public:
	// The run module's own events: its menu items, the choices of the dialogs it opens for
	// itself and its continuations. The events other windows send it are named from their
	// headers (MODEL_SELECTED, OUTPUT_TIME_CHOSEN, CONC_IMPORT_ANSWER, ...).
	enum
	{
		RUN_TRANSLATE = 10161,
		RUN_TIME = 12088,
		RUN_TRANSLATION = 12089,
		RUN_INITIAL_HEADS = 12091,
		RUN_HEADS_BY_LAYER = 12092,
		RUN_TRANSIENT = 12097,
		RUN_STEADY_STATE = 12098,
		RUN_SELECT_TYPE = 12099,
		RUN_SOLVER = 12100,
		RUN_PCG2 = 12101,
		RUN_SIP = 12102,
		RUN_SOR = 12103,
		RUN_KTR = 12108,
		RUN_LAYERS = 12116,
		RUN_REWETTING = 12117,
		RUN_RUN = 12118,
		RUN_OUTPUT_CONTROL = 12119,
		RUN_RECHARGE_TOP = 12120,
		RUN_RECHARGE_HIGHEST = 12121,
		RUN_RECHARGE = 12122,
		RUN_ANISOTROPY = 12123,
		RUN_LIST_FILE_OPTIONS = 12131,
		RUN_IMPORT_ASCII = 12086,
		RUN_ASCII_LIST = 12087,
		RUN_IMPORT_SURFER = 12093,
		RUN_IMPORT_PREVIOUS = 12094,
		RUN_SURFER_LIST = 12095,
		RUN_PREVIOUS_HEADS_CHOSEN = 12096,
		RUN_CHOOSE_OUTPUT_TIME = 12142,
		RUN_INITIAL_CONCS = 29465,
		RUN_PREVIOUS_CONCS_CHOSEN = 29469,
		RUN_SPECIFIED_CONCS = 29470,
		RUN_ASCII_CHOSEN = 29610,
		RUN_SURFER_CHOSEN = 29611,
		RUN_STATUS_FAILED = 29474,
		RUN_MT3D_UNITS = 29856,
		RUN_TRANSLATED = 31000,
		RUN_START_DATE = 31400,
		RUN_DISCHARGE_OPTIONS = 14083,
		RUN_RELEASE_TIME = 14085,
		RUN_REFERENCE_TIME = 14086,
		RUN_TRANSPORT_OUTPUT = 14134,
		RUN_ADVECTION = 24050
	};

	explicit MODFLOW_TRANSLATOR_MODULE(UIW_WINDOW *owner);
	~MODFLOW_TRANSLATOR_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// Loads the run settings of the project (entering the mode) and saves them (leaving it).
	void Initialize();
	void DeInitialize();
	void Save_Settings();
	// The checks before a translation; 1 when it may go on (else the windows that say why
	// are open).
	int Model_Valid();
	// The translation of event 12089; 1 when it ran to its end.
	int Translate_Model();
	// Stress periods from the schedules: into the target, or the run's own periods and
	// output control when the times changed.
	void Calculate_Stress_Periods(STRESS_PERIOD_LIST &target);
	void Adjust_Stress_Periods();
	// The menu road to "Run Type" from the menus shown ("Basic > Run Type", or through Flow
	// from the transport section's).
	std::string Run_Type_Road() const;
	// Where the schedules' periods start and stop; 0 when they make no period.
	int Schedule_Span(SCHEDULE_SPAN &span);

	RUN_SETTINGS &Settings() { return settings; }
	TRANSLATION_DRIVER &Driver() { return driver; }
	STRESS_PERIOD_LIST &Transport_Periods() { return transport_periods; }
	MODPATH_RUN_SETTINGS &MODPATH_Settings() { return modpath; }
	int Translated() const { return translated; }
	int Run_Requested() const { return run_requested; }
	int Loaded() const { return loaded; }
	STATUS_WINDOW *Status() const { return status; }
	// Where the starting values are being chosen for: 1 heads, 2 concentrations.
	int Import_Target() const { return import_target; }
	// 1 while a previous run's head file waits for its output time, 2 a concentration file.
	int Import_Time_Kind() const { return import_time_kind; }
	MF_DATA *Previous_Heads() const { return previous_heads.get(); }
	MT_DATA *Previous_Concentrations() const { return previous_concs.get(); }
	const std::vector<FILE_STRUCTURE<MODFLOW_HEADER>> &Import_Times() const { return import_times; }
	// The per-layer Surfer grid and ASCII files of starting values (kind 1 heads, 2
	// concentrations): the import window on the list, filled first from the file chosen when
	// it does not hold a file per layer.
	void Get_GRD_Import_Files_Names(int kind);
	void Get_ASCII_Import_Files_Names(int kind);
	// The model's data the translation reads, asked of the owner window.
	RUN_DATA Run_Data();
	// The schedules the stress periods are made of.
	STRESS_SOURCES Stress_Sources();

	// Whether the engines of a bit set can be translated on this system: what is missing,
	// or "".
	static std::string Unavailable_Engines(int bits);

	// Why the run of the engines chosen cannot start on this system: a build that no folder
	// has (platform/engfind.h), or a solver that the MODFLOW build does not read; "" when
	// it can.
	std::string Run_Refusal();

protected:
	void Enter(int mode) override;
	void Leave() override;

private:
	void Warn(const std::string &text);
	// Why a file of the project was not written: within a project save, its one failure box
	// says it (Tell_Not_Written).
	void Warn_Not_Written(const std::string &text);
	void Open(UIW_WINDOW *window);
	// The events of the menus and windows (Event names what they show that was damaged).
	EVENT_TYPE Command(const UI_EVENT &event);
	// What is said of the damaged settings the window of a command shows; "" when none.
	std::string Damage_Shown_By(EVENT_TYPE command) const;
	// 1 when no damaged setting stands, or the user takes the values used in their place.
	int Values_Used_Accepted();
	std::string Project_File(const char *extension) const;
	std::string Ini_Path() const;
	void Engine_Selection(const UI_EVENT &event);
	void Translate_Command(int translate_only);
	// 1 after saying that a run going in the project's folder keeps the engines' files it
	// reads as they are (the main window's box, which closes when that run ends); nothing is
	// then translated. 0 when none is going.
	int Engine_Files_Held();
	void Translation();
	void End_Of_Translation();
	void Run_Continuation();
	void Steady_State_Reset();
	// The run type the user chose (or the project kept) taken, with the stress periods and
	// output control that follow from it.
	void Take_Run_Type(int run_type);
	// 1 when the run type is known: chosen for this project, or kept by it and taken now.
	// Else "Select Run Type" is in front and `then` is put once it is answered: nothing
	// that depends on the run type (a translation, the stress periods) is made before.
	int Run_Type_Chosen(EVENT_TYPE then);
	void Ask_Run_Type();
	void Run_Type_Unanswered();
	void Remove_Status();
	int Brelcon_Name_Too_Long();
	int Brelcon_Engine() const;
	// The choice of the starting values' source and their import files; 1 when the event
	// was one of them.
	int Import_Event(const UI_EVENT &event);
	void Open_Initial_Source(int target);
	void Heads_By_Layer();
	int Prepare_File_Dialog(const char *title, const std::vector<const char *> &types, EVENT_TYPE reply,
	                        EVENT_TYPE cancel, const std::string &former);
	void Import_From_Files(int surfer);
	void Import_Files_Names(int surfer, int kind);
	void Import_Previous_Run();
	void Import_List_Chosen(EVENT_TYPE list_event);
	void Previous_Run_Chosen(int heads);
	void Choose_Output_Time();
	void Output_Time_Chosen(const UI_EVENT &event);
	// The transport run's settings files (.MBT, .MAD, .MSS) read when the mode is entered
	// (a damaged one is said and left as it was) and written when it is left.
	void Load_Transport_Settings();
	void Save_Transport_Settings();
	int Save_Basic_Transport_Settings();
	// The switches of the dispersion and reaction packages from the transport module's data.
	void Update_Transport_Switches();
	// The transport menus and dialogs; 1 when the event was one of them.
	int Transport_Event(const UI_EVENT &event);

	RUN_SETTINGS settings;
	TRANSLATION_DRIVER driver;
	STRESS_PERIOD_LIST transport_periods;
	MODPATH_RUN_SETTINGS modpath;
	MODEL_UNITS *units = nullptr;
	STATUS_WINDOW *status = nullptr;
	int translated = 0;
	int run_requested = 0;
	int translate_only = 0;
	int saved_flags[3] = {0, 0, 0};
	int loaded = 0;
	// The run type was asked since the project was opened.
	int run_type_asked = 0;
	// The project's run settings hold the run type chosen on its first entry here (or its
	// data set's): it is not asked again.
	int run_type_kept = 0;
	// The run type was answered, or the kept one taken, for this project.
	int run_type_chosen = 0;
	// The command that waits for the answer of "Select Run Type" (0: none).
	EVENT_TYPE after_run_type = 0;
	int import_target = 0;
	int import_time_kind = 0;
	int conc_import_code = 0;
	std::unique_ptr<MF_DATA> previous_heads;
	std::unique_ptr<MT_DATA> previous_concs;
	std::vector<FILE_STRUCTURE<MODFLOW_HEADER>> import_times;
};

// What the transport subsystem installs for the transport run: its dialogs on the run's
// settings. Without them the run says the dialog is not available.
struct MT3D_SERVICES
{
	// "Advection Parameters" on the advection settings.
	UIW_WINDOW *(*advection_window)(ADVECTION_SETTINGS &settings) = nullptr;
	// "Output & Time step control" on the basic transport settings; its OK posts
	// BASIC_TRANSPORT_SETTINGS_CHANGED.
	UIW_WINDOW *(*output_window)(MT3D_BASIC_SETTINGS &settings, const MODEL_UNITS *units) = nullptr;
	// The mass and concentration units of the transport model; its OK posts `continuation`.
	UIW_WINDOW *(*units_window)(MODEL_UNITS *units, EVENT_TYPE continuation) = nullptr;
};
MT3D_SERVICES &MT3D_Services();

// Makes the run module for the main window's slot.
MODULE *Make_Run_Module(UIW_WINDOW *owner);
