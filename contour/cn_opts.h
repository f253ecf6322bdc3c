// The contour options of one contour layer: the regular levels (minimum, maximum,
// interval), the custom levels, the label decimals, the contour colour, the tracing
// resolution, automatic reset and the colour shading (anchor colours, their values and the
// two cut-offs). OK writes the calculator's settings and recomputes, or only recolours
// when nothing but the colour changed.
#pragma once

#include <string>
#include <vector>

#include "contour/cn_lcalc.h"
#include "kit/uiw_button.h"
#include "widgets/basedlg.h"
#include "widgets/tablewin.h"

class COLOR_PICK;
class CONTOUR_LAYER;
class CONTOUR_SHADING;
class CYCLE_BUTTON;
class HELP_BUTTON;
class INTEGER_FIELD;
class REAL_FIELD;
class UIW_BUTTON;
class UIW_STRING;

// Events of the options window.
enum
{
	CO_RESET = 12062,
	CO_CUSTOM_LEVELS = 12140,
	CO_AUTOMATIC_LEVELS = 14095,
	CO_SHADING = 33331,
	CO_ANCHOR = 33332,
	CO_LABELS_AGAIN = 14102,
	CO_SECOND_LAYER_REFUSED = 14149
};

// One custom level: a number field, or empty.
class CONTOUR_LEVEL_FIELD : public TABLE_ROW
{
public:
	// Null: an empty row.
	explicit CONTOUR_LEVEL_FIELD(const double *value);
	const char *ClassName() const override { return "CONTOUR_LEVEL_FIELD"; }

	int Is_Empty() const;
	double Value() const;
	void Enable(int on);
	REAL_FIELD *Field() const { return field; }

private:
	REAL_FIELD *field;
};

// The custom levels: Enter on the last row adds an empty row, Delete removes the current
// row (never the only one), Insert puts an empty row at the current one.
class CONTOUR_LEVEL_LIST : public TABLE_WINDOW
{
public:
	CONTOUR_LEVEL_LIST(int left, int top, int width, int height);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CONTOUR_LEVEL_LIST"; }

	// Greys the list and its rows (0) or lets them be used (1).
	void Enable(int on);
	int Enabled() const { return enabled; }
	CONTOUR_LEVEL_FIELD *Append_Row(const double *value);

private:
	CONTOUR_LEVEL_FIELD *Current_Row() const;
	void Show_New(CONTOUR_LEVEL_FIELD *row);
	int enabled = 1;
};

// A button without text filled with one display colour.
class COLOR_SWATCH : public UIW_BUTTON
{
public:
	COLOR_SWATCH(int left, int top, int width, int colour);
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "COLOR_SWATCH"; }
	int colour;
};

class CONTOUR_OPTIONS_DIALOG : public BASE_DIALOG
{
public:
	// holder: the calculator's settings holder; name: the layer's name (may be empty);
	// unit: shown after the range fields.
	CONTOUR_OPTIONS_DIALOG(CN_LCALC *calc, DATA_HOLDER<CN_SETTINGS> *holder, const char *name, const char *unit);
	~CONTOUR_OPTIONS_DIALOG() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CONTOUR_OPTIONS_DIALOG"; }

	// 1 when the resolution (stored at once), the range, the level type or the sorted
	// custom levels differ from what the window opened with.
	virtual int Settings_Changed();

	// What the user sees, for the window's callers and tests.
	REAL_FIELD *Minimum() const { return minimum; }
	REAL_FIELD *Maximum() const { return maximum; }
	REAL_FIELD *Interval() const { return interval; }
	INTEGER_FIELD *Decimals() const { return decimals; }
	COLOR_PICK *Colour() const { return colour; }
	CYCLE_BUTTON *Resolution() const { return resolution; }
	UIW_BUTTON *Auto_Reset() const { return auto_reset; }
	UIW_BUTTON *Automatic_Levels() const { return automatic; }
	UIW_BUTTON *Custom_Levels() const { return custom; }
	UIW_BUTTON *Shading_Toggle() const { return shading_toggle; }
	CONTOUR_LEVEL_LIST *Level_List() const { return levels; }
	// The shading rows (entries 0 .. N + 1) while the panel is open.
	int Panel_Rows() const { return static_cast<int>(anchor_toggles.size()); }
	UIW_BUTTON *Anchor_Toggle(int k) const { return anchor_toggles[k]; }
	UIW_STRING *Level_Text(int k) const { return level_texts[k]; }
	const std::vector<float> &Panel_Levels() const { return panel_levels; }
	const std::vector<SHADE_ENTRY> &Panel_Entries() const { return panel_entries; }

protected:
	void Take_Snapshot();
	void OK();
	// 1 (with a warning) when the automatic levels are on and the three fields give more
	// than CN_MOST_LEVELS levels or are not numbers.
	int Levels_Refused();
	// A shading level the user typed that is no number: said, and OK refused.
	int Shading_Level_Refused();
	static int Shading_Level_Of(const char *text, float &level);
	void Build_Shading_Panel();
	void Close_Shading_Panel();
	void Collect_Colors();
	void Reset_Shading_Levels();
	// The panel's toggles and fields from its copies.
	void Refresh_Panel();
	void Make_Panel_Rows();
	void Drop_Panel_Rows();
	void Grow(int by);
	CONTOUR_LAYER *Layer() const;
	CN_SETTINGS *Settings() const { return holder->Get_Data(); }
	static int Selected(const UIW_BUTTON *button);
	static void Select(UIW_BUTTON *button, int on);

	CN_LCALC *calc;
	DATA_HOLDER<CN_SETTINGS> *holder;
	REAL_FIELD *minimum, *maximum, *interval;
	INTEGER_FIELD *decimals;
	COLOR_PICK *colour;
	CYCLE_BUTTON *resolution;
	UIW_BUTTON *auto_reset, *automatic, *custom, *shading_toggle;
	CONTOUR_LEVEL_LIST *levels;
	int buttons_row = 0; // where the rows below the fixed widgets begin

	// What the window opened with.
	double snap_min = 0.0, snap_max = 0.0, snap_interval = 0.0;
	int snap_type = 0;
	std::vector<double> snap_custom;
	int reset_pressed = 0;

	// The shading panel.
	int shading_on = 0;
	int panel_open = 0;
	int panel_count = 0;
	int panel_grown = 0; // rows the panel added to the window
	std::vector<SHADE_ENTRY> panel_entries;
	std::vector<float> panel_levels;
	std::vector<UIW_BUTTON *> anchor_toggles;
	std::vector<UIW_STRING *> level_texts;
	std::vector<UI_WINDOW_OBJECT *> panel_objects; // every object of the panel, owned by the window
};

// The options of the head difference: the contour options and the second layer.
class HEAD_GRADIENT_OPTIONS_DIALOG : public CONTOUR_OPTIONS_DIALOG
{
public:
	HEAD_GRADIENT_OPTIONS_DIALOG(CN_LCALC *calc, DATA_HOLDER<CN_SETTINGS> *holder, const char *name,
		const char *unit);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "HEAD_GRADIENT_OPTIONS_DIALOG"; }
	INTEGER_FIELD *Second_Layer() const { return second_layer; }
	int Model_Layers() const;

private:
	INTEGER_FIELD *second_layer;
	int opened_with = 1;
};

// The window's title for a layer name.
std::string Contour_Options_Title(const char *name);
