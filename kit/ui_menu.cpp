/*
 * Draws and runs the menu bar, its pop-up menus and their nested sub-menus. A press, a move or a
 * hot key on the bar leads to Open_Item, which opens the item's menu below it; that menu then
 * takes the raw input, moves the highlight and ends in Choose, which closes the menus and selects
 * the item. An item owns its sub-menu, and the menu's owner points back to the item. When a menu
 * closes, its S_DEINITIALIZE handling follows that link to give the pointer back to the menu that
 * opened it, or to clear the bar's open item.
 */
#include "kit/ui_menu.h"

#include "kit/ui_native.h"

#include <algorithm>
#include <cctype>
#include <cstring>

static const int ITEM_MARGIN = 8;    // pixels left and right of an item's text
static const int SUB_MENU_MARK = 16; // room for the mark of sub-items
static const int SEPARATOR_HEIGHT = 7;

// Takes out the hot-key marks: "&File" gives "File" and "A && B" gives "A & B". A single '&' at
// the end is dropped, and null gives an empty string.
std::string Kit_Plain_Text(const char *text)
{
	std::string plain;
	for (const char *c = text ? text : ""; *c; ++c)
	{
		if (*c == '&')
		{
			// For "&&" the step moves to the second '&', which is then added below; a single '&'
			// is skipped.
			if (c[1] == '&')
				++c;
			else
				continue;
		}
		plain += *c;
	}
	return plain;
}

// Draws the text without its marks, then underlines the hot-key letter. The text before the letter
// is gathered in its plain form, so its width tells where the line starts: for "E&xit" it starts
// one "E" to the right of left and is as wide as "x".
void Kit_Draw_Hot_Key_Text(SCREEN_ID screenID, int left, int top, const char *text, const UI_PALETTE *palette,
	const UI_REGION *clip)
{
	UI_DISPLAY *display = UI_WINDOW_OBJECT::display;
	std::string plain = Kit_Plain_Text(text);
	display->Text(screenID, left, top, plain.c_str(), palette, -1, 0, 0, clip);
	// The underline goes under the letter after a single '&'.
	std::string before;
	for (const char *c = text ? text : ""; *c; ++c)
	{
		if (*c == '&' && c[1] && c[1] != '&')
		{
			std::string letter(1, c[1]);
			int x = left + display->TextWidth(before.c_str());
			int width = display->TextWidth(letter.c_str());
			int y = top + display->TextHeight(letter.c_str()) - 2;
			display->Line(screenID, x, y, x + width - 1, y, palette, 1, 0, clip);
			// Just the first marked letter is underlined, the same one that Hot_Key answers.
			break;
		}
		// "&&" adds one '&' here, as in the plain text, or the underline would sit too far right.
		if (*c == '&' && c[1] == '&')
			++c;
		before += *c;
	}
}

static int Text_Height()
{
	return UI_WINDOW_OBJECT::display->TextHeight("H");
}

// ---------------------------------------------------------------- pop-up items

UIW_POP_UP_ITEM::UIW_POP_UP_ITEM() : UIW_BUTTON(0, 0, 0, "", BTF_NO_3D), mniFlags(MNIF_SEPARATOR)
{
	windowID[0] = ID_POP_UP_ITEM;
	windowID[1] = ID_BUTTON;
}

UIW_POP_UP_ITEM::UIW_POP_UP_ITEM(const char *text_, MNIF_FLAGS mniFlags_, BTF_FLAGS btFlags_, WOF_FLAGS woFlags_,
	USER_FUNCTION userFunction_, EVENT_TYPE value_)
	: UIW_BUTTON(0, 0, 0, text_, btFlags_, woFlags_, userFunction_, value_), mniFlags(mniFlags_)
{
	windowID[0] = ID_POP_UP_ITEM;
	windowID[1] = ID_BUTTON;
}

UIW_POP_UP_ITEM::~UIW_POP_UP_ITEM()
{
	delete menu;
}

