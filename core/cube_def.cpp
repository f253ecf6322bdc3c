/*
 * Builds, loads, saves and queries a grid of cells bounded by NC + 1 lines in X, NR + 1 lines in Y
 * and NL + 1 elevation surfaces, with layer k lying between surfaces k and k + 1, counted from the
 * bottom. Load and Save pick a reader or writer by section; the zone and boundary readers gather
 * the whole section first and touch the cells only once it has proved good. The view mode and the
 * current column, row and layer choose one slice, and the view lookups, Snap_Z and the line
 * builders work in it. In a section view h is an x (By_Row) or a y (By_Column) and v an elevation.
 * Grid lines are doubles but elevations are floats, which decides how heights are compared.
 */
#include "core/cube_def.h"

#include "core/gvassert.h"
#include "core/hugemem.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/trace.h"
#include "core/utf8.h"
#include "core/workstep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

// Room kept for the words of a failure.
constexpr size_t ERROR_ROOM = 256;

// Room for the sections of all layers while they are checked; in one large block, as
// page faults on fresh memory would cost more than the reading.
struct STAGING
{
	// A grid without cells still asks for room for one value, so the request is never for zero
	// bytes.
	explicit STAGING(size_t count)
		: values(static_cast<int32_t *>(Huge_Block_Alloc(std::max<size_t>(count, 1) * sizeof(int32_t))))
	{
	}
	~STAGING() { Huge_Block_Free(values); }
	// The destructor frees the block, so a copy would free it a second time.
	STAGING(const STAGING &) = delete;
	STAGING &operator=(const STAGING &) = delete;
	int32_t *values;
};

// Reads one section of every layer aside, then, when all were good, puts them in.
int Load_Layer_Sections(FILE *file, int section, std::unique_ptr<LAYER> *layers, int NL, std::string &error)
{
	// With no layers, layers[0] is null and could not be asked for its size below.
	if (NL <= 0)
		return 1;
	// All layers share one size, so the values of layer k start at per_layer * k: with 10 columns,
	// 5 rows and 3 layers the block holds 150 values and layer 2 starts at 100.
	const size_t per_layer = static_cast<size_t>(layers[0]->Columns()) * static_cast<size_t>(layers[0]->Rows());
	STAGING staging(per_layer * NL);
	std::vector<int> rows(static_cast<size_t>(NL));
	// The layers follow one another in the file, so they are read in order. The first bad one
	// returns before any Apply_Section has run, which is what keeps the model as it was.
	for (int k = 0; k < NL; ++k)
		if (!layers[k]->Read_Section(file, section, staging.values + per_layer * k, rows[k], &error))
			return 0;
	for (int k = 0; k < NL; ++k)
	{
		layers[k]->Apply_Section(section, staging.values + per_layer * k, rows[k]);
		Gv_Work_Step();
	}
	return 1;
}

} // namespace

// Counts are clamped first because the surface and layer arrays have fixed room; a negative count
// becomes 0. The lines are running sums: NC 3, x0 100 and dx 50 give X = 100, 150, 200, 250.
MODEL_DOMAIN::MODEL_DOMAIN(int NC_, int NR_, int NL_, double x0, double y0, double z0, double dx, double dy,
                           double dz)
	: NC(std::clamp(NC_, 0, MAX_COLUMNS)), NR(std::clamp(NR_, 0, MAX_ROWS)), NL(std::clamp(NL_, 0, MAX_LAYERS)),
	  X(new double[MAX_GRID_LINES]()), Y(new double[MAX_GRID_LINES]())
{
	modules.owns = 1; // the wrappers only
	X[0] = x0;
	for (int c = 1; c <= NC; ++c)
		X[c] = X[c - 1] + dx;
	Y[0] = y0;
	for (int r = 1; r <= NR; ++r)
		Y[r] = Y[r - 1] + dy;
	// The sum is kept in float, the type the surfaces store. There is one surface more than there
	// are layers: z0 0, dz 10 and NL 2 give levels 0, 10 and 20.
	float level = static_cast<float>(z0);
	for (int k = 0; k <= NL; ++k)
	{
		if (k > 0)
			level = level + static_cast<float>(dz);
		surfaces[k] = SURFACE(static_cast<size_t>(NC) * static_cast<size_t>(NR));
		std::fill_n(surfaces[k].get(), static_cast<size_t>(NC) * static_cast<size_t>(NR), level);
	}
	// S uses surface_rows as its stride and On_Surface tests against both sizes, so they must
	// match the surfaces before any elevation is asked for.
	surface_columns = NC;
	surface_rows = NR;
	for (int k = 0; k < NL; ++k)
	{
		layers[k].reset(new LAYER(NC, NR, k));
		Gv_Work_Step();
	}
	Reset_Current();
}

