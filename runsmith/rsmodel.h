// What runsmith reads of a MODFLOW data set besides its results, through the import's own
// readers of the basic, flow and solver packages: the grid's extent, which a uniform export
// grid starts from, and the solver with its parameters, which the " Run" page shows and the
// run writes back.
//
// The name file is the batch file's (modflow.bf names it on its first line), or for a
// project the one of the modflow.bf beside it, which the main program's translation writes.
#pragma once

#include "translate/slvset.h"

#include <string>

// The name file a data set runs with: the first line of the batch file named (a name
// without folder is taken in the batch file's folder); "" when there is none.
std::string Rs_Name_File(const std::string &batch_file);

// The extent of the grid as the flow package gives it: x from 0 to the sum of DELR, y from
// 0 to the sum of DELC, z from the bottom of the lowest layer to the top of the highest
// where the file gives them (their mean over the cells).
struct RS_EXTENT
{
	bool known = false;   // x and y
	bool z_known = false; // both elevations
	double x_min = 0.0, x_max = 0.0, y_min = 0.0, y_max = 0.0, z_min = 0.0, z_max = 0.0;
};
// The extent of the name file's grid; `known` is false (and `why` says why) when the name
// file, its basic package or its flow package cannot be read.
RS_EXTENT Rs_Grid_Extent(const std::string &name_file, std::string *why = nullptr);

// A data set's solver: the one its name file lists (0 for none) and the parameters of all
// four, from the solver sections of the engine-run ini where it has them, and from the
// listed package over them: that file is what the engine reads.
struct RS_SOLVERS
{
	int solver = 0;       // SOLVER_PCG2, SOLVER_SIP, SOLVER_SOR or SOLVER_KTR
	std::string package;  // the listed package's file
	PCG2_SETTINGS pcg;
	SIP_SETTINGS sip;
	SOR_SETTINGS sor;
	KTR_SETTINGS ktr;
};
RS_SOLVERS Rs_Read_Solvers(const std::string &name_file, const std::string &ini_path);

// Writes the package of `solver` with its parameters of `values` for the run: into the file
// the name file lists for it, else into a new file beside the name file (its base, the
// solver's extension) that takes the place of the listed solver's line, unit kept. Answers
// "" or the message the user is shown.
std::string Rs_Write_Solver(const std::string &name_file, const RS_SOLVERS &values, int solver);