UI_WINDOW_OBJECT *UIW_POP_UP_ITEM::Add(UI_WINDOW_OBJECT *item)
{
	if (!item)
		return item;
	// The sub-menu is made with the first item added, so Menu() is null for an item that has none.
	// The owner set here is what the sub-menu's Event uses to find its way back when it closes.
	if (!menu)
	{
		menu = new UIW_POP_UP_MENU();
		menu->Owner(this);
	}
	return menu->Add(item);
}

int UIW_POP_UP_ITEM::Has_Items() const
{
	return menu && menu->Count() > 0;
}

// Answers the letter after the first single '&' in lower case, or 0 when there is none: "Save &As"
// gives 'a'. The cast to unsigned char is needed because tolower isn't defined for negative values
// other than EOF.
int UIW_POP_UP_ITEM::Hot_Key() const
{
	for (const char *c = text.c_str(); *c; ++c)
	{
		if (*c == '&' && c[1] == '&')
			++c;
		else if (*c == '&' && c[1])
			return std::tolower((unsigned char)c[1]);
	}
	return 0;
}

void UIW_POP_UP_ITEM::Highlight(int on)
{
	// Without a change nothing is redrawn and no event is sent, so moving the pointer within one
	// item doesn't repeat S_CURRENT.
	if (highlighted == (on != 0))
		return;
	highlighted = on != 0;
	Redisplay();
	// The hint of the item under the pointer shows while it is highlighted, and only then.
	Event(UI_EVENT(highlighted ? S_CURRENT : S_NON_CURRENT));
}

int UIW_POP_UP_ITEM::Item_Width() const
{
	std::string plain = Kit_Plain_Text(text.c_str());
	// A text 50 pixels wide gives 50 + 16 + 16 + 12 = 94: both margins, the sub-menu mark and some
	// space.
	return display->TextWidth(plain.c_str()) + 2 * ITEM_MARGIN + SUB_MENU_MARK + 12;
}

int UIW_POP_UP_ITEM::Item_Height() const
{
	return Separator() ? SEPARATOR_HEIGHT : Text_Height() + 6;
}

void UIW_POP_UP_ITEM::Native_Paint()
{
	UI_PALETTE background;
	// An item that can't be selected keeps the grey background even while highlighted.
	background.colorForeground = highlighted && Selectable() ? BLUE : LIGHTGRAY;
	display->Rectangle(screenID, trueRegion, &background, 0, 1);
	if (Separator())
	{
		int y = (trueRegion.top + trueRegion.bottom) / 2;
		UI_PALETTE dark, light;
		dark.colorForeground = DARKGRAY;
		light.colorForeground = WHITE;
		display->Line(screenID, trueRegion.left + 2, y, trueRegion.right - 2, y, &dark);
		display->Line(screenID, trueRegion.left + 2, y + 1, trueRegion.right - 2, y + 1, &light);
		return;
	}
	UI_PALETTE ink;
	ink.colorForeground = !Selectable() ? DARKGRAY : highlighted ? WHITE : BLACK;
	int top = trueRegion.top + (trueRegion.Height() - Text_Height()) / 2;
	// Text starts 16 pixels in, which leaves the strip to its left for the check mark, drawn from
	// 4 to 11 pixels in.
	Kit_Draw_Hot_Key_Text(screenID, trueRegion.left + ITEM_MARGIN + 8, top, text.c_str(), &ink, &trueRegion);
	if (mniFlags & MNIF_CHECK_MARK)
	{
		int x = trueRegion.left + 4, y = top + Text_Height() / 2;
		display->Line(screenID, x, y, x + 2, y + 3, &ink);
		display->Line(screenID, x + 2, y + 3, x + 7, y - 3, &ink);
	}
	if (Has_Items())
	{
		// A small triangle pointing at the sub-menu.
		int x = trueRegion.right - ITEM_MARGIN - 4, y = (trueRegion.top + trueRegion.bottom) / 2;
		int mark[] = {x, y - 4, x + 4, y, x, y + 4};
		display->Polygon(screenID, 3, mark, &ink, 1);
	}
}

EVENT_TYPE UIW_POP_UP_ITEM::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case E_MOUSE:
	case S_CURRENT:
	case S_NON_CURRENT:
	case L_LEFT:
	case L_RIGHT:
		// Notifications for the program; the menu itself follows the raw input.
		return S_UNKNOWN;
	default:
		return UIW_BUTTON::Event(event);
	}
}

