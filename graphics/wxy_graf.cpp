/*
 * Shows a graph in a window and prints the same graph through a printer device. Rebuild runs
 * Build_Graph, and Draw paints the object list on whichever device is current. Printing runs
 * through events: PRINT_HIT opens the Print dialog, PRINT_GO prints or asks for a file name, and
 * PRINT_FILE_CHOSEN prints to that file. Print_Window lends the window's own view to the printer
 * for the page and then puts everything back. Building and drawing go through Guarded, which
 * reports a failure and returns to the last world region that worked.
 */
#include "graphics/wxy_graf.h"

#include <exception>
#include <string>

#include "core/gvexcept.h"
#include "core/tracelog.h"
#include "graphics/dev_win.h"
#include "graphics/draw_man.h"
#include "graphics/grobject.h"
#include "graphics/prn_win.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filechoo.h"

namespace {

void Trace_Step(const char *text, int line)
{
	Trace_Log(text, "wxy_graf", line);
}

} // namespace

const char *const XY_GENERIC_WINDOW::NO_DEFAULT_PRINTER =
	"A default printer should be defined before the GV start up procedure !";

GRAPH_ORIGIN &Graph_Client_Origin()
{
	// One origin serves the whole program, so it holds the values of the graph window that last
	// stored its region there.
	static GRAPH_ORIGIN origin;
	return origin;
}

XY_GENERIC_WINDOW::XY_GENERIC_WINDOW(UIW_WINDOW *owner_, OWNER_LINK *holder_, const char *title, int left, int top,
	int width, int height, const UI_PALETTE *background_, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_,
	UI_HELP_CONTEXT helpContext_)
	: UIW_WINDOW(left, top, width, height, woFlags_, woAdvancedFlags_, helpContext_), device(&screen_device),
	  holder(holder_), owner(owner_)
{
	GRAPH_TRACE trace("XY_GENERIC_WINDOW::XY_GENERIC_WINDOW", "wxy_graf", __LINE__);
	*this + new UIW_BORDER;
	if (title && *title)
		*this + new UIW_TITLE(title);
	woStatus |= WOS_OWNERDRAW;
	// The palette is copied, so the caller's may go away after construction.
	if (background_)
		background = std::make_unique<UI_PALETTE>(*background_);
	else
	{
		background = std::make_unique<UI_PALETTE>();
		background->fillPattern = PTN_SOLID_FILL;
		background->colorForeground = WHITE;
		background->colorBackground = WHITE;
	}
	palette.colorBackground = background->colorBackground;
}

XY_GENERIC_WINDOW::~XY_GENERIC_WINDOW()
{
	GRAPH_TRACE trace("XY_GENERIC_WINDOW::~XY_GENERIC_WINDOW", "wxy_graf", __LINE__);
	// A Print dialog still open reads this window's print device: it goes first.
	if (print_window && Alive(print_window, print_window_serial) && windowManager &&
		windowManager->Is_Shown(print_window))
		windowManager->Close(print_window);
	if (file_dialog)
	{
		// Taken out of the window manager before the delete, so that the manager is not left with
		// a pointer to a freed dialog.
		if (windowManager && windowManager->Is_Shown(file_dialog))
			windowManager->Subtract(file_dialog);
		delete file_dialog;
	}
	objects.Clear();
}

// ---------------------------------------------------------------- layout

void XY_GENERIC_WINDOW::Get_Max_Region(int *rectangle)
{
	rectangle[0] = clientRegion.left;
	rectangle[1] = clientRegion.top;
	rectangle[2] = clientRegion.right;
	rectangle[3] = clientRegion.bottom;
	// While a page is printed the device is not the screen, and the shared origin keeps its screen
	// values.
	if (device->Type() == DEVICE_SCREEN)
	{
		Graph_Client_Origin().x = clientRegion.left;
		Graph_Client_Origin().y = clientRegion.top;
	}
}

void XY_GENERIC_WINDOW::Set_World_Region(WORLD_REGION &region)
{
	// The first call replaces the caller's region with the initial one; later calls leave the
	// caller's region as it is.
	if (initial_taken)
		return;
	region = initial_region;
	initial_taken = 1;
}

void XY_GENERIC_WINDOW::Assign_World(const WORLD_REGION &region)
{
	// The limits go in before the view reset, which takes the view window from them, and the scale
	// is computed last from the result.
	device->Set_World_Min(region.x_min, region.y_min);
	device->Set_World_Max(region.x_max, region.y_max);
	device->Reset_View();
	device->Compute_Scale();
}

void XY_GENERIC_WINDOW::Map_Draw_Region(const int *rectangle, const WORLD_REGION &region, int keep_aspect)
{
	device->Set_Device_Region(device_rectangle);
	device->Set_Draw_Region(rectangle);
	device->Set_Keep_Aspect(keep_aspect);
	Assign_World(region);
}

