/*
 * Computes groundwater velocities on one slice of the model grid and samples them at points of the
 * view. Reading a slice loads the heads, cells and grid lines of that slice and its two neighbours
 * in slice axes: x across, y down the view and a third axis through it. Face fluxes are then found
 * from head differences, averaged to cell centres and divided by porosity. Vectors are
 * interpolated from those tables, so a slice must be read and its velocities calculated before a
 * vector is made. The export borrows the same tables for each layer in turn and afterwards
 * restores the slice on view.
 */
#include "results/vl_lcalc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "contour/cn_serv.h"
#include "contour/slicesrc.h"
#include "contour/watertbl.h"
#include "core/cube_def.h"
#include "core/geometry.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/trace.h"
#include "core/units.h"
#include "graphics/drawlayr.h"
#include "kit/ui_evt.h"
#include "kit/ui_win.h"
#include "properties/propdef.h"
#include "results/requests.h"
#include "widgets/events.h"

namespace {

const char *const MODULE_NAME = "vl_lcalc";
const float NO_HEAD = -1.0e30f;

// A head the files use for dry, inactive or missing cells.
bool No_Head(float h)
{
	// The limits lie inside the marker value of 1e30, so rounding in a file does not turn a marker
	// into a head.
	return h <= -1.0e29f || h >= 1.0e29f;
}

double Linear(double t, double t1, double f1, double t2, double f2)
{
	if (t2 == t1)
	{
		std::fputs("x2==x1!\n", stdout);
		return f1;
	}
	return f1 + (t - t1) * (f2 - f1) / (t2 - t1);
}

bool Active(const CELL *cell)
{
	return cell && cell->Active();
}

bool Active(const VL_CELL_FACTS *facts)
{
	return facts->active;
}

bool General_Head(const VL_CELL_FACTS *facts)
{
	return facts->ghb;
}

} // namespace

VL_LCALC::VL_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_, SLICE_SOURCE *heads_,
	WATER_TABLE *water_table_)
	: VL_BCALC(owner_), domain(domain_), layer(layer_), heads_file(heads_), water_table(water_table_)
{
	// Loads a slice at once, so that the sizes and coordinates can be used before the first
	// drawing.
	VL_LCALC::Read_Data();
	VELOCITY_SETTINGS *s = Settings();
	s->scale = 1.0;
	s->direction_scale = 1.0;
	s->vectors = 30;
	s->mode = VL_PROJECTION;
	s->outward = 4;
	s->inward = 1;
	s->in_plane = 2;
	s->Set_Scaling(VL_FIXED_SCALE);
	s->unit[0] = '\0';
	const MODEL_UNITS *units = Ask(owner, RET_MODEL_UNITS);
	if (units && !s_zones.empty())
	{
		// A name that fills the buffer is copied without its terminator, so the last byte is set
		// separately.
		std::strncpy(s->unit, units->Conductivity_Name(-1), sizeof s->unit - 1);
		s->unit[sizeof s->unit - 1] = '\0';
	}
}

VL_LCALC::~VL_LCALC()
{
	CORE_TRACE("free memory allocated for working arrays", MODULE_NAME, 4);
}

void VL_LCALC::Collect_Properties()
{
	// Entry 0 stays null because zones count from 1. A record of another class is stored as null
	// rather than skipped, which keeps later zones at their own index.
	k_zones.assign(1, nullptr);
	s_zones.assign(1, nullptr);
	anisotropy.clear();
	if (!owner)
		return;
	// Entry n of a list is the record of zone n.
	if (PROPERTY_LIST *list = Ask(owner, RET_K_PROPERTIES))
		for (PROPERTY_DEFINITION *p = list->First(); p; p = list->Next())
			k_zones.push_back(dynamic_cast<const K_PROPERTY *>(p));
	if (PROPERTY_LIST *list = Ask(owner, RET_S_PROPERTIES))
		for (PROPERTY_DEFINITION *p = list->First(); p; p = list->Next())
			s_zones.push_back(dynamic_cast<const STORAGE_PROPERTY *>(p));
	if (const double *factors = Ask(owner, RET_ANISOTROPY))
		anisotropy.assign(factors, factors + domain->Layers());
}

