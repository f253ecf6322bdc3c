#include "kit/uiw_string.h"

#include "core/utf8.h"
#include "kit/ui_native.h"
#include "kit/uiw_button.h"
#include "kit/uiw_list.h"

#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <cstring>

// The note a field with a limit shows under itself while it is typed into: what it takes at
// most, and what it did not take. One field has the keys at a time, so one note serves them
// all; it is a window of its own, above everything, that never takes the keys.
class KIT_LIMIT_NOTE : public Fl_Menu_Window
{
public:
	Fl_Widget *field = nullptr; // the field it speaks for
	std::string text;
	KIT_LIMIT_NOTE() : Fl_Menu_Window(0, 0, 10, 10)
	{
		set_override();
		clear_border();
		end();
	}
	void draw() override
	{
		fl_draw_box(FL_BORDER_BOX, 0, 0, w(), h(), fl_rgb_color(255, 255, 225));
		fl_font(FL_HELVETICA, UI_DISPLAY::FONT_HEIGHT);
		fl_color(FL_BLACK);
		fl_draw(text.c_str(), 4, 0, w() - 8, h(), FL_ALIGN_LEFT | FL_ALIGN_CLIP);
	}
};

static KIT_LIMIT_NOTE *limitNote = nullptr;

// The note under the field, on the screen: it goes when the field goes.
static void Show_Limit_Note(Fl_Widget *field, const std::string &text)
{
	Fl_Window *window = field->window();
	if (!window || !window->shown())
		return;
	if (!limitNote)
		limitNote = new KIT_LIMIT_NOTE;
	limitNote->field = field;
	limitNote->text = Gv_Valid_UTF8(text);
	fl_font(FL_HELVETICA, UI_DISPLAY::FONT_HEIGHT);
	int width = (int)fl_width(limitNote->text.c_str()) + 10, height = fl_height() + 6;
	int x = window->x_root() + field->x(), y = window->y_root() + field->y() + field->h() + 1;
	int screenX = 0, screenY = 0, screenWidth = 0, screenHeight = 0;
	Fl::screen_xywh(screenX, screenY, screenWidth, screenHeight, x, y);
	width = std::min(width, screenWidth);
	x = std::max(screenX, std::min(x, screenX + screenWidth - width));
	// Above the field when there is no room below it.
	if (y + height > screenY + screenHeight)
		y = window->y_root() + field->y() - height - 1;
	limitNote->resize(x, y, width, height);
	limitNote->show();
	limitNote->redraw();
}

static void Hide_Limit_Note(Fl_Widget *field)
{
	if (limitNote && limitNote->field == field)
	{
		limitNote->hide();
		limitNote->field = nullptr;
		limitNote->text.clear();
	}
}

