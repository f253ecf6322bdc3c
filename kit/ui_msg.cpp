#include "kit/ui_msg.h"

#include "core/numfmt.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/uiw_prompt.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <algorithm>
#include <cstdarg>

static const struct
{
	ZAF_MESSAGE_FLAGS flag;
	const char *text;
} BUTTONS[] = {{ZAF_MSG_OK, "OK"}, {ZAF_MSG_YES, "&Yes"}, {ZAF_MSG_NO, "&No"}, {ZAF_MSG_ABORT, "&Abort"},
	{ZAF_MSG_RETRY, "&Retry"}, {ZAF_MSG_IGNORE, "&Ignore"}, {ZAF_MSG_CANCEL, "Cancel"}};

EVENT_TYPE ZAF_MESSAGE_WINDOW::Answer_Of(ZAF_MESSAGE_FLAGS flag)
{
	for (int bit = 0; bit < 7; ++bit)
		if (flag == (1u << bit))
			return DLG_OK + bit;
	return 0;
}

static std::vector<std::string> Lines_Of(const std::string &text)
{
	std::vector<std::string> lines(1);
	for (char c : text)
	{
		if (c == '\n')
			lines.emplace_back();
		else if (c != '\r')
			lines.back() += c;
	}
	return lines;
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
	if (!flags)
		flags = ZAF_MSG_OK;
	Build(title);
}

ZAF_MESSAGE_WINDOW::~ZAF_MESSAGE_WINDOW()
{
}

void ZAF_MESSAGE_WINDOW::Build(const char *title)
{
	std::vector<std::string> lines = Lines_Of(message);
	int textColumn = iconName.empty() ? 2 : 8;
	int widest = 0;
	for (const std::string &line : lines)
		widest = std::max(widest, (UI_DISPLAY().TextWidth(line.c_str()) + UI_DISPLAY::CELL_WIDTH - 1) /
				UI_DISPLAY::CELL_WIDTH);
	int count = 0;
	for (const auto &button : BUTTONS)
		count += (flags & button.flag) != 0;
	const int buttonWidth = 10, gap = 2;
	int buttonsWidth = count * buttonWidth + (count - 1) * gap;
	int width = std::max({textColumn + widest + 3, buttonsWidth + 6, 24});
	int lineCount = (int)lines.size();
	int height = lineCount + 5;
	relative.right = relative.left + width - 1;
	relative.bottom = relative.top + height - 1;

	Add(new UIW_BORDER);
	Add(new UIW_SYSTEM_BUTTON);
	Add(new UIW_TITLE(title ? title : ""));
	if (!iconName.empty())
		Add(new UIW_ICON(2, 1, iconName.c_str()));
	for (int i = 0; i < lineCount; ++i)
		Add(new UIW_PROMPT(textColumn, 1 + i, lines[i].c_str()));
	int column = (width - buttonsWidth) / 2;
	for (const auto &button : BUTTONS)
		if (flags & button.flag)
		{
			UIW_BUTTON *item = new UIW_BUTTON(column, lineCount + 2, buttonWidth, button.text,
				BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, Answer_Of(button.flag));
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
			for (UIW_BUTTON *button : buttons)
				if (button->Native_Widget() && button->Native_Widget() == Fl::focus())
					focused = button;
			answer = focused ? focused->value : Default_Answer();
			return event.type;
		}
		if (event.message.wParam == VK_ESCAPE && !answer)
		{
			answer = (flags & ZAF_MSG_CANCEL) ? DLG_CANCEL : (flags == ZAF_MSG_OK ? DLG_OK : DLG_CANCEL);
			return event.type;
		}
	}
	return UIW_WINDOW::Event(event);
}

EVENT_TYPE ZAF_MESSAGE_WINDOW::Control()
{
	answer = 0;
	if (!windowManager)
		return Default_Answer();
	windowManager->Add(this);
	if (Fl_Widget *focus = current ? current->Native_Widget() : nullptr)
		focus->take_focus();
	windowManager->Modal_Wait(this, [this] { return answer != 0; });
	if (windowManager->Is_Shown(this))
		windowManager->Subtract(this);
	if (!answer)
		answer = flags == ZAF_MSG_OK ? DLG_OK : DLG_CANCEL;
	return answer;
}
