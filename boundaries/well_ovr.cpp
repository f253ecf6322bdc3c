/*
 * Keeps a project's wells in one list and draws them, reads and writes them as text, and relates
 * them to the cells of the model grid. Drawing, saving and loading first pass each well through
 * Fit_Well, which ties its bottom and top to the grid column under it and clips its screens. The
 * cell queries then compare those screens with cell elevations, all through Screen_Part. Nearly
 * every search here walks the list with its single built-in cursor, so a caller's own walk is lost
 * when it calls one of them. The domain and the device may be null, and the methods then do less.
 */
#include "boundaries/well_ovr.h"

#include "boundaries/well_sym.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "graphics/device.h"
#include "graphics/drawprog.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One maker for all overlays, since it is static to the file; while it is null, Edit_Settings
// falls back to the base layer.
WELL_OVERLAY::SETTINGS_MAKER settings_maker = nullptr;

bool Blank(const std::string &line)
{
	return line.find_first_not_of(" \t") == std::string::npos;
}

// The part [from, to] of a screen inside the elevations [z, z2]; the first case that applies
// decides, all ends included.
bool Screen_Part(const WELL_SCREEN &s, double z, double z2, double &from, double &to)
{
	// The screen spans the whole range: for elevations 10 to 20, a screen from 5 to 25 gives 10 to
	// 20.
	if (s.bottom <= z && s.top >= z2)
	{
		from = z, to = z2;
		return true;
	}
	// The screen starts inside the range: 12 to 25 gives 12 to 20. A screen from 20 to 30 only
	// touches the upper end and still counts, with the part 20 to 20 of length 0.
	if (z <= s.bottom && s.bottom <= z2)
	{
		from = s.bottom, to = std::fmin(s.top, z2);
		return true;
	}
	// Only a screen that starts below the range and ends in it gets here: 5 to 15 gives 10 to 15.
	if (z <= s.top && s.top <= z2)
	{
		from = std::fmax(s.bottom, z), to = s.top;
		return true;
	}
	return false;
}

// The caller's list, or a new one that does not own what it holds.
template <class T> DLLIST<T> *Viewing_List(DLLIST<T> *list)
{
	// Only a new list gets its owns flag cleared. A caller passing its own list must clear the
	// flag itself, or that list would delete wells or cells that belong elsewhere.
	if (!list)
	{
		list = new DLLIST<T>;
		list->owns = 0;
	}
	return list;
}

} // namespace

WELL_OVERLAY::WELL_OVERLAY()
{
	Set_Layer_Name("Pumping Well Overlay");
	type = LAYER_TYPE;
	switchable = 1;
}

WELL_OVERLAY::~WELL_OVERLAY() {}

void WELL_OVERLAY::Set_Settings_Maker(SETTINGS_MAKER maker)
{
	settings_maker = maker;
}

UI_WINDOW_OBJECT *WELL_OVERLAY::Edit_Settings()
{
	// The maker gets the addresses of the overlay's own settings, so the overlay must outlive the
	// window that writes to them.
	return settings_maker ? settings_maker(&highlight_cells, &label_wells) : DRAWING_LAYER::Edit_Settings();
}

void WELL_OVERLAY::Draw_Layer(int flag)
{
	WELL_SYMBOL symbol;
	WELL_CELLS_LAYER cells;
	for (DRAWING_LAYER *layer : {static_cast<DRAWING_LAYER *>(&symbol), static_cast<DRAWING_LAYER *>(&cells)})
	{
		layer->Set_Device(device);
		layer->Set_Section(section);
		layer->Set_Show_By(show_by);
	}
	symbol.Set_Label(label_wells);
	cells.Set_Domain(domain);
	// Two passes with one step per well each: 10 wells make 20 steps. The hatching pass takes its
	// step before it skips a well, so the total is reached with highlighting off too.
	Draw_Progress(2 * Count());
	// All hatching first, so that no cell covers a symbol.
	for (WELL *well = First_Well(); well; well = Next_Well())
	{
		Draw_Progress_Step(1);
		if (highlight_cells != 1 || !domain)
			continue;
		Fit_Well(well);
		cells.Set_Well(well);
		cells.Draw_Layer(flag);
	}
	for (WELL *well = First_Well(); well; well = Next_Well())
	{
		Draw_Progress_Step(1);
		// Fitted here again because the first pass skips its fitting when highlighting is off or
		// there is no domain.
		Fit_Well(well);
		symbol.Set_Well(well);
		symbol.Draw_Layer(flag);
	}
}

// ---------------------------------------------------------------- the list

WELL *WELL_OVERLAY::Find_Well(const char *name)
{
	if (!name)
		return nullptr;
	for (WELL *well = First_Well(); well; well = Next_Well())
		if (std::strcmp(well->name, name) == 0)
			return well;
	return nullptr;
}

