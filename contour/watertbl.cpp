/*
 * Works out which ground of the current view is dry or unsaturated, and clips section contours
 * against it. Read_Data must come first: it fills the head slice from which the dry cells and the
 * water levels are taken. Create_Water_Lines finds the levels itself and joins neighbouring
 * section columns into lines and polygons. The point and segment tests then search the dry-cell
 * list and those polygons, so they answer for the view those were last built for.
 */
#include "contour/watertbl.h"

#include <algorithm>
#include <cstdio>

#include "contour/slicesrc.h"
#include "core/gvassert.h"

namespace {

const float NO_HEAD = 1.0e30f; // what a slice that cannot be read holds: no level anywhere
const int LEVEL_ENTRIES = 500; // the most columns or rows a model has

int Within(double v, double a, double b)
{
	// The bounds may come in either order: in a column section the second vertex of a polygon can
	// have the smaller y.
	return v >= std::min(a, b) && v <= std::max(a, b);
}

} // namespace

WATER_TABLE::WATER_TABLE(MODEL_DOMAIN *domain_, SLICE_SOURCE *heads_)
	: domain(domain_), heads(heads_), entries(LEVEL_ENTRIES)
{
}

int WATER_TABLE::Output_Time() const
{
	return heads ? heads->Current_Time() : 1;
}

void WATER_TABLE::Set_Dimensions(int columns, int rows)
{
	slice_columns = columns;
	slice_rows = rows;
}

int WATER_TABLE::Layer_Type(int layer_number) const
{
	// Layer number 1 is at index 0. Numbers outside the list give type 3, which does not count as
	// confined.
	if (layer_number >= 1 && layer_number <= static_cast<int>(layer_types.size()))
		return layer_types[layer_number - 1];
	return 3;
}

void WATER_TABLE::Read_Data()
{
	slice.clear();
	int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	int view = domain->View_Mode();
	switch (view)
	{
	case 0:
		Set_Dimensions(NC, NR);
		break;
	case 1:
		Set_Dimensions(NC, NL);
		break;
	case 2:
		Set_Dimensions(NR, NL);
		break;
	default:
		std::fputs("Error Show_by() returned value!", stdout);
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	}
	size_t count = static_cast<size_t>(slice_columns) * slice_rows;
	// The filler is a large positive value, so it is neither below WT_DRY_BELOW nor inside a cell:
	// an unread slice yields no dry cells and no water levels.
	slice.assign(count, NO_HEAD);
	// A file of another grid would not fit the slice: no levels then.
	if (!heads || heads->Columns() != NC || heads->Rows() != NR || heads->Layers() < 1)
		return;
	// The buffer must hold what the reader may write and what is copied out below, so the larger
	// layer count is used. With 5 file layers, 3 model layers, 10 columns and 20 rows it has
	// max(200, 5 * 20) = 200 values.
	int layers = std::max(heads->Layers(), NL);
	std::vector<float> buffer(std::max(static_cast<size_t>(NC) * NR, static_cast<size_t>(layers) * std::max(NC, NR)),
		NO_HEAD);
	float *read = nullptr;
	const int output_time = heads->Current_Time();
	// The file counts layers and rows from the opposite end to the domain, so these indexes are
	// mirrored: with NL = 3, domain layer 2 is file layer 0. Columns run the same way in both.
	if (view == 0)
		read = heads->Get_XY(buffer.data(), NL - domain->Current_Layer() - 1, output_time);
	else if (view == 1)
		read = heads->Get_XZ(buffer.data(), NR - domain->Current_Row() - 1, output_time);
	else
		read = heads->Get_YZ(buffer.data(), domain->Current_Column(), output_time);
	if (read)
		std::copy(buffer.begin(), buffer.begin() + static_cast<long>(count), slice.begin());
}

int WATER_TABLE::Cell_Of(int r, int c, unsigned char view, int *layer, int *column, int *row) const
{
	int NR = domain->Rows(), NL = domain->Layers();
	switch (view)
	{
	case 0:
		*layer = domain->Current_Layer(), *column = c, *row = NR - r - 1;
		return 1;
	case 1:
		*layer = NL - r - 1, *column = c, *row = domain->Current_Row();
		return 1;
	case 2:
		*layer = NL - r - 1, *column = domain->Current_Column(), *row = NR - c - 1;
		return 1;
	default:
		return 0;
	}
}

