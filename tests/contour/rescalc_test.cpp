// The derived result contours of the plan: the water table, the head difference between
// two layers, the vertical head flux and the net recharge of the top layer.
#include <gtest/gtest.h>

#include <memory>

#include "cnfix.h"
#include "contour/hf_lcalc.h"
#include "contour/hg_lcalc.h"
#include "contour/nr_lcalc.h"
#include "contour/wc_lcalc.h"
#include "core/cellbc.h"
#include "core/cube_def.h"
#include "core/unitconv.h"
#include "core/units.h"
#include "graphics/drawlayr.h"
#include "kit/ui_win.h"
#include "properties/propdef.h"
#include "widgets/events.h"

namespace {

class RESULT_OWNER : public UI_WINDOW_OBJECT
{
public:
	RESULT_OWNER() : UI_WINDOW_OBJECT(0, 0, 0, 0) {}
	void *Information(INFO_REQUEST request, void *data, int id) override
	{
		switch (request)
		{
		case RET_MODEL_UNITS:
			return &units;
		case RET_K_PROPERTIES:
			return &k_list;
		case RET_R_PROPERTIES:
			return &recharge;
		case RET_E_PROPERTIES:
			return &et;
		default:
			return UI_WINDOW_OBJECT::Information(request, data, id);
		}
	}
	MODEL_UNITS units;
	PROPERTY_LIST k_list, recharge, et;
};

// Two columns by one row of 10, three layers of 10 from 0 to 30; layer 0 is the bottom.
class DerivedContours : public ::testing::Test
{
protected:
	MODEL_DOMAIN domain{2, 1, 3, 0, 0, 0, 10, 10, 10};
	RESULT_OWNER owner;
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};

	void SetUp() override { domain.Set_Current_Layer(2); }
};

TEST_F(DerivedContours, WaterTableTakesTheFirstHeadInOrAboveItsCell)
{
	// Reader layers from the top. Column 0: the top head 25 lies inside the top cell.
	// Column 1: every head below its cell, down to the bottom layer's bottom.
	float values[3][2] = {{25.0f, 5.0f}, {12.0f, 2.0f}, {8.0f, -3.0f}};
	MEMORY_SOURCE heads(2, 1, 3, 1, [&](int, int l, int, int c) { return values[l][c]; });
	WC_LCALC calc(&owner, &domain, &layer, &view, &heads);
	ASSERT_EQ(calc.Has_Data(), 1);
	EXPECT_EQ(calc.Grid()[0], 25.0f);
	EXPECT_EQ(calc.Grid()[1], 0.0f);
	// A dry top head gives no data whatever lies below; a head above the top, the top.
	heads.At(1, 0, 0, 0) = 1.0e30f;
	heads.At(1, 0, 0, 1) = 40.0f;
	calc.Read_Data();
	EXPECT_EQ(calc.Grid()[0], 1.0e30f);
	EXPECT_EQ(calc.Grid()[1], 30.0f);
	// Only the top layer in plan.
	domain.Set_Current_Layer(1);
	EXPECT_EQ(calc.Has_Data(), 0);
	domain.Set_Current_Layer(2);
	layer.Set_Layer_View(1);
	EXPECT_EQ(calc.Has_Data(), 0);
}

TEST_F(DerivedContours, HeadDifferenceToTheSecondLayer)
{
	MEMORY_SOURCE heads(2, 1, 3, 1, [](int, int l, int, int c) {
		if (l == 2 && c == 1)
			return -1.0e30f;
		return 20.0f - 3.0f * l + c;
	});
	HG_LCALC calc(&owner, &domain, &layer, &view, &heads);
	// A new calculator compares the top layer with layer 1, the top: no data.
	EXPECT_EQ(calc.Has_Data(), 0);
	calc.Head_Settings()->second_layer = 3;
	ASSERT_EQ(calc.Has_Data(), 1);
	calc.Read_Data();
	EXPECT_FLOAT_EQ(calc.Grid()[0], 6.0f);
	EXPECT_EQ(calc.Grid()[1], -1.0e30f); // the second layer's no data passes through
}

