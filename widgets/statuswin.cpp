#include "widgets/statuswin.h"

#include "core/gvassert.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"

#include <string>

namespace {

// The program's own events are numbered from here; the kit's are below.
const int FIRST_PROGRAM_EVENT = 10000;

} // namespace

STATUS_WINDOW::STATUS_WINDOW(UIW_WINDOW *, STATUS_OWNER *owner_, EVENT_TYPE continuation_)
	: BASE_DIALOG(5, 5, 40, 4), owner(owner_), continuation(continuation_)
{
	Build();
}

STATUS_WINDOW::STATUS_WINDOW(UIW_WINDOW *, UI_WINDOW_OBJECT *target_) : BASE_DIALOG(5, 5, 40, 4), target(target_)
{
	Build();
}

void STATUS_WINDOW::Build()
{
	*this + new UIW_BORDER + new UIW_TITLE("Status");
	// Stacked closer than a cell apart, so that three lines fit under the title.
	for (int i = 0; i < LINES; ++i)
	{
		lines[i] = new UIW_PROMPT(5, 2 + 7 * i, 390, "", WOF_MINICELL);
		Add(lines[i]);
	}
	if (windowManager)
		windowManager->Center(this);
}

STATUS_WINDOW::~STATUS_WINDOW()
{
}

EVENT_TYPE STATUS_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == S_CREATE)
	{
		int showing = !Is_Shown();
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		if (showing && eventManager && !Reply_Queued())
		{
			UI_EVENT reply(SHOWN);
			reply.Set_Target(this);
			eventManager->Put(reply);
		}
		return ccode;
	}
	if (event.type == SHOWN)
	{
		// The job starts once: a window shown again must not run it a second time.
		if (!owner || !continuation || continued)
			return event.type;
		continued = 1;
		return owner->Event(UI_EVENT(continuation));
	}
	if (event.type >= FIRST_PROGRAM_EVENT && target)
	{
		// The target has had the event: offering it to the windows behind (the target among
		// them, as a rule) would hand it over twice.
		EVENT_TYPE ccode = target->Event(event);
		return ccode == S_UNKNOWN ? event.type : ccode;
	}
	return BASE_DIALOG::Event(event);
}

void STATUS_WINDOW::Add_Line(const char *text)
{
	GV_ASSERT(text != nullptr);
	std::string shown = std::string(text) + std::string(PADDING, ' ');
	if (used < LINES)
	{
		lines[used++]->DataSet(shown.c_str());
		return;
	}
	for (int i = 0; i + 1 < LINES; ++i)
		lines[i]->DataSet(lines[i + 1]->DataGet());
	lines[LINES - 1]->DataSet(shown.c_str());
}

void STATUS_WINDOW::Replace_Last_Line(const char *text)
{
	GV_ASSERT(text != nullptr);
	if (used == 0)
		return Add_Line(text);
	lines[used - 1]->DataSet((std::string(text) + std::string(PADDING, ' ')).c_str());
}

void STATUS_WINDOW::Wait()
{
	if (!eventManager || !windowManager)
		return;
	if (!Reply_Queued())
		return;
	for (;;)
	{
		UI_EVENT event;
		eventManager->Get(event);
		if (event.type == SHOWN && event.Has_Target() && !event.Target())
			continue; // the reply of a window gone (that of long work, taken down) is for nobody
		if (event.type == SHOWN)
		{
			// Whichever Status window it is for, a reply ends the wait.
			windowManager->Event(event);
			return;
		}
		// A program event waits behind the reply; it is handled once, after the wait.
		if (event.type >= FIRST_PROGRAM_EVENT)
		{
			eventManager->Put(event);
			continue;
		}
		if (windowManager->Event(event) == L_EXIT)
		{
			// The program's own loop must see the exit too.
			eventManager->Put(event, Q_BEGIN);
			return;
		}
	}
}

int STATUS_WINDOW::Reply_Queued() const
{
	UI_EVENT queued;
	for (int i = 0; eventManager && eventManager->Queued(i, queued); ++i)
		if (queued.type == SHOWN && queued.Target() == this)
			return 1;
	return 0;
}

void STATUS_WINDOW::Remove(STATUS_WINDOW *&status)
{
	if (!status)
		return;
	if (windowManager && windowManager->Is_Shown(status))
		windowManager->Subtract(status);
	delete status;
	status = nullptr;
}

std::string STATUS_WINDOW::Line(int index) const
{
	if (index < 0 || index >= LINES)
		return std::string();
	std::string text = lines[index]->DataGet();
	size_t end = text.find_last_not_of(' ');
	return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
