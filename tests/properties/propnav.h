// The fixture of the property module tests on the real main window: the grid navigator's
// fixture with the property services installed for the test (and taken out after it).
#pragma once

#include "navtest.h"
#include "proptest.h"

#include "properties/install.h"
#include "shell/prop_mod.h"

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
	// Types a text into a field and leaves it for another.
	void Enter(UI_WINDOW_OBJECT *field, const char *text, UI_WINDOW_OBJECT *next)
	{
		Enter_Field(app, field, text, next);
	}
};