int XY_GENERIC_WINDOW::Guarded(const std::function<void()> &step)
{
	// Kept outside the try block so that the handlers can fill it and the report below can read
	// it.
	std::string message;
	try
	{
		step();
		// Remembers the region of the last step that succeeded, whether it was a build or a
		// drawing.
		built_region = world_region;
		built = 1;
		return 1;
	}
	catch (const GV_EXCEPTION &error)
	{
		error.Report("XY graph");
		message = error.Message();
	}
	catch (const std::exception &error)
	{
		message = error.what();
	}
	// Undoes a region that the step could not handle. Before the first success there is nothing to
	// go back to, and the region stays.
	if (built)
		world_region = built_region;
	if (errorSystem)
		errorSystem->Report_Error(windowManager, 0, message.c_str());
	return 0;
}

void XY_GENERIC_WINDOW::Rebuild()
{
	// The second attempt runs with the region Guarded has just restored. If no step has ever
	// succeeded, it would only repeat the same failure, so it is left out.
	if (!Guarded([this] { Build_Graph(); }) && built)
		Guarded([this] { Build_Graph(); });
}

// ---------------------------------------------------------------- drawing

void XY_GENERIC_WINDOW::Draw()
{
	GRAPH_TRACE trace("XY_GENERIC_WINDOW::Draw", "wxy_graf", __LINE__);
	int clipping = device->Clipping();
	for (GRAPHIC_OBJECT *object = objects.First(); object; object = objects.Next())
	{
		// Set on each drawing because the same objects go to the screen and, during printing, to
		// the printer.
		object->Set_Device(device);
		object->Set_Owner(holder);
		device->Set_Clipping((object->flags & GRAPHIC_CLIPPED) ? 1 : 0);
		object->Draw();
	}
	// Objects switch clipping by their own flag, so the device gets its earlier setting back after
	// the last one.
	device->Set_Clipping(clipping);
}

int XY_GENERIC_WINDOW::Attach_Screen()
{
	if (device == &screen_device)
	{
		Native_Paint();
		screen_device.Set_Screen_ID(screenID);
		screen_device.Set_Clip_Region(draw_rectangle);
	}
	return 1;
}

void XY_GENERIC_WINDOW::Release_Screen()
{
	// The screen ID is good for one paint only, so the device does not hold on to it between
	// paints.
	if (device == &screen_device)
		screen_device.Set_Screen_ID(nullptr);
}

EVENT_TYPE XY_GENERIC_WINDOW::DrawItem(const UI_EVENT &, EVENT_TYPE ccode)
{
	if (!Attach_Screen())
		return 0;
	// For S_NON_CURRENT nothing is drawn, yet the screen is still attached and released as a pair.
	if (ccode != S_NON_CURRENT)
		Guarded([this] { Draw(); });
	Release_Screen();
	return 1;
}

// ---------------------------------------------------------------- printing

DEVICE *XY_GENERIC_WINDOW::Printer_Of(DLLIST<DEVICE> *devices)
{
	// A Windows printer already in the owner's list is reused, so repeated requests do not add
	// another.
	if (devices)
		for (DEVICE *listed = devices->First(); listed; listed = devices->Next())
			if (listed->Type() == DEVICE_WINDOWS_PRINTER)
				return listed;
	// The list outlives this window: a new printer maps with the owner's view, and
	// without the owner's list and view none is made.
	DEVICE *screen = Ask(owner, RET_SCREEN_DEVICE);
	if (!devices || !screen)
		return nullptr;
	DEVICE *printer = new PRINTER_DEVICE(screen->W_View());
	devices->Add(printer);
	return printer;
}

void XY_GENERIC_WINDOW::Print_Requested()
{
	Trace_Step("WXY_GRAF !  case PRINT_HIT ! [1]", __LINE__);
	DLLIST<DEVICE> *devices =
		Ask(owner, RET_DEVICE_LIST);
	DEVICE **current = Ask(owner, RET_CURRENT_DEVICE);
	Trace_Step("WXY_GRAF !  case PRINT_HIT ! [2]", __LINE__);
	// This is a copy of the owner's pointer, so choosing another printer below does not change the
	// owner's current device.
	print_device = current ? *current : nullptr;
	// A graph is never printed into a DXF file; the owner's current device stays as it is.
	if (!print_device || print_device->Type() == DEVICE_DXF)
		print_device = Printer_Of(devices);
	Trace_Step("WXY_GRAF !  case PRINT_HIT ! [3]", __LINE__);
	if (!print_device || !windowManager)
		return;
	if (print_device->Type() == DEVICE_WINDOWS_PRINTER && !Printer_Device_Can_Print(print_device))
	{
		Trace_Step("WXY_GRAF !  case PRINT_HIT ! [4]", __LINE__);
		windowManager->Add(new WARNING_WINDOW(5, 5, NO_DEFAULT_PRINTER));
		return;
	}
	Trace_Step("WXY_GRAF !  case PRINT_HIT ! [5]", __LINE__);
	// One Print dialog at a time: asked again, the open one comes to the front.
	if (print_window && Alive(print_window, print_window_serial) && windowManager->Is_Shown(print_window))
	{
		windowManager->Add(print_window);
		return;
	}
	print_window = new PRINT_WINDOW(devices, &print_device, &view, 0, this);
	// The dialog can be closed without this window knowing. The serial is kept beside the pointer
	// so that Alive can check both before the pointer is used again.
	print_window_serial = print_window->Serial();
	windowManager->Add(print_window);
	Trace_Step("WXY_GRAF !  case PRINT_HIT ! [6]", __LINE__);
}

