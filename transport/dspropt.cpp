/*
 * Shows the three dispersion arrays as editable columns, checks them and writes them back. The
 * constructor reverses each array, whose index 0 is the bottom layer, so that a column reads from
 * the top down, and Store undoes the reversal. Store gives the columns no values to fall back on,
 * so it relies on Check having refused empty fields first.
 */
#include "transport/dspropt.h"

#include "core/dispset.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "transport/layertab.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <string>
#include <vector>

// The count is capped at LAYERS, and the capped count is the one used both to copy the arrays here
// and to index them in Store.
DISPERSION_OPTIONS_WINDOW::DISPERSION_OPTIONS_WINDOW(DISPERSION_SETTINGS *settings_, int layers_,
	const MODEL_UNITS *units)
	: BASE_DIALOG(5, 3, 66, 18, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 183), settings(settings_),
	  layers(std::min(layers_, static_cast<int>(DISPERSION_SETTINGS::LAYERS)))
{
	GV_ASSERT(settings != NULL);
	GV_ASSERT(layers > 0);
	GV_ASSERT(units != NULL);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Dispersivity Package");
	const std::string heads[COLUMNS][2] = {{"Horizontal dispersivity", "ratio "},
		{"Vertical transverse", "dispersivity ratio"},
		{"Molecular diffusion", Gv_Screen_Text(Gv_Format("coefficient [%s%s/%s]", Unit_Text(units->Length_Name(-1)),
			 MODEL_UNITS::Fixed_Name_2(), Unit_Text(units->Time_Name(-1))))}};
	for (int c = 0; c < COLUMNS; ++c)
	{
		int left = 2 + 21 * c;
		*this + new UIW_PROMPT(left, 1, heads[c][0].c_str()) + new UIW_PROMPT(left, 2, heads[c][1].c_str());
		// The first row is the top layer.
		const double *array = settings->Array(c);
		std::vector<double> values(array, array + layers);
		// With three layers, array[2] comes first and array[0] last.
		std::reverse(values.begin(), values.end());
		columns[c] = new LAYER_VALUE_TABLE(left, 3, 20, 10, values, "0..9000");
		*this + columns[c];
	}
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + new HELP_BUTTON(2, 14, 10, "&OK", sends | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(15, 14, 10, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(28, 14, 10, "&Help", sends, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

bool DISPERSION_OPTIONS_WINDOW::Check()
{
	static const char *const NAMES[COLUMNS] = {"The horizontal dispersivity ratio",
		"The vertical transverse dispersivity ratio", "The molecular diffusion coefficient"};
	for (int c = 0; c < COLUMNS; ++c)
		if (int row = columns[c]->First_Empty(); row >= 0)
		{
			// Rows count from 0 but are labelled from 1, so row 0 is reported as layer 1.
			Say_Empty(Gv_Format("%s of layer %d", NAMES[c], row + 1));
			return false;
		}
	return true;
}

void DISPERSION_OPTIONS_WINDOW::Store()
{
	for (int c = 0; c < COLUMNS; ++c)
	{
		double *array = settings->Array(c);
		std::vector<double> values = columns[c]->Values({});
		// The same mirror as in the constructor: with three layers, row 0 goes to array[2] and row
		// 2 to array[0].
		for (size_t row = 0; row < values.size(); ++row)
			array[layers - 1 - static_cast<int>(row)] = values[row];
	}
	if (stored)
		stored();
}
