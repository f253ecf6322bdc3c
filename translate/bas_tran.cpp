/*
 * Writes the input of MODFLOW's basic package from the model. Translate drives it in the order the
 * records stand in the file: Compute_ methods fill members, Write_ methods put them out. Model
 * layers count from 0 at the bottom and MODFLOW's from 1 at the top, so NLAY - n turns one into
 * the other; rows run in opposite directions too. The members ibound and heads hold one layer at a
 * time, column after column, so a layer is written or moved aside before the next is computed.
 * Compute_IBOUND leaves the constant heads it meets in fixed_heads for Compute_Starting_Heads, and
 * the sample readers feed the interpolator.
 */
#include "translate/bas_tran.h"

#include "core/valrange.h"
#include "translate/bcf2tran.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/ordered.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The first constant-head period of a cell, null when it has none.
const CH_PERIOD *First_Head(const CELL *cell)
{
	CH_LIST *list = cell->bc.CH_List();
	// An empty list counts as no list, so callers need to test only for null. Go_To counts periods
	// from 1.
	if (!list || !list->Count())
		return nullptr;
	return list->Go_To(1);
}

// An inactive cell answers false even if it carries a constant-head boundary, so it contributes no
// head.
bool Constant_Head(const CELL *cell)
{
	return cell && cell->Active() && cell->bc.type == BC_CONSTANT_HEAD;
}

} // namespace

BAS_TRANSLATOR::BAS_TRANSLATOR(MODEL_DOMAIN *model_, const MODEL_UNITS *units_, const std::string &file_name_,
                               int run_type, STRESS_PERIOD_LIST *stress_periods_, int source_,
                               IMPORT_FILE_LIST *import_files_, LAYER_HEAD_LIST *layer_heads_, const int *iunit_,
                               const PREVIOUS_RUN *previous_run_, int print_code_, STATUS_LINES status_,
                               HEAD_SOURCES sources_, int modflow_version)
	: iunit(iunit_), print_code(print_code_), units(units_), stress_periods(stress_periods_),
	  import_files(import_files_), layer_heads(layer_heads_), previous_run(previous_run_), source(source_),
	  status(std::move(status_)), sources(sources_), unit(modflow_version == 0 ? 5 : 1)
{
	// These members are inherited, so they cannot stand in the initialiser list above.
	model = model_;
	engine_exact = true;
	steady_state = run_type == STEADY_STATE_RUN;
	Set_File_Name(file_name_);
}

// Columns are the outer index: with NROW = 3, column 2 and row 1 give element 2 * 3 + 1 = 7. heads
// must point to a block, which Compute_Starting_Heads makes before it does anything with a cell.
double &BAS_TRANSLATOR::Head(int c, int r)
{
	return (*heads)[static_cast<size_t>(c) * static_cast<size_t>(NROW) + static_cast<size_t>(r)];
}

BAS_TRANSLATOR::~BAS_TRANSLATOR()
{
}

void BAS_TRANSLATOR::Show(const std::string &line)
{
	// Calling an empty std::function throws, and the caller may have given none.
	if (status)
		status(line.c_str());
}

