// The conductivity and storage layers: runs of equal zones in plan, single cells in the
// sections, zone borders as outlines, and the borders of one condition type only.
#include "tests/graphics/recdev.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "graphics/scrndev.h"
#include "platform/gdi.h"
#include "properties/zonelayr.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ZoneLayerTest : public testing::Test
{
protected:
	// Three columns and two rows of 10 by 10, two layers of 5; the top layer in view.
	ZoneLayerTest() : domain(3, 2, 2, 0, 0, 0, 10, 10, 5)
	{
		for (ZONE_LAYER *layer : {(ZONE_LAYER *)&storage, (ZONE_LAYER *)&conductivity})
		{
			layer->Set_Model_Domain(&domain);
			layer->Set_Device(&device);
		}
	}
	void Zones(int layer, std::vector<int> zones) // column by column, rows upwards
	{
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 2; ++r)
				domain.Cell(layer, c, r)->Set_S_Ref(zones[static_cast<size_t>(c * 2 + r)]);
	}
	MODEL_DOMAIN domain;
	STORAGE_LAYER storage;
	CONDUCTIVITY_LAYER conductivity;
	FILL_RECORDER device;
};

TEST_F(ZoneLayerTest, NamesAndSettingsTitles)
{
	EXPECT_STREQ(storage.Layer_Name(), "Storage Overlay");
	EXPECT_STREQ(conductivity.Layer_Name(), "Conductivity Overlay");
	EXPECT_STREQ(storage.Settings_Title(), "Storage Layer Settings");
	EXPECT_STREQ(conductivity.Settings_Title(), "Conductivity Layer Settings");
	EXPECT_EQ(storage.Switchable(), 1);
	EXPECT_EQ(storage.Layer_Type(), 2);
	EXPECT_EQ(storage.Outlines(), 0);
}

TEST_F(ZoneLayerTest, PlanViewPaintsOneRectanglePerRunOfEqualZonesInEachColumn)
{
	// Column 0: 1, 1; column 1: 2, 16; column 2: 3 (inactive), 3.
	Zones(1, {1, 1, 2, 16, 3, 3});
	domain.Cell(1, 2, 0)->Set_Active(0);
	storage.Draw_Layer(0);
	EXPECT_EQ(device.calls, (std::vector<std::string>{
								"Fill 0 0 10 20 p1/15/15 w0 f1 x0", // zone 1 solid background, both rows
								"Fill 10 0 20 10 p1/1/1 w0 f1 x0",
								"Fill 10 10 20 20 p9/2/15 w0 f1 x0", // zone 16: two colours, pattern 9
								"Fill 20 0 30 20 p1/2/2 w0 f1 x0",   // the inactive cell is part of the run
							}));
}

TEST_F(ZoneLayerTest, SectionsPaintActiveCellsOutsideZoneOneOnly)
{
	// The row-0 section: layers 0 and 1 of each column.
	Zones(0, {1, 1, 4, 4, 5, 5});
	Zones(1, {1, 1, 1, 1, 3, 3});
	domain.Cell(1, 2, 0)->Set_Active(0);
	storage.Set_Show_By(By_Row);
	domain.Set_Current_Row(0);
	storage.Draw_Layer(0);
	EXPECT_EQ(device.calls,
		(std::vector<std::string>{"Fill 10 0 20 5 p9/3/3 w0 f1 x0", "Fill 20 0 30 5 p9/4/4 w0 f1 x0"}));
}

TEST_F(ZoneLayerTest, ConductivityZonesAreTheLayersOwn)
{
	for (int c = 0; c < 3; ++c)
		for (int r = 0; r < 2; ++r)
			domain.Cell(1, c, r)->Set_K_Ref(7);
	conductivity.Draw_Layer(0);
	// Columns cut into the same runs are painted together.
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 0 0 30 20 p1/6/6 w0 f1 x0"}));
}

