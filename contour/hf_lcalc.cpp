/*
 * Computes a grid of vertical flux between two neighbouring model layers. Read_Slice takes both
 * head slices from the source, and thickness and conductivity from the model's cells, then divides
 * the head difference by the resistance between the cell centres. The property list fetched in the
 * constructor supplies the conductivities.
 */
#include "contour/hf_lcalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contour/slicesrc.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/unitconv.h"
#include "graphics/drawlayr.h"
#include "kit/ui_win.h"
#include "properties/propdef.h"
#include "widgets/events.h"

namespace {


} // namespace

HF_LCALC::HF_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, OWNER_LINK *view,
	SLICE_SOURCE *source_)
	: CN_LCALC(owner_, domain_, layer_, view, source_)
{
	// Fetched before Read_Data, because Read_Slice needs it: without a list each conductivity is 0
	// and no cell gets a flux.
	k_list = Ask(window, RET_K_PROPERTIES);
	Read_Data();
}

int HF_LCALC::Has_Data()
{
	if (domain->Current_Layer() == 0)
		return 0;
	return !layer || layer->Layer_View() == 0;
}

void HF_LCALC::Read_Slice(float *cells)
{
	const int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	const size_t count = static_cast<size_t>(NC) * NR;
	std::fill(cells, cells + count, 1.0e30f);
	const int c = domain->Current_Layer();
	if (c < 1 || source->Columns() != NC || source->Rows() != NR || source->Layers() != NL)
		return;
	const int t = source->Current_Time();
	std::vector<float> top(count, 1.0e30f), below(count, 1.0e30f);
	// The source counts layers from the top, the model from the bottom. With NL = 5 and c = 2 the
	// current layer is slice 2 and the one below is slice 3.
	source->Get_XY(top.data(), NL - c - 1, t);
	source->Get_XY(below.data(), NL - c, t);
	const MODEL_UNITS *units = Ask(window, RET_MODEL_UNITS);
	if (!units)
		Gv_Assert_Failed("mu", __FILE__, __LINE__);
	UNIT_CONVERTER converter(units);
	auto kz = [&](const CELL *cell) {
		K_PROPERTY *k = k_list ? K_Property_At(k_list, cell->K_Ref()) : nullptr;
		return k ? converter.Conductivity_To_Internal(k->kz) : 0.0;
	};
	for (int j = 0; j < NR; ++j)
		for (int i = 0; i < NC; ++i)
		{
			size_t k = static_cast<size_t>(j) * NC + i;
			const CELL *top_cell = domain->Cell(c, i, NR - j - 1);
			const CELL *bot_cell = domain->Cell(c - 1, i, NR - j - 1);
			GV_ASSERT(top_cell != nullptr);
			GV_ASSERT(bot_cell != nullptr);
			float ht = top[k], hb = below[k];
			// The positive marker is tested first, so it wins when the two layers carry markers of
			// opposite sign.
			if (ht >= 1.0e29f || hb >= 1.0e29f)
			{
				cells[k] = 1.0e30f;
				continue;
			}
			if (ht <= -1.0e29f || hb <= -1.0e29f)
			{
				cells[k] = -1.0e30f;
				continue;
			}
			double Tt = domain->Cell_Box(top_cell).dz, Tb = domain->Cell_Box(bot_cell).dz;
			double Kt = kz(top_cell), Kb = kz(bot_cell);
			// The resistance of the two half cells between the centres; none (a missing or
			// zero conductivity, no thickness) leaves the cell without data.
			double resistance = (Kt > 0.0 && Kb > 0.0) ? Tt / (2.0 * Kt) + Tb / (2.0 * Kb) : 0.0;
			// Written as a negated comparison so that a NaN resistance is caught too.
			if (!(resistance > 0.0) || !std::isfinite(resistance))
			{
				cells[k] = 1.0e30f;
				continue;
			}
			// Heads 12 and 10, thicknesses 4 and conductivities 2 give a resistance of 1 + 1 and a
			// flux of 1; positive means downwards.
			cells[k] = static_cast<float>((static_cast<double>(ht) - hb) / resistance);
		}
}
