// The vertical conductivities that give back a data set's vertical leakances. The project
// keeps Kz per cell, and its block-centred-flow writer computes the leakance between two
// stacked cells from their half-cell resistances:
//     VCONT = 1 / (0.5 t_upper / Kz_upper + 0.5 t_lower / Kz_lower)
// so a column of n cells joined by n - 1 leakances leaves one resistance free. Walking down
// the column, each half resistance is the link's resistance less the one above it; the free
// one is chosen so that Kz stays as near to one fraction of Kx along the column as the links
// allow (two cells get exactly one fraction; a data set whose leakances came from
// Kz = Kx / 10 gets that rule back), and every half resistance stays positive. Where no positive choice exists, or a link joins a cell that does not take part,
// the cells keep Kz = Kx / 10 and the link is counted as lost.
#pragma once

#include <vector>

// One column of cells, top first; values in the engine's units (lengths and conductivities
// of the data set).
struct LEAKANCE_COLUMN
{
	std::vector<double> thickness;
	std::vector<double> kx;
	std::vector<char> active; // the cell is active in the data set (links to others count)
	std::vector<double> vcont; // between cell k and cell k + 1; one fewer than the cells
};

// Kz of every cell of the column; lost[k] is 1 for each link k between two active cells
// whose leakance the answer does not give back.
void Leakance_Kz(const LEAKANCE_COLUMN &column, std::vector<double> &kz, std::vector<char> &lost);

// The leakance the writer computes for two stacked cells (0 when neither has thickness).
double Writer_Leakance(double t_upper, double kz_upper, double t_lower, double kz_lower);
