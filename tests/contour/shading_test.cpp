#include "contour/cn_shade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shadefix.h"

namespace {

// A raster whose colour list the test sets; the grid operations are never asked.
class LIST_RASTER : public COLOR_RASTER
{
public:
	LIST_RASTER() : COLOR_RASTER(0, 0, 1, 1, 0, 0) {}
	void Use(std::vector<SHADE_ENTRY> list, std::vector<float> values)
	{
		entries_kept = std::move(list);
		levels_kept = std::move(values);
		Set_Colors(static_cast<int>(entries_kept.size()) - 2, entries_kept.data());
		Set_Levels_In_Use(levels_kept.data());
	}
	int Row_Count() override { return 0; }
	int Column_Count() override { return 0; }
	int Column_Pixel(int) override { return 0; }
	int Row_Pixel(int) override { return 0; }
	int Pixel_X(double) override { return 0; }
	int Pixel_Y(double) override { return 0; }
	int Cell_Has_Data(int, int) override { return 0; }
	int No_Data_Color() override { return 0; }
	void Value_Range(float *low, float *high) override { *low = range_low, *high = range_high; }
	void Visible_Window(double *, double *, double *, double *) override {}
	int Shading_On() override { return 1; }
	int Check_View(int *) override { return 0; }
	double Corner_Value(int, int) override { return 0; }
	double Edge_Value(double, double) override { return 0; }
	double Center_Value(int, int) override { return 0; }
	float *Exchange_Colors(int, const SHADE_ENTRY *, const float *) override { return nullptr; }
	void View_Rectangle(int *) override {}
	void Put_Image(int, int, int, int, const unsigned char *) override {}
	void Print_Image(int, int, int, int, int, const unsigned char *, const int *) override {}
	void Column_Rows(int, int, int, int *, int *) override {}
	int Device_Type() override { return 1; }

