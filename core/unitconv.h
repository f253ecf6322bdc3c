// Conversion of pumping rates, conductivities, recharge rates and concentrations between
// the user's unit of each quantity and the model units (model length and time, volumes in
// length cubed, masses in the model's mass unit).
#pragma once

#include "core/units.h"

class UNIT_CONVERTER
{
public:
	// The record is not owned; every conversion reads its current choices.
	explicit UNIT_CONVERTER(const MODEL_UNITS *units_) : units(units_) {}

	// Time indices of Time_Factor_To / _From.
	enum { SECOND = 0, MINUTE = 1, HOUR = 2, DAY = 3, YEAR = 4 };
	// Metric length indices.
	enum { MILLIMETRE = 0, CENTIMETRE = 1, METRE = 2, KILOMETRE = 3, MICROMETRE = 4 };
	// Imperial length indices.
	enum { INCH = 0, FOOT = 1, MILE = 2 };

	static double Times_1000(double value) { return value * 1000.0; }
	static double Over_1000(double value) { return value / 1000.0; }
	static double Lb_To_Kg(double value) { return value / pounds_per_kg; }
	static double Kg_To_Lb(double value) { return value * pounds_per_kg; }
	static double Gal_To_Cubic_Ft(double value) { return value * (1.0 / gallons_per_cubic_ft); }
	static double Cubic_Ft_To_Gal(double value) { return value * gallons_per_cubic_ft; }
	static double Cubic_Ft_To_Cubic_M(double value) { return value * cubic_m_per_cubic_ft; }
	static double Cubic_M_To_Cubic_Ft(double value) { return value / cubic_m_per_cubic_ft; }
	static double Ft_To_M(double value) { return value * m_per_ft; }
	static double M_To_Ft(double value) { return value / m_per_ft; }

	// A rate per time unit k made a rate per model time unit, and back.
	double Time_Factor_To(int k, double value) const;
	double Time_Factor_From(int k, double value) const;
	// Lengths in metric unit i made metres and back; in imperial unit i made feet and back.
	static double Metric_To_M(int i, double value);
	static double M_To_Metric(int i, double value);
	static double Imperial_To_Ft(int i, double value);
	static double Ft_To_Imperial(int i, double value);

	double Pumping_Rate_To_Internal(double value) const;
	double Pumping_Rate_To_User(double value) const;
	double Conductivity_To_Internal(double value) const;
	double Conductivity_To_User(double value) const;
	double Recharge_To_Internal(double value) const;
	double Recharge_To_User(double value) const;
	double Concentration_To_Internal(double value) const;
	double Concentration_To_User(double value) const;

	static constexpr double pounds_per_kg = 2.205;
	static constexpr double gallons_per_cubic_ft = 7.48;
	static constexpr double cubic_m_per_cubic_ft = 0.02832;
	static constexpr double m_per_ft = 0.3048;
	static constexpr double litres_per_cubic_m = 1000.0;

private:
	const MODEL_UNITS *units;
};
