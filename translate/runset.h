// RUN_SETTINGS: every setting of a model run that is not model data (stress periods, run
// type, solver and its parameters, starting-head and starting-concentration sources, layer
// types, rewetting, output control, print options, the engines chosen, the transport run's
// settings), and the run settings file <project>.GVR that keeps most of them. The run module holds one; the MODFLOW
// import writes a new project's file through it.
#pragma once

#include "translate/bcf2tran.h"
#include "translate/mt3dset.h"
#include "translate/oc_tran.h"
#include "translate/runrec.h"
#include "translate/slvset.h"

#include <cstdio>
#include <string>
#include <vector>

class INI_FILE;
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

class RUN_SETTINGS
{
public:
	enum { PRINT_OPTIONS = 40 };

	RUN_SETTINGS();
	RUN_SETTINGS(const RUN_SETTINGS &) = delete;
	RUN_SETTINGS &operator=(const RUN_SETTINGS &) = delete;

	// -1 everywhere but entries 5 and 6 (1-based), which are 0.
	void Reset_Print_Options();

	// Reads the file from its current place. The solvers' sections of the engine-run ini
	// (when given) override what the file holds. The first three model flags and the
	// engine set start at 0; the MT3D flag keeps its value unless the file names it. A
	// misnumbered layer type is reset to type 3 and said in `warnings`.
	void Read(FILE *file, const INI_FILE *ini, std::vector<std::string> *warnings = nullptr);
	// Writes the whole file; 0 when the file refused the text.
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
};
