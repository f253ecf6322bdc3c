// The lines the tracer draws, exactly, before and after any change to how fast it makes
// them: a 500 by 500 grid of heads (a cone of depression on a regional slope), smooth and
// with a ripple on every cell, traced at 53 levels; every level, line and point written as
// text (17 digits) and digested. The digests were taken from the tracer as it drew before;
// a smaller model pins the other views and walks likewise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "bigplan.h"
#include "cnfix.h"
#include "headgrid.h"
#include "contour/cn_lcalc.h"
#include "core/cube_def.h"
#include "graphics/drawlayr.h"

namespace {

const int DIGEST_LEVELS = 53;

class DIGEST
{
public:
	void Add(const char *format, ...) __attribute__((format(printf, 2, 3)))
	{
		char text[256];
		va_list args;
		va_start(args, format);
		int n = std::vsnprintf(text, sizeof text, format, args);
		va_end(args);
		for (int i = 0; i < n && i < static_cast<int>(sizeof text); ++i)
		{
			hash ^= static_cast<unsigned char>(text[i]);
			hash *= 0x100000001b3ull;
		}
	}
	uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
};

void Add_Group(DIGEST &digest, POLYLINE_GROUP *group, long *points)
{
	digest.Add("level %.17g flags %d colour %d lines %d\n", group->level, group->flags, group->colour, group->Count());
	for (POLYLINE_OBJECT *line = group->First(); line; line = group->Next())
	{
		*points += line->Count();
		digest.Add("line %d flags %d\n", line->Count(), line->flags);
		for (POINT_3D *p = line->First(); p; p = line->Next())
			digest.Add("%.17g %.17g %.17g\n", p->x, p->y, p->z);
	}
}

void Add_Groups(DIGEST &digest, DLLIST<GRAPHIC_OBJECT> &objects, long *points)
{
	for (GRAPHIC_OBJECT *o = objects.First(); o; o = objects.Next())
		Add_Group(digest, static_cast<POLYLINE_GROUP *>(o), points);
}

uint64_t Traced_Digest(double ripple, long *points)
{
	MODEL_DOMAIN domain{HEAD_GRID_SIDE, HEAD_GRID_SIDE, 1, 0.0, 0.0, 0.0, HEAD_GRID_CELL, HEAD_GRID_CELL, 1.0};
	MEMORY_SOURCE heads(HEAD_GRID_SIDE, HEAD_GRID_SIDE, 1, 1,
		[ripple](int, int, int r, int c) { return Head_Grid_Value(r, c, ripple); });
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};
	CN_LCALC calc{nullptr, &domain, &layer, &view, &heads};
	DLLIST<GRAPHIC_OBJECT> objects;
	calc.Read_Data();
	calc.Set_Objects(&objects);
	// The levels spread over the smooth heads' range.
	double low = 1e30, high = -1e30;
	for (int r = 0; r < HEAD_GRID_SIDE; ++r)
		for (int c = 0; c < HEAD_GRID_SIDE; ++c)
		{
			double v = Head_Grid_Value(r, c, 0.0);
			low = std::min(low, v);
			high = std::max(high, v);
		}
	CN_SETTINGS *settings = calc.Settings();
	double interval = (high - low) / (DIGEST_LEVELS + 1);
	settings->auto_reset = 0;
	settings->Set_Min(low + interval * 0.5);
	settings->Set_Delta(interval);
	settings->Set_Max(low + interval * DIGEST_LEVELS);
	calc.Create_Objects();
	*points = 0;
	DIGEST digest;
	Add_Groups(digest, objects, points);
	return digest.hash;
}

TEST(TraceDigest, LinesOfTheHeadsGridAreAsBefore)
{
	struct Case
	{
		const char *what;
		double ripple;
		long points;
		uint64_t digest;
	} cases[] = {
		{"smooth", 0.0, 72654, 0xdb0e15a2c58e579eull},
		{"rippled", 3.0, 819953, 0x7d44c6be3f8151c4ull},
	};
	for (const Case &c : cases)
	{
		long points = 0;
		uint64_t digest = Traced_Digest(c.ripple, &points);
		EXPECT_EQ(points, c.points) << c.what;
		EXPECT_EQ(digest, c.digest) << c.what;
	}
}

// A smaller model with uneven rows, columns and layers, holes without data and cells that
// sit exactly on a level, in plan and in both sections, every node and every second one;
// each case builds, builds again unchanged, changes one cell and builds once more, and
// traces one level alone: every line of the four is digested.
struct VIEW_CASE
{
	const char *what;
	int view;       // 0 plan, 1 along a row, 2 along a column
	int resolution; // the walk
	long points;
	uint64_t digest;
};

