/*
 * Computes the net recharge of each top-layer cell for contouring. The constructor asks the window
 * for the two property tables and then reads the data; Read_Slice combines each zone's rates at
 * the shown time with the cell's water depth through Net_Recharge. Surface, flags and heads are
 * working arrays refilled at each reading.
 */
#include "contour/nr_lcalc.h"

#include <algorithm>
#include <cmath>

#include "contour/slicesrc.h"
#include "core/cellbc.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/drawlayr.h"
#include "kit/ui_win.h"
#include "properties/propdef.h"
#include "widgets/events.h"

namespace {

// The first period of the schedule holding t, else its last; null for an empty schedule.
template <class PROPERTY> auto Period_At(PROPERTY *property, double t) -> decltype(property->First())
{
	if (!property || !property->Count())
		return nullptr;
	// Both ends count, so a time shared by two periods takes the earlier one: with 0 to 10 and 10
	// to 20, t = 10 gives the first.
	for (auto *p = property->First(); p; p = property->Next())
		if (p->Start() <= t && t <= p->Stop())
			return p;
	return property->Go_To(property->Count());
}

} // namespace

NR_LCALC::NR_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, OWNER_LINK *view,
	SLICE_SOURCE *source_)
	: CN_LCALC(owner_, domain_, layer_, view, source_)
{
	// Without the property tables (no property group answers) there is neither recharge nor
	// evapotranspiration: the net recharge is 0.
	recharge = Ask(window, RET_R_PROPERTIES);
	evapotranspiration = Ask(window, RET_E_PROPERTIES);
	Read_Data();
}

int NR_LCALC::Has_Data()
{
	return !layer || layer->Layer_View() == 0;
}

double NR_LCALC::Net_Recharge(double R, double E, double D, double d)
{
	// Evapotranspiration falls linearly from E at the surface to 0 at depth D. With R = 5, E = 4,
	// D = 2 and d = 0.5 the result is 5 - 4 * 1.5 / 2 = 2. The D <= 0 test also keeps the division
	// below from a zero divisor.
	if (D <= 0.0 || d >= D)
		return R;
	if (d < 0.0)
		return R - E;
	return R - E * (D - d) / D;
}

void NR_LCALC::Read_Slice(float *cells)
{
	const int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	const size_t count = static_cast<size_t>(NC) * NR;
	std::fill(cells, cells + count, 0.0f);
	GV_ASSERT(recharge_mode == 1);
	const int t_index = source->Current_Time();
	const double T = source->Time(t_index);
	const int top = NL - 1;
	if (surface.size() != count)
	{
		surface.assign(count, 0.0f);
		flags.assign(count, -1);
		heads.assign(count, -1.0e30f);
	}
	for (int j = 0; j < NR; ++j)
		for (int i = 0; i < NC; ++i)
		{
			size_t k = static_cast<size_t>(j) * NC + i;
			// Slice rows run opposite to domain rows: with NR = 10, j = 0 is domain row 9.
			const CELL *cell = domain->Cell(top, i, NR - j - 1);
			GV_ASSERT(cell);
			CELL_BOX box = domain->Cell_Box(cell);
			surface[k] = static_cast<float>(box.z + box.dz);
			flags[k] = !cell->Active() ? -1 : (cell->bc.type == BC_CONSTANT_HEAD ? 0 : 1);
		}
	std::fill(heads.begin(), heads.end(), -1.0e30f);
	// A head file of another grid is not read. The heads then stay at -1e30, each cell counts as
	// dry and only recharge remains.
	if (source->Columns() == NC && source->Rows() == NR && source->Layers() == NL)
		source->Get_XY(heads.data(), 0, t_index);
	for (int j = 0; j < NR; ++j)
		for (int i = 0; i < NC; ++i)
		{
			size_t k = static_cast<size_t>(j) * NC + i;
			if (flags[k] < 1)
				continue;
			const CELL *cell = domain->Cell(top, i, NR - j - 1);
			double R = 0.0, E = 0.0, D = 0.0;
			RECHARGE_PROPERTY *r = recharge && recharge->Count() ? Recharge_Property_At(recharge, cell->R_Ref()) : nullptr;
			if (const RECHARGE_PERIOD *p = Period_At(r, T))
				R = p->Rate() * r->_multiplier;
			ET_PROPERTY *e = evapotranspiration && evapotranspiration->Count() ? ET_Property_At(evapotranspiration, cell->E_Ref()) : nullptr;
			if (const ET_PERIOD *p = Period_At(e, T))
				E = p->rate * e->_multiplier, D = p->depth;
			// A cell without a head (dry) has its water below the reach of evapotranspiration.
			float h = heads[k];
			// A depth equal to D makes Net_Recharge return R alone.
			double d = (h <= -1.0e29f || h >= 1.0e29f) ? D : surface[k] - static_cast<double>(h);
			cells[k] = static_cast<float>(Net_Recharge(R, E, D, d));
		}
}
