/*
 * Keeps a tree of screen objects and takes each through initialising, creation, layout, painting
 * and teardown by means of events. S_INITIALIZE turns regions into pixels, S_CREATE places an
 * object and makes its native part, and S_DEINITIALIZE takes that part away while the object lives
 * on. A window keeps support objects such as borders and bars apart from its children, because
 * they shape the client region that children are placed in; that region must be right before
 * children compute theirs. Input goes down the target's branch or to the object under the pointer,
 * and S_UNKNOWN coming back lets the window try its own keys.
 */
#include "kit/ui_win.h"

#include "kit/ui_hlp.h"
#include "kit/ui_menu.h"
#include "kit/ui_native.h"
#include "kit/uiw_button.h"
#include "kit/uiw_string.h"
#include "platform/gdi.h"

#include <FL/Fl_Group.H>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

// Shared by all objects. The code below uses display and eventManager without a null check, so
// they must be set before objects are initialised or receive events.
UI_DISPLAY *UI_WINDOW_OBJECT::display = nullptr;
UI_EVENT_MANAGER *UI_WINDOW_OBJECT::eventManager = nullptr;
UI_WINDOW_MANAGER *UI_WINDOW_OBJECT::windowManager = nullptr;
UI_ERROR_SYSTEM *UI_WINDOW_OBJECT::errorSystem = nullptr;
UI_HELP_SYSTEM *UI_WINDOW_OBJECT::helpSystem = nullptr;
UI_RESOURCE_STORE *UI_WINDOW_OBJECT::defaultStorage = nullptr;

// Objects alive now, by serial: events that name an object are only delivered while it
// (and not a later object at the same address) exists.
static std::unordered_map<const UI_WINDOW_OBJECT *, unsigned long> &Live_Objects()
{
	// Made on first use, so an object built during static initialisation in another source file
	// finds the map ready.
	static std::unordered_map<const UI_WINDOW_OBJECT *, unsigned long> live;
	return live;
}
// Starts at 1 because Set_Target uses 0 for an event without a target.
static unsigned long nextSerial = 1;

// Uses the address only as a key and does not look into the object, so a stale pointer may be
// passed. If object 7 is deleted and object 12 is built at the same address, an event that carries
// serial 7 no longer matches.
int UI_WINDOW_OBJECT::Alive(const UI_WINDOW_OBJECT *object, unsigned long serial)
{
	auto found = Live_Objects().find(object);
	return found != Live_Objects().end() && found->second == serial;
}

void UI_EVENT::Set_Target(UI_WINDOW_OBJECT *object)
{
	target = object;
	targetSerial = object ? object->Serial() : 0;
}

// Checked anew on each call: the answer turns null once the object is deleted, so ask again after
// a step that may delete it.
UI_WINDOW_OBJECT *UI_EVENT::Target() const
{
	return target && UI_WINDOW_OBJECT::Alive(target, targetSerial) ? target : nullptr;
}

// ---------------------------------------------------------------- list

void UI_LIST::Add(UI_WINDOW_OBJECT *object, UI_WINDOW_OBJECT *before)
{
	// An object that is in a list already stays where it is; it must be subtracted before it can
	// be added elsewhere.
	if (!object || object->list)
		return;
	// A neighbour from another list counts as none, and the object goes to the end.
	if (before && before->list != this)
		before = nullptr;
	object->list = this;
	if (!before)
	{
		object->previous = last;
		object->next = nullptr;
		if (last)
			last->next = object;
		else
			first = object;
		last = object;
	}
	else
	{
		object->next = before;
		object->previous = before->previous;
		if (before->previous)
			before->previous->next = object;
		else
			first = object;
		before->previous = object;
	}
	++count;
}

void UI_LIST::Subtract(UI_WINDOW_OBJECT *object)
{
	// Unlinking an object of another list would spoil this list's ends and count.
	if (!object || object->list != this)
		return;
	if (object->previous)
		object->previous->next = object->next;
	else
		first = object->next;
	if (object->next)
		object->next->previous = object->previous;
	else
		last = object->previous;
	// With its links cleared the object can be added again, but a loop that subtracts as it walks
	// must fetch the next object beforehand.
	object->next = object->previous = nullptr;
	object->list = nullptr;
	--count;
}

int UI_LIST::Index(const UI_WINDOW_OBJECT *object) const
{
	int index = 0;
	for (UI_WINDOW_OBJECT *item = first; item; item = item->next, ++index)
		if (item == object)
			return index;
	return -1;
}

// ---------------------------------------------------------------- window object

