// "Edit S Property" and "Assign S Property": the conductivity record windows with the four
// storage values in place of the three conductivities (Ss, Sy, effective and total
// porosity). Ss takes 0 to 1e+25; Sy and the porosities take the check the module gives
// (values greater than 0 and less than 1). A blank total porosity takes the effective one;
// OK is refused while the effective porosity is greater than the total.
#pragma once

#include "properties/kprp_win.h"

class EDIT_S_PROPERTY_WINDOW : public EDIT_K_PROPERTY_WINDOW
{
public:
	EDIT_S_PROPERTY_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number,
		USER_FUNCTION fraction_check);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Store_Record() override;
	const char *ClassName() const override { return "EDIT_S_PROPERTY_WINDOW"; }
};

class ASSIGN_S_PROPERTY_WINDOW : public ASSIGN_K_PROPERTY_WINDOW
{
public:
	ASSIGN_S_PROPERTY_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, PROPERTY_LIST *list, int number,
		USER_FUNCTION fraction_check);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Store_Record() override;
	const char *ClassName() const override { return "ASSIGN_S_PROPERTY_WINDOW"; }
};

// The value fields of the storage windows and their labels under the module's units.
std::vector<VALUE_FIELD_LAYOUT> S_Layout(USER_FUNCTION fraction_check);
std::vector<std::string> S_Labels(MODULE *module);