void VL_LCALC::Size_For_View()
{
	int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	switch (view)
	{
	case 0:
		SIZE_X = NC, SIZE_Y = NR, SIZE_Z = NL;
		break;
	case 1:
		SIZE_X = NC, SIZE_Y = NL, SIZE_Z = NR;
		break;
	case 2:
		SIZE_X = NR, SIZE_Y = NL, SIZE_Z = NC;
		break;
	default:
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	}
	CORE_TRACE(Gv_Format("Allocate memory fro working arrays SIZE_X:%i SIZE_Y:%i", SIZE_X, SIZE_Y).c_str(),
		MODULE_NAME, 4);
	// One extra line each way, because node_vel holds values on faces: a row of 4 cells has 5
	// faces. The velocity tables share that shape and index, while heads and cells are packed with
	// SIZE_X entries to a row.
	size_t table = static_cast<size_t>(SIZE_X + 1) * (SIZE_Y + 1);
	vx.assign(table, 0.0);
	vy.assign(table, 0.0);
	vz.assign(table, 0.0);
	node_vel.assign(table, 0.0);
	size_t count = static_cast<size_t>(SIZE_X) * SIZE_Y;
	heads.assign(count, NO_HEAD);
	p_heads.assign(count, NO_HEAD);
	n_heads.assign(count, NO_HEAD);
	cells.assign(count, nullptr);
	p_cells.assign(count, nullptr);
	n_cells.assign(count, nullptr);
	facts.assign(count, VL_CELL_FACTS());
	p_facts.assign(count, VL_CELL_FACTS());
	n_facts.assign(count, VL_CELL_FACTS());
}

void VL_LCALC::Read_Data()
{
	// The view has to be settled first: the array sizes, the conductivity directions and the
	// choice of slice depend on it.
	if (layer)
		layer->Set_Layer_View(layer->Show_By());
	view = layer ? layer->Layer_View() : 0;
	int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	Collect_Properties();
	Size_For_View();
	switch (view)
	{
	case 0:
		// Slice numbers run against the domain's own layer and row numbers. With 5 layers, current
		// layer 0 is slice 4 and current layer 4 is slice 0. Columns run the same way in both.
		Load_Slice(NL - domain->Current_Layer() - 1);
		break;
	case 1:
		Load_Slice(NR - domain->Current_Row() - 1);
		break;
	default:
		Load_Slice(domain->Current_Column());
	}
	(void)NC;
}

void VL_LCALC::Load_Slice(int s)
{
	slice = s;
	int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	size_t count = static_cast<size_t>(SIZE_X) * SIZE_Y;
	// Emptied first, so that a slice outside the grid or a failed read leaves no old heads behind.
	std::fill(heads.begin(), heads.end(), NO_HEAD);
	std::fill(p_heads.begin(), p_heads.end(), NO_HEAD);
	std::fill(n_heads.begin(), n_heads.end(), NO_HEAD);
	// A head file of another grid does not fit the slice: no heads then, so no flow.
	bool fits = heads_file && heads_file->Columns() == NC && heads_file->Rows() == NR && heads_file->Layers() == NL;
	const int t = Output_Time();
	auto read = [&](std::vector<float> &into, int index) {
		if (!fits || index < 0 || index >= SIZE_Z)
			return;
		// Read into a separate buffer and swapped in on success, so a read that fails halfway
		// cannot leave partial heads in the table.
		std::vector<float> buffer(count);
		float *got = view == 0 ? heads_file->Get_XY(buffer.data(), index, t)
			: view == 1 ? heads_file->Get_XZ(buffer.data(), index, t)
						: heads_file->Get_YZ(buffer.data(), index, t);
		if (got)
			into.swap(buffer);
	};
	read(heads, s);
	read(p_heads, s - 1);
	read(n_heads, s + 1);

	std::vector<double> columns(static_cast<size_t>(NC) + 1), rows(static_cast<size_t>(NR) + 1);
	domain->Column_Lines(columns.data());
	domain->Row_Lines(rows.data());
	// Reversed to match the slice numbering of rows. Coordinates may therefore fall as the index
	// rises, and cell widths taken as differences are then negative.
	std::vector<double> reversed(rows.rbegin(), rows.rend());
	switch (view)
	{
	case 0:
		h_lines = columns, plan_v_lines = reversed, perp_lines.clear();
		break;
	case 1:
		h_lines = columns, perp_lines = reversed, plan_v_lines.clear();
		break;
	default:
		h_lines = reversed, perp_lines = columns, plan_v_lines.clear();
	}
	// Column by column: the cell tables and the surfaces of the domain are kept so.
	for (int x = 0; x < SIZE_X; ++x)
		for (int y = 0; y < SIZE_Y; ++y)
		{
			size_t k = static_cast<size_t>(y) * SIZE_X + x;
			cells[k] = Cell_At(x, y, s);
			// Beyond the first or last slice there is no neighbour, and Facts_Of turns the null
			// cell into default facts.
			p_cells[k] = s > 0 ? Cell_At(x, y, s - 1) : nullptr;
			n_cells[k] = s + 1 < SIZE_Z ? Cell_At(x, y, s + 1) : nullptr;
			facts[k] = Facts_Of(cells[k]);
			p_facts[k] = Facts_Of(p_cells[k]);
			n_facts[k] = Facts_Of(n_cells[k]);
		}
	// In plan the lines across the slice are the layer surfaces at each cell: those of the
	// slices s - 1 to s + 2, from the boxes of the three cells (the layers touch).
	plan_z.clear();
	if (view == 0)
	{
		// Four surfaces for each cell, from the top of the slice before to the bottom of the slice
		// after. For layers 30 to 20, 20 to 10 and 10 to 0 with the middle one shown, they are 30,
		// 20, 10, 0. Where a neighbour is lacking, the outer surface repeats the cell's own,
		// giving a layer of no thickness.
		plan_z.resize(count * 4);
		for (int x = 0; x < SIZE_X; ++x)
			for (int y = 0; y < SIZE_Y; ++y)
		{
			size_t k = static_cast<size_t>(y) * SIZE_X + x;
			CELL_BOX box = domain->Cell_Box(cells[k]);
			double *z = &plan_z[k * 4];
			z[1] = box.z + box.dz;
			z[2] = box.z;
			if (p_cells[k])
			{
				CELL_BOX above = domain->Cell_Box(p_cells[k]);
				z[0] = above.z + above.dz;
			}
			else
				z[0] = z[1];
			if (n_cells[k])
				z[3] = domain->Cell_Box(n_cells[k]).z;
			else
				z[3] = z[2];
		}
	}
	section_y.clear();
	if (view != 0)
	{
		// Line y is the top of cell y, and the last line is the bottom of the lowest cell. The
		// extra column at SIZE_X repeats the last cell's surfaces.
		section_y.assign(static_cast<size_t>(SIZE_X + 1) * (SIZE_Y + 1), 0.0);
		for (int x = 0; x <= SIZE_X; ++x)
			for (int y = 0; y <= SIZE_Y; ++y)
			{
				CELL_BOX box = domain->Cell_Box(
					cells[static_cast<size_t>(std::min(y, SIZE_Y - 1)) * SIZE_X + std::min(x, SIZE_X - 1)]);
				section_y[static_cast<size_t>(y) * (SIZE_X + 1) + x] = y < SIZE_Y ? box.z + box.dz : box.z;
			}
	}
}

