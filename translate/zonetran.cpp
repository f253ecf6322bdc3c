/*
 * Writes the zone file as a header of three grid sizes followed by one array for each layer.
 * Translate fixes the order: the Get steps read the sizes that limit the later loops, then
 * Fill_Zones loads a layer into the shared zone table and Write_Zones prints it before the next
 * layer overwrites it. After a full run the table therefore holds domain layer 0, and that is what
 * Zone answers from.
 */
#include "translate/zonetran.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"

int ZONE_BUDGET_PACKAGE::Translate()
{
	if (!output)
		return Not_Open();
	Get_Layers();
	Get_Rows();
	Get_Columns();
	Write_Layers();
	Write_Rows();
	Write_Columns();
	New_Line();
	// The domain keeps its bottom layer at index 0; the engine reads the top layer first.
	for (int layer = Layer_Count() - 1; layer >= 0; --layer)
	{
		Fill_Zones(layer);
		Write_Zones(layer);
	}
	Write_Extra_Records();
	Write_End();
	New_Line();
	return 1;
}

ZONE_TRANSLATOR::ZONE_TRANSLATOR(MODEL_DOMAIN *domain, const std::string &file_name_)
{
	model = domain;
	Set_File_Name(file_name_);
	table_columns = domain ? domain->Columns() : 0;
	table_rows = domain ? domain->Rows() : 0;
	// At least one element is allocated, so a missing domain or an empty grid still leaves a valid
	// table.
	zones.reset(new std::unique_ptr<int32_t[]>[table_columns > 0 ? table_columns : 1]);
	for (int c = 0; c < table_columns; ++c)
		zones[c].reset(new int32_t[table_rows > 0 ? table_rows : 1]());
}

int ZONE_TRANSLATOR::Zone(int column, int row) const
{
	// A position outside the table gives 0, the same number as an inactive cell.
	if (column < 0 || column >= table_columns || row < 0 || row >= table_rows)
		return 0;
	return zones[column][row];
}

int ZONE_TRANSLATOR::Get_Layers()
{
	layers = model ? model->Layers() : 0;
	return 1;
}

int ZONE_TRANSLATOR::Get_Rows()
{
	rows = model ? model->Rows() : 0;
	return 1;
}

int ZONE_TRANSLATOR::Get_Columns()
{
	columns = model ? model->Columns() : 0;
	return 1;
}

int ZONE_TRANSLATOR::Write_Layers()
{
	Write_Int(layers, 10);
	return 1;
}

int ZONE_TRANSLATOR::Write_Rows()
{
	Write_Int(rows, 10);
	return 1;
}

int ZONE_TRANSLATOR::Write_Columns()
{
	Write_Int(columns, 10);
	return 1;
}

int ZONE_TRANSLATOR::Fill_Zones(int layer)
{
	// A grid grown since construction would overrun the table.
	GV_ASSERT(columns <= table_columns && rows <= table_rows);
	for (int c = 0; c < columns; ++c)
		for (int r = 0; r < rows; ++r)
		{
			const CELL *cell = model->Cell(layer, c, r);
			GV_ASSERT(NULL != cell);
			zones[c][r] = cell->Active() ? static_cast<int32_t>(cell->Z_Ref()) : 0;
		}
	return 1;
}

int ZONE_TRANSLATOR::Write_Zones(int)
{
	Put("INTERNAL             (40I3)             -1");
	New_Line();
	// The engine's row 1 is the domain's last row; 40 entries a line.
	for (int r = rows - 1; r >= 0; --r)
	{
		for (int c = 0; c < columns; ++c)
		{
			Write_Int(zones[c][r], 3);
			if ((c + 1) % 40 == 0)
				New_Line();
		}
		// A full line has already been ended in the loop: 80 columns need no further break, while
		// 85 leave five entries to close here.
		if (columns % 40 != 0)
			New_Line();
	}
	return 1;
}

int ZONE_TRANSLATOR::Write_Extra_Records()
{
	// Nothing is added between the last layer and the end record; a derived writer can put records
	// here.
	return 1;
}

int ZONE_TRANSLATOR::Write_End()
{
	Put("0\n");
	return 1;
}
