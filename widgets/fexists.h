// The overwrite question of the file dialogs: "File Exists", "File exists, overwrite?"; "&Yes"
// closes it and sends SAVE_DATA_AS, "&No" and Esc only close it.
#pragma once

#include "widgets/basedlg.h"

// True when a directory search finds the path as a file (not a folder).
int File_Exists(const char *path);

class FILE_EXISTS_DIALOG : public BASE_DIALOG
{
public:
	FILE_EXISTS_DIALOG(int left, int top);
	~FILE_EXISTS_DIALOG() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "FILE_EXISTS_DIALOG"; }
};
