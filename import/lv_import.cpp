// The geometry and the data of the aquifer: grid, thickness, boundaries, properties,
// infiltration and leaky layers. The placing of points and the writing are in lv_place.cpp.
#include "import/lv_import.h"

#include "core/cell.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "properties/propdef.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The constant heads, rivers, recharge and evapotranspiration set up below each get a single
// period over this span, so their values hold unchanged from 0 to 1000 in the import's time unit.
const double START_TIME = 0.0;
const double STOP_TIME = 1000.0;
// Feet per day as inches per year.
const double FT_PER_DAY_TO_IN_PER_YEAR = 365.0 * 12.0;

// The units a .GRD header's fourth value gives: metric or English.
void Set_Units(MODEL_UNITS &units, int system)
{
	// A code other than 0 or 1 leaves the units as they were; Import_Grid then notes which units
	// the values are taken in.
	if (system == 0)
	{
		units.length = 0;       // m
		units.time = 3;         // day
		units.pumping_rate = 0; // m3/d
		units.conductivity = 3; // m/d
		units.recharge = 2;     // m/d
	}
	else if (system == 1)
	{
		units.length = 1;       // ft
		units.time = 3;         // day
		units.pumping_rate = 3; // US gal/d
		units.conductivity = 2; // ft/d
		units.recharge = 0;     // in/yr
	}
}

// Node positions to cell widths: the faces lie halfway between neighbouring nodes, the
// outer cells reach half a gap beyond the outer nodes.
std::vector<double> Widths(const double *x, int n)
{
	// Needs at least two nodes, which Import_Grid checks first, because the outer cells read x[1]
	// and x[n - 2]. Nodes at 0, 10 and 30 give widths 10, 15 and 20: with the left edge at -5 the
	// faces fall at 5 and 20 and the right edge at 40.
	std::vector<double> w(static_cast<size_t>(n));
	for (int i = 0; i < n; ++i)
	{
		size_t k = static_cast<size_t>(i);
		if (i == 0)
			w[k] = x[1] - x[0];
		else if (i == n - 1)
			w[k] = x[n - 1] - x[n - 2];
		else
			w[k] = (x[i] - x[i - 1]) * 0.5 + (x[i + 1] - x[i]) * 0.5;
	}
	return w;
}

// The first position (from 1) of a property list whose record `same` finds equal, or 0.
template <class RECORD, class SAME> int Find_Zone(PROPERTY_LIST &list, SAME same)
{
	// The position serves as the zone number because the callers number a new zone Count() + 1 and
	// append it. Records of another type still count towards the position. The list keeps the
	// place of First and Next itself, so `same` must not walk the same list.
	int position = 0;
	for (PROPERTY_DEFINITION *p = list.First(); p; p = list.Next())
	{
		++position;
		RECORD *record = dynamic_cast<RECORD *>(p);
		if (record && same(*record))
			return position;
	}
	return 0;
}

// Makes the cell a boundary of the type with the code; 0 when it is one of that type
// already: the first point of a cell holds.
int Take_Boundary(CELL *cell, int type, int code)
{
	// Only a boundary of the same type blocks the point. A river still takes over a constant-head
	// cell, which is why Import_Boundaries can place its heads first and its rivers after them.
	if (cell->bc.type == type)
		return 0;
	cell->bc.Set_BC_Type(type);
	cell->bc.type = static_cast<uint8_t>(type);
	cell->bc.code = static_cast<int16_t>(code);
	return 1;
}

} // namespace

QZ_IMPORT::QZ_IMPORT()
{
	// Gives highest_elevation its starting value before any import step can compare against it.
	Reset();
}

QZ_IMPORT::~QZ_IMPORT()
{
	Release();
}

void QZ_IMPORT::Reset()
{
	Release();
	// The lowest finite double, so the first finite value above it becomes the highest even when
	// it is negative.
	highest_elevation = -DBL_MAX;
	error_message.clear();
	notes.clear();
}

