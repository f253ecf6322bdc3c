// What the grid edits of the model domain ask of the subsystems around the core: the grid
// editor's restore routines and point-source clean-up, the wells' recomputation of their
// cells after a change of the grid, and the handing of layer events to the modules that
// registered with the domain. Each subsystem fills in its part at start-up; the core
// links none of them, and a part left empty is skipped.
#pragma once

class CELL;
class CELL_BC;
class MODULE;
template <class T> class DLLIST;

// Events handed to every registered module after a layer edit. The module owns the data.
enum
{
	LAYER_INSERTED = 23425, // data: new int, the index of the upper of the two layers
	LAYER_DELETED = 23426   // data: new int[2] (free with delete[]): the removed surface, and
	                        // 1 when the lower layer was removed, 0 when the upper one
};

// Rebuilds the period records of the cells that a split (insert) or merge (delete) left,
// from the saved copy of the old cell's condition. Arguments: a coordinate of the old cell
// (insert: its low grid line, or its old top elevation; delete: the removed line or
// surface), that copy, the low bound, middle and high bound that now frame the cells
// concerned, then the conditions of the lower cell, the upper cell and the cell beyond,
// each null for none.
typedef void (*BC_RESTORE)(double old_coordinate, CELL_BC *old_condition, double low, double middle, double high,
                           CELL_BC *lower, CELL_BC *upper, CELL_BC *beyond);

struct GRID_EDIT_SERVICES
{
	BC_RESTORE restore_river_on_insert = nullptr;
	BC_RESTORE restore_ghb_on_insert = nullptr;
	BC_RESTORE restore_drain_on_insert = nullptr;
	BC_RESTORE restore_river_on_delete = nullptr;
	BC_RESTORE restore_ghb_on_delete = nullptr;
	BC_RESTORE restore_drain_on_delete = nullptr;
	// Drops the cell's point-source schedule when nothing holds it there any more: no
	// constant-head, river, general-head or drain condition and no well in the list.
	void (*drop_stray_point_source)(CELL *cell, DLLIST<CELL> *well_cells) = nullptr;
	// Recomputes the cells of every well, reaching the wells through the first registered
	// module (its owner window, then that window's wells overlay). Answers a new list whose
	// links do not own the cells (the caller deletes it), or null when the wells cannot be
	// reached.
	DLLIST<CELL> *(*update_well_cells)(MODULE *first_module) = nullptr;
	// Hands an event with its data to one registered module's event handler.
	void (*module_event)(MODULE *module, int event, void *data) = nullptr;
};

// The one table of these services; the subsystems write their entries into it.
GRID_EDIT_SERVICES &Grid_Edit_Services();

// The restore routine for a condition type (river, general head, drain), or null.
BC_RESTORE Restore_On_Insert(int type);
BC_RESTORE Restore_On_Delete(int type);
