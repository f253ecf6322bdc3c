// The MODFLOW basic package (".BAS", unit 1): dimensions, time unit, the package unit
// table, IBOUND and the starting heads of every layer, and the stress periods.
#pragma once

#include "translate/runrec.h"
#include "translate/tran_bas.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class MODEL_UNITS;
class REWETTING_SETTINGS;
struct VALUE_RANGE;

// What the imported starting heads are made with; the run module hands in the grid
// subsystem's inverse-distance interpolator, Surfer grid reader and the result reader.
class HEAD_INTERPOLATOR
{
public:
	virtual ~HEAD_INTERPOLATOR() {}
	virtual void Set_Nearest(int n) = 0;
	virtual void Add_Point(double x, double y, double value) = 0;
	virtual void Clear_Points() = 0;
	virtual void Build_Sectors(double x_min, double x_max, double y_min, double y_max) = 0;
	virtual double Interpolate(double x, double y) = 0;
};

// A Surfer grid file: its nodes row after row from the smallest y upward.
class HEAD_GRID_FILE
{
public:
	virtual ~HEAD_GRID_FILE() {}
	// Nonzero when the header was read.
	virtual int Open(const char *file_name) = 0;
	virtual int Columns() = 0;
	virtual int Rows() = 0;
	virtual double X_Min() = 0;
	virtual double X_Max() = 0;
	virtual double Y_Min() = 0;
	virtual double Y_Max() = 0;
	// The next node value, null at the end.
	virtual const double *Next_Value() = 0;
	virtual void Close() = 0;
};

// The head arrays of an earlier run.
class PREVIOUS_HEADS
{
public:
	virtual ~PREVIOUS_HEADS() {}
	// Opens the head file; 0 when it cannot be read as one.
	virtual int Open(const char *file_name) = 0;
	// Columns x rows reals of the array at `position` (0 the top layer) among the arrays of
	// the 1-based output time, in file order (the engines' row 1 first); 0 when not there.
	virtual int Get_XY(int output_time, int position, float *values) = 0;
	// The columns and rows of the file's arrays; 0 when the source does not know them.
	virtual int Sizes(int *columns, int *rows)
	{
		(void)columns;
		(void)rows;
		return 0;
	}
};

struct HEAD_SOURCES
{
	HEAD_INTERPOLATOR *interpolator = nullptr; // Surfer grids and ASCII files
	HEAD_GRID_FILE *grid = nullptr;            // Surfer grids
	PREVIOUS_HEADS *previous = nullptr;        // a previous run
};

// The range the values of a file of starting values are taken in, as the windows take the
// value (core/valrange.h), and the value's name ("head"). The first value outside it ends
// the reading: `refusal` then names the file, the node or line and the value, and the
// samples are not to be used.
struct SAMPLE_CHECK
{
	const VALUE_RANGE *range = nullptr;
	const char *field = "";
	std::string refusal;
};

// Adds the nodes of a Surfer grid file, read through `grid`, to the interpolator's samples;
// 0 when the file does not open.
int Add_Grid_Samples(HEAD_GRID_FILE &grid, HEAD_INTERPOLATOR &interpolator, const std::string &file_name,
                     SAMPLE_CHECK *check = nullptr);
// Adds the samples of an x, y, value text file: each line (read whole, however long) of at
// least 6 characters, its line end included, that holds three finite numbers; a line of an
// x and a y alone is skipped, and one whose numbers are text or not finite is passed over
// and counted in passed_over. 0 when the file does not open.
int Add_Text_Samples(HEAD_INTERPOLATOR &interpolator, const std::string &file_name, int *passed_over = nullptr,
                     SAMPLE_CHECK *check = nullptr);
// The same from an open file named `file_name`; answers how many samples were added.
int Read_Text_Samples(FILE *file, HEAD_INTERPOLATOR &interpolator, int *passed_over = nullptr,
                      SAMPLE_CHECK *check = nullptr, const std::string &file_name = "");

// Progress lines of a long translation (the Status window's Add_Line).
typedef std::function<void(const char *line)> STATUS_LINES;

class BASIC_PACKAGE : public PACKAGE_TRANSLATOR
{
public:
	~BASIC_PACKAGE() override {}

protected:
	virtual void Compute_Heading() = 0;
	virtual void Compute_NLAY() = 0;
	virtual void Compute_NROW() = 0;
	virtual void Compute_NCOL() = 0;
	virtual void Compute_NPER() = 0;
	virtual void Compute_ITMUNI() = 0;
	virtual void Compute_IUNIT() = 0;
	virtual void Compute_IAPART() = 0;
	virtual void Compute_ISTRT() = 0;
	virtual int Compute_IBOUND(int layer) = 0;
	virtual void Compute_HNOFLO() = 0;
	virtual int Compute_Starting_Heads(int layer) = 0;
	virtual void Compute_PERLEN(int period) = 0;
	virtual void Compute_NSTP(int period) = 0;
	virtual void Compute_TSMULT(int period) = 0;

