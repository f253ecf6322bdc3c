/*
 * Paints and outlines the model cells of the slice a layer shows: the plan, a row section or a
 * column section. Positions, Stack_Height, Cell_At and View_Box turn the slice into positions
 * across the view with a stack of cells at each, so the whole-slice drawing is largely shared by
 * the three views. Draw_Outlines draws the borders that Qualifies accepts, Walk_Cells visits cells
 * one by one, and Paint_Runs joins cells of equal key into larger rectangles. Zone and condition
 * layers choose among these by their outlines flag and the view.
 */
#include "graphics/celllayr.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/workstep.h"
#include "graphics/device.h"
#include "graphics/drawprog.h"
#include "graphics/laysetwn.h"
#include "kit/ui_env.h"

#include <algorithm>
#include <cstdio>
#include <vector>

int CELL_LAYER::Cell_Active(const CELL *cell) const
{
	return cell && cell->Active() ? 1 : 0;
}

int CELL_LAYER::Differs(const CELL *, const CELL *second) const
{
	return Cell_Active(second);
}

// Positions run across the view and Stack_Height counts the cells at each. With 5 layers, 20 rows
// and 30 columns the plan has 30 positions of 20 cells, a row section 30 of 5 and a column section
// 20 of 5.
int CELL_LAYER::Positions() const
{
	if (!domain)
		return 0;
	return Show_By() == By_Column ? domain->Rows() : domain->Columns();
}

int CELL_LAYER::Stack_Height() const
{
	if (!domain)
		return 0;
	return Show_By() == By_Layer ? domain->Rows() : domain->Layers();
}

// The counter is a row in the plan and a layer in a section, and moves on at each call, even one
// that answers null. Walks start it at 0 and take null as the end of the stack.
CELL *CELL_LAYER::Cell_At(int &counter, int position) const
{
	int at = counter++;
	if (!domain)
		return nullptr;
	switch (Show_By())
	{
	case By_Row:
		return domain->Cell(at, position, domain->Current_Row());
	case By_Column:
		return domain->Cell(at, domain->Current_Column(), position);
	default:
		return domain->Cell(domain->Current_Layer(), position, at);
	}
}

// Gives the cell's left, lower, right and upper edges in the view's own axes. The domain is used
// unchecked, so callers make sure of it first.
void CELL_LAYER::View_Box(const CELL *cell, double &h1, double &v1, double &h2, double &v2) const
{
	CELL_BOX box = domain->Cell_Box(cell);
	switch (Show_By())
	{
	case By_Row:
		h1 = box.x, v1 = box.z, h2 = box.x + box.dx, v2 = box.z + box.dz;
		break;
	case By_Column:
		h1 = box.y, v1 = box.z, h2 = box.y + box.dy, v2 = box.z + box.dz;
		break;
	default:
		h1 = box.x, v1 = box.y, h2 = box.x + box.dx, v2 = box.y + box.dy;
		break;
	}
}

int Cells_In_View(const CELL_LAYER *layer)
{
	MODEL_DOMAIN *domain = layer ? layer->Model_Domain() : nullptr;
	return domain ? domain->View_Cell_Count() : 0;
}

namespace {

// The cell's rectangle in the layer's view; false when the cell is not in the shown slice.
bool Shown_Rectangle(CELL_LAYER *layer, const CELL *x, double &x1, double &y1, double &x2, double &y2)
{
	MODEL_DOMAIN *d = layer->Model_Domain();
	GV_ASSERT(d != NULL);
	GV_ASSERT(x->Column() >= 0 && x->Column() < d->Columns());
	GV_ASSERT(x->Row() >= 0 && x->Row() < d->Rows());
	GV_ASSERT(x->Layer() >= 0 && x->Layer() < d->Layers());
	switch (layer->Show_By())
	{
	case By_Row:
		if (x->Row() != d->Current_Row())
			return false;
		break;
	case By_Column:
		if (x->Column() != d->Current_Column())
			return false;
		break;
	default:
		if (x->Layer() != d->Current_Layer())
			return false;
		break;
	}
	layer->View_Box(x, x1, y1, x2, y2);
	return true;
}

DEVICE *Painting_Device(CELL_LAYER *layer)
{
	DEVICE *device = layer->Device();
	if (!device)
		std::printf("s is null on layer %s\n", layer->Layer_Name());
	return device;
}

} // namespace

