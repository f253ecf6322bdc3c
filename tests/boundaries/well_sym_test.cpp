// Wells drawn on a recording device: the plan symbol and its label, the casing and screens
// in a section, the hatching of the screened cells, the editor's column strip, and the
// overlay's two passes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "boundaries/well_sym.h"
#include "core/cube_def.h"
#include "graphics/drawprog.h"
#include "kit/ui_env.h"
#include "fontfix.h"
#include "recdev.h"
#include "wellfix.h"

namespace
{
// The recorder, also logging texts (six units a character) and the fill of a hatch.
class WELL_DEVICE : public RECORDING_DEVICE
{
public:
	using RECORDING_DEVICE::RECORDING_DEVICE;
	void Text(int x, int y, const char *text, int colour_, int angle, int, unsigned char, unsigned char) override
	{
		Log(Gv_Format("Text %d %d %s c%d a%d h%g w%g", x, y, text, colour_, angle, Height_Factor(), Width_Factor()));
	}
	int Text_Width(const char *text) override { return 6 * static_cast<int>(std::strlen(text)); }
	void Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *p, int w, int f,
		int x) override
	{
		Log(Gv_Format("Hatch %g %g %g %g p%d c%d/%d w%d f%d x%d", x1, y1, x2, y2, p->fillPattern, p->colorForeground,
			p->colorBackground, w, f, x));
	}
};

struct PROGRESS_SPY : DRAW_PROGRESS
{
	int total = -1, steps = 0;
	void Start(int count) override { total = count; }
	void Step(int n) override { steps += n; }
};

using Texts = std::vector<std::string>;

// Three columns and rows of 100 and five layers of 10 (0 to 50); the device shows the world
// 0..320 one to one, so the symbol's radius is 321 / 160 = 2 and device y = 320 - y. The
// test font is 10 high with a blank 6 wide: labels of height and width 6 scale by 0.6 and 1.
class WellDrawing : public ::testing::Test
{
protected:
	MODEL_DOMAIN domain{3, 3, 5, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	WORLD_VIEW view;
	WELL_DEVICE device{&view};
	float section[2] = {100.0f, 200.0f};
	SCRATCH_FOLDER fonts;

	void TearDown() override { device.Set_Font(""); }

	void SetUp() override
	{
		Test_Font().Write(fonts.File("test.bin"));
		device.Set_Font(fonts.File("test.bin").c_str());
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(320.0, 320.0);
		device.Reset_View();
		device.Set_Draw_Region(0, 0, 320, 320);
	}
	void Prepare(DRAWING_LAYER &layer, int show_by)
	{
		layer.Set_Device(&device);
		layer.Set_Show_By(static_cast<unsigned char>(show_by));
		layer.Set_Section(section);
		domain.Set_View_Mode(static_cast<uint8_t>(show_by));
	}
	Texts Symbol(WELL *well, int show_by, int colour = 4, int label = 0)
	{
		WELL_SYMBOL symbol;
		Prepare(symbol, show_by);
		symbol.Set_Well(well);
		symbol.Set_Colour(colour);
		symbol.Set_Label(label);
		device.calls.clear();
		symbol.Draw_Layer(0);
		return device.calls;
	}
	Texts Hatch(WELL *well, int show_by)
	{
		WELL_CELLS_LAYER cells;
		Prepare(cells, show_by);
		cells.Set_Well(well);
		cells.Set_Domain(&domain);
		device.calls.clear();
		cells.Draw_Layer(0);
		return device.calls;
	}
};
} // namespace

