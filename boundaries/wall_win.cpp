/*
 * Builds the entry windows for walls and the face picker they share. The picker holds the chosen
 * face, paints it as a band along the cell's edge and reports each new face through face_changed,
 * while the windows read it back with Side() when OK is pressed. Each Accept refuses blank entries
 * first, then values a wall cannot have, and writes to the cells after its checks have passed, so
 * a refused OK leaves them as they were. The window then closes with POPUP_APPLY.
 */
#include "boundaries/wall_win.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "widgets/bcontrol.h"
#include "widgets/helpbar.h"

namespace {

// Tests the unanswered flag and not the value, so an entered 0 is told apart from an empty field.
int Blank(const UI_WINDOW_OBJECT *field)
{
	return (field->woFlags & WOF_UNANSWERED) != 0;
}

// A wall the barrier writer can use: it divides the conductivity by the thickness.
int Usable(double thickness, double conductivity)
{
	return thickness > 0.0 && conductivity >= 0.0;
}

// One builder serves both quantities through the member pointer. Without a wall the field gets a
// null pointer instead of the 0.0, so the window offers no made-up number.
REAL_FIELD *Value_Field(int left, int top, const WALL_RECORD *wall, double (WALL_RECORD::*value)() const)
{
	double number = wall ? (wall->*value)() : 0.0;
	return new REAL_FIELD(left, top, 12, wall ? &number : nullptr, "");
}

// The format must hold one %s for the unit; a null unit leaves the brackets empty, as in
// "Thickness []".
std::string Label(const char *format, const char *unit)
{
	return Gv_Screen_Text(Gv_Format(format, unit ? unit : ""));
}

void Warn(UI_WINDOW_MANAGER *manager, const char *text)
{
	if (manager)
		manager->Add(new WARNING_WINDOW(10, 5, text));
}

} // namespace

// ---------------------------------------------------------------- face picker

WALL_FACE_PICKER::WALL_FACE_PICKER(int left, int top, int condition_type_, int face_)
	: HELP_BUTTON(left, top, 5, "", BTF_NO_TOGGLE, WOF_NO_FLAGS),
	  condition_type(condition_type_), face(face_ >= 1 && face_ <= 4 ? face_ : 1)
{
	woStatus |= WOS_OWNERDRAW;
}

const char *WALL_FACE_PICKER::Face_Name(int face)
{
	static const char *const NAMES[4] = {"top edge: between rows", "right edge: between columns",
		"bottom edge: between rows", "left edge: between columns"};
	return face >= 1 && face <= 4 ? NAMES[face - 1] : "";
}

// Writes the present face at once, because the windows create the prompt after the picker already
// has its face.
void WALL_FACE_PICKER::Set_Name_Prompt(UIW_PROMPT *prompt)
{
	name = prompt;
	if (name)
		name->DataSet(Face_Name(face));
}

void WALL_FACE_PICKER::Set_Face(int face_)
{
	if (face_ < 1 || face_ > 4)
		return;
	face = face_;
	Redisplay();
	if (name)
		name->DataSet(Face_Name(face));
}

// A span of 0 means the line stays in one column, row or layer. In plan, 2 columns by 5 rows gives
// face 2, and equal spans give face 1; in a column's section equal spans above 0 give face 2
// instead.
int Wall_Face_For_Line(int view, int columns, int rows, int layers)
{
	switch (view)
	{
	case By_Row:
		// The section runs along the row: a line up through the layers stands between columns.
		return columns == 0 && layers > 0 ? 2 : 1;
	case By_Column:
		// The section runs along the column: a line along it separates the columns.
		return rows > 0 && rows >= layers ? 2 : 1;
	default:
		return rows > columns ? 2 : 1;
	}
}

void WALL_FACE_PICKER::Next_Face()
{
	// Faces 1, 2 and 3 step up by one; 4 % 4 + 1 brings 4 back to 1.
	face = face % 4 + 1;
	Redisplay();
	if (name)
		name->DataSet(Face_Name(face));
	if (face_changed)
		face_changed(face);
}

