// BND_POST_MODULE: the boundary and property view of the results (mode 20). Its buttons
// switch the boundary-condition overlays (constant heads, rivers, general heads, drains,
// walls) and the property overlays (conductivity, storage, recharge, evapotranspiration)
// on and off over the result drawing through two pop-up menus, open the Cell Inspector,
// and it writes the conductivity, storage, recharge or evapotranspiration of the cells to
// a text file on the main menu's export items. No menu item enters mode 20: the results
// mode switches to it on SWITCH_MODE 20.
#pragma once

#include "results/c_inspct.h"
#include "shell/celledit.h"
#include "shell/prop_mod.h"
#include "widgets/mwevents.h"

#include <cstdio>
#include <memory>

class UIW_POP_UP_ITEM;
class UIW_POP_UP_MENU;

// The export kinds the main menu's export items hand on are the main window's
// (EXPORT_EVAPOTRANSPIRATION to EXPORT_CONDUCTIVITY, widgets/mwevents.h).

// One line per cell: its centre "%15.7g %15.7g %15.7g ", then the values of its zone (the
// zone at the 1-based position of the cell's zone number in the list), written by the zone
// record itself. Conductivity and storage: every cell, layer by layer from the top, rows
// from the last, columns from the first. Recharge and evapotranspiration: the cells of
// the top layer (the writers take the zones from there), in the same order, with the
// period in force at time t (the zone's last when none is) scaled by the zone's
// multiplier as the engine gets it. A cell whose zone is not in the list writes nothing.
// Answers the number of lines, or -1 when the file did not take them.
int Write_Property_Export(FILE *file, MODEL_DOMAIN *domain, PROPERTY_LIST *zones, int kind, double t);

class BND_POST_MODULE : public CELL_EDIT_MODULE
{
public:
	enum
	{
		BOUNDARIES = 31111,
		PROPERTIES = 31112,
		INSPECT_CELL = 23500,
		BOUNDARY_ITEMS = 5,
		PROPERTY_ITEMS = 4,
		HELP_CONTEXT = 120
	};
	// The overlay switches, by event.
	struct SWITCH
	{
		EVENT_TYPE event;
		const char *label;
		UI_HELP_CONTEXT help;
		const char *on, *off;
		const char *overlay;
		int release_tool;
	};
	static const SWITCH BOUNDARY_SWITCHES[BOUNDARY_ITEMS];
	static const SWITCH PROPERTY_SWITCHES[PROPERTY_ITEMS];

	explicit BND_POST_MODULE(UIW_WINDOW *owner);
	~BND_POST_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// Every request goes to the owner (the inspector's ones too).
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	MENU_BUTTON *Boundaries_Button() const { return boundaries_button; }
	MENU_BUTTON *Properties_Button() const { return properties_button; }
	MENU_BUTTON *Inspect_Button() const { return inspect_button; }
	// The menu opened last (null before the first) and its items.
	UIW_POP_UP_MENU *Menu() const { return menu.get(); }
	UIW_POP_UP_ITEM *Boundary_Item(int i) const { return boundary_items[i]; }
	UIW_POP_UP_ITEM *Property_Item(int i) const { return property_items[i]; }
	// The open cell inspector, or null once it has closed.
	CELL_INSPECTOR *Inspector() const;

protected:
	// The view's buttons, its menus restored and its help; leaving closes its menu and the
	// inspector with the buttons.
	void Enter(int mode) override;
	void Leave() override;

private:
	void Open_Menu(MENU_BUTTON *button, const SWITCH *switches, int count, UIW_POP_UP_ITEM **items);
	void Switch_Overlay(const SWITCH &entry);
	void Open_Inspector();
	void Close_Inspector();
	void Export(int kind);
	void Warn(const char *text);

	MENU_BUTTON *boundaries_button = nullptr;
	MENU_BUTTON *properties_button = nullptr;
	UIW_POP_UP_ITEM *boundary_items[BOUNDARY_ITEMS] = {};
	UIW_POP_UP_ITEM *property_items[PROPERTY_ITEMS] = {};
	MENU_BUTTON *inspect_button = nullptr;
	std::unique_ptr<UIW_POP_UP_MENU> menu;
	CELL_INSPECTOR_LINK inspector;
};

// The mode 20 maker and the results-mode drawing of the conductivity and storage overlays.
void Install_Boundary_Property_View();
