/*
 * Holds one value per column and row of the model's top layer and prints that grid as a text
 * block. A fill step overwrites the whole grid, from zone values or from cell tops, and the write
 * step prints whatever the last fill left there, so each fill must be written before the next one.
 */
#include "translate/areal.h"

#include "core/cube_def.h"
#include "core/numfmt.h"

AREAL_PACKAGE::AREAL_PACKAGE(MODEL_DOMAIN *model_, const std::string &file_name_, int run_type,
                             STRESS_PERIOD_LIST *stress_periods_, const MODEL_UNITS *units_, int print_code_,
                             int modpath_, int cell_by_cell_)
	: stress_periods(stress_periods_), units(units_), print_code(print_code_), modpath(modpath_),
	  cell_by_cell(cell_by_cell_)
{
	model = model_;
	steady_state = run_type == STEADY_STATE_RUN;
	Set_File_Name(file_name_);
	array.assign(static_cast<size_t>(model->Columns()), std::vector<double>(static_cast<size_t>(model->Rows()), 0.0));
	// These pointers go into the column vectors' own storage, so resizing or reassigning the array
	// later would leave them dangling.
	for (std::vector<double> &column : array)
		array_columns.push_back(column.data());
}

int AREAL_PACKAGE::Period_Count() const
{
	// Steady state gives 1 even with no stress period list; otherwise a null list gives 0.
	return steady_state ? 1 : (stress_periods ? stress_periods->Count() : 0);
}

const STRESS_PERIOD *AREAL_PACKAGE::Stress_Period(int i)
{
	return stress_periods ? stress_periods->Go_To(i) : nullptr;
}

namespace {

int Zone_Of(const CELL *cell, char kind)
{
	// Any kind other than 'R' reads the evapotranspiration zone.
	return kind == 'R' ? cell->R_Ref() : cell->E_Ref();
}

} // namespace

int AREAL_PACKAGE::Check_Zones(char kind)
{
	// Layers are indexed upwards from 0, so the last index is the top one.
	int top = model->Layers() - 1;
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			const CELL *cell = model->Cell(top, c, r);
			if (!Zone_Of(cell, kind))
				return Fail(Gv_Format("The cell at %s has no %s zone", Cell_Text(cell).c_str(),
				                      kind == 'R' ? "recharge" : "evapotranspiration"));
		}
	return 1;
}

void AREAL_PACKAGE::Fill_By_Zone(char kind, const std::vector<double> &zone_values)
{
	int top = model->Layers() - 1;
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			int zone = Zone_Of(model->Cell(top, c, r), kind);
			// The zone number is the index itself, so entry 0 goes unused: with four entries,
			// zones 1 to 3 get their values and zone 4 gets 0.0.
			array[c][r] = zone > 0 && zone < static_cast<int>(zone_values.size()) ? zone_values[zone] : 0.0;
		}
}

void AREAL_PACKAGE::Fill_Surface()
{
	int top = model->Layers() - 1;
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			CELL_BOX box = model->Cell_Box_At(top, c, r);
			array[c][r] = box.z + box.dz;
		}
}

void AREAL_PACKAGE::Write_Array(const char *label, int period, int unit)
{
	// The label is a format string that receives the period number.
	Write_Matrix(array_columns.data(), 15, "G", 11, 4, Gv_Format(label, period).c_str(), model->Columns(),
	             model->Rows(), unit, print_code);
}
