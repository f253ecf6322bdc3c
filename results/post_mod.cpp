/*
 * Gives result views without contours their output-time controls. Enter lets the base start first,
 * then Add_Tools builds a reader over the heads and attaches the buttons, and a posted
 * REFRESH_VIEW later writes the caption. Button events come back through Event, which steps the
 * time index, opens a window or rebuilds the title. The reader may be absent, so the code that
 * uses it tests it first.
 */
#include "results/post_mod.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "widgets/events.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"

#include <cstdio>

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS TENTHS = WOF_MINICELL | WOF_JUSTIFY_CENTER;

} // namespace

POST_MODULE::POST_MODULE(UIW_WINDOW *owner_, const char *name) : CELL_EDIT_MODULE(owner_)
{
	Set_Name(name);
	options_button = new MENU_BUTTON(10, 32, 140, "Options", SENDS, TENTHS, nullptr, CP_OPTIONS);
	time_button = new TALL_MENU_BUTTON(10, 38, 60, "Time", SENDS, TENTHS, nullptr, CP_TIME);
	previous_time_button = new MENU_BUTTON(70, 38, 80, "Previous", SENDS, TENTHS, nullptr, CP_PREVIOUS);
	next_time_button = new MENU_BUTTON(70, 44, 80, "Next", SENDS, TENTHS, nullptr, CP_NEXT);
}

POST_MODULE::~POST_MODULE()
{
	// The output-time window was handed the raw reader pointer, so the windows go before the
	// members are destroyed.
	windows.Close(windowManager);
	for (MENU_BUTTON *button : {time_button, next_time_button, previous_time_button, options_button})
	{
		// Detached before deletion, so the owner is not left holding a freed button.
		Remove_From_Owner(button, nullptr);
		delete button;
	}
}

int POST_MODULE::Set_Tool(int tool_)
{
	// The event handlers drop the tool on many events; with none active this returns before the
	// base does any work.
	if (tool_ == tool)
		return 1;
	return CELL_EDIT_MODULE::Set_Tool(tool_);
}

void *POST_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	// The one request the base answers itself; the others are forwarded, and the answer is null
	// without an owner.
	if (request == RET_OWNER_WINDOW)
		return CELL_EDIT_MODULE::Information(request, data, objectID);
	return owner ? owner->Information(request, data, objectID) : nullptr;
}

void POST_MODULE::Show_Status()
{
	if (!owner)
		return;
	time_request = RET_OUTPUT_TIME_INDEX;
	auto *heads = Ask(owner, RET_HEAD_DATA);
	// A fresh wrapper on each call; without head data it becomes null, which turns off the
	// caption, the title, "Time" and "Next".
	reader.reset(heads ? new READER_TIMES<MF_DATA>(heads) : nullptr);
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>(Name()));
}

void POST_MODULE::Add_Tools()
{
	Show_Status();
	for (MENU_BUTTON *button : {options_button, time_button, next_time_button, previous_time_button})
		Add_To_Owner(button, nullptr);
	Post(RESTORE_MENUS);
}

void POST_MODULE::Remove_Tools()
{
	// Only detached, not deleted: the same buttons are attached again at the next entry.
	for (MENU_BUTTON *button : {time_button, next_time_button, previous_time_button, options_button})
		Remove_From_Owner(button, nullptr);
}

void POST_MODULE::Time_Caption()
{
	if (!reader || !status_bar)
		return;
	const MODEL_UNITS *units =
		Ask(owner, RET_MODEL_UNITS);
	std::string caption = Output_Time_Caption(reader.get(), Output_Time(), units);
	status_bar->Information(HINT_SET_SAVED, const_cast<char *>(caption.c_str()));
}

int Shown_Slice(const MODEL_DOMAIN *domain, const char *&word)
{
	if (domain->View_Mode() == By_Row)
	{
		word = "Row";
		// Stored indexes start at 0 and the shown number runs the other way: of 10 rows, row 9 is
		// shown as 1 and row 0 as 10.
		return domain->Rows() - domain->Current_Row();
	}
	if (domain->View_Mode() == By_Column)
	{
		word = "Column";
		return domain->Current_Column() + 1;
	}
	word = "Layer";
	return domain->Layers() - domain->Current_Layer();
}

void POST_MODULE::Update_Title()
{
	if (!reader || !domain)
		return;
	const char *word = nullptr;
	int number = Shown_Slice(domain, word);
	double low = 0.0, high = 0.0;
	if (domain->View_Mode() == By_Row)
		domain->Current_Row_Y_Range(low, high);
	else if (domain->View_Mode() == By_Column)
		domain->Current_Column_X_Range(low, high);
	else
		domain->Current_Layer_Z_Range(low, high);
	// The middle of the slice: a layer from 10 to 14 gives 12.
	slice_position = (low + high) / 2.0;
	// Bounded: a long time (a long run counted in seconds) is cut, never written past the field.
	std::snprintf(title, sizeof title, "%.5s - T=%s %s=%i", Name() ? Name() : "",
		Output_Time_Text(reader->Time(Output_Time())).c_str(), word, number);
}

EVENT_TYPE POST_MODULE::Event(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	switch (type)
	{
	case TOOL_ENDS:
		Set_Tool(NO_TOOL);
		return type;
	case CP_OPTIONS:
		Set_Tool(NO_TOOL);
		Open_Settings_Window(layer);
		return type;
	case CP_TITLE:
		Set_Tool(NO_TOOL);
		Update_Title();
		return type;
	case CP_TIME:
		Set_Tool(NO_TOOL);
		if (reader)
		{
			const MODEL_UNITS *units =
				Ask(owner, RET_MODEL_UNITS);
			windows.Open(windowManager,
				Select_Output_Time_Window(owner, Output_Time(), reader.get(), units));
		}
		return type;
	case CP_NEXT:
		if (reader)
			Step_Output_Time(owner, Output_Time(), reader->Times(), 1);
		return type;
	case CP_PREVIOUS:
		// Passes 0 where "Next" passes the number of times, so it needs no reader.
		Step_Output_Time(owner, Output_Time(), 0, -1);
		return type;
	case REFRESH_VIEW:
	{
		// The base refreshes first and its answer is returned; the caption follows.
		EVENT_TYPE answer = CELL_EDIT_MODULE::Event(event);
		Time_Caption();
		return answer;
	}
	default:
		return CELL_EDIT_MODULE::Event(event);
	}
}

void POST_MODULE::Enter(const UI_EVENT &event)
{
	CELL_EDIT_MODULE::Enter(event);
	Add_Tools();
	Post(REFRESH_VIEW);
}

void POST_MODULE::Leave(const UI_EVENT &event)
{
	CELL_EDIT_MODULE::Leave(event);
	Remove_Tools();
}