int QZ_IMPORT::Fail(const std::string &what, const std::string &file, int line)
{
	// An empty file leaves the place out, for errors that come from a setting and not from a file;
	// a line of 0 leaves out just the line. The answer is 0 in each case, so a step can end with
	// "return Fail(...)".
	if (file.empty())
		error_message = what;
	else if (line > 0)
		error_message = Gv_Format("%s (file %s, line %d)", what.c_str(), file.c_str(), line);
	else
		error_message = Gv_Format("%s (file %s)", what.c_str(), file.c_str());
	return 0;
}

void QZ_IMPORT::Raise_Highest(double value)
{
	// A NaN compares false here and leaves the highest elevation as it was.
	if (value > highest_elevation)
		highest_elevation = value;
}

std::vector<CELL *> QZ_IMPORT::Cells_In_Box(const QZ_BOX &box)
{
	std::vector<CELL *> cells;
	// The two corners may come in either order.
	const double low_x = std::min(box.x1, box.x2), high_x = std::max(box.x1, box.x2);
	const double low_y = std::min(box.y1, box.y2), high_y = std::max(box.y1, box.y2);
	// The centres lie in increasing order: the box's columns and rows are two runs of them.
	auto run = [](const std::vector<double> &centres, double low, double high) {
		// Both ends of the range count as inside, and a cell belongs to the box by its centre, not
		// by overlap. With centres 5, 15 and 25, a range of 5 to 20 gives the run 0 to 2, that is
		// columns 0 and 1. A range that falls between two centres gives an empty run.
		auto first = std::lower_bound(centres.begin(), centres.end(), low);
		auto last = std::upper_bound(first, centres.end(), high);
		return std::make_pair(static_cast<int>(first - centres.begin()), static_cast<int>(last - centres.begin()));
	};
	const auto [c0, c1] = run(centre_x, low_x, high_x);
	const auto [r0, r1] = run(centre_y, low_y, high_y);
	// The box is looked up in the domain's current layer, so a caller must set that layer first. A
	// wrong one would give the box's zones to cells of another layer without an error.
	const int layer = imp_gvdr->Current_Layer();
	if (c1 > c0 && r1 > r0)
		cells.reserve(static_cast<size_t>(c1 - c0) * static_cast<size_t>(r1 - r0));
	for (int c = c0; c < c1; ++c)
		for (int r = r0; r < r1; ++r)
			if (CELL *cell = imp_gvdr->Cell(layer, c, r))
				cells.push_back(cell);
	return cells;
}

CELL *QZ_IMPORT::Cell_Under(int layer, double x, double y)
{
	if (!imp_gvdr)
		return nullptr;
	// A negative column or row means that the point is outside the grid.
	int c = imp_gvdr->Find_Column(x), r = imp_gvdr->Find_Row(y);
	if (c < 0 || r < 0)
		return nullptr;
	return imp_gvdr->Cell(layer, c, r);
}

int QZ_IMPORT::Box_Names_Entry(const QZ_BOX &box, int entries, const char *what, const std::string &file)
{
	// Ids count from 1, and id 1 is the file's default entry, so callers pass the number of listed
	// entries plus one.
	if (box.id < 1 || box.id > entries)
		return Fail(Gv_Format("The %s box's id %d names no entry of the table (1 to %d)", what, box.id, entries), file,
		            box.line);
	return 1;
}

CELL *QZ_IMPORT::Cell_Under_Or_Note(int layer, const std::string &what, double x, double y, const std::string &file,
                                    int line)
{
	// A point outside the grid is not a failure: it leaves a note, and the caller skips it on the
	// null answer and goes on.
	CELL *cell = Cell_Under(layer, x, y);
	if (!cell)
		Note(Gv_Format("The %s at (%g, %g) lies outside the grid and was left out (file %s, line %d).", what.c_str(), x, y,
		               file.c_str(), line));
	return cell;
}

int QZ_IMPORT::Mod_Layer() const
{
	// Must agree with `main` in Import_Leaky_Recharge: with five layers the aquifer lies above a
	// lower aquitard and the lowest layer, while with three or one it is the bottom layer.
	return imp_gvdr && imp_gvdr->Layers() == 5 ? 2 : 0;
}

