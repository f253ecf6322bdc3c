// Inverse-distance estimates from scattered samples (x, y, value): the N samples nearest
// to a point, weighted by the inverse square of their distance. Many samples are first
// spread over a grid of square search sectors, so that an estimate looks only at the rings
// of sectors around its point. Distances are compared squared throughout.
#pragma once

#include <memory>
#include <vector>

inline double Double_Min(double a, double b) { return a <= b ? a : b; }
inline double Double_Max(double a, double b) { return a > b ? a : b; }

// The N nearest candidates of one estimate, ascending by squared distance; a newcomer
// equal to an entry stays behind it.
class NEAREST_LIST
{
public:
	struct ENTRY
	{
		double distance; // squared
		double value;
	};

	explicit NEAREST_LIST(int n = 10) { Set_Size(n); }

	// Capacity n (at least 1); the list is emptied.
	void Set_Size(int n);
	int Size() const { return capacity; }
	int Count() const { return count; }
	void Insert(double distance, double value)
	{
		// Full and not nearer than the last: it would only be dropped again.
		if (count == capacity && !(distance < entries[count - 1].distance))
			return;
		int i = count;
		while (i > 0 && entries[i - 1].distance > distance)
		{
			entries[i] = entries[i - 1];
			--i;
		}
		entries[i] = ENTRY{distance, value};
		if (count < capacity)
			++count;
	}
	void Clear() { count = 0; }
	// The nearest entry, then the following ones; null after the last.
	const ENTRY *First()
	{
		cursor = 0;
		return count ? &entries[0] : nullptr;
	}
	const ENTRY *Next() { return ++cursor < count ? &entries[cursor] : nullptr; }

private:
	int capacity = 0;
	int count = 0;
	int cursor = 0;
	std::unique_ptr<ENTRY[]> entries; // capacity + 1: room for a newcomer to a full list
};

class INVERSE_DISTANCE
{
public:
	// Fewer samples than this are always searched one by one.
	static constexpr int MIN_SECTOR_SAMPLES = 400;
	// Sectors along the shorter side of the region.
	static constexpr int SECTORS_ACROSS = 60;
	// Larger sector tables (very long regions) fall back to searching sample by sample.
	static constexpr long MAX_SECTORS = 1L << 22;

	INVERSE_DISTANCE() {}
	INVERSE_DISTANCE(const INVERSE_DISTANCE &) = delete;
	INVERSE_DISTANCE &operator=(const INVERSE_DISTANCE &) = delete;

	// N of every later estimate (at least 1).
	void Set_Nearest(int n) { nearest.Set_Size(n); }
	int Nearest() const { return nearest.Size(); }
	// Appends a sample and widens the samples' extents. A coordinate or value that is not a
	// finite number is refused (0): it would fit no sector.
	int Add_Point(double x, double y, double value);
	// Deletes the samples not yet spread over sectors; extents and sectors stay.
	void Clear_Points();
	// Spreads the samples over sectors covering them and the region (the model grid's
	// extent), or decides on the search sample by sample: below MIN_SECTOR_SAMPLES samples,
	// samples clustered within 31 per cent of the region's shorter side, or a sector table
	// beyond MAX_SECTORS. Called once, after the last Add_Point.
	void Build_Sectors(double x_min, double x_max, double y_min, double y_max);
	// The estimate at (x, y); with sectors, (x, y) lies in the region given to Build_Sectors.
	// Not a number when there is no sample at all: callers refuse an empty set first.
	double Interpolate(double x, double y);

	// Samples held, spread over sectors or not.
	long Points() const { return static_cast<long>(samples.size() + sector_samples.size()); }
	int Exhaustive() const { return exhaustive; }
	int Sector_Columns() const { return sector_columns; }
	int Sector_Rows() const { return sector_rows; }
	double Sector_Size() const { return sector_size; }
	double X_Min() const { return x_min; }
	double X_Max() const { return x_max; }
	double Y_Min() const { return y_min; }
	double Y_Max() const { return y_max; }

private:
	struct SAMPLE
	{
		double x;
		double y;
		double value;
	};

	void Search_Sectors(double x, double y);
	double Weighted_Mean();

	double x_max = -1.7e308, y_max = -1.7e308;
	double x_min = 1.7e308, y_min = 1.7e308;
	double sector_size = 0.0;
	double origin_x = 0.0, origin_y = 0.0;
	int sector_columns = 0, sector_rows = 0;
	std::vector<double> row_edges;    // sector_rows + 1
	std::vector<double> column_edges; // sector_columns + 1
	std::vector<SAMPLE> samples;      // not yet spread over sectors, in the order added
	// Sector (i, j) (i along x) holds sector_samples[first[k]] .. [first[k + 1] - 1], with
	// k = i * sector_rows + j, in the order the samples were added.
	std::vector<SAMPLE> sector_samples;
	std::vector<int> first;
	std::vector<SAMPLE> pending; // examined, beyond the proven radius so far
	NEAREST_LIST nearest;
	int exhaustive = 1;
};
