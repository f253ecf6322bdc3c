// What the calibration benchmarks need of the main window: a window object
// that answers the project path, the head file's output time, the model's units and its
// domain.
#pragma once

#include "core/units.h"
#include "kit/ui_win.h"
#include "results/requests.h"
#include "widgets/events.h"

#include <string>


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
			return path.data();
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
	std::string path;
	int index = 1;
	MODEL_UNITS units;
	MODEL_DOMAIN *domain = nullptr;
};
