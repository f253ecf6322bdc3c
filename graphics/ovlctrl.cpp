/*
 * Keeps the user's drawing order of the layers in text files and runs the window that edits it.
 * Reading gives the manager's layers their places; the window then lists the named, unhidden ones,
 * alphabetically or in the user's order. Buttons and list items post events to the window, whose
 * Event method calls the matching handler. The vector shown and the number selection, a 1-based
 * index into it, tie a list item to its layer. Switching and moving change the layers at once,
 * while deletions wait for OK, which then writes the order file.
 */
#include "graphics/ovlctrl.h"

#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textline.h"
#include "graphics/draw_man.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "kit/uiw_prompt.h"
#include "platform/files.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <strings.h>

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;

// The highest place an order file may give a layer: the unlisted layers are numbered
// after the highest one read, which must leave room for them.
const long MOST_ORDER = 1000000;

// The number of a line of the order file: its decimal digits up to the first blank, a
// place from 1 to MOST_ORDER.
int Line_Number(const std::string &line, size_t blank, int &number)
{
	std::string digits = line.substr(0, blank);
	char *end = nullptr;
	// strtol sets errno on overflow but does not clear it, so an old ERANGE would otherwise refuse
	// a good number.
	errno = 0;
	long value = std::strtol(digits.c_str(), &end, 10);
	// Refuses a line without digits, one with other characters after them ("12x"), and places out
	// of range. number is then left as it was.
	if (end == digits.c_str() || *end || errno == ERANGE || value < 1 || value > MOST_ORDER)
		return 0;
	number = static_cast<int>(value);
	return 1;
}

// The item's text: '*' in front of a layer that is on.
std::string Item_Text(const DRAWING_LAYER *layer)
{
	// Both prefixes are two characters wide; the sort in Fill skips exactly that many to reach the
	// name.
	return std::string(layer->Visible() ? "* " : "  ") + layer->Layer_Name();
}

// An item of the list tells the window which layer it stands for, and a double click (or
// Enter) switches the layer as well.
EVENT_TYPE Overlay_Item_Event(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	UI_WINDOW_OBJECT *window = object->Root();
	// The position travels in a heap integer that the window's SELECT case deletes. SELECT is
	// posted ahead of ON_OFF because Toggle works on the selection that SELECT sets.
	if (ccode == S_CURRENT || ccode == L_SELECT || ccode == L_DOUBLE_CLICK)
		Post_Event(OVERLAY_CONTROL_WINDOW::SELECT, new int(object->value), window);
	// Null data tells Toggle that the on/off button has not stepped yet, so Toggle must step it.
	if (ccode == L_DOUBLE_CLICK)
		Post_Event(OVERLAY_CONTROL_WINDOW::ON_OFF, nullptr, window);
	return ccode;
}

// The on/off button shows its next choice itself; the window hears that it did.
EVENT_TYPE On_Off_Pressed(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == L_SELECT || ccode == L_DOUBLE_CLICK)
	{
		static_cast<CYCLE_BUTTON *>(object)->Next_Choice();
		// The value 1 is not read: any non-null pointer means the button has already stepped, and
		// a second step in Toggle would undo the first.
		Post_Event(OVERLAY_CONTROL_WINDOW::ON_OFF, new int(1), object->Root());
	}
	return ccode;
}

// Unlike the on/off button, this one does not step itself; Switch_Order_Mode sets its choice along
// with the manager's order flag.
EVENT_TYPE Order_Pressed(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == L_SELECT || ccode == L_DOUBLE_CLICK)
		Post_Event(OVERLAY_CONTROL_WINDOW::ORDER_MODE, nullptr, object->Root());
	return ccode;
}

} // namespace

// ---------------------------------------------------------------- the order files

const char *Overlay_Order_Extension(OVERLAY_ORDER_KIND kind)
{
	// Indexed by the kind's value: 0 run, 1 input, 2 output.
	static const char *const extensions[3] = {".gor", ".goi", ".goo"};
	return extensions[kind];
}

const char *Overlay_Order_Title(OVERLAY_ORDER_KIND kind)
{
	static const char *const titles[3] = {
		"Run Overlay Ordering File", "Input Overlay Ordering File", "Output Overlay Ordering File"};
	return titles[kind];
}

std::string Overlay_Order_File(const std::string &project_path, OVERLAY_ORDER_KIND kind)
{
	if (project_path.empty())
		return "";
	// The folder is split off first, so a dot in a folder's name is not taken for the start of an
	// extension. Only the last dot of the name counts: "/jobs/site.a.prj" becomes
	// "/jobs/site.a.goi" for the input kind.
	std::string folder = Gv_Folder_Of(project_path);
	std::string name = project_path.substr(folder.size());
	size_t dot = name.rfind('.');
	if (dot != std::string::npos)
		name.erase(dot);
	return folder + name + Overlay_Order_Extension(kind);
}

