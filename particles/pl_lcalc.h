// PL_LCALC: the calculator the "Pathline Overlay" actually makes. It reads the project's
// forward (".mpf") and backward (".mpb") pathline files once, places their points in the
// model, derives the default time-mark spacing from the times read, and answers the slice
// and view questions of its base from the model domain and its layer.
#pragma once

#include "particles/pl_bcalc.h"

#include <string>

class MODEL_DOMAIN;

class PL_LCALC : public PL_BCALC
{
public:
	// owner answers 10006 (the project path) and 10003 (the model units).
	PL_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, DLLIST<GRAPHIC_OBJECT> *objects);

	// Takes the display orientation over as the layer's view; while both lists are empty,
	// looks for the two files again (particles/pl_result.h). A file the last run did not
	// leave is not read; when the run was to make it, why it is missing waits for Take_Error
	// and is said once; a refused one is not read again and its reason waits there too.
	void Read_Data() override;
	// The export of a table is not offered for pathlines: 14052 is taken and does nothing.
	EVENT_TYPE Event_Filter(const UI_EVENT &event) override;

	int Current_Row() override;
	int Current_Column() override;
	int Current_Layer() override;
	int View() override;

	// Reads one file into the list and widens the times; answers the reader's result.
	int Read_File(const std::string &path, PATHLINE_LIST &list);
	// The reasons of files refused or missing since the last call (one a line); empty when
	// none.
	std::string Take_Error();
	const PATHLINE_TIMES &Times() const { return times; }

private:
	void Nice_Time_Marks();

	MODEL_DOMAIN *domain;
	DRAWING_LAYER *layer;
	PATHLINE_TIMES times;
	int refused[2] = {0, 0}; // forward, backward: refused, or told missing
	std::string error;
};
