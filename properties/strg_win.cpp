/*
 * Adapts the conductivity record windows to storage values by giving them another field layout and
 * other labels. Both windows follow the same path: Event checks the two porosities before an OK
 * reaches the base class, and Store_Record lets the base store the fields before a blank total
 * porosity is filled in. The helpers find the porosity fields by their place in the layout.
 */
#include "properties/strg_win.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "properties/kprp_dlg.h"
#include "properties/propdef.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace {

const int WIDTH = 257, HEIGHT = 74, BUTTONS_TOP = 50;
// Indexes into the S_Layout list, counted from 0 after Ss and Sy; a change of order there must be
// made here and in S_Labels too.
const int EFFECTIVE = 2, TOTAL = 3;

// A blank total porosity takes the effective one, as a record read from a line without it.
void Total_From_Effective(K_PROPERTY_WINDOW *window)
{
	STORAGE_PROPERTY *record = dynamic_cast<STORAGE_PROPERTY *>(window->Current_Record());
	if (record && !Field_Answered(window->Value_Field(TOTAL)) && Field_Answered(window->Value_Field(EFFECTIVE)))
		record->Set_Total_Porosity(record->Effective_Porosity());
}

int Porosities_Ready(K_PROPERTY_WINDOW *window, const UI_EVENT &event)
{
	// Only OK is checked; the arrows and other events pass even while the porosities are out of
	// order.
	return event.type != K_PROPERTY_WINDOW::OK_EVENT ||
		Porosities_In_Order(window->Value_Field(EFFECTIVE), window->Value_Field(TOTAL));
}

} // namespace

std::vector<VALUE_FIELD_LAYOUT> S_Layout(USER_FUNCTION fraction_check)
{
	// Sy is always taken, a blank one as 0.
	return {{Value_Range_Check, nullptr, 96, 11, SPECIFIC_STORAGE_RANGE, 1},
		{fraction_check, nullptr, 96, 21, FRACTION_RANGE, 0}, {fraction_check, nullptr, 136, 31, FRACTION_RANGE, 1},
		{fraction_check, nullptr, 136, 41, FRACTION_RANGE, 1}};
}

std::vector<std::string> S_Labels(MODULE *module)
{
	// Without units the label reads "Ss [1/]:".
	MODEL_UNITS *units = Ask(module, RET_MODEL_UNITS);
	return {Gv_Format("Ss [1/%s]:", units ? units->Length_Name(-1) : ""), "Sy [ - ]:", "Eff.Por [ - ]:",
		"Tot.Por [ - ]:"};
}

EDIT_S_PROPERTY_WINDOW::EDIT_S_PROPERTY_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module_,
	PROPERTY_LIST *list, int number, USER_FUNCTION fraction_check)
	: EDIT_K_PROPERTY_WINDOW(left, top, WIDTH, HEIGHT, flags, module_, list, number, S_Layout(fraction_check),
		  BUTTONS_TOP)
{
	Add_Texts("Edit S Property", S_Labels(module_), 46);
}

void EDIT_S_PROPERTY_WINDOW::Store_Record()
{
	// The base goes first: the effective porosity copied next is read from the record, not from
	// the field.
	EDIT_K_PROPERTY_WINDOW::Store_Record();
	Total_From_Effective(this);
}

EVENT_TYPE EDIT_S_PROPERTY_WINDOW::Event(const UI_EVENT &event)
{
	// Returning here keeps OK from the base class, so nothing is committed.
	if (!Porosities_Ready(this, event))
		return event.type;
	return EDIT_K_PROPERTY_WINDOW::Event(event);
}

ASSIGN_S_PROPERTY_WINDOW::ASSIGN_S_PROPERTY_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module_,
	PROPERTY_LIST *list, int number, USER_FUNCTION fraction_check)
	: ASSIGN_K_PROPERTY_WINDOW(left, top, WIDTH, HEIGHT, flags, module_, list, number, S_Layout(fraction_check),
		  BUTTONS_TOP)
{
	Add_Texts("Assign S Property", S_Labels(module_), 47);
}

void ASSIGN_S_PROPERTY_WINDOW::Store_Record()
{
	ASSIGN_K_PROPERTY_WINDOW::Store_Record();
	Total_From_Effective(this);
}

EVENT_TYPE ASSIGN_S_PROPERTY_WINDOW::Event(const UI_EVENT &event)
{
	if (!Porosities_Ready(this, event))
		return event.type;
	return ASSIGN_K_PROPERTY_WINDOW::Event(event);
}
