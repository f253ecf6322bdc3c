/*
 * Gives the kit's buttons and entry fields hints, help topics and heights of their own, and checks
 * the numbers shown in fields. The widgets with a help context first translate an event to its
 * logical code: a hint code shows the hint and still lets the kit handle the event, while the help
 * key ends in Help_Key. Heights that depend on the display are set after the base class has
 * handled the event, so that its handling cannot replace them. A cycle button moves to its next
 * choice before it posts its event. Field_In_Range stands outside event handling and is called
 * with a field and its range.
 */
#include "widgets/helpbtn.h"

#include "kit/ui_hlp.h"
#include "widgets/basedlg.h"
#include "widgets/helpbar.h"

#include <algorithm>
#include <cstdlib>

void Show_Object_Hint(UI_WINDOW_OBJECT *object)
{
	if (!object || !object->helpContext)
		return;
	if (UI_WINDOW_OBJECT *bar = Find_Help_Bar(object))
		Show_Help_Text(bar, object);
}

// The pointer passing over an object, or the object becoming current: time for its hint.
static int Hint_Time(UI_WINDOW_OBJECT *object, const UI_EVENT &event, EVENT_TYPE ccode)
{
	// Becoming current needs no pointer test, so moving to a widget by keyboard shows its hint
	// too.
	if (ccode == S_CURRENT)
		return 1;
	return ccode == L_VIEW && object->trueRegion.Overlap(event.position);
}

// Help key: the topic of an object with a help context; -2 lets the key travel on.
static EVENT_TYPE Help_Key(UI_WINDOW_OBJECT *object)
{
	// The answer depends on the context alone: with a context but no help system nothing opens,
	// yet the key still counts as handled.
	if (!object->helpContext)
		return S_UNKNOWN;
	if (UI_WINDOW_OBJECT::helpSystem)
		Show_Help_Topic(object);
	return L_HELP;
}

// ---------------------------------------------------------------- help button

HELP_BUTTON::HELP_BUTTON(int left, int top, int width, const char *text_, BTF_FLAGS btFlags_, WOF_FLAGS woFlags_,
	USER_FUNCTION userFunction_, EVENT_TYPE value_, UI_HELP_CONTEXT helpContext_)
	: UIW_BUTTON(left, top, width, text_, btFlags_, woFlags_, userFunction_, value_)
{
	helpContext = helpContext_;
	// Region edges are inclusive, hence the -1: a top of 10 gives a bottom of 15, six minicells
	// high.
	if (woFlags & WOF_MINICELL)
		relative.bottom = relative.top + 6 - 1;
}

EVENT_TYPE HELP_BUTTON::Event(const UI_EVENT &event)
{
	// The raw event goes on to the kit; the logical code only decides whether a hint or a topic is
	// due.
	EVENT_TYPE ccode = LogicalEvent(event);
	if (Hint_Time(this, event, ccode))
	{
		Show_Object_Hint(this);
		return UIW_BUTTON::Event(event);
	}
	if (ccode == L_HELP)
		return Help_Key(this);
	return UIW_BUTTON::Event(event);
}

// Only stores the state. The button looks the same until Redraw is called.
void HELP_BUTTON::Set_Tool_State(int state)
{
	toolState = state;
}

void HELP_BUTTON::Redraw()
{
	// Only a no-toggle button with a negative state is shown down here; a toggling button keeps
	// its state in WOS_SELECTED instead.
	Show_Down((btFlags & BTF_NO_TOGGLE) && toolState < 0);
	DrawItem(UI_EVENT(S_NON_CURRENT), S_NON_CURRENT);
	Redisplay();
}

void HELP_BUTTON::Toggle()
{
	// Works by sign, so the state must not be 0: 1 becomes -1 and back, but 0 would stay 0.
	toolState = -toolState;
	Redraw();
}

