// The wall edit module (mode 8): puts flow-barrier walls on cell faces with the seven tools
// of BC_EDIT_MODULE. A wall is the cell's wall record alone: the module never changes a
// cell's condition type or periods, only the cell's code, which the wall shares with the
// condition. Its cells are those with a wall record.
#pragma once

#include "boundaries/bc_mod.h"

class WALL_LAYER;

class WALL_EDIT_MODULE : public BC_EDIT_MODULE
{
public:
	explicit WALL_EDIT_MODULE(UIW_WINDOW *owner);
	EVENT_TYPE Event(const UI_EVENT &event) override;

	// A cell carries the module's condition when it has a wall.
	int Has_BC(const CELL *cell) const override;
	UIW_WINDOW *Edit_Dialog() override;
	UIW_WINDOW *Assign_Single_Dialog() override;
	UIW_WINDOW *Assign_Line_Dialog() override;
	UIW_WINDOW *Erase_Single_Prompt() override;
	UIW_WINDOW *Copy_Single_Dialog() override;
	UIW_WINDOW *Erase_Polygon_Prompt() override;
	// Pairwise: where the source has a wall (with the code, unless code < 0), the target
	// takes a copy of it and the source's code; its condition stays.
	void Copy_Cells(DLLIST<CELL> *source, DLLIST<CELL> *target, int code) override;
	// Each cell of the line gets the end point's face, the start point's code and a
	// thickness and conductivity interpolated by distance along the line.
	void Interpolate_Line() override;

	// The line's cells with the barrier drawn on the face being chosen (Assign Line, before
	// OK), kept when the line window comes to the front again.
	void Preview_Line_Face(int face);

protected:
	void Enter(int mode) override;
	void Leave() override;
	void Apply() override;
	void Cancel() override;
	// The cell by its condition, and its wall on top.
	void Repaint(CELL *cell);
	void Repaint_Selection();
	// The wall and the code of the source go to the cell.
	static void Take_Wall(CELL *target, const CELL *source);

private:
	int line_face = 0; // the face the line's cells show, 0 before a line window
};
