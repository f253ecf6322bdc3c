// The boundary-condition edit modules' common ground. BC_EDIT_MODULE paints one kind of
// condition onto the cells of the view slice with seven tools (Assign Single, Assign Line,
// Edit Single, Erase Single, Erase Poly, Copy Layer, Copy Single): it collects the cells the
// user picks, opens the concrete module's data window or erase prompt, and on its answer
// (10103 apply, 10106 cancel) applies, erases or restores. BC_POLYGON_EDIT_MODULE adds
// Assign Polygon, BC_WINDOW_EDIT_MODULE Assign Window. ERASE_CELLS_PROMPT is the small
// OK/Cancel window shown while cells to erase are picked.
//
// Conditions and walls are independent: the condition tools never touch a cell's wall,
// and erasing a condition leaves the wall.
#pragma once

#include "boundaries/bc_win.h"
#include "shell/celledit.h"

class CELL_LAYER;
class MENU_BUTTON;
class MODEL_UNITS;

class BC_EDIT_MODULE : public CELL_EDIT_MODULE
{
public:
	enum
	{
		ASSIGN_SINGLE = 10087,
		ASSIGN_LINE = 10610,
		ASSIGN_POLYGON = 10096,
		ASSIGN_WINDOW = 10097,
		EDIT_SINGLE = 10110,
		ERASE_SINGLE = 10611,
		ERASE_POLY = 10612,
		COPY_LAYER = 10114,
		COPY_SINGLE = 10098,
		COPY_DISTRIBUTION = 16001
	};
	// The tool column: 0 the seven tools, 1 with Assign Polygon, 2 with Assign Window too.
	enum { BASIC_TOOLS = 0, POLYGON_TOOLS = 1, WINDOW_TOOLS = 2 };
	static const int WALL_TYPE = 4;
	static const int WALL_LAYER_TYPE = 47;

	explicit BC_EDIT_MODULE(UIW_WINDOW *owner, int tools = BASIC_TOOLS);
	int Set_Tool(int tool) override;
	~BC_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// 10003: the model units.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// Drops from the list every cell without this module's condition (for walls: without a
	// wall record).
	virtual void Filter_Cells(DLLIST<CELL> *list);
	// The cell in the colour of its condition type (15, the cleared look, without one).
	virtual void Paint_BC_Cell(CELL *cell);
	void Paint_Cells(DLLIST<CELL> *list);
	// Takes the condition off the cells (type 255, no periods, no point-source schedule);
	// walls stay.
	virtual void Erase_Cells(DLLIST<CELL> *list);
	virtual UIW_WINDOW *Edit_Dialog() = 0;
	virtual UIW_WINDOW *Assign_Single_Dialog() = 0;
	virtual UIW_WINDOW *Assign_Line_Dialog() = 0;
	virtual UIW_WINDOW *Erase_Single_Prompt() = 0;
	virtual UIW_WINDOW *Copy_Single_Dialog() = 0;
	virtual UIW_WINDOW *Erase_Polygon_Prompt() = 0;
	virtual UIW_WINDOW *Assign_Polygon_Dialog() { return nullptr; }
	virtual UIW_WINDOW *Assign_Window_Dialog() { return nullptr; }
	virtual int Has_BC(const CELL *cell) const;
	virtual int Has_Code(const CELL *cell, int code) const;
	virtual UIW_WINDOW *Copy_Layer_Dialog();
	// Pairwise: where the source carries the condition (and the code, unless code < 0),
	// the target takes it. Nothing is repainted.
	virtual void Copy_Cells(DLLIST<CELL> *source, DLLIST<CELL> *target, int code);
	virtual void Interpolate_Line() = 0;
	// The target takes the source's condition (type, code, periods) as this module's type;
	// its own wall stays.
	virtual void Copy_Cell_BC(CELL *target, CELL *source);
	// Adds the cell to the selection (once) and highlights it.
	virtual void Mark_Cell(CELL *cell);

	CELL *Find_Layer_At_Elevation(CELL *cell, double z) const;

