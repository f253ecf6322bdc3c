#include "translate/tran_bas.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/ordered.h"
#include "core/timeint.h"

#include <charconv>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {

constexpr size_t FILE_BUFFER = 1 << 20;

} // namespace

PACKAGE_TRANSLATOR::~PACKAGE_TRANSLATOR()
{
	if (output)
		std::fclose(output);
}

int PACKAGE_TRANSLATOR::Fail(const std::string &text)
{
	error_text = text;
	return 0;
}

int PACKAGE_TRANSLATOR::Not_Open()
{
	return Fail(Gv_Format("File %s cannot be created, translation aborted", file_name.c_str()));
}

int PACKAGE_TRANSLATOR::Open()
{
	if (output)
		std::fclose(output);
	output = std::fopen(file_name.c_str(), "w");
	if (!output)
		return Not_Open();
	buffer.reset(new char[FILE_BUFFER]);
	std::setvbuf(output, buffer.get(), _IOFBF, FILE_BUFFER);
	return 1;
}

int PACKAGE_TRANSLATOR::Close()
{
	if (!output)
		return 1;
	bool written = !std::ferror(output);
	written = std::fclose(output) == 0 && written;
	output = nullptr;
	buffer.reset();
	if (!written)
		return Fail(Gv_Format("File %s cannot be written, translation aborted", file_name.c_str()));
	return 1;
}

void PACKAGE_TRANSLATOR::Put(const std::string &text)
{
	std::fwrite(text.data(), 1, text.size(), output);
}

void PACKAGE_TRANSLATOR::Put(const char *text)
{
	std::fputs(text, output);
}

void PACKAGE_TRANSLATOR::New_Line()
{
	std::fputc('\n', output);
}

void PACKAGE_TRANSLATOR::Write_Int(int value, int width)
{
	std::fprintf(output, "%*i", width, value);
}

namespace {

// " <mantissa>[e[-]<exponent>]" of the value with `decimals` decimals; its length.
int Compact_Form(char *out, double value, int decimals)
{
	char *p = out;
	*p++ = ' ';
	if (!std::isfinite(value))
	{
		char *end = std::to_chars(p, p + 32, value, std::chars_format::scientific, decimals).ptr;
		return static_cast<int>(end - out);
	}
	if (std::signbit(value))
		*p++ = '-';
	char digits[40] = {};
	int exponent = 0;
	int count = value == 0.0 ? 1 : Decimal_Digits(value, decimals, digits, exponent);
	if (value == 0.0)
		digits[0] = '0';
	*p++ = digits[0];
	if (decimals > 0)
	{
		*p++ = '.';
		// Trailing zeros go; the point stays.
		while (count > 1 && digits[count - 1] == '0')
			--count;
		for (int i = 1; i < count; ++i)
			*p++ = digits[i];
	}
	if (exponent != 0)
	{
		*p++ = 'e';
		if (exponent < 0)
			*p++ = '-';
		p = std::to_chars(p, p + 8, exponent < 0 ? -exponent : exponent).ptr;
	}
	return static_cast<int>(p - out);
}

} // namespace

namespace {

// The value lines of rows high down to low of array[column][row] as Write_Matrix writes
// them, into text.
void Matrix_Rows_Text(double **array, int columns, int high, int low, int per_line, int width, int decimals,
                      std::vector<char> &text)
{
	if (high < low)
		return;
	const size_t row_room = static_cast<size_t>(columns) * (std::max(width, 10) + 2) + 2;
	text.resize(row_room * static_cast<size_t>(high - low + 1) + 128);
	char *p = text.data();
	for (int r = high; r >= low; --r)
	{
		// Zones give runs of equal values: the text of the last one is reused.
		double last = 0.0;
		int last_length = 0;
		const char *last_text = nullptr;
		for (int c = 0; c < columns; ++c)
		{
			double value = array[c][r];
			if (last_text && std::memcmp(&value, &last, sizeof value) == 0)
			{
				std::memmove(p, last_text, static_cast<size_t>(last_length));
				p += last_length;
			}
			else
			{
				last = value;
				last_text = p;
				last_length = PACKAGE_TRANSLATOR::Real_Field(p, width, value, decimals);
				p += last_length;
			}
			if ((c + 1) % per_line == 0)
				*p++ = '\n';
		}
		if (columns % per_line != 0)
			*p++ = '\n';
	}
	text.resize(static_cast<size_t>(p - text.data()));
}

} // namespace

int PACKAGE_TRANSLATOR::Real_Field(char *field, int width, double value, int dplaces)
{
	GV_ASSERT(width < 99);
	char result[128];
	int length;
	do
	{
		GV_ASSERT(dplaces < 10);
		length = Compact_Form(result, value, dplaces);
		if (length > width)
			--dplaces;
	} while (length > width && dplaces > 0);
	int fill = length < width ? width - length : 0;
	std::memset(field, ' ', static_cast<size_t>(fill));
	std::memcpy(field + fill, result, static_cast<size_t>(length));
	return fill + length;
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
	std::fwrite(field, 1, static_cast<size_t>(Real_Field(field, width, value, decimals)), output);
}

std::string Array_Format(int per_line, const char *letter, int width, int decimals, int leading_blank)
{
	std::string format = Gv_Format(leading_blank ? " (%i%s%i.%i)" : "(%i%s%i.%i)", per_line, letter, width, decimals);
	if (format.size() < 20)
		format.append(20 - format.size(), ' ');
	return format;
}

void PACKAGE_TRANSLATOR::Write_Matrix(double **array, int per_line, const char *format, int width, int decimals,
                                      const char *label, int columns, int rows, int unit, int print_code)
{
	int uniform = Is_Uniform_Matrix(array, columns, rows);
	int locat = uniform ? 0 : unit;
	double cnstnt = uniform && columns > 0 && rows > 0 ? array[0][0] : 1.0;
	// The constant of a uniform array carries every digit the engine can read back.
	Put(Gv_Format("%10i", locat) + Exact_Real_Text(10, cnstnt, 3) +
	    Gv_Format("%s%10i %s\n", Array_Format(per_line, format, width, decimals, 1).c_str(), print_code, label));
	if (uniform)
		return;
	// Large arrays are formatted on several threads, a band of rows at a time in the file's
	// order, while this thread writes each band as soon as it is ready; small arrays are not
	// worth a thread.
	const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(std::max(rows, 0));
	const int threads = count >= 65536 ? Text_Threads() : 1;
	const int bands = threads > 1 ? std::min(rows, 4 * threads) : 1;
	Make_In_Order(
		bands, threads,
		[&](int b, std::vector<char> &text) {
			// Rows are written from the last; band b takes its share of them in that order.
			int high = rows - 1 - static_cast<int>(static_cast<long>(rows) * b / bands);
			int low = rows - static_cast<int>(static_cast<long>(rows) * (b + 1) / bands);
			Matrix_Rows_Text(array, columns, high, low, per_line, width, decimals, text);
		},
		[&](int, std::vector<char> &text) { std::fwrite(text.data(), 1, text.size(), output); });
}

void PACKAGE_TRANSLATOR::Write_Vector(double *values, int per_line, const char *format, int width, int decimals,
                                      const char *label, int count, int unit, int print_code)
{
	Put(Gv_Format("%10i%10.2e%s%10i %s\n", unit, 1.0, Array_Format(per_line, format, width, decimals, 1).c_str(),
	              print_code, label));
	for (int i = 0; i < count; ++i)
	{
		Write_Real(width, values[i], decimals);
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

int Is_Uniform_Matrix(double **array, int outer, int inner)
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
