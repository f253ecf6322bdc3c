// The grid file of the main program (.gvg) as runsmith reads it for the coordinates of an
// XY(Z) value export: a line with NCOL and NCOL + 1 lines of column grid lines (west to
// east), a line with NROW and NROW + 1 lines of row grid lines (south to north), a line with
// NLAY and NLAY + 1 lines of layer surfaces (bottom first); for a deformed grid then the
// cell elevations of every surface, column after column, each column's NROW values (the
// southern row first) ten to a line. The main program writes an empty line and its layer
// blocks before the elevations (and an empty line after a column whose NROW is a multiple
// of 10); a file without them starts its elevations at once.
#pragma once

#include "runsmith/rs_sett.h"

#include <string>

// Reads the file into the settings' X_Lines, Y_Lines and Z_Surfaces (sized for the data
// file's counts) and, for a deformed grid, into Deformed_Z, checking the counts against the
// data file's. Answers "" or the message the user is shown; what was read before a fault
// stays. With a uniform grid nothing is read.
std::string Read_Grid_File(const std::string &path, int grid_type, int columns, int rows, int layers,
	EXPORT_SETTINGS &settings);