TEST_F(WellDrawing, PlanSymbolInTheColourOfItsState)
{
	std::unique_ptr<WELL> well(Make_Well("W1", 100, 200));
	Texts active = {
		"I_Circle 100 120 0 360 2 c4 f0 x0", "I_Line 102 120 104 120 c4 w1 x0", "I_Line 98 120 96 120 c4 w1 x0",
		"I_Line 100 122 100 124 c4 w1 x0", "I_Line 100 118 100 116 c4 w1 x0"};
	EXPECT_EQ(Symbol(well.get(), By_Layer), active);
	well->active = 0;
	Texts deactivated = Symbol(well.get(), By_Layer, 4);
	ASSERT_EQ(deactivated.size(), 5u);
	EXPECT_EQ(deactivated[0], "I_Circle 100 120 0 360 2 c3 f0 x0");
	EXPECT_EQ(deactivated[4], "I_Line 100 118 100 116 c3 w1 x0");
	EXPECT_EQ(Symbol(well.get(), By_Layer, 15)[0], "I_Circle 100 120 0 360 2 c15 f0 x0"); // erased
	// The label sits centred above the symbol: y = 120 - 2r - r / 2.
	Texts labelled = Symbol(well.get(), By_Layer, 4, 1);
	ASSERT_EQ(labelled.size(), 6u);
	EXPECT_EQ(labelled[5], "Text 94 115 W1 c3 a0 h0.6 w1");

	WELL_SYMBOL empty;
	Prepare(empty, By_Layer);
	device.calls.clear();
	empty.Draw_Layer(0);
	EXPECT_TRUE(device.calls.empty());
}

TEST_F(WellDrawing, SectionShowsTheCasingAndItsScreens)
{
	std::unique_ptr<WELL> well(Make_Well("W1", 250, 150, {{10, 14}, {30, 33}}));
	well->top = 50;
	// Row view: across is x; casing from device y 270 (top) to 320 (bottom).
	EXPECT_EQ(Symbol(well.get(), By_Row, 4, 1), (Texts{
		"I_Rectangle 247 270 253 320 c15 w1 f1 x0", "I_Rectangle 247 270 253 320 c0 w1 f0 x0",
		"Text 245 267 W1 c0 a0 h0.6 w1",
		"I_Line 248 310 252 310 c0 w1 x0", "I_Line 248 308 252 308 c0 w1 x0", "I_Line 248 306 252 306 c0 w1 x0",
		"I_Line 248 290 252 290 c0 w1 x0", "I_Line 248 288 252 288 c0 w1 x0"}));
	// Column view: across is y, and the section bounds test x, which lies outside them.
	EXPECT_TRUE(Symbol(well.get(), By_Column).empty());
	section[1] = 250.0f;
	Texts column = Symbol(well.get(), By_Column);
	ASSERT_FALSE(column.empty());
	EXPECT_EQ(column[0], "I_Rectangle 147 270 153 320 c15 w1 f1 x0");
}

TEST_F(WellDrawing, HatchesTheScreenedCells)
{
	std::unique_ptr<WELL> well(Make_Well("W1", 150, 150, {{15, 35}}));
	// Plan: the footprint of the well's cell, whatever the layer and the screens.
	EXPECT_EQ(Hatch(well.get(), By_Layer), (Texts{"Hatch 100 100 200 200 p9 c5/15 w0 f1 x0"}));
	well->active = 0;
	EXPECT_EQ(Hatch(well.get(), By_Layer), (Texts{"Hatch 100 100 200 200 p9 c3/15 w0 f1 x0"}));
	well->active = 1;
	// A screen from layer 1 to layer 3 hatches layers 1, 2 and 3 of the stack.
	EXPECT_EQ(Hatch(well.get(), By_Row), (Texts{"Hatch 100 10 200 20 p9 c5/15 w0 f1 x0",
		"Hatch 100 20 200 30 p9 c5/15 w0 f1 x0", "Hatch 100 30 200 40 p9 c5/15 w0 f1 x0"}));
	// Ends on layer boundaries do not count the layers they only touch; barely reaching in
	// (2 % or less) does not count either.
	well->screens.Clear();
	well->screens.Add(new WELL_SCREEN{20, 30});
	well->screens.Add(new WELL_SCREEN{39.9, 40.1});
	well->screens.Add(new WELL_SCREEN{0.1, 9.95});
	EXPECT_EQ(Hatch(well.get(), By_Column), (Texts{"Hatch 100 20 200 30 p9 c5/15 w0 f1 x0",
		"Hatch 100 0 200 10 p9 c5/15 w0 f1 x0"}));
}

