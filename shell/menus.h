// The main window's menu sets as tables: each entry's text, the event it posts when chosen
// and the hint it shows. The main window fills its menu bar from one set at a time.
#pragma once

#include "kit/ui_menu.h"
#include "widgets/mwevents.h"

// Menu sets (the menu-set number of the main window; 0 builds nothing).
enum
{
	MENU_SET_NONE = 0,
	MENU_SET_MAIN = 1,
	MENU_SET_FLOW_INPUT = 2,
	MENU_SET_FLOW_RUN = 3,
	MENU_SET_RESULTS = 4,
	MENU_SET_TRANSPORT_INPUT = 6,
	MENU_SET_TRANSPORT_RUN = 7
};

// One item of a set. Depth 0 is the bar, 1 a sub-item of the last bar item, 2 a sub-item of
// the last sub-item. Event 0 on the bar only opens the sub-items. A sub-item posts its event
// itself when its flags hold BTF_SEND_MESSAGE, else through the menu user function. A null
// text is a separator.
struct MENU_ENTRY
{
	int depth;
	const char *text;
	EVENT_TYPE event;
	UI_HELP_CONTEXT hint;
	BTF_FLAGS flags;
};

// The entries of a set, ended by an entry of depth -1; null for an unknown set.
const MENU_ENTRY *Menu_Set_Entries(int set);

const int RECENT_FILE_COUNT = 4;
// The recent-file items of the "&File" menu post 30013 for the first entry to 30016 for
// the fourth, whatever number they show.
const EVENT_TYPE FIRST_RECENT_FILE_EVENT = RECENT_FIRST;

// Events of the items the main window keeps hold of.
enum
{
	EXPORT_ASCII_ITEM = 14051,
	MT3D_CONCENTRATION_ITEM = 14114,
	RT3D_CONCENTRATION_ITEM = 27657,
	FLOW_CALIBRATION_ITEM = 12129,          // results mode 22
	CONCENTRATION_CALIBRATION_ITEM = 14115  // results mode 24
};

// The results menu's item of the boundary and property view (mode 20), and its hint.
const EVENT_TYPE BOUNDARY_PROPERTY_VIEW_ITEM = 12124;
const UI_HELP_CONTEXT BOUNDARY_PROPERTY_VIEW_HINT = 10336;

// Replaces the bar's items with those of a set. The main menu lists after its "&File" items
// the recent files that are not empty (recent may be null).
void Fill_Menu_Bar(UIW_PULL_DOWN_MENU *bar, int set, const char *const *recent = nullptr);

// Makes the kit build the bar's items anew (after Fill_Menu_Bar on a shown bar).
void Recreate_Menu_Bar(UIW_PULL_DOWN_MENU *bar);

// The item (at any depth) that posts an event; null when none does.
UIW_POP_UP_ITEM *Find_Menu_Item(UIW_PULL_DOWN_MENU *bar, EVENT_TYPE event);

// A sub-item that posts its event through the menu user function (Post_Item_Event).
UIW_POP_UP_ITEM *Make_Menu_Item(const char *text, EVENT_TYPE event, UI_HELP_CONTEXT hint, BTF_FLAGS flags = 0);