// ---------------------------------------------------------------- grid and thickness

int QZ_IMPORT::Import_Grid(const std::string &file)
{
	auto reader = Run_Reader<FMS_QZ_GRD>(file, [](const char *path) { return new FMS_QZ_GRD(path); });
	if (!reader)
		return 0;
	const int nx = reader->Nx(), ny = reader->Ny();
	// Widths reads the second node of each axis, so a single node cannot be taken.
	if (nx < 2 || ny < 2)
		return Fail(Gv_Format("The grid file gives %d x-locations and %d y-locations; a grid needs at least 2 of each",
		                      nx, ny),
		            file, 1);
	// The reader has found the nodes of each axis in increasing order.
	if (!std::isfinite(reader->Xmin()) || !std::isfinite(reader->Ymin()))
		return Fail("The grid file's minimum coordinates are not numbers", file, 2);
	imp_gvdr = std::make_unique<IMPORT_MODEL_DOMAIN>();
	std::string error;
	if (!imp_gvdr->Resize(1, ny, nx, &error))
	{
		// Without the reset a domain of no proper size would stay behind; with it the later steps
		// stop at "No grid file has been read".
		imp_gvdr.reset();
		return Fail(error, file, 1);
	}
	std::vector<double> w = Widths(reader->Xlocs(), nx), h = Widths(reader->Ylocs(), ny);
	imp_gvdr->Set_Column_Widths(w);
	// The widths h run from the lowest y upwards, and the rows are handed over in the opposite
	// order, highest y first. The columns keep the order of the file.
	imp_gvdr->Set_Row_Widths(std::vector<double>(h.rbegin(), h.rend()));
	// Provisional surfaces. Import_Thickness replaces both for a confined aquifer; for an
	// unconfined one it replaces the bottom, and Import_Unconfined_Recharge the top.
	imp_gvdr->Set_Layer_Elevations({0.0, 100.0});
	// The first node sits in the middle of its cell, so the grid begins half a cell before it:
	// nodes at 0, 10 and 30 put the edge at -5. h[0] is still the lowest row here, since only a
	// copy was reversed.
	imp_gvdr->Move_Origin(reader->Xmin() - w[0] * 0.5, reader->Ymin() - h[0] * 0.5);
	imp_gvdr->Set_View_Mode(By_Layer);
	imp_gvdr->Set_Current_Layer(0);
	// The centres come from the grid lines and not from the nodes, because on an uneven grid the
	// two differ: with nodes at 0, 10 and 30 the middle cell runs from 5 to 20 and its centre is
	// 12.5, not 10. Cells_In_Box searches these lists, so they must be rebuilt whenever the grid
	// changes.
	std::vector<double> xs(static_cast<size_t>(nx) + 1), ys(static_cast<size_t>(ny) + 1);
	imp_gvdr->Column_Lines(xs.data());
	imp_gvdr->Row_Lines(ys.data());
	centre_x.resize(static_cast<size_t>(nx));
	centre_y.resize(static_cast<size_t>(ny));
	for (size_t c = 0; c < centre_x.size(); ++c)
		centre_x[c] = (xs[c] + xs[c + 1]) * 0.5;
	for (size_t r = 0; r < centre_y.size(); ++r)
		centre_y[r] = (ys[r] + ys[r + 1]) * 0.5;
	grid_file = file;
	num_wells = reader->Nw();
	well_list = reader->Well_List();
	Set_Units(units, reader->Unit_System());
	// Another code sets no units: the values are taken in those the import had.
	if (reader->Unit_System() != 0 && reader->Unit_System() != 1)
		Note(Gv_Format("The unit system %d is neither metric (0) nor English (1): the values are taken in the units "
		               "the import had, lengths in %s, pumping rates in %s, conductivities in %s (file %s, line 1).",
		               reader->Unit_System(), units.Length_Name(), units.Pumping_Rate_Name(),
		               units.Conductivity_Name(), file.c_str()));
	return 1;
}

