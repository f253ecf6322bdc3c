// The run settings file (<project>.GVR) of a new project, for the settings a MODFLOW data
// set brings: the stress periods, steady or transient, the layer types, the horizontal
// anisotropy of each layer and the rewetting settings of its flow package. Everything else holds a new project's defaults: the KTR PCGS
// solver, constant initial heads by layer (none listed, so the run module computes them),
// the solvers' own defaults, recharge to the highest active cell, no output control, no
// previous-run files, no engines chosen yet.
//
// The run module reads and writes this file in full; until it does, this is the one
// writer, and its lines are the file's own, row by row.
#pragma once

#include "core/timeint.h"

#include <cstdio>
#include <vector>

struct RUN_SETTINGS_FILE
{
	enum
	{
		TRANSIENT = 12097,
		STEADY_STATE = 12098,
		KTR_SOLVER = 12108,
		CONSTANT_BY_LAYER = 12092,
		RECHARGE_TO_HIGHEST_ACTIVE = 12121,
		SPECIFIED_CONCENTRATIONS = 16,
		PRINT_OPTIONS = 40
	};

	std::vector<STRESS_PERIOD> stress_periods;
	int run_type = STEADY_STATE;
	std::vector<int> layer_types;   // MODFLOW layer 1 first; type 3 for a layer not given
	std::vector<double> anisotropy; // TRPY, MODFLOW layer 1 first; 1.0 for a layer not given
	int layers = 0;
	// The rewetting line: factor, threshold, interval, active, from the sides, option,
	// anisotropy by layer (0).
	double wetting_factor = 1.0;
	double wetting_threshold = 0.1;
	int wetting_interval = 1;
	int wetting_active = 0;
	int rewet_option = 0;

	// Writes the whole file; 1 when the file took it all.
	int Write(FILE *file) const;
};
