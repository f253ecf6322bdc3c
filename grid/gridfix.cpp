// The grid edit module's fixed lines: the default lists, the four fixing tools with their
// feedback, the hand-over to the grid overlay and the grid marks file.
#include "grid/grid_edi.h"

#include "core/cube_def.h"
#include "graphics/device.h"
#include "graphics/grid_layr.h"

void GRID_EDIT_MODULE::Init_Fixed_Lines()
{
	if (!domain || domain->View_Mode() != By_Layer)
		return;
	// The defaults follow from the grid and are made again on every entry: making them
	// changes nothing the user would be asked to save.
	for (int direction : {COLUMNS, ROWS})
		if (fixed_lines[direction].Count() == 0)
			Create_Default_Fixed_Lines(fixed_lines[direction], Grid_Lines(domain, direction == ROWS));
}

void GRID_EDIT_MODULE::Sync_Column_Fixed_Lines()
{
	Sync_Fixed_Lines(fixed_lines[COLUMNS], domain, 0);
}

void GRID_EDIT_MODULE::Sync_Row_Fixed_Lines()
{
	Sync_Fixed_Lines(fixed_lines[ROWS], domain, 1);
}

void GRID_EDIT_MODULE::Set_Fixed_Lines(int direction, const FIXED_LINE_LIST &list)
{
	fixed_lines[direction == ROWS ? ROWS : COLUMNS] = list;
	Show_Fixed_Lines();
}

void GRID_EDIT_MODULE::Show_Fixed_Lines()
{
	GRID_LAYER *overlay = Grid_Overlay();
	if (!overlay)
		return;
	overlay->Set_Group_Mode(shown_fixed_lines);
	// The overlay points into the lists, so it is told again after every change, also of
	// an emptied list.
	const FIXED_LINE_LIST &columns = fixed_lines[COLUMNS], &rows = fixed_lines[ROWS];
	if (columns.Count())
		overlay->Set_Column_Groups(columns.Count(), columns.entries.data(), columns.coordinates.data());
	else
		overlay->Set_Column_Groups(0, nullptr, nullptr);
	if (rows.Count())
		overlay->Set_Row_Groups(rows.Count(), rows.entries.data(), rows.coordinates.data());
	else
		overlay->Set_Row_Groups(0, nullptr, nullptr);
}

// The fixing tools work inside a smoothing window's session: its OK keeps what they changed
// (and marks it as work to save), its Cancel gives the lists back as they were.
void GRID_EDIT_MODULE::Select_Fixing_Tool(int new_tool, int direction)
{
	if (new_tool == FIX_SINGLE_ROWS || new_tool == FIX_SINGLE_COLUMNS)
		Init_Fixed_Lines();
	shown_fixed_lines = direction == 1 ? GROUPS_ROWS : GROUPS_COLUMNS;
	if (direction == 1)
		Sync_Row_Fixed_Lines();
	else
		Sync_Column_Fixed_Lines();
	Show_Fixed_Lines();
	Set_Tool(new_tool);
	edit_direction = direction;
}

// ---------------------------------------------------------------- the fixing tools

void GRID_EDIT_MODULE::Fix_Column_Line(double x, double)
{
	if (fixed_lines[COLUMNS].Count() == 0)
		Init_Fixed_Lines();
	double fixed;
	if (Fix_Line(fixed_lines[COLUMNS], domain, 0, x, &fixed) && device)
	{
		double low, high;
		domain->Y_Range(low, high);
		device->Line(fixed, low, fixed, high, NEW_LINE_COLOUR, 1, 0);
	}
	Show_Fixed_Lines();
	Sync_Column_Fixed_Lines();
}

void GRID_EDIT_MODULE::Fix_Row_Line(double, double y)
{
	if (fixed_lines[ROWS].Count() == 0)
		Init_Fixed_Lines();
	double fixed;
	if (Fix_Line(fixed_lines[ROWS], domain, 1, y, &fixed) && device)
	{
		double low, high;
		domain->X_Range(low, high);
		device->Line(low, fixed, high, fixed, NEW_LINE_COLOUR, 1, 0);
	}
	Show_Fixed_Lines();
	Sync_Row_Fixed_Lines();
}

void GRID_EDIT_MODULE::Release_Column_Line(double x, double)
{
	int released = Release_Line(fixed_lines[COLUMNS], x);
	Show_Fixed_Lines();
	Sync_Column_Fixed_Lines();
	if (released)
		Redraw_View();
}

void GRID_EDIT_MODULE::Release_Row_Line(double, double y)
{
	int released = Release_Line(fixed_lines[ROWS], y);
	Show_Fixed_Lines();
	Sync_Row_Fixed_Lines();
	if (released)
		Redraw_View();
}

void GRID_EDIT_MODULE::Set_Interval_Flag(int flag, double x, double y)
{
	int columns = shown_fixed_lines == GROUPS_COLUMNS;
	FIXED_LINE_LIST &list = fixed_lines[columns ? COLUMNS : ROWS];
	if (::Set_Interval_Flag(list, columns ? x : y, flag))
	{
		Show_Fixed_Lines();
		Redraw_View();
	}
	Sync_Fixed_Lines(list, domain, !columns);
}

void GRID_EDIT_MODULE::Highlight_Interval(double x, double y, int flag)
{
	int columns = shown_fixed_lines == GROUPS_COLUMNS;
	const FIXED_LINE_LIST &list = fixed_lines[columns ? COLUMNS : ROWS];
	int interval = Find_Interval(list, columns ? x : y);
	if (interval == hover_interval)
		return;
	Erase_Interval_Band();
	hover_interval = interval;
	// Only the intervals the tool can change show.
	if (interval >= 0 && list.entries[interval].selected == flag)
		Draw_Interval_Band(interval);
}

void GRID_EDIT_MODULE::Draw_Interval_Band(int interval)
{
	int columns = shown_fixed_lines == GROUPS_COLUMNS;
	const FIXED_LINE_LIST &list = fixed_lines[columns ? COLUMNS : ROWS];
	if (!device || interval < 0 || interval + 1 >= list.Count())
		return;
	double low, high;
	if (columns)
	{
		domain->Y_Range(low, high);
		device->Rectangle(list.coordinates[interval], low, list.coordinates[interval + 1], high, NEW_LINE_COLOUR, 0, 1, 1);
	}
	else
	{
		domain->X_Range(low, high);
		device->Rectangle(low, list.coordinates[interval], high, list.coordinates[interval + 1], NEW_LINE_COLOUR, 0, 1, 1);
	}
	band_interval = interval;
}

void GRID_EDIT_MODULE::Erase_Interval_Band()
{
	int shown = band_interval;
	band_interval = -1;
	hover_interval = -1;
	if (shown >= 0)
	{
		Draw_Interval_Band(shown);
		band_interval = -1;
	}
}

// ---------------------------------------------------------------- the marks file

int GRID_EDIT_MODULE::Write_Marks(FILE *file)
{
	return ::Write_Marks(file, fixed_lines[COLUMNS], fixed_lines[ROWS]);
}

int GRID_EDIT_MODULE::Read_Marks(FILE *file)
{
	std::string error;
	int read = ::Read_Marks(file, fixed_lines[COLUMNS], fixed_lines[ROWS], error);
	Show_Fixed_Lines();
	if (!read)
		Report_File_Error(error.c_str());
	return read;
}
