// The lines the tracer draws, exactly, before and after any change to how fast it makes
// them: a 500 by 500 grid of heads (a cone of depression on a regional slope), smooth and
// with a ripple on every cell, traced at 53 levels; every level, line and point written as
// text (17 digits) and digested. The digests were taken from the tracer as it drew before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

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

	DIGEST digest;
	*points = 0;
	for (GRAPHIC_OBJECT *o = objects.First(); o; o = objects.Next())
	{
		auto *group = static_cast<POLYLINE_GROUP *>(o);
		digest.Add("level %.17g flags %d colour %d lines %d\n", group->level, group->flags, group->colour,
			group->Count());
		for (POLYLINE_OBJECT *line = group->First(); line; line = group->Next())
		{
			*points += line->Count();
			digest.Add("line %d flags %d\n", line->Count(), line->flags);
			for (POINT_3D *p = line->First(); p; p = line->Next())
				digest.Add("%.17g %.17g %.17g\n", p->x, p->y, p->z);
		}
	}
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

} // namespace
