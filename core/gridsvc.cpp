/*
 * Holds the one table of grid edit services and picks from it the restore routine for a condition
 * type, separately for inserts and deletes.
 */
#include "core/gridsvc.h"

#include "core/cellbc.h"

GRID_EDIT_SERVICES &Grid_Edit_Services()
{
	// Built on the first call, so it exists whichever subsystem reaches it first.
	static GRID_EDIT_SERVICES services;
	return services;
}

BC_RESTORE Restore_On_Insert(int type)
{
	const GRID_EDIT_SERVICES &s = Grid_Edit_Services();
	switch (type)
	{
	case BC_RIVER:
		return s.restore_river_on_insert;
	case BC_GENERAL_HEAD:
		return s.restore_ghb_on_insert;
	case BC_DRAIN:
		return s.restore_drain_on_insert;
	default:
		return nullptr;
	}
}

BC_RESTORE Restore_On_Delete(int type)
{
	const GRID_EDIT_SERVICES &s = Grid_Edit_Services();
	switch (type)
	{
	case BC_RIVER:
		return s.restore_river_on_delete;
	case BC_GENERAL_HEAD:
		return s.restore_ghb_on_delete;
	case BC_DRAIN:
		return s.restore_drain_on_delete;
	default:
		return nullptr;
	}
}
