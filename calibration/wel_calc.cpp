/*
 * Turns the calculated head at a point into the head inside the pumping well linked to it.
 * Correction clears the reason, filters out the cases that need no correction and calls Well_Head,
 * which sums conductivity terms over the well's cells, split into saturated and unsaturated
 * screens, and solves the resulting linear or quadratic balance. A failure inside Well_Head shows
 * as a non-empty reason, the shared state Correction tests afterwards. Layers count from the
 * bottom in heads but from the top in the model's factors.
 */
#include "calibration/wel_calc.h"

#include "boundaries/obs_list.h"
#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/unitconv.h"
#include "properties/propdef.h"

#include <cmath>

namespace {

const double PI = 3.14159265359;

} // namespace

WELL_HEAD_CALCULATOR::WELL_HEAD_CALCULATOR(const WELL_HEAD_MODEL &model_, const OBS_POINT *point_,
	const std::vector<double> &layer_heads, double time_)
	: model(model_), point(point_), heads(layer_heads), time(time_)
{
}

const K_PROPERTY *WELL_HEAD_CALCULATOR::Zone(const CELL *cell) const
{
	if (!cell || !model.conductivity || !model.conductivity->Count())
		return nullptr;
	return K_Property_At(model.conductivity, cell->K_Ref());
}

double WELL_HEAD_CALCULATOR::Factor(const CELL *cell) const
{
	// With 5 layers, cell layer 4 takes factors[0] and layer 0 takes factors[4]. An index outside
	// the layers counts as isotropic.
	int index = model.domain->Layers() - cell->Layer() - 1;
	return index >= 0 && index < model.domain->Layers() ? model.factors[index] : 1.0;
}

double WELL_HEAD_CALCULATOR::Cell_Conductivity(const CELL *cell)
{
	const K_PROPERTY *zone = Zone(cell);
	// 0 is a possible conductivity, so an undefined zone needs a negative answer, which Well_Head
	// tests for.
	if (!zone)
		return -1.0;
	// Both branches give the geometric mean of the horizontal conductivities: kx 10 with factor
	// 0.25 gives 10 * 0.5 = 5, as does sqrt(10 * 2.5) with ky 2.5.
	if (model.factors)
	{
		double f = Factor(cell);
		return f == 1.0 ? zone->kx : zone->kx * std::sqrt(f);
	}
	return std::sqrt(zone->kx * zone->ky);
}

double WELL_HEAD_CALCULATOR::Equivalent_Radius(const CELL *cell)
{
	const K_PROPERTY *zone = Zone(cell);
	if (!zone || !model.domain)
		return 0.0;
	CELL_BOX box = model.domain->Cell_Box(cell);
	double ratio = 0.0;
	if (model.factors)
		ratio = Factor(cell);
	else if (zone->kx != 0.0)
		ratio = zone->ky / zone->kx;
	// A conductivity of 0 (or an anisotropy that is not positive) leaves no radius.
	if (!(ratio > 0.0) || !std::isfinite(ratio))
		return 0.0;
	// For an isotropic cell of 100 by 100, u is 1 and the radius is 0.28 * 141.4 / 2, about 19.8.
	double u = std::sqrt(ratio);
	return 0.28 * std::sqrt(box.dx * box.dx * u + box.dy * box.dy / u) / (std::sqrt(u) + 1.0 / std::sqrt(u));
}

double WELL_HEAD_CALCULATOR::Well_Equivalent_Radius(WELL *well)
{
	DLLIST<CELL> cells;
	cells.owns = 0;
	model.wells->Get_Well_Cells(well, &cells);
	double largest = 0.0;
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
		largest = std::max(largest, Equivalent_Radius(cell));
	return largest;
}

double WELL_HEAD_CALCULATOR::Screen_Length(const CELL *cell, WELL *well)
{
	return model.wells->Screened_In_Cell(well, cell) ? model.wells->Screened_Length(well, cell) : 0.0;
}

