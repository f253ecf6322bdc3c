// The UI kit's basic types and numbers: regions, positions, palettes, flag words, event
// and request codes. The numbers are the ones the system's code tests and sends.
#pragma once

#include <cstdint>

typedef int EVENT_TYPE;
typedef int RAW_CODE;
typedef int INFO_REQUEST;
typedef int DEVICE_TYPE;
typedef int DEVICE_STATE;
typedef unsigned short UI_HELP_CONTEXT;
typedef unsigned short NUMBERID;
typedef unsigned int WOF_FLAGS;
typedef unsigned int WOAF_FLAGS;
typedef unsigned int WOS_STATUS;
typedef unsigned int BTF_FLAGS;
typedef unsigned int MNF_FLAGS;
typedef unsigned int MNIF_FLAGS;
typedef unsigned int WNF_FLAGS;
typedef unsigned int STF_FLAGS;
typedef unsigned int ICF_FLAGS;
typedef unsigned int SYF_FLAGS;
typedef unsigned int ZAF_MESSAGE_FLAGS;
typedef unsigned int LOGICAL_FONT;

// A native window of the kit: a top-level window or an object registered as a window of
// its own. Null means "the display's current drawing context".
typedef struct UI_NATIVE *SCREEN_ID;

const UI_HELP_CONTEXT NO_HELP_CONTEXT = 0;

struct UI_POSITION
{
	int column = 0;
	int line = 0;
};

// Edges included: a region from 0 to 9 is ten pixels (or cells) wide.
struct UI_REGION
{
	int left = 0;
	int top = 0;
	int right = -1;
	int bottom = -1;

	int Width() const { return right - left + 1; }
	int Height() const { return bottom - top + 1; }
	int Overlap(const UI_POSITION &position) const
	{
		return position.column >= left && position.column <= right && position.line >= top &&
			position.line <= bottom;
	}
	int Overlap(const UI_REGION &region) const
	{
		return region.left <= right && region.right >= left && region.top <= bottom && region.bottom >= top;
	}
};

// A kit palette: fill pattern and the foreground and background colour numbers (0-15).
struct UI_PALETTE
{
	int fillPattern = 9;
	int colorForeground = 0;
	int colorBackground = 15;
};

// Fill patterns. 9 is the solid fill the system asks for by number.
enum
{
	PTN_EMPTY_FILL = 0, // background colour only
	PTN_LINE_FILL = 1,
	PTN_LTSLASH_FILL = 2,
	PTN_SLASH_FILL = 3,
	PTN_BKSLASH_FILL = 4,
	PTN_LTBKSLASH_FILL = 5,
	PTN_HATCH_FILL = 6,
	PTN_XHATCH_FILL = 7,
	PTN_INTERLEAVE_FILL = 8,
	PTN_SOLID_FILL = 9,
	PTN_WIDE_DOT_FILL = 10,
	PTN_CLOSE_DOT_FILL = 11,
	PTN_SYSTEM_COLOR = 12 // the kit's own colour for the object
};

enum
{
	BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, LIGHTGRAY = 7,
	DARKGRAY = 8, LIGHTBLUE = 9, LIGHTGREEN = 10, LIGHTCYAN = 11, LIGHTRED = 12, LIGHTMAGENTA = 13,
	YELLOW = 14, WHITE = 15
};

// ---------------------------------------------------------------- flag words

// Window-object flags (woFlags).
const WOF_FLAGS WOF_NO_FLAGS = 0x0000;
const WOF_FLAGS WOF_JUSTIFY_CENTER = 0x0001;
const WOF_FLAGS WOF_JUSTIFY_RIGHT = 0x0002;
const WOF_FLAGS WOF_BORDER = 0x0004;
const WOF_FLAGS WOF_NO_ALLOCATE_DATA = 0x0008;
const WOF_FLAGS WOF_VIEW_ONLY = 0x0010;
const WOF_FLAGS WOF_SUPPORT_OBJECT = 0x0020;
const WOF_FLAGS WOF_MINICELL = 0x0040; // positions in tenths of a cell
const WOF_FLAGS WOF_UNANSWERED = 0x0080;
const WOF_FLAGS WOF_AUTO_CLEAR = 0x0100;
const WOF_FLAGS WOF_INVALID = 0x0200;
const WOF_FLAGS WOF_NON_SELECTABLE = 0x0400;
const WOF_FLAGS WOF_NON_FIELD_REGION = 0x0800; // covers its parent's whole client area