	std::vector<SHADE_ENTRY> entries_kept;
	std::vector<float> levels_kept;
	float range_low = 0, range_high = 0;
	std::vector<float> Own_Levels() const { return own_levels; }
	std::vector<SHADE_ENTRY> Own_Entries() const { return own_entries; }
};

TEST(ColourRaster, NearestIntegers)
{
	struct Case
	{
		double x;
		int n;
	} cases[] = {{2.5, 2}, {2.51, 3}, {-0.7, -1}, {0.7, 1}, {-2.5, -2}, {-2.51, -3}, {0.0, 0}, {0.49, 0}, {NAN, 0}};
	for (const Case &c : cases)
		EXPECT_EQ(COLOR_RASTER::Nearest_Int(c.x), c.n) << c.x;
}

TEST(ColourRaster, PatternsAndDefaultList)
{
	LIST_RASTER raster;
	EXPECT_EQ(raster.Pattern(4), (std::vector<unsigned char>{12, 4, 4, 12}));
	EXPECT_EQ(raster.Pattern(0), std::vector<unsigned char>{4});
	EXPECT_EQ(raster.Pattern(51), std::vector<unsigned char>{1});
	// Three red to one light red: two light red pixels in sixteen.
	EXPECT_EQ(raster.Pattern(1), (std::vector<unsigned char>{4, 4, 12, 4, 4, 4, 4, 4, 12, 4, 4, 4, 4, 4, 4, 4}));
	// A third colour (light red) on every second place of each row, shifting by rows.
	const std::vector<unsigned char> &p9 = raster.Pattern(9);
	ASSERT_EQ(p9.size(), 36u);
	EXPECT_EQ(p9[0], 12);
	EXPECT_EQ(p9[2], 12);
	EXPECT_EQ(p9[7], 12);

	int indexes[8] = {0, 8, 17, 22, 31, 35, 43, 51};
	int colours[8] = {4, 12, 14, 10, 2, 3, 9, 1};
	// The default list: the solid shades, the ends as anchors, the cut-offs off; the inner
	// levels placed by palette position (17 of 51 down from 10 to -41 is -7).
	LIST_RASTER fresh;
	std::vector<SHADE_ENTRY> list;
	for (int k = 0; k < 8; ++k)
		list.push_back(SHADE_ENTRY{indexes[k], k == 0 || k == 7 ? '*' : 'L', colours[k]});
	list.push_back(SHADE_ENTRY{0, 'L', 0});
	list.push_back(SHADE_ENTRY{0, 'L', 0});
	fresh.Default_Levels(10.0f, -41.0f);
	std::vector<float> levels = fresh.Own_Levels();
	std::vector<float> want = {10, 2, -7, -12, -21, -25, -33, -41, 0, 0};
	ASSERT_EQ(levels.size(), want.size());
	for (size_t k = 0; k < want.size(); ++k)
		EXPECT_NEAR(levels[k], want[k], 1e-5) << k;
	std::vector<SHADE_ENTRY> made = fresh.Own_Entries();
	ASSERT_EQ(made.size(), list.size());
	for (size_t k = 0; k < list.size(); ++k)
	{
		EXPECT_EQ(made[k].index, list[k].index) << k;
		EXPECT_EQ(made[k].mode, list[k].mode) << k;
		EXPECT_EQ(made[k].colour, list[k].colour) << k;
	}
	fresh.Use(list, levels);
	for (int k = 0; k < 8; ++k)
		EXPECT_EQ(fresh.Palette_Index(levels[k]), indexes[k]) << k;
}

TEST(ColourRaster, ValuesToShades)
{
	LIST_RASTER raster;
	auto entry = [](int p, char mode) { return SHADE_ENTRY{p, mode, SHADE_PALETTE[p].a}; };
	// Anchors at 10 (0), 6 (20) and 0 (51); 31 follows linearly.
	raster.Use({entry(0, '*'), entry(20, '*'), entry(31, 'L'), entry(51, '*'), entry(0, 'L'), entry(0, 'L')},
		{10, 6, 3, 0, 0, 0});
	struct Case
	{
		double value;
		int shade;
	} cases[] = {
		{10, 0}, {12, 0}, {6, 20}, {0, 51}, {-5, 51}, // at an anchor, beyond the ends
		{8, 10},                                      // half-way between 0 and 20
		{3, 36},                                      // 51 + (20 - 51) * 3 / 6: -15.5 rounds to -15
		{2.9, 36},
		{NAN, 51},
	};
	for (const Case &c : cases)
		EXPECT_EQ(raster.Palette_Index(c.value), c.shade) << c.value;

	// Two anchors of one shade: flat between them.
	raster.Use({entry(0, '*'), entry(22, '*'), entry(22, '*'), entry(51, '*'), entry(0, 'L'), entry(0, 'L')},
		{10, 6, 2, 0, 0, 0});
	EXPECT_EQ(raster.Palette_Index(4), 22);
	EXPECT_EQ(raster.Palette_Index(5.9), 22);

	float low, high;
	raster.range_low = 5, raster.range_high = 1;
	raster.Adjust_Range(&low, &high);
	EXPECT_EQ(low, 6);
	EXPECT_EQ(high, 0);
	raster.range_low = 2, raster.range_high = 2.00005f;
	raster.Adjust_Range(&low, &high);
	EXPECT_EQ(low, 0);
	EXPECT_EQ(high, 0);
}

// Heads rising from 0 in the western column to 3 in the eastern one.
float Ramp(int, int, int c)
{
	return static_cast<float>(c);
}

TEST(ContourShading, PaintsTheRampUnderTheView)
{
	SHADE_SCENE scene(Ramp);
	CONTOUR_SHADING shading(0, 100, 100, 0, &scene.layer, 1);
	shading.Initialise();
	CN_SETTINGS *s = scene.Calc()->Settings();
	// The default list went into the settings, spread over the data's range.
	ASSERT_EQ(s->Color_Count(), 8);
	EXPECT_EQ(s->Shading_Values()[0], 3.0f);
	EXPECT_EQ(s->Shading_Values()[7], 0.0f);

	shading.Render();
	IMAGE_DEVICE &d = scene.device;
	EXPECT_EQ(d.Pixel(3, 40), 1);    // the western column: blue
	EXPECT_EQ(d.Pixel(97, 40), 4);   // the eastern one: red
	EXPECT_EQ(d.Pixel(50, 10), SHADE_LEAVE); // north of the model
	EXPECT_EQ(d.Pixel(50, 25), SHADE_LEAVE); // the model's outermost pixel rows
	EXPECT_EQ(d.Pixel(50, 99), SHADE_LEAVE);
	EXPECT_NE(d.Pixel(50, 26), SHADE_LEAVE);
	// Every pixel of the model is painted; the middle shades differ.
	for (int x = 0; x < 100; x += 7)
		EXPECT_NE(d.Pixel(x, 60), -1) << x;
	EXPECT_NE(d.Pixel(37, 60), d.Pixel(62, 60));

	// Tiles of 50 by 50 pixels cover the view rectangle 0..100 by 0..100.
	int tiles = 0;
	for (const std::string &call : d.calls)
		tiles += call.rfind("Bitmap", 0) == 0;
	EXPECT_EQ(tiles, 9);

	// Nothing changed (the layer has drawn and cleared its mark): the kept image goes out whole.
	scene.layer.Set_Modified(0);
	d.calls.clear();
	shading.Render();
	EXPECT_EQ(d.calls, std::vector<std::string>{"Bitmap 0 0 101 101"});
	// New colours paint again.
	d.calls.clear();
	shading.Set_Change_Flag(2, 1);
	shading.Render();
	EXPECT_EQ(d.calls.size(), 9u);
}

TEST(ContourShading, CutOffsNoDataAndFlatData)
{
	SHADE_SCENE scene(Ramp);
	CONTOUR_SHADING shading(0, 100, 100, 0, &scene.layer, 1);
	shading.Initialise();
	CN_SETTINGS *s = scene.Calc()->Settings();
	// A higher cut-off at 2: every pixel at or above it stays unshaded.
	s->Shading_Entries()[8].mode = '*';
	s->Shading_Values()[8] = 2.0f;
	shading.Render();
	EXPECT_EQ(scene.device.Pixel(97, 40), SHADE_LEAVE);
	EXPECT_EQ(scene.device.Pixel(80, 60), SHADE_LEAVE);
	EXPECT_NE(scene.device.Pixel(3, 60), SHADE_LEAVE);

	// A cell without data is painted in the no-data colour.
	SHADE_SCENE holes([](int, int r, int c) { return r == 1 && c == 2 ? 1.0e30f : static_cast<float>(c); });
	CONTOUR_SHADING with_hole(0, 100, 100, 0, &holes.layer, 1);
	with_hole.Initialise();
	with_hole.Render();
	EXPECT_EQ(holes.device.Pixel(60, 60), 0);
	EXPECT_NE(holes.device.Pixel(40, 60), 0);

	// All values equal: no shading at all.
	SHADE_SCENE flat([](int, int, int) { return 4.0f; });
	CONTOUR_SHADING none(0, 100, 100, 0, &flat.layer, 1);
	none.Initialise();
	none.Render();
	EXPECT_TRUE(flat.device.pixels.empty());
	EXPECT_TRUE(flat.device.calls.empty());

	// Switched off: the colours are set up, nothing is painted.
	SHADE_SCENE off(Ramp);
	CONTOUR_SHADING dark(0, 100, 100, 0, &off.layer, 0);
	dark.Initialise();
	dark.Render();
	EXPECT_TRUE(off.device.pixels.empty());
}

TEST(ContourShading, PrinterGetsShadeCodes)
{
	SHADE_SCENE scene(Ramp);
	scene.device.Set_Type(SHADE_WINDOWS_PRINTER);
	CONTOUR_SHADING shading(0, 100, 100, 0, &scene.layer, 1);
	shading.Initialise();
	shading.Render();
	IMAGE_DEVICE &d = scene.device;
	ASSERT_FALSE(d.calls.empty());
	EXPECT_EQ(d.calls[0], "Device_Bitmap 0 0 -50 -50");
	EXPECT_EQ(d.Pixel(3, 40), 51);
	EXPECT_EQ(d.Pixel(97, 40), 0);
	EXPECT_EQ(d.Pixel(50, 10), SHADE_PRINT_NONE);
	int middle = d.Pixel(50, 60);
	EXPECT_GT(middle, 0);
	EXPECT_LT(middle, 51);
}

TEST(ContourShading, CornerAndEdgeValues)
{
	// Cell values 10 * row + column (model rows from the south).
	SHADE_SCENE scene([](int, int r, int c) { return static_cast<float>(10 * (2 - r) + c); });
	CONTOUR_SHADING shading(0, 100, 100, 0, &scene.layer, 1);
	shading.Initialise();
	int first, last;
	shading.Column_Rows(1, 0, 100, &first, &last);
	EXPECT_EQ(first, 0);
	EXPECT_EQ(last, 2);
	EXPECT_EQ(shading.Boundary_X(1), 25);
	EXPECT_EQ(shading.Boundary_Y(1), 50);
	// Inside: the mean of the four cells round the corner (rows 2 and 1, columns 0 and 1).
	EXPECT_DOUBLE_EQ(shading.Corner_Value(1, 1), (20 + 21 + 10 + 11) / 4.0);
	// The grid's corners take their border nodes, the border corners two cells.
	EXPECT_DOUBLE_EQ(shading.Corner_Value(0, 0), 20);
	EXPECT_DOUBLE_EQ(shading.Corner_Value(4, 3), 3);
	EXPECT_DOUBLE_EQ(shading.Corner_Value(0, 1), 15);
	EXPECT_DOUBLE_EQ(shading.Edge_Value(1.49, 1), 16);  // between rows 2 and 1 of column 1
	EXPECT_DOUBLE_EQ(shading.Edge_Value(1, 1.49), 10.5); // between columns 0 and 1 of row 1
	EXPECT_DOUBLE_EQ(shading.Edge_Value(0, 1.49), 10);   // the western border
	EXPECT_DOUBLE_EQ(shading.Center_Value(2, 2), 2);

	// A cell without data takes no part: the other three, equally far, in equal parts.
	scene.source->At(1, 0, 0, 1) = 1.0e30f; // model row 2, column 1
	scene.Calc()->Read_Data();
	CONTOUR_SHADING holed(0, 100, 100, 0, &scene.layer, 1);
	holed.Initialise();
	holed.Column_Rows(1, 0, 100, &first, &last);
	EXPECT_DOUBLE_EQ(holed.Corner_Value(1, 1), (20 + 10 + 11) / 3.0);
	EXPECT_FALSE(holed.Cell_Has_Data(1, 0));
}

TEST(ContourShading, SectionRowsFollowEachColumnsLayers)
{
	// By row along the model's row 1: the second column's layers meet at 4 instead of 10.
	SHADE_SCENE scene([](int l, int, int c) { return static_cast<float>(10 * l + c); }, 1);
	scene.domain.Set_Current_Row(1);
	scene.domain.Set_Surface_Elevation(1, 1, 1, 4);
	scene.Calc()->Read_Data();
	CONTOUR_SHADING shading(0, 100, 100, 0, &scene.layer, 1);
	shading.Initialise();
	EXPECT_EQ(shading.Row_Count(), 3);
	int first, last;
	shading.Column_Rows(0, 0, 100, &first, &last);
	EXPECT_EQ(shading.Boundary_Y(1), 10);
	shading.Column_Rows(1, 0, 100, &first, &last);
	EXPECT_EQ(shading.Boundary_Y(0), 20);
	EXPECT_EQ(shading.Boundary_Y(1), 4);
	EXPECT_EQ(shading.Boundary_Y(2), 0);
	// The corner at height 4 on the boundary between them finds the neighbour's cells
	// above and below that height: its top layer (value 0 + 0) and its bottom one (10).
	double v = shading.Corner_Value(1, 1);
	EXPECT_GT(v, 0.0);
	EXPECT_LT(v, 11.0);
	shading.Render();
	EXPECT_NE(scene.device.Pixel(10, 85), -1);
}

TEST(ContourShading, RangeOfEqualLevelsComesFromTheData)
{
	SHADE_SCENE scene(Ramp);
	CN_SETTINGS *s = scene.Calc()->Settings();
	s->auto_reset = 0;
	std::vector<SHADE_ENTRY> list(10, SHADE_ENTRY{0, '*', 4});
	std::vector<float> levels(10, 5.0f);
	s->Set_Color_Count(8);
	s->Set_Shading_Entries(list.data());
	s->Set_Shading_Values(levels.data());
	s->Set_Min(-7);
	CONTOUR_SHADING shading(0, 100, 100, 0, &scene.layer, 1);
	float low, high;
	shading.Value_Range(&low, &high);
	EXPECT_EQ(low, 0.0f);
	EXPECT_EQ(high, 3.0f);
	EXPECT_EQ(s->auto_reset, 0);
}

} // namespace

