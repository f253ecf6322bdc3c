/*
 * Builds the plan grid in one sweep down the head slices, settling a column once and stopping when
 * none is open; columns still open when a layer cannot be read keep 1e30.
 */
#include "contour/wc_lcalc.h"

#include <algorithm>
#include <vector>

#include "contour/slicesrc.h"
#include "core/cube_def.h"
#include "graphics/drawlayr.h"

WC_LCALC::WC_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, OWNER_LINK *view,
	SLICE_SOURCE *source_)
	: CN_LCALC(owner_, domain_, layer_, view, source_)
{
	// Virtual calls reach this class's overrides from here on; during CN_LCALC's constructor they
	// would not.
	Read_Data();
}

int WC_LCALC::Has_Data()
{
	return domain->Current_Layer() == domain->Layers() - 1 && (!layer || layer->Layer_View() == 0);
}

void WC_LCALC::Read_Slice(float *cells)
{
	const int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	const size_t count = static_cast<size_t>(NC) * NR;
	std::fill(cells, cells + count, 1.0e30f);
	if (source->Columns() != NC || source->Rows() != NR || source->Layers() != NL)
		return;
	std::vector<unsigned char> decided(count, 0);
	std::vector<float> heads(count);
	size_t left = count;
	const int t = source->Current_Time();
	for (int L = 0; L < NL && left; ++L)
	{
		if (!source->Get_XY(heads.data(), L, t))
			return;
		// Domain layers and rows run against the source's: with NL = 3, L = 0 is domain layer 2.
		const int m = NL - L - 1;
		for (int i = 0; i < NC; ++i)
			for (int j = 0; j < NR; ++j)
			{
				size_t k = static_cast<size_t>(j) * NC + i;
				if (decided[k])
					continue;
				float h = heads[k];
				CELL_BOX box = domain->Cell_Box_At(m, i, NR - j - 1);
				double bottom = box.z, top = box.z + box.dz;
				float value;
				// Tested first, since 1e30 would otherwise pass as a head above the cell.
				if (h >= 1.0e29f)
					value = 1.0e30f;
				else if (h >= bottom && h <= top)
					value = h;
				else if (h > top)
					value = static_cast<float>(top);
				else if (L == NL - 1)
					value = static_cast<float>(bottom);
				else
					continue;
				cells[k] = value;
				decided[k] = static_cast<unsigned char>(L + 1);
				--left;
			}
	}
}
