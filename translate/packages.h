// The engine packages a translation writes, one row each, in the order they are written:
// where MODFLOW's name file lists a package (its IUNIT slot, file type, extension and
// unit), the lines the Status window shows around it, the maker of its writer and whether
// MODPATH reads it. Every maker takes one RUN_CONTEXT, which holds what the writers need.
//
// A package of a higher folder (the transport writers, the calibration package) has its row
// here with no maker; its folder installs the maker at start (Set_Package_Maker). Adding a
// package costs its writer's file, its row and its test: docs/packages.md has the steps.
#pragma once

#include "translate/bas_tran.h"
#include "translate/runrec.h"
#include "widgets/events.h"

#include <string>
#include <vector>

class MODEL_DOMAIN;
class MODEL_UNITS;
class PACKAGE_TRANSLATOR;
class PROJECT_INI_FILE;
class RUN_SETTINGS;
struct RUN_DATA;

// The package slots of the unit table, in MODFLOW's IUNIT order and two of our own.
enum
{
	IUNIT_BCF = 0,
	IUNIT_WEL = 1,
	IUNIT_DRN = 2,
	IUNIT_RIV = 3,
	IUNIT_EVT = 4,
	IUNIT_GHB = 6,
	IUNIT_RCH = 7,
	IUNIT_SIP = 8,
	IUNIT_SOR = 10,
	IUNIT_OC = 11,
	IUNIT_PCG = 12,
	IUNIT_MT3 = 14,
	IUNIT_HFB = 15,
	IUNIT_STR = 17,
	IUNIT_CHD = 19,
	IUNIT_KTR = 20,
	IUNIT_CLB = 21,
	PACKAGE_SLOTS = 40
};
// The unit of the flow-transport link file, which the link package's slot holds.
constexpr int LINK_FILE_UNIT = 75;

// What the model holds that decides which MODFLOW packages are written, found in one walk
// over its cells.
struct MODEL_SURVEY
{
	int condition[4] = {}; // an active cell of condition type 0..3 (constant head ... drain)
	int wall = 0;          // an active cell with a wall
	int well_cells = 0;    // an active well screens a cell
};

// What every writer of a translation is made from.
struct RUN_CONTEXT
{
	RUN_CONTEXT(RUN_SETTINGS &settings_, RUN_DATA &data_) : settings(settings_), data(data_) {}

	// A shared object of the rest of the program by its request code (the transport
	// module's tables, the observation overlays); null when nothing answers.
	void *Ask(int request) const;
	template <class T> T *Ask(REQUEST<T> request) const { return static_cast<T *>(Ask(int(request.code))); }

	RUN_SETTINGS &settings;
	RUN_DATA &data;
	MODEL_DOMAIN *model = nullptr;
	const MODEL_UNITS *units = nullptr;
	std::string base;                  // the project path without its extension
	std::string file;                  // the package's file: base and the row's extension
	int run_type = STEADY_STATE_RUN;
	STRESS_PERIOD_LIST *periods = nullptr;           // the run's stress periods
	STRESS_PERIOD_LIST *transport_periods = nullptr; // the periods the MT3D packages use
	int modpath = 0;                   // MODPATH reads the files too: the writers add its fields
	int budget = 0;                    // 1 budget terms saved, -1 printed only, 0 neither
	const double *trpy = nullptr;      // the anisotropy factor of each layer, top first
	const double *well_trpy = nullptr; // the same for the well package; null when by zone
	const int *iunit = nullptr;        // the unit table
	int modflow_version = 1;           // 1 MODFLOW 96, 0 MODFLOW 88
	int mt3d_version = -1;             // ENGINE_LIST::MT3D_Version's answer
	PROJECT_INI_FILE *ini = nullptr;   // the engine-run ini being rebuilt
	STATUS_LINES status;
	const MODEL_SURVEY *survey = nullptr; // while the unit table is filled
	// Takes what a writer changed of what the user chose (a file of starting values that
	// could not be read ...), said to the user after the translation.
	std::vector<std::string> *notes = nullptr;
};

// Makes a package's writer for the context's file; null when the model gives the package
// nothing to write.
typedef PACKAGE_TRANSLATOR *(*PACKAGE_MAKER)(const RUN_CONTEXT &context);

// Which engine reads a package.
enum PACKAGE_ENGINE
{
	PACKAGE_FOR_MODFLOW,
	PACKAGE_FOR_MODPATH,
	PACKAGE_FOR_ZONE_BUDGET,
	PACKAGE_FOR_MT3D
};

// Whether MODPATH reads a MODFLOW package: not at all; listed in its name file by type
// and written again when MODPATH runs without MODFLOW; listed by unit alone.
enum
{
	MODPATH_NOT_READ,
	MODPATH_READS,
	MODPATH_READS_UNIT
};

// A row names its fields (designated initializers); a field left out takes the default here.
struct PACKAGE_ROW
{
	int engine = PACKAGE_FOR_MODFLOW; // PACKAGE_ENGINE
	// MODFLOW: the IUNIT slot, -1 for the basic package (always written, listed apart).
	// MT3D: the switch of the basic transport settings that lists it in mt3d.in, -1 always.
	int slot = -1;
	const char *type = nullptr; // the name-file type, four characters
	const char *extension = nullptr;
	int unit = 0;
	const char *label = nullptr; // the Status window's lines before and after the writer
	const char *done = nullptr;
	PACKAGE_MAKER maker = nullptr;     // null until a higher folder installs it
	const char *unavailable = nullptr; // why the translation stops when the maker is missing
	int modpath = MODPATH_NOT_READ;    // MODPATH_NOT_READ, MODPATH_READS, MODPATH_READS_UNIT
	// MODFLOW packages with a slot: whether the model needs the package (context.survey
	// holds what its cells hold). Null: never chosen by this system.
	int (*needed)(const RUN_CONTEXT &context) = nullptr;
	// 1: the files before it are written whole before its writer starts, for a writer that
	// shows a window of its own when it fails (only the first failure is told).
	int settled = 0;
};

// The rows in the order their files are written; `count` takes their number.
const PACKAGE_ROW *Package_Rows(int &count);
// The row of an engine's package with that extension (any case); null when none.
const PACKAGE_ROW *Package_Row(int engine, const char *extension);
// The row of a MODFLOW slot; null for a slot no package of this system takes.
const PACKAGE_ROW *Slot_Row(int slot);
// Installs the maker of a package row, answering the one it replaces; a package it does not
// know is refused with a null answer.
PACKAGE_MAKER Set_Package_Maker(int engine, const char *extension, PACKAGE_MAKER maker);
