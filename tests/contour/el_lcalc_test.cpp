// The elevation contours: the top, bottom or thickness of the current layer by the name
// of the calculator's layer, row by row from the top of the map; plan view only.
#include <gtest/gtest.h>

#include "contour/el_lcalc.h"
#include "layerfix.h"

namespace {

class ELEVATION_TEST_LAYER : public CONTOUR_LAYER
{
public:
	ELEVATION_TEST_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, const char *name)
		: CONTOUR_LAYER(owner, name, 95, 0, 1, 0)
	{
		Set_Calculator(new EL_LCALC(owner, domain, this, Link()));
	}
};

class Elevations : public LayerScene
{
protected:
	void SetUp() override
	{
		LayerScene::SetUp();
		// Layer 1 (the top one) from 10 + c + 2r up to 30 + 3c.
		for (int c = 0; c < 4; ++c)
			for (int r = 0; r < 3; ++r)
			{
				domain.Set_Surface_Elevation(1, c, r, 10 + c + 2 * r);
				domain.Set_Surface_Elevation(2, c, r, 30 + 3 * c);
			}
		domain.Set_Current_Layer(1);
	}
};

TEST_F(Elevations, TheLayersNameChoosesTheSurface)
{
	ASSERT_EQ(domain.Cell_Box_At(1, 2, 1).z, 14.0);
	const struct
	{
		const char *name;
		float (*value)(int c, int r);
	} cases[] = {{EL_TOP_NAME, [](int c, int) { return 30.0f + 3 * c; }},
		{EL_BOTTOM_NAME, [](int c, int r) { return 10.0f + c + 2 * r; }},
		{EL_THICKNESS_NAME, [](int c, int r) { return 20.0f + 2 * c - 2 * r; }}};
	for (const auto &entry : cases)
	{
		ELEVATION_TEST_LAYER layer(&owner, &domain, entry.name);
		EL_LCALC *calc = static_cast<EL_LCALC *>(layer.Calculator());
		EXPECT_EQ(calc->Elevation_Name(), entry.name);
		ASSERT_EQ(calc->Grid().size(), 12u) << entry.name;
		// The grid starts with the model's last row.
		for (int j = 0; j < 3; ++j)
			for (int i = 0; i < 4; ++i)
				EXPECT_FLOAT_EQ(calc->Grid()[static_cast<size_t>(j) * 4 + i], entry.value(i, 2 - j))
					<< entry.name << " " << i << "," << j;
	}
}

TEST_F(Elevations, AnotherNameKeepsTheGridAndASectionHasNoData)
{
	ELEVATION_TEST_LAYER layer(&owner, &domain, "Some Overlay");
	EL_LCALC *calc = static_cast<EL_LCALC *>(layer.Calculator());
	ASSERT_EQ(calc->Grid().size(), 12u);
	for (float value : calc->Grid())
		EXPECT_EQ(value, 0.0f);
	EXPECT_EQ(calc->Has_Data(), 1);
	layer.Set_Layer_View(1);
	EXPECT_EQ(calc->Has_Data(), 0);
}

} // namespace