UI_WINDOW_OBJECT::UI_WINDOW_OBJECT(int left, int top, int width, int height, WOF_FLAGS woFlags_,
	WOAF_FLAGS woAdvancedFlags_)
	: woFlags(woFlags_), woAdvancedFlags(woAdvancedFlags_), serial(nextSerial++)
{
	relative.left = left;
	relative.top = top;
	// Both edges belong to the region: left 0 and width 10 give right 9. The numbers may still be
	// cells here; S_INITIALIZE converts them.
	relative.right = left + width - 1;
	relative.bottom = top + height - 1;
	palette.fillPattern = PTN_SOLID_FILL;
	palette.colorForeground = BLACK;
	palette.colorBackground = LIGHTGRAY;
	Live_Objects()[this] = serial;
}

UI_WINDOW_OBJECT::~UI_WINDOW_OBJECT()
{
	// From here on events that name this object find no target.
	Live_Objects().erase(this);
	// A window must not keep a deleted child as its current one.
	if (parent && parent->Inherited(ID_WINDOW) && ((UIW_WINDOW *)parent)->current == this)
		((UIW_WINDOW *)parent)->current = nullptr;
	if (list)
		list->Subtract(this);
	// The derived part is gone by now, so only the base teardown runs; a class with more to
	// release must do it in its own destructor.
	if (created || widget || ownNative)
		UI_WINDOW_OBJECT::Native_Destroy();
}

void UI_WINDOW_OBJECT::StringID(const char *id)
{
	std::strncpy(stringID, id ? id : "", sizeof(stringID) - 1);
	// strncpy leaves no NUL when the text fills the buffer, so the last byte is set by hand;
	// longer names are cut.
	stringID[sizeof(stringID) - 1] = '\0';
}

// A class lists its own id and those of its bases in windowID. The casts to UIW_WINDOW below rely
// on it: only objects of that class or derived from it may carry ID_WINDOW.
int UI_WINDOW_OBJECT::Inherited(int id) const
{
	for (int i = 0; i < 5; ++i)
		if (windowID[i] == id)
			return 1;
	return 0;
}

UI_WINDOW_OBJECT *UI_WINDOW_OBJECT::Root()
{
	UI_WINDOW_OBJECT *root = this;
	while (root->parent)
		root = root->parent;
	return root;
}

// Before creation only the name is stored, and S_CREATE makes the surface later. An object already
// on screen gets its surface at once and is painted again.
void UI_WINDOW_OBJECT::RegisterObject(const char *className)
{
	std::strncpy(registeredClass, className ? className : "", sizeof(registeredClass) - 1);
	registeredClass[sizeof(registeredClass) - 1] = '\0';
	if (created && !ownNative && screenID)
	{
		Create_Own_Native();
		Redisplay();
	}
}

void UI_WINDOW_OBJECT::Create_Own_Native()
{
	if (!registeredClass[0] || ownNative || !screenID || !parent)
		return;
	// At this point screenID is still the parent's surface and placeRegion counts from it.
	// Compute_Region then switches screenID to the new surface and restarts trueRegion at 0, 0.
	ownNative = Native_Create_Surface(this, screenID, placeRegion);
	Compute_Region();
	if (widget)
		Native_Update();
}

void UI_WINDOW_OBJECT::Set_Pixel_Region(const UI_REGION &region)
{
	relative = region;
	// Marks the region as pixels, so S_INITIALIZE will not take it for cells and convert it.
	converted = 1;
}

void UI_WINDOW_OBJECT::Support_Place(UI_REGION &client)
{
	placeRegion = client;
}

// Turns placeRegion into coordinates of the native window by adding the origin of the surface it
// lies on: left 10 on a surface with originX 30 gives 40. An object with its own surface is placed
// on its parent's, so that origin counts, not its own.
UI_REGION UI_WINDOW_OBJECT::Window_Region() const
{
	UI_REGION region = placeRegion;
	SCREEN_ID native = ownNative ? nullptr : screenID;
	if (ownNative && parent)
		native = parent->ownNative ? parent->ownNative : parent->screenID;
	if (native)
	{
		region.left += native->originX;
		region.right += native->originX;
		region.top += native->originY;
		region.bottom += native->originY;
	}
	return region;
}

// Works out two regions: placeRegion counts from the parent's surface, trueRegion from the surface
// the object paints on. With a client area starting at 20, a relative 5 to 14 is placed at 25 to
// 34; trueRegion is the same, or 0 to 9 if the object has its own surface. The parent's regions
// must be up to date first.
void UI_WINDOW_OBJECT::Compute_Region()
{
	if (!parent)
	{
		// A window of its own: its region counts from its own corner.
		placeRegion = relative;
		trueRegion.left = 0;
		trueRegion.top = 0;
		trueRegion.right = relative.right - relative.left;
		trueRegion.bottom = relative.bottom - relative.top;
		return;
	}
	UI_REGION client = parent->trueRegion;
	if (parent->windowID[0] == ID_WINDOW || parent->Inherited(ID_WINDOW))
		client = ((UIW_WINDOW *)parent)->clientRegion;
	screenID = parent->ownNative ? parent->ownNative : parent->screenID;
	if (woFlags & WOF_NON_FIELD_REGION)
		placeRegion = client; // takes the whole client area
	else if (!Support_Object())
	{
		// Support objects skip this, since the parent gave them their place through Support_Place.
		placeRegion.left = client.left + relative.left;
		placeRegion.top = client.top + relative.top;
		placeRegion.right = client.left + relative.right;
		placeRegion.bottom = client.top + relative.bottom;
	}
	if (ownNative)
	{
		trueRegion.left = 0;
		trueRegion.top = 0;
		trueRegion.right = placeRegion.right - placeRegion.left;
		trueRegion.bottom = placeRegion.bottom - placeRegion.top;
		Native_Move(ownNative, placeRegion);
		screenID = ownNative;
	}
	else
		trueRegion = placeRegion;
}

