// The main window as the property benchmarks need it: a plain window that answers the
// model domain, the project path and the two property lists it is given.
#pragma once

#include "kit/ui_win.h"
#include "shell/prop_mod.h"
#include "widgets/events.h"

#include <string>

class MODEL_DOMAIN;

class BENCH_OWNER : public UIW_WINDOW
{
public:
	BENCH_OWNER() : UIW_WINDOW(0, 0, 10, 10) {}
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		switch (request)
		{
		case RET_MODEL_DOMAIN:
			return domain;
		case RET_PROJECT_PATH:
			return path.data();
		case RET_K_PROPERTIES:
			return conductivities;
		case RET_S_PROPERTIES:
			return storages;
		default:
			return UIW_WINDOW::Information(request, data, objectID);
		}
	}
	MODEL_DOMAIN *domain = nullptr;
	std::string path;
	PROPERTY_LIST *conductivities = nullptr;
	PROPERTY_LIST *storages = nullptr;
};
