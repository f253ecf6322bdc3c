// The fixture of the property module tests on the real main window: the grid navigator's
// fixture with the property services installed for the test (and taken out after it).
#pragma once

#include "navtest.h"
#include "proptest.h"

#include "properties/install.h"
#include "shell/prop_mod.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class PropertyNavTest : public NavTest
{
protected:
	void SetUp() override
	{
		NavTest::SetUp();
		if (IsSkipped())
			return;
		Install_Property_Services();
	}
	void TearDown() override
	{
		for (int table = 0; table < PROPERTY_TABLES; ++table)
			Set_Property_Reader(table, nullptr);
		NavTest::TearDown();
	}
	UIW_WINDOW *Front() const { return app->windowManager->First(); }
	void Close_Front()
	{
		delete app->windowManager->Subtract(Front());
		app->Drain();
	}
	// The tool buttons in the side menu from the top down.
	std::vector<std::string> Tools() const
	{
		std::vector<std::pair<int, std::string>> found;
		for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
			if (std::string(child->ClassName()) == "MENU_BUTTON" && child->relative.left == app->display->cellWidth &&
				child->relative.top >= 32 * app->display->cellHeight / 10)
				found.push_back({child->relative.top, static_cast<UIW_BUTTON *>(child)->DataGet()});
		std::sort(found.begin(), found.end());
		std::vector<std::string> texts;
		for (auto &entry : found)
			texts.push_back(entry.second);
		return texts;
	}
	// Types a text into a field and leaves it for another.
	void Enter(UI_WINDOW_OBJECT *field, const char *text, UI_WINDOW_OBJECT *next)
	{
		Enter_Field(app, field, text, next);
	}
};