// Load turns its failures into an answer of 0 and a text, so a bad file does not throw out of the
// constructor. The current slice is set last, since NL is known only after loading; without a file
// the current layer is -1.
MODEL_DOMAIN::MODEL_DOMAIN(const char *base_name)
	: X(new double[MAX_GRID_LINES]()), Y(new double[MAX_GRID_LINES]())
{
	modules.owns = 1;
	std::string name = std::string(base_name ? base_name : "") + ".gvg";
	if (FILE *file = std::fopen(name.c_str(), "r"))
	{
		Load(file, SECTION_GRID);
		std::fclose(file);
	}
	Reset_Current();
}

MODEL_DOMAIN::~MODEL_DOMAIN()
{
	modules.Clear();
	for (std::unique_ptr<LAYER> &layer : layers)
	{
		// Layers are released one at a time, rather than left to the member destructors, so that a
		// work step can be reported after each.
		layer.reset();
		Gv_Work_Step();
	}
}

void MODEL_DOMAIN::Reset_Current()
{
	current_column = 0;
	current_row = 0;
	// The view starts on the top layer, as layers are counted from the bottom; an empty grid gets
	// -1.
	current_layer = NL - 1;
}

void MODEL_DOMAIN::Register_Module(MODULE *module)
{
	// The list owns this small wrapper, not the module. Registering a module twice makes two
	// entries, and Unregister_Module takes away one per call.
	modules.Add(new REGISTERED_MODULE{module});
}

void MODEL_DOMAIN::Unregister_Module(MODULE *module)
{
	for (REGISTERED_MODULE *entry = modules.First(); entry; entry = modules.Next())
		if (entry->module == module)
		{
			// Remove acts on the entry the walk has stopped at, so the walk must end here and not
			// go on from an entry that is gone.
			modules.Remove();
			return;
		}
}

// ---- files ----

int MODEL_DOMAIN::Load(FILE *file, int section)
{
	error_text.clear();
	if (!file)
	{
		error_text = "No file to read the model from.";
		return 0;
	}
	// Each reader builds what it reads apart from the model: one that runs out of memory
	// (on any of its threads) leaves the model as it was. The words for that are given room
	// first: with no memory left, saying so must not need any.
	try
	{
		error_text.reserve(ERROR_ROOM);
	}
	catch (const std::bad_alloc &)
	{
		return 0;
	}
	try
	{
		GV_MEMORY_JOB job;
		switch (section)
		{
		case SECTION_GRID:
			return Load_Grid(file);
		case SECTION_K_PROP:
		case SECTION_S_PROP:
		case SECTION_R_PROP:
		case SECTION_E_PROP:
		case SECTION_ZBUD:
			return Load_Zones(file, section);
		case SECTION_BND:
			return Load_Boundaries(file);
		// A section not listed here counts as loaded: nothing is read and the model is unchanged.
		default:
			return 1;
		}
	}
	catch (const std::bad_alloc &)
	{
		error_text = "There is not enough memory to read it; the model is kept as it was.";
		return 0;
	}
	catch (...)
	{
		Say_Failure("It cannot be read (", std::current_exception(), "); the model is kept as it was.");
		return 0;
	}
}

int MODEL_DOMAIN::Load_Zones(FILE *file, int section)
{
	return Load_Layer_Sections(file, section, layers, NL, error_text);
}

