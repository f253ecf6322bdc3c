// GRID_SMOOTHING_WINDOW: "X grid smoothing" or "Y grid smoothing". It smooths the column
// (row) spacing of the model on a private copy (GRID_SPACING): Go runs passes, Undo and
// Reset go back, the three plots on the right show how smooth the spacing is and pick the
// From and To lines, "Fix Grid Elements" hands over to the grid edit module's fixing
// tools, and only OK changes the model, inserting and deleting grid lines. Closing it any
// other way than OK acts as Cancel: the module gets back its fixed lines as at opening.
#pragma once

#include "grid/smooth.h"
#include "kit/ui_win.h"
#include "kit/uiw_prompt.h"

#include <memory>

class GRID_EDITOR;
class HELP_BUTTON;
class MODEL_DOMAIN;
class REAL_FIELD;
class UIW_STRING;
class SMOOTHING_PLOT;

// A prompt of the plots: placed two units above the given top, with a logical font.
class SMOOTHING_PROMPT : public UIW_PROMPT
{
public:
	SMOOTHING_PROMPT(int left, int top, const char *text, int width, WOF_FLAGS flags, LOGICAL_FONT font);
	const char *ClassName() const override { return "SMOOTHING_PROMPT"; }
	LOGICAL_FONT Font() const { return font; }

private:
	LOGICAL_FONT font;
};

class GRID_SMOOTHING_WINDOW : public UIW_WINDOW
{
public:
	enum
	{
		GO = 30106,
		UNDO = 30107,
		RESET = 30108,
		FIX_GRID_ELEMENTS = 30129,
		HELP = 30142,
		OK_EVENT = 10000,
		CANCEL_EVENT = 10001,
		FROM_BUTTON = 30150, // the "&From" and "&To" toggles
		TO_BUTTON = 30151
	};
	// One more line than the most columns (rows) a model may have.
	static const int LINE_LIMIT;
	static const char *const TOO_MANY_LINES;
	static const char *const HELP_TEXT;

	// The title ("X grid smoothing" or "Y grid smoothing") chooses the direction.
	GRID_SMOOTHING_WINDOW(const char *title, GRID_EDITOR *owner);
	~GRID_SMOOTHING_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "GRID_SMOOTHING_WINDOW"; }

	// The module is going: the window no longer reports to it.
	void Detach() { owner = nullptr; }

	GRID_SPACING &Spacing() { return *spacing; }
	int Rows() const { return rows; }
	REAL_FIELD *Factor_Field() const { return factor_field; }
	UIW_STRING *From_Field() const { return from_field; }
	UIW_STRING *To_Field() const { return to_field; }
	UIW_STRING *Repeat_Field() const { return repeat_field; }
	HELP_BUTTON *From_Button() const { return from_button; }
	HELP_BUTTON *To_Button() const { return to_button; }
	SMOOTHING_PLOT *Plot(int p) const { return p >= 0 && p < 3 ? plots[p] : nullptr; }
	SMOOTHING_PROMPT *Index_Label(int p, int i) const { return index_labels[p][i]; }
	SMOOTHING_PROMPT *Value_Label(int p, int i) const { return value_labels[p][i]; }
	UIW_PROMPT *Counter() const { return counter; }

	// Takes the text of the From or To field when it is left; an entry outside the lines
	// is ignored and the field shows the line again.
	void From_To_Entered(UIW_STRING *field);
	// Where the plots put line 0 and how far apart the lines are, in the window's pixels.
	void Set_Plot_Mapping(double origin, double scale) { plot_origin = origin, plot_scale = scale; }

private:
	void Go();
	void Undo();
	void Reset();
	void Apply();
	void Cancel();
	void Pick(const UI_EVENT &event);
	void Choose_End(HELP_BUTTON *button);
	void Show_From_To();
	void Update_Labels();
	void Redraw_Plots();
	// The fixed lines back to the module, the overlay's display of them off.
	void Give_List(const FIXED_LINE_LIST &list);
	void Close();
	MODEL_DOMAIN *Domain() const;

	GRID_EDITOR *owner;
	int rows;
	std::unique_ptr<GRID_SPACING> spacing;
	int finished = 0;
	double plot_origin = 0.0;
	double plot_scale = 0.0;
	REAL_FIELD *factor_field = nullptr;
	UIW_STRING *from_field = nullptr;
	UIW_STRING *to_field = nullptr;
	UIW_STRING *repeat_field = nullptr;
	HELP_BUTTON *from_button = nullptr;
	HELP_BUTTON *to_button = nullptr;
	SMOOTHING_PLOT *plots[3] = {nullptr, nullptr, nullptr};
	SMOOTHING_PROMPT *index_labels[3][3] = {};
	SMOOTHING_PROMPT *value_labels[3][2] = {};
	UIW_PROMPT *counter = nullptr;
};

// One of the three quality plots: the widths, or the first or second differences of the
// line positions, over the line index, with From, To and the fixed lines dashed.
class SMOOTHING_PLOT : public UI_WINDOW_OBJECT
{
public:
	SMOOTHING_PLOT(int left, int top, int width, int height, int plot, GRID_SMOOTHING_WINDOW *window);
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "SMOOTHING_PLOT"; }

	// The values of the label pair: 0.75 and 0.25 of the maximum for the widths, half the
	// maximum up and down for the differences.
	static void Range_Values(int plot, double maximum, double &upper, double &lower);

private:
	int plot;
	GRID_SMOOTHING_WINDOW *window;
};

// The smoothing window maker the grid edit module opens through.
UIW_WINDOW *Make_Grid_Smoothing_Window(const char *title, GRID_EDITOR *owner);