	int BC_Type() const { return bc_type; }
	int BC_Colour() const { return bc_color; }
	CELL_LAYER *Layer() const { return bc_layer; }
	CELL *Source_Cell() const { return bc_cell; }
	CELL *Line_Start() const { return line_start; }
	CELL *Line_End() const { return line_end; }
	MODEL_UNITS *Model_Units() const { return model_units; }
	// The tool buttons in column order.
	const std::vector<MENU_BUTTON *> &Buttons() const { return buttons; }
	MENU_BUTTON *Button(EVENT_TYPE tool) const;

protected:
	// The model units are asked for before the base shows its furniture; the tools follow.
	void Enter(int mode) override;
	// The tool ends once the base's furniture is gone; the tools go last.
	void Leave() override;
	// Entering a mode: the status text, every condition and wall layer shown (whichever
	// boundary mode is current), the transport overlays hidden, the mode's menus and help.
	void Show_Module(const char *status, UI_HELP_CONTEXT help);
	// Opens a window of the module; those still open when it goes are taken down with it.
	void Open(UIW_WINDOW *window);
	void Highlight(CELL *cell);
	void Clear_Selection();
	// The polyline drawn for a line tool goes from the map with its points.
	void Drop_Outline();
	void Start_Tool(int tool, int state, int press);
	// The tool ends: no selection, no outline, no scratch cell (the Copy Single source is
	// the model's), selection state 0.
	void End_Tool();
	void Clicked(int left);
	void Line_Finished();
	// The cells the outline chooses join the selection, highlighted (erasing: only those
	// with the module's condition); the outline's points go. How many joined: none is said.
	int Select_Inside(SELECTION_SHAPE shape, int erasing);
	// Says that a polygon to erase holds no cell of the module's condition.
	void Tell_None_To_Erase();
	void Polygon_Closed();
	void Window_Finished();
	virtual void Apply();
	virtual void Cancel();
	void Copy_Layer_Request(const UI_EVENT &event);
	// The lines between the centres of the line's cells on the screen.
	void Draw_Line_Path(DLLIST<CELL> &list);
	void Set_Copy_Caption();
	void Delete_Scratch_Cells();
	// A fresh cell for a data window to fill; the one before goes unless it is a cell of
	// the model (the Copy Single source).
	CELL *New_Scratch_Cell();

	int bc_color = 0;
	int bc_type = 255;
	MENU_BUTTON *assign_single = nullptr;
	MENU_BUTTON *assign_line = nullptr;
	MENU_BUTTON *edit_single = nullptr;
	MENU_BUTTON *erase_single = nullptr;
	MENU_BUTTON *erase_poly = nullptr;
	MENU_BUTTON *copy_single = nullptr;
	MENU_BUTTON *copy = nullptr;
	MENU_BUTTON *assign_pgon = nullptr;
	MENU_BUTTON *assign_window = nullptr;
	CELL_LAYER *bc_layer = nullptr; // owned by the drawing manager once added
	MODEL_UNITS *model_units = nullptr;
	CELL *bc_cell = nullptr;
	CELL *line_start = nullptr;
	CELL *line_end = nullptr;
	std::vector<MENU_BUTTON *> buttons;
	MODULE_WINDOWS windows;
	CELL_LAYER *own_layer = nullptr; // kept when no drawing manager took it
	// Gives the layer the domain and hands it to the drawing manager (or keeps it).
	void Install_Layer(CELL_LAYER *layer);
};

class BC_POLYGON_EDIT_MODULE : public BC_EDIT_MODULE
{
public:
	explicit BC_POLYGON_EDIT_MODULE(UIW_WINDOW *owner, int tools = POLYGON_TOOLS) : BC_EDIT_MODULE(owner, tools) {}
};

class BC_WINDOW_EDIT_MODULE : public BC_POLYGON_EDIT_MODULE
{
public:
	explicit BC_WINDOW_EDIT_MODULE(UIW_WINDOW *owner) : BC_POLYGON_EDIT_MODULE(owner, WINDOW_TOOLS) {}
};

class ERASE_CELLS_PROMPT : public BC_DATA_WINDOW
{
public:
	ERASE_CELLS_PROMPT(MODULE *module, const char *title, const char *message);
	const char *ClassName() const override { return "ERASE_CELLS_PROMPT"; }
	const char *Message() const { return message.c_str(); }

private:
	std::string message;
};
