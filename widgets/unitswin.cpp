/*
 * Lets the user pick model units from groups of radio buttons, and moves the focus between the
 * cells and rows of a table. A chosen button posts its group's event with the unit to the root
 * window, where UNITS_WINDOW::Event stores it in the units record; on S_CREATE the same record
 * decides which buttons show as selected. The window classes differ in the groups they add and in
 * what OK does to the record. TABLE_ROW turns keys into move codes, looks up where each leads from
 * the current cell, and asks its parent to show another row before focusing a cell in it.
 */
#include "widgets/unitswin.h"

#include "core/gvassert.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_group.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

#include <cstdio>
#include <string>

// A radio button was chosen: its group's event, with the button's value.
static EVENT_TYPE Unit_Chosen(UI_WINDOW_OBJECT *button, UI_EVENT &, EVENT_TYPE ccode)
{
	// The unit travels in an int of its own, which UNITS_WINDOW::Event deletes after reading it.
	if (ccode == L_SELECT && button->parent)
		Post_Event(button->parent->value, new int(button->value), button->Root());
	return ccode;
}

// One button: its line in the group, its label and the code stored in the units record. Lines need
// not follow the codes.
struct UNIT_CHOICE
{
	int row;
	const char *text;
	int value;
};

// The group's value holds the event to post and each button's value the unit code; Unit_Chosen and
// Select_Value both depend on this. The caller adds the returned group to its window.
static UIW_GROUP *Unit_Group(int column, int row, int width, int height, const char *title, EVENT_TYPE event,
	int buttonWidth, const UNIT_CHOICE *choices, int count)
{
	UIW_GROUP *group = new UIW_GROUP(column, row, width, height, title, WNF_AUTO_SELECT);
	group->value = event;
	for (int i = 0; i < count; ++i)
		group->Add(new UIW_BUTTON(1, choices[i].row, buttonWidth, choices[i].text, BTF_RADIO_BUTTON | BTF_AUTO_SIZE,
			WOF_NO_FLAGS, Unit_Chosen, choices[i].value));
	return group;
}

UNITS_WINDOW::UNITS_WINDOW(int left, int top, int width, int height, MODEL_UNITS *units_, EVENT_TYPE replyEvent_)
	: BASE_DIALOG(left, top, width, height, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), replyEvent(replyEvent_),
	  units(units_)
{
}

UNITS_WINDOW::~UNITS_WINDOW()
{
}

void UNITS_WINDOW::Add_Length_Group(int column, int row)
{
	static const UNIT_CHOICE choices[] = {{1, "meters", 0}, {2, "feet", 1}};
	lengthGroup = Unit_Group(column, row, 15, 3, "Length unit", LENGTH_CHOSEN, 12, choices, 2);
	Add(lengthGroup);
}

void UNITS_WINDOW::Add_Time_Group(int column, int row)
{
	static const UNIT_CHOICE choices[] = {
		{1, "seconds", 0}, {2, "minutes", 1}, {3, "hours", 2}, {4, "days", 3}, {5, "years", 4}};
	timeGroup = Unit_Group(column, row, 14, 6, "Time unit", TIME_CHOSEN, 12, choices, 5);
	Add(timeGroup);
}

void UNITS_WINDOW::Add_Pumping_Group(int column, int row)
{
	// "ft", "/day" and the ending zero take 7 of the 16 bytes, leaving 9 for the name; snprintf
	// cuts off anything longer.
	char meters[16], feet[16];
	std::snprintf(meters, sizeof(meters), "m%s/day", MODEL_UNITS::Fixed_Name_3());
	std::snprintf(feet, sizeof(feet), "ft%s/day", MODEL_UNITS::Fixed_Name_3());
	std::string metersText = Gv_Screen_Text(meters), feetText = Gv_Screen_Text(feet);
	// Codes 0 and 1 must stay the metre and foot rates, because IMPORT_UNITS_WINDOW copies the
	// length code into the pumping rate.
	const UNIT_CHOICE choices[] = {
		{1, metersText.c_str(), 0}, {2, feetText.c_str(), 1}, {3, "US gpm", 2}, {4, "US gpd", 3}};
	pumpingGroup = Unit_Group(column, row, 20, 5, "Pumping rate unit", PUMPING_CHOSEN, 16, choices, 4);
	Add(pumpingGroup);
}

