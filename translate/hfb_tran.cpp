/*
 * Gathers the cells whose wall faces another cell of the grid, then writes their number and, from
 * the top layer down, each layer's count and barriers. The gathering pass refuses walls that
 * cannot be written, so a fault is reported before any number goes out. For each barrier the Read
 * methods fill members from the current cell and its neighbour, and the Write methods then put
 * them in the order of the record. Model layers and rows count from the opposite end to MODFLOW's,
 * so both are turned round on the way.
 */
#include "translate/hfb_tran.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/unitconv.h"

HFB_TRANSLATOR::HFB_TRANSLATOR(MODEL_DOMAIN *model_, const std::string &file_name_, LAYER_TYPE_LIST *layer_types_,
                               const MODEL_UNITS *units_)
	: units(units_), layer_types(layer_types_)
{
	model = model_;
	Set_File_Name(file_name_);
	barrier_cells.owns = 0;
}

// Steps one row or column over the wall's side and stays in the same layer. No wall, an unknown
// side and a step off the grid all give null, which leaves the cell out of the package.
CELL *HFB_TRANSLATOR::Neighbour_Of(const CELL *cell) const
{
	const WALL_RECORD *wall = cell->bc.Wall();
	if (!wall)
		return nullptr;
	int c = cell->Column(), r = cell->Row();
	switch (wall->Side())
	{
	case WALL_NEXT_ROW:
		++r;
		break;
	case WALL_NEXT_COLUMN:
		++c;
		break;
	case WALL_PREVIOUS_ROW:
		--r;
		break;
	case WALL_PREVIOUS_COLUMN:
		--c;
		break;
	default:
		return nullptr;
	}
	if (c < 0 || c >= model->Columns() || r < 0 || r >= model->Rows())
		return nullptr;
	return model->Cell(cell->Layer(), c, r);
}

int HFB_TRANSLATOR::Layer_Type(int layer) const
{
	// The list is addressed from 1 at the top, while model layers count from 0 at the bottom. With
	// 3 layers, layer 2 is entry 1 and layer 0 is entry 3. A result of -1 means that no entry
	// exists.
	const LAYER_TYPE_ENTRY *entry = layer_types ? layer_types->Go_To(model->Layers() - layer) : nullptr;
	return entry ? entry->type : -1;
}

int HFB_TRANSLATOR::Read_Barrier_Cells()
{
	barrier_cells.Clear();
	for (int k = 0; k < model->Layers(); ++k)
		for (int c = 0; c < model->Columns(); ++c)
			for (int r = 0; r < model->Rows(); ++r)
			{
				CELL *cell = model->Cell(k, c, r);
				if (!cell || !Neighbour_Of(cell))
					continue;
				const WALL_RECORD *wall = cell->bc.Wall();
				// Written as a negation so that a thickness that is not a number is refused too;
				// the characteristic divides by it.
				if (!(wall->Thickness() > 0.0))
					return Fail("The wall of the cell at " + Cell_Text(cell) + " has no thickness");
				if (Layer_Type(k) < 0)
					return Fail(Gv_Format("The wall of the cell at %s lies in layer %d, which has no layer type",
					                      Cell_Text(cell).c_str(), model->Layers() - k));
				barrier_cells.Add(cell);
			}
	barrier_count = barrier_cells.Count();
	return 1;
}

int HFB_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!Read_Barrier_Cells())
		return 0;
	Write_Barrier_Count();
	New_Line();
	for (int k = model->Layers() - 1; k >= 0; --k)
	{
		Read_Layer_Barriers(k);
		Write_Layer_Barriers();
		New_Line();
		// The list keeps its own position for First and Next, so nothing called inside this loop
		// may walk it. The layer's count is therefore taken before the loop starts.
		for (CELL *cell = barrier_cells.First(); cell; cell = barrier_cells.Next())
		{
			if (cell->Layer() != k)
				continue;
			current_cell = cell;
			// Must come before the second row and column are read. It cannot give null here,
			// because only cells with a neighbour were collected.
			Find_Neighbour();
			Read_Row1();
			Read_Column1();
			Read_Row2();
			Read_Column2();
			Read_Characteristic(k);
			Write_Row1();
			Write_Column1();
			Write_Row2();
			Write_Column2();
			Write_Characteristic();
			New_Line();
		}
	}
	return 1;
}

void HFB_TRANSLATOR::Read_Layer_Barriers(int layer)
{
	layer_barriers = 0;
	for (CELL *cell = barrier_cells.First(); cell; cell = barrier_cells.Next())
		layer_barriers += cell->Layer() == layer;
}

void HFB_TRANSLATOR::Read_Row1()
{
	// Rows turn round and become 1-based: with 10 rows, model row 0 is written as 10 and row 9 as
	// 1.
	row1 = model->Rows() - current_cell->Row();
}

void HFB_TRANSLATOR::Read_Column1()
{
	column1 = current_cell->Column() + 1;
}

void HFB_TRANSLATOR::Read_Row2()
{
	row2 = model->Rows() - neighbour->Row();
}

void HFB_TRANSLATOR::Read_Column2()
{
	column2 = neighbour->Column() + 1;
}

void HFB_TRANSLATOR::Read_Characteristic(int layer)
{
	const WALL_RECORD *wall = current_cell->bc.Wall();
	double K = UNIT_CONVERTER(units).Conductivity_To_Internal(wall->Conductivity());
	double t = wall->Thickness();
	switch (Layer_Type(layer))
	{
	case 0:
	// For types 0 and 2 the layer's height goes into the value, because MODFLOW takes their
	// transmissivity as constant. With K 0.01, height 5 and thickness 0.5 the result is 0.1.
	case 2:
		characteristic = K * model->Cell_Box(current_cell).dz / t;
		break;
	case 1:
	// For types 1 and 3 MODFLOW multiplies by the saturated thickness itself, so the height stays
	// out: the same wall gives 0.02.
	case 3:
		characteristic = K / t;
		break;
	default:
		characteristic = 0.0;
		break;
	}
}

void HFB_TRANSLATOR::Write_Barrier_Count()
{
	Write_Int(barrier_count, 10);
}

void HFB_TRANSLATOR::Write_Layer_Barriers()
{
	Write_Int(layer_barriers, 10);
}

void HFB_TRANSLATOR::Write_Row1()
{
	Write_Int(row1, 10);
}

void HFB_TRANSLATOR::Write_Column1()
{
	Write_Int(column1, 10);
}

void HFB_TRANSLATOR::Write_Row2()
{
	Write_Int(row2, 10);
}

void HFB_TRANSLATOR::Write_Column2()
{
	Write_Int(column2, 10);
}

void HFB_TRANSLATOR::Write_Characteristic()
{
	// A computed characteristic keeps every digit its ten columns hold: only MODFLOW reads the
	// file, by its columns.
	Put(Engine_Field_Text(10, characteristic, 6, true));
}
