// RUN_SETTINGS: every setting of a model run that is not model data (stress periods, run
// type, solver and its parameters, starting-head and starting-concentration sources, layer
// types, rewetting, output control, print options, the engines chosen, the transport run's
// settings), and the run settings file <project>.GVR that keeps most of them. The run module holds one; the MODFLOW
// import writes a new project's file through it.
#pragma once

#include "core/ini.h"
#include "translate/bcf2tran.h"
#include "translate/mt3dset.h"
#include "translate/oc_tran.h"
#include "translate/runrec.h"
#include "translate/slvset.h"

#include <cstdio>
#include <string>
#include <vector>

class MODEL_DOMAIN;

// Sources of the starting concentrations.
enum
{
	CONCENTRATIONS_SURFER_GRIDS = 2,
	CONCENTRATIONS_ASCII_FILES = 4,
	CONCENTRATIONS_PREVIOUS_RUN = 8,
	CONCENTRATIONS_SPECIFIED = 16
};

// The model flags as a bit set (the engine set of a run).
enum
{
	RUN_MODFLOW_BIT = 1,
	RUN_MODPATH_BIT = 2,
	RUN_ZONE_BUDGET_BIT = 4,
	RUN_MT3D_BIT = 8
};

// A value of the run settings (or of the engine-run ini's solver sections) that was no
// number where a number was read, or a count beyond what the file or a run can hold.
struct RUN_DAMAGE
{
	int record = 0;   // RUN_SETTINGS::RECORD
	std::string text; // what is said of it: the file, the line, the value and what is used
	INI_DAMAGE ini;   // of the ini: where it stands there (its section is empty otherwise)
};

class RUN_SETTINGS
{
public:
	enum { PRINT_OPTIONS = 40 };
	// The records of the file, in its order; each is written whole by one piece of Write.
	enum RECORD
	{
		R_PERIODS, R_SOLVER, R_RUN_TYPE, R_HEAD_OPTION, R_LAYER_HEADS, R_GRID_HEAD_FILES, R_PCG, R_SIP, R_SOR,
		R_RECHARGE, R_RESERVED, R_LAYER_TYPES, R_REWETTING, R_OUTPUT_CONTROL, R_PREVIOUS_RUN, R_ANISOTROPY,
		R_PRINT_OPTIONS, R_MODEL_FLAGS, R_KTR, R_ASCII_HEAD_FILES, R_CONCENTRATIONS, RECORDS
	};

	RUN_SETTINGS();
	RUN_SETTINGS(const RUN_SETTINGS &) = delete;
	RUN_SETTINGS &operator=(const RUN_SETTINGS &) = delete;

	// -1 everywhere but entries 5 and 6 (1-based), which are 0.
	void Reset_Print_Options();

	// Reads the file from its current place. The solvers' sections of the engine-run ini
	// (when given) override what the file holds. The first three model flags and the
	// engine set start at 0; the MT3D flag keeps its value unless the file names it. A
	// misnumbered layer type is reset to type 3 and said in `warnings`. A value that is no
	// number, and a period's count of time steps beyond what a run takes (1 to
	// MOST_TIME_STEPS), is said in `warnings` with the file (`shown`), its line and what is
	// used in its place, and kept as Damage: the record's text stays as the file had it
	// until the record is changed or the values used are taken (Take_Values_Used).
	void Read(FILE *file, const INI_FILE *ini, std::vector<std::string> *warnings = nullptr,
	          const std::string &shown = "");
	// Writes the whole file; 0 when the file refused the text. A damaged record that still
	// holds the values read is written as the file had it.
	int Write(FILE *file) const;
	// Read and Write by path. A missing file leaves the settings as they are (answer 1);
	// Save writes through a new file that replaces the old one only when complete and
	// answers 0, with the reason in `error`, when it cannot. Memory that runs out ends
	// either alone (answer 0) and leaves the file as it was: settings read in part are
	// `unread` (said in `warnings`) until a Load reads them whole, and are neither saved
	// nor translated.
	int Load(const std::string &path, const INI_FILE *ini, std::vector<std::string> *warnings = nullptr);
	int Save(const std::string &path, std::string *error = nullptr) const;
	// What is said of settings of the file `path` that are `unread`.
	static std::string Unread_Text(const std::string &path);

	// Makes the per-layer settings agree with a grid of NL layers: anisotropy factors,
	// starting heads by layer (with the head import lists), Surfer and ASCII head files,
	// layer types. The default heads come from the model's constant heads.
	void Fit_Grid(MODEL_DOMAIN *model);

	// The model flags as a bit set, and from one.
	int Model_Bits() const;
	void Set_Model_Bits(int bits);

	// What is said of the damaged values read that still stand (their record, or their ini
	// key, holds the value used in the damaged one's place): of one record, or of all (-1).
	std::vector<std::string> Damage(int record = -1) const;
	// The user's word: the values used stand, and the next save writes them.
	void Take_Values_Used();
	// The solver and the four solvers' sections into the engine-run ini.
	void Write_Solver_Ini(INI_FILE *ini) const;
	// After Write_Solver_Ini: the ini's damaged values that still stand get their own text
	// back (a save writes no value over one without the user's word).
	void Keep_Damaged_Ini(INI_FILE *ini);
	// The text Write gives a record from the values held.
	std::string Record_Text(int record) const;

	STRESS_PERIOD_LIST stress_periods;
	int solver = DEFAULT_SOLVER;
	int run_type = STEADY_STATE_RUN;
	int head_option = HEADS_BY_LAYER;
	LAYER_HEAD_LIST layer_heads;
	IMPORT_FILE_LIST grid_head_files;
	PCG2_SETTINGS pcg;
	SIP_SETTINGS sip;
	SOR_SETTINGS sor;
	int recharge_option = RECHARGE_HIGHEST_ACTIVE;
	int reserved = 0;
	LAYER_TYPE_LIST layer_types;
	REWETTING_SETTINGS rewetting;
	OC_RECORD_LIST output_control;
	PREVIOUS_RUN ch_bin;
	std::vector<double> trpy; // empty: no factors held
	int print_options[PRINT_OPTIONS];
	int run_modflow = 0, run_modpath = 0, run_zone_budget = 0, run_mt3d = 0;
	int engine_set = 0;
	int unread = 0; // memory ran out while they were read: they are not the file's
	int flow_link = 0; // MODFLOW writes the flow-transport link file
	KTR_SETTINGS ktr;
	IMPORT_FILE_LIST ascii_head_files;
	int conc_option = CONCENTRATIONS_SPECIFIED;
	IMPORT_FILE_LIST grid_conc_files;
	IMPORT_FILE_LIST ascii_conc_files;
	int conc_file_held = 0; // the previous-run concentration file is named (maybe empty)
	std::string conc_file;
	long conc_time_step = 1;
	// The transport run's settings, each kept in a file of its own beside the project.
	MT3D_BASIC_SETTINGS mt3d_basic;  // <project>.MBT
	ADVECTION_SETTINGS advection;    // <project>.MAD
	SOURCE_SINK_SETTINGS source_sink; // <project>.MSS

private:
	void Write_Record(FILE *file, int record) const;
	// A damaged record's text as the file had it, and as Write made it from the values read.
	struct KEPT
	{
		int record;
		std::string original;
		std::string as_read;
	};
	int Standing(const RUN_DAMAGE &damage) const;
	std::vector<RUN_DAMAGE> damage;
	std::vector<KEPT> kept;
};
