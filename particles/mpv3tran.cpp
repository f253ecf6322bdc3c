/*
 * Writes the main data file of a MODPATH run from the model in memory. Translate drives it as
 * pairs of steps: a Read method gathers values into members and the matching Write method puts
 * them into the open output, so a Read must come before its Write, and the order of the Writes is
 * the layout of the file. The uniform flag gathered at the start decides whether the layers go out
 * as thicknesses or as top and bottom arrays. Most Read and Write steps defined here report 1;
 * porosity is the step whose failure ends the translation.
 */
#include "particles/mpv3tran.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "translate/tran_drv.h"

namespace {

void Trace(const std::string &text)
{
	Trace_Log(text.c_str(), "mpv3tran", 0, 8);
}

} // namespace

// The period list is kept as a pointer and walked during Translate, so it must live at least as
// long as the writer; it may be null.
MEMORY_TO_MODPATH_V3::MEMORY_TO_MODPATH_V3(int steady, STRESS_PERIOD_LIST *periods_, MODEL_DOMAIN *model_,
	const std::string &file_name_, PROPERTY_LIST *storage_, const int *units_, LAYER_TYPE_LIST *layer_types_)
	: MEMORY_TO_MODPATH(model_, file_name_, storage_, units_, layer_types_), periods(periods_)
{
	steady_state = steady;
}

PACKAGE_TRANSLATOR *Make_MODPATH_Main_Writer(const RUN_CONTEXT &c)
{
	return new MEMORY_TO_MODPATH_V3(c.run_type == STEADY_STATE_RUN, c.periods, c.model, c.file, c.data.storage, c.iunit,
		&c.settings.layer_types);
}

// ---------------------------------------------------------------- gathering

int MEMORY_TO_MODPATH_V3::Read_Uniform_Flag()
{
	// Each cell is compared exactly with the one at column 0, row 0 of its layer. A single
	// differing thickness or bottom, say 10.5 among cells at 10, sends the whole model to the
	// array form. The return value is 1 either way; the answer is in uniform_flag.
	uniform_flag = 1;
	for (int k = 0; k < model->Layers(); ++k)
	{
		CELL_BOX first = model->Cell_Box_At(k, 0, 0);
		for (int c = 0; c < model->Columns(); ++c)
			for (int r = 0; r < model->Rows(); ++r)
			{
				CELL_BOX box = model->Cell_Box_At(k, c, r);
				if (box.dz != first.dz || box.z != first.z)
				{
					uniform_flag = 0;
					return 1;
				}
			}
	}
	return 1;
}

// Leaves the options empty, so Write_Options puts out a blank line and the test for XSECTION in
// Translate lets the boundary arrays through.
int MEMORY_TO_MODPATH_V3::Read_Options()
{
	options.clear();
	return 1;
}

int MEMORY_TO_MODPATH_V3::Read_Limits()
{
	no_flow = 1e+30;
	dry = -1e+30;
	spare_items[0] = spare_items[1] = 0;
	return 1;
}

int MEMORY_TO_MODPATH_V3::Read_Period_Count()
{
	// A steady run is written with 0 periods even when the model has a list of them.
	period_count = steady_state || !periods ? 0 : periods->Count();
	return 1;
}

int MEMORY_TO_MODPATH_V3::Read_Start_Time()
{
	STRESS_PERIOD *first = periods ? periods->First() : nullptr;
	start_time = first ? first->Start() : 0.0;
	return 1;
}

int MEMORY_TO_MODPATH_V3::Read_Period_Range()
{
	// Periods and steps count from 1. Three periods whose last has 10 steps give 1 1 3 10; without
	// periods the line is 1 1 0 0.
	first_period = first_step = 1;
	last_period = periods ? periods->Count() : 0;
	STRESS_PERIOD *last = periods && periods->Count() ? periods->Go_To(periods->Count()) : nullptr;
	last_step = last ? last->Time_Steps() : 0;
	return 1;
}

// ---------------------------------------------------------------- writing

int MEMORY_TO_MODPATH_V3::Write_Dimensions()
{
	Write_Column_Count();
	Write_Row_Count();
	Write_Layer_Count();
	Write_Spare();
	Write_Uniform_Flag();
	Write_Int(period_count, 10);
	Write_Int(spare_items[0], 10);
	// The two marker values are written with every digit they need rather than in a fixed width,
	// so a space is put before each to keep it apart from its neighbour.
	Put(" " + Gv_Exact_Text(no_flow));
	Put(" " + Gv_Exact_Text(dry));
	Write_Int(spare_items[1], 10);
	New_Line();
	return 1;
}

int MEMORY_TO_MODPATH_V3::Write_Options()
{
	Put(options);
	New_Line();
	return 1;
}

