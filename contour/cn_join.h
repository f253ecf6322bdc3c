// Joining the segments of one traced level into chains. Each segment either extends a
// chain at an end it meets (the ends match within 1e-7 of the grid's extent on each axis),
// is dropped as the duplicate of a chain lying along the same grid line, or starts a new
// chain at the end of the list; a chain that grew is merged again with the others. A
// closed line is a chain whose last point repeats its first.
//
// The list is searched for the first chain that the segment meets, in list order. The
// plain search walks the list; the indexed search finds the same chain through the chain
// ends kept in a hash by position, so long lists of open and closed chains (noisy data)
// cost no more than short ones.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/geometry.h"

// The points of a chain in order; it grows at both ends. The points may lie in its buffer
// back to front (reversed), so that a chain joined to another takes the longer one's
// buffer whatever their directions, and only the shorter one's points are copied.
class POINT_CHAIN
{
public:
	size_t size() const { return last - first; }
	// The i-th point in order.
	const PLANE_POINT &operator[](size_t i) const { return reversed ? buffer[last - 1 - i] : buffer[first + i]; }
	void Set(PLANE_POINT a, PLANE_POINT b);
	void Push_Back(PLANE_POINT p)
	{
		if (reversed)
			Put_Front(p);
		else
			Put_Back(p);
	}
	void Push_Front(PLANE_POINT p)
	{
		if (reversed)
			Put_Back(p);
		else
			Put_Front(p);
	}
	// The other chain's points after (or before) these, in their order or reversed; the
	// other chain may give its buffer up for it (it is left empty then).
	void Append(POINT_CHAIN &other, int reversed);
	void Prepend(POINT_CHAIN &other, int reversed);

private:
	void Room(size_t front, size_t back)
	{
		if (first < front || capacity - last < back)
			Grow(front, back);
	}
	void Grow(size_t front, size_t back);
	void Put_Back(PLANE_POINT p)
	{
		Room(0, 1);
		buffer[last++] = p;
	}
	void Put_Front(PLANE_POINT p)
	{
		Room(1, 0);
		buffer[--first] = p;
	}
	// The stored points of another chain, first to last as stored (or last to first), after
	// or before these stored ones.
	void Put_After(const POINT_CHAIN &other, int backwards);
	void Put_Before(const POINT_CHAIN &other, int backwards);
	// The points of a chain in order after (or before) these, in order or reversed.
	void Join(POINT_CHAIN &other, int reverse_other, int after);

	std::unique_ptr<PLANE_POINT[]> buffer; // not cleared when made: every place is written first
	size_t capacity = 0, first = 0, last = 0;
	int reversed = 0; // the points lie last to first
};

struct CONTOUR_CHAIN
{
	double first_x, first_y, second_x, second_y; // the segment that made the chain
	POINT_CHAIN points;
	CONTOUR_CHAIN *prev = nullptr;
	CONTOUR_CHAIN *next = nullptr;
	double start_x, start_y; // current first end
	double end_x, end_y;     // current last end
	uint64_t order = 0;      // place in the list: later chains have larger numbers
};

class CONTOUR_JOIN
{
public:
	CONTOUR_JOIN() {}
	~CONTOUR_JOIN();
	CONTOUR_JOIN(const CONTOUR_JOIN &) = delete;
	CONTOUR_JOIN &operator=(const CONTOUR_JOIN &) = delete;

	// Starts a level: the extents of the grid on both axes, and whether the list is searched
	// through the index once it grows long.
	void Begin(double x_scale, double y_scale, int indexed);
	// A segment whose two ends are exactly equal is ignored.
	void Add_Segment(double x1, double y1, double x2, double y2);
	// The chains in list order; valid until Clear or the next Begin.
	CONTOUR_CHAIN *First() const { return head; }
	// Drops every chain (a few are kept, with their buffers, for the next level).
	void Clear();
	// Whether two points count as one (the tolerance of the join).
	int Same_Point(double x1, double y1, double x2, double y2) const
	{
		return Same_X(x1, x2) && Same_Y(y1, y2);
	}

private:
	enum RELATION
	{
		NONE,
		DUPLICATE,
		START_AT_END,   // the segment's start meets the chain's end
		END_AT_END,     // its end meets the chain's end
		START_AT_START, // its start meets the chain's start
		END_AT_START    // its end meets the chain's start
	};
	struct END_ENTRY
	{
		CONTOUR_CHAIN *chain;
		int at_end;
	};

	int Same_X(double a, double b) const;
	int Same_Y(double a, double b) const;
	RELATION Relation(const CONTOUR_CHAIN &s, const CONTOUR_CHAIN &c) const;
	// A chain of the fresh segment's two points.
	CONTOUR_CHAIN *Chain_Of(const CONTOUR_CHAIN &segment);
	// A chain no longer in use: kept for Chain_Of while few are kept, else freed.
	void Recycle(CONTOUR_CHAIN *c);
	void Merge(CONTOUR_CHAIN *s, int fresh);
	// The first chain of the list that the chain meets, or null.
	CONTOUR_CHAIN *Find_Plain(const CONTOUR_CHAIN &s) const;
	CONTOUR_CHAIN *Find_Indexed(const CONTOUR_CHAIN &s);

	void Append(CONTOUR_CHAIN *c);
	void Unlink(CONTOUR_CHAIN *c);

	// The index: chain ends by position, and chains whose ends share x (or y) exactly.
	void Build_Index();
	void Drop_Index();
	void Index(CONTOUR_CHAIN *c);
	void Unindex(CONTOUR_CHAIN *c);
	int Key_Of(double x, double y, int64_t &kx, int64_t &ky) const;
	static uint64_t Hash(int64_t kx, int64_t ky);
	static uint64_t Bits(double v);
	void Add_End(CONTOUR_CHAIN *c, int at_end);
	void Remove_End(CONTOUR_CHAIN *c, int at_end);
	void Consider(CONTOUR_CHAIN *c, const CONTOUR_CHAIN &s, CONTOUR_CHAIN *&best) const;

	CONTOUR_CHAIN *head = nullptr;
	CONTOUR_CHAIN *tail = nullptr;
	CONTOUR_CHAIN *spare = nullptr; // chains kept for reuse, linked by next
	int spares = 0;
	int chains = 0;
	uint64_t next_order = 0;
	double x_scale = 0.0, y_scale = 0.0;
	double cell_x = 0.0, cell_y = 0.0; // index cell sizes: 2.5 times the tolerance
	int indexable = 0; // the extents allow matching ends, and indexing is wanted
	int indexed = 0;   // the index is in use for this level
	std::unordered_map<uint64_t, std::vector<END_ENTRY>> ends;
	std::unordered_map<uint64_t, std::vector<CONTOUR_CHAIN *>> along_x; // start x = end x
	std::unordered_map<uint64_t, std::vector<CONTOUR_CHAIN *>> along_y; // start y = end y
};
