/*
 * Builds the node grid for contouring from a slice of the model and answers the values and places
 * of its nodes. Read_Data runs Create_Grid, which fixes the sizes, grid_view and node_x, and then
 * Read_Slice, which fills one float per cell; node_y is filled on first use and emptied with each
 * new grid. Fill_Nodes hands these arrays over in bulk and remembers what it used, so that
 * Nodes_Unchanged can tell later whether another fill would give the same nodes. Export_Grid
 * switches to a plan, rereads the slice for each layer it writes and puts the view back.
 */
#include "contour/cn_lcalc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "contour/cn_serv.h"
#include "contour/slicesrc.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/nice_num.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/trace.h"
#include "graphics/drawlayr.h"
#include "kit/ui_evt.h"
#include "core/gvexcept.h"

namespace {

const char *const MODULE_NAME = "cn_lcalc";
// Marks a cell without data. Min_Max leaves it out of both bounds, and export mode 1 skips it.
const float NO_DATA = 1.0e30f;

int Clamp(int v, int low, int high)
{
	return v < low ? low : (v > high ? high : v);
}

} // namespace

CN_LCALC::CN_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, OWNER_LINK *view,
	SLICE_SOURCE *source_)
	: CN_BCALC(view), window(owner_), domain(domain_), layer(layer_), source(source_)
{
	// During construction the virtual calls inside reach this class's versions, so a derived
	// calculator's Reads_Grid, Create_Grid or Read_Slice is not used yet. With a null source
	// nothing is read here.
	CN_LCALC::Read_Data();
}

CN_LCALC::~CN_LCALC()
{
}

void CN_LCALC::Read_Data()
{
	if (!Reads_Grid() || !Has_Data())
		return;
	// Read_Slice needs the sizes and grid_view set here. An unknown view leaves the grid empty,
	// and the reading ends.
	Create_Grid();
	if (grid.empty())
		return;
	Read_Slice(grid.data());
	if (Settings()->auto_reset)
		Reset_Levels();
}

void CN_LCALC::Create_Grid()
{
	if (!grid.empty())
		CORE_TRACE(Gv_Format("delete [] grid SIZE_X:%i SIZE_Y:%i", SIZE_X, SIZE_Y).c_str(), MODULE_NAME, 4);
	int view = layer ? layer->Layer_View() : 0;
	int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	std::vector<double> lines;
	switch (view)
	{
	case 0:
		// Two nodes more than cells in each direction, for the borders: 10 columns give SIZE_X 12.
		// The cell arrays therefore measure SIZE_X - 2 by SIZE_Y - 2.
		SIZE_X = NC + 2, SIZE_Y = NR + 2, SIZE_Z = NL + 2;
		break;
	case 1:
		SIZE_X = NC + 2, SIZE_Y = NL + 2, SIZE_Z = NR + 2;
		break;
	case 2:
		SIZE_X = NR + 2, SIZE_Y = NL + 2, SIZE_Z = NC + 2;
		break;
	default:
		std::fputs("Error Show_by() returned value!", stderr);
		grid.clear();
		return;
	}
	grid_view = view;
	lines.resize(static_cast<size_t>(SIZE_X - 1));
	if (view == 2)
		domain->Row_Lines(lines.data());
	else
		domain->Column_Lines(lines.data());
	CORE_TRACE(Gv_Format("Create grid SIZE_X:%i SIZE_Y:%i", SIZE_X, SIZE_Y).c_str(), MODULE_NAME, 4);
	grid.assign(static_cast<size_t>(SIZE_X - 2) * (SIZE_Y - 2), 0.0f);
	node_x.assign(static_cast<size_t>(SIZE_X), 0.0);
	// Grid lines at 0, 10 and 30 bound two cells and give the nodes 0, 5, 20 and 30: the outer
	// lines at the ends, the cell centres between them.
	node_x[0] = lines[0];
	for (int k = 1; k <= SIZE_X - 2; ++k)
		node_x[k] = (lines[k] - lines[k - 1]) * 0.5 + lines[k - 1];
	node_x[SIZE_X - 1] = lines[SIZE_X - 2];
	// Along a column the axis runs from the highest row down to row 0.
	if (view == 2)
		std::reverse(node_x.begin(), node_x.end());
	// The old y values belong to the former slice. Emptying the array makes the next Node_Y or
	// Fill_Nodes fill it again.
	node_y.clear();
}

