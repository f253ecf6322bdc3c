// The boundary-condition display layers: runs of active cells of the layer's type in plan,
// single cells in sections, and outlines only around cells of the type.
#include "recdev.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "graphics/bndlayr.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

class ConditionLayerTest : public testing::Test
{
protected:
	// Two columns and three rows of 10 by 10, two layers of 5; the top layer in view.
	ConditionLayerTest()
	{
		layer.Set_Model_Domain(&domain);
		layer.Set_Device(&device);
	}
	void Give(int k, int c, int r, int type)
	{
		domain.Cell(k, c, r)->bc.type = static_cast<uint8_t>(type);
	}
	MODEL_DOMAIN domain{2, 3, 2, 0, 0, 0, 10, 10, 5};
	RIVER_LAYER layer;
	FILL_RECORDER device;
};

TEST(ConditionLayers, NamesTypesAndColours)
{
	struct
	{
		CONDITION_LAYER *layer;
		const char *name, *settings;
		int type, colour;
	} cases[] = {
		{new CH_LAYER, "Constant Head Overlay", "CH Layer Settings", 0, 4},
		{new RIVER_LAYER, "River Overlay", "River Layer Settings", 1, 1},
		{new GHB_LAYER, "General Head Overlay", "GHB Layer Settings", 2, 2},
		{new DRAIN_LAYER, "Drain Overlay", "Drain Layer Settings", 3, 7},
	};
	for (auto &c : cases)
	{
		EXPECT_STREQ(c.layer->Layer_Name(), c.name);
		EXPECT_STREQ(c.layer->Settings_Title(), c.settings);
		EXPECT_EQ(c.layer->Layer_Type(), 45);
		EXPECT_EQ(c.layer->Condition_Type(), c.type);
		EXPECT_EQ(c.layer->Colour(), c.colour);
		EXPECT_EQ(c.layer->Outlines(), 0);
		delete c.layer;
	}
}

TEST_F(ConditionLayerTest, PlanRunsStopAtInactiveCellsOtherTypesAndTheLastRow)
{
	Give(1, 0, 0, BC_RIVER);
	Give(1, 0, 1, BC_RIVER);
	Give(1, 0, 2, BC_RIVER);
	domain.Cell(1, 0, 2)->Set_Active(0); // ends the first run
	Give(1, 1, 0, BC_DRAIN);
	Give(1, 1, 2, BC_RIVER); // a one-cell run in the last row
	Give(0, 1, 1, BC_RIVER); // another layer
	layer.Draw_Layer(0);
	EXPECT_EQ(device.calls, (Calls{"Fill 0 0 10 20 p9/1/1 w0 f1 x0", "Fill 10 20 20 30 p9/1/1 w0 f1 x0"}));
}

TEST_F(ConditionLayerTest, ASectionPaintsEachActiveCellOfTheType)
{
	layer.Set_Show_By(By_Row);
	domain.Set_Current_Row(1);
	Give(0, 0, 1, BC_RIVER);
	Give(1, 0, 1, BC_RIVER);
	Give(1, 1, 1, BC_RIVER);
	domain.Cell(1, 1, 1)->Set_Active(0);
	Give(0, 1, 0, BC_RIVER); // another row
	layer.Draw_Layer(0);
	EXPECT_EQ(device.calls, (Calls{"Fill 0 0 10 5 p9/1/1 w0 f1 x0", "Fill 0 5 10 10 p9/1/1 w0 f1 x0"}));
}

TEST_F(ConditionLayerTest, OutlinesOnlyTouchCellsOfTheLayersType)
{
	layer.Set_Outlines(1);
	Give(1, 0, 0, BC_RIVER);
	Give(1, 1, 0, BC_DRAIN);
	Give(1, 1, 1, BC_GENERAL_HEAD); // drain against general head: no river, no border
	layer.Draw_Layer(0);
	EXPECT_EQ(device.calls, (Calls{// the frame
								"Line 0 0 20 0 c0 w1 x0", "Line 0 30 20 30 c0 w1 x0", "Line 0 0 0 30 c0 w1 x0",
								"Line 20 0 20 30 c0 w1 x0",
								// river against drain, river against nothing above it
								"Line 10 0 10 10 c0 w1 x0", "Line 0 10 10 10 c0 w1 x0"}));
}

} // namespace