namespace {

// A cell of no thickness whose node lies on the edge, beside a cell without data: no weight
// is left, and the value is that node's, never 0/0.
TEST(ContourShading, NoWeightLeftGivesTheNodeOnThePoint)
{
	// By row: column 1's top layer has no thickness, its bottom cell no data.
	SHADE_SCENE scene([](int l, int, int c) { return l == 1 && c == 1 ? -1.0e30f : static_cast<float>(10 * l + c); }, 1);
	scene.domain.Set_Current_Row(0);
	scene.domain.Set_Surface_Elevation(2, 1, 0, 10);
	scene.Calc()->Read_Data();
	CONTOUR_SHADING shading(0, 100, 100, 0, &scene.layer, 1);
	shading.Initialise();
	int first, last;
	shading.Column_Rows(1, 0, 100, &first, &last);
	EXPECT_EQ(shading.Boundary_Y(0), 10);
	EXPECT_EQ(shading.Boundary_Y(1), 10);
	EXPECT_FALSE(shading.Cell_Has_Data(1, 1));
	EXPECT_EQ(shading.Edge_Value(1.49, 1), 1); // the top cell's value
	for (int j = 0; j < shading.Row_Count(); ++j)
		for (int i = 0; i < shading.Column_Count(); ++i)
		{
			EXPECT_FALSE(std::isnan(shading.Corner_Value(i, j))) << i << " " << j;
			EXPECT_FALSE(std::isnan(shading.Edge_Value(i + 0.49, j))) << i << " " << j;
		}
	shading.Render();
	EXPECT_FALSE(scene.device.pixels.empty());
}

} // namespace

