#include "contour/cn_bcalc.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>

#include "contour/cn_serv.h"
#include "core/geometry.h"
#include "core/hugemem.h"
#include "core/numfmt.h"
#include "core/gvexcept.h"
#include "core/workstep.h"

namespace {

const char *const MODULE_NAME = "cn_bcalc";
// How many listed cells ahead Trace fetches.
const size_t CN_TRACE_AHEAD = 6;
// The fewest nodes of a grid whose lines' points are cut from slabs.
const size_t CN_SLAB_NODES = 65536;

int Out_Of_Data(double v)
{
	return v < CN_NO_DATA_LOW || v > CN_NO_DATA_HIGH;
}

} // namespace

// Room for the points of traced lines and their links, cut from one huge block that the
// lines cut from it share: a first build makes megabytes of them, which the heap would
// fault in four kilobytes at a time. The block goes back when its last user (a line, or
// the calculator cutting from it) lets go; once no line holds room in it, it is cut again
// from the start.
class CN_POINT_SLAB
{
public:
	// A point and its link.
	static constexpr size_t POINT_BYTES = sizeof(POINT_3D) + sizeof(FAST_LINK<POINT_3D>);
	// The most points one slab holds.
	static constexpr size_t ROOM = (HUGE_BLOCK - 64) / POINT_BYTES;
	static CN_POINT_SLAB *Make() { return new (Huge_Block_Alloc(HUGE_BLOCK, false)) CN_POINT_SLAB; }
	// Room for the points (first) and their links, held for one line; null when too
	// little is left.
	char *Take(size_t points)
	{
		if (users.load(std::memory_order_acquire) == 1)
			used = 0; // only the calculator holds it: no line is left in it
		if (points > ROOM - used)
			return nullptr;
		char *room = reinterpret_cast<char *>(this) + 64 + used * POINT_BYTES;
		used += points;
		users.fetch_add(1, std::memory_order_relaxed);
		return room;
	}
	void Drop()
	{
		if (users.fetch_sub(1, std::memory_order_acq_rel) == 1)
		{
			this->~CN_POINT_SLAB();
			Huge_Block_Return(this);
		}
	}

private:
	CN_POINT_SLAB() = default;
	~CN_POINT_SLAB() = default;

	std::atomic<int> users{1}; // the calculator
	size_t used = 0;           // points
};
static_assert(sizeof(CN_POINT_SLAB) <= 64 && alignof(POINT_3D) <= 8 && alignof(FAST_LINK<POINT_3D>) <= 8 &&
				  sizeof(POINT_3D) % 8 == 0,
	"the points and links follow the slab's first 64 bytes");

