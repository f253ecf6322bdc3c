#include "contour/cnc_calc.h"

#include <gtest/gtest.h>

#include "cnfix.h"
#include "contour/watertbl.h"
#include "core/units.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

namespace {

// The main window's answer to the model-units request.
class UNITS_OWNER : public UI_WINDOW_OBJECT
{
public:
	UNITS_OWNER() : UI_WINDOW_OBJECT(0, 0, 0, 0) {}
	void *Information(INFO_REQUEST request, void *data, int id) override
	{
		return request == RET_MODEL_UNITS ? &units : UI_WINDOW_OBJECT::Information(request, data, id);
	}
	MODEL_UNITS units;
};

// A section along the one row of five columns of 10 and three layers of 10: the head falls
// by 5 per column from 27 and stands the same in every layer; cells above it are dry.
class SectionContours : public ::testing::Test
{
protected:
	MODEL_DOMAIN domain{5, 1, 3, 0, 0, 0, 10, 10, 10};
	MEMORY_SOURCE heads{5, 1, 3, 1, [](int, int l, int, int c) {
							float head = 27.0f - 5.0f * c;
							float bottom = 20.0f - 10.0f * l;
							return head < bottom ? -1.0e30f : head;
						}};
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};
	WATER_TABLE table{&domain, &heads};

	void SetUp() override
	{
		domain.Set_View_Mode(1);
		domain.Set_Current_Row(0);
		layer.Set_Layer_View(1);
		layer.Set_Show_By(1);
		table.Read_Data();
	}
	// The water level along the section: through the column centres, flat to the ends.
	static double Level_At(double x)
	{
		double xs[7] = {0, 5, 15, 25, 35, 45, 50}, zs[7] = {27, 27, 22, 17, 12, 7, 7};
		for (int k = 0; k < 6; ++k)
			if (x <= xs[k + 1])
				return zs[k] + (zs[k + 1] - zs[k]) * (x - xs[k]) / (xs[k + 1] - xs[k]);
		return 7;
	}
	// The highest point of the traced lines above the water level (negative: all below).
	static double Highest_Above_Level(DLLIST<GRAPHIC_OBJECT> &list, int *points)
	{
		double worst = -1e9;
		*points = 0;
		for (GRAPHIC_OBJECT *o = list.First(); o; o = list.Next())
		{
			auto *group = static_cast<POLYLINE_GROUP *>(o);
			for (POLYLINE_OBJECT *line = group->First(); line; line = group->Next())
				for (POINT_3D *p = line->First(); p; p = line->Next(), ++*points)
					worst = std::max(worst, p->y - Level_At(p->x));
		}
		return worst;
	}
};

TEST_F(SectionContours, HeadContoursStayBelowTheWaterLevel)
{
	EQP_LCALC heads_calc(nullptr, &domain, &layer, &view, &heads, &table);
	DLLIST<GRAPHIC_OBJECT> lines;
	heads_calc.Set_Objects(&lines);
	CN_SETTINGS *s = heads_calc.Settings();
	s->auto_reset = 0;
	s->Set_Min(10);
	s->Set_Max(25);
	s->Set_Delta(5);
	heads_calc.Create_Objects();
	ASSERT_GT(lines.Count(), 0);
	int points = 0;
	EXPECT_LE(Highest_Above_Level(lines, &points), 1e-9);
	EXPECT_GT(points, 0);
	EXPECT_GT(table.Lines().Count(), 0); // built for the layer's view

	// The same grid without the water table (as the drawdowns are) reaches the model top.
	CN_LCALC plain(nullptr, &domain, &layer, &view, &heads);
	DLLIST<GRAPHIC_OBJECT> unclipped;
	plain.Set_Objects(&unclipped);
	plain.Settings()->auto_reset = 0;
	plain.Settings()->Set_Min(10);
	plain.Settings()->Set_Max(25);
	plain.Settings()->Set_Delta(5);
	plain.Create_Objects();
	EXPECT_GT(Highest_Above_Level(unclipped, &points), 1.0);
}

TEST(ConcentrationContours, ConvertedIntoTheUsersUnit)
{
	MODEL_DOMAIN domain{2, 1, 1, 0, 0, 0, 10, 10, 10};
	// Kilograms per cubic metre from the engine: 0.002 is 2 milligrams per litre.
	MEMORY_SOURCE conc{2, 1, 1, 1, [](int, int, int, int c) { return c == 0 ? 0.002f : 1.0e30f; }};
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};
	UNITS_OWNER owner;
	owner.units.length = 0;
	owner.units.mass = 0;
	owner.units.concentration = 1;
	CNC_LCALC calc(&owner, &domain, &layer, &view, &conc, nullptr);
	EXPECT_FLOAT_EQ(calc.Value(1, 1), 0.002f); // the base's first read is unconverted
	calc.Read_Data();
	EXPECT_NEAR(calc.Value(1, 1), 2.0, 1e-5);
	EXPECT_EQ(calc.Value(2, 1), 1.0e30f); // no data is not converted
	EXPECT_NEAR(calc.Settings()->Max(), 2.0, 1e-5);
}

} // namespace