void Read_Overlay_Order(DRAWING_MANAGER *manager, const std::string &path)
{
	if (!manager)
		return;
	LAYER_LIST *layers = manager->Layers();
	FILE *file = path.empty() ? nullptr : Gv_Open_File(path, "r");
	int number = 0;
	if (!file)
	{
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			layer->order = ++number;
		return;
	}
	// The file decides: a number left from an earlier reading would stand beside its own.
	for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
		layer->order = 0;
	std::string line;
	// The first line is the title, which is skipped without a check.
	Gv_Read_Line(file, line);
	while (Gv_Read_Line(file, line))
	{
		// Only the first blank separates, since names contain blanks themselves: "3 Grid Overlay"
		// gives place 3 and the name "Grid Overlay".
		size_t blank = line.find(' ');
		if (blank == std::string::npos || !Line_Number(line, blank, number))
			continue;
		// A name the manager does not know is passed over, so a file may still list layers that
		// are gone.
		if (DRAWING_LAYER *layer = manager->Get_Layer(line.c_str() + blank + 1))
			layer->order = number;
	}
	std::fclose(file);
	// The largest place is taken from the layers and not from the lines, so a line for an unknown
	// layer does not raise it. With places 1 and 4 read, two unlisted layers get 5 and 6.
	int largest = 0;
	for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
		largest = std::max(largest, layer->order);
	for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
		if (layer->order == 0)
			layer->order = ++largest;
}

int Write_Overlay_Order(DRAWING_MANAGER *manager, const std::string &path, OVERLAY_ORDER_KIND kind)
{
	if (!manager || path.empty())
		return 0;
	// Sort_Layers follows order_flag, so the flag is raised for the writing if needed and put back
	// afterwards, with a second sort to restore the list.
	int user_order = manager->order_flag;
	if (!user_order)
	{
		manager->order_flag = 1;
		manager->Sort_Layers();
	}
	int written = 0;
	SAFE_FILE out(path);
	if (FILE *file = out.File())
	{
		std::fprintf(file, "%s\n", Overlay_Order_Title(kind));
		// Places are counted afresh from the sorted list, so gaps or repeats in the layers' own
		// numbers do not reach the file. Hidden layers are written too.
		int position = 0;
		LAYER_LIST *layers = manager->Layers();
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			std::fprintf(file, "%d %s\n", ++position, layer->Layer_Name());
		written = out.Commit();
	}
	if (!user_order)
	{
		manager->order_flag = 0;
		manager->Sort_Layers();
	}
	return written;
}

// ---------------------------------------------------------------- the window