// A record is a layer, a column, a row and a type, each on its own line, followed by one wall
// line, or by a code line and the periods. Records are collected first and applied only after the
// last one has been read; an early return frees them all and leaves every cell untouched.
int MODEL_DOMAIN::Load_Boundaries(FILE *file)
{
	struct RECORD
	{
		int layer, column, row;
		CELL_BC condition;
		std::unique_ptr<WALL_RECORD> wall;
	};
	std::vector<std::unique_ptr<RECORD>> records;
	Core_Trace("LOAD_BND:", "cube_def", __LINE__, 1);
	std::string line;
	for (;;)
	{
		// The section ends with the file; blank lines between records are passed over.
		long at[3];
		if (!Gv_Read_Line(file, line))
			break;
		if (line.c_str()[std::strspn(line.c_str(), " \t")] == '\0')
			continue;
		NUMBER_SCAN layer_scan(line.c_str());
		at[0] = layer_scan.Whole_Words().Integer();
		if (layer_scan.Failed())
		{
			error_text = Gv_Format("BND section: the line \"%.40s\" is not a layer number.", line.c_str());
			return 0;
		}
		for (int j = 1; j < 3; ++j)
		{
			// A missing line is scanned as empty text, so the end of the file needs no separate
			// path. The two tests below then tell a word that is not a number from a record that
			// stops short.
			NUMBER_SCAN scan(Gv_Read_Line(file, line) ? line.c_str() : "");
			at[j] = scan.Whole_Words().Integer();
			if (scan.Failed() && !scan.Refused_Word().empty())
			{
				error_text = Gv_Format("BND record (layer %ld): its %s number is \"%s\", which is not a number.", at[0],
					j == 1 ? "column" : "row", Gv_Excerpt(scan.Refused_Word(), 40).c_str());
				return 0;
			}
			if (scan.Failed())
			{
				error_text = Gv_Format("BND record (layer %ld) ends before its %s number.", at[0], j == 1 ? "column" : "row");
				return 0;
			}
		}
		std::string where = Gv_Format("BND record (layer %ld, column %ld, row %ld)", at[0], at[1], at[2]);
		if (!Gv_Read_Line(file, line))
		{
			error_text = where + " ends before its type line.";
			return 0;
		}
		NUMBER_SCAN type_scan(line.c_str());
		long type = type_scan.Whole_Words().Integer();
		if (type_scan.Failed())
		{
			error_text = where + ": the type line is not a number.";
			return 0;
		}
		if (Tracing_On())
			Core_Trace(Gv_Format("layer:%i column:%i row:%i type:%i", static_cast<int>(at[0]), static_cast<int>(at[1]),
			                     static_cast<int>(at[2]), static_cast<int>(type)).c_str(),
			           "cube_def", __LINE__, 1);
		// The range is tested while the indices are still long, so a huge number cannot wrap into
		// a valid index when it is narrowed to int below.
		if (at[0] < 0 || at[0] >= NL || at[1] < 0 || at[1] >= NC || at[2] < 0 || at[2] >= NR)
		{
			error_text = where + " names no cell of the model.";
			return 0;
		}
		std::unique_ptr<RECORD> record(new RECORD);
		record->layer = static_cast<int>(at[0]);
		record->column = static_cast<int>(at[1]);
		record->row = static_cast<int>(at[2]);
		if (type == BC_WALL_RECORD)
		{
			if (!Gv_Read_Line(file, line))
			{
				error_text = where + " ends before its wall line.";
				return 0;
			}
			// The words are tested before the wall is built, since the constructor has no answer
			// through which to refuse a line.
			const std::string bad = Record_Bad_Word(line, 3);
			if (!bad.empty())
			{
				error_text = where + ": its wall line holds \"" + Gv_Excerpt(bad, 40) + "\", which is not a number.";
				return 0;
			}
			record->wall.reset(new WALL_RECORD(line.c_str()));
		}
		else if (type == BC_CONSTANT_HEAD || type == BC_RIVER || type == BC_GENERAL_HEAD || type == BC_DRAIN ||
		         type == BC_TIME_ONLY || type == BC_NONE)
		{
			CELL_BC &bc = record->condition;
			// The type was compared as a long with the known ones above, so narrowing it here
			// cannot turn an unknown number into a known type.
			bc.type = static_cast<uint8_t>(type);
			// Load_BC is given only the file and a place for the bad word, so the type and the
			// code must be set in the condition before it is called.
			bc.Set_BC_Type(bc.type);
			if (!Gv_Read_Line(file, line))
			{
				error_text = where + " ends before its code line.";
				return 0;
			}
			NUMBER_SCAN code_scan(line.c_str());
			long code = code_scan.Whole_Words().Integer();
			if (code_scan.Failed() || code < INT16_MIN || code > INT16_MAX)
			{
				error_text = where + ": the code line \"" + Gv_Excerpt(line, 40) + "\" is not a number.";
				return 0;
			}
			bc.code = static_cast<int16_t>(code);
			std::string bad;
			if (!bc.Load_BC(file, &bad))
			{
				// An empty word means that the periods stopped early; otherwise it is the word
				// that could not be read.
				error_text = bad.empty() ? where + ": the file ends inside its periods."
				                         : where + ": a period holds \"" + Gv_Excerpt(bad, 40) + "\", which is not a number.";
				return 0;
			}
		}
		else
		{
			error_text = where + Gv_Format(": the condition type %ld is unknown.", type);
			return 0;
		}
		records.push_back(std::move(record));
	}
	Core_Trace("LOAD_BND done", "cube_def", __LINE__, 1);
	// From here on no record is refused. They are applied in file order, and cells the file does
	// not name keep the condition they had.
	for (std::unique_ptr<RECORD> &record : records)
	{
		CELL *cell = layers[record->layer]->Cell(record->column, record->row);
		// release hands the wall over to the cell's condition, so the record no longer frees it.
		if (record->wall)
			cell->bc.Set_Wall(record->wall.release());
		else
			cell->bc.Take_Condition(record->condition);
	}
	return 1;
}

