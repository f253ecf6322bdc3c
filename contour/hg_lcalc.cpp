/*
 * Subtracts the head of a second layer from the head of the current one. The constructor replaces
 * the plain settings holder with one for HG_SETTINGS, and both Has_Data and Read_Slice take the
 * second layer from it.
 */
#include "contour/hg_lcalc.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "contour/slicesrc.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/trace.h"
#include "graphics/drawlayr.h"

namespace {

bool In_Range(float v)
{
	// Markers of 1.0e30 with either sign fall outside these limits, and so does NaN.
	return v > -1.0e29f && v < 1.0e29f;
}

} // namespace

HG_LCALC::HG_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, OWNER_LINK *view,
	SLICE_SOURCE *source_)
	: CN_LCALC(owner_, domain_, layer_, view, source_)
{
	// The head gradient's settings are made before the plain ones go: memory running out
	// on the way leaves the calculator whole, its holder freed once.
	auto settings = std::make_unique<HG_SETTINGS>();
	CN_SETTINGS_HOLDER *gradient = new CN_SETTINGS_HOLDER(settings.get());
	// Ownership passes only once the holder exists; if making it throws, the unique_ptr still
	// frees the settings.
	settings.release();
	delete holder;
	holder = gradient;
}

HG_SETTINGS *HG_LCALC::Head_Settings() const
{
	return static_cast<HG_SETTINGS *>(Settings());
}

int HG_LCALC::Has_Data()
{
	int c = domain->Current_Layer(), NL = domain->Layers();
	int second = Head_Settings()->second_layer;
	// The current layer counts from 0 at the bottom, the second from 1 at the top: with NL = 5, c
	// = 1 and second = 4 are the same layer.
	if (second == NL - c)
	{
		CORE_TRACE(Gv_Format("Layers coincide: 1-st layer:%i 2-nd Layer:%i\n", c, NL - second).c_str(), "hg_lcalc", 4);
		return 0;
	}
	return !layer || layer->Layer_View() == 0;
}

void HG_LCALC::Read_Slice(float *cells)
{
	const int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	const size_t count = static_cast<size_t>(NC) * NR;
	std::fill(cells, cells + count, 1.0e30f);
	if (source->Columns() != NC || source->Rows() != NR || source->Layers() != NL)
		return;
	const int t = source->Current_Time(), c = domain->Current_Layer();
	const int second = Head_Settings()->second_layer;
	std::vector<float> first(count, 1.0e30f), other(count, 1.0e30f);
	source->Get_XY(first.data(), NL - c - 1, t);
	CORE_TRACE(Gv_Format("1-st layer:%i 2-nd Layer:%i\n", c, NL - second).c_str(), "hg_lcalc", 4);
	// A second layer outside the model leaves every cell without data.
	source->Get_XY(other.data(), second - 1, t);
	// The second layer's marker wins over the first's. Heads 12 and 9 give 3, positive where the
	// current layer's head is higher.
	for (size_t k = 0; k < count; ++k)
		cells[k] = !In_Range(other[k]) ? other[k] : (!In_Range(first[k]) ? first[k] : first[k] - other[k]);
}