EVENT_TYPE WALL_FACE_PICKER::Event(const UI_EVENT &event)
{
	// Takes a selection from the kit or a button release over the picker. Neither reaches
	// HELP_BUTTON, while a release outside falls through to it and leaves the face alone.
	if (event.type == L_SELECT ||
		(event.type == E_MSWINDOWS && LogicalEvent(event) == L_END_SELECT && trueRegion.Overlap(event.position)))
	{
		Next_Face();
		return L_SELECT;
	}
	return HELP_BUTTON::Event(event);
}

int WALL_FACE_PICKER::Fill_Colour() const
{
	return BC_Type_Colour(condition_type);
}

EVENT_TYPE WALL_FACE_PICKER::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	if (!display)
		return 0;
	UI_PALETTE fill;
	fill.fillPattern = PTN_SOLID_FILL;
	fill.colorForeground = Fill_Colour();
	fill.colorBackground = Fill_Colour();
	UI_REGION cell = trueRegion;
	display->Rectangle(screenID, cell, &fill, 1, 0);
	++cell.left, ++cell.top, --cell.right, --cell.bottom;
	display->Rectangle(screenID, cell, &fill, 0, 1);
	// A band a tenth of the cell along the chosen edge.
	UI_REGION band = cell;
	// At least one pixel, so the band shows even in a tiny cell; 40 pixel rows give a band 4 high.
	int across = std::max(1, (cell.bottom - cell.top + 1) / 10), along = std::max(1, (cell.right - cell.left + 1) / 10);
	switch (face)
	{
	case 1:
		band.bottom = band.top + across - 1;
		break;
	case 2:
		band.left = band.right - along + 1;
		break;
	case 3:
		band.top = band.bottom - across + 1;
		break;
	default:
		band.right = band.left + along - 1;
		break;
	}
	UI_PALETTE wall;
	wall.fillPattern = PTN_SOLID_FILL;
	wall.colorForeground = wall.colorBackground = 6;
	display->Rectangle(screenID, band, &wall, 0, 1);
	return 0;
}

// ---------------------------------------------------------------- one cell

WALL_DATA_WINDOW::WALL_DATA_WINDOW(int left, int top, CELL *cell_, const char *title, MODEL_UNITS *units,
	MODULE *module_)
	: BC_DATA_WINDOW(left, top, 44, 9, module_), cell(cell_)
{
	const WALL_RECORD *wall = cell ? cell->bc.Wall() : nullptr;
	int code = cell ? cell->bc.code : 0;
	// The range keeps the code within the int16_t that Accept casts it to.
	code_field = new INTEGER_FIELD(9, 0, 7, &code, "0..32000");
	thickness = Value_Field(24, 1, wall, &WALL_RECORD::Thickness);
	conductivity = Value_Field(24, 2, wall, &WALL_RECORD::Conductivity);
	picker = new WALL_FACE_PICKER(34, 1, cell ? static_cast<int>(cell->bc.type) : static_cast<int>(BC_NONE), wall ? wall->Side() : 1);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title) + new UIW_PROMPT(1, 0, "Code #") + code_field +
		new UIW_PROMPT(1, 1, Label("Thickness [%s]", units ? units->Length_Name(-1) : "").c_str()) + thickness +
		new UIW_PROMPT(1, 2, Label("Conductivity [%s]", units ? units->Conductivity_Name(-1) : "").c_str()) +
		conductivity + new UIW_PROMPT(34, 0, "Face") + picker;
	UIW_PROMPT *face_name = new UIW_PROMPT(15, 3, "");
	*this + face_name;
	picker->Set_Name_Prompt(face_name);
	Add_Buttons(4);
}

