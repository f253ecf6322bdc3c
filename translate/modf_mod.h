// MODFLOW_TRANSLATOR_MODULE: the run module of mode 15. It keeps the run settings (loaded
// when the mode is entered, saved when it is left), answers the run menus by opening the
// option dialogs on them, translates the model for the engines chosen and hands a
// translated model to the main window, which starts the engine-run controller.
#pragma once

#include "shell/gridnav.h"
#include "translate/mp_run.h"
#include "translate/runset.h"
#include "translate/sp_calc.h"
#include "translate/tran_drv.h"

#include <string>
#include <vector>

class MODEL_UNITS;
class PROJECT_INI_FILE;
class STATUS_WINDOW;

// The run module's events (menu items, dialogs and its own continuations).
enum
{
	RUN_SAVE_AS = 10008,
	RUN_RE_INIT_DONE = 10105,
	RUN_TOOL_END = 10108,
	RUN_ENGINES_CHOSEN = 10160,
	RUN_TRANSLATE = 10161,
	RUN_TIME = 12088,
	RUN_TRANSLATION = 12089,
	RUN_CONTINUE = 12090,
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
	RUN_CONC_ANSWER = 29471,
	RUN_STATUS_FAILED = 29474,
	RUN_MT3D_UNITS = 29856,
	RUN_TRANSLATED = 31000,
	RUN_START_DATE = 31400,
	RUN_MODPATH_SETTINGS = 10153 // request: the MODPATH settings
};

class MODFLOW_TRANSLATOR_MODULE : public GRID_NAV_MODULE
{
public:
	explicit MODFLOW_TRANSLATOR_MODULE(UIW_WINDOW *owner);
	~MODFLOW_TRANSLATOR_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// Loads the run settings of the project (entering the mode) and saves them (leaving it).
	void Initialize();
	void DeInitialize();
	// The checks before a translation; 1 when it may go on (else the windows that say why
	// are open).
	int Model_Valid();
	// The translation of event 12089; 1 when it ran to its end.
	int Translate_Model();
	// Stress periods from the schedules: into the target, or the run's own periods and
	// output control when the times changed.
	void Calculate_Stress_Periods(STRESS_PERIOD_LIST &target);
	void Adjust_Stress_Periods();

	RUN_SETTINGS &Settings() { return settings; }
	TRANSLATION_DRIVER &Driver() { return driver; }
	STRESS_PERIOD_LIST &Transport_Periods() { return transport_periods; }
	MODPATH_RUN_SETTINGS &MODPATH_Settings() { return modpath; }
	int Translated() const { return translated; }
	int Run_Requested() const { return run_requested; }
	int Loaded() const { return loaded; }
	STATUS_WINDOW *Status() const { return status; }
	// The model's data the translation reads, asked of the owner window.
	RUN_DATA Run_Data();
	// The schedules the stress periods are made of.
	STRESS_SOURCES Stress_Sources();

	// Whether the engines of a bit set can be translated on this system: what is missing,
	// or "".
	static std::string Unavailable_Engines(int bits);

private:
	void Warn(const std::string &text);
	void Open(UIW_WINDOW *window);
	std::string Project_File(const char *extension) const;
	std::string Ini_Path() const;
	void Engine_Selection(const UI_EVENT &event);
	void Translate_Command(int translate_only);
	void Translation();
	void End_Of_Translation();
	void Run_Continuation();
	void Steady_State_Reset();
	void Remove_Status();
	int Brelcon_Name_Too_Long();

	RUN_SETTINGS settings;
	TRANSLATION_DRIVER driver;
	STRESS_PERIOD_LIST transport_periods;
	MODPATH_RUN_SETTINGS modpath;
	double simulation_time = 0.0; // of MT3D; none until the transport model is there
	MODEL_UNITS *units = nullptr;
	STATUS_WINDOW *status = nullptr;
	int translated = 0;
	int run_requested = 0;
	int translate_only = 0;
	int saved_flags[3] = {0, 0, 0};
	int loaded = 0;
};

// Makes the run module for the main window's slot.
MODULE *Make_Run_Module(UIW_WINDOW *owner);
