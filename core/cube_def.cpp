#include "core/cube_def.h"

#include "core/blocktext.h"
#include "core/gvassert.h"
#include "core/hugemem.h"
#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/ordered.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/trace.h"
#include "core/utf8.h"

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

constexpr int MAX_LINES = MAX_COLUMNS + 1; // room for the grid lines of either direction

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

// Room for the sections of all layers while they are checked; in one large block, as
// page faults on fresh memory would cost more than the reading.
struct STAGING
{
	explicit STAGING(size_t count)
		: values(static_cast<int32_t *>(Huge_Block_Alloc(std::max<size_t>(count, 1) * sizeof(int32_t))))
	{
	}
	~STAGING() { Huge_Block_Free(values); }
	STAGING(const STAGING &) = delete;
	STAGING &operator=(const STAGING &) = delete;
	int32_t *values;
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

// What a span of the grid file's text held that was wrong: the first flag line too short
// (its line and length) and the first elevation missing (its column of all surfaces and
// row); none when the line is SIZE_MAX.
struct GRID_SPAN_FAULT
{
	size_t flag_line = SIZE_MAX;
	size_t flag_length = 0;
	size_t column = SIZE_MAX;
	int row = 0;
};

// Reads one section of every layer aside, then, when all were good, puts them in.
int Load_Layer_Sections(FILE *file, int section, std::unique_ptr<LAYER> *layers, int NL, std::string &error)
{
	if (NL <= 0)
		return 1;
	const size_t per_layer = static_cast<size_t>(layers[0]->Columns()) * static_cast<size_t>(layers[0]->Rows());
	STAGING staging(per_layer * NL);
	std::vector<int> rows(static_cast<size_t>(NL));
	for (int k = 0; k < NL; ++k)
		if (!layers[k]->Read_Section(file, section, staging.values + per_layer * k, rows[k], &error))
			return 0;
	for (int k = 0; k < NL; ++k)
		layers[k]->Apply_Section(section, staging.values + per_layer * k, rows[k]);
	return 1;
}

// Everything a grid file defines, built aside so that a bad file changes nothing.
struct GRID_PARTS
{
	int NC = 0, NR = 0, NL = 0;
	std::unique_ptr<double[]> X{new double[MAX_LINES]()};
	std::unique_ptr<double[]> Y{new double[MAX_LINES]()};
	SURFACE surfaces[MAX_LAYERS + 1];
	std::unique_ptr<LAYER> layers[MAX_LAYERS];
};

} // namespace

MODEL_DOMAIN::MODEL_DOMAIN(int NC_, int NR_, int NL_, double x0, double y0, double z0, double dx, double dy,
                           double dz)
	: NC(std::clamp(NC_, 0, MAX_COLUMNS)), NR(std::clamp(NR_, 0, MAX_ROWS)), NL(std::clamp(NL_, 0, MAX_LAYERS)),
	  X(new double[MAX_LINES]()), Y(new double[MAX_LINES]())
{
	modules.owns = 1; // the wrappers only
	X[0] = x0;
	for (int c = 1; c <= NC; ++c)
		X[c] = X[c - 1] + dx;
	Y[0] = y0;
	for (int r = 1; r <= NR; ++r)
		Y[r] = Y[r - 1] + dy;
	float level = static_cast<float>(z0);
	for (int k = 0; k <= NL; ++k)
	{
		if (k > 0)
			level = level + static_cast<float>(dz);
		surfaces[k] = SURFACE(static_cast<size_t>(NC) * static_cast<size_t>(NR));
		std::fill_n(surfaces[k].get(), static_cast<size_t>(NC) * static_cast<size_t>(NR), level);
	}
	surface_columns = NC;
	surface_rows = NR;
	for (int k = 0; k < NL; ++k)
		layers[k].reset(new LAYER(NC, NR, k));
	Reset_Current();
}

MODEL_DOMAIN::MODEL_DOMAIN(const char *base_name) : X(new double[MAX_LINES]()), Y(new double[MAX_LINES]())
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
		layer.reset();
}

void MODEL_DOMAIN::Reset_Current()
{
	current_column = 0;
	current_row = 0;
	current_layer = NL - 1;
}

void MODEL_DOMAIN::Register_Module(MODULE *module)
{
	modules.Add(new REGISTERED_MODULE{module});
}