// Tells the kit when the field gets or loses the keyboard focus, and selects the whole
// text on focus for fields that clear themselves when typed into.
class KIT_INPUT : public Fl_Input
{
public:
	int autoClear = 0;
	int limit = -1;       // the most bytes the field takes (-1: any number)
	std::string leftOut;  // what typing into the full field did not take, as the note says
	KIT_INPUT(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}
	~KIT_INPUT() override { Hide_Limit_Note(this); }
	int Scroll() const { return xscroll(); }
	// The whole text selected, as the next key replaces it, with the cursor at its start:
	// a text wider than the field shows its beginning (a number its leading digits), not
	// its tail.
	void Select_All()
	{
		position(0, size());
	}
	// Takes what a key or a paste put in place of the selection as far as the limit allows,
	// whole characters only (FLTK counts characters, the field bytes), and says so at once
	// when something was not taken. While that is said, nothing more is added: the field
	// holds the head of what was typed, never a character typed after one left out.
	int Limited(int event)
	{
		const std::string before(value(), (size_t)size());
		const size_t from = (size_t)std::min(position(), mark()), to = (size_t)std::max(position(), mark());
		int used = Fl_Input::handle(event);
		const std::string after(value(), (size_t)size());
		const int refusing = !leftOut.empty();
		if (after.size() <= (size_t)limit && !(refusing && after.size() > before.size()))
		{
			if (after != before)
			{
				leftOut.clear();
				Hide_Limit_Note(this);
			}
			return used;
		}
		const size_t tail = before.size() - to;
		std::string typed;
		if (after.size() >= from + tail && after.compare(0, from, before, 0, from) == 0 &&
			after.compare(after.size() - tail, tail, before, to, tail) == 0)
			typed = after.substr(from, after.size() - from - tail);
		else
			typed = after.substr(std::min(after.size(), from));
		const size_t kept = before.size() - (to - from);
		const std::string fits = Gv_Cut_UTF8(typed, !refusing && kept < (size_t)limit ? (size_t)limit - kept : 0);
		const std::string text = before.substr(0, from) + fits + before.substr(to);
		value(text.c_str(), (int)text.size());
		position((int)(from + fits.size()));
		leftOut += typed.substr(fits.size());
		Show_Limit_Note(this, "At most " + std::to_string(limit) + (limit == 1 ? " byte" : " bytes") +
				" (a letter such as \xC3\xBC takes 2): \"" + leftOut + "\" was not taken.");
		return 1;
	}
	int handle(int event) override
	{
		// Enter belongs to the kit (the field's text is accepted, the default button
		// pressed); FLTK would move the focus on with it.
		if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter))
			return 1;
		if (limit >= 0 && !readonly() && (event == FL_KEYBOARD || event == FL_PASTE))
			return Limited(event);
		if (event == FL_UNFOCUS || event == FL_HIDE)
		{
			leftOut.clear();
			Hide_Limit_Note(this);
		}
		// FLTK hands FL_FOCUS again to a field that already has the focus whenever it is
		// asked to take it; selecting the text then would make the next key replace
		// everything typed so far.
		int arriving = event == FL_FOCUS && Fl::focus() != this;
		int used = Fl_Input::handle(event);
		if (event == FL_FOCUS || event == FL_UNFOCUS)
		{
			// Arriving by Tab selects everything too; given the focus otherwise, a text
			// field is typed into at its end, as before it showed from its beginning.
			if (arriving && (autoClear || (position() == size() && mark() == 0 && size() > 0)))
				Select_All();
			else if (arriving && position() == 0 && mark() == 0)
				position(size());
			if (event == FL_FOCUS)
				Native_Remember_Focus(this);
			// A focus lost to a press of the pointer says so (a Cancel pressed is not tabbed to).
			Kit_Post_Widget_Message(this, event == FL_FOCUS ? WM_SETFOCUS : WM_KILLFOCUS, Native_Pressing());
		}
		return used;
	}
};

void Kit_Post_Widget_Message(Fl_Widget *widget, unsigned message, uintptr_t wParam, intptr_t lParam)
{
	UI_WINDOW_OBJECT *object = Native_Widget_Object(widget);
	if (!Native_Event_Manager() || !object)
		return;
	UI_EVENT event(E_MSWINDOWS);
	event.message.hwnd = object->Own_Native() ? object->Own_Native() : object->screenID;
	event.message.message = message;
	event.message.wParam = wParam;
	event.message.lParam = lParam;
	event.Set_Target(object);
	Native_Post(event);
}

UIW_STRING::UIW_STRING(int left, int top, int width, const char *text_, int maxLength_, STF_FLAGS stFlags_,
	WOF_FLAGS woFlags_, USER_FUNCTION userFunction_)
	: UI_WINDOW_OBJECT(left, top, width, (woFlags_ & WOF_MINICELL) ? 10 : 1, woFlags_), stFlags(stFlags_),
	  maxLength(maxLength_)
{
	windowID[0] = ID_STRING;
	userFunction = userFunction_;
	DataSet(text_);
}

const char *UIW_STRING::DataGet()
{
	if (Fl_Input *input = (Fl_Input *)widget)
		text = input->value();
	return text.c_str();
}

void UIW_STRING::DataSet(const char *text_)
{
	text = text_ ? text_ : "";
	Mark_Refused(0);
	if (maxLength >= 0)
		text = Gv_Cut_UTF8(text, (size_t)maxLength);
	// A text of the program's own replaces what the note spoke of.
	if (KIT_INPUT *input = (KIT_INPUT *)widget)
	{
		input->leftOut.clear();
		Hide_Limit_Note(input);
	}
	Show_Text();
	if (!widget)
		if (UIW_ITEM_LIST *list = dynamic_cast<UIW_ITEM_LIST *>(parent))
			list->Item_Changed(this);
}