// Layers are indexed from the bottom here but numbered from the top in the file: with three
// layers, index 2 is layer 1. The top and bottom arrays must already hold this layer, which
// Read_Model_Top_Bot sees to.
int MEMORY_TO_MODPATH_V3::Write_Model_Top_Bot(int layer)
{
	int number = model->Layers() - layer;
	for (int top_array = 1; top_array >= 0; --top_array)
	{
		// MODPATH reads no top for a top layer of type 1: its top is the water table.
		if (top_array && layer == model->Layers() - 1 && !layer_types.empty() && layer_types[0] == 1)
			continue;
		std::vector<std::vector<double>> &array = top_array ? top : bottom;
		std::vector<double *> columns_of;
		// Write_Matrix takes one pointer per column. The pointers lead into the vectors
		// themselves, so these must not be resized before the call is done.
		for (std::vector<double> &column : array)
			columns_of.push_back(column.data());
		Write_Matrix(columns_of.data(), 10, "G", 12, 5,
			Gv_Format("%s Elevation of Layer %i", top_array ? "Top" : "Bot", number).c_str(), model->Columns(),
			model->Rows(), 100, 0);
	}
	return 1;
}

int MEMORY_TO_MODPATH_V3::Write_Stress_Periods()
{
	// Every digit each field holds: the times the particles are tracked over are the run's.
	Put(Gv_Field_Text(start_time, 10) + "\n");
	// Walks the list with its own cursor, so nothing called in the loop may move it. A period from
	// 100 to 465 is written with the length 365.
	for (STRESS_PERIOD *period = periods ? periods->First() : nullptr; period; period = periods->Next())
		Put(Gv_Field_Text(period->Stop() - period->Start(), 10) + Gv_Format(" %10i ", period->Time_Steps()) +
		    Gv_Field_Text(period->Multiplier(), 10) + "\n");
	return 1;
}

int MEMORY_TO_MODPATH_V3::Write_Period_Range()
{
	for (int value : {first_period, first_step, last_period, last_step})
		Write_Int(value, 10);
	New_Line();
	return 1;
}

// Returns 0 without an open output or when a porosity array cannot be read; in the latter case the
// parts before it have already been written.
int MEMORY_TO_MODPATH_V3::Translate()
{
	if (!output)
		return Not_Open();
	Trace("MEMORY_TO_MODPATH_V3::Translate");
	Read_Column_Count();
	Read_Row_Count();
	Read_Layer_Count();
	Read_Spare();
	Read_Uniform_Flag();
	Read_Period_Count();
	Read_Limits();
	Write_Dimensions();
	Trace("MEMORY_TO_MODPATH_V3::Translate 1");

	Read_Options();
	Write_Options();
	Trace("MEMORY_TO_MODPATH_V3::Translate 2");

	Read_Layer_Types();
	Write_Layer_Types();
	New_Line();
	Trace("MEMORY_TO_MODPATH_V3::Translate 3");

	Read_Column_Deltas();
	Write_Column_Deltas();
	New_Line();
	Trace("MEMORY_TO_MODPATH_V3::Translate 4");
	Read_Row_Deltas();
	Write_Row_Deltas();
	New_Line();
	Trace("MEMORY_TO_MODPATH_V3::Translate 4");

	// Both branches describe the same layers, and the flag written among the dimensions tells the
	// reader which form follows, so it must not change in between.
	if (uniform_flag)
	{
		Trace("MEMORY_TO_MODPATH_V3::Translate 5");
		Read_Layer_Deltas();
		Write_Layer_Deltas();
		New_Line();
		Trace("MEMORY_TO_MODPATH_V3::Translate 6");
		Read_Top_Elevation();
		Write_Top_Elevation();
		New_Line();
		Trace("MEMORY_TO_MODPATH_V3::Translate 7");
	}
	else
	{
		Trace("MEMORY_TO_MODPATH_V3::Translate 5");
		Trace("Alloc_Top_Bot()");
		Alloc_Top_Bot();
		// From the highest index down, which is from the top layer to the bottom one. The arrays
		// are shared by all layers, so each layer is written before the next is read.
		for (int layer = layers - 1; layer >= 0; --layer)
		{
			Trace(Gv_Format("Read_Model_Top_Bot for layer %i", layer));
			Read_Model_Top_Bot(layer);
			Trace(Gv_Format("Write_Model_Top_Bot for layer %i", layer));
			Write_Model_Top_Bot(layer);
		}
		Trace("Dealloc_Top_Bot()");
		Dealloc_Top_Bot();
		Trace("Done");
	}

	if (options.find("XSECTION") == std::string::npos)
		for (int layer = layers - 1; layer >= 0; --layer)
		{
			Trace(Gv_Format("Read_Boundary(%i)", layer));
			Read_Boundary(layer);
			Trace(Gv_Format("Write_Boundary(%i)", layer));
			Write_Boundary(layer);
		}

	for (int layer = layers - 1; layer >= 0; --layer)
	{
		Trace(Gv_Format("Read_Porosity(%i)", layer));
		if (!Read_Porosity(layer))
			return 0;
		Trace(Gv_Format("Write_Porosity(%i)", layer));
		Write_Porosity(layer);
	}

	Trace("Stress Period and Time Step Data");
	if (!steady_state)
	{
		Read_Start_Time();
		Trace("Read period & steps lengths");
		Write_Stress_Periods();
	}
	// Written for steady runs too, unlike the period lengths above.
	Read_Period_Range();
	Write_Period_Range();
	Trace("Done Translate");
	return 1;
}
