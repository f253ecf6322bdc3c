// The starting-head sources of the basic package writer on the grid subsystem's inverse
// distance and Surfer grid reader, and on the result reader of a previous run.
#pragma once

#include "translate/bas_tran.h"

#include <memory>
#include <string>

class INVERSE_DISTANCE;
class SURFER_GRID;

class IDW_HEADS : public HEAD_INTERPOLATOR
{
public:
	IDW_HEADS();
	~IDW_HEADS() override;
	void Set_Nearest(int n) override;
	void Add_Point(double x, double y, double value) override;
	// A fresh interpolation: each layer spreads its own samples over sectors.
	void Clear_Points() override;
	void Build_Sectors(double x_min, double x_max, double y_min, double y_max) override;
	double Interpolate(double x, double y) override;

private:
	std::unique_ptr<INVERSE_DISTANCE> idw;
	int nearest = 10;
};

class SURFER_HEADS : public HEAD_GRID_FILE
{
public:
	SURFER_HEADS();
	~SURFER_HEADS() override;
	int Open(const char *file_name) override;
	int Columns() override;
	int Rows() override;
	double X_Min() override;
	double X_Max() override;
	double Y_Min() override;
	double Y_Max() override;
	const double *Next_Value() override;
	void Close() override;

private:
	std::unique_ptr<SURFER_GRID> grid;
};

class RESULT_HEADS : public PREVIOUS_HEADS
{
public:
	RESULT_HEADS();
	~RESULT_HEADS() override;
	int Open(const char *file_name) override;
	int Get_XY(int output_time, int position, float *values) override;
	int Sizes(int *columns, int *rows) override;

private:
	struct READER;
	std::unique_ptr<READER> reader;
};

// The three together, for a translation.
struct HEAD_SOURCE_SET
{
	IDW_HEADS interpolator;
	SURFER_HEADS grid;
	RESULT_HEADS previous;
	HEAD_SOURCES Sources() { return HEAD_SOURCES{&interpolator, &grid, &previous}; }
};

class MODEL_DOMAIN;

// The checks of a file chosen as a source of starting values, in the system's words; ""
// when the file will do.
// A Surfer grid must lie within 10% of the domain's width and height of each domain edge
// (bounds included).
std::string Grid_Extent_Fault(double x_min, double x_max, double y_min, double y_max, const MODEL_DOMAIN &domain);
// A per-layer import file: an ASCII x, y, z file that opens for reading, or a Surfer grid
// that opens and fits the domain.
std::string Import_File_Fault(int surfer, const std::string &path, const MODEL_DOMAIN &domain);
// The result file of a previous run (`kind` ".HDS" or ".UCN"): its first record header must
// be whole and name the grid's columns and rows and one of its layers.
std::string Previous_Run_Fault(const std::string &path, const MODEL_DOMAIN &domain, const char *kind);
