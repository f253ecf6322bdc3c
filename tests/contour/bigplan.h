// A 300 by 300 plan of the heads grid with a ripple of 3 on every cell: large enough that
// the tracer keeps its lines in shared large blocks, with many lines to keep.
#pragma once

#include <memory>

#include "cnfix.h"
#include "headgrid.h"
#include "contour/cn_lcalc.h"
#include "core/cube_def.h"
#include "graphics/drawlayr.h"

struct RIPPLED_PLAN
{
	static constexpr int SIDE = 300;
	MODEL_DOMAIN domain{SIDE, SIDE, 1, 0.0, 0.0, 0.0, HEAD_GRID_CELL, HEAD_GRID_CELL, 1.0};
	MEMORY_SOURCE heads{SIDE, SIDE, 1, 1, [](int, int, int r, int c) { return Head_Grid_Value(r, c, 3.0); }};
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};

	// A calculator of the plan with its levels from 60 to 100 by the step.
	std::unique_ptr<CN_LCALC> Calculator(double step)
	{
		auto calc = std::make_unique<CN_LCALC>(nullptr, &domain, &layer, &view, &heads);
		CN_SETTINGS *settings = calc->Settings();
		settings->auto_reset = 0;
		settings->Set_Min(60.0);
		settings->Set_Delta(step);
		settings->Set_Max(100.0);
		return calc;
	}
};
