/*
 * Collects the grid's cells within a drawn region and warns the user when there are none.
 */
#include "transport/regions.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "widgets/bcontrol.h"

int Region_In_Grid(MODEL_DOMAIN *domain, DLLIST<POINT_2D> &points, int window)
{
	DLLIST<CELL> inside;
	// The cells belong to the grid, so this list must not delete them.
	inside.owns = 0;
	if (domain)
		domain->Cells_In_Polygon(points, inside);
	if (inside.Count())
		return 1;
	if (UI_WINDOW_OBJECT::windowManager)
		UI_WINDOW_OBJECT::windowManager->Add(new WARNING_WINDOW(5, 5,
			Gv_Format("The %s lies outside the grid: no cell is chosen", window ? "window" : "polygon").c_str()));
	return 0;
}