namespace {

// A traced line: it never grows after tracing, so its links and its points come from one
// block each, not one allocation a point; each point is made in its place when added.
// Points added later from the heap are its own too. Cut from a slab, the block of points
// is followed by the list's pool of links.
class CN_TRACED_LINE : public POLYLINE_OBJECT
{
public:
	// slab: the calculator's slab, or null for points and links from the heap.
	CN_TRACED_LINE(int colour, int points, CN_POINT_SLAB **slab)
		: POLYLINE_OBJECT(colour, 1, 0), size(points)
	{
		owns = 0; // the destructor frees the points
		if (!slab || points <= 0 || static_cast<size_t>(points) > CN_POINT_SLAB::ROOM)
		{
			Use_Fast_Pool(points);
			block = static_cast<POINT_3D *>(::operator new(sizeof(POINT_3D) * points));
			return;
		}
		char *room = *slab ? (*slab)->Take(static_cast<size_t>(points)) : nullptr;
		if (!room)
		{
			// The slab is full: the lines cut from it keep it while they last.
			CN_POINT_SLAB *fresh = CN_POINT_SLAB::Make();
			if (*slab)
				(*slab)->Drop();
			*slab = fresh;
			room = fresh->Take(static_cast<size_t>(points));
		}
		from = *slab;
		block = reinterpret_cast<POINT_3D *>(room);
		// The list's pool follows the points in the slab, whose storage goes as a whole.
		Use_Fast_Pool_In(room + sizeof(POINT_3D) * points, points);
	}
	~CN_TRACED_LINE() override
	{
		std::less<const POINT_3D *> before;
		for (POINT_3D *p = First(); p; p = Next())
			if (before(p, block) || !before(p, block + size))
				delete p;
		// The block's points own nothing: their storage goes as a whole.
		if (from)
			from->Drop();
		else
			::operator delete(block);
	}
	CN_TRACED_LINE(const CN_TRACED_LINE &) = delete;
	CN_TRACED_LINE &operator=(const CN_TRACED_LINE &) = delete;
	void Add_Point(double x, double y, double z) { Add(new (block + placed++) POINT_3D(x, y, z)); }

private:
	POINT_3D *block = nullptr;
	CN_POINT_SLAB *from = nullptr;
	int size, placed = 0;
};

// The range of a cell's corner and centre values; the whole line when one is undefined,
// so that the cell is always looked at: it may still have an edge lying on the level.
template <class NODE>
inline __attribute__((always_inline)) void Cn_Cell_Range(const NODE &p0, const NODE &p1, const NODE &p2,
	const NODE &p3, double centre, double &low, double &high)
{
	low = std::min(std::min(p0.v, p1.v), std::min(std::min(p2.v, p3.v), centre));
	high = std::max(std::max(p0.v, p1.v), std::max(std::max(p2.v, p3.v), centre));
	if (std::isnan(p0.v + p1.v + p2.v + p3.v + centre))
	{
		low = -std::numeric_limits<double>::infinity();
		high = std::numeric_limits<double>::infinity();
	}
}

// Which coordinate of a point the view shows on one of its axes is one choice for a whole
// build: found once, by a point whose coordinates tell themselves apart. 0 to 2: x, y or z;
// 3: none (0); -1: an answer of another kind, asked point by point.
int Cn_View_Axis(double answer)
{
	if (answer == 1.0)
		return 0;
	if (answer == 2.0)
		return 1;
	if (answer == 3.0)
		return 2;
	return answer == 0.0 ? 3 : -1;
}

// Chosen by branches, not by indexing an array of the three: the array would go through
// memory for every point.
inline double Cn_View_Coordinate(int axis, double x, double y, double z,
	double (*ask)(const OWNER_LINK *, double, double, double), const OWNER_LINK *owner)
{
	switch (axis)
	{
	case 0:
		return x;
	case 1:
		return y;
	case 2:
		return z;
	case 3:
		return 0.0;
	default:
		return ask(owner, x, y, z);
	}
}

} // namespace

CN_BCALC::CN_BCALC(OWNER_LINK *view) : CALCULATOR<CN_SETTINGS, OWNER_LINK>(view)
{
	holder = new CN_SETTINGS_HOLDER(new CN_SETTINGS);
}

CN_BCALC::~CN_BCALC()
{
	if (point_slab)
		point_slab->Drop();
}

void CN_BCALC::Status_Line(const char *text)
{
	// Said before each level and each step of contouring: the windows stay painted.
	Gv_Work_Step();
	if (status_window)
		if (CONTOUR_SERVICES *services = Contour_Services())
			services->Status_Line(status_window, text);
}

std::vector<int> CN_BCALC::Walk_Nodes(int size) const
{
	std::vector<int> nodes;
	if (size < 2)
		return nodes;
	int resolution = Settings()->resolution;
	int step = resolution > 0 ? (resolution < size ? 2 * resolution : size) : 1;
	for (int i = 0; i < size - 1; i += step)
		nodes.push_back(i);
	nodes.push_back(size - 1);
	return nodes;
}

// Every node in full: cell (a, b) starts at node n0 = a * rows + b.
struct CN_BCALC::FULL_NODES
{
	static constexpr bool by_place = false;
	static constexpr bool fetches = true;
	const TRACE_NODE *nodes;
	size_t rows;
	explicit FULL_NODES(const TRACE_GRID &grid) : nodes(grid.nodes.data()), rows(static_cast<size_t>(grid.rows)) {}
	template <class F> void Cell(size_t n0, size_t, size_t, F &&f) const
	{
		f(nodes[n0], nodes[n0 + rows], nodes[n0 + rows + 1], nodes[n0 + 1]);
	}
	void Fetch(size_t n0, size_t, size_t) const
	{
		__builtin_prefetch(nodes + n0);
		__builtin_prefetch(nodes + n0 + rows);
	}
};