void CN_LCALC::Read_Slice(float *cells)
{
	int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	size_t count = static_cast<size_t>(SIZE_X - 2) * (SIZE_Y - 2);
	std::fill(cells, cells + count, NO_DATA);
	// A file of another grid would not fit the slice: its cells stay without data.
	if (source->Columns() != NC || source->Rows() != NR || source->Layers() < 1)
		return;
	int t = source->Current_Time();
	if (grid_view == 0)
	{
		// A plan fills the cells whole: it is read straight into them, and a read that
		// fails part way leaves them without data.
		if (!source->Get_XY(cells, NL - domain->Current_Layer() - 1, t))
			std::fill(cells, cells + count, NO_DATA);
		return;
	}
	int layers = std::max(source->Layers(), NL);
	// Room for a plan slice or for a section of every layer the file may hold.
	size_t room = std::max(static_cast<size_t>(NC) * NR, static_cast<size_t>(layers) * std::max(NC, NR));
	std::vector<float> buffer(room, NO_DATA);
	float *read = nullptr;
	switch (grid_view)
	{
	case 0:
		read = source->Get_XY(buffer.data(), NL - domain->Current_Layer() - 1, t);
		break;
	case 1:
		// The source counts rows from the other end: with 20 rows, model row 0 is read as row 19.
		// Layers are turned the same way in the plan, columns are not.
		read = source->Get_XZ(buffer.data(), NR - domain->Current_Row() - 1, t);
		break;
	case 2:
		read = source->Get_YZ(buffer.data(), domain->Current_Column(), t);
		break;
	default:
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	}
	// Only the slice's own cells are taken, as the buffer may be larger than the grid. A null
	// answer leaves them at NO_DATA.
	if (read)
		std::copy(buffer.begin(), buffer.begin() + static_cast<long>(count), cells);
}

// Node indices are one ahead of cell indices, and the clamp gives a border node its neighbour's
// value: with two columns, nodes 0, 1, 2 and 3 read cells 0, 0, 1 and 1.
double CN_LCALC::Value(int i, int j)
{
	if (grid.empty())
		return NO_DATA;
	int ci = Clamp(i - 1, 0, SIZE_X - 3), cj = Clamp(j - 1, 0, SIZE_Y - 3);
	return grid[static_cast<size_t>(cj) * (SIZE_X - 2) + ci];
}

double CN_LCALC::Node_X(int i, int)
{
	return i >= 0 && i < static_cast<int>(node_x.size()) ? node_x[i] : 0.0;
}

// Goes by grid_view, not by the layer's present view, so that cells and stored values keep
// matching. Node rows run from the top down while layer and row indices run up: with 3 layers, the
// first cell row of a section is layer index 2.
void CN_LCALC::Node_Cell(int i, int j, int &layer_index, int &column, int &row) const
{
	int ci = Clamp(i - 1, 0, SIZE_X - 3), cj = Clamp(j - 1, 0, SIZE_Y - 3);
	int NR = domain->Rows(), NL = domain->Layers();
	switch (grid_view)
	{
	case 0:
		layer_index = domain->Current_Layer(), column = ci, row = NR - cj - 1;
		break;
	case 1:
		layer_index = NL - cj - 1, column = ci, row = domain->Current_Row();
		break;
	case 2:
		layer_index = NL - cj - 1, column = domain->Current_Column(), row = NR - ci - 1;
		break;
	default:
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	}
}

void CN_LCALC::Fill_Node_Y()
{
	// Every node is written below; in the plan the first column stands for every column.
	const int columns = grid_view == 0 ? std::min(SIZE_X, 1) : SIZE_X;
	node_y.resize(static_cast<size_t>(columns) * SIZE_Y);
	// Tells Nodes_Unchanged that the y values were made anew, without a comparison of them all.
	++node_y_version;
	static const char *const messages[3] = {"By_Layer: _d->Layers()-y_index-1:%i x_index:%i _d->Row():%i",
		"By_row: _d->Layers()-y_index-1:%i x_index:%i _d->Row():%i",
		"By_Column: _d->Layers()-y_index-1:%i x_index:%i _d->Row():%i"};
	for (int i = 0; i < columns; ++i)
		for (int j = 0; j < SIZE_Y; ++j)
		{
			int l, c, r;
			Node_Cell(i, j, l, c, r);
			if (!domain->Cell(l, c, r))
			{
				int cj = Clamp(j - 1, 0, SIZE_Y - 3), ci = Clamp(i - 1, 0, SIZE_X - 3);
				CORE_TRACE(Gv_Format(messages[grid_view], domain->Layers() - cj - 1, ci, domain->Current_Row()).c_str(),
					MODULE_NAME, 4);
				Gv_Assert_Failed("cell", __FILE__, __LINE__);
			}
			CELL_BOX box = domain->Cell_Box_At(l, c, r);
			double low = grid_view == 0 ? box.y : box.z, size = grid_view == 0 ? box.dy : box.dz;
			// The first node row lies on the upper edge, the last on the lower edge and the others
			// at the centre: a cell from 10 to 14 gives 14, 10 or 12.
			double y = j == 0 ? low + size : (j == SIZE_Y - 1 ? low : low + size * 0.5);
			node_y[Node_Y_Index(i, j)] = y;
		}
}

