// The run module's records that the package writers read: run types, solver and
// initial-head source codes, the layer types, the starting heads by layer, the per-layer
// import files and the head file of a previous run.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"

#include <string>

// Run types.
constexpr int TRANSIENT_RUN = 12097;
constexpr int STEADY_STATE_RUN = 12098;

// Solver choices (also the value of [ModFlow] "Solver" in the engine-run ini).
constexpr int SOLVER_PCG2 = 12101;
constexpr int SOLVER_SIP = 12102;
constexpr int SOLVER_SOR = 12103;
constexpr int SOLVER_KTR = 12108;

// Sources of the starting heads.
constexpr int HEADS_ASCII_FILES = 12086;
constexpr int HEADS_BY_LAYER = 12092;
constexpr int HEADS_SURFER_GRIDS = 12093;
constexpr int HEADS_PREVIOUS_RUN = 12094;

// Recharge options.
constexpr int RECHARGE_TOP_LAYER = 12120;
constexpr int RECHARGE_HIGHEST_ACTIVE = 12121;

// The MODFLOW layer type of one layer: 0 confined, 1 unconfined, 2 confined/unconfined
// with constant transmissivity, 3 the same with variable transmissivity.
struct LAYER_TYPE_ENTRY
{
	int type = 3;
	int layer = 1; // MODFLOW layer, 1 the top one
};

// The starting head of one layer when heads are given by layer.
struct LAYER_HEAD_ENTRY
{
	int layer = 1; // MODFLOW layer
	double head = 0.0;
};

// One layer's file of starting heads (or concentrations) to interpolate from.
struct IMPORT_FILE_ENTRY
{
	int layer = 1;    // MODFLOW layer
	int nearest = 10; // sample points each interpolated value is made from
	std::string file_name;
};

// The head file of an earlier run and the output time to start from (1-based).
struct PREVIOUS_RUN
{
	std::string file_name;
	int output_time = 0;
};

typedef DLLIST<STRESS_PERIOD> STRESS_PERIOD_LIST;

// The time steps a stress period can have: the range of the Time window's field. A count
// beyond it would make an output-control record for each of its steps.
constexpr int MOST_TIME_STEPS = 5000;

// A new stress period with its times, time steps and time-step multiplier.
inline STRESS_PERIOD *New_Stress_Period(double start, double stop, int steps, double multiplier)
{
	STRESS_PERIOD *period = new STRESS_PERIOD;
	period->Set_Start(start);
	period->Set_Stop(stop);
	period->Set_Time_Steps(steps);
	period->Set_Multiplier(multiplier);
	return period;
}
typedef DLLIST<LAYER_TYPE_ENTRY> LAYER_TYPE_LIST;
typedef DLLIST<LAYER_HEAD_ENTRY> LAYER_HEAD_LIST;
typedef DLLIST<IMPORT_FILE_ENTRY> IMPORT_FILE_LIST;