int MODEL_DOMAIN::Save(FILE *file, int section)
{
	if (!file)
		return 0;
	// A failure on any thread of the writing is a file not written (its caller keeps the
	// old one).
	error_text.clear();
	try
	{
		GV_MEMORY_JOB job;
		error_text.reserve(ERROR_ROOM);
		return Save_Section(file, section);
	}
	catch (const std::bad_alloc &)
	{
		// If the reserve itself failed there is no room for these words, and assigning them could
		// throw again from inside the handler. The text then stays empty and the answer 0 has to
		// do.
		if (error_text.capacity() >= ERROR_ROOM)
			error_text = "It cannot be written: there is not enough memory.";
		return 0;
	}
	catch (...)
	{
		Say_Failure("It cannot be written (", std::current_exception(), ").");
		return 0;
	}
}

void MODEL_DOMAIN::Say_Failure(const char *before, std::exception_ptr failure, const char *after)
{
	// This runs inside the handlers of Load and Save, so nothing may escape from the append below.
	// An empty text means that not even the first words could be stored, and the ending alone
	// would make no sense.
	Gv_Say_Failure(error_text, before, failure);
	try
	{
		if (!error_text.empty())
			error_text.append(after);
	}
	catch (...)
	{
	}
}

int MODEL_DOMAIN::Save_Section(FILE *file, int section)
{
	switch (section)
	{
	case SECTION_GRID:
		return Save_Grid(file);
	case SECTION_BND:
	{
		// Three counts and a blank line make up the four header lines that a caller of Load must
		// pass over: 3 layers, 10 columns and 5 rows are written as 3, 10, 5 and an empty line.
		std::fprintf(file, "%d\n%d\n%d\n\n", NL, NC, NR);
		int ok = 1;
		for (int k = 0; k < NL; ++k)
		{
			// The single & remembers a failure without ending the loop, so the remaining layers
			// are still written.
			ok &= layers[k]->Save(file, section);
			Gv_Work_Step();
		}
		// Buffered text may be refused only when it is flushed, so success is decided after the
		// flush; ferror also catches an earlier write that failed.
		return ok && std::fflush(file) == 0 && !std::ferror(file);
	}
	case SECTION_K_PROP:
	case SECTION_S_PROP:
	case SECTION_R_PROP:
	case SECTION_E_PROP:
	case SECTION_ZBUD:
	{
		int ok = 1;
		for (int k = 0; k < NL; ++k)
		{
			ok &= layers[k]->Save(file, section);
			Gv_Work_Step();
		}
		return ok;
	}
	default:
		return 1;
	}
}

// ---- view state ----

void MODEL_DOMAIN::Set_Current_Column(int c)
{
	// An index outside the grid is ignored and the current slice stays, here as in the two setters
	// below.
	if (c >= 0 && c < NC)
		current_column = c;
}

void MODEL_DOMAIN::Set_Current_Row(int r)
{
	if (r >= 0 && r < NR)
		current_row = r;
}

void MODEL_DOMAIN::Set_Current_Layer(int l)
{
	if (l >= 0 && l < NL)
		current_layer = l;
}

void MODEL_DOMAIN::Next_Slice()
{
	// Layers and rows step down while columns step up, each wrapping at its end: with 3 layers the
	// order is 2, 1, 0, 2, and with 3 columns 0, 1, 2, 0. Previous_Slice steps the opposite way.
	switch (show_by)
	{
	case By_Layer:
		current_layer = current_layer <= 0 ? NL - 1 : current_layer - 1;
		break;
	case By_Row:
		current_row = current_row <= 0 ? NR - 1 : current_row - 1;
		break;
	case By_Column:
		current_column = current_column >= NC - 1 ? 0 : current_column + 1;
		break;
	}
}

void MODEL_DOMAIN::Previous_Slice()
{
	switch (show_by)
	{
	case By_Layer:
		current_layer = current_layer >= NL - 1 ? 0 : current_layer + 1;
		break;
	case By_Row:
		current_row = current_row >= NR - 1 ? 0 : current_row + 1;
		break;
	case By_Column:
		current_column = current_column <= 0 ? NC - 1 : current_column - 1;
		break;
	}
}

int MODEL_DOMAIN::View_Cell_Count() const
{
	switch (show_by)
	{
	case By_Layer:
		return NC * NR;
	case By_Row:
		return NC * NL;
	case By_Column:
		return NR * NL;
	default:
		return 0;
	}
}