int QZ_IMPORT::Import_Thickness(const std::string &file)
{
	if (!imp_gvdr)
		return Fail("No grid file has been read", file, 0);
	auto reader = Run_Reader<FSM_QZ_THK>(file, [](const char *path) { return new FSM_QZ_THK(path); });
	if (!reader)
		return 0;
	aquifer_type = reader->Aquifer_Type();
	leakage_type = reader->Leakage_Type();
	// The import's dialogs and layers exist for these only.
	if (aquifer_type != 0 && aquifer_type != 1)
		return Fail(Gv_Format("The aquifer type %d is neither confined (0) nor unconfined (1)", aquifer_type), file, 1);
	if (aquifer_type == 0 && (leakage_type < 0 || leakage_type > 2))
		return Fail(Gv_Format("The leakage type %d is none of 0 (no leakage), 1 and 2 (leaky)", leakage_type), file,
		            1);
	const int NC = imp_gvdr->Columns(), NR = imp_gvdr->Rows();
	// One value per cell, column after column: with 4 rows, column 2 and row 1 is entry 9. Cells
	// in no box keep the default, and where boxes overlap the later one wins. The surfaces are set
	// from the finished table.
	std::vector<double> table(static_cast<size_t>(NC) * static_cast<size_t>(NR), reader->Default_Thickness());
	Raise_Highest(reader->Default_Thickness());
	const std::vector<double> &listed = reader->Qz_Thk_List();
	imp_gvdr->Set_View_Mode(By_Layer);
	imp_gvdr->Set_Current_Layer(0);
	for (const QZ_BOX &box : reader->Qz_Thk_Box_List())
	{
		if (!Box_Names_Entry(box, static_cast<int>(listed.size()) + 1, "thickness", file))
			return 0;
		// The reader has taken each thickness in its range.
		double value = box.id == 1 ? reader->Default_Thickness() : listed[static_cast<size_t>(box.id - 2)];
		for (CELL *cell : Cells_In_Box(box))
		{
			size_t k = static_cast<size_t>(cell->Column()) * static_cast<size_t>(NR) + static_cast<size_t>(cell->Row());
			table[k] = value;
		}
		Raise_Highest(value);
	}
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			double value = table[static_cast<size_t>(c) * static_cast<size_t>(NR) + static_cast<size_t>(r)];
			// Surface 0 is the bottom of the aquifer and surface 1 its top. A confined aquifer
			// hangs from a top at 0, so a value of 30 puts the bottom at -30. For an unconfined
			// one the value is itself the elevation of the bottom, and the top waits for
			// Import_Unconfined_Recharge.
			if (aquifer_type == 0)
			{
				imp_gvdr->Set_Surface_Elevation(1, c, r, 0.0);
				imp_gvdr->Set_Surface_Elevation(0, c, r, -value);
			}
			else
				imp_gvdr->Set_Surface_Elevation(0, c, r, value);
		}
	return 1;
}

// ---------------------------------------------------------------- boundaries

