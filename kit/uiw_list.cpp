/*
 * Shows the children of a list window as lines of one FLTK widget, either a browser or a drop-down
 * field. The items get no widgets of their own here: the native lines are built from the children
 * in order, so line n stands for the item with index n - 1. A pick is posted as a message with its
 * line number, comes back through Native_Action and ends in Choose, which moves the current item
 * and runs the user function. The items' status bits and the current pointer hold the selection,
 * and the widget is made to follow them.
 */
#include "kit/uiw_list.h"

#include "kit/ui_native.h"
#include "kit/ui_res.h"
#include "kit/uiw_button.h"
#include "kit/uiw_string.h"
#include "platform/gdi.h"

#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstring>

// The list's action tells what was chosen: wParam 2 for a double click, else 1; lParam
// the chosen line (from 1).
static void Post_Choice(Fl_Widget *widget, int line, int twice)
{
	Kit_Post_Widget_Message(widget, WM_COMMAND, twice ? 2 : 1, line);
}

// ---------------------------------------------------------------- item list

UIW_ITEM_LIST::UIW_ITEM_LIST(int left, int top, int width, int height, WNF_FLAGS wnFlags_, WOF_FLAGS woFlags_,
	UI_HELP_CONTEXT helpContext_)
	: UIW_WINDOW(left, top, width, height, woFlags_, WOAF_NO_FLAGS, helpContext_), wnFlags(wnFlags_)
{
}

// Null, the list itself and an object already in it come back unchanged. Any other object that is
// not a support object becomes the last line.
UI_WINDOW_OBJECT *UIW_ITEM_LIST::Add(UI_WINDOW_OBJECT *object)
{
	if (!object || object == this || object->parent == this)
		return object;
	if (object->Support_Object())
		return UIW_WINDOW::Add(object);
	// The object leaves its former window first, so that it never hangs in two child lists at
	// once.
	if (object->parent && object->parent->Inherited(ID_WINDOW))
		((UIW_WINDOW *)object->parent)->Subtract(object);
	object->parent = this;
	children.Add(object);
	if (created)
		Native_Refresh();
	return object;
}

UI_WINDOW_OBJECT *UIW_ITEM_LIST::Subtract(UI_WINDOW_OBJECT *object)
{
	// Whatever is not one of the lines, such as a support object, is left to the window.
	if (!object || object->parent != this || !children.Contains(object))
		return UIW_WINDOW::Subtract(object);
	children.Subtract(object);
	// Cleared before the refresh, which reads the current item to mark its line and scroll to it.
	if (current == object)
		current = nullptr;
	object->parent = nullptr;
	if (created)
		Native_Refresh();
	return object;
}

void UIW_ITEM_LIST::Destroy()
{
	UIW_WINDOW::Destroy();
	// The lines are rebuilt after the base call, so they follow the children that are left.
	if (created)
		Native_Refresh();
}

UI_WINDOW_OBJECT *UIW_ITEM_LIST::Item(int index) const
{
	// Walks the children from the first, so the cost grows with the index; an index past the end
	// runs into null.
	UI_WINDOW_OBJECT *item = First();
	for (int i = 0; item && i < index; ++i)
		item = item->Next();
	return index < 0 ? nullptr : item;
}

int UIW_ITEM_LIST::Index(const UI_WINDOW_OBJECT *item) const
{
	return children.Index(item);
}

const char *UIW_ITEM_LIST::Item_Text(UI_WINDOW_OBJECT *item)
{
	// An item that does not answer the request leaves the pointer null, which becomes an empty
	// text, so callers need no null check.
	const char *text = nullptr;
	if (item)
		item->Information(I_GET_TEXT, &text);
	return text ? text : "";
}

void UIW_ITEM_LIST::Set_Current(UI_WINDOW_OBJECT *item)
{
	// Another window's item changes nothing, while null takes the current mark away. No user
	// function runs here; that is left to Choose.
	if (item && item->parent != this)
		return;
	current = item;
	for (UI_WINDOW_OBJECT *other = First(); other; other = other->Next())
	{
		if (wnFlags & WNF_SELECT_MULTIPLE)
		{
			// Only the current mark moves; every item keeps its own selection.
			if (other == item)
				other->woStatus |= WOS_CURRENT;
			else
				other->woStatus &= ~WOS_CURRENT;
		}
		else if (other == item)
			other->woStatus |= WOS_SELECTED | WOS_CURRENT;
		else
			other->woStatus &= ~(WOS_SELECTED | WOS_CURRENT);
	}
}

