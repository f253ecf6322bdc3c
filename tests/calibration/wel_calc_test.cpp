// The head inside a pumping well from the heads of its column: Peaceman's equivalent radius,
// the conductivity by layer factor or zone, the balance over a saturated screen, dry cells,
// and the cases with no well head to give, which leave the head as calculated and say why.
#include "boundaries/obs_list.h"
#include "boundaries/well_ovr.h"
#include "calibration/wel_calc.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "tests/boundaries/wellfix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const double PI = 3.14159265359;

class WellHead : public testing::Test
{
protected:
	void SetUp() override
	{
		// Three by three columns of 100, two layers of 10 (z 0 to 20).
		domain.reset(new MODEL_DOMAIN(3, 3, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0));
		wells.Set_Domain(domain.get());
		conductivity.Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
		units.conductivity = 3; // m/d: the model's own units
		point.Set_Name("OBS");
		point.x = point.y = 150.0;
		point.z = 6.0;
		model.domain = domain.get();
		model.wells = &wells;
		model.conductivity = &conductivity;
		model.units = &units;
	}
	WELL *Well(double bottom, double top, double rate, double radius = 0.1)
	{
		WELL *well = Make_Well("W", 150, 150, {{bottom, top}}, {{0, 100, rate}});
		well->radius = radius;
		wells.Add_Well(well);
		point.Set_Well_Name("W");
		return well;
	}
	// Heads of the bottom and the top layer.
	WELL_HEAD_CALCULATOR Calculator(double bottom_head, double top_head)
	{
		return WELL_HEAD_CALCULATOR(model, &point, {bottom_head, top_head}, 10.0);
	}
	CELL *Centre(int layer) { return domain->Cell(layer, 1, 1); }

	std::unique_ptr<MODEL_DOMAIN> domain;
	WELL_OVERLAY wells;
	PROPERTY_LIST conductivity;
	MODEL_UNITS units;
	OBS_POINT point;
	WELL_HEAD_MODEL model;
};

} // namespace

TEST_F(WellHead, TheEquivalentRadiusAndConductivityFollowTheAnisotropy)
{
	WELL_HEAD_CALCULATOR plain = Calculator(15, 15);
	// A square cell with ky = kx: 0.28 sqrt(2) dx / 2, about 0.198 dx.
	EXPECT_NEAR(plain.Equivalent_Radius(Centre(0)), 0.28 * std::sqrt(2.0) * 100.0 / 2.0, 1e-9);
	EXPECT_NEAR(plain.Equivalent_Radius(Centre(0)) / 100.0, 0.198, 0.0005);
	EXPECT_DOUBLE_EQ(plain.Cell_Conductivity(Centre(0)), 10.0);

	// Factor 4: K = 2 kx and u = 2; factor 1 takes kx as it is.
	std::vector<double> factors = {4.0, 1.0}; // top layer first
	model.factors = factors.data();
	WELL_HEAD_CALCULATOR layered = Calculator(15, 15);
	EXPECT_DOUBLE_EQ(layered.Cell_Conductivity(Centre(1)), 20.0);
	EXPECT_DOUBLE_EQ(layered.Cell_Conductivity(Centre(0)), 10.0);
	double u = 2.0;
	EXPECT_NEAR(layered.Equivalent_Radius(Centre(1)),
		0.28 * std::sqrt(100.0 * 100.0 * u + 100.0 * 100.0 / u) / (std::sqrt(u) + 1.0 / std::sqrt(u)), 1e-9);

	// Without factors, sqrt(kx ky) of the zone.
	model.factors = nullptr;
	conductivity.Clear();
	conductivity.Add(new K_PROPERTY(1, 10.0, 40.0, 1.0));
	EXPECT_DOUBLE_EQ(Calculator(15, 15).Cell_Conductivity(Centre(0)), 20.0);
}

TEST_F(WellHead, ASaturatedScreenGivesTheHeadPlusTheWellLossAndDryCellsGiveNothing)
{
	// Screen 5 to 8 in the bottom cell; the top cell is dry (its bottom, 10, above 9.5).
	Well(5.0, 8.0, -100.0);
	WELL_HEAD_CALCULATOR calculator = Calculator(9.5, 9.5);
	double r0 = 0.28 * std::sqrt(2.0) * 100.0 / 2.0;
	double q = -100.0 * std::log(r0 / 0.1) / PI;
	double A = 10.0 * 3.0;
	EXPECT_NEAR(calculator.Correction(9.5), q / (2.0 * A), 1e-9);
	EXPECT_LT(calculator.Correction(9.5), 0.0);
	EXPECT_EQ(calculator.Reason(), "");
}

TEST_F(WellHead, WithoutAWellHeadTheCorrectionIsNoneAndThePointSaysWhy)
{
	const struct
	{
		const char *name;
		double kx, bottom_head, rate, radius;
		const char *reason;
	} cases[] = {
		{"conductivity 0", 0.0, 9.5, -100.0, 0.1, "the conductivity of the cells of well W is 0"},
		{"no wet screen", 10.0, -1.0, -100.0, 0.1, "no screened cell of well W is wet"},
		{"no real root", 10.0, 7.0, -1000.0, 0.1, "the head balance of well W has no solution"},
		{"radius 0", 10.0, 9.5, -100.0, 0.0, ""},
	};
	for (const auto &c : cases)
	{
		wells.Clear_Wells();
		conductivity.Clear();
		conductivity.Add(new K_PROPERTY(1, c.kx, c.kx, 1.0));
		// Screen 5 to 10: unsaturated when the head is below 10.
		Well(5.0, std::string(c.name) == "no real root" ? 10.0 : 8.0, c.rate, c.radius);
		WELL_HEAD_CALCULATOR calculator = Calculator(c.bottom_head, c.bottom_head);
		double correction = calculator.Correction(c.bottom_head);
		EXPECT_EQ(correction, 0.0) << c.name;
		EXPECT_FALSE(std::isnan(correction)) << c.name;
		EXPECT_EQ(calculator.Reason(), c.reason) << c.name;
	}
	// A point of no well, or of a well not in the overlay, keeps its head without a word.
	point.Set_Well_Name("");
	EXPECT_EQ(Calculator(9.5, 9.5).Correction(9.5), 0.0);
	point.Set_Well_Name("ELSEWHERE");
	WELL_HEAD_CALCULATOR unknown = Calculator(9.5, 9.5);
	EXPECT_EQ(unknown.Correction(9.5), 0.0);
	EXPECT_EQ(unknown.Reason(), "");
	// A head the engine marked as none is not corrected.
	point.Set_Well_Name("W");
	EXPECT_EQ(Calculator(9.5, 9.5).Correction(1e30), 0.0);
}
