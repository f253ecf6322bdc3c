// The program's widgets on the kit's: buttons with a help context (HELP_BUTTON and its
// sized, tool, tall tool and cycling forms), a fill-swatch button, a label placed by its
// field, the numeric entry fields one text line high, and a text field with a help number.
//
// A widget with a help context shows its hint in the window's hint bar (a child named
// "HELP_BAR" of an enclosing window) when the pointer passes over it or it becomes
// current, and opens its help topic on the help key.
#pragma once

#include "kit/uiw_button.h"
#include "kit/uiw_number.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"

#include "core/valrange.h"

#include <memory>
#include <string>
#include <vector>

// Shows an object's hint in the hint bar (through the nearest "HELP_BAR"); nothing
// without a help context.
void Show_Object_Hint(UI_WINDOW_OBJECT *object);

class HELP_BUTTON : public UIW_BUTTON
{
public:
	HELP_BUTTON(int left, int top, int width, const char *text, BTF_FLAGS btFlags = BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
		WOF_FLAGS woFlags = WOF_JUSTIFY_CENTER, USER_FUNCTION userFunction = nullptr, EVENT_TYPE value = 0,
		UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);

	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "HELP_BUTTON"; }

	// Tool state of a no-toggle tool button: pressed while negative.
	void Set_Tool_State(int state);
	int Tool_State() const { return toolState; }
	void Toggle(); // negates the tool state and redisplays
	void Press();
	void Release();
	void Redraw();

	int userWord = 0;

protected:
	int toolState = 0;
};

class SIZED_HELP_BUTTON : public HELP_BUTTON
{
public:
	SIZED_HELP_BUTTON(int left, int top, int width, const char *text, BTF_FLAGS btFlags, WOF_FLAGS woFlags,
		USER_FUNCTION userFunction, EVENT_TYPE value, UI_HELP_CONTEXT helpContext, int callerValue, int h);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	int callerValue;
	int heightValue;
};

class MENU_BUTTON : public HELP_BUTTON
{
public:
	MENU_BUTTON(int left, int top, int width, const char *text, BTF_FLAGS btFlags = BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
		WOF_FLAGS woFlags = WOF_MINICELL | WOF_JUSTIFY_CENTER, USER_FUNCTION userFunction = nullptr,
		EVENT_TYPE value = 0, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MENU_BUTTON"; }

protected:
	int height = 6; // tenths of a cell
};

class TALL_MENU_BUTTON : public MENU_BUTTON
{
public:
	TALL_MENU_BUTTON(int left, int top, int width, const char *text, BTF_FLAGS btFlags = BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
		WOF_FLAGS woFlags = WOF_MINICELL | WOF_JUSTIFY_CENTER, USER_FUNCTION userFunction = nullptr,
		EVENT_TYPE value = 0, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
};

class CYCLE_CHOICE
{
public:
	CYCLE_CHOICE(int value, const char *text);
	void Set_Text(const char *text);
	const char *Text() const { return text.c_str(); }
	void Set_Value(int value_) { value = value_; }
	int Value() const { return value; }

private:
	std::string text;
	int value;
};

// A tool button that steps through a ring of texts each time it is chosen, posting its
// event; its value is the current choice's.
class CYCLE_BUTTON : public MENU_BUTTON
{
public:
	CYCLE_BUTTON(int left, int top, int width, const char *text, BTF_FLAGS btFlags, WOF_FLAGS woFlags,
		EVENT_TYPE eventCode, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	void Add_Choice(const char *text);
	void Next_Choice();
	void Set_Choice(int n);
	int Choice_Count() const { return count; }
	int Choice_Index() const { return index; }
	void Clear_Choices();
	EVENT_TYPE Event_Code() const { return eventCode; }
	const char *ClassName() const override { return "CYCLE_BUTTON"; }

private:
	void Show_Choice();
	std::vector<std::unique_ptr<CYCLE_CHOICE>> choices;
	int index = 0;
	int count = 0;
	EVENT_TYPE eventCode;
};

// Fill record of a fill button: pattern style and two colour numbers.
struct FILL_RECORD
{
	int16_t style = 9;
	int color1 = 0;
	int color2 = 0;
};

class FILL_BUTTON : public UIW_BUTTON
{
public:
	enum { SET_FILL = 8907, GET_FILL = 8908, FILL_BUTTON_ID = 555 };
	FILL_BUTTON(int left, int top, int width, const FILL_RECORD *fill, BTF_FLAGS btFlags, WOF_FLAGS woFlags,
		USER_FUNCTION userFunction, EVENT_TYPE value, const char *bitmapName = nullptr);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "FILL_BUTTON"; }
	const FILL_RECORD &Fill() const { return fill; }

private:
	FILL_RECORD fill;
};

// A prompt placed by the field it labels, drawn in a colour number (0 black, 7 grey ...).
class LABEL_PROMPT : public UIW_PROMPT
{
public:
	LABEL_PROMPT(int left, int top, const char *text, int colour = 0, int unused = 0, int value = 0);
	const char *ClassName() const override { return "LABEL_PROMPT"; }
	int Colour() const { return palette.colorForeground; }
	// Takes the colour and shows the text in it again.
	void Set_Colour(int colour);
	int userWord;
};

class INTEGER_FIELD : public UIW_INTEGER
{
public:
	INTEGER_FIELD(int left, int top, int width, int *value, const char *range = nullptr,
		NMF_FLAGS nmFlags = NMF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER | WOF_AUTO_CLEAR,
		USER_FUNCTION userFunction = nullptr);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "INTEGER_FIELD"; }
	int userWord = 0;
};

class REAL_FIELD : public UIW_REAL
{
public:
	enum { GET_RANGE = 300, SET_RANGE = 301 };
	REAL_FIELD(int left, int top, int width, double *value, const char *range = nullptr,
		NMF_FLAGS nmFlags = NMF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER | WOF_AUTO_CLEAR,
		USER_FUNCTION userFunction = nullptr);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "REAL_FIELD"; }
	int userWord = 0;
};

