// The keys of the keyboard as the program's key handling knows them: FLTK's key codes
// translated to the virtual keys and scan codes of the PC keyboard.
#include "kit/ui_native.h"

#include <FL/Enumerations.H>

#include <cstring>

NATIVE_KEY Native_Translate_Key(int key)
{
	// Scan codes of the PC keyboard the program's key tests were written for.
	struct ROW
	{
		int fltk, vk, scan, extended;
	};
	static const ROW rows[] = {
		{FL_Escape, VK_ESCAPE, 1, 0}, {FL_BackSpace, VK_BACK, 14, 0}, {FL_Tab, VK_TAB, 15, 0},
		{FL_Enter, VK_RETURN, 28, 0}, {FL_KP_Enter, VK_RETURN, 28, 1}, {FL_Shift_L, VK_SHIFT, 42, 0},
		{FL_Shift_R, VK_SHIFT, 54, 0}, {FL_Control_L, VK_CONTROL, 29, 0}, {FL_Control_R, VK_CONTROL, 29, 1},
		{FL_Alt_L, VK_MENU, 56, 0}, {FL_Alt_R, VK_MENU, 56, 1}, {' ', VK_SPACE, 57, 0},
		{FL_Page_Up, VK_PRIOR, 73, 1}, {FL_Page_Down, VK_NEXT, 81, 1}, {FL_End, VK_END, 79, 1},
		{FL_Home, VK_HOME, 71, 1}, {FL_Left, VK_LEFT, 75, 1}, {FL_Up, VK_UP, 72, 1}, {FL_Right, VK_RIGHT, 77, 1},
		{FL_Down, VK_DOWN, 80, 1}, {FL_Insert, VK_INSERT, 82, 1}, {FL_Delete, VK_DELETE, 83, 1},
		{FL_KP + '.', VK_DELETE, 83, 0}, {FL_KP + '0', VK_INSERT, 82, 0}, {FL_F + 11, VK_F11, 87, 0},
		{FL_F + 12, VK_F12, 88, 0}};
	for (const ROW &row : rows)
		if (row.fltk == key)
			return {row.vk, row.scan, row.extended};
	if (key >= FL_F + 1 && key <= FL_F + 10)
		return {VK_F1 + key - (FL_F + 1), 59 + key - (FL_F + 1), 0};
	static const char letters[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
	if (key >= 'a' && key <= 'z')
	{
		const char *at = (const char *)std::memchr(letters, key, sizeof(letters));
		int scan = at ? 16 + (int)(at - letters) : 0;
		return {key - 'a' + 'A', scan, 0};
	}
	if (key >= '1' && key <= '9')
		return {key, 2 + key - '1', 0};
	if (key == '0')
		return {'0', 11, 0};
	// Punctuation keys have virtual keys of their own: '-' and '.' are not Insert (45) and
	// Delete (46).
	static const ROW punctuation[] = {{';', 186, 39, 0}, {'=', 187, 13, 0}, {',', 188, 51, 0}, {'-', 189, 12, 0},
		{'.', 190, 52, 0}, {'/', 191, 53, 0}, {'`', 192, 41, 0}, {'[', 219, 26, 0}, {'\\', 220, 43, 0},
		{']', 221, 27, 0}, {'\'', 222, 40, 0}};
	for (const ROW &row : punctuation)
		if (row.fltk == key)
			return {row.vk, row.scan, row.extended};
	return {key & 0xFF, 0, 0};
}
