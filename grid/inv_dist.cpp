/*
 * Estimates values between scattered samples in three stages: collect, optionally sort into square
 * sectors, then search and average. Add_Point fills samples and the extents, Build_Sectors moves
 * the samples into sector_samples when sectors pay off, and Interpolate picks the matching search
 * before Weighted_Mean reduces the result to one number. Samples added after sectors exist would
 * not be searched, so all of them must come first. Each estimate overwrites the shared nearest and
 * pending lists, so one object cannot serve two estimates at once.
 */
#include "grid/inv_dist.h"

#include "core/gvassert.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Zero, or so small that its upper 32 bits are: a width that cannot be divided into sectors.
bool Upper_Zero(double value)
{
	uint64_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	return (bits >> 32) == 0;
}

// The sector holding a coordinate: floor((v - origin) / size), clamped to the table and
// moved so that edges[i] <= v <= edges[i + 1] holds where it can; a value on a shared edge
// belongs to the lower sector.
int Sector_Of(double v, double origin, double size, const std::vector<double> &edges, int count)
{
	double q = std::floor((v - origin) / size);
	// Clamped while still a double, since converting a value outside int's range is undefined.
	// With origin 0 and size 10, v = 20 gives 2 here and the first loop lowers it to 1, the sector
	// from 10 to 20.
	int i = q <= 0.0 ? 0 : q >= count - 1 ? count - 1 : static_cast<int>(q);
	while (i > 0 && v <= edges[i])
		--i;
	while (i < count - 1 && v > edges[i + 1])
		++i;
	return i;
}

} // namespace

void NEAREST_LIST::Set_Size(int n)
{
	// A capacity of 0 would make Insert read the entry before the first one.
	capacity = n < 1 ? 1 : n;
	entries.reset(new ENTRY[capacity + 1]());
	count = 0;
	cursor = 0;
}

int INVERSE_DISTANCE::Add_Point(double x, double y, double value)
{
	if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(value))
		return 0;
	samples.push_back(SAMPLE{x, y, value});
	// Four separate tests, not else branches: the first sample has to set both the maximum and the
	// minimum.
	if (x > x_max)
		x_max = x;
	if (y > y_max)
		y_max = y;
	if (x < x_min)
		x_min = x;
	if (y < y_min)
		y_min = y;
	return 1;
}

void INVERSE_DISTANCE::Clear_Points()
{
	nearest.Clear();
	samples.clear();
	samples.shrink_to_fit();
}

void INVERSE_DISTANCE::Build_Sectors(double region_x_min, double region_x_max, double region_y_min,
	double region_y_max)
{
	if (!exhaustive || samples.size() < static_cast<size_t>(MIN_SECTOR_SAMPLES))
		return;
	double ox = Double_Min(x_min, region_x_min), oy = Double_Min(y_min, region_y_min);
	double right = Double_Max(x_max, region_x_max), top = Double_Max(y_max, region_y_max);
	double width = right - ox, height = top - oy;
	// Both sides grow even if just one is flat. Width 0 and height 100 become 1 and 101, so size
	// is 1/60 and the table has 61 by 6061 sectors.
	if (Upper_Zero(width) || Upper_Zero(height))
	{
		width += 1.0;
		height += 1.0;
	}
	double size = width <= height ? width / SECTORS_ACROSS : height / SECTORS_ACROSS;
	if (!std::isfinite(size) || !(size > 0.0))
		return;
	// Samples gathered in a patch of the region leave most sectors empty.
	double patch = SECTORS_ACROSS * 0.31 * size;
	// Both extents must be small: with sides of 1000 and 2000 the patch is 310, so samples
	// spanning 300 by 400 still get sectors.
	if (x_max - x_min < patch && y_max - y_min < patch)
		return;
	// Rounding may drop up to half a sector, and the added one makes up for it: 60.4 sector widths
	// give 61 columns, where 60 would leave a strip uncovered.
	double columns = std::floor(width / size + 0.5) + 1.0, rows = std::floor(height / size + 0.5) + 1.0;
	if (!(columns * rows <= static_cast<double>(MAX_SECTORS)))
		return;

	// Nothing was changed before this point, so every early return leaves the sample by sample
	// search intact.
	exhaustive = 0;
	origin_x = ox;
	origin_y = oy;
	sector_size = size;
	sector_columns = static_cast<int>(columns);
	sector_rows = static_cast<int>(rows);
	row_edges.resize(static_cast<size_t>(sector_rows) + 1);
	for (int j = 0; j <= sector_rows; ++j)
		row_edges[j] = oy + j * size;
	column_edges.resize(static_cast<size_t>(sector_columns) + 1);
	for (int i = 0; i <= sector_columns; ++i)
		column_edges[i] = ox + i * size;

	// A stable counting sort keeps each sector's samples in the order they were added.
	size_t sectors = static_cast<size_t>(sector_columns) * sector_rows;
	std::vector<int> home(samples.size());
	first.assign(sectors + 1, 0);
	for (size_t s = 0; s < samples.size(); ++s)
	{
		const SAMPLE &p = samples[s];
		int i = Sector_Of(p.x, ox, size, column_edges, sector_columns);
		int j = Sector_Of(p.y, oy, size, row_edges, sector_rows);
		int break_next_loop = column_edges[i] <= p.x && p.x <= column_edges[i + 1] && row_edges[j] <= p.y &&
			p.y <= row_edges[j + 1];
		GV_ASSERT(break_next_loop == 1);
		home[s] = i * sector_rows + j;
		++first[home[s] + 1];
	}
	// Turns counts into start positions: sectors with 2, 0 and 3 samples give first = 0, 2, 2, 5,
	// and an empty sector has equal start and end.
	for (size_t k = 0; k < sectors; ++k)
		first[k + 1] += first[k];
	// The fill advances these copies, so first keeps the sector starts that the search needs.
	std::vector<int> next(first.begin(), first.end() - 1);
	sector_samples.resize(samples.size());
	for (size_t s = 0; s < samples.size(); ++s)
		sector_samples[next[home[s]]++] = samples[s];
	// The samples now live in sector_samples; keeping the originals would make Points count them
	// twice.
	Clear_Points();
}