// ---- geometry ----

void MODEL_DOMAIN::X_Range(double &low, double &high) const
{
	low = X[0];
	high = X[NC];
}

void MODEL_DOMAIN::Y_Range(double &low, double &high) const
{
	low = Y[0];
	high = Y[NR];
}

void MODEL_DOMAIN::Current_Column_X_Range(double &low, double &high) const
{
	// The inner max keeps the upper bound of clamp from falling below the lower one. With no
	// columns c is 0 and both ends become X[0], a range of no width.
	int c = std::clamp(current_column, 0, std::max(NC - 1, 0));
	low = X[c];
	high = X[std::min(c + 1, NC)];
}

void MODEL_DOMAIN::Current_Row_Y_Range(double &low, double &high) const
{
	int r = std::clamp(current_row, 0, std::max(NR - 1, 0));
	low = Y[r];
	high = Y[std::min(r + 1, NR)];
}

void MODEL_DOMAIN::Current_Layer_Z_Range(double &low, double &high) const
{
	low = high = 0.0;
	if (current_layer < 0 || current_layer >= NL)
		return;
	// Only the cell at column 0, row 0 is looked at; View_Vertical_Range is the one that searches
	// the whole layer.
	low = S(current_layer, 0, 0);
	high = S(current_layer + 1, 0, 0);
}

void MODEL_DOMAIN::Column_Lines(double *lines) const
{
	// The caller's array needs room for NC + 1 values, one more than there are columns.
	std::copy(X.get(), X.get() + NC + 1, lines);
}

void MODEL_DOMAIN::Row_Lines(double *lines) const
{
	std::copy(Y.get(), Y.get() + NR + 1, lines);
}

void MODEL_DOMAIN::Base_Elevations(double *elevations) const
{
	Surface_Elevations(0, 0, elevations);
}

void MODEL_DOMAIN::Surface_Elevations(int c, int r, double *elevations) const
{
	// The array is left as it was when there is no such place; otherwise NL + 1 values are
	// written, bottom first.
	if (!On_Surface(c, r) || NL == 0)
		return;
	for (int k = 0; k <= NL; ++k)
		elevations[k] = S(k, c, r);
}

void MODEL_DOMAIN::Set_Surface_Elevation(int k, int c, int r, double value)
{
	if (!(k >= 0 && k <= NL && surfaces[k] && On_Surface(c, r)))
		return;
	// The value is rounded to float before the comparison. Setting 0.1 twice therefore finds the
	// same stored number the second time and tells the listener nothing; compared as a double it
	// would differ every time.
	const float stored = static_cast<float>(value);
	if (S(k, c, r) == stored)
		return;
	S(k, c, r) = stored;
	Edited();
}

void MODEL_DOMAIN::Set_Edit_Listener(const void *owner, std::function<void()> listener)
{
	edit_listener_owner = owner;
	edit_listener = std::move(listener);
}

void MODEL_DOMAIN::Drop_Edit_Listener(const void *owner)
{
	// A newer listener replaces the older one, so a late call from the former owner must not
	// remove it: after A sets, B sets and A drops, B is still told.
	if (owner != edit_listener_owner)
		return;
	edit_listener_owner = nullptr;
	edit_listener = nullptr;
}

void MODEL_DOMAIN::Edited() const
{
	if (edit_listener)
		edit_listener();
}

float MODEL_DOMAIN::Surface_Elevation(int k, int c, int r) const
{
	if (k >= 0 && k <= NL && surfaces[k] && On_Surface(c, r))
		return S(k, c, r);
	return 0.0f;
}

void MODEL_DOMAIN::Size_Surfaces(int columns, int rows)
{
	const int keep_columns = std::min(columns, surface_columns), keep_rows = std::min(rows, surface_rows);
	for (int k = 0; k <= NL; ++k)
	{
		if (!surfaces[k])
			continue;
		SURFACE sized(static_cast<size_t>(columns) * static_cast<size_t>(rows), true);
		// Each column moves from the old stride to the new one: going from 4 rows to 6, column 2
		// starts at 8 in the old surface and at 12 in the new. The member sizes must keep their
		// old values until every surface has been copied.
		for (int c = 0; c < keep_columns; ++c)
			std::copy_n(surfaces[k].get() + static_cast<size_t>(c) * surface_rows, keep_rows,
			            sized.get() + static_cast<size_t>(c) * rows);
		surfaces[k] = std::move(sized);
	}
	surface_columns = columns;
	surface_rows = rows;
}

