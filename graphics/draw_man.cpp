/*
 * Keeps the map's named layers and paints them on the current device. REDRAW_VIEW makes DrawItem
 * draw the layers anew, while other repaints copy the off-screen bitmap if there is one; S_CHANGED
 * and S_REDISPLAY drop that bitmap and so force a full draw. During a screen draw, screenID and
 * the display's hDC are swapped for off-screen ones and put back at the end. Progress updates must
 * run between End_Screen and Begin_Screen, which give up screen access and take it again. List
 * searches share one cursor, so a lookup by name disturbs a walk in progress.
 */
#include "graphics/draw_man.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/workstep.h"
#include "graphics/bmp_layr.h"
#include "graphics/device.h"
#include "kit/ui_hlp.h"
#include "platform/gdi.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbar.h"

static const char module_name[] = "draw_man";

DRAWING_MANAGER *DRAWING_MANAGER::current = nullptr;

// What the off-screen context held before the off-screen bitmap went in; it goes back
// before the context is deleted.
static GDI_BITMAP *saved_object = nullptr;

int Int_Max(int a, int b)
{
	return a > b ? a : b;
}

// The overlay groups of Show_Overlay_Group, by name.
static const char *const transport_overlays[] = {"Concentration Overlay", "Constant Conc. Overlay",
	"Point Source Overlay", "Recharge Conc. Flux Overlay", "Evapotr. Conc. Flux Overlay"};
static const char *const flow_overlays[] = {"River Overlay", "Wall/HFB Overlay", "Evapotranspiration Overlay",
	"Drawdown Overlay", "General Head Overlay", "Constant Head Overlay", "Recharge Overlay", "Drain Overlay"};

