#include "properties/areal.h"

#include "widgets/bcontrol.h"
#include "widgets/helpbtn.h"

AREAL_PROPERTY_EDIT_MODULE::AREAL_PROPERTY_EDIT_MODULE(UIW_WINDOW *owner_) : PROPERTY_EDIT_MODULE(owner_)
{
	for (MENU_BUTTON **button : {&assign_single, &assign_poly, &assign_window, &edit_single, &edit_property,
			 &copy_layer, &database, &copy_distrib})
	{
		delete *button;
		*button = nullptr;
	}
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	assign_single = new MENU_BUTTON(10, 32, 140, "Assign Single", sends, tenths, nullptr, ASSIGN_SINGLE);
	assign_line = new MENU_BUTTON(10, 38, 140, "Assign Line", sends, tenths, nullptr, ASSIGN_LINE);
	assign_poly = new MENU_BUTTON(10, 44, 140, "Assign Polygon", sends, tenths, nullptr, ASSIGN_POLYGON);
	assign_window = new MENU_BUTTON(10, 50, 140, "Assign Window", sends, tenths, nullptr, ASSIGN_WINDOW);
	edit_property = new MENU_BUTTON(10, 56, 140, "Edit Property", sends, tenths, nullptr, EDIT_PROPERTY);
	copy_layer = new MENU_BUTTON(10, 62, 140, "Copy Layer", sends, tenths, nullptr, COPY_LAYER);
	database = new MENU_BUTTON(10, 68, 140, "Database", sends, tenths, nullptr, DATABASE);
	copy_distrib = new MENU_BUTTON(10, 74, 140, "Copy Distrib", sends, tenths, nullptr, COPY_DISTRIBUTION);
}

AREAL_PROPERTY_EDIT_MODULE::~AREAL_PROPERTY_EDIT_MODULE()
{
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
	case APPLY:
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