// ---------------------------------------------------------------- pop-up menus

UIW_POP_UP_MENU::UIW_POP_UP_MENU(int left, int top, WNF_FLAGS, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_)
	: UIW_WINDOW(left, top, 10, 4, woFlags_, woAdvancedFlags_ | WOAF_TEMPORARY | WOAF_NO_DESTROY | WOAF_NO_SIZE)
{
	// The size of 10 by 4 given above doesn't last: Arrange works out the real one each time the
	// menu opens. WOAF_NO_DESTROY goes with the ownership, since the item that made a sub-menu
	// deletes it.
	windowID[0] = ID_POP_UP_MENU;
	windowID[1] = ID_WINDOW;
}

UIW_POP_UP_MENU::~UIW_POP_UP_MENU()
{
	// A menu deleted while open is first taken from the window manager, which would otherwise keep
	// a pointer to it.
	if (windowManager && windowManager->Is_Shown(this))
		windowManager->Subtract(this);
}

int UIW_POP_UP_MENU::Is_Open() const
{
	return windowManager && windowManager->Is_Shown(this);
}

// Stacks the items from the top, all as wide as the widest one and at least 60 pixels, then sizes
// the menu around them.
void UIW_POP_UP_MENU::Arrange()
{
	int width = 60;
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->Inherited(ID_POP_UP_ITEM))
			width = std::max(width, ((UIW_POP_UP_ITEM *)object)->Item_Width());
	int y = 0;
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
	{
		int height = object->Inherited(ID_POP_UP_ITEM) ? ((UIW_POP_UP_ITEM *)object)->Item_Height() : Text_Height() + 6;
		UI_REGION region;
		region.left = 0;
		region.top = y;
		region.right = width - 1;
		region.bottom = y + height - 1;
		object->Set_Pixel_Region(region);
		y += height;
	}
	// The 2 pixels on each side are the border that Compute_Client_Region takes off again, so the
	// two must change together. Items 94 wide and 60 high in all give a menu of 98 by 64.
	relative.right = relative.left + width + 2 * 2 - 1;
	relative.bottom = relative.top + y + 2 * 2 - 1;
}

void UIW_POP_UP_MENU::Compute_Client_Region()
{
	clientRegion = trueRegion;
	clientRegion.left += 2;
	clientRegion.top += 2;
	clientRegion.right -= 2;
	clientRegion.bottom -= 2;
}

// Opens the menu at a screen position, moved as needed to fit. The items are arranged first,
// because the fitting needs the final size.
void UIW_POP_UP_MENU::Open(int screenX, int screenY)
{
	if (!windowManager)
		return;
	// A menu that is already open is closed first and then opened afresh at the new place.
	if (Is_Open())
		windowManager->Subtract(this);
	Event(UI_EVENT(S_INITIALIZE));
	relative.left = screenX;
	relative.top = screenY;
	Arrange();
	Set_Pixel_Region(relative);
	// Keep the menu on the screen.
	int screenWidth = display->columns, screenHeight = display->lines;
	Native_Screen_Size(screenWidth, screenHeight);
	int width = relative.Width(), height = relative.Height();
	// On a screen 1000 wide, a menu 98 wide asked for at 950 would end at 1047, so it moves to 902
	// and ends at 999. One larger than the screen starts at 0 and runs off the far side.
	if (relative.right >= screenWidth)
		relative.left = std::max(0, screenWidth - width);
	if (relative.bottom >= screenHeight)
		relative.top = std::max(0, screenHeight - height);
	relative.right = relative.left + width - 1;
	relative.bottom = relative.top + height - 1;
	// Items may still be highlighted from an earlier use; a menu opens with none.
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->Inherited(ID_POP_UP_ITEM))
			((UIW_POP_UP_ITEM *)object)->Highlight(0);
	windowManager->Add(this);
	// With the pointer grabbed, presses outside the menu come to its Event as well, which closes
	// the menus. A sub-menu opened later takes the grab over and hands it back when it closes.
	Native_Grab(ownNative);
}