double INVERSE_DISTANCE::Interpolate(double x, double y)
{
	nearest.Clear();
	if (Points() == 0 || !std::isfinite(x) || !std::isfinite(y))
		return std::numeric_limits<double>::quiet_NaN();
	if (exhaustive)
		for (const SAMPLE &p : samples)
			nearest.Insert((y - p.y) * (y - p.y) + (x - p.x) * (x - p.x), p.value);
	else
		Search_Sectors(x, y);
	return Weighted_Mean();
}

void INVERSE_DISTANCE::Search_Sectors(double x, double y)
{
	enum
	{
		SEARCHING,
		COINCIDENT,
		ALL_VISITED
	};
	const int ci = Sector_Of(x, origin_x, sector_size, column_edges, sector_columns);
	const int cj = Sector_Of(y, origin_y, sector_size, row_edges, sector_rows);
	int state = SEARCHING;
	double radius = -1.0; // squared; everything within it has been seen
	pending.clear();
	// Each pass widens the window by one sector on every side. Samples within the proven radius
	// enter nearest; the others wait in pending until a later radius reaches them.
	for (int r = 0; state == SEARCHING; ++r)
	{
		const int low_i = ci - r < 0 ? 0 : ci - r, high_i = ci + r >= sector_columns ? sector_columns - 1 : ci + r;
		const int low_j = cj - r < 0 ? 0 : cj - r, high_j = cj + r >= sector_rows ? sector_rows - 1 : cj + r;
		double border[4] = {x - column_edges[low_i], x - column_edges[high_i + 1], y - row_edges[low_j],
			y - row_edges[high_j + 1]};
		for (double &b : border)
			b *= b;
		if (r == 0)
			radius = Double_Min(Double_Min(border[0], border[1]), Double_Min(border[2], border[3]));
		else
		{
			// Nothing lies beyond a border on the edge of the sector table; the others bound
			// what this ring proves.
			bool edge[4] = {low_i == 0, high_i == sector_columns - 1, low_j == 0, high_j == sector_rows - 1};
			if (edge[0] && edge[1] && edge[2] && edge[3])
			{
				radius = 1.7e308;
				state = ALL_VISITED;
			}
			else
			{
				double ring = (r + 1) * sector_size;
				radius = edge[0] || edge[1] || edge[2] || edge[3] ? ring * ring : 1.7e308;
				// With origin 0, size 10 and the point (4, 55), ring 1 ignores the left border.
				// The right one gives 16 squared, the lower and upper 15 squared, so radius is
				// 225.
				for (int k = 0; k < 4; ++k)
					if (!edge[k])
						radius = Double_Min(radius, border[k]);
			}
		}

		size_t kept = 0;
		for (const SAMPLE &p : pending)
		{
			double d = (y - p.y) * (y - p.y) + (x - p.x) * (x - p.x);
			if (d <= radius)
				nearest.Insert(d, p.value);
			else
				pending[kept++] = p;
		}
		pending.resize(kept);

		// The ring: the window less the sectors of the earlier passes.
		for (int i = low_i; i <= high_i; ++i)
		{
			// Columns already covered by the previous window need just their two new end sectors,
			// cj - r and cj + r, hence the step of 2 * r.
			bool inner_column = r > 0 && i - ci <= r - 1 && ci - i <= r - 1;
			int step = inner_column ? 2 * r : 1;
			for (int j = inner_column ? cj - r : low_j; j <= high_j; j += step)
			{
				if (j < low_j)
					continue;
				const int k = i * sector_rows + j;
				for (int s = first[k]; s < first[k + 1]; ++s)
				{
					const SAMPLE &p = sector_samples[s];
					double d = (y - p.y) * (y - p.y) + (x - p.x) * (x - p.x);
					// A sample at the point itself decides the estimate, so the search ends.
					// Samples with equal coordinates share a sector in the order added, so the
					// first added wins, as in the exhaustive search.
					if (d == 0.0)
					{
						nearest.Insert(d, p.value);
						state = COINCIDENT;
						return;
					}
					if (d <= radius)
						nearest.Insert(d, p.value);
					else
						pending.push_back(p);
				}
			}
		}
		// Unseen and pending samples lie no nearer than the proven radius, so a full list is
		// final.
		if (nearest.Count() >= nearest.Size())
			break;
	}
	// Only squared distances above 1.7e308 can still be pending here; they count if the list has
	// room.
	if (state == ALL_VISITED)
		for (const SAMPLE &p : pending)
			nearest.Insert((y - p.y) * (y - p.y) + (x - p.x) * (x - p.x), p.value);
}

double INVERSE_DISTANCE::Weighted_Mean()
{
	const NEAREST_LIST::ENTRY *e = nearest.First();
	if (!e)
		return std::numeric_limits<double>::quiet_NaN();
	// The list is ascending, so checking the first entry is enough to keep the loop from dividing
	// by zero.
	if (e->distance == 0.0)
		return e->value;
	double weights = 0.0, sum = 0.0;
	for (; e; e = nearest.Next())
	{
		// The distance is already squared, so it is the divisor as it stands: values 10 and 20 at
		// squared distances 1 and 4 give 15 / 1.25 = 12.
		sum += e->value / e->distance;
		weights += 1.0 / e->distance;
	}
	return sum / weights;
}
