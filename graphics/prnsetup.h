// PRINTER_SETUP_DIALOG: the printer set-up. It lists the printers (the CUPS queues and the
// PDF file printer) with the current one chosen, and offers the page's orientation. It
// runs modally: OK confirms the choice, Cancel or closing the window keeps the old one.
#pragma once

#include "platform/printer.h"
#include "platform/prn_dc.h"
#include "widgets/basedlg.h"

#include <vector>

class UIW_VT_LIST;
class UIW_BUTTON;

class PRINTER_SETUP_DIALOG : public BASE_DIALOG
{
public:

	PRINTER_SETUP_DIALOG(const std::vector<PRINTER_ENTRY> &printers, const PRINTER_ENTRY &current,
		const PRINTER_MODE &mode);
	~PRINTER_SETUP_DIALOG() override;

	// Shows the dialog and waits for the user: 1 when the choice was confirmed, else 0.
	int Control();
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PRINTER_SETUP_DIALOG"; }

	// The choice (the given printer and mode until OK).
	const PRINTER_ENTRY &Printer() const { return chosen; }
	const PRINTER_MODE &Mode() const { return chosen_mode; }

	UIW_VT_LIST *List() const { return list; }
	UIW_BUTTON *Portrait() const { return portrait; }
	UIW_BUTTON *Landscape() const { return landscape; }

	// The text of a printer in the list: "<printer> on <port>".
	static std::string Entry_Text(const PRINTER_ENTRY &printer);

private:
	void Take_Choice();

	std::vector<PRINTER_ENTRY> printers;
	PRINTER_ENTRY chosen;
	PRINTER_MODE chosen_mode;
	UIW_VT_LIST *list;
	UIW_BUTTON *portrait;
	UIW_BUTTON *landscape;
	int answer = 0;
};
