/*
 * Sounds and shows errors, and turns a text file of numbered topics into a window that shows one
 * topic at a time. ReportError formats its message and passes it to Report_Error, which beeps and
 * runs the box. The help constructor reads the whole file into the topics map and builds the
 * window once. DisplayHelp then looks a topic up in the map, fills the window's title and text
 * parts, and gives the window to the window manager.
 */
#include "kit/ui_hlp.h"

#include "core/numfmt.h"
#include "kit/ui_msg.h"
#include "kit/ui_native.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_text.h"
#include "platform/files.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------- error system

unsigned long UI_ERROR_SYSTEM::beepCount = 0;
const char *const UI_ERROR_SYSTEM::DEFAULT_CAPTION = "Error";

UI_ERROR_SYSTEM::UI_ERROR_SYSTEM()
{
}

UI_ERROR_SYSTEM::~UI_ERROR_SYSTEM()
{
}

void UI_ERROR_SYSTEM::Beep()
{
	// Counted even without a display, where nothing sounds.
	++beepCount;
	if (Native_Has_Display())
		fl_beep(FL_BEEP_ERROR);
}

const char *UI_ERROR_SYSTEM::Icon_For(int errorLevel)
{
	return errorLevel > 0 ? "WARN" : "EXCLAMATION";
}

EVENT_TYPE UI_ERROR_SYSTEM::Report_Error(UI_WINDOW_MANAGER *windowManager, int errorLevel, const char *message,
	const char *caption)
{
	Beep();
	if (!windowManager || !message)
		return 0;
	// The message goes through "%s" so that a percent sign in it is shown as it stands and not
	// read as a format.
	ZAF_MESSAGE_WINDOW box(caption ? caption : DEFAULT_CAPTION, Icon_For(errorLevel), ZAF_MSG_OK, ZAF_MSG_OK, "%s",
		message);
	return box.Control();
}

EVENT_TYPE UI_ERROR_SYSTEM::ReportError(UI_WINDOW_MANAGER *windowManager, int errorLevel, const char *format, ...)
{
	// A null format still beeps and answers 0, by way of the null message.
	if (!format)
		return Report_Error(windowManager, errorLevel, nullptr);
	va_list args;
	va_start(args, format);
	std::string message = Gv_VFormat(format, args);
	va_end(args);
	return Report_Error(windowManager, errorLevel, message.c_str());
}

// ---------------------------------------------------------------- help system

const char *const UI_HELP_SYSTEM::NO_TOPIC_TEXT = "No help is available for this topic.";
const char *const UI_HELP_SYSTEM::DEFAULT_TITLE = "Help";