// Advanced flags (woAdvancedFlags).
const WOAF_FLAGS WOAF_NO_FLAGS = 0x0000;
const WOAF_FLAGS WOAF_OUTSIDE_REGION = 0x0001;
const WOAF_FLAGS WOAF_NON_CURRENT = 0x0002;
const WOAF_FLAGS WOAF_TEMPORARY = 0x0004; // closes when another window is chosen (menus)
const WOAF_FLAGS WOAF_NO_DESTROY = 0x0010; // the window manager only takes it down
const WOAF_FLAGS WOAF_NORMAL_HOT_KEYS = 0x0020;
const WOAF_FLAGS WOAF_NO_SIZE = 0x0040;
const WOAF_FLAGS WOAF_NO_MOVE = 0x0080;
const WOAF_FLAGS WOAF_DIALOG_OBJECT = 0x0100;
const WOAF_FLAGS WOAF_MODAL = 0x0200;

// Status bits (woStatus).
const WOS_STATUS WOS_NO_STATUS = 0x0000;
const WOS_STATUS WOS_CURRENT = 0x0002;
const WOS_STATUS WOS_SELECTED = 0x0008;
const WOS_STATUS WOS_CHANGED = 0x0010;
const WOS_STATUS WOS_REDISPLAY = 0x0100; // a repaint is pending
const WOS_STATUS WOS_MAXIMIZED = 0x0200;
const WOS_STATUS WOS_MINIMIZED = 0x0400;
const WOS_STATUS WOS_OWNERDRAW = 0x1000; // the object paints itself in DrawItem

// Button flags.
const BTF_FLAGS BTF_NO_FLAGS = 0x0000;
const BTF_FLAGS BTF_NO_TOGGLE = 0x0001;
const BTF_FLAGS BTF_DOWN_CLICK = 0x0002;
const BTF_FLAGS BTF_REPEAT = 0x0004;
const BTF_FLAGS BTF_DOUBLE_CLICK = 0x0008;
const BTF_FLAGS BTF_NO_3D = 0x0010;
const BTF_FLAGS BTF_CHECK_BOX = 0x0020;
const BTF_FLAGS BTF_AUTO_SIZE = 0x0040;
const BTF_FLAGS BTF_DEFAULT_BUTTON = 0x0080;
const BTF_FLAGS BTF_RADIO_BUTTON = 0x0100;
const BTF_FLAGS BTF_SEND_MESSAGE = 0x0200; // choosing the button posts its value as an event

// Menu flags and menu-item flags.
const MNF_FLAGS MNF_NO_FLAGS = 0x0000;
const MNIF_FLAGS MNIF_NO_FLAGS = 0x0000;
const MNIF_FLAGS MNIF_SEPARATOR = 0x0001;
const MNIF_FLAGS MNIF_CHECK_MARK = 0x0002;

// Window flags of container windows.
const WNF_FLAGS WNF_NO_FLAGS = 0x0000;
const WNF_FLAGS WNF_NO_WRAP = 0x0001;
const WNF_FLAGS WNF_AUTO_SORT = 0x0002;
const WNF_FLAGS WNF_SELECT_MULTIPLE = 0x0008; // lists: each item is selected on its own

const STF_FLAGS STF_NO_FLAGS = 0x0000;
const STF_FLAGS STF_PASSWORD = 0x0001;
const ICF_FLAGS ICF_NO_FLAGS = 0x0000;
const SYF_FLAGS SYF_NO_FLAGS = 0x0000;

// Message-window buttons and the answers they give.
const ZAF_MESSAGE_FLAGS ZAF_MSG_OK = 0x0001;
const ZAF_MESSAGE_FLAGS ZAF_MSG_YES = 0x0002;
const ZAF_MESSAGE_FLAGS ZAF_MSG_NO = 0x0004;
const ZAF_MESSAGE_FLAGS ZAF_MSG_ABORT = 0x0008;
const ZAF_MESSAGE_FLAGS ZAF_MSG_RETRY = 0x0010;
const ZAF_MESSAGE_FLAGS ZAF_MSG_IGNORE = 0x0020;
const ZAF_MESSAGE_FLAGS ZAF_MSG_CANCEL = 0x0040;
const EVENT_TYPE DLG_OK = -2999;
const EVENT_TYPE DLG_YES = -2998;
const EVENT_TYPE DLG_NO = -2997;
const EVENT_TYPE DLG_ABORT = -2996;
const EVENT_TYPE DLG_RETRY = -2995;
const EVENT_TYPE DLG_IGNORE = -2994;
const EVENT_TYPE DLG_CANCEL = -2993;

// Logical fonts.
const LOGICAL_FONT FNT_DIALOG_FONT = 0;
const LOGICAL_FONT FNT_SMALL_FONT = 1;
const LOGICAL_FONT FNT_SYSTEM_FONT = 2;

// ---------------------------------------------------------------- events

// Event types of input devices.
const EVENT_TYPE E_MSWINDOWS = 1; // a raw window-system message (see UI_MESSAGE)
const EVENT_TYPE E_KEY = 10;
const EVENT_TYPE E_MOUSE = 30;
const EVENT_TYPE E_TIMER = 70;

