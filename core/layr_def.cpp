/*
 * Keeps a layer's cells in a column-major table of pointers, edits that grid, and moves flags and
 * zone numbers between cells and text. The table is one column and one row larger than the grid,
 * and inserts and deletes keep that spare edge while copying cell contents along. Reading goes in
 * two steps: Read_Section parses and checks lines into a plain array, then Apply_Section puts the
 * array into the cells. Section_Text does the reverse for Save. File lines run from the last row
 * to row 0, so array line i belongs to row NR - 1 - i.
 */
#include "core/layr_def.h"

#include "core/gvassert.h"
#include "core/hugemem.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/trace.h"
#include "core/utf8.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <vector>

namespace {

// Indexed by the SECTION_ numbers, so the order must match the enum.
const char *const section_names[] = {"GRID", "K_PROP", "S_PROP", "R_PROP", "E_PROP", "BND", "ZBUD"};

bool Is_Zone_Section(int section)
{
	return section == SECTION_K_PROP || section == SECTION_S_PROP || section == SECTION_R_PROP ||
	       section == SECTION_E_PROP || section == SECTION_ZBUD;
}

// The message, such as "LOAD_K_PROP:", is put together only while tracing is on, which spares the
// string work otherwise.
void Trace_Section(const char *verb, int section, int line)
{
	if (!Tracing_On())
		return;
	std::string message = std::string(verb) + "_" + Section_Name(section) + ":";
	Core_Trace(message.c_str(), "layr_def", line, 1);
}

} // namespace

const char *Section_Name(int section)
{
	if (section < 0 || section > SECTION_ZBUD)
		return "?";
	return section_names[section];
}

// Sizes outside the limits are clamped, not refused. Flags come in file order: with NC = 3 and NR
// = 2, the cell at column 1, row 0 takes flags[(2 - 1 - 0) * 3 + 1], which is flags[4]. Spare
// cells get neither a position nor a flag here.
LAYER::LAYER(int NC_, int NR_, int index_, const int32_t *flags)
	: NC(std::clamp(NC_, 0, MAX_COLUMNS)), NR(std::clamp(NR_, 0, MAX_ROWS)), index(index_)
{
	Size_Table(NC + 1, NR + 1);
	// The table is column by column, as the cells are taken: one sweep fills, numbers and
	// flags it.
	struct MAKING
	{
		const LAYER *layer;
		const int32_t *flags;
		size_t next; // the cell the column and row are of
		int c, r;
	} making{this, flags, 0, 0, 0};
	Take_Cells(
		table.get(), static_cast<size_t>(table_columns) * static_cast<size_t>(table_rows),
		[](CELL *cell, size_t i, void *context) {
			MAKING &made = *static_cast<MAKING *>(context);
			const LAYER *layer = made.layer;
			// The cells come in order: the column and row move on without a division.
			if (i != made.next)
			{
				// The table index split again: with 3 table rows, entry 7 is column 2, row 1.
				made.c = static_cast<int>(i / static_cast<size_t>(layer->table_rows));
				made.r = static_cast<int>(i % static_cast<size_t>(layer->table_rows));
			}
			const int c = made.c, r = made.r;
			if (c < layer->NC && r < layer->NR)
			{
				cell->Set_Position(c, r, layer->index);
				if (made.flags)
					cell->active = static_cast<uint8_t>(made.flags[static_cast<size_t>(layer->NR - 1 - r) * layer->NC + c]);
			}
			made.next = i + 1;
			// Past the last table row, spare row included, the sweep goes on at row 0 of the next
			// column.
			if (++made.r == layer->table_rows)
				made.r = 0, ++made.c;
		},
		&making);
}

// A table must go back the way it was obtained, which is why the huge flag travels with the
// pointer.
void LAYER_TABLE_RELEASE::operator()(CELL **table) const
{
	if (!huge)
		delete[] table;
	else
		Huge_Block_Return(table);
}

// The table member is destroyed after this body, so its entries still exist while Release_All
// runs.
LAYER::~LAYER()
{
	Core_Trace("destroy LAYER()", "layr_def", __LINE__, 1);
	Release_All();
	Core_Trace("destroy LAYER() done!", "layr_def", __LINE__, 1);
}

// Negative positions and those beyond the table give null; a position at or over the grid limits
// trips the assertion first.
CELL *LAYER::Cell(int column, int row) const
{
	GV_ASSERT(!(column >= MAX_COLUMNS || row >= MAX_ROWS));
	if (column < 0 || row < 0 || column >= table_columns || row >= table_rows)
		return nullptr;
	return Entry(column, row);
}

