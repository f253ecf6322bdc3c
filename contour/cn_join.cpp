#include "contour/cn_join.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Above this many chains the index pays for its upkeep.
const int INDEX_FROM = 16;
// Chains kept with their buffers between levels: enough for the lines of a smooth grid's
// level, few enough that a noisy one leaves little memory held.
const int CHAINS_KEPT = 256;

int Within(double v, double a, double b)
{
	return v >= std::min(a, b) && v <= std::max(a, b);
}

} // namespace

void POINT_CHAIN::Grow(size_t front, size_t back)
{
	size_t n = size(), spare = n / 2 + 4;
	size_t size_needed = front + spare + n + back + spare;
	std::unique_ptr<PLANE_POINT[]> grown(new PLANE_POINT[size_needed]);
	std::copy(buffer.get() + first, buffer.get() + last, grown.get() + front + spare);
	buffer.swap(grown);
	capacity = size_needed;
	first = front + spare;
	last = first + n;
}

void POINT_CHAIN::Set(PLANE_POINT a, PLANE_POINT b)
{
	// A kept buffer is used from its middle: the chain grows at both ends.
	first = last = capacity >= 2 ? (capacity - 2) / 2 : 0;
	reversed = 0;
	Room(0, 2);
	buffer[last++] = a;
	buffer[last++] = b;
}

void POINT_CHAIN::Put_After(const POINT_CHAIN &other, int backwards)
{
	size_t n = other.size();
	const PLANE_POINT *from = other.buffer.get() + other.first;
	Room(0, n);
	if (backwards)
		std::reverse_copy(from, from + n, buffer.get() + last);
	else
		std::copy(from, from + n, buffer.get() + last);
	last += n;
}

void POINT_CHAIN::Put_Before(const POINT_CHAIN &other, int backwards)
{
	size_t n = other.size();
	const PLANE_POINT *from = other.buffer.get() + other.first;
	Room(n, 0);
	first -= n;
	if (backwards)
		std::reverse_copy(from, from + n, buffer.get() + first);
	else
		std::copy(from, from + n, buffer.get() + first);
}

void POINT_CHAIN::Join(POINT_CHAIN &other, int reverse_other, int after)
{
	if (other.size() > size())
	{
		// The longer chain's buffer stays: these points join it at the other end.
		std::swap(buffer, other.buffer);
		std::swap(capacity, other.capacity);
		std::swap(first, other.first);
		std::swap(last, other.last);
		std::swap(reversed, other.reversed);
		// Now "other" holds the points that were these, and these are the other's, to be
		// read reversed when asked; the old points go on the far side.
		reversed ^= reverse_other;
		after = !after;
		reverse_other = 0;
	}
	// In stored order, the other chain's points go after the stored points when they go
	// after in order and these are not reversed (or before and reversed), read backwards
	// when exactly one of: they are reversed in order, it is stored reversed, these are.
	int backwards = reverse_other ^ other.reversed ^ reversed;
	if (after != reversed)
		Put_After(other, backwards);
	else
		Put_Before(other, backwards);
}

void POINT_CHAIN::Append(POINT_CHAIN &other, int reversed_)
{
	Join(other, reversed_, 1);
}

void POINT_CHAIN::Prepend(POINT_CHAIN &other, int reversed_)
{
	Join(other, reversed_, 0);
}

void CONTOUR_JOIN::Begin(double x_scale_, double y_scale_, int indexed_)
{
	Clear();
	x_scale = x_scale_;
	y_scale = y_scale_;
	cell_x = 2.5e-7 * x_scale;
	cell_y = 2.5e-7 * y_scale;
	// With an extent of 0 (or none) no two ends ever match: the plain walk is as good.
	indexable = indexed_ && x_scale > 0.0 && y_scale > 0.0 && std::isfinite(x_scale) && std::isfinite(y_scale) &&
				cell_x > 0.0 && cell_y > 0.0;
}

CONTOUR_JOIN::~CONTOUR_JOIN()
{
	Clear();
	while (spare)
	{
		CONTOUR_CHAIN *following = spare->next;
		delete spare;
		spare = following;
	}
}

void CONTOUR_JOIN::Recycle(CONTOUR_CHAIN *c)
{
	if (spares >= CHAINS_KEPT)
	{
		delete c;
		return;
	}
	c->next = spare;
	spare = c;
	++spares;
}

void CONTOUR_JOIN::Clear()
{
	for (CONTOUR_CHAIN *c = head; c;)
	{
		CONTOUR_CHAIN *following = c->next;
		Recycle(c);
		c = following;
	}
	head = tail = nullptr;
	chains = 0;
	next_order = 0;
	Drop_Index();
}