void UIW_STRING::Show_Text()
{
	KIT_INPUT *input = (KIT_INPUT *)widget;
	if (!input)
		return;
	const char *shown = (woFlags & WOF_UNANSWERED) ? "" : text.c_str();
	int typedInto = Fl::focus() == input;
	// The same text in a field being typed into keeps the cursor where the user left it.
	if (typedInto && !input->autoClear && std::strcmp(input->value(), shown) == 0)
		return;
	input->value(shown);
	// New text in a field being typed into is replaced by the next key, as when the focus
	// arrives. Elsewhere it shows from its beginning: the cursor FLTK leaves at the end
	// would scroll a text wider than the field to its tail.
	if (typedInto && input->autoClear)
		input->Select_All();
	else if (!typedInto)
		input->position(0);
}

std::string UIW_STRING::Limit_Note() const
{
	if (!widget || !limitNote || limitNote->field != widget || !limitNote->shown() || !limitNote->visible())
		return "";
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(fl_display, fl_xid(limitNote), &attributes) || attributes.map_state != IsViewable)
		return "";
	return limitNote->text;
}

std::string UIW_STRING::Visible_Text()
{
	KIT_INPUT *input = (KIT_INPUT *)widget;
	if (!input || !input->visible_r())
		return "";
	std::string shown = (woFlags & WOF_UNANSWERED) ? "" : DataGet();
	fl_font(input->textfont(), input->textsize());
	// The characters drawn whole between the box's inner edges, from the scroll offset.
	int inner = input->w() - Fl::box_dw(input->box());
	int scroll = input->Scroll();
	size_t first = 0, end = 0;
	double left = 0.0;
	for (size_t i = 0; i < shown.size(); ++i)
	{
		double right = fl_width(shown.c_str(), (int)i + 1);
		if (left < scroll)
			first = i + 1;
		else if (right - scroll <= inner)
			end = i + 1;
		left = right;
	}
	return end > first ? shown.substr(first, end - first) : "";
}

void UIW_STRING::Native_Create()
{
	UI_REGION region = Window_Region();
	KIT_INPUT *input = new KIT_INPUT(region.left, region.top, region.Width(), region.Height());
	input->textsize(UI_DISPLAY::FONT_HEIGHT);
	// The field keeps its limit itself, in bytes (FLTK's would count characters), and says it
	// as the user types.
	input->limit = maxLength;
	if (stFlags & STF_PASSWORD)
		input->input_type(FL_SECRET_INPUT);
	input->box((woFlags & WOF_BORDER) ? FL_DOWN_BOX : FL_FLAT_BOX);
	input->when(FL_WHEN_CHANGED);
	Set_Widget(input);
	Show_Text();
	Native_Update();
}

void UIW_STRING::Native_Update()
{
	UI_WINDOW_OBJECT::Native_Update();
	if (KIT_INPUT *input = (KIT_INPUT *)widget)
	{
		input->textcolor(refused ? FL_RED : FL_FOREGROUND_COLOR);
		// A field that only shows its text stays readable, not greyed.
		int showOnly = (woFlags & (WOF_VIEW_ONLY | WOF_NON_SELECTABLE)) != 0;
		input->readonly(showOnly);
		input->activate();
		input->visible_focus(showOnly ? 0 : 1);
		input->color(showOnly ? FL_BACKGROUND_COLOR : FL_BACKGROUND2_COLOR);
		input->autoClear = (woFlags & WOF_AUTO_CLEAR) != 0;
	}
}

EVENT_TYPE UIW_STRING::Native_Action(const UI_EVENT &)
{
	// Typing only changes the text; it is checked when Enter or leaving the field accepts it.
	DataGet();
	woStatus |= WOS_CHANGED;
	Mark_Refused(0);
	return L_SELECT;
}

void UIW_STRING::Mark_Refused(int on)
{
	if (refused == on)
		return;
	refused = on;
	// A refused text shows in red until it is typed over.
	if (Fl_Input *input = (Fl_Input *)widget)
	{
		input->textcolor(on ? FL_RED : FL_FOREGROUND_COLOR);
		input->redraw();
	}
}

