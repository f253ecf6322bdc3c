// What a MODFLOW import collects while the main window's import sequence runs: the import
// model, the reader of the moment, the package unit numbers, the stress periods, the layer
// types and the property lists, with the steps that fill them from the data set's files
// and the writing of the new project's files. Each step answers 1, or 0 with the reader's
// text for the user.
#pragma once

#include "boundaries/well_ovr.h"
#include "core/dllist.h"
#include "core/timeint.h"
#include "core/units.h"
#include "import/fsm_bas.h"
#include "import/fsm_bcf.h"
#include "import/impdom.h"
#include "import/mfcheck.h"
#include "import/namefile.h"
#include "shell/prop_mod.h"
#include "translate/slvset.h"

#include <memory>
#include <string>
#include <vector>

class REWETTING_SETTINGS;
class WEL_FSM;

// The package slots the import reads (index into the unit numbers).
enum
{
	BCF_SLOT = 0,
	WEL_SLOT = 1,
	DRN_SLOT = 2,
	RIV_SLOT = 3,
	EVT_SLOT = 4,
	GHB_SLOT = 6,
	RCH_SLOT = 7,
	SIP_SLOT = 8,
	SOR_SLOT = 10,
	PCG_SLOT = 12,
	HFB_SLOT = 15,
	CHD_SLOT = 19
};

class MODFLOW_IMPORT
{
public:
	MODFLOW_IMPORT();
	~MODFLOW_IMPORT();
	MODFLOW_IMPORT(const MODFLOW_IMPORT &) = delete;
	MODFLOW_IMPORT &operator=(const MODFLOW_IMPORT &) = delete;

	// A new import model read from the basic package file: the unit numbers and stress
	// periods kept, the time unit set in `units` and the data set's own (ITMUNI) in itmuni.
	// A name file given is the one the set is read by when it lists that BAS file.
	int Read_Basic(const std::string &bas_path, MODEL_UNITS &units, std::string &error,
	               const std::string &name_file = "");
	// The file a package slot is read from, as the engines find it: the name file's entry
	// (MODFLOW-96), else the basic package file's name with the slot's extension; for the
	// evapotranspiration slot ".evp", or ".evt" when there is no ".evp" file.
	std::string Package_File(int slot, const std::string &bas_path) const;
	// What the data set is, after Read_Basic: a line naming the name file read and a line
	// for each file it names ("  BAS 1 /data/model.bas"), or for a data set without one, a
	// line naming the basic package file and a line for each package file found by its
	// name ("  WEL /data/model.wel").
	std::vector<std::string> Data_Set_Files(const std::string &bas_path) const;
	// The first pass of the BCF file: widths, elevation surfaces, the elevation table, the
	// layer types, anisotropy and rewetting settings; its reader stays until the layer
	// elevations are set.
	int Read_Layers(const std::string &bcf_path, std::string &error);
	BCF_FSM *Layer_Reader() const { return first_pass.get(); }
	// The import model's surfaces flat at the completed elevation table, model order (the
	// table kept from the first pass when none is given); the first pass then goes, and the
	// grid moves to the base point.
	void Set_Layer_Elevations(const std::vector<double> *model_order = nullptr);
	// The second pass of the BCF file: the conductivity zones and the layer types; then
	// the import model moves to the base point.
	int Read_Conductivities(const std::string &bcf_path, const MODEL_UNITS &units, int significant_digits,
	                        std::string &error);
	// The package of a slot read into the import: the second BCF pass, the wells, the
	// conditions of the cells, the recharge and evapotranspiration zones, the walls, the
	// solver (SIP, SOR or PCG2) with its parameters.
	int Read_Package(int slot, const std::string &path, const MODEL_UNITS &units, int significant_digits,
	                 std::string &error);
	int K_Count() const { return conductivity.Count(); }
	int Stress_Period_Count() const { return stress_periods.Count(); }
	// Whether the data set runs in time (its flow package's ISS is 0).
	int Transient() const { return !steady; }
	// The stress periods the project will derive from what the packages gave the import
	// model, each one it does not derive as the data set has it reported; once an import
	// (Write_Project asks for it too).
	void Report_Periods();

	// What the import changes of the data set, before anything is asked: the project it
	// makes with the answers the dialogs propose written into a folder of its own in the
	// temporary folder (Write_Project), checked against the data set, and removed; the
	// report then holds every change. The import model is to be released after it.
	void Check_Before_Asking();
	// The new project's grid, boundary, property, well and run settings files beside the
	// project file (named as the project opens them). They are written whole or not at
	// all: 0 with the text naming the file that cannot be written.
	int Write_Project(const std::string &project_file, std::string &error);

