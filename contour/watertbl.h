// The saturated and unsaturated ground of the current view at one output time, from the
// heads: the dry cells of the slice in every view; in a row or column section also the
// water level of each section column, the water-level lines through the section and the
// polygons of unsaturated ground between the water level and the cell tops. The dry-cell
// and water-table layers draw them; the head and concentration contours of sections keep
// to the saturated ground with them.
//
// Points are model coordinates (x, y, z). In a view, the horizontal coordinate h is x by
// layer and by row and y by column; the vertical one is y by layer and z in sections.
#pragma once

#include <vector>

#include "core/cube_def.h"
#include "core/dllist.h"
#include "core/geometry.h"

class SLICE_SOURCE;

// A head below this is a cell without head: dry (or inactive).
const double WT_DRY_BELOW = -1.0e29;

struct DRY_CELL_RECORD
{
	CELL_BOX box;
	int next_column = 0; // the cell of the next slice column is dry too (plan runs)
	int previous_column = 0;
	int previous_row = 0;
	int next_row = 0;
};

struct WATER_LEVEL_ENTRY
{
	int layer = -1, row = -1, column = -1; // the cell holding the level; -1: no level
	double level = 0.0;
	int water_table = 1; // 0 when a confined layer (type 0) is involved

	void Reset() { *this = WATER_LEVEL_ENTRY(); }
};

// A point of a water-level line, with the cell it belongs to: its horizontal range in
// the view, its top and its bottom.
class WATER_POINT : public POINT_3D
{
public:
	WATER_POINT(double x, double y, double z, double h_low_, double h_high_, double top_, double bottom_)
		: POINT_3D(x, y, z), h_low(h_low_), h_high(h_high_), top(top_), bottom(bottom_)
	{
	}
	double h_low, h_high, top, bottom;
};

// A closed ring of seven vertices in the view's plane.
struct UNSATURATED_POLYGON
{
	POINT_3D vertex[7];
};

typedef DLLIST<WATER_POINT> WATER_LINE;

class WATER_TABLE_DATA
{
public:
	WATER_TABLE_DATA() {}
	virtual ~WATER_TABLE_DATA() {}
	WATER_TABLE_DATA(const WATER_TABLE_DATA &) = delete;
	WATER_TABLE_DATA &operator=(const WATER_TABLE_DATA &) = delete;

	virtual void Create_Dry_Cell_List(unsigned char) {}
	virtual void Find_Water_Levels(unsigned char) {}
	virtual void Create_Water_Lines(unsigned char) {}
	virtual int Spare() = 0;

	DLLIST<DRY_CELL_RECORD> &Dry_Cells() { return dry_cells; }
	DLLIST<WATER_LINE> &Lines() { return lines; }
	DLLIST<UNSATURATED_POLYGON> &Polygons() { return polygons; }
	double Lowest_Level() const { return lowest; }
	double Highest_Level() const { return highest; }
	int Slice_Columns() const { return slice_columns; }
	int Slice_Rows() const { return slice_rows; }

protected:
	double lowest = 1.0e29;
	double highest = -1.0e29;
	WATER_LINE current_line;
	DLLIST<WATER_LINE> lines;
	DLLIST<UNSATURATED_POLYGON> polygons;
	DLLIST<DRY_CELL_RECORD> dry_cells;
	int slice_columns = 0;
	int slice_rows = 0;
};

class WATER_TABLE : public WATER_TABLE_DATA
{
public:
	// heads: the head file (not owned), which answers the output time shown.
	WATER_TABLE(MODEL_DOMAIN *domain, SLICE_SOURCE *heads);

	// Reads the head slice of the domain's view at the output time the heads show.
	virtual void Read_Data();
	int Output_Time() const;
	void Set_Dimensions(int columns, int rows);

	void Create_Dry_Cell_List(unsigned char view) override;
	void Find_Water_Levels(unsigned char view) override;
	void Create_Water_Lines(unsigned char view) override;
	int Spare() override { return 0; }

	// The layer types of the run settings by layer number (1 = the top layer; index 0
	// holds layer 1); 0 is confined. A layer without one counts as type 3.
	void Set_Layer_Types(const std::vector<int> &types_by_number) { layer_types = types_by_number; }
	int Layer_Type(int layer_number) const;

	// 1 when the view point lies in a dry cell (bounds included).
	int Point_Test(double h, double z, unsigned char view);
	// 1 when the view point lies in the unsaturated ground of a section.
	int Segment_Test(double h, double z, unsigned char view);
	// 0 drops a segment with both ends in dry or unsaturated ground; one with a single such
	// end is cut at the water level.
	int Segment_Visible(double *h1, double *z1, double *h2, double *z2, unsigned char view);
	// Moves a point lying strictly inside a water-table cell onto its water level.
	int Snap_To_Water_Level(double *h, double *z);

	const WATER_LEVEL_ENTRY &Level_Entry(int column) const { return entries[column]; }
	// The head of slice element (row r, column c).
	float Head(int r, int c) const { return slice[static_cast<size_t>(r) * slice_columns + c]; }

private:
	// The cell of slice element (r, c) for the view; 0 when the view is none of the three.
	int Cell_Of(int r, int c, unsigned char view, int *layer, int *column, int *row) const;
	CELL_BOX Box_Of(const WATER_LEVEL_ENTRY &entry) const;

	MODEL_DOMAIN *domain;
	std::vector<float> slice;
	SLICE_SOURCE *heads;
	std::vector<WATER_LEVEL_ENTRY> entries;
	std::vector<int> layer_types;
};
