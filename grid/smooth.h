// GRID_SPACING: the computation of the grid smoothing window, on a private copy of the
// cell widths of one direction (column or row lines) and its fixed-line list. A pass
// diffuses the widths between From and To implicitly, puts the fixed lines back on their
// coordinates and gives fixed intervals their number of lines again; Undo and Reset go
// back to the snapshot of the last Go and to the state at opening. The quality plots'
// values, and the grid edits that turn the model's lines into the smoothed ones, come from
// here too. No window is needed.
#pragma once

#include "grid/fixlines.h"

#include <vector>

class GRID_SPACING
{
public:
	// The line coordinates of the direction (ascending, at least two) and the module's
	// fixed-line list; a list that does not span the lines is replaced by the default one.
	GRID_SPACING(const std::vector<double> &lines, const FIXED_LINE_LIST &list);

	int Lines() const { return static_cast<int>(steps.size()) + 1; }
	const std::vector<double> &Steps() const { return steps; }
	const FIXED_LINE_LIST &List() const { return list; }
	// Takes a list edited elsewhere (the fixing tools) onto the current lines: each fixed
	// line becomes the line nearest its coordinate, the first and last stay the ends.
	void Take_List(const FIXED_LINE_LIST &edited);
	const FIXED_LINE_LIST &Initial_List() const { return initial.list; }
	// The line coordinates: the first fixed coordinate plus running sums of the widths.
	std::vector<double> Coordinates() const;

	int from = 0;
	int to = 0;
	double factor = 0.025;

	// One pass; 0 when a fixed line found no room (the state is then half-changed: Undo).
	// The pass may change the number of lines (Lines()).
	int Pass();
	// The snapshot Go takes before its passes, and going back to it or to the opening.
	void Take_Undo();
	void Undo();
	void Reset(); // also from = 0 and to = Lines() - 1

	// The first and second differences of the line positions, one per line (the second and
	// third plots); the first plot shows the widths.
	void Plot_Values(std::vector<double> &first, std::vector<double> &second) const;

private:
	struct STATE
	{
		std::vector<double> steps;
		FIXED_LINE_LIST list;
	};
	std::vector<double> steps;
	FIXED_LINE_LIST list;
	STATE initial;
	STATE undo;
};

// The values of one plot (0 widths, 1 first, 2 second differences) as drawn: n values, the
// widths' last one repeating the one before.
std::vector<double> Plot_Series(const GRID_SPACING &spacing, int plot);
// The plot's scale: the largest magnitude times 1.2, kept to two significant digits.
double Plot_Maximum(const std::vector<double> &values);
// The line a click at x picks in plots whose line 0 lies at origin and whose lines are
// scale apart: the nearer line, the lower one at exactly half way; -1 left of the plots or
// beyond the last of n lines.
int Pick_Line(double x, double origin, double scale, int n);
// The runs of a dashed pixel line of the 16-bit pattern from pixel a to pixel b: a mask
// starts at bit 0 and moves one bit up per pixel; each run of pixels whose bit is set is
// one pair {first, last}.
std::vector<std::pair<int, int>> Dash_Runs(int a, int b, unsigned pattern);

// One edit of the model's lines: insert a line at x, or delete the old line at x.
struct LINE_EDIT
{
	int insert;
	double at;
	int done; // the new line (counter) the edit belongs to
};
// The smoothed lines: the widths from old[0], stretched so the last line is old's last.
std::vector<double> Smoothed_Lines(const std::vector<double> &old, const std::vector<double> &steps);
// The edits that turn the old lines into the new ones, in order: an old line within tol of
// a new one stays; the others are replaced by inserts and deletes. The first and the last
// line are never touched. limit is the most lines the grid may hold: where an insert would
// pass it, a delete that follows is done first.
std::vector<LINE_EDIT> Plan_Line_Edits(const std::vector<double> &old, const std::vector<double> &lines, double tol,
	int limit);
