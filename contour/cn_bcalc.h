// The contouring engine behind every contour layer. A derived calculator supplies a
// rectangular grid of nodes (horizontal and vertical coordinate and value of each); the
// engine traces the levels of its contour settings over that grid into one polyline group
// per level, and answers the point queries of contour editing (the value at a point, a
// contour through a point, the nearest line, deleting a custom contour).
//
// Each cell of four nodes is split into four triangles meeting at the cell's centre, whose
// value is the mean of the corners; inside a triangle a level is one straight segment, and
// the segments are joined into polylines (cn_join). Values beyond +-1e29 mean "no data":
// triangles touching them have no contour.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "contour/cn_join.h"
#include "contour/cn_sett.h"
#include "core/bulkarr.h"
#include "graphics/calclayr.h"
#include "graphics/polyprim.h"

class STATUS_WINDOW;
class CN_POINT_SLAB;

// Flag bits of the traced objects (GRAPHIC_OBJECT::flags).
const int CONTOUR_TRACED = 4; // made by tracing (level groups and their lines)
const int CONTOUR_CUSTOM = 2; // a custom level (level groups)


// Node values beyond these limits are no data.
const double CN_NO_DATA_LOW = -1.0e29;
const double CN_NO_DATA_HIGH = 1.0e29;

class CN_BCALC : public CALCULATOR<CN_SETTINGS, OWNER_LINK>
{
public:
	// view: the holder through which the drawn points learn the view shown.
	explicit CN_BCALC(OWNER_LINK *view);
	~CN_BCALC() override;

	// Replaces the target list's objects by one group per level of the settings.
	void Create_Objects() override;
	// A level of exactly 0 makes no contour from now on.
	void Skip_Zero() { skip_zero_level = 1; }

	virtual double Value(int i, int j) = 0;
	// Linear on the triangle of the first cell (walk order) holding the point. Throws
	// GV_EXCEPTION 6 outside the grid, 5 in a triangle with no data.
	virtual double Value_At_Point(double x, double y);
	virtual double Node_X(int i, int j) = 0;
	virtual double Node_Y(int i, int j) = 0;
	virtual double Node_Z(int i, int j, int k) = 0;
	// A cell's centre and its value: the mean of its four corners.
	static double Center_X(double a, double b, double c, double d) { return (a + b + c + d) * 0.25; }
	static double Center_Y(double a, double b, double c, double d) { return (a + b + c + d) * 0.25; }
	static double Center_Value(double a, double b, double c, double d) { return (a + b + c + d) * 0.25; }
	// Applied to each corner node before its cells are traced; may move the point. Each
	// node is clipped once per build, so the answer must depend on the point alone.
	virtual void Clip_Segment(double *, double *) {}
	// Applied to each segment before it is joined; may move its ends; 0 drops it.
	virtual int Segment_Visible(double *, double *, double *, double *) { return 1; }
	// The smallest and largest node value inside +-0.9e30 (0 for a bound never met).
	virtual void Min_Max(double *min, double *max);
	virtual void Reset_Levels() = 0;
	virtual void Create_Labels() = 0;

	// One level's lines, or null when the level has none.
	POLYLINE_GROUP *Trace_Level(double level);
	// A new custom level through the point, traced (not put in the target list); null when
	// there is no data or no value at the point.
	POLYLINE_GROUP *Add_Contour_At(double x, double y);
	// The modes of Nearest_Line that pick among the custom or the regular levels only.
	static constexpr int CN_PICK_CUSTOM = 12140;
	static constexpr int CN_PICK_REGULAR = 14095;
	// The target list's group nearest to the point (CN_PICK_CUSTOM, CN_PICK_REGULAR or any
	// other mode for all), with its nearest line and the nearest point on it.
	POLYLINE_GROUP *Nearest_Line(double x, double y, int mode, POLYLINE_OBJECT **line = nullptr,
		POINT_3D *nearest = nullptr);
	// The custom contour picked at the point, its level removed from the settings; the caller
	// takes the group out of the list.
	POLYLINE_GROUP *Delete_Contour_At(double x, double y);

