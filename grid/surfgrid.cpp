/*
 * Decodes DSAA (text) and DSBB (binary) grids into one stream of node values. Open checks the
 * four-byte identifier; the opener for that form then rewinds, parses the header and leaves the
 * reading position at the first value. From there Next_Value hands out values, parsing text a
 * whole row at a time and binary one 4-byte float at a time, both out of the shared block between
 * block_at and block_end. The row and column positions carry the progress and supply the numbers
 * in error texts. Failures go through Fail, whose flag ends the stream for good.
 */
#include "grid/surfgrid.h"

#include "core/numfmt.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace {

// The 4 identifier bytes, two 2-byte counts and six 8-byte range limits: 4 + 4 + 48.
constexpr long BINARY_HEADER = 56;

// Fixed comparisons keep the result independent of the locale and, unlike isspace, defined for
// negative char values.
bool Blank(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

double Little_Double(const unsigned char *b)
{
	// Shifting in from b[7], the most significant byte, gives the same value on a host of either
	// byte order.
	uint64_t bits = 0;
	for (int i = 7; i >= 0; --i)
		bits = bits << 8 | b[i];
	double value;
	std::memcpy(&value, &bits, sizeof value);
	return value;
}

float Little_Float(const unsigned char *b)
{
	// The casts come before the shifts because a byte of 128 or more, shifted by 24 as an int,
	// would run into the sign bit.
	uint32_t bits = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
		static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
	float value;
	std::memcpy(&value, &bits, sizeof value);
	return value;
}

} // namespace

int SURFER_GRID::Fail(const std::string &why)
{
	// Returns 0 so that callers can record the reason and give up in a single return statement.
	failed = 1;
	error_text = "The Surfer grid file " + path + " " + why;
	return 0;
}

int SURFER_GRID::Open(const char *path_)
{
	// format stays set after a successful opening and failed after a refused one, so a second call
	// returns 0 even once the file is closed.
	if (file || format != -1 || failed)
		return 0;
	path = path_ ? path_ : "";
	file = std::fopen(path.c_str(), "rb");
	if (!file)
		return Fail("cannot be opened.");
	char id[4];
	size_t got = std::fread(id, 1, 4, file);
	if (got == 4 && std::memcmp(id, "DSRB", 4) == 0)
	{
		// Surfer 7 writes tagged sections; the user can save the grid in a form read here.
		Close();
		return Fail("is a Surfer 7 grid, which is not read. Surfer 6 grids are read, as ASCII (DSAA) or binary "
					"(DSBB): save the grid in one of those forms.");
	}
	if (got != 4 || (std::memcmp(id, "DSAA", 4) != 0 && std::memcmp(id, "DSBB", 4) != 0))
	{
		Close();
		return Fail("is not a Surfer grid (its first four characters are neither DSAA nor DSBB).");
	}
	block.reset(new char[BLOCK]);
	// Only DSAA and DSBB get this far, so the fourth character decides between them.
	int ok = id[3] == 'A' ? Open_Text() : Open_Binary();
	if (!ok)
	{
		Close();
		// The opener had set format before it failed; failed stays set, so the object still cannot
		// be opened again.
		format = -1;
	}
	return ok;
}

int SURFER_GRID::Fill()
{
	if (!file)
		return 0;
	// Whatever the block still holds is overwritten, so callers come here only when block_at has
	// reached block_end.
	block_at = 0;
	block_end = std::fread(block.get(), 1, BLOCK, file);
	return block_end > 0;
}

int SURFER_GRID::Read_Line(std::string &line)
{
	line.clear();
	for (;;)
	{
		// A last line without a newline is still delivered; 0 means that nothing at all was left.
		if (block_at == block_end && !Fill())
			return !line.empty();
		const char *start = block.get() + block_at;
		const char *end = static_cast<const char *>(std::memchr(start, '\n', block_end - block_at));
		if (end)
		{
			line.append(start, end);
			block_at += static_cast<size_t>(end - start) + 1;
			// The test is on the collected line, not on the block, so a "\r\n" split between two
			// blocks is recognised too.
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			return 1;
		}
		line.append(start, block_end - block_at);
		block_at = block_end;
	}
}

