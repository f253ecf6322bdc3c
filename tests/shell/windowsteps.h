// Steps of window tests that drive the main window's chains: a file chosen in the front file
// dialog, and the warnings shown (taken down as they are read).
#pragma once

#include "kit/kit_test.h"
#include "kit/ui_menu.h"
#include "widgets/bcontrol.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Chooses a menu item the way the user does: opens its menus and clicks it.
inline void Choose_Menu(KIT_TEST_APPLICATION *app, UI_WINDOW_OBJECT *menu_bar, const std::vector<const char *> &path)
{
	UI_WINDOW_OBJECT *menu = menu_bar;
	for (size_t step = 0; step < path.size(); ++step)
	{
		UI_WINDOW_OBJECT *item = KIT_TEST_APPLICATION::Find_Text(menu, path[step]);
		ASSERT_NE(item, nullptr) << path[step];
		// The last click may rebuild the menus (a new mode's set), and the item with them.
		menu = step + 1 < path.size() ? static_cast<UIW_POP_UP_ITEM *>(item)->Menu() : nullptr;
		app->Click(item);
		app->Drain();
	}
}

// Types a name into the front file dialog and presses its OK.
inline void Choose_File(KIT_TEST_APPLICATION *app, const std::string &name)
{
	FILE_SELECTION_DIALOG *dialog = static_cast<FILE_SELECTION_DIALOG *>(app->windowManager->First());
	ASSERT_TRUE(std::string(dialog->ClassName()).find("FILE_") == 0) << dialog->ClassName();
	dialog->Name_Field()->DataSet(name.c_str());
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app->Drain();
}

// The messages of the warning windows shown, whole, front first; they are closed.
inline std::vector<std::string> Take_Warnings(KIT_TEST_APPLICATION *app)
{
	std::vector<std::string> messages;
	std::vector<UIW_WINDOW *> shown;
	for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
		if (std::string(object->ClassName()) == "WARNING_WINDOW")
			shown.push_back(static_cast<UIW_WINDOW *>(object));
	for (UIW_WINDOW *warning : shown)
	{
		messages.push_back(static_cast<LAYOUT_DIALOG *>(warning)->Warning());
		app->windowManager->Close(warning);
	}
	return messages;
}

// The messages of the warning windows shown (one-line ones too unless wrapped_only), front
// first, the lines of a wrapped one joined with one blank (none after a path broken at its
// '/'); they are closed.
inline std::vector<std::string> Take_Warning_Texts(KIT_TEST_APPLICATION *app, bool wrapped_only)
{
	std::vector<std::string> messages;
	std::vector<UIW_WINDOW *> shown;
	for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
	{
		std::string name = object->ClassName();
		if (name == "WRAPPED_WARNING_WINDOW" || (!wrapped_only && name == "WARNING_WINDOW"))
			shown.push_back(static_cast<UIW_WINDOW *>(object));
	}
	for (UIW_WINDOW *warning : shown)
	{
		std::vector<std::string> lines = KIT_TEST_APPLICATION::Texts(warning);
		std::string message;
		for (size_t i = 1; i < lines.size() && lines[i] != "&OK"; ++i)
		{
			std::string text = lines[i];
			text.erase(0, text.find_first_not_of(' '));
			text.erase(text.find_last_not_of(' ') + 1);
			if (!text.empty())
				message += (message.empty() || message.back() == '/' ? "" : " ") + text;
		}
		messages.push_back(message);
		app->windowManager->Close(warning);
	}
	app->Drain();
	return messages;
}

inline std::vector<std::string> Take_Wrapped_Warnings(KIT_TEST_APPLICATION *app)
{
	return Take_Warning_Texts(app, true);
}

inline std::vector<std::string> Take_All_Warnings(KIT_TEST_APPLICATION *app)
{
	return Take_Warning_Texts(app, false);
}

// Types the value into the field and leaves it with the tab key.
inline void Type_Value(KIT_TEST_APPLICATION *app, UI_WINDOW_OBJECT *field, double value)
{
	app->Focus(field);
	app->Drain();
	char text[40];
	std::snprintf(text, sizeof text, "%.15g", value);
	app->Type(text);
	app->Key(KIT_KEY_TAB);
	app->Drain();
}

// Clicks the object of the window that shows the text.
inline void Press_Text(KIT_TEST_APPLICATION *app, UIW_WINDOW *window, const char *text)
{
	UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(window, text);
	ASSERT_NE(object, nullptr) << text;
	app->Click(object);
	app->Drain();
}

// The window's close box, as the window manager reports it.
inline void Close_Box(KIT_TEST_APPLICATION *app, UIW_WINDOW *window)
{
	UI_EVENT close(E_MSWINDOWS);
	close.message.hwnd = window->Own_Native();
	close.message.message = WM_CLOSE;
	close.Set_Target(window);
	app->eventManager->Put(close);
	app->Drain();
}
