/*
 * Turns a formatted message into a modal window of wrapped lines and answer buttons, and waits
 * until one answer is known. The text helpers clean, wrap and measure the message in pixels, and
 * Build converts the result to cells to size the window before filling it. Control then shows the
 * window and waits on the answer field, which Event sets from button messages, Enter or Escape.
 * Zero in that field means undecided, so Control clears it before each showing.
 */
#include "kit/ui_msg.h"

#include "core/numfmt.h"
#include "core/utf8.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <algorithm>
#include <cstdarg>

// The table's order is the left-to-right order of the buttons, and so also decides which one is
// buttons[0], the fallback in Default_Answer.
static const struct
{
	ZAF_MESSAGE_FLAGS flag;
	const char *text;
} BUTTONS[] = {{ZAF_MSG_OK, "OK"}, {ZAF_MSG_YES, "&Yes"}, {ZAF_MSG_NO, "&No"}, {ZAF_MSG_ABORT, "&Abort"},
	{ZAF_MSG_RETRY, "&Retry"}, {ZAF_MSG_IGNORE, "&Ignore"}, {ZAF_MSG_CANCEL, "Cancel"}};

// Bit n of the flags maps to DLG_OK + n, so the DLG_ codes must stay consecutive and in flag
// order; Event relies on the reverse mapping. A combination of flags matches no single bit and
// gives 0.
EVENT_TYPE ZAF_MESSAGE_WINDOW::Answer_Of(ZAF_MESSAGE_FLAGS flag)
{
	for (int bit = 0; bit < 7; ++bit)
		if (flag == (1u << bit))
			return DLG_OK + bit;
	return 0;
}

static int Width_Of(const std::string &text)
{
	return UI_DISPLAY().TextWidth(text.c_str());
}

// Length of the UTF-8 character at text[i] (1 for a stray byte).
static size_t Character_Length(const std::string &text, size_t i)
{
	unsigned char c = (unsigned char)text[i];
	size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
	// A sequence cut off at the end of the text is clamped: a lead byte 0xE2 with one byte after
	// it gives 2, not 3.
	return std::min(length, text.size() - i);
}

// If ten characters fit, "hello world foo" has fit 10 and its last blank at 5, so "hello" is
// stored, the blank is skipped and "world foo" remains.
static void Wrap_Line(const std::string &line, int maxWidth, std::vector<std::string> &lines)
{
	std::string rest = line;
	while (!rest.empty() && Width_Of(rest) > maxWidth)
	{
		// The longest head that fits, whole characters only.
		size_t fit = 0;
		for (size_t i = 0; i < rest.size();)
		{
			size_t next = i + Character_Length(rest, i);
			if (Width_Of(rest.substr(0, next)) > maxWidth)
				break;
			fit = i = next;
		}
		// At least one character is taken even when it is wider than the line; otherwise the loop
		// would never end.
		if (fit == 0)
			fit = Character_Length(rest, 0);
		size_t cut = fit;
		// The search includes position fit itself, so a word that ends exactly at the margin stays
		// on this line.
		size_t blank = rest.rfind(' ', fit);
		if (blank == 0)
			blank = std::string::npos;
		// The word the line ends in: one no line can hold (a long path) fills the line and
		// goes on after its last '/' that fits, else between characters.
		size_t word = blank == std::string::npos ? 0 : blank + 1;
		size_t wordEnd = std::min(rest.find(' ', fit), rest.size());
		int tooLong = word < wordEnd && Width_Of(rest.substr(word, wordEnd - word)) > maxWidth;
		size_t slash = fit > 1 ? rest.rfind('/', fit - 1) : std::string::npos;
		if (tooLong && slash != std::string::npos && slash > word && slash + 1 < rest.size())
			cut = slash + 1;
		else if (blank != std::string::npos && fit < rest.size())
			cut = blank;
		lines.push_back(rest.substr(0, cut));
		size_t start = cut;
		while (start < rest.size() && rest[start] == ' ')
			++start;
		rest = rest.substr(start);
	}
	if (!rest.empty() || lines.empty() || !line.empty())
		lines.push_back(rest);
}

std::string Kit_Shown_Text(const std::string &text)
{
	std::string valid = Gv_Valid_UTF8(text), shown;
	shown.reserve(valid.size());
	// The cast matters where char is signed: bytes from 0x80 up would compare as negative and
	// UTF-8 characters would be dropped.
	for (char c : valid)
		if ((unsigned char)c >= 0x20 ? c != 0x7F : c == '\n' || c == '\t')
			shown += c;
	return shown;
}

