// Shared user-interface services: pointer states around long work, their trace names,
// the menu-item user function, the program's message windows and word wrapping.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Pointer and display states (kit event codes).
const int DM_VIEW = -1200;
const int DM_EDIT = -1201;
const int DM_WAIT = -1202;
const int DM_MOVE = -1203;

// Room for any state text ("DM_DRAG_COPY_MULTIPLE [-1213]").
const size_t MOUSE_STATE_TEXT_SIZE = 48;

// Writes the state's trace text ("DM_WAIT [-1202]", "UNKNOWN [-999]") into text, cut
// to fit size bytes with the terminator.
void Mouse_State_Text(int code, char *text, size_t size);

// Messages are wrapped from a work buffer of this many characters (terminator
// included); a longer message is cut to fit.
const size_t WRAP_BUFFER_SIZE = 512;

// The lines of a message wrapped to a width (whole words; one blank between words;
// a word longer than the width stands alone); at least one line.
std::vector<std::string> Wrapped_Lines(int width, const char *text);
int Count_Wrapped_Lines(int width, const char *text);

// A rectangle record of four ints, all 0.
struct Clear_Rect
{
	int left = 0, top = 0, right = 0, bottom = 0;
};

// The debug stream object; its instances are counted.
class INSTANCE_COUNTER
{
public:
	INSTANCE_COUNTER() { ++count; }
	~INSTANCE_COUNTER() { --count; }
	INSTANCE_COUNTER(const INSTANCE_COUNTER &) { ++count; }
	static int Count() { return count; }

private:
	static inline int count = 0;
};

// Debug output that prints nothing; answers 0.
int Debug_Printf(INSTANCE_COUNTER *stream, const char *format, ...);
