// XY_GENERIC_WINDOW: the base of every XY graph window. It has its own world view and
// screen device, an owned list of graphic objects (axes, series markers, texts, lines)
// drawn in list order, and prints the graph on the printer the user picks. The derived
// graphs fill the list, lay the graph out and map its world region.
//
// A rounding or file error that a derived graph's layout throws never ends the program:
// the window shows it in the kit's error box and takes back the last region that built.
#pragma once

#include <functional>
#include <memory>

#include "core/dllist.h"
#include "graphics/axis.h"
#include "graphics/scrndev.h"
#include "graphics/worldvw.h"
#include "kit/ui_win.h"

class FILE_CHOOSER_DIALOG;
class GRAPHIC_OBJECT;
class OWNER_LINK;

// The client origin of the last graph window that measured itself on the screen
// (Get_Max_Region): the graphs add it to the positions of their text fields.
struct GRAPH_ORIGIN
{
	int x = 0;
	int y = 0;
};
GRAPH_ORIGIN &Graph_Client_Origin();

class XY_GENERIC_WINDOW : public UIW_WINDOW
{
public:
	enum
	{
		PRINT_HIT = 10253,     // print requested
		PRINT_GO = 10251,      // the Print dialog confirmed
		PRINT_FILE_CHOSEN = 10254,
		REDRAW_GRAPH = 10004   // the region changed (the axes dialogs): lay out again
	};
	static const char *const NO_DEFAULT_PRINTER;

	// `owner` is the main window, asked for its devices and drawing manager; `holder` is
	// handed to every object before it draws. Without a palette the graph is white.
	XY_GENERIC_WINDOW(UIW_WINDOW *owner, OWNER_LINK *holder, const char *title, int left, int top, int width,
		int height, const UI_PALETTE *background = nullptr, WOF_FLAGS woFlags = WOF_NO_FLAGS,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	~XY_GENERIC_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "XY_GENERIC_WINDOW"; }

	// What a derived graph supplies: its draw and device rectangles, its axes and objects,
	// the whole layout (called by the base once the window is created, and again when the
	// region changed), and the mapping of its world region.
	virtual void Set_Draw_Rectangle() = 0;
	virtual void Set_Device_Rectangle() = 0;
	virtual void Make_Axes() = 0;
	virtual void Make_Objects() = 0;
	virtual void Build_Graph() = 0;
	virtual void Map_World() = 0;

	// Begin and end of a drawing on the screen: the kit paints the window, the screen
	// device draws on it. 1 when drawing can go on.
	virtual int Attach_Screen();
	virtual void Release_Screen();
	// The graph on the print device, into the file when one is named.
	virtual void Print_Window(const char *file);
	// Every object in list order on the current device, each clipped or not by its own
	// flag (GRAPHIC_CLIPPED).
	virtual void Draw();

	// The window's client rectangle (left, top, right, bottom); on the screen its origin
	// becomes the graph client origin.
	void Get_Max_Region(int *rectangle);
	// The first call only: the initial region into the caller's.
	void Set_World_Region(WORLD_REGION &region);
	void Assign_World(const WORLD_REGION &region);
	void Map_Draw_Region(const int *rectangle, const WORLD_REGION &region, int keep_aspect);

	DLLIST<GRAPHIC_OBJECT> &Objects() { return objects; }
	DEVICE *Current_Device() const { return device; }
	DEVICE *Print_Device() const { return print_device; }
	SCREEN_DEVICE &Screen_Device() { return screen_device; }
	WORLD_VIEW &View() { return view; }
	FILE_CHOOSER_DIALOG *File_Dialog() const { return file_dialog; }
	UIW_WINDOW *Owner() const { return owner; }

	int draw_rectangle[4] = {0, 0, 0, 0};
	int device_rectangle[4] = {0, 0, 0, 0};
	WORLD_REGION world_region;
	WORLD_REGION initial_region;

protected:
	// Runs a step of the derived graph: an error it throws is shown and the last region
	// that built is taken back. 1 when the step ran through.
	int Guarded(const std::function<void()> &step);
	// The layout again (Build_Graph), guarded; after a failure once more on the region
	// taken back.
	void Rebuild();

private:
	void Print_Requested();
	void Print_Confirmed();
	// A printer device of the owner's list, or a new one on the owner's view appended to it.
	DEVICE *Printer_Of(DLLIST<DEVICE> *devices);

	std::unique_ptr<UI_PALETTE> background;
	WORLD_VIEW view;
	SCREEN_DEVICE screen_device{&view};
	DEVICE *print_device = nullptr;
	DEVICE *device;
	OWNER_LINK *holder;
	DLLIST<GRAPHIC_OBJECT> objects;
	UIW_WINDOW *owner;
	FILE_CHOOSER_DIALOG *file_dialog = nullptr;
	int initial_taken = 0;
	WORLD_REGION built_region; // the region of the last layout that ran through
	int built = 0;
	UIW_WINDOW *print_window = nullptr; // the Print dialog this window opened
	unsigned long print_window_serial = 0;
};
