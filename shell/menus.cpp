/*
 * Builds the main window's menu bar from constant tables, one table for each menu set. A set
 * number picks a table; its entries are read in order and turned into kit items, and the depth of
 * an entry decides whether the item hangs from the bar, from the last bar item or from the last
 * sub-item. Filling a bar destroys its former items, so on a shown bar the rebuild step has to
 * follow. A search by event number then lets callers get at single items, for instance to grey
 * them.
 */
#include "shell/menus.h"

#include "core/numfmt.h"
#include "kit/ui_msg.h"
#include "widgets/bcontrol.h"
#include "widgets/hlpmenu.h"

namespace {

const BTF_FLAGS SEND = BTF_SEND_MESSAGE;
const BTF_FLAGS KEEP = BTF_NO_TOGGLE; // "&Save" and "&Main Menu" of the module menus
const BTF_FLAGS SIZE = BTF_AUTO_SIZE; // printing and help items of the module menus
// Its depth of 1 puts the line in the sub-menu of the last bar item, so it can only follow a depth
// 0 entry.
const MENU_ENTRY SEPARATOR = {1, nullptr, 0, 0, 0};
// Each table needs this as its last entry: the tables carry no length, and the fill loop stops
// only at a negative depth.
const MENU_ENTRY END = {-1, nullptr, 0, 0, 0};

// "&Import" has event 0 and only opens its two depth 2 items. EXIT_ITEM also marks the place where
// the recent projects are added, so moving it moves them too.
const MENU_ENTRY MAIN_SET[] = {
	{0, "&File", 0, 10000, 0},
	{1, "&Open...", OPEN_ITEM, 10001, SEND},
	{1, "&New", NEW_ITEM, 10002, 0},
	{1, "Save &As", SAVE_AS_ITEM, 10307, 0},
	{1, "&Import", 0, 0, 0},
	{2, "&MODFLOW", 23005, 0, 0},
	{2, "&Levanto", 26000, 0, 0},
	SEPARATOR,
	{1, "&Print", PRINT_ITEM, 10004, 0},
	SEPARATOR,
	{1, "Print to &DXF file", PRINT_TO_DXF_ITEM, 10118, 0},
	SEPARATOR,
	{1, "e&Xit", EXIT_ITEM, 10005, 0},
	{0, "&Input", INPUT_ITEM, 10006, 0},
	{0, "&Run", RUN_ITEM, 10007, 0},
	{0, "&Output", OUTPUT_ITEM, 10008, 0},
	{0, "&Setup", 0, 10009, 0},
	{1, "&Numeric Engines", NUMERIC_ENGINES_ITEM, 10016, 0},
	{0, "&Help", 0, 10010, 0},
	{1, "&General Help", 1009, 10012, 0},
	{1, "&About Gravelon", ABOUT, 10011, 0},
	END,
};

// Several numbers here are also keys of MODE_EVENTS in modes.cpp, which turns 10092 into
// MODE_CONDUCTIVITY and 10071 into MODE_WELLS. Change such a number in both places, or the item no
// longer asks for its mode.
const MENU_ENTRY FLOW_INPUT_SET[] = {
	{0, "&File", 0, 10111, 0},
	{1, "&Save", SAVE_DATA, 10112, KEEP},
	SEPARATOR,
	{1, "&Print", PRINT_ITEM, 10118, SIZE},
	{1, "Print to &DXF file", PRINT_TO_DXF_ITEM, 10118, SIZE},
	SEPARATOR,
	{1, "&Main Menu", 10116, 10119, KEEP},
	{0, "&Grid", GRID_MODE, 10125, 0},
	{0, "&Wells", 10071, 10130, 0},
	{0, "&Properties", 0, 10135, 0},
	{1, "&Conductivity", 10092, 10136, SEND},
	{1, "&Storage", 10093, 10137, SEND},
	{0, "&Boundaries", 0, 10145, 0},
	{1, "&Constant Head", 10600, 10146, SEND},
	{1, "&Rivers", 10601, 10147, SEND},
	{1, "&G.H.B", 10602, 10148, SEND},
	{1, "&Drain", 10603, 10149, SEND},
	{1, "&Wall", 10607, 10150, SEND},
	{1, "Rec&harge", 10605, 10138, SEND},
	{1, "&Evapotranspiration", 10606, 10139, SEND},
	{0, "P&articles", 10608, 10155, 0},
	{0, "&Calibrate", 10500, 10157, 0},
	{0, "A&nnotate", 10501, 10158, 0},
	{0, "&ZBud", 10502, 10159, 0},
	{0, "&MT3D", TRANSPORT_INPUT, 16132, 0},
	{0, "&Help", 0, 10165, 0},
	{1, "&About Gravelon", ABOUT, 10167, SIZE},
	END,
};

// No sub-item here holds BTF_SEND_MESSAGE, so they all post through Post_Item_Event.
const MENU_ENTRY FLOW_RUN_SET[] = {
	{0, "&File", 0, 10505, 0},
	{1, "&Save", SAVE_DATA, 10506, 0},
	SEPARATOR,
	{1, "&Main Menu", 10116, 10508, 0},
	{0, "&Basic", 0, 10515, 0},
	{1, "&Time", 12088, 10516, 0},
	{1, "&Initial Heads", 12091, 10517, 0},
	{1, "&Run Type", 12099, 10518, 0},
	{0, "&Solver", 12100, 10525, 0},
	{0, "&Recharge", 12122, 10530, 0},
	{0, "&Layers", 12116, 10535, 0},
	{0, "B&CF", 0, 10540, 0},
	{1, "&Rewetting", 12117, 10541, 0},
	{1, "&Anisotropy", 12123, 10542, 0},
	{0, "&OC", 0, 10558, 0},
	{1, "&Output Control", 12119, 10559, 0},
	{1, "&List File Opts.", 12131, 10560, 0},
	{0, "&Pathlines", 0, 10557, 0},
	{1, "&Discharge Options", 14083, 16111, 0},
	{1, "&Reference time", 14086, 16114, 0},
	{0, "R&un", 12118, 10545, 0},
	{0, "&Translate", 10161, 10550, 0},
	{0, "&MT3D", MT3D_RUN_MENU, 16138, 0},
	{0, "&Help", 0, 10555, 0},
	{1, "&About Gravelon", ABOUT, 10556, 0},
	END,
};

// The view items carry events that MODE_EVENTS maps to results modes, such as 29463 to
// MODE_HEAD_DIFFERENCE_VIEW. The same numbers serve to find the item of the current view and grey
// it.
const MENU_ENTRY RESULTS_SET[] = {
	{0, "&File", 0, 10305, 0},
	{1, "&Save", SAVE_DATA, 10306, 0},
	SEPARATOR,
	{1, "&Print", PRINT_ITEM, 10309, 0},
	{1, "&Export ASCII", EXPORT_ASCII_ITEM, 10311, 0},
	SEPARATOR,
	{1, "Print to &DXF file", PRINT_TO_DXF_ITEM, 10118, 0},
	SEPARATOR,
	{1, "&Main Menu", MAIN_MENU, 10310, 0},
	{0, "&Contours", 0, 10350, 0},
	{1, "Head &Equipotentials", 12125, 10315, 0},
	{1, "Head &Difference", 29463, 10182, 0},
	{1, "Head &Flux", 29458, 10183, 0},
	{1, "&Drawdown", 12127, 10325, 0},
	{1, "E&levation", 29459, 16143, 0},
	{1, "&Net Recharge", 29462, 16150, 0},
	{1, "&Water Table", 29464, 16160, 0},
	{1, "MT3D &Concentration", MT3D_CONCENTRATION_ITEM, 16118, 0},
	{1, "RT3D &Concentration", RT3D_CONCENTRATION_ITEM, 16119, 0},
	{0, "&Velocities", 12126, 10320, 0},
	{0, "&Pathlines", 12128, 10330, 0},
	{0, "&Boundaries/Properties", BOUNDARY_PROPERTY_VIEW_ITEM, BOUNDARY_PROPERTY_VIEW_HINT, 0},
	{0, "&Zbud", 12130, 10340, 0},
	{0, "Cali&brate", 0, 16001, 0},
	{1, "&Heads", FLOW_CALIBRATION_ITEM, 16001, 0},
	{1, "&Concentrations", CONCENTRATION_CALIBRATION_ITEM, 16127, 0},
	{0, "&Annotate", 10503, 10158, 0},
	{0, "&Help", 0, 10375, 0},
	{1, "&About Gravelon", ABOUT, 10376, 0},
	END,
};

const MENU_ENTRY TRANSPORT_INPUT_SET[] = {
	{0, "&File", 0, 10111, 0},
	{1, "&Save", SAVE_DATA, 10112, KEEP},
	SEPARATOR,
	{1, "&Print", PRINT_ITEM, 10118, SIZE},
	SEPARATOR,
	{1, "Print to &DXF file", PRINT_TO_DXF_ITEM, 10118, SIZE},
	SEPARATOR,
	{1, "&Main Menu", 10116, 10119, KEEP},
	{0, "&Initial Conc.", TO_TRANSPORT_MODE, 10161, 0},
	{0, "&Boundaries", 0, 16141, 0},
	{1, "&Constant Conc.", 14123, 16133, SEND},
	{1, "&Recharge Conc.", 14124, 16134, SEND},
	{1, "&Evapotr. Conc.", 14125, 16135, SEND},
	{1, "&Point Source", 14126, 16136, SEND},
	{0, "&Calibrate", 14116, 16127, 0},
	{0, "&Dispersion", 31000, 10139, 0},
	{0, "C&hem. Reaction", 24055, 16116, 0},
	{0, "Fl&ow", FLOW_INPUT, 16137, 0},
	{0, "&Help", 0, 10165, 0},
	{1, "&About Gravelon", ABOUT, 10167, SIZE},
	END,
};

const MENU_ENTRY TRANSPORT_RUN_SET[] = {
	{0, "&File", 0, 10505, 0},
	{1, "&Save", SAVE_DATA, 10506, 0},
	SEPARATOR,
	{1, "&Main Menu", 10116, 10508, 0},
	{0, "&Advection", 24050, 16117, 0},
	{0, "&Output/Time steps", 14134, 16140, 0},
	{0, "&Initial concs.", 29465, 17824, 0},
	{0, "R&un", 12118, 10545, 0},
	{0, "&Translate", 10161, 10550, 0},
	{0, "F&low", FLOW_RUN_MENU, 16139, 0},
	{0, "&Help", 0, 10555, 0},
	{1, "&About Gravelon", ABOUT, 10556, 0},
	END,
};

// The test for a null text comes first: a separator has depth 1 and would otherwise be built as an
// ordinary sub-item without a text. The flags of a bar entry are not used.
UIW_POP_UP_ITEM *Make_Entry(const MENU_ENTRY &entry)
{
	if (!entry.text)
		return new UIW_POP_UP_ITEM();
	// Bar items post their event themselves; one with sub-items only opens them.
	if (entry.depth == 0)
		return new HELP_PULL_DOWN_ITEM(entry.text, 0, 0, entry.event, entry.hint);
	// The user function is null here because the flag already makes the item post its event.
	// "&Conductivity" takes this path, while "&Save" with KEEP goes on to Make_Menu_Item.
	if (entry.flags & BTF_SEND_MESSAGE)
		return new HELP_POP_UP_ITEM(entry.text, MNIF_NO_FLAGS, entry.flags, WOF_NO_FLAGS, nullptr, entry.event,
			entry.hint);
	return Make_Menu_Item(entry.text, entry.event, entry.hint, entry.flags);
}

} // namespace