	int Contour_Color() const { return Settings()->Contour_Color(); }
	void Set_Contour_Color(int colour) { Settings()->Set_Contour_Color(colour); }
	CN_SETTINGS *Settings() const { return holder->Get_Data(); }
	int Size_X() const { return SIZE_X; }
	int Size_Y() const { return SIZE_Y; }
	double Plane_Value() const { return plane_value; }
	STATUS_WINDOW *Status_Window() const { return status_window; }
	// The window for progress lines while the objects are made, or null.
	void Set_Status_Window(STATUS_WINDOW *window) { status_window = window; }
	// 1: the joins search their chain list plainly (the reference for the indexed search).
	void Set_Plain_Join(int plain) { plain_join = plain; }

protected:
	// The nodes of the walk, clipped. A cell's centre and value range are worked out where
	// they are needed, from its corners: kept for every cell they would cost more memory
	// traffic than the arithmetic.
	struct TRACE_NODE
	{
		double x, y, v;
	};
	// The walk's nodes in one of two forms. In full, every node (column-major). Where a
	// node's x depends on its column alone and its y on its row alone, nothing is clipped
	// and the values are 4-byte reals (a plan of the model), a column's x, a row's y and
	// the nodes' values as the grid holds them, row by row, instead: node (a, b) lies at
	// (x[a], y[b]) with the value values[b * columns + a]. A first build then touches a
	// sixth of the memory.
	struct TRACE_GRID
	{
		int columns = 0, rows = 0;    // walk nodes across and down
		BULK_ARRAY<TRACE_NODE> nodes; // in full
		int separable = 0;            // the other form
		std::vector<double> x, y;
		BULK_ARRAY<float> values;
		double x_scale = 0.0, y_scale = 0.0;
	};
	// The corners of a cell of either form, handed to a function.
	struct FULL_NODES;
	struct PLAN_NODES;
	// Fills the grid's nodes unless they are those of its last fill (Nodes_Unchanged).
	void Prepare(TRACE_GRID &grid);
	// Whether the nodes Fill_Nodes would give now are those it gave last, for the same walk:
	// the work done once per grid (nodes, extents, cells by level) is then kept between
	// builds. Grids that cannot tell answer 0.
	virtual int Nodes_Unchanged(const std::vector<int> &, const std::vector<int> &) { return 0; }
	// The walk's nodes (node columns across, node rows down), clipped, in either form
	// (columns and rows are set); grids that keep their nodes in arrays fill them without a
	// call per value.
	virtual void Fill_Nodes(const std::vector<int> &across, const std::vector<int> &down, TRACE_GRID &grid);
	// The level over the listed cells (walk order), each reaching the level, or over every
	// cell without a list.
	POLYLINE_GROUP *Trace(const TRACE_GRID &grid, double level, const int *cells = nullptr, size_t count = 0);
	template <class NODES>
	void Trace_Cells(const NODES &nodes, const TRACE_GRID &grid, double level, const int *cells, size_t count);
	// For each of the ascending levels, the cells whose values reach it, in walk order;
	// answers 0 when the lists would be too long to pay (every cell reaching most levels).
	int Sort_Cells(const TRACE_GRID &grid, const std::vector<double> &levels);
	template <class NODES> int Sort_Cells(const NODES &nodes, const TRACE_GRID &grid, const std::vector<double> &levels);
	// The four triangles of a cell of these corners (walk order: first, next column, both
	// next, next row).
	void Trace_Cell(double level, const TRACE_NODE &p0, const TRACE_NODE &p1, const TRACE_NODE &p2,
		const TRACE_NODE &p3);
	void Triangle(double level, const TRACE_NODE &a, const TRACE_NODE &b, const TRACE_NODE &c);
	void Status_Line(const char *text);
	// The walk's node indices along one axis.
	std::vector<int> Walk_Nodes(int size) const;

	int skip_zero_level = 0;
	double plane_value = 0.0;
	STATUS_WINDOW *status_window = nullptr;
	int SIZE_X = 0;
	int SIZE_Y = 0;
	int plain_join = 0;
	CONTOUR_JOIN join;
	TRACE_GRID trace_grid;        // kept between builds: no reallocation per build
	int grid_kept = 0;            // trace_grid holds the nodes of the last fill
	int cells_kept = 0;           // level_cells hold the cells of kept_levels over trace_grid
	int kept_by_level = 0;        // what Sort_Cells answered for them
	std::vector<double> kept_levels;
	BULK_ARRAY<int> level_cells; // Sort_Cells: the cells of level k from level_start[k]
	std::vector<size_t> level_start;
	CN_POINT_SLAB *point_slab = nullptr; // where the traced lines' points are cut from now
};
