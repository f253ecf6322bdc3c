// The pathline files of the particle-tracking engine: "<project>.mpf" (forward tracking) and
// "<project>.mpb" (backward tracking), written by MODPATH 3 in its full text form. Lines
// that start with '@' are headers; every other line is one position of one particle:
//     id  x  y  local-z  z  time  J  I  K  [step]
// with x and y from the grid's first column and row lines, J counted from the first column,
// I from the engine's first row (the model's last) and K from the top layer. The reader
// needs no window: the pathline layer's calculator calls it for each file.
#pragma once

#include "core/dllist.h"

#include <cstdio>
#include <string>

// One accepted record, in model coordinates and model numbering.
class PL_POINT
{
public:
	virtual ~PL_POINT() {}
	double x = 0.0;      // the file's x plus the X of the first column line
	double y = 0.0;      // the file's y plus the Y of the first row line
	double z = 0.0;      // elevation
	double time = 0.0;   // the size of the file's time (backward times are negative)
	double local_z = 0.0;
	int column = 0;      // 1-based, from the first column
	int row = 0;         // 1-based, from the model's first row (the engine's last)
	int layer = 0;       // 1-based, from the bottom layer
};

// Display flags of a pathline: bit 0 shown (the toggle tool flips it), bit 27 draw its time
// marks. The drawable made from the pathline takes the whole word.
const int PATHLINE_SHOWN = 0x00000001;
const int PATHLINE_TIME_MARKS = 0x08000000;

// The positions of one particle in file order.
class PATHLINE
{
public:
	PATHLINE() {}
	virtual ~PATHLINE() {}
	PATHLINE(const PATHLINE &) = delete;
	PATHLINE &operator=(const PATHLINE &) = delete;

	DLLIST<PL_POINT> points; // owned
	int flags = PATHLINE_SHOWN | PATHLINE_TIME_MARKS;
};

typedef DLLIST<PATHLINE> PATHLINE_LIST;

// What the reader needs of the grid to place the records.
struct PATHLINE_GRID
{
	int columns = 0;
	int rows = 0;
	int layers = 0;
	double x0 = 0.0; // the first column line
	double y0 = 0.0; // the first row line
};

class MODEL_DOMAIN;
// The grid of the model as the reader places the records on it (an empty grid without one).
PATHLINE_GRID Pathline_Grid(const MODEL_DOMAIN *domain);

// The smallest and largest time of the points read; empty until the first point.
struct PATHLINE_TIMES
{
	int started = 0;
	double min = 0.0;
	double max = 0.0;
	void Widen(double t)
	{
		if (!started)
		{
			min = max = t;
			started = 1;
		}
		else if (t < min)
			min = t;
		else if (t > max)
			max = t;
	}
};

enum
{
	PATHLINE_FILE_READ = 1,
	PATHLINE_FILE_MISSING = 0,
	PATHLINE_FILE_BAD = -1
};

// The longest line of a pathline file (the engine writes about 110 characters).
const int PATHLINE_LINE_LENGTH = 512;

// Reads one open pathline file. Records of one particle (matched by id within this file)
// make one pathline, in order of first appearance; a record whose time equals the last kept
// time of its particle is dropped. Every field is checked: a line with a missing or
// malformed number, an index outside the grid or a value that is not finite makes the
// whole file refused (PATHLINE_FILE_BAD with why naming the line and the field), and then
// neither the list nor the times change. PATHLINE_FILE_READ otherwise; the times are
// widened by every point kept.
int Read_Pathlines(FILE *file, const char *name, const PATHLINE_GRID &grid, PATHLINE_LIST &list,
	PATHLINE_TIMES &times, std::string &why);
// The same on a path: PATHLINE_FILE_MISSING, untouched, when it cannot be opened.
int Read_Pathline_File(const std::string &path, const PATHLINE_GRID &grid, PATHLINE_LIST &list,
	PATHLINE_TIMES &times, std::string &why);