// Most ends compared lie far apart, and most of the rest nearly on each other: twice the
// tolerance and half of it, by products, tell them without the division that decides
// the ends near the tolerance.
int CONTOUR_JOIN::Same_X(double a, double b) const
{
	double d = std::fabs(a - b);
	if (x_scale > 1e-300)
	{
		if (d > 2e-7 * x_scale)
			return 0;
		if (d < 0.5e-7 * x_scale)
			return 1;
	}
	return d / x_scale < 1e-7;
}

int CONTOUR_JOIN::Same_Y(double a, double b) const
{
	double d = std::fabs(a - b);
	if (y_scale > 1e-300)
	{
		if (d > 2e-7 * y_scale)
			return 0;
		if (d < 0.5e-7 * y_scale)
			return 1;
	}
	return d / y_scale < 1e-7;
}

CONTOUR_JOIN::RELATION CONTOUR_JOIN::Relation(const CONTOUR_CHAIN &s, const CONTOUR_CHAIN &c) const
{
	// A segment along a grid line that a straight chain on the same line already covers:
	// two triangles on either side of that line both produce it. A segment joining the two
	// ends of a longer chain closes the line instead, even when those ends share x or y.
	if ((c.start_x == c.end_x && s.start_x == s.end_x && c.start_x == s.start_x &&
			Within(s.start_y, c.start_y, c.end_y) && Within(s.end_y, c.start_y, c.end_y)) ||
		(c.start_y == c.end_y && s.start_y == s.end_y && c.start_y == s.start_y &&
			Within(s.start_x, c.start_x, c.end_x) && Within(s.end_x, c.start_x, c.end_x)))
	{
		int closes = c.points.size() > 2 &&
					 ((Same_Point(s.start_x, s.start_y, c.end_x, c.end_y) &&
						  Same_Point(s.end_x, s.end_y, c.start_x, c.start_y)) ||
						 (Same_Point(s.start_x, s.start_y, c.start_x, c.start_y) &&
							 Same_Point(s.end_x, s.end_y, c.end_x, c.end_y)));
		if (!closes)
			return DUPLICATE;
	}
	if (Same_Point(s.start_x, s.start_y, c.end_x, c.end_y))
		return START_AT_END;
	if (Same_Point(s.end_x, s.end_y, c.end_x, c.end_y))
		return END_AT_END;
	if (Same_Point(s.start_x, s.start_y, c.start_x, c.start_y))
		return START_AT_START;
	if (Same_Point(s.end_x, s.end_y, c.start_x, c.start_y))
		return END_AT_START;
	return NONE;
}

CONTOUR_CHAIN *CONTOUR_JOIN::Chain_Of(const CONTOUR_CHAIN &segment)
{
	CONTOUR_CHAIN *c = spare;
	if (c)
	{
		spare = c->next;
		--spares;
		c->prev = c->next = nullptr;
		c->order = 0;
	}
	else
		c = new CONTOUR_CHAIN;
	c->first_x = c->start_x = segment.first_x;
	c->first_y = c->start_y = segment.first_y;
	c->second_x = c->end_x = segment.second_x;
	c->second_y = c->end_y = segment.second_y;
	c->points.Set(PLANE_POINT{segment.first_x, segment.first_y}, PLANE_POINT{segment.second_x, segment.second_y});
	return c;
}

void CONTOUR_JOIN::Add_Segment(double x1, double y1, double x2, double y2)
{
	if (x1 == x2 && y1 == y2)
		return;
	// A fresh segment is a chain of its two ends; it takes heap room only when it stays.
	CONTOUR_CHAIN segment;
	segment.first_x = segment.start_x = x1;
	segment.first_y = segment.start_y = y1;
	segment.second_x = segment.end_x = x2;
	segment.second_y = segment.end_y = y2;
	if (!head)
	{
		Append(Chain_Of(segment));
		return;
	}
	Merge(&segment, 1);
}

