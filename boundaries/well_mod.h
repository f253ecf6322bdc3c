// WELL_EDIT_MODULE: the wells mode (mode 2) of the main window. The user places, deletes,
// edits, moves and copies pumping wells on the plan view and opens the pumping-schedule
// graph. The module makes the project's WELL_OVERLAY, hands it to the drawing manager
// (which owns it from then on) and answers request 10116 with it; it loads and saves the
// well file <project>.gvw, and the flow observation file <project>.gvo when the flow
// observations are there (request 14018), and passes its saves on to the transport module
// (request 10187) when there is one.
//
// Tools (their numbers): Add Well 9, Delete Well 10, Edit Well 11, Move Well 12 (pick) and
// 13 (place), Copy Well 14 (pick) and 15 (place). Only the plan view takes them.
#pragma once

#include "shell/gridnav.h"

#include <string>

class MODEL_UNITS;
class WELL;
class WELL_EDIT_WINDOW;
class WELL_OVERLAY;

// A clicked coordinate to the decimals a pixel of `pixel` world units tells apart (a
// pixel of 1.4 m gives whole metres, one of 0.05 m two decimals).
double Click_Precision(double value, double pixel);

class WELL_EDIT_MODULE : public GRID_NAV_MODULE
{
public:
	enum
	{
		ADD_TOOL = 9,
		DELETE_TOOL = 10,
		EDIT_TOOL = 11,
		MOVE_PICK = 12,
		MOVE_PLACE = 13,
		COPY_PICK = 14,
		COPY_PLACE = 15
	};
	enum
	{
		ADD_WELL = 10074,
		DELETE_WELL = 10075,
		EDIT_WELL = 10076,
		GRAPH = 12063,
		MOVE_WELL = 28000,
		COPY_WELL = 28001,
		REMOVE_NEW_WELL = 10800, // data: the well whose edit window was cancelled
		DRAW_CURRENT = 10057,
		IGNORED = 27759,
		HELP_CONTEXT = 32
	};

	explicit WELL_EDIT_MODULE(UIW_WINDOW *owner);
	int Set_Tool(int tool) override;
	~WELL_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// 10116: the well overlay; everything else as the navigator answers it.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	WELL_OVERLAY *Overlay() const { return overlay; }
	WELL *Current_Well() const { return current; }
	MENU_BUTTON *Button(int index) const { return index >= 0 && index < 6 ? buttons[index] : nullptr; }

protected:
	// The well tools, the well overlay alone on the map and the module's hint.
	void Enter(int mode) override;
	void Leave() override;

private:
	void Start_Tool(int number);
	void Save(const UI_EVENT &event);
	void Load();
	int Write_Own(FILE *file) override;
	int Read_Own(FILE *file) override;
	void Tool_Click(double x, double y);
	void Delete_At(double x, double y);
	// Takes a well out of the list (its symbol erased) with the edit windows still open on it.
	void Drop_Well(WELL *well);
	// Opens the edit window on a well; what it changes marks the wells modified.
	void Open_Editor(WELL_EDIT_WINDOW *editor);
	int By_Layer_Or_Warn(const char *warning);
	void Warn(const char *text);
	void Draw_Symbol(WELL *well, int colour);
	std::string Project_Name(const char *extension);

	WELL *current = nullptr;
	// The well the add tool placed last, and whether the wells were modified before it.
	WELL *added = nullptr;
	int modified_before_add = 0;
	MODEL_UNITS *units = nullptr;
	MENU_BUTTON *buttons[6] = {}; // add, delete, edit, graph, move, copy
	WELL_OVERLAY *overlay = nullptr;
	int own_overlay = 0; // the drawing manager did not take it
	MODULE_WINDOWS windows; // the edit and graph windows it opened
};
