#include "graphics/celllayr.h"

#include "core/cell.h"
#include "core/cube_def.h"

int CELL_LAYER::Cell_Active(const CELL *cell) const
{
	return cell && cell->Active() ? 1 : 0;
}

int Cells_In_View(const CELL_LAYER *layer)
{
	MODEL_DOMAIN *domain = layer ? layer->Model_Domain() : nullptr;
	return domain ? domain->View_Cell_Count() : 0;
}