TEST_F(ZoneLayerTest, OutlinesDrawTheFrameAndTheBordersBetweenZones)
{
	Zones(1, {1, 1, 2, 2, 2, 5});
	storage.Set_Outlines(1);
	storage.Draw_Layer(0);
	EXPECT_EQ(device.calls, (std::vector<std::string>{
								"Line 0 0 30 0 c0 w1 x0", "Line 0 20 30 20 c0 w1 x0", // frame
								"Line 0 0 0 20 c0 w1 x0", "Line 30 0 30 20 c0 w1 x0",
								"Line 10 0 10 10 c0 w1 x0", "Line 10 10 10 20 c0 w1 x0", // columns 0 | 1
								"Line 20 10 20 20 c0 w1 x0",                              // 2 | 5
								"Line 20 10 30 10 c0 w1 x0",                              // 2 under 5
							}));
}

TEST_F(ZoneLayerTest, SectionOutlinesFollowTheSurfacesWithSteps)
{
	// Column 1's top is raised to 12: the frame steps up between the columns.
	MODEL_DOMAIN two(2, 1, 2, 0, 0, 0, 10, 10, 5);
	two.Set_Surface_Elevation(2, 1, 0, 12);
	storage.Set_Model_Domain(&two);
	storage.Set_Show_By(By_Row);
	two.Set_Current_Row(0);
	storage.Set_Outlines(1);
	two.Cell(1, 1, 0)->Set_S_Ref(2);
	storage.Draw_Layer(0);
	EXPECT_EQ(device.calls, (std::vector<std::string>{
								"Line 0 0 10 0 c0 w1 x0", "Line 0 10 10 10 c0 w1 x0", "Line 0 0 0 10 c0 w1 x0",
								"Line 10 0 20 0 c0 w1 x0", "Line 10 12 20 12 c0 w1 x0",
								"Line 10 10 10 12 c0 w1 x0", "Line 20 0 20 12 c0 w1 x0",
								"Line 10 5 10 10 c0 w1 x0", // layer 1: zone 1 | zone 2
								"Line 10 5 20 5 c0 w1 x0",  // column 1: zone 1 under zone 2
							}));
}

// A layer of the cells' condition types, as the boundary layers are.
class CONDITION_LAYER : public ZONE_LAYER
{
public:
	CONDITION_LAYER() : ZONE_LAYER("Conditions", "Condition Settings") {}
	int Zone(const CELL *cell) const override { return cell->bc.type; }
};

TEST_F(ZoneLayerTest, ConditionOutlinesKeepTheBordersThatTouchTheirType)
{
	CONDITION_LAYER conditions;
	conditions.Set_Model_Domain(&domain);
	conditions.Set_Device(&device);
	domain.Cell(1, 0, 0)->bc.type = 1; // a river cell
	domain.Cell(1, 2, 1)->bc.type = 3; // a drain cell
	conditions.Draw_Outlines(1);
	std::vector<std::string> borders(device.calls.begin() + 4, device.calls.end());
	EXPECT_EQ(borders, (std::vector<std::string>{"Line 10 0 10 10 c0 w1 x0", "Line 0 10 10 10 c0 w1 x0"}));
	device.calls.clear();
	conditions.Draw_Outlines(-1);
	EXPECT_EQ(device.calls.size(), 4u + 4u);
}

} // namespace

TEST(ArealZoneLayerTest, RechargeAndETPaintActiveCellsOfZoneTwoOrMore)
{
	MODEL_DOMAIN domain(3, 2, 2, 0, 0, 0, 10, 10, 5);
	RECHARGE_LAYER recharge;
	ET_LAYER et;
	EXPECT_STREQ(recharge.Layer_Name(), "Recharge Overlay");
	EXPECT_STREQ(recharge.Settings_Title(), "Recharge Layer Settings");
	EXPECT_STREQ(et.Layer_Name(), "Evapotranspiration Overlay");
	EXPECT_STREQ(et.Settings_Title(), "Evapotranspiration Layer Settings");
	// Zones 0, 1, 2 in column 0; 3 on an inactive cell in column 1; 4 in column 2.
	const int zones[3][2] = {{0, 1}, {3, 2}, {4, 1}};
	for (int c = 0; c < 3; ++c)
		for (int r = 0; r < 2; ++r)
		{
			domain.Cell(1, c, r)->Set_R_Ref(static_cast<int16_t>(zones[c][r]));
			domain.Cell(1, c, r)->Set_E_Ref(static_cast<int16_t>(zones[c][r]));
		}
	domain.Cell(1, 1, 0)->Set_Active(0);
	for (ZONE_LAYER *layer : {(ZONE_LAYER *)&recharge, (ZONE_LAYER *)&et})
	{
		FILL_RECORDER device;
		layer->Set_Model_Domain(&domain);
		layer->Set_Device(&device);
		layer->Draw_Layer(0);
		EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 10 10 20 20 p9/1/1 w0 f1 x0",
									"Fill 20 0 30 10 p9/3/3 w0 f1 x0"}))
			<< layer->Layer_Name();
		layer->Set_Device(nullptr);
	}
}