UIW_POP_UP_ITEM *UIW_POP_UP_MENU::Highlighted() const
{
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->Inherited(ID_POP_UP_ITEM) && ((UIW_POP_UP_ITEM *)object)->Highlighted())
			return (UIW_POP_UP_ITEM *)object;
	return nullptr;
}

void UIW_POP_UP_MENU::Highlight(UIW_POP_UP_ITEM *item)
{
	UIW_POP_UP_ITEM *old = Highlighted();
	// Staying on the same item must leave its sub-menu open.
	if (old == item)
		return;
	if (old)
	{
		// The item left behind loses its highlight and its open sub-menu, so one branch at most is
		// open below this menu.
		old->Highlight(0);
		if (old->Menu() && old->Menu()->Is_Open())
			windowManager->Subtract(old->Menu());
	}
	if (item)
		item->Highlight(1);
}

// Moves the highlight to the next selectable item, going round at the ends. With none highlighted,
// a step down gives the first item and a step up the last: for four items, (-1 + 1 + 4) % 4 = 0
// and (0 - 1 + 4) % 4 = 3.
void UIW_POP_UP_MENU::Step(int direction)
{
	std::vector<UIW_POP_UP_ITEM *> items;
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->Inherited(ID_POP_UP_ITEM) && ((UIW_POP_UP_ITEM *)object)->Selectable())
			items.push_back((UIW_POP_UP_ITEM *)object);
	if (items.empty())
		return;
	UIW_POP_UP_ITEM *current_ = Highlighted();
	auto at = std::find(items.begin(), items.end(), current_);
	int index = at == items.end() ? (direction > 0 ? -1 : 0) : (int)(at - items.begin());
	index = (index + direction + (int)items.size()) % (int)items.size();
	Highlight(items[index]);
}

// Answers null on the border and outside the menu, where no item lies.
UIW_POP_UP_ITEM *UIW_POP_UP_MENU::Item_At(const UI_POSITION &position)
{
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->Inherited(ID_POP_UP_ITEM) && object->trueRegion.Overlap(position))
			return (UIW_POP_UP_ITEM *)object;
	return nullptr;
}

void UIW_POP_UP_MENU::Open_Sub_Menu(UIW_POP_UP_ITEM *item)
{
	// A sub-menu already open is left alone; otherwise each move of the pointer over its item
	// would open it again.
	if (!item || !item->Has_Items() || item->Menu()->Is_Open())
		return;
	int x, y;
	// Starting 2 pixels above the item makes up for the sub-menu's border, so its first row lines
	// up with the item.
	Native_Screen_Position(ownNative, trueRegion.right - 2, item->trueRegion.top - 2, x, y);
	item->Menu()->Open(x, y);
}

EVENT_TYPE UIW_POP_UP_MENU::Choose(UIW_POP_UP_ITEM *item)
{
	if (!item || !item->Selectable())
		return S_UNKNOWN;
	// Choosing an item with sub-items opens them and leaves the menus up.
	if (item->Has_Items())
	{
		Highlight(item);
		Open_Sub_Menu(item);
		return L_SELECT;
	}
	// Closing the menus can run code that deletes the item. The serial is taken beforehand, and
	// the item isn't touched again until Alive has confirmed it.
	unsigned long serial = item->Serial();
	// The menus go before Select runs, so they are out of the way of whatever the item starts.
	windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
	if (!Alive(item, serial))
		return S_UNKNOWN;
	return item->Select();
}

static void Close_All_Menus()
{
	if (UI_WINDOW_OBJECT::windowManager)
		UI_WINDOW_OBJECT::windowManager->Event(UI_EVENT(S_CLOSE_TEMPORARY));
}

