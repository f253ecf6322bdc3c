// What the two zone modes of the transport model share (dispersivity, initial
// concentration): the property edit tools without "Copy Distrib" ("Assign Single", "Assign
// Polygon", "Assign Window", "Edit Single", "Edit Property", "Copy Layer", "Database") and
// one tool of the mode's own below them; the zone windows of the mode's kind (zonewin.h,
// zonedb.h) on the zone list the transport module answers; the default-value dialog while
// that list is empty.
#pragma once

#include "properties/propedit.h"
#include "properties/zonemod.h"
#include "widgets/events.h"

#include <initializer_list>

class ZONE_LAYER;
struct ZONE_VALUE_KIND;

// What every zone-painting mode of the transport model (the zone modes below and the
// constant concentrations, cc_mod.h) does with the module events they share.
template <class BASE> class TRANSPORT_ZONE_MODULE_OF : public ZONE_MODULE_OF<BASE>
{
protected:
	using ZONE_MODULE_OF<BASE>::ZONE_MODULE_OF;
	// Entering runs the navigation base first, so that the mode's help context is the last
	// word. It passes over the property module's Enter and Leave on purpose: a transport zone
	// mode offers its own tools, which Derived_Init adds and Remove_Tools takes off.
	void Enter(int mode) override
	{
		this->CELL_EDIT_MODULE::Enter(mode);
		this->Derived_Init();
	}
	// Leaving closes the mode's windows and takes its tools off before the base leaves.
	void Leave() override
	{
		this->Close_Windows();
		this->Remove_Tools();
		this->CELL_EDIT_MODULE::Leave();
	}
	// A property tool chosen ends the tool in use first. 1 when the event was one of those,
	// with the module's answer.
	int Shared_Event(const UI_EVENT &event, EVENT_TYPE &answer)
	{
		switch (event.type)
		{
		case PROPERTY_EDIT_MODULE::ASSIGN_SINGLE:
		case PROPERTY_EDIT_MODULE::ASSIGN_POLYGON:
		case PROPERTY_EDIT_MODULE::ASSIGN_WINDOW:
		case PROPERTY_EDIT_MODULE::EDIT_PROPERTY:
		case PROPERTY_EDIT_MODULE::EDIT_SINGLE:
		case PROPERTY_EDIT_MODULE::DATABASE:
			this->Set_Tool(0);
			answer = BASE::Event(event);
			return 1;
		default:
			return 0;
		}
	}
	// Entering: the mode's tools on the main window, property 1 current, the menus rebuilt.
	void Show_Tools(std::initializer_list<MENU_BUTTON *> tools)
	{
		this->current_property = 1;
		for (MENU_BUTTON *button : tools)
			this->Send_Tool(button, 1);
		this->Post(RESTORE_MENUS);
	}
};

class TRANSPORT_ZONE_EDIT_MODULE : public TRANSPORT_ZONE_MODULE_OF<PROPERTY_EDIT_MODULE>
{
public:
	~TRANSPORT_ZONE_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	int Zone(const CELL *cell) const override;
	void Set_Zone(CELL *cell, int zone) const override;
	// In plan, the cells of a column that follow one another and take the same colours are
	// painted as one rectangle (a window over a whole layer is hundreds of rectangles, not a
	// quarter of a million); zone 1 clears its cells one by one, grid lines and all.
	void Paint_Cells(DLLIST<CELL> *list, int zone) override;
	void Derived_Init() override;
	void Remove_Tools() override;
	// The current cell's zone becomes the current property, and its Edit Single window opens.
	UIW_WINDOW *Edit_Cell_Dialog(int left, int top) override;
	UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) override;

	// The zone list of the transport module (fetched on entering the mode).
	PROPERTY_LIST *Zone_List();
	MENU_BUTTON *Own_Button() const { return own_button; }
	// The default-value dialog while it is open.
	UIW_WINDOW *Default_Window() const;

protected:
	// `own`: the text, event and help of the mode's own tool; `helps`: the help contexts of
	// the seven shared tools in the order above (Copy Layer's may be none).
	TRANSPORT_ZONE_EDIT_MODULE(UIW_WINDOW *owner, ZONE_LAYER *layer, const ZONE_VALUE_KIND &kind,
		REQUEST<PROPERTY_LIST> list_request, const char *status, const char *own_text, EVENT_TYPE own_event,
		const UI_HELP_CONTEXT helps[8]);
	// The mode's texts, overlays and help as it is entered; the base has added the tools.
	virtual void Show_Mode() = 0;
	// The default-value dialog of an empty list; its OK marks the module modified, closing it
	// without OK changes nothing. Null when the list has zones or the dialog is open already.
	virtual UIW_WINDOW *Default_Dialog() = 0;
	void Open_Default();
	// The property windows of the kind by form (ZONE_VALUE_WINDOW::FORM).
	virtual UIW_WINDOW *Zone_Window(int form, int left, int top, CELL *cell) = 0;

	const ZONE_VALUE_KIND &kind;
	REQUEST<PROPERTY_LIST> list_request;
	const char *status;
	PROPERTY_LIST *zone_list = nullptr;
	MENU_BUTTON *own_button = nullptr;

private:
	UIW_WINDOW *default_window = nullptr;
	unsigned long default_serial = 0;
};