TEST_F(WellDrawing, NothingOutsideTheSectionOrTheGrid)
{
	std::unique_ptr<WELL> beyond(Make_Well("B", 150, 250, {{15, 35}}));
	EXPECT_TRUE(Symbol(beyond.get(), By_Row).empty());
	EXPECT_TRUE(Hatch(beyond.get(), By_Row).empty());
	std::unique_ptr<WELL> off_grid(Make_Well("O", -50, -50, {{15, 35}}));
	EXPECT_TRUE(Hatch(off_grid.get(), By_Layer).empty());
	section[0] = -100.0f;
	EXPECT_TRUE(Hatch(off_grid.get(), By_Row).empty());
}

TEST_F(WellDrawing, ColumnStripOfTheEditor)
{
	std::unique_ptr<WELL> well(Make_Well("W1", 100, 150, {{10, 13}}));
	well->top = 50;
	WELL_COLUMN_SYMBOL strip;
	Prepare(strip, By_Column);
	strip.Set_Section(nullptr);
	strip.Set_Well(well.get());
	strip.Set_Colour(1);
	device.calls.clear();
	strip.Draw_Layer(0);
	// Across y +- 0.5 rounded: 150 +- 0.5 gives 150 and 151 (halves go up).
	EXPECT_EQ(device.calls, (Texts{"I_Rectangle 149 270 152 320 c0 w1 f0 x0", "I_Line 150 310 151 310 c1 w1 x0",
		"I_Line 150 308 151 308 c1 w1 x0"}));
}

TEST_F(WellDrawing, TheOverlayHatchesFirstThenDrawsTheSymbols)
{
	WELL_OVERLAY overlay;
	overlay.Set_Domain(&domain);
	overlay.Add_Well(Make_Well("A", 50, 50, {{5, 60}}));
	WELL *b = Make_Well("B", 250, 250);
	b->active = 0;
	overlay.Add_Well(b);
	Prepare(overlay, By_Layer);
	PROGRESS_SPY progress;
	Set_Draw_Progress(&progress);
	device.calls.clear();
	overlay.Draw_Layer(0);
	Set_Draw_Progress(nullptr);
	EXPECT_EQ(progress.total, 4);
	EXPECT_EQ(progress.steps, 4);
	ASSERT_EQ(device.calls.size(), 12u);
	EXPECT_EQ(device.calls[0], "Hatch 0 0 100 100 p9 c5/15 w0 f1 x0");
	EXPECT_EQ(device.calls[1], "Hatch 200 200 300 300 p9 c3/15 w0 f1 x0");
	EXPECT_EQ(device.calls[2], "I_Circle 50 270 0 360 2 c5 f0 x0");
	EXPECT_EQ(device.calls[7], "I_Circle 250 70 0 360 2 c3 f0 x0");
	// Drawing fitted the wells to the grid.
	EXPECT_EQ(overlay.First_Well()->top, 50.0);
	EXPECT_EQ(Screens(*overlay.First_Well()), (Texts{"5-50"}));

	overlay.highlight_cells = 0;
	overlay.label_wells = 1;
	device.calls.clear();
	overlay.Draw_Layer(0);
	ASSERT_EQ(device.calls.size(), 12u);
	EXPECT_EQ(device.calls[0], "I_Circle 50 270 0 360 2 c5 f0 x0");
	EXPECT_EQ(device.calls[5], "Text 47 265 A c5 a0 h0.6 w1");
	EXPECT_EQ(device.calls[11], "Text 247 65 B c3 a0 h0.6 w1");
}
