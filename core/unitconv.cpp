/*
 * Turns rates and concentrations from the user's units into model units and back, choosing factors
 * by the indices in the shared unit record. For pumping, conductivity and recharge the index picks
 * a row, and To_Internal or To_User applies the row's time factor and then its length or volume
 * steps. One row serves both directions, so the way back needs no table of its own. Concentrations
 * have no row and are computed directly from the mass, concentration and length choices.
 */
#include "core/unitconv.h"

#include "core/gvassert.h"

namespace {

// Entry [i][j]: how many units i make one unit j. Written out, not computed, so that every
// build converts to the same last digit.
const double time_table[5][5] = {
	{1, 60, 3600, 86400, 31536000},
	{0.01666666666666667, 1, 60, 1440, 525600},
	{0.0002777777777777778, 0.01666666666666667, 1, 24, 8760},
	{1.157407407407407e-05, 0.0006944444444444445, 0.04166666666666666, 1, 365},
	{3.1709791983764586e-08, 1.902587519025875e-06, 0.0001141552511415525, 0.00273972602739726, 1},
};

// mm, cm, m, km, micrometre
const double metric_table[5][5] = {
	{1, 10, 1000, 1e6, 0.001},
	{0.1, 1, 100, 1e5, 0.0001},
	{0.001, 0.01, 1, 1000, 1e-6},
	{1e-6, 1e-5, 0.001, 1, 1e-9},
	{1000, 1e4, 1e6, 1e9, 1},
};

// inch, foot, mile
const double imperial_table[3][3] = {
	{1, 12, 63360},
	{0.08333333333333333, 1, 5280},
	{1.578282828282828e-05, 0.0001893939393939394, 1},
};

// One length or volume step of a quantity conversion; each has its inverse beside it.
enum STEP
{
	// Fills the unused places in a row; Apply hands the value back unchanged for it.
	NO_STEP,
	GAL_TO_CUBIC_FT,
	CUBIC_FT_TO_GAL,
	CUBIC_FT_TO_CUBIC_M,
	CUBIC_M_TO_CUBIC_FT,
	FT_TO_M,
	M_TO_FT,
	CM_TO_M,
	M_TO_CM,
	MM_TO_M,
	M_TO_MM,
	INCH_TO_FT,
	FT_TO_INCH,
};

double Apply(STEP step, double value)
{
	switch (step)
	{
	case GAL_TO_CUBIC_FT: return UNIT_CONVERTER::Gal_To_Cubic_Ft(value);
	case CUBIC_FT_TO_GAL: return UNIT_CONVERTER::Cubic_Ft_To_Gal(value);
	case CUBIC_FT_TO_CUBIC_M: return UNIT_CONVERTER::Cubic_Ft_To_Cubic_M(value);
	case CUBIC_M_TO_CUBIC_FT: return UNIT_CONVERTER::Cubic_M_To_Cubic_Ft(value);
	case FT_TO_M: return UNIT_CONVERTER::Ft_To_M(value);
	case M_TO_FT: return UNIT_CONVERTER::M_To_Ft(value);
	case CM_TO_M: return UNIT_CONVERTER::Metric_To_M(UNIT_CONVERTER::CENTIMETRE, value);
	case M_TO_CM: return UNIT_CONVERTER::M_To_Metric(UNIT_CONVERTER::CENTIMETRE, value);
	case MM_TO_M: return UNIT_CONVERTER::Metric_To_M(UNIT_CONVERTER::MILLIMETRE, value);
	case M_TO_MM: return UNIT_CONVERTER::M_To_Metric(UNIT_CONVERTER::MILLIMETRE, value);
	case INCH_TO_FT: return UNIT_CONVERTER::Imperial_To_Ft(UNIT_CONVERTER::INCH, value);
	case FT_TO_INCH: return UNIT_CONVERTER::Ft_To_Imperial(UNIT_CONVERTER::INCH, value);
	case NO_STEP: break;
	}
	return value;
}

// Needs a case for every step: one left out would turn into NO_STEP, and To_User would then skip a
// conversion that To_Internal makes.
STEP Inverse(STEP step)
{
	switch (step)
	{
	case GAL_TO_CUBIC_FT: return CUBIC_FT_TO_GAL;
	case CUBIC_FT_TO_GAL: return GAL_TO_CUBIC_FT;
	case CUBIC_FT_TO_CUBIC_M: return CUBIC_M_TO_CUBIC_FT;
	case CUBIC_M_TO_CUBIC_FT: return CUBIC_FT_TO_CUBIC_M;
	case FT_TO_M: return M_TO_FT;
	case M_TO_FT: return FT_TO_M;
	case CM_TO_M: return M_TO_CM;
	case M_TO_CM: return CM_TO_M;
	case MM_TO_M: return M_TO_MM;
	case M_TO_MM: return MM_TO_M;
	case INCH_TO_FT: return FT_TO_INCH;
	case FT_TO_INCH: return INCH_TO_FT;
	case NO_STEP: break;
	}
	return NO_STEP;
}

// How a value in one user unit becomes model units: the time unit the user's rate is per,
// then the length or volume steps for a metre model and for a foot model, in order. The
// way back takes the time step first, then the inverse steps in reverse order.
struct QUANTITY_ROW
{
	int time;
	STEP metre[2];
	STEP foot[2];
};

// A row's position is the pumping_rate index of MODEL_UNITS, so the order must match there. 1 GPM
// in a metre and day model becomes 1440 gallons a day, then about 192.5 cubic feet (divided by
// 7.48), then about 5.452 cubic metres (times 0.02832).
const QUANTITY_ROW pumping_rows[] = {
	{UNIT_CONVERTER::DAY, {NO_STEP, NO_STEP}, {CUBIC_M_TO_CUBIC_FT, NO_STEP}},            // m3/d
	{UNIT_CONVERTER::DAY, {CUBIC_FT_TO_CUBIC_M, NO_STEP}, {NO_STEP, NO_STEP}},            // ft3/d
	{UNIT_CONVERTER::MINUTE, {GAL_TO_CUBIC_FT, CUBIC_FT_TO_CUBIC_M}, {GAL_TO_CUBIC_FT, NO_STEP}}, // GPM
	{UNIT_CONVERTER::DAY, {GAL_TO_CUBIC_FT, CUBIC_FT_TO_CUBIC_M}, {GAL_TO_CUBIC_FT, NO_STEP}},    // GPD
};

// Indexed by conductivity. 1 cm/s in a foot and day model becomes 86400 cm/d, then 864 m/d, then
// about 2834.6 ft/d.
const QUANTITY_ROW conductivity_rows[] = {
	{UNIT_CONVERTER::SECOND, {CM_TO_M, NO_STEP}, {CM_TO_M, M_TO_FT}}, // cm/s
	{UNIT_CONVERTER::SECOND, {NO_STEP, NO_STEP}, {M_TO_FT, NO_STEP}}, // m/s
	{UNIT_CONVERTER::DAY, {FT_TO_M, NO_STEP}, {NO_STEP, NO_STEP}},    // ft/d
	{UNIT_CONVERTER::DAY, {NO_STEP, NO_STEP}, {M_TO_FT, NO_STEP}},    // m/d
	{UNIT_CONVERTER::SECOND, {FT_TO_M, NO_STEP}, {NO_STEP, NO_STEP}}, // ft/s
};

// Indexed by recharge. 12 in/yr in a foot and day model becomes about 0.03288 in/d, then about
// 0.00274 ft/d.
const QUANTITY_ROW recharge_rows[] = {
	{UNIT_CONVERTER::YEAR, {INCH_TO_FT, FT_TO_M}, {INCH_TO_FT, NO_STEP}}, // in/yr
	{UNIT_CONVERTER::YEAR, {MM_TO_M, NO_STEP}, {MM_TO_M, M_TO_FT}},       // mm/yr
	{UNIT_CONVERTER::DAY, {NO_STEP, NO_STEP}, {M_TO_FT, NO_STEP}},        // m/d
	{UNIT_CONVERTER::DAY, {FT_TO_M, NO_STEP}, {NO_STEP, NO_STEP}},        // ft/d
	{UNIT_CONVERTER::SECOND, {FT_TO_M, NO_STEP}, {NO_STEP, NO_STEP}},     // ft/s
};

// N comes from the array itself, so a row added to a table widens the accepted range with no
// change here. An index outside it gives null, which the callers test for.
template <size_t N> const QUANTITY_ROW *Row_Of(const QUANTITY_ROW (&rows)[N], int unit)
{
	return unit >= 0 && static_cast<size_t>(unit) < N ? &rows[unit] : nullptr;
}

// The length steps of a row for the model's length unit; none for an unknown length unit.
const STEP *Steps_Of(const QUANTITY_ROW &row, int length)
{
	return length == 0 ? row.metre : length == 1 ? row.foot : nullptr;
}

// Concentration factors by concentration unit (micrograms, milligrams per litre).
const double per_litre_to_per_unit[2] = {1e-9, 1e-6};
const double per_unit_to_per_litre[2] = {1e9, 1e6};

int Index_Ok(int index, int size)
{
	return index >= 0 && index < size;
}

} // namespace

