// Road tests of the transport modes: the program's transport module installed at start, as
// gvdr does, and reached through the main window's transport slot.
#pragma once

#include "roadtest.h"

#include "boundaries/install.h"
#include "boundaries/well_ovr.h"
#include "core/gridsvc.h"
#include "shell/mainevnt.h"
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
};
