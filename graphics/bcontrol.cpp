/*
 * Switches the mouse pointer between states with trace output, and works out message windows as
 * plain data. A layout function lists the icon, prompts and buttons with their places and the
 * event each button sends. For windows whose buttons send 10000 or 10001, the matching answer
 * function turns that code into the list of events to follow, the closing one first.
 */
#include "graphics/bcontrol.h"

#include <cstdio>
#include <cstring>

#include "shell/tracelog.h"

namespace
{
struct STATE_NAME
{
	int code;
	const char *format;
};

// Each format is given the code as its single argument, so an entry needs exactly one %i.
const STATE_NAME state_names[] = {
	{-1200, "DM_VIEW [%i]"},
	{-1201, "DM_EDIT [%i]"},
	{-1202, "DM_WAIT [%i]"},
	{-1203, "DM_MOVE [%i]"},
	{-1204, "DM_HORIZONTAL [%i]"},
	{-1205, "DM_VERTICAL [%i]"},
	{-1206, "DM_DIAGONAL_ULLR [%i]"},
	{-1207, "DM_DIAGONAL_LLUR [%i]"},
	{-1208, "DM_POSITION [%i]"},
	{-1209, "DM_CANCEL [%i]"},
	{-1210, "DM_DRAG_MOVE [%i]"},
	{-1211, "DM_DRAG_COPY [%i]"},
	{-1212, "DM_DRAG_MOVE_MULTIPLE [%i]"},
	{-1213, "DM_DRAG_COPY_MULTIPLE [%i]"},
	{-1000, "D_OFF [%i]"},
	{-1001, "D_ON [%i]"},
	{-1002, "D_HIDE [%i]"},
	{-1003, "D_ACTIVATE [%i]"},
	{-1004, "D_DEACTIVATE [%i]"},
};
}

// A code not in the table is still readable, -5 as "UNKNOWN [-5]". A null or empty buffer is left
// alone, and a short one gets a cut but terminated text.
void Mouse_State_Text(int code, char *text, size_t size)
{
	if (!text || size == 0)
		return;
	const char *format = "UNKNOWN [%i]";
	for (const STATE_NAME &name : state_names)
		if (name.code == code)
			format = name.format;
	std::snprintf(text, size, format, code);
}

static const char trace_module[] = "bcontrol.cpp";

// One trace line with the state texts filled in (only while tracing is on).
static void Trace_States(const char *format, int level, int first, int second = 0)
{
	if (!gv_trace_flag)
		return;
	char a[MOUSE_STATE_TEXT_SIZE], b[MOUSE_STATE_TEXT_SIZE], line[160];
	Mouse_State_Text(first, a, sizeof a);
	Mouse_State_Text(second, b, sizeof b);
	// Formats with a single %s work too, since surplus arguments are ignored.
	std::snprintf(line, sizeof line, format, a, b);
	Trace_Log(line, trace_module, __LINE__, level);
}

// Switches the pointer to a state unless it shows it already; answers the old state.
static int Pointer_Set(POINTER_DEVICE *mouse, int state, const char *name, int level)
{
	// Answers the state found, so that a caller can switch to waiting and later hand the value to
	// Pointer_Previous_State.
	if (!mouse)
		return 0;
	int old = mouse->State();
	// The name becomes part of a printf format and so must not contain a percent sign.
	std::string format = std::string(name) + "::old mouse->state: '%s'";
	Trace_States(format.c_str(), level, old);
	if (old != state)
	{
		mouse->Send_State(state);
		format = std::string(name) + "::new mouse->state: '%s'";
		Trace_States(format.c_str(), level, mouse->State());
	}
	return old;
}

int Pointer_Wait(POINTER_DEVICE *mouse)
{
	return Pointer_Set(mouse, DM_WAIT, "MOUSE_WAIT", 32);
}

int Pointer_View(POINTER_DEVICE *mouse)
{
	return Pointer_Set(mouse, DM_VIEW, "MOUSE_VIEW", 1);
}

void Pointer_Previous_State(POINTER_DEVICE *mouse, int state)
{
	if (!mouse)
		return;
	int old = mouse->State();
	Trace_States("MOUSE_PREVIOUS_STATE::old mouse->state: '%s'  new mouse->state: '%s'", 1, old, state);
	if (old != state)
	{
		mouse->Send_State(state);
		Trace_States("MOUSE_PREVIOUS_STATE::set mouse poiner to '%s'", 1, state);
	}
}

