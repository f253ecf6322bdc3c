// Heads and drawdowns of a run on the real main window's map, put there as the results
// mode puts them: the Labels layer the main window makes, the head and drawdown contours,
// the water table and the dry cells; colour shading switched on in the contour options;
// head contours of a row section kept below the water level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "contour/cn_inst.h"
#include "contour/cn_serv.h"
#include "contour/eqp_layr.h"
#include "contour/watertbl.h"
#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "graphics/scrndev.h"
#include "kit/kit_test.h"
#include "layerfix.h"
#include "platform/gdi.h"
#include "results/wt_layr.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "tests/core/tempfolder.h"
#include "widgets/events.h"

namespace {

const float DRY = -1.0e30f;
const GDI_COLOR HEAD_LINE = 0x000080; // colour 1
const GDI_COLOR DRAWDOWN_LINE = 0x800000; // colour 4
const GDI_COLOR DRY_CELL = 0x808000;      // colour 6

// Five columns of 10 by three rows of 10 and three layers of 10 (bottoms 0, 10, 20): the
// head falls by 5 a column from 27 (one more at the second time); cells above it are dry.
float Head(int t, int l, int, int c)
{
	float head = 27.0f - 5.0f * c - (t - 1);
	return head < 20.0f - 10.0f * l ? DRY : head;
}

// The water level along a row at the first time: through the column centres, flat to the ends.
double Level_At(double x)
{
	double xs[7] = {0, 5, 15, 25, 35, 45, 50}, zs[7] = {27, 27, 22, 17, 12, 7, 7};
	for (int k = 0; k < 6; ++k)
		if (x <= xs[k + 1])
			return zs[k] + (zs[k + 1] - zs[k]) * (x - xs[k]) / (xs[k + 1] - xs[k]);
	return 7;
}

class ResultsOnTheMap : public TempFolderTest
{
protected:
	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	MODEL_DOMAIN *domain = nullptr;

	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		Install_Contour_Services();
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		domain = new MODEL_DOMAIN(5, 3, 3, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0);
		window->Set_Model_Domain(domain);
		window->Drawing_Manager()->Set_Device(window->Screen_Device());
		app->windowManager->Add(window);
		app->Drain();
		Show_World(0.0, 0.0, 50.0, 30.0);
	}
	void TearDown() override
	{
		if (app)
		{
			EXPECT_EQ(app->Unanswered(), 0);
			delete app;
		}
		Set_Contour_Services(nullptr);
		Set_Labels_Layer_Maker(nullptr);
		TempFolderTest::TearDown();
	}
	void Show_World(double x0, double y0, double x1, double y1)
	{
		DEVICE *device = window->Screen_Device();
		device->Set_World_Min(x0, y0);
		device->Set_World_Max(x1, y1);
		device->Reset_View();
	}
	void Redraw()
	{
		window->Redraw();
		app->Drain();
	}
	// Pixels of the shading ramp's bright colours (the map's background is blue).
	int Ramp() const { return Pixels(0xFF0000) + Pixels(0xFFFF00) + Pixels(0x00FF00) + Pixels(0x00FFFF); }
	int Pixels(GDI_COLOR colour) const
	{
		GDI_BITMAP *bitmap = window->Drawing_Manager()->Offscreen_Bitmap();
		int n = 0;
		for (int y = 0; bitmap && y < bitmap->Height(); ++y)
			for (int x = 0; x < bitmap->Width(); ++x)
				n += bitmap->Pixel(x, y) == colour;
		return n;
	}
	static inline char program_name[] = "/opt/gravelon/bin/gvdr";
	static inline char *arguments[] = {program_name, nullptr};
};

