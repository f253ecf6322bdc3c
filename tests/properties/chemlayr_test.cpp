// The chemical reaction layer: every active cell outside zone 1 painted on its own, zone 0
// included, in plan and in the sections.
#include "tests/graphics/recdev.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "properties/chemlayr.h"

#include <gtest/gtest.h>

namespace {

TEST(ChemReactionLayer, PaintsActiveCellsOutsideZoneOneInAnyView)
{
	MODEL_DOMAIN domain(2, 2, 2, 0, 0, 0, 10, 10, 5);
	CHEM_REACTION_LAYER layer;
	FILL_RECORDER device;
	layer.Set_Model_Domain(&domain);
	layer.Set_Device(&device);
	EXPECT_STREQ(layer.Layer_Name(), "Chem. Reaction Layer");
	EXPECT_STREQ(layer.Settings_Title(), "Chem. Reaction Layer Settings");
	EXPECT_EQ(layer.Switchable(), 1);
	EXPECT_EQ(layer.Layer_Type(), 2);

	domain.Cell(1, 0, 0)->Set_Chrc_Ref(0);
	domain.Cell(1, 0, 1)->Set_Chrc_Ref(3);
	domain.Cell(1, 1, 0)->Set_Chrc_Ref(4);
	domain.Cell(1, 1, 0)->Set_Active(0);
	layer.Draw_Layer(0);
	EXPECT_EQ(device.calls,
		(std::vector<std::string>{"Fill 0 0 10 10 p9/1/15 w0 f1 x0", "Fill 0 10 10 20 p9/2/2 w0 f1 x0"}));

	device.calls.clear();
	domain.Set_View_Mode(By_Column);
	domain.Set_Current_Column(0);
	layer.Set_Show_By(By_Column);
	domain.Cell(0, 0, 1)->Set_Chrc_Ref(2);
	layer.Draw_Layer(0);
	// Position by position (rows), each upwards through the layers.
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 0 5 10 10 p9/1/15 w0 f1 x0",
								"Fill 10 0 20 5 p9/1/1 w0 f1 x0", "Fill 10 5 20 10 p9/2/2 w0 f1 x0"}));
}

} // namespace