void HELP_BUTTON::Release()
{
	// Two kinds of button, two places for the state: the sign of toolState for a no-toggle button,
	// the WOS_SELECTED bit for others. A button already released is left alone, without a redraw.
	if (btFlags & BTF_NO_TOGGLE)
	{
		if (toolState < 0)
			Toggle();
	}
	else if (woStatus & WOS_SELECTED)
	{
		woStatus &= ~WOS_SELECTED;
		// The status bit is changed first, so that the native control is updated from the new
		// state.
		Native_Update();
		Redraw();
	}
}

void HELP_BUTTON::Press()
{
	// The mirror of Release: a second call finds the button already down and does nothing.
	if (btFlags & BTF_NO_TOGGLE)
	{
		if (toolState >= 0)
			Toggle();
	}
	else if (!(woStatus & WOS_SELECTED))
	{
		woStatus |= WOS_SELECTED;
		Native_Update();
		Redraw();
	}
}

// ---------------------------------------------------------------- sized and tool buttons

SIZED_HELP_BUTTON::SIZED_HELP_BUTTON(int left, int top, int width, const char *text_, BTF_FLAGS btFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_, EVENT_TYPE value_, UI_HELP_CONTEXT helpContext_, int callerValue_,
	int h)
	: HELP_BUTTON(left, top, width, text_, btFlags_, woFlags_, userFunction_, value_, helpContext_),
	  callerValue(callerValue_), heightValue(h)
{
}

EVENT_TYPE SIZED_HELP_BUTTON::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = HELP_BUTTON::Event(event);
	// With a cell height of 20, a heightValue of 30 gives 30 * 10 / 20 + 2 = 17, while one of 10
	// gives 7 and is raised to the minimum of 10. The division drops fractions.
	if (event.type == S_INITIALIZE && (woFlags & WOF_MINICELL))
		relative.bottom = relative.top + std::max(10, heightValue * 10 / display->cellHeight + 2);
	return ccode;
}

MENU_BUTTON::MENU_BUTTON(int left, int top, int width, const char *text_, BTF_FLAGS btFlags_, WOF_FLAGS woFlags_,
	USER_FUNCTION userFunction_, EVENT_TYPE value_, UI_HELP_CONTEXT helpContext_)
	: HELP_BUTTON(left, top, width, text_, btFlags_, woFlags_, userFunction_, value_, helpContext_)
{
	// A nonzero start, so that the first Toggle gives -1, the pressed state.
	toolState = 1;
}

EVENT_TYPE MENU_BUTTON::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = HELP_BUTTON::Event(event);
	// The height counts tenths of a cell: with cells 20 high, 6 gives 12 and the tall button's 12
	// gives 24. It is read at initialization, after a derived constructor has had time to change
	// it.
	if (event.type == S_INITIALIZE && (woFlags & WOF_MINICELL))
		relative.bottom = relative.top + display->cellHeight * height / 10;
	return ccode;
}

TALL_MENU_BUTTON::TALL_MENU_BUTTON(int left, int top, int width, const char *text_, BTF_FLAGS btFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_, EVENT_TYPE value_, UI_HELP_CONTEXT helpContext_)
	: MENU_BUTTON(left, top, width, text_, btFlags_, woFlags_, userFunction_, value_, helpContext_)
{
	// Replaces the 6 that the base class starts with; MENU_BUTTON::Event uses it when the button
	// is initialized.
	height = 12;
	if (woFlags & WOF_MINICELL)
		relative.bottom = relative.top + 12 - 1;
}

// ---------------------------------------------------------------- cycle button

CYCLE_CHOICE::CYCLE_CHOICE(int value_, const char *text_) : text(text_ ? text_ : ""), value(value_)
{
}

void CYCLE_CHOICE::Set_Text(const char *text_)
{
	text = text_ ? text_ : "";
}

static EVENT_TYPE Cycle_Handler(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == L_SELECT || ccode == L_DOUBLE_CLICK)
	{
		CYCLE_BUTTON *button = (CYCLE_BUTTON *)object;
		// The choice moves before the event is posted, so whoever handles the event finds the new
		// text and value.
		button->Next_Choice();
		Post_Event(button->Event_Code());
	}
	return ccode;
}