// System events.
const EVENT_TYPE S_ERROR = -1;
const EVENT_TYPE S_UNKNOWN = -2; // nobody handled the event
const EVENT_TYPE S_NO_OBJECT = -3; // the window manager has no window left
const EVENT_TYPE S_MINIMIZE = -4;
const EVENT_TYPE S_MAXIMIZE = -5;
const EVENT_TYPE S_RESTORE = -6;
const EVENT_TYPE S_INITIALIZE = -9; // regions become pixels
const EVENT_TYPE S_CREATE = -10;    // placed and given its native parts
const EVENT_TYPE S_CLOSE = -11;     // the window is closed (and deleted by the window manager)
const EVENT_TYPE S_NON_CURRENT = -13; // no longer current (a field is left); DrawItem's repaint code
const EVENT_TYPE S_REDISPLAY = -17;
const EVENT_TYPE S_CLOSE_TEMPORARY = -18; // temporary windows (menus) are closed
const EVENT_TYPE S_DEINITIALIZE = -20; // the window is being taken down
const EVENT_TYPE S_REGISTER_OBJECT = -26;
const EVENT_TYPE S_AFTER_BOXES = -27; // a step put by Post_After_Boxes comes to its turn
const EVENT_TYPE S_SIZE = -200;
const EVENT_TYPE S_CHANGED = -201;   // size or contents changed: layout again
const EVENT_TYPE S_REDISPLAY_REGION = -202;
const EVENT_TYPE S_DRAW = -203;
const EVENT_TYPE S_CURRENT = -204; // made current, or highlighted in a menu
const EVENT_TYPE S_VSCROLL = -300;
const EVENT_TYPE S_SCROLLRANGE = -304;
const EVENT_TYPE S_ADD_OBJECT = -400;
const EVENT_TYPE S_SUBTRACT_OBJECT = -401;

// Device states (also sent to devices as events).
const EVENT_TYPE D_OFF = -1000;
const EVENT_TYPE D_ON = -1001;
const EVENT_TYPE D_HIDE = -1002;
const EVENT_TYPE D_ACTIVATE = -1003;
const EVENT_TYPE D_DEACTIVATE = -1004;
const EVENT_TYPE DM_VIEW = -1200;
const EVENT_TYPE DM_EDIT = -1201;
const EVENT_TYPE DM_WAIT = -1202;
const EVENT_TYPE DM_MOVE = -1203;
const EVENT_TYPE DM_HORIZONTAL = -1204;
const EVENT_TYPE DM_VERTICAL = -1205;
const EVENT_TYPE DM_DIAGONAL_ULLR = -1206;
const EVENT_TYPE DM_DIAGONAL_LLUR = -1207;
const EVENT_TYPE DM_POSITION = -1208;
const EVENT_TYPE DM_CANCEL = -1209;
const EVENT_TYPE DM_DRAG_MOVE = -1210;
const EVENT_TYPE DM_DRAG_COPY = -1211;
const EVENT_TYPE DM_DRAG_MOVE_MULTIPLE = -1212;
const EVENT_TYPE DM_DRAG_COPY_MULTIPLE = -1213;

// Logical events.
const EVENT_TYPE L_EXIT = 1000;
const EVENT_TYPE L_VIEW = 1001; // the pointer moved over the object
const EVENT_TYPE L_SELECT = 1002;
const EVENT_TYPE L_BEGIN_SELECT = 1003;
const EVENT_TYPE L_CONTINUE_SELECT = 1004;
const EVENT_TYPE L_END_SELECT = 1005;
const EVENT_TYPE L_HELP = 1009;
const EVENT_TYPE L_CANCEL = 1010;
const EVENT_TYPE L_DOUBLE_CLICK = 1012;
const EVENT_TYPE L_UP = 1050;
const EVENT_TYPE L_DOWN = 1051;
const EVENT_TYPE L_LEFT = 1052;
const EVENT_TYPE L_RIGHT = 1053;

// Mouse raw codes: shift state, buttons down, buttons that changed with this event.
const RAW_CODE S_SHIFT = 0x0002;
const RAW_CODE S_CTRL = 0x0004;
const RAW_CODE S_ALT = 0x0008;
const RAW_CODE M_LEFT = 0x0100;
const RAW_CODE M_RIGHT = 0x0200;
const RAW_CODE M_MIDDLE = 0x0400;
const RAW_CODE M_LEFT_CHANGE = 0x1000;
const RAW_CODE M_RIGHT_CHANGE = 0x2000;
const RAW_CODE M_MIDDLE_CHANGE = 0x4000;