TEST_F(ResultsOnTheMap, HeadAndDrawdownContoursWithShadingAndTheWaterTable)
{
	// The run's result files: two output times of heads, drawdowns of both.
	Write_Result_File(folder / "site.HDS", 5, 3, 3, 2, Head);
	Write_Result_File(folder / "site.DDN", 5, 3, 3, 2,
		[](int t, int, int r, int c) { return static_cast<float>(2 * c + r + t); }, "        DRAWDOWN");

	DRAWING_MANAGER *map = window->Drawing_Manager();
	DRAWING_LAYER *labels = Ask(window, RET_LABELS_LAYER);
	ASSERT_NE(labels, nullptr);
	EXPECT_EQ(map->Get_Layer("Labels"), labels);
	EXPECT_EQ(labels->Layer_Type(), 97);

	// What the results mode makes when it loads the results.
	MF_DATA heads(Path("site.HDS").c_str(), 1 << 20), drawdowns(Path("site.DDN").c_str(), 1 << 20);
	ASSERT_EQ(heads.Times(), 2);
	MF_SLICE_SOURCE head_slices(&heads);
	WATER_TABLE table(domain, &head_slices);
	domain->Set_Current_Layer(2); // the top layer: dry from the third column on
	table.Read_Data();
	auto *head_layer =
		new EQP_CONTOUR_LAYER(window, domain, &table, &heads, "Equipotential Overlay", 95, 1, 1, 0);
	auto *drawdown_layer = new DDN_CONTOUR_LAYER(window, domain, &drawdowns, "Drawdown Overlay", 95, 1, 1, 0);
	head_layer->Load(nullptr);
	drawdown_layer->Load(nullptr);
	auto *water_layer = new WATER_TABLE_LAYER(&table, "Water Table Overlay", 98, 1, 1, 0);
	auto *dry_layer = new DRY_CELLS_LAYER(&table, "Dry Cell Overlay", 100, 1, 1, 0);
	ASSERT_EQ(map->Add(water_layer, 1), 1);
	ASSERT_EQ(map->Add(dry_layer, 1), 1);
	ASSERT_EQ(map->Add(head_layer, 1), 1);
	ASSERT_EQ(map->Add(drawdown_layer, 1), 1);
	Redraw();
	EXPECT_GT(head_layer->Objects()->Count(), 0);
	EXPECT_GT(drawdown_layer->Objects()->Count(), 0);
	int head_pixels = Pixels(HEAD_LINE), drawdown_pixels = Pixels(DRAWDOWN_LINE);
	EXPECT_GT(head_pixels, 0);
	EXPECT_GT(drawdown_pixels, 0);
	EXPECT_EQ(Ramp(), 0);
	EXPECT_GT(Pixels(DRY_CELL), 0);

	// Contour options of the heads: colour shading on.
	app->windowManager->Add(static_cast<UIW_WINDOW *>(head_layer->Edit_Settings()));
	app->Drain();
	UIW_WINDOW *options = app->Find_Window("Equipotential Overlay Contour Options");
	ASSERT_NE(options, nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "Color shading"));
	app->Drain();
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "&OK"));
	app->Drain();
	EXPECT_EQ(app->Find_Window("Equipotential Overlay Contour Options"), nullptr);
	ASSERT_NE(head_layer->Shading(), nullptr);
	EXPECT_TRUE(head_layer->Shading()->Shading_On());
	// The ramp's colours under the lines, which still show on top.
	int ramp = Ramp();
	EXPECT_GT(ramp, 1000);
	EXPECT_GE(Pixels(HEAD_LINE), head_pixels);
	EXPECT_GE(Pixels(DRAWDOWN_LINE), drawdown_pixels);

	// A section along the middle row, as the view buttons give it; the results mode marks
	// its layers for the new view.
	domain->Set_View_Mode(1);
	domain->Set_Current_Row(1);
	Show_World(0.0, 0.0, 50.0, 30.0);
	table.Read_Data();
	head_layer->Set_Modified(1);
	drawdown_layer->Set_Modified(1);
	water_layer->Set_Modified(1);
	dry_layer->Set_Modified(1);
	Redraw();
	EXPECT_EQ(head_layer->Layer_View(), 1);
	int points = 0;
	double worst = -1e9;
	DLLIST<GRAPHIC_OBJECT> *levels = head_layer->Objects();
	for (GRAPHIC_OBJECT *o = levels->First(); o; o = levels->Next())
	{
		auto *level = static_cast<POLYLINE_GROUP *>(o);
		for (POLYLINE_OBJECT *line = level->First(); line; line = level->Next())
			for (POINT_3D *p = line->First(); p; p = line->Next(), ++points)
				worst = std::max(worst, p->y - Level_At(p->x));
	}
	EXPECT_GT(points, 0);
	EXPECT_LE(worst, 1e-6);
	EXPECT_GT(Pixels(HEAD_LINE), 0);
}

} // namespace
