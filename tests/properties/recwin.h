// The fixture of the property window tests: a main window that notes the program events
// reaching it with the number they carry, a module that notes what its windows tell it,
// the error box's messages, and the user's typing and clicking.
#pragma once

#include "propfix.h"
#include "proptest.h"

#include "core/units.h"
#include "properties/propdef.h"
#include "shell/module.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Notes each event with its number ("10103 2"); frees the numbers it is sent.
class NUMBERED_MAIN : public RECORDING_WINDOW
{
public:
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type == 18005)
		{
			// The property a window shows, for the module: not noted.
			delete static_cast<int *>(event.data);
			return event.type;
		}
		if (event.type >= 10000 && event.type < 30000 && event.type != 18008)
		{
			std::unique_ptr<int> number(event.type == 10103 ? static_cast<int *>(event.data) : nullptr);
			heard.push_back(std::to_string(event.type) + (number ? " " + std::to_string(*number) : ""));
		}
		return RECORDING_WINDOW::Event(event);
	}
	std::vector<std::string> heard;
};

// The module behind the windows: notes what it hears ("18005 3") and answers the units.
class LISTENING_MODULE : public MODULE
{
public:
	LISTENING_MODULE(UIW_WINDOW *owner, MODEL_UNITS *units_) : MODULE(owner), units(units_) {}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		std::unique_ptr<int> number(event.type == 18005 ? static_cast<int *>(event.data) : nullptr);
		heard.push_back(std::to_string(event.type) + (number ? " " + std::to_string(*number) : ""));
		return event.type;
	}
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override
	{
		if (request == RET_MODEL_UNITS)
			return units;
		return MODULE::Information(request, data, objectID);
	}
	MODEL_UNITS *units;
	std::vector<std::string> heard;
};

class PropertyWindowTest : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		units.conductivity = 3; // m/d
		units.length = 0;       // m
		app = std::make_unique<KIT_TEST_APPLICATION>();
		main = new NUMBERED_MAIN;
		app->windowManager->Add(main);
		module = std::make_unique<LISTENING_MODULE>(main, &units);
		errors = std::make_unique<RECORDING_ERRORS>();
		app->Drain();
	}
	void TearDown() override
	{
		if (app)
		{
			EXPECT_EQ(app->Unanswered(), 0);
		}
		app.reset();
		errors.reset();
	}
	template <class WINDOW> WINDOW *Show(WINDOW *window)
	{
		app->windowManager->Add(window);
		app->Drain();
		return window;
	}
	// Types a text into a field and leaves it for another.
	void Enter(UI_WINDOW_OBJECT *field, const char *text, UI_WINDOW_OBJECT *next)
	{
		Enter_Field(app.get(), field, text, next);
	}
	void Click(UI_WINDOW_OBJECT *object)
	{
		ASSERT_NE(object, nullptr);
		app->Click(object);
		app->Drain();
	}
	void Press(UIW_WINDOW *window, const char *text) { Click(KIT_TEST_APPLICATION::Find_Text(window, text)); }
	static std::string Text(UI_WINDOW_OBJECT *field)
	{
		const char *text = nullptr;
		field->Information(I_GET_TEXT, &text);
		return text ? text : "";
	}
	// Each record's file line, to compare lists.
	static std::string Lines(PROPERTY_LIST &list)
	{
		std::string all;
		for (PROPERTY_DEFINITION *entry = list.First(); entry; entry = list.Next())
			all += Written([&](FILE *f) { entry->Save(f); });
		return all;
	}
	int Shown(UIW_WINDOW *window) const { return app->windowManager->Is_Shown(window); }
	UIW_WINDOW *Front() const { return app->windowManager->First(); }

	MODEL_UNITS units;
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	NUMBERED_MAIN *main = nullptr;
	std::unique_ptr<LISTENING_MODULE> module;
	std::unique_ptr<RECORDING_ERRORS> errors;
};