EVENT_TYPE UIW_POP_UP_MENU::Event(const UI_EVENT &event)
{
	// Closing runs from the inside out: the grab is released, open sub-menus are closed, the
	// window itself is taken down, and then the opener gets the pointer back.
	if (event.type == S_DEINITIALIZE && created)
	{
		if (ownNative)
			Native_Release_Grab(ownNative);
		for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
			if (object->Inherited(ID_POP_UP_ITEM))
			{
				UIW_POP_UP_ITEM *item = (UIW_POP_UP_ITEM *)object;
				// The sub-menu does the same for its own items when it is subtracted, so a whole
				// chain of open menus closes from here.
				if (item->Menu() && item->Menu()->Is_Open())
					windowManager->Subtract(item->Menu());
				item->Highlight(0);
			}
		EVENT_TYPE ccode = UIW_WINDOW::Event(event);
		// The menu that opened this one holds the pointer again.
		UI_WINDOW_OBJECT *ownerRoot = owner ? owner->Root() : nullptr;
		// For a sub-menu, the owner's root is the menu holding the owner item. It takes the grab
		// only if still open, as it may be closing too.
		if (ownerRoot && ownerRoot->Inherited(ID_POP_UP_MENU) && ((UIW_POP_UP_MENU *)ownerRoot)->Is_Open())
			Native_Grab(ownerRoot->Own_Native());
		// A menu hung from the bar tells the bar, which forgets the open item and removes its
		// highlight.
		if (owner && owner->parent && owner->parent->Inherited(ID_PULL_DOWN_MENU))
			((UIW_PULL_DOWN_MENU *)owner->parent)->Forget_Open_Item((UIW_PULL_DOWN_ITEM *)owner);
		return ccode;
	}
	// Only raw input aimed at the menu itself is handled below; the rest is ordinary window
	// behaviour.
	if (event.type != E_MSWINDOWS || event.Target() != this)
		return UIW_WINDOW::Event(event);
	UI_POSITION position = event.position;
	int inside = trueRegion.Overlap(position);
	switch (event.message.message)
	{
	case WM_MOUSEMOVE:
		// A pointer outside the menu, or on an item that can't be selected, leaves the highlight
		// where it was.
		if (inside)
		{
			UIW_POP_UP_ITEM *item = Item_At(position);
			if (item && item->Selectable())
			{
				Highlight(item);
				Open_Sub_Menu(item);
			}
		}
		return event.type;
	case WM_LBUTTONDOWN:
	case WM_RBUTTONDOWN:
		// A press inside does nothing yet, because the choice is made when the button is released.
		if (!inside)
			Close_All_Menus();
		return event.type;
	case WM_LBUTTONUP:
		if (inside)
		{
			UIW_POP_UP_ITEM *item = Item_At(position);
			if (item && item->Selectable())
				return Choose(item);
		}
		return event.type;
	case WM_KEYDOWN:
	case WM_SYSKEYDOWN:
		switch (event.message.wParam)
		{
		case VK_UP:
			Step(-1);
			return event.type;
		case VK_DOWN:
			Step(1);
			return event.type;
		case VK_RETURN:
			if (UIW_POP_UP_ITEM *item = Highlighted())
				return Choose(item);
			return event.type;
		// Closes this menu alone; the one that opened it stays up and takes the pointer again.
		case VK_ESCAPE:
			windowManager->Subtract(this);
			return event.type;
		case VK_RIGHT:
			// Right goes into the highlighted item's sub-menu and highlights an item there.
			// Failing that, a menu hung from the bar gives way to its right-hand neighbour, and a
			// nested sub-menu does nothing.
			if (UIW_POP_UP_ITEM *item = Highlighted(); item && item->Has_Items())
			{
				Open_Sub_Menu(item);
				item->Menu()->Step(1);
			}
			else if (owner && owner->Inherited(ID_PULL_DOWN_ITEM) && owner->parent)
			{
				UIW_PULL_DOWN_MENU *bar = (UIW_PULL_DOWN_MENU *)owner->parent;
				bar->Open_Item(bar->Neighbour((UIW_PULL_DOWN_ITEM *)owner, 1));
			}
			return event.type;
		case VK_LEFT:
			// Left moves a menu hung from the bar to the neighbour on the left; any other menu
			// just closes.
			if (owner && owner->Inherited(ID_PULL_DOWN_ITEM) && owner->parent)
			{
				UIW_PULL_DOWN_MENU *bar = (UIW_PULL_DOWN_MENU *)owner->parent;
				bar->Open_Item(bar->Neighbour((UIW_PULL_DOWN_ITEM *)owner, -1));
			}
			else
				windowManager->Subtract(this);
			return event.type;
		// Other keys end here and don't reach the window's own key handling.
		default:
			return event.type;
		}
	case WM_CHAR:
	case WM_SYSCHAR:
		for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
			if (object->Inherited(ID_POP_UP_ITEM))
			{
				UIW_POP_UP_ITEM *item = (UIW_POP_UP_ITEM *)object;
				// The first selectable item with the letter wins, in either case. The test for a
				// nonzero hot key keeps character 0 from matching an item without a letter.
				if (item->Selectable() && item->Hot_Key() && item->Hot_Key() == std::tolower((int)event.message.wParam))
					return Choose(item);
			}
		return event.type;
	default:
		return UIW_WINDOW::Event(event);
	}
}

