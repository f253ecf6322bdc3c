// What the calibration benchmarks need of the main window and of a clock: a window object
// that answers the project path, the head file's output time, the model's units and its
// domain, and the process's and the wall's seconds.
#pragma once

#include "core/units.h"
#include "kit/ui_win.h"
#include "results/requests.h"
#include "widgets/events.h"

#include <chrono>
#include <ctime>

class MODEL_DOMAIN;

class CALIB_OWNER : public UI_WINDOW_OBJECT
{
public:
	CALIB_OWNER() : UI_WINDOW_OBJECT(0, 0, 0, 0) {}
	void *Information(INFO_REQUEST request, void *data, int id) override
	{
		switch (request)
		{
		case RET_PROJECT_PATH:
			return path;
		case RET_HEAD_TIME_INDEX:
			return &index;
		case RET_MODEL_UNITS:
			return &units;
		case RET_MODEL_DOMAIN:
			return domain;
		default:
			return UI_WINDOW_OBJECT::Information(request, data, id);
		}
	}
	char path[400] = {0};
	int index = 1;
	MODEL_UNITS units;
	MODEL_DOMAIN *domain = nullptr;
};

// Processor time summed over the process's threads, and wall time.
inline double Process_Seconds()
{
	timespec t{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline double Wall_Seconds()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