// A column's x, a row's y and the nodes' values row by row: the corners of cell (a, b)
// are made as they are needed.
struct CN_BCALC::PLAN_NODES
{
	static constexpr bool by_place = true;
	// The values (a sixth of the full nodes' bytes) mostly stay in the cache: fetching
	// ahead costs more than it saves.
	static constexpr bool fetches = false;
	const double *x, *y;
	const float *values;
	size_t columns;
	explicit PLAN_NODES(const TRACE_GRID &grid)
		: x(grid.x.data()), y(grid.y.data()), values(grid.values.data()), columns(static_cast<size_t>(grid.columns))
	{
	}
	template <class F> void Cell(size_t, size_t a, size_t b, F &&f) const
	{
		const float *low = values + b * columns + a, *high = low + columns;
		const TRACE_NODE p0{x[a], y[b], low[0]}, p1{x[a + 1], y[b], low[1]}, p2{x[a + 1], y[b + 1], high[1]},
			p3{x[a], y[b + 1], high[0]};
		f(p0, p1, p2, p3);
	}
	void Fetch(size_t, size_t a, size_t b) const
	{
		__builtin_prefetch(values + b * columns + a);
		__builtin_prefetch(values + (b + 1) * columns + a);
	}
};

void CN_BCALC::Fill_Nodes(const std::vector<int> &across, const std::vector<int> &down, TRACE_GRID &grid)
{
	grid.separable = 0;
	grid.nodes.resize(across.size() * down.size());
	TRACE_NODE *nodes = grid.nodes.data();
	for (size_t a = 0; a < across.size(); ++a)
		for (size_t b = 0; b < down.size(); ++b)
		{
			TRACE_NODE &node = nodes[a * down.size() + b];
			node.x = Node_X(across[a], down[b]);
			node.y = Node_Y(across[a], down[b]);
			Clip_Segment(&node.x, &node.y);
			node.v = Value(across[a], down[b]);
		}
}

void CN_BCALC::Prepare(TRACE_GRID &grid)
{
	std::vector<int> across = Walk_Nodes(SIZE_X), down = Walk_Nodes(SIZE_Y);
	int own = &grid == &trace_grid;
	if (own && grid_kept && grid.columns == static_cast<int>(across.size()) && grid.rows == static_cast<int>(down.size()) &&
		Nodes_Unchanged(across, down))
		return;
	if (own)
		grid_kept = cells_kept = 0;
	grid.columns = static_cast<int>(across.size());
	grid.rows = static_cast<int>(down.size());
	Fill_Nodes(across, down, grid);
	double x_min = 1.0e30, y_min = 1.0e30, x_max = -1.0e30, y_max = -1.0e30;
	// The extents come from the first corner of every cell.
	if (grid.separable)
	{
		// Each column's x (row's y) once: the same bounds as taking it at every cell.
		if (grid.columns > 1 && grid.rows > 1)
		{
			for (int a = 0; a + 1 < grid.columns; ++a)
			{
				x_min = std::min(x_min, grid.x[a]);
				x_max = std::max(x_max, grid.x[a]);
			}
			for (int b = 0; b + 1 < grid.rows; ++b)
			{
				y_min = std::min(y_min, grid.y[b]);
				y_max = std::max(y_max, grid.y[b]);
			}
		}
	}
	else
		for (int a = 0; a + 1 < grid.columns; ++a)
		{
			const TRACE_NODE *column = grid.nodes.data() + static_cast<size_t>(a) * grid.rows;
			for (int b = 0; b + 1 < grid.rows; ++b)
			{
				const TRACE_NODE &node = column[b];
				x_min = std::min(x_min, node.x);
				x_max = std::max(x_max, node.x);
				y_min = std::min(y_min, node.y);
				y_max = std::max(y_max, node.y);
			}
		}
	grid.x_scale = x_max - x_min;
	grid.y_scale = y_max - y_min;
	if (own)
		grid_kept = 1;
}

