// PROPERTY_EDIT_MODULE: the base of every module that paints property zones onto cells
// (conductivity, storage, recharge, evapotranspiration, chemical reaction, zone budget and
// the transport properties). It turns the selections CELL_EDIT_MODULE collects with the
// mouse into zone numbers: the user picks a tool, selects cells one by one, by polygon, by
// window or along a line, chooses a property in the module's assign window, and the module
// writes that number into the cells' zone and repaints them. It also copies zones between
// layers (rows, columns), opens the Edit Cell window for one cell, the property database,
// and the copy distribution of modules that have one, and marks cells inactive for
// transport. The zone field, the windows and the display layer are the derived module's:
// its operations below.
//
// Windows talk back by events whose data the sender allocates and the module frees, named
// from the sender's header: PROPERTY_WINDOW_EVENTS::PROPERTY_CHOSEN a property was chosen
// (an int), 10103 apply (an int, or for the copy tools a list of slice indexes), 10106
// cancel, TOOL_ENDS (10108) a module window closed, COPY_APPLY a COPY_REQUEST, CELL_EDITED
// and MARK_EDIT_CELL from the Edit Cell window, 16002 go ahead with a copy distribution.
#pragma once

#include "core/dllist.h"
#include "shell/celledit.h"
#include "shell/prop_mod.h"
#include "widgets/basedlg.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class CELL;
class CELL_LAYER;
class MENU_BUTTON;
class MODEL_UNITS;

class PROPERTY_EDIT_MODULE : public CELL_EDIT_MODULE
{
public:
	// Tools (the events of their buttons) and the events the module handles.
	enum
	{
		ASSIGN_SINGLE = 10087,
		ASSIGN_POLYGON = 10096,
		ASSIGN_WINDOW = 10097,
		ASSIGN_LINE = 10610,
		EDIT_SINGLE = 10110,
		EDIT_PROPERTY = 10107,
		COPY_LAYER = 10114,
		DATABASE = 10131,
		COPY_DISTRIBUTION = 16001,
		DISTRIBUTE = 16002,
		MARK_POLYGON_INACTIVE = 30007,
		MARK_POLYGON_ACTIVE = 30008,
		MARK_SINGLE = 30009,
		COPY_POLYGON = 30010,
		COPY_SINGLE = 30011,
		MARKING_TOOLS = 30012,
		SHOW_PROPERTY = 10125
	};

	explicit PROPERTY_EDIT_MODULE(UIW_WINDOW *owner);
	int Set_Tool(int code) override;
	~PROPERTY_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// 10003: the model units; everything else as the navigator answers it.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// ---- what each derived module supplies ----
	// Adds its tools (when it does not use the add-tools step), fetches its lists, sets its
	// texts and shows its layer.
	virtual void Derived_Init() = 0;
	// Repaints the current cell in its own zone's colours.
	virtual void Paint_Current_Cell() = 0;
	// Walks both lists side by side: where the filter is 0 or less, or equals the source
	// cell's zone, the target's zone becomes the filter when it is positive, else the
	// source's zone.
	virtual void Copy_Zones(DLLIST<CELL> *source, DLLIST<CELL> *target, int filter) = 0;
	// Paints the cells in the colours of the zone, or each in its own zone's when -1.
	virtual void Paint_Cells(DLLIST<CELL> *cells, int zone) = 0;
	// Writes the current property into the zone of every selected cell.
	virtual void Assign_Zone() = 0;
	// The windows: each answers a new window (added to the window manager here), or null.
	// Edit_Cell_Dialog is the Edit Cell window of the current cell with both property lists.
	virtual UIW_WINDOW *Edit_Cell_Dialog(int left, int top);
	virtual UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) = 0;
	virtual UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) = 0;
	virtual UIW_WINDOW *Database_Dialog() = 0;
	// The module's Copy Window for the view's slices, source the current one.
	virtual UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) = 0;
	// Supplied exactly by the modules that keep the "Copy Distrib" button; never reached
	// here.
	virtual UIW_WINDOW *Copy_Distribution_Warning();
	virtual void Copy_Distribution();
	virtual int Properties_Exist();
	// The remove-tools step: the tool ends, the buttons leave the owner, the status text
	// is cleared. Modules with other tools replace it.
	virtual void Remove_Tools();

	int Current_Property() const { return current_property; }
	void Set_Current_Property(int number) { current_property = number; }
	CELL *Edit_Cell() const { return edit_cell; }
	DLLIST<CELL> &Copy_Cells() { return copy_cells; }
	PROPERTY_LIST *Conductivity_List() const { return conductivity_list; }
	PROPERTY_LIST *Storage_List() const { return storage_list; }
	MODEL_UNITS *Model_Units() const { return model_units; }
	CELL_LAYER *Cell_Layer() const { return cell_layer; }
	void Set_Cell_Layer(CELL_LAYER *layer) { cell_layer = layer; }
	// The tool buttons (null once a derived module dropped one).
	MENU_BUTTON *Assign_Single_Button() const { return assign_single; }
	MENU_BUTTON *Assign_Polygon_Button() const { return assign_poly; }
	MENU_BUTTON *Assign_Window_Button() const { return assign_window; }
	MENU_BUTTON *Edit_Single_Button() const { return edit_single; }
	MENU_BUTTON *Edit_Property_Button() const { return edit_property; }
	MENU_BUTTON *Copy_Layer_Button() const { return copy_layer; }
	MENU_BUTTON *Database_Button() const { return database; }
	MENU_BUTTON *Copy_Distribution_Button() const { return copy_distrib; }

