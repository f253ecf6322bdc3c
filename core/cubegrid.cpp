// The grid file of the model domain, read and written: the grid lines, the layers' flags
// and the surfaces.
#include "core/cube_def.h"

#include "core/blocktext.h"
#include "core/hugemem.h"
#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/scratch.h"
#include "core/ordered.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/trace.h"
#include "core/workstep.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The grid file's text, with the file's own words for what is wrong.
class GRID_READER
{
public:
	explicit GRID_READER(BLOCK_TEXT &text_) : text(text_) {}

	// The next line into line; false (line empty) at the end of the file.
	bool Next()
	{
		const char *characters = nullptr;
		size_t length = 0;
		if (!text.Line(characters, length))
		{
			line.clear();
			return false;
		}
		line.assign(characters, length);
		++number;
		return true;
	}
	// What a line that should hold a number holds instead.
	std::string Found(const NUMBER_SCAN &scan) const
	{
		return Gv_Format(" (line %d holds \"%.40s\")", number, scan.Refused_Word().c_str());
	}
	// The integer of the next line, all of its first word; 0 with the error set when there is
	// none.
	int Count(const char *what, long low, long high, int &value)
	{
		if (!Next())
			return Fail(Gv_Format("Grid file: the number of %s is missing.", what));
		NUMBER_SCAN scan(line.c_str());
		long n = scan.Whole_Words().Integer();
		if (scan.Failed())
			return Fail(Gv_Format("Grid file: the number of %s is not a number%s.", what, Found(scan).c_str()));
		if (n < low || n > high)
			return Fail(Gv_Format("Grid file: the number of %s (%ld) must be %ld to %ld.", what, n, low, high));
		value = static_cast<int>(n);
		return 1;
	}
	// The number of the next line, all of its first word ("5O.0" is none, not 5).
	int Real(const char *what, int index, double &value)
	{
		if (!Next())
			return Fail(Gv_Format("Grid file: %s %d is missing.", what, index));
		NUMBER_SCAN scan(line.c_str());
		value = scan.Whole_Words().Real();
		if (!scan.Failed())
			return 1;
		return Fail(Gv_Format("Grid file: %s %d is not a number%s.", what, index, Found(scan).c_str()));
	}
	int Fail(const std::string &text_)
	{
		error = text_;
		return 0;
	}

	BLOCK_TEXT &text;
	std::string line;
	std::string error;
	int number = 0; // of the line read last
};

// The layers' flags of a grid file while the file is checked, a few layers to a huge block
// (kept for reuse, so that the system need not clear them again for every file read).
class GRID_FLAGS
{
public:
	GRID_FLAGS(size_t per_layer_, int layers) : per_layer(std::max<size_t>(per_layer_, 1))
	{
		const size_t bytes = per_layer * sizeof(int32_t);
		per_block = bytes <= HUGE_BLOCK ? HUGE_BLOCK / bytes : 1;
		block_bytes = per_block > 1 || bytes <= HUGE_BLOCK ? HUGE_BLOCK : bytes;
		const size_t count = (static_cast<size_t>(std::max(layers, 0)) + per_block - 1) / per_block;
		blocks.reserve(count);
		for (size_t i = 0; i < count; ++i)
			blocks.push_back(static_cast<int32_t *>(Huge_Block_Alloc(block_bytes, false)));
	}
	~GRID_FLAGS()
	{
		for (int32_t *block : blocks)
			if (block_bytes == HUGE_BLOCK)
				Huge_Block_Return(block);
			else
				Huge_Block_Free(block);
	}
	GRID_FLAGS(const GRID_FLAGS &) = delete;
	GRID_FLAGS &operator=(const GRID_FLAGS &) = delete;
	// NC x NR flags in file order (row lines from the last row).
	int32_t *Layer(int k) const { return blocks[static_cast<size_t>(k) / per_block] + static_cast<size_t>(k) % per_block * per_layer; }

private:
	size_t per_layer;
	size_t per_block = 1;
	size_t block_bytes = HUGE_BLOCK;
	std::vector<int32_t *> blocks;
};