CELL_BOX WATER_TABLE::Box_Of(const WATER_LEVEL_ENTRY &entry) const
{
	return domain->Cell_Box_At(entry.layer, entry.column, entry.row);
}

void WATER_TABLE::Create_Dry_Cell_List(unsigned char view)
{
	dry_cells.Clear();
	// Head indexes the slice by the current dimensions. If Set_Dimensions changed them after the
	// reading, the list stays empty instead of reading out of bounds.
	if (slice.size() != static_cast<size_t>(slice_columns) * slice_rows)
		return;
	// The bounds test lets the neighbour checks below step past the slice edge; a neighbour
	// outside counts as not dry.
	auto dry = [this](int r, int c) {
		return r >= 0 && c >= 0 && r < slice_rows && c < slice_columns && Head(r, c) < WT_DRY_BELOW;
	};
	for (int r = 0; r < slice_rows; ++r)
		for (int c = 0; c < slice_columns; ++c)
		{
			if (!dry(r, c))
				continue;
			int layer, column, row;
			if (!Cell_Of(r, c, view, &layer, &column, &row))
				return;
			DRY_CELL_RECORD *record = new DRY_CELL_RECORD;
			record->box = domain->Cell_Box_At(layer, column, row);
			record->next_column = dry(r, c + 1);
			record->previous_column = dry(r, c - 1);
			record->previous_row = dry(r - 1, c);
			record->next_row = dry(r + 1, c);
			dry_cells.Add(record);
		}
}

void WATER_TABLE::Find_Water_Levels(unsigned char view)
{
	// All entries are reset, including those beyond the current slice, so no level of an earlier
	// view remains.
	for (WATER_LEVEL_ENTRY &entry : entries)
		entry.Reset();
	if ((view != 1 && view != 2) || slice.size() != static_cast<size_t>(slice_columns) * slice_rows)
		return;
	if (static_cast<int>(entries.size()) < slice_columns)
		entries.resize(static_cast<size_t>(slice_columns));
	int NL = domain->Layers();
	for (int c = 0; c < slice_columns; ++c)
	{
		WATER_LEVEL_ENTRY &entry = entries[c];
		int r = 0;
		// Slice row 0 is the top layer, so r counts the dry cells from the top down. Take three
		// cells with bottoms at 20, 10 and 0, each 10 high, the top one dry and the others with
		// head 12. Then r = 1 and the level is first 20, the bottom of the dry cell; the loop
		// below replaces it with 12, as the middle cell holds that head.
		while (r < slice_rows && Head(r, c) < WT_DRY_BELOW)
			++r;
		// Above the first head: the bottom of the lowest cell without one.
		if (r > 0)
		{
			Cell_Of(r - 1, c, view, &entry.layer, &entry.column, &entry.row);
			entry.level = Box_Of(entry).z;
			// Domain layers count from the bottom and layer numbers from the top: with NL = 3,
			// layer 2 is number 1. Once cleared, the flag stays 0 even if a lower cell takes over
			// the entry.
			if (Layer_Type(NL - entry.layer) == 0)
				entry.water_table = 0;
		}
		// The first cell from there down that holds its own head.
		for (int k = r; k < slice_rows; ++k)
		{
			int layer = 0, column = 0, row = 0;
			Cell_Of(k, c, view, &layer, &column, &row);
			CELL_BOX box = domain->Cell_Box_At(layer, column, row);
			double head = Head(k, c);
			// The top is excluded, so a head exactly on a shared face belongs to the upper cell.
			// If no cell holds its own head, the entry keeps the level set above, or stays without
			// one.
			if (box.z <= head && head < box.z + box.dz)
			{
				entry.layer = layer, entry.column = column, entry.row = row;
				entry.level = head;
				if (Layer_Type(NL - layer) == 0)
					entry.water_table = 0;
				break;
			}
		}
	}
}