protected:
	// Entering takes the add-tools step, leaving the remove-tools step, each after the base.
	void Enter(int mode) override;
	void Leave() override;
	// A tool button `top` minicells down the tool area.
	static MENU_BUTTON *Tool_Button(int top, const char *text, EVENT_TYPE value);
	struct TOOL
	{
		MENU_BUTTON **button;
		const char *text;
		EVENT_TYPE value;
	};
	// The tool buttons one under the other from the top of the tool area.
	static void Stack_Tools(std::initializer_list<TOOL> tools);
	// The add-tools step: the buttons go to the owner, the lists are fetched, the other
	// overlays hidden, the current property becomes 1, then Derived_Init.
	void Add_Tools();
	// Both property lists from the owner; the other overlays hidden.
	void Fetch_Lists();
	// A tool button joins (1) or leaves (0) the owner's tool area.
	void Send_Tool(MENU_BUTTON *button, int add);
	// Opens a window of the module (null: nothing to open). The module's windows still open
	// when it goes are taken down with it: they would speak to a module that is gone.
	void Open(UIW_WINDOW *window);
	void Close_Windows();
	// A cell repainted as it is: outlined in 2 and 4 while inactive for transport, else
	// in its zone's colours.
	void Repaint_Cell(CELL *cell);
	void Paint_Own_Colours(CELL *cell);
	int Owner_Current() const;

	EVENT_TYPE Mouse(const UI_EVENT &event);
	// The cells the finished selection chooses join the selection (replacing: take its place,
	// the cells before showing their own zone again), at once in the current property's
	// colours, as the assignment will give them; the point list goes. 0 when it chose none
	// (which is said): the selection stays, and the caller opens nothing.
	int Select_Chosen(SELECTION_SHAPE shape, int replacing = 0);
	void Polygon_Closed();
	void Cell_Picked(int left);
	void Apply(const UI_EVENT &event);
	void Cancel();
	void Copy_Zone_Request(const UI_EVENT &event);
	// An empty list of the cells of one slice (0 the source, 1 a target), its links drawn
	// from a block that holds a slice of the current view.
	DLLIST<CELL> &Slice_List(int which);
	void Copy_Transport_Flags(DLLIST<int> *targets);
	void Show_Property(const UI_EVENT &event);
	// A tool starts: modified, the tool current, an empty selection (or outline) of its kind.
	void Start_Outline_Tool(int code, int state);
	// Repaints the picked cells in their own zone and forgets them.
	void Drop_Pending_Cells();
	void Start_Single_Tool(int code);

	CELL *edit_cell = nullptr;
	DLLIST<CELL> copy_cells; // the model's cells, not owned
	MENU_BUTTON *assign_single = nullptr;
	MENU_BUTTON *assign_poly = nullptr;
	MENU_BUTTON *assign_window = nullptr;
	MENU_BUTTON *edit_single = nullptr;
	MENU_BUTTON *edit_property = nullptr;
	MENU_BUTTON *copy_layer = nullptr;
	MENU_BUTTON *database = nullptr;
	MENU_BUTTON *copy_distrib = nullptr;
	int current_property = 1;
	PROPERTY_LIST *conductivity_list = nullptr;
	PROPERTY_LIST *storage_list = nullptr;
	MODEL_UNITS *model_units = nullptr;
	CELL_LAYER *cell_layer = nullptr; // the derived module's layer, owned by the drawing manager
	MODULE_WINDOWS windows; // the windows it opened
	std::unique_ptr<DLLIST<CELL>> slice_lists[2];
	int slice_capacity[2] = {0, 0};
};

// The pop-up of the five tools that mark cells for transport: each button closes it,
// ends the module's current tool and then posts its own event.
class MARKING_TOOLS_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	explicit MARKING_TOOLS_WINDOW(MODULE *module);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MARKING_TOOLS_WINDOW"; }
};