CYCLE_BUTTON::CYCLE_BUTTON(int left, int top, int width, const char *text_, BTF_FLAGS btFlags_, WOF_FLAGS woFlags_,
	EVENT_TYPE eventCode_, UI_HELP_CONTEXT helpContext_)
	: MENU_BUTTON(left, top, width, text_, btFlags_, woFlags_, Cycle_Handler, 0, helpContext_), eventCode(eventCode_)
{
	// The button's own text is choice 0 with value 0, so the ring is never empty after
	// construction and the first selection moves on to the first added choice.
	choices.emplace_back(new CYCLE_CHOICE(0, text_));
	count = 1;
	index = 0;
}

// Needs a valid index; its callers make sure of that by checking count first.
void CYCLE_BUTTON::Show_Choice()
{
	DataSet(choices[index]->Text());
	value = choices[index]->Value();
}

void CYCLE_BUTTON::Add_Choice(const char *text_)
{
	// A choice's value is its position: the second one gets 1. After Clear_Choices the index is
	// -1, so adding the first choice steps to (-1 + 1) % 1 = 0 and shows it at once.
	++count;
	choices.emplace_back(new CYCLE_CHOICE(count - 1, text_));
	if (count == 1)
		Next_Choice();
}

void CYCLE_BUTTON::Next_Choice()
{
	if (count <= 0)
		return; // nothing to show: no choice is made up
	// Wraps round: with three choices, index 2 goes to 3 % 3 = 0.
	index = (index + 1) % count;
	Show_Choice();
}

void CYCLE_BUTTON::Set_Choice(int n)
{
	if (count <= 0)
		return;
	// A number outside the ring selects the first choice instead of being refused.
	index = (n < 0 || n >= count) ? 0 : n;
	Show_Choice();
}

void CYCLE_BUTTON::Clear_Choices()
{
	// The button keeps its last text and value; only the ring is emptied. The index of -1 makes
	// the next added choice land on 0.
	choices.clear();
	index = -1;
	count = 0;
}

// ---------------------------------------------------------------- fill button

FILL_BUTTON::FILL_BUTTON(int left, int top, int width, const FILL_RECORD *fill_, BTF_FLAGS btFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_, EVENT_TYPE value_, const char *bitmapName_)
	: UIW_BUTTON(left, top, width, "", btFlags_, woFlags_, userFunction_, value_, bitmapName_)
{
	// Without a record the defaults of FILL_RECORD stay: style 9 and both colours 0.
	if (fill_)
		fill = *fill_;
	windowID[0] = FILL_BUTTON_ID;
	windowID[1] = ID_BUTTON;
	woStatus |= WOS_OWNERDRAW;
}

void *FILL_BUTTON::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == SET_FILL)
	{
		// The record is copied, so the caller may discard its own. Null changes nothing and comes
		// back as the answer.
		if (data)
		{
			const FILL_RECORD *given = (const FILL_RECORD *)data;
			fill.style = given->style;
			fill.color1 = given->color1;
			fill.color2 = given->color2;
			Redisplay();
		}
		return data;
	}
	// Copies the fill into the caller's record, which must be a whole FILL_RECORD.
	if (request == GET_FILL)
	{
		if (data)
			*(FILL_RECORD *)data = fill;
		return data;
	}
	return UIW_BUTTON::Information(request, data, objectID);
}

EVENT_TYPE FILL_BUTTON::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_NON_CURRENT:
	case S_CURRENT:
		Redisplay();
		return event.type;
	// Posts the value without calling the user function; that is done only on the release path
	// below, before it comes here.
	case L_SELECT:
		Redisplay();
		Post_Event(value);
		return event.type;
	default:
		break;
	}
	if (event.type == E_MSWINDOWS && LogicalEvent(event) == L_END_SELECT && trueRegion.Overlap(event.position))
	{
		// Released over the swatch: chosen.
		unsigned long self = Serial();
		// The user function may destroy this button, so its serial is taken beforehand and checked
		// before any member is used again.
		if (userFunction)
		{
			UI_EVENT selected(L_SELECT);
			selected.Set_Target(this);
			userFunction(this, selected, L_SELECT);
		}
		if (Alive(this, self))
			return Event(UI_EVENT(L_SELECT));
		return L_SELECT;
	}
	return UIW_BUTTON::Event(event);
}