// Moves pointers, not cells: entries cut off by a smaller table are dropped without being freed,
// so callers free those cells first.
void LAYER::Size_Table(int columns, int rows)
{
	// A table of more than half a huge block takes one, so that the next model made after
	// this layer goes finds it ready (the largest grid's table fits one).
	const size_t bytes = static_cast<size_t>(columns) * static_cast<size_t>(rows) * sizeof(CELL *);
	const bool huge = bytes > HUGE_BLOCK / 2 && bytes <= HUGE_BLOCK;
	std::unique_ptr<CELL *[], LAYER_TABLE_RELEASE> sized(
		huge ? static_cast<CELL **>(Huge_Block_Alloc(HUGE_BLOCK)) : new CELL *[bytes / sizeof(CELL *)](), LAYER_TABLE_RELEASE{huge});
	const int keep_columns = std::min(columns, table_columns), keep_rows = std::min(rows, table_rows);
	// Columns are copied one at a time because the stride changes with the row count. Going from 3
	// to 4 table rows, the entry at column 2, row 1 moves from 2 * 3 + 1 = 7 to 2 * 4 + 1 = 9. The
	// old table_rows is needed here, so the members are updated afterwards.
	for (int c = 0; c < keep_columns; ++c)
		std::copy_n(table.get() + static_cast<size_t>(c) * table_rows, keep_rows, sized.get() + static_cast<size_t>(c) * rows);
	table = std::move(sized);
	table_columns = columns;
	table_rows = rows;
}

// Does nothing at the column limit or for a negative a. With NC = 4 and a = 1, columns 5 down to 2
// take the contents of 4 down to 1. Going from the right reads each source before it is
// overwritten.
void LAYER::Insert_Column(int a)
{
	if (NC >= MAX_COLUMNS || a < 0)
		return;
	// The table must grow first: column NC + 1 has no entries until then, and its new entries need
	// cells before contents can be copied into them.
	Size_Table(NC + 2, NR + 1);
	for (int r = 0; r <= NR; ++r)
		Entry(NC + 1, r) = Take_Cell();
	// Contents move one column to the right; column a keeps its own, so a and a + 1 match.
	for (int i = NC + 1; i >= a + 1; --i)
		for (int r = 0; r < NR; ++r)
		{
			CELL *cell = Entry(i, r);
			*cell = *Entry(i - 1, r);
			// The assignment brought the source's position along, so the cell's own is put back.
			cell->column = static_cast<int16_t>(i);
			cell->row = static_cast<int16_t>(r);
		}
	++NC;
}

// At least one column remains. With NC = 4 and a = 1, columns 1 to 3 take the contents of 2 to 4,
// left to right; column 4 is then freed and column 3, holding the former spare's contents, becomes
// the spare.
void LAYER::Delete_Column(int a)
{
	if (NC <= 1 || a < 0)
		return;
	for (int i = a; i <= NC - 1; ++i)
		for (int r = 0; r < NR; ++r)
		{
			CELL *cell = Entry(i, r);
			*cell = *Entry(i + 1, r);
			cell->column = static_cast<int16_t>(i);
			cell->row = static_cast<int16_t>(r);
		}
	for (int r = 0; r <= NR; ++r)
	{
		// Freed before the table shrinks, since Size_Table would lose the pointers.
		Free_Cell(Entry(NC, r));
		Entry(NC, r) = nullptr;
	}
	--NC;
	Size_Table(NC + 1, NR + 1);
}

// The row counterpart of Insert_Column: rows are copied from the highest down, and row a and row a
// + 1 end up with the same contents.
void LAYER::Insert_Row(int a)
{
	if (NR >= MAX_ROWS || a < 0)
		return;
	Size_Table(NC + 1, NR + 2);
	for (int c = 0; c <= NC; ++c)
		Entry(c, NR + 1) = Take_Cell();
	for (int c = 0; c < NC; ++c)
		for (int j = NR + 1; j >= a + 1; --j)
		{
			CELL *cell = Entry(c, j);
			*cell = *Entry(c, j - 1);
			cell->row = static_cast<int16_t>(j);
			cell->column = static_cast<int16_t>(c);
		}
	++NR;
}