void CONTOUR_JOIN::Merge(CONTOUR_CHAIN *s, int fresh)
{
	for (;;)
	{
		CONTOUR_CHAIN *c = indexed ? Find_Indexed(*s) : Find_Plain(*s);
		if (!c)
		{
			Append(fresh ? Chain_Of(*s) : s);
			return;
		}
		RELATION relation = Relation(*s, *c);
		if (relation == DUPLICATE)
		{
			if (!fresh)
				Recycle(s);
			return;
		}
		if (indexed)
			Unindex(c);
		POINT_CHAIN &to = c->points;
		POINT_CHAIN &from = s->points;
		switch (relation)
		{
		case START_AT_END:
			c->end_x = s->end_x;
			c->end_y = s->end_y;
			if (fresh)
				to.Push_Back(PLANE_POINT{s->end_x, s->end_y});
			else
				to.Append(from, 0);
			break;
		case END_AT_END:
			c->end_x = s->start_x;
			c->end_y = s->start_y;
			if (fresh)
				to.Push_Back(PLANE_POINT{s->start_x, s->start_y});
			else
				to.Append(from, 1);
			break;
		case START_AT_START:
			c->start_x = s->end_x;
			c->start_y = s->end_y;
			if (fresh)
				to.Push_Front(PLANE_POINT{s->end_x, s->end_y});
			else
				to.Prepend(from, 1);
			break;
		default: // END_AT_START
			c->start_x = s->start_x;
			c->start_y = s->start_y;
			if (fresh)
				to.Push_Front(PLANE_POINT{s->start_x, s->start_y});
			else
				to.Prepend(from, 0);
			break;
		}
		if (indexed)
			Index(c);
		if (!fresh)
			Recycle(s);
		if (c == head && c == tail)
			return;
		// The grown chain (the second one when it heads the list) is merged again.
		CONTOUR_CHAIN *again = c == head ? head->next : c;
		if (indexed)
			Unindex(again);
		Unlink(again);
		s = again;
		fresh = 0;
	}
}

CONTOUR_CHAIN *CONTOUR_JOIN::Find_Plain(const CONTOUR_CHAIN &s) const
{
	if (!(x_scale > 1e-300))
	{
		for (CONTOUR_CHAIN *c = head; c; c = c->next)
			if (Relation(s, *c) != NONE)
				return c;
		return nullptr;
	}
	// Most chains end far from the segment on the x axis: only a chain with an end near
	// one of the segment's in x, or lying along a grid line as the segment does, can meet it.
	const double near = 2e-7 * x_scale;
	const int along_x_line = s.start_x == s.end_x, along_y_line = s.start_y == s.end_y;
	for (CONTOUR_CHAIN *c = head; c; c = c->next)
	{
		int candidate = std::fabs(s.start_x - c->end_x) <= near || std::fabs(s.end_x - c->end_x) <= near ||
						std::fabs(s.start_x - c->start_x) <= near || std::fabs(s.end_x - c->start_x) <= near ||
						(along_x_line && c->start_x == c->end_x) || (along_y_line && c->start_y == c->end_y);
		if (candidate && Relation(s, *c) != NONE)
			return c;
	}
	return nullptr;
}

void CONTOUR_JOIN::Consider(CONTOUR_CHAIN *c, const CONTOUR_CHAIN &s, CONTOUR_CHAIN *&best) const
{
	if ((!best || c->order < best->order) && Relation(s, *c) != NONE)
		best = c;
}

CONTOUR_CHAIN *CONTOUR_JOIN::Find_Indexed(const CONTOUR_CHAIN &s)
{
	CONTOUR_CHAIN *best = nullptr;
	const double px[2] = {s.start_x, s.end_x};
	const double py[2] = {s.start_y, s.end_y};
	for (int e = 0; e < 2; ++e)
	{
		int64_t kx, ky;
		if (!Key_Of(px[e], py[e], kx, ky))
		{
			if (std::isfinite(px[e]) && std::isfinite(py[e]))
			{
				// Too far out for the index's cells: the plain walk finds the same chain.
				Drop_Index();
				indexable = 0;
				return Find_Plain(s);
			}
			continue; // such an end matches nothing
		}
		// A matching end lies within 0.4 of a cell: in this cell or the neighbour on the
		// side of the nearer border.
		int sx = px[e] / cell_x - static_cast<double>(kx) < 0.5 ? -1 : 1;
		int sy = py[e] / cell_y - static_cast<double>(ky) < 0.5 ? -1 : 1;
		for (int dx = 0; dx <= 1; ++dx)
			for (int dy = 0; dy <= 1; ++dy)
			{
				auto found = ends.find(Hash(kx + dx * sx, ky + dy * sy));
				if (found != ends.end())
					for (const END_ENTRY &entry : found->second)
						Consider(entry.chain, s, best);
			}
	}
	if (s.start_x == s.end_x)
	{
		auto found = along_x.find(Bits(s.start_x));
		if (found != along_x.end())
			for (CONTOUR_CHAIN *c : found->second)
				Consider(c, s, best);
	}
	if (s.start_y == s.end_y)
	{
		auto found = along_y.find(Bits(s.start_y));
		if (found != along_y.end())
			for (CONTOUR_CHAIN *c : found->second)
				Consider(c, s, best);
	}
	return best;
}