EVENT_TYPE FILL_BUTTON::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	UI_REGION face = trueRegion;
	display->Bevel(screenID, face, WHITE, DARKGRAY);
	// Each inset moves all four edges: a region from 0 to 19 leaves 1 to 18 for the grey ground
	// and 3 to 16 for the swatch, which keeps a grey margin of 2 inside the bevel.
	++face.left;
	++face.top;
	--face.right;
	--face.bottom;
	UI_PALETTE background;
	background.colorForeground = LIGHTGRAY;
	display->Rectangle(screenID, face, &background, 0, 1);
	face.left += 2;
	face.top += 2;
	face.right -= 2;
	face.bottom -= 2;
	UI_PALETTE swatch;
	swatch.fillPattern = fill.style;
	swatch.colorForeground = fill.color1;
	swatch.colorBackground = fill.color2;
	display->Rectangle(screenID, face, &swatch, 1, 1);
	return 1;
}

// ---------------------------------------------------------------- label and fields

LABEL_PROMPT::LABEL_PROMPT(int left, int top, const char *text_, int colour, int, int value_)
	: UIW_PROMPT(left, top - 2, text_, WOF_MINICELL), userWord(value_)
{
	palette.colorForeground = colour;
}

void LABEL_PROMPT::Set_Colour(int colour)
{
	palette.colorForeground = colour;
	// Changing the palette alone does not reach the native control.
	Native_Update();
}

// A field is one text line high whatever its region says.
static int Line_Height()
{
	return UI_WINDOW_OBJECT::display->TextHeight("H") + 2;
}

static int Field_Width(int width, WOF_FLAGS woFlags)
{
	// A width of 12 becomes 120 minicells; without the flag it is passed through unchanged.
	return (woFlags & WOF_MINICELL) ? width * 10 : width;
}

INTEGER_FIELD::INTEGER_FIELD(int left, int top, int width, int *value_, const char *range_, NMF_FLAGS nmFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_)
	: UIW_INTEGER(left, top, Field_Width(width, woFlags_), value_, range_, nmFlags_, woFlags_, userFunction_)
{
}

EVENT_TYPE INTEGER_FIELD::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = UIW_INTEGER::Event(event);
	// Each of these events can bring the region's own height back, so the line height is set again
	// after the kit is done.
	if (event.type == S_CREATE || event.type == S_SIZE || event.type == S_CHANGED)
		Set_Pixel_Height(Line_Height());
	return ccode;
}

REAL_FIELD::REAL_FIELD(int left, int top, int width, double *value_, const char *range_, NMF_FLAGS nmFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_)
	: UIW_REAL(left, top, Field_Width(width, woFlags_), value_, range_, nmFlags_, woFlags_, userFunction_)
{
}

EVENT_TYPE REAL_FIELD::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = UIW_REAL::Event(event);
	if (event.type == S_CREATE || event.type == S_SIZE || event.type == S_CHANGED)
		Set_Pixel_Height(Line_Height());
	return ccode;
}

void *REAL_FIELD::Information(INFO_REQUEST request, void *data, int objectID)
{
	// Here data is only a flag: nothing is written through it. The range text is the answer
	// itself, and as its const is cast away the caller must not write to it.
	if (request == GET_RANGE)
		return data ? (void *)Range() : nullptr;
	if (request == SET_RANGE)
	{
		Range((const char *)data);
		return data;
	}
	return UIW_REAL::Information(request, data, objectID);
}