void Paint_Cell(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2, int pattern)
{
	// Cells are painted one by one as many are given a value: the windows stay painted.
	Gv_Work_Step();
	if (!layer || !cell)
		return;
	if (colour1 == 15 && colour2 == 15)
	{
		Clear_Cell(layer, cell);
		return;
	}
	DEVICE *device = Painting_Device(layer);
	double x1, y1, x2, y2;
	if (!device || !Shown_Rectangle(layer, cell, x1, y1, x2, y2))
		return;
	UI_PALETTE fill;
	fill.fillPattern = pattern;
	fill.colorForeground = colour1;
	fill.colorBackground = colour2;
	device->Pattern_Rectangle(x1, y1, x2, y2, &fill, 0, 1, 0);
}

void Clear_Cell(CELL_LAYER *layer, const CELL *cell)
{
	Gv_Work_Step();
	if (!layer || !cell)
		return;
	DEVICE *device = Painting_Device(layer);
	double x1, y1, x2, y2;
	if (!device || !Shown_Rectangle(layer, cell, x1, y1, x2, y2))
		return;
	device->Rectangle(x1, y1, x2, y2, 15, 0, 1, 0);
	device->Rectangle(x1, y1, x2, y2, 0, 1, 0, 0);
}

void Outline_Cell(CELL_LAYER *layer, const CELL *cell)
{
	if (!layer || !cell)
		return;
	DEVICE *device = Painting_Device(layer);
	double x1, y1, x2, y2;
	if (!device || !Shown_Rectangle(layer, cell, x1, y1, x2, y2))
		return;
	MODEL_DOMAIN *d = layer->Model_Domain();
	int c = cell->Column(), r = cell->Row(), k = cell->Layer();
	// The neighbours across the left, right, lower and upper side of the view.
	const CELL *sides[4];
	// Layer 0 is the lowest and row 0 the lower edge of the plan. At column 0 the left neighbour
	// is asked for at column -1, and a null answer counts as the grid's edge.
	switch (layer->Show_By())
	{
	case By_Row:
		sides[0] = d->Cell(k, c - 1, r), sides[1] = d->Cell(k, c + 1, r);
		sides[2] = d->Cell(k - 1, c, r), sides[3] = d->Cell(k + 1, c, r);
		break;
	case By_Column:
		sides[0] = d->Cell(k, c, r - 1), sides[1] = d->Cell(k, c, r + 1);
		sides[2] = d->Cell(k - 1, c, r), sides[3] = d->Cell(k + 1, c, r);
		break;
	default:
		sides[0] = d->Cell(k, c - 1, r), sides[1] = d->Cell(k, c + 1, r);
		sides[2] = d->Cell(k, c, r - 1), sides[3] = d->Cell(k, c, r + 1);
		break;
	}
	// Each line is the border shared with the neighbour of the same index, so the two arrays must
	// keep one order: left, right, lower, upper.
	const double lines[4][4] = {{x1, y1, x1, y2}, {x2, y1, x2, y2}, {x1, y1, x2, y1}, {x1, y2, x2, y2}};
	for (int side = 0; side < 4; ++side)
		if (!sides[side] || layer->Differs(cell, sides[side]))
			device->Line(lines[side][0], lines[side][1], lines[side][2], lines[side][3], 0, 1, 0);
}

void Paint_Cell_Outlined(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2)
{
	Paint_Cell(layer, cell, colour1, colour2, 9);
	Outline_Cell(layer, cell);
}

// ---------------------------------------------------------------- whole slices

int CELL_LAYER::Qualifies(const CELL *a, const CELL *b, int condition_type) const
{
	if (!Differs(a, b))
		return 0;
	// Type -1 accepts each border that Differs found. For type 1 on a condition layer, a border
	// between types 1 and 0 qualifies, one between 0 and 2 does not, and two cells of type 1 never
	// get this far.
	return condition_type == -1 || a->bc.type == condition_type || b->bc.type == condition_type;
}

