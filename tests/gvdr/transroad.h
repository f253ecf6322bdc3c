// Road tests of the transport modes: the program's transport module installed at start, as
// gvdr does, and reached through the main window's transport slot.
#pragma once

#include "roadtest.h"

#include "boundaries/install.h"
#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/gridsvc.h"
#include "core/units.h"
#include "particles/part_obj.h"
#include "properties/propdef.h"
#include "shell/mainevnt.h"
#include "widgets/events.h"
#include "transport/install.h"
#include "transport/trn_mod.h"

class TransportRoad : public RoadTest
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		if (IsSkipped())
			return;
		Install_Transport_Services();
	}
	void TearDown() override
	{
		RoadTest::TearDown();
		Set_Module_Maker(KIND_MT3D, nullptr);
		Set_Dispatch_Window_Maker(MT3D_UNITS_MAKER, nullptr);
	}
	MT3D_MODULE *Transport() const
	{
		return window ? dynamic_cast<MT3D_MODULE *>(window->Slot(KIND_MT3D)) : nullptr;
	}
	// The transport module's edit module of a mode, as its own class.
	template <class EDIT_MODULE> EDIT_MODULE *Edit_Module(int mode) const
	{
		MT3D_MODULE *transport = Transport();
		return transport ? dynamic_cast<EDIT_MODULE *>(transport->Edit_Module(mode)) : nullptr;
	}
	MODEL_UNITS *Units() const { return Ask(window, RET_MODEL_UNITS); }
	// In the run section, OC > Output Control: "Save .FLO file" ticked where it is not, as a
	// user who runs MT3D does; a translation with MT3D then has no link of its own to tell.
	void Tick_Save_FLO_File()
	{
		Choose_Menu(app, window->Menu_Bar(), {"&OC", "&Output Control"});
		ASSERT_STREQ(Front()->ClassName(), "SAVE_DATA_WINDOW");
		UI_WINDOW_OBJECT *box = KIT_TEST_APPLICATION::Find_Text(Front(), "Save .FLO file");
		ASSERT_NE(box, nullptr);
		if (!(box->woStatus & WOS_SELECTED))
			Press_In("SAVE_DATA_WINDOW", "Save .FLO file");
		ASSERT_TRUE(box->woStatus & WOS_SELECTED);
		Press_In("SAVE_DATA_WINDOW", "&OK");
	}
	// A reactive transport model's data: a constant concentration of 100 given to the cell
	// (layer, column, row), a dispersivity zone of 10, an initial concentration of 0, and
	// linear sorption of 1e-4 in every chemical reaction zone.
	void Add_Reactive_Transport(int layer, int column, int row)
	{
		MT3D_MODULE *transport = Transport();
		ASSERT_NE(transport, nullptr);
		for (int index : {0, 1})
		{
			CONST_CONC_PROPERTY *property = new CONST_CONC_PROPERTY;
			property->index = index;
			property->Add(new CONST_CONC_PERIOD(index, 100.0, 0.0, -1.0));
			transport->Constant_Properties().Add(property);
		}
		window->Model_Domain()->Cell(layer, column, row)->Set_Cncn_Ref(1);
		transport->Dispersivity_Zones().Add(new DISPERSIVITY_PROPERTY(1, 10.0));
		transport->Initial_Zones().Add(new INIT_CONC_PROPERTY(1, 0.0));
		transport->Chemistry().sorption_type = CHEMICAL_REACTION_SETTINGS::LINEAR;
		transport->Chemistry().Update_Reaction_Flag();
		for (PROPERTY_DEFINITION *zone = transport->Chemical_Zones().First(); zone; zone = transport->Chemical_Zones().Next())
			static_cast<CHEMICAL_REACTION_PROPERTY *>(zone)->first_sorption = 1e-4;
	}
	// Layer 0 is the bottom one.
	CELL *Cell_At(int layer, int column, int row) const { return window->Model_Domain()->Cell(layer, column, row); }
	// A left click (button 3: right) on the middle of a cell of the layer in view.
	void Click_Cell(GRID_NAV_MODULE *module, int column, int row, int button = 1)
	{
		MODEL_DOMAIN *domain = window->Model_Domain();
		CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), column, row));
		Click_Map(module, box.x + box.dx / 2, box.y + box.dy / 2, button);
	}
	// What the screen shows across the middle of a cell of the layer in view, its edges
	// left out.
	std::vector<GDI_COLOR> Cell_Pixels(GRID_NAV_MODULE *module, int column, int row)
	{
		MODEL_DOMAIN *domain = window->Model_Domain();
		CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), column, row));
		DEVICE *device = module->Output_Device();
		std::vector<GDI_COLOR> pixels;
		for (int i = 2; i <= 8; ++i)
			for (int j = 3; j <= 7; j += 2)
				pixels.push_back(app->Screen_Pixel(window->Drawing_Manager(),
					static_cast<int>(std::lround(device->Map_X(box.x + box.dx * i / 10))),
					static_cast<int>(std::lround(device->Map_Y(box.y + box.dy * j / 10)))));
		return pixels;
	}
};

// The transport roads whose models hold wells and boundary conditions: the boundary
// subsystem installed as well.
class TransportBoundaryRoad : public TransportRoad
{
protected:
	void SetUp() override
	{
		TransportRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Boundary_Services();
	}
	void TearDown() override
	{
		TransportRoad::TearDown();
		for (int kind : {KIND_WELL, KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL})
			Set_Module_Maker(kind, nullptr);
		Set_Well_Counter(nullptr);
		WELL_OVERLAY::Set_Settings_Maker(nullptr);
		Grid_Edit_Services().update_well_cells = nullptr;
	}
	// A particle released forward at (x, y, z), with the particle subsystem installed.
	void Add_Forward_Particle(double x, double y, double z)
	{
		PARTICLE_OVERLAY *particles = Ask(window, RET_PARTICLE_OVERLAY);
		ASSERT_NE(particles, nullptr);
		auto *particle = new PARTICLE;
		particle->Set_X(x);
		particle->Set_Y(y);
		particle->Set_Z(z);
		particle->Set_Direction(PARTICLE::FORWARD);
		particles->Add(particle);
	}
};