// The row counterpart of Delete_Column, keeping at least one row. The spare row's contents move
// into row NR - 1, which becomes the new spare.
void LAYER::Delete_Row(int a)
{
	if (NR <= 1 || a < 0)
		return;
	for (int c = 0; c < NC; ++c)
		for (int j = a; j <= NR - 1; ++j)
		{
			CELL *cell = Entry(c, j);
			*cell = *Entry(c, j + 1);
			cell->row = static_cast<int16_t>(j);
			cell->column = static_cast<int16_t>(c);
		}
	for (int c = 0; c <= NC; ++c)
	{
		Free_Cell(Entry(c, NR));
		Entry(c, NR) = nullptr;
	}
	--NR;
	Size_Table(NC + 1, NR + 1);
}

// Covers the grid alone; spare cells keep the position they have.
void LAYER::Renumber()
{
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
			Entry(c, r)->Set_Position(c, r, index);
}

// The table and the cell addresses stay as they are, so pointers to cells remain usable while
// their contents start afresh. The flags must be laid out for the layer's present NC and NR.
void LAYER::Renew_Cells(int index_, const int32_t *flags)
{
	index = index_;
	for (int c = 0; c < table_columns; ++c)
		for (int r = 0; r < table_rows; ++r)
			if (CELL *cell = Entry(c, r))
			{
				// Ended and made again: what the cell owns is freed, every field is a new one.
				cell->~CELL();
				// Built in the same storage straight after the destructor, so the pool's memory is
				// neither returned nor taken again.
				new (cell) CELL();
				if (c < NC && r < NR)
				{
					cell->Set_Position(c, r, index);
					if (flags)
						cell->active = static_cast<uint8_t>(flags[static_cast<size_t>(NR - 1 - r) * NC + c]);
				}
				else
					cell->Set_Position(-2, -2, -2); // as the pool marks a cell it hands out
			}
}

void LAYER::Set_Index(int index_)
{
	index = index_;
	Renumber();
}

int LAYER::Read_Section(FILE *file, int section, int columns, int row_count, int layer_index, int32_t *values,
                        int &rows, std::string *error)
{
	// Lives outside the lambda because text points into it: the characters must outlast the call
	// that read them, and hold until the next line is taken.
	std::string line;
	return Read_Section(
		[file, &line](const char *&text, size_t &length) {
			if (!Gv_Read_Line(file, line))
				return false;
			text = line.data();
			length = line.size();
			return true;
		},
		section, columns, row_count, layer_index, values, rows, error);
}

// Touches no cells. Lines parsed before a failure stay in values, so a caller should apply them
// only when the answer is 1.
int LAYER::Read_Section(const NEXT_LINE &next_line, int section, int columns, int row_count, int layer_index,
                        int32_t *values, int &rows, std::string *error)
{
	const int NC = columns, NR = row_count, index = layer_index;
	const bool zbud = section == SECTION_ZBUD;
	if (section == SECTION_GRID || Is_Zone_Section(section))
		Trace_Section("LOAD", section, __LINE__);
	rows = 0;
	const char *text = nullptr;
	size_t length = 0;
	// The empty line that precedes every layer section.
	if (!next_line(text, length) || !(section == SECTION_GRID || Is_Zone_Section(section)))
	{
		// A missing zone-budget section counts as read, with rows at 0. So does a section number
		// that has no row lines here, though one line has been taken for it by then.
		if (section == SECTION_GRID || (Is_Zone_Section(section) && !zbud))
		{
			if (error)
				*error = Gv_Format("The %s section of layer section %d is missing.", Section_Name(section), index + 1);
			return 0;
		}
		return 1;
	}
	// The R, E and ZBUD zones are kept in 16 bits by the cells, so their range is narrower: 40000
	// passes in K_PROP but is refused in R_PROP.
	long low = INT32_MIN, high = INT32_MAX;
	if (section == SECTION_R_PROP || section == SECTION_E_PROP || section == SECTION_ZBUD)
	{
		low = INT16_MIN;
		high = INT16_MAX;
	}
	for (int i = 0; i < NR; ++i)
	{
		if (!next_line(text, length))
		{
			// Files without a zone-budget section still load: their cells keep their zones.
			if (zbud)
				break;
			if (error)
				*error = Gv_Format("The %s section of layer section %d ends after %d of %d row lines.",
				                 Section_Name(section), index + 1, i, NR);
			return 0;
		}
		int32_t *row = values + static_cast<size_t>(i) * NC;
		if (section == SECTION_GRID)
		{
			// The last flag needs no blank after it: three flags take 5 characters, "1 0 1". A
			// line of 4 is reported as (4 + 1) / 2 = 2 of 3 flags. Without the NC > 0 test, -1
			// would turn into a huge size_t and refuse every line.
			if (NC > 0 && length < static_cast<size_t>(2 * NC - 1))
			{
				if (error)
					*error = Gv_Format("Row line %d of the GRID section of layer section %d holds %d of %d flags.",
					                 i + 1, index + 1, static_cast<int>((length + 1) / 2), NC);
				return 0;
			}
			// Flags are taken by place, at every second character; anything but '1' counts as
			// inactive.
			for (int c = 0; c < NC; ++c)
				row[c] = text[2 * c] == '1';
		}
		else
		{
			NUMBER_SCAN scan(text, length);
			scan.Whole_Words();
			for (int c = 0; c < NC; ++c)
			{
				long zone = scan.Integer();
				double beyond = 0.0;
				// Three refusals are told apart, and their order matters. A refused word that
				// still reads as a real number without a fraction is out of range, other text is
				// not a number, and an empty word means the line ran out.
				if (scan.Failed() && Whole_Real(scan.Refused_Word(), beyond) && beyond == std::floor(beyond))
				{
					if (error)
						*error = Gv_Format("Row line %d of the %s section of layer section %d: zone number %s is out of range.",
						                 i + 1, Section_Name(section), index + 1, scan.Refused_Word().c_str());
					return 0;
				}
				if (scan.Failed() && !scan.Refused_Word().empty())
				{
					if (error)
						*error = Gv_Format("Row line %d of the %s section of layer section %d holds \"%s\" as zone number %d, which is not a number.",
						                 i + 1, Section_Name(section), index + 1, Gv_Excerpt(scan.Refused_Word(), 40).c_str(), c + 1);
					return 0;
				}
				// Here c is the count of numbers read before the line ended.
				if (scan.Failed())
				{
					if (error)
						*error = Gv_Format("Row line %d of the %s section of layer section %d holds %d of %d zone numbers.",
						                 i + 1, Section_Name(section), index + 1, c, NC);
					return 0;
				}
				if (zone < low || zone > high)
				{
					if (error)
						*error = Gv_Format("Row line %d of the %s section of layer section %d: zone number %ld is out of range.",
						                 i + 1, Section_Name(section), index + 1, zone);
					return 0;
				}
				row[c] = static_cast<int32_t>(zone);
			}
		}
		// Counts complete lines only, so a zone-budget section that stops early tells
		// Apply_Section how far it got.
		rows = i + 1;
	}
	return 1;
}