static void Report(const char *format, int line)
{
	if (UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->ReportError(UI_WINDOW_OBJECT::windowManager, 0, format, line);
}

static void Trace_Layer(const char *format, const char *name, int line)
{
	if (!gv_trace_flag)
		return;
	Trace_Log(Gv_Format(format, name).c_str(), module_name, line);
}

// ---- layer list

void LAYER_LIST::Add_First(DRAWING_LAYER *layer, int owner)
{
	LINK<DRAWING_LAYER> *link = new LINK<DRAWING_LAYER>(layer, owner);
	if (!head)
	{
		Append_Link(link);
		return;
	}
	link->prev = nullptr;
	link->next = head;
	head->prev = link;
	head = link;
	++count;
	// The cursor keeps its link; its position moved one on.
	if (cursor)
		++position;
}

void LAYER_LIST::Add_Last(DRAWING_LAYER *layer, int owner)
{
	Append_Link(new LINK<DRAWING_LAYER>(layer, owner));
}

int LAYER_LIST::Owns(const DRAWING_LAYER *layer) const
{
	// Walks the links directly and so leaves the cursor alone, unlike Seek. The answer 0 can also
	// mean that the layer is not in the list.
	for (LINK_BASE *link = head; link; link = link->next)
		if (static_cast<LINK<DRAWING_LAYER> *>(link)->item == layer)
			return static_cast<LINK<DRAWING_LAYER> *>(link)->owns;
	return 0;
}

int LAYER_LIST::Seek(const DRAWING_LAYER *layer)
{
	// Compares addresses only and reads nothing from the layer sought, so DrawItem can ask about a
	// layer that may have been deleted meanwhile.
	for (DRAWING_LAYER *item = First(); item; item = Next())
		if (item == layer)
			return 1;
	return 0;
}

void LAYER_LIST::Sort_By(DL_COMPARE compare_fn)
{
	// The sort exchanges the items of the links; whether a layer is owned must go with
	// the layer, not stay with the link, or the wrong layer would be deleted.
	std::vector<std::pair<DRAWING_LAYER *, int>> owned;
	for (LINK_BASE *link = head; link; link = link->next)
	{
		auto *l = static_cast<LINK<DRAWING_LAYER> *>(link);
		owned.push_back({l->item, l->owns});
	}
	Set_Compare(compare_fn);
	Sort();
	Set_Compare(nullptr);
	for (LINK_BASE *link = head; link; link = link->next)
	{
		auto *l = static_cast<LINK<DRAWING_LAYER> *>(link);
		for (auto &entry : owned)
			if (entry.first == l->item)
			{
				l->owns = entry.second;
				break;
			}
	}
}

static int Compare_Layer_Type(const void *a, const void *b)
{
	int x = static_cast<const DRAWING_LAYER *>(a)->Layer_Type();
	int y = static_cast<const DRAWING_LAYER *>(b)->Layer_Type();
	return x > y ? 1 : (x < y ? -1 : 0);
}

static int Compare_Layer_Order(const void *a, const void *b)
{
	int x = static_cast<const DRAWING_LAYER *>(a)->order;
	int y = static_cast<const DRAWING_LAYER *>(b)->order;
	return x > y ? 1 : (x < y ? -1 : 0);
}

// ---- construction

DRAWING_MANAGER::DRAWING_MANAGER()
	: UIW_WINDOW(16, 20, 40, 40, WOF_MINICELL, WOAF_NON_CURRENT | WOAF_NO_MOVE)
{
	woStatus |= WOS_OWNERDRAW | WOS_REDISPLAY;
	StringID("DRAWING_MANAGER");
	current = this;
	// The former receiver is remembered before this one replaces it. The destructor puts it back
	// only if this manager is still installed, so a later one is not pushed out.
	previous_progress = Current_Draw_Progress();
	Set_Draw_Progress(this);
}

DRAWING_MANAGER::~DRAWING_MANAGER()
{
	if (Current_Draw_Progress() == this)
		Set_Draw_Progress(previous_progress);
	Drop_Offscreen();
	layers.Clear();
	if (current == this)
		current = nullptr;
}

void DRAWING_MANAGER::Drop_Offscreen()
{
	// The order matters: GDI does not delete a bitmap that is still selected into a context, so
	// the former object goes back in first, then the context goes, then the bitmap. With nothing
	// allocated the call has no effect.
	if (offscreen_dc)
	{
		offscreen_dc->Select_Bitmap(saved_object);
		saved_object = nullptr;
		delete offscreen_dc;
		offscreen_dc = nullptr;
	}
	delete offscreen_bitmap;
	offscreen_bitmap = nullptr;
}

// ---- layers

int DRAWING_MANAGER::Accept(DRAWING_LAYER *layer)
{
	// A layer without a name could never be found again; it is refused like a duplicate.
	if (!layer || !layer->Layer_Name()[0] || Is_Present(layer->Layer_Name()))
		return 0;
	return 1;
}

void DRAWING_MANAGER::Prepare(DRAWING_LAYER *layer, DEVICE *device)
{
	// Add calls this with the screen device, and DrawItem again with the current one, which may be
	// a printer. The layer gets the address of section, so a later Set_View_Range reaches it
	// without another call.
	layer->Set_Show_By(show_by);
	layer->Set_Device(device);
	layer->Set_Section(section);
}

int DRAWING_MANAGER::Add(DRAWING_LAYER *layer, int owner)
{
	if (!Accept(layer))
		return 0;
	if (layer->Layer_Type() == LAYER_TYPE_ALWAYS)
		layers.Add_First(layer, owner);
	else
		layers.Add_Last(layer, owner);
	try
	{
		Prepare(layer, screen_device);
		Sort_Layers();
	}
	catch (...)
	{
		// Not added after all (memory ran out): the caller still has the layer, and the list
		// never keeps one its caller goes on to delete, or whose data it takes down.
		if (layers.Seek(layer))
			layers.Take_Current();
		throw;
	}
	return 1;
}

int DRAWING_MANAGER::Add_Bitmap(DRAWING_LAYER *layer)
{
	Trace_Log("DRAWING_MANAGER::Add_Bitmap", module_name, __LINE__);
	// Accept comes first because it rejects a null layer before the type is read. After a 0 the
	// layer still belongs to the caller.
	if (!Accept(layer) || layer->Layer_Type() != LAYER_TYPE_BITMAP)
		return 0;
	layers.Add_Last(layer, 1);
	if (BITMAP_LAYER *bitmap = dynamic_cast<BITMAP_LAYER *>(layer))
		bitmap->Set_Drawing_Manager(this);
	Prepare(layer, screen_device);
	Sort_Layers();
	return 1;
}

int DRAWING_MANAGER::Is_Present(const char *name)
{
	// The search moves the list's cursor, so this must not be called inside a First/Next walk over
	// the same list.
	return Get_Layer(name) != nullptr;
}

DRAWING_LAYER *DRAWING_MANAGER::Get_Layer(const char *name)
{
	if (!name)
		return nullptr;
	for (DRAWING_LAYER *layer = layers.First(); layer; layer = layers.Next())
		if (std::strcmp(layer->Layer_Name(), name) == 0)
			return layer;
	return nullptr;
}

void DRAWING_MANAGER::Sort_Layers()
{
	layers.Sort_By(order_flag ? Compare_Layer_Order : Compare_Layer_Type);
}

void DRAWING_MANAGER::Show_Layers(int flag, int max_type)
{
	for (DRAWING_LAYER *layer = layers.First(); layer; layer = layers.Next())
	{
		int type = layer->Layer_Type();
		// With max_type 60 this switches types 2, 4 to 49 and 51 to 60; type 1 is left as it is.
		if (type >= 2 && type <= max_type && type != LAYER_TYPE_BITMAP && type != LAYER_TYPE_FIXED)
			layer->Set_Visible(flag);
	}
}

void DRAWING_MANAGER::Show_Overlay_Group(int flag, int group)
{
	const char *const *names;
	size_t count;
	if (group == 0)
	{
		names = transport_overlays;
		count = sizeof transport_overlays / sizeof *transport_overlays;
	}
	else if (group == 1)
	{
		names = flow_overlays;
		count = sizeof flow_overlays / sizeof *flow_overlays;
	}
	else
		return;
	// The names must equal Layer_Name exactly, as Get_Layer uses strcmp; a group member not in the
	// list is skipped.
	for (size_t i = 0; i < count; ++i)
		if (DRAWING_LAYER *layer = Get_Layer(names[i]))
			layer->Set_Visible(flag);
}

// ---- view and devices

void DRAWING_MANAGER::Set_View_Range(float low, float high)
{
	section[0] = low;
	section[1] = high;
}

void DRAWING_MANAGER::Set_Device(DEVICE *device)
{
	current_device = device;
	// Another kind of device, or none, leaves screen_device as it was. The two pointers then
	// differ, which turns DM_BEGIN_SCREEN and DM_END_SCREEN into no-ops, so printing takes no
	// screen access.
	if (device && device->Type() == DEVICE_SCREEN)
		screen_device = device;
}

void DRAWING_MANAGER::Begin_Screen()
{
	Event(UI_EVENT(DM_BEGIN_SCREEN));
}

void DRAWING_MANAGER::End_Screen()
{
	Event(UI_EVENT(DM_END_SCREEN));
}

// Layer drawing routines report their progress through these while the manager lives.
void DRAWING_MANAGER::Start(int count)
{
	End_Screen();
	Progress2_Reset(count);
	Begin_Screen();
}

void DRAWING_MANAGER::Step(int steps)
{
	// A long layer keeps the windows painted (it draws into its own bitmap meanwhile).
	Gv_Work_Step();
	// When Progress2_Set answers 0 the bar is not redrawn and screen access is kept, which spares
	// a release and retake on that step.
	if (!Progress2_Set(steps))
		return;
	End_Screen();
	Progress2_Redraw();
	Begin_Screen();
}

// ---- kit

void *DRAWING_MANAGER::Information(INFO_REQUEST request, void *data, int objectID)
{
	switch (request)
	{
	case RET_MODEL_DOMAIN:
		return parent ? parent->Information(request, data, objectID) : nullptr;
	case DM_SCREEN_ID_ADDRESS:
		return &screenID;
	case DM_PALETTE:
		return &palette;
	case DM_LAYER_LIST:
		return &layers;
	default:
		return UIW_WINDOW::Information(request, data, objectID);
	}
}

EVENT_TYPE DRAWING_MANAGER::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = LogicalEvent(event);
	UI_DISPLAY *kit_display = display;
	switch (ccode)
	{
	case DM_BEGIN_SCREEN:
		// Access is taken only when it will be given up again (the end asks the same).
		if (current_device && current_device == screen_device && kit_display)
		{
			// Set on each retake, so that a layer interrupted by a progress update goes on drawing
			// into the bitmap.
			kit_display->hDC = offscreen_dc;
			const int *region = screen_device->Device_Region();
			kit_display->VirtualGet(screenID, region[0], region[1], region[2], region[3]);
		}
		return ccode;
	case DM_END_SCREEN:
		if (current_device && current_device == screen_device && kit_display)
			kit_display->VirtualPut(screenID);
		return ccode;
	case L_VIEW:
		if (map_active && trueRegion.Overlap(event.position))
		{
			MOUSE_VIEW(eventManager);
			return ccode;
		}
		return UIW_WINDOW::Event(event);
	case REDRAW_VIEW:
		DrawItem(event, ccode);
		return ccode;
	case S_CHANGED:
	case S_REDISPLAY:
		// Without the bitmap the next DrawItem cannot take its copy path and show outdated
		// content.
		Drop_Offscreen();
		return UIW_WINDOW::Event(event);
	case S_DEINITIALIZE:
		// The window's native parts go: nothing may be copied to them any more.
		Drop_Offscreen();
		saved_screen_id = nullptr;
		return UIW_WINDOW::Event(event);
	case S_CREATE:
		ccode = UIW_WINDOW::Event(event);
		RegisterObject("STATIC");
		return ccode;
	default:
		return UIW_WINDOW::Event(event);
	}
}

