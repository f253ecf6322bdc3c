// The dispersivity module without the main window: the cells it repaints after an
// assignment (in plan one rectangle a run of a column, zone 1 cleared cell by cell), and the
// per-layer dispersion settings following the layers the grid edit inserts and removes.
#include "tests/graphics/recdev.h"
#include "tests/transport/trnowner.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/dispset.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "properties/install.h"
#include "properties/propdef.h"
#include "transport/dspr_mod.h"
#include "widgets/events.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DispersivityModule : public testing::Test
{
protected:
	// Three columns and two rows of 10 by 10, two layers of 5; the top layer in view.
	DispersivityModule() : domain(3, 2, 2, 0, 0, 0, 10, 10, 5)
	{
		Install_Property_Services(); // layer edits reach the registered modules
		manager.Set_Device(&device);
		owner.domain = &domain;
		owner.manager = &manager;
		module.reset(new DISPERSIVITY_EDIT_MODULE(&owner));
		domain.Set_Current_Layer(1);
		device.calls.clear();
	}
	~DispersivityModule() override { module.reset(); }
	DLLIST<CELL> &Layer_Cells(int layer)
	{
		cells.Clear();
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 2; ++r)
				cells.Add(domain.Cell(layer, c, r));
		return cells;
	}

	MODEL_DOMAIN domain;
	FILL_RECORDER device;
	DRAWING_MANAGER manager;
	TRANSPORT_OWNER owner;
	std::unique_ptr<DISPERSIVITY_EDIT_MODULE> module;
	DLLIST<CELL> cells;
};

TEST_F(DispersivityModule, ACellsRepaintIsOneRectangleAColumnRunAndZoneOneIsCleared)
{
	cells.owns = 0;
	ASSERT_EQ(module->Cell_Layer()->Device(), &device);
	module->Paint_Cells(&Layer_Cells(1), 3);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 0 0 10 20 p9/2/2 w0 f1 x0",
								"Fill 10 0 20 20 p9/2/2 w0 f1 x0", "Fill 20 0 30 20 p9/2/2 w0 f1 x0"}));
	// Each in its own zone: zone 1 cleared on its own, the lower layer's cells not shown.
	domain.Cell(1, 1, 0)->Set_Disp_Ref(4);
	for (int c : {0, 2})
		for (int r : {0, 1})
			domain.Cell(1, c, r)->Set_Disp_Ref(4);
	device.calls.clear();
	module->Paint_Cells(&Layer_Cells(1), -1);
	module->Paint_Cells(&Layer_Cells(0), -1);
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Fill 0 0 10 20 p9/3/3 w0 f1 x0",
								"Fill 10 0 20 10 p9/3/3 w0 f1 x0", "Fill 20 0 30 20 p9/3/3 w0 f1 x0",
								"Rectangle 10 10 20 20 c15 w0 f1 x0", "Rectangle 10 10 20 20 c0 w1 f0 x0"}));
}

TEST_F(DispersivityModule, TheLayerSettingsFollowTheLayersOfTheGrid)
{
	DISPERSION_SETTINGS &settings = owner.settings;
	settings.horizontal_ratio[0] = 0.1; // bottom
	settings.horizontal_ratio[1] = 0.3; // top
	settings.diffusion[1] = 1e-9;
	domain.Set_View_Mode(By_Row);
	domain.Set_Current_Row(0);
	domain.Insert_Layer(15.0, 2.5); // splits the bottom layer
	ASSERT_EQ(domain.Layers(), 3);
	EXPECT_EQ(std::vector<double>(settings.horizontal_ratio, settings.horizontal_ratio + 3),
		(std::vector<double>{0.1, 0.1, 0.3}));
	EXPECT_EQ(settings.diffusion[2], 1e-9);
	// The thinner layer at surface 5 goes (the lower, split one): the top layer moves down.
	domain.Delete_Layer(15.0, 5.0);
	ASSERT_EQ(domain.Layers(), 2);
	EXPECT_EQ(std::vector<double>(settings.horizontal_ratio, settings.horizontal_ratio + 2),
		(std::vector<double>{0.1, 0.3}));
}

} // namespace