// Window-system messages carried by E_MSWINDOWS events (UI_MESSAGE::message).
enum
{
	WM_DESTROY = 2,
	WM_SIZE = 5,
	WM_ACTIVATE = 6,
	WM_SETFOCUS = 7,
	WM_KILLFOCUS = 8,
	WM_CLOSE = 16,
	WM_ACTIVATEAPP = 28,
	WM_KEYDOWN = 256,
	WM_KEYUP = 257,
	WM_CHAR = 258,
	WM_SYSKEYDOWN = 260,
	WM_SYSKEYUP = 261,
	WM_SYSCHAR = 262,
	WM_COMMAND = 273, // a native control was used (wParam: the kit's notification)
	WM_TIMER = 275,
	WM_MOUSEMOVE = 512,
	WM_LBUTTONDOWN = 513,
	WM_LBUTTONUP = 514,
	WM_LBUTTONDBLCLK = 515,
	WM_RBUTTONDOWN = 516,
	WM_RBUTTONUP = 517,
	WM_RBUTTONDBLCLK = 518,
	WM_MBUTTONDOWN = 519,
	WM_MBUTTONUP = 520,
	WM_MBUTTONDBLCLK = 521
};

// wParam key and button flags of mouse messages.
enum
{
	MK_LBUTTON = 0x0001,
	MK_RBUTTON = 0x0002,
	MK_SHIFT = 0x0004,
	MK_CONTROL = 0x0008,
	MK_MBUTTON = 0x0010
};

// wParam of WM_SIZE and WM_ACTIVATE.
enum
{
	SIZE_RESTORED = 0,
	SIZE_MINIMIZED = 1,
	SIZE_MAXIMIZED = 2,
	WA_INACTIVE = 0,
	WA_ACTIVE = 1,
	WA_CLICKACTIVE = 2
};

// Virtual-key values of key messages (the key value of WM_KEYDOWN and WM_SYSKEYDOWN).
enum
{
	VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
	VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
	VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
	VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118,
	VK_F8 = 119, VK_F9 = 120, VK_F10 = 121, VK_F11 = 122, VK_F12 = 123
};

// Queue positions and Get flags.
const int Q_END = 0;
const int Q_BEGIN = 1;
const int Q_NORMAL = 0x0000;
const int Q_NO_BLOCK = 0x0001; // answer at once when nothing is queued
const int Q_NO_DESTROY = 0x0002; // look at the oldest event without taking it

// Information requests of the kit.
const INFO_REQUEST I_GET_TEXT = 11;
const INFO_REQUEST I_SET_TEXT = 12;
const INFO_REQUEST I_GET_FLAGS = 14;
const INFO_REQUEST I_SET_FLAGS = 15;
const INFO_REQUEST I_CLEAR_FLAGS = 16;
const INFO_REQUEST I_CHANGED_FLAGS = 17;
const INFO_REQUEST I_GET_STATUS = 18;
const INFO_REQUEST I_SET_STATUS = 19;
const INFO_REQUEST I_CLEAR_STATUS = 20;
const INFO_REQUEST I_GET_NUMBERID_OBJECT = 21;
const INFO_REQUEST I_GET_STRINGID_OBJECT = 22;
const INFO_REQUEST I_GET_VALUE = 24;
const INFO_REQUEST I_SET_VALUE = 25;
const INFO_REQUEST I_GET_FIRST = 30;
const INFO_REQUEST I_GET_LAST = 31;
const INFO_REQUEST I_GET_CURRENT = 32;
const INFO_REQUEST I_GET_CLIENT_REGION = 1003;
const INFO_REQUEST I_GET_SCREENID = 1108;

// Window identifiers (windowID) the system tests.
enum
{
	ID_WINDOW_OBJECT = 0,
	ID_BORDER = 1,
	ID_BUTTON = 2,
	ID_ICON = 3,
	ID_PROMPT = 4,
	ID_STRING = 5,
	ID_TEXT = 6,
	ID_TITLE = 7,
	ID_SYSTEM_BUTTON = 8,
	ID_MINIMIZE_BUTTON = 9,
	ID_MAXIMIZE_BUTTON = 10,
	ID_INTEGER = 11,
	ID_REAL = 12,
	ID_BIGNUM = 13,
	ID_GROUP = 14,
	ID_COMBO_BOX = 15,
	ID_LIST = 16,
	ID_TABLE = 17,
	ID_SCROLL_BAR = 18,
	ID_POP_UP_MENU = 19,
	ID_POP_UP_ITEM = 20,
	ID_PULL_DOWN_MENU = 21,
	ID_PULL_DOWN_ITEM = 22,
	ID_STATUS_BAR = 23,
	ID_GEOMETRY_MANAGER = 24,
	ID_IMAGE = 25,
	ID_WINDOW = 1007
};