// Answers 1 when the whole sequence ran. A failure part way answers 0 after earlier records have
// already been put out.
int BAS_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Compute_Heading();
	Write_Heading();
	// The array lengths, the layer loops and the turning of rows all use these three sizes, so
	// they come before any array.
	Compute_NLAY();
	Compute_NROW();
	Compute_NCOL();
	Write_NLAY();
	Write_NROW();
	Write_NCOL();
	Compute_NPER();
	Write_NPER();
	Compute_ITMUNI();
	Write_ITMUNI();
	New_Line();
	Compute_IUNIT();
	Write_IUNIT();
	New_Line();
	Compute_IAPART();
	Compute_ISTRT();
	Write_IAPART();
	Write_ISTRT();
	New_Line();
	// With wetting, the starting heads come first: a cell that starts dry is written as the
	// engine holds a dry cell, which it may wet from the first iteration on.
	previous_open = 0;
	const bool dry_starts = Dry_Starts_Apply();
	// One slot for each layer's heads between the two passes; without dry starts it stays empty
	// and heads are computed just before they are written.
	std::vector<std::shared_ptr<LANE_NUMBERS>> early(dry_starts ? static_cast<size_t>(NLAY) : 0);
	if (dry_starts)
	{
		if (!Open_Previous_Run())
			return 0;
		// On a first call fixed_heads is still empty here, because IBOUND comes later, so
		// Compute_Starting_Heads looks up the constant-head cells itself.
		for (int n = NLAY - 1; n >= 0; --n)
		{
			if (!Compute_Starting_Heads(n))
				return 0;
			early[static_cast<size_t>(n)] = std::move(heads);
		}
	}
	// MODFLOW reads its layer 1 first, which is the model's highest index, hence the downward
	// count.
	for (int n = NLAY - 1; n >= 0; --n)
	{
		if (!Compute_IBOUND(n))
			return 0;
		// Compute_IBOUND fills the layer afresh, so the dry cells can be marked only after it, and
		// before the layer is written.
		if (dry_starts)
			Mark_Dry_Starts(n, *early[static_cast<size_t>(n)]);
		Write_IBOUND(n);
	}
	Compute_HNOFLO();
	Write_HNOFLO();
	New_Line();
	// With dry starts the file was opened before the first pass.
	if (!dry_starts && !Open_Previous_Run())
		return 0;
	for (int n = NLAY - 1; n >= 0; --n)
	{
		if (dry_starts)
			heads = std::move(early[static_cast<size_t>(n)]);
		else if (!Compute_Starting_Heads(n))
			return 0;
		Write_Starting_Heads(n);
	}
	// One line for each period, holding its length, its number of steps and its multiplier. The
	// count starts at 1 because it is handed to Go_To.
	for (int i = 1; i <= NPER; ++i)
	{
		Compute_PERLEN(i);
		Write_PERLEN();
		Compute_NSTP(i);
		Write_NSTP();
		Compute_TSMULT(i);
		Write_TSMULT();
		New_Line();
	}
	return 1;
}

// Answers 1 without opening anything when the heads come from elsewhere. previous_open is set only
// on success, and Read_Previous_Run refuses to read without it.
int BAS_TRANSLATOR::Open_Previous_Run()
{
	if (source != HEADS_PREVIOUS_RUN)
		return 1;
	if (!sources.previous || !previous_run || !sources.previous->Open(previous_run->file_name.c_str()))
		return Fail("Invalid initial .HDS file");
	previous_open = 1;
	return 1;
}

// Both the settings and the layer types must have been given through Set_Wetting. A single layer
// of type 1 or 3 is enough, since Mark_Dry_Starts tests the type again for its own layer.
bool BAS_TRANSLATOR::Dry_Starts_Apply() const
{
	if (!rewetting || !rewetting->wetting_active || !layer_types)
		return false;
	for (LAYER_TYPE_ENTRY *entry = layer_types->First(); entry; entry = layer_types->Next())
		if (entry->type == 1 || entry->type == 3)
			return true;
	return false;
}

// The parameter layer_heads hides the member of that name: here it is one layer's head array, not
// the list of heads by layer. It must be laid out like ibound.
void BAS_TRANSLATOR::Mark_Dry_Starts(int n, const LANE_NUMBERS &layer_heads)
{
	// Stays -1 when the list has no entry for this layer, which then counts as not convertible.
	// The lookup stands outside the cell walk because First and Next move the list's own position.
	int type = -1;
	for (LAYER_TYPE_ENTRY *entry = layer_types->First(); entry; entry = layer_types->Next())
		if (entry->layer == NLAY - n)
			type = entry->type;
	if (type != 1 && type != 3)
		return;
	// The engine finds a cell dry where its head is not above the bottom it reads.
	Each_Cell(NCOL, NROW, [&](int c, int r) {
		const size_t i = static_cast<size_t>(c) * static_cast<size_t>(NROW) + static_cast<size_t>(r);
		const CELL *cell = model->Cell(n, c, r);
		// Both sides are compared as 4-byte reals, the bottom after passing through its written
		// text, so rounding decides here as it does in the engine. A head of 10 on a bottom of 10
		// is dry. Constant-head cells hold -1 and are left alone.
		if (ibound[i] == 1 && static_cast<float>(layer_heads[i]) <=
		                          static_cast<float>(BCF2_TRANSLATOR::Engine_Value(model->Cell_Box(cell).z)))
			ibound[i] = 0;
	});
}