void UIW_STRING::Take_Focus()
{
	if (widget && !(woFlags & (WOF_VIEW_ONLY | WOF_NON_SELECTABLE)))
		widget->take_focus();
}

EVENT_TYPE UIW_STRING::Call_User(EVENT_TYPE ccode)
{
	if (!userFunction)
		return 0;
	UI_EVENT event(ccode);
	event.Set_Target(this);
	return userFunction(this, event, ccode);
}

// The field whose text is being checked: its own message box takes the focus from it, and
// that must not check it again (a box that opens another box of itself).
static UIW_STRING *checking = nullptr;

void UIW_STRING::Refuse()
{
	Mark_Refused(1);
	woStatus |= WOS_CHANGED;
	// What was typed stays, selected, so that the next key replaces it.
	if (KIT_INPUT *input = (KIT_INPUT *)widget)
	{
		input->value(text.c_str());
		input->Select_All();
		input->redraw();
	}
	Take_Focus();
}

int UIW_STRING::Accept(EVENT_TYPE ccode)
{
	if (checking == this)
		return 0;
	DataGet();
	unsigned long self = Serial();
	UIW_STRING *outer = checking;
	checking = this;
	// Left for another field, a text the field itself refuses is said only when the window's
	// values are taken (Enter, or a button that takes them): the keys typed meanwhile go
	// where the user went, none to a box that took the focus on the way.
	int leaving = ccode == S_NON_CURRENT;
	int refused_ = Validate(leaving ? 0 : 1);
	if (!Alive(this, self))
	{
		checking = outer;
		return refused_;
	}
	int invalid = refused_ != 0;
	// The user function still sees the field as changed, so that it can tell a new
	// value from a field only left; a refused value stays changed.
	if (!refused_ && Call_User(ccode) == -1)
		refused_ = -1;
	checking = outer;
	if (!Alive(this, self))
		return refused_;
	if (refused_ && leaving && invalid)
	{
		Mark_Refused(UNSAID);
		woStatus |= WOS_CHANGED;
		return refused_;
	}
	if (refused_)
	{
		Refuse();
		return refused_;
	}
	Mark_Refused(0);
	woStatus &= ~WOS_CHANGED;
	return 0;
}

int UIW_STRING::Leaving_Unchecked() const
{
	// Keys that went to a message box, a Cancel or close button of the field's own window
	// or another program do not leave the field with its text.
	Fl_Widget *now = Fl::focus();
	UI_WINDOW_OBJECT *holder = now ? Native_Widget_Object(now) : nullptr;
	if (!holder)
		return 1;
	UI_WINDOW_OBJECT *root = holder->Root();
	UI_WINDOW_OBJECT *own = const_cast<UIW_STRING *>(this)->Root();
	if (root != own)
		return windowManager && root == Kit_Holding_Window(windowManager);
	return leftByPress && Kit_Leave_Button(holder);
}

EVENT_TYPE UIW_STRING::Event(const UI_EVENT &event)
{
	int editable = !(woFlags & (WOF_VIEW_ONLY | WOF_NON_SELECTABLE));
	switch (event.type)
	{
	case E_MSWINDOWS:
		if (event.message.message == WM_KILLFOCUS)
			leftByPress = event.message.wParam != 0;
		if (event.message.message == WM_KEYDOWN && event.message.wParam == VK_RETURN && editable)
		{
			unsigned long self = Serial();
			UI_WINDOW_OBJECT *root = Root();
			if (Accept(L_SELECT) == 0 && Alive(this, self))
				if (UIW_BUTTON *button = Kit_Confirm_Button(root))
					button->Select();
			return L_SELECT;
		}
		return UI_WINDOW_OBJECT::Event(event);
	case S_CURRENT:
		focused = 1;
		Call_User(S_CURRENT);
		return S_CURRENT;
	case S_NON_CURRENT:
		// A focus lost for a moment and back by now (a box that went, the window manager
		// handing the window the keys again) has not left the field.
		if (!focused || (widget && Fl::focus() == widget))
			return S_NON_CURRENT;
		focused = 0;
		if (checking == this || Leaving_Unchecked())
			return S_NON_CURRENT;
		if (editable && (woStatus & WOS_CHANGED))
			Accept(S_NON_CURRENT);
		else
			Call_User(S_NON_CURRENT);
		return S_NON_CURRENT;
	default:
		return UI_WINDOW_OBJECT::Event(event);
	}
}