// Inline: four to a cell, each on corners that may just have been made.
inline __attribute__((always_inline)) void CN_BCALC::Triangle(double level, const TRACE_NODE &a,
	const TRACE_NODE &b, const TRACE_NODE &c)
{
	double va = a.v, vb = b.v, vc = c.v;
	if ((va > level && vb > level && vc > level) || (va < level && vb < level && vc < level) ||
		(va == level && vb == level && vc == level))
		return;
	if (Out_Of_Data(va) || Out_Of_Data(vb) || Out_Of_Data(vc))
		return;
	double x1, y1, x2, y2;
	if (va == level && vb == level)
	{
		x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
	}
	else if (vb == level && vc == level)
	{
		x1 = b.x, y1 = b.y, x2 = c.x, y2 = c.y;
	}
	else if (va == level && vc == level)
	{
		x1 = a.x, y1 = a.y, x2 = c.x, y2 = c.y;
	}
	else
	{
		// Crossings on the edges A-B, B-C, C-A; the slots keep the last three found.
		const TRACE_NODE *from[3] = {&a, &b, &c}, *to[3] = {&b, &c, &a};
		double px[3], py[3];
		int first = -1, second = -1, last = -1, found = 0;
		for (int m = 0; m < 3; ++m)
		{
			const TRACE_NODE &p = *from[m], &q = *to[m];
			double d = q.v - p.v;
			if (d == 0.0)
				continue;
			double t = (level - p.v) / d;
			// Only a crossing on the edge is ever used.
			if (t >= 0.0 && t <= 1.0)
			{
				px[m] = p.x + t * (q.x - p.x);
				py[m] = p.y + t * (q.y - p.y);
				first = second;
				second = last;
				last = m;
				++found;
			}
		}
		// Rounding can leave a single crossing: no segment then.
		if (found < 2)
			return;
		// Through a vertex: two crossings coincide, the third gives the other end.
		if (found == 3 && px[last] == px[second] && py[last] == py[second])
			last = first;
		x1 = px[last], y1 = py[last], x2 = px[second], y2 = py[second];
	}
	if (Segment_Visible(&x1, &y1, &x2, &y2))
		join.Add_Segment(x1, y1, x2, y2);
}

int CN_BCALC::Sort_Cells(const TRACE_GRID &grid, const std::vector<double> &levels)
{
	if (grid.separable)
		return Sort_Cells(PLAN_NODES(grid), grid, levels);
	return Sort_Cells(FULL_NODES(grid), grid, levels);
}

