// A scrolling column of one value per model layer, for the per-layer dialogs of the
// transport packages: a row per layer, numbered from 1 at the top, each with its value field.
#pragma once

#include "widgets/tablewin.h"

#include <string>
#include <vector>

class MODEL_UNITS;
class REAL_FIELD;

class LAYER_VALUE_TABLE : public TABLE_WINDOW
{
public:
	// values: one per row, the first row's first; range: the fields' limits.
	LAYER_VALUE_TABLE(int left, int top, int width, int height, const std::vector<double> &values, const char *range);
	const char *ClassName() const override { return "LAYER_VALUE_TABLE"; }

	int Rows() const { return static_cast<int>(fields.size()); }
	REAL_FIELD *Field(int row) const { return row >= 0 && row < Rows() ? fields[row] : nullptr; }
	// The rows' values, the first row's first; a row left empty keeps its value of `kept`
	// (the same order).
	std::vector<double> Values(const std::vector<double> &kept) const;
	// Every field typed into (1) or greyed (0).
	void Enable(int enable);
	int Enabled() const { return enabled; }
	// The first row (0 the first) whose field is empty, -1 when none is.
	int First_Empty() const;

private:
	std::vector<REAL_FIELD *> fields;
	int enabled = 1;
};

// Whether a number field shows no number: nothing typed, or only blanks. Such a field is
// refused with a word to the user, never taken as 0.
int Field_Empty(UI_WINDOW_OBJECT *field);
// Says in the error box that the number named is missing: "<what> is empty: type a number".
void Say_Empty(const std::string &what);

// A unit's name for a heading; "?" while the unit is not chosen.
inline const char *Unit_Text(const char *name)
{
	return name ? name : "?";
}
// The model's time unit as a time is said with ("day"); "" while it is not chosen.
std::string Time_Unit_Name(const MODEL_UNITS *units);