// Needs at least one position and one cell in each, since the first and last cells are boxed
// without a null check; Draw_Outlines makes sure of both before the call.
void CELL_LAYER::Draw_Frame()
{
	const int positions = Positions(), height = Stack_Height();
	double h1, v1, h2, v2;
	if (Show_By() == By_Layer)
	{
		// The grid's four outer edges.
		int counter = 0;
		View_Box(Cell_At(counter, 0), h1, v1, h2, v2);
		counter = height - 1;
		double top_h1, top_v1, top_h2, top_v2;
		View_Box(Cell_At(counter, positions - 1), top_h1, top_v1, top_h2, top_v2);
		device->Line(h1, v1, top_h2, v1, 0, 1, 0);
		device->Line(h1, top_v2, top_h2, top_v2, 0, 1, 0);
		device->Line(h1, v1, h1, top_v2, 0, 1, 0);
		device->Line(top_h2, v1, top_h2, top_v2, 0, 1, 0);
		return;
	}
	// A section: the bottom of each position's lowest cell and the top of its highest,
	// with steps where neighbours differ, and the two outer sides.
	double previous_bottom = 0, previous_top = 0;
	for (int p = 0; p < positions; ++p)
	{
		int counter = 0;
		double b_h1, bottom, b_h2, b_v2;
		View_Box(Cell_At(counter, p), b_h1, bottom, b_h2, b_v2);
		counter = height - 1;
		double t_h1, t_v1, t_h2, top;
		View_Box(Cell_At(counter, p), t_h1, t_v1, t_h2, top);
		device->Line(b_h1, bottom, b_h2, bottom, 0, 1, 0);
		device->Line(b_h1, top, b_h2, top, 0, 1, 0);
		if (p == 0)
			device->Line(b_h1, bottom, b_h1, top, 0, 1, 0);
		else
		{
			if (previous_bottom != bottom)
				device->Line(b_h1, previous_bottom, b_h1, bottom, 0, 1, 0);
			if (previous_top != top)
				device->Line(b_h1, previous_top, b_h1, top, 0, 1, 0);
		}
		if (p == positions - 1)
			device->Line(b_h2, bottom, b_h2, top, 0, 1, 0);
		previous_bottom = bottom;
		previous_top = top;
	}
}

void CELL_LAYER::Draw_Outlines(int condition_type)
{
	if (!domain || !Painting_Device(this))
		return;
	const int positions = Positions(), height = Stack_Height();
	if (positions <= 0 || height <= 0)
		return;
	Draw_Frame();
	// Borders between neighbouring positions, over the part where their cells overlap.
	for (int p = 0; p + 1 < positions; ++p)
	{
		int ca = 0, cb = 0;
		CELL *a = Cell_At(ca, p), *b = Cell_At(cb, p + 1);
		// Neighbouring stacks can have cells at different heights, so both are climbed as in a
		// merge: the cell that ends lower gives way to the next in its stack. With a from 0 to 10
		// and b from 4 to 12, the shared border runs from 4 to 10, then only a moves on.
		while (a && b)
		{
			double ah1, av1, ah2, av2, bh1, bv1, bh2, bv2;
			View_Box(a, ah1, av1, ah2, av2);
			View_Box(b, bh1, bv1, bh2, bv2);
			double low = std::max(av1, bv1), high = std::min(av2, bv2);
			if (high > low && Qualifies(a, b, condition_type))
				device->Line(ah2, low, ah2, high, 0, 1, 0);
			if (av2 < bv2)
				a = Cell_At(ca, p);
			else if (bv2 < av2)
				b = Cell_At(cb, p + 1);
			else
			{
				a = Cell_At(ca, p);
				b = Cell_At(cb, p + 1);
			}
		}
	}
	// Borders between cells stacked in one position.
	for (int p = 0; p < positions; ++p)
	{
		int counter = 0;
		CELL *below = Cell_At(counter, p);
		for (CELL *above = Cell_At(counter, p); below && above; below = above, above = Cell_At(counter, p))
			if (Qualifies(below, above, condition_type))
			{
				double h1, v1, h2, v2;
				View_Box(below, h1, v1, h2, v2);
				device->Line(h1, v2, h2, v2, 0, 1, 0);
			}
	}
}

// Checks what a walk needs and announces its cell count to the progress display. The caller then
// has to step by Stack_Height after each position: 3 positions of 5 cells announce 15 and take 3
// steps of 5.
int CELL_LAYER::Start_Slice()
{
	if (!domain || !Painting_Device(this))
		return 0;
	Draw_Progress(Positions() * Stack_Height());
	return 1;
}

void CELL_LAYER::Walk_Cells(const std::function<void(CELL *)> &visit)
{
	if (!Start_Slice())
		return;
	const int positions = Positions(), height = Stack_Height();
	for (int p = 0; p < positions; ++p)
	{
		int counter = 0;
		for (CELL *cell = Cell_At(counter, p); cell; cell = Cell_At(counter, p))
			visit(cell);
		Draw_Progress_Step(height);
	}
}