void WATER_TABLE::Create_Water_Lines(unsigned char view)
{
	Find_Water_Levels(view);
	polygons.Clear();
	lines.Clear();
	// The extremes start reversed so that the first pair replaces both. While no pair is found,
	// Segment_Test finds practically any z below the lowest level and returns 0.
	lowest = 1.0e29;
	highest = -1.0e29;
	if (view == 0 || (view != 1 && view != 2))
		return;
	current_line.Clear();
	int by_row = view == 1;
	// One cell of a usable pair in view terms.
	struct SIDE
	{
		double centre, outer, shared, top, bottom, low, high, depth, level;
	};
	// Describes one cell of a pair; first is 1 for the cell at the lower slice column. The shared
	// edge is the one between the two cells, the outer edge the opposite one.
	auto side = [&](const WATER_LEVEL_ENTRY &e, int first) {
		CELL_BOX b = Box_Of(e);
		SIDE s;
		double start = by_row ? b.x : b.y, size = by_row ? b.dx : b.dy;
		s.centre = start + size / 2;
		s.low = start;
		s.high = start + size;
		// By column the next slice column is the row below, at smaller y.
		int first_is_low = by_row ? first : !first;
		// For the first cell of a pair starting at 100 with size 20, a row section gives outer 100
		// and shared 120, a column section outer 120 and shared 100.
		s.outer = first_is_low ? start : start + size;
		s.shared = first_is_low ? start + size : start;
		s.top = b.z + b.dz;
		s.bottom = b.z;
		s.depth = by_row ? b.y + b.dy / 2 : b.x + b.dx / 2;
		s.level = e.level;
		return s;
	};
	// Model coordinates of a view point (h, z) at a depth.
	auto point = [by_row](double h, double z, double depth) {
		return by_row ? POINT_3D(h, depth, z) : POINT_3D(depth, h, z);
	};
	auto water_point = [&](double h, const SIDE &s) {
		POINT_3D p = point(h, s.level, s.depth);
		return new WATER_POINT(p.x, p.y, p.z, s.low, s.high, s.top, s.bottom);
	};
	auto add_polygon = [&](const POINT_3D (&v)[7]) {
		UNSATURATED_POLYGON *polygon = new UNSATURATED_POLYGON;
		std::copy(v, v + 7, polygon->vertex);
		polygons.Add(polygon);
	};
	auto usable = [](const WATER_LEVEL_ENTRY &e) { return e.layer >= 0 && e.water_table; };

	SIDE last_b{};
	for (int c = 0; c < slice_columns; ++c)
	{
		const WATER_LEVEL_ENTRY &a = entries[c];
		// The last column never opens a pair, so it always reaches the closing branch below and
		// ends a line that runs to the section's edge.
		int a_usable = usable(a) && c != slice_columns - 1;
		if (a_usable && usable(entries[c + 1]))
		{
			SIDE sa = side(a, 1), sb = side(entries[c + 1], 0);
			// A new line starts at the outer edge of its first cell, at that cell's level. Four
			// usable columns of width 10 starting at 0 give points at 0, 5, 15, 25 and 35 here,
			// and 40 when the line is closed.
			if (current_line.Count() == 0)
			{
				current_line.Add(water_point(sa.outer, sa));
				current_line.Add(water_point(sa.centre, sa));
			}
			current_line.Add(water_point(sb.centre, sb));
			lowest = std::min({lowest, sa.level, sb.level});
			highest = std::max({highest, sa.level, sb.level});
			// Vertices 0 and 1 are the two water-level points. Segment_Test takes its horizontal
			// range from them and Segment_Visible uses them as the cutting line, so their order in
			// the ring matters. The last vertex repeats the first to close it.
			add_polygon({point(sa.centre, sa.level, sa.depth), point(sb.centre, sb.level, sb.depth),
				point(sb.centre, sb.top, sb.depth), point(sb.shared, sb.top, sb.depth),
				point(sa.shared, sa.top, sa.depth), point(sa.centre, sa.top, sa.depth),
				point(sa.centre, sa.level, sa.depth)});
			// The count is 3 only after a line's first pair, so the half cell before the first
			// centre is added once. The spare vertices repeat the first point.
			if (current_line.Count() == 3)
			{
				POINT_3D p = point(sa.centre, sa.level, sa.depth);
				add_polygon({p, point(sa.centre, sa.top, sa.depth), point(sa.outer, sa.top, sa.depth),
					point(sa.outer, sa.level, sa.depth), p, p, p});
			}
			last_b = sb;
			continue;
		}
		if (a_usable)
			continue; // the next entry ends the line
		if (current_line.Count() > 1)
		{
			current_line.Add(water_point(last_b.outer, last_b));
			WATER_LINE *line = new WATER_LINE;
			// The finished line gets its own copies, because current_line is emptied and used
			// again for the next one.
			for (WATER_POINT *p = current_line.First(); p; p = current_line.Next())
				line->Add(new WATER_POINT(*p));
			lines.Add(line);
			// The closing half cell gets its polygon unless the entry that ends the line involves
			// a confined layer. An entry without a level still has the flag at 1.
			if (a.water_table)
			{
				POINT_3D p = point(last_b.centre, last_b.level, last_b.depth);
				add_polygon({p, point(last_b.centre, last_b.top, last_b.depth),
					point(last_b.outer, last_b.top, last_b.depth), point(last_b.outer, last_b.level, last_b.depth), p,
					p, p});
			}
			current_line.Clear();
		}
	}
}