// The result points into a constant table: it stays valid for the whole run and is not to be
// freed.
const MENU_ENTRY *Menu_Set_Entries(int set)
{
	switch (set)
	{
	case MENU_SET_MAIN:
		return MAIN_SET;
	case MENU_SET_FLOW_INPUT:
		return FLOW_INPUT_SET;
	case MENU_SET_FLOW_RUN:
		return FLOW_RUN_SET;
	case MENU_SET_RESULTS:
		return RESULTS_SET;
	case MENU_SET_TRANSPORT_INPUT:
		return TRANSPORT_INPUT_SET;
	case MENU_SET_TRANSPORT_RUN:
		return TRANSPORT_RUN_SET;
	// Reached by MENU_SET_NONE and also by 5, a number that no set uses.
	default:
		return nullptr;
	}
}

UIW_POP_UP_ITEM *Make_Menu_Item(const char *text, EVENT_TYPE event, UI_HELP_CONTEXT hint, BTF_FLAGS flags)
{
	return new HELP_POP_UP_ITEM(text, MNIF_NO_FLAGS, flags, WOF_NO_FLAGS, Post_Item_Event, event, hint);
}

// Pointers to the bar's former items, such as one kept from Find_Menu_Item, must not be used after
// this call.
void Fill_Menu_Bar(UIW_PULL_DOWN_MENU *bar, int set, const char *const *recent)
{
	const MENU_ENTRY *entries = Menu_Set_Entries(set);
	// Tested before Destroy, so a set without a table leaves the present items in place.
	if (!bar || !entries)
		return;
	bar->Destroy();
	// The parents for the entries that follow: "&File" becomes top, "&Import" becomes sub, and
	// "&MODFLOW" is then added to sub. Neither is tested for null, so a table must start at depth
	// 0, and a depth 2 entry needs a depth 1 entry before it under the same bar item.
	UIW_PULL_DOWN_ITEM *top = nullptr;
	UIW_POP_UP_ITEM *sub = nullptr;
	for (const MENU_ENTRY *entry = entries; entry->depth >= 0; ++entry)
	{
		UIW_POP_UP_ITEM *item = Make_Entry(*entry);
		if (entry->depth == 0)
		{
			// The cast holds because Make_Entry returns a pull-down item for depth 0 entries with
			// a text, and separators have depth 1.
			top = static_cast<UIW_PULL_DOWN_ITEM *>(item);
			sub = nullptr;
			bar->Add(top);
		}
		else if (entry->depth == 1)
		{
			sub = item;
			top->Add(item);
		}
		else
			sub->Add(item);
		// The recent projects close the main menu's "&File" sub-menu.
		if (set == MENU_SET_MAIN && entry->event == EXIT_ITEM && recent)
		{
			// Here top is still "&File", as "&Input" has not been read yet. The number shown
			// counts the filled slots, but the event keeps the slot: with slots 0 and 2 filled,
			// the items read 1 and 2 and post 30013 and 30015.
			int shown = 0;
			for (int slot = 0; slot < RECENT_FILE_COUNT; ++slot)
			{
				if (!recent[slot] || !recent[slot][0])
					continue;
				// Adds the separator once, before the first filled slot, and none if all slots are
				// empty. The increment also makes the shown numbers start at 1.
				if (shown++ == 0)
					top->Add(new UIW_POP_UP_ITEM());
				// A long path is shortened in its middle: the menu stays on the screen and shows
				// the project's name.
				std::string path = Kit_Fit_Path(recent[slot], Kit_Message_Width());
				// Without a context of its own the item shows the hint of "&File".
				top->Add(new HELP_POP_UP_ITEM(Gv_Format("&%i  %s", shown, path.c_str()).c_str(), MNIF_NO_FLAGS,
					BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr, FIRST_RECENT_FILE_EVENT + slot, NO_HELP_CONTEXT));
			}
		}
	}
}

