// STATUS_WINDOW: the "Status" window of long jobs (imports, translations): three lines of
// progress, the last three lines added staying visible.
#pragma once

#include "widgets/basedlg.h"

#include <string>

class UIW_STRING;

class STATUS_WINDOW : public BASE_DIALOG
{
public:
	enum { LINES = 3, PADDING = 64 };

	// At column 5, row 5, 40 by 4, centred; the lines empty. The creator adds it to the
	// window manager, and later takes it out and deletes it.
	explicit STATUS_WINDOW(UIW_WINDOW *owner);
	~STATUS_WINDOW() override;
	const char *ClassName() const override { return "STATUS_WINDOW"; }

	// Shows the text, followed by 64 blanks, on the next line; once the three lines are
	// full the lines move up and the text goes on the last one.
	void Add_Line(const char *text);
	// The text a line shows (0 the first), without the blanks that follow it.
	std::string Line(int index) const;

private:
	UIW_WINDOW *owner;
	UIW_STRING *lines[LINES];
	int next = 0; // the line the next text fills
};
