#include "widgets/popchoice.h"

namespace {

// An item chosen (the kit has closed the menu already): its menu hands the code on.
EVENT_TYPE Choice_Chosen(UI_WINDOW_OBJECT *item, UI_EVENT &, EVENT_TYPE ccode)
{
	UI_WINDOW_OBJECT *menu = item ? item->parent : nullptr;
	if (POPUP_CHOICE_MENU *choices = dynamic_cast<POPUP_CHOICE_MENU *>(menu))
		return choices->Event(UI_EVENT(item->value));
	return ccode;
}

} // namespace

POPUP_CHOICE_MENU::POPUP_CHOICE_MENU(int left, int top, WNF_FLAGS wnFlags, WOF_FLAGS woFlags)
	: UIW_POP_UP_MENU(left, top, wnFlags, woFlags)
{
}

POPUP_CHOICE_MENU::~POPUP_CHOICE_MENU()
{
}

UIW_POP_UP_ITEM *POPUP_CHOICE_MENU::Add_Choice(const char *text, EVENT_TYPE code)
{
	UIW_POP_UP_ITEM *item = new UIW_POP_UP_ITEM(text, MNIF_NO_FLAGS, BTF_NO_3D, WOF_NO_FLAGS, Choice_Chosen, code);
	Add(item);
	return item;
}

UI_WINDOW_OBJECT *POPUP_CHOICE_MENU::Target() const
{
	return target && Alive(target, target_serial) ? target : nullptr;
}

void POPUP_CHOICE_MENU::Set_Target(UI_WINDOW_OBJECT *window)
{
	target = window;
	target_serial = window ? window->Serial() : 0;
}

EVENT_TYPE POPUP_CHOICE_MENU::Event(const UI_EVENT &event)
{
	// Kit input and the kit's own events (negative codes) are the kit menu's.
	if (event.type == E_MOUSE || event.type == E_MSWINDOWS || event.type == E_KEY || event.type == 18008 ||
		event.type <= 0)
		return UIW_POP_UP_MENU::Event(event);
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
	{
		if (!object->Inherited(ID_POP_UP_ITEM) || object->value != event.type)
			continue;
		if (eventManager)
			eventManager->Put(UI_EVENT(S_CLOSE_TEMPORARY));
		if (UI_WINDOW_OBJECT *window = Target())
			window->Event(UI_EVENT(event.type));
		else if (eventManager)
			eventManager->Put(UI_EVENT(event.type));
		return event.type;
	}
	return UIW_POP_UP_MENU::Event(event);
}