void DRAWING_MANAGER::Copy_To_Window(SCREEN_ID id)
{
	// offscreen_dc stands for the bitmap too: DrawItem creates both together and Drop_Offscreen
	// removes both.
	if (!display || !id || !offscreen_dc)
		return;
	GDI_DC *dc = display->GetDC(id);
	if (dc)
		Gdi_Bit_Blt(dc, 0, 0, offscreen_bitmap->Width(), offscreen_bitmap->Height(), offscreen_dc, 0, 0);
	display->ReleaseDC(id, dc);
}

EVENT_TYPE DRAWING_MANAGER::DrawItem(const UI_EVENT &event, EVENT_TYPE)
{
	if (!display)
		return 1;
	UI_REGION region = trueRegion;

	// A repaint without a change of content only copies the bitmap.
	if (event.type != REDRAW_VIEW && offscreen_bitmap)
	{
		display->Invalidate(screenID);
		display->VirtualGet(screenID, region);
		Copy_To_Window(screenID);
		woStatus &= ~WOS_REDISPLAY;
		display->VirtualPut(screenID);
		return 1;
	}

	UI_PALETTE background = palette;
	background.fillPattern = PTN_SOLID_FILL;
	background.colorForeground = LIGHTBLUE;
	background.colorBackground = LIGHTBLUE;

	DEVICE *device = current_device;
	// With no device there is nothing to draw layers on, so the window only gets its background.
	if (!device)
	{
		display->Rectangle(screenID, region, &background, 0, 1);
		woStatus &= ~WOS_REDISPLAY;
		return 1;
	}

	Status_Progress_Mode();
	// The first bar counts layers, the second runs to 100 within one layer and is reset for each.
	Progress_Reset(layers.Count());
	Progress2_Reset(100);

	// The draw region leaves wider margins at the left and bottom. A window region of 0, 0, 399,
	// 299 gives the device region 1, 1, 398, 298 and the draw region 16, 4, 395, 283, while
	// clipping keeps the whole window.
	device->Set_Device_Region(region.left + 1, region.top + 1, region.right - 1, region.bottom - 1);
	device->Set_Draw_Region(region.left + 16, region.top + 4, region.right - 4, region.bottom - 16);
	device->Set_Clip_Region(region.left, region.top, region.right, region.bottom);

	int on_screen = device->Type() == DEVICE_SCREEN;
	if (on_screen)
	{
		// The window's own id is kept for Copy_To_Window, which needs it to show each finished
		// layer while screenID names the off-screen target.
		saved_screen_id = screenID;
		screenID = offscreen_screen_id;
		if (!saved_screen_id)
			Report("Draw Manager: invalid screen ID line:%i", __LINE__);
		// The old bitmap must go before saved_object is overwritten below, since that holds what
		// its context gets back. The new one takes the window's present size.
		Drop_Offscreen();
		offscreen_dc = new GDI_DC;
		offscreen_bitmap = new GDI_BITMAP(region.Width(), region.Height());
		saved_object = offscreen_dc->Select_Bitmap(offscreen_bitmap);
		saved_display_dc = display->hDC;
		display->hDC = offscreen_dc;
	}

	// Called once the off-screen context and bitmap exist, since the device can ask this manager
	// for them.
	device->Begin_Draw(this);
	device->Set_Clipping(1);

	if (on_screen)
	{
		display->Rectangle(screenID, region, &background, 0, 1);
		UI_REGION frame = region;
		++frame.left;
		++frame.top;
		// An inactive map gets its frame in the background colour, so the frame does not show.
		const UI_PALETTE *edge = &background;
		UI_PALETTE black;
		black.colorForeground = BLACK;
		black.colorBackground = BLACK;
		if (map_active)
			edge = &black;
		display->Rectangle(screenID, frame, edge, 1, 0, 0, &region);
	}

	// The backdrop first, then the shaded areas, then the other layers in their order: an
	// opaque layer drawn later would hide what lies under it.
	auto tier = [](const DRAWING_LAYER *layer) { return layer->Is_Backdrop() ? 0 : layer->Covers_Area() ? 1 : 2; };
	// The order is copied out first because drawing a layer may move the list's cursor or change
	// the list. Each pass keeps the list order within its tier: an overlay, a shaded layer and a
	// backdrop, listed so, are drawn in reverse.
	std::vector<DRAWING_LAYER *> order;
	for (int pass = 0; pass <= 2; ++pass)
		for (DRAWING_LAYER *layer = layers.First(); layer; layer = layers.Next())
			if (tier(layer) == pass)
				order.push_back(layer);
	for (DRAWING_LAYER *layer : order)
	{
		// A layer drawn before may have taken another out of the list.
		if (!layers.Seek(layer))
			continue;
		End_Screen();
		if (Progress_Set(1))
			Progress_Redraw();
		Progress2_Reset(100);
		Begin_Screen();
		// Tested after Begin_Screen, so that access is held again when the loop ends. An abort
		// still runs End_Draw, Flush and the restoring steps below.
		if (device->Aborted())
			break;
		// A layer of type LAYER_TYPE_ALWAYS is drawn even when switched off.
		if (!layer->Visible() && layer->Layer_Type() != LAYER_TYPE_ALWAYS)
			continue;
		Prepare(layer, device);
		EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
		Trace_Layer("Draw %s", layer->Layer_Name(), __LINE__);
		// A long layer may call Step, which lets other window work run, and an event handled there
		// can drop the bitmap or clear the saved id. That is why both are tested again after the
		// drawing.
		layer->Draw_Layer(1);
		Trace_Layer("Draw %s done!", layer->Layer_Name(), __LINE__);
		if (!saved_screen_id)
			Report("Draw Manager: invalid screen ID line:%i", __LINE__);
		else if (!offscreen_dc)
			Report("Draw Manager: invalid _offscreen_bitmap_dc line:%i", __LINE__);
		if (!offscreen_bitmap)
			Report("Draw Manager: invalid _offscreen_bitmap line:%i", __LINE__);
		else
			Copy_To_Window(saved_screen_id);
		MOUSE_PREVIOUS_STATE(eventManager, pointer);
	}

	device->End_Draw();
	device->Flush();

	if (on_screen)
	{
		// Undoes the swap made before drawing; otherwise later kit output would still go to the
		// off-screen context.
		screenID = saved_screen_id;
		display->hDC = saved_display_dc;
	}
	Status_Help_Mode();
	woStatus &= ~WOS_REDISPLAY;
	return 1;
}