// The object owns the widget from here on, and Native_Destroy deletes it.
void UI_WINDOW_OBJECT::Set_Widget(Fl_Widget *widget_)
{
	widget = widget_;
	if (!widget)
		return;
	Native_Register_Widget(widget, this);
	// A callback that was set on the widget beforehand is kept; only FLTK's default or none is
	// replaced.
	if (!widget->callback() || widget->callback() == Fl_Widget::default_callback)
		widget->callback(Native_Widget_Callback);
	SCREEN_ID native = ownNative ? ownNative : screenID;
	if (native && native->window && widget != native->window && widget->parent() != native->window)
		native->window->add(widget);
	if (woFlags & WOF_NON_SELECTABLE)
		widget->deactivate();
	widget->redraw();
}

// Can be called again without effect, as both pointers are null afterwards.
void UI_WINDOW_OBJECT::Native_Destroy()
{
	if (widget)
	{
		// Forgotten before it is deleted, so that no lookup from widget to object is left with a
		// dead pointer.
		Native_Forget_Widget(widget);
		if (widget->parent())
			widget->parent()->remove(widget);
		delete widget;
		widget = nullptr;
	}
	if (ownNative)
	{
		UI_NATIVE *native = ownNative;
		// Cleared before the surface is destroyed, so whatever reaches the object meanwhile does
		// not find a surface that is going away.
		ownNative = nullptr;
		if (screenID == native)
			screenID = nullptr;
		::Native_Destroy(native);
	}
}

void UI_WINDOW_OBJECT::Native_Update()
{
	if (!widget)
		return;
	UI_REGION region = Window_Region();
	widget->resize(region.left, region.top, region.Width(), region.Height());
	if (woFlags & WOF_NON_SELECTABLE)
		widget->deactivate();
	else
		widget->activate();
	widget->redraw();
}

// Passes the native event's data on in an L_SELECT event aimed at this object. The user function's
// answer becomes the result; without one, L_SELECT says that the event was taken.
EVENT_TYPE UI_WINDOW_OBJECT::Native_Action(const UI_EVENT &event)
{
	UI_EVENT selected(L_SELECT);
	selected.Set_Target(this);
	selected.data = event.data;
	if (userFunction)
		return userFunction(this, selected, L_SELECT);
	return L_SELECT;
}

void UI_WINDOW_OBJECT::Redisplay()
{
	if (!created)
		return;
	// The object paints first and its children after it, so they lie on top. All of it happens
	// between VirtualGet and VirtualPut, which must stay paired.
	display->VirtualGet(screenID, trueRegion);
	if (woStatus & WOS_OWNERDRAW)
		DrawItem(UI_EVENT(S_REDISPLAY), S_REDISPLAY);
	else
		Native_Paint();
	woStatus &= ~WOS_REDISPLAY;
	Redisplay_Children();
	display->VirtualPut(screenID);
	if (widget)
		widget->redraw();
}

EVENT_TYPE UI_WINDOW_OBJECT::LogicalEvent(const UI_EVENT &event, int)
{
	if (event.type == E_MOUSE)
	{
		// The change bit tells a press or release from a drag: changed and down begins a
		// selection, changed and up ends it, down without a change continues it.
		if (event.rawCode & M_LEFT_CHANGE)
			return (event.rawCode & M_LEFT) ? L_BEGIN_SELECT : L_END_SELECT;
		if (event.rawCode & M_LEFT)
			return L_CONTINUE_SELECT;
		return L_VIEW;
	}
	if (event.type == E_MSWINDOWS)
	{
		switch (event.message.message)
		{
		case WM_COMMAND:
			return L_SELECT;
		case WM_KEYDOWN:
			return event.message.wParam == VK_F1 ? L_HELP : E_MSWINDOWS;
		case WM_LBUTTONDOWN:
			return L_BEGIN_SELECT;
		case WM_LBUTTONUP:
			return L_END_SELECT;
		case WM_LBUTTONDBLCLK:
			return L_DOUBLE_CLICK;
		case WM_MOUSEMOVE:
			return (event.message.wParam & MK_LBUTTON) ? L_CONTINUE_SELECT : L_VIEW;
		default:
			return E_MSWINDOWS;
		}
	}
	return event.type;
}

