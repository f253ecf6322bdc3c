// The main window as a project's modules see it when they read and write their files: the
// model domain and the project path, nothing more.
#pragma once

#include "core/cube_def.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

#include <string>

class PROJECT_OWNER : public UIW_WINDOW
{
public:
	PROJECT_OWNER() : UIW_WINDOW(0, 0, 10, 10) {}
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		if (request == RET_MODEL_DOMAIN)
			return domain;
		if (request == RET_PROJECT_PATH)
			return path.data();
		return UIW_WINDOW::Information(request, data, objectID);
	}
	MODEL_DOMAIN *domain = nullptr;
	std::string path;
};
