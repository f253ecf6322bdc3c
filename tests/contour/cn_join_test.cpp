#include "contour/cn_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>

namespace {

std::deque<PLANE_POINT> Chain_Points(const POINT_CHAIN &chain)
{
	std::deque<PLANE_POINT> points;
	for (size_t i = 0; i < chain.size(); ++i)
		points.push_back(chain[i]);
	return points;
}

bool Same_Points(const std::deque<PLANE_POINT> &a, const std::deque<PLANE_POINT> &b)
{
	return a.size() == b.size() &&
		   std::equal(a.begin(), a.end(), b.begin(), [](PLANE_POINT p, PLANE_POINT q) { return p.x == q.x && p.y == q.y; });
}

// Chains joined every way (after or before, reversed or not, the longer or the shorter one
// taken in) and grown at both ends keep their points in the order a plain list gives.
TEST(PointChain, JoinsAndGrowthKeepTheOrder)
{
	std::mt19937 random(61);
	const int CHAINS = 4;
	POINT_CHAIN chains[CHAINS];
	std::deque<PLANE_POINT> expected[CHAINS];
	double next = 0.0;
	auto fresh = [&](int k) {
		PLANE_POINT a{next, -next}, b{next + 1, -next - 1};
		next += 2;
		chains[k].Set(a, b);
		expected[k] = {a, b};
	};
	for (int k = 0; k < CHAINS; ++k)
		fresh(k);
	for (int step = 0; step < 4000; ++step)
	{
		int k = static_cast<int>(random() % CHAINS), op = static_cast<int>(random() % 6);
		int other = (k + 1 + static_cast<int>(random() % (CHAINS - 1))) % CHAINS;
		PLANE_POINT p{next, next * 0.5};
		next += 1;
		switch (op)
		{
		case 0:
		case 1:
			chains[k].Push_Back(p);
			expected[k].push_back(p);
			break;
		case 2:
		case 3:
			chains[k].Push_Front(p);
			expected[k].push_front(p);
			break;
		default:
		{
			int reversed = static_cast<int>(random() % 2);
			std::deque<PLANE_POINT> added = expected[other];
			if (reversed)
				std::reverse(added.begin(), added.end());
			if (op == 4)
			{
				chains[k].Append(chains[other], reversed);
				expected[k].insert(expected[k].end(), added.begin(), added.end());
			}
			else
			{
				chains[k].Prepend(chains[other], reversed);
				expected[k].insert(expected[k].begin(), added.begin(), added.end());
			}
			fresh(other);
			break;
		}
		}
		ASSERT_TRUE(Same_Points(Chain_Points(chains[k]), expected[k])) << "step " << step << " op " << op;
		// A chain grown long starts again, so that short and long ones keep meeting.
		if (expected[k].size() > 300)
			fresh(k);
	}
}

} // namespace
