// The fixture of the transport window tests: a kit application that shows the windows, a
// module that answers the model units and keeps what the windows tell it, and the events the
// windows post for the main window (their numbers freed).
#pragma once

#include "tests/core/tempfolder.h"

#include "core/units.h"
#include "kit/kit_test.h"
#include "shell/module.h"
#include "tests/shell/windowsteps.h"
#include "widgets/events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

class UNITS_MODULE : public MODULE
{
public:
	enum { PROPERTY_SHOWN = 18005 };
	UNITS_MODULE() : MODULE(nullptr) {}
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		return request == RET_MODEL_UNITS ? &units : MODULE::Information(request, data, objectID);
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		std::unique_ptr<int> number(event.type == PROPERTY_SHOWN ? static_cast<int *>(event.data) : nullptr);
		if (number)
			shown = *number;
		heard.push_back(event.type);
		return event.type;
	}
	MODEL_UNITS units;
	std::vector<EVENT_TYPE> heard;
	int shown = 0; // the last property a window said it shows
};

typedef std::vector<std::pair<EVENT_TYPE, int>> POSTED;

class TransportWindowTest : public TempFolderTest
{
protected:
	// The events of these codes the windows post are kept in `posted`.
	explicit TransportWindowTest(std::vector<EVENT_TYPE> kept_) : kept(std::move(kept_)) {}
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app.reset(new KIT_TEST_APPLICATION);
		app->Set_Dispatcher([this](const UI_EVENT &event) {
			if (std::find(kept.begin(), kept.end(), event.type) == kept.end())
				return app->windowManager->Event(event);
			std::unique_ptr<int> number(static_cast<int *>(event.data));
			posted.push_back({event.type, number ? *number : 0});
			return event.type;
		});
	}
	void TearDown() override
	{
		if (app)
			app->Drain();
		app.reset();
		TempFolderTest::TearDown();
	}
	template <class W> W *Show(W *window)
	{
		app->windowManager->Add(window);
		app->Drain();
		return window;
	}
	void Press(UIW_WINDOW *window, const char *text) { Press_Text(app.get(), window, text); }
	void Type(UI_WINDOW_OBJECT *field, double value) { Type_Value(app.get(), field, value); }
	int Shown(UIW_WINDOW *window) { return app->windowManager->Is_Shown(window); }

	std::unique_ptr<KIT_TEST_APPLICATION> app;
	UNITS_MODULE module;
	std::vector<EVENT_TYPE> kept;
	POSTED posted;
};