void UNITS_WINDOW::Add_Conductivity_Group(int column, int row)
{
	static const UNIT_CHOICE choices[] = {
		{1, "cm/second", 0}, {2, "m/second", 1}, {3, "ft/day", 2}, {4, "m/day", 3}, {5, "ft/second", 4}};
	conductivityGroup = Unit_Group(column, row, 19, 6, "Conductivity unit", CONDUCTIVITY_CHOSEN, 16, choices, 5);
	Add(conductivityGroup);
}

void UNITS_WINDOW::Add_Recharge_Group(int column, int row)
{
	// The rows do not follow the values: ft/second (4) comes before ft/day (3).
	static const UNIT_CHOICE choices[] = {
		{1, "inches/year", 0}, {2, "mm/year", 1}, {3, "meters/day", 2}, {4, "ft/second", 4}, {5, "ft/day", 3}};
	rechargeGroup = Unit_Group(column, row, 19, 6, "Recharge", RECHARGE_CHOSEN, 16, choices, 5);
	Add(rechargeGroup);
}

// The buttons stand step columns apart: 4 and 18 put them at columns 4, 22 and 40.
void UNITS_WINDOW::Add_Buttons(int firstColumn, int step, int row, int width)
{
	*this + new HELP_BUTTON(firstColumn, row, width, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
				WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(firstColumn + step, row, width, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
			nullptr, S_CLOSE) +
		new HELP_BUTTON(firstColumn + 2 * step, row, width, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
			WOF_JUSTIFY_CENTER, nullptr, L_HELP);
}

// A window without this group passes null and nothing happens. Each button is set or cleared, so a
// code that matches no button leaves none selected.
static void Select_Value(UIW_GROUP *group, int value)
{
	if (!group)
		return;
	for (UI_WINDOW_OBJECT *button = group->First(); button; button = button->Next())
	{
		WOS_STATUS selected = WOS_SELECTED;
		button->Information(button->value == value ? I_SET_STATUS : I_CLEAR_STATUS, &selected);
		button->Information(I_CHANGED_FLAGS, nullptr);
	}
}

EVENT_TYPE UNITS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case LENGTH_CHOSEN:
	case TIME_CHOSEN:
	case PUMPING_CHOSEN:
	case CONDUCTIVITY_CHOSEN:
	case RECHARGE_CHOSEN:
	{
		int *chosen = (int *)event.data;
		if (!chosen)
			return S_UNKNOWN;
		// The order must follow the event numbers: PUMPING_CHOSEN is 10023, and 10023 - 10021 = 2
		// picks pumping_rate. A new quantity needs its event, its case and its place here in step.
		int *field[] = {&units->length, &units->time, &units->pumping_rate, &units->conductivity, &units->recharge};
		*field[event.type - LENGTH_CHOSEN] = *chosen;
		delete chosen;
		return event.type;
	}
	case S_CREATE:
	{
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		// Either group is enough, whatever the message text names.
		if (!pumpingGroup && !lengthGroup)
			Gv_Assert_Failed("length_group != NULL", "unitswin", __LINE__);
		Select_Value(timeGroup, units->time);
		Select_Value(lengthGroup, units->length);
		Select_Value(pumpingGroup, units->pumping_rate);
		Select_Value(conductivityGroup, units->conductivity);
		Select_Value(rechargeGroup, units->recharge);
		return ccode;
	}
	default:
		if (Is_Key_Down(event, VK_ESCAPE))
		{
			Post_Close();
			return event.type;
		}
		return BASE_DIALOG::Event(event);
	}
}

UNIT_SELECTION_WINDOW::UNIT_SELECTION_WINDOW(MODEL_UNITS *units_, EVENT_TYPE replyEvent_)
	: UNITS_WINDOW(5, 4, 60, 15, units_, replyEvent_)
{
	// The window keeps this pointer and writes through it at every choice, so the record must
	// outlive the window.
	GV_ASSERT(units != NULL);
	helpContext = 179;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Unit selection");
	Add_Length_Group(1, 0);
	Add_Time_Group(21, 0);
	Add_Pumping_Group(38, 0);
	Add_Conductivity_Group(1, 3);
	Add_Recharge_Group(38, 5);
	Add_Buttons(4, 18, 12, 14);
	if (windowManager)
		windowManager->Center(this);
}

UNIT_SELECTION_WINDOW::~UNIT_SELECTION_WINDOW()
{
}

