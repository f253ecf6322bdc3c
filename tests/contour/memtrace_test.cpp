// Contouring as memory runs out: a calculator made, or a large grid's lines traced, with
// the allocation after `granted` more refused ends in std::bad_alloc and nothing else; the
// calculator then traces, with memory enough, exactly what one never refused traces.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "tests/core/alloclimit.h"

#include "bigplan.h"
#include "cnfix.h"
#include "contour/hg_lcalc.h"
#include "core/cube_def.h"
#include "graphics/drawlayr.h"

namespace {

// Every level, line and point of the traced groups, in order.
std::vector<double> Traced_Points(DLLIST<GRAPHIC_OBJECT> &objects)
{
	std::vector<double> points;
	for (GRAPHIC_OBJECT *o = objects.First(); o; o = objects.Next())
	{
		auto *group = static_cast<POLYLINE_GROUP *>(o);
		points.push_back(group->level);
		for (POLYLINE_OBJECT *line = group->First(); line; line = group->Next())
		{
			points.push_back(line->Count());
			for (POINT_3D *p = line->First(); p; p = line->Next())
				points.insert(points.end(), {p->x, p->y, p->z});
		}
	}
	return points;
}

TEST(ContourMemory, AHeadGradientMadeAsMemoryRunsOutFreesWhatItTookOnce)
{
	MODEL_DOMAIN domain{3, 2, 2, 100, 0, 0, 10, 20, 5};
	MEMORY_SOURCE source{3, 2, 2, 1, [](int, int l, int r, int c) { return 100.0f * l + 10 * r + c; }};
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};
	int made = 0;
	for (long granted = 0; granted < 2000 && !made; ++granted)
	{
		alloc_limit::LEAKS_OF_CUT_MAKING unchecked;
		alloc_limit::LIMIT limit(granted);
		try
		{
			HG_LCALC calc(nullptr, &domain, &layer, &view, &source);
			made = 1;
		}
		catch (const std::bad_alloc &)
		{
		}
	}
	EXPECT_TRUE(made);
}

// A grid large enough that its lines share large blocks, with a ripple for many lines.
TEST(ContourMemory, LinesTracedAsMemoryRunsOutLeaveTheCalculatorWhole)
{
	RIPPLED_PLAN plan;
	DLLIST<GRAPHIC_OBJECT> expected_objects;
	auto reference = plan.Calculator(4.0);
	reference->Set_Objects(&expected_objects);
	reference->Create_Objects();
	const std::vector<double> expected = Traced_Points(expected_objects);
	ASSERT_GT(expected.size(), 100000u);

	struct Case
	{
		long granted;
		bool blocks_only; // only the large blocks are refused
	};
	std::vector<Case> cases;
	for (long blocks = 0; blocks < 6; ++blocks)
		cases.push_back({blocks, true});
	for (long granted = 0; granted < 3000; granted += 97)
		cases.push_back({granted, false});
	for (const Case &c : cases)
	{
		auto calc = plan.Calculator(4.0);
		DLLIST<GRAPHIC_OBJECT> objects;
		calc->Set_Objects(&objects);
		{
			alloc_limit::LEAKS_OF_CUT_MAKING unchecked;
			alloc_limit::LIMIT limit(c.granted, c.blocks_only);
			try
			{
				calc->Create_Objects();
			}
			catch (const std::bad_alloc &)
			{
			}
		}
		calc->Create_Objects();
		EXPECT_EQ(Traced_Points(objects), expected) << c.granted << (c.blocks_only ? " blocks" : "");
	}
}

} // namespace
