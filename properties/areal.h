// AREAL_PROPERTY_EDIT_MODULE: the property edit module base of the modules that give cells
// an areal property (recharge, evapotranspiration, constant concentration). Its tool set
// adds "Assign Line" and drops "Edit Single"; after a line's property is confirmed the user
// can pick the next line at once.
#pragma once

#include "properties/propedit.h"

class AREAL_PROPERTY_EDIT_MODULE : public PROPERTY_EDIT_MODULE
{
public:
	explicit AREAL_PROPERTY_EDIT_MODULE(UIW_WINDOW *owner);
	~AREAL_PROPERTY_EDIT_MODULE() override;
	// The Assign Line button shows released when the line tool ends.
	int Set_Tool(int code) override;
	// A confirmed line assignment (10103) leaves the line tool ready for the next line.
	EVENT_TYPE Event(const UI_EVENT &event) override;

	MENU_BUTTON *Assign_Line_Button() const { return assign_line; }

protected:
	MENU_BUTTON *assign_line = nullptr;
};