void BAS_TRANSLATOR::Compute_Heading()
{
	// Without a slash the whole name is used; otherwise only what follows the last one.
	size_t slash = file_name.rfind('/');
	std::string name = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
	// The local time in asctime's 24 characters ("Thu Dec  3 09:48:36 2026").
	std::time_t now = std::time(nullptr);
	std::tm local;
	localtime_r(&now, &local);
	char stamp[32] = "";
	asctime_r(&local, stamp);
	// asctime_r puts a newline after its 24 characters; taking just 24 leaves it out. The package
	// begins with two heading lines, and an extra line break would shift the records after them.
	heading = "MODFLOW basic package written by Gravelon\n" + name + " " + std::string(stamp, 24) + "\n";
}

void BAS_TRANSLATOR::Write_Heading()
{
	Put(heading);
}

void BAS_TRANSLATOR::Compute_NLAY()
{
	NLAY = model->Layers();
}

void BAS_TRANSLATOR::Compute_NROW()
{
	NROW = model->Rows();
}

void BAS_TRANSLATOR::Compute_NCOL()
{
	NCOL = model->Columns();
}

// A transient run without a period list gives 0, so Translate's period loop does not run and the
// null list is not used.
void BAS_TRANSLATOR::Compute_NPER()
{
	NPER = steady_state ? 1 : (stress_periods ? stress_periods->Count() : 0);
}

// Shifts a unit counted from 0 to MODFLOW's code counted from 1: 0 becomes 1 and 4 becomes 5,
// while -1, 5 or missing units become 0.
void BAS_TRANSLATOR::Compute_ITMUNI()
{
	// An unset or unknown time unit is MODFLOW's "undefined".
	ITMUNI = units && units->time >= 0 && units->time <= 4 ? units->time + 1 : 0;
}

void BAS_TRANSLATOR::Compute_IAPART()
{
	IAPART = 0;
}

// A nonzero value makes MODFLOW keep the starting heads, which it needs to work out drawdown.
void BAS_TRANSLATOR::Compute_ISTRT()
{
	ISTRT = 1;
}

int BAS_TRANSLATOR::Compute_IBOUND(int layer)
{
	ibound.assign(static_cast<size_t>(NCOL) * static_cast<size_t>(NROW), 0);
	// Resized only when the layer count differs, so that computing one layer keeps what was found
	// for the others.
	if (fixed_heads.size() != static_cast<size_t>(NLAY))
		fixed_heads.assign(static_cast<size_t>(NLAY), FIXED_HEADS());
	// The constant-head cells' first heads are kept for the layer's starting heads, found in
	// the same walk; each column's in a list of its own.
	std::vector<std::vector<std::pair<size_t, double>>> found(static_cast<size_t>(NCOL));
	// The columns are shared out among threads. Each column adds only to its own list in found,
	// and each cell writes only its own element, so no lock is needed.
	Each_Cell(NCOL, NROW, [&](int c, int r) {
		const size_t i = static_cast<size_t>(c) * static_cast<size_t>(NROW) + static_cast<size_t>(r);
		CELL *cell = model->Cell(layer, c, r);
		if (!cell || !cell->Active())
			ibound[i] = 0;
		else if (cell->bc.type == BC_CONSTANT_HEAD)
		{
			ibound[i] = -1;
			// A constant-head cell without a period still gets -1, but no fixed head: it keeps the
			// starting head its source gives.
			if (const CH_PERIOD *first = First_Head(cell))
				found[static_cast<size_t>(c)].emplace_back(i, first->Head());
		}
		else
			ibound[i] = 1;
	});
	FIXED_HEADS &fixed = fixed_heads[static_cast<size_t>(layer)];
	// Set even when no head was found, so that an empty list means there are none and the cells
	// are not searched again.
	fixed.known = true;
	fixed.heads.clear();
	for (const std::vector<std::pair<size_t, double>> &column : found)
		fixed.heads.insert(fixed.heads.end(), column.begin(), column.end());
	return 1;
}

void BAS_TRANSLATOR::Compute_HNOFLO()
{
	// Lies above the 1e29 limit in Read_Previous_Run, so a no-flow value in a run's head file is
	// not taken for a real head.
	HNOFLO = 1.0e30;
}