double CN_LCALC::Node_Y(int i, int j)
{
	if (i < 0 || j < 0 || i >= SIZE_X || j >= SIZE_Y)
		return 0.0;
	if (node_y.empty())
		Fill_Node_Y();
	return node_y[Node_Y_Index(i, j)];
}

void CN_LCALC::Fill_Nodes(const std::vector<int> &across, const std::vector<int> &down, TRACE_GRID &trace)
{
	// Withdrawn first, so that the early return and clipped nodes leave nothing for
	// Nodes_Unchanged to compare with.
	filled.valid = 0;
	if (grid.empty() || node_x.size() != static_cast<size_t>(SIZE_X))
	{
		CN_BCALC::Fill_Nodes(across, down, trace);
		return;
	}
	if (node_y.empty())
		Fill_Node_Y();
	int clips = Clips_Nodes();
	// A plan: a column's x and a row's y stand for every node's.
	trace.separable = grid_view == 0 && !clips;
	if (trace.separable)
	{
		trace.x.resize(across.size());
		// The cell column of each node, worked out once instead of again in every row.
		std::vector<size_t> column_at(across.size());
		for (size_t a = 0; a < across.size(); ++a)
		{
			trace.x[a] = node_x[across[a]];
			column_at[a] = static_cast<size_t>(Clamp(across[a] - 1, 0, SIZE_X - 3));
		}
		trace.y.resize(down.size());
		trace.values.resize(across.size() * down.size());
		float *values = trace.values.data();
		for (size_t b = 0; b < down.size(); ++b)
		{
			trace.y[b] = node_y[Node_Y_Index(0, down[b])];
			const float *row = grid.data() + static_cast<size_t>(Clamp(down[b] - 1, 0, SIZE_Y - 3)) * (SIZE_X - 2);
			for (size_t a = 0; a < across.size(); ++a)
				*values++ = row[column_at[a]];
		}
	}
	else
	{
		trace.nodes.resize(across.size() * down.size());
		TRACE_NODE *nodes = trace.nodes.data();
		// The values lie row by row, the nodes column by column: a few columns are filled at
		// a time, so that each row of values is read once for them all.
		const size_t band = 8;
		for (size_t first = 0; first < across.size(); first += band)
		{
			size_t last = std::min(across.size(), first + band);
			for (size_t b = 0; b < down.size(); ++b)
			{
				int j = down[b], cj = Clamp(j - 1, 0, SIZE_Y - 3);
				const auto *row = grid.data() + static_cast<size_t>(cj) * (SIZE_X - 2);
				for (size_t a = first; a < last; ++a)
				{
					int i = across[a], ci = Clamp(i - 1, 0, SIZE_X - 3);
					// Column by column: with 20 rows in `down`, a = 2 and b = 3 is node 43.
					TRACE_NODE &node = nodes[a * down.size() + b];
					node.x = node_x[i];
					node.y = node_y[Node_Y_Index(i, j)];
					Clip_Segment(&node.x, &node.y);
					node.v = row[ci];
				}
			}
		}
	}
	if (clips)
		return;
	// A plan of every node holds every cell: its values tell whether the cells changed.
	if (Values_Hold_Grid(trace, across, down))
		filled.grid.clear();
	else
	{
		filled.grid.resize(grid.size());
		std::memcpy(filled.grid.data(), grid.data(), grid.size() * sizeof grid[0]);
	}
	filled.x = node_x;
	filled.y_version = node_y_version;
	filled.across = across;
	filled.down = down;
	filled.valid = 1;
}

