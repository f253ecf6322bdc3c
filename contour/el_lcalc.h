// The elevation contours of the model geometry: the top, the bottom or the thickness of
// the current layer, chosen by the name of the calculator's layer. It reads no result
// file; the grid comes from the cells themselves.
#pragma once

#include <string>

#include "contour/cn_lcalc.h"

// The names of the three elevation overlays, which choose the surface.
extern const char *const EL_TOP_NAME;
extern const char *const EL_BOTTOM_NAME;
extern const char *const EL_THICKNESS_NAME;

class EL_LCALC : public CN_LCALC
{
public:
	// The layer must have a name (it chooses the surface).
	EL_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, OWNER_LINK *view);

	// Plan view only: the geometry of a section is the grid itself.
	int Has_Data() override;
	// Per cell of the current layer: its top, its bottom or its thickness; a layer of
	// another name leaves the grid as it is.
	void Read_Slice(float *cells) override;

	const std::string &Elevation_Name() const { return elevation_name; }

protected:
	// The grid comes from the cells: there is always something to read.
	int Reads_Grid() override { return domain != nullptr; }

private:
	std::string elevation_name;
};
