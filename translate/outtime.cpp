/*
 * Carries a 1-based time number from the caller through the list and back. The constructor stores
 * the number in the row's value, so Event reads the choice from the current row without parsing
 * its text. Only OK is handled here; other events go to BASE_DIALOG.
 */
#include "translate/outtime.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"

std::string SELECT_OUTPUT_TIME_DIALOG::Row_Text(const OUTPUT_TIME &time)
{
	return Gv_Format("%13.5f %10i %10i", time.time, time.stress_period, time.time_step);
}

SELECT_OUTPUT_TIME_DIALOG::SELECT_OUTPUT_TIME_DIALOG(int selected, const std::vector<OUTPUT_TIME> &times,
                                                     const MODEL_UNITS *units)
	: BASE_DIALOG(5, 5, 44, 14, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT),
	  count(static_cast<int>(times.size()))
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Select Output Time");
	// Without units the heading keeps its brackets, with nothing between them.
	std::string unit = Gv_Format("Time [%s]", units ? units->Time_Name(-1) : "");
	*this + new UIW_PROMPT(5, 0, unit.c_str()) + new UIW_PROMPT(18, 0, "Period") + new UIW_PROMPT(29, 0, "Time Step");
	list = new UIW_VT_LIST(2, 1, 38, 9);
	// An empty list also gets 1 here, but the loop then makes no row and nothing is selected.
	if (selected < 1 || selected > count)
		selected = 1;
	for (int t = 1; t <= count; ++t)
	{
		UIW_BUTTON *row = new UIW_BUTTON(0, 0, 36, Row_Text(times[static_cast<size_t>(t - 1)]).c_str(), BTF_NO_3D,
		                                 WOF_NO_FLAGS);
		row->value = t;
		list->Add(row);
		if (t == selected)
		{
			row->woStatus |= WOS_SELECTED;
			list->Set_Current(row);
		}
	}
	*this + list +
		new HELP_BUTTON(16, 11, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
	                    nullptr, OK_EVENT);
	if (windowManager)
		windowManager->Center(this);
}

EVENT_TYPE SELECT_OUTPUT_TIME_DIALOG::Event(const UI_EVENT &event)
{
	if (event.type != OK_EVENT)
		return BASE_DIALOG::Event(event);
	UI_WINDOW_OBJECT *row = list->Current();
	// No current row gives 0, which fails the range test: nothing is posted and the dialog is not
	// closed.
	int chosen = row ? row->value : 0;
	if (chosen >= 1 && chosen <= count)
	{
		Post_Close();
		Post_Event(OUTPUT_TIME_CHOSEN, new int(chosen));
	}
	return event.type;
}