void LAYER::Trace_Load(int section)
{
	if (section == SECTION_GRID || Is_Zone_Section(section))
		Trace_Section("LOAD", section, __LINE__);
}

// Expects values already checked by Read_Section for the same section and grid size.
void LAYER::Apply_Section(int section, const int32_t *values, int rows)
{
	if (section != SECTION_GRID && !Is_Zone_Section(section))
		return;
	// Lines start at the last row, so a short read fills the highest rows: with NR = 5 and 2 lines
	// read, rows 3 and 4 are set and rows 0 to 2 keep their values.
	const int first_row = NR - std::clamp(rows, 0, NR); // rows below it were not read
	// A band of columns at a time, as Save gathers them.
	const int BAND = 16;
	for (int band = 0; band < NC; band += BAND)
		for (int r = first_row; r < NR; ++r)
			for (int c = band; c < std::min(NC, band + BAND); ++c)
			{
				int32_t value = values[static_cast<size_t>(NR - 1 - r) * NC + c];
				CELL *cell = Entry(c, r);
				switch (section)
				{
				case SECTION_GRID:
					cell->active = static_cast<uint8_t>(value);
					break;
				case SECTION_K_PROP:
					cell->k_zone = value;
					break;
				case SECTION_S_PROP:
					cell->s_zone = value;
					break;
				case SECTION_R_PROP:
					// The cast loses nothing, as Read_Section refused numbers outside 16 bits.
					cell->r_zone = static_cast<int16_t>(value);
					break;
				case SECTION_E_PROP:
					cell->e_zone = static_cast<int16_t>(value);
					break;
				default:
					cell->z_zone = static_cast<int16_t>(value);
					break;
				}
			}
}

// The array stands between file and cells, so a bad line leaves the layer as it was. A missing
// zone-budget section gives 0 rows and success, changing no cell.
int LAYER::Load(FILE *file, int section, std::string *error)
{
	std::vector<int32_t> values(static_cast<size_t>(NC) * static_cast<size_t>(NR));
	int rows = 0;
	if (!Read_Section(file, section, values.data(), rows, error))
		return 0;
	Apply_Section(section, values.data(), rows);
	return 1;
}

