// A site bitmap of 4000 by 3000 pixels (24 bits, 36 MB): reading the file, and the map
// view's full redraw with it under the whole model and under a zoomed part, into a 1200 by
// 900 off-screen bitmap (no X server).
#include "graphics/bmp_layr.h"
#include "graphics/draw_man.h"
#include "graphics/scrndev.h"
#include "platform/bmpfile.h"
#include "platform/gdi.h"
#include "tests/platform/bmpfix.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Times loading the bitmap file into a GDI_BITMAP and redrawing a view that shows it. Site_File
// makes the file from Colour on first use and hands the same path to each benchmark. The redraw
// benchmarks build a SITE_VIEW, which joins display, screen, manager and bitmap layer, before the
// timed loop, so the loop times DrawItem alone.
uint32_t Colour(int x, int y)
{
	// Each channel wraps at 256: pixel (300, 5) gives 44, 5 and 41.
	return Gdi_RGB(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
}

// The file is written once per run.
const std::string &Site_File()
{
	static std::string path;
	if (path.empty())
	{
		path = (std::filesystem::temp_directory_path() / ("gv_site_map_" + std::to_string(getpid()) + ".bmp")).string();
		Bmp_Write(path, Bmp_Bytes(Bmp_Picture(4000, 3000, Colour)));
		// Registered once path exists, so it runs before path is destroyed; the call inside finds
		// path set and writes nothing.
		std::atexit([] { std::remove(Site_File().c_str()); });
	}
	return path;
}

struct SITE_VIEW
{
	UI_DISPLAY display;
	WORLD_VIEW view;
	DRAWING_MANAGER *manager;
	SCREEN_DEVICE *screen;

	SITE_VIEW()
	{
		UI_WINDOW_OBJECT::display = &display;
		manager = new DRAWING_MANAGER;
		// The edges are inclusive: 0 to 1199 is 1200 pixels.
		manager->trueRegion = UI_REGION{0, 0, 1199, 899};
		screen = new SCREEN_DEVICE(&view);
		screen->Set_World_Min(0.0, 0.0);
		screen->Set_World_Max(4000.0, 3000.0);
		screen->Reset_View();
		manager->Set_Device(screen);
		manager->Add_Bitmap(new BITMAP_LAYER(Site_File().c_str()));
	}
	~SITE_VIEW()
	{
		// The manager was given the screen, so it goes first.
		delete manager;
		delete screen;
		UI_WINDOW_OBJECT::display = nullptr;
	}
};
}

static void BM_Read_Site_Bitmap_4000x3000(benchmark::State &state)
{
	const std::string &path = Site_File();
	for (auto _ : state)
	{
		BMP_IMAGE image;
		benchmark::DoNotOptimize(Bmp_Read_File(path.c_str(), &image));
		GDI_BITMAP *bitmap = Bmp_Create_Bitmap(image);
		benchmark::DoNotOptimize(bitmap);
		delete bitmap;
	}
}
BENCHMARK(BM_Read_Site_Bitmap_4000x3000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_Redraw_Site_Map_Whole(benchmark::State &state)
{
	SITE_VIEW site;
	UI_EVENT redraw(REDRAW_VIEW);
	for (auto _ : state)
		site.manager->DrawItem(redraw, REDRAW_VIEW);
	benchmark::DoNotOptimize(site.manager->Offscreen_Bitmap()->Pixel(600, 450));
}
BENCHMARK(BM_Redraw_Site_Map_Whole)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_Redraw_Site_Map_Zoomed(benchmark::State &state)
{
	SITE_VIEW site;
	// 100 by 75 units on 1200 by 900 pixels: 12 pixels a unit on both axes.
	site.screen->Set_View_Min(1234.5, 987.25);
	site.screen->Set_View_Max(1334.5, 1062.25);
	UI_EVENT redraw(REDRAW_VIEW);
	for (auto _ : state)
		site.manager->DrawItem(redraw, REDRAW_VIEW);
	benchmark::DoNotOptimize(site.manager->Offscreen_Bitmap()->Pixel(600, 450));
}
BENCHMARK(BM_Redraw_Site_Map_Zoomed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