uint64_t View_Digest(const VIEW_CASE &c, long *points)
{
	const int NC = 61, NR = 47, NL = 7;
	MODEL_DOMAIN domain{NC, NR, NL, 100.0, -50.0, 0.0, 12.0, 9.0, 4.0};
	domain.Insert_Column(103.0);
	domain.Insert_Column(401.5);
	domain.Insert_Row(-46.0);
	domain.Insert_Row(200.25);
	const int nc = domain.Columns(), nr = domain.Rows();
	// The layers dip and swell: every surface (0 the bottom) of every column and row moves.
	for (int k = 0; k <= NL; ++k)
		for (int col = 0; col < nc; ++col)
			for (int row = 0; row < nr; ++row)
				domain.Set_Surface_Elevation(k, col, row,
					static_cast<float>(4.0 * k + 1.5 * std::sin(0.21 * col + 0.5 * k) + 0.8 * std::cos(0.17 * row)));
	domain.Set_Current_Layer(3);
	domain.Set_Current_Row(20);
	domain.Set_Current_Column(33);
	MEMORY_SOURCE heads(nc, nr, NL, 1, [](int, int l, int r, int col) {
		if ((r * 31 + col * 17 + l * 7) % 97 == 0)
			return 1.0e30f; // no data
		if ((r + col) % 23 == 0)
			return 30.0f; // on a level
		double v = 40.0 - 0.3 * col + 0.2 * r - 1.5 * l + 6.0 * std::sin(0.3 * col) * std::cos(0.25 * r);
		return static_cast<float>(v);
	});
	DRAWING_LAYER layer;
	layer.Set_Layer_View(static_cast<unsigned char>(c.view));
	OWNER_LINK view{&layer};
	CN_LCALC calc{nullptr, &domain, &layer, &view, &heads};
	DLLIST<GRAPHIC_OBJECT> objects;
	calc.Read_Data();
	calc.Set_Objects(&objects);
	CN_SETTINGS *settings = calc.Settings();
	settings->auto_reset = 0;
	settings->resolution = c.resolution;
	settings->Set_Min(10.0);
	settings->Set_Delta(2.5);
	settings->Set_Max(70.0);
	DIGEST digest;
	*points = 0;
	calc.Create_Objects();
	Add_Groups(digest, objects, points);
	objects.Clear();
	calc.Create_Objects();
	Add_Groups(digest, objects, points);
	objects.Clear();
	calc.Grid()[calc.Grid().size() / 2 + 3] = 55.5f;
	calc.Create_Objects();
	Add_Groups(digest, objects, points);
	objects.Clear();
	if (POLYLINE_GROUP *group = calc.Trace_Level(31.25))
	{
		Add_Group(digest, group, points);
		delete group;
	}
	return digest.hash;
}

TEST(TraceDigest, LinesOfEveryViewAreAsBefore)
{
	const VIEW_CASE cases[] = {
		{"plan", 0, 0, 17986, 0xda168b859589b033ull},
		{"plan, every second node", 0, 1, 7620, 0xd6b299733b40ea38ull},
		{"along a row", 1, 0, 3303, 0xf32db8a5d1b1b84eull},
		{"along a column", 2, 0, 2577, 0xa15aa0e125b9f03cull},
		{"along a row, every second node", 1, 1, 1431, 0xb35eadd1213a3410ull},
	};
	for (const VIEW_CASE &c : cases)
	{
		long points = 0;
		uint64_t digest = View_Digest(c, &points);
		EXPECT_EQ(points, c.points) << c.what;
		EXPECT_EQ(digest, c.digest) << c.what;
	}
}

// The lines of a large grid share their storage: lines kept from one build stay whole
// while the calculator builds again and after it is gone, and a build again draws what the
// first drew.
TEST(TraceDigest, KeptLinesOutliveBuildsAndTheirCalculator)
{
	RIPPLED_PLAN plan;
	auto calc = plan.Calculator(1.0);
	DLLIST<GRAPHIC_OBJECT> objects, kept;
	calc->Set_Objects(&objects);
	calc->Create_Objects();
	long points = 0;
	DIGEST first;
	Add_Groups(first, objects, &points);
	ASSERT_GT(points, 200000); // more than one block of storage
	// Every second level is kept apart.
	DIGEST of_kept;
	long kept_points = 0;
	int k = 0;
	for (GRAPHIC_OBJECT *o = objects.First(); o;)
		if (k++ % 2)
		{
			Add_Group(of_kept, static_cast<POLYLINE_GROUP *>(o), &kept_points);
			kept.Add(objects.Take_Current());
			o = objects.Current();
		}
		else
			o = objects.Next();
	calc->Create_Objects();
	DIGEST again;
	long again_points = 0;
	Add_Groups(again, objects, &again_points);
	EXPECT_EQ(again_points, points);
	EXPECT_EQ(again.hash, first.hash);
	calc.reset();
	objects.Clear();
	DIGEST still;
	long still_points = 0;
	Add_Groups(still, kept, &still_points);
	EXPECT_EQ(still_points, kept_points);
	EXPECT_EQ(still.hash, of_kept.hash);
}

} // namespace