int QZ_IMPORT::Import_Boundaries(const std::string &file)
{
	if (!imp_gvdr)
		return Fail("No grid file has been read", file, 0);
	auto reader = Run_Reader<FSM_QZ_BDY>(file, [](const char *path) { return new FSM_QZ_BDY(path); });
	if (!reader)
		return 0;
	imp_gvdr->Set_View_Mode(By_Layer);
	imp_gvdr->Set_Current_Layer(0);
	// Id 1 makes the cells active and any other id inactive; where boxes overlap the later one
	// decides.
	for (const QZ_BOX &box : reader->Bdy_List())
		for (CELL *cell : Cells_In_Box(box))
			cell->Set_Active(box.id == 1 ? 1 : 0);
	for (const QZ_BDY_POINT &head : reader->CH_List())
	{
		// Layer 0 is the aquifer as long as the model has one layer. Import_Leaky_Recharge later
		// copies these cells into the aquifer's place in the stack, so the boundaries have to be
		// set before that split.
		CELL *cell = Cell_Under_Or_Note(0, "constant head", head.x, head.y, file, head.line);
		if (!cell)
			continue;
		if (!Take_Boundary(cell, BC_CONSTANT_HEAD, head.code))
		{
			Note(Gv_Format("The constant head at (%g, %g) lies in the cell of an earlier one and was left out (file %s, "
			               "line %d).",
			               head.x, head.y, file.c_str(), head.line));
			continue;
		}
		cell->bc.CH_List()->Add(new CH_PERIOD(START_TIME, STOP_TIME, head.value));
		Raise_Highest(head.value);
	}
	boundary_file = file;
	flux_list = reader->Flux_List();
	for (const QZ_RIVER &river : reader->River_List())
	{
		CELL *cell = Cell_Under_Or_Note(0, "river", river.x, river.y, file, river.line);
		if (!cell)
			continue;
		// Asked before Take_Boundary, which overwrites the type when it takes the cell.
		const int had_head = cell->bc.type == BC_CONSTANT_HEAD;
		if (!Take_Boundary(cell, BC_RIVER, river.code))
		{
			Note(Gv_Format("The river at (%g, %g) lies in the cell of an earlier one and was left out (file %s, line "
			               "%d).",
			               river.x, river.y, file.c_str(), river.line));
			continue;
		}
		if (had_head)
			Note(Gv_Format("The river at (%g, %g) takes the place of the constant head of its cell (file %s, line %d).",
			               river.x, river.y, file.c_str(), river.line));
		cell->bc.River_List()->Add(
			new RIVER_PERIOD(START_TIME, STOP_TIME, river.stage, river.bottom, river.conductance));
		Raise_Highest(river.stage);
	}
	return 1;
}

// ---------------------------------------------------------------- properties

int QZ_IMPORT::Import_Properties(const std::string &file)
{
	if (!imp_gvdr)
		return Fail("No grid file has been read", file, 0);
	auto reader = Run_Reader<FSM_QZ_PRP>(file, [](const char *path) { return new FSM_QZ_PRP(path); });
	if (!reader)
		return 0;
	// The zones that Import_Leaky_Recharge adds for its layers are in k_list too. Properties must
	// therefore be imported before it, or clearing the list would leave those layers' cells
	// pointing at zones that are gone.
	k_list.Clear();
	s_list.Clear();
	const double k = reader->Default_Conductivity(), porosity = reader->Default_Porosity();
	k_list.Add(new K_PROPERTY(1, k, k, k * kz_factor));
	s_list.Add(new STORAGE_PROPERTY(1, default_ss, default_sy, porosity, porosity));
	// Maps a box id less one to a zone number, beginning with the default. Entries of equal value
	// share a zone: a default conductivity of 10 and entries of 10, 25 and 10 give k_map {1, 1, 2,
	// 1}.
	std::vector<int> k_map{1}, s_map{1};
	for (const QZ_PRP &entry : reader->Qz_Prp_List())
	{
		int zone = Find_Zone<K_PROPERTY>(k_list, [&](const K_PROPERTY &p) { return p.kx == entry.conductivity; });
		if (!zone)
		{
			zone = k_list.Count() + 1;
			k_list.Add(new K_PROPERTY(zone, entry.conductivity, entry.conductivity, entry.conductivity * kz_factor));
		}
		k_map.push_back(zone);
		// Porosity is matched apart from conductivity, so one entry may reuse a storage zone and
		// still add a K zone, and the two maps can differ.
		zone = Find_Zone<STORAGE_PROPERTY>(
			s_list, [&](const STORAGE_PROPERTY &p) { return p.Effective_Porosity() == entry.porosity; });
		if (!zone)
		{
			zone = s_list.Count() + 1;
			s_list.Add(new STORAGE_PROPERTY(zone, default_ss, default_sy, entry.porosity, entry.porosity));
		}
		s_map.push_back(zone);
	}
	imp_gvdr->Set_View_Mode(By_Layer);
	imp_gvdr->Set_Current_Layer(Mod_Layer());
	for (const QZ_BOX &box : reader->Qz_Prp_Box_List())
	{
		if (!Box_Names_Entry(box, static_cast<int>(k_map.size()), "property", file))
			return 0;
		for (CELL *cell : Cells_In_Box(box))
		{
			cell->Set_K_Ref(k_map[static_cast<size_t>(box.id - 1)]);
			cell->Set_S_Ref(s_map[static_cast<size_t>(box.id - 1)]);
		}
	}
	return 1;
}

