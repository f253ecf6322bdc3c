// The import of a MODFLOW or LEVANTO data set into a new project, as the main window drives
// it (mwimport.cpp): the record the main window keeps while a MODFLOW import runs, and what
// it asks of the model-import subsystem, which reads the foreign files, builds the import
// model and writes the new project's files. That subsystem installs its services at start;
// without them the Import menu's commands do nothing.
#pragma once

#include "core/timeint.h"
#include "kit/ui_win.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class MODEL_UNITS;

const int MODFLOW_PACKAGE_SLOTS = 24;

// The MODFLOW import record of the main window. The import model, the readers, the property
// lists and the stress periods stay with the model-import services.
struct imp_struc
{
	std::string file_name;   // the current MODFLOW file: the BAS file, then each package's
	std::string bas_name;    // the BAS file chosen, or the one the chosen name file lists
	// The name file chosen, or the one the chosen BAS file is read by; "" for a data set
	// without one.
	std::string name_file;
	// What the data set is, as the import report starts: a line naming the name file (or
	// the BAS file of a data set without one), then a line for each file of the set.
	std::vector<std::string> data_set;
	std::string target_name; // the project the import makes
	double x_min = 0.0;      // the model's base point
	double y_min = 0.0;
	int iunit[MODFLOW_PACKAGE_SLOTS] = {}; // the BAS file's package unit numbers (0: not used)
	// The BAS file's value that governs the time-variant constant heads: read at 2 and above.
	int chd_option = 0;
	// The BAS file's time unit (ITMUNI: 1 seconds to 5 years; any other value states none);
	// -1 before the BAS file is read.
	int itmuni = -1;
	int significant_digits = 6; // of the conductivities, when they are grouped into zones
	// The data set's stress periods (request 10173 hands them to the run module), kept
	// after the import ends.
	std::vector<STRESS_PERIOD> stress_periods;
};

// Each reading answers 1 on success, else 0 with the reader's message in `error`.
class MODFLOW_IMPORT_SERVICES
{
public:
	virtual ~MODFLOW_IMPORT_SERVICES() {}
	// A new import model with the BAS file (record.file_name) read into it: the package unit
	// numbers, the constant-head option and ITMUNI into the record, the time unit into the units,
	// the stress periods kept for the packages, the data set's files. With a name file chosen
	// (record.name_file) the BAS file is the one it lists, which becomes record.bas_name and
	// file_name; without, the name file the BAS file is read by becomes record.name_file.
	virtual int Read_Basic(imp_struc &record, MODEL_UNITS &units, std::string &error) = 0;
	// The name files beside a BAS file that name it as their BAS file: each is a data set of
	// its own.
	virtual std::vector<std::string> Name_Files_For(const std::string &) { return {}; }
	// The file the engine reads a package slot from (0 BCF, 1 wells ... as Read_Package):
	// the name file's entry for a MODFLOW-96 data set, else the BAS file's name with the
	// slot's extension (".evp", or ".evt" when there is no ".evp" file, for slot 4). The
	// name is given whether the file exists or not.
	virtual std::string Package_File(imp_struc &record, int slot) = 0;
	// The first reading of the BCF file: layer types, cell sizes and layer elevations.
	virtual int Read_Layers(imp_struc &record, const char *file, std::string &error) = 0;
	// The import model's layer elevations from the first reading, which then goes.
	virtual void Set_Layer_Elevations(imp_struc &record) = 0;
	// The package of a slot (0 BCF, 1 wells, 2 drains, 3 rivers, 4 evapotranspiration,
	// 6 general heads, 7 recharge, 15 walls, 19 constant heads) read into the import model.
	// After the BCF package the import model lies at the base point; the wells go to the
	// target's well file; the temporary wall data goes after the walls, read or not.
	virtual int Read_Package(imp_struc &record, int slot, const char *file, MODEL_UNITS &units,
		std::string &error) = 0;
	// How many conductivity values the import holds.
	virtual int K_Count(imp_struc &record) = 0;
	// Whether the data set is read once as soon as it is chosen, so that one the import
	// cannot take is refused before anything is asked (the services that read files do).
	virtual int Reads_Before_Asking() { return 0; }
	// Whether the data set runs in time: only then is storage asked for.
	virtual int Transient(imp_struc &) { return 1; }
	// What the new project cannot hold of the data set, one line each; empty when it holds
	// all of it. After the packages are read, what the readings found and the stress
	// periods the project will not derive as the data set has them; complete after
	// Write_Project.
	virtual std::vector<std::string> Report(imp_struc &) { return {}; }
	// The same before anything is asked, after every package is read: what the project,
	// made with the answers the dialogs propose, would not hold as the data set has it, its
	// written arrays compared with the data set's too. The import is released after it.
	virtual std::vector<std::string> Report_Before_Asking(imp_struc &record) { return Report(record); }
	// Writes the target's grid, boundary, property, well and run settings files; 1 when all
	// are written, else none is and `error` names the file that could not be.
	virtual int Write_Project(imp_struc &record, std::string &error) = 0;
	// Deletes the readers and the import model and empties the import's lists; safe to call
	// more than once.
	virtual void Release(imp_struc &record) = 0;