void MODEL_DOMAIN::View_Vertical_Range(double &low, double &high) const
{
	low = high = 0.0;
	if (show_by == By_Layer)
	{
		if (current_layer < 0 || current_layer >= NL || NC == 0 || NR == 0)
			return;
		// The lowest bottom and the highest top are sought separately and may come from different
		// cells.
		float lowest = S(current_layer, 0, 0), highest = S(current_layer + 1, 0, 0);
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
			{
				lowest = std::min(lowest, S(current_layer, c, r));
				highest = std::max(highest, S(current_layer + 1, c, r));
			}
		low = lowest;
		high = highest;
		return;
	}
	if (show_by != By_Row && show_by != By_Column)
		return;
	// In a section only the bottom and top surfaces along the current slice count; the surfaces
	// between them are not looked at.
	DLLIST<POINT_3D> points;
	Horizontal_Line(points, 0);
	Horizontal_Line(points, NL);
	POINT_3D *p = points.First();
	if (!p)
		return;
	low = high = p->z;
	for (; p; p = points.Next())
	{
		low = std::min(low, p->z);
		high = std::max(high, p->z);
	}
}

// ---- cells ----

int MODEL_DOMAIN::Find_Column(double x, double *left, double *right) const
{
	for (int c = 0; c < NC; ++c)
		if (X[c] <= x && x <= X[c + 1])
		{
			if (left)
				*left = X[c];
			if (right)
				*right = X[c + 1];
			return c;
		}
	return -1;
}

int MODEL_DOMAIN::Find_Row(double y, double *low, double *high) const
{
	for (int r = 0; r < NR; ++r)
		if (Y[r] <= y && y <= Y[r + 1])
		{
			if (low)
				*low = Y[r];
			if (high)
				*high = Y[r + 1];
			return r;
		}
	return -1;
}

CELL_PLACE MODEL_DOMAIN::Cell_Of(double x, double y, double z) const
{
	CELL_PLACE place;
	place.column = Find_Column(x);
	place.row = Find_Row(y);
	// S does not check its indices, so the column and row must be known to be good before an
	// elevation is read.
	if (!place.In_Plan())
		return place;
	const int c = place.column, r = place.row;
	for (int k = 0; k < NL; ++k)
		if (static_cast<double>(S(k, c, r)) <= z && z <= static_cast<double>(S(k + 1, c, r)))
		{
			place.layer = k;
			break;
		}
	return place;
}

CELL *MODEL_DOMAIN::Find_Cell(double x, double y, double z) const
{
	CELL_PLACE place = Cell_Of(x, y, z);
	return place.Inside() ? Cell(place.layer, place.column, place.row) : nullptr;
}

CELL_BOX MODEL_DOMAIN::Cell_Box_At(int layer, int column, int row) const
{
	const int x = column, y = row, z = layer;
	// The indices must lie in the grid: unlike Cell, this does not answer null for a bad one.
	GV_ASSERT(z >= 0 && z < Layers());
	GV_ASSERT(x >= 0 && x < Columns());
	GV_ASSERT(y >= 0 && y < Rows());
	// Every layer holds a cell at each column and row of the grid.
	return Cell_Box(layers[z]->Grid_Cell(x, y));
}

void MODEL_DOMAIN::Section_Cell_Of(double h, int &c, int &r) const
{
	// An h outside the grid falls back to column or row 0, so callers that must refuse such a
	// point test it first, as Cell_At_View_Point does. Any view other than By_Row is treated as
	// By_Column.
	if (show_by == By_Row)
	{
		c = std::max(Find_Column(h), 0);
		r = current_row;
	}
	else
	{
		c = current_column;
		r = std::max(Find_Row(h), 0);
	}
}

int MODEL_DOMAIN::View_Point_Inside(double h, double v) const
{
	switch (show_by)
	{
	case By_Layer:
		return X[0] <= h && h <= X[NC] && Y[0] <= v && v <= Y[NR];
	case By_Row:
	{
		int c = Find_Column(h);
		return c >= 0 && NL > 0 && On_Surface(c, current_row) && S(0, c, current_row) <= v &&
		       v <= S(NL, c, current_row);
	}
	case By_Column:
	{
		int r = Find_Row(h);
		return r >= 0 && NL > 0 && On_Surface(current_column, r) && S(0, current_column, r) <= v &&
		       v <= S(NL, current_column, r);
	}
	default:
		return 0;
	}
}

CELL *MODEL_DOMAIN::Cell_At_View_Point(double h, double v)
{
	if (!View_Point_Inside(h, v))
		return nullptr;
	if (show_by == By_Layer)
	{
		int c = Find_Column(h), r = Find_Row(v);
		// The current layer may lie beyond the top of the grid; it is corrected for good here, not
		// just for this lookup.
		if (current_layer >= NL)
			current_layer = NL - 1;
		return Cell(current_layer, c, r);
	}
	int c, r;
	Section_Cell_Of(h, c, r);
	for (int k = 0; k < NL; ++k)
		if (S(k, c, r) <= v && v <= S(k + 1, c, r))
			return Cell(k, c, r);
	return nullptr;
}

