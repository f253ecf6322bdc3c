// Stroke text as labels and axes draw it: a 24-character label on a device that only
// counts the lines it is given.
#include "graphics/device.h"

#include <benchmark/benchmark.h>

namespace
{
// Measures the cost of turning a string into strokes, and of finding its width, without real
// drawing. COUNTING_DEVICE leaves the drawing calls empty except I_Line, which counts; Text,
// Set_Font and Text_Width come from DEVICE. World coordinates pass through unchanged.
// BM_StrokeLabel is registered for each face, while BM_TextWidth keeps the font the device starts
// with.
class COUNTING_DEVICE : public DEVICE
{
public:
	long lines = 0;
	int Save_Settings(FILE *) override { return 0; }
	int Setup() override { return 0; }
	void Compute_Scale() override {}
	void Device_To_World(double, double, double *, double *) override {}
	void Begin_Draw(UI_WINDOW_OBJECT *) override {}
	void End_Draw() override {}
	void Flush() override {}
	void Ellipse(double, double, double, double, double, int, int, int) override {}
	void Line(double, double, double, double, int, int, int) override {}
	void Polygon(int, const double *, int, int, int) override {}
	void Pattern_Polygon(int, const double *, const UI_PALETTE *, int, int) override {}
	void Rectangle(double, double, double, double, int, int, int, int) override {}
	void Pattern_Rectangle(double, double, double, double, const UI_PALETTE *, int, int, int) override {}
	void I_Circle(int, int, double, double, int, int, int, int) override {}
	// The total grows over all iterations of a run and is read after the loop.
	void I_Line(int, int, int, int, int, int, int) override { ++lines; }
	void I_Polygon(int, const int *, int, int, int) override {}
	void I_Rectangle(int, int, int, int, int, int, int, int) override {}
	int Prints_To_File() override { return 0; }
	void Set_Output_File(const char *) override {}
	double World_To_Device_X(double wx) override { return wx; }
	double World_To_Device_Y(double wy) override { return wy; }
};

// Indexed by the benchmark argument, so DenseRange(0, 2) must match the number of entries.
const char *const faces[] = {"LITT.BIN", "TRIP.BIN", "GOTH.BIN"};
}

static void BM_StrokeLabel(benchmark::State &state)
{
	// Comes before Set_Font, which is given a file name without a folder.
	STROKE_FONT::Set_Program_Folder(GV_BIN_DIR);
	COUNTING_DEVICE device;
	device.Set_Font(faces[state.range(0)]);
	device.Set_Text_Height(12.0f);
	device.Set_Text_Width(8.0f);
	for (auto _ : state)
		device.Text(100, 200, "Head 1.250e+002 m, L3 R7", 0, static_cast<int>(state.iterations() % 90), -1, 0, 1);
	state.SetLabel(faces[state.range(0)]);
	benchmark::DoNotOptimize(device.lines);
}
BENCHMARK(BM_StrokeLabel)->DenseRange(0, 2)->MeasureProcessCPUTime();

static void BM_TextWidth(benchmark::State &state)
{
	STROKE_FONT::Set_Program_Folder(GV_BIN_DIR);
	COUNTING_DEVICE device;
	device.Set_Text_Width(6.0f);
	// The width has no other use here; DoNotOptimize keeps the call from being dropped.
	for (auto _ : state)
		benchmark::DoNotOptimize(device.Text_Width("Head 1.250e+002 m, L3 R7"));
}
BENCHMARK(BM_TextWidth)->MeasureProcessCPUTime();