int SURFER_GRID::Next_Token(std::string &token)
{
	token.clear();
	for (;;)
	{
		// Newlines count as blanks here, so a grid row may be wrapped over several lines of the
		// file.
		if (block_at == block_end && !Fill())
			return 0;
		while (block_at < block_end && Blank(block[block_at]))
			++block_at;
		if (block_at < block_end)
			break;
	}
	for (;;)
	{
		size_t start = block_at;
		while (block_at < block_end && !Blank(block[block_at]))
			++block_at;
		token.append(block.get() + start, block_at - start);
		// A number that touches the end of the block may go on in the next one. If that block
		// begins with a blank, nothing is appended and the token is complete.
		if (block_at < block_end || !Fill())
			return 1;
	}
}

int SURFER_GRID::Open_Text()
{
	format = 0;
	// The header by lines: the identifier line, then nx ny, then the three ranges; anything
	// after the numbers a line needs is ignored.
	std::string line;
	block_at = block_end = 0;
	std::rewind(file);
	Read_Line(line);
	if (!Read_Line(line))
		return Fail("ends before its number of columns and rows.");
	// Each number a word, all of it: "1O0" states no 1 and "1x.5" no range.
	std::vector<std::string> words = Line_Words(line);
	const char *names[2] = {"columns", "rows"};
	long *counts[2] = {&columns, &rows};
	for (int i = 0; i < 2; ++i)
	{
		double count = 0.0;
		if (static_cast<int>(words.size()) <= i)
			return Fail(Gv_Format("does not state its number of %s.", names[i]));
		// A count beyond MAX_SIDE is stored as MAX_SIDE + 1 without casting it, since a huge
		// double may not fit a long. 1e9 becomes 32768, which Check_Header refuses.
		if (!Whole_Real(words[i], count) || count != std::floor(count))
			return Fail(Gv_Format("states its number of %s as \"%.40s\" on line 2, which is not a whole number.",
				names[i], words[i].c_str()));
		*counts[i] = std::fabs(count) > MAX_SIDE ? MAX_SIDE + 1 : static_cast<long>(count);
	}
	const char *range_names[3] = {"x", "y", "z"};
	double *ranges[3][2] = {{&x_min, &x_max}, {&y_min, &y_max}, {&z_min, &z_max}};
	for (int i = 0; i < 3; ++i)
	{
		if (!Read_Line(line))
			return Fail(Gv_Format("ends before its %s range.", range_names[i]));
		words = Line_Words(line);
		for (int k = 0; k < 2; ++k)
		{
			if (static_cast<int>(words.size()) <= k)
				return Fail(Gv_Format("does not state its %s %s.", range_names[i], k ? "maximum" : "minimum"));
			if (!Whole_Number(words[k].data(), words[k].data() + words[k].size(), *ranges[i][k]))
				return Fail(Gv_Format("states its %s %s as \"%.40s\" on line %d, which is not a number.",
					range_names[i], k ? "maximum" : "minimum", words[k].c_str(), 3 + i));
		}
	}
	if (!Check_Header())
		return 0;
	// Row -1 means that no row is in the buffer yet. The buffer holds one row and is allocated
	// only after Check_Header has bounded columns.
	column_position = 0;
	row_position = -1;
	values.reset(new double[static_cast<size_t>(columns)]);
	return 1;
}

int SURFER_GRID::Open_Binary()
{
	format = 1;
	unsigned char header[BINARY_HEADER];
	std::rewind(file);
	if (std::fread(header, 1, sizeof header, file) != sizeof header)
		return Fail("ends inside its header.");
	// The counts are signed, low byte first: bytes FF FF give -1, which Check_Header refuses as
	// less than 2.
	columns = static_cast<int16_t>(header[4] | header[5] << 8);
	rows = static_cast<int16_t>(header[6] | header[7] << 8);
	double *fields[6] = {&x_min, &x_max, &y_min, &y_max, &z_min, &z_max};
	for (int i = 0; i < 6; ++i)
		*fields[i] = Little_Double(header + 8 + 8 * i);
	if (!Check_Header())
		return 0;
	struct stat info;
	// A short file is refused before any value is handed out. 100 by 50 nodes need 56 + 20000 =
	// 20056 bytes; if fstat fails, Next_Binary still notices the early end.
	long long needed = BINARY_HEADER + 4LL * columns * rows;
	if (fstat(fileno(file), &info) == 0 && static_cast<long long>(info.st_size) < needed)
		return Fail(Gv_Format("holds %lld of its %ld values.",
			static_cast<long long>(info.st_size) < BINARY_HEADER ? 0LL : (info.st_size - BINARY_HEADER) / 4,
			columns * rows));
	// Unlike in text, the position names the next value to hand out, hence row 0. The empty block
	// makes the first call read on from byte 56.
	column_position = 0;
	row_position = 0;
	block_at = block_end = 0;
	values.reset(new double[1]);
	return 1;
}