const IMPORT_FILE_ENTRY *BAS_TRANSLATOR::Import_Entry(int modflow_layer)
{
	if (!import_files)
		return nullptr;
	// The first entry for the layer wins. The walk moves the list's own position, so it must not
	// be nested in another walk of the same list.
	for (IMPORT_FILE_ENTRY *entry = import_files->First(); entry; entry = import_files->Next())
		if (entry->layer == modflow_layer)
			return entry;
	return nullptr;
}

// Fills heads for model layer n from the chosen source, then lays the constant heads over it.
// Answers 0 only where the translation has to stop; a missing layer entry or import file does not
// stop it.
int BAS_TRANSLATOR::Compute_Starting_Heads(int n)
{
	int L = NLAY - n;
	// Each layer's heads go to the file in a block of their own.
	heads = Array_Block(static_cast<size_t>(NCOL) * static_cast<size_t>(NROW));
	// These zeros remain wherever the source gives nothing, such as a layer without an entry.
	std::fill(heads->begin(), heads->end(), 0.0);
	switch (source)
	{
	case HEADS_BY_LAYER:
		if (layer_heads)
			for (LAYER_HEAD_ENTRY *entry = layer_heads->First(); entry; entry = layer_heads->Next())
				if (entry->layer == L)
				{
					std::fill(heads->begin(), heads->end(), entry->head);
					break;
				}
		break;
	case HEADS_SURFER_GRIDS:
	case HEADS_ASCII_FILES:
	{
		// Serves the progress lines only. Translate goes from the top layer down, so within one
		// pass it equals MODFLOW's layer number.
		++layer_counter;
		Show(Gv_Format(source == HEADS_SURFER_GRIDS ? "Interpolating Initial Heads For Layer %d ...."
		                                            : "Interpolating Initial Heads For Layer %d ...",
		               layer_counter));
		if (!sources.interpolator || (source == HEADS_SURFER_GRIDS && !sources.grid))
			return Fail("Initial heads cannot be interpolated: no interpolation is available");
		const IMPORT_FILE_ENTRY *entry = Import_Entry(L);
		if (!entry)
			break;
		// Drops points left from earlier work, which would otherwise mix into this layer.
		sources.interpolator->Clear_Points();
		int passed = 0;
		// The heads are taken as the layers' starting heads are.
		SAMPLE_CHECK check{&Value_Range(ELEVATION_RANGE), "head"};
		int read = source == HEADS_SURFER_GRIDS
		               ? Add_Grid_Samples(*sources.grid, *sources.interpolator, entry->file_name, &check)
		               : Add_Text_Samples(*sources.interpolator, entry->file_name, &passed, &check);
		// Tested before read, because a file that opened answers 1 even when a value was refused.
		// The samples taken before the refusal are dropped as well.
		if (!check.refusal.empty())
		{
			sources.interpolator->Clear_Points();
			return Fail("Initial heads cannot be interpolated: " + check.refusal);
		}
		// A file that does not open is reported but is no failure: the layer keeps its zeros and
		// the translation goes on.
		if (!read)
		{
			Show("Initial Heads File Not Found");
			Show("Interpolation Aborted");
			break;
		}
		if (passed > 0)
			Show(Gv_Format("%d lines of %s hold no x, y and head: passed over", passed, entry->file_name.c_str()));
		Interpolate_Layer(*entry);
		break;
	}
	case HEADS_PREVIOUS_RUN:
		if (!Read_Previous_Run(n))
			return 0;
		break;
	default:
		break;
	}
	// Constant-head cells start at the head of their first period, whatever the source.
	const FIXED_HEADS *fixed = nullptr;
	if (n >= 0 && static_cast<size_t>(n) < fixed_heads.size())
		fixed = &fixed_heads[static_cast<size_t>(n)];
	// Uses the list Compute_IBOUND left, if it has run for this layer; otherwise the cells are
	// walked here. Either way this must follow the source, which would overwrite these heads.
	if (fixed && fixed->known)
		for (const std::pair<size_t, double> &head : fixed->heads)
			(*heads)[head.first] = head.second;
	else
		for (int c = 0; c < NCOL; ++c)
			for (int r = 0; r < NROW; ++r)
			{
				CELL *cell = model->Cell(n, c, r);
				const CH_PERIOD *first = Constant_Head(cell) ? First_Head(cell) : nullptr;
				if (first)
					Head(c, r) = first->Head();
			}
	return 1;
}