template <class NODES>
int CN_BCALC::Sort_Cells(const NODES &nodes, const TRACE_GRID &grid, const std::vector<double> &levels)
{
	const size_t cell_rows = grid.rows > 1 ? static_cast<size_t>(grid.rows - 1) : 0;
	size_t cells = grid.columns > 1 && grid.rows > 1 ? static_cast<size_t>(grid.columns - 1) * cell_rows : 0;
	size_t n = levels.size();
	// Each cell reaches the levels from the first at or above its low value to the last at
	// or below its high one (none when the cell is flat): the first is the same whichever
	// level the search starts from, and neighbouring cells of the walk have near values, so
	// it starts where the last one ended. Cell c (walk order) of column a and row b has
	// its first corner at node n0; the last node of each column starts no cell.
	size_t from = 0;
	auto span = [&](size_t n0, size_t a, size_t b, size_t &to) {
		double low, high;
		nodes.Cell(n0, a, b, [&](const TRACE_NODE &p0, const TRACE_NODE &p1, const TRACE_NODE &p2, const TRACE_NODE &p3) {
			Cn_Cell_Range(p0, p1, p2, p3, Center_Value(p0.v, p1.v, p2.v, p3.v), low, high);
		});
		to = from;
		if (low < high)
		{
			while (from > 0 && levels[from - 1] >= low)
				--from;
			while (from < n && levels[from] < low)
				++from;
			to = from;
			while (to < n && levels[to] <= high)
				++to;
		}
	};
	// Per level, how many more cells start reaching it than stop; which cells reach any
	// (a bit each: the spans are worked out again for those, which costs less than a first
	// build's memory to keep them in).
	std::vector<long long> change(n + 1, 0);
	std::vector<uint64_t> reaches((cells + 63) / 64, 0);
	size_t total = 0;
	for (size_t c = 0, n0 = 0, a = 0, b = 0; c < cells; ++c, ++n0, ++b)
	{
		if (b == cell_rows)
			b = 0, ++n0, ++a;
		size_t to;
		span(n0, a, b, to);
		if (from < to)
		{
			total += to - from;
			++change[from];
			--change[to];
			reaches[c / 64] |= uint64_t(1) << (c % 64);
		}
	}
	if (total > 4 * cells + 1024)
		return 0;
	// The starts of the levels' lists; the cells go in in walk order.
	level_start.assign(n + 1, 0);
	long long reaching = 0;
	for (size_t k = 0; k < n; ++k)
	{
		reaching += change[k];
		level_start[k + 1] = level_start[k] + static_cast<size_t>(reaching);
	}
	// The lists hold each cell's first corner, so that tracing finds its nodes directly.
	if (static_cast<size_t>(grid.columns) * grid.rows > static_cast<size_t>(std::numeric_limits<int>::max()))
		return 0;
	level_cells.resize(total);
	std::vector<size_t> fill(level_start.begin(), level_start.end() - 1);
	for (size_t word = 0; word < reaches.size(); ++word)
		for (uint64_t bits = reaches[word]; bits; bits &= bits - 1)
		{
			size_t c = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
			size_t a = c / cell_rows, b = c % cell_rows, n0 = c + a, to;
			span(n0, a, b, to);
			for (size_t k = from; k < to; ++k)
				level_cells[fill[k]++] = static_cast<int>(n0);
		}
	return 1;
}

void CN_BCALC::Trace_Cell(double level, const TRACE_NODE &p0, const TRACE_NODE &p1, const TRACE_NODE &p2,
	const TRACE_NODE &p3)
{
	TRACE_NODE centre{Center_X(p0.x, p1.x, p2.x, p3.x), Center_Y(p0.y, p1.y, p2.y, p3.y),
		Center_Value(p0.v, p1.v, p2.v, p3.v)};
	Triangle(level, p0, p1, centre);
	Triangle(level, p1, p2, centre);
	Triangle(level, p2, p3, centre);
	Triangle(level, p3, p0, centre);
}

template <class NODES>
void CN_BCALC::Trace_Cells(const NODES &nodes, const TRACE_GRID &grid, double level, const int *cells, size_t count)
{
	const size_t rows = static_cast<size_t>(grid.rows);
	auto trace = [&](const TRACE_NODE &p0, const TRACE_NODE &p1, const TRACE_NODE &p2, const TRACE_NODE &p3) {
		Trace_Cell(level, p0, p1, p2, p3);
	};
	if (cells)
	{
		// The list goes up the walk: a cell's column is found by counting on from the last
		// (for the cell traced and for the one fetched).
		struct PLACE
		{
			size_t a = 0, column_start = 0;
			void Find(size_t n0, size_t rows)
			{
				if (!NODES::by_place)
					return;
				if (n0 < column_start)
					a = column_start = 0;
				while (n0 >= column_start + rows)
					++a, column_start += rows;
			}
		} here, ahead;
		for (size_t k = 0; k < count; ++k)
		{
			// A level's listed cells lie apart in memory: the corners of the one a few steps
			// ahead are fetched while this one is traced.
			if (NODES::fetches && k + CN_TRACE_AHEAD < count)
			{
				size_t n0 = static_cast<size_t>(cells[k + CN_TRACE_AHEAD]);
				ahead.Find(n0, rows);
				nodes.Fetch(n0, ahead.a, n0 - ahead.column_start);
			}
			size_t n0 = static_cast<size_t>(cells[k]);
			here.Find(n0, rows);
			nodes.Cell(n0, here.a, n0 - here.column_start, trace);
		}
	}
	else if (grid.columns > 1 && grid.rows > 1)
		for (size_t a = 0; a + 1 < static_cast<size_t>(grid.columns); ++a)
			for (size_t b = 0; b + 1 < rows; ++b)
				nodes.Cell(a * rows + b, a, b,
					[&](const TRACE_NODE &p0, const TRACE_NODE &p1, const TRACE_NODE &p2, const TRACE_NODE &p3) {
						double low, high;
						Cn_Cell_Range(p0, p1, p2, p3, Center_Value(p0.v, p1.v, p2.v, p3.v), low, high);
						// Every triangle of a cell wholly above or below the level, or flat on
						// it, is skipped.
						if (level < low || level > high || low == high)
							return;
						Trace_Cell(level, p0, p1, p2, p3);
					});
}