void UIW_POP_UP_MENU::Native_Paint()
{
	UI_PALETTE background;
	background.colorForeground = LIGHTGRAY;
	display->Rectangle(screenID, trueRegion, &background, 0, 1);
	display->Bevel(screenID, trueRegion, WHITE, DARKGRAY);
}

// ---------------------------------------------------------------- pull-down items

UIW_PULL_DOWN_ITEM::UIW_PULL_DOWN_ITEM(const char *text_, WNF_FLAGS, USER_FUNCTION userFunction_, EVENT_TYPE value_,
	BTF_FLAGS btFlags_)
	: UIW_POP_UP_ITEM(text_, MNIF_NO_FLAGS, btFlags_, WOF_NO_FLAGS, userFunction_, value_)
{
	// All three ids are set so that tests with Inherited for the pull-down item, the pop-up item
	// or the button hold before a cast.
	windowID[0] = ID_PULL_DOWN_ITEM;
	windowID[1] = ID_POP_UP_ITEM;
	windowID[2] = ID_BUTTON;
}

int UIW_PULL_DOWN_ITEM::Item_Width() const
{
	std::string plain = Kit_Plain_Text(text.c_str());
	// Narrower than in a pop-up menu, as the bar draws no check or sub-menu marks: text of 50
	// pixels gives 66.
	return display->TextWidth(plain.c_str()) + 2 * ITEM_MARGIN;
}

void UIW_PULL_DOWN_ITEM::Native_Paint()
{
	UI_PALETTE background;
	background.colorForeground = highlighted ? BLUE : LIGHTGRAY;
	display->Rectangle(screenID, trueRegion, &background, 0, 1);
	UI_PALETTE ink;
	ink.colorForeground = (woFlags & WOF_NON_SELECTABLE) ? DARKGRAY : highlighted ? WHITE : BLACK;
	int top = trueRegion.top + (trueRegion.Height() - Text_Height()) / 2;
	Kit_Draw_Hot_Key_Text(screenID, trueRegion.left + ITEM_MARGIN, top, text.c_str(), &ink, &trueRegion);
}

EVENT_TYPE UIW_PULL_DOWN_ITEM::Event(const UI_EVENT &event)
{
	return UIW_POP_UP_ITEM::Event(event);
}

// ---------------------------------------------------------------- menu bar

UIW_PULL_DOWN_MENU::UIW_PULL_DOWN_MENU(int indentation_, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_)
	: UIW_WINDOW(0, 0, 0, 0, woFlags_ | WOF_SUPPORT_OBJECT, woAdvancedFlags_), indentation(indentation_)
{
	// The bar is created with size 0 and as a support object; Support_Place gives it its real
	// place.
	windowID[0] = ID_PULL_DOWN_MENU;
	windowID[1] = ID_WINDOW;
}

static int Row_Height()
{
	return Text_Height() + 8;
}

int UIW_PULL_DOWN_MENU::Bar_Height() const
{
	return rows * Row_Height();
}