OVERLAY_CONTROL_WINDOW::OVERLAY_CONTROL_WINDOW(DRAWING_MANAGER *manager_, OVERLAY_ORDER_KIND kind_)
	: BASE_DIALOG(17, 5, 57, 20, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), manager(manager_), kind(kind_)
{
	list = new UIW_VT_LIST(2, 1, 36, 16);
	on_off = new CYCLE_BUTTON(39, 2, 12, "ON", BTF_NO_TOGGLE, WOF_JUSTIFY_CENTER, ON_OFF);
	on_off->Add_Choice("OFF");
	on_off->userFunction = On_Off_Pressed;
	order_button = new CYCLE_BUTTON(39, 9, 14, "Default", BTF_NO_TOGGLE, WOF_JUSTIFY_CENTER, ORDER_MODE);
	order_button->Add_Choice("User Defined");
	order_button->userFunction = Order_Pressed;
	// The button texts must stay in the order of the event codes, because button i sends
	// MOVE_TO_TOP + i.
	static const char *const moves[4] = {"Move to Top", "Move to Bottom", "One Up", "One Down"};
	for (int i = 0; i < 4; ++i)
		move_buttons[i] = new HELP_BUTTON(39, 10 + i, 14, moves[i], SENDS, WOF_JUSTIFY_CENTER, nullptr, MOVE_TO_TOP + i);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Overlay Control") +
		new UIW_PROMPT(2, 0, "Overlay Name") + list + new UIW_PROMPT(39, 1, "Overlay is:") + on_off +
		new HELP_BUTTON(39, 4, 12, "Settings...", SENDS, WOF_JUSTIFY_CENTER, nullptr, SETTINGS) +
		new HELP_BUTTON(39, 6, 12, "Delete", SENDS, WOF_JUSTIFY_CENTER, nullptr, DELETE_LAYER) +
		new UIW_PROMPT(39, 8, "Overlay Order:") + order_button;
	for (HELP_BUTTON *button : move_buttons)
		*this + button;
	*this + new HELP_BUTTON(4, 17, 10, "&OK", SENDS | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(16, 17, 10, "&Cancel", SENDS, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT);

	UI_WINDOW_OBJECT *owner = manager ? manager->parent : nullptr;
	if (owner)
	{
		const char *path = Ask(owner, RET_PROJECT_PATH);
		order_file = Overlay_Order_File(path ? path : "", kind);
	}
	// The places must be read before either list is filled, since filling sorts the layers. With
	// an empty order_file the layers are numbered in list order.
	Read_Overlay_Order(manager, order_file);
	if (manager && manager->order_flag)
	{
		order_button->Set_Choice(1);
		Fill_User_List();
	}
	else
	{
		order_button->Set_Choice(0);
		// Moves apply to the user's order alone, so their buttons start disabled here.
		for (HELP_BUTTON *button : move_buttons)
			Enable(button, 0);
		Fill_Default_List();
	}
	if (windowManager)
		windowManager->Center(this);
}

int OVERLAY_CONTROL_WINDOW::Listed(const DRAWING_LAYER *layer) const
{
	// Layers left out here still belong to the manager and keep a place in its order.
	return layer && layer->Layer_Name()[0] && !layer->Hidden();
}

void OVERLAY_CONTROL_WINDOW::Fill(const std::vector<DRAWING_LAYER *> &layers, int sorted)
{
	// Each item's value is its layer's 1-based index in shown. Sorting rearranges the items but
	// not shown: with Wells and Grid in shown, Grid is listed first yet keeps the value 2.
	shown = layers;
	list->Destroy();
	std::vector<HELP_BUTTON *> items;
	for (size_t i = 0; i < shown.size(); ++i)
		items.push_back(new HELP_BUTTON(0, static_cast<int>(i), 35, Item_Text(shown[i]).c_str(), BTF_NO_TOGGLE,
			WOF_NO_FLAGS, Overlay_Item_Event, static_cast<EVENT_TYPE>(i + 1)));
	// The default list reads alphabetically, whatever the case and whether a layer is on.
	if (sorted)
		std::stable_sort(items.begin(), items.end(), [](HELP_BUTTON *a, HELP_BUTTON *b) {
			return strcasecmp(a->DataGet() + 2, b->DataGet() + 2) < 0;
		});
	for (HELP_BUTTON *item : items)
		*list + item;
}

void OVERLAY_CONTROL_WINDOW::Fill_Default_List()
{
	if (!manager)
		return;
	manager->Sort_Layers();
	std::vector<DRAWING_LAYER *> layers;
	LAYER_LIST *all = manager->Layers();
	for (DRAWING_LAYER *layer = all->First(); layer; layer = all->Next())
		if (Listed(layer))
			layers.push_back(layer);
	Fill(layers, 1);
	if (UI_WINDOW_OBJECT *first = list->First())
	{
		list->Set_Current(first);
		// The first item after sorting need not have the value 1, so the selection is taken from
		// the item.
		selection = first->value;
	}
}

void OVERLAY_CONTROL_WINDOW::Fill_User_List()
{
	if (!manager)
		return;
	manager->Sort_Layers();
	LAYER_LIST *all = manager->Layers();
	std::vector<DRAWING_LAYER *> layers;
	DRAWING_LAYER *first = all->First();
	// The first layer goes in front if it is listed at all. The others follow from the last back
	// to the second, so the layer drawn last stands above those drawn before it.
	if (Listed(first))
		layers.push_back(first);
	all->Go_Last();
	for (DRAWING_LAYER *layer = all->Current(); layer && layer != first; all->Step_Back(), layer = all->Current())
		if (Listed(layer))
			layers.push_back(layer);
	Fill(layers, 0);
	// selection is kept as a number, so Move sets the new position before it calls this method.
	list->Set_Current(Item(selection));
}

std::vector<std::string> OVERLAY_CONTROL_WINDOW::Item_Texts() const
{
	std::vector<std::string> texts;
	for (UI_WINDOW_OBJECT *item = list->First(); item; item = item->Next())
		texts.push_back(static_cast<HELP_BUTTON *>(item)->DataGet());
	return texts;
}

HELP_BUTTON *OVERLAY_CONTROL_WINDOW::Item(int position) const
{
	// Searches by value, because in the alphabetical list an item's place on screen differs from
	// its index in shown.
	for (UI_WINDOW_OBJECT *item = list->First(); item; item = item->Next())
		if (item->value == position)
			return static_cast<HELP_BUTTON *>(item);
	return nullptr;
}

DRAWING_LAYER *OVERLAY_CONTROL_WINDOW::Selected_Layer() const
{
	if (!manager || selection < 1 || selection > static_cast<int>(shown.size()))
		return nullptr;
	// A layer its module took away meanwhile is no longer the user's to change.
	DRAWING_LAYER *layer = shown[selection - 1];
	return manager->Layers()->Seek(layer) ? layer : nullptr;
}

int OVERLAY_CONTROL_WINDOW::Find_Position(const char *item_text) const
{
	const char *name = item_text ? item_text : "";
	while (*name == ' ' || *name == '*')
		++name;
	for (size_t i = 0; i < shown.size(); ++i)
		if (std::string(shown[i]->Layer_Name()) == name)
			return static_cast<int>(i) + 1;
	return 1;
}

void OVERLAY_CONTROL_WINDOW::Enable(UI_WINDOW_OBJECT *object, int on)
{
	if (on)
		object->woFlags &= ~WOF_NON_SELECTABLE;
	else
		object->woFlags |= WOF_NON_SELECTABLE;
	// The object is told of the change, as the flag has been altered directly in woFlags.
	object->Information(I_CHANGED_FLAGS, nullptr);
}

void OVERLAY_CONTROL_WINDOW::Select(int position)
{
	selection = position;
	DRAWING_LAYER *layer = Selected_Layer();
	Enable(on_off, layer && layer->Switchable());
	// Choice 1 is "OFF". Without a layer the button shows "ON" and is disabled.
	on_off->Set_Choice(layer && !layer->Visible() ? 1 : 0);
}

void OVERLAY_CONTROL_WINDOW::Toggle(int from_button)
{
	DRAWING_LAYER *layer = Selected_Layer();
	if (!layer || !layer->Switchable())
		return;
	if (!from_button)
		on_off->Next_Choice();
	// The layer takes its state from the button, so the button must already stand at the new
	// choice; Select brings it in line with the layer beforehand.
	layer->Set_Visible(on_off->Choice_Index() == 0);
	if (HELP_BUTTON *item = Item(selection))
	{
		item->DataSet(Item_Text(layer).c_str());
		list->Native_Refresh();
	}
}

void OVERLAY_CONTROL_WINDOW::Delete_Selected()
{
	DRAWING_LAYER *layer = Selected_Layer();
	if (!layer)
		return;
	if (!layer->Deletable())
	{
		if (windowManager)
			windowManager->Add(
				new WARNING_WINDOW(5, 5, Gv_Format("The %s layer cannot be deleted", layer->Layer_Name()).c_str()));
		return;
	}
	// The layer is only noted here and stays with the manager until Finish; Cancel forgets the
	// note.
	to_delete.push_back(layer);
	shown.erase(shown.begin() + (selection - 1));
	// The item is looked up by its old value, so it must go before the remaining items are
	// renumbered.
	if (HELP_BUTTON *item = Item(selection))
		delete list->Subtract(item);
	// shown has closed the gap, so the values are rebuilt from the names. After the second of
	// three is deleted, the item with value 3 gets 2.
	for (UI_WINDOW_OBJECT *item = list->First(); item; item = item->Next())
		item->value = Find_Position(static_cast<HELP_BUTTON *>(item)->DataGet());
	selection = std::max(1, selection - 1);
	list->Set_Current(Item(selection));
	list->Native_Refresh();
	// SELECT brings the on/off button in line with the newly marked layer.
	Post_Event(SELECT, new int(selection), this);
}

void OVERLAY_CONTROL_WINDOW::Switch_Order_Mode()
{
	if (!manager)
		return;
	if (manager->order_flag)
	{
		order_button->Set_Choice(0);
		manager->order_flag = 0;
		Fill_Default_List();
	}
	else
	{
		order_button->Set_Choice(1);
		// The flag is set before the list is filled, because the sort done there depends on it.
		manager->order_flag = 1;
		Fill_User_List();
	}
	for (HELP_BUTTON *button : move_buttons)
		Enable(button, manager->order_flag);
	// The on/off button speaks of the item now marked.
	Select(selection);
	Post_Event(S_REDISPLAY, nullptr, this);
}

void OVERLAY_CONTROL_WINDOW::Move(EVENT_TYPE move)
{
	DRAWING_LAYER *layer = Selected_Layer();
	// The moves belong to the user's order; in the default order their buttons are off.
	if (!layer || !manager || !manager->order_flag)
		return;
	LAYER_LIST *layers = manager->Layers();
	DRAWING_LAYER *first = layers->First();
	// n counts the hidden layers as well. The moves below take the places to run from 1 to n, with
	// place 1 belonging to the first layer, which they leave alone.
	int a = layer->order, n = layers->Count();
	int count = static_cast<int>(shown.size());
	switch (move)
	{
	case MOVE_TO_TOP:
		if (a == n)
			return;
		// Layers above the old place drop by one to close the gap. With places 2, 3, 4, 5, moving
		// 3 to the top turns 4 into 3 and 5 into 4, and the moved layer gets 5.
		for (DRAWING_LAYER *other = layers->First(); other; other = layers->Next())
			if (other != first && other->order > a)
				--other->order;
		layer->order = n;
		selection = 1;
		break;
	case MOVE_TO_BOTTOM:
		if (a == 2)
			return;
		// The mirror image: moving place 4 to the bottom turns 3 into 4 and 2 into 3, and the
		// moved layer gets 2.
		for (DRAWING_LAYER *other = layers->First(); other; other = layers->Next())
			if (other != first && other->order < a)
				++other->order;
		layer->order = 2;
		selection = count;
		break;
	case ONE_UP:
		if (selection <= 1)
			return;
		// shown counts from 0 and selection from 1, so selection - 2 is the item above. Swapping
		// with a listed neighbour also passes any unlisted layer between the two.
		std::swap(layer->order, shown[selection - 2]->order);
		--selection;
		break;
	case ONE_DOWN:
		// The hidden first layer counts among the manager's: the last item stays where it is.
		if (selection + 1 >= n || selection >= count)
			return;
		// For the same reason, shown[selection] is the item below.
		std::swap(layer->order, shown[selection]->order);
		++selection;
		break;
	default:
		return;
	}
	Fill_User_List();
	Post_Event(S_REDISPLAY, nullptr, this);
}

void OVERLAY_CONTROL_WINDOW::Finish()
{
	for (DRAWING_LAYER *layer : to_delete)
	{
		// Only a layer the manager still holds: its module may have taken it away meanwhile.
		if (!manager || manager->Get_Layer(layer->Layer_Name()) != layer)
			continue;
		// Ownership is asked while the layer is still in the list. A layer the list owns is left
		// to it; any other is deleted here.
		int owned = manager->Layers()->Owns(layer);
		manager->Layers()->Remove();
		if (!owned)
			delete layer;
	}
	to_delete.clear();
	Post_Close();
	Post_Event(REDRAW_VIEW);
	// Written after the deletions, so removed layers are not in the file. A project without an
	// order file gives no warning.
	if (!Write_Overlay_Order(manager, order_file, kind) && !order_file.empty() && windowManager)
		windowManager->Add(new WARNING_WINDOW(
			5, 5, Gv_Format("The overlay order file %s could not be written.", order_file.c_str()).c_str()));
}

EVENT_TYPE OVERLAY_CONTROL_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_CREATE:
	{
		EVENT_TYPE answer = BASE_DIALOG::Event(event);
		// Posted after the base class has handled creation, so that the on/off button starts out
		// matching the selected layer.
		Post_Event(SELECT, new int(selection), this);
		return answer;
	}
	case SELECT:
	{
		int *position = static_cast<int *>(event.data);
		if (position)
			Select(*position);
		// The event carries ownership of the integer, and deleting null is harmless when none was
		// sent.
		delete position;
		return event.type;
	}
	case ON_OFF:
	{
		int *from_button = static_cast<int *>(event.data);
		Toggle(from_button != nullptr);
		delete from_button;
		return event.type;
	}
	case SETTINGS:
		if (DRAWING_LAYER *layer = Selected_Layer())
		{
			UI_WINDOW_OBJECT *settings = layer->Edit_Settings();
			UIW_WINDOW *window = dynamic_cast<UIW_WINDOW *>(settings);
			if (window && windowManager)
				windowManager->Add(window);
			else
				delete settings;
		}
		return event.type;
	case DELETE_LAYER:
		Delete_Selected();
		return event.type;
	case ORDER_MODE:
		Switch_Order_Mode();
		return event.type;
	case MOVE_TO_TOP:
	case MOVE_TO_BOTTOM:
	case ONE_UP:
	case ONE_DOWN:
		Move(event.type);
		return event.type;
	case OK_EVENT:
		Finish();
		return event.type;
	case CANCEL_EVENT:
		// Only the pending deletions are dropped. Switches and moves have already changed the
		// layers, so the view is redrawn here too.
		to_delete.clear();
		Post_Close();
		Post_Event(REDRAW_VIEW);
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}