POLYLINE_GROUP *CN_BCALC::Trace(const TRACE_GRID &grid, double level, const int *cells, size_t count)
{
	if (level == 0.0 && skip_zero_level)
		return nullptr;
	join.Begin(grid.x_scale, grid.y_scale, !plain_join);
	if (grid.separable)
		Trace_Cells(PLAN_NODES(grid), grid, level, cells, count);
	else
		Trace_Cells(FULL_NODES(grid), grid, level, cells, count);

	int colour = Contour_Color();
	POLYLINE_GROUP *group = new POLYLINE_GROUP(colour, 1, level);
	group->flags |= CONTOUR_TRACED;
	// A large grid's lines are cut from slabs; a small one's few points would leave most of
	// a slab unused.
	CN_POINT_SLAB **slab = static_cast<size_t>(grid.columns) * grid.rows >= CN_SLAB_NODES ? &point_slab : nullptr;
	const int axis_x = Cn_View_Axis(View_Point_X(owner, 1.0, 2.0, 3.0));
	const int axis_y = Cn_View_Axis(View_Point_Y(owner, 1.0, 2.0, 3.0));
	const int axis_z = Cn_View_Axis(View_Point_Z(owner, 1.0, 2.0, 3.0));
	for (const CONTOUR_CHAIN *chain = join.First(); chain; chain = chain->next)
	{
		const POINT_CHAIN &points = chain->points;
		CN_TRACED_LINE *line = new CN_TRACED_LINE(colour, static_cast<int>(points.size()), slab);
		line->flags |= CONTOUR_TRACED;
		double last_x = 0.0, last_y = 0.0;
		for (size_t k = 0; k < points.size(); ++k)
		{
			const PLANE_POINT &p = points[k];
			double x = Cn_View_Coordinate(axis_x, p.x, p.y, plane_value, View_Point_X, owner);
			double y = Cn_View_Coordinate(axis_y, p.x, p.y, plane_value, View_Point_Y, owner);
			if (k && join.Same_Point(x, y, last_x, last_y))
				continue;
			line->Add_Point(x, y, Cn_View_Coordinate(axis_z, p.x, p.y, plane_value, View_Point_Z, owner));
			last_x = x;
			last_y = y;
		}
		if (line->Count())
			group->Add(line);
		else
			delete line;
	}
	join.Clear();
	if (group->Count())
		return group;
	delete group;
	return nullptr;
}

POLYLINE_GROUP *CN_BCALC::Trace_Level(double level)
{
	if (level == 0.0 && skip_zero_level)
		return nullptr;
	Prepare(trace_grid);
	return Trace(trace_grid, level);
}