EVENT_TYPE UI_WINDOW_OBJECT::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_INITIALIZE:
		// Converted once only: a second S_INITIALIZE would otherwise scale pixels as if they were
		// cells.
		if (!converted)
		{
			display->RegionConvert(relative, (woFlags & WOF_MINICELL) != 0);
			converted = 1;
		}
		return event.type;
	case S_CREATE:
		Compute_Region();
		if (!created)
		{
			created = 1;
			// The surface comes before Native_Create, so a widget handed to Set_Widget there lands
			// on the object's own surface.
			Create_Own_Native();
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
	case S_REDISPLAY:
	case S_DRAW:
		Redisplay();
		return event.type;
	case S_REDISPLAY_REGION:
		if (trueRegion.Overlap(event.region))
			Redisplay();
		return event.type;
	case S_DEINITIALIZE:
		// The object keeps its place in the tree and its pixel region, so a later S_CREATE can
		// build the native part again.
		Native_Destroy();
		created = 0;
		return event.type;
	case S_REGISTER_OBJECT:
		RegisterObject((const char *)event.data);
		return event.type;
	case E_MSWINDOWS:
		if (event.message.message == WM_COMMAND)
			return Native_Action(event);
		// Focus messages go through Event again as S_CURRENT and S_NON_CURRENT, so a derived class
		// can handle them there. S_UNKNOWN at the end tells the window above that the message is
		// still free for its own keys.
		if (event.message.message == WM_SETFOCUS)
			return Event(UI_EVENT(S_CURRENT));
		if (event.message.message == WM_KILLFOCUS)
			return Event(UI_EVENT(S_NON_CURRENT));
		if (LogicalEvent(event) == L_HELP)
			return Event(UI_EVENT(L_HELP));
		return S_UNKNOWN;
	case L_HELP:
		if (helpContext && helpSystem)
		{
			helpSystem->DisplayHelp(windowManager, helpContext);
			return L_HELP;
		}
		return S_UNKNOWN;
	default:
		return S_UNKNOWN;
	}
}

// T follows from the value passed, so data must point to exactly that type. With null nothing is
// copied and null is returned.
template <class T> static void *Copy_Out(void *data, const T &value)
{
	if (data)
		*(T *)data = value;
	return data;
}

// Set (1), clear (-1) or answer (0) bits of a flag word through the data pointer.
template <class T> static void *Flag_Request(T &word, int how, void *data)
{
	if (!data)
		return data;
	if (how > 0)
		word |= *(T *)data;
	else if (how < 0)
		word &= ~*(T *)data;
	else
		*(T *)data = word;
	return data;
}

void *UI_WINDOW_OBJECT::Information(INFO_REQUEST request, void *data, int)
{
	switch (request)
	{
	case I_GET_VALUE:
		return Copy_Out(data, value);
	case I_SET_VALUE:
		if (data)
			value = *(EVENT_TYPE *)data;
		return data;
	case I_GET_FLAGS:
		return Flag_Request(woFlags, 0, data);
	case I_SET_FLAGS:
		return Flag_Request(woFlags, 1, data);
	case I_CLEAR_FLAGS:
		return Flag_Request(woFlags, -1, data);
	// Setting or clearing flags changes only the word; this request must follow before the widget
	// of a created object takes them up.
	case I_CHANGED_FLAGS:
		if (created)
			Native_Update();
		return data;
	case I_GET_STATUS:
		return Flag_Request(woStatus, 0, data);
	case I_SET_STATUS:
		return Flag_Request(woStatus, 1, data);
	case I_CLEAR_STATUS:
		return Flag_Request(woStatus, -1, data);
	case I_GET_SCREENID:
		return Copy_Out(data, screenID);
	case I_GET_CLIENT_REGION:
		return Copy_Out(data, trueRegion);
	default:
		return nullptr;
	}
}

EVENT_TYPE UI_WINDOW_OBJECT::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	return 0;
}

int UI_WINDOW_OBJECT::Validate(int)
{
	return 0;
}

// ---------------------------------------------------------------- window

UIW_WINDOW::UIW_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_,
	UI_HELP_CONTEXT helpContext_, UI_WINDOW_OBJECT *minObject_)
	: UI_WINDOW_OBJECT(left, top, width, height, woFlags_, woAdvancedFlags_), minObject(minObject_)
{
	windowID[0] = ID_WINDOW;
	helpContext = helpContext_;
}

