// The platform's small dialogs as runsmith uses them: the plain message box, the
// application's error box, the Yes/No/Cancel confirmation, the open and save dialogs and the
// modal showing of its own dialogs. One object serves the whole program; the window tests
// install one of their own that answers in place of a user.
#pragma once

#include <string>

class Fl_Window;

class RS_DIALOGS
{
public:
	enum { YES, NO, CANCEL };

	virtual ~RS_DIALOGS() {}
	virtual void Message(const std::string &text);
	virtual void Error(const std::string &text);
	virtual int Confirm(const std::string &text);
	// `filter` in the platform's form "Text|pattern;pattern|Text|pattern". Answer the chosen
	// path, "" on cancel; Open_File also the filter entry (from 1) active at the close.
	virtual std::string Open_File(const char *title, const char *filter, int *filter_index);
	virtual std::string Save_File(const char *title, const char *filter);
	// Shows the window modally and returns once it is hidden.
	virtual void Show_Modal(Fl_Window *window);
};

RS_DIALOGS &Rs_Dialogs();
// Installs the dialogs of the program (null: the platform's own again).
void Set_Rs_Dialogs(RS_DIALOGS *dialogs);

// The platform's filter in the file chooser's form: one "Text\tpattern" line per entry, the
// patterns matching either letter case ("*.hds" also finds SITE.HDS).
std::string Chooser_Filter(const char *filter);
