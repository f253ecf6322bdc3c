// The zone-budget edit module (mode 32): the user paints zone-budget zone numbers onto the
// cells of a layer with the property tools (assign single, polygon, window; copy layer;
// database) and keeps the list of zones. The zones and every cell's zone live in the
// project's zone-budget file, read on LOAD_DATA and written on SAVE_DATA; the Zone Budget
// engine's own zone file is written from the cells by the translation (ZONE_TRANSLATOR).
//
// A zone file that does not fit the grid is not read: a warning says why, the zones and
// cells stay as they were, and the file is kept beside the new one (".bak") at the next save
// instead of being lost.
#pragma once

#include "properties/kprp_mod.h"
#include "results/zbud_file.h"

#include <string>

class ZONE_BUDGET_LAYER;

class ZONE_BUDGET_EDIT_MODULE : public ZONE_EDIT_MODULE
{
public:
	explicit ZONE_BUDGET_EDIT_MODULE(UIW_WINDOW *owner);
	~ZONE_BUDGET_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	int Zone(const CELL *cell) const override;
	void Set_Zone(CELL *cell, int zone) const override;
	// The status text, the cell overlays hidden and the zone overlay shown.
	void Derived_Init() override;
	// Editing a zone has no window.
	UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	// "Assign Zone" on the zone list and the current zone.
	UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	// "Zone Database" at column 5, row 5.
	UIW_WINDOW *Database_Dialog() override;
	UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) override;

	ZONE_LIST &Zones() { return zones; }
	// The project's zone-budget file.
	std::string Zone_File() const { return Project_File('z'); }
	// Why the last zone file read was refused (empty when it was read or missing).
	const std::string &Refusal() const { return refusal; }

	static const char *const BY_LAYER_ONLY_ASSIGN;
	static const char *const BY_LAYER_ONLY_EDIT;
	static const char *const BY_LAYER_ONLY_VIEW;

	// The zones as the mode is entered are kept: a No on the way out puts them back, also
	// when the zone file is gone with the project's folder.
	void Enter(int mode) override;
	void Leave() override;

private:
	int Write_Own(FILE *file) override;
	int Read_Own(FILE *file) override;
	void Load_Zones();
	void Save_Zones();
	// A tool of the layer view: refused with the warning in the sections.
	EVENT_TYPE By_Layer_Only(const UI_EVENT &event, const char *warning);

	ZONE_LIST zones;
	std::string refusal;
	int keep_refused = 0; // the refused file is moved aside before it is written over
};

MODULE *Make_Zone_Budget_Module(UIW_WINDOW *owner);

// Puts the zone-budget module into the shell (mode 32, Input -> "&ZBud").
void Install_Zone_Budget_Services();
