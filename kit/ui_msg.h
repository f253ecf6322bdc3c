// ZAF_MESSAGE_WINDOW: the kit's message window: a title, an icon of the resource store, the
// message (one prompt per line) and a row of answer buttons. Control shows it modally and
// answers the chosen button: DLG_OK, DLG_YES, DLG_NO, DLG_ABORT, DLG_RETRY, DLG_IGNORE or
// DLG_CANCEL. Closing it any other way answers DLG_CANCEL, or DLG_OK when OK is its only
// button. The answers arrive as events, so an answer posted before the wait (or by a
// responder) is taken like a pressed button.
#pragma once

#include "kit/ui_win.h"

#include <string>
#include <vector>

class UIW_BUTTON;

// A text as the kit shows it: valid UTF-8 (other bytes as replacement characters), its line
// feeds and tabs kept and no other control character, which the widgets would draw as a box
// or a "^M": the program's texts end their lines as Windows does ("\r\n").
std::string Kit_Shown_Text(const std::string &text);

// The lines a text is shown in: its own line breaks ("\r" dropped), and every line longer than
// maxWidth pixels wrapped at blanks; a word longer than a line (a long path) fills its lines
// and is broken after a '/', or between characters when it has none. Bytes that are not
// UTF-8 count as replacement characters.
std::vector<std::string> Kit_Wrap_Text(const std::string &text, int maxWidth);

// A path as a line at most maxWidth pixels wide shows it: whole when it fits, else its first
// folder and as many of its last parts as fit (its file's name always), the folders between
// them as "...".
std::string Kit_Fit_Path(const std::string &path, int maxWidth);

// The widest text a kit message may be, in pixels: the screen's width less a margin, and
// never wider than a comfortable reading width.
int Kit_Message_Width();
// How many lines of text a message box shows on the screen; a longer text scrolls.
int Kit_Message_Rows();
// The cells a line of text takes.
int Kit_Text_Cells(const std::string &line);

class ZAF_MESSAGE_WINDOW : public UIW_WINDOW
{
public:
	ZAF_MESSAGE_WINDOW(const char *title, const char *iconName, ZAF_MESSAGE_FLAGS flags, ZAF_MESSAGE_FLAGS defaultFlag,
		const char *format, ...) __attribute__((format(printf, 6, 7)));
	~ZAF_MESSAGE_WINDOW() override;

	EVENT_TYPE Control();
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ZAF_MESSAGE_WINDOW"; }

	const char *Message() const { return message.c_str(); }
	const char *Icon_Name() const { return iconName.c_str(); }
	ZAF_MESSAGE_FLAGS Flags() const { return flags; }
	EVENT_TYPE Default_Answer() const;
	EVENT_TYPE Answer() const { return answer; }
	int Button_Count() const { return (int)buttons.size(); }
	UIW_BUTTON *Button(int index) const;

	// The answer of a button flag (ZAF_MSG_YES gives DLG_YES ...), 0 for none.
	static EVENT_TYPE Answer_Of(ZAF_MESSAGE_FLAGS flag);

private:
	void Build(const char *title);
	std::string message;
	std::string iconName;
	ZAF_MESSAGE_FLAGS flags;
	ZAF_MESSAGE_FLAGS defaultFlag;
	EVENT_TYPE answer = 0;
	std::vector<UIW_BUTTON *> buttons;
};