UIW_WINDOW::~UIW_WINDOW()
{
	// The manager must let go of the window while it is still whole.
	if (windowManager && windowManager->Is_Shown(this))
		windowManager->Subtract(this);
	// Children and support objects go before the window's own surface, because their widgets may
	// lie in it. Each has its parent cleared before it is deleted, so its destructor does not
	// reach back into this window.
	Destroy();
	while (UI_WINDOW_OBJECT *object = support.First())
	{
		support.Subtract(object);
		object->parent = nullptr;
		delete object;
	}
	UI_WINDOW_OBJECT::Native_Destroy();
	delete[] titleText;
}

// Deletes the children but leaves the window and its support objects. The first child is asked for
// anew each round, so a child whose destructor deletes siblings does not leave the loop with a
// dead pointer.
void UIW_WINDOW::Destroy()
{
	current = nullptr;
	while (UI_WINDOW_OBJECT *object = children.First())
	{
		children.Subtract(object);
		object->parent = nullptr;
		delete object;
	}
}

// Follows the current object down through nested groups to the innermost one. A group without a
// current object stands for itself, and the result is null if the object reached has no widget.
Fl_Widget *UIW_WINDOW::Key_Widget() const
{
	UI_WINDOW_OBJECT *holder = current;
	while (holder && holder->Inherited(ID_GROUP) && ((UIW_WINDOW *)holder)->current)
		holder = ((UIW_WINDOW *)holder)->current;
	return holder ? holder->Native_Widget() : nullptr;
}

// Climbs from the object's parent, so a window does not hold itself, and null is held by none.
int UIW_WINDOW::Holds(const UI_WINDOW_OBJECT *object) const
{
	for (const UI_WINDOW_OBJECT *up = object ? object->parent : nullptr; up; up = up->parent)
		if (up == this)
			return 1;
	return 0;
}

// Searches support objects before children and looks inside each nested window before its next
// sibling, so with a repeated number the first in that order is found.
UI_WINDOW_OBJECT *UIW_WINDOW::Get(NUMBERID numberID_)
{
	for (UI_LIST *list : {&support, &children})
		for (UI_WINDOW_OBJECT *object = list->First(); object; object = object->Next())
		{
			if (object->NumberID() == numberID_)
				return object;
			if (object->Inherited(ID_WINDOW))
				if (UI_WINDOW_OBJECT *found = ((UIW_WINDOW *)object)->Get(numberID_))
					return found;
		}
	return nullptr;
}

UI_WINDOW_OBJECT *UIW_WINDOW::Get(const char *stringID_)
{
	if (!stringID_ || !*stringID_)
		return nullptr;
	for (UI_LIST *list : {&support, &children})
		for (UI_WINDOW_OBJECT *object = list->First(); object; object = object->Next())
		{
			if (std::strcmp(object->StringID(), stringID_) == 0)
				return object;
			if (object->Inherited(ID_WINDOW))
				if (UI_WINDOW_OBJECT *found = ((UIW_WINDOW *)object)->Get(stringID_))
					return found;
		}
	return nullptr;
}

// The window takes ownership and deletes the object in its destructor, unless Subtract hands it
// back. An object that belongs to another window is taken out of that one first.
UI_WINDOW_OBJECT *UIW_WINDOW::Add(UI_WINDOW_OBJECT *object)
{
	if (!object || object == this)
		return object;
	if (object->parent == this)
		return object;
	if (object->parent && object->parent->Inherited(ID_WINDOW))
		((UIW_WINDOW *)object->parent)->Subtract(object);
	object->parent = this;
	if (object->Support_Object())
		support.Add(object);
	else
		children.Add(object);
	// How much is done depends on how far the window has come. Before it is initialised nothing
	// more is needed, as its own events will reach the new object. Once created, a child is shown
	// alone, while a support object calls for a full layout because it may change the client
	// region.
	if (created)
	{
		object->Event(UI_EVENT(S_INITIALIZE));
		if (object->Support_Object())
			Layout();
		else
			Show_Child(object);
	}
	else if (converted)
	{
		// Added while the window is being initialised (its region is in pixels already, its
		// children's too): the new child counts in pixels as well before it is placed.
		object->Event(UI_EVENT(S_INITIALIZE));
	}
	return object;
}

// Hands ownership back to the caller.
UI_WINDOW_OBJECT *UIW_WINDOW::Subtract(UI_WINDOW_OBJECT *object)
{
	if (!object || object->parent != this)
		return object;
	int wasSupport = support.Contains(object);
	// Noted now because S_DEINITIALIZE clears created.
	int wasShown = object->created;
	UI_REGION place = object->placeRegion;
	if (wasShown)
		object->Event(UI_EVENT(S_DEINITIALIZE));
	if (wasSupport)
		support.Subtract(object);
	else
		children.Subtract(object);
	if (current == object)
		current = nullptr;
	object->parent = nullptr;
	// The surface belongs to the window just left and may be gone before the object is used again.
	object->screenID = nullptr;
	if (created && wasShown)
	{
		if (wasSupport)
			Layout();
		else
		{
			// What the object showed goes: paint the window again where it lay.
			UI_EVENT region(S_REDISPLAY_REGION);
			region.region = place;
			Event(region);
		}
	}
	return object;
}