// The walk must visit 0, 1, 2 and so on to the last node both ways. One that skips nodes may miss
// cells, and Fill_Nodes then keeps a copy of the grid.
int CN_LCALC::Values_Hold_Grid(const TRACE_GRID &trace, const std::vector<int> &across,
	const std::vector<int> &down) const
{
	if (!trace.separable || across.size() != static_cast<size_t>(SIZE_X) ||
		down.size() != static_cast<size_t>(SIZE_Y) || SIZE_X < 3 || SIZE_Y < 3)
		return 0;
	for (int k = 0; k < SIZE_X; ++k)
		if (across[k] != k)
			return 0;
	for (int k = 0; k < SIZE_Y; ++k)
		if (down[k] != k)
			return 0;
	return 1;
}

int CN_LCALC::Nodes_Unchanged(const std::vector<int> &across, const std::vector<int> &down)
{
	// Bit for bit: a value that compares equal may still be another (0 and -0).
	auto same = [](const auto &a, const auto &b) {
		return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
	};
	// An empty node_y means that Create_Grid has run since the last fill.
	if (!filled.valid || Clips_Nodes() || node_y.empty() || filled.y_version != node_y_version ||
		!same(filled.across, across) || !same(filled.down, down) || !same(filled.x, node_x))
		return 0;
	if (!Values_Hold_Grid(trace_grid, across, down))
		return same(filled.grid, grid);
	// Cell row r is node row r + 1, from node column 1 on; the border nodes repeat the
	// cells beside them, and so changed only with them.
	const size_t width = static_cast<size_t>(SIZE_X - 2);
	if (grid.size() != width * (SIZE_Y - 2))
		return 0;
	// With 3 columns SIZE_X is 5: cell row 0 is compared with values 6 to 8, cell row 1 with
	// values 11 to 13.
	for (size_t r = 0; r + 2 < static_cast<size_t>(SIZE_Y); ++r)
		if (std::memcmp(grid.data() + r * width, trace_grid.values.data() + (r + 1) * SIZE_X + 1,
				width * sizeof grid[0]) != 0)
			return 0;
	return 1;
}

// A k below 0 gives the top face of the top layer, a k past the last layer the bottom face of the
// lowest one, and the others the middle of the cell. The clamped ck only chooses the cell.
double CN_LCALC::Node_Z(int i, int j, int k)
{
	if (grid_view != 0)
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	int ci = Clamp(i - 1, 0, SIZE_X - 3), cj = Clamp(j - 1, 0, SIZE_Y - 3);
	int ck = Clamp(k, 0, SIZE_Z - 3);
	CELL_BOX box = domain->Cell_Box_At(domain->Layers() - ck - 1, ci, domain->Rows() - cj - 1);
	if (k < 0)
		return box.z + box.dz;
	if (k > SIZE_Z - 3)
		return box.z;
	return box.z + box.dz * 0.5;
}

void CN_LCALC::Min_Max(double *min, double *max)
{
	double low = 1.0e30, high = -1.0e30;
	for (int j = 0; j < SIZE_Y; ++j)
		for (int i = 0; i < SIZE_X; ++i)
		{
			double v = Value(i, j);
			if (v < low && v > -1.0e29)
				low = v;
			if (v > high && v < 1.0e28)
				high = v;
		}
	*min = low == 1.0e30 ? 0.0 : low;
	*max = high == -1.0e30 ? 0.0 : high;
}

void CN_LCALC::Reset_Levels()
{
	double min, max, interval = 1.0;
	Min_Max(&min, &max);
	try
	{
		NICE_NUMBERS nice(min, max, 11);
		min = nice.Nice_Min();
		max = nice.Nice_Max();
		interval = nice.Interval();
	}
	catch (const NICE_NUMBERS_ERROR &e)
	{
		// The failure is reported and goes no further. When the constructor throws, min, max and
		// interval still hold the data range and 1.0, and the settings get those.
		GV_EXCEPTION(e.Number(), e.File(), e.Line(), e.Message()).Report(MODULE_NAME);
	}
	CN_SETTINGS *settings = Settings();
	settings->Set_Min(min);
	settings->Set_Max(max);
	settings->Set_Delta(interval);
}

void CN_LCALC::Create_Labels()
{
	if (CONTOUR_SERVICES *services = Contour_Services())
		services->Create_Labels(window, layer);
}

