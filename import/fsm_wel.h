// The well package of a MODFLOW data set becomes the project's wells: one WELL for each
// cell (layer, row and column) that pumps in any stress period ("Well-1", "Well-2" ... in
// the order their first record is met), at the cell's centre, screened across that cell
// alone, with a pumping schedule of one period per stress period whose rate is the sum of
// the rates of that period's records in the cell (0 where there are none). Wells of one
// column on different layers stay wells of their own: the translation, which shares a
// well's rate among the layers its screens cross, then gives each cell its own rate back.
#pragma once

#include "boundaries/well_ovr.h"
#include "import/fsm_list.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class MODEL_UNITS;

class WEL_FSM : public LIST_FSM
{
public:
	// The grid must lie at the project's base point already: the wells take their places
	// from its cells.
	WEL_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, DLLIST<STRESS_PERIOD> *periods, MODEL_UNITS *mu);
	~WEL_FSM() override;

	void Save_List(FSM_STATE &state, int group) override;

	// Hands every well to the overlay, which owns them from then on.
	void Give_Wells(WELL_OVERLAY &overlay);
	// Writes the wells as a project's well file; 0 with the reason when it cannot be
	// written.
	int Save_Wells(const char *file, std::string &error);

	DLLIST<STRESS_PERIOD> *periods;
	MODEL_UNITS *mu;
	DLLIST<WELL> wells; // until they are given to an overlay
	// The well of each MODFLOW layer, row and column, while the list holds it.
	std::map<std::array<int, 3>, WELL *> well_of_cell;
	// Records of one stress period that name one cell: the engine pumps their sum there,
	// and so does the one project well they become. One line each for the report.
	std::vector<std::string> shared_cells;
	WELL_OVERLAY overlay; // bound to the import model; writes the well file
};
