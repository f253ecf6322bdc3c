#include "translate/tran_bas.h"

#include "core/cube_def.h"
#include "core/filelane.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/safefile.h"
#include "core/timeint.h"

#include <charconv>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {

// Text gathered before it goes to the lane as one piece.
constexpr size_t PIECE_SIZE = 1 << 20;
// Arrays of fewer values are formatted on the writer's own thread.
constexpr size_t LARGE_ARRAY = 65536;
// About the values of one piece of a large array's text.
constexpr size_t BAND_VALUES = 49152;

} // namespace

PACKAGE_TRANSLATOR::~PACKAGE_TRANSLATOR()
{
	// Ended by an exception, its text is not whole: the file stays as it was.
	if (output && std::uncaught_exceptions() > exceptions)
		lane->Abandon(output);
	else if (output)
		Close_Later();
}

int PACKAGE_TRANSLATOR::Fail(const std::string &text)
{
	error_text = text;
	return 0;
}

int PACKAGE_TRANSLATOR::Not_Open()
{
	return Fail(Gv_With_Reason(Gv_Format("File %s cannot be created, translation aborted", file_name.c_str()),
	                           lane ? lane->Refusal() : std::string()));
}

int PACKAGE_TRANSLATOR::Open()
{
	if (output)
		Close_Later();
	if (!lane)
		lane = std::make_shared<FILE_LANE>();
	gathered.clear();
	// The room of a text written before, rather than fresh memory.
	if (gathered.capacity() == 0)
		gathered = FILE_LANE::Text();
	output = lane->Open(file_name);
	lane_file = output;
	if (!output)
		return Not_Open();
	return 1;
}

void PACKAGE_TRANSLATOR::Hand_Text()
{
	if (gathered.empty() || !output)
		return;
	LANE_TEXT piece = lane->Text();
	piece.swap(gathered);
	lane->Add(output, std::move(piece));
}

void PACKAGE_TRANSLATOR::Make_Room(size_t bytes)
{
	// The text gathered goes to the lane first, rather than be copied to a larger room.
	if (!gathered.empty() && gathered.size() + bytes > gathered.capacity())
		Hand_Text();
}

void PACKAGE_TRANSLATOR::Close_Later()
{
	if (!output)
		return;
	Hand_Text();
	lane->Close(output);
	output = nullptr;
}

void PACKAGE_TRANSLATOR::Abandon()
{
	if (!output)
		return;
	gathered.clear();
	lane->Abandon(output);
	output = nullptr;
}

int PACKAGE_TRANSLATOR::Close()
{
	if (!output)
		return 1;
	const LANE_FILE *file = output;
	Close_Later();
	FILE_LANE::STATE state = lane->Wait(file);
	std::string why = lane->Failure(file);
	// A lane of its own ends with its file; a shared one stays with its owner.
	if (lane.use_count() == 1)
		lane.reset();
	if (state != FILE_LANE::WRITTEN)
		return Fail(Gv_With_Reason(Gv_Format("File %s cannot be written, translation aborted", file_name.c_str()), why));
	return 1;
}

void PACKAGE_TRANSLATOR::Append(const char *text, size_t length)
{
	const size_t at = gathered.size();
	Resize_Text(gathered, at + length);
	std::memcpy(gathered.data() + at, text, length);
}

void PACKAGE_TRANSLATOR::Put(const std::string &text)
{
	Append(text.data(), text.size());
	if (gathered.size() >= PIECE_SIZE)
		Hand_Text();
}

void PACKAGE_TRANSLATOR::Put(const char *text)
{
	Append(text, std::strlen(text));
	if (gathered.size() >= PIECE_SIZE)
		Hand_Text();
}

void PACKAGE_TRANSLATOR::New_Line()
{
	Append("\n", 1);
}

