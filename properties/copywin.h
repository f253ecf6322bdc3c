// The "Copy Window" behind every Copy Layer (Copy Row, Copy Column) tool: from which slice
// of the model zone numbers are copied, into which other slices, and whether all numbers or
// only one. It only collects the choice: OK closes it and posts 10113 with a COPY_REQUEST
// (the receiver deletes it); the module does the copying.
#pragma once

#include "core/dllist.h"
#include "widgets/basedlg.h"

class HELP_BUTTON;
class INTEGER_FIELD;
class LABEL_PROMPT;
class UIW_VT_LIST;

const EVENT_TYPE COPY_APPLY = 10113;

struct COPY_REQUEST
{
	COPY_REQUEST() { targets.owns = 1; }
	int source = 0; // slice index
	int only = -1;  // the one number copied; -1: every number
	DLLIST<int> targets; // slice indexes in the order of the list
};

// The slice word of a view orientation: "Layer", "Row", "Column".
const char *Slice_Word(int view);
// Fills a list with one entry per slice except the source, numbered as the user sees the
// slices and from 1 upwards; an entry's value minus 1 is its slice's index.
void Add_Slice_Entries(UIW_VT_LIST *list, int view, int count, int source);
// The slice indexes of the list's selected entries, in list order, appended to targets.
void Selected_Slices(UIW_VT_LIST *list, DLLIST<int> &targets);
// "Select All": flips the flag; every entry and the button show selected ("Select None")
// or none does ("Select All").
void Toggle_Select_All(UIW_VT_LIST *list, HELP_BUTTON *button, int &flag);

class COPY_WINDOW : public BASE_DIALOG
{
public:
	enum { PROPERTIES = 0, CODES = 1, ZONES = 2 };
	enum { ALL_CHECKED = 11000, SELECT_ALL = 11003 };

	// view: the model view's orientation (0 by layer, 1 by row, 2 by column); source: the
	// slice index copied from; maximum: the highest number that can be copied alone.
	COPY_WINDOW(int left, int top, int view, int count, int source, int maximum, int kind);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "COPY_WINDOW"; }

	UIW_VT_LIST *Slice_List() const { return slice_list; }
	HELP_BUTTON *All_Box() const { return all_box; }
	HELP_BUTTON *Select_Button() const { return select_button; }
	INTEGER_FIELD *Number_Field() const { return number_field; }
	LABEL_PROMPT *All_Label() const { return all_label; }
	LABEL_PROMPT *Only_Label() const { return only_label; }
	int All_Flag() const { return all_flag; }
	int Select_All_Flag() const { return select_all; }

private:
	void Show_All_Mode();

	int source;
	UIW_VT_LIST *slice_list;
	HELP_BUTTON *all_box;
	LABEL_PROMPT *all_label;
	LABEL_PROMPT *only_label;
	INTEGER_FIELD *number_field;
	HELP_BUTTON *select_button;
	int all_flag = 0;
	int select_all = 0;
};