double UNIT_CONVERTER::Time_Factor_To(int k, double value) const
{
	// An unknown time unit converts nothing rather than reading outside the table.
	if (!Index_Ok(k, 5) || !Index_Ok(units->time, 5))
		return value;
	// The factor is the number of units k in one model time unit: per minute to per day reads
	// [MINUTE][DAY], 1440.
	return value * time_table[k][units->time];
}

double UNIT_CONVERTER::Time_Factor_From(int k, double value) const
{
	if (!Index_Ok(k, 5) || !Index_Ok(units->time, 5))
		return value;
	// The same table with its indices swapped: per day back to per minute reads [DAY][MINUTE],
	// about 0.000694.
	return value * time_table[units->time][k];
}

double UNIT_CONVERTER::Metric_To_M(int i, double value)
{
	// Row METRE holds the metres in one unit i, so 250 cm times 0.01 gives 2.5 m. M_To_Metric
	// reads column METRE instead, where the centimetre factor is 100.
	return Index_Ok(i, 5) ? value * metric_table[METRE][i] : value;
}

double UNIT_CONVERTER::M_To_Metric(int i, double value)
{
	return Index_Ok(i, 5) ? value * metric_table[i][METRE] : value;
}

double UNIT_CONVERTER::Imperial_To_Ft(int i, double value)
{
	return Index_Ok(i, 3) ? value * imperial_table[FOOT][i] : value;
}

