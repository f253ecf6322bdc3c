// The fixed grid lines of one direction (column lines or row lines): lines the smoothing
// keeps in place and intervals whose number of lines it keeps, with the grid marks file
// <project>.mrk that stores both directions. The list is kept by line index and by
// coordinate; the indices follow the grid through Sync_Fixed_Lines after lines were added
// or deleted, the coordinates never change.
#pragma once

#include "graphics/grid_layr.h"

#include <cstdio>
#include <string>
#include <vector>

class MODEL_DOMAIN;

// Entry k: the grid-line index of fixed line k (first_line) and whether the interval from
// fixed line k to fixed line k + 1 is fixed (selected). Once made, a list holds at least
// the first and the last grid line, with strictly increasing indices.
struct FIXED_LINE_LIST
{
	std::vector<GRID_GROUP> entries;
	std::vector<double> coordinates;

	int Count() const { return static_cast<int>(entries.size()); }
	void Free()
	{
		entries.clear();
		coordinates.clear();
	}
	void Append(int line, int flag, double coordinate)
	{
		entries.push_back(GRID_GROUP{line, flag});
		coordinates.push_back(coordinate);
	}
	// The same lines, flags and coordinates.
	bool operator==(const FIXED_LINE_LIST &other) const
	{
		if (entries.size() != other.entries.size() || coordinates != other.coordinates)
			return false;
		for (size_t k = 0; k < entries.size(); ++k)
			if (entries[k].first_line != other.entries[k].first_line || entries[k].selected != other.entries[k].selected)
				return false;
		return true;
	}
};

// The grid-line coordinates of a direction, line 0 first: rows (1) or columns (0).
std::vector<double> Grid_Lines(MODEL_DOMAIN *domain, int rows);
// The coordinate of the grid line of the direction nearest to value (the domain's snap).
double Snap_Grid_Line(MODEL_DOMAIN *domain, int rows, double value);

// The list of the first and the last grid line, neither interval fixed.
void Create_Default_Fixed_Lines(FIXED_LINE_LIST &list, const std::vector<double> &lines);
// Brings the line indices of the inner fixed lines in step with the grid, each found by
// its coordinate snapped to the grid; the last entry becomes the last grid line.
void Sync_Fixed_Lines(FIXED_LINE_LIST &list, MODEL_DOMAIN *domain, int rows);
// Fixes the grid line nearest to p: a new entry in the interval it splits, with that
// interval's flag. 1 when added (its coordinate in *fixed); 0 when the line is fixed
// already or the list does not reach it.
int Fix_Line(FIXED_LINE_LIST &list, MODEL_DOMAIN *domain, int rows, double p, double *fixed = nullptr);
// Releases the inner fixed line nearest to p (the one before the last entry when the
// last is nearest); the interval it leaves is free. 1 when one was released.
int Release_Line(FIXED_LINE_LIST &list, double p);
// The interval whose two fixed lines enclose p: the first interval is tried first, then
// the last, then the inner ones in order. -1 when none does.
int Find_Interval(const FIXED_LINE_LIST &list, double p);
// Sets the flag of the interval under p; 1 when it changed.
int Set_Interval_Flag(FIXED_LINE_LIST &list, double p, int flag);
// 1 when value equals the coordinate of an inner fixed line (not the first or the last).
int Is_Inner_Fixed_Line(const FIXED_LINE_LIST &list, double value);
// 1 when the coordinate of any fixed line lies strictly between a and b (either order).
int Fixed_Line_Between(const FIXED_LINE_LIST &list, double a, double b);

// The grid marks file: the column list ("X direction"), then the row list ("Y direction").
// Answers 0 when the stream refused the text.
int Write_Marks(FILE *file, const FIXED_LINE_LIST &columns, const FIXED_LINE_LIST &rows);
// Reads what Write_Marks writes. A file that does not hold it leaves both lists empty and
// says why in error; answers 1 when read.
int Read_Marks(FILE *file, FIXED_LINE_LIST &columns, FIXED_LINE_LIST &rows, std::string &error);