void *UIW_STRING::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == I_CHANGED_FLAGS)
	{
		// Keep what was typed; a field now unanswered shows blank.
		DataGet();
		Show_Text();
		Native_Update();
		return data;
	}
	return Kit_Text_Information(this, request, data, objectID);
}

// The first button of the window, at any depth and not greyed, that `wanted` takes.
template <class WANTED> static UIW_BUTTON *Find_Button(UI_WINDOW_OBJECT *object, WANTED wanted)
{
	if (!object)
		return nullptr;
	if (object->Inherited(ID_WINDOW))
	{
		for (UI_WINDOW_OBJECT *child = ((UIW_WINDOW *)object)->First(); child; child = child->Next())
			if (UIW_BUTTON *found = Find_Button(child, wanted))
				return found;
		return nullptr;
	}
	if (object->windowID[0] == ID_BUTTON && !(object->woFlags & WOF_NON_SELECTABLE) && wanted((UIW_BUTTON *)object))
		return (UIW_BUTTON *)object;
	return nullptr;
}

// A button's text as a word: lower case, without the hot key's mark.
static std::string Plain_Label(UI_WINDOW_OBJECT *object)
{
	const char *label = nullptr;
	object->Information(I_GET_TEXT, &label);
	std::string plain;
	for (const char *c = label ? label : ""; *c; ++c)
		if (*c != '&')
			plain += (char)std::tolower((unsigned char)*c);
	return plain;
}

UIW_BUTTON *Kit_Default_Button(UI_WINDOW_OBJECT *window)
{
	return Find_Button(window, [](UIW_BUTTON *button) { return (button->btFlags & BTF_DEFAULT_BUTTON) != 0; });
}

UIW_BUTTON *Kit_Confirm_Button(UI_WINDOW_OBJECT *window)
{
	if (UIW_BUTTON *button = Kit_Default_Button(window))
		return button;
	return Find_Button(window, [](UIW_BUTTON *button) {
		return !(button->btFlags & (BTF_CHECK_BOX | BTF_RADIO_BUTTON)) && Plain_Label(button) == "ok";
	});
}

int Kit_Leave_Button(UI_WINDOW_OBJECT *object)
{
	if (!object || !object->Inherited(ID_BUTTON))
		return 0;
	if (object->value == S_CLOSE || object->value == DLG_CANCEL)
		return 1;
	std::string plain = Plain_Label(object);
	return plain == "cancel" || plain == "close";
}

UIW_BUTTON *Kit_Find_Leave_Button(UI_WINDOW_OBJECT *window)
{
	return Find_Button(window, [](UIW_BUTTON *button) { return Kit_Leave_Button(button) != 0; });
}

// The first field (at any depth) that shows a refused text; with `unsaid`, only one refused
// without a word.
static UIW_STRING *First_Refused(UI_WINDOW_OBJECT *object, int unsaid)
{
	if (!object)
		return nullptr;
	if (object->Inherited(ID_WINDOW))
	{
		for (UI_WINDOW_OBJECT *child = ((UIW_WINDOW *)object)->First(); child; child = child->Next())
			if (UIW_STRING *found = First_Refused(child, unsaid))
				return found;
		return nullptr;
	}
	if (object->Inherited(ID_STRING) && (unsaid ? ((UIW_STRING *)object)->Refused_Unsaid() : ((UIW_STRING *)object)->Refused()))
		return (UIW_STRING *)object;
	return nullptr;
}

static int Recheck(UI_WINDOW_OBJECT *window, int unsaid)
{
	// One mended meanwhile (through another field it is checked against) is taken now.
	while (UIW_STRING *field = First_Refused(window, unsaid))
	{
		field->woStatus |= WOS_CHANGED;
		if (field->Accept(L_SELECT) != 0)
			return 1;
	}
	return 0;
}

int Kit_Recheck_Refused(UI_WINDOW_OBJECT *window)
{
	return Recheck(window, 0);
}

int Kit_Say_Unsaid_Refusal(UI_WINDOW_OBJECT *window)
{
	return Recheck(window, 1);
}
