/*
 * Builds the copy dialog and the slice list helpers that the copy prompts also use. Each list
 * entry carries its slice index plus 1 as its value, so the selection can be turned back into
 * indexes whatever number the user sees. The dialog's flags choose between all numbers and a
 * single one, and OK gathers the choice into a request posted to the receiver.
 */
#include "properties/copywin.h"

#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "widgets/helpbtn.h"

#include <cctype>
#include <cstdio>
#include <string>

// A view outside 0 to 2 falls back to "Layer".
const char *Slice_Word(int view)
{
	static const char *const words[] = {"Layer", "Row", "Column"};
	return view >= 0 && view <= 2 ? words[view] : words[0];
}

// Counts i down while n counts up, so labels rise from 1 in every view. With 4 layers and source
// index 3, the first pass has value 4 and is skipped; the entries are then "Layer 2" with value 3,
// "Layer 3" with value 2 and "Layer 4" with value 1.
void Add_Slice_Entries(UIW_VT_LIST *list, int view, int count, int source)
{
	char text[40];
	for (int i = count; i >= 1; --i)
	{
		int n = count + 1 - i;
		// Layers and rows are numbered for the user from the top, against their indexes;
		// columns by their index.
		int value = view == 2 ? n : i;
		if (value == source + 1)
			continue;
		std::snprintf(text, sizeof text, "%s %i", Slice_Word(view), n);
		list->Add(new HELP_BUTTON(0, 0, 20, text, BTF_NO_3D, WOF_NO_FLAGS, nullptr, value));
	}
}

void Selected_Slices(UIW_VT_LIST *list, DLLIST<int> &targets)
{
	for (UI_WINDOW_OBJECT *entry = list->First(); entry; entry = entry->Next())
		if (entry->woStatus & WOS_SELECTED)
			targets.Add(new int(entry->value - 1));
}

// The flag follows presses of the button, not ticks made by hand: the first press selects
// everything, even if the user had already ticked each entry.
void Toggle_Select_All(UIW_VT_LIST *list, HELP_BUTTON *button, int &flag)
{
	flag = !flag;
	if (flag)
		button->Press();
	else
		button->Release();
	for (UI_WINDOW_OBJECT *entry = list->First(); entry; entry = entry->Next())
		if (flag)
			entry->woStatus |= WOS_SELECTED;
		else
			entry->woStatus &= ~WOS_SELECTED;
	button->DataSet(flag ? "Select None" : "Select All");
	list->Native_Refresh();
}

COPY_WINDOW::COPY_WINDOW(int left, int top, int view, int count, int source_, int maximum, int kind)
	: BASE_DIALOG(left, top, 27, 14, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), source(source_)
{
	// These three tables are indexed by kind, so their order must match PROPERTIES, CODES, ZONES.
	// Codes alone may be 0: a maximum of 5 gives the range "0..5".
	static const char *const all_texts[] = {"Copy all Properties", "Copy all codes", "Copy all zones"};
	static const char *const only_texts[] = {"Copy only property #", "Copy only code #", "Copy only zone #"};
	static const char *const ranges[] = {"1..%i", "0..%i", "1..%i"};
	if (kind < PROPERTIES || kind > ZONES)
		kind = PROPERTIES;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Copy Window");

	std::string word = Slice_Word(view);
	word[0] = (char)std::tolower((unsigned char)word[0]);
	char text[80];
	std::snprintf(text, sizeof text, "Copy from %s %i", word.c_str(), view == 2 ? source + 1 : count - source);
	*this + new LABEL_PROMPT(20, 7, text) + new LABEL_PROMPT(20, 30, "To");

	slice_list = new UIW_VT_LIST(20, 43, 210, 50, nullptr, WNF_SELECT_MULTIPLE, WOF_BORDER | WOF_MINICELL);
	Add_Slice_Entries(slice_list, view, count, source);
	*this + slice_list;

	// The box starts unticked and the "only" label in colour 0, matching all_flag = 0;
	// Show_All_Mode keeps them in step afterwards.
	all_box = new HELP_BUTTON(20, 97, 20, "", BTF_CHECK_BOX | BTF_SEND_MESSAGE, WOF_MINICELL, nullptr, ALL_CHECKED);
	all_label = new LABEL_PROMPT(45, 99, all_texts[kind], 7);
	only_label = new LABEL_PROMPT(10, 112, only_texts[kind], 0);
	char range[32];
	std::snprintf(range, sizeof range, ranges[kind], maximum);
	int one = 1;
	number_field = new INTEGER_FIELD(195, 110, 6, &one, range, NMF_NO_FLAGS,
		WOF_AUTO_CLEAR | WOF_MINICELL | WOF_BORDER);
	select_button = new HELP_BUTTON(20, 124, 100, "Select All", BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, SELECT_ALL);
	select_button->Set_Tool_State(1); // shown released
	*this + all_box + all_label + only_label + number_field + select_button +
		new HELP_BUTTON(128, 124, 60, "&Ok", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
			WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(195, 124, 60, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_MINICELL | WOF_JUSTIFY_CENTER,
			nullptr, CANCEL_EVENT);

	// Centred, then moved to the screen's left edge, away from the model view.
	if (windowManager)
	{
		windowManager->Center(this);
		// The width is read before the left edge moves, so the window keeps its size: a width of
		// 200 gives edges 0 and 199.
		int width = relative.Width();
		relative.left = 0;
		relative.right = width - 1;
	}
}

// Brings the check box, label colours and number field into line with all_flag. Call it after each
// change of the flag.
void COPY_WINDOW::Show_All_Mode()
{
	if (all_flag)
		all_box->woStatus |= WOS_SELECTED;
	else
		all_box->woStatus &= ~WOS_SELECTED;
	all_box->Native_Update();
	only_label->Set_Colour(all_flag ? 7 : 0);
	all_label->Set_Colour(all_flag ? 0 : 7);
	// Copying everything leaves the one number nothing to say.
	if (all_flag)
	{
		number_field->woFlags |= WOF_NON_SELECTABLE;
		number_field->woFlags &= ~WOF_BORDER;
	}
	else
	{
		number_field->woFlags &= ~WOF_NON_SELECTABLE;
		number_field->woFlags |= WOF_BORDER;
	}
	number_field->Information(I_CHANGED_FLAGS, nullptr);
	for (UI_WINDOW_OBJECT *object : {(UI_WINDOW_OBJECT *)only_label, (UI_WINDOW_OBJECT *)all_label,
			 (UI_WINDOW_OBJECT *)number_field, (UI_WINDOW_OBJECT *)all_box})
		object->Redisplay();
}

EVENT_TYPE COPY_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case ALL_CHECKED:
		// The box's own state is not read: the flag is flipped and then written back to the box.
		all_flag = !all_flag;
		Show_All_Mode();
		return event.type;
	case SELECT_ALL:
		Toggle_Select_All(slice_list, select_button, select_all);
		return event.type;
	case OK_EVENT:
	{
		Post_Close();
		COPY_REQUEST *request = new COPY_REQUEST;
		request->source = source;
		// -1 stands for every number because 0 is a code that can be copied alone.
		request->only = all_flag ? -1 : number_field->Get_Value();
		Selected_Slices(slice_list, request->targets);
		Post_Event(COPY_APPLY, request);
		return event.type;
	}
	// Cancel has no case here and goes to the base dialog, so no request is made.
	default:
		return BASE_DIALOG::Event(event);
	}
}