namespace {

// One run of a column: its rows, whether it is painted, and how.
struct RUN
{
	int first_row;
	int last_row;
	int painted;
	UI_PALETTE palette;
	const CELL *first;
	const CELL *last;
	// Runs are compared by what would show, not by key: two zones with the same pattern and
	// colours look alike, and unpainted runs match whatever their palettes hold.
	bool Looks_Like(const RUN &other) const
	{
		return first_row == other.first_row && last_row == other.last_row && painted == other.painted &&
		       (!painted || (palette.fillPattern == other.palette.fillPattern &&
		                     palette.colorForeground == other.palette.colorForeground &&
		                     palette.colorBackground == other.palette.colorBackground));
	}
};

bool Same_Runs(const std::vector<RUN> &a, const std::vector<RUN> &b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); ++i)
		if (!a[i].Looks_Like(b[i]))
			return false;
	return true;
}

} // namespace

// Cuts each position into runs of cells with one key and asks fill once a run how to paint it.
// fill sees only the run's first cell, so its answer must hold for the whole run.
void CELL_LAYER::Paint_Runs(const std::function<int(const CELL *)> &key,
	const std::function<int(int, const CELL *, UI_PALETTE &)> &fill)
{
	if (!Start_Slice())
		return;
	const int positions = Positions(), height = Stack_Height();
	// Neighbouring columns cut into the same runs are painted together, run by run upwards,
	// one rectangle across them all: the pixels are those of a rectangle a column, since
	// equal runs side by side look alike and later columns are painted over earlier ones
	// alike, and a map of zones paints in a few hundred rectangles, not tens of thousands.
	std::vector<RUN> group, column;
	const CELL *group_right = nullptr; // a cell of the group's last column
	// The rectangles go to the device in batches, in the order they are made: one screen
	// access and one clip per batch instead of one per rectangle.
	std::vector<DEVICE_FILL_BOX> boxes;
	std::vector<UI_PALETTE> palettes;
	const size_t batch = 4096;
	boxes.reserve(batch);
	palettes.reserve(batch);
	// The palette pointers are set only now, when the vector no longer grows, and the palettes are
	// dropped only after the device call, so each pointer is valid while the device reads it.
	auto flush = [&]() {
		for (size_t i = 0; i < boxes.size(); ++i)
			boxes[i].palette = &palettes[i];
		device->Pattern_Rectangles(boxes.data(), boxes.size());
		boxes.clear();
		palettes.clear();
	};
	auto paint_group = [&]() {
		for (const RUN &run : group)
		{
			if (!run.painted)
				continue;
			double h1, v1, h2, v2, lh1, lv1, lh2, lv2, rh1, rv1, rh2, rv2;
			View_Box(run.first, h1, v1, h2, v2);
			View_Box(run.last, lh1, lv1, lh2, lv2);
			// The right side is that of the run's row in the group's last column.
			const CELL *right = group_right->Column() == run.first->Column()
			                        ? run.first
			                        : domain->Cell(run.first->Layer(), group_right->Column(), run.first->Row());
			View_Box(right, rh1, rv1, rh2, rv2);
			boxes.push_back(DEVICE_FILL_BOX{h1, std::min(v1, lv1), rh2, std::max(v2, lv2), nullptr});
			palettes.push_back(run.palette);
			if (boxes.size() == batch)
				flush();
		}
		group.clear();
	};
	for (int p = 0; p < positions; ++p)
	{
		column.clear();
		int counter = 0;
		CELL *first = Cell_At(counter, p);
		int run_key = first ? key(first) : 0;
		int run_first = 0;
		CELL *last = first;
		// The pass at k equal to height has no next cell and so closes the last run. Keys 2, 2, 5
		// in a stack of 3 give rows 0 to 1 at k = 2 and row 2 alone at k = 3; then first is null
		// and the loop ends.
		for (int k = 1; k <= height && first; ++k)
		{
			CELL *next = k < height ? Cell_At(counter, p) : nullptr;
			int next_key = next ? key(next) : 0;
			if (next && next_key == run_key)
			{
				last = next;
				continue;
			}
			// The run ends: a new key, or the end of the column.
			RUN run{run_first, k - 1, 0, UI_PALETTE(), first, last};
			run.painted = fill(run_key, first, run.palette);
			column.push_back(run);
			first = last = next;
			run_key = next_key;
			run_first = k;
		}
		const CELL *column_cell = column.empty() ? nullptr : column.front().first;
		// Sections are painted position by position, because cell heights can differ from one to
		// the next and a shared rectangle would miss the steps.
		if (group.empty() || !Same_Runs(group, column) || Show_By() != By_Layer)
		{
			paint_group();
			group.swap(column);
		}
		// Moved on only after paint_group, which still needs the old group's last column for its
		// right side.
		group_right = column_cell;
		Draw_Progress_Step(height);
	}
	// The last group is still waiting, and painting it can add boxes, so the flush comes after it.
	paint_group();
	flush();
}

