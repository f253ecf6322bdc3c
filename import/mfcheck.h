// The check after a MODFLOW import: the flow arrays of the data set (its basic and
// block-centred-flow files) and what its well, drain, river, general-head, recharge and
// evapotranspiration packages give the engine in each stress period, beside those the
// project's translation writes, read back from the translated files by the same readers,
// array by array. Every kind of value of which the translation writes a value otherwise
// than the data set holds it is named with the number of cells that change (active or not,
// each counted once over the layers and stress periods), the first of them and its largest
// change: a value is changed when the number its text stands for is another, however near
// (a value written with fewer digits than it has, or with another last digit, is changed).
// A well's rate is the sum the engine pumps from the cell; the records of a drain, river or
// general head are compared one by one, and a cell given another number of them is named
// as such. Each of the project's stress periods is compared with the data set's period that
// holds its middle. What the import changes on purpose and reports on its own (the wetting
// arrays, the dry cells it holds as active cells that start dry) is not counted again.
#pragma once

#include "import/areazone.h"
#include "import/fsm_bcf.h"
#include "import/fsm_list.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class BAS_FSM;
class EVP_FSM;
class MODEL_DOMAIN;
class MODEL_UNITS;
class RCH_FSM;
struct RUN_DATA;

// The engine reads its input into 4-byte reals: two values are two to it when those differ
// (0 and -0 are one).
bool Engine_Differs(double a, double b);
// Two values are two as numbers (0 and -0 are one): what the check counts as a change.
bool Value_Differs(double a, double b);

// "1", "1 and 2", "1, 2 and 4".
std::string Number_List(const std::vector<int> &numbers);

// A folder of its own in the temporary folder, removed with what it holds when the object
// goes; Path() is "" when none could be made.
class SCRATCH_FOLDER
{
public:
	SCRATCH_FOLDER();
	~SCRATCH_FOLDER();
	SCRATCH_FOLDER(const SCRATCH_FOLDER &) = delete;
	SCRATCH_FOLDER &operator=(const SCRATCH_FOLDER &) = delete;
	const std::string &Path() const { return path; }

private:
	std::string path;
};

// The flow arrays of a data set as the engine reads them. Layer arrays are kept by MODFLOW
// layer (0 the first), each [column * NROW + row] with row 0 the file's first.
struct FLOW_DATA_SET
{
	int NLAY = 0, NROW = 0, NCOL = 0;
	// Basic package: IBOUND by its sign, the starting heads, HNOFLO, the stress periods.
	std::vector<std::vector<signed char>> ibound;
	std::vector<std::vector<double>> heads;
	double HNOFLO = 0.0;
	std::vector<double> PERLEN, TSMULT;
	std::vector<int> NSTP;
	// Block-centred flow: the option line, layer types, anisotropy and widths.
	int read = 0; // a flow file was read
	int ISS = 0, IWDFLG = 0, IWETIT = 0, IHDWET = 0;
	double HDRY = 0.0, WETFCT = 0.0;
	std::vector<int> LAYCON;
	std::vector<double> TRPY, DELR, DELC;
	// The layer arrays by the reader's name ("_hy", "_vcont" ...) and layer, as read.
	std::map<std::pair<std::string, int>, std::vector<double>> arrays;
	// The stress packages read, by type ("WEL", "DRN", "RIV", "GHB", "RCH", "EVT"); each
	// stress period's records of a list package as the engine applies them, and each
	// period's arrays of recharge and evapotranspiration by name ("RECH", "SURF", "EVTR",
	// "EXDP"), [column * NROW + row], index 0 the first period. A period like the one before
	// shares its values.
	std::set<std::string> packages;
	std::map<std::string, std::vector<std::shared_ptr<const std::vector<LIST_RECORD>>>> lists;
	std::map<std::string, std::vector<std::shared_ptr<const std::vector<double>>>> period_arrays;
	int NRCHOP = 0, NEVTOP = 0;

	// Takes over what a basic package reader kept.
	void Keep_Basic(BAS_FSM &bas);
	// A sink that keeps the layer arrays of a flow reader (set it before the run).
	ARRAY_SINK Sink();
	// Takes over the option line, layer types, anisotropy and widths of a flow reader run.
	void Keep_Flow(const BCF_FSM &bcf);
	// An array kept, or null.
	const std::vector<double> *Array(const std::string &name, int layer) const;
	// Keeps what a reader of a stress package hears while it runs (set before the run): a
	// list package's records by its type ("WEL", "DRN", "RIV", "GHB"), the recharge and
	// evapotranspiration arrays and options.
	void Watch(LIST_FSM &reader, const std::string &type);
	void Watch(RCH_FSM &reader);
	void Watch(EVP_FSM &reader);
	// Which cells of a layer the engine takes into the flow: the active ones, and the dry
	// ones it may wet; [column * NROW + row].
	std::vector<char> Used_Cells(int layer) const;
};

// A stress package file of a data set: its type ("WEL", "DRN", "RIV", "GHB", "RCH", "EVT")
// and path.
struct STRESS_FILE
{
	std::string type;
	std::string path;
};

// Reads a basic and a block-centred-flow file written as the project's translation writes
// them (fixed columns, arrays in the package file), and the stress package files given;
// 0 with the reader's text.
int Read_Flow_Data_Set(const std::string &bas, const std::string &bcf, FLOW_DATA_SET &set, std::string &error,
                       const std::vector<STRESS_FILE> &packages = {});

// The report lines of every kind of value of the project's translation that differs from
// the data set's, one line for each kind.
std::vector<std::string> Compare_Flow_Data_Sets(const FLOW_DATA_SET &data_set, const FLOW_DATA_SET &project);

// The project written at `project_file` (its model, zones and wells as `data` gives them,
// its run settings as the file beside it holds them) translated into a folder of its own in
// the temporary folder, read back and compared with the data set: the basic and flow
// packages, and each stress package the data set has; the folder goes again. `reason` says
// why it could not be translated or read back (no lines then).
std::vector<std::string> Check_Project_Translation(const std::string &project_file, RUN_DATA &data,
                                                   const FLOW_DATA_SET &data_set, std::string &reason);