void PACKAGE_TRANSLATOR::Write_Int(int value, int width)
{
	// "%*i"
	char digits[NUMBER_TEXT_ROOM];
	int length = Put_Integer(digits, value);
	if (length < width)
	{
		const size_t at = gathered.size();
		Resize_Text(gathered, at + static_cast<size_t>(width - length));
		std::memset(gathered.data() + at, ' ', static_cast<size_t>(width - length));
	}
	Append(digits, static_cast<size_t>(length));
}

namespace {

// What a binary exponent tells of the power of ten of a value's first digit: log10(2)
// times it, 78913 / 2^18, is that power or one short of it (a subnormal value's binary
// exponent is taken as -1023); the power of ten above it decides which.
struct EXPONENT_STEP
{
	double next_power; // the power of ten one above; infinite past the largest
	int below, above;  // the exponent's text length under it and from it on
};

// The steps by the field of the binary exponent; made once.
const EXPONENT_STEP *Exponent_Steps()
{
	static const std::vector<EXPONENT_STEP> steps = [] {
		std::vector<double> tens;
		for (int k = -330; k <= 310; ++k)
			tens.push_back(std::pow(10.0, k));
		std::vector<EXPONENT_STEP> made(2048);
		for (int field = 0; field < 2048; ++field)
		{
			const int decimal = ((field - 1023) * 78913) >> 18;
			const int next = decimal + 1 + 330;
			EXPONENT_STEP &step = made[static_cast<size_t>(field)];
			step.next_power = next >= 0 && next < static_cast<int>(tens.size()) ? tens[static_cast<size_t>(next)] : HUGE_VAL;
			step.below = Compact_Exponent_Length(decimal);
			step.above = Compact_Exponent_Length(decimal + 1);
		}
		return made;
	}();
	return steps.data();
}

// The length of the exponent text of the power of ten of a finite value's first digit (0
// for 0), by one look-up and one comparison: it is asked for every number of the arrays.
inline int Exponent_Length(double value, const EXPONENT_STEP *steps = Exponent_Steps())
{
	const double magnitude = std::fabs(value);
	if (!(magnitude > 0.0))
		return 0;
	uint64_t bits;
	std::memcpy(&bits, &magnitude, sizeof bits);
	const EXPONENT_STEP &step = steps[static_cast<size_t>(bits >> 52)];
	return magnitude >= step.next_power ? step.above : step.below;
}

} // namespace

namespace {

// The decimals of the text the writers had for a value in an array field: Put_Engine_Field's
// where the engine is to read the value exactly, else those asked.
inline int Field_Decimals(int width, double value, int decimals, bool engine_exact,
                          const EXPONENT_STEP *steps = Exponent_Steps())
{
	if (!engine_exact || !std::isfinite(value))
		return decimals;
	// The room of the width after the blank, the sign, the first digit, the point and the
	// exponent, up to the eight decimals past which a 4-byte real has no more digits; the
	// trailing zeros go again, so a short value keeps its short text.
	const int room = width - 3 - (value < 0.0) - Exponent_Length(value, steps);
	return std::max(decimals, std::min(8, room));
}

} // namespace

int Put_Engine_Field(char *field, int width, double value, int decimals)
{
	return Put_Compact_Field(field, width, value, Field_Decimals(width, value, decimals, true));
}

