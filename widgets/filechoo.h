// FILE_CHOOSER_DIALOG: the main window's dialog for naming a project file to create or to
// save as: the file dialog, whose OK gives the typed name the chosen type's extension and
// asks before an existing file is replaced.
#pragma once

#include "widgets/filesel.h"

const EVENT_TYPE CLEAN_UP = 29481; // the old files of a replaced data set are to go

class FILE_CHOOSER_DIALOG : public FILE_SELECTION_DIALOG
{
public:
	enum { REPLACE_EVENT = 10008 }; // the overwrite question's "&Yes"

	explicit FILE_CHOOSER_DIALOG(UIW_WINDOW *owner);
	~FILE_CHOOSER_DIALOG() override;

	// OK: a name with '*' or '?', or without a name before its extension, keeps the dialog
	// open, and so does a path the system would not take (a warning says why); otherwise the
	// name takes the type's extension and, when that file exists, the overwrite question is
	// asked. Confirmed (or "&Yes"), the dialog closes and posts its
	// reply event, after CLEAN_UP when the reply is the save-as event itself.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "FILE_CHOOSER_DIALOG"; }

private:
	// Closes and posts the reply; after the overwrite question, CLEAN_UP first when saving as.
	void Confirm(int replacing);
};
