/*
 * Fills a contour grid from the model's cell boxes, with no slice source behind it. The
 * constructor keeps a copy of the layer's name, and Read_Slice compares that copy with the three
 * overlay names to choose the surface.
 */
#include "contour/el_lcalc.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/drawlayr.h"

const char *const EL_TOP_NAME = "Layer Top Elevation Overlay";
const char *const EL_BOTTOM_NAME = "Layer Bottom Elevation Overlay";
const char *const EL_THICKNESS_NAME = "Layer Thickness Overlay";

EL_LCALC::EL_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, OWNER_LINK *view)
	: CN_LCALC(owner_, domain_, layer_, view, nullptr)
{
	const char *name = layer_ ? layer_->Layer_Name() : nullptr;
	GV_ASSERT(name != NULL);
	// Stored before Read_Data, since Read_Slice chooses the surface by it.
	elevation_name = name;
	Read_Data();
}

int EL_LCALC::Has_Data()
{
	return layer && layer->Layer_View() == 0 ? 1 : 0;
}

void EL_LCALC::Read_Slice(float *cells)
{
	enum { TOP, BOTTOM, THICKNESS } surface;
	if (elevation_name == EL_TOP_NAME)
		surface = TOP;
	else if (elevation_name == EL_BOTTOM_NAME)
		surface = BOTTOM;
	else if (elevation_name == EL_THICKNESS_NAME)
		surface = THICKNESS;
	else
		return;
	int NC = domain->Columns(), NR = domain->Rows(), layer_index = domain->Current_Layer();
	// Row j of the slice is the model's row NR - j - 1: the grid starts at the top of the map.
	for (int j = 0; j < NR; ++j)
		for (int i = 0; i < NC; ++i)
		{
			CELL_BOX box = domain->Cell_Box_At(layer_index, i, NR - j - 1);
			float bottom = static_cast<float>(box.z), thickness = static_cast<float>(box.dz);
			// A cell with z = 5 and dz = 2 gives 7 for the top, 5 for the bottom and 2 for the
			// thickness.
			float value = surface == TOP ? bottom + thickness : (surface == BOTTOM ? bottom : thickness);
			cells[static_cast<size_t>(j) * NC + i] = value;
		}
}
