// A project with many annotations: its annotation file written and read back, and the
// annotation under the pointer looked for as Edit, Move and Erase Single do at each press.
#include "core/cube_def.h"
#include "graphics/annotobj.h"
#include "graphics/scrndev.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const int ANNOTATIONS = 5000;

// Every kind in turn, spread over a 2000 by 2000 plan of the top layer.
void Fill(ANNOTATION_LAYER &layer)
{
	for (int i = 0; i < ANNOTATIONS; ++i)
	{
		double x = (i * 37) % 1990, y = (i * 53) % 1990;
		ANNOTATION_OBJECT *annotation = nullptr;
		switch (i % 5)
		{
		case 0:
			annotation = new ANNOTATION_LINE(x, y);
			break;
		case 1:
			annotation = new ANNOTATION_ARROW(x, y);
			break;
		case 2:
			annotation = new ANNOTATION_CIRCLE(x, y);
			break;
		case 3:
			annotation = new ANNOTATION_RECTANGLE(x, y);
			break;
		default:
		{
			ANNOTATION_TEXT *text = new ANNOTATION_TEXT(x, y);
			text->Set_Text("Observation well OW-12, screened 30-45 m");
			annotation = text;
			break;
		}
		}
		annotation->Set_Second(x + 8.0, y + 6.0);
		annotation->Set_Slice(layer.Current_Slice());
		layer.Add(annotation);
	}
}

void BM_Write_Annotations(benchmark::State &state)
{
	MODEL_DOMAIN domain(200, 200, 10, 0, 0, 0, 10, 10, 5);
	ANNOTATION_LAYER layer;
	layer.Set_Domain(&domain);
	Fill(layer);
	long bytes = 0;
	for (auto _ : state)
	{
		FILE *file = std::tmpfile();
		layer.Write(file);
		bytes = std::ftell(file);
		std::fclose(file);
	}
	state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Write_Annotations)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Read_Annotations(benchmark::State &state)
{
	MODEL_DOMAIN domain(200, 200, 10, 0, 0, 0, 10, 10, 5);
	ANNOTATION_LAYER layer;
	layer.Set_Domain(&domain);
	Fill(layer);
	FILE *file = std::tmpfile();
	layer.Write(file);
	for (auto _ : state)
	{
		std::rewind(file);
		layer.Read(file);
		benchmark::DoNotOptimize(layer.Annotations().Count());
	}
	std::fclose(file);
}
BENCHMARK(BM_Read_Annotations)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A press where nothing lies: every shown annotation is tested.
void BM_Find_Nothing(benchmark::State &state)
{
	MODEL_DOMAIN domain(200, 200, 10, 0, 0, 0, 10, 10, 5);
	SCREEN_DEVICE device;
	device.Set_World_Min(0.0, 0.0);
	device.Set_World_Max(2000.0, 2000.0);
	device.Reset_View();
	device.Set_Draw_Region(16, 4, 900, 700);
	ANNOTATION_LAYER layer;
	layer.Set_Domain(&domain);
	Fill(layer);
	Set_Annotation_Device(&device);
	for (auto _ : state)
		benchmark::DoNotOptimize(layer.Find(-100, -100));
	Set_Annotation_Device(nullptr);
}
BENCHMARK(BM_Find_Nothing)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