int Add_Grid_Samples(HEAD_GRID_FILE &grid, HEAD_INTERPOLATOR &interpolator, const std::string &file_name,
                     SAMPLE_CHECK *check)
{
	if (!grid.Open(file_name.c_str()))
		return 0;
	int columns = grid.Columns(), rows = grid.Rows();
	// There is one interval fewer than nodes: 11 columns from 0 to 100 lie 10 apart. A single
	// column or row gets 0 and avoids a division by zero.
	double dx = columns > 1 ? (grid.X_Max() - grid.X_Min()) / (columns - 1) : 0.0;
	double dy = rows > 1 ? (grid.Y_Max() - grid.Y_Min()) / (rows - 1) : 0.0;
	bool more = true;
	for (int j = 0; j < rows && more; ++j)
		for (int i = 0; i < columns; ++i)
		{
			// A grid holding fewer values than its header declares gives what it has.
			const double *value = grid.Next_Value();
			if (!value)
			{
				// The break leaves only the inner loop; more ends the outer one.
				more = false;
				break;
			}
			// A blanked node (1.70141e38) is a value out of range too.
			if (check && check->range && !check->range->Holds(*value))
			{
				check->refusal = Gv_Format("The Surfer grid file %s, node of row %d, column %d: %s (%s).",
				                           file_name.c_str(), j + 1, i + 1,
				                           check->range->Refusal(Gv_Exact_Text(*value)).c_str(), check->field);
				more = false;
				break;
			}
			interpolator.Add_Point(grid.X_Min() + i * dx, grid.Y_Min() + j * dy, *value);
		}
	// Also reached after a refused value, and the answer is still 1, so the caller has to look at
	// check->refusal.
	grid.Close();
	return 1;
}

int Read_Text_Samples(FILE *file, HEAD_INTERPOLATOR &interpolator, int *passed_over, SAMPLE_CHECK *check,
                      const std::string &file_name)
{
	int samples = 0, passed = 0;
	long line_number = 0;
	std::string line;
	// The end of the file is tested after the body, so a last line without a line end is still
	// handled.
	for (int c = 0; c != EOF;)
	{
		// Whole lines, however long: a line cut into pieces would give points of its pieces.
		line.clear();
		while ((c = std::fgetc(file)) != EOF)
		{
			line += static_cast<char>(c);
			if (c == '\n')
				break;
		}
		// The line is empty only when the file ended right after a line end, and that is not
		// counted as a line.
		if (!line.empty())
			++line_number;
		// The shortest line with three numbers, "1 2 3" and its line end, has 6 characters.
		if (line.size() <= 5)
			continue;
		const char *p = line.c_str();
		// Reads one number at p and moves p past it; nothing read leaves p where the text stopped
		// it. strtod also accepts "nan" and "inf", hence the test for finite values.
		auto number = [&](double &value) {
			while (*p == ' ')
				++p;
			char *end = nullptr;
			value = std::strtod(p, &end);
			bool read = end != p;
			p = end;
			return read && std::isfinite(value);
		};
		double x = 0.0, y = 0.0, value = 0.0;
		bool ok = number(x) && number(y);
		while (ok && *p == ' ')
			++p;
		// Has to come before the third number is tried, or the line would be counted as passed
		// over. "10 20" is skipped silently, "10 abc 5" is counted, and "10 20 5.5" gives a point.
		if (ok && (*p == '\n' || *p == '\r' || *p == 0))
			continue;
		// Text, or numbers that are not finite, would reach the interpolation as points.
		const char *token = p + std::strspn(p, " \t");
		if (!ok || !number(value))
		{
			++passed;
			continue;
		}
		// From token to p stands the value as the file spells it, so the message quotes that text.
		// Points of earlier lines stay in the interpolator for the caller to clear.
		if (check && check->range && !check->range->Holds(value))
		{
			check->refusal = Gv_Format("Line %ld of %s: %s (%s).", line_number, file_name.c_str(),
			                           check->range->Refusal(std::string(token, static_cast<size_t>(p - token))).c_str(),
			                           check->field);
			break;
		}
		interpolator.Add_Point(x, y, value);
		++samples;
	}
	if (passed_over)
		*passed_over = passed;
	return samples;
}

