/*
 * Turns a list of refused observation points into a table of text rows with OK and Help buttons
 * below it. Row_Texts gives each record seven fixed texts followed by its error lines, and the
 * constructor places the labels by index into that layout. The same texts are kept for Rows(), so
 * they stay readable apart from the labels. Event handles the two buttons and leaves everything
 * else to BASE_DIALOG.
 */
#include "calibration/inv_obs.h"

#include "core/numfmt.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_scroll.h"
#include "widgets/helpbtn.h"
#include "widgets/tablewin.h"

#include <algorithm>

namespace {

const int LINE_STEP = 7; // tenths of a cell between the lines of a row
const int ROW_HEIGHT = 22;

} // namespace

std::vector<std::string> INVALID_OBS_WINDOW::Row_Texts(const INVALID_OBS &record)
{
	// Index 0 is the name, 1, 3 and 5 are the axis captions, and 2, 4 and 6 their values. Adding
	// or moving a text here means changing the constructor's indices and its count of 7.
	std::vector<std::string> texts = {record.name.empty() ? std::string("NO ASSOCIATED WELL") : record.name, "X:",
		Gv_Format("%.2f", record.x), "Y:", Gv_Format("%.2f", record.y), "Z:", Gv_Format("%.2f", record.z)};
	for (const std::string &line : record.Error_Lines())
		texts.push_back(line);
	return texts;
}

INVALID_OBS_WINDOW::INVALID_OBS_WINDOW(MODEL_DOMAIN *, INVALID_OBS_LIST *list, const char *title)
	: BASE_DIALOG(5, 5, 810, 135, WOF_MINICELL, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, HELP_CONTEXT)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title ? title : "");
	*this + new LABEL_PROMPT(15, 2, "The following observation points are invalid.  Please correct them before") +
		new LABEL_PROMPT(15, 10, "translating again.") + new LABEL_PROMPT(15, 25, "Observation Point") +
		new LABEL_PROMPT(235, 25, "Location") + new LABEL_PROMPT(390, 25, "Error");
	list_window = new TABLE_WINDOW(10, 35, 780, 67, nullptr, 0, WOF_BORDER | WOF_MINICELL);
	list_window->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	if (list)
		for (INVALID_OBS *record = list->First(); record; record = list->Next())
		{
			std::vector<std::string> texts = Row_Texts(*record);
			int errors = static_cast<int>(texts.size()) - 7;
			// Up to three error lines fit the minimum of 22, which the three coordinate lines need
			// anyway; four lines take 7 * 4 + 1 = 29.
			int height = std::max(ROW_HEIGHT, LINE_STEP * errors + 1);
			UIW_WINDOW *row = new UIW_WINDOW(0, 0, 760, height, WOF_MINICELL | WOF_NON_SELECTABLE);
			*row + new LABEL_PROMPT(5, 2, texts[0].c_str());
			// Caption and value are neighbours: i = 1 takes texts[3], "Y:", and texts[4], the Y
			// value.
			for (int i = 0; i < 3; ++i)
				*row + new LABEL_PROMPT(216, 2 + LINE_STEP * i, texts[1 + 2 * i].c_str()) +
					new LABEL_PROMPT(238, 2 + LINE_STEP * i, texts[2 + 2 * i].c_str());
			for (int i = 0; i < errors; ++i)
				*row + new LABEL_PROMPT(371, 2 + LINE_STEP * i, texts[7 + static_cast<size_t>(i)].c_str());
			list_window->Add(row);
			rows.push_back(texts);
		}
	*this + list_window +
		new HELP_BUTTON(260, 106, 110, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
			WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(440, 106, 110, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_MINICELL | WOF_JUSTIFY_CENTER,
			nullptr, HELP);
	if (windowManager)
		windowManager->Center(this);
}

INVALID_OBS_WINDOW::~INVALID_OBS_WINDOW()
{
}

EVENT_TYPE INVALID_OBS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
		Post_Close();
		return event.type;
	case HELP:
		if (helpSystem)
			helpSystem->DisplayHelp(windowManager, HELP_TOPIC);
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}
