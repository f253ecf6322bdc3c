// The "Pathline options" window of the pathline layer: the pathline type (steady state, or
// a time window ending at a time), the colour scheme and its three colours, which pathlines
// show, and the time marks (regular, every spacing; or custom, at listed times). OK stores
// the controls into the layer's settings and asks for a redraw when anything changed;
// "&Reset" puts the controls back to the defaults without storing them.
#pragma once

#include "widgets/basedlg.h"

class PATHLINE_SETTINGS;

class COLOR_PICK;
class HELP_BUTTON;
class LABEL_PROMPT;
class LIST_EDIT_WINDOW;
class OPTION_GROUP;
class REAL_FIELD;

class PATHLINE_OPTIONS_WINDOW : public BASE_DIALOG
{
public:
	// Events of the window.
	enum
	{
		PO_STEADY_STATE = 14018,
		PO_TIME_RELATED = 14019,
		PO_DIRECTION = 14020,
		PO_SEGMENTS = 14021,
		PO_RESET = 14022,
		PO_SAVE = 14023,
		PO_REGULAR = 14024,
		PO_CUSTOM = 14025,
		PO_USE_TIME_MARKS = 14028
	};
	// settings: the layer's, which OK stores into.
	explicit PATHLINE_OPTIONS_WINDOW(PATHLINE_SETTINGS *settings);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PATHLINE_OPTIONS_WINDOW"; }

	HELP_BUTTON *Steady_State() const { return steady; }
	HELP_BUTTON *Time_Related() const { return time_related; }
	REAL_FIELD *Window_End() const { return window_end; }
	HELP_BUTTON *Direction() const { return direction; }
	HELP_BUTTON *Segments() const { return segments; }
	COLOR_PICK *Colour(int k) const { return colours[k]; }
	LABEL_PROMPT *Colour_Label(int k) const { return labels[k]; }
	HELP_BUTTON *Show_All() const { return show_all; }
	HELP_BUTTON *Start_In_Layer() const { return start_in_layer; }
	HELP_BUTTON *Use_Time_Marks() const { return use_marks; }
	HELP_BUTTON *Regular() const { return regular; }
	HELP_BUTTON *Custom() const { return custom; }
	REAL_FIELD *Spacing() const { return spacing; }
	LIST_EDIT_WINDOW *Marks() const { return marks; }
	// OK found a change and asked for a redraw.
	int Redraw_Asked() const { return redraw_asked; }

	static int Is_Selected(const UI_WINDOW_OBJECT *button);
	static void Set_Selected(UI_WINDOW_OBJECT *button, int on);

private:
	void Label_Colours(int by_direction);
	void Enable_Marks();
	void Fill_Marks(int reset);
	void Store();

	PATHLINE_SETTINGS *settings;
	HELP_BUTTON *steady, *time_related, *direction, *segments, *show_all, *start_in_layer;
	HELP_BUTTON *use_marks, *regular, *custom;
	OPTION_GROUP *type_group, *scheme_group, *show_group, *marks_group;
	REAL_FIELD *window_end, *spacing;
	COLOR_PICK *colours[3];
	LABEL_PROMPT *labels[3];
	LIST_EDIT_WINDOW *marks;
	int opening_flags = 0;
	double opening_end = 0.0, opening_spacing = 0.0;
	int redraw_asked = 0;
};