	void Copy_Iunit();
	void Copy_Stress_Periods();
	void Copy_Layer_Properties();
	void Copy_Layer_Types();
	// Ends an import: the readers, the import model, the wells and the property records
	// go; the stress periods, unit numbers and base point stay.
	void Release();

	std::vector<int> layer_types; // MODFLOW layer 1 first; empty when there are none
	PROPERTY_LIST recharge;
	PROPERTY_LIST evapotranspiration;
	PROPERTY_LIST conductivity;
	PROPERTY_LIST storage;
	std::unique_ptr<IMPORT_MODEL_DOMAIN> model;
	std::unique_ptr<BAS_FSM> fsm_bas;
	std::unique_ptr<BCF_FSM> first_pass;
	std::unique_ptr<BCF_FSM> fsm_bcf;
	DLLIST<STRESS_PERIOD> stress_periods;
	std::string project_path;
	int iunit[IUNIT_SLOTS] = {};
	double x_base = 0.0;
	double y_base = 0.0;

	// What the basic package says of how the other packages are read.
	NAME_FILE names;
	int free_format = 0;
	int itmuni = 0; // the time unit the basic package file states (0: none)

	// The elevation table of the first pass, file order (entry 0 the top of layer 1), for
	// the user to complete; a known flag of 1 marks an entry no array gave.
	std::vector<double> elevations;
	std::vector<int> known;
	// What the flow package says of the run: steady state (ISS not 0), the horizontal
	// anisotropy of each layer, the rewetting settings.
	int steady = 1;
	std::vector<double> anisotropy;
	double wetting_factor = 1.0;
	int wetting_interval = 1;
	int wetting_active = 0;
	int rewet_option = 0;
	double wetting_threshold = 0.1;
	int wet_from_sides = 0;
	// The recharge option of the recharge package (0: none read, the project's default).
	int recharge_option = 0;
	int periods_reported = 0; // Report_Periods has run since the basic package was read
	// What the data set's basic and flow files give the engine (import/mfcheck.h): the
	// starting heads come from there.
	FLOW_DATA_SET read_set;
	// The dry cells the engine may wet, held as active cells that start dry (BCF_FSM).
	std::vector<std::vector<char>> dry_start;

	// What the project cannot hold of the data set, one line each, in the order found;
	// empty when it holds all of it.
	std::vector<std::string> report;
	// The solver the data set runs with and its parameters (0: none read, the new project
	// keeps its default).
	int solver = 0;
	SIP_SETTINGS sip;
	SOR_SETTINGS sor;
	PCG2_SETTINGS pcg;

	WELL_OVERLAY wells; // bound to the import model

private:
	// The packages of the data set that the import does not read, and its output control.
	void Report_Unread_Packages();
	// The wells of cells to which the translation gives no share of a rate (import/fsm_wel.h).
	void Note_Wells_Without_Share(const WEL_FSM &reader);
	// The cells the specified-head package makes constant heads from the start, as the
	// engine holds them, in what the data set gives the engine.
	void Note_Specified_Heads();
	// What the run settings file cannot keep of the solver read.
	void Report_Solver_Loss();
	// The constant heads of the basic package held through every stress period, so that the
	// project derives the data set's periods and simulates its whole time.
	void Keep_Simulated_Time();
	// Each stress period the project does not derive from the schedules the import made,
	// with both lengths, steps and multipliers, and the simulated time before and after.
	void Report_Stress_Period_Loss();
	// The WETDRY values of the data set that the project's one threshold and sign do not give.
	void Report_Wetting_Loss(const BCF_FSM &reader);
	// What the run settings file cannot keep of the wetting threshold.
	void Report_Rewetting_Loss(const REWETTING_SETTINGS &settings);
	// The project written at `project_file` translated beside it in a folder of its own and
	// compared with the data set, array by array (import/mfcheck.h).
	void Check_Translation(const std::string &project_file);
	// A package reader made ready to read as the basic package said: free format (unless
	// the package is always read in fixed columns), the units of the name file, the
	// package's own unit.
	void Prepare(FSM &reader, int slot, int free = 1);
	// Makes a reader with `make` (a file that cannot be opened gives its text), runs it
	// and hands it to `then`.
	template <class READER, class MAKE, class THEN>
	int Read_With(int slot, int free, MAKE make, THEN then, std::string &error);
	MODEL_UNITS units; // the package readers'
};