std::vector<std::string> Kit_Wrap_Text(const std::string &text, int maxWidth)
{
	std::vector<std::string> lines;
	std::string line;
	for (char c : Kit_Shown_Text(text))
	{
		if (c == '\n')
		{
			Wrap_Line(line, maxWidth, lines);
			line.clear();
		}
		else
			line += c == '\t' ? ' ' : c;
	}
	Wrap_Line(line, maxWidth, lines);
	return lines;
}

std::string Kit_Fit_Path(const std::string &path, int maxWidth)
{
	if (Width_Of(path) <= maxWidth)
		return path;
	// The first folder ("/tmp/"), and the parts after it from the last.
	size_t first = path.find('/', path[0] == '/' ? 1 : 0);
	if (first == std::string::npos)
		return path;
	const std::string head = path.substr(0, first + 1);
	size_t cut = path.rfind('/');
	std::string tail = path.substr(cut + 1);
	// Parts are added from the end while they fit: "/tmp/a/b/c.txt" starts as "/tmp/.../c.txt" and
	// may grow to "/tmp/.../b/c.txt". The search never passes the slash that ends the first
	// folder.
	while (cut > first)
	{
		size_t before = path.rfind('/', cut - 1);
		std::string longer = path.substr(before + 1);
		if (before < first || Width_Of(head + ".../" + longer) > maxWidth)
			break;
		tail = longer;
		cut = before;
	}
	std::string shown = head + ".../" + tail;
	// When even the shortest form with the first folder is too wide, the folder is given up and
	// the file name kept whole.
	return Width_Of(shown) <= maxWidth ? shown : ".../" + path.substr(path.rfind('/') + 1);
}

int Kit_Message_Width()
{
	const int reading = 90 * UI_DISPLAY::CELL_WIDTH;
	int screen = UI_WINDOW_OBJECT::display ? UI_WINDOW_OBJECT::display->columns : 1024;
	// The lower bound wins over the screen margin: a screen of 80 cells gives 64, one of 30 cells
	// gives 20 rather than 14.
	return std::max(20 * UI_DISPLAY::CELL_WIDTH, std::min(reading, screen - 16 * UI_DISPLAY::CELL_WIDTH));
}

int Kit_Message_Rows()
{
	int screenLines = (UI_WINDOW_OBJECT::display ? UI_WINDOW_OBJECT::display->lines : 768) / UI_DISPLAY::CELL_HEIGHT;
	return std::max(4, screenLines - 10);
}

int Kit_Text_Cells(const std::string &line)
{
	// Rounds up so that a partly used cell counts: 17 pixels in cells of 8 would take 3.
	return (Width_Of(line) + UI_DISPLAY::CELL_WIDTH - 1) / UI_DISPLAY::CELL_WIDTH;
}

ZAF_MESSAGE_WINDOW::ZAF_MESSAGE_WINDOW(const char *title, const char *iconName_, ZAF_MESSAGE_FLAGS flags_,
	ZAF_MESSAGE_FLAGS defaultFlag_, const char *format, ...)
	: UIW_WINDOW(0, 0, 30, 6, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT | WOAF_MODAL | WOAF_NO_DESTROY),
	  iconName(iconName_ ? iconName_ : ""), flags(flags_ & 0x7F), defaultFlag(defaultFlag_)
{
	if (format)
	{
		va_list args;
		va_start(args, format);
		message = Gv_VFormat(format, args);
		va_end(args);
	}
	// A window without buttons could not be answered by one, so no valid flag means OK. This must
	// be settled before Build creates the buttons.
	if (!flags)
		flags = ZAF_MSG_OK;
	Build(title);
}

ZAF_MESSAGE_WINDOW::~ZAF_MESSAGE_WINDOW()
{
}

