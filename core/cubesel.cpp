// Cells along polylines and inside polygons of the current view, and the preview of a
// new grid line or layer surface.
#include "core/cube_def.h"

#include "core/gvassert.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool Same_Place(const CELL *a, const CELL *b)
{
	return a && b && a->Column() == b->Column() && a->Row() == b->Row() && a->Layer() == b->Layer();
}

// On the far side of the end cell, seen from the first cell, in column, row or layer.
bool Beyond(const CELL *cell, const CELL *first, const CELL *end)
{
	const int at[3] = {cell->Column(), cell->Row(), cell->Layer()};
	const int from[3] = {first->Column(), first->Row(), first->Layer()};
	const int to[3] = {end->Column(), end->Row(), end->Layer()};
	for (int a = 0; a < 3; ++a)
		if ((from[a] < to[a] && at[a] > to[a]) || (from[a] > to[a] && at[a] < to[a]))
			return true;
	return false;
}

// The cells stay the layers': the link never owns its cell, whatever the list's habit.
void Append_Cell(DLLIST<CELL> &cells, CELL *cell)
{
	int owns = cells.owns;
	cells.owns = 0;
	cells.Add(cell);
	cells.owns = owns;
}

void Append_Unless_Last(DLLIST<CELL> &cells, CELL *cell)
{
	cells.Go_Last();
	if (!Same_Place(cells.Current_Item(), cell))
		Append_Cell(cells, cell);
}

// Half the smallest positive gap between consecutive values; 0 when there is none.
template <class GAP> double Half_Smallest(int count, GAP gap)
{
	double smallest = 0.0;
	for (int i = 0; i < count; ++i)
	{
		double g = gap(i);
		if (g > 0.0 && (smallest == 0.0 || g < smallest))
			smallest = g;
	}
	return 0.5 * smallest;
}

} // namespace

bool MODEL_DOMAIN::Walk_Steps(double &sx, double &sy) const
{
	auto column_width = [&](int c) { return X[c + 1] - X[c]; };
	auto row_width = [&](int r) { return Y[r + 1] - Y[r]; };
	// Zero-width columns and layers of no thickness are passed over: a step of nothing would
	// never reach the end of the line. Layer thicknesses come from the whole section shown,
	// so that no thin cell of it is stepped over.
	switch (show_by)
	{
	case By_Layer:
		sx = Half_Smallest(NC, column_width);
		sy = Half_Smallest(NR, row_width);
		break;
	case By_Row:
	case By_Column:
	{
		const bool by_row = show_by == By_Row;
		const int across = by_row ? NC : NR;
		if (by_row ? current_row < 0 || current_row >= NR : current_column < 0 || current_column >= NC)
			return false;
		sx = by_row ? Half_Smallest(NC, column_width) : Half_Smallest(NR, row_width);
		sy = Half_Smallest(NL * across, [&](int i) {
			int k = i / across, j = i % across;
			int c = by_row ? j : current_column, r = by_row ? current_row : j;
			return static_cast<double>(S(k + 1, c, r) - S(k, c, r));
		});
		break;
	}
	default:
		return false;
	}
	return sx > 0.0 && sy > 0.0;
}

void MODEL_DOMAIN::Cells_Between(DLLIST<POINT_2D> &points, DLLIST<CELL> &cells)
{
	std::vector<POINT_2D> line;
	for (POINT_2D *p = points.First(); p; p = points.Next())
		line.push_back(*p);
	double sx, sy;
	if (line.size() < 2 || !Walk_Steps(sx, sy))
		return;
	const double s = std::min(sx, sy);
	for (size_t n = 0; n + 1 < line.size(); ++n)
	{
		const POINT_2D &P = line[n], &Q = line[n + 1];
		CELL *fcell = Cell_At_View_Point(P.x, P.y);
		CELL *ecell = Cell_At_View_Point(Q.x, Q.y);
		if (!fcell || !ecell)
			continue;
		Append_Unless_Last(cells, fcell);
		GV_ASSERT(fcell != NULL);
		GV_ASSERT(ecell != NULL);
		const double dx = Q.x - P.x, dy = Q.y - P.y;
		const double d = std::max(std::fabs(dx), std::fabs(dy));
		// Each step advances s along the dominant axis; the last one lands on the end point
		// itself, so the walk always reaches the end cell and stops there.
		CELL *found = fcell;
		for (double step = 1.0; !Same_Place(found, ecell) && !Beyond(found, fcell, ecell); step += 1.0)
		{
			double t = step * s;
			CELL *cell = t >= d ? Cell_At_View_Point(Q.x, Q.y) : Cell_At_View_Point(P.x + dx / d * t, P.y + dy / d * t);
			if (!cell)
				break;
			Append_Unless_Last(cells, cell);
			found = cell;
		}
	}
}

