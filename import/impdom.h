// The model a foreign data set is assembled in while it is read: a model domain that an
// importer re-dimensions to the data set's size, whose grid lines it builds from column
// and row widths, moves to the chosen origin, and whose elevation surfaces it fills whole.
#pragma once

#include "core/cube_def.h"

#include <string>
#include <vector>

class IMPORT_MODEL_DOMAIN : public MODEL_DOMAIN
{
public:
	// Two columns, two rows and one layer, 10 wide and 10 thick, at the origin.
	IMPORT_MODEL_DOMAIN();
	~IMPORT_MODEL_DOMAIN() override;

	// New layers of the new size with every surface at 310.0; the grid lines stay as they
	// were. A size the model cannot hold (1 to 60 layers, 1 to 500 rows and columns)
	// changes nothing and answers 0 with the reason in `error`.
	int Resize(int layers, int rows, int columns, std::string *error = nullptr);
	// The text that refuses a size, naming the limits.
	static std::string Size_Error(int layers, int rows, int columns);

	// Column lines from 0 by the widths, west to east.
	void Set_Column_Widths(const std::vector<double> &widths);
	// Row lines from 0 by the widths in file order: the first width (the northern row) is
	// the last, at the top.
	void Set_Row_Widths(const std::vector<double> &widths);
	// Shifts the grid so that its first column and row lines lie at x and y.
	void Move_Origin(double x, double y);
	// Every surface k (0 the bottom of the lowest layer) flat at elevations[k].
	void Set_Layer_Elevations(const std::vector<double> &elevations);
};
