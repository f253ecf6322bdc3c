/*
 * Runs the prompt that stays open while cells are picked on the map, and reports which other
 * slices they are copied to. Map selection events go to the module before the prompt looks at
 * them. OK and Cancel both end in Answer, which posts the close and then the result to the
 * module's owner window.
 */
#include "properties/copyprmt.h"

#include "core/dllist.h"
#include "core/numfmt.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "properties/copywin.h"
#include "properties/propbtn.h"
#include "shell/module.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

// The source slice is named by its user number: with 5 layers, index 0 reads "Layer # 5" and index
// 4 "Layer # 1", while column index 0 reads "Column # 1".
COPY_PROMPT::COPY_PROMPT(int left, int top, const char *first_line, int view, int count, int current,
	MODULE *module_)
	: MODULE_POPUP_WINDOW(left, top, 27, 13, WOF_NO_FLAGS, module_), current_index(current)
{
	// Layers and rows are numbered for the user from the top, columns from the first.
	int shown = view == 2 ? current + 1 : count - current;
	*this + new UIW_BORDER + new UIW_TITLE("Copy Window");
	*this + new LABEL_PROMPT(20, 5, first_line) + new LABEL_PROMPT(20, 15, "you want copied") +
		new LABEL_PROMPT(20, 27, Gv_Format("Copy cells from %s # %i", Slice_Word(view), shown).c_str()) +
		new LABEL_PROMPT(20, 37, "To:");
	slice_list = new UIW_VT_LIST(20, 48, 210, 50, nullptr, WNF_SELECT_MULTIPLE, WOF_BORDER | WOF_MINICELL);
	Add_Slice_Entries(slice_list, view, count, current);
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS tenths = WOF_MINICELL | WOF_JUSTIFY_CENTER;
	select_button = new HELP_BUTTON(20, 103, 70, "Select All", sends, tenths, nullptr, SELECT_ALL);
	select_button->Set_Tool_State(1); // shown released
	*this + slice_list + select_button +
		new HELP_BUTTON(95, 103, 65, "&OK", sends | BTF_DEFAULT_BUTTON, tenths, nullptr, OK_EVENT) +
		new HELP_BUTTON(165, 103, 65, "&Cancel", sends, tenths, nullptr, CANCEL_EVENT);
}

void COPY_PROMPT::Answer(EVENT_TYPE type, void *data)
{
	Post_Close();
	UI_WINDOW_OBJECT *owner = Ask(Module(), RET_OWNER_WINDOW);
	Post_Event(type, data, owner);
}

EVENT_TYPE COPY_PROMPT::Event(const UI_EVENT &event)
{
	if (Pass_Selection_Event(Module(), event))
		return event.type;
	switch (event.type)
	{
	case OK_EVENT:
	{
		// Allocated on the heap because the posted event outlives this call. With nothing selected
		// an empty list is still posted.
		DLLIST<int> *targets = new DLLIST<int>;
		Selected_Slices(slice_list, *targets);
		Answer(POPUP_APPLY, targets);
		return event.type;
	}
	case CANCEL_EVENT:
		Answer(POPUP_CANCELLED, nullptr);
		return event.type;
	case SELECT_ALL:
		Toggle_Select_All(slice_list, select_button, all_selected);
		return event.type;
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}