std::string Engine_Field_Text(int width, double value, int decimals, bool whole_width)
{
	char field[NUMBER_TEXT_ROOM];
	const std::string today(field, static_cast<size_t>(Put_Engine_Field(field, width, value, decimals)));
	// The value's own digits where that text does not hold it and they fit; else the most the
	// width holds. The own digits lead with a blank, which a field read by its columns alone
	// may give up.
	std::string text = Engine_Text(value, today);
	if (whole_width && static_cast<int>(text.size()) == width + 1 && text[0] == ' ')
		text.erase(0, 1);
	if (static_cast<int>(text.size()) > width)
		return Gv_Field_Text(value, width, whole_width);
	return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

int Put_Array_Field(char *field, int width, double value, int decimals, bool engine_exact)
{
	return Put_Engine_Number(field, width,
	                         Engine_Number(value, width, Field_Decimals(width, value, decimals, engine_exact)));
}

void Widen_Field(int longest, int &width, int &per_line)
{
	if (longest <= width)
		return;
	per_line = std::max(1, per_line * width / longest);
	width = longest;
}

bool Engine_Constant(double value, const std::string &today, std::string &constant)
{
	const int COLUMNS = 10;
	std::string text = Engine_Text(value, today);
	if (static_cast<int>(text.size()) > COLUMNS)
		return false;
	constant = std::string(static_cast<size_t>(COLUMNS) - text.size(), ' ') + text;
	return true;
}

std::string Engine_Vector_Text(const std::vector<double> &values, int &width, int &per_line,
                               const std::function<std::string(double)> &today)
{
	std::vector<std::string> texts;
	int longest = 0;
	for (double value : values)
	{
		texts.push_back(Engine_Text(value, today(value)));
		longest = std::max(longest, static_cast<int>(texts.back().size()));
	}
	Widen_Field(longest, width, per_line);
	std::string text;
	for (size_t i = 0; i < texts.size(); ++i)
	{
		if (static_cast<int>(texts[i].size()) < width)
			text.append(static_cast<size_t>(width) - texts[i].size(), ' ');
		text += texts[i];
		if ((i + 1) % static_cast<size_t>(per_line) == 0 && i + 1 < texts.size())
			text += '\n';
	}
	return text;
}

namespace {

// An array's engine numbers are kept in the slots of its values, one a slot.
ENGINE_NUMBER Number_At(const double *slot)
{
	ENGINE_NUMBER number;
	std::memcpy(&number.bits, slot, sizeof number.bits);
	return number;
}
void Set_Number(double *slot, ENGINE_NUMBER number)
{
	std::memcpy(slot, &number.bits, sizeof number.bits);
}

// The engine numbers of array[column][row] put in numbers[column * rows + row] (which may be
// the values' own slots), on several threads for a large array; the length of the longest.
int Array_Numbers(const double *const *array, int columns, int rows, int width, int decimals, bool engine_exact,
                  double *numbers, bool large)
{
	const int pieces = large ? std::min(columns, 32) : std::min(columns, 1);
	const int each = pieces > 0 ? (columns + pieces - 1) / pieces : 0;
	std::vector<int> longest(static_cast<size_t>(std::max(pieces, 1)), 0);
	const EXPONENT_STEP *steps = Exponent_Steps();
	For_Each_Piece(pieces, large ? Text_Threads() : 1, [&](int piece) {
		int piece_longest = 0;
		// Zones give runs of equal values: the number of the last one is reused.
		double last = 0.0;
		ENGINE_NUMBER last_number;
		bool any = false;
		for (int c = piece * each; c < std::min(columns, (piece + 1) * each); ++c)
		{
			const double *column = array[c];
			double *out = numbers + static_cast<size_t>(c) * static_cast<size_t>(rows);
			for (int r = 0; r < rows; ++r)
			{
				const double value = column[r];
				if (!any || std::memcmp(&value, &last, sizeof value) != 0)
				{
					last = value;
					last_number =
						Engine_Number(value, width, Field_Decimals(width, value, decimals, engine_exact, steps));
					piece_longest = std::max(piece_longest, Engine_Number_Length(last_number));
					any = true;
				}
				Set_Number(out + r, last_number);
			}
		}
		longest[static_cast<size_t>(piece)] = piece_longest;
	});
	return *std::max_element(longest.begin(), longest.end());
}

// The most bytes Matrix_Rows_Text may use for that many rows, with the room its fixed
// moves need past the text.
size_t Rows_Room(int columns, int rows, int width)
{
	const size_t row_room = static_cast<size_t>(columns) * (std::max(width, 10) + 2) + 2;
	return row_room * static_cast<size_t>(std::max(rows, 0)) + 128;
}

// The value lines of rows high down to low of an array whose engine numbers are held
// [column][row] in `numbers`, every number fitting the width, appended to text.
void Matrix_Rows_Text(const double *numbers, int columns, int rows, int high, int low, int per_line, int width,
                      LANE_TEXT &text)
{
	if (high < low)
		return;
	const size_t start = text.size();
	Resize_Text(text, start + Rows_Room(columns, high - low + 1, width));
	char *p = text.data() + start;
	// A file row walks across the columns: a few rows at a time are first copied out row by
	// row, so that the walk reads memory in order.
	const int TILE_ROWS = 16;
	std::vector<double> tile(static_cast<size_t>(columns) * TILE_ROWS);
	for (int top = high; top >= low; top -= TILE_ROWS)
	{
		const int count = std::min(TILE_ROWS, top - low + 1);
		for (int c = 0; c < columns; ++c)
		{
			const double *column = numbers + static_cast<size_t>(c) * static_cast<size_t>(rows);
			// The columns lie far apart: those a little further on are asked of memory ahead.
			if (c + 8 < columns)
			{
				__builtin_prefetch(column + 8 * static_cast<size_t>(rows) + top);
				__builtin_prefetch(column + 8 * static_cast<size_t>(rows) + (top - count + 1));
			}
			for (int i = 0; i < count; ++i)
				tile[static_cast<size_t>(i * columns + c)] = column[top - i];
		}
		for (int i = 0; i < count; ++i)
		{
			const double *row = tile.data() + static_cast<size_t>(i) * static_cast<size_t>(columns);
			// Zones give runs of equal values: the text of the last one is reused.
			double last = 0.0;
			const char *last_text = nullptr;
			// The last text, read back once for a run: reading text just written costs a
			// wait on every byte store that made it.
			char copy[32];
			bool copied = false;
			int line_left = per_line;
			for (int c = 0; c < columns; ++c)
			{
				if (last_text && std::memcmp(&row[c], &last, sizeof last) == 0)
				{
					// The room past the text allows a move of fixed length.
					if (width <= 32)
					{
						if (!copied)
							std::memcpy(copy, last_text, sizeof copy);
						copied = true;
						std::memcpy(p, copy, sizeof copy);
					}
					else
						std::memmove(p, last_text, static_cast<size_t>(width));
					p += width;
				}
				else
				{
					last = row[c];
					copied = false;
					last_text = p;
					p += Put_Engine_Number(p, width, Number_At(&row[c]));
				}
				if (--line_left == 0)
				{
					*p++ = '\n';
					line_left = per_line;
				}
			}
			if (line_left != per_line)
				*p++ = '\n';
		}
	}
	text.resize(static_cast<size_t>(p - text.data()));
}

} // namespace


int PACKAGE_TRANSLATOR::Real_Field(char *field, int width, double value, int dplaces)
{
	GV_ASSERT(width < 99);
	GV_ASSERT(dplaces < 10);
	return Put_Compact_Field(field, width, value, dplaces);
}

std::string PACKAGE_TRANSLATOR::Real_Text(int width, double value, int decimals)
{
	char field[128];
	return std::string(field, static_cast<size_t>(Real_Field(field, width, value, decimals)));
}

std::string PACKAGE_TRANSLATOR::Exact_Real_Text(int width, double value, int decimals)
{
	std::string text = Real_Text(width, value, decimals);
	if (std::strtod(text.c_str(), nullptr) != value)
		text = Real_Text(width, value, 9);
	return text;
}

void PACKAGE_TRANSLATOR::Write_Real(int width, double value, int decimals)
{
	char field[128];
	Append(field, static_cast<size_t>(Real_Field(field, width, value, decimals)));
}

std::string Array_Format(int per_line, const char *letter, int width, int decimals, int leading_blank)
{
	std::string format = Gv_Format(leading_blank ? " (%i%s%i.%i)" : "(%i%s%i.%i)", per_line, letter, width, decimals);
	if (format.size() < 20)
		format.append(20 - format.size(), ' ');
	return format;
}

namespace {

// The columns of an array held [column][row] in one block.
std::vector<const double *> Columns_Of(const LANE_NUMBERS &block, int columns, int rows)
{
	std::vector<const double *> columns_of(static_cast<size_t>(std::max(columns, 0)));
	for (int c = 0; c < columns; ++c)
		columns_of[static_cast<size_t>(c)] = block.data() + static_cast<size_t>(c) * static_cast<size_t>(rows);
	return columns_of;
}

} // namespace



bool PACKAGE_TRANSLATOR::Uniform_Control(const double *const *array, int per_line, const char *format, int width,
                                         int decimals, const char *label, int columns, int rows, int print_code)
{
	if (!Is_Uniform_Matrix(array, columns, rows))
		return false;
	double cnstnt = columns > 0 && rows > 0 ? array[0][0] : 1.0;
	// The constant carries every digit the engine can read back, or the values follow.
	std::string constant;
	if (!Engine_Constant(cnstnt, Exact_Real_Text(10, cnstnt, 3), constant))
		return false;
	Put(Gv_Format("%10i", 0) + constant +
	    Gv_Format("%s%10i %s\n", Array_Format(per_line, format, width, decimals, 1).c_str(), print_code, label));
	return true;
}

void PACKAGE_TRANSLATOR::Write_Numbers(std::shared_ptr<LANE_NUMBERS> numbers, int longest, int per_line,
                                       const char *format, int width, int decimals, const char *label, int columns,
                                       int rows, int unit, int print_code)
{
	Widen_Field(longest, width, per_line);
	Put(Gv_Format("%10i", unit) + Exact_Real_Text(10, 1.0, 3) +
	    Gv_Format("%s%10i %s\n", Array_Format(per_line, format, width, decimals, 1).c_str(), print_code, label));
	const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(std::max(rows, 0));
	if (count < LARGE_ARRAY || !output)
	{
		Make_Room(Rows_Room(columns, rows, width));
		Matrix_Rows_Text(numbers->data(), columns, rows, rows - 1, 0, per_line, width, gathered);
		if (gathered.size() >= PIECE_SIZE)
			Hand_Text();
		return;
	}
	Write_Bands(std::move(numbers), per_line, width, columns, rows);
}

std::shared_ptr<LANE_NUMBERS> PACKAGE_TRANSLATOR::Array_Block(size_t count)
{
	if (lane)
		return lane->Numbers(count);
	return std::make_shared<LANE_NUMBERS>(count);
}

void PACKAGE_TRANSLATOR::Write_Matrix(double **array, int per_line, const char *format, int width, int decimals,
                                      const char *label, int columns, int rows, int unit, int print_code)
{
	GV_ASSERT(width < 99);
	GV_ASSERT(decimals < 10);
	if (Uniform_Control(array, per_line, format, width, decimals, label, columns, rows, print_code))
		return;
	// The numbers go to a block of their own, so that the caller may fill its array again at
	// once.
	const size_t count = static_cast<size_t>(std::max(columns, 0)) * static_cast<size_t>(std::max(rows, 0));
	std::shared_ptr<LANE_NUMBERS> numbers = Array_Block(count);
	const int longest =
		Array_Numbers(array, columns, rows, width, decimals, engine_exact, numbers->data(), count >= LARGE_ARRAY);
	Write_Numbers(std::move(numbers), longest, per_line, format, width, decimals, label, columns, rows, unit,
	              print_code);
}

void PACKAGE_TRANSLATOR::Write_Matrix(std::shared_ptr<LANE_NUMBERS> block, int per_line, const char *format,
                                      int width, int decimals, const char *label, int columns, int rows, int unit,
                                      int print_code)
{
	GV_ASSERT(width < 99);
	GV_ASSERT(decimals < 10);
	std::vector<const double *> columns_of = Columns_Of(*block, columns, rows);
	if (Uniform_Control(columns_of.data(), per_line, format, width, decimals, label, columns, rows, print_code))
		return;
	// Each value's number takes its slot.
	const size_t count = static_cast<size_t>(std::max(columns, 0)) * static_cast<size_t>(std::max(rows, 0));
	const int longest =
		Array_Numbers(columns_of.data(), columns, rows, width, decimals, engine_exact, block->data(), count >= LARGE_ARRAY);
	Write_Numbers(std::move(block), longest, per_line, format, width, decimals, label, columns, rows, unit, print_code);
}

void PACKAGE_TRANSLATOR::Write_Bands(std::shared_ptr<LANE_NUMBERS> numbers, int per_line, int width, int columns,
                                     int rows)
{
	// The text is made in bands of rows on the lane's helper threads, in the file's order
	// (rows from the last).
	Hand_Text();
	const int band_rows = std::max(1, static_cast<int>(BAND_VALUES / static_cast<size_t>(columns)));
	const size_t row_weight = static_cast<size_t>(columns) * (static_cast<size_t>(std::max(width, 10)) + 2 + 8);
	for (int high = rows - 1; high >= 0; high -= band_rows)
	{
		const int low = std::max(0, high - band_rows + 1);
		lane->Add(
			output,
			[numbers, columns, rows, high, low, per_line, width](LANE_TEXT &text) {
				Matrix_Rows_Text(numbers->data(), columns, rows, high, low, per_line, width, text);
			},
			row_weight * static_cast<size_t>(high - low + 1));
	}
}

void PACKAGE_TRANSLATOR::Write_Vector(double *values, int per_line, const char *format, int width, int decimals,
                                      const char *label, int count, int unit, int print_code)
{
	GV_ASSERT(width < 99);
	GV_ASSERT(decimals < 10);
	std::vector<ENGINE_NUMBER> numbers;
	int longest = 0;
	for (int i = 0; i < count; ++i)
	{
		numbers.push_back(Engine_Number(values[i], width, Field_Decimals(width, values[i], decimals, engine_exact)));
		longest = std::max(longest, Engine_Number_Length(numbers.back()));
	}
	Widen_Field(longest, width, per_line);
	Put(Gv_Format("%10i%10.2e%s%10i %s\n", unit, 1.0, Array_Format(per_line, format, width, decimals, 1).c_str(),
	              print_code, label));
	for (int i = 0; i < count; ++i)
	{
		char field[NUMBER_TEXT_ROOM];
		Append(field, static_cast<size_t>(Put_Engine_Number(field, width, numbers[static_cast<size_t>(i)])));
		if ((i + 1) % per_line == 0)
			New_Line();
	}
	if (count % per_line != 0)
		New_Line();
}


std::string PACKAGE_TRANSLATOR::Cell_Text(const CELL *cell) const
{
	return Gv_Format("column %d, row %d, layer %d", cell->Column() + 1, model->Rows() - cell->Row(),
	                 model->Layers() - cell->Layer());
}

int PACKAGE_TRANSLATOR::Budget_Unit(int modpath, int cell_by_cell)
{
	if (modpath || cell_by_cell > 0)
		return 54;
	return cell_by_cell < 0 ? -54 : 0;
}

int Period_Covers(const TIME_INTERVAL &period, const TIME_INTERVAL &stress_period)
{
	return period.Start() <= stress_period.Start() &&
	       (period.Stop() == -1.0 || stress_period.Stop() <= period.Stop());
}

char *Get_Line(char *buffer, int size, FILE *file)
{
	if (std::fgets(buffer, size, file))
	{
		char *end = std::strchr(buffer, '\n');
		if (end)
		{
			if (end > buffer && end[-1] == '\r')
				--end;
			*end = 0;
		}
	}
	return buffer;
}

std::string Replace_Extension(const std::string &name, const char *extension)
{
	size_t dot = name.rfind('.');
	return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

int Is_Uniform_Matrix(const double *const *array, int outer, int inner)
{
	for (int i = 0; i < outer; ++i)
		for (int j = 0; j < inner; ++j)
			if (array[i][j] != array[0][0])
				return 0;
	return 1;
}

int Is_Uniform_Vector(const double *values, int count)
{
	for (int i = 0; i < count; ++i)
		if (values[i] != values[0])
			return 0;
	return 1;
}