IMPORT_UNITS_WINDOW::IMPORT_UNITS_WINDOW(UIW_WINDOW *, MODEL_UNITS *units_, EVENT_TYPE replyEvent_,
	const std::vector<std::string> &stated)
	: UNITS_WINDOW(5, 4, 59, 9 + static_cast<int>(stated.size()), units_, replyEvent_)
{
	GV_ASSERT(units != NULL);
	helpContext = 180;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("MODFLOW Import Unit selection");
	Add_Length_Group(1, 0);
	Add_Conductivity_Group(17, 0);
	Add_Recharge_Group(37, 0);
	// Each stated line pushes the buttons down and makes the window taller: two lines stand at
	// rows 6 and 7, the buttons at row 8, and the height is 11.
	for (size_t i = 0; i < stated.size(); ++i)
		Add(new UIW_PROMPT(2, 6 + static_cast<int>(i), stated[i].c_str()));
	Add_Buttons(10, 14, 6 + static_cast<int>(stated.size()), 8);
	if (windowManager)
		windowManager->Center(this);
}

IMPORT_UNITS_WINDOW::~IMPORT_UNITS_WINDOW()
{
}

EVENT_TYPE IMPORT_UNITS_WINDOW::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = UNITS_WINDOW::Event(event);
	if (event.type == OK_EVENT)
	{
		// An imported data set counts in days; pumping follows the length unit.
		units->time = 3;
		// Length and pumping rate share codes 0 and 1, so feet (1) gives the ft rate (1). With any
		// other length code the pumping rate stays as it was.
		if (units->length == 0 || units->length == 1)
			units->pumping_rate = units->length;
	}
	return ccode;
}

// ---------------------------------------------------------------- table row

TABLE_ROW::TABLE_ROW(int n_, int left, int top, int width, int height, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_,
	UI_HELP_CONTEXT helpContext_)
	: UIW_WINDOW(left, top, (woFlags_ & WOF_MINICELL) ? width : width * 10,
		  (woFlags_ & WOF_MINICELL) ? height : height * 10 + 2, woFlags_ | WOF_MINICELL, woAdvancedFlags_, helpContext_),
	  n((uint8_t)(n_ < 1 ? 1 : n_ > 255 ? 255 : n_))
{
	// The cell count was held to 1 to 255 to fit its byte, so the first and last entries set below
	// exist even when 0 was asked for. Sizes not already in minicells were scaled: a row 30 wide
	// and 1 high becomes 300 by 12.
	back = new MOVE[n];
	forward = new MOVE[n];
	up = new MOVE[n];
	down = new MOVE[n];
	for (int i = 0; i < n; ++i)
	{
		back[i] = {-1, 0};
		forward[i] = {1, 0};
		up[i] = {0, 1};
		down[i] = {0, -1};
	}
	// Past the first cell is the last cell of the row above; past the last, the first below.
	back[0] = {n - 1, 1};
	// With 4 cells, back from cell 0 is 0 + 3 = cell 3 of the row above, and onward from cell 3 is
	// 3 - 3 = cell 0 of the row below.
	forward[n - 1] = {1 - n, -1};
}

TABLE_ROW::~TABLE_ROW()
{
	delete[] back;
	delete[] forward;
	delete[] up;
	delete[] down;
}

// An unknown code or a cell outside the row gives a zero move, which leaves the focus where it is.
const TABLE_ROW::MOVE &TABLE_ROW::Move(EVENT_TYPE code, int cell) const
{
	static const MOVE none = {0, 0};
	if (cell < 0 || cell >= n)
		return none;
	switch (code)
	{
	case L_LEFT:
	case L_PREVIOUS:
		return back[cell];
	case L_RIGHT:
	case L_NEXT:
		return forward[cell];
	case L_UP:
		return up[cell];
	case L_DOWN:
		return down[cell];
	default:
		return none;
	}
}

// Left shares its entry with Previous and Right with Next, so changing one changes the other. A
// cell outside the row is ignored.
void TABLE_ROW::Set_Move(EVENT_TYPE code, int cell, MOVE move)
{
	if (cell < 0 || cell >= n)
		return;
	switch (code)
	{
	case L_LEFT:
	case L_PREVIOUS:
		back[cell] = move;
		break;
	case L_RIGHT:
	case L_NEXT:
		forward[cell] = move;
		break;
	case L_UP:
		up[cell] = move;
		break;
	case L_DOWN:
		down[cell] = move;
		break;
	default:
		break;
	}
}

