// The display layers of the transport zone modes: zone 1 never painted, the cells inactive
// for transport outlined over the initial concentrations and filled on their own layer (one
// rectangle a run along a column in plan, cell by cell in a section), and the recharge
// concentration cells in their colour.
#include "tests/graphics/recdev.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "transport/rfluxbnd.h"
#include "transport/rfluxmod.h"
#include "transport/trnlayr.h"

#include <gtest/gtest.h>

namespace {

class TransportLayerTest : public testing::Test
{
protected:
	// One column of five rows of 10 by 10, one layer of 5.
	TransportLayerTest() : domain(1, 5, 1, 0, 0, 0, 10, 10, 5)
	{
		for (CELL_LAYER *layer : {(CELL_LAYER *)&dispersivity, (CELL_LAYER *)&initial, (CELL_LAYER *)&inactive})
		{
			layer->Set_Model_Domain(&domain);
			layer->Set_Device(&device);
		}
	}
	CELL *Cell(int row) { return domain.Cell(0, 0, row); }
	MODEL_DOMAIN domain;
	DISPERSIVITY_LAYER dispersivity;
	INITIAL_CONCENTRATION_LAYER initial;
	INACTIVE_TRANSPORT_LAYER inactive;
	FILL_RECORDER device;
};

TEST_F(TransportLayerTest, NamesTypesAndSettingsTitles)
{
	EXPECT_STREQ(dispersivity.Layer_Name(), "Dispersivity Overlay");
	EXPECT_STREQ(dispersivity.Settings_Title(), "Dispersivity Layer Settings");
	EXPECT_STREQ(initial.Layer_Name(), "Initial Conc. Overlay");
	EXPECT_STREQ(initial.Settings_Title(), "Initial Concentration Layer Settings");
	EXPECT_STREQ(inactive.Layer_Name(), "Inactive Transport Overlay");
	EXPECT_EQ(inactive.Layer_Type(), 51);
	for (CELL_LAYER *layer : {(CELL_LAYER *)&dispersivity, (CELL_LAYER *)&initial, (CELL_LAYER *)&inactive})
		EXPECT_EQ(layer->Switchable(), 1);
}

TEST_F(TransportLayerTest, ZoneOneAndInactiveCellsAreNotPainted)
{
	for (int r : {0, 1})
		Cell(r)->Set_Disp_Ref(3);
	Cell(3)->Set_Disp_Ref(4);
	Cell(4)->Set_Disp_Ref(4);
	Cell(4)->Set_Active(0);
	dispersivity.Draw_Layer(0);
	EXPECT_EQ(device.calls,
		(std::vector<std::string>{"Fill 0 0 10 20 p9/2/2 w0 f1 x0", "Fill 0 30 10 40 p9/3/3 w0 f1 x0"}));
}

TEST_F(TransportLayerTest, ACellOutOfTheTransportModelIsOutlinedNotFilledInItsZone)
{
	Cell(1)->Set_Init_Ref(3);
	Cell(2)->Set_Init_Ref(3);
	Cell(2)->Set_Transport_Active(0);
	initial.Draw_Layer(0);
	ASSERT_GE(device.calls.size(), 2u);
	EXPECT_EQ(device.calls[0], "Fill 0 10 10 20 p9/2/2 w0 f1 x0"); // the zone-3 cell alone
	// Then the inactive one in 2 and 4 with its outline.
	std::vector<std::string> rest(device.calls.begin() + 1, device.calls.end());
	ASSERT_FALSE(rest.empty());
	EXPECT_EQ(rest[0].substr(0, 4), "Fill");
	EXPECT_NE(rest[0].find("p9/2/4"), std::string::npos) << rest[0];
	EXPECT_NE(std::find_if(rest.begin(), rest.end(), [](const std::string &c) { return c.rfind("Line", 0) == 0; }),
		rest.end());
}

TEST_F(TransportLayerTest, InactiveCellsAreOneRectangleInPlanAndSingleCellsInASection)
{
	for (int r : {1, 2, 3})
		Cell(r)->Set_Transport_Active(0);
	inactive.Draw_Layer(0);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 0 10 10 40 p9/2/4 w0 f1 x0"}));

	// The column section shows the rows side by side: three cells, one at a time.
	device.calls.clear();
	inactive.Set_Show_By(By_Column);
	domain.Set_Current_Column(0);
	inactive.Draw_Layer(0);
	EXPECT_EQ(device.calls.size(), 3u);
	for (const std::string &call : device.calls)
		EXPECT_NE(call.find("p9/2/4"), std::string::npos) << call;
}

TEST_F(TransportLayerTest, RechargeConcentrationCellsShowWhateverTheirSchedule)
{
	FLUX_CONC_LAYER recharge(Recharge_Conc_Kind());
	recharge.Set_Model_Domain(&domain);
	recharge.Set_Device(&device);
	EXPECT_STREQ(recharge.Layer_Name(), "Recharge Conc. Flux Overlay");
	EXPECT_EQ(recharge.Layer_Type(), 45);
	Set_Flux_Schedule(Recharge_Conc_Kind(), Cell(0), {{0, 10, 5}});
	Set_Flux_Schedule(Recharge_Conc_Kind(), Cell(1), {}); // an empty schedule is one too
	Set_Flux_Schedule(Recharge_Conc_Kind(), Cell(4), {{0, 10, 5}});
	Cell(4)->Set_Active(0);
	Set_Flux_Schedule(ET_Conc_Kind(), Cell(3), {{0, 10, 5}});
	recharge.Draw_Layer(0);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 0 0 10 20 p9/13/13 w0 f1 x0"}));
}

} // namespace