bool WELL_HEAD_CALCULATOR::Screen_Saturated(const CELL *cell, WELL *well)
{
	// Only the cells of the well's column that a screen meets come here.
	double from = 0.0, to = 0.0;
	bool met = false;
	for (WELL_SCREEN *screen = well->screens.First(); screen; screen = well->screens.Next())
		if (model.wells->Screen_Length_In_Cell(*screen, cell, from, to))
			met = true;
	size_t layer = static_cast<size_t>(cell->Layer());
	return met && layer < heads.size() && to <= heads[layer];
}

double WELL_HEAD_CALCULATOR::Well_Head(WELL *well, double h)
{
	DLLIST<CELL> cells;
	cells.owns = 0;
	model.wells->Get_Well_Cells(well, &cells);
	double A = 0.0, B = 0.0, C = 0.0, D = 0.0;
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
	{
		// The cast turns a negative layer into a huge index, so the one test below skips layers
		// outside heads on either side.
		size_t layer = static_cast<size_t>(cell->Layer());
		if (layer >= heads.size())
			continue;
		double hi = heads[layer];
		// A dry cell (its bottom above its head) gives the well no water.
		if (model.domain->Cell_Box(cell).z > hi)
			continue;
		double K = Cell_Conductivity(cell);
		if (K < 0.0)
		{
			reason = Gv_Format("the conductivity zone %d of a cell of well %s is not defined", cell->K_Ref(),
				well->Name());
			return h;
		}
		if (Screen_Saturated(cell, well))
		{
			double L = Screen_Length(cell, well);
			A += K * L;
			B += K * L * hi;
		}
		else
		{
			C += K;
			D += K * hi * hi;
		}
	}
	// The radius is taken over all the well's cells, including those the loop skipped as dry.
	double r0 = Well_Equivalent_Radius(well), rw = well->radius;
	if (!(r0 > 0.0))
	{
		reason = Gv_Format("the conductivity of the cells of well %s is 0", well->Name());
		return h;
	}
	double Q = well->Rate_At_Time(time);
	double q = Q * std::log(r0 / rw) / PI;
	UNIT_CONVERTER convert(model.units);
	double a = convert.Conductivity_To_Internal(A), c = convert.Conductivity_To_Internal(C);
	double p = convert.Conductivity_To_Internal(D + 2.0 * B), qi = convert.Pumping_Rate_To_Internal(q);
	// The balance now reads c hw^2 + 2 a hw + E = 0.
	double E = -p - qi;
	double hw = 0.0;
	// With c at 0 the equation is linear: a = 50, p = 2000 and qi = -500 give E = -1500 and hw =
	// 1500 / 100 = 15.
	if (c == 0.0)
	{
		if (a == 0.0)
		{
			reason = Gv_Format("no screened cell of well %s is wet", well->Name());
			return h;
		}
		hw = -E / (2.0 * a);
	}
	else
	{
		// With a = 0, c = 10, p = 4000 (one cell, head 20) and qi = -1750, root is 22500 and hw =
		// 150 / 10 = 15. With qi = -5000 root is -10000 and no level balances the rate.
		double root = a * a - c * E;
		if (root < 0.0)
		{
			reason = Gv_Format("the head balance of well %s has no solution", well->Name());
			return h;
		}
		hw = (std::sqrt(root) - a) / c;
	}
	// A NaN root is not below 0, so it passes the earlier test and is caught here.
	if (!std::isfinite(hw))
	{
		reason = Gv_Format("the head balance of well %s has no solution", well->Name());
		return h;
	}
	return hw;
}

double WELL_HEAD_CALCULATOR::Correction(double h)
{
	reason.clear();
	if (!point || !model.wells || !model.domain || !point->Well_Name()[0])
		return 0.0;
	WELL *well = model.wells->Find_Well(point->Well_Name());
	// These cases give 0 with the reason left empty.
	if (!well || !well->active || well->radius == 0.0 || std::fabs(h) > 1e29)
		return 0.0;
	// A radius of 0 has already returned, so this catches a negative or NaN one before it reaches
	// the logarithm.
	if (!(well->radius > 0.0))
	{
		reason = Gv_Format("the radius of well %s is not positive", well->Name());
		return 0.0;
	}
	double hw = Well_Head(well, h);
	return reason.empty() ? hw - h : 0.0;
}