HELP_STRING::HELP_STRING(int left, int top, int width, const char *text_, int maxLength_, STF_FLAGS stFlags_,
	UI_HELP_CONTEXT helpNumber, USER_FUNCTION selection, WOF_FLAGS woFlags_)
	: UIW_STRING(left, top, Field_Width(width, woFlags_), text_, maxLength_, stFlags_, woFlags_, selection)
{
	helpContext = helpNumber;
	if (woFlags & WOF_MINICELL)
		relative.bottom = relative.top + 7 - 1;
}

EVENT_TYPE HELP_STRING::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = LogicalEvent(event);
	// Unlike the help key, a hint does not end the handling: the event falls through to the kit's
	// field.
	if (Hint_Time(this, event, ccode))
		Show_Object_Hint(this);
	else if (ccode == L_HELP)
		return Help_Key(this);
	return UIW_STRING::Event(event);
}

void *HELP_STRING::Information(INFO_REQUEST request, void *data, int objectID)
{
	// Its text is its value.
	if (request == I_GET_VALUE)
		request = I_GET_TEXT;
	else if (request == I_SET_VALUE)
		request = I_SET_TEXT;
	return UIW_STRING::Information(request, data, objectID);
}

// ---------------------------------------------------------------- big number

HELP_BIGNUM::HELP_BIGNUM(int left, int top, int width, double *value_, const char *range_, NMF_FLAGS nmFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_, UI_HELP_CONTEXT helpContext_)
	: UIW_BIGNUM(left, top, Field_Width(width, woFlags_), value_, range_, nmFlags_, woFlags_, userFunction_)
{
	helpContext = helpContext_;
}

EVENT_TYPE HELP_BIGNUM::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = LogicalEvent(event);
	if (Hint_Time(this, event, ccode))
		Show_Object_Hint(this);
	else if (ccode == L_HELP)
		return Help_Key(this);
	// The kit's answer is kept while the height is put right, then returned.
	EVENT_TYPE answer = UIW_BIGNUM::Event(event);
	if (event.type == S_CREATE || event.type == S_SIZE || event.type == S_CHANGED)
		Set_Pixel_Height(Line_Height());
	return answer;
}

void Set_Field_Text(UI_WINDOW_OBJECT *field, const char *text)
{
	// A null field is ignored and a null text empties the field, so callers need not test either.
	if (field)
		field->Information(I_SET_TEXT, const_cast<char *>(text ? text : ""));
}

std::string Range_Refusal_Text(const VALUE_RANGE &range, double value, const std::string &shown)
{
	if (range.open_ends)
		return "Value should be " + range.Words() + ".";
	// Expects a value already found outside the range: anything not below the low end is reported
	// as too great, as 12 is for 0..10.
	return UIW_NUMBER::Refusal_Text(value < range.Low() ? NMI_LESS_THAN_RANGE : NMI_GREATER_THAN_RANGE,
		shown.c_str(), range.text);
}

int Field_In_Range(UIW_NUMBER *field, const VALUE_RANGE &range)
{
	if (!field)
		return 1;
	std::string shown = field->DataGet() ? field->DataGet() : "";
	// On text that is all blanks the first search finds nothing and the erase empties the string;
	// the second erase then starts at npos + 1, which is 0, and is harmless.
	shown.erase(0, shown.find_first_not_of(" \t"));
	shown.erase(shown.find_last_not_of(" \t") + 1);
	if (shown.empty())
		return 1;
	char *end = nullptr;
	const double value = std::strtod(shown.c_str(), &end);
	// The whole text must be a number: "12abc" stops at the a and is invalid, not 12. Trailing
	// blanks were cut above because they would stop it too.
	const bool number = end != shown.c_str() && !*end;
	if (number && range.Holds(value))
		return 1;
	// The temporary string lives until the call ends, so its c_str may be passed. Without an error
	// system no box appears, but the field still takes the focus and is refused.
	if (UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0,
			(number ? Range_Refusal_Text(range, value, shown)
			        : UIW_NUMBER::Refusal_Text(NMI_INVALID, shown.c_str(), range.text))
				.c_str());
	field->Take_Focus();
	return 0;
}