int WALL_DATA_WINDOW::Accept()
{
	if (Blank(code_field) || Blank(thickness) || Blank(conductivity))
	{
		Warn(windowManager, "Entries incomplete.");
		return 0;
	}
	if (!Usable(thickness->Get_Value(), conductivity->Get_Value()))
	{
		Warn(windowManager, "Invalid wall entries.");
		return 0;
	}
	if (code_field->Validate(0) != NMI_OK)
		return 0;
	if (cell)
	{
		cell->bc.Set_Wall(new WALL_RECORD(0.0, 0.0, picker->Side(), thickness->Get_Value(), conductivity->Get_Value()));
		cell->bc.code = static_cast<int16_t>(code_field->Get_Value());
	}
	Close_With(POPUP_APPLY);
	return 1;
}


// ---------------------------------------------------------------- a line's two ends

WALL_LINE_DATA_WINDOW::WALL_LINE_DATA_WINDOW(int left, int top, CELL *start_cell_, CELL *end_cell_,
	MODEL_UNITS *units, MODULE *module_)
	: BC_DATA_WINDOW(left, top, 48, 10, module_), start_cell(start_cell_), end_cell(end_cell_)
{
	// Code 1 first, as every other condition window offers it.
	int code = 1;
	code_field = new INTEGER_FIELD(19, 0, 7, &code);
	// Both points start without numbers; column 20 + 13 * 1 = 33 puts the second pair under
	// "Stop".
	for (int point = 0; point < 2; ++point)
	{
		thickness[point] = Value_Field(20 + 13 * point, 3, nullptr, &WALL_RECORD::Thickness);
		conductivity[point] = Value_Field(20 + 13 * point, 4, nullptr, &WALL_RECORD::Conductivity);
	}
	picker = new WALL_FACE_PICKER(6, 1, BC_NONE, 1);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Assign Wall") + new UIW_PROMPT(11, 0, "Code #") +
		code_field + new UIW_PROMPT(1, 1, "Face") + picker + new UIW_PROMPT(20, 2, "Start") +
		new UIW_PROMPT(33, 2, "Stop") +
		new UIW_PROMPT(1, 3, Label("Thickness [%s]", units ? units->Length_Name(-1) : "").c_str()) + thickness[0] +
		thickness[1] +
		new UIW_PROMPT(1, 4, Label("Conductivity [%s]", units ? units->Conductivity_Name(-1) : "").c_str()) +
		conductivity[0] + conductivity[1];
	UIW_PROMPT *face_name = new UIW_PROMPT(12, 1, "");
	*this + face_name;
	picker->Set_Name_Prompt(face_name);
	Add_Buttons(6);
}

EVENT_TYPE WALL_LINE_DATA_WINDOW::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = BC_DATA_WINDOW::Event(event);
	// The first S_CREATE reports the starting face, after the base class has handled the event.
	// S_CREATE can come again, and previewed keeps the report to one; while there is no listener
	// it stays 0.
	if (event.type == S_CREATE && !previewed && picker->face_changed)
	{
		previewed = 1;
		picker->face_changed(picker->Side());
	}
	return ccode;
}

int WALL_LINE_DATA_WINDOW::Accept()
{
	// Both ends are checked before either is written, so a bad end point cannot leave the start
	// point changed.
	for (int point = 0; point < 2; ++point)
		if (Blank(thickness[point]) || Blank(conductivity[point]))
		{
			Warn(windowManager, "Entries incomplete.");
			return 0;
		}
	for (int point = 0; point < 2; ++point)
		if (!Usable(thickness[point]->Get_Value(), conductivity[point]->Get_Value()))
		{
			Warn(windowManager, "Invalid wall entries.");
			return 0;
		}
	CELL *ends[2] = {start_cell, end_cell};
	// Each end gets a record of its own with the shared face and code; a null end is skipped. When
	// both ends are the same cell, the end point's numbers stay, being written last.
	for (int point = 0; point < 2; ++point)
		if (CELL *cell = ends[point])
		{
			cell->bc.Set_Wall(new WALL_RECORD(0.0, 0.0, picker->Side(), thickness[point]->Get_Value(),
				conductivity[point]->Get_Value()));
			cell->bc.code = static_cast<int16_t>(code_field->Get_Value());
		}
	Close_With(POPUP_APPLY);
	return 1;
}