UI_HELP_SYSTEM::UI_HELP_SYSTEM(const char *helpFileName, UI_WINDOW_MANAGER *, UI_HELP_CONTEXT)
{
	FILE *file = helpFileName ? Gv_Open_File(helpFileName, "r") : nullptr;
	// A file that can't be opened sets error but doesn't stop the constructor: the window is still
	// built, and every topic shows NO_TOPIC_TEXT.
	if (!file)
		error = 1;
	else
	{
		TOPIC *topic = nullptr;
		std::string line;
		int c;
		// The end of the file ends a line just as '\n' does, so a last line without a line break
		// is still handled.
		do
		{
			c = std::fgetc(file);
			if (c != '\n' && c != EOF)
			{
				line += (char)c;
				continue;
			}
			// Lines ending in "\r\n" lose the '\r' as well.
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			if (line[0] == '@')
			{
				char *end = nullptr;
				long context = std::strtol(line.c_str() + 1, &end, 10);
				// A topic line with a bad number starts no topic; its text is dropped.
				topic = nullptr;
				// For "@12 Printing" the number ends at the space, and end + 1 skips it to give
				// the title "Printing"; "@12" alone gives an empty title. Numbers outside 1 to
				// 65535 are refused before the cast to a context.
				if (end != line.c_str() + 1 && context > 0 && context <= 65535)
				{
					// A context that occurs twice in the file keeps the later title and text.
					topic = &topics[(UI_HELP_CONTEXT)context];
					topic->title = *end ? end + 1 : "";
					topic->text.clear();
				}
			}
			else if (topic && !(line.size() && line[0] == ';'))
				topic->text += line + "\n";
			line.clear();
		} while (c != EOF);
		std::fclose(file);
		// Topic texts end without the blank lines that separate topics in the file.
		for (auto &entry : topics)
		{
			std::string &text = entry.second.text;
			while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
				text.pop_back();
			// The help window wraps the text to its width: a line broken in the file in the
			// middle of a sentence runs on, while breaks after a sentence and blank lines
			// between paragraphs stay.
			for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
				if (at > 0 && at + 1 < text.size() && text[at + 1] != '\n' && !std::strchr(".:!?\n", text[at - 1]))
					text[at] = ' ';
		}
	}

	// WOAF_NO_DESTROY leaves the window to the help system, which uses it again for each topic and
	// deletes it in its destructor.
	helpWindow = new UIW_WINDOW(0, 0, 60, 14, WOF_NO_FLAGS, WOAF_NO_DESTROY);
	helpWindow->Add(new UIW_BORDER);
	UIW_TITLE *title = new UIW_TITLE(DEFAULT_TITLE);
	title->NumberID(HELP_TITLE);
	helpWindow->Add(title);
	UIW_TEXT *text = new UIW_TEXT(1, 0, 57, 10, "", -1, WNF_NO_FLAGS, WOF_VIEW_ONLY | WOF_BORDER);
	text->NumberID(HELP_TEXT);
	helpWindow->Add(text);
	UIW_BUTTON *close = new UIW_BUTTON(24, 11, 10, "&Close", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
		nullptr, S_CLOSE);
	close->NumberID(HELP_CLOSE);
	helpWindow->Add(close);
}

UI_HELP_SYSTEM::~UI_HELP_SYSTEM()
{
	if (helpWindow)
	{
		// The window manager must let go of the window before it is deleted.
		if (UI_WINDOW_OBJECT::windowManager && UI_WINDOW_OBJECT::windowManager->Is_Shown(helpWindow))
			UI_WINDOW_OBJECT::windowManager->Subtract(helpWindow);
		delete helpWindow;
	}
}

const char *UI_HELP_SYSTEM::Topic_Title(UI_HELP_CONTEXT context) const
{
	auto found = topics.find(context);
	return found == topics.end() ? nullptr : found->second.title.c_str();
}

const char *UI_HELP_SYSTEM::Topic_Text(UI_HELP_CONTEXT context) const
{
	// The text stays in the map, which is filled in the constructor alone, so the pointer holds as
	// long as the help system does.
	auto found = topics.find(context);
	return found == topics.end() ? nullptr : found->second.text.c_str();
}

void UI_HELP_SYSTEM::DisplayHelp(UI_WINDOW_MANAGER *windowManager, UI_HELP_CONTEXT helpContext)
{
	shownTopic = helpContext;
	if (!helpWindow)
		return;
	const char *title = Topic_Title(helpContext);
	const char *text = Topic_Text(helpContext);
	std::string caption = title && *title ? std::string(DEFAULT_TITLE) + " - " + title : DEFAULT_TITLE;
	if (UI_WINDOW_OBJECT *part = helpWindow->Get(HELP_TITLE))
		part->Information(I_SET_TEXT, (void *)caption.c_str());
	if (UI_WINDOW_OBJECT *part = helpWindow->Get(HELP_TEXT))
		part->Information(I_SET_TEXT, (void *)(text ? text : NO_TOPIC_TEXT));
	if (windowManager)
	{
		// Centred only when it is about to appear, so a window already on the screen keeps its
		// place when the topic changes.
		if (!windowManager->Is_Shown(helpWindow))
			windowManager->Center(helpWindow);
		windowManager->Add(helpWindow);
	}
}
