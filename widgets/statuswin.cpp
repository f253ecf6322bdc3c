#include "widgets/statuswin.h"

#include "core/gvassert.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_string.h"

#include <string>

STATUS_WINDOW::STATUS_WINDOW(UIW_WINDOW *owner_) : BASE_DIALOG(5, 5, 40, 4), owner(owner_)
{
	*this + new UIW_BORDER + new UIW_TITLE("Status");
	for (int i = 0; i < LINES; ++i)
	{
		lines[i] = new UIW_STRING(1, i, 37, "", -1, STF_NO_FLAGS, WOF_VIEW_ONLY);
		Add(lines[i]);
	}
	if (windowManager)
		windowManager->Center(this);
}

STATUS_WINDOW::~STATUS_WINDOW()
{
}

void STATUS_WINDOW::Add_Line(const char *text)
{
	GV_ASSERT(text != nullptr);
	std::string shown = std::string(text) + std::string(PADDING, ' ');
	if (next < LINES)
	{
		lines[next++]->DataSet(shown.c_str());
		return;
	}
	for (int i = 0; i + 1 < LINES; ++i)
		lines[i]->DataSet(lines[i + 1]->DataGet());
	lines[LINES - 1]->DataSet(shown.c_str());
}

std::string STATUS_WINDOW::Line(int index) const
{
	if (index < 0 || index >= LINES)
		return std::string();
	std::string text = lines[index]->DataGet();
	size_t end = text.find_last_not_of(' ');
	return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