// Line `index` of the text Take_Rest handed out; false when the text has fewer lines.
bool Grid_Rest_Line(const std::vector<BLOCK_TEXT::SPAN> &spans, size_t index, const char *&text, size_t &length)
{
	for (const BLOCK_TEXT::SPAN &span : spans)
		if (index < span.first_line + span.lines)
		{
			const char *p = span.begin;
			for (size_t i = span.first_line; i <= index; ++i)
				BLOCK_TEXT::Line_At(p, span.end, text, length);
			return true;
		}
	return false;
}

// An elevation as the grid file writes it ("-1.2345e+002": a digit, a point, four digits and
// an exponent of a sign and three digits) after the blanks before it, read as NUMBER_SCAN
// reads it (the same exact operation on the same exact operands); null for any other text,
// which NUMBER_SCAN then reads.
const char *Grid_Plain_Elevation(const char *p, const char *end, double &value)
{
	static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
	                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
	while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
		++p;
	const bool negative = p < end && *p == '-';
	if (negative)
		++p;
	if (end - p < 11)
		return nullptr;
	auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
	if (!digit(p[0]) || p[1] != '.')
		return nullptr;
	// Four decimals in older files, eight (every digit of a single-precision value) now.
	long m = p[0] - '0';
	const char *q = p + 2;
	int decimals = 0;
	// Eight decimals are read at once (the room for them is there, checked above).
	uint64_t eight;
	std::memcpy(&eight, q, sizeof eight);
	if ((((eight & 0xF0F0F0F0F0F0F0F0ULL) | (((eight + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ==
	     0x3333333333333333ULL))
	{
		eight -= 0x3030303030303030ULL;
		eight = eight * 10 + (eight >> 8);
		eight = ((eight & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
		         ((eight >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >> 32;
		m = m * 100000000 + static_cast<long>(static_cast<uint32_t>(eight));
		q += 8, decimals = 8;
	}
	for (; q < end && decimals < 8 && digit(*q); ++q, ++decimals)
		m = m * 10 + (*q - '0');
	if ((decimals != 4 && decimals != 8) || end - q < 5 || q[0] != 'e' || (q[1] != '+' && q[1] != '-') ||
	    !digit(q[2]) || !digit(q[3]) || !digit(q[4]))
		return nullptr;
	// The number ends there, as the blank or line end after it shows.
	if (end - q > 5 && !(q[5] == ' ' || (q[5] >= '\t' && q[5] <= '\r')))
		return nullptr;
	const int x = ((q[2] - '0') * 10 + (q[3] - '0')) * 10 + (q[4] - '0');
	const int power = (q[1] == '-' ? -x : x) - decimals;
	if (power < -22 || power > 22)
		return nullptr;
	const double v = power < 0 ? static_cast<double>(m) / tens[-power] : static_cast<double>(m) * tens[power];
	value = negative ? -v : v;
	return q + 5;
}

// The digit pairs "00" to "99".
const char digit_pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                           "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                           "8081828384858687888990919293949596979899";

// An elevation's text as the grid file holds it: "%.8e" with three exponent digits (nine
// significant digits: every single-precision value reads back as itself), at least ten
// characters wide; the length. The elevations of real models, 1e-3 to 8e6 in magnitude,
// take an exact short road: the value is M / 2^s with a 24-bit M and s from 1 to 33, so
// M * 10^(8 - e) fits 64 bits and its nine leading digits are rounded half to even on the
// exact remainder, as the C library rounds. Every other value goes to Put_Exponent.
int Put_Elevation(char *out, float value)
{
	static constexpr uint64_t tens[] = {1ULL,         10ULL,         100ULL,         1000ULL,         10000ULL,
	                                    100000ULL,    1000000ULL,    10000000ULL,    100000000ULL,    1000000000ULL,
	                                    10000000000ULL, 100000000000ULL, 1000000000000ULL};
	uint32_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	const int biased = static_cast<int>((bits >> 23) & 0xFF);
	if (biased >= 117 && biased <= 149)
	{
		const uint64_t M = (bits & 0x7FFFFFu) | 0x800000u;
		const int s = 150 - biased;
		// The power of ten of the first digit, or one less: floor(log10(2^(biased - 127))).
		int e = ((biased - 127) * 78913) >> 18;
		uint64_t num = M * tens[8 - e];
		if (num >> s >= 1000000000ULL)
			num = M * tens[8 - ++e];
		const uint64_t whole = num >> s, rest = num & ((1ULL << s) - 1), half = 1ULL << (s - 1);
		if (whole >= 100000000ULL && whole < 1000000000ULL)
		{
			uint32_t n = static_cast<uint32_t>(whole + (rest > half || (rest == half && (whole & 1)) ? 1 : 0));
			if (n == 1000000000u)
				n = 100000000u, ++e;
			char *p = out;
			if (bits >> 31)
				*p++ = '-';
			const uint32_t tail = n % 100000000u, high = tail / 10000u, low = tail % 10000u;
			p[0] = static_cast<char>('0' + n / 100000000u);
			p[1] = '.';
			std::memcpy(p + 2, digit_pairs + 2 * (high / 100u), 2);
			std::memcpy(p + 4, digit_pairs + 2 * (high % 100u), 2);
			std::memcpy(p + 6, digit_pairs + 2 * (low / 100u), 2);
			std::memcpy(p + 8, digit_pairs + 2 * (low % 100u), 2);
			p[10] = 'e';
			p[11] = e < 0 ? '-' : '+';
			p[12] = '0';
			std::memcpy(p + 13, digit_pairs + 2 * (e < 0 ? -e : e), 2);
			return static_cast<int>(p + 15 - out);
		}
	}
	int n = Put_Exponent(out, value, 8, 3);
	if (n < 10)
	{
		// "nan" and "inf" are moved right.
		std::memmove(out + (10 - n), out, static_cast<size_t>(n));
		std::memset(out, ' ', static_cast<size_t>(10 - n));
		n = 10;
	}
	return n;
}

// A column of a surface as the grid file holds it, `rows` elevations from the first row,
// each with a blank after it, ten to a line, and a line end after the column, at p; the end.
// The room needed is at most 18 bytes a value, one more, and NUMBER_TEXT_ROOM.
char *Put_Elevation_Column(char *p, const float *column, int rows)
{
	float previous = 0.0f;
	const char *previous_text = nullptr;
	int previous_length = 0;
	for (int r = 0; r < rows; ++r)
	{
		// Flat surfaces repeat their elevation: its text is copied, not made again.
		if (previous_text && std::memcmp(&column[r], &previous, sizeof previous) == 0)
			std::memcpy(p, previous_text, static_cast<size_t>(previous_length));
		else
		{
			previous = column[r];
			previous_text = p;
			previous_length = Put_Elevation(p, column[r]);
		}
		p += previous_length;
		*p++ = ' ';
		if ((r + 1) % 10 == 0)
			*p++ = '\n';
	}
	*p++ = '\n';
	return p;
}

// What a span of the grid file's text held that was wrong: the first faulty flag line (its
// line, the flags it holds, and a word that is no flag with its column, -1 when it only
// holds too few) and the first elevation missing (its column of all surfaces and row, its
// line and the word that stands in its place); none when the line is SIZE_MAX.
struct GRID_SPAN_FAULT
{
	size_t flag_line = SIZE_MAX;
	int flags_held = 0;
	int flag_column = -1;
	std::string flag_word;
	size_t column = SIZE_MAX;
	int row = 0;
	size_t elevation_line = SIZE_MAX;
	std::string elevation_word;
};

// Everything a grid file defines, built aside so that a bad file changes nothing.
struct GRID_PARTS
{
	int NC = 0, NR = 0, NL = 0;
	std::unique_ptr<double[]> X{new double[MAX_GRID_LINES]()};
	std::unique_ptr<double[]> Y{new double[MAX_GRID_LINES]()};
	SURFACE surfaces[MAX_LAYERS + 1];
	std::unique_ptr<LAYER> layers[MAX_LAYERS];
	size_t Per_Layer() const { return static_cast<size_t>(NC) * static_cast<size_t>(NR); }
};

// The header: the counts, the grid lines and one elevation a surface (levels); 0 with the
// reader's error set when a line is missing or wrong.
int Read_Grid_Header(GRID_READER &in, GRID_PARTS &g, std::vector<double> &levels)
{
	if (!in.Count("columns", 1, MAX_COLUMNS, g.NC))
		return 0;
	for (int c = 0; c <= g.NC; ++c)
		if (!in.Real("column line", c, g.X[c]))
			return 0;
	if (!in.Count("rows", 1, MAX_ROWS, g.NR))
		return 0;
	for (int r = 0; r <= g.NR; ++r)
		if (!in.Real("row line", r, g.Y[r]))
			return 0;
	if (!in.Count("layers", 1, MAX_LAYERS, g.NL))
		return 0;
	levels.resize(static_cast<size_t>(g.NL) + 1);
	for (int k = 0; k <= g.NL; ++k)
		if (!in.Real("the elevation of surface", k, levels[static_cast<size_t>(k)]))
			return 0;
	return 1;
}

// Where the lines of the rest of the file lie (numbered from the first after the header):
// each layer's section, an ignored line and its row lines of flags; then, in newer files,
// two lines, the counts of columns, rows and layers and a line, and the full surfaces, each
// column of each surface its values ten to a line and a line after every tenth. An older
// file ends after the layers, and a block whose counts differ from the header is not this
// grid's.
struct GRID_LAYOUT
{
	GRID_LAYOUT(const GRID_PARTS &g, const std::vector<BLOCK_TEXT::SPAN> &spans)
		: total(spans.empty() ? 0 : spans.back().first_line + spans.back().lines),
		  layer_lines(static_cast<size_t>(g.NR) + 1), flag_lines(static_cast<size_t>(g.NL) * layer_lines),
		  lines_each(1 + static_cast<size_t>(g.NR) / 10),
		  columns((static_cast<size_t>(g.NL) + 1) * static_cast<size_t>(g.NC)), first_surface(flag_lines + 6),
		  surface_end(first_surface + columns * lines_each)
	{
		full = total >= flag_lines + 5;
		for (int j = 0; full && j < 3; ++j)
		{
			const char *line = "";
			size_t length = 0;
			const size_t at = flag_lines + 2 + static_cast<size_t>(j);
			Grid_Rest_Line(spans, at, line, length);
			NUMBER_SCAN scan(line, length);
			long n = scan.Whole_Words().Integer();
			// A count that is no number is damage, not another grid's block: the surfaces
			// that follow would be dropped for the levels without a word.
			if (scan.Failed() && !scan.Refused_Word().empty())
			{
				count_line = at;
				count_word = scan.Refused_Word();
			}
			const int count = scan.Failed() ? -1 : static_cast<int>(std::clamp(n, -1L, 1000L));
			full = count == (j == 0 ? g.NC : j == 1 ? g.NR : g.NL);
		}
	}
	size_t total;       // lines in the rest
	size_t layer_lines; // a layer's section
	size_t flag_lines;  // all layers' sections
	size_t lines_each;  // a column of a surface
	size_t columns;     // of all surfaces
	size_t first_surface, surface_end;
	bool full = false;  // the full surfaces follow the layers
	size_t count_line = SIZE_MAX; // a count of the surfaces' block that is no number
	std::string count_word;
};

// A blank between words of a line (a "\r\n" line end leaves its '\r').
bool Grid_Blank(char c)
{
	return c == ' ' || c == '\t' || c == '\r';
}

// A row line of flags into the layer's flags: its first NC words, each "0" or "1" whole (the
// file's own layout, a flag and a blank a cell, is read at once). false when it holds fewer
// (column -1) or a word that is no flag: `held` is then the number of flags it holds before
// the fault, `column` the word's column and `word` the word.
bool Read_Flag_Line(const char *line, size_t length, int NC, int32_t *row_flags, int &held, int &column,
                    std::string &word)
{
	int c = 0;
	for (; c < NC; ++c)
	{
		const size_t at = 2 * static_cast<size_t>(c);
		if (at >= length || (line[at] != '0' && line[at] != '1') || (at + 1 < length && !Grid_Blank(line[at + 1])))
			break;
		row_flags[c] = line[at] == '1';
	}
	if (c == NC)
		return true;
	// Any other spacing: word by word.
	size_t at = 0;
	for (c = 0; c < NC; ++c)
	{
		while (at < length && Grid_Blank(line[at]))
			++at;
		const size_t first = at;
		while (at < length && !Grid_Blank(line[at]))
			++at;
		if (first == at)
		{
			held = c;
			column = -1;
			return false;
		}
		if (at - first != 1 || (line[first] != '0' && line[first] != '1'))
		{
			held = c;
			column = c;
			word.assign(line + first, std::min<size_t>(at - first, 40));
			return false;
		}
		row_flags[c] = line[first] == '1';
	}
	return true;
}

// The values of a line of elevations into values; the number read, fewer than rows when
// the line ends before them or holds a word that is not a number (then put at `refused`).
int Read_Elevation_Line(const char *line, size_t length, int rows, float *values, std::string &refused)
{
	const char *q = line, *stop = line + length;
	int r = 0;
	for (double value = 0.0; r < rows; ++r)
	{
		const char *after = Grid_Plain_Elevation(q, stop, value);
		if (!after)
			break;
		values[r] = static_cast<float>(value);
		q = after;
	}
	NUMBER_SCAN scan(q, static_cast<size_t>(stop - q));
	const bool scanned = r < rows;
	for (; r < rows; ++r)
	{
		double value = scan.Real();
		if (scan.Failed())
		{
			// The word to name: the first of the line that is no number, all of it.
			NUMBER_SCAN words(line, length);
			words.Whole_Words();
			for (int i = 0; i < rows && !words.Failed(); ++i)
				words.Real();
			refused = words.Refused_Word();
			break;
		}
		values[r] = static_cast<float>(value);
	}
	// The last value's word goes on past its number ("6.0O000000e+000"): damage, not 6.
	const char *after = scanned ? scan.Position() : stop;
	if (r == rows && after < stop && !Grid_Blank(*after))
	{
		const char *first = after, *last = after;
		while (first > line && !Grid_Blank(first[-1]))
			--first;
		while (last < stop && !Grid_Blank(*last))
			++last;
		refused.assign(first, std::min<size_t>(static_cast<size_t>(last - first), 40));
		return rows - 1;
	}
	return r;
}

// The lines of one span of the rest: flags into flags, elevations into the parts' surfaces,
// and the first of each kind of fault into fault.
void Read_Grid_Span(const BLOCK_TEXT::SPAN &span, const GRID_LAYOUT &at_line, GRID_PARTS &g, GRID_FLAGS &flags,
                    GRID_SPAN_FAULT &fault)
{
	const char *p = span.begin, *line = nullptr;
	size_t length = 0;
	size_t at = span.first_line;
	const size_t last = std::min(span.first_line + span.lines, at_line.full ? at_line.surface_end : at_line.flag_lines);
	// Where the span starts: the layer and line of its section, or the column of the
	// surfaces and line of the column.
	size_t k = at / at_line.layer_lines, j = at % at_line.layer_lines;
	size_t column = 0, m = 0;
	if (at >= at_line.first_surface)
		column = (at - at_line.first_surface) / at_line.lines_each, m = (at - at_line.first_surface) % at_line.lines_each;
	for (; at < last && BLOCK_TEXT::Line_At(p, span.end, line, length); ++at)
	{
		if (at < at_line.flag_lines)
		{
			if (j > 0 && !Read_Flag_Line(line, length, g.NC,
			                             flags.Layer(static_cast<int>(k)) + (j - 1) * static_cast<size_t>(g.NC),
			                             fault.flags_held, fault.flag_column, fault.flag_word))
			{
				fault.flag_line = at;
				return;
			}
			if (++j == at_line.layer_lines)
				j = 0, ++k;
			continue;
		}
		if (at < at_line.first_surface)
			continue;
		const int first_row = static_cast<int>(m) * 10, rows = std::min(10, g.NR - first_row);
		if (rows > 0 && fault.column == SIZE_MAX)
		{
			const int surface = static_cast<int>(column / static_cast<size_t>(g.NC)),
			          c = static_cast<int>(column % static_cast<size_t>(g.NC));
			float *values = g.surfaces[surface].get() + static_cast<size_t>(c) * g.NR + first_row;
			const int read = Read_Elevation_Line(line, length, rows, values, fault.elevation_word);
			if (read < rows)
				fault.column = column, fault.row = first_row + read, fault.elevation_line = at;
		}
		if (++m == at_line.lines_each)
			m = 0, ++column;
	}
}

// The first flag line in the file's order that is faulty or missing (its line SIZE_MAX when
// none).
GRID_SPAN_FAULT First_Flag_Fault(const std::vector<GRID_SPAN_FAULT> &faults, const GRID_LAYOUT &at_line)
{
	GRID_SPAN_FAULT first;
	if (at_line.total < at_line.flag_lines)
		first.flag_line = at_line.total;
	for (const GRID_SPAN_FAULT &fault : faults)
		if (fault.flag_line < first.flag_line)
			first = fault;
	return first;
}

// What the first faulty flag line says is wrong; `header` is the number of the header's
// lines, before the rest.
std::string Flag_Fault_Text(const GRID_SPAN_FAULT &fault, const GRID_LAYOUT &at_line, const GRID_PARTS &g,
                            size_t header)
{
	const size_t flag_line = fault.flag_line;
	const int k = static_cast<int>(flag_line / at_line.layer_lines), j = static_cast<int>(flag_line % at_line.layer_lines);
	if (flag_line >= at_line.total && j == 0)
		return Gv_Format("Grid file: The GRID section of layer section %d is missing.", k + 1);
	if (flag_line >= at_line.total)
		return Gv_Format("Grid file: The GRID section of layer section %d ends after %d of %d row lines.", k + 1, j - 1,
		                 g.NR);
	const size_t line = header + flag_line + 1;
	if (fault.flag_column >= 0)
		return Gv_Format("Grid file: flag %d of row line %d of the GRID section of layer section %d is neither 0 nor 1 "
		                 "(line %zu holds \"%s\").",
		                 fault.flag_column + 1, j, k + 1, line, Gv_Shown_Line(fault.flag_word, 40).c_str());
	return Gv_Format("Grid file: Row line %d of the GRID section of layer section %d holds %d of %d flags (line %zu).", j,
	                 k + 1, fault.flags_held, g.NC, line);
}

// What the first elevation missing from the full surfaces says, in the file's order;
// empty when none is.
std::string Surface_Fault_Text(const std::vector<GRID_SPAN_FAULT> &faults, const GRID_LAYOUT &at_line,
                               const GRID_PARTS &g, size_t header)
{
	size_t failed_column = SIZE_MAX;
	int failed_row = 0;
	const GRID_SPAN_FAULT *failed = nullptr;
	if (at_line.total < at_line.surface_end)
	{
		// The first line missing: the first value it would hold, or the next column's
		// first when it is the empty line that ends a column.
		const size_t missing = std::max(at_line.total, at_line.first_surface) - at_line.first_surface;
		failed_column = missing / at_line.lines_each;
		failed_row = static_cast<int>(missing % at_line.lines_each) * 10;
		if (failed_row >= g.NR)
			failed_column = failed_column + 1 < at_line.columns ? failed_column + 1 : SIZE_MAX, failed_row = 0;
	}
	for (const GRID_SPAN_FAULT &fault : faults)
		if (fault.column < failed_column || (fault.column == failed_column && fault.row < failed_row))
			failed_column = fault.column, failed_row = fault.row, failed = &fault;
	if (failed_column == SIZE_MAX)
		return std::string();
	// Where it failed: the word that stands for the value, the line that holds no more, or
	// the end of the file.
	std::string where =
		!failed                            ? Gv_Format(" (the file ends after line %zu)", header + at_line.total)
		: failed->elevation_word.empty() ? Gv_Format(" (line %zu holds no more)", header + failed->elevation_line + 1)
		                                   : Gv_Format(" (line %zu holds \"%s\")", header + failed->elevation_line + 1,
		                                               Gv_Shown_Line(failed->elevation_word, 40).c_str());
	return Gv_Format("Grid file: the elevations of surface %d, column %d end after %d of %d values%s.",
	                 static_cast<int>(failed_column / static_cast<size_t>(g.NC)),
	                 static_cast<int>(failed_column % static_cast<size_t>(g.NC)), failed_row, g.NR, where.c_str());
}

// A bottom above its top comes down to 1 below the top; working down from the top, a
// bottom moved here is the top the layer below is compared with.
void Bring_Bottoms_Down(GRID_PARTS &g)
{
	const size_t per_layer = g.Per_Layer();
	for (int k = g.NL - 1; k >= 0; --k)
	{
		float *bottom = g.surfaces[k].get();
		const float *top = g.surfaces[k + 1].get();
		for (size_t at = 0; at < per_layer; ++at)
			if (bottom[at] > top[at])
				bottom[at] = static_cast<float>(top[at] - 1.0);
	}
}

} // namespace

int MODEL_DOMAIN::Load_Grid(FILE *file)
{
	// The header is read line by line; the rest of the file is read whole in large blocks
	// and parsed on several threads, a block each: a line's number says what it holds. The
	// file is left after the last line read, as reading it line by line would leave it.
	BLOCK_TEXT text(file);
	size_t used = 0; // lines of the rest read
	struct LEAVE
	{
		BLOCK_TEXT &text;
		const size_t &used;
		~LEAVE() { text.Leave_File(used); }
	} leave{text, used};
	// Tracing keeps its order on one thread.
	const int threads = Tracing_On() ? 1 : Text_Threads();
	GRID_READER in(text);
	GRID_PARTS g;
	std::vector<double> levels;
	if (!Read_Grid_Header(in, g, levels))
		return error_text = in.error, 0;
	const size_t per_layer = g.Per_Layer();
	for (int k = 0; k <= g.NL; ++k)
		g.surfaces[k] = SURFACE(per_layer);

	// The layers' flags are read aside: the cells are made only once the file has proved
	// good, so that the old and the new cells are never held together.
	GRID_FLAGS flags(per_layer, g.NL);
	std::vector<BLOCK_TEXT::SPAN> spans;
	text.Take_Rest(spans, threads);
	const GRID_LAYOUT at_line(g, spans);
	std::vector<GRID_SPAN_FAULT> faults(spans.size());
	For_Each_Piece(static_cast<int>(spans.size()), threads, [&](int piece) {
		Read_Grid_Span(spans[static_cast<size_t>(piece)], at_line, g, flags, faults[static_cast<size_t>(piece)]);
		Gv_Work_Step(); // on this thread: the windows stay painted
	});

	// The first fault in the file's order names the error; lines missing at its end are one.
	used = std::min(at_line.total, at_line.flag_lines);
	const size_t header = static_cast<size_t>(in.number);
	const GRID_SPAN_FAULT flag_fault = First_Flag_Fault(faults, at_line);
	const size_t flag_line = flag_fault.flag_line;
	// Each layer's section read says so in the trace, up to the one that failed.
	if (Tracing_On())
		for (size_t k = 0; k < static_cast<size_t>(g.NL) && k <= flag_line / at_line.layer_lines; ++k)
			LAYER::Trace_Load(SECTION_GRID);
	if (flag_line != SIZE_MAX)
		return error_text = Flag_Fault_Text(flag_fault, at_line, g, header), 0;
	if (at_line.count_line != SIZE_MAX)
		return error_text = Gv_Format("Grid file: a count of the surfaces' block is not a number (line %zu holds "
		                              "\"%s\").",
		                              header + at_line.count_line + 1, Gv_Shown_Line(at_line.count_word, 40).c_str()),
		       0;
	used = std::min(at_line.total, at_line.full ? at_line.surface_end : at_line.flag_lines + 5);
	if (at_line.full)
	{
		error_text = Surface_Fault_Text(faults, at_line, g, header);
		if (!error_text.empty())
			return 0;
		Bring_Bottoms_Down(g);
	}
	else
		for (int k = 0; k <= g.NL; ++k)
			std::fill_n(g.surfaces[k].get(), per_layer, static_cast<float>(levels[static_cast<size_t>(k)]));
	// The text is read: its blocks go before the cells are made, which may take them.
	text.Leave_File(used);

	// The new model is built apart and takes the old one's place only when whole: memory
	// that runs out while its layers are made leaves the open model as it was. Only a layer
	// of the new size is made anew in place, once nothing can fail any more (that needs no
	// memory); the old layers of other sizes go with the parts.
	bool renew[MAX_LAYERS] = {};
	for (int k = 0; k < g.NL; ++k)
		renew[k] = layers[k] && layers[k]->Columns() == g.NC && layers[k]->Rows() == g.NR;
	// The cells are made on this thread: their making is bound by memory, and on several
	// threads at once it takes more processor time and, on a busy machine, longer too.
	for (int k = 0; k < g.NL; ++k)
		if (!renew[k])
		{
			g.layers[k].reset(new LAYER(g.NC, g.NR, k, flags.Layer(k)));
			Gv_Work_Step();
		}
	// Renewing cells throws nothing.
	for (int k = 0; k < g.NL; ++k)
		if (renew[k])
		{
			layers[k]->Renew_Cells(k, flags.Layer(k));
			Gv_Work_Step();
		}
	NC = g.NC;
	NR = g.NR;
	NL = g.NL;
	std::swap(X, g.X);
	std::swap(Y, g.Y);
	for (int k = 0; k <= MAX_LAYERS; ++k)
		std::swap(surfaces[k], g.surfaces[k]);
	surface_columns = NC;
	surface_rows = NR;
	for (int k = 0; k < MAX_LAYERS; ++k)
		if (!renew[k])
			std::swap(layers[k], g.layers[k]);
	Reset_Current();
	return 1;
}

int MODEL_DOMAIN::Save_Grid(FILE *file)
{
	int ok = 1;
	{
		TEXT_OUT out(file);
		out.Integer(NC);
		out.Char('\n');
		for (int c = 0; c <= NC; ++c)
		{
			out.Exact(X[c]);
			out.Char('\n');
		}
		out.Integer(NR);
		out.Char('\n');
		for (int r = 0; r <= NR; ++r)
		{
			out.Exact(Y[r]);
			out.Char('\n');
		}
		out.Integer(NL);
		out.Char('\n');
		for (int k = 0; k <= NL; ++k)
		{
			out.Exact(Surface_Elevation(k, 0, 0)); // an empty domain has no surface
			out.Char('\n');
		}
		out.Char('\n');
		ok &= out.Flush();
	}
	// The rest is made in pieces on several threads and written in order as each is ready:
	// the layers' flag sections, the counts that head the surfaces, then each surface in
	// bands of columns (ten elevations a line and a line end after each column). Pieces of
	// about a megabyte and a half (each fits a huge block), so that writing starts soon and
	// the threads share the work.
	const size_t surface_cells = static_cast<size_t>(NC) * NR;
	const int bands = static_cast<int>(std::clamp<size_t>((surface_cells + 79999) / 80000, 1, static_cast<size_t>(std::max(NC, 1))));
	const int counts_piece = NL, first_band = NL + 1;
	Make_In_Order(
		first_band + (NL + 1) * bands, surface_cells >= 65536 ? Text_Threads() : 1,
		[this, counts_piece, first_band, bands](int i, PIECE_TEXT &text) {
			if (i < counts_piece)
			{
				// The layer's own text of its flags, kept by each thread for the next layer.
				std::vector<char> &flags = GV_THREAD_SCRATCH<std::vector<char>>::Mine();
				layers[i]->Section_Text(SECTION_GRID, flags);
				text.resize(flags.size());
				std::memcpy(text.data(), flags.data(), flags.size());
				return;
			}
			if (i == counts_piece)
			{
				std::string counts = "\n" + std::to_string(NC) + "\n" + std::to_string(NR) + "\n" + std::to_string(NL) + "\n\n";
				text.assign(counts.begin(), counts.end());
				return;
			}
			const int k = (i - first_band) / bands, band = (i - first_band) % bands;
			const int first = static_cast<int>(static_cast<long>(NC) * band / bands),
			          last = static_cast<int>(static_cast<long>(NC) * (band + 1) / bands);
			// At most "-1.00000000e+308 " and a line end a value, a line end a column, and the
			// room a number is made in after the last.
			text.resize(static_cast<size_t>(last - first) * (static_cast<size_t>(NR) * 18 + 1) + NUMBER_TEXT_ROOM);
			char *p = text.data();
			for (int c = first; c < last; ++c)
				p = Put_Elevation_Column(p, surfaces[k].get() + static_cast<size_t>(c) * surface_rows, NR);
			text.resize(static_cast<size_t>(p - text.data()));
		},
		[file, &ok, counts_piece](int i, PIECE_TEXT &text) {
			if (i < counts_piece && Tracing_On())
				Core_Trace("SAVE_GRID:", "cubegrid", __LINE__, 1);
			if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
				ok = 0;
		});
	ok &= std::fflush(file) == 0 && !std::ferror(file);
	return ok;
}