void MODEL_DOMAIN::Cells_In_Polygon(DLLIST<POINT_2D> &points, DLLIST<CELL> &cells)
{
	POLYGON_REGION region;
	region.Set_Points(&points);
	switch (show_by)
	{
	case By_Layer:
	{
		if (current_layer < 0 || current_layer >= NL)
			return;
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
			{
				const double cx = (X[c] + X[c + 1]) * 0.5, cy = (Y[r] + Y[r + 1]) * 0.5;
				// A polygon that misses the centre may still cover much of the cell: the
				// points halfway to its corners count too.
				const double near_x[4] = {(cx + X[c]) * 0.5, (cx + X[c + 1]) * 0.5, (cx + X[c + 1]) * 0.5,
				                          (cx + X[c]) * 0.5};
				const double near_y[4] = {(cy + Y[r]) * 0.5, (cy + Y[r]) * 0.5, (cy + Y[r + 1]) * 0.5,
				                          (cy + Y[r + 1]) * 0.5};
				bool inside = region.Inside(cx, cy);
				for (int q = 0; q < 4 && !inside; ++q)
					inside = region.Inside(near_x[q], near_y[q]);
				if (inside)
					Append_Cell(cells, Cell(current_layer, c, r));
			}
		break;
	}
	case By_Row:
	case By_Column:
	{
		// Sections test the centre only: over columns (rows) outer and layers inner.
		const bool by_row = show_by == By_Row;
		if (by_row ? current_row < 0 || current_row >= NR : current_column < 0 || current_column >= NC)
			return;
		const double *lines = by_row ? X.get() : Y.get();
		for (int j = 0; j < (by_row ? NC : NR); ++j)
			for (int k = 0; k < NL; ++k)
			{
				const int c = by_row ? j : current_column, r = by_row ? current_row : j;
				const double h = (lines[j] + lines[j + 1]) * 0.5;
				const double v = (static_cast<double>(S(k, c, r)) + S(k + 1, c, r)) * 0.5;
				if (region.Inside(h, v))
					Append_Cell(cells, Cell(k, c, r));
			}
		break;
	}
	}
}

void MODEL_DOMAIN::New_Horizontal_Line(double h, double v, DLLIST<POINT_3D> &preview)
{
	if (show_by == By_Layer)
	{
		preview.Add(new POINT_3D(X[0], v, 0));
		preview.Add(new POINT_3D(X[NC], v, 0));
		return;
	}
	if (show_by != By_Row && show_by != By_Column)
		return;
	CELL *cell = Cell_At_View_Point(h, v);
	if (!cell)
		return;
	const CELL_BOX box = Cell_Box(cell);
	// In a layer of no thickness the line follows its bottom.
	const double f = box.dz != 0.0 ? (v - box.z) / box.dz : 0.0;
	const int l = cell->Layer();
	if (show_by == By_Row)
		for (int c = 0; c < NC; ++c)
		{
			const double bottom = S(l, c, current_row), top = S(l + 1, c, current_row);
			const double e = bottom + f * (top - bottom);
			preview.Add(new POINT_3D(X[c], 0, e));
			preview.Add(new POINT_3D(X[c + 1], 0, e));
		}
	else
		for (int r = 0; r < NR; ++r)
		{
			const double bottom = S(l, current_column, r), top = S(l + 1, current_column, r);
			const double e = bottom + f * (top - bottom);
			preview.Add(new POINT_3D(0, Y[r], e));
			preview.Add(new POINT_3D(0, Y[r + 1], e));
		}
}

void MODEL_DOMAIN::New_Vertical_Line(double h, double v, DLLIST<POINT_3D> &preview)
{
	(void)v;
	if (show_by == By_Layer)
	{
		preview.Add(new POINT_3D(h, Y[0], 0));
		preview.Add(new POINT_3D(h, Y[NR], 0));
		return;
	}
	int c, r;
	if (!Section_Place(h, c, r) || NL < 1)
		return;
	const double top = S(NL, c, r), bottom = S(0, c, r);
	if (show_by == By_Row)
	{
		preview.Add(new POINT_3D(h, 0, top));
		preview.Add(new POINT_3D(h, 0, bottom));
	}
	else
	{
		preview.Add(new POINT_3D(0, h, top));
		preview.Add(new POINT_3D(0, h, bottom));
	}
}
