/*
 * Replaces the base module's tool buttons with a set that has a line tool, and keeps that button's
 * look in step with the tool in use. Set_Tool releases the button when another tool takes over.
 * Event lets the base class handle a choice of the line tool or a confirmed line first, then
 * presses the button.
 */
#include "properties/areal.h"

#include "core/cell.h"
#include "widgets/bcontrol.h"
#include "widgets/helpbtn.h"

AREAL_PROPERTY_EDIT_MODULE::AREAL_PROPERTY_EDIT_MODULE(UIW_WINDOW *owner_) : PROPERTY_EDIT_MODULE(owner_)
{
	for (MENU_BUTTON **button : {&assign_single, &assign_poly, &assign_window, &edit_single, &edit_property,
			 &copy_layer, &database, &copy_distrib})
	{
		// The new stack below has no entry for edit_single, so this leaves that pointer null
		// instead of dangling.
		delete *button;
		*button = nullptr;
	}
	Stack_Tools({{&assign_single, "Assign Single", ASSIGN_SINGLE}, {&assign_line, "Assign Line", ASSIGN_LINE},
		{&assign_poly, "Assign Polygon", ASSIGN_POLYGON}, {&assign_window, "Assign Window", ASSIGN_WINDOW},
		{&edit_property, "Edit Property", EDIT_PROPERTY}, {&copy_layer, "Copy Layer", COPY_LAYER},
		{&database, "Database", DATABASE}, {&copy_distrib, "Copy Distrib", COPY_DISTRIBUTION}});
}

AREAL_PROPERTY_EDIT_MODULE::~AREAL_PROPERTY_EDIT_MODULE()
{
	// Must run before assign_line is deleted, since Set_Tool releases that button when the line
	// tool is active.
	Set_Tool(0);
	Send_Tool(assign_line, 0);
	delete assign_line;
	assign_line = nullptr;
}

int AREAL_PROPERTY_EDIT_MODULE::Set_Tool(int code)
{
	if (code == tool)
		return 1;
	if (tool == ASSIGN_LINE && assign_line)
		assign_line->Release();
	return PROPERTY_EDIT_MODULE::Set_Tool(code);
}

EVENT_TYPE AREAL_PROPERTY_EDIT_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case ASSIGN_LINE:
	{
		EVENT_TYPE answer = PROPERTY_EDIT_MODULE::Event(event);
		if (assign_line)
			assign_line->Press();
		return answer;
	}
	case POPUP_APPLY:
	{
		if (tool != ASSIGN_LINE)
			break;
		// The cells of the line take the property first; then the selection starts afresh
		// with the line tool still chosen.
		EVENT_TYPE answer = PROPERTY_EDIT_MODULE::Event(event);
		EVENT_TYPE before = MOUSE_WAIT(eventManager);
		Start_Outline_Tool(ASSIGN_LINE, POLYLINE);
		cells.Clear();
		if (assign_line)
			assign_line->Press();
		MOUSE_PREVIOUS_STATE(eventManager, before);
		return answer;
	}
	default:
		break;
	}
	return PROPERTY_EDIT_MODULE::Event(event);
}
