#include "transport/layertab.h"

#include "core/numfmt.h"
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
		fields.push_back(field);
		TABLE_ROW *row = new TABLE_ROW(2, 0, 0, width - 2, 1);
		row->palette = Table_Palette();
		row->Add(new UIW_PROMPT(0, 0, Gv_Format("%d", static_cast<int>(i) + 1).c_str()));
		row->Add(field);
		Add(row);
	}
}

std::vector<double> LAYER_VALUE_TABLE::Values() const
{
	std::vector<double> values;
	for (REAL_FIELD *field : fields)
		values.push_back(field->Get_Value());
	return values;
}

void LAYER_VALUE_TABLE::Enable(int enable)
{
	for (REAL_FIELD *field : fields)
		Set_Object_Selectable(field, enable);
}