CELL *VL_LCALC::Cell_At(int x, int y, int z) const
{
	// Turns slice axes back into the domain's order of layer, column, row. Layers and rows are
	// reversed, the same rule by which Read_Data picks the slice.
	int NR = domain->Rows(), NL = domain->Layers();
	switch (view)
	{
	case 0:
		return domain->Cell(NL - z - 1, x, NR - y - 1);
	case 1:
		return domain->Cell(NL - y - 1, x, NR - z - 1);
	case 2:
		return domain->Cell(NL - y - 1, z, NR - x - 1);
	default:
		Gv_Assert_Failed("FALSE", __FILE__, __LINE__);
	}
}

double VL_LCALC::X_Coordinate(int x)
{
	if (h_lines.empty())
		return 0.0;
	return h_lines[std::clamp(x, 0, static_cast<int>(h_lines.size()) - 1)];
}

double VL_LCALC::Y_Coordinate(int x, int y)
{
	if (view == 0)
		return plan_v_lines.empty() ? 0.0 : plan_v_lines[std::clamp(y, 0, static_cast<int>(plan_v_lines.size()) - 1)];
	if (section_y.empty())
		return 0.0;
	// Surfaces differ between columns of a section, so x matters here, while in plan it is
	// ignored.
	x = std::clamp(x, 0, SIZE_X);
	y = std::clamp(y, 0, SIZE_Y);
	return section_y[static_cast<size_t>(y) * (SIZE_X + 1) + x];
}

double VL_LCALC::Z_Coordinate(int x, int y, int z)
{
	if (view != 0)
		return perp_lines.empty() ? 0.0 : perp_lines[std::clamp(z, 0, static_cast<int>(perp_lines.size()) - 1)];
	CELL_BOX box = domain->Cell_Box(
		Cell_At(std::clamp(x, 0, SIZE_X - 1), std::clamp(y, 0, SIZE_Y - 1), std::clamp(z, 0, SIZE_Z - 1)));
	// Slice z begins at the top of its cell. For z = SIZE_Z the clamp has chosen the lowest cell,
	// whose bottom is the last line.
	return z < SIZE_Z ? box.z + box.dz : box.z;
}