void CONTOUR_JOIN::Append(CONTOUR_CHAIN *c)
{
	c->order = next_order++;
	c->next = nullptr;
	c->prev = tail;
	if (tail)
		tail->next = c;
	else
		head = c;
	tail = c;
	++chains;
	if (indexed)
		Index(c);
	else if (indexable && chains > INDEX_FROM)
		Build_Index();
}

void CONTOUR_JOIN::Unlink(CONTOUR_CHAIN *c)
{
	if (c->prev)
		c->prev->next = c->next;
	else
		head = c->next;
	if (c->next)
		c->next->prev = c->prev;
	else
		tail = c->prev;
	c->prev = c->next = nullptr;
	--chains;
}

void CONTOUR_JOIN::Build_Index()
{
	indexed = 1;
	for (CONTOUR_CHAIN *c = head; c && indexed; c = c->next)
		Index(c);
}

void CONTOUR_JOIN::Drop_Index()
{
	indexed = 0;
	ends.clear();
	along_x.clear();
	along_y.clear();
}

int CONTOUR_JOIN::Key_Of(double x, double y, int64_t &kx, int64_t &ky) const
{
	// Two ends that match lie at most 0.4 of a cell apart, so in the same or adjacent cells.
	const double limit = 4.0e15;
	double qx = std::floor(x / cell_x), qy = std::floor(y / cell_y);
	if (!(std::fabs(qx) < limit) || !(std::fabs(qy) < limit))
		return 0;
	kx = static_cast<int64_t>(qx);
	ky = static_cast<int64_t>(qy);
	return 1;
}

uint64_t CONTOUR_JOIN::Hash(int64_t kx, int64_t ky)
{
	return static_cast<uint64_t>(kx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(ky) * 0xC2B2AE3D27D4EB4Full;
}

uint64_t CONTOUR_JOIN::Bits(double v)
{
	if (v == 0.0)
		v = 0.0; // -0 and +0 are one coordinate
	uint64_t bits;
	std::memcpy(&bits, &v, sizeof bits);
	return bits;
}

void CONTOUR_JOIN::Add_End(CONTOUR_CHAIN *c, int at_end)
{
	double x = at_end ? c->end_x : c->start_x, y = at_end ? c->end_y : c->start_y;
	int64_t kx, ky;
	if (!Key_Of(x, y, kx, ky))
	{
		if (std::isfinite(x) && std::isfinite(y))
		{
			Drop_Index();
			indexable = 0;
		}
		return;
	}
	ends[Hash(kx, ky)].push_back(END_ENTRY{c, at_end});
}

void CONTOUR_JOIN::Remove_End(CONTOUR_CHAIN *c, int at_end)
{
	double x = at_end ? c->end_x : c->start_x, y = at_end ? c->end_y : c->start_y;
	int64_t kx, ky;
	if (!Key_Of(x, y, kx, ky))
		return;
	auto found = ends.find(Hash(kx, ky));
	if (found == ends.end())
		return;
	std::vector<END_ENTRY> &list = found->second;
	for (size_t i = 0; i < list.size(); ++i)
		if (list[i].chain == c && list[i].at_end == at_end)
		{
			list[i] = list.back();
			list.pop_back();
			break;
		}
	if (list.empty())
		ends.erase(found);
}

void CONTOUR_JOIN::Index(CONTOUR_CHAIN *c)
{
	Add_End(c, 0);
	if (!indexed)
		return;
	Add_End(c, 1);
	if (!indexed)
		return;
	if (c->start_x == c->end_x)
		along_x[Bits(c->start_x)].push_back(c);
	if (c->start_y == c->end_y)
		along_y[Bits(c->start_y)].push_back(c);
}

void CONTOUR_JOIN::Unindex(CONTOUR_CHAIN *c)
{
	Remove_End(c, 0);
	Remove_End(c, 1);
	auto drop = [c](std::unordered_map<uint64_t, std::vector<CONTOUR_CHAIN *>> &map, double v) {
		auto found = map.find(Bits(v));
		if (found == map.end())
			return;
		std::vector<CONTOUR_CHAIN *> &list = found->second;
		list.erase(std::remove(list.begin(), list.end(), c), list.end());
		if (list.empty())
			map.erase(found);
	};
	if (c->start_x == c->end_x)
		drop(along_x, c->start_x);
	if (c->start_y == c->end_y)
		drop(along_y, c->start_y);
}
