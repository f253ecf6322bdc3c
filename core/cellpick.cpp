/*
 * Turns the points of a drawn selection into cells of the domain's slice, and a choice of none
 * into a sentence for the user. Choose_Cells refuses selections with too few points, hands the
 * rest to the domain, and takes the growth of the caller's list as the result. Only when nothing
 * was added does it compare the selection with the grid's extent to find the reason, which
 * No_Cell_Text then words by shape.
 */
#include "core/cellpick.h"

#include "core/cell.h"
#include "core/cube_def.h"

#include <algorithm>

namespace {

// Whether the box around the points meets the extent of the view's slice (edges included).
bool Reaches_Grid(const MODEL_DOMAIN &domain, DLLIST<POINT_2D> &points)
{
	POINT_2D *p = points.First();
	if (!p || domain.Columns() < 1 || domain.Rows() < 1 || domain.Layers() < 1)
		return false;
	double x_min = p->x, x_max = p->x, y_min = p->y, y_max = p->y;
	for (; p; p = points.Next())
	{
		x_min = std::min(x_min, p->x), x_max = std::max(x_max, p->x);
		y_min = std::min(y_min, p->y), y_max = std::max(y_max, p->y);
	}
	double h_low = 0.0, h_high = 0.0, v_low = 0.0, v_high = 0.0;
	switch (domain.Show_By())
	{
	case By_Row:
		domain.X_Range(h_low, h_high);
		domain.View_Vertical_Range(v_low, v_high);
		break;
	case By_Column:
		domain.Y_Range(h_low, h_high);
		domain.View_Vertical_Range(v_low, v_high);
		break;
	default:
		domain.X_Range(h_low, h_high);
		domain.Y_Range(v_low, v_high);
		break;
	}
	// Two ranges meet unless one ends before the other begins: on the x axis a box ending at 10
	// meets a grid starting at 10, one ending at 9.9 does not.
	return x_max >= h_low && x_min <= h_high && y_max >= v_low && y_min <= v_high;
}

const char *Shape_Name(SELECTION_SHAPE shape)
{
	switch (shape)
	{
	case SELECTION_SHAPE::WINDOW:
		return "window";
	case SELECTION_SHAPE::LINE:
		return "line";
	default:
		return "polygon";
	}
}

} // namespace

CELL_CHOICE Choose_Cells(MODEL_DOMAIN *domain, DLLIST<POINT_2D> &points, SELECTION_SHAPE shape, DLLIST<CELL> &cells)
{
	CELL_CHOICE choice;
	choice.shape = shape;
	const int drawn = points.Count();
	if (drawn == 0)
		return choice;
	// A polygon of two points has no inside, a line of one no length.
	if (drawn < (shape == SELECTION_SHAPE::LINE ? 2 : 3))
	{
		choice.why = CELL_CHOICE::TOO_FEW_POINTS;
		return choice;
	}
	// The list may come with cells in it: 5 before and 8 after the call count as 3 chosen.
	const int before = cells.Count();
	if (domain)
	{
		if (shape == SELECTION_SHAPE::LINE)
			domain->Cells_Between(points, cells);
		else
			domain->Cells_In_Polygon(points, cells);
	}
	choice.count = cells.Count() - before;
	// The reason is sought only when nothing was added, and a null domain is tested before it is
	// dereferenced.
	if (choice.count > 0)
		choice.why = CELL_CHOICE::CHOSEN;
	else if (!domain || !Reaches_Grid(*domain, points))
		choice.why = CELL_CHOICE::OUTSIDE_GRID;
	else
		choice.why = CELL_CHOICE::NO_CELL_HELD;
	return choice;
}

std::string No_Cell_Text(const CELL_CHOICE &choice)
{
	const bool line = choice.shape == SELECTION_SHAPE::LINE;
	const char *what = nullptr;
	switch (choice.why)
	{
	case CELL_CHOICE::TOO_FEW_POINTS:
		what = line ? "needs two points or more" : "needs three points or more";
		break;
	case CELL_CHOICE::OUTSIDE_GRID:
		what = "lies outside the grid";
		break;
	case CELL_CHOICE::NO_CELL_HELD:
		what = line ? "crosses no cell" : "holds no cell's centre";
		break;
	default:
		return "";
	}
	return std::string("The ") + Shape_Name(choice.shape) + " " + what + ": no cell is chosen";
}