// A section that is neither BND, GRID nor a zone section writes nothing and counts as success.
int LAYER::Save(FILE *file, int section)
{
	if (section == SECTION_BND)
	{
		Trace_Section("SAVE", section, __LINE__);
		for (int r = NR - 1; r >= 0; --r)
			for (int c = 0; c < NC; ++c)
			{
				CELL *cell = Entry(c, r);
				if (cell->bc.type != BC_NONE)
				{
					// Each record opens with the layer index, column and row on lines of their
					// own. A cell with both a condition and a wall writes two records, the wall's
					// marked by BC_WALL_RECORD as its fourth line.
					std::fprintf(file, "%d\n%d\n%d\n", index, c, r);
					cell->bc.Save_BC(file);
				}
				if (cell->bc.Wall())
				{
					std::fprintf(file, "%d\n%d\n%d\n%d\n", index, c, r, BC_WALL_RECORD);
					cell->bc.Wall()->Write(file);
				}
			}
		// Output is buffered, so a write error may not show until the flush.
		return std::fflush(file) == 0 && !std::ferror(file);
	}
	if (section != SECTION_GRID && !Is_Zone_Section(section))
		return 1;
	Trace_Section("SAVE", section, __LINE__);
	std::vector<char> text;
	Section_Text(section, text);
	return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
	       !std::ferror(file);
}

void LAYER::Section_Text(int section, std::vector<char> &text) const
{
	text.clear();
	if (section != SECTION_GRID && !Is_Zone_Section(section))
		return;
	const int BAND = 16;
	if (section == SECTION_GRID)
	{
		// A flag and a blank a cell, a line end a row: every place is known, so the flags go
		// straight to their places, column by column as the cells lie (the text of a layer
		// stays in the cache while it is filled).
		const size_t line = 2 * static_cast<size_t>(NC) + 1;
		// Filling with blanks first sets the separators, leaving flags and line ends to be
		// written. The extra character is for the empty line that closes the section.
		text.assign(static_cast<size_t>(NR) * line + 1, ' ');
		char *out = text.data();
		for (int c = 0; c < NC; ++c)
		{
			CELL *const *cells = &Entry(c, 0);
			// Row 0 belongs on the last line, so each column is filled upwards. With NC = 3 and NR
			// = 2 a line is 7 characters, and the flag of column 1, row 0 lands at 7 + 2 = 9.
			char *place = out + static_cast<size_t>(NR - 1) * line + 2 * static_cast<size_t>(c);
			for (int r = 0; r < NR; ++r, place -= line)
				*place = cells[r]->active ? '1' : '0';
		}
		for (int i = 0; i < NR; ++i)
			out[static_cast<size_t>(i) * line + line - 1] = '\n';
		out[text.size() - 1] = '\n';
		return;
	}
	// Gathered in file order first: the cells of a column lie together, the file goes by rows.
	// A band of columns at a time, so that both the cells read and the values written stay
	// in the cache.
	std::vector<int32_t> values(static_cast<size_t>(NC) * static_cast<size_t>(NR));
	for (int band = 0; band < NC; band += BAND)
		for (int r = 0; r < NR; ++r)
			for (int c = band; c < std::min(NC, band + BAND); ++c)
			{
				const CELL *cell = Entry(c, r);
				int32_t value;
				switch (section)
				{
				case SECTION_K_PROP:
					value = cell->k_zone;
					break;
				case SECTION_S_PROP:
					value = cell->s_zone;
					break;
				case SECTION_R_PROP:
					value = cell->r_zone;
					break;
				case SECTION_E_PROP:
					value = cell->e_zone;
					break;
				default:
					value = cell->z_zone;
					break;
				}
				// Same place as Apply_Section reads from, so a saved section loads back into the
				// same cells.
				values[static_cast<size_t>(NR - 1 - r) * NC + c] = value;
			}
	// The section's text made in one block: at most "-2147483648 " a value.
	text.resize(static_cast<size_t>(NR) * (static_cast<size_t>(NC) * 12 + 1) + 1);
	// The longest value has 11 characters, so the limit given to to_chars is always enough and its
	// error result need not be checked.
	char *p = text.data();
	const int32_t *value = values.data();
	for (int i = 0; i < NR; ++i)
	{
		for (int c = 0; c < NC; ++c, ++value)
		{
			p = std::to_chars(p, p + 11, *value).ptr;
			*p++ = ' ';
		}
		*p++ = '\n';
	}
	*p++ = '\n';
	// Cuts off the room that shorter numbers left unused.
	text.resize(static_cast<size_t>(p - text.data()));
}
