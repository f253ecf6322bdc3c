/*
 * Checks the text written for flow barriers and the messages that refuse a bad wall. Each test
 * builds a small domain, sets the layer types, puts walls on cells and hands a new translator to
 * Run or Refusal. The translator gets the addresses of the fixture's layer types and units, so a
 * test can call Types again between runs.
 */
#include "tranfix.h"

#include "core/units.h"
#include "translate/hfb_tran.h"

class Walls : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		units.conductivity = 3; // m/d
	}
	void Types(std::vector<int> types)
	{
		layer_types.Clear();
		for (size_t i = 0; i < types.size(); ++i)
			layer_types.Add(new LAYER_TYPE_ENTRY{types[i], static_cast<int>(i) + 1});
	}
	static void Wall(CELL *cell, int side, double conductivity = 0.01, double thickness = 0.5)
	{
		// The record takes the thickness before the conductivity, the reverse of this helper's
		// parameters.
		cell->bc.Set_Wall(new WALL_RECORD(-1, -1, side, thickness, conductivity));
	}
	std::unique_ptr<HFB_TRANSLATOR> Writer(MODEL_DOMAIN *model)
	{
		return std::unique_ptr<HFB_TRANSLATOR>(new HFB_TRANSLATOR(model, Path("site.HFB"), &layer_types, &units));
	}
	MODEL_UNITS units;
	LAYER_TYPE_LIST layer_types;
};

TEST_F(Walls, EveryLayerFromTheTopHasItsCountThenItsBarriers)
{
	auto model = Domain(3, 3, 3);
	Types({1, 0, 0});
	// Cell counts layers from the bottom and rows from the file's last, so this is layer 1, row 3.
	// Type 1 gives 0.01 / 0.5 = 2.e-2; type 0 in layer 3 gives ten times that.
	Wall(model->Cell(2, 0, 0), WALL_NEXT_COLUMN);
	Wall(model->Cell(2, 1, 1), WALL_PREVIOUS_ROW);
	Wall(model->Cell(0, 2, 1), WALL_NEXT_ROW);
	Wall(model->Cell(0, 2, 2), WALL_NEXT_ROW);  // no row beyond: left out
	Wall(model->Cell(1, 0, 0), WALL_PREVIOUS_COLUMN); // no column before: left out
	model->Cell(0, 2, 1)->Set_Active(0); // walls of inactive cells are written all the same
	EXPECT_EQ(Run(*Writer(model.get())),
	          "         3\n"
	          "         2\n"
	          "         3         1         3         2     2.e-2\n"
	          "         2         2         3         2     2.e-2\n"
	          "         0\n"
	          "         1\n"
	          "         2         3         1         3     2.e-1\n");
}

TEST_F(Walls, AWallWithoutThicknessIsRefusedByName)
{
	auto model = Domain(2, 2, 1);
	Types({0});
	Wall(model->Cell(0, 0, 1), WALL_NEXT_COLUMN, 0.01, 0.0);
	EXPECT_EQ(Refusal(*Writer(model.get())), "The wall of the cell at column 1, row 1, layer 1 has no thickness");
	// With a sound thickness, only the missing layer type is left to refuse.
	Wall(model->Cell(0, 0, 1), WALL_NEXT_COLUMN, 0.01, 0.5);
	Types({});
	EXPECT_EQ(Refusal(*Writer(model.get())),
	          "The wall of the cell at column 1, row 1, layer 1 lies in layer 1, which has no layer type");
}