// Entry fields with a help context. The hint shows when the field becomes current or the
// pointer moves over it; the help key opens the topic, or travels on to the window when the
// field has no help context. With WOF_MINICELL the width counts ten minicells a unit.
class HELP_STRING : public UIW_STRING
{
public:
	// With WOF_MINICELL the field is seven minicells high.
	HELP_STRING(int left, int top, int width, const char *text, int maxLength = -1, STF_FLAGS stFlags = STF_NO_FLAGS,
		UI_HELP_CONTEXT helpNumber = NO_HELP_CONTEXT, USER_FUNCTION selection = nullptr,
		WOF_FLAGS woFlags = WOF_BORDER);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "HELP_STRING"; }
	int16_t userWord = 0;
};

// A field of the kit's big-number kind (fixed-point, never an exponent), one text line high
// whatever its window does to its size.
class HELP_BIGNUM : public UIW_BIGNUM
{
public:
	HELP_BIGNUM(int left, int top, int width, double *value, const char *range = nullptr,
		NMF_FLAGS nmFlags = NMF_NO_FLAGS, WOF_FLAGS woFlags = WOF_BORDER | WOF_AUTO_CLEAR,
		USER_FUNCTION userFunction = nullptr, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "HELP_BIGNUM"; }
	int16_t userWord = 0;
};

// Replaces the text a field holds (a text field, a prompt or a button).
void Set_Field_Text(UI_WINDOW_OBJECT *field, const char *text);

// The words a field refuses a value out of the range with: the kit's own for a range text
// ("The value -5 is out of range. Valid range: 0..1e+25"), and "Value should be greater than
// 0 and less than 1." for a range whose ends are refused too; `shown` is the value as typed.
std::string Range_Refusal_Text(const VALUE_RANGE &range, double value, const std::string &shown);
// Whether the number a field shows lies in the range (core/valrange.h); a blank field does,
// its answer being the caller's to ask. One that does not is refused in the kit's error box
// with Range_Refusal_Text and the field takes the focus, so that the user mends it there: a
// window's OK asks it of each field, so that a value shown in it, not only one typed, is
// refused as the field would refuse it.
int Field_In_Range(UIW_NUMBER *field, const VALUE_RANGE &range);