void UIW_WINDOW::Show_Child(UI_WINDOW_OBJECT *object)
{
	// Creation must come first, as Redisplay does nothing for an object that is not created.
	object->Event(UI_EVENT(S_CREATE));
	object->Redisplay();
}

// The object stays in its list, so Show_Child can bring it back.
void UIW_WINDOW::Hide_Child(UI_WINDOW_OBJECT *object)
{
	object->Event(UI_EVENT(S_DEINITIALIZE));
}

void UIW_WINDOW::Broadcast(const UI_EVENT &event)
{
	for (UI_LIST *list : {&support, &children})
		for (UI_WINDOW_OBJECT *object = list->First(); object;)
		{
			// Fetched before the event is handled, because the handler may take the object out of
			// the list or delete it.
			UI_WINDOW_OBJECT *next = object->Next();
			object->Event(event);
			object = next;
		}
}

void UIW_WINDOW::Compute_Region()
{
	if (!parent)
	{
		topLevel = 1;
		UI_WINDOW_OBJECT::Compute_Region();
	}
	else
		UI_WINDOW_OBJECT::Compute_Region();
	// Comes last because it starts from the trueRegion just computed.
	Compute_Client_Region();
}

void UIW_WINDOW::Compute_Client_Region()
{
	// Starts from the full region each time, so repeated calls do not shrink it further.
	// Support_Place gets it by reference, so each support object can cut off its part before the
	// next is placed.
	clientRegion = trueRegion;
	// Borders first, so that bars lie inside them.
	for (int pass = 0; pass < 2; ++pass)
		for (UI_WINDOW_OBJECT *object = support.First(); object; object = object->Next())
		{
			int isBorder = object->Inherited(ID_BORDER);
			if ((pass == 0) == (isBorder != 0))
				object->Support_Place(clientRegion);
		}
}

// Brings everything in a created window into line with its present size: regions, then the
// geometry manager, then the other objects, then painting.
void UIW_WINDOW::Layout()
{
	if (!created)
		return;
	Compute_Region();
	// The geometry manager (a support object) moves the children first.
	for (UI_WINDOW_OBJECT *object = support.First(); object; object = object->Next())
		if (object->Inherited(ID_GEOMETRY_MANAGER))
			object->Event(UI_EVENT(S_CHANGED));
	Compute_Client_Region();
	for (UI_LIST *list : {&support, &children})
		for (UI_WINDOW_OBJECT *object = list->First(); object; object = object->Next())
		{
			// It had its S_CHANGED above and is not run twice.
			if (object->Inherited(ID_GEOMETRY_MANAGER))
				continue;
			// An object that Add has just put into a created window has no native part yet, so it
			// gets S_CREATE instead.
			if (object->created)
				object->Event(UI_EVENT(S_CHANGED));
			else
				object->Event(UI_EVENT(S_CREATE));
		}
	Redisplay();
}

// Objects with their own surface are passed over: their trueRegion starts at 0, 0 on that surface
// and cannot be compared with a position on this one. Children are tried before support objects,
// and borders are not hit.
UI_WINDOW_OBJECT *UIW_WINDOW::Object_At(const UI_POSITION &position)
{
	// The last added lies on top.
	for (UI_WINDOW_OBJECT *object = children.Last(); object; object = object->Previous())
		if (object->created && !object->ownNative && object->trueRegion.Overlap(position))
			return object;
	for (UI_WINDOW_OBJECT *object = support.Last(); object; object = object->Previous())
		if (object->created && !object->ownNative && object->trueRegion.Overlap(position) &&
			!object->Inherited(ID_BORDER))
			return object;
	return nullptr;
}

EVENT_TYPE UIW_WINDOW::Route_To_Target(const UI_EVENT &event, UI_WINDOW_OBJECT *target)
{
	// Hand the event to the child that holds the target; windows pass it further down.
	UI_WINDOW_OBJECT *child = target;
	while (child && child->parent != this)
		child = child->parent;
	if (!child)
		return S_UNKNOWN;
	return child->Event(event);
}

// Only a window without a parent answers. A nested one returns 0, so its S_UNKNOWN travels up
// until the top window gets its turn. 1 means a button was pressed and the key is used up.
int UIW_WINDOW::Dialog_Key(const UI_EVENT &event)
{
	// Return and Esc that nothing in a window took press its OK and its Cancel (or Close),
	// wherever the keys are in it: a radio button, a field, the window itself.
	if (parent || event.message.message != WM_KEYDOWN)
		return 0;
	// A window with a menu bar is the program's own, not a dialog: its keys are its modules'.
	for (UI_WINDOW_OBJECT *object = support.First(); object; object = object->Next())
		if (object->Inherited(ID_PULL_DOWN_MENU))
			return 0;
	UIW_BUTTON *button = nullptr;
	if (event.message.wParam == VK_RETURN)
		button = Kit_Confirm_Button(this);
	else if (event.message.wParam == VK_ESCAPE)
		button = Kit_Find_Leave_Button(this);
	if (!button)
		return 0;
	button->Select();
	return 1;
}

