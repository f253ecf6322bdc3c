// The constant-head, river, general-head and drain edit modules (modes 4 to 7): each puts
// its kind of time-scheduled condition on cells with the nine tools of
// BC_WINDOW_EDIT_MODULE, shows it on its own display layer, and opens its data windows.
// Constant head, river and drain offer "Assign to appropriate layer", which moves an
// assignment to the layer whose elevation range holds a value of the schedule (constant
// head: the head; river: the bottom on assignment, the stage on edit and along a line;
// drain: the elevation). A line assignment interpolates every value between the line's two
// end points by distance along the line.
#pragma once

#include "boundaries/bc_mod.h"

// What tells one module of the family from another.
struct BC_MODULE_SETUP
{
	int type;
	int colour;
	const char *name;
	const char *status;
	UI_HELP_CONTEXT help;
	const char *assign_title;
	const char *edit_title;
	const char *copy_title;
	const char *erase_single_message;
	const char *erase_polygon_message;
	// Help of the windows: Assign Single, Edit Single, Assign Line, Erase Single prompt, Erase
	// Polygon prompt, Assign Polygon, Assign Window, Copy Single.
	UI_HELP_CONTEXT window_help[8];
	// Hints of the buttons, in column order.
	UI_HELP_CONTEXT hints[9];
	int assign_to_layer; // the option's first state; -1: the module has no option
	int assign_value;    // the value that picks the layer on assignment and copy
	int edit_value;      // on edit and along a line
};

class BC_CONDITION_MODULE : public BC_WINDOW_EDIT_MODULE
{
public:
	BC_CONDITION_MODULE(UIW_WINDOW *owner, const BC_MODULE_SETUP &setup, CELL_LAYER *layer);

	UIW_WINDOW *Edit_Dialog() override;
	UIW_WINDOW *Assign_Single_Dialog() override;
	UIW_WINDOW *Assign_Line_Dialog() override;
	UIW_WINDOW *Erase_Single_Prompt() override;
	UIW_WINDOW *Copy_Single_Dialog() override;
	UIW_WINDOW *Erase_Polygon_Prompt() override;
	UIW_WINDOW *Assign_Polygon_Dialog() override;
	UIW_WINDOW *Assign_Window_Dialog() override;
	void Interpolate_Line() override;

	const BC_MODULE_SETUP &Setup() const { return setup; }
	int Assign_To_Layer() const { return assign_to_layer; }
	void Set_Assign_To_Layer(int flag) { assign_to_layer = flag; }

protected:
	void Enter(int mode) override;
	void Leave() override;
	void Apply() override;
	// The status text, every condition and wall layer shown, the help context.
	void Activate();
	// A new scratch cell of the module's type with an empty schedule.
	CELL *Scratch_Cell() const;
	UIW_WINDOW *Single_Window(const char *title, CELL *cell, UI_HELP_CONTEXT help);
	// Before the base applies: the selection moved to the layers that hold the schedule's
	// value, when the option is on.
	void Layer_Step();

	const BC_MODULE_SETUP &setup;
	int assign_to_layer = 0;
};

class CONSTANT_HEAD_EDIT_MODULE : public BC_CONDITION_MODULE
{
public:
	explicit CONSTANT_HEAD_EDIT_MODULE(UIW_WINDOW *owner);
};

class RIVER_EDIT_MODULE : public BC_CONDITION_MODULE
{
public:
	explicit RIVER_EDIT_MODULE(UIW_WINDOW *owner);
};

class GHB_EDIT_MODULE : public BC_CONDITION_MODULE
{
public:
	explicit GHB_EDIT_MODULE(UIW_WINDOW *owner);
};

class DRAIN_EDIT_MODULE : public BC_CONDITION_MODULE
{
public:
	explicit DRAIN_EDIT_MODULE(UIW_WINDOW *owner);
};
