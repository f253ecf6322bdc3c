// The recharge and evapotranspiration edit modules (modes 10 and 11): they paint recharge
// and evapotranspiration zones onto the cells of the top layer only (the user's layer 1),
// with the areal tools, and open the schedule property windows. A model without recharge
// (evapotranspiration) properties asks for the default schedule when the mode is entered.
#pragma once

#include "properties/areal.h"
#include "properties/zonemod.h"

class DEFAULT_SCHEDULE_WINDOW;

class TOP_LAYER_EDIT_MODULE : public ZONE_MODULE_OF<AREAL_PROPERTY_EDIT_MODULE>
{
public:
	// The eight warnings of a tool chosen anywhere but on the top layer in plan.
	struct TEXTS
	{
		const char *status;       // "Recharge rate edit module"
		const char *assign;       // "Can only assign recharge when viewing layer 1"
		const char *edit;         // "Can only edit recharge when viewing layer 1"
		const char *edit_rates;   // "Can only edit recharge rates when viewing layer 1"
		const char *distribution; // "Can only view the recharge distribution when viewing layer 1"
	};

	~TOP_LAYER_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Derived_Init() override;
	void Remove_Tools() override;
	UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) override;

	// The plan view shows the top layer.
	int Top_Layer_Shown() const;
	PROPERTY_LIST *Property_List() const { return property_list; }

protected:
	TOP_LAYER_EDIT_MODULE(UIW_WINDOW *owner, ZONE_LAYER *layer, REQUEST<PROPERTY_LIST> list_request, const TEXTS &texts,
		UI_HELP_CONTEXT help);
	// Entering runs the navigation base first, so that the module's help context is the
	// last word; leaving takes the tools off before the base leaves.
	void Enter(int mode) override;
	void Leave() override;
	// The default window of an empty property list.
	virtual DEFAULT_SCHEDULE_WINDOW *Default_Dialog() = 0;
	// Mouse events; the recharge module keeps the pointer to the drawing area.
	virtual EVENT_TYPE Mouse_Event(const UI_EVENT &event);
	// The tool's event goes on, or the warning shows.
	EVENT_TYPE Top_Layer_Tool(const UI_EVENT &event, const char *warning);

	PROPERTY_LIST *property_list = nullptr;
	REQUEST<PROPERTY_LIST> list_request;
	TEXTS texts;
	UI_HELP_CONTEXT help;
};

class RECHARGE_EDIT_MODULE : public TOP_LAYER_EDIT_MODULE
{
public:
	explicit RECHARGE_EDIT_MODULE(UIW_WINDOW *owner);
	int Zone(const CELL *cell) const override;
	void Set_Zone(CELL *cell, int zone) const override;
	UIW_WINDOW *Edit_Cell_Dialog(int left, int top) override;
	UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Database_Dialog() override;

protected:
	DEFAULT_SCHEDULE_WINDOW *Default_Dialog() override;
	// Off the drawing area the pointer shows the view state and the event stops there.
	EVENT_TYPE Mouse_Event(const UI_EVENT &event) override;
};

class ET_EDIT_MODULE : public TOP_LAYER_EDIT_MODULE
{
public:
	explicit ET_EDIT_MODULE(UIW_WINDOW *owner);
	int Zone(const CELL *cell) const override;
	void Set_Zone(CELL *cell, int zone) const override;
	UIW_WINDOW *Edit_Cell_Dialog(int left, int top) override;
	UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Database_Dialog() override;

protected:
	DEFAULT_SCHEDULE_WINDOW *Default_Dialog() override;
};

// The makers Install_Property_Services puts into the shell.
MODULE *Make_Recharge_Module(UIW_WINDOW *owner);
MODULE *Make_ET_Module(UIW_WINDOW *owner);
