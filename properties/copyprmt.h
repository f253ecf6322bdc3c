// The copy prompts: while the user picks the cells to copy on the map ("Click on the cells"
// one by one, or "Define regions" by polygon), the prompt lists the other slices of the
// view to copy them into; "Select All" ticks them all (and "Select None" none). OK closes it
// and posts 10103 with a new list of the chosen slice indexes, in list order (the receiver
// deletes it; the source is the slice the view shows); Cancel closes it and posts 10106.
// The map's selection events reach the module while the prompt is open.
#pragma once

#include "shell/module.h"
#include "widgets/basedlg.h"

class HELP_BUTTON;
class UIW_VT_LIST;

class COPY_PROMPT : public MODULE_POPUP_WINDOW
{
public:
	enum { SELECT_ALL = 11003 };

	// view: the model view's orientation; count: slices across the view; current: the
	// slice shown, which is not offered.
	COPY_PROMPT(int left, int top, const char *first_line, int view, int count, int current, MODULE *module);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "COPY_PROMPT"; }

	UIW_VT_LIST *Slice_List() const { return slice_list; }
	HELP_BUTTON *Select_Button() const { return select_button; }
	int All_Selected() const { return all_selected; }
	int Current_Index() const { return current_index; }

private:
	// Closes the prompt and tells the module.
	void Answer(EVENT_TYPE type, void *data);
	UIW_VT_LIST *slice_list;
	HELP_BUTTON *select_button;
	int all_selected = 0;
	int current_index;
};

class COPY_SINGLE_PROMPT : public COPY_PROMPT
{
public:
	COPY_SINGLE_PROMPT(int left, int top, int view, int count, int current, MODULE *module)
		: COPY_PROMPT(left, top, "Click on the cells", view, count, current, module)
	{
		helpContext = 31;
	}
	const char *ClassName() const override { return "COPY_SINGLE_PROMPT"; }
};

class COPY_POLYGON_PROMPT : public COPY_PROMPT
{
public:
	COPY_POLYGON_PROMPT(int left, int top, int view, int count, int current, MODULE *module)
		: COPY_PROMPT(left, top, "Define regions", view, count, current, module)
	{
		helpContext = 139;
	}
	const char *ClassName() const override { return "COPY_POLYGON_PROMPT"; }
};
