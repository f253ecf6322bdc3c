/*
 * Turns cells' zone numbers and transport flags into overlays on the slice shown. The two zone
 * layers pass a function giving each cell's zone to one shared painter, which skips values below
 * 2, so a layer hides a cell by answering 0 for it. That painter and the inactive-cell layer both
 * fill merged runs when the view is by layer and single cells otherwise, so a change to colours or
 * thresholds belongs in both branches.
 */
#include "transport/trnlayr.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/device.h"
#include "kit/ui_env.h"

namespace {

const int PATTERN = 9;

} // namespace

void TRANSPORT_ZONE_LAYER::Paint_Zones_Above_One(const std::function<int(const CELL *)> &painted)
{
	if (Show_By() == By_Layer)
	{
		Paint_Runs(painted, [](int zone, const CELL *, UI_PALETTE &palette) {
			// Answering 0 leaves the run unpainted, be it background (1) or hidden cells (0); a
			// run of zone 3 gets its colours and answers 1.
			if (zone < 2)
				return 0;
			int first = 0, second = 0;
			MODEL_DOMAIN::Zone_Colours(zone, first, second);
			palette.fillPattern = PATTERN;
			palette.colorForeground = first;
			palette.colorBackground = second;
			return 1;
		});
		return;
	}
	Walk_Cells([this, &painted](CELL *cell) {
		int zone = painted(cell);
		if (zone < 2)
			return;
		int first = 0, second = 0;
		MODEL_DOMAIN::Zone_Colours(zone, first, second);
		Paint_Cell(this, cell, first, second, PATTERN);
	});
}

// ---------------------------------------------------------------- dispersivity

DISPERSIVITY_LAYER::DISPERSIVITY_LAYER() : TRANSPORT_ZONE_LAYER("Dispersivity Overlay", "Dispersivity Layer Settings")
{
	Set_Switchable(1);
}

int DISPERSIVITY_LAYER::Zone(const CELL *cell) const
{
	return cell->Disp_Ref();
}

void DISPERSIVITY_LAYER::Paint_Zones()
{
	Paint_Zones_Above_One([this](const CELL *cell) { return Cell_Active(cell) ? Zone(cell) : 0; });
}

// ---------------------------------------------------------------- initial concentration

INITIAL_CONCENTRATION_LAYER::INITIAL_CONCENTRATION_LAYER()
	: TRANSPORT_ZONE_LAYER("Initial Conc. Overlay", "Initial Concentration Layer Settings")
{
	Set_Switchable(1);
}

int INITIAL_CONCENTRATION_LAYER::Zone(const CELL *cell) const
{
	return cell->Init_Ref();
}

void INITIAL_CONCENTRATION_LAYER::Paint_Zones()
{
	Paint_Zones_Above_One(
		[this](const CELL *cell) { return Cell_Active(cell) && cell->Transport_Active() ? Zone(cell) : 0; });
	// The cells out of the transport model are outlined, whatever their zone.
	Walk_Cells([this](CELL *cell) {
		// An active zone 3 cell with its transport flag off counted as 0 in the fill above, so it
		// gets only this outline.
		if (Cell_Active(cell) && !cell->Transport_Active())
			Paint_Cell_Outlined(this, cell, 2, 4);
	});
}

// ---------------------------------------------------------------- inactive for transport

INACTIVE_TRANSPORT_LAYER::INACTIVE_TRANSPORT_LAYER()
{
	Set_Layer_Name("Inactive Transport Overlay");
	type = LAYER_TYPE;
	layer_view = 0;
	Set_Switchable(1);
}

void INACTIVE_TRANSPORT_LAYER::Draw_Layer(int)
{
	if (Show_By() == By_Layer)
	{
		// The flag is inverted so that 1 marks a run to fill. Cell_Active is not consulted, unlike
		// in the zone layers.
		Paint_Runs([](const CELL *cell) { return cell->Transport_Active() ? 0 : 1; },
			[](int inactive, const CELL *, UI_PALETTE &palette) {
				if (!inactive)
					return 0;
				palette.fillPattern = PATTERN;
				palette.colorForeground = 2;
				palette.colorBackground = 4;
				return 1;
			});
		return;
	}
	Walk_Cells([this](CELL *cell) {
		if (!cell->Transport_Active())
			Paint_Cell(this, cell, 2, 4, PATTERN);
	});
}
