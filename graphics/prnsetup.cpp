/*
 * Builds the printer and orientation choice from the given lists and runs it as a modal dialog.
 * Control() clears the answer, shows the window and waits; Event() sets the answer that ends the
 * wait. The chosen printer and mode stay as given until OK copies the state of the widgets into
 * them.
 */
#include "graphics/prnsetup.h"

#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_group.h"
#include "kit/uiw_list.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"

std::string PRINTER_SETUP_DIALOG::Entry_Text(const PRINTER_ENTRY &printer)
{
	return printer.device + " on " + printer.port;
}

PRINTER_SETUP_DIALOG::PRINTER_SETUP_DIALOG(const std::vector<PRINTER_ENTRY> &printers_, const PRINTER_ENTRY &current,
	const PRINTER_MODE &mode)
	: BASE_DIALOG(10, 4, 52, 13, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT | WOAF_MODAL | WOAF_NO_DESTROY),
	  printers(printers_), chosen(current), chosen_mode(mode)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Print Setup");
	*this + new UIW_PROMPT(2, 0, "Printer:");
	list = new UIW_VT_LIST(2, 1, 46, 5);
	UI_WINDOW_OBJECT *selected = nullptr;
	for (size_t i = 0; i < printers.size(); ++i)
	{
		UIW_BUTTON *item = new UIW_BUTTON(0, 0, 44, Entry_Text(printers[i]).c_str(), BTF_NO_3D, WOF_NO_FLAGS, nullptr,
			(EVENT_TYPE)i);
		list->Add(item);
		// The first entry with the same device and driver wins; the port is not compared. Without
		// a match the first row is taken.
		if (!selected && printers[i].device == current.device && printers[i].driver == current.driver)
			selected = item;
	}
	if (!selected)
		selected = list->Item(0);
	list->Set_Current(selected);
	*this + list;

	UIW_GROUP *group = new UIW_GROUP(2, 7, 22, 4, "Orientation", WNF_AUTO_SELECT);
	portrait = new UIW_BUTTON(1, 1, 18, "&Portrait", BTF_RADIO_BUTTON | BTF_AUTO_SIZE);
	landscape = new UIW_BUTTON(1, 2, 18, "&Landscape", BTF_RADIO_BUTTON | BTF_AUTO_SIZE);
	(mode.orientation == PRINTER_LANDSCAPE ? landscape : portrait)->woStatus |= WOS_SELECTED;
	group->Add(portrait);
	group->Add(landscape);
	*this + group;

	*this + new HELP_BUTTON(27, 8, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
				nullptr, OK_EVENT) +
		new HELP_BUTTON(39, 8, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			CANCEL_EVENT);
	Current(list);
	if (windowManager)
		windowManager->Center(this);
}

PRINTER_SETUP_DIALOG::~PRINTER_SETUP_DIALOG()
{
	// The manager must not keep a window that is being destroyed.
	if (windowManager && windowManager->Is_Shown(this))
		windowManager->Subtract(this);
}

void PRINTER_SETUP_DIALOG::Take_Choice()
{
	// Rows were added in the order of the printers, so a row's index is also the printer's index.
	// With no row selected the earlier choice stays.
	for (int i = 0; UI_WINDOW_OBJECT *item = list->Item(i); ++i)
		if ((item->woStatus & WOS_SELECTED) && i < (int)printers.size())
			chosen = printers[(size_t)i];
	chosen_mode.orientation = (landscape->woStatus & WOS_SELECTED) ? PRINTER_LANDSCAPE : PRINTER_PORTRAIT;
}

EVENT_TYPE PRINTER_SETUP_DIALOG::Event(const UI_EVENT &event)
{
	if (Is_Key_Down(event, VK_ESCAPE))
		return Event(UI_EVENT(CANCEL_EVENT));
	switch (event.type)
	{
	case OK_EVENT:
		// The first answer counts: a Cancel after OK changes nothing until Control() clears it.
		if (!answer)
		{
			Take_Choice();
			answer = 1;
		}
		return event.type;
	case CANCEL_EVENT:
		if (!answer)
			answer = -1;
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

int PRINTER_SETUP_DIALOG::Control()
{
	answer = 0;
	if (!windowManager)
		return 0;
	windowManager->Add(this);
	// The second condition ends the wait when the window was taken down without an answer; the
	// answer is then still 0 and counts as not confirmed, like the -1 of Cancel.
	windowManager->Modal_Wait(this, [this] { return answer != 0 || !windowManager->Is_Shown(this); });
	if (windowManager->Is_Shown(this))
		windowManager->Subtract(this);
	return answer == 1 ? 1 : 0;
}