	virtual void Write_Heading() = 0;
	virtual void Write_NLAY() = 0;
	virtual void Write_NROW() = 0;
	virtual void Write_NCOL() = 0;
	virtual void Write_NPER() = 0;
	virtual void Write_ITMUNI() = 0;
	virtual void Write_IUNIT() = 0;
	virtual void Write_IAPART() = 0;
	virtual void Write_ISTRT() = 0;
	virtual void Write_IBOUND(int layer) = 0;
	virtual void Write_HNOFLO() = 0;
	virtual void Write_Starting_Heads(int layer) = 0;
	virtual void Write_PERLEN() = 0;
	virtual void Write_NSTP() = 0;
	virtual void Write_TSMULT() = 0;
};

class BAS_TRANSLATOR : public BASIC_PACKAGE
{
public:
	// `iunit` holds at least 24 unit numbers; the lists, records and sources are the
	// caller's and must outlive the writer. `status` may be empty. `modflow_version` is
	// ENGINE_LIST::MODFLOW_Version's answer: the arrays of the file are read from the unit
	// the engine reads the file on, 1 for MODFLOW 96, 5 (its standard input) for MODFLOW 88.
	BAS_TRANSLATOR(MODEL_DOMAIN *model, const MODEL_UNITS *units, const std::string &file_name, int run_type,
	               STRESS_PERIOD_LIST *stress_periods, int source, IMPORT_FILE_LIST *import_files,
	               LAYER_HEAD_LIST *layer_heads, const int *iunit, const PREVIOUS_RUN *previous_run,
	               int print_code, STATUS_LINES status, HEAD_SOURCES sources = HEAD_SOURCES(),
	               int modflow_version = 1);
	~BAS_TRANSLATOR() override;

	int Translate() override;

	// With the rewetting settings of the run and its layer types, an active cell of a
	// convertible layer (type 1 or 3) that starts at or below its bottom while wetting is
	// on is written inactive (IBOUND 0), as the engine holds a dry cell: the flow package
	// gives it its WETDRY, and the engine may wet it from its first iteration on. Both
	// must outlive the writer.
	void Set_Wetting(const REWETTING_SETTINGS *rewetting_, LAYER_TYPE_LIST *layer_types_)
	{
		rewetting = rewetting_;
		layer_types = layer_types_;
	}

	// The starting head the run module proposes for model layer n of a new project.
	static double Default_Initial_Head(MODEL_DOMAIN *model, int n);

protected:
	void Compute_Heading() override;
	void Compute_NLAY() override;
	void Compute_NROW() override;
	void Compute_NCOL() override;
	void Compute_NPER() override;
	void Compute_ITMUNI() override;
	void Compute_IUNIT() override {}
	void Compute_IAPART() override;
	void Compute_ISTRT() override;
	int Compute_IBOUND(int layer) override;
	void Compute_HNOFLO() override;
	int Compute_Starting_Heads(int layer) override;
	void Compute_PERLEN(int period) override;
	void Compute_NSTP(int period) override;
	void Compute_TSMULT(int period) override;

	void Write_Heading() override;
	void Write_NLAY() override;
	void Write_NROW() override;
	void Write_NCOL() override;
	void Write_NPER() override;
	void Write_ITMUNI() override;
	void Write_IUNIT() override;
	void Write_IAPART() override;
	void Write_ISTRT() override;
	void Write_IBOUND(int layer) override;
	void Write_HNOFLO() override;
	void Write_Starting_Heads(int layer) override;
	void Write_PERLEN() override;
	void Write_NSTP() override;
	void Write_TSMULT() override;

private:
	void Show(const std::string &line);
	double &Head(int c, int r);
	// Interpolates the layer's starting heads from the points gathered; 0 on failure.
	int Interpolate_Layer(const IMPORT_FILE_ENTRY &entry);
	int Read_Previous_Run(int layer);
	// Opens the previous run's head file when the heads come from one; 0 when it cannot.
	int Open_Previous_Run();
	// Whether cells may start dry: wetting is on and some layer is convertible.
	bool Dry_Starts_Apply() const;
	// IBOUND 0 for the active cells of model layer n that start dry.
	void Mark_Dry_Starts(int n, const LANE_NUMBERS &layer_heads);
	const IMPORT_FILE_ENTRY *Import_Entry(int modflow_layer);

	std::string heading;
	int NLAY = 0, NROW = 0, NCOL = 0, NPER = 0, ITMUNI = 0;
	const int *iunit;
	int IAPART = 0, ISTRT = 1;
	std::vector<signed char> ibound; // [column][row] in one block
	// The first heads of a layer's constant-head cells by their place in the layer's arrays,
	// found with its IBOUND.
	struct FIXED_HEADS
	{
		bool known = false;
		std::vector<std::pair<size_t, double>> heads;
	};
	std::vector<FIXED_HEADS> fixed_heads; // by model layer
	double HNOFLO = 1.0e30;
	std::shared_ptr<LANE_NUMBERS> heads; // of the layer being written, [column][row]
	double PERLEN = 0.0;
	int NSTP = 0;
	double TSMULT = 0.0;
	int print_code;
	const MODEL_UNITS *units;
	STRESS_PERIOD_LIST *stress_periods;
	IMPORT_FILE_LIST *import_files;
	LAYER_HEAD_LIST *layer_heads;
	const PREVIOUS_RUN *previous_run;
	int source;
	STATUS_LINES status;
	HEAD_SOURCES sources;
	int layer_counter = 0;
	const REWETTING_SETTINGS *rewetting = nullptr;
	LAYER_TYPE_LIST *layer_types = nullptr;
	int unit; // of the basic file
	int previous_open = 0;
};
