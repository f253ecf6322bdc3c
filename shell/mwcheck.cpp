// Whether the model may be run: the main window's completeness check.
#include "core/cell.h"
#include "core/cube_def.h"
#include "shell/mainevnt.h"
#include "shell/import.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/prop_mod.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"

#include <string>
#include <vector>

namespace {

// Passes a model for running when some cell has a boundary condition or the overlay holds a well,
// and both property tables have an entry; otherwise it warns with the reason and returns 0. Wells
// are counted through this hook; while it is null they count as none.
WELL_COUNTER well_counter = nullptr;

int Table_Count(void *table)
{
	// The cast is unchecked, so `table` must really be a PROPERTY_LIST; null counts as an empty
	// table.
	return table ? static_cast<PROPERTY_LIST *>(table)->Count() : 0;
}

} // namespace

void Set_Well_Counter(WELL_COUNTER counter)
{
	well_counter = counter;
}

int MAIN_WINDOW::Check_Model_Complete()
{
	int conditions = 0;
	// Each loop tests `conditions`, so the scan ends at the first cell with a boundary; with no
	// model it stays 0.
	if (model_domain)
		for (int layer = 0; layer < model_domain->Layers() && !conditions; ++layer)
			for (int column = 0; column < model_domain->Columns() && !conditions; ++column)
				for (int row = 0; row < model_domain->Rows() && !conditions; ++row)
				{
					CELL *cell = model_domain->Cell(layer, column, row);
					conditions = cell && cell->bc.type != BC_NONE;
				}
	void *wells = Information(RET_WELL_OVERLAY, nullptr);
	const char *missing = nullptr;
	// Only the first lack is reported: with no boundaries, wells or conductivities, the message
	// names just the boundary condition.
	if (!conditions && !(wells && well_counter && well_counter(wells) > 0))
		missing = "Must define at least 1 boundary condition";
	else if (Table_Count(Information(RET_K_PROPERTIES, nullptr)) == 0)
		missing = "Must define at least 1 conductivity property";
	else if (Table_Count(Information(RET_S_PROPERTIES, nullptr)) == 0)
		missing = "Must define at least 1 storage property";
	if (!missing)
		return 1;
	std::string text = missing;
	// A project imported without the packages that held its boundaries says where they went.
	if (!conditions)
	{
		std::vector<std::string> left = Boundaries_Left_Out(project_file_path);
		if (!left.empty())
			text += "\r\n\r\nThe data set it was imported from holds boundaries the import left out (the import "
			        "report is kept in " +
			        Project_Companion(project_file_path, ".import.txt") + "):\r\n";
		for (const std::string &line : left)
			text += "\r\n" + line;
	}
	if (windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, text.c_str()));
	return 0;
}