int CN_LCALC::Save(FILE *file)
{
	CORE_TRACE(nullptr, MODULE_NAME, 4);
	holder->Save(file);
	return 0;
}

int CN_LCALC::Load(FILE *file)
{
	if (!file)
	{
		Read_Data();
		Reset_Levels();
		return 0;
	}
	// The settings come first because Read_Data looks at their auto_reset. When none were read,
	// the levels follow the data even with auto_reset off.
	int read = holder->Load(file);
	Read_Data();
	if (!read)
		Reset_Levels();
	return read;
}

EVENT_TYPE CN_LCALC::Event_Filter(const UI_EVENT &event)
{
	if (event.type != CN_EXPORT_GRID)
		return -2;
	int mode = 0;
	if (event.data)
	{
		int *posted = static_cast<int *>(event.data);
		mode = *posted;
		// The posted int belongs to the receiver, which frees it once the mode is taken out.
		delete posted;
	}
	GV_ASSERT(mode >= 0 && mode <= 2);
	CONTOUR_SERVICES *services = Contour_Services();
	std::string name;
	if (!services || !services->Export_File_Name(window, name))
		return CN_EXPORT_GRID;
	// A full disk must not leave a cut-short file in place of the old one, nor pass unsaid.
	SAFE_FILE out(name);
	if (!out.File())
	{
		services->Warning(window, Gv_With_Reason(Gv_Format("File %s cannot be opened", name.c_str()), out.Refusal()).c_str());
		return CN_EXPORT_GRID;
	}
	// Commit is reached only when Export_Grid wrote every line.
	if (!Export_Grid(out.File(), mode) || !out.Commit())
		services->Warning(window, Gv_With_Reason(Gv_Format("File %s could not be written", name.c_str()), out.Refusal()).c_str());
	return CN_EXPORT_GRID;
}

int CN_LCALC::Export_Grid(FILE *file, int mode)
{
	if (mode < 0 || mode > 2 || !layer)
		return 0;
	// Kept to be put back at the end: Create_Grid chooses the slice by the layer's view, and the
	// export needs plans.
	unsigned char view_mode = domain->View_Mode();
	unsigned char show_by = layer->Show_By(), layer_view = layer->Layer_View();
	int remembered = domain->Current_Layer();
	domain->Set_View_Mode(0);
	layer->Set_Show_By(0);
	layer->Set_Layer_View(0);
	int NL = domain->Layers();
	int written = 1;
	// Every layer of the model, from the bottom layer up to the top one.
	for (int k = NL - 1; k >= 0; --k)
	{
		// k counts from the top and l from the bottom: with 3 layers l runs 0, 1, 2. Modes 1 and 2
		// pass over every layer but the one that was current.
		int l = NL - k - 1;
		if (mode != 0 && l != remembered)
			continue;
		domain->Set_Current_Layer(l);
		Contour_Busy(window, 1);
		// Rebuilds cells and node places for layer l. With auto_reset on this also resets the
		// levels, and the last Read_Data below sets them from the displayed slice again.
		Read_Data();
		Contour_Busy(window, 0);
		// Inner nodes only, since the border nodes merely repeat their cells.
		for (int j = 1; j <= SIZE_Y - 2; ++j)
			for (int i = 1; i <= SIZE_X - 2; ++i)
			{
				double v = Value(i, j);
				// After a failed write the && keeps further ones from being tried. Modes 0 and 2
				// also write cells without data, with their 1e+30 as the value.
				if (mode == 0)
					written = written &&
						Gv_Fprintf(file, "%15.7g %15.7g %15.7g %15.7g\n", node_x[i], Node_Y(i, j), Node_Z(i, j, k), v) >= 0;
				else if (mode == 2 || (v > -1.0e29 && v < 1.0e29))
					written = written && Gv_Fprintf(file, "%15.7g %15.7g %15.7g\n", node_x[i], Node_Y(i, j), v) >= 0;
			}
	}
	// The view is the one the layer showed: its lines and shading stay valid.
	domain->Set_Current_Layer(remembered);
	domain->Set_View_Mode(view_mode);
	layer->Set_Show_By(show_by);
	layer->Set_Layer_View(layer_view);
	Contour_Busy(window, 1);
	Read_Data();
	Contour_Busy(window, 0);
	return written && !std::ferror(file);
}
