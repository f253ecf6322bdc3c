// The navigation cube: its projection, its slice markers, and in a real window that every
// change of view or slice leaves exactly the picture a fresh drawing shows.
#include "shell/cubeview.h"

#include "kit/kit_test.h"
#include "kit/uiw_frame.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

UI_REGION Region(int left, int top, int right, int bottom)
{
	UI_REGION region;
	region.left = left;
	region.top = top;
	region.right = right;
	region.bottom = bottom;
	return region;
}

TEST(CubeProjection, A120By100WidgetHasAnEdgeOf57AndAHeightOf39)
{
	DRAWING_3D drawing(11);
	const PROJECTION_3D &p = drawing.Projection();
	EXPECT_EQ(p.edge, 57);
	EXPECT_EQ(p.height, 39);
	EXPECT_EQ(p.x0, 60);
	EXPECT_EQ(p.y0, 100);
	// The near bottom corner sits on the origin; the two side corners an edge away.
	struct
	{
		CUBE_POINT point;
		int x, y;
	} corners[] = {{{1, 0, 0}, 60, 100}, {{0, 0, 0}, 10, 71}, {{1, 1, 0}, 109, 71}, {{1, 0, 1}, 60, 61}};
	for (const auto &c : corners)
	{
		UI_POSITION at = drawing.Project(c.point);
		EXPECT_EQ(at.column, c.x) << c.point.a << c.point.b << c.point.c;
		EXPECT_EQ(at.line, c.y) << c.point.a << c.point.b << c.point.c;
	}
	// Another region: offset and integer steps of the projection.
	drawing.Compute_Projection(Region(10, 20, 137, 115));
	EXPECT_EQ(drawing.Projection().edge, (127 - 20) / 2 * 1000 / 866);
	EXPECT_EQ(drawing.Projection().x0, 127 / 2 + 10);
	EXPECT_EQ(drawing.Projection().height, 95 - 2 * (drawing.Projection().edge / 2) - 5);
}

TEST(CubeProjection, LabelsMoveByTheirPlacementCode)
{
	DRAWING_3D drawing(11);
	LABEL_3D label;
	label.anchor = {1, 0, 0}; // projects to 60, 100
	const int moves[7][2] = {{0, 0}, {-10, 0}, {8, 0}, {0, -8}, {0, 8}, {-16, -8}, {12, -8}};
	for (int code = 0; code <= 6; ++code)
	{
		label.placement = code;
		UI_POSITION at = drawing.Label_Position(label, 8);
		EXPECT_EQ(at.column, 60 + moves[code][0]) << code;
		EXPECT_EQ(at.line, 100 + moves[code][1]) << code;
	}
}

TEST(CubeMarkers, FewSlicesMakeASlabManyAPlaneAtTheLowerEdge)
{
	CUBE_VIEW cube(0, 0, 16, 4);
	cube.Set_Column(2, 5);
	const CUBE_VIEW::MARKER &five = cube.Marker(CUBE_VIEW::COLUMN);
	EXPECT_FLOAT_EQ(five.low, 0.4f);
	EXPECT_FLOAT_EQ(five.high, 0.6f);
	EXPECT_FALSE(CUBE_VIEW::Collapsed(five));
	EXPECT_FLOAT_EQ(five.band[0].corner[0].a, 0.4f);
	EXPECT_FLOAT_EQ(five.band[0].corner[2].a, 0.6f);
	EXPECT_FLOAT_EQ(five.line[0].end[0].a, 0.5f);

	cube.Set_Column(7, 50);
	const CUBE_VIEW::MARKER &fifty = cube.Marker(CUBE_VIEW::COLUMN);
	EXPECT_TRUE(CUBE_VIEW::Collapsed(fifty));
	EXPECT_FLOAT_EQ(fifty.low, 7.0f / 50.0f);
	EXPECT_FLOAT_EQ(fifty.line[0].end[0].a, 7.0f / 50.0f);
	EXPECT_FLOAT_EQ(fifty.line[1].end[1].a, 7.0f / 50.0f);

	// Rows band the top and the right face, the right one from low to high and back.
	cube.Set_Row(1, 4);
	const CUBE_VIEW::MARKER &row = cube.Marker(CUBE_VIEW::ROW);
	float right_face[4] = {0.25f, 0.5f, 0.5f, 0.25f};
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_FLOAT_EQ(row.band[1].corner[i].b, right_face[i]);
		EXPECT_FLOAT_EQ(row.band[1].corner[i].a, 1.0f);
	}
	EXPECT_EQ(row.band[1].outline_colour, 0);
	EXPECT_EQ(cube.Marker(CUBE_VIEW::LAYER).band[0].outline_colour, 15);
}

