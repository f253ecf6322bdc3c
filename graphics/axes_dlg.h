// The dialogs in which the user sets the world region an XY graph shows: "Define axes"
// (DEFINE_AXES_WINDOW, both ranges of a value-versus-time graph) and the one range that
// both axes of a calculated-versus-observed graph share (CALC_OBS_AXES_WINDOW). Each edits
// the graph's region in place; "&Reset" and an empty range fall back to the graph's initial
// region. "&OK" closes the dialog and asks the graph behind it to lay itself out again.
#pragma once

#include "graphics/axis.h"
#include "widgets/basedlg.h"

class REAL_FIELD;

class AXES_DIALOG : public BASE_DIALOG
{
public:
	enum
	{
		RESET_EVENT = 14076,
		REDRAW_GRAPH = 10004, // to the graph behind: lay out again
		HELP_CONTEXT = 144
	};
	// "&OK" stores the fields (a value refused keeps the dialog), closes the dialog and asks
	// the graph to lay out again; "&Cancel" only closes; "&Reset" shows the initial region.
	EVENT_TYPE Event(const UI_EVENT &event) override;

	REAL_FIELD *Field(int which) const { return fields[which]; }

protected:
	AXES_DIALOG(int width, const char *title, WORLD_REGION *initial, WORLD_REGION *edited);
	void Add_Field(int left, int top, double *value, int label_left, int label_top, const char *label);
	void Add_Buttons(int ok_left, int ok_top, int cancel_left, int cancel_top, int reset_left, int reset_top);
	// The fields' values into the edited region.
	virtual void Store(const double *values) = 0;
	// What each field shows of the initial region.
	virtual void Initial_Values(double *values) const = 0;

	WORLD_REGION *initial;
	WORLD_REGION *edited;

private:
	REAL_FIELD *fields[4] = {};
	int count = 0;
};

class DEFINE_AXES_WINDOW : public AXES_DIALOG
{
public:
	// The four labels name x min, x max, y min and y max.
	DEFINE_AXES_WINDOW(WORLD_REGION *initial, WORLD_REGION *edited, const char *x_min_label,
		const char *x_max_label, const char *y_min_label, const char *y_max_label);
	const char *ClassName() const override { return "DEFINE_AXES_WINDOW"; }

	enum { X_MIN, X_MAX, Y_MIN, Y_MAX };

private:
	void Store(const double *values) override;
	void Initial_Values(double *values) const override;
};

class CALC_OBS_AXES_WINDOW : public AXES_DIALOG
{
public:
	CALC_OBS_AXES_WINDOW(WORLD_REGION *initial, WORLD_REGION *edited, const char *title, const char *min_label,
		const char *max_label);
	const char *ClassName() const override { return "CALC_OBS_AXES_WINDOW"; }

	enum { LOW, HIGH };

private:
	void Store(const double *values) override;
	void Initial_Values(double *values) const override;
};
