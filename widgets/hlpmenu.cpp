#include "widgets/hlpmenu.h"

#include "widgets/helpbar.h"

// What menu items with a help context do before the kit's item: the hint on the pointer
// passing (1001, inside the item) or on being highlighted (-204), the topic on the help
// key. Answers 1 with `answer` set when it handled the event, 0 when the kit item is to.
static int Help_Item_Event(UIW_POP_UP_ITEM *item, const UI_EVENT &event, EVENT_TYPE &answer)
{
	EVENT_TYPE ccode = item->LogicalEvent(event);
	int pointerOver = ccode == L_VIEW && event.type == E_MOUSE && item->trueRegion.Overlap(event.position);
	if (pointerOver || event.type == S_CURRENT)
	{
		Show_Help_Text(Find_Help_Bar(item), item);
		if (!pointerOver)
			return 0;
		// The pointer over a menu is the plain arrow.
		if (UI_WINDOW_OBJECT::eventManager)
			UI_WINDOW_OBJECT::eventManager->DeviceState(E_MOUSE, DM_VIEW);
		answer = L_VIEW;
		return 1;
	}
	// Its menu closed (the command chosen or given up) or the highlight gone elsewhere: the
	// hint no longer says what is under way.
	if (event.type == S_NON_CURRENT)
	{
		Take_Back_Help_Text(item);
		return 0;
	}
	if (ccode == L_HELP)
	{
		// Without a context the key travels on to the window.
		answer = item->helpContext ? L_HELP : S_UNKNOWN;
		if (item->helpContext)
			Show_Help_Topic(item);
		return 1;
	}
	return 0;
}

HELP_POP_UP_ITEM::HELP_POP_UP_ITEM(const char *text, MNIF_FLAGS mniFlags, BTF_FLAGS btFlags, WOF_FLAGS woFlags,
	USER_FUNCTION userFunction, EVENT_TYPE value, UI_HELP_CONTEXT helpContext_)
	: UIW_POP_UP_ITEM(text, mniFlags, btFlags, woFlags, userFunction, value)
{
	helpContext = helpContext_;
}

EVENT_TYPE HELP_POP_UP_ITEM::Event(const UI_EVENT &event)
{
	EVENT_TYPE answer;
	if (Help_Item_Event(this, event, answer))
		return answer;
	return UIW_POP_UP_ITEM::Event(event);
}

HELP_PULL_DOWN_ITEM::HELP_PULL_DOWN_ITEM(const char *text, int, int, EVENT_TYPE value, UI_HELP_CONTEXT helpContext_)
	: UIW_PULL_DOWN_ITEM(text, WNF_NO_FLAGS, nullptr, value, BTF_NO_3D | BTF_SEND_MESSAGE)
{
	helpContext = helpContext_;
}

EVENT_TYPE HELP_PULL_DOWN_ITEM::Event(const UI_EVENT &event)
{
	EVENT_TYPE answer;
	if (Help_Item_Event(this, event, answer))
		return answer;
	return UIW_PULL_DOWN_ITEM::Event(event);
}

HELP_PULL_DOWN_MENU::HELP_PULL_DOWN_MENU(int indentation, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_,
	UI_HELP_CONTEXT helpContext_)
	: UIW_PULL_DOWN_MENU(indentation, woFlags_, woAdvancedFlags_)
{
	helpContext = helpContext_;
}

EVENT_TYPE HELP_PULL_DOWN_MENU::Event(const UI_EVENT &event)
{
	// Selections go to the window part, not to the kit bar's own handling.
	if (event.type >= L_SELECT && event.type <= L_END_SELECT)
		return UIW_WINDOW::Event(event);
	return UIW_PULL_DOWN_MENU::Event(event);
}