	// The dialogs of the import: each posts its OK or cancel event; null when there is none.
	virtual UIW_WINDOW *Base_Point_Window(double *x_min, double *y_min, MODEL_UNITS *units, EVENT_TYPE ok,
		EVENT_TYPE cancel) = 0;
	virtual UIW_WINDOW *Elevations_Window(imp_struc &record, const char *length_unit, EVENT_TYPE ok,
		EVENT_TYPE cancel) = 0;
	virtual UIW_WINDOW *K_Database_Window(imp_struc &record, MODEL_UNITS *units, EVENT_TYPE ok,
		EVENT_TYPE cancel) = 0;
	virtual UIW_WINDOW *Default_Storage_Window(imp_struc &record, MODEL_UNITS *units, EVENT_TYPE ok,
		EVENT_TYPE cancel) = 0;
};

// The dialogs of a LEVANTO import.
enum LEVANTO_WINDOW
{
	QZ_ASK_KZ,            // the vertical-conductivity divisor
	QZ_ASK_STORAGE,       // default specific storage and yield
	QZ_ASK_K_DATABASE,    // the import's conductivity list
	QZ_ASK_S_DATABASE,    // the import's storage list
	QZ_ASK_UCF_ELEVATION, // the top of an unconfined aquifer
	QZ_ASK_LEAKY_UPPER,   // leakage from above only
	QZ_ASK_LEAKY_BOTH     // leakage from above and below
};

// The LEVANTO import and its settings (units, aquifer choices). Each reading and writing
// answers 1 on success, else 0 with the reason in `error`.
class LEVANTO_IMPORT_SERVICES
{
public:
	virtual ~LEVANTO_IMPORT_SERVICES() {}
	// Forgets the last import's message and model.
	virtual void Reset() = 0;
	// Reads and checks every file of the data set of the file chosen before anything is
	// asked: 1 when the import can go on (Notes then says what it will leave out); 0 with
	// the reason in `error` and `file` the file at fault; -1 when `file`, which the import
	// needs, is missing.
	virtual int Check_Data_Set(const char *, std::string &, std::string &) { return 1; }
	virtual int Import_Grid(const char *file, std::string &error) = 0;
	virtual int Import_Boundaries(const char *file, std::string &error) = 0;
	virtual int Import_Observations(const char *file, std::string &error) = 0;
	virtual int Import_Thickness(const char *file, std::string &error) = 0;
	virtual int Import_Properties(const char *file, std::string &error) = 0;
	virtual int Import_Recharge(const char *file, std::string &error) = 0;
	// The target's observation points and wells (one well per flux boundary).
	virtual int Write_Observations_And_Wells(const char *target, std::string &error) = 0;
	// Reads the pathline file: the target's particles.
	virtual int Import_Particles(const char *file, const char *target, std::string &error) = 0;
	// The target's grid, boundary, property, observation, well and particle files, all of
	// them or none.
	virtual int Write_Project(const char *target, std::string &error) = 0;
	virtual void Release() = 0;
	// 1 for an aquifer leaking from above only, by the header of its ".QAR" file.
	virtual int Leaky_Above_Only(const char *qar_file) = 0;
	virtual int Aquifer_Type() = 0; // 1 unconfined, 0 confined
	virtual int Leakage_Kind() = 0; // of a confined aquifer: 0 none, 1 and 2 leaky
	// The seven units of the settings.
	virtual void Copy_Units(MODEL_UNITS &units) = 0;
	// What the import left out of the data set, a line each; "" when nothing. After
	// Check_Data_Set, what the import of that data set will leave out.
	virtual std::string Notes() { return ""; }
	virtual UIW_WINDOW *Window(LEVANTO_WINDOW window, MODEL_UNITS *units, EVENT_TYPE ok, EVENT_TYPE cancel) = 0;
};

// The lines of the import report kept beside a project ("<project>.import.txt") that say
// which boundary packages of its data set were not read and which of their records were not
// imported; none when the project has no such report.
std::vector<std::string> Boundaries_Left_Out(const std::string &project_file);

// A file of the project an import makes that the main window writes (the project file and
// its companions), and what writes its text.
struct IMPORT_PROJECT_FILE
{
	std::string name;
	std::function<int(FILE *)> write;
};
// While the main window has an import write its project (Write_Project), the files it
// writes for the same project: the import takes them (Take_ gives them once, then none) and
// writes them last among its own, as one set, so that the project file never lands without
// the model's files nor these without it. Services that take none leave the main window to
// write them after.
void Set_Import_Project_Files(const std::vector<IMPORT_PROJECT_FILE> &files);
std::vector<IMPORT_PROJECT_FILE> Take_Import_Project_Files();

void Set_MODFLOW_Import_Services(MODFLOW_IMPORT_SERVICES *services);
MODFLOW_IMPORT_SERVICES *MODFLOW_Import_Services();
void Set_LEVANTO_Import_Services(LEVANTO_IMPORT_SERVICES *services);
LEVANTO_IMPORT_SERVICES *LEVANTO_Import_Services();
