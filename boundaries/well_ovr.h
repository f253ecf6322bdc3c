// WELL_OVERLAY: the one holder of a project's wells. It is the "Pumping Well Overlay" of
// the drawing manager, which draws the wells and hatches their screened cells, and the well
// list every other part walks: the package writers, the stress periods, the transport
// sources, the calibration and the model domain reach it through the wells mode.
//
// Walking the wells:
//     for (WELL *w = overlay->First_Well(); w; w = overlay->Next_Well())
// Well_At, Find_Well, Find_Well_At and Wells_In_Cell move the same cursor: do not search
// while walking.
//
// A well's cells are the cells of the grid column under it that one of its screens meets;
// the cell lists handed out never own their cells (delete only the list). A well outside the
// grid has no cells.
#pragma once

#include "boundaries/well.h"
#include "core/dllist.h"
#include "graphics/drawlayr.h"

#include <cstdio>
#include <string>

class CELL;
class MODEL_DOMAIN;

class WELL_OVERLAY : public DRAWING_LAYER
{
public:
	enum { LAYER_TYPE = 55 };
	// The settings window of the overlay, on its two settings; installed by the wells mode.
	typedef UI_WINDOW_OBJECT *(*SETTINGS_MAKER)(int *highlight_cells, int *label_wells);

	WELL_OVERLAY();
	~WELL_OVERLAY() override;
	// Hatches the cells of every well (when highlight_cells is 1), then draws every well's
	// symbol, each well fitted to the grid first.
	void Draw_Layer(int flag) override;
	// The window of the installed maker; the base's window without one.
	UI_WINDOW_OBJECT *Edit_Settings() override;
	static void Set_Settings_Maker(SETTINGS_MAKER maker);

	// ---- the list
	WELL *First_Well() { return wells.First(); }
	WELL *Next_Well() { return wells.Next(); }
	// 1-based; null out of range.
	WELL *Well_At(int position) { return wells.Go_To(position); }
	int Count() const { return wells.Count(); }
	// The first well of exactly this name (case counts), or null.
	WELL *Find_Well(const char *name);
	// The first well nearer to (x, y) than the pick distance of the overlay's device (its
	// draw region's width / 88 in device units); null without a device.
	WELL *Find_Well_At(double x, double y);
	// Draws the well's plan symbol on the overlay's device (when it has one) and appends it;
	// the overlay owns the well from then on. A null well is ignored.
	void Add_Well(WELL *well);
	// Erases the well's symbol (colour 15), takes it out of the list and deletes it. A well
	// that is not in the list is left alone.
	void Remove_Well(WELL *well);
	// Remove_Well of the well at (x, y); nothing when none is there.
	void Remove_Well_At(double x, double y);
	// Deletes every well.
	void Clear_Wells() { wells.Clear(); }
	// Whether a well may take this name: not empty, and no well other than `self` has it.
	int Name_Is_Unique(const char *name, const WELL *self);

	// ---- the well file
	// The count line and every well, each fitted to the grid first. 0 when the file refused
	// the text.
	int Write_Wells(FILE *file);
	// Replaces the wells by those of the file, each fitted to the grid. A file that is empty,
	// short, damaged or holds more than its count names is refused whole: the wells stay as
	// they were, the answer is 0 and Error_Text says what is wrong. Names are cut at 20
	// characters.
	int Read_Wells(FILE *file);
	const std::string &Error_Text() const { return error_text; }
	// The project's well file by path. Save_File writes through a new file that replaces the
	// old one only when complete; 0 with Error_Text when it cannot. Load_File: a missing file
	// leaves the project without wells (answer 1); a file that cannot be read leaves the
	// wells as they were (answer 0, Error_Text naming the file).
	int Save_File(const char *path);
	int Load_File(const char *path);

	// ---- the grid
	void Set_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }
	MODEL_DOMAIN *Domain() const { return domain; }
	// Sets the well's bottom and top from the grid column under it (unchanged outside the
	// grid or without one) and clips its screens to them, dropping those left empty.
	void Fit_Well(WELL *well);
	// Whether the screen meets the cell's elevation range [z, z + dz], ends included, and
	// the part [from, to] of the screen inside it (length 0 where it only touches a face).
	// from and to are left alone when it does not meet the cell.
	bool Screen_Length_In_Cell(const WELL_SCREEN &screen, const CELL *cell, double &from, double &to);
	// Whether any screen of the well meets the cell; the screen cursor stays where it was.
	bool Screened_In_Cell(WELL *well, const CELL *cell);
	// The summed length of the well's screens inside the cell; 0 when none meets it.
	double Screened_Length(WELL *well, const CELL *cell);
	// Appends the cells of the well's column that a screen meets, bottom layer first, to the
	// list (a new one when null) and answers the list. The active flag is not consulted.
	DLLIST<CELL> *Get_Well_Cells(WELL *well, DLLIST<CELL> *list);
	// Get_Well_Cells of every well in list order into one list; a cell met by two wells is
	// in it twice. The grid editor recomputes the wells' cells with it after a change.
	DLLIST<CELL> *Collect_Well_Cells(DLLIST<CELL> *list);
	// Appends every well among whose cells this very cell is (a new list when null; it never
	// owns the wells).
	DLLIST<WELL> *Wells_In_Cell(const CELL *cell, DLLIST<WELL> *list);

	// Draws the well's symbol with the overlay's device, view and section: colour 4 shows
	// it, 15 erases it. Nothing without a device.
	void Draw_Well_Symbol(WELL *well, int colour);

	// "Highlight Well Cells" and "Label Pumping Wells"; kept in memory only.
	int highlight_cells = 1;
	int label_wells = 0;

private:
	DLLIST<WELL> wells;
	MODEL_DOMAIN *domain = nullptr;
	std::string error_text;
};
