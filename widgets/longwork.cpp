#include "widgets/longwork.h"

#include "kit/ui_win.h"
#include "widgets/statuswin.h"

#include <filesystem>

const char *const ASSIGNING_CELLS_LINE = "Assigning to the chosen cells";
const char *const CHOOSING_CELLS_LINE = "Choosing the cells";
const char *const COPYING_CELLS_LINE = "Copying the cells";

static LONG_WORK *current = nullptr;
static double show_after = LONG_WORK::SHOW_AFTER;

void LONG_WORK::Set_Show_After(double seconds)
{
	show_after = seconds;
}

LONG_WORK::LONG_WORK(const std::string &what) : outer(current), before(Gv_Set_Work_Watch(this))
{
	if (!current)
		current = this;
	try
	{
		Line(what);
	}
	catch (...)
	{
		// No destructor runs for a work that was never made: the watch it put up comes down.
		Gv_Set_Work_Watch(before);
		if (current == this)
			current = nullptr;
		throw;
	}
}

LONG_WORK::~LONG_WORK()
{
	Gv_Set_Work_Watch(before);
	if (current == this)
		current = nullptr;
	STATUS_WINDOW::Remove(status);
}

LONG_WORK *LONG_WORK::Current()
{
	return current;
}

void LONG_WORK::Going_On()
{
	if (outer)
	{
		outer->Going_On();
		return;
	}
	Kit_Keep_Painted();
	if (!status && Kit_Work_Seconds() >= show_after)
		Show();
}

void LONG_WORK::Writing(const std::string &path)
{
	Line("Writing " + std::filesystem::path(path).filename().string());
}

void LONG_WORK::Note(const std::string &line)
{
	Line(line);
}

void LONG_WORK::Progress(const std::string &line)
{
	if (outer)
	{
		outer->Progress(line);
		return;
	}
	if (!progress_last || lines.empty())
	{
		Line(line);
		progress_last = true;
		return;
	}
	lines.back() = line;
	if (status)
		status->Replace_Last_Line(line.c_str());
}

void LONG_WORK::Line(const std::string &text)
{
	if (outer)
	{
		outer->Line(text);
		return;
	}
	progress_last = false;
	lines.push_back(text);
	if (lines.size() > STATUS_WINDOW::LINES)
		lines.erase(lines.begin());
	if (status)
		status->Add_Line(text.c_str());
}

void LONG_WORK::Show()
{
	UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
	if (!manager || !UI_WINDOW_OBJECT::display)
		return;
	status = new STATUS_WINDOW(nullptr, static_cast<STATUS_OWNER *>(nullptr), 0);
	manager->Add(status);
	for (const std::string &line : lines)
		status->Add_Line(line.c_str());
}