int MODEL_DOMAIN::View_Point_Cell_Bounds(double h, double v, double *bottom, double *top) const
{
	if (show_by != By_Row && show_by != By_Column)
		return -1;
	int c, r;
	Section_Cell_Of(h, c, r);
	if (!On_Surface(c, r))
		return -1;
	// The height is rounded to float like the stored surfaces. A bottom set to 0.1 is stored
	// slightly above 0.1, so the same height compared as a double would fall just below it and
	// find no layer.
	float level = static_cast<float>(v);
	for (int k = 0; k < NL; ++k)
		if (S(k, c, r) <= level && level <= S(k + 1, c, r))
		{
			if (bottom)
				*bottom = S(k, c, r);
			if (top)
				*top = S(k + 1, c, r);
			return k;
		}
	return -1;
}

void MODEL_DOMAIN::Slice_Cells(DLLIST<CELL> &list, int index) const
{
	switch (show_by)
	{
	case By_Layer:
	{
		// Only -1 stands for the current slice; other negative indices append nothing. The cells
		// belong to their layers, so the caller's list must not delete them.
		int l = index == -1 ? current_layer : index;
		if (l < 0 || l >= NL)
			return;
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
				list.Add(Cell(l, c, r));
		break;
	}
	case By_Row:
	{
		int r = index == -1 ? current_row : index;
		if (r < 0 || r >= NR)
			return;
		for (int k = 0; k < NL; ++k)
			for (int c = 0; c < NC; ++c)
				list.Add(Cell(k, c, r));
		break;
	}
	case By_Column:
	{
		int c = index == -1 ? current_column : index;
		if (c < 0 || c >= NC)
			return;
		for (int k = 0; k < NL; ++k)
			for (int r = 0; r < NR; ++r)
				list.Add(Cell(k, c, r));
		break;
	}
	}
}

// ---- snapping ----

double MODEL_DOMAIN::Snap_To(const double *lines, int last, double value)
{
	snapped = 0;
	double result;
	if (value <= lines[0])
		result = lines[0];
	else if (value >= lines[last])
		result = lines[last];
	else
	{
		int i = 0;
		// The search stops at last - 1 so that lines[i + 1] stays within the array.
		while (i < last - 1 && !(lines[i] <= value && value <= lines[i + 1]))
			++i;
		// A value exactly halfway goes to the upper line: 5 between 0 and 10 gives 10.
		result = value - lines[i] < lines[i + 1] - value ? lines[i] : lines[i + 1];
	}
	if (result - snap_tolerance <= value && value <= result + snap_tolerance)
		snapped = 1;
	return result;
}

double MODEL_DOMAIN::Snap_X(double x)
{
	return Snap_To(X.get(), NC, x);
}

double MODEL_DOMAIN::Snap_Y(double y)
{
	return Snap_To(Y.get(), NR, y);
}

double MODEL_DOMAIN::Snap_Z(double h, double z)
{
	if (show_by != By_Row && show_by != By_Column)
		return z;
	int c, r;
	Section_Cell_Of(h, c, r);
	if (!On_Surface(c, r) || NL == 0)
		return z;
	snapped = 0;
	// Same rule as Snap_To, but in float and over the surfaces of the cell column under h, since
	// each column and row has its own elevations. Heights below the bottom or above the top go to
	// that end.
	float level = static_cast<float>(z);
	float result;
	if (level <= S(0, c, r))
		result = S(0, c, r);
	else if (level >= S(NL, c, r))
		result = S(NL, c, r);
	else
	{
		int k = 0;
		while (k < NL - 1 && !(S(k, c, r) <= level && level <= S(k + 1, c, r)))
			++k;
		float below = S(k, c, r), above = S(k + 1, c, r);
		result = level - below < above - level ? below : above;
	}
	float tolerance = static_cast<float>(snap_tolerance);
	if (result - tolerance <= level && level <= result + tolerance)
		snapped = 1;
	return result;
}

// ---- lines of the view ----