void CN_BCALC::Create_Objects()
{
	if (objects)
		objects->Clear();
	Status_Line("Calculating, wait, please...");
	CN_SETTINGS *settings = Settings();
	int type = settings->Level_Type();
	// The levels in walk order, each with whether it is a custom one.
	std::vector<std::pair<double, int>> walk;
	if (type == LEVELS_REGULAR || type == LEVELS_BOTH)
		for (const double *level = settings->First_Level(); level; level = settings->Next_Level())
			walk.emplace_back(*level, 0);
	// The regular walk ends by itself at the limit; the custom levels keep their own.
	size_t regular = walk.size();
	if (type == LEVELS_CUSTOM || type == LEVELS_BOTH)
		for (const double *level = settings->First_Custom(); level && walk.size() - regular < CN_MOST_LEVELS;
			 level = settings->Next_Custom())
			walk.emplace_back(*level, 1);
	if (!walk.empty())
		Prepare(trace_grid);
	std::vector<double> sorted;
	for (const auto &level : walk)
		if (!std::isnan(level.first))
			sorted.push_back(level.first);
	std::sort(sorted.begin(), sorted.end());
	sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
	// The cells by level of the last build serve again while its grid and levels stand.
	if (!cells_kept || sorted != kept_levels)
	{
		kept_by_level = !sorted.empty() && Sort_Cells(trace_grid, sorted);
		kept_levels = sorted;
		cells_kept = grid_kept;
	}
	int by_level = kept_by_level;

	for (const auto &[value, custom] : walk)
	{
		Status_Line(Gv_Format("%g level contour created...", value).c_str());
		POLYLINE_GROUP *group = nullptr;
		auto found = std::lower_bound(sorted.begin(), sorted.end(), value);
		if (by_level && found != sorted.end() && *found == value)
		{
			size_t k = static_cast<size_t>(found - sorted.begin());
			group = Trace(trace_grid, value, level_cells.data() + level_start[k], level_start[k + 1] - level_start[k]);
		}
		else
			group = Trace(trace_grid, value);
		if (!group)
			continue;
		if (custom)
			group->flags |= CONTOUR_CUSTOM;
		else
			group->flags &= ~CONTOUR_CUSTOM;
		if (objects)
			objects->Add(group);
		else
			delete group;
	}
	Status_Line("Creating labels, wait, please...");
	Create_Labels();
	Status_Line("Done!");
}

double CN_BCALC::Value_At_Point(double x, double y)
{
	std::vector<int> across = Walk_Nodes(SIZE_X), down = Walk_Nodes(SIZE_Y);
	for (size_t a = 0; a + 1 < across.size(); ++a)
		for (size_t b = 0; b + 1 < down.size(); ++b)
		{
			int i = across[a], i2 = across[a + 1], j = down[b], j2 = down[b + 1];
			double x0 = Node_X(i, j), x1 = Node_X(i2, j);
			double y0 = Node_Y(i, j), y3 = Node_Y(i, j2);
			if (x < std::min(x0, x1) || x > std::max(x0, x1) || y < std::min(y0, y3) || y > std::max(y0, y3))
				continue;
			double cx[4] = {x0, x1, Node_X(i2, j2), Node_X(i, j2)};
			double cy[4] = {y0, Node_Y(i2, j), Node_Y(i2, j2), y3};
			double cv[4] = {Value(i, j), Value(i2, j), Value(i2, j2), Value(i, j2)};
			double xc = Center_X(cx[0], cx[1], cx[2], cx[3]);
			double yc = Center_Y(cy[0], cy[1], cy[2], cy[3]);
			double vc = Center_Value(cv[0], cv[1], cv[2], cv[3]);
			int k = 0;
			for (; k < 4; ++k)
			{
				PLANE_POINT triangle[3] = {{cx[k], cy[k]}, {cx[(k + 1) % 4], cy[(k + 1) % 4]}, {xc, yc}};
				POLYGON_REGION region;
				region.Set_Points(triangle, 3);
				if (region.Inside(x, y))
					break;
			}
			if (k == 4)
				k = 3;
			int m = (k + 1) % 4;
			double va = cv[k], vb = cv[m];
			if (Out_Of_Data(va) || Out_Of_Data(vb) || Out_Of_Data(vc))
				throw GV_EXCEPTION(5, MODULE_NAME, __LINE__,
					Gv_Format("xc:%g %g %g yc:%g %g %g  zc:%g %g %g", cx[k], cx[m], xc, cy[k], cy[m], yc, va, vb, vc)
						.c_str());
			double e1x = cx[k] - xc, e1y = cy[k] - yc, e2x = cx[m] - xc, e2y = cy[m] - yc;
			double px = x - xc, py = y - yc;
			double s11 = e1x * e1x + e1y * e1y, s12 = e1x * e2x + e1y * e2y, s22 = e2x * e2x + e2y * e2y;
			double p1 = px * e1x + py * e1y, p2 = px * e2x + py * e2y;
			double det = s11 * s22 - s12 * s12;
			// A triangle without area (cells of no width) has only its centre's value.
			if (det == 0.0)
				return vc;
			double u = (p1 * s22 - p2 * s12) / det;
			double w = (s11 * p2 - p1 * s12) / det;
			return vc + u * (va - vc) + w * (vb - vc);
		}
	throw GV_EXCEPTION(6, MODULE_NAME, __LINE__, Gv_Format("x:%g y:%g", x, y).c_str());
}

