/*
 * Shows the output-control records as a table of check boxes, one row for each time step, and puts
 * the choices back. The constructor pairs each row with a record by position, and Store later
 * writes each row into its partner. In between, the window's own events change only the boxes,
 * except that the .FLO flag is written at once. Saving and printing flow terms exclude each other,
 * a rule kept both by the row's constructor and by Event.
 */
#include "translate/oc_win.h"

#include "core/numfmt.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"
#include "widgets/pumpsch.h"

SAVE_DATA_ROW::SAVE_DATA_ROW(const OC_RECORD &record) : TABLE_ROW(BOXES, 0, 0, 63, 1)
{
	palette = Table_Palette();
	// Seven cells a box: the heads over them keep room between them.
	static const int columns[BOXES] = {2, 9, 16, 24, 31, 38, 45};
	// Only the two flow-term boxes post an event, as they alone have to clear another box.
	static const EVENT_TYPE events[BOXES] = {0, 0, SAVE_FLOW_TOGGLED, 0, 0, PRINT_FLOW_TOGGLED, 0};
	// Flow terms are either saved or printed: with both set, saved shows.
	const int values[BOXES] = {record.save_heads,   record.save_drawdown,
	                           record.save_flow_terms, record.print_heads,
	                           record.print_drawdown,  record.print_flow_terms && !record.save_flow_terms,
	                           record.print_budget};
	for (int i = 0; i < BOXES; ++i)
	{
		// The last box carries the period and step as its text, so it also labels the row.
		std::string text = i == PRINT_BUDGET ? Gv_Format("%10i  %10i", record.stress_period, record.time_step) : "";
		boxes[i] = new UIW_BUTTON(columns[i], 0, i == PRINT_BUDGET ? 14 : 3, text.c_str(),
		                          BTF_CHECK_BOX | (events[i] ? BTF_SEND_MESSAGE : 0), WOF_NO_FLAGS, nullptr,
		                          events[i]);
		if (values[i])
			boxes[i]->woStatus |= WOS_SELECTED;
		Add(boxes[i]);
	}
}

int SAVE_DATA_ROW::Checked(int i) const
{
	return (boxes[i]->woStatus & WOS_SELECTED) ? 1 : 0;
}

void SAVE_DATA_ROW::Check(int i, int on)
{
	if (on)
		boxes[i]->woStatus |= WOS_SELECTED;
	else
		boxes[i]->woStatus &= ~WOS_SELECTED;
	// The status word was changed directly, so the box has to be told, or it may go on showing the
	// old state.
	boxes[i]->Information(I_CHANGED_FLAGS, nullptr);
}

void SAVE_DATA_ROW::Store(OC_RECORD &record) const
{
	// Period and step are not written, since the row does not edit them. A record that came with
	// both flow flags set, and was left alone, goes back with print_flow_terms 0.
	record.save_heads = Checked(SAVE_HEADS);
	record.save_drawdown = Checked(SAVE_DRAWDOWN);
	record.save_flow_terms = Checked(SAVE_FLOW);
	record.print_heads = Checked(PRINT_HEADS);
	record.print_drawdown = Checked(PRINT_DRAWDOWN);
	record.print_flow_terms = Checked(PRINT_FLOW);
	record.print_budget = Checked(PRINT_BUDGET);
}