int Add_Text_Samples(HEAD_INTERPOLATOR &interpolator, const std::string &file_name, int *passed_over,
                     SAMPLE_CHECK *check)
{
	FILE *file = std::fopen(file_name.c_str(), "r");
	if (!file)
		return 0;
	// The number of samples is dropped: a file that opens answers 1 even if none of its lines gave
	// a point.
	Read_Text_Samples(file, interpolator, passed_over, check, file_name);
	std::fclose(file);
	return 1;
}

int BAS_TRANSLATOR::Interpolate_Layer(const IMPORT_FILE_ENTRY &entry)
{
	HEAD_INTERPOLATOR *idw = sources.interpolator;
	Show("Preparing Memory For Interpolation ...");
	idw->Set_Nearest(entry.nearest);
	double x0, x1, y0, y1;
	model->X_Range(x0, x1);
	model->Y_Range(y0, y1);
	idw->Build_Sectors(x0, x1, y0, y1);
	// There is one more grid line than there are cells.
	std::vector<double> X(static_cast<size_t>(NCOL) + 1), Y(static_cast<size_t>(NROW) + 1);
	model->Column_Lines(X.data());
	model->Row_Lines(Y.data());
	for (int c = 0; c < NCOL; ++c)
	{
		Show(Gv_Format("Interpolating Column %d For Layer %d", c, layer_counter));
		// Heads are taken at cell centres: lines at 0, 10 and 30 give 5 and 20.
		for (int r = 0; r < NROW; ++r)
			Head(c, r) = idw->Interpolate((X[c] + X[c + 1]) / 2, (Y[r] + Y[r + 1]) / 2);
	}
	idw->Clear_Points();
	return 1;
}

int BAS_TRANSLATOR::Read_Previous_Run(int n)
{
	std::vector<float> values(static_cast<size_t>(NCOL) * NROW);
	// Arrays of another size would not fit the model's layer.
	int columns = 0, rows = 0;
	// A source that does not know its sizes answers 0, and then this check is passed by.
	if (previous_open && sources.previous->Sizes(&columns, &rows) && (columns != NCOL || rows != NROW))
		return Fail(Gv_Format("The initial .HDS file holds %d columns and %d rows, the model %d and %d", columns, rows,
			NCOL, NROW));
	// Positions count from 0 at the top: of 3 layers, n = 2 is position 0 and n = 0 is position 2.
	if (!previous_open || !sources.previous->Get_XY(previous_run->output_time, NLAY - n - 1, values.data()))
		return Fail("Invalid initial .HDS file");
	// The run's rows run from the engines' row 1, the model's last.
	Each_Cell(NCOL, NROW, [&](int c, int row) {
		// The file's values run row by row, unlike heads, and upside down: with 4 rows, model row
		// 3 is file row 0.
		const int r = NROW - 1 - row;
		double value = values[static_cast<size_t>(r) * NCOL + c];
		if (std::fabs(value) < 1e29)
			Head(c, row) = value;
		else
		{
			// Dry or outside the flow in that run: start from the middle of the cell.
			CELL_BOX box = model->Cell_Box(model->Cell(n, c, row));
			Head(c, row) = box.z + box.dz / 2;
		}
	});
	return 1;
}

// A steady run has one period of length 1, one step and multiplier 1, and does not touch the
// period list; NSTP and TSMULT below follow the same pattern.
void BAS_TRANSLATOR::Compute_PERLEN(int period)
{
	const STRESS_PERIOD *sp = steady_state ? nullptr : stress_periods->Go_To(period);
	PERLEN = sp ? sp->Stop() - sp->Start() : 1.0;
}

void BAS_TRANSLATOR::Compute_NSTP(int period)
{
	const STRESS_PERIOD *sp = steady_state ? nullptr : stress_periods->Go_To(period);
	NSTP = sp ? sp->Time_Steps() : 1;
}

void BAS_TRANSLATOR::Compute_TSMULT(int period)
{
	const STRESS_PERIOD *sp = steady_state ? nullptr : stress_periods->Go_To(period);
	TSMULT = sp ? sp->Multiplier() : 1.0;
}

void BAS_TRANSLATOR::Write_NLAY()
{
	Write_Int(NLAY, 10);
}

void BAS_TRANSLATOR::Write_NROW()
{
	Write_Int(NROW, 10);
}

void BAS_TRANSLATOR::Write_NCOL()
{
	Write_Int(NCOL, 10);
}

