// The drawing progress indicator that long drawing loops feed. The drawing manager
// installs the indicator for its passes; without one the calls do nothing.
#pragma once

class DRAW_PROGRESS
{
public:
	virtual ~DRAW_PROGRESS() {}
	virtual void Start(int count) = 0;
	virtual void Step(int steps) = 0;
};

// The indicator in use (none: progress is not shown). The caller keeps it alive.
void Set_Draw_Progress(DRAW_PROGRESS *progress);
DRAW_PROGRESS *Current_Draw_Progress();

void Draw_Progress(int count);
void Draw_Progress_Step(int steps);