int WATER_TABLE::Point_Test(double h, double z, unsigned char view)
{
	for (DRY_CELL_RECORD *d = dry_cells.First(); d; d = dry_cells.Next())
	{
		const CELL_BOX &b = d->box;
		double h0, h1, v0, v1;
		switch (view)
		{
		case 0:
			h0 = b.x, h1 = b.x + b.dx, v0 = b.y, v1 = b.y + b.dy;
			break;
		case 1:
			h0 = b.x, h1 = b.x + b.dx, v0 = b.z, v1 = b.z + b.dz;
			break;
		case 2:
			h0 = b.y, h1 = b.y + b.dy, v0 = b.z, v1 = b.z + b.dz;
			break;
		default:
			return 0;
		}
		if (h >= h0 && h <= h1 && z >= v0 && z <= v1)
			return 1;
	}
	return 0;
}

int WATER_TABLE::Segment_Test(double h, double z, unsigned char view)
{
	if (view == 0)
		return 0;
	if (view != 1 && view != 2)
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	// The polygons start at the water level, so nothing below the lowest level can lie in one.
	if (z < lowest)
		return 0;
	for (UNSATURATED_POLYGON *p = polygons.First(); p; p = polygons.Next())
	{
		const POINT_3D *v = p->vertex;
		double h0 = view == 1 ? v[0].x : v[0].y, h1 = view == 1 ? v[1].x : v[1].y;
		// The vertical range runs from the lower of the two water levels to the second cell's top:
		// levels 12 and 14 under a top of 20 give 12 to 20.
		double z0 = std::min({v[0].z, v[1].z, v[2].z}), z1 = std::max({v[0].z, v[1].z, v[2].z});
		if (Within(h, h0, h1) && z >= z0 && z <= z1)
			return 1;
	}
	return 0;
}

int WATER_TABLE::Segment_Visible(double *h1, double *z1, double *h2, double *z2, unsigned char view)
{
	if (view == 0)
		return 1;
	if (view != 1 && view != 2)
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	int out1 = Point_Test(*h1, *z1, view) || Segment_Test(*h1, *z1, view);
	int out2 = Point_Test(*h2, *z2, view) || Segment_Test(*h2, *z2, view);
	if (out1 && out2)
		return 0;
	if (!out1 && !out2)
		return 1;
	// The end in dry or unsaturated ground selects the polygon whose water level may cut the
	// segment. If none meets it, the segment stays visible at full length.
	double h = out1 ? *h1 : *h2;
	SEGMENT_2D segment{*h1, *z1, *h2, *z2};
	for (UNSATURATED_POLYGON *p = polygons.First(); p; p = polygons.Next())
	{
		const POINT_3D *v = p->vertex;
		double a = view == 1 ? v[0].x : v[0].y, b = view == 1 ? v[1].x : v[1].y;
		if (!Within(h, a, b))
			continue;
		PLANE_POINT meet;
		if (!Segment_Intersection(segment, SEGMENT_2D{a, v[0].z, b, v[1].z}, &meet))
			continue;
		// The higher end moves onto the water level.
		if (*z2 > *z1)
			*h2 = meet.x, *z2 = meet.y;
		else
			*h1 = meet.x, *z1 = meet.y;
		return 1;
	}
	return 1;
}

int WATER_TABLE::Snap_To_Water_Level(double *h, double *z)
{
	// The comparisons are strict, so a point on a cell edge is not moved. The edge and centre
	// points of one cell carry the same level, so it does not matter which of them matches first.
	for (WATER_LINE *line = lines.First(); line; line = lines.Next())
		for (WATER_POINT *p = line->First(); p; p = line->Next())
			if (p->h_low < *h && *h < p->h_high && p->bottom < *z && *z < p->top)
			{
				*z = p->z;
				return 1;
			}
	return 0;
}
