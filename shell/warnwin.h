// WARNING_WINDOW: the "Warning" window: the kit icon "WARN", the message on one line and
// an "&OK" button that closes it. It is as wide as the message plus 10 cells and 6 high,
// and the window manager centres it.
#pragma once

#include "shell/basedlg.h"

class WARNING_WINDOW : public BASE_DIALOG
{
public:
	WARNING_WINDOW(int column, int line, const char *message);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "WARNING_WINDOW"; }
};