// ---------------------------------------------------------------- infiltration

int QZ_IMPORT::Import_Recharge(const std::string &file)
{
	// Leakage is asked first. A confined aquifer without leakage has nothing to take from the
	// file, which is then not even opened, and the step counts as done.
	if (Leaky())
		return Import_Leaky_Recharge(file);
	if (aquifer_type == 1)
		return Import_Unconfined_Recharge(file);
	return 1;
}

int QZ_IMPORT::Import_Unconfined_Recharge(const std::string &file)
{
	if (!imp_gvdr)
		return Fail("No grid file has been read", file, 0);
	auto reader = Run_Reader<FSM_QZ_QAR_UCF>(file, [](const char *path) { return new FSM_QZ_QAR_UCF(path); });
	if (!reader)
		return 0;
	const int NC = imp_gvdr->Columns(), NR = imp_gvdr->Rows();
	double largest = 0.0;
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			double bottom = imp_gvdr->Surface_Elevation(0, c, r);
			// Written as a negated comparison so that a NaN elevation is refused as well. The
			// message names no file because the upper elevation is a setting of the import, not a
			// value read from this one.
			if (!(unconfined_elevation > bottom))
				return Fail(Gv_Format("The upper elevation %g of the aquifer does not lie above its bottom %g",
				                      unconfined_elevation, bottom),
				            "", 0);
			imp_gvdr->Set_Surface_Elevation(1, c, r, unconfined_elevation);
			// Measured after the top has been set, since before that the cell still has its
			// provisional height. The thickest cell's height goes into every ET period below.
			largest = std::max(largest, imp_gvdr->Cell_Box_At(0, c, r).dz);
		}
	recharge_list.Clear();
	et_list.Clear();
	auto add_recharge = [&](double rate) {
		RECHARGE_PROPERTY *p = new RECHARGE_PROPERTY;
		// Numbered before it is added, so the index equals the position that Find_Zone will report
		// for it.
		p->index = recharge_list.Count() + 1;
		p->Add(new RECHARGE_PERIOD(p->index, rate, START_TIME, STOP_TIME));
		recharge_list.Add(p);
		return p->index;
	};
	auto add_et = [&](double rate) {
		ET_PROPERTY *p = new ET_PROPERTY;
		p->index = et_list.Count() + 1;
		p->Add(new ET_PERIOD(p->index, rate, largest, START_TIME, STOP_TIME));
		et_list.Add(p);
		return p->index;
	};
	// The default pair is entry 1 of both maps. They grow together, one value per listed pair, so
	// a single box id finds both the recharge and the ET zone.
	std::vector<int> r_map{add_recharge(reader->Default_First())}, e_map{add_et(reader->Default_Second())};
	for (const QZ_QAR &pair : reader->Qz_Qar_Ucf_List())
	{
		// Compared in the file's own units; the conversion to inches per year has to stay after
		// this loop, or a listed rate would no longer match a zone already made from the same
		// rate.
		int zone = Find_Zone<RECHARGE_PROPERTY>(
			recharge_list, [&](RECHARGE_PROPERTY &p) { return p.First() && p.First()->Rate() == pair.first; });
		r_map.push_back(zone ? zone : add_recharge(pair.first));
		zone = Find_Zone<ET_PROPERTY>(et_list, [&](ET_PROPERTY &p) { return p.First() && p.First()->rate == pair.second; });
		e_map.push_back(zone ? zone : add_et(pair.second));
	}
	// Each box gives its cells the zones of its entry, as the property boxes do.
	imp_gvdr->Set_View_Mode(By_Layer);
	imp_gvdr->Set_Current_Layer(0);
	for (const QZ_BOX &box : reader->Qz_Qar_Ucf_Box_List())
	{
		if (!Box_Names_Entry(box, static_cast<int>(r_map.size()), "infiltration", file))
			return 0;
		for (CELL *cell : Cells_In_Box(box))
		{
			cell->Set_R_Ref(static_cast<int16_t>(r_map[static_cast<size_t>(box.id - 1)]));
			cell->Set_E_Ref(static_cast<int16_t>(e_map[static_cast<size_t>(box.id - 1)]));
		}
	}
	// English data sets give feet per day; the project's recharge unit is inches per year.
	if (units.recharge == 0)
	{
		// Scaled per zone and not per cell, so a zone shared by many cells is converted once:
		// 0.001 ft/d becomes 4.38 in/yr.
		for (PROPERTY_DEFINITION *p = recharge_list.First(); p; p = recharge_list.Next())
			if (RECHARGE_PROPERTY *property = dynamic_cast<RECHARGE_PROPERTY *>(p))
				for (RECHARGE_PERIOD *period = property->First(); period; period = property->Next())
					period->Scale(FT_PER_DAY_TO_IN_PER_YEAR);
		for (PROPERTY_DEFINITION *p = et_list.First(); p; p = et_list.Next())
			if (ET_PROPERTY *property = dynamic_cast<ET_PROPERTY *>(p))
				for (ET_PERIOD *period = property->First(); period; period = property->Next())
					period->Scale(FT_PER_DAY_TO_IN_PER_YEAR);
	}
	return 1;
}