void MODEL_DOMAIN::Horizontal_Line(DLLIST<POINT_3D> &list, int i) const
{
	switch (show_by)
	{
	case By_Layer:
		if (i < 0 || i > NR)
			return;
		list.Add(new POINT_3D(X[0], Y[i], 0));
		list.Add(new POINT_3D(X[NC], Y[i], 0));
		break;
	case By_Row:
		if (i < 0 || i > NL || !On_Surface(0, current_row))
			return;
		// A surface is level within a cell and may jump at its edges, so each cell gives two
		// points of equal height and the line becomes a row of steps: 3 columns give 6 points.
		for (int c = 0; c < NC; ++c)
		{
			double e = S(i, c, current_row);
			list.Add(new POINT_3D(X[c], 0, e));
			list.Add(new POINT_3D(X[c + 1], 0, e));
		}
		break;
	case By_Column:
		if (i < 0 || i > NL || !On_Surface(current_column, 0))
			return;
		for (int r = 0; r < NR; ++r)
		{
			double e = S(i, current_column, r);
			list.Add(new POINT_3D(0, Y[r], e));
			list.Add(new POINT_3D(0, Y[r + 1], e));
		}
		break;
	}
}

void MODEL_DOMAIN::Vertical_Line(DLLIST<POINT_3D> &list, int i) const
{
	switch (show_by)
	{
	case By_Layer:
		if (i < 0 || i > NC)
			return;
		list.Add(new POINT_3D(X[i], Y[0], 0));
		list.Add(new POINT_3D(X[i], Y[NR], 0));
		break;
	case By_Row:
	{
		if (i < 0 || i > NC || NL == 0 || !On_Surface(0, current_row))
			return;
		int c = i == 0 ? 0 : i - 1;
		list.Add(new POINT_3D(X[i], 0, S(0, c, current_row)));
		list.Add(new POINT_3D(X[i], 0, S(NL, c, current_row)));
		break;
	}
	case By_Column:
	{
		if (i < 0 || i > NR || NL == 0 || !On_Surface(current_column, 0))
			return;
		int r = i == 0 ? 0 : i - 1;
		list.Add(new POINT_3D(0, Y[i], S(0, current_column, r)));
		list.Add(new POINT_3D(0, Y[i], S(NL, current_column, r)));
		break;
	}
	}
}

namespace {

std::vector<POINT_3D> Points_Of(DLLIST<POINT_3D> &list)
{
	// The points are copied by value so that they can be read backwards and do not depend on the
	// list.
	std::vector<POINT_3D> points;
	for (POINT_3D *p = list.First(); p; p = list.Next())
		points.push_back(*p);
	return points;
}

} // namespace

void MODEL_DOMAIN::Horizontal_Strip(DLLIST<POINT_3D> &list, int i) const
{
	DLLIST<POINT_3D> lower, upper;
	Horizontal_Line(lower, i);
	Horizontal_Line(upper, i + 1);
	// The outline runs along the upper line and then back along the lower one, so the points go
	// round the strip without crossing; the first point is not repeated at the end. A line index
	// outside the view adds no points.
	for (const POINT_3D &p : Points_Of(upper))
		list.Add(new POINT_3D(p));
	std::vector<POINT_3D> back = Points_Of(lower);
	for (auto p = back.rbegin(); p != back.rend(); ++p)
		list.Add(new POINT_3D(*p));
}

void MODEL_DOMAIN::Vertical_Strip(DLLIST<POINT_3D> &list, int i) const
{
	DLLIST<POINT_3D> left_line, right_line;
	Vertical_Line(left_line, i);
	Vertical_Line(right_line, i + 1);
	// In a section line i + 1 carries the elevations of cell i but line i those of cell i - 1. For
	// strip 2 the left side would have the heights of cell 1, so it takes over those of the right
	// side.
	std::vector<POINT_3D> left = Points_Of(left_line), right = Points_Of(right_line);
	// In a section both sides take the elevations of the cell between them.
	if (show_by != By_Layer)
		for (size_t j = 0; j < left.size() && j < right.size(); ++j)
			left[j].z = right[j].z;
	for (const POINT_3D &p : left)
		list.Add(new POINT_3D(p));
	// The left side runs from bottom to top, so the right side is added from top to bottom to keep
	// going round the outline.
	for (auto p = right.rbegin(); p != right.rend(); ++p)
		list.Add(new POINT_3D(*p));
}

void MODEL_DOMAIN::Zone_Colours(int zone, int &first, int &second)
{
	// Zone 1 gets 15 twice, and zones 2 to 14 get 1 to 13 twice. Higher zones run through the
	// palette again with 15 as the second colour: zone 15 gives 1 and 15, zone 20 gives 6 and 15.
	if (zone == 1)
		first = second = 15;
	else if (zone >= 2 && zone <= 14)
		first = second = zone - 1;
	else if (zone == -1)
	{
		first = 13;
		second = 15;
	}
	else
	{
		first = zone % 15 + 1;
		second = 15;
	}
}
