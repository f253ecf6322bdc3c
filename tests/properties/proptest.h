// Helpers of the property window tests: a main window that records the program events
// reaching it (freeing the numbers and lists they carry) and an error system that keeps
// the messages it is given instead of showing them.
#pragma once

#include "core/dllist.h"
#include "kit/kit_test.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RECORDING_WINDOW : public UIW_WINDOW
{
public:
	std::vector<EVENT_TYPE> got;
	RECORDING_WINDOW() : UIW_WINDOW(0, 0, 80, 20)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Main"));
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type >= 10000 && event.type < 30000 && event.type != 18008)
		{
			got.push_back(event.type);
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
};

class RECORDING_ERRORS : public UI_ERROR_SYSTEM
{
public:
	RECORDING_ERRORS() { UI_WINDOW_OBJECT::errorSystem = this; }
	~RECORDING_ERRORS() override { UI_WINDOW_OBJECT::errorSystem = nullptr; }
	EVENT_TYPE Report_Error(UI_WINDOW_MANAGER *, int, const char *message, const char *) override
	{
		messages.push_back(message ? message : "");
		return 0;
	}
	std::vector<std::string> messages;
};

// Types a text into a field and leaves it for another, as the user does.
inline void Enter_Field(KIT_TEST_APPLICATION *app, UI_WINDOW_OBJECT *field, const char *text, UI_WINDOW_OBJECT *next)
{
	app->Focus(field);
	app->Drain();
	app->Type(text);
	app->Focus(next);
	app->Drain();
}
