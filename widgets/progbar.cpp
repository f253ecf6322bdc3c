/*
 * Turns a running count into a filled width in pixels, once when stepping, to tell whether the
 * change is worth a repaint, and again when drawing. Stepping changes only the counters, so the
 * fill on the screen lags behind until the caller asks for a repaint.
 */
#include "widgets/progbar.h"

#include <algorithm>

PROGRESS_BAR::PROGRESS_BAR(int left, int top, int width, int height_, double total_, WOF_FLAGS woFlags_)
	: UI_WINDOW_OBJECT(left, top, width, height_, woFlags_, WOAF_NON_CURRENT), height(height_), total(total_)
{
	woStatus |= WOS_OWNERDRAW;
	(void)spare;
}

bool PROGRESS_BAR::Step(int count)
{
	// A step of nothing asks for a repaint: callers use it to show the bar as it stands.
	if (count == 0)
		return true;
	position += count;
	// A bar without a total never fills; the division would have no meaning.
	int filled = 0;
	if (total > 0)
		filled = (int)((trueRegion.right - trueRegion.left) * position / total);
	int innerWidth = (trueRegion.right - 3) - (trueRegion.left + 3);
	// The fill must grow by 5% of the inside, and by at least 9 pixels. With right - left = 406
	// the inside is 400 and the threshold 20: towards a total of 100, position 4 gives 16 (false)
	// and position 5 gives 20 (true).
	int threshold = std::max(9, (int)(0.05 * innerWidth));
	if (filled - lastWidth < threshold)
		return false;
	// Moved only when a repaint is signalled, so small steps add up until together they reach the
	// threshold.
	lastWidth = filled;
	return true;
}

void PROGRESS_BAR::Reset(double total_)
{
	position = 0.0;
	// Cleared with the position: a width left from the last run would hold back the signals of the
	// new one.
	lastWidth = 0;
	total = total_;
	Redisplay();
}

void PROGRESS_BAR::Repaint()
{
	if (Is_Shown())
		Redisplay();
}

EVENT_TYPE PROGRESS_BAR::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = UI_WINDOW_OBJECT::Event(event);
	if (event.type == S_CREATE)
		RegisterObject("PROGRESS_BAR");
	return ccode;
}

EVENT_TYPE PROGRESS_BAR::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	const int L = trueRegion.left, T = trueRegion.top, R = trueRegion.right, B = trueRegion.bottom;
	UI_PALETTE progress, empty;
	progress.colorForeground = 1; // navy
	progress.colorBackground = 0;
	empty.colorForeground = 15;
	empty.colorBackground = 15;
	display->VirtualGet(screenID, trueRegion);
	// A bar without a total shows no inside at all, neither full nor empty.
	if (total > 0 && position >= (int)total)
		display->Rectangle(screenID, L + 3, T + 3, R - 3, B - 3, &progress, 0, 1);
	else if (total > 0)
	{
		// The same formula as in Step, so the width drawn matches the one signalled.
		int filled = (int)((R - L) * position / total);
		if (filled > 0)
		{
			display->Rectangle(screenID, L + filled - 2, T + 3, R - 3, B - 3, &empty, 0, 1);
			display->Rectangle(screenID, L + 3, T + 3, L + filled - 3, B - 3, &progress, 0, 1);
		}
		else
			display->Rectangle(screenID, L + 3, T + 3, R - 3, B - 3, &empty, 0, 1);
	}
	UI_PALETTE dark, light;
	dark.colorForeground = 8;
	light.colorForeground = 7;
	display->Line(screenID, L + 1, T + 1, R - 1, T + 1, &dark);
	display->Line(screenID, L + 1, T + 1, L + 1, B - 2, &dark);
	display->Line(screenID, L + 1, B - 1, R - 1, B - 1, &light);
	display->Line(screenID, R - 1, B - 1, R - 1, T + 2, &light);
	display->Line(screenID, L, T, R, T, &dark);
	display->Line(screenID, L, T, L, B - 1, &dark);
	display->Line(screenID, L, B, R, B, &light);
	display->Line(screenID, R, B, R, T + 1, &light);
	display->VirtualPut(screenID);
	woStatus &= ~WOS_REDISPLAY;
	return 1;
}
