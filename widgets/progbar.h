// PROGRESS_BAR: a sunken bar filled from the left as a position grows towards a total.
// Stepping only counts and says whether a repaint is worth it; the caller then asks for
// the repaint, so a drawing loop can step it cheaply.
#pragma once

#include "kit/ui_win.h"

// Requests of the progress bar.
const INFO_REQUEST PROGRESS_STEP = 16004;   // data: int count (null: 1)
const INFO_REQUEST PROGRESS_RESET = 16005;  // data: int total (null: 100)
const INFO_REQUEST PROGRESS_REPAINT = 16006;

class PROGRESS_BAR : public UI_WINDOW_OBJECT
{
public:
	PROGRESS_BAR(int left, int top, int width, int height, double total, WOF_FLAGS woFlags);

	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "PROGRESS_BAR"; }

	double Position() const { return position; }
	double Total() const { return total; }
	int Signalled_Width() const { return lastWidth; }

private:
	void *Step(void *data);
	int height;
	double position = 0.0;
	double total;
	int lastWidth = 0;
	int spare = 0;
};
