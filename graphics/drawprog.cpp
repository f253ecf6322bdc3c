/*
 * Keeps one process-wide pointer to a borrowed indicator and forwards counts and steps to it, so
 * drawing loops need no reference to it.
 */
#include "graphics/drawprog.h"

static DRAW_PROGRESS *current_progress = nullptr;

void Set_Draw_Progress(DRAW_PROGRESS *progress)
{
	current_progress = progress;
}

DRAW_PROGRESS *Current_Draw_Progress()
{
	return current_progress;
}

void Draw_Progress(int count)
{
	if (current_progress)
		current_progress->Start(count);
}

void Draw_Progress_Step(int steps)
{
	if (current_progress)
		current_progress->Step(steps);
}
