// Helpers of the dialog tests: a main window behind the dialogs that records the program
// events reaching it, and the list of events the loop hands out.
#pragma once

#include "kit/kit_test.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class RECORDING_MAIN : public UIW_WINDOW
{
public:
	std::vector<EVENT_TYPE> got;
	std::vector<int> numbers; // the ints that came with events, -1 when none
	RECORDING_MAIN() : UIW_WINDOW(0, 0, 80, 20)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Main"));
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type >= 10000 && event.type < 30000 && event.type != 18008)
		{
			got.push_back(event.type);
			numbers.push_back(event.data ? *(int32_t *)event.data : -1);
			delete (int32_t *)event.data;
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
};

// The warning boxes up, front first.
inline std::vector<UIW_WINDOW *> Warning_Boxes(KIT_TEST_APPLICATION &app)
{
	std::vector<UIW_WINDOW *> boxes;
	for (UIW_WINDOW *window : app.Windows())
		if (std::string(window->ClassName()) == "WARNING_WINDOW")
			boxes.push_back(window);
	return boxes;
}

// Every event the loop hands out, in order (the dispatcher passes them on).
struct EVENT_LOG
{
	std::vector<EVENT_TYPE> types;
	explicit EVENT_LOG(KIT_TEST_APPLICATION &app)
	{
		app.Set_Dispatcher([this, &app](const UI_EVENT &event) {
			if (event.type != E_MSWINDOWS && event.type != E_MOUSE)
				types.push_back(event.type);
			return app.windowManager->Event(event);
		});
	}
};

// The events waiting in the queue, oldest first.
inline std::vector<EVENT_TYPE> Queued_Types(UI_EVENT_MANAGER *events)
{
	std::vector<EVENT_TYPE> types;
	UI_EVENT event;
	for (int i = 0; events->Queued(i, event); ++i)
		if (event.type != E_MSWINDOWS && event.type != E_MOUSE)
			types.push_back(event.type);
	return types;
}

// Clicks the object of a window that shows the text and runs the queue dry.
inline void Press_Text(KIT_TEST_APPLICATION &app, UI_WINDOW_OBJECT *window, const char *text)
{
	UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(window, text);
	ASSERT_NE(button, nullptr) << text;
	app.Click(button);
	app.Drain();
}

// Replaces what a field shows by the text, as a user selects it and types.
inline void Type_Into(KIT_TEST_APPLICATION &app, UI_WINDOW_OBJECT *field, const char *text)
{
	app.Focus(field);
	app.Drain();
	app.Key(KIT_KEY_HOME);
	app.Key(KIT_KEY_END, KIT_STATE_SHIFT);
	app.Type(text);
	app.Drain();
}

// The kit's error box for the life of a test: a refused number is said in it.
struct ERROR_BOX
{
	UI_ERROR_SYSTEM system;
	ERROR_BOX() { UI_WINDOW_OBJECT::errorSystem = &system; }
	~ERROR_BOX() { UI_WINDOW_OBJECT::errorSystem = nullptr; }
};

// A dialog of type WINDOW on a real kit, in front of a main window that records the
// program events reaching it; modal questions are answered OK. Open puts the dialog up and
// Watch starts the log of every event the loop hands out.
template <class WINDOW> class DialogTest : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		app->Answer_Modal(DLG_OK);
		main = new RECORDING_MAIN;
		app->windowManager->Add(main);
	}
	void TearDown() override
	{
		delete log;
		delete app;
	}
	void Open(WINDOW *window)
	{
		dialog = window;
		app->windowManager->Add(dialog);
		app->Drain();
	}
	void Watch() { log = new EVENT_LOG(*app); }
	void Press(const char *button)
	{
		app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, button));
		app->Drain();
	}
	void Type_Into(UI_WINDOW_OBJECT *field, const char *text) { ::Type_Into(*app, field, text); }
	KIT_TEST_APPLICATION *app = nullptr;
	RECORDING_MAIN *main = nullptr;
	WINDOW *dialog = nullptr;
	EVENT_LOG *log = nullptr;
};

// The texts of a list's items, in order.
inline std::vector<std::string> Items(UIW_ITEM_LIST *list)
{
	std::vector<std::string> texts;
	for (UI_WINDOW_OBJECT *item = list->First(); item; item = item->Next())
		texts.push_back(UIW_ITEM_LIST::Item_Text(item));
	return texts;
}
