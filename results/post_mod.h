// POST_MODULE: the base of the result modules that show no contoured grid of their own
// (velocities, pathlines, calibration, zone budget): the output-time buttons ("Options",
// "Time", "Previous", "Next"), the caption of the output time shown and a drawing title.
// The results module owns the reader and the output-time index; the module borrows the reader
// and asks the index each time it needs it.
#pragma once

#include "results/cnt_base.h"

class DRAWING_LAYER;

// The slice the domain shows, as result titles name it: "Layer", "Row" or "Column" and its
// number counted as the user counts (layers and rows from the top and south, columns from 1).
int Shown_Slice(const MODEL_DOMAIN *domain, const char *&word);

class POST_MODULE : public RESULT_VIEW_MODULE
{
public:
	enum { TITLE_SIZE = 35 };

	POST_MODULE(UIW_WINDOW *owner, const char *name);
	// 1 when the tool is already current.
	int Set_Tool(int tool) override;
	// Every request goes to the owner.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// Nothing without a reader.
	void Time_Caption() override;
	// The output time from now on asked by 10118, the reader (10119) and the module name in
	// the status bar.
	void Show_Status() override;
	// "%.5s - T=%s %s=%i": the name's first five characters, the time, the slice.
	void Update_Title() override;

	const char *Title() const { return title; }
	double Slice_Position() const { return slice_position; }

protected:
	DRAWING_LAYER *Options_Layer() const override { return layer; }

	double slice_position = 0.0;
	char title[TITLE_SIZE] = "";
	DRAWING_LAYER *layer = nullptr;
};