// ---------------------------------------------------------------- zone layers

ZONE_LAYER::ZONE_LAYER(const char *name_, const char *settings_title_) : settings_title(settings_title_)
{
	Set_Layer_Name(name_);
	layer_view = 0;
	switchable = 1;
}

int ZONE_LAYER::Differs(const CELL *first, const CELL *second) const
{
	return Zone(first) != Zone(second);
}

void ZONE_LAYER::Draw_Layer(int)
{
	if (outlines)
		Draw_Outlines(-1);
	else
		Paint_Zones();
}

UI_WINDOW_OBJECT *ZONE_LAYER::Edit_Settings()
{
	return new OUTLINE_SETTINGS_WINDOW(settings_title.c_str(), &outlines);
}

// The plan paints every zone, inactive cells too, in joined runs; sections go cell by cell and
// leave out zone 1 and inactive cells.
void ZONE_LAYER::Draw_Zone_Runs()
{
	if (Show_By() == By_Layer)
	{
		Paint_Runs([this](const CELL *cell) { return Zone(cell); },
			[](int zone, const CELL *, UI_PALETTE &palette) {
				int first = 0, second = 0;
				MODEL_DOMAIN::Zone_Colours(zone, first, second);
				palette.fillPattern = first == second ? 1 : 9;
				palette.colorForeground = first;
				palette.colorBackground = second;
				return 1;
			});
		return;
	}
	Draw_Zone_Cells([](int zone) { return zone != 1 ? 1 : 0; });
}

void ZONE_LAYER::Draw_Zone_Cells(int (*paints)(int zone))
{
	Walk_Cells([this, paints](CELL *cell) {
		int zone = Zone(cell);
		if (Cell_Active(cell) && paints(zone))
		{
			int first = 0, second = 0;
			MODEL_DOMAIN::Zone_Colours(zone, first, second);
			Paint_Cell(this, cell, first, second, 9);
		}
	});
}

// ---------------------------------------------------------------- condition layers

BND_LAYER::BND_LAYER(const char *name_, const char *settings_title_) : ZONE_LAYER(name_, settings_title_)
{
}

// Ignores whether the cell is active, so outlines can follow inactive cells too, while painting
// tests activity itself.
int BND_LAYER::Zone(const CELL *cell) const
{
	return cell->bc.type;
}

void BND_LAYER::Draw(int condition_type, int colour1, int colour2)
{
	if (outlines)
	{
		Draw_Outlines(condition_type);
		return;
	}
	if (Show_By() == By_Layer)
	{
		Draw_Runs(condition_type, colour1, colour2);
		return;
	}
	Walk_Cells([this, condition_type, colour1, colour2](CELL *cell) {
		if (Cell_Active(cell) && cell->bc.type == condition_type)
			Paint_Cell(this, cell, colour1, colour2, 9);
	});
}

void BND_LAYER::Draw_Runs(int condition_type, int colour1, int colour2)
{
	// The key is 1 for an active cell of the type and 0 for others, and doubles as fill's answer.
	// For type 1, active cells of types 1, 1, 0, 2 have keys 1, 1, 0, 0: rows 0 to 1 are painted,
	// rows 2 to 3 skipped.
	Paint_Runs([this, condition_type](const CELL *cell) { return Cell_Active(cell) && cell->bc.type == condition_type; },
		[colour1, colour2](int shown, const CELL *first, UI_PALETTE &palette) {
			GV_ASSERT(first != NULL);
			palette.fillPattern = 9;
			palette.colorForeground = colour1;
			palette.colorBackground = colour2;
			return shown;
		});
}
