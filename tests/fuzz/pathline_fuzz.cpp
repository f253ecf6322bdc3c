// Fuzz target of the pathline file reader: any bytes as the engine's pathline file.
#include "fuzz.h"

#include "particles/pl_file.h"

GV_FUZZ_TARGET(pathline_file)
{
	FUZZ_STREAM in(data, size);
	PATHLINE_GRID grid;
	grid.columns = 3;
	grid.rows = 4;
	grid.layers = 2;
	grid.x0 = 100.0;
	grid.y0 = -50.0;
	PATHLINE_LIST list;
	PATHLINE_TIMES times;
	std::string why;
	int answer = Read_Pathlines(in.File(), "fuzz.mpf", grid, list, times, why);
	// A refused file keeps nothing; a read one keeps its points in the grid.
	if (answer == PATHLINE_FILE_BAD && (list.Count() || times.started || why.empty()))
		__builtin_trap();
	for (PATHLINE *pathline = list.First(); pathline; pathline = list.Next())
		for (PL_POINT *p = pathline->points.First(); p; p = pathline->points.Next())
			if (p->column < 1 || p->column > 3 || p->row < 1 || p->row > 4 || p->layer < 1 || p->layer > 2 ||
				p->time < 0.0)
				__builtin_trap();
	return 0;
}