int SURFER_GRID::Check_Header()
{
	// Nodes are spaced by the range over nx - 1 and ny - 1: a single row or column has no
	// spacing, and the counts are checked before anything is allocated for them.
	const char *names[2] = {"columns", "rows"};
	long counts[2] = {columns, rows};
	for (int i = 0; i < 2; ++i)
		if (counts[i] < 2 || counts[i] > MAX_SIDE)
			return Fail(Gv_Format("gives %ld as its number of %s; a grid has 2 to %ld.", counts[i], names[i], MAX_SIDE));
	// Both counts are at most 32767 here, so the product stays below 2^31 and fits even a 32-bit
	// long. 4096 by 4096 is exactly the limit and passes.
	if (columns * rows > MAX_NODES)
		return Fail(Gv_Format("has %ld by %ld nodes; a grid has at most %ld.", columns, rows, MAX_NODES));
	const char *range_names[6] = {"x minimum", "x maximum", "y minimum", "y maximum", "z minimum", "z maximum"};
	double range[6] = {x_min, x_max, y_min, y_max, z_min, z_max};
	for (int i = 0; i < 4; ++i) // the value range is only informative
		if (!std::isfinite(range[i]))
			return Fail(Gv_Format("states a %s that is not a finite number.", range_names[i]));
	return 1;
}

int SURFER_GRID::Read_Text_Row()
{
	std::string token;
	for (long i = 0; i < columns; ++i)
	{
		// With 3 columns, the first value of row_position 1 is number 4, and at - 1 = 3 values
		// came before it.
		long at = row_position * columns + i + 1; // 1-based node of the file
		if (!Next_Token(token))
			return Fail(Gv_Format("ends after %ld of its %ld values.", at - 1, columns * rows));
		double value;
		if (!Whole_Number(token.data(), token.data() + token.size(), value))
			return Fail(Gv_Format("holds \"%.40s\" as value %ld (row %ld, column %ld), which is not a number.",
				token.c_str(), at, row_position + 1, i + 1));
		if (!std::isfinite(value))
			return Fail(Gv_Format("holds \"%.40s\" as value %ld (row %ld, column %ld), which is not a finite number.",
				token.c_str(), at, row_position + 1, i + 1));
		values[i] = value;
	}
	return 1;
}

const double *SURFER_GRID::Next_Value()
{
	if (format == -1 || failed)
		return nullptr;
	if (format == 1)
		return Next_Binary();
	if (row_position == -1 || column_position >= columns)
	{
		if (row_position + 1 >= rows)
		{
			// column_position stays at columns, so each later call comes back to this branch and
			// gets null again.
			row_position = rows;
			return nullptr;
		}
		// Row r + 1 is read into the buffer before it becomes current.
		++row_position;
		if (!Read_Text_Row())
			return nullptr;
		column_position = 0;
	}
	return &values[column_position++];
}

const double *SURFER_GRID::Next_Binary()
{
	// Next_Binary moves the position on after each value, so row_position equals rows once the
	// last one is out.
	if (row_position >= rows)
		return nullptr;
	if (block_end - block_at < 4)
	{
		// Keep the bytes of a value split by the block's end.
		size_t left = block_end - block_at;
		std::memmove(block.get(), block.get() + block_at, left);
		size_t got = file ? std::fread(block.get() + left, 1, BLOCK - left, file) : 0;
		block_at = 0;
		block_end = left + got;
		if (block_end < 4)
		{
			Fail(Gv_Format("ends after %ld of its %ld values.", row_position * columns + column_position,
				columns * rows));
			return nullptr;
		}
	}
	double value = Little_Float(reinterpret_cast<const unsigned char *>(block.get() + block_at));
	block_at += 4;
	if (!std::isfinite(value))
	{
		Fail(Gv_Format("holds a value that is not a finite number (row %ld, column %ld).", row_position + 1,
			column_position + 1));
		return nullptr;
	}
	values[0] = value;
	if (++column_position == columns)
	{
		column_position = 0;
		++row_position;
	}
	return &values[0];
}

void SURFER_GRID::Close()
{
	// Clearing the pointer makes a repeated call harmless, as when the destructor follows a
	// refused opening. The header fields stay readable.
	if (file)
		std::fclose(file);
	file = nullptr;
}