// Puts the items in rows and answers how many rows there are, at least 1 even without items. With
// place 0 it only counts, for Support_Place; with place 1 it also sets the items' regions.
int UIW_PULL_DOWN_MENU::Lay_Out(int width, int place)
{
	const int left = indentation * display->cellWidth + 2;
	int x = left, row = 0;
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
	{
		int itemWidth = object->Inherited(ID_PULL_DOWN_ITEM) ? ((UIW_PULL_DOWN_ITEM *)object)->Item_Width() : 40;
		// The test x > left keeps an item wider than the bar from leaving an empty row before it.
		// In a width of 200 with left 2 and items of 66, the third would end at 200, past 198, and
		// starts a new row.
		if (x > left && x + itemWidth > width - 2)
		{
			++row;
			x = left;
		}
		if (place)
		{
			UI_REGION region;
			region.left = x;
			// With text 14 high a row is 22, so the first row's items run from 2 to 18 and the
			// second's from 24 to 40.
			region.top = 2 + row * Row_Height();
			region.right = x + itemWidth - 1;
			region.bottom = region.top + Row_Height() - 6;
			object->Set_Pixel_Region(region);
		}
		x += itemWidth;
	}
	return row + 1;
}

void UIW_PULL_DOWN_MENU::Support_Place(UI_REGION &client)
{
	// Rows must be counted first, since Bar_Height depends on them. Raising client.top then leaves
	// the area below the bar to whatever is placed next: two rows of 22 take 44 pixels.
	rows = Lay_Out(client.Width(), 0);
	placeRegion = client;
	placeRegion.bottom = client.top + Bar_Height() - 1;
	client.top += Bar_Height();
}

void UIW_PULL_DOWN_MENU::Compute_Client_Region()
{
	clientRegion = trueRegion;
	Lay_Out(trueRegion.Width(), 1);
	clientRegion.left = trueRegion.left;
	clientRegion.top = trueRegion.top;
}

void UIW_PULL_DOWN_MENU::Native_Create()
{
	// The bar takes its own input: the pointer over it belongs to the bar.
	Set_Widget(Native_Create_Area(this, screenID, trueRegion));
}

void UIW_PULL_DOWN_MENU::Native_Update()
{
	UI_WINDOW_OBJECT::Native_Update();
}

void UIW_PULL_DOWN_MENU::Native_Paint()
{
	UI_PALETTE background;
	background.colorForeground = LIGHTGRAY;
	display->Rectangle(screenID, trueRegion, &background, 0, 1);
	UI_PALETTE dark;
	dark.colorForeground = DARKGRAY;
	display->Line(screenID, trueRegion.left, trueRegion.bottom, trueRegion.right, trueRegion.bottom, &dark);
}

UIW_PULL_DOWN_ITEM *UIW_PULL_DOWN_MENU::Item_At(const UI_POSITION &position)
{
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->Inherited(ID_PULL_DOWN_ITEM) && object->trueRegion.Overlap(position))
			return (UIW_PULL_DOWN_ITEM *)object;
	return nullptr;
}

UIW_PULL_DOWN_ITEM *UIW_PULL_DOWN_MENU::Open_Item() const
{
	// The serial guards against an open item that has been deleted since; it then counts as no
	// open item.
	return openItem && Alive(openItem, openSerial) ? openItem : nullptr;
}

void UIW_PULL_DOWN_MENU::Forget_Open_Item(UIW_PULL_DOWN_ITEM *item)
{
	// Called while a menu closes. An item other than the open one is ignored, so a late call can't
	// clear its successor.
	if (item && item == Open_Item())
	{
		openItem = nullptr;
		item->Highlight(0);
	}
}

void UIW_PULL_DOWN_MENU::Open_Item(UIW_PULL_DOWN_ITEM *item)
{
	// Closing comes first: the old menu's S_DEINITIALIZE calls Forget_Open_Item, which removes the
	// old highlight only while openItem still names that item.
	Close_All_Menus();
	// A null item or one without sub-items just closes what is open, which is what happens when
	// the arrow keys reach such a neighbour.
	if (!item || !item->Has_Items() || !created)
		return;
	openItem = item;
	openSerial = item->Serial();
	item->Highlight(1);
	int x, y;
	// Below the item's row: the bar's bottom edge when it has one row.
	Native_Screen_Position(screenID, item->trueRegion.left, item->trueRegion.bottom + 4, x, y);
	item->Menu()->Open(x, y);
}