EVENT_TYPE UIW_ITEM_LIST::Choose(UI_WINDOW_OBJECT *item, int doubleClick)
{
	if (!item || item->parent != this || (item->woFlags & WOF_NON_SELECTABLE))
		return S_UNKNOWN;
	// A double click arrives as a single choice followed by a double one, so toggling only on the
	// single one changes the mark once, not twice.
	if ((wnFlags & WNF_SELECT_MULTIPLE) && !doubleClick)
		item->woStatus ^= WOS_SELECTED;
	Set_Current(item);
	if (!doubleClick)
	{
		// A button's Select also sends its value as an event when it has BTF_SEND_MESSAGE. The
		// double click below calls the user function alone.
		if (item->windowID[0] == ID_BUTTON)
			return ((UIW_BUTTON *)item)->Select();
		if (item->userFunction)
		{
			UI_EVENT event(L_SELECT);
			event.Set_Target(item);
			// Nothing of the item or the list is touched after the call, as the user function may
			// have deleted them.
			return item->userFunction(item, event, L_SELECT);
		}
		return L_SELECT;
	}
	if (item->userFunction)
	{
		UI_EVENT event(L_DOUBLE_CLICK);
		event.Set_Target(item);
		return item->userFunction(item, event, L_DOUBLE_CLICK);
	}
	return L_DOUBLE_CLICK;
}

EVENT_TYPE UIW_ITEM_LIST::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	// The events for creating, sizing and closing are handled here or by UI_WINDOW_OBJECT, past
	// UIW_WINDOW, as the items are lines and not windows to be created.
	case S_INITIALIZE:
		return UI_WINDOW_OBJECT::Event(event);
	case S_CREATE:
		Compute_Region();
		// A repeated S_CREATE only updates the widget that is there; S_DEINITIALIZE clears the
		// flag, so that the next one builds it again.
		if (!created)
		{
			created = 1;
			Native_Create();
		}
		else
			Native_Update();
		return event.type;
	case S_SIZE:
	case S_CHANGED:
		if (created)
		{
			Compute_Region();
			Native_Update();
		}
		return event.type;
	case S_DEINITIALIZE:
		Native_Destroy();
		created = 0;
		return event.type;
	case E_MSWINDOWS:
		// Return counts as a double click on the current item, so in a multiple list it leaves the
		// item's mark alone. Without a current item the key goes to the base.
		if (event.message.message == WM_KEYDOWN && event.message.wParam == VK_RETURN && current)
			return Choose(current, 1);
		return UI_WINDOW_OBJECT::Event(event);
	default:
		return UI_WINDOW_OBJECT::Event(event);
	}
}

const GDI_BITMAP *UIW_ITEM_LIST::Item_Picture(UI_WINDOW_OBJECT *item)
{
	if (!item || item->windowID[0] != ID_BUTTON)
		return nullptr;
	UIW_BUTTON *button = (UIW_BUTTON *)item;
	// The button's own picture goes before the bitmap named in the resource store.
	if (button->Picture())
		return button->Picture();
	if (defaultStorage && *button->Bitmap_Name())
		return defaultStorage->Picture(button->Bitmap_Name());
	return nullptr;
}

Fl_Image *UIW_ITEM_LIST::Item_Image(UI_WINDOW_OBJECT *item, int indent)
{
	const GDI_BITMAP *picture = Item_Picture(item);
	// Four clear columns part the picture from the text: an indent of 16 and a picture 16 wide
	// make an image 36 wide, with the picture in columns 16 to 31.
	int width = indent + (picture ? picture->Width() + 4 : 0);
	int height = picture ? picture->Height() : 1;
	if (width <= 0)
		return nullptr;
	// The indentation is clear room in front of the image.
	unsigned char *rgba = new unsigned char[(size_t)width * height * 4];
	// Zero bytes have alpha 0, so whatever the picture does not cover stays transparent.
	std::memset(rgba, 0, (size_t)width * height * 4);
	if (picture)
		for (int y = 0; y < picture->Height(); ++y)
			for (int x = 0; x < picture->Width(); ++x)
			{
				GDI_COLOR pixel = picture->Pixel(x, y);
				unsigned char *out = rgba + ((size_t)y * width + indent + x) * 4;
				out[0] = (pixel >> 16) & 0xFF;
				out[1] = (pixel >> 8) & 0xFF;
				out[2] = pixel & 0xFF;
				out[3] = 255;
			}
	Fl_RGB_Image *image = new Fl_RGB_Image(rgba, width, height, 4);
	// Makes FLTK free the pixel array together with the image.
	image->alloc_array = 1;
	// The browser's lines only point to their images, so the list keeps them until the next
	// refresh.
	images.emplace_back(image);
	return image;
}

