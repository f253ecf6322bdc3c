// The floating dialogs of the particle tools: "Single Particle", "Line Particle" and "Circle
// Particle" (tracking direction, number of particles, radius), "Delete Particle" and "Copy
// Particle" (the layers, rows or columns to copy into). They do no model work: "&OK" and
// "&Cancel" close the dialog and post 10000 or 10001 to the main window, which passes them
// to the particle module; the direction, count and radius go to the module at once.
#pragma once

#include "core/dllist.h"
#include "shell/module.h"

class HELP_BUTTON;
class OPTION_GROUP;
class UIW_INTEGER;
class UIW_REAL;
class UIW_VT_LIST;

// The data of the Copy dialog's OK: the slice shown and the chosen ones (internal indexes,
// in list order). The module frees it.
struct COPY_TARGETS
{
	int source = 0;
	int spare = -1;
	DLLIST<int> targets;
};

class PARTICLE_DIALOG : public MODULE_POPUP_WINDOW
{
public:
	enum
	{
		HELP_EVENT = 1009,
		FORWARD_EVENT = 12057,
		BACKWARD_EVENT = 12058,
		COUNT_EVENT = 12059,
		RADIUS_EVENT = 12060,
		REDRAW_EVENT = 12061
	};
	PARTICLE_DIALOG(int left, int top, int width, int height, const char *title, UI_HELP_CONTEXT help, MODULE *module);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PARTICLE_DIALOG"; }

	OPTION_GROUP *Tracking() const { return tracking; }

protected:
	// "&OK", "&Cancel" and "&Help" along a row; minicell places them in tenths of a cell.
	void Add_Buttons(int left, int top, int step, int help_width, int minicell);
	// The "Tracking" group with "Forward" and "Backward", one of them selected.
	void Add_Tracking(int height, int backward);
	// The "# of Particles" prompt and field on row 4.
	void Add_Count_Field();
	// Closes the dialog and posts its answer to the main window.
	void Answer(EVENT_TYPE type, void *data);
	// Whether every number field shows a value it takes; the first that does not is refused
	// with the reason and takes the focus (OK asks it).
	virtual int Values_Taken();
	// The field's value, as it took it, told to the module.
	void Count_Changed();

	OPTION_GROUP *tracking = nullptr;
	UIW_INTEGER *count_field = nullptr;
};

class SINGLE_PARTICLE_WINDOW : public PARTICLE_DIALOG
{
public:
	SINGLE_PARTICLE_WINDOW(int left, int top, MODULE *module);
	const char *ClassName() const override { return "SINGLE_PARTICLE_WINDOW"; }
};

class LINE_PARTICLE_WINDOW : public PARTICLE_DIALOG
{
public:
	LINE_PARTICLE_WINDOW(int left, int top, MODULE *module);
	const char *ClassName() const override { return "LINE_PARTICLE_WINDOW"; }
	UIW_INTEGER *Count_Field() const { return count_field; }
};

class CIRCLE_PARTICLE_WINDOW : public PARTICLE_DIALOG
{
public:
	CIRCLE_PARTICLE_WINDOW(int left, int top, MODULE *module, double radius);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CIRCLE_PARTICLE_WINDOW"; }
	UIW_INTEGER *Count_Field() const { return count_field; }
	UIW_REAL *Radius_Field() const { return radius_field; }

protected:
	int Values_Taken() override;

private:
	UIW_REAL *radius_field;
	double radius;
};

class DELETE_PARTICLE_WINDOW : public PARTICLE_DIALOG
{
public:
	DELETE_PARTICLE_WINDOW(int left, int top, MODULE *module);
	const char *ClassName() const override { return "DELETE_PARTICLE_WINDOW"; }
};

class COPY_PARTICLE_WINDOW : public PARTICLE_DIALOG
{
public:
	enum { SELECT_ALL = 11003 };
	// view 0 lists layers, 1 rows, 2 columns; count slices, the current one left out.
	COPY_PARTICLE_WINDOW(int left, int top, MODULE *module, int view, int count, int current);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "COPY_PARTICLE_WINDOW"; }
	UIW_VT_LIST *Slice_List() const { return slice_list; }
	HELP_BUTTON *Select_Button() const { return select_button; }

private:
	UIW_VT_LIST *slice_list;
	HELP_BUTTON *select_button;
	int all_selected = 0;
	int current;
};