// Fills lines word by word, treating newlines like blanks. With width 10, "one two three" counts
// 3, then 4 + 3 = 7, then 8 + 5 = 13, which is too wide, and gives "one two " and "three ". Text
// beyond the buffer is cut off.
std::vector<std::string> Wrapped_Lines(int width, const char *text)
{
	char buffer[WRAP_BUFFER_SIZE];
	std::strncpy(buffer, text ? text : "", WRAP_BUFFER_SIZE - 1);
	buffer[WRAP_BUFFER_SIZE - 1] = 0;

	std::vector<std::string> lines;
	std::string line;
	int running = 0;
	const char *separators = " \t\n\r";
	const char *p = buffer;
	for (;;)
	{
		p += std::strspn(p, separators);
		if (!*p)
			break;
		size_t length = std::strcspn(p, separators);
		std::string word(p, length);
		p += length;
		int n = static_cast<int>(length);
		running += n;
		if (running > width)
		{
			lines.push_back(line);
			line = word + ' ';
			running = n;
		}
		else
		{
			line += word;
			// A word that ends exactly at the width gets no trailing blank, which would make the
			// line one too long.
			if (running != width)
				line += ' ';
		}
		running += 1;
	}
	// Added even when no word was found, so that there is at least one line.
	lines.push_back(line);
	return lines;
}

int Count_Wrapped_Lines(int width, const char *text)
{
	return static_cast<int>(Wrapped_Lines(width, text).size());
}

static int Length(const char *text)
{
	return text ? static_cast<int>(std::strlen(text)) : 0;
}

static MESSAGE_LAYOUT One_Line_Layout(const char *title, int left, int top, const char *message)
{
	int n = Length(message);
	// The prompt starts at 8 and two columns stay free behind it: 20 characters give a width of
	// 30.
	MESSAGE_LAYOUT layout{title, left, top, n + 10, 6, {}};
	layout.items.push_back({MESSAGE_ITEM::ICON, 2, 1, 0, "WARN", 0});
	layout.items.push_back({MESSAGE_ITEM::PROMPT, 8, 1, n, message ? message : "", 0});
	return layout;
}

MESSAGE_LAYOUT Warning_Layout(int left, int top, const char *message)
{
	MESSAGE_LAYOUT layout = One_Line_Layout("Warning", left, top, message);
	layout.items.push_back({MESSAGE_ITEM::BUTTON, Length(message) / 2, 3, 8, "&OK", CLOSE_EVENT});
	return layout;
}

MESSAGE_LAYOUT Warning_Event_Layout(int left, int top, const char *message)
{
	MESSAGE_LAYOUT layout = One_Line_Layout("Warning", left, top, message);
	// Sends 10000 rather than the closing event, so that Warning_Event_Answer can add the
	// follow-up.
	layout.items.push_back({MESSAGE_ITEM::BUTTON, Length(message) / 2, 3, 8, "&OK", 10000});
	return layout;
}

MESSAGE_LAYOUT Wrapped_Warning_Layout(int width, const char *message)
{
	std::vector<std::string> lines = Wrapped_Lines(width, message);
	int count = static_cast<int>(lines.size());
	MESSAGE_LAYOUT layout{"Warning", 5, 5, width + 10, count + 5, {}};
	layout.items.push_back({MESSAGE_ITEM::ICON, 2, 1, 0, "WARN", 0});
	for (int i = 0; i < count; ++i)
		layout.items.push_back({MESSAGE_ITEM::PROMPT, 8, i + 1, static_cast<int>(lines[i].size()), lines[i], 0});
	// Three lines at width 40 give a window of 50 by 8 with prompts in rows 1 to 3 and the button
	// in row 5.
	layout.items.push_back({MESSAGE_ITEM::BUTTON, width / 2, count + 2, 8, "&OK", CLOSE_EVENT});
	return layout;
}

MESSAGE_LAYOUT Save_File_Layout(int left, int top, const char *message)
{
	MESSAGE_LAYOUT layout = One_Line_Layout("Save File", left, top, message);
	// A message shorter than the two buttons would put them outside the window.
	int c = (Length(message) - 11) / 2;
	if (c < 0)
		c = 0;
	// The buttons span 13 + 8 = 21 columns. A message of 31 characters puts them at 10 and 23 in a
	// window of 41; one of 5 characters starts them at 0 and widens the window from 15 to 23.
	if (layout.width < c + 13 + 8 + 2)
		layout.width = c + 13 + 8 + 2;
	layout.items.push_back({MESSAGE_ITEM::BUTTON, c, 3, 8, "&Yes", 10000});
	layout.items.push_back({MESSAGE_ITEM::BUTTON, c + 13, 3, 8, "&No", 10001});
	return layout;
}

std::vector<int> Warning_Event_Answer(int event, int follow_up)
{
	if (event == 10000)
		return {CLOSE_EVENT, follow_up};
	return {};
}

// Yes places the saving event before the follow-up and No the loading event; another code gives an
// empty list.
std::vector<int> Save_File_Answer(int event, int follow_up)
{
	if (event == 10000)
		return {CLOSE_EVENT, SAVE_DATA_EVENT, follow_up};
	if (event == 10001)
		return {CLOSE_EVENT, LOAD_DATA_EVENT, follow_up};
	return {};
}

int Debug_Printf(INSTANCE_COUNTER *, const char *, ...)
{
	// The arguments are dropped and nothing is written.
	return 0;
}