SAVE_DATA_WINDOW::SAVE_DATA_WINDOW(int left, int top, const char *title, STRESS_PERIOD_LIST *periods,
                                   OC_RECORD_LIST *records, int *flo_flag_)
	: BASE_DIALOG(left, top, 68, 17, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), flo_flag(flo_flag_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title);
	*this + new UIW_PROMPT(3, 0, "Save to binary") + new UIW_PROMPT(25, 0, "Print to .LST") +
		new UIW_PROMPT(50, 0, "Stress") + new UIW_PROMPT(60, 0, "Time") + new UIW_PROMPT(2, 1, "Heads") +
		new UIW_PROMPT(9, 1, "DDown") + new UIW_PROMPT(16, 1, "F.Term") + new UIW_PROMPT(24, 1, "Heads") +
		new UIW_PROMPT(31, 1, "DDown") + new UIW_PROMPT(38, 1, "F.Term") + new UIW_PROMPT(45, 1, "Bud.") +
		new UIW_PROMPT(50, 1, "Period") + new UIW_PROMPT(60, 1, "Step");
	table = new SAVE_DATA_TABLE(1, 2);
	// Each time step of each period takes the next record.
	OC_RECORD *record = records ? records->First() : nullptr;
	if (periods)
		for (STRESS_PERIOD *period = periods->First(); period; period = periods->Next())
			for (int step = 1; step <= period->Time_Steps() && record; ++step, record = records->Next())
			{
				// Pairing goes by count, not by the period and step in the record: with periods of
				// 3 and 2 steps, the fourth record belongs to step 1 of period 2. Steps beyond the
				// last record get no row.
				SAVE_DATA_ROW *row = new SAVE_DATA_ROW(*record);
				rows.push_back(row);
				// The pointers are borrowed, so the records must still exist when Store runs. Both
				// vectors have to grow together, since Store matches them by index.
				paired.push_back(record);
				table->Add(row);
			}
	Add(table);
	// MODPATH reads the heads and flow terms of every step, so a run with it stores more
	// output times than the boxes ask for.
	*this + new UIW_PROMPT(2, 12, MODPATH_SAVES_EVERY_STEP);
	flo_box = new UIW_BUTTON(5, 13, 20, "Save .FLO file", BTF_CHECK_BOX | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
	                         FLO_FILE_TOGGLED);
	if (flo_flag && *flo_flag)
		flo_box->woStatus |= WOS_SELECTED;
	all_save = new CYCLE_BUTTON(27, 13, 16, "All &Save On", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
	                            ALL_SAVE);
	all_save->Add_Choice("All &Save Off");
	all_print = new CYCLE_BUTTON(45, 13, 16, "All &Print On", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
	                             ALL_PRINT);
	all_print->Add_Choice("All &Print Off");
	*this + flo_box + all_save + all_print +
		new HELP_BUTTON(11, 14, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
	                    nullptr, OK_EVENT) +
		new HELP_BUTTON(27, 14, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(43, 14, 10, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

SAVE_DATA_ROW *SAVE_DATA_WINDOW::Row(int i) const
{
	return i >= 1 && i <= Rows() ? rows[static_cast<size_t>(i - 1)] : nullptr;
}

// Sets the listed boxes in every row to `on`, then unticks the box `cleared`. A negative `cleared`
// unticks nothing more, and with an empty list only the unticking happens.
void SAVE_DATA_WINDOW::Set_All(std::initializer_list<int> boxes, int on, int cleared)
{
	for (SAVE_DATA_ROW *row : rows)
	{
		for (int box : boxes)
			row->Check(box, on);
		if (cleared >= 0)
			row->Check(cleared, 0);
	}
}

EVENT_TYPE SAVE_DATA_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SAVE_FLOW_TOGGLED:
		// Which row sent the event is not looked at: print flow goes off in every row, whether the
		// box was ticked or unticked.
		Set_All({}, 0, SAVE_DATA_ROW::PRINT_FLOW);
		return event.type;
	case PRINT_FLOW_TOGGLED:
		Set_All({}, 0, SAVE_DATA_ROW::SAVE_FLOW);
		return event.type;
	case ALL_SAVE:
		// Choice 1 switches the save boxes on, any other choice off. Switching on also has to
		// clear print flow in every row; switching off cannot break the rule, hence the -1.
		if (all_save->Choice_Index() == 1)
			Set_All({SAVE_DATA_ROW::SAVE_HEADS, SAVE_DATA_ROW::SAVE_DRAWDOWN, SAVE_DATA_ROW::SAVE_FLOW}, 1,
			        SAVE_DATA_ROW::PRINT_FLOW);
		else
			Set_All({SAVE_DATA_ROW::SAVE_HEADS, SAVE_DATA_ROW::SAVE_DRAWDOWN, SAVE_DATA_ROW::SAVE_FLOW}, 0, -1);
		return event.type;
	case ALL_PRINT:
		// The mirror image of ALL_SAVE: switching all printing on takes the saving of flow terms
		// away.
		if (all_print->Choice_Index() == 1)
			Set_All({SAVE_DATA_ROW::PRINT_HEADS, SAVE_DATA_ROW::PRINT_DRAWDOWN, SAVE_DATA_ROW::PRINT_FLOW,
			         SAVE_DATA_ROW::PRINT_BUDGET},
			        1, SAVE_DATA_ROW::SAVE_FLOW);
		else
			Set_All({SAVE_DATA_ROW::PRINT_HEADS, SAVE_DATA_ROW::PRINT_DRAWDOWN, SAVE_DATA_ROW::PRINT_FLOW,
			         SAVE_DATA_ROW::PRINT_BUDGET},
			        0, -1);
		return event.type;
	case FLO_FILE_TOGGLED:
		// The caller's flag, when there is one, follows the box at each click and does not wait
		// for Store.
		if (flo_flag)
			*flo_flag = (flo_box->woStatus & WOS_SELECTED) ? 1 : 0;
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

void SAVE_DATA_WINDOW::Store()
{
	for (size_t i = 0; i < rows.size(); ++i)
		rows[i]->Store(*paired[i]);
}