static int Indent_Pixels(UI_WINDOW_OBJECT *item)
{
	// Once converted, the position is in pixels already and must not be scaled again.
	if (item->Converted())
		return std::max(0, item->relative.left);
	int cells = std::max(0, item->relative.left);
	// Multiplying before dividing keeps the fraction: with cells 8 pixels wide, 25 minicells give
	// 25 * 8 / 10 = 20 pixels. A negative position gives no indent.
	return (item->woFlags & WOF_MINICELL) ? cells * UI_DISPLAY::CELL_WIDTH / 10 : cells * UI_DISPLAY::CELL_WIDTH;
}

// ---------------------------------------------------------------- vertical list

class KIT_BROWSER : public Fl_Hold_Browser
{
public:
	KIT_BROWSER(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}
	int Line_Top(int line) const
	{
		int X, Y, W, H;
		bbox(X, Y, W, H);
		int top = Y - y() - position();
		for (int i = 1; i < line && i <= size(); ++i)
			top += Line_Height(i);
		return top;
	}
	// Each line marked as its item is.
	void Show_Marks()
	{
		UIW_ITEM_LIST *list = (UIW_ITEM_LIST *)Native_Widget_Object(this);
		if (!list)
			return;
		// Items and lines are walked in step and the shorter of the two ends the loop, so a
		// browser that is not yet rebuilt does no harm.
		int line = 1;
		for (UI_WINDOW_OBJECT *item = list->First(); item && line <= size(); item = item->Next(), ++line)
			select(line, (item->woStatus & WOS_SELECTED) ? 1 : 0);
	}
	int Line_Height(int line) const
	{
		void *item = find_line(line);
		return item ? item_height(item) : 0;
	}
	int multiple = 0; // the kit keeps the marks: a click only tells which line
	int handle(int event) override
	{
		// The browser never sees mouse events over its lines, so it cannot change the marks
		// itself. Those outside the line area, as on the scroll bar, go on to the base.
		if (multiple && (event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE))
		{
			int X, Y, W, H;
			bbox(X, Y, W, H);
			if (Fl::event_inside(X, Y, W, H))
			{
				if (event == FL_PUSH)
				{
					if (void *item = find_item(Fl::event_y()))
						Post_Choice(this, lineno(item), Fl::event_clicks() > 0);
					take_focus();
				}
				return 1;
			}
		}
		if (multiple && event == FL_KEYBOARD)
		{
			// The keys only move through the list; the marks stay the kit's.
			int key = Fl::event_key();
			// Space and Enter would change marks in a multiple browser, so they are reported as
			// unused. The moving keys can mark lines too, which Show_Marks then undoes.
			if (key != FL_Up && key != FL_Down && key != FL_Page_Up && key != FL_Page_Down && key != FL_Home &&
				key != FL_End)
				return 0;
			int used = Fl_Browser_::handle(event);
			Show_Marks();
			return used;
		}
		// The base goes first, so that value() is up to date when the double click is posted.
		int used = Fl_Hold_Browser::handle(event);
		// A double click chooses the line once more, as a double click.
		if (event == FL_RELEASE && Fl::event_clicks() > 0 && value() > 0)
			Post_Choice(this, value(), 1);
		return used;
	}
};

static void Browser_Callback(Fl_Widget *widget, void *)
{
	KIT_BROWSER *browser = (KIT_BROWSER *)widget;
	// A multiple browser posts its clicks from handle; posting here as well would toggle the item
	// twice. A value of 0 means that no line is selected.
	if (!browser->multiple && browser->value() > 0)
		Post_Choice(widget, browser->value(), 0);
}

UIW_VT_LIST::UIW_VT_LIST(int left, int top, int width, int height, void *, WNF_FLAGS wnFlags_, WOF_FLAGS woFlags_,
	UI_HELP_CONTEXT helpContext_)
	: UIW_ITEM_LIST(left, top, width, height, wnFlags_, woFlags_, helpContext_)
{
	windowID[0] = ID_LIST;
	windowID[1] = ID_WINDOW;
}

