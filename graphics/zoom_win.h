// ZOOM_WINDOW: the "Zoom Window" dialog in which the user types the boundaries of the
// model view's zoom box instead of dragging it. It shows the navigator's previous zoom of
// the current view, or on request the current zoom box; "&OK" writes the four fields back
// into the navigator's zoom box (Top into the larger y whatever order the box has) and
// posts 31012, on which the navigator zooms; "&Cancel" posts TOOL_ENDS (the zoom tool ends).
#pragma once

#include "widgets/basedlg.h"

class MODEL_UNITS;
class REAL_FIELD;
class UIW_BUTTON;

// A zoom window kept for one view direction.
struct ZOOM_RECORD
{
	double top = 0.0;
	double bottom = 0.0;
	double left = 0.0;
	double right = 0.0;
};
int operator==(const ZOOM_RECORD &a, const ZOOM_RECORD &b);

class ZOOM_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		ZOOM_CANCELLED = 10106, // its Cancel button: the zoom tool ends
		ZOOM_CHOSEN = 31012,   // to the navigator: zoom to the box
		SHOW_CURRENT = 31013,
		SHOW_PREVIOUS = 31014
	};

	// The zoom box is (x1, y1)-(x2, y2) in any order; the previous zoom is the navigator's
	// record of the view shown, filled from the box when it was never set (all zero).
	ZOOM_WINDOW(int left, int top, double *x1, double *y1, double *x2, double *y2, MODEL_UNITS *units,
		ZOOM_RECORD *previous);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ZOOM_WINDOW"; }

	REAL_FIELD *Top_Field() const { return top_field; }
	REAL_FIELD *Bottom_Field() const { return bottom_field; }
	REAL_FIELD *Left_Field() const { return left_field; }
	REAL_FIELD *Right_Field() const { return right_field; }

private:
	bool Check() override;
	void Store() override;
	EVENT_TYPE OK_Then() const override { return ZOOM_CHOSEN; }
	void Show(double top_value, double bottom_value, double left_value, double right_value);

	double *left;
	double *right;
	double *bottom;
	double *top;
	MODEL_UNITS *units;
	ZOOM_RECORD *previous;
	REAL_FIELD *top_field;
	REAL_FIELD *bottom_field;
	REAL_FIELD *left_field;
	REAL_FIELD *right_field;
};