void BAS_TRANSLATOR::Write_NPER()
{
	Write_Int(NPER, 10);
}

void BAS_TRANSLATOR::Write_ITMUNI()
{
	Write_Int(ITMUNI, 10);
}

void BAS_TRANSLATOR::Write_IUNIT()
{
	// MODFLOW reads this table as 24 fields of 3 characters. Without a table zeros are written,
	// which switch the packages off.
	for (int i = 0; i < 24; ++i)
		Write_Int(iunit ? iunit[i] : 0, 3);
}

void BAS_TRANSLATOR::Write_IAPART()
{
	Write_Int(IAPART, 10);
}

void BAS_TRANSLATOR::Write_ISTRT()
{
	Write_Int(ISTRT, 10);
}

void BAS_TRANSLATOR::Write_IBOUND(int layer)
{
	// The format named here must match the text made below: forty values a line, two characters
	// each.
	Put(Gv_Format("%10i%10i%-20s%10i Bnd for Layer %d\n", unit, 1, "(40I2)", print_code == -1 ? -1 : 2, NLAY - layer));
	// "%2i" of -1, 0 or 1, forty a line: every row's text has the same length, so the rows
	// are made on several threads, each in its place.
	const size_t row_length = 2 * static_cast<size_t>(NCOL) + static_cast<size_t>(NCOL / 40 + (NCOL % 40 != 0));
	std::string text(row_length * static_cast<size_t>(NROW), ' ');
	const int pieces = std::max(1, std::min(NROW, 16));
	For_Each_Piece(pieces, Text_Threads(), [&](int piece) {
		for (int line = NROW * piece / pieces; line < NROW * (piece + 1) / pieces; ++line)
		{
			const int r = NROW - 1 - line;
			char *p = &text[static_cast<size_t>(line) * row_length];
			for (int c = 0; c < NCOL; ++c)
			{
				int value = ibound[static_cast<size_t>(c) * static_cast<size_t>(NROW) + static_cast<size_t>(r)];
				*p++ = value < 0 ? '-' : ' ';
				*p++ = static_cast<char>('0' + (value < 0 ? -value : value));
				if ((c + 1) % 40 == 0)
					*p++ = '\n';
			}
			// Ends a line that is not full. With 80 columns the loop has already ended the second
			// line, and another line end would leave a blank one.
			if (NCOL % 40 != 0)
				*p++ = '\n';
		}
	});
	Put(text);
}

void BAS_TRANSLATOR::Write_HNOFLO()
{
	Write_Real(10, HNOFLO, 3);
}

void BAS_TRANSLATOR::Write_Starting_Heads(int layer)
{
	// The block is given away here, so heads must not be used again until the next layer's are in
	// place.
	Write_Matrix(std::move(heads), 10, "G", 12, 5, Gv_Format("Starting Head for Layer %i", NLAY - layer).c_str(), NCOL,
	             NROW, unit, print_code);
}

void BAS_TRANSLATOR::Write_PERLEN()
{
	Put(Engine_Field_Text(10, PERLEN, 4));
}

void BAS_TRANSLATOR::Write_NSTP()
{
	Write_Int(NSTP, 10);
}

void BAS_TRANSLATOR::Write_TSMULT()
{
	Put(Engine_Field_Text(10, TSMULT, 4));
}

// Takes the mean of the layer's first constant heads, or, without any, the highest top of the
// uppermost layer. Being static, it asks the model for its sizes instead of using NCOL and NROW.
double BAS_TRANSLATOR::Default_Initial_Head(MODEL_DOMAIN *model, int n)
{
	double sum = 0.0;
	int count = 0;
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			CELL *cell = model->Cell(n, c, r);
			const CH_PERIOD *first = Constant_Head(cell) ? First_Head(cell) : nullptr;
			if (first)
			{
				sum += first->Head();
				++count;
			}
		}
	if (count)
		return sum / count;
	double highest = 0.0;
	int top = model->Layers() - 1;
	if (top < 0)
		return highest;
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			CELL_BOX box = model->Cell_Box_At(top, c, r);
			// The first cell replaces the initial 0.0, or tops below zero would be lost: tops of
			// -5 and -3 give -3, not 0.
			if ((c == 0 && r == 0) || box.z + box.dz > highest)
				highest = box.z + box.dz;
		}
	return highest;
}