namespace {

// The zones painted the plain way: one rectangle a cell, column by column upwards.
class CELLWISE_LAYER : public ZONE_LAYER
{
public:
	CELLWISE_LAYER() : ZONE_LAYER("Cellwise", "Cellwise Settings") {}
	int Zone(const CELL *cell) const override { return cell->K_Ref(); }

protected:
	void Paint_Zones() override
	{
		Walk_Cells([this](CELL *cell) {
			UI_PALETTE palette;
			int first = 0, second = 0;
			MODEL_DOMAIN::Zone_Colours(Zone(cell), first, second);
			palette.fillPattern = first == second ? 1 : 9;
			palette.colorForeground = first;
			palette.colorBackground = second;
			double h1, v1, h2, v2;
			View_Box(cell, h1, v1, h2, v2);
			device->Pattern_Rectangle(h1, v1, h2, v2, &palette, 0, 1, 0);
		});
	}
};

// The layer drawn by a drawing manager through the screen device into its bitmap.
std::vector<uint32_t> Painted(MODEL_DOMAIN &domain, ZONE_LAYER *layer)
{
	WORLD_VIEW view;
	DRAWING_MANAGER *manager = new DRAWING_MANAGER;
	manager->trueRegion = UI_REGION{0, 0, 399, 299};
	SCREEN_DEVICE screen(&view);
	screen.Set_World_Min(0.0, 0.0);
	screen.Set_World_Max(domain.Columns() * 7.3, domain.Rows() * 9.1);
	screen.Reset_View();
	manager->Set_Device(&screen);
	layer->Set_Model_Domain(&domain);
	manager->Add(layer, 1);
	manager->DrawItem(UI_EVENT(REDRAW_VIEW), REDRAW_VIEW);
	std::vector<uint32_t> pixels;
	for (int y = 0; y < 300; ++y)
		for (int x = 0; x < 400; ++x)
			pixels.push_back(manager->Offscreen_Bitmap()->Pixel(x, y));
	delete manager;
	return pixels;
}

} // namespace

TEST(ZoneLayerPixels, RectanglesAcrossColumnsPaintWhatCellsWould)
{
	UI_DISPLAY display;
	UI_WINDOW_OBJECT::display = &display;
	// Uneven cell sizes, so edges fall between pixels: bands of equal columns (painted
	// together), blobs, single cells and two-coloured zones (pattern 9) beside solid ones.
	MODEL_DOMAIN domain(57, 41, 1, 0.0, 0.0, 0.0, 7.3, 9.1, 1.0);
	for (int c = 0; c < 57; ++c)
		for (int r = 0; r < 41; ++r)
		{
			int zone = 1 + (c / 6 + r / 5) % 20;
			if ((c - 30) * (c - 30) + (r - 20) * (r - 20) < 60)
				zone = 17;
			if ((c * 7 + r * 3) % 29 == 0)
				zone = 3;
			domain.Cell(0, c, r)->Set_K_Ref(zone);
		}
	std::vector<uint32_t> whole = Painted(domain, new CONDUCTIVITY_LAYER);
	std::vector<uint32_t> cellwise = Painted(domain, new CELLWISE_LAYER);
	ASSERT_EQ(whole.size(), cellwise.size());
	size_t differing = 0;
	for (size_t i = 0; i < whole.size(); ++i)
		differing += whole[i] != cellwise[i];
	EXPECT_EQ(differing, 0u);
	EXPECT_GT(std::set<uint32_t>(whole.begin(), whole.end()).size(), 10u); // the zones did paint
	UI_WINDOW_OBJECT::display = nullptr;
}