void XY_GENERIC_WINDOW::Print_Confirmed()
{
	if (!print_device)
		return;
	// Printing to a file stops here with the file dialog open; it goes on when that dialog sends
	// PRINT_FILE_CHOSEN.
	if (!print_device->Prints_To_File())
	{
		Print_Window(nullptr);
		return;
	}
	if (!file_dialog)
		file_dialog = new FILE_CHOOSER_DIALOG(this);
	file_dialog->replyEvent = PRINT_FILE_CHOSEN;
	file_dialog->Set_Cancel_Event(-7);
	file_dialog->Restore_Directory();
	// The dialog is made once and used again, so the type left from an earlier device has to go
	// before the current one is added.
	file_dialog->Clear_Types();
	if (const char *type = Print_File_Type(print_device))
	{
		file_dialog->Add_Type(type);
		file_dialog->Select_Type(type);
	}
	file_dialog->Set_Title("Print to File");
	if (windowManager)
		windowManager->Add(file_dialog);
}

void XY_GENERIC_WINDOW::Print_Window(const char *file)
{
	GRAPH_TRACE trace("XY_GENERIC_WINDOW::Print_Window", "wxy_graf", __LINE__);
	if (!print_device)
		return;
	EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
	// From here Map_Draw_Region and Draw work on the printer, until device is set back to the
	// screen below.
	device = print_device;
	// The graph's own mapping and the printer's view come back after the page.
	WORLD_VIEW *printer_view = print_device->W_View();
	// A full copy is needed because the printer draws through this window's view, and the mapping
	// and the y factor below both change it.
	WORLD_VIEW screen_view = view;
	print_device->Set_World_View(&view);
	Map_Draw_Region(draw_rectangle, world_region, 1);
	UI_WINDOW_OBJECT *drawing = Ask(owner, RET_DRAWING_MANAGER);
	if (file)
		print_device->Set_Output_File(file);
	print_device->Begin_Draw(drawing ? drawing : this);
	print_device->Set_Clipping(0);
	// With the aspect kept, the world region fills the draw rectangle on the page.
	double width = draw_rectangle[2] - draw_rectangle[0];
	double height = draw_rectangle[3] - draw_rectangle[1];
	double range_x = world_region.x_max - world_region.x_min;
	double range_y = world_region.y_max - world_region.y_min;
	// Example: a range of 100 by 50 in a 200 by 200 rectangle gives (100 / 50) * (200 / 200) = 2,
	// which stretches y until both axes fill the rectangle. The test keeps the two divisors from
	// being zero.
	if (width != 0.0 && range_y != 0.0)
		print_device->Set_Y_Factor((range_x / range_y) * (height / width));
	// Guarded catches a failed drawing here, so the job is still ended and the views below are
	// still restored.
	Guarded([this] { Draw(); });
	print_device->End_Draw();
	// A job that did not get to its printer or file is reported, not passed over.
	print_device->Flush();
	view = screen_view;
	// The printer gets its own view back, so it no longer points into this window, which it may
	// outlive.
	print_device->Set_World_View(printer_view);
	device = &screen_device;
	// The view has its screen values again, so the screen's scale is worked out from them before
	// the repaint.
	screen_device.Compute_Scale();
	MOUSE_PREVIOUS_STATE(eventManager, pointer);
	Event(UI_EVENT(S_REDISPLAY));
}

// ---------------------------------------------------------------- events

EVENT_TYPE XY_GENERIC_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_CREATE:
	{
		// Asked before the base class handles the event, which may change the answer. The graph is
		// built on the first creation only; later ones keep it.
		int first = !Is_Shown();
		EVENT_TYPE ccode = UIW_WINDOW::Event(event);
		if (first)
			Rebuild();
		return ccode;
	}
	case PRINT_HIT:
		Print_Requested();
		return event.type;
	case PRINT_GO:
		Print_Confirmed();
		return event.type;
	case PRINT_FILE_CHOSEN:
		// The name may be a temporary string, but it lasts until Print_Window returns, so passing
		// its characters is enough.
		if (file_dialog && print_device)
			Print_Window(file_dialog->File_Name().c_str());
		return event.type;
	case REDRAW_GRAPH:
		// The objects are rebuilt before the repaint, which would otherwise show the old graph.
		Rebuild();
		Redisplay();
		return event.type;
	default:
		return UIW_WINDOW::Event(event);
	}
}