// Goes round the selectable items: with three of them, 1 from the last gives (2 + 1 + 3) % 3 = 0,
// the first. A single item is its own neighbour, and null comes back when none is selectable.
UIW_PULL_DOWN_ITEM *UIW_PULL_DOWN_MENU::Neighbour(UIW_PULL_DOWN_ITEM *item, int direction)
{
	std::vector<UIW_PULL_DOWN_ITEM *> items;
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->Inherited(ID_PULL_DOWN_ITEM) && !(object->woFlags & WOF_NON_SELECTABLE))
			items.push_back((UIW_PULL_DOWN_ITEM *)object);
	if (items.empty())
		return nullptr;
	// An item not among them counts as the first.
	auto at = std::find(items.begin(), items.end(), item);
	int index = at == items.end() ? 0 : (int)(at - items.begin());
	return items[(index + direction + (int)items.size()) % (int)items.size()];
}

// Opens or selects the first selectable item with this letter and answers 1, or 0 when the key
// belongs to none.
int UIW_PULL_DOWN_MENU::Hot_Key(int key)
{
	key = std::tolower(key);
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->Inherited(ID_PULL_DOWN_ITEM))
		{
			UIW_PULL_DOWN_ITEM *item = (UIW_PULL_DOWN_ITEM *)object;
			if (item->Hot_Key() != key || (item->woFlags & WOF_NON_SELECTABLE))
				continue;
			if (item->Has_Items())
			{
				Open_Item(item);
				// Opened from the keyboard, the menu starts with its first selectable item
				// highlighted, ready for the arrow keys.
				if (item->Menu())
					item->Menu()->Step(1);
			}
			else
			{
				Close_All_Menus();
				item->Select();
			}
			return 1;
		}
	return 0;
}

EVENT_TYPE UIW_PULL_DOWN_MENU::Event(const UI_EVENT &event)
{
	if (event.type == S_CHANGED || event.type == S_SIZE)
	{
		// The bar's own area follows its rows and the window's width.
		EVENT_TYPE answer = UIW_WINDOW::Event(event);
		if (created)
			Native_Update();
		return answer;
	}
	if (event.type == E_MOUSE)
	{
		// The program's mouse events reach the item under the pointer.
		if (UIW_PULL_DOWN_ITEM *item = Item_At(event.position))
			return item->Event(event);
		return S_UNKNOWN;
	}
	// The pointer's input is aimed at the item under it when it was made (the native layer's
	// Aimed_Item): an item gone since took it with it.
	UI_WINDOW_OBJECT *target = event.Target();
	// Input may name the bar or one of its own items as its target; anything else goes to the
	// window's handling.
	int aimed = target && target != this && target->parent == this && target->Inherited(ID_PULL_DOWN_ITEM);
	if (event.type != E_MSWINDOWS || (target != this && !aimed))
		return UIW_WINDOW::Event(event);
	UIW_PULL_DOWN_ITEM *item = aimed ? (UIW_PULL_DOWN_ITEM *)target : Item_At(event.position);
	switch (event.message.message)
	{
	case WM_LBUTTONDOWN:
		// A press beside the items, or on one that can't be selected, closes the open menus.
		if (!item || (item->woFlags & WOF_NON_SELECTABLE))
		{
			Close_All_Menus();
			return event.type;
		}
		if (item->Has_Items())
		{
			// Pressing the item whose menu is open closes it again.
			if (item == Open_Item())
				Close_All_Menus();
			else
				Open_Item(item);
		}
		else
		{
			// An item without a menu acts on the press itself, unlike those in a pop-up menu,
			// which wait for the release.
			Close_All_Menus();
			item->Select();
		}
		return event.type;
	case WM_MOUSEMOVE:
		// With a menu open, the pointer moving along the bar opens its neighbours.
		if (item && Open_Item() && item != Open_Item() && item->Has_Items() && !(item->woFlags & WOF_NON_SELECTABLE))
			Open_Item(item);
		return event.type;
	default:
		return UIW_WINDOW::Event(event);
	}
}
