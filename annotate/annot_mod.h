// ANNOTATION_MODULE: the model module of mode 31, in which the user draws arrows, rectangles,
// circles, lines and texts on the model view, edits, moves and erases them. The annotations
// live in the "Annotation Overlay" layer (drawn in every mode), which the module reads from
// and writes to <project>.gvn. Everything else of the mode is the grid navigator's.
#pragma once

#include "shell/gridnav.h"

#include <string>
#include <utility>

class ANNOTATION_LAYER;
class ANNOTATION_OBJECT;
class MENU_BUTTON;

class ANNOTATION_MODULE : public GRID_NAV_MODULE
{
public:
	// The tools (the events of their buttons) and the events the module takes.
	enum
	{
		ADD_ARROW = 24000,
		ADD_RECTANGLE = 24001,
		ADD_CIRCLE = 24002,
		MOVE_SINGLE = 24003,
		ADD_LINE = 24004,
		ADD_TEXT = 24005,
		EDIT_SINGLE = 10110,
		ERASE_SINGLE = 10611,
		ERASE_BOX = 10613
	};
	enum { BUTTONS = 9, RUBBER_COLOUR = 13, BOX_COLOUR = 3 };

	explicit ANNOTATION_MODULE(UIW_WINDOW *owner);
	// Ends the current tool (what it drew in exclusive-or goes, a pending annotation is
	// dropped or put back) and makes the code current; the same tool again starts afresh.
	int Set_Tool(int code) override;
	~ANNOTATION_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	// The tool buttons join the owner's tool area, the hint and help context follow.
	void Add_Tools();
	void Remove_Tools();

	ANNOTATION_LAYER *Layer() const { return layer; }
	// The annotation being created, moved or used as erase box.
	ANNOTATION_OBJECT *Pending() const { return pending; }
	// The tool buttons in their order ("Add Arrow" first).
	MENU_BUTTON *Button(int i) const { return i >= 0 && i < BUTTONS ? buttons[i] : nullptr; }
	MENU_BUTTON *Button_Of(int tool) const;
	// The annotation file of the project; "" without a project.
	std::string Annotation_File();

protected:
	void Enter(int mode) override;
	void Leave() override;

private:
	EVENT_TYPE Mouse(const UI_EVENT &event);
	void Press_Add_Tool(double x, double y);
	void Press_Move(int x, int y);
	// The pending text into the layer, in a readable box when none was dragged.
	void Place_Text();
	int Window_Open(const std::pair<UIW_WINDOW *, unsigned long> &window) const;
	void Save();
	void Load();
	int Write_Own(FILE *file) override;
	int Read_Own(FILE *file) override;
	int Layer_Alive() const;
	int Slice_Of_View() const;
	// The module's windows are taken down when what they edit may go.
	void Close_Windows();

	ANNOTATION_OBJECT *pending = nullptr;
	int pending_owned = 0; // a moved annotation stays the layer's
	MENU_BUTTON *buttons[BUTTONS];
	double remembered_x = 0.0, remembered_y = 0.0; // the first point of the annotation moved
	unsigned char remembered_colour = 0;
	ANNOTATION_LAYER *layer = nullptr;
	int owns_layer = 0;
	MODULE_WINDOWS windows;
	std::pair<UIW_WINDOW *, unsigned long> text_window = {nullptr, 0}; // "Enter Text", with its serial
};