TEST_F(DerivedContours, HeadFluxInRealsAndNoDataWithoutResistance)
{
	// Kz 2 above, 0.5 below; half cells of 5: (ht - hb) / (5/2 + 5/0.5) = 2.5 / 12.5.
	owner.k_list.Add(new K_PROPERTY(1, 1, 1, 2));
	owner.k_list.Add(new K_PROPERTY(2, 1, 1, 0.5));
	owner.k_list.Add(new K_PROPERTY(3, 1, 1, 0));
	for (int c = 0; c < 2; ++c)
		domain.Cell(1, c, 0)->Set_K_Ref(2);
	MEMORY_SOURCE heads(2, 1, 3, 1, [](int, int l, int, int) { return l == 0 ? 12.5f : 10.0f; });
	HF_LCALC calc(&owner, &domain, &layer, &view, &heads);
	ASSERT_EQ(calc.Has_Data(), 1);
	// The conductivities in the model's own units.
	double f = UNIT_CONVERTER(&owner.units).Conductivity_To_Internal(1.0);
	EXPECT_FLOAT_EQ(calc.Grid()[0], static_cast<float>(0.2 * f));
	// A zero conductivity gives no resistance to divide by: no data.
	domain.Cell(2, 1, 0)->Set_K_Ref(3);
	calc.Read_Data();
	EXPECT_EQ(calc.Grid()[1], 1.0e30f);
	// Thin cells are not truncated to whole numbers.
	domain.Set_Surface_Elevation(2, 0, 0, 19.5);
	domain.Set_Surface_Elevation(1, 0, 0, 19.0);
	domain.Set_Surface_Elevation(2, 1, 0, 19.5);
	domain.Set_Surface_Elevation(1, 1, 0, 19.0);
	calc.Read_Data();
	EXPECT_GT(calc.Grid()[0], 0.0f);
	EXPECT_LT(calc.Grid()[0], 1.0e29f);
	// No layer below the bottom one.
	domain.Set_Current_Layer(0);
	EXPECT_EQ(calc.Has_Data(), 0);
}

TEST(NetRecharge, DepthRule)
{
	struct CASE
	{
		double R, E, D, d, expected;
	};
	const CASE cases[] = {
		{3, 2, 4, 1, 1.5},  // head 9 under a surface of 10: 3 - 2 * 3/4
		{3, 2, 4, -1, 1},   // water above the surface: R - E
		{3, 2, 4, 5, 3},    // below the extinction depth: R
		{3, 2, 0, 1, 3},    // no extinction depth: R
	};
	for (const CASE &c : cases)
		EXPECT_DOUBLE_EQ(NR_LCALC::Net_Recharge(c.R, c.E, c.D, c.d), c.expected);
}

TEST_F(DerivedContours, WithoutPropertyTablesOrOutputTimeTheNetRechargeIsZero)
{
	// No window answers: no recharge, no evapotranspiration, the head file's own time.
	MEMORY_SOURCE heads(2, 1, 3, 2, [](int, int, int, int) { return 29.0f; });
	NR_LCALC calc(nullptr, &domain, &layer, &view, &heads);
	ASSERT_EQ(calc.Grid().size(), 2u);
	EXPECT_EQ(calc.Grid()[0], 0.0f);
	EXPECT_EQ(calc.Grid()[1], 0.0f);
	// A project without recharge or evapotranspiration zones: the tables are empty.
	NR_LCALC empty(&owner, &domain, &layer, &view, &heads);
	EXPECT_EQ(empty.Grid()[0], 0.0f);
}

TEST_F(DerivedContours, NetRechargeOfTheTopLayer)
{
	// Surface 30; heads of the top layer 29 (column 0) and 31 (column 1).
	auto *r = new RECHARGE_PROPERTY;
	r->Add(new RECHARGE_PERIOD(1, 1.5, 0.0, 1.0));
	r->Add(new RECHARGE_PERIOD(1, 7.0, 1.0, 2.0));
	r->_multiplier = 2.0; // as the recharge package is written: 3, then 14
	owner.recharge.Add(r);
	auto *e = new ET_PROPERTY;
	e->Add(new ET_PERIOD(1, 2.0, 4.0, 0.0, 2.0));
	owner.et.Add(e);
	MEMORY_SOURCE heads(2, 1, 3, 2, [](int, int, int, int c) { return c == 0 ? 29.0f : 31.0f; });
	NR_LCALC calc(&owner, &domain, &layer, &view, &heads);
	EXPECT_FLOAT_EQ(calc.Grid()[0], 1.5f);
	EXPECT_FLOAT_EQ(calc.Grid()[1], 1.0f);
	// Output time 2 ends at time 2: the second recharge period, and a time after the last
	// period keeps the last.
	heads.time = 2;
	heads.time_step = 5.0;
	calc.Read_Data();
	EXPECT_FLOAT_EQ(calc.Grid()[0], 12.5f);
	// Inactive and constant-head cells: 0.
	domain.Cell(2, 0, 0)->Set_Active(0);
	domain.Cell(2, 1, 0)->bc.type = BC_CONSTANT_HEAD;
	calc.Read_Data();
	EXPECT_EQ(calc.Grid()[0], 0.0f);
	EXPECT_EQ(calc.Grid()[1], 0.0f);
	layer.Set_Layer_View(2);
	EXPECT_EQ(calc.Has_Data(), 0);
}

} // namespace