WELL *WELL_OVERLAY::Find_Well_At(double x, double y)
{
	if (!device || device->Pixels_Per_Unit_X() == 0.0)
		return nullptr;
	const int *region = device->Draw_Region();
	// The integer division gives whole pixels, which the scale turns into world units: a region
	// 800 pixels wide gives 9 pixels, and at 2 pixels per unit a pick distance of 4.5.
	double pick = ((region[2] - region[0] + 1) / 88) / device->Pixels_Per_Unit_X();
	for (WELL *well = First_Well(); well; well = Next_Well())
		if (std::hypot(x - well->x, y - well->y) < pick)
			return well;
	return nullptr;
}

void WELL_OVERLAY::Add_Well(WELL *well)
{
	if (!well)
		return;
	if (device)
	{
		WELL_SYMBOL symbol;
		symbol.Set_Device(device);
		symbol.Set_Well(well);
		symbol.Draw_Layer(0);
	}
	wells.Add(well);
}

void WELL_OVERLAY::Remove_Well(WELL *well)
{
	// Only addresses are compared here, so the well is not read or drawn until it is known to be
	// in the list.
	int held = 0;
	for (WELL *w = First_Well(); w && !held; w = Next_Well())
		held = w == well;
	if (!held)
		return;
	// Drawing may walk the list (a redraw of the map): the well is looked up again after.
	Draw_Well_Symbol(well, 15);
	// This walk stops with the cursor on the well, because Remove takes no argument and acts on
	// the cursor's entry.
	for (WELL *w = First_Well(); w; w = Next_Well())
		if (w == well)
		{
			wells.Remove();
			return;
		}
}

void WELL_OVERLAY::Remove_Well_At(double x, double y)
{
	if (WELL *well = Find_Well_At(x, y))
		Remove_Well(well);
}

int WELL_OVERLAY::Name_Is_Unique(const char *name, const WELL *self)
{
	if (!name || !name[0])
		return 0;
	// Names are stored cut to their length: compare what would be stored.
	NAMED_POINT stored;
	stored.Set_Name(name);
	// Skipping self lets a well keep its own name while it is edited.
	for (WELL *well = First_Well(); well; well = Next_Well())
		if (well != self && std::strcmp(well->name, stored.name) == 0)
			return 0;
	return 1;
}

void WELL_OVERLAY::Draw_Well_Symbol(WELL *well, int colour)
{
	if (!device || !well)
		return;
	WELL_SYMBOL symbol;
	symbol.Set_Device(device);
	symbol.Set_Section(section);
	symbol.Set_Show_By(show_by);
	symbol.Set_Well(well);
	symbol.Set_Colour(colour);
	symbol.Draw_Layer(0);
}

// ---------------------------------------------------------------- the well file

int WELL_OVERLAY::Write_Wells(FILE *file)
{
	if (!file)
		return 0;
	int ok = Gv_Fprintf(file, "%i\n", Count()) >= 0;
	for (WELL *well = First_Well(); well; well = Next_Well())
	{
		Fit_Well(well);
		// Write stands before ok, so the remaining wells are still written after one has failed;
		// the failure is kept in ok.
		ok = well->Write(file) && ok;
	}
	return ok && !std::ferror(file);
}

int WELL_OVERLAY::Read_Wells(FILE *file)
{
	error_text.clear();
	std::string line;
	if (!file || !Gv_Read_Line(file, line))
	{
		error_text = "the file is empty: its well count is missing.";
		return 0;
	}
	// The count is the line's whole first word: "3x" is no count, not 3.
	std::vector<std::string> words = Line_Words(line);
	long count = 0;
	if (words.empty() || !Whole_Integer(words[0], count))
	{
		error_text = Gv_Format("line 1, its well count line \"%.40s\", is not a number.", line.c_str());
		return 0;
	}
	// Everything is read before the list changes; nothing is set aside ahead of the file.
	std::vector<std::unique_ptr<WELL>> read;
	// The wells belong to the local vector until the whole file is accepted, so each early return
	// frees them and leaves the list untouched.
	for (long i = 1; i <= count; ++i)
	{
		read.push_back(std::make_unique<WELL>());
		std::string why;
		if (!read.back()->Read(file, why))
		{
			error_text = Gv_Format("well %ld of %ld: %s", i, count, why.c_str());
			return 0;
		}
	}
	// Blank lines after the last well are accepted; any other text refuses the file.
	while (Gv_Read_Line(file, line))
		if (!Blank(line))
		{
			error_text = Gv_Format("it holds more than the %ld well%s its count names.", count < 0 ? 0 : count,
				count == 1 ? "" : "s");
			return 0;
		}
	wells.Clear();
	for (std::unique_ptr<WELL> &well : read)
	{
		// Ownership passes from the vector to the list, which deletes its wells itself.
		WELL *w = well.release();
		wells.Add(w);
		Fit_Well(w);
	}
	return 1;
}

