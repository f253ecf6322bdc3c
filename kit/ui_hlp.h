// The kit's error and help systems.
//
// The error system beeps and shows errors in a task-modal box with one OK button. The help
// system reads the help file, topics by context number, and shows a topic in its help
// window. The help file is text: lines before the first topic and lines starting with ';'
// are comments; a topic starts with a line "@<context> <title>" and its text runs to the
// next topic line.
#pragma once

#include "kit/ui_win.h"

#include <map>
#include <string>

class UI_ERROR_SYSTEM
{
public:
	UI_ERROR_SYSTEM();
	virtual ~UI_ERROR_SYSTEM();
	UI_ERROR_SYSTEM(const UI_ERROR_SYSTEM &) = delete;
	UI_ERROR_SYSTEM &operator=(const UI_ERROR_SYSTEM &) = delete;

	// Beeps; with a window manager and a message, shows the message task-modally under
	// the caption (DEFAULT_CAPTION when none) with an OK button and answers the box's
	// answer; otherwise answers 0.
	virtual EVENT_TYPE Report_Error(UI_WINDOW_MANAGER *windowManager, int errorLevel, const char *message,
		const char *caption = nullptr);
	// printf-style: formats the message, then Report_Error.
	EVENT_TYPE ReportError(UI_WINDOW_MANAGER *windowManager, int errorLevel, const char *format, ...)
		__attribute__((format(printf, 4, 5)));

	void Beep();
	static unsigned long beepCount; // beeps sounded so far
	static const char *const DEFAULT_CAPTION;
	// The icon of the box by error level.
	static const char *Icon_For(int errorLevel);
};

class UI_HELP_SYSTEM
{
public:
	// Numbers of the help window's parts: its title, the help text and the close button.
	enum { HELP_TITLE = 4, HELP_TEXT = 5, HELP_CLOSE = 6 };

	UI_HELP_SYSTEM(const char *helpFileName, UI_WINDOW_MANAGER *windowManager = nullptr,
		UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	virtual ~UI_HELP_SYSTEM();
	UI_HELP_SYSTEM(const UI_HELP_SYSTEM &) = delete;
	UI_HELP_SYSTEM &operator=(const UI_HELP_SYSTEM &) = delete;

	// Shows a topic in the help window (added to the window manager when not shown). An
	// unknown context shows NO_TOPIC_TEXT.
	virtual void DisplayHelp(UI_WINDOW_MANAGER *windowManager, UI_HELP_CONTEXT helpContext);

	int Error() const { return error; } // 1 when the help file could not be read
	int Topic_Count() const { return (int)topics.size(); }
	int Has_Topic(UI_HELP_CONTEXT context) const { return topics.count(context) != 0; }
	const char *Topic_Title(UI_HELP_CONTEXT context) const;
	const char *Topic_Text(UI_HELP_CONTEXT context) const;
	UI_HELP_CONTEXT Shown_Topic() const { return shownTopic; }
	UIW_WINDOW *Help_Window() const { return helpWindow; }

	static const char *const NO_TOPIC_TEXT;
	static const char *const DEFAULT_TITLE;

protected:
	UIW_WINDOW *helpWindow; // holds the title, the help text and the close button

private:
	struct TOPIC
	{
		std::string title;
		std::string text;
	};
	std::map<UI_HELP_CONTEXT, TOPIC> topics;
	int error = 0;
	UI_HELP_CONTEXT shownTopic = NO_HELP_CONTEXT;
};