// An index past the last cell changes nothing, a negative one means the first cell, and the answer
// is 1 in each case.
int TABLE_ROW::Activate_Cell_At(int index, int redisplay)
{
	UI_WINDOW_OBJECT *cell = First();
	for (int i = 0; cell && i < index; ++i)
		cell = cell->Next();
	if (!cell)
		return 1;
	Current(cell);
	if (cell->Inherited(ID_STRING))
		((UIW_STRING *)cell)->Take_Focus();
	if (redisplay)
		cell->Redisplay();
	return 1;
}

int TABLE_ROW::Activate_Cell(UI_WINDOW_OBJECT *cell)
{
	int index = 0;
	for (UI_WINDOW_OBJECT *child = First(); child; child = child->Next(), ++index)
		if (child == cell)
			return Activate_Cell_At(index, 1);
	return 1;
}

EVENT_TYPE TABLE_ROW::Move_Code(const UI_EVENT &event)
{
	// Only raw key presses are translated; an event that already carries a move code passes
	// through as its type.
	if (event.type != E_MSWINDOWS || event.message.message != WM_KEYDOWN)
		return event.type;
	switch (event.message.wParam)
	{
	case VK_UP: return L_UP;
	case VK_DOWN: return L_DOWN;
	case VK_LEFT: return L_LEFT;
	case VK_RIGHT: return L_RIGHT;
	case VK_TAB: return (event.key.shiftState & S_SHIFT) ? L_PREVIOUS : L_NEXT;
	case VK_PRIOR: return L_PGUP;
	case VK_NEXT: return L_PGDN;
	default: return event.type;
	}
}

EVENT_TYPE TABLE_ROW::Event(const UI_EVENT &event)
{
	EVENT_TYPE code = Move_Code(event);
	int fromKey = event.type == E_MSWINDOWS || event.type == KEY_EVENT;
	UI_WINDOW_OBJECT *cell = Current();
	// A raw arrow key is offered to the cell first and moves the focus only if the cell answers
	// S_UNKNOWN. A move code sent as the event's own type skips this and always moves.
	if ((code == L_LEFT || code == L_RIGHT) && fromKey && cell)
	{
		// A text field moves its own cursor with these keys.
		if (cell->Inherited(ID_STRING) && !(cell->woFlags & (WOF_VIEW_ONLY | WOF_NON_SELECTABLE)))
			return code;
		if (cell->Event(event) != S_UNKNOWN)
			return code;
	}
	if (code >= L_UP && code <= L_NEXT)
	{
		int c = 0;
		for (UI_WINDOW_OBJECT *child = First(); child && child != cell; child = child->Next())
			++c;
		if (!cell)
			c = 0;
		const MOVE &move = Move(code, c);
		if (move.step == 0)
		{
			Activate_Cell_At(c + move.offset, 1);
			return code;
		}
		UI_WINDOW_OBJECT *row = this;
		// Children that are not table rows are passed over without being counted as steps. Running
		// out of rows at the top or bottom leaves the focus in place.
		for (int steps = move.step > 0 ? move.step : -move.step; row && steps > 0; --steps)
		{
			do
				row = move.step > 0 ? row->Previous() : row->Next();
			while (row && !dynamic_cast<TABLE_ROW *>(row));
		}
		if (!row)
			return code;
		if (parent)
		{
			// The table is told first, so that it can bring the row into view before the cell
			// takes the focus.
			UI_EVENT show(TABLE_SHOW_ROW);
			show.data = row;
			parent->Event(show);
		}
		((TABLE_ROW *)row)->Activate_Cell_At(c + move.offset, 0);
		return code;
	}
	if (code == L_PGUP || code == L_PGDN)
	{
		if (!parent || (woAdvancedFlags & WOAF_NON_CURRENT))
			return S_UNKNOWN;
		// The parent gets the move code in a new event, since the one received may be a raw key
		// message.
		return parent->Event(UI_EVENT(code));
	}
	EVENT_TYPE ccode = UIW_WINDOW::Event(event);
	// A key no cell took goes on to the window, so that Esc, Return and Alt with a letter
	// reach the dialog the table stands in.
	if (ccode == S_UNKNOWN && event.type == E_MSWINDOWS &&
		(event.message.message == WM_KEYDOWN || event.message.message == WM_SYSKEYDOWN))
		return S_UNKNOWN;
	// Whatever the base class answered, other events are reported by their code; only an untaken
	// key press is passed on as unknown.
	return code;
}