void CN_BCALC::Min_Max(double *min, double *max)
{
	double low = 1.0e30, high = -1.0e30;
	for (int i = 0; i < SIZE_X; ++i)
		for (int j = 0; j < SIZE_Y; ++j)
		{
			double v = Value(i, j);
			if (v < low && v > 0.9 * -1.0e30)
				low = v;
			if (v > high && v < 0.9 * 1.0e30)
				high = v;
		}
	*min = low == 1.0e30 ? 0.0 : low;
	*max = high == -1.0e30 ? 0.0 : high;
}

POLYLINE_GROUP *CN_BCALC::Add_Contour_At(double x, double y)
{
	if (!Has_Data())
		return nullptr;
	double v;
	try
	{
		v = Value_At_Point(x, y);
	}
	catch (const GV_EXCEPTION &e)
	{
		e.Report(MODULE_NAME);
		return nullptr;
	}
	CN_SETTINGS *settings = Settings();
	if (settings->Level_Type() == LEVELS_REGULAR)
		settings->Set_Level_Type(LEVELS_BOTH);
	else if (settings->Level_Type() == LEVELS_NONE)
		settings->Set_Level_Type(LEVELS_CUSTOM);
	settings->Add_Custom_Level(v);
	POLYLINE_GROUP *group = Trace_Level(v);
	if (group)
		group->flags |= CONTOUR_CUSTOM | CONTOUR_TRACED;
	return group;
}

POLYLINE_GROUP *CN_BCALC::Nearest_Line(double x, double y, int mode, POLYLINE_OBJECT **line, POINT_3D *nearest)
{
	double px = View_Point_X(owner, x, y, plane_value), py = View_Point_Y(owner, x, y, plane_value);
	POLYLINE_GROUP *best = nullptr;
	POLYLINE_OBJECT *best_line = nullptr;
	POINT_3D best_point;
	double best_distance = -1.0;
	if (objects)
		for (GRAPHIC_OBJECT *object = objects->First(); object; object = objects->Next())
		{
			if (object->id != KIND_POLYLINE_GROUP)
				continue;
			if (mode == CN_PICK_CUSTOM && !(object->flags & CONTOUR_CUSTOM))
				continue;
			if (mode == CN_PICK_REGULAR && (object->flags & CONTOUR_CUSTOM))
				continue;
			POLYLINE_GROUP *group = static_cast<POLYLINE_GROUP *>(object);
			POLYLINE_OBJECT *member = nullptr;
			POINT_3D point;
			double d = group->Nearest(px, py, &member, &point);
			if (d < 0.0)
				continue;
			if (best_distance < 0.0 || d < best_distance)
			{
				best_distance = d;
				best = group;
				best_line = member;
				best_point = point;
			}
		}
	if (line)
		*line = best_line;
	if (nearest && best)
		*nearest = best_point;
	return best;
}

POLYLINE_GROUP *CN_BCALC::Delete_Contour_At(double x, double y)
{
	POLYLINE_GROUP *group = Nearest_Line(x, y, CN_PICK_CUSTOM);
	if (!group || !(group->flags & CONTOUR_CUSTOM))
		return nullptr;
	CN_SETTINGS *settings = Settings();
	const std::vector<double> &levels = settings->Custom_Levels();
	if (!levels.empty())
	{
		double nearest = levels[0];
		for (double level : levels)
			if (std::fabs(level - group->level) < std::fabs(nearest - group->level))
				nearest = level;
		settings->Remove_Custom_Level(&nearest);
	}
	return group;
}