// ---------------------------------------------------------------- leaky layers

int QZ_IMPORT::Find_K_Zone(double kxy, double kz)
{
	// Both conductivities must match exactly. A zone made by Import_Properties is reused when it
	// has the same pair; otherwise a new one goes at the end, which keeps numbers and positions
	// equal.
	int zone =
		Find_Zone<K_PROPERTY>(k_list, [&](const K_PROPERTY &p) { return p.kx == kxy && p.kz == kz; });
	if (zone)
		return zone;
	zone = k_list.Count() + 1;
	k_list.Add(new K_PROPERTY(zone, kxy, kxy, kz));
	return zone;
}

void QZ_IMPORT::Set_Layer_K_Zone(int layer, double kxy, double kz)
{
	int zone = Find_K_Zone(kxy, kz);
	imp_gvdr->Set_View_Mode(By_Layer);
	// The domain is left on this layer afterwards, and Import_Leaky_Recharge relies on that when
	// it looks up its boxes.
	imp_gvdr->Set_Current_Layer(layer);
	for (int c = 0; c < imp_gvdr->Columns(); ++c)
		for (int r = 0; r < imp_gvdr->Rows(); ++r)
			if (CELL *cell = imp_gvdr->Cell(layer, c, r))
				cell->Set_K_Ref(zone);
}