double UNIT_CONVERTER::Ft_To_Imperial(int i, double value)
{
	return Index_Ok(i, 3) ? value * imperial_table[i][FOOT] : value;
}

namespace {

double To_Internal(const UNIT_CONVERTER &converter, const QUANTITY_ROW &row, int length, double value)
{
	// With an unknown length unit this factor is still applied; only the steps are left out.
	value = converter.Time_Factor_To(row.time, value);
	if (const STEP *steps = Steps_Of(row, length))
		for (int i = 0; i < 2; ++i)
			value = Apply(steps[i], value);
	return value;
}

double To_User(const UNIT_CONVERTER &converter, const QUANTITY_ROW &row, int length, double value)
{
	const STEP *steps = Steps_Of(row, length);
	// Tested before the time factor, so an unknown length unit returns the value wholly unchanged.
	if (!steps)
		return value;
	value = converter.Time_Factor_From(row.time, value);
	for (int i = 1; i >= 0; --i)
		value = Apply(Inverse(steps[i]), value);
	return value;
}

} // namespace

double UNIT_CONVERTER::Pumping_Rate_To_Internal(double value) const
{
	const QUANTITY_ROW *row = Row_Of(pumping_rows, units->pumping_rate);
	return row ? To_Internal(*this, *row, units->length, value) : value;
}

double UNIT_CONVERTER::Pumping_Rate_To_User(double value) const
{
	const QUANTITY_ROW *row = Row_Of(pumping_rows, units->pumping_rate);
	return row ? To_User(*this, *row, units->length, value) : value;
}

double UNIT_CONVERTER::Conductivity_To_Internal(double value) const
{
	const QUANTITY_ROW *row = Row_Of(conductivity_rows, units->conductivity);
	if (!row)
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	return To_Internal(*this, *row, units->length, value);
}

double UNIT_CONVERTER::Conductivity_To_User(double value) const
{
	const QUANTITY_ROW *row = Row_Of(conductivity_rows, units->conductivity);
	return row ? To_User(*this, *row, units->length, value) : value;
}

double UNIT_CONVERTER::Recharge_To_Internal(double value) const
{
	const QUANTITY_ROW *row = Row_Of(recharge_rows, units->recharge);
	if (!row)
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	return To_Internal(*this, *row, units->length, value);
}

double UNIT_CONVERTER::Recharge_To_User(double value) const
{
	const QUANTITY_ROW *row = Row_Of(recharge_rows, units->recharge);
	return row ? To_User(*this, *row, units->length, value) : value;
}

// 1 mg/L in a pound and foot model: 1e-6 kg per litre, 0.001 kg per cubic metre, 0.002205 lb per
// cubic metre, and divided by about 35.31 this gives about 6.245e-5 lb per cubic foot.
double UNIT_CONVERTER::Concentration_To_Internal(double value) const
{
	// With mass or concentration not chosen (-1) the mass factors are skipped, but the change of
	// volume below still applies in a foot model.
	if (Index_Ok(units->mass, 2) && Index_Ok(units->concentration, 2))
	{
		value = value * per_litre_to_per_unit[units->concentration];
		value = value * litres_per_cubic_m;
		if (units->mass == 1)
			value = value * pounds_per_kg;
	}
	if (units->length == 1)
		return value / Cubic_M_To_Cubic_Ft(1.0);
	if (units->length != 0)
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	return value;
}

double UNIT_CONVERTER::Concentration_To_User(double value) const
{
	// Undoes Concentration_To_Internal from its last step back: about 6.245e-5 lb per cubic foot
	// divided by 0.02832 gives 0.002205 lb per cubic metre, which the block below turns into 1
	// mg/L.
	if (units->length == 1)
		value = value / Cubic_Ft_To_Cubic_M(1.0);
	else if (units->length != 0)
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	if (Index_Ok(units->mass, 2) && Index_Ok(units->concentration, 2))
	{
		if (units->mass == 1)
			value = Lb_To_Kg(value);
		value = value * per_unit_to_per_litre[units->concentration];
		value = value / litres_per_cubic_m;
	}
	return value;
}