namespace {

TEST(ColourRaster, LevelsOfAnEditedList)
{
	auto entry = [](int p, char mode) { return SHADE_ENTRY{p, mode, SHADE_PALETTE[p].a}; };
	// A lower anchor above the one before it: flattened, then the free colour placed.
	std::vector<SHADE_ENTRY> list = {entry(0, '*'), entry(17, '*'), entry(35, 'L'), entry(51, '*'), entry(0, 'L'),
		entry(0, 'L')};
	std::vector<float> levels = {10, 12, 99, 0, 0, 0};
	COLOR_RASTER::Spread_Levels(4, list.data(), levels.data());
	EXPECT_EQ(levels[0], 12);
	EXPECT_EQ(levels[1], 12);
	EXPECT_NEAR(levels[2], 12 * 16.0 / 34.0, 1e-5);
	EXPECT_EQ(levels[3], 0);

	// An upper anchor below the one after it: the backward pass lowers the later ones.
	levels = {10, 2, 99, 5, 0, 0};
	COLOR_RASTER::Spread_Levels(4, list.data(), levels.data());
	EXPECT_EQ(levels[1], 2);
	EXPECT_EQ(levels[3], 2);
	EXPECT_EQ(levels[2], 2);

	// Reset: the range's ends anchor the list; the rest by palette position; no cut-offs.
	list[4].mode = '*';
	COLOR_RASTER::Reset_Levels(4, list.data(), levels.data(), 51, 0);
	EXPECT_EQ(levels, (std::vector<float>{51, 34, 16, 0, 0, 0}));
	EXPECT_EQ(list[1].mode, 'L');
	EXPECT_EQ(list[3].mode, '*');
	EXPECT_EQ(list[4].mode, 'L');
}

} // namespace
