// The map view: one kit window that owns the ordered display layers and draws every
// visible one, in list order, on the current output device. On the screen it draws into
// an off-screen bitmap that is copied to the window after each layer and whenever the
// window needs repainting without a change of content.
#pragma once

#include "core/dllist.h"
#include "graphics/drawlayr.h"
#include "graphics/drawprog.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

class DEVICE;
class GDI_BITMAP;
class GDI_DC;

// Events and requests of the drawing manager.
const EVENT_TYPE DM_BEGIN_SCREEN = 31688;  // take screen access again after a progress update
const EVENT_TYPE DM_END_SCREEN = 31689;    // give screen access up for a progress update
inline constexpr REQUEST<SCREEN_ID> DM_SCREEN_ID_ADDRESS{10008};
inline constexpr REQUEST<UI_PALETTE> DM_PALETTE{10009};
inline constexpr REQUEST<DLLIST<DRAWING_LAYER>> DM_LAYER_LIST{10111};

// The layer list: a list whose links each say whether they own their layer.
class LAYER_LIST : public DLLIST<DRAWING_LAYER>
{
public:
	LAYER_LIST() { owns = 0; }
	void Add_First(DRAWING_LAYER *layer, int owner);
	void Add_Last(DRAWING_LAYER *layer, int owner);
	// Whether the link holding the layer owns it.
	int Owns(const DRAWING_LAYER *layer) const;
	// Puts the cursor on the layer; 0 when it is not in the list.
	int Seek(const DRAWING_LAYER *layer);
	// Sorts with a compare function; each layer keeps its owning link flag.
	void Sort_By(DL_COMPARE compare);
};

class DRAWING_MANAGER : public UIW_WINDOW, private DRAW_PROGRESS
{
public:
	DRAWING_MANAGER();
	~DRAWING_MANAGER() override;

	// The one drawing manager of the program (the last constructed), or none.
	static DRAWING_MANAGER *Current() { return current; }

	// 0 for no layer, an unnamed layer or a name already present; else the layer goes in
	// (type 1 first, others last), gets the view, the screen device and the slice range,
	// the list is sorted and the answer is 1. With owner 1 the manager deletes the layer.
	int Add(DRAWING_LAYER *layer, int owner = 0);
	// Site bitmaps (type 3) only, always owned; 0 when the layer is refused.
	int Add_Bitmap(DRAWING_LAYER *layer);
	// Exact, case-sensitive names. Get_Layer leaves the list's cursor on the layer found.
	int Is_Present(const char *name);
	DRAWING_LAYER *Get_Layer(const char *name);
	// By type, or by the layers' order fields while the user's order is in force.
	void Sort_Layers();
	// Switches every layer of type 2 up to max_type on or off, except types 3 and 50.
	void Show_Layers(int flag, int max_type);
	// Group 0: the transport overlays; group 1: flow boundary and result overlays.
	void Show_Overlay_Group(int flag, int group);
	LAYER_LIST *Layers() { return &layers; }

	void Set_Show_By(unsigned char view) { show_by = view; }
	unsigned char Show_By() const { return show_by; }
	// The extent of the current slice across the view; every layer points at it.
	void Set_View_Range(float low, float high);
	const float *View_Range() const { return section; }
	// The current device; a device of type 1 also becomes the screen device.
	void Set_Device(DEVICE *device);
	DEVICE *Screen_Device() const { return screen_device; }
	DEVICE *Current_Device() const { return current_device; }
	void Set_Map_Active(int flag) { map_active = flag; }
	int Map_Active() const { return map_active; }

	// What the screen device needs while it draws off screen.
	GDI_DC *Offscreen_DC() const { return offscreen_dc; }
	GDI_BITMAP *Offscreen_Bitmap() const { return offscreen_bitmap; }
	SCREEN_ID Saved_Screen_ID() const { return saved_screen_id; }
	void Set_Saved_Screen_ID(SCREEN_ID id) { saved_screen_id = id; }
	GDI_DC *Saved_Display_DC() const { return saved_display_dc; }
	void Set_Saved_Display_DC(GDI_DC *dc) { saved_display_dc = dc; }

	void Begin_Screen();
	void End_Screen();

	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	// A full redraw for event 10004 (and when no off-screen bitmap exists), else a copy
	// of the off-screen bitmap. Answers 1.
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "DRAWING_MANAGER"; }

	// While set, Sort_Layers orders by the layers' order fields (the user's order).
	int order_flag = 0;

private:
	void Start(int count) override;
	void Step(int steps) override;
	void Drop_Offscreen();
	void Copy_To_Window(SCREEN_ID id);
	int Accept(DRAWING_LAYER *layer);
	void Prepare(DRAWING_LAYER *layer, DEVICE *device);

	GDI_DC *saved_display_dc = nullptr;
	GDI_DC *offscreen_dc = nullptr;
	SCREEN_ID saved_screen_id = nullptr;
	SCREEN_ID offscreen_screen_id = nullptr;
	GDI_BITMAP *offscreen_bitmap = nullptr;
	DEVICE *screen_device = nullptr;
	DEVICE *current_device = nullptr;
	float section[2] = {0.0f, 0.0f};
	LAYER_LIST layers;
	unsigned char show_by = 0;
	int map_active = 0;
	DRAW_PROGRESS *previous_progress = nullptr;

	static DRAWING_MANAGER *current;
};

// The larger of two ints.
int Int_Max(int a, int b);