int WELL_OVERLAY::Save_File(const char *path)
{
	error_text.clear();
	SAFE_FILE out(path ? path : "");
	// The order matters: Commit is reached only after the file opened and every well was written,
	// so a failed write does not replace the old file.
	if (out.File() && Write_Wells(out.File()) && out.Commit())
		return 1;
	error_text = Gv_Format("The well file %s cannot be written", path ? path : "");
	error_text = out.Refusal().empty() ? error_text + "." : Gv_With_Reason(error_text, out.Refusal());
	return 0;
}

int WELL_OVERLAY::Load_File(const char *path)
{
	error_text.clear();
	FILE *file = path ? std::fopen(path, "r") : nullptr;
	if (!file)
	{
		Clear_Wells();
		return 1;
	}
	int ok = Read_Wells(file);
	std::fclose(file);
	if (!ok)
		error_text = Gv_Format("The well file %s cannot be read: %s", path, error_text.c_str());
	return ok;
}

// ---------------------------------------------------------------- the grid

void WELL_OVERLAY::Fit_Well(WELL *well)
{
	if (!well)
		return;
	if (domain)
	{
		int column = domain->Find_Column(well->x), row = domain->Find_Row(well->y);
		// Layer 0 is the lowest. Both end cells must exist before the well's bottom or top
		// changes; a top cell with z 10 and dz 5 puts the top at 15.
		CELL *lowest = domain->Cell(0, column, row), *highest = domain->Cell(domain->Layers() - 1, column, row);
		if (lowest && highest)
		{
			well->bottom = domain->Cell_Box(lowest).z;
			CELL_BOX top = domain->Cell_Box(highest);
			well->top = top.z + top.dz;
		}
	}
	well->Clip_Screens();
}

bool WELL_OVERLAY::Screen_Length_In_Cell(const WELL_SCREEN &s, const CELL *cell, double &from, double &to)
{
	if (!domain || !cell)
		return false;
	CELL_BOX box = domain->Cell_Box(cell);
	return Screen_Part(s, box.z, box.z + box.dz, from, to);
}

bool WELL_OVERLAY::Screened_In_Cell(WELL *well, const CELL *cell)
{
	if (!well || !cell || !domain)
		return false;
	CELL_BOX box = domain->Cell_Box(cell);
	// The caller may be walking the screens: their cursor is put back.
	int position = well->screens.Position();
	bool met = false;
	double from, to;
	for (WELL_SCREEN *s = well->screens.First(); s && !met; s = well->screens.Next())
		met = Screen_Part(*s, box.z, box.z + box.dz, from, to);
	well->screens.Go_To(position);
	return met;
}

// Moves the well's screen cursor and does not put it back, unlike Screened_In_Cell. In a cell from
// 10 to 20, screens 5 to 12 and 18 to 30 add 2 and 2, giving 4.
double WELL_OVERLAY::Screened_Length(WELL *well, const CELL *cell)
{
	double length = 0.0, from, to;
	if (well)
		for (WELL_SCREEN *s = well->screens.First(); s; s = well->screens.Next())
			if (Screen_Length_In_Cell(*s, cell, from, to))
				length += to - from;
	return length;
}

DLLIST<CELL> *WELL_OVERLAY::Get_Well_Cells(WELL *well, DLLIST<CELL> *list)
{
	list = Viewing_List(list);
	if (!well || !domain)
		return list;
	int column = domain->Find_Column(well->x), row = domain->Find_Row(well->y);
	if (column < 0 || row < 0)
		return list;
	for (int k = 0; k < domain->Layers(); ++k)
	{
		CELL *cell = domain->Cell(k, column, row);
		// A screen that ends exactly on the face between two layers meets both: 10 to 15 lists the
		// cell 0 to 10 as well as the cell 10 to 20.
		if (cell && Screened_In_Cell(well, cell))
			list->Add(cell);
	}
	return list;
}

DLLIST<CELL> *WELL_OVERLAY::Collect_Well_Cells(DLLIST<CELL> *list)
{
	list = Viewing_List(list);
	for (WELL *well = First_Well(); well; well = Next_Well())
		Get_Well_Cells(well, list);
	return list;
}

DLLIST<WELL> *WELL_OVERLAY::Wells_In_Cell(const CELL *cell, DLLIST<WELL> *list)
{
	list = Viewing_List(list);
	if (!cell)
		return list;
	DLLIST<CELL> cells;
	// The cells belong to the grid; without this, the Clear for each well would delete them.
	cells.owns = 0;
	for (WELL *well = First_Well(); well; well = Next_Well())
	{
		cells.Clear();
		Get_Well_Cells(well, &cells);
		// Cells are matched by address, and the break keeps a well from being listed twice.
		for (CELL *c = cells.First(); c; c = cells.Next())
			if (c == cell)
			{
				list->Add(well);
				break;
			}
	}
	return list;
}
