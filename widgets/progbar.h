// PROGRESS_BAR: a sunken bar filled from the left as a position grows towards a total.
// Stepping only counts and says whether a repaint is worth it; the caller then asks for
// the repaint, so a drawing loop can step it cheaply.
#pragma once

#include "kit/ui_win.h"

class PROGRESS_BAR : public UI_WINDOW_OBJECT
{
public:
	PROGRESS_BAR(int left, int top, int width, int height, double total, WOF_FLAGS woFlags);

	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "PROGRESS_BAR"; }

	// Moves on by count; true when the fill grew enough to be worth a repaint.
	bool Step(int count = 1);
	// Empty again towards a new total, painted at once.
	void Reset(double total_ = 100.0);
	// Paints the bar now if it is shown.
	void Repaint();

	double Position() const { return position; }
	double Total() const { return total; }
	int Signalled_Width() const { return lastWidth; }

private:
	int height;
	double position = 0.0;
	double total;
	int lastWidth = 0;
	int spare = 0;
};