// A cube in a window of its own, for pixel reads.
class CubeWindowTest : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
	}
	void TearDown() override { delete app; }
	CUBE_VIEW *Show_Cube(int left)
	{
		UIW_WINDOW *window = new UIW_WINDOW(left, 0, 20, 6);
		window->Add(new UIW_BORDER);
		CUBE_VIEW *cube = new CUBE_VIEW(1, 1, 16, 4);
		window->Add(cube);
		app->windowManager->Add(window);
		app->Drain();
		return cube;
	}
	std::vector<GDI_COLOR> Picture(CUBE_VIEW *cube)
	{
		std::vector<GDI_COLOR> pixels;
		for (int y = 0; y < cube->trueRegion.Height(); ++y)
			for (int x = 0; x < cube->trueRegion.Width(); ++x)
				pixels.push_back(app->Pixel(cube, x, y));
		return pixels;
	}
	KIT_TEST_APPLICATION *app = nullptr;
};

TEST_F(CubeWindowTest, ChangesLeaveTheSamePictureAsAFreshDrawing)
{
	CUBE_VIEW *changed = Show_Cube(0);
	CUBE_VIEW *fresh = Show_Cube(30);
	changed->Set_Layer(1, 3);
	changed->Set_Column(2, 5);
	changed->Set_Row(3, 4);
	std::vector<GDI_COLOR> layers = Picture(changed);

	// From layers to rows: the layer slab goes, a row slab comes.
	changed->Set_View(CUBE_VIEW::BY_ROW);
	// A direction that is not viewed moves its lines too.
	changed->Set_Column(4, 5);
	EXPECT_NE(Picture(changed), layers);
	fresh->Set_Layer(1, 3);
	fresh->Set_Column(4, 5);
	fresh->Set_Row(3, 4);
	fresh->Set_View(CUBE_VIEW::BY_ROW);
	fresh->Redisplay();
	app->Drain();
	EXPECT_EQ(Picture(changed), Picture(fresh));

	// And back: the first picture again.
	changed->Set_Column(2, 5);
	changed->Set_View(CUBE_VIEW::BY_LAYER);
	EXPECT_EQ(Picture(changed), layers);
	EXPECT_EQ(changed->Previous_View(), CUBE_VIEW::BY_ROW);
}

TEST_F(CubeWindowTest, TheViewedSlabIsYellowOverTheFace)
{
	CUBE_VIEW *cube = Show_Cube(0);
	cube->Set_Layer(0, 2); // the lower half of the side faces
	cube->Redisplay();
	app->Drain();
	cube->Compute_Projection(cube->trueRegion);
	// Inside face 0 near its lower middle, and inside its upper middle.
	UI_POSITION low = cube->Project(CUBE_POINT{0.3f, 0.0f, 0.25f});
	UI_POSITION high = cube->Project(CUBE_POINT{0.3f, 0.0f, 0.75f});
	GDI_COLOR face = app->Pixel(cube, high.column, high.line);
	EXPECT_EQ(face, Gdi_Standard_Color(7));
	EXPECT_EQ(app->Pixel(cube, low.column, low.line), face ^ Gdi_Standard_Color(14));
}

} // namespace
