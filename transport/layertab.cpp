/*
 * Builds a table with one numeric field per layer and offers helpers for fields left empty. The
 * table keeps the fields in row order, so Values, First_Empty and Enable all work by the same
 * index. Callers can refuse an empty field through First_Empty and Say_Empty, or let Values fill
 * it in.
 */
#include "transport/layertab.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_scroll.h"
#include "widgets/helpbtn.h"
#include "widgets/selectbl.h"
#include "widgets/time_row.h"

LAYER_VALUE_TABLE::LAYER_VALUE_TABLE(int left, int top, int width, int height, const std::vector<double> &values,
	const char *range)
	: TABLE_WINDOW(left, top, width, height)
{
	palette = Table_Palette();
	Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	for (size_t i = 0; i < values.size(); ++i)
	{
		double value = values[i];
		REAL_FIELD *field = new REAL_FIELD(4, 0, width - 7, &value, range);
		field->palette = Table_Field_Palette();
		// The vector is only a lookup by row; this class deletes none of the fields.
		fields.push_back(field);
		TABLE_ROW *row = new TABLE_ROW(2, 0, 0, width - 2, 1);
		row->palette = Table_Palette();
		row->Add(new UIW_PROMPT(0, 0, Gv_Format("%d", static_cast<int>(i) + 1).c_str()));
		row->Add(field);
		Add(row);
	}
}

std::vector<double> LAYER_VALUE_TABLE::Values(const std::vector<double> &kept) const
{
	std::vector<double> values;
	// With kept values 0.1 and 0.2 and the second field empty, the second result is 0.2. If kept
	// has no such row, the field's own value is taken.
	for (size_t row = 0; row < fields.size(); ++row)
		values.push_back(Field_Empty(fields[row]) && row < kept.size() ? kept[row] : fields[row]->Get_Value());
	return values;
}

void LAYER_VALUE_TABLE::Enable(int enable)
{
	enabled = enable != 0;
	for (REAL_FIELD *field : fields)
		Set_Object_Selectable(field, enable);
}

int LAYER_VALUE_TABLE::First_Empty() const
{
	for (size_t row = 0; row < fields.size(); ++row)
		if (Field_Empty(fields[row]))
			return static_cast<int>(row);
	return -1;
}

int Field_Empty(UI_WINDOW_OBJECT *field)
{
	// A null field, or one that gives no text, counts as empty. Anything but spaces and tabs
	// counts as filled, whether or not it is a number.
	const char *text = nullptr;
	if (field)
		field->Information(I_GET_TEXT, &text);
	for (const char *c = text ? text : ""; *c; ++c)
		if (*c != ' ' && *c != '\t')
			return 0;
	return 1;
}

void Say_Empty(const std::string &what)
{
	std::string text = what + " is empty: type a number";
	if (UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, text.c_str());
}

std::string Time_Unit_Name(const MODEL_UNITS *units)
{
	const char *name = units ? units->Time_Name(-1) : nullptr;
	return name ? name : "";
}
