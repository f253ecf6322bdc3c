// CALB_TRANSLATOR: the calibration package <project>.CLB, which makes MODFLOW write the head
// of every flow observation point's cell at the end of each time step into the
// head-versus-time file (unit 52, <project>.KPL) and the change of its drawdown into the
// drawdown-versus-time file (unit 53, <project>.DVT).
//
// The file, fixed width ("%10i" each):
//     line 1       count of cell lines, 52, 53
//     then         layer (1 the top layer), column (1 the first), row (1 the row of the
//                  largest Y), one line per point in the list's order
// Every point is located in the grid again before it is written (the flags of an earlier
// grid may be stale). A point in an inactive cell is left out without a word; a point with
// a location flag is left out and listed in the invalid points, and the translation fails.
// The count is the number of cell lines written, so the engine reads exactly those lines;
// they are the valid points of the list whenever the translation succeeds, which is the
// order the engine's output files follow.
#pragma once

#include "boundaries/obs_list.h"
#include "translate/tran_bas.h"

class CALB_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	enum { HEAD_UNIT = 52, DRAWDOWN_UNIT = 53 };

	// The file is written under the path as given (<project>.CLB).
	CALB_TRANSLATOR(MODEL_DOMAIN *domain, OBSERVATION_LIST *overlay, const std::string &file_name);
	~CALB_TRANSLATOR() override;
	// 1 when no point was invalid; 0 with Error_Text and the invalid points otherwise (the
	// file then holds the points that were valid).
	int Translate() override;

	// The points found invalid by the last Translate; the translator owns them.
	INVALID_OBS_LIST &Get_Invalid_Observations() { return invalid; }
	// The number of cell lines written.
	int Count() const { return count; }

	// The layer, column and row indexes of the active cell holding the point (layer 0 the
	// bottom layer); 0 when the cell is inactive or no layer of its column holds its Z.
	static int Locate_Cell(const MODEL_DOMAIN *domain, const OBS_POINT *point, int &layer, int &column, int &row);

private:
	OBSERVATION_LIST *overlay;
	INVALID_OBS_LIST invalid;
	int count = 0;
};