int UIW_WINDOW::Menu_Hot_Key(const UI_EVENT &event)
{
	// Alt and a letter open the menu of the window's bar that has it as hot key.
	int key = (int)event.message.wParam;
	// Letter keys arrive as upper-case codes while the menu is asked in lower case: 'F' becomes
	// 'f'.
	if (key < 'A' || key > 'Z')
		return 0;
	for (UI_WINDOW_OBJECT *object = support.First(); object; object = object->Next())
		if (object->Inherited(ID_PULL_DOWN_MENU) && ((UIW_PULL_DOWN_MENU *)object)->Hot_Key(key - 'A' + 'a'))
			return 1;
	return 0;
}

void UIW_WINDOW::Set_Title_Text(const char *text)
{
	delete[] titleText;
	titleText = nullptr;
	if (text)
	{
		titleText = new char[std::strlen(text) + 1];
		std::strcpy(titleText, text);
	}
	// Without a native window the text is only kept, and Native_Create uses it later.
	if (topLevel && ownNative)
		Native_Set_Title(ownNative, titleText ? titleText : "");
}

const char *UIW_WINDOW::Title_Text() const
{
	return titleText ? titleText : "";
}

void UIW_WINDOW::Native_Create()
{
	// A nested window paints on its parent's surface, or on the one Create_Own_Native made.
	if (parent)
		return;
	int resizable = !(woAdvancedFlags & WOAF_NO_SIZE);
	int popup = (woAdvancedFlags & WOAF_TEMPORARY) != 0;
	ownNative = Native_Create_Window(this, relative, Title_Text(), resizable, popup);
	// Compute_Region does not set screenID for a window without a parent, so it is set here.
	screenID = ownNative;
}

void UIW_WINDOW::Native_Update()
{
	if (parent)
		UI_WINDOW_OBJECT::Native_Update();
}

// Later objects are painted over earlier ones, which agrees with Object_At searching each list
// from its end.
void UIW_WINDOW::Redisplay_Children()
{
	for (UI_LIST *list : {&support, &children})
		for (UI_WINDOW_OBJECT *object = list->First(); object; object = object->Next())
			object->Redisplay();
}

void UIW_WINDOW::Native_Paint()
{
	// Works on a copy: the fill takes its colour from the foreground entry, and the window's own
	// palette must keep its colours.
	UI_PALETTE background = palette;
	background.fillPattern = PTN_SOLID_FILL;
	background.colorForeground = palette.colorBackground;
	display->Rectangle(screenID, trueRegion, &background, 0, 1);
}