double VL_LCALC::K_Along(const CELL *cell, int axis) const
{
	int zone = cell->K_Ref();
	const K_PROPERTY *k = zone > 0 && zone < static_cast<int>(k_zones.size()) ? k_zones[zone] : nullptr;
	// A cell without a valid zone has no conductivity, which closes its faces to flow.
	if (!k)
		return 0.0;
	// Which model direction each slice axis runs along: 0 x, 1 y, 2 z.
	static const int direction[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
	switch (direction[view][axis])
	{
	case 0:
		return k->kx;
	case 1:
		// Where layer factors exist they replace ky: kx 10 with a factor of 0.5 gives 5. The
		// factors are ordered like the slices, against the cell's own layer number.
		if (!anisotropy.empty())
		{
			int index = domain->Layers() - cell->Layer() - 1;
			GV_ASSERT(index >= 0);
			GV_ASSERT(index < domain->Layers());
			return k->kx * anisotropy[index];
		}
		return k->ky;
	default:
		return k->kz;
	}
}

double VL_LCALC::Porosity(const CELL *cell) const
{
	int zone = cell->S_Ref();
	const STORAGE_PROPERTY *s = zone > 0 && zone < static_cast<int>(s_zones.size()) ? s_zones[zone] : nullptr;
	return s ? s->Effective_Porosity() : 0.0;
}

double VL_LCALC::Effective_K(double k1, double w1, double k2, double w2, const double *walls, int wall_count)
{
	if (k1 <= 0.0 || k2 <= 0.0)
		return 0.0;
	// The two half cells and the walls resist the flow in series. Widths of 10 with k 1 and 3 give
	// 5 + 1.667 = 6.667, and 10 / 6.667 = 1.5. A wall of conductivity 0.1 and thickness 1 adds 10,
	// which lowers the result to 0.6.
	double resistance = std::fabs(w1) / (2.0 * k1) + std::fabs(w2) / (2.0 * k2);
	for (int i = 0; i < wall_count; ++i)
	{
		double kw = walls[2 * i], tw = walls[2 * i + 1];
		if (kw <= 0.0)
			return 0.0;
		resistance += std::fabs(tw) / kw;
	}
	// Written as a negated test so that a NaN is rejected as well as a zero resistance.
	if (!(resistance > 0.0) || !std::isfinite(resistance))
		return 0.0;
	return std::fabs(w1 + w2) * 0.5 / resistance;
}

double VL_LCALC::Face_K(const VL_CELL_FACTS *earlier, const VL_CELL_FACTS *later, int axis, double w1, double w2,
	double *D) const
{
	// The wall sides facing the other cell: earlier's, later's; 0 where walls do not count.
	static const int sides[3][3][2] = {
		{{2, 4}, {3, 1}, {0, 0}}, // by layer: horizontal, vertical, third
		{{2, 4}, {0, 0}, {3, 1}}, // by row
		{{3, 1}, {0, 0}, {2, 4}}  // by column
	};
	// Room for two walls, each a conductivity and a thickness. A wall counts only if it stands on
	// the side facing the other cell. D keeps the sign of the widths, unlike the conductivity,
	// which uses absolute values.
	double walls[4];
	int count = 0;
	const int *side = sides[view][axis];
	if (side[0])
	{
		const WALL_RECORD *a = earlier->wall, *b = later->wall;
		if (a && a->Side() == side[0])
			walls[2 * count] = a->Conductivity(), walls[2 * count + 1] = a->Thickness(), ++count;
		if (b && b->Side() == side[1])
			walls[2 * count] = b->Conductivity(), walls[2 * count + 1] = b->Thickness(), ++count;
	}
	*D = (w1 + w2) * 0.5;
	return Effective_K(earlier->k[axis], w1, later->k[axis], w2, walls, count);
}

VL_CELL_FACTS VL_LCALC::Facts_Of(const CELL *cell) const
{
	VL_CELL_FACTS facts;
	facts.cell = cell;
	if (!cell)
		return facts;
	// These values depend on the view and the property lists through K_Along, so they must be
	// gathered again when either changes.
	facts.active = cell->Active() != 0;
	facts.ghb = cell->bc.type == BC_GENERAL_HEAD;
	facts.wall = cell->bc.Wall();
	for (int axis = 0; axis < 3; ++axis)
		facts.k[axis] = K_Along(cell, axis);
	facts.porosity = Porosity(cell);
	return facts;
}

double VL_LCALC::Face_Flux(int axis, int x, int y)
{
	// Face x lies between cells x - 1 and x, and likewise for y, so the index must be at least 1
	// and below the axis size.
	const VL_CELL_FACTS *earlier = axis == 0 ? Slice_Cell(x - 1, y) : Slice_Cell(x, y - 1);
	const VL_CELL_FACTS *later = Slice_Cell(x, y);
	if (!Active(earlier) || !Active(later))
		return 0.0;
	double w1, w2;
	if (axis == 0)
		w1 = X_Coordinate(x) - X_Coordinate(x - 1), w2 = X_Coordinate(x + 1) - X_Coordinate(x);
	else
		w1 = Y_Coordinate(x, y) - Y_Coordinate(x, y - 1), w2 = Y_Coordinate(x, y + 1) - Y_Coordinate(x, y);
	double D;
	double keff = Face_K(earlier, later, axis, w1, w2, &D);
	float h2 = heads[static_cast<size_t>(y) * SIZE_X + x];
	float h1 = axis == 0 ? heads[static_cast<size_t>(y) * SIZE_X + x - 1] : heads[static_cast<size_t>(y - 1) * SIZE_X + x];
	if (No_Head(h1) || No_Head(h2) || keff == 0.0 || D == 0.0)
		return 0.0;
	float dh = h2 - h1;
	// Darcy's law. The signed D makes the flux point along the world axis even where the index
	// runs against it: with D = -10, K = 1, h1 = 5 and h2 = 4, q is -0.1, a flow towards falling
	// coordinates.
	double q = -keff * static_cast<double>(dh) / D;
	if (std::fabs(q) > 1.0e20)
		CORE_TRACE(Gv_Format(axis == 0 ? "_heads[y * SIZE_X + x]:%g  _heads[y * SIZE_X + x - 1]:%g"
										: "_heads[y * SIZE_X + x]:%g  _heads[(y - 1) * SIZE_X + x]:%g",
					   h2, h1)
					   .c_str(),
			MODULE_NAME, 4);
	return q;
}

double VL_LCALC::Face_Factor_Z(int x, int y, int i)
{
	// Only the faces of the slice with its two neighbours are asked for.
	const size_t k = static_cast<size_t>(y) * SIZE_X + x;
	// Face i separates slices i - 1 and i, and i is either the current slice or the next one. The
	// factor leaves out the head difference, which the caller multiplies in.
	const VL_CELL_FACTS *earlier = i == slice ? &p_facts[k] : &facts[k];
	const VL_CELL_FACTS *later = i == slice ? &facts[k] : &n_facts[k];
	if (!Active(earlier) || !Active(later))
		return 0.0;
	double w1 = Z_Line(x, y, i) - Z_Line(x, y, i - 1);
	double w2 = Z_Line(x, y, i + 1) - Z_Line(x, y, i);
	double D;
	double keff = Face_K(earlier, later, 2, w1, w2, &D);
	if (keff == 0.0 || D == 0.0)
		return 0.0;
	return -keff / D;
}

double VL_LCALC::Z_Line(int x, int y, int z)
{
	// The stored surfaces reach from slice - 1 to slice + 2, as the index shows. Other lines are
	// worked out from the cell boxes.
	if (view != 0 || z < slice - 1 || z > slice + 2 || plan_z.empty())
		return Z_Coordinate(x, y, z);
	return plan_z[(static_cast<size_t>(y) * SIZE_X + x) * 4 + (z - slice + 1)];
}

int VL_LCALC::Boundary_Values(const CELL *cell, double *head, double *conductance) const
{
	GHB_LIST *periods = cell->bc.GHB_List();
	if (!periods || !periods->Count())
		return 0;
	double t = heads_file ? heads_file->Time(Output_Time()) : 0.0;
	const GHB_PERIOD *chosen = nullptr;
	// Both ends of a period count, so at a shared limit the earlier one wins: for 0 to 10 and 10
	// to 20, time 10 takes the first. If none fits, the last period is used.
	for (GHB_PERIOD *p = periods->First(); p && !chosen; p = periods->Next())
		if (p->Start() <= t && t <= p->Stop())
			chosen = p;
	if (!chosen)
		chosen = periods->Go_To(periods->Count());
	*head = chosen->Head();
	*conductance = chosen->Conductance();
	return 1;
}

int VL_LCALC::Axis_Grows(int axis) const
{
	// Tells whether the world coordinate rises with the slice index along the axis. Boundary_Flux
	// needs it to turn an inflow into a signed component.
	switch (axis)
	{
	case 0:
		return view != 2; // east; by column the rows run from the north
	case 1:
		return 0; // plan rows from the north, section rows from the top
	default:
		return view == 2; // plan layers from the top, row sections from the north
	}
}

double VL_LCALC::Boundary_Flux(const CELL *cell, float head, int axis, int first)
{
	double hb, c;
	if (!Boundary_Values(cell, &hb, &c))
		return 0.0;
	CELL_BOX box = domain->Cell_Box(cell);
	// The face's two extents by axis (rows) and view (columns).
	static const int extents[3][3][2] = {
		{{1, 2}, {1, 2}, {0, 2}}, // horizontal: dy dz, dy dz, dx dz
		{{0, 2}, {0, 1}, {0, 1}}, // vertical: dx dz, dx dy, dx dy
		{{0, 1}, {0, 2}, {1, 2}}  // third: dx dy, dx dz, dy dz
	};
	const double size[3] = {box.dx, box.dy, box.dz};
	double area = size[extents[axis][view][0]] * size[extents[axis][view][1]];
	if (area == 0.0)
		return 0.0;
	// Positive when water enters the cell. With c = 5, hb = 12, head = 10 and area 100 it is 0.1.
	// Through the first face of a growing axis that is +0.1, through the last face -0.1, and on an
	// axis that runs the other way the signs swap.
	double inflow = c * (hb - head) / area;
	return (first == Axis_Grows(axis)) ? inflow : -inflow;
}

void VL_LCALC::Calculate_X()
{
	const size_t row = static_cast<size_t>(SIZE_X) + 1;
	for (int y = 0; y < SIZE_Y; ++y)
	{
		double *nv = &node_vel[y * row];
		// The outer faces carry no flow unless the edge cell is a general-head boundary.
		nv[0] = nv[SIZE_X] = 0.0;
		for (int edge = 0; edge < 2 && SIZE_X > 1; ++edge)
		{
			int e = edge ? SIZE_X - 1 : 0, n = edge ? SIZE_X - 2 : 1;
			const VL_CELL_FACTS *cell = Slice_Cell(e, y), *inner = Slice_Cell(n, y);
			float h = heads[static_cast<size_t>(y) * SIZE_X + e];
			// Flow enters or leaves through the outer face when the edge cell is a general-head
			// cell and its inner neighbour is an active ordinary one. Two such boundary cells in a
			// row leave the outer face at zero.
			if (Active(cell) && General_Head(cell) && Active(inner) && !General_Head(inner) && std::fabs(h) < 1.0e28f)
				nv[edge ? SIZE_X : 0] = Boundary_Flux(cell->cell, h, 0, !edge);
		}
		for (int x = 1; x < SIZE_X; ++x)
			nv[x] = Face_Flux(0, x, y);
		for (int x = 0; x < SIZE_X; ++x)
		{
			const VL_CELL_FACTS *cell = Slice_Cell(x, y);
			double p = Active(cell) ? cell->porosity : 0.0;
			// The mean of the two face fluxes divided by porosity is the speed of the water in the
			// pores: 0.2 and 0.4 with porosity 0.25 give 1.2. Zero porosity gives zero instead of
			// a division.
			vx[Index(x, y)] = p > 0.0 ? (nv[x] + nv[x + 1]) * 0.5 / p : 0.0;
		}
	}
}

void VL_LCALC::Calculate_Y()
{
	for (int x = 0; x < SIZE_X; ++x)
	{
		// Overwrites the face values that Calculate_X left in node_vel; vx is already complete by
		// then.
		node_vel[Index(x, 0)] = node_vel[Index(x, SIZE_Y)] = 0.0;
		for (int edge = 0; edge < 2 && SIZE_Y > 1; ++edge)
		{
			int e = edge ? SIZE_Y - 1 : 0, n = edge ? SIZE_Y - 2 : 1;
			const VL_CELL_FACTS *cell = Slice_Cell(x, e), *inner = Slice_Cell(x, n);
			float h = heads[static_cast<size_t>(e) * SIZE_X + x];
			if (Active(cell) && General_Head(cell) && Active(inner) && !General_Head(inner) && std::fabs(h) < 1.0e28f)
				node_vel[Index(x, edge ? SIZE_Y : 0)] = Boundary_Flux(cell->cell, h, 1, !edge);
		}
	}
	// The inner faces are filled for the whole slice before averaging, because each cell needs the
	// face below it as well.
	for (int y = 1; y < SIZE_Y; ++y)
		for (int x = 0; x < SIZE_X; ++x)
			node_vel[Index(x, y)] = Face_Flux(1, x, y);
	for (int y = 0; y < SIZE_Y; ++y)
		for (int x = 0; x < SIZE_X; ++x)
		{
			const VL_CELL_FACTS *cell = Slice_Cell(x, y);
			double p = Active(cell) ? cell->porosity : 0.0;
			vy[Index(x, y)] = p > 0.0 ? (node_vel[Index(x, y)] + node_vel[Index(x, y + 1)]) * 0.5 / p : 0.0;
		}
}

void VL_LCALC::Calculate_Z()
{
	std::fill(vz.begin(), vz.end(), 0.0);
	if (SIZE_Z <= 1)
		return;
	const int s = slice;
	const bool first = s == 0, last = s == SIZE_Z - 1;
	for (int y = 0; y < SIZE_Y; ++y)
		for (int x = 0; x < SIZE_X; ++x)
		{
			const VL_CELL_FACTS *cell = Slice_Cell(x, y);
			if (!Active(cell))
				continue;
			size_t k = static_cast<size_t>(y) * SIZE_X + x;
			float h = heads[k];
			// qa is the flux through the face towards slice s - 1 and qb through the one towards s
			// + 1. Either stays zero where a neighbour or a head is lacking.
			double qa = 0.0, qb = 0.0;
			if (s > 0 && !No_Head(h) && !No_Head(p_heads[k]))
			{
				double f = Face_Factor_Z(x, y, s);
				if (f != 0.0)
					qa = f * static_cast<double>(static_cast<float>(h - p_heads[k]));
			}
			if (s + 1 < SIZE_Z && !No_Head(h) && !No_Head(n_heads[k]))
			{
				double f = Face_Factor_Z(x, y, s + 1);
				if (f != 0.0)
					qb = f * static_cast<double>(static_cast<float>(n_heads[k] - h));
			}
			if (General_Head(cell) && !No_Head(h))
			{
				if (first && !No_Head(n_heads[k]))
				{
					const VL_CELL_FACTS *next = &n_facts[k];
					if (!(Active(next) && General_Head(next)))
						qa = Boundary_Flux(cell->cell, h, 2, 1);
				}
				if (last && !No_Head(p_heads[k]))
				{
					const VL_CELL_FACTS *previous = &p_facts[k];
					if (Active(previous) && !General_Head(previous))
						qb = Boundary_Flux(cell->cell, h, 2, 0);
				}
			}
			double p = cell->porosity;
			vz[Index(x, y)] = p > 0.0 ? (qa + qb) * 0.5 / p : 0.0;
		}
}

void VL_LCALC::Calculate_Vectors()
{
	Calculate_X();
	Calculate_Y();
	Calculate_Z();
}

int VL_LCALC::Hidden_By_Water_Table(double x, double y)
{
	if (!water_table)
		return 0;
	unsigned char v = static_cast<unsigned char>(view);
	// The tests rely on the water lines and dry-cell list that Create_Objects prepares for this
	// view.
	return water_table->Point_Test(x, y, v) || water_table->Segment_Test(x, y, v);
}

VELOCITY_VECTOR *VL_LCALC::Create_Vector(double x, double y)
{
	CELL *cell = domain->Cell_At_View_Point(x, y);
	if (!Active(cell))
		return nullptr;
	if (Hidden_By_Water_Table(x, y))
		return nullptr;
	double xl = 0.0, xh = 0.0, yl = 0.0, yh = 0.0;
	int a = Find_X_Interval(x, &xl, &xh);
	if (a < 0)
	{
		std::printf("Error finding x %g at SIZE_X %i\n", x, SIZE_X);
		return nullptr;
	}
	int b = Find_Y_Interval(a, y, &yl, &yh);
	if (b < 0)
	{
		std::printf("Error finding y %g at SIZE_Y %i\n", y, SIZE_X);
		return nullptr;
	}
	// The value of a table at the point: linear between the cell centres around it.
	auto value = [&](const std::vector<double> &table, int tapered) {
		auto at = [&](int j) {
			// In the half cells at either end there is one centre to go by, so its value is used
			// unchanged rather than extrapolated. Between centres at 10 and 20 with values 1 and
			// 3, the point 15 gets 2.
			if (a == 0 || a == SIZE_X)
				return table[Index(a == 0 ? 0 : SIZE_X - 1, j)];
			return Linear(x, xl, table[Index(a - 1, j)], xh, table[Index(a, j)]);
		};
		if (b == 0)
			return at(0);
		if (b == SIZE_Y)
			return tapered ? Linear(y, yl, at(SIZE_Y - 1), yh, 0.0) : at(SIZE_Y - 1);
		return Linear(y, yl, at(b - 1), yh, at(b));
	};
	double cx = value(vx, 0);
	// In a section the vertical part fades to zero between the lowest centre and the bottom of the
	// model. In plan, y is a horizontal direction and keeps its edge value.
	double cy = value(vy, view != 0);
	double cz = value(vz, 0);
	// Still water yields no vector, so a click there adds none either.
	if (cx == 0.0 && cy == 0.0 && cz == 0.0)
		return nullptr;
	return new VELOCITY_VECTOR(x, y, third, cx, cy, cz);
}

void VL_LCALC::Create_Objects()
{
	CORE_TRACE("Create Velocity Objects", MODULE_NAME, 4);
	unsigned char v = static_cast<unsigned char>(view);
	// Must come before the vectors are built, since Create_Vector asks the water table which
	// points to hide.
	if (water_table)
	{
		water_table->Create_Water_Lines(v);
		water_table->Create_Dry_Cell_List(v);
	}
	if (!Build_Regular_Set())
		return;
	VL_VECTOR_LIST &custom = Custom(view);
	CORE_TRACE(Gv_Format(view == 0 ? "Create %i layer CUSTOM_VECTORS"
								   : (view == 1 ? "Create %i row CUSTOM_VECTORS" : "Create %i column CUSTOM_VECTORS"),
				   custom.Count())
				   .c_str(),
		MODULE_NAME, 4);
	Build_Custom_Vectors(Settings()->Points(view), &custom);
	// Custom vectors do not raise the scale maximum; Make_Set takes it from the regular list for
	// this set too.
	objects->Add(Make_Set(&custom, 1));
	End_Requests();
	CORE_TRACE("Create Velocity Objects done", MODULE_NAME, 4);
}

int VL_LCALC::Inside_View(double x, double y)
{
	// The product is positive only when both ends lie on the same side of x, so the test works on
	// rising and falling axes. A point on the border gives zero and counts as inside.
	if ((x - X_Coordinate(0)) * (x - X_Coordinate(SIZE_X)) > 0.0)
		return 0;
	int a = std::clamp(Find_X_Interval(x), 0, SIZE_X);
	return (y - Y_Coordinate(a, 0)) * (y - Y_Coordinate(a, SIZE_Y)) <= 0.0;
}

EVENT_TYPE VL_LCALC::Event_Filter(const UI_EVENT &event)
{
	switch (event.type)
	{
	case VECTOR_ADDED:
	{
		PLANE_POINT *point = static_cast<PLANE_POINT *>(event.data);
		VL_POINT_LIST *points = Settings()->Points(view);
		// The vector is made before anything is stored, so a refused click leaves no point behind.
		// A refusal also deletes the event's point; after success it still belongs to the caller.
		VELOCITY_VECTOR *vector = point && points && Inside_View(point->x, point->y)
			? Create_Vector(point->x, point->y)
			: nullptr;
		if (!vector)
		{
			delete point;
			return -2;
		}
		points->Add(new POINT_2D(point->x, point->y));
		Custom(view).Add(vector);
		return event.type;
	}
	case VECTOR_DELETE:
	{
		PLANE_POINT *point = static_cast<PLANE_POINT *>(event.data);
		VL_POINT_LIST *points = Settings()->Points(view);
		if (!point || !points || !points->Count() || !Inside_View(point->x, point->y))
		{
			delete point;
			return -2;
		}
		// The nearest by squared distance; the first of equally near points.
		int best = 0, position = 0;
		double best_d = 0.0;
		for (POINT_2D *p = points->First(); p; p = points->Next())
		{
			++position;
			double d = (p->x - point->x) * (p->x - point->x) + (p->y - point->y) * (p->y - point->y);
			if (!best || d < best_d)
				best = position, best_d = d;
		}
		points->Go_To(best);
		// Removes the stored point and leaves Custom(view) alone; the layer then passes the same
		// event to the vector sets.
		points->Remove();
		return event.type;
	}
	case VL_EXPORT:
	{
		CONTOUR_SERVICES *services = Contour_Services();
		std::string name;
		if (!services || !services->Export_File_Name(owner, name))
			return event.type;
		// A full disk must not leave a cut-short file in place of the old one.
		SAFE_FILE out(name);
		if (!out.File())
		{
			services->Warning(owner, Gv_With_Reason(Gv_Format("File %s cannot be opened", name.c_str()), out.Refusal()).c_str());
			return event.type;
		}
		Export(out.File());
		if (!out.Commit())
			services->Warning(owner, Gv_With_Reason(Gv_Format("File %s cannot be written", name.c_str()), out.Refusal()).c_str());
		return event.type;
	}
	default:
		return VL_BCALC::Event_Filter(event);
	}
}

void VL_LCALC::Export(FILE *file)
{
	int NL = domain->Layers();
	int saved_layer = domain->Current_Layer();
	unsigned char saved_mode = static_cast<unsigned char>(domain->View_Mode());
	int saved_view = view;
	// The export works in plan whatever is on view, and the array sizes, the slice loading and the
	// cell lookup follow this field.
	view = 0;
	if (layer)
		layer->Set_Layer_View(0);
	domain->Set_View_Mode(0);
	Collect_Properties();
	Size_For_View();
	Contour_Busy(owner, 1);
	for (int s = NL - 1; s >= 0; --s)
	{
		// The domain's layer must match slice s by the same reversal as in Read_Data. Slices run
		// from the lowest layer up, and the rows within each are written from the last to the
		// first.
		domain->Set_Current_Layer(NL - 1 - s);
		Load_Slice(s);
		Calculate_Vectors();
		for (int y = SIZE_Y - 1; y >= 0; --y)
			for (int x = 0; x < SIZE_X; ++x)
				std::fprintf(file, "%15.7g %15.7g %15.7g %15.7g %15.7g %15.7g \n",
					(X_Coordinate(x) + X_Coordinate(x + 1)) * 0.5, (Y_Coordinate(x, y) + Y_Coordinate(x, y + 1)) * 0.5,
					(Z_Coordinate(x, y, s) + Z_Coordinate(x, y, s + 1)) * 0.5, vx[Index(x, y)], vy[Index(x, y)],
					vz[Index(x, y)]);
	}
	domain->Set_Current_Layer(saved_layer);
	domain->Set_View_Mode(saved_mode);
	if (layer)
		layer->Set_Layer_View(static_cast<unsigned char>(saved_view));
	// The export has resized and refilled the working tables. The slice on view is read and
	// calculated again, because the next click takes its vector from those tables without a
	// rebuild.
	Read_Data();
	Calculate_Vectors();
	Contour_Busy(owner, 0);
}
