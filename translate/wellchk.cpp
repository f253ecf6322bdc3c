/*
 * Collects the active wells that have a nonzero rate in some pumping period but get no cells for
 * their screens, and joins their names into one message. It gives the overlay the domain first if
 * it has none, and that setting stays after the call.
 */
#include "translate/wellchk.h"

#include "boundaries/well.h"
#include "boundaries/well_ovr.h"
#include "core/cell.h"

#include <memory>
#include <vector>

std::string Unscreened_Well_Warning(WELL_OVERLAY *wells, MODEL_DOMAIN *domain)
{
	if (!wells)
		return "";
	if (!wells->Domain())
		wells->Set_Domain(domain);
	std::vector<std::string> names;
	for (WELL *well = wells->First_Well(); well; well = wells->Next_Well())
	{
		if (!well->Active())
			continue;
		bool pumps = false;
		for (PUMPING_PERIOD *p = well->schedule.First(); p && !pumps; p = well->schedule.Next())
			pumps = p->Rate() != 0.0;
		// The cell list is freed here after its count is tested; wells without a nonzero rate skip
		// the lookup.
		std::unique_ptr<DLLIST<CELL>> cells(pumps ? wells->Get_Well_Cells(well, nullptr) : nullptr);
		if (pumps && (!cells || !cells->Count()))
			names.push_back(well->name);
	}
	if (names.empty())
		return "";
	std::string list;
	for (const std::string &name : names)
		list += (list.empty() ? "" : ", ") + name;
	return (names.size() == 1 ? "Well " + list + " has" : "Wells " + list + " have") +
		" no screen in a model cell and would pump nothing. Add a screen in the Well Edit Window or deactivate "
		"the well. Translation aborted";
}
