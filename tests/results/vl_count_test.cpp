// A vector count of 0 (a settings file written by hand) divides the view by one vector, not
// by zero.
#include <gtest/gtest.h>

#include <cmath>

#include "velofix.h"

namespace {

TEST(VelocityCount, ZeroVectorsDrawOne)
{
	VELOCITY_MODEL model(4, 4, 1, [](int, int, int, int c) { return 100.0f - c; });
	auto calc = model.Calculator(0);
	calc->Settings()->vectors = 0;
	calc->Create_Objects();
	ASSERT_EQ(calc->Regular().Count(), 1);
	VELOCITY_VECTOR *only = calc->Regular().First();
	EXPECT_DOUBLE_EQ(only->x, 20.0); // the middle of the 40 x 40 plan
	EXPECT_DOUBLE_EQ(only->y, 20.0);
	EXPECT_TRUE(std::isfinite(only->vx));
}

} // namespace