EVENT_TYPE UIW_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_INITIALIZE:
		UI_WINDOW_OBJECT::Event(event);
		Broadcast(event);
		return event.type;
	case S_CREATE:
	{
		if (!parent)
			topLevel = 1;
		int first = !created;
		// The first pass gives Create_Own_Native its place and the parent's surface. The second,
		// after creation, takes account of the surface the window now has.
		Compute_Region();
		if (first)
		{
			created = 1;
			Create_Own_Native();
			Native_Create();
			Compute_Region();
		}
		else
			Native_Update();
		// The geometry manager sets the children's regions before the broadcast below makes them
		// place themselves.
		for (UI_WINDOW_OBJECT *object = support.First(); object; object = object->Next())
			if (object->Inherited(ID_GEOMETRY_MANAGER))
				object->Event(UI_EVENT(S_CHANGED));
		Compute_Client_Region();
		Broadcast(event);
		return event.type;
	}
	case S_SIZE:
	case S_CHANGED:
		Layout();
		return event.type;
	case S_REDISPLAY:
		Redisplay();
		return event.type;
	case S_DEINITIALIZE:
		// Children are torn down while the window's surface still exists, because their widgets
		// may lie in it.
		Broadcast(event);
		Native_Destroy();
		created = 0;
		return event.type;
	case S_REDISPLAY_REGION:
		if (!created || !trueRegion.Overlap(event.region))
			return event.type;
		display->VirtualGet(screenID, trueRegion);
		// The background is painted whole, so everything on it is painted again: an object
		// outside the region (the menu bar above a closed tool window) would be left blank.
		Native_Paint();
		for (UI_LIST *list : {&support, &children})
			for (UI_WINDOW_OBJECT *object = list->First(); object; object = object->Next())
				if (object->created)
					object->Redisplay();
		display->VirtualPut(screenID);
		return event.type;
	case S_ADD_OBJECT:
		Add((UI_WINDOW_OBJECT *)event.data);
		return event.type;
	case S_SUBTRACT_OBJECT:
		Subtract((UI_WINDOW_OBJECT *)event.data);
		return event.type;
	case E_MSWINDOWS:
	{
		UI_WINDOW_OBJECT *target = event.Target();
		if (target && target != this && Holds(target))
		{
			if (event.message.message == WM_SETFOCUS)
			{
				// The child holding the focused object becomes the current one.
				UI_WINDOW_OBJECT *child = target;
				while (child->parent != this)
					child = child->parent;
				// Focus in a support object leaves the current child as it was, so the window
				// still knows which child to return to.
				if (!support.Contains(child))
					current = child;
			}
			// The target has the first say over a key. The menu bar and then the OK and Cancel
			// buttons are tried only if it answers S_UNKNOWN.
			EVENT_TYPE ccode = Route_To_Target(event, target);
			if (ccode == S_UNKNOWN && event.message.message == WM_SYSKEYDOWN && Menu_Hot_Key(event))
				return event.type;
			if (ccode == S_UNKNOWN && Dialog_Key(event))
				return event.type;
			return ccode;
		}
		switch (event.message.message)
		{
		case WM_CLOSE:
		{
			// Closing is queued, not done here, so the window is not destroyed while its own
			// handler runs. The target's serial makes the event find nothing if the window has
			// gone by then.
			UI_EVENT close(S_CLOSE);
			close.Set_Target(this);
			eventManager->Put(close);
			return event.type;
		}
		case WM_SIZE:
			if (topLevel && event.message.wParam != SIZE_MINIMIZED)
			{
				// The low 16 bits are the width and the next 16 the height: 0x00C80140 means 320
				// by 200.
				int width = (int)(event.message.lParam & 0xFFFF);
				int height = (int)((event.message.lParam >> 16) & 0xFFFF);
				// Zero sizes and the size already held are skipped, which spares a needless layout
				// and repaint.
				if (width > 0 && height > 0 &&
					(width != relative.right - relative.left + 1 || height != relative.bottom - relative.top + 1))
				{
					relative.right = relative.left + width - 1;
					relative.bottom = relative.top + height - 1;
					Layout();
				}
			}
			return event.type;
		case WM_ACTIVATE:
			return event.type;
		default:
			break;
		}
		// A mouse message that names some other object is not matched by position.
		if (event.InputType() == E_MOUSE && (!target || target == this))
		{
			if (UI_WINDOW_OBJECT *object = Object_At(event.position))
				return object->Event(event);
			return S_UNKNOWN;
		}
		if (event.message.message == WM_SYSKEYDOWN && Menu_Hot_Key(event))
			return event.type;
		if (Dialog_Key(event))
			return event.type;
		if (LogicalEvent(event) == L_HELP)
			return Event(UI_EVENT(L_HELP));
		return S_UNKNOWN;
	}
	case E_MOUSE:
	{
		UI_WINDOW_OBJECT *target = event.Target();
		if (target && target != this && Holds(target))
			return Route_To_Target(event, target);
		if (UI_WINDOW_OBJECT *object = Object_At(event.position))
			return object->Event(event);
		return S_UNKNOWN;
	}
	case L_HELP:
		// The current child is asked first, so the help nearest to the focus wins over the
		// window's own.
		if (current)
		{
			EVENT_TYPE ccode = current->Event(event);
			if (ccode != S_UNKNOWN)
				return ccode;
		}
		return UI_WINDOW_OBJECT::Event(event);
	default:
		// Types of 0 and above go to the current child, and its answer is final. Negative types,
		// or a window without a current child, fall to the base class.
		if (event.type >= 0 && current && current != this)
			return current->Event(event);
		return UI_WINDOW_OBJECT::Event(event);
	}
}

void *UIW_WINDOW::Information(INFO_REQUEST request, void *data, int objectID)
{
	switch (request)
	{
	// The pointer is to the window's own text, not a copy, and holds only until the title is set
	// again or the window is deleted.
	case I_GET_TEXT:
		if (data)
			*(const char **)data = Title_Text();
		return (void *)Title_Text();
	case I_SET_TEXT:
		Set_Title_Text((const char *)data);
		return data;
	// The base class answers with trueRegion; a window gives what its support objects leave of it.
	case I_GET_CLIENT_REGION:
		return Copy_Out(data, clientRegion);
	case I_GET_FIRST:
		return First();
	case I_GET_LAST:
		return Last();
	case I_GET_CURRENT:
		return Current();
	// The number is passed by pointer, whereas the string id below is data itself.
	case I_GET_NUMBERID_OBJECT:
		return data ? Get(*(NUMBERID *)data) : nullptr;
	case I_GET_STRINGID_OBJECT:
		return Get((const char *)data);
	default:
		return UI_WINDOW_OBJECT::Information(request, data, objectID);
	}
}