int QZ_IMPORT::Import_Leaky_Recharge(const std::string &file)
{
	// The split happens once: a second run would take layer 0 of the stack for the aquifer.
	if (!imp_gvdr || imp_gvdr->Layers() != 1)
		return Fail("The aquifer has been split into layers already", file, 0);
	const int above_only = QZ_Leaky_Above_Only(file.c_str());
	auto reader = Run_Reader<FSM_QZ_QAR_LEAKY>(file, [](const char *path) { return new FSM_QZ_QAR_LEAKY(path); });
	if (!reader)
		return 0;
	// In both tables entries 0 to 2 are the thickness, horizontal and vertical conductivity of the
	// top layer, and entry 3 is the thickness of the aquitard under it. The second table adds the
	// lowest layer in 4 to 6 and the thickness of the lower aquitard in 7.
	const double *upper = leaky_upper.value, *both = leaky_both.value;
	// The layers the dialog describes must have a thickness.
	const double thicknesses[] = {above_only ? upper[0] : both[0], above_only ? upper[3] : both[3],
		above_only ? 1.0 : both[4], above_only ? 1.0 : both[7]};
	for (double t : thicknesses)
		if (!(t > 0.0) || !std::isfinite(t))
			return Fail(Gv_Format("A layer thickness of %g leaves no layer above or below the aquifer", t), "", 0);
	const int NC = imp_gvdr->Columns(), NR = imp_gvdr->Rows();
	const double T = imp_gvdr->Surface_Elevation(1, 0, 0) - imp_gvdr->Surface_Elevation(0, 0, 0);
	// The aquifer's cells are copied out before Resize rebuilds the layers, with their activity,
	// boundaries and zones. They go back in the same column-by-column order, which the loop that
	// restores them must keep.
	std::vector<CELL> kept;
	kept.reserve(static_cast<size_t>(NC) * static_cast<size_t>(NR));
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
			kept.push_back(*imp_gvdr->Cell(0, c, r));
	const int layers = above_only ? 3 : 5, main = above_only ? 0 : 2;
	std::string error;
	if (!imp_gvdr->Resize(layers, NR, NC, &error))
		return Fail(error, file, 0);
	// Surfaces are stacked from the bottom up, starting at 0. With layers above only, an aquifer
	// of 30, an aquitard of 5 and a top layer of 20 give 0, 30, 35 and 55.
	std::vector<double> surfaces{0.0};
	// From the bottom: lowest layer, lower aquitard, aquifer, upper aquitard, top layer.
	// Thicknesses 10, 2, 30, 5 and 20 give the surfaces 0, 10, 12, 42, 47 and 67.
	const double stack[] = {both[4], both[7], T, both[3], both[0]};
	if (above_only)
		for (double t : {T, upper[3], upper[0]})
			surfaces.push_back(surfaces.back() + t);
	else
		for (double t : stack)
			surfaces.push_back(surfaces.back() + t);
	imp_gvdr->Set_Layer_Elevations(surfaces);
	size_t k = 0;
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			CELL *cell = imp_gvdr->Cell(main, c, r);
			*cell = kept[k++];
			// The copy brought along its position in the old single layer, which is wrong once the
			// aquifer is layer 2.
			cell->Set_Position(c, r, main);
		}
	const double aquitard = above_only ? upper[3] : both[3];
	const int aquitard_layer = main + 1;
	Set_Layer_K_Zone(main + 2, above_only ? upper[1] : both[1], above_only ? upper[2] : both[2]);
	// Leakance is vertical conductivity over thickness, so multiplying by the aquitard's thickness
	// gives back its conductivity: 0.002 over a thickness of 5 gives 0.01.
	double kprime = reader->Default_Second() * aquitard;
	// Must be the last layer set before the boxes, because it leaves the aquitard as the current
	// layer, where Cells_In_Box then looks. It also gives the default to cells that no box covers.
	Set_Layer_K_Zone(aquitard_layer, kprime, kprime);
	const std::vector<QZ_QAR> &pairs = reader->Qz_Qar_Leaky_List();
	for (const QZ_BOX &box : reader->Qz_Qar_Leaky_Box_List())
	{
		if (box.id > static_cast<int>(pairs.size()) + 1)
			return Fail(Gv_Format("The leakage box's id %d names no entry of the table (1 to %d)", box.id,
			                      static_cast<int>(pairs.size()) + 1),
			            file, box.line);
		// Id 2 is the first listed pair, as in the other tables.
		double leakance = box.id <= 1 ? reader->Default_Second() : pairs[static_cast<size_t>(box.id - 2)].second;
		kprime = leakance * aquitard;
		std::vector<CELL *> cells = Cells_In_Box(box);
		// A box that holds no cell centre adds no zone to the list.
		if (cells.empty())
			continue;
		int zone = Find_K_Zone(kprime, kprime);
		for (CELL *cell : cells)
			cell->Set_K_Ref(zone);
	}
	if (!above_only)
	{
		// The lower aquitard has one leakance for the whole layer and no boxes. These two calls
		// change the current layer, so they come after the box loop.
		kprime = reader->Lower_Leakance() * both[7];
		Set_Layer_K_Zone(1, kprime, kprime);
		Set_Layer_K_Zone(0, both[5], both[6]);
	}
	return 1;
}