void ZAF_MESSAGE_WINDOW::Build(const char *title)
{
	std::vector<std::string> lines = Kit_Wrap_Text(message, Kit_Message_Width());
	// A message taller than the screen scrolls: every line of it can be read.
	int scrolled = (int)lines.size() > Kit_Message_Rows();
	int textColumn = iconName.empty() ? 2 : 8;
	int widest = 0;
	for (const std::string &line : lines)
		widest = std::max(widest, Kit_Text_Cells(line));
	int count = 0;
	for (const auto &button : BUTTONS)
		count += (flags & button.flag) != 0;
	const int buttonWidth = 10, gap = 2;
	int buttonsWidth = count * buttonWidth + (count - 1) * gap;
	if (scrolled)
		widest += 3; // the scroll bar
	// Yes and No with a 20-cell message and no icon need 22 cells of buttons, so the width is
	// max(25, 28, 24) = 28 and the first button starts at column 3.
	int width = std::max({textColumn + widest + 3, buttonsWidth + 6, 24});
	int lineCount = scrolled ? Kit_Message_Rows() : (int)lines.size();
	int height = lineCount + 5;
	relative.right = relative.left + width - 1;
	relative.bottom = relative.top + height - 1;

	Add(new UIW_BORDER);
	Add(new UIW_SYSTEM_BUTTON);
	Add(new UIW_TITLE(title ? title : ""));
	if (!iconName.empty())
		Add(new UIW_ICON(2, 1, iconName.c_str()));
	if (scrolled)
	{
		std::string text;
		for (const std::string &line : lines)
			text += (text.empty() ? "" : "\n") + line;
		// The lines are already wrapped to the measured width, so the text field must not wrap
		// them again.
		Add(new UIW_TEXT(textColumn, 1, widest, lineCount, text.c_str(), -1, WNF_NO_WRAP, WOF_VIEW_ONLY));
	}
	else
		for (int i = 0; i < lineCount; ++i)
			Add(new UIW_PROMPT(textColumn, 1 + i, lines[i].c_str()));
	int column = (width - buttonsWidth) / 2;
	for (const auto &button : BUTTONS)
		if (flags & button.flag)
		{
			UIW_BUTTON *item = new UIW_BUTTON(column, lineCount + 2, buttonWidth, button.text,
				BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, Answer_Of(button.flag));
			// These are plain pointers for lookup by index, focus and default; the destructor here
			// frees none of them.
			buttons.push_back(item);
			Add(item);
			if (button.flag == defaultFlag)
				current = item;
			column += buttonWidth + gap;
		}
	if (windowManager)
		windowManager->Center(this);
}

UIW_BUTTON *ZAF_MESSAGE_WINDOW::Button(int index) const
{
	return index >= 0 && index < (int)buttons.size() ? buttons[index] : nullptr;
}

EVENT_TYPE ZAF_MESSAGE_WINDOW::Default_Answer() const
{
	if (flags & defaultFlag)
		return Answer_Of(defaultFlag);
	return buttons.empty() ? DLG_OK : buttons[0]->value;
}

EVENT_TYPE ZAF_MESSAGE_WINDOW::Event(const UI_EVENT &event)
{
	// Setting the answer is what ends the wait in Control. An answer whose button is not present
	// is refused and leaves the field unchanged.
	if (event.type >= DLG_OK && event.type <= DLG_CANCEL)
	{
		// Only the answers of its own buttons count.
		if (flags & (1u << (event.type - DLG_OK)))
		{
			answer = event.type;
			return event.type;
		}
		return S_UNKNOWN;
	}
	if (event.type == E_MSWINDOWS && (event.message.message == WM_KEYDOWN))
	{
		if (event.message.wParam == VK_RETURN && !answer)
		{
			UIW_BUTTON *focused = nullptr;
			// Enter takes the button with the keyboard focus before the default one. The null
			// check keeps a button without a widget from matching when nothing has the focus.
			for (UIW_BUTTON *button : buttons)
				if (button->Native_Widget() && button->Native_Widget() == Fl::focus())
					focused = button;
			answer = focused ? focused->value : Default_Answer();
			return event.type;
		}
		if (event.message.wParam == VK_ESCAPE && !answer)
		{
			// Escape gives DLG_CANCEL even when there is no Cancel button, except when OK is the
			// only choice.
			answer = (flags & ZAF_MSG_CANCEL) ? DLG_CANCEL : (flags == ZAF_MSG_OK ? DLG_OK : DLG_CANCEL);
			return event.type;
		}
	}
	return UIW_WINDOW::Event(event);
}

EVENT_TYPE ZAF_MESSAGE_WINDOW::Control()
{
	answer = 0;
	// Without a window manager nothing is shown and the default answer is returned at once.
	if (!windowManager)
		return Default_Answer();
	windowManager->Add(this);
	// Focus is given after the window is added, and only if the default button has a native widget
	// by then.
	if (Fl_Widget *focus = current ? current->Native_Widget() : nullptr)
		focus->take_focus();
	windowManager->Modal_Wait(this, [this] { return answer != 0; });
	if (windowManager->Is_Shown(this))
		windowManager->Subtract(this);
	// Still zero here means the wait ended without a choice, so the same rule as for Escape
	// applies.
	if (!answer)
		answer = flags == ZAF_MSG_OK ? DLG_OK : DLG_CANCEL;
	return answer;
}
