// The wall entry windows of the wall edit module: the wall window for one cell (Assign,
// Edit and Copy Single) and the wall line window for the two end points of a line. Each
// offers the face picker, a cell drawn with the chosen face marked that moves on to the
// next face (top, right, bottom, left) at each click. OK stores the face, thickness,
// conductivity and code in the cells' wall records and posts 10103; Cancel posts 10106.
// Blank entries are refused with "Entries incomplete.", a thickness not above 0 or a
// negative conductivity with "Invalid wall entries." (the barrier writer divides by the
// thickness).
#pragma once

#include <functional>

#include "boundaries/bc_win.h"
#include "widgets/helpbtn.h"

class REAL_FIELD;
class UIW_PROMPT;

class WALL_FACE_PICKER : public HELP_BUTTON
{
public:
	// The fill colour by the cell's condition type; face 1 to 4.
	WALL_FACE_PICKER(int left, int top, int condition_type, int face);
	// A click (the button released over it) moves on to the next face.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "WALL_FACE_PICKER"; }

	int Side() const { return face; }
	// The next face: 1, 2, 3, 4, then 1 again.
	void Next_Face();
	// Shows the face (1 to 4) as the one chosen; who hears of a new face is not told.
	void Set_Face(int face);
	int Fill_Colour() const;
	// What the face is, in words: the edge and the cells the barrier lies between.
	static const char *Face_Name(int face);
	// The prompt that names the chosen face, and who hears of a new face (the line's cells
	// show it before OK).
	UIW_PROMPT *Name_Prompt() const { return name; }
	void Set_Name_Prompt(UIW_PROMPT *prompt);
	std::function<void(int face)> face_changed;

private:
	int condition_type;
	int face;
	UIW_PROMPT *name = nullptr;
};

// The face a wall drawn along a line takes first: the one along the line. A line that runs
// across the rows more than across the columns (north-south in plan, up and down in a row's
// section) separates columns: face 2, the right edge; any other line separates rows: face
// 1, the top edge. `view` is the model view (By_Layer, By_Row, By_Column); the spans are
// how many columns, rows and layers the line's cells reach across.
int Wall_Face_For_Line(int view, int columns, int rows, int layers);

class WALL_DATA_WINDOW : public BC_DATA_WINDOW
{
public:
	WALL_DATA_WINDOW(int left, int top, CELL *cell, const char *title, MODEL_UNITS *units, MODULE *module);
	const char *ClassName() const override { return "WALL_DATA_WINDOW"; }
	// OK: 1 when the cell took the wall and the window closes.
	int Accept() override;

	INTEGER_FIELD *Code_Field() const { return code_field; }
	REAL_FIELD *Thickness_Field() const { return thickness; }
	REAL_FIELD *Conductivity_Field() const { return conductivity; }
	WALL_FACE_PICKER *Picker() const { return picker; }

private:
	INTEGER_FIELD *code_field;
	REAL_FIELD *thickness;
	REAL_FIELD *conductivity;
	WALL_FACE_PICKER *picker;
	CELL *cell;
};

class WALL_LINE_DATA_WINDOW : public BC_DATA_WINDOW
{
public:
	WALL_LINE_DATA_WINDOW(int left, int top, CELL *start_cell, CELL *end_cell, MODEL_UNITS *units, MODULE *module);
	const char *ClassName() const override { return "WALL_LINE_DATA_WINDOW"; }
	int Accept() override;
	// Once shown, the line's cells show the face it starts with.
	EVENT_TYPE Event(const UI_EVENT &event) override;

	INTEGER_FIELD *Code_Field() const { return code_field; }
	// 0 the start point, 1 the end point.
	REAL_FIELD *Thickness_Field(int point) const { return thickness[point ? 1 : 0]; }
	REAL_FIELD *Conductivity_Field(int point) const { return conductivity[point ? 1 : 0]; }
	WALL_FACE_PICKER *Picker() const { return picker; }

private:
	INTEGER_FIELD *code_field;
	REAL_FIELD *thickness[2];
	REAL_FIELD *conductivity[2];
	int previewed = 0;
	WALL_FACE_PICKER *picker;
	CELL *start_cell;
	CELL *end_cell;
};