void Recreate_Menu_Bar(UIW_PULL_DOWN_MENU *bar)
{
	if (!bar)
		return;
	// Goes down to depth 1 only; the items below "&Import" are sent nothing from here.
	for (UI_WINDOW_OBJECT *top = bar->First(); top; top = top->Next())
	{
		top->Event(UI_EVENT(S_INITIALIZE));
		UIW_POP_UP_MENU *menu = static_cast<UIW_POP_UP_ITEM *>(top)->Menu();
		for (UI_WINDOW_OBJECT *sub = menu ? menu->First() : nullptr; sub; sub = sub->Next())
			sub->Event(UI_EVENT(S_INITIALIZE));
	}
	bar->Event(UI_EVENT(S_INITIALIZE));
	// Items that take more or fewer rows of the bar than the last ones move the window's
	// client area.
	if (bar->parent && bar->Lay_Out(bar->trueRegion.Width(), 0) != bar->Rows())
		bar->parent->Event(UI_EVENT(S_CHANGED));
	// Sent whether or not the number of rows changed, since the items are new in either case.
	bar->Event(UI_EVENT(S_CHANGED));
	bar->Event(UI_EVENT(S_REDISPLAY));
}

// Searches depth first, testing an item before its sub-menu, and returns the first match. For
// 10093 in the flow input set it passes through the "&File" items, "&Grid" and "&Wells", then
// enters "&Properties" and stops at "&Storage".
static UIW_POP_UP_ITEM *Find_In(UIW_WINDOW *menu, EVENT_TYPE event)
{
	for (UI_WINDOW_OBJECT *object = menu ? menu->First() : nullptr; object; object = object->Next())
	{
		UIW_POP_UP_ITEM *item = static_cast<UIW_POP_UP_ITEM *>(object);
		// Event 0 never matches: it is shared by the items that only open a sub-menu and names
		// none of them.
		if (!item->Separator() && item->value == event && event != 0)
			return item;
		// An item without a sub-menu passes null, which ends the recursion with no match.
		if (UIW_POP_UP_ITEM *found = Find_In(item->Menu(), event))
			return found;
	}
	return nullptr;
}

// A null bar gives null. The item found is good only until the bar is filled again.
UIW_POP_UP_ITEM *Find_Menu_Item(UIW_PULL_DOWN_MENU *bar, EVENT_TYPE event)
{
	return Find_In(bar, event);
}
