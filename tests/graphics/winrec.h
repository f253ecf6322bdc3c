// A kit application for window tests that notes the program events its loop hands out
// (neither raw messages nor the mouse).
#pragma once

#include <memory>
#include <vector>

#include "kit/kit_test.h"

inline std::unique_ptr<KIT_TEST_APPLICATION> Recording_Application(std::vector<EVENT_TYPE> &seen)
{
	auto app = std::make_unique<KIT_TEST_APPLICATION>();
	KIT_TEST_APPLICATION *loop = app.get();
	app->Set_Dispatcher([loop, &seen](const UI_EVENT &event) {
		if (event.type != E_MSWINDOWS && event.type != E_MOUSE)
			seen.push_back(event.type);
		return loop->windowManager->Event(event);
	});
	return app;
}
