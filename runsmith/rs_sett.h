// EXPORT_SETTINGS: every choice of a head or drawdown export of runsmith, and the grid whose
// cell centres give the coordinates of the XY(Z) value tables. One record lives as long as
// the main window; the Options dialog changes it, each File Open resets part of it.
#pragma once

#include <string>
#include <vector>

// The number formats offered for the exported values, printf formats without their '%'.
// Only these ever reach printf.
extern const char *const NUMBER_FORMATS[9];
bool Number_Format_Listed(const std::string &format);

// The cell elevations of a deformed grid: per layer surface (index 0 the bottom), per column
// (west first), one value per row (index 0 the southern row).
class DEFORMED_Z
{
public:
	void Allocate(int surfaces_, int columns_, int rows_);
	void Release() { *this = DEFORMED_Z(); }
	bool Empty() const { return values.empty(); }
	bool Fits(int layers, int columns_, int rows_) const
	{
		return !Empty() && surfaces == layers + 1 && columns == columns_ && rows == rows_;
	}
	double &At(int surface, int column, int row)
	{
		return values[(static_cast<size_t>(surface) * columns + column) * rows + row];
	}
	double At(int surface, int column, int row) const
	{
		return values[(static_cast<size_t>(surface) * columns + column) * rows + row];
	}

	int surfaces = 0, columns = 0, rows = 0;

private:
	std::vector<double> values;
};

class EXPORT_SETTINGS
{
public:
	enum { MATRIX = 0, XY_VALUE = 1, XYZ_VALUE = 2 };
	enum { BY_LAYERS = 0, BY_COLUMNS = 1, BY_ROWS = 2 };
	enum { UNIFORM = 0, NONUNIFORM = 1, DEFORMED = 2 };

	virtual ~EXPORT_SETTINGS() {}

	// At every File Open: a matrix again, and the extents of a uniform grid.
	void Reset();
	// The coordinate arrays of a data set of these counts, all 0; and none of them.
	void Allocate_Grid(int columns, int rows, int layers);
	void Free_Grid();
	// X_Lines, Y_Lines and Z_Surfaces evenly from the extents.
	void Compute_Uniform_Lines();

	bool Single_File = true;
	int Export_Type = MATRIX; // 3 and 4 write nothing
	int Export_By = BY_LAYERS;
	double Min_Cutoff = -1e29;
	double Max_Cutoff = 1e29;
	bool Use_Min_Cutoff = false;
	bool Use_Max_Cutoff = false;
	std::string Number_Format = "11.4E";
	int Values_Per_Line = 10;
	int Grid_Type = UNIFORM;
	double X_Min = 0, Y_Min = 0, Z_Min = 0;
	double X_Max = 1000, Y_Max = 1000, Z_Max = 100;
	DEFORMED_Z Deformed_Z;
	// Column grid lines west to east, row grid lines south to north, layer surfaces bottom
	// to top: columns + 1, rows + 1 and layers + 1 values of the loaded data set.
	std::vector<double> X_Lines, Y_Lines, Z_Surfaces;
	// The coordinate arrays hold a grid file read for this data set (a nonuniform or
	// deformed grid needs one before it gives coordinates).
	bool Grid_Read = false;
};
