/*
 * Turns the heads a data set starts from into what a new project needs: a 4-byte head for each
 * cell, one head per layer, and a flag telling whether one head per layer is enough. The writer
 * then puts such per-cell arrays into a binary head file, two records per layer. Both share one
 * layout: MODFLOW layer 1 first, and within a layer column after column, indexed column * rows +
 * row.
 */
#include "import/mfstart.h"

#include "import/impdom.h"
#include "import/mfcheck.h"
#include "translate/bcf2tran.h"

#include <algorithm>

#include <cstdint>
#include <cstring>

STARTING_HEADS Starting_Heads(const IMPORT_MODEL_DOMAIN &model, const FLOW_DATA_SET &read,
                              const std::vector<std::vector<char>> &dry_start)
{
	STARTING_HEADS start;
	const int NL = model.Layers(), NC = model.Columns(), NR = model.Rows();
	const size_t cells = static_cast<size_t>(NC) * static_cast<size_t>(NR);
	start.heads.resize(static_cast<size_t>(NL));
	start.layer_heads.assign(static_cast<size_t>(NL), 0.0);
	std::vector<int> counted(static_cast<size_t>(NL), 0);
	double fallback = 0.0;
	int fallback_found = 0;
	for (int L = 0; L < NL; ++L)
	{
		const size_t l = static_cast<size_t>(L);
		// The heads as read, and as the head file holds them (4-byte reals).
		const std::vector<double> *read_heads =
			l < read.heads.size() && read.heads[l].size() == cells ? &read.heads[l] : nullptr;
		// A layer whose read heads are absent or of the wrong size starts at 0, so the array has a
		// value for each cell either way.
		std::vector<float> &heads = start.heads[l];
		if (read_heads)
			heads.assign(read_heads->begin(), read_heads->end());
		else
			heads.assign(cells, 0.0f);
		const std::vector<char> *dry = l < dry_start.size() && dry_start[l].size() == cells ? &dry_start[l] : nullptr;
		double first = 0.0, sum = 0.0;
		int count = 0, varies = 0;
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
			{
				const size_t at = static_cast<size_t>(c) * static_cast<size_t>(NR) + static_cast<size_t>(r);
				// The model counts layers and rows the other way round: with 3 layers and 10 rows,
				// L = 0 and r = 0 ask for model layer 2, row 9.
				const CELL *cell = model.Cell(NL - 1 - L, c, NR - 1 - r);
				if (!cell)
					continue;
				// At the bottom the engine reads, where it finds the cell dry.
				const bool starts_dry = dry && (*dry)[at];
				if (starts_dry)
					heads[at] = static_cast<float>(BCF2_TRANSLATOR::Engine_Value(model.Cell_Box(cell).z));
				// Inactive and constant-head cells keep their value in the array but have no say
				// in the layer's head.
				if (!cell->Active() || cell->bc.type == BC_CONSTANT_HEAD)
					continue;
				const double head = read_heads && !starts_dry ? (*read_heads)[at] : heads[at];
				if (!count++)
					first = head;
				else if (head != first)
					varies = 1;
				sum += head;
			}
		counted[l] = count;
		// The run settings file keeps a layer's head to six decimals: a cell that starts dry
		// needs its bottom as the engine reads it.
		start.per_cell |= varies || (dry && std::count(dry->begin(), dry->end(), 1));
		// A uniform layer takes the head itself, since a mean could differ from it by rounding;
		// heads 10 and 12 give 11.
		if (count)
			start.layer_heads[l] = varies ? sum / count : first;
		if (count && !fallback_found)
		{
			fallback = start.layer_heads[l];
			fallback_found = 1;
		}
	}
	// Layers with no counted cell borrow the head of the first layer that has one, or 0 when none
	// has.
	for (size_t l = 0; l < counted.size(); ++l)
		if (!counted[l])
			start.layer_heads[l] = fallback;
	return start;
}

namespace {

// One record between its length markers, as the engines' sequential files hold it.
bool Put_Record(FILE *file, const void *data, uint32_t bytes)
{
	return std::fwrite(&bytes, 4, 1, file) == 1 && (bytes == 0 || std::fwrite(data, bytes, 1, file) == 1) &&
	       std::fwrite(&bytes, 4, 1, file) == 1;
}

} // namespace

int Write_Head_File(FILE *file, const std::vector<std::vector<float>> &heads, int columns, int rows)
{
	const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
	std::vector<float> values(cells);
	for (size_t l = 0; l < heads.size(); ++l)
	{
		// The fields fill 44 bytes exactly: four of 4 bytes, 16 characters without a terminator,
		// three of 4 bytes.
		unsigned char header[44] = {};
		const int32_t step = 1, period = 1, ncol = columns, nrow = rows, layer = static_cast<int32_t>(l) + 1;
		const float time = 0.0f;
		std::memcpy(header, &step, 4);
		std::memcpy(header + 4, &period, 4);
		std::memcpy(header + 8, &time, 4);
		std::memcpy(header + 12, &time, 4);
		std::memcpy(header + 16, "            HEAD", 16);
		std::memcpy(header + 32, &ncol, 4);
		std::memcpy(header + 36, &nrow, 4);
		std::memcpy(header + 40, &layer, 4);
		// The file's values run row after row, the layer's [column * rows + row].
		for (int r = 0; r < rows; ++r)
			for (int c = 0; c < columns; ++c)
			{
				// With 3 columns and 2 rows, column 2 of row 0 moves from index 4 to index 2.
				const size_t from = static_cast<size_t>(c) * static_cast<size_t>(rows) + static_cast<size_t>(r);
				values[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] =
					from < heads[l].size() ? heads[l][from] : 0.0f;
			}
		if (!Put_Record(file, header, sizeof header) ||
		    !Put_Record(file, values.data(), static_cast<uint32_t>(cells * sizeof(float))))
			return 0;
	}
	// Flushing brings out write errors still held in the buffer; the file stays open for the
	// caller.
	return std::fflush(file) == 0 && !std::ferror(file);
}