UIW_VT_LIST::~UIW_VT_LIST()
{
	// The widget must go while the images still exist, as its lines point to them.
	UI_WINDOW_OBJECT::Native_Destroy();
}

void UIW_VT_LIST::Native_Create()
{
	UI_REGION region = Window_Region();
	KIT_BROWSER *browser = new KIT_BROWSER(region.left, region.top, region.Width(), region.Height());
	browser->textsize(UI_DISPLAY::FONT_HEIGHT);
	browser->format_char(0); // item texts are shown as they are
	// A tab in a text would otherwise be taken as a column separator.
	browser->column_char(0);
	browser->when(FL_WHEN_CHANGED);
	browser->callback(Browser_Callback);
	if (wnFlags & WNF_SELECT_MULTIPLE)
	{
		browser->type(FL_MULTI_BROWSER);
		browser->multiple = 1;
	}
	Set_Widget(browser);
	// Fills the lines, which works only after Set_Widget, since the refresh finds the browser
	// through widget.
	Native_Refresh();
}

void UIW_VT_LIST::Native_Update()
{
	UI_WINDOW_OBJECT::Native_Update();
}

void UIW_VT_LIST::Native_Refresh()
{
	KIT_BROWSER *browser = (KIT_BROWSER *)widget;
	if (!browser)
		return;
	// Clearing the browser loses the scroll position, so the top line is remembered and set again
	// further down.
	int top = browser->topline();
	// The lines go before the images they point to.
	browser->clear();
	images.clear();
	int line = 0;
	for (UI_WINDOW_OBJECT *item = First(); item; item = item->Next())
	{
		browser->add(Item_Text(item));
		++line;
		if (Fl_Image *image = Item_Image(item, Indent_Pixels(item)))
			browser->icon(line, image);
		if (wnFlags & WNF_SELECT_MULTIPLE)
			browser->select(line, (item->woStatus & WOS_SELECTED) ? 1 : 0);
		else if (item == current)
			browser->select(line);
	}
	// A remembered line that no longer exists is dropped: with top at 8 and 5 lines left, the list
	// stays at its start.
	if (top > 0 && top <= line)
		browser->topline(top);
	// Comes last, so showing the current item wins over the old scroll position.
	if (current)
		browser->middleline(Index(current) + 1);
	browser->redraw();
}

void UIW_ITEM_LIST::Item_Changed(UI_WINDOW_OBJECT *)
{
	// Rebuilds everything, whichever item changed; the vertical list has a cheaper version of its
	// own.
	Native_Refresh();
}

void UIW_VT_LIST::Item_Changed(UI_WINDOW_OBJECT *item)
{
	KIT_BROWSER *browser = (KIT_BROWSER *)widget;
	int index = Index(item);
	// An item may be in the list before the browser has a line for it. Only the text is renewed
	// below; picture, indent and mark wait for a refresh.
	if (!browser || index < 0 || index >= browser->size())
		return;
	browser->text(index + 1, Item_Text(item));
	browser->redraw();
}

void UIW_VT_LIST::Set_Current(UI_WINDOW_OBJECT *item)
{
	UIW_ITEM_LIST::Set_Current(item);
	if (KIT_BROWSER *browser = (KIT_BROWSER *)widget)
	{
		int line = item ? Index(item) + 1 : 0;
		if (wnFlags & WNF_SELECT_MULTIPLE)
		{
			browser->Show_Marks();
			if (line > 0 && !browser->displayed(line))
				browser->middleline(line);
			return;
		}
		if (line > 0)
		{
			// Selecting from code does not run the browser's callback, so this cannot post another
			// choice.
			browser->select(line);
			if (!browser->displayed(line))
				browser->middleline(line);
		}
		else
			browser->deselect();
	}
}

int UIW_VT_LIST::Item_Top(int index) const
{
	KIT_BROWSER *browser = (KIT_BROWSER *)widget;
	return browser ? browser->Line_Top(index + 1) : 0;
}

int UIW_VT_LIST::Item_Height(int index) const
{
	KIT_BROWSER *browser = (KIT_BROWSER *)widget;
	return browser ? browser->Line_Height(index + 1) : 0;
}