void MODEL_DOMAIN::Unregister_Module(MODULE *module)
{
	for (REGISTERED_MODULE *entry = modules.First(); entry; entry = modules.Next())
		if (entry->module == module)
		{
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
	if (!in.Count("columns", 1, MAX_COLUMNS, g.NC))
		return error_text = in.error, 0;
	for (int c = 0; c <= g.NC; ++c)
		if (!in.Real("column line", c, g.X[c]))
			return error_text = in.error, 0;
	if (!in.Count("rows", 1, MAX_ROWS, g.NR))
		return error_text = in.error, 0;
	for (int r = 0; r <= g.NR; ++r)
		if (!in.Real("row line", r, g.Y[r]))
			return error_text = in.error, 0;
	if (!in.Count("layers", 1, MAX_LAYERS, g.NL))
		return error_text = in.error, 0;
	std::vector<double> levels(static_cast<size_t>(g.NL) + 1);
	for (int k = 0; k <= g.NL; ++k)
		if (!in.Real("the elevation of surface", k, levels[static_cast<size_t>(k)]))
			return error_text = in.error, 0;
	const size_t per_layer = static_cast<size_t>(g.NC) * static_cast<size_t>(g.NR);
	for (int k = 0; k <= g.NL; ++k)
		g.surfaces[k] = SURFACE(per_layer);

	// The rest: each layer's section, an ignored line and its row lines of flags (read
	// aside: the cells are made only once the file has proved good, so that the old and
	// the new cells are never held together); then, in newer files, two lines, the counts
	// of columns, rows and layers and a line, and the full surfaces, each column of each
	// surface its values ten to a line and a line after every tenth. An older file ends
	// after the layers, and a block whose counts differ from the header is not this grid's.
	GRID_FLAGS flags(per_layer, g.NL);
	std::vector<BLOCK_TEXT::SPAN> spans;
	text.Take_Rest(spans, threads);
	const size_t total = spans.empty() ? 0 : spans.back().first_line + spans.back().lines;
	const size_t layer_lines = static_cast<size_t>(g.NR) + 1;
	const size_t flag_lines = static_cast<size_t>(g.NL) * layer_lines;
	bool full = total >= flag_lines + 5;
	for (int j = 0; full && j < 3; ++j)
	{
		const char *line = "";
		size_t length = 0;
		Grid_Rest_Line(spans, flag_lines + 2 + static_cast<size_t>(j), line, length);
		NUMBER_SCAN scan(line, length);
		long n = scan.Integer();
		const int count = scan.Failed() ? -1 : static_cast<int>(std::clamp(n, -1L, 1000L));
		full = count == (j == 0 ? g.NC : j == 1 ? g.NR : g.NL);
	}
	const size_t lines_each = 1 + static_cast<size_t>(g.NR) / 10;
	const size_t columns = (static_cast<size_t>(g.NL) + 1) * static_cast<size_t>(g.NC);
	const size_t first_surface = flag_lines + 6, surface_end = first_surface + columns * lines_each;

	std::vector<GRID_SPAN_FAULT> faults(spans.size());
	For_Each_Piece(static_cast<int>(spans.size()), threads, [&](int piece) {
		const BLOCK_TEXT::SPAN &span = spans[static_cast<size_t>(piece)];
		GRID_SPAN_FAULT &fault = faults[static_cast<size_t>(piece)];
		const char *p = span.begin, *line = nullptr;
		size_t length = 0;
		size_t at = span.first_line;
		const size_t last = std::min(span.first_line + span.lines, full ? surface_end : flag_lines);
		// Where the span starts: the layer and line of its section, or the column of the
		// surfaces and line of the column.
		size_t k = at / layer_lines, j = at % layer_lines;
		size_t column = 0, m = 0;
		if (at >= first_surface)
			column = (at - first_surface) / lines_each, m = (at - first_surface) % lines_each;
		for (; at < last && BLOCK_TEXT::Line_At(p, span.end, line, length); ++at)
		{
			if (at < flag_lines)
			{
				if (j > 0)
				{
					const size_t row = j - 1;
					if (g.NC > 0 && length < static_cast<size_t>(2 * g.NC - 1))
					{
						fault.flag_line = at, fault.flag_length = length;
						return;
					}
					int32_t *values = flags.Layer(static_cast<int>(k)) + row * static_cast<size_t>(g.NC);
					for (int c = 0; c < g.NC; ++c)
						values[c] = line[2 * c] == '1';
				}
				if (++j == layer_lines)
					j = 0, ++k;
				continue;
			}
			if (at < first_surface)
				continue;
			const int first_row = static_cast<int>(m) * 10, rows = std::min(10, g.NR - first_row);
			if (rows > 0 && fault.column == SIZE_MAX)
			{
				const int surface = static_cast<int>(column / static_cast<size_t>(g.NC)),
				          c = static_cast<int>(column % static_cast<size_t>(g.NC));
				float *values = g.surfaces[surface].get() + static_cast<size_t>(c) * g.NR + first_row;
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
				for (; r < rows; ++r)
				{
					double value = scan.Real();
					if (scan.Failed())
					{
						fault.column = column, fault.row = first_row + r;
						break;
					}
					values[r] = static_cast<float>(value);
				}
			}
			if (++m == lines_each)
				m = 0, ++column;
		}
	});

	// The first fault in the file's order names the error; lines missing at its end are one.
	used = std::min(total, flag_lines);
	size_t flag_line = total < flag_lines ? total : SIZE_MAX, flag_length = 0;
	for (const GRID_SPAN_FAULT &fault : faults)
		if (fault.flag_line < flag_line)
			flag_line = fault.flag_line, flag_length = fault.flag_length;
	// Each layer's section read says so in the trace, up to the one that failed.
	if (Tracing_On())
		for (size_t k = 0; k < static_cast<size_t>(g.NL) && k <= flag_line / layer_lines; ++k)
			LAYER::Trace_Load(SECTION_GRID);
	if (flag_line != SIZE_MAX)
	{
		const int k = static_cast<int>(flag_line / layer_lines), j = static_cast<int>(flag_line % layer_lines);
		if (flag_line >= total && j == 0)
			error_text = Gv_Format("Grid file: The GRID section of layer section %d is missing.", k + 1);
		else if (flag_line >= total)
			error_text = Gv_Format("Grid file: The GRID section of layer section %d ends after %d of %d row lines.",
			                       k + 1, j - 1, g.NR);
		else
			error_text = Gv_Format("Grid file: Row line %d of the GRID section of layer section %d holds %d of %d flags.",
			                       j, k + 1, static_cast<int>((flag_length + 1) / 2), g.NC);
		return 0;
	}
	used = std::min(total, full ? surface_end : flag_lines + 5);
	if (full)
	{
		size_t failed_column = SIZE_MAX;
		int failed_row = 0;
		if (total < surface_end)
		{
			// The first line missing: the first value it would hold, or the next column's
			// first when it is the empty line that ends a column.
			const size_t missing = std::max(total, first_surface) - first_surface;
			failed_column = missing / lines_each;
			failed_row = static_cast<int>(missing % lines_each) * 10;
			if (failed_row >= g.NR)
				failed_column = failed_column + 1 < columns ? failed_column + 1 : SIZE_MAX, failed_row = 0;
		}
		for (const GRID_SPAN_FAULT &fault : faults)
			if (fault.column < failed_column || (fault.column == failed_column && fault.row < failed_row))
				failed_column = fault.column, failed_row = fault.row;
		if (failed_column != SIZE_MAX)
		{
			error_text = Gv_Format("Grid file: the elevations of surface %d, column %d end after %d of %d values.",
			                       static_cast<int>(failed_column / static_cast<size_t>(g.NC)),
			                       static_cast<int>(failed_column % static_cast<size_t>(g.NC)), failed_row, g.NR);
			return 0;
		}
		// A bottom above its top comes down to 1 below the top; working down from the
		// top, a bottom moved here is the top the layer below is compared with.
		for (int k = g.NL - 1; k >= 0; --k)
		{
			float *bottom = g.surfaces[k].get();
			const float *top = g.surfaces[k + 1].get();
			for (size_t at = 0; at < per_layer; ++at)
				if (bottom[at] > top[at])
					bottom[at] = static_cast<float>(top[at] - 1.0);
		}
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
			g.layers[k].reset(new LAYER(g.NC, g.NR, k, flags.Layer(k)));
	// Renewing cells throws nothing.
	for (int k = 0; k < g.NL; ++k)
		if (renew[k])
			layers[k]->Renew_Cells(k, flags.Layer(k));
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

int MODEL_DOMAIN::Load_Zones(FILE *file, int section)
{
	return Load_Layer_Sections(file, section, layers, NL, error_text);
}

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
		at[0] = layer_scan.Integer();
		if (layer_scan.Failed())
		{
			error_text = Gv_Format("BND section: the line \"%.40s\" is not a layer number.", line.c_str());
			return 0;
		}
		for (int j = 1; j < 3; ++j)
		{
			NUMBER_SCAN scan(Gv_Read_Line(file, line) ? line.c_str() : "");
			at[j] = scan.Integer();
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
		long type = type_scan.Integer();
		if (type_scan.Failed())
		{
			error_text = where + ": the type line is not a number.";
			return 0;
		}
		if (Tracing_On())
			Core_Trace(Gv_Format("layer:%i column:%i row:%i type:%i", static_cast<int>(at[0]), static_cast<int>(at[1]),
			                     static_cast<int>(at[2]), static_cast<int>(type)).c_str(),
			           "cube_def", __LINE__, 1);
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
			bc.type = static_cast<uint8_t>(type);
			bc.Set_BC_Type(bc.type);
			if (!Gv_Read_Line(file, line))
			{
				error_text = where + " ends before its code line.";
				return 0;
			}
			bc.code = static_cast<int16_t>(Leading_Integer(line.c_str()));
			std::string bad;
			if (!bc.Load_BC(file, &bad))
			{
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
	for (std::unique_ptr<RECORD> &record : records)
	{
		CELL *cell = layers[record->layer]->Cell(record->column, record->row);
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
		std::fprintf(file, "%d\n%d\n%d\n\n", NL, NC, NR);
		int ok = 1;
		for (int k = 0; k < NL; ++k)
			ok &= layers[k]->Save(file, section);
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
			ok &= layers[k]->Save(file, section);
		return ok;
	}
	default:
		return 1;
	}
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
				thread_local std::vector<char> flags;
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
				Core_Trace("SAVE_GRID:", "cube_def", __LINE__, 1);
			if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
				ok = 0;
		});
	ok &= std::fflush(file) == 0 && !std::ferror(file);
	return ok;
}

// ---- view state ----

void MODEL_DOMAIN::Set_Current_Column(int c)
{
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
	low = S(current_layer, 0, 0);
	high = S(current_layer + 1, 0, 0);
}

void MODEL_DOMAIN::Column_Lines(double *lines) const
{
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
	if (!On_Surface(c, r) || NL == 0)
		return;
	for (int k = 0; k <= NL; ++k)
		elevations[k] = S(k, c, r);
}

void MODEL_DOMAIN::Set_Surface_Elevation(int k, int c, int r, double value)
{
	if (k >= 0 && k <= NL && surfaces[k] && On_Surface(c, r))
		S(k, c, r) = static_cast<float>(value);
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
	GV_ASSERT(z >= 0 && z < Layers());
	GV_ASSERT(x >= 0 && x < Columns());
	GV_ASSERT(y >= 0 && y < Rows());
	CELL *cell = Cell(z, x, y);
	if (!cell)
	{
		std::printf("cell null for %i %i %i\n", z, x, y);
		GV_ASSERT(cell != NULL);
	}
	return Cell_Box(cell);
}

void MODEL_DOMAIN::Section_Cell_Of(double h, int &c, int &r) const
{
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
		while (i < last - 1 && !(lines[i] <= value && value <= lines[i + 1]))
			++i;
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
	std::vector<POINT_3D> left = Points_Of(left_line), right = Points_Of(right_line);
	// In a section both sides take the elevations of the cell between them.
	if (show_by != By_Layer)
		for (size_t j = 0; j < left.size() && j < right.size(); ++j)
			left[j].z = right[j].z;
	for (const POINT_3D &p : left)
		list.Add(new POINT_3D(p));
	for (auto p = right.rbegin(); p != right.rend(); ++p)
		list.Add(new POINT_3D(*p));
}

void MODEL_DOMAIN::Zone_Colours(int zone, int &first, int &second)
{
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
