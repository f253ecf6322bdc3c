// MEMORY_TO_MODPATH_V3: the main data file of MODPATH 3 (<project>.MPT), written by the
// translation right after the flow model's basic package when MODPATH is to run: the grid's
// dimensions and spacing, the layer types, the layer elevations (a thickness per layer when
// the layers are flat slabs, else top and bottom arrays), the boundary and porosity arrays
// of each layer and the stress periods. The particles' starting locations go to files of
// their own.
#pragma once

#include "translate/mp_run.h"
#include "translate/mpt_base.h"
#include "translate/packages.h"

class MEMORY_TO_MODPATH_V3 : public MEMORY_TO_MODPATH
{
public:
	MEMORY_TO_MODPATH_V3(int steady, STRESS_PERIOD_LIST *periods, MODEL_DOMAIN *model, const std::string &file_name,
		PROPERTY_LIST *storage, const int *units, LAYER_TYPE_LIST *layer_types);
	// Writes the file the caller opened; 1, or 0 with the reason in Error_Text.
	int Translate() override;

	// Layers are written as thicknesses only when every layer is a flat slab: one
	// thickness and one bottom elevation throughout (MODPATH builds every cell's top and
	// bottom from the first cell's).
	int Read_Uniform_Flag() override;
	// Ten values a line, twelve characters each with five decimals.
	int Write_Model_Top_Bot(int layer) override;

	int Read_Options();
	int Read_Limits();
	int Read_Period_Count();
	int Read_Start_Time();
	int Read_Period_Range();
	int Write_Dimensions();
	int Write_Options();
	int Write_Stress_Periods();
	int Write_Period_Range();

private:
	STRESS_PERIOD_LIST *periods;
	std::string options;
	int period_count = 0;
	int spare_items[2] = {0, 0};
	double no_flow = 1e+30;
	double dry = -1e+30;
	double start_time = 0.0;
	int first_period = 1, first_step = 1, last_period = 0, last_step = 0;
};

// The maker the translation calls for the main data file (its row of the package table).
PACKAGE_TRANSLATOR *Make_MODPATH_Main_Writer(const RUN_CONTEXT &context);