EVENT_TYPE UIW_VT_LIST::Native_Action(const UI_EVENT &event)
{
	UI_WINDOW_OBJECT *item = Item((int)event.message.lParam - 1);
	if (!item)
		return S_UNKNOWN;
	return Choose(item, event.message.wParam == 2);
}

// ---------------------------------------------------------------- combo box

// An item that is a picture without text (a colour swatch) shows in the drop-down list as a
// block of its picture's colour, and in the field as the field's colour. Menu items keep
// their text, so the list never takes a picture for a text.
static const Fl_Labeltype SWATCH_LABEL = FL_FREE_LABELTYPE;
static const int SWATCH_WIDTH = 40;

static void Draw_Swatch(const Fl_Label *label, int x, int y, int w, int h, Fl_Align)
{
	// A label drawing function gets no item, so the swatch's colour travels in the label colour
	// set by Native_Refresh.
	fl_color(label->color);
	fl_rectf(x + 2, y + 2, w - 4, h - 4);
}

static void Measure_Swatch(const Fl_Label *, int &w, int &h)
{
	w = SWATCH_WIDTH;
	h = UI_DISPLAY::FONT_HEIGHT;
}

static Fl_Color Swatch_Colour(const GDI_BITMAP *picture)
{
	// The middle pixel stands for the whole picture; for one of 16 by 16 that is pixel (8, 8).
	GDI_COLOR pixel = picture->Pixel(picture->Width() / 2, picture->Height() / 2);
	return fl_rgb_color((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

static const GDI_BITMAP *Swatch_Of(UI_WINDOW_OBJECT *item)
{
	// Any text at all rules the swatch out, even when the item has a picture.
	return *UIW_ITEM_LIST::Item_Text(item) ? nullptr : UIW_ITEM_LIST::Item_Picture(item);
}

// The drop-down menu's items: texts kept here, shown as they are.
struct UIW_COMBO_BOX::MENU
{
	// The menu items point into these strings, so the labels must not change without the items
	// being rebuilt.
	std::vector<std::string> labels;
	std::vector<Fl_Menu_Item> items;
};

static void Combo_Callback(Fl_Widget *widget, void *)
{
	// The field takes no typing: every call is a pick from the list.
	Fl_Input_Choice *choice = (Fl_Input_Choice *)widget;
	// The menu counts from 0 with -1 for no pick, while the message counts lines from 1.
	if (choice->menubutton()->value() >= 0)
		Post_Choice(widget, choice->menubutton()->value() + 1, 0);
}

UIW_COMBO_BOX::UIW_COMBO_BOX(int left, int top, int width, int height, void *, WNF_FLAGS wnFlags_, WOF_FLAGS woFlags_,
	UI_HELP_CONTEXT helpContext_)
	: UIW_ITEM_LIST(left, top, width, height, wnFlags_, woFlags_, helpContext_)
{
	windowID[0] = ID_COMBO_BOX;
	windowID[1] = ID_WINDOW;
}

UIW_COMBO_BOX::~UIW_COMBO_BOX()
{
	// The base destructor can no longer reach this class's version, which also frees the menu.
	UIW_COMBO_BOX::Native_Destroy();
}

void UIW_COMBO_BOX::DataSet(const char *text_)
{
	// Set before Show_Swatch, which decides by the text. The current item stays as it is, so the
	// field may show a text that no item has.
	text = text_ ? text_ : "";
	if (Fl_Input_Choice *choice = (Fl_Input_Choice *)widget)
	{
		choice->value(text.c_str());
		Show_Swatch();
	}
}

void UIW_COMBO_BOX::Show_Swatch()
{
	Fl_Input_Choice *choice = (Fl_Input_Choice *)widget;
	if (!choice)
		return;
	const GDI_BITMAP *swatch = current && text.empty() ? Swatch_Of(current) : nullptr;
	// Without a swatch the normal field colour comes back, so an earlier swatch does not linger.
	choice->input()->color(swatch ? Swatch_Colour(swatch) : FL_BACKGROUND2_COLOR);
	choice->input()->redraw();
}

void UIW_COMBO_BOX::Set_Current(UI_WINDOW_OBJECT *item)
{
	UIW_ITEM_LIST::Set_Current(item);
	// Puts the item's own text in the field, as the menu's label may hold doubled '&' signs. Null
	// leaves the text standing.
	if (item)
		DataSet(Item_Text(item));
	else
		Show_Swatch();
}

void *UIW_COMBO_BOX::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == I_GET_TEXT || request == I_SET_TEXT)
		return Kit_Text_Information(this, request, data, objectID);
	return UIW_ITEM_LIST::Information(request, data, objectID);
}

void UIW_COMBO_BOX::Native_Create()
{
	// One text line high; the list drops down below it.
	UI_REGION region = Window_Region();
	// The edges are inclusive, hence the - 1: with cells 20 high, a top of 40 gives a bottom of
	// 59.
	region.bottom = region.top + std::min(region.Height(), (int)UI_DISPLAY::CELL_HEIGHT) - 1;
	Fl_Input_Choice *choice = new Fl_Input_Choice(region.left, region.top, region.Width(), region.Height());
	choice->textsize(UI_DISPLAY::FONT_HEIGHT);
	choice->input()->readonly(1);
	// FLTK compares a pick with the field's text, and swatches all have an empty one. Without
	// FL_WHEN_NOT_CHANGED, picking another swatch would count as no change and be lost.
	choice->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
	choice->callback(Combo_Callback);
	// Must exist before Native_Refresh, which does nothing without it.
	menu = new MENU;
	Set_Widget(choice);
	Native_Refresh();
	choice->value(text.c_str());
}

void UIW_COMBO_BOX::Native_Update()
{
	if (!widget)
		return;
	UI_REGION region = Window_Region();
	// Keeps the field one line high here too, whatever height the box was given.
	widget->resize(region.left, region.top, region.Width(), std::min(region.Height(), (int)UI_DISPLAY::CELL_HEIGHT));
	if (woFlags & WOF_NON_SELECTABLE)
		widget->deactivate();
	else
		widget->activate();
	widget->redraw();
}

void UIW_COMBO_BOX::Native_Destroy()
{
	// The widget goes first because its menu button points into the menu's items. A second call is
	// harmless, as the pointer is null by then.
	UI_WINDOW_OBJECT::Native_Destroy();
	delete menu;
	menu = nullptr;
}

void UIW_COMBO_BOX::Native_Refresh()
{
	Fl_Input_Choice *choice = (Fl_Input_Choice *)widget;
	if (!choice || !menu)
		return;
	// '&' would underline the next letter and '@' draw a symbol: both shown as themselves.
	menu->labels.clear();
	// All labels are stored before any pointer to them is taken, since a growing vector moves its
	// strings. A text such as R&D is stored as R&&D.
	for (UI_WINDOW_OBJECT *item = First(); item; item = item->Next())
	{
		std::string label;
		for (char c : Native_Label(Item_Text(item)))
			label += c == '&' ? std::string("&&") : std::string(1, c);
		menu->labels.push_back(label);
	}
	// One entry more than there are labels: the last has a null text, which marks the end of the
	// menu for FLTK.
	menu->items.assign(menu->labels.size() + 1, Fl_Menu_Item());
	Fl::set_labeltype(SWATCH_LABEL, Draw_Swatch, Measure_Swatch);
	UI_WINDOW_OBJECT *item = First();
	for (size_t i = 0; i < menu->labels.size(); ++i, item = item->Next())
	{
		std::memset(&menu->items[i], 0, sizeof(Fl_Menu_Item));
		menu->items[i].text = menu->labels[i].c_str();
		menu->items[i].labelsize_ = UI_DISPLAY::FONT_HEIGHT;
		if (const GDI_BITMAP *swatch = Swatch_Of(item))
		{
			menu->items[i].labeltype_ = SWATCH_LABEL;
			menu->items[i].labelcolor_ = Swatch_Colour(swatch);
		}
	}
	std::memset(&menu->items.back(), 0, sizeof(Fl_Menu_Item));
	// The menu button keeps this pointer and makes no copy, so the items must stay in place until
	// the next refresh.
	choice->menubutton()->menu(menu->items.data());
	if (current)
		choice->menubutton()->value(Index(current));
	// Rebuilding the list does not change what the field shows.
	choice->value(text.c_str());
	Show_Swatch();
}

EVENT_TYPE UIW_COMBO_BOX::Native_Action(const UI_EVENT &event)
{
	UI_WINDOW_OBJECT *item = Item((int)event.message.lParam - 1);
	if (!item)
		return S_UNKNOWN;
	// The drop-down list knows no double click, so each pick is a single choice.
	return Choose(item, 0);
}
