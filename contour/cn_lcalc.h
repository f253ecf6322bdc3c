// The contour grid of the current view: a plan of one layer, or a section along one row or
// one column, built from one value per model cell. Node (i, j) of the inner nodes sits at
// the centre of a cell; a border node on each side sits on the outer grid line and repeats
// the nearest cell's value. In sections the node rows follow the layer surfaces. The base
// of every contour calculator on model data: it reads its slice from a result file, resets
// its levels from the data, hands its lines to the Labels layer and exports its grid.
#pragma once

#include <cstdio>
#include <vector>

#include "contour/cn_bcalc.h"
#include "core/bulkarr.h"
#include "widgets/mwevents.h"

class DRAWING_LAYER;
class MODEL_DOMAIN;
class SLICE_SOURCE;
class UI_EVENT;
class UI_WINDOW_OBJECT;

// The contour result modules' export of the node grid; the event carries an allocated int
// with the mode (0 every layer with elevations, 1 active cells of the current layer, 2 all
// cells of the current layer), or none for 0.
const EVENT_TYPE CN_EXPORT_GRID = EXPORT;

class CN_LCALC : public CN_BCALC
{
public:
	// owner: the main window. layer: the display layer whose view byte chooses the slice.
	// source: the result file, or null for calculators that fill the grid themselves.
	CN_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, OWNER_LINK *view,
		SLICE_SOURCE *source);
	~CN_LCALC() override;

	int Has_Data() override { return 1; }
	// With a data source: the grid of the layer's view, its slice, and the levels reset
	// from the data when the settings ask for it.
	void Read_Data() override;
	int Save(FILE *file) override;
	// Null file: the data and levels afresh, answer 0. Else the settings (1 read, 0 the
	// defaults), the data, and the levels reset when the file had none.
	int Load(FILE *file) override;
	EVENT_TYPE Event_Filter(const UI_EVENT &event) override;
	double Value(int i, int j) override;
	double Node_X(int i, int j) override;
	double Node_Y(int i, int j) override;
	// Plan view only: the elevation of node (i, j) in layer index k (0 the top layer).
	double Node_Z(int i, int j, int k) override;
	// Over the node values inside -1e29 (low) and 1e28 (high); 0 for a bound never met.
	void Min_Max(double *min, double *max) override;
	// Nice numbers over the data range with 11 ticks; an empty range keeps its ends with
	// the interval 1.0.
	void Reset_Levels() override;
	void Create_Labels() override;
	virtual void Read_Slice(float *cells);
	virtual void Create_Grid();

	// Writes the node grid as text lines (mode as for CN_EXPORT_GRID); answers 0 for an
	// unknown mode or a write that failed. Every layer for mode 0, bottom layer first; the current layer, view
	// and slice are restored afterwards.
	int Export_Grid(FILE *file, int mode);

	int Size_Z() const { return SIZE_Z; }
	MODEL_DOMAIN *Domain() const { return domain; }
	DRAWING_LAYER *Layer() const { return layer; }
	UI_WINDOW_OBJECT *Window() const { return window; }
	SLICE_SOURCE *Source() const { return source; }
	// One value per cell of the slice, row after row from the top; empty until built.
	std::vector<float> &Grid() { return grid; }
	void Set_Spare(int value) { spare = value; }

protected:
	// Whether Read_Data has anything to read: a data source here; calculators that fill
	// the grid from the model say so themselves.
	virtual int Reads_Grid() { return source != nullptr; }
	// The cell of node (i, j) (border nodes take their neighbour's) for the grid's view.
	void Node_Cell(int i, int j, int &layer_index, int &column, int &row) const;
	void Fill_Node_Y();
	// Straight from the node arrays and the cell grid: a derived calculator that answers
	// Value, Node_X or Node_Y itself fills through CN_BCALC::Fill_Nodes instead.
	void Fill_Nodes(const std::vector<int> &across, const std::vector<int> &down, TRACE_GRID &trace) override;
	// The cell values, node places and walk of the last fill are kept and compared.
	int Nodes_Unchanged(const std::vector<int> &across, const std::vector<int> &down) override;
	// Whether the trace grid's values hold every cell of the grid (a plan of every node):
	// they then stand for a copy of the cells.
	int Values_Hold_Grid(const TRACE_GRID &trace, const std::vector<int> &across, const std::vector<int> &down) const;
	// Whether Clip_Segment may move a node now (the nodes then cannot be kept).
	virtual int Clips_Nodes() { return 0; }

	int SIZE_Z = 0;
	UI_WINDOW_OBJECT *window;
	int spare = 0;
	MODEL_DOMAIN *domain;
	DRAWING_LAYER *layer;
	SLICE_SOURCE *source;
	std::vector<float> grid;
	std::vector<double> node_x;
	// Made on first use: per node, column-major, in a section; per node row in the plan,
	// where a node's y does not depend on its column.
	BULK_ARRAY<double> node_y;
	size_t Node_Y_Index(int i, int j) const
	{
		return grid_view == 0 ? static_cast<size_t>(j) : static_cast<size_t>(i) * SIZE_Y + j;
	}
	int grid_view = 0;          // the view the grid was built for
	unsigned node_y_version = 0; // counts the fills of node_y
	// What the last Fill_Nodes read, when it read the arrays and clipped nothing.
	struct FILLED
	{
		int valid = 0;
		unsigned y_version = 0;
		BULK_ARRAY<float> grid; // unless the trace grid's values hold the cells
		std::vector<double> x;
		std::vector<int> across, down;
	} filled;
};
