#include "translate/tran_bas.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/timeint.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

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

std::string PACKAGE_TRANSLATOR::Real_Text(int width, double value, int dplaces)
{
	GV_ASSERT(width < 99);
	char result[128];
	size_t length;
	do
	{
		GV_ASSERT(dplaces < 10);
		// What "%<width>.<dplaces>e" prints, without the width: the same digits.
		char number[64];
		std::to_chars_result end = std::to_chars(number, number + sizeof number - 1, value,
		                                         std::chars_format::scientific, dplaces);
		*end.ptr = 0;
		const char *e = std::strpbrk(number, "eE");
		std::string mantissa(number, e ? static_cast<size_t>(e - number) : std::strlen(number));
		if (mantissa.find('.') != std::string::npos)
			while (!mantissa.empty() && mantissa.back() == '0')
				mantissa.pop_back();
		const char *digits = "";
		bool negative = false;
		if (e)
		{
			const char *p = e + 1;
			negative = *p == '-';
			if (*p == '-' || *p == '+')
				++p;
			while (*p == '0')
				++p;
			digits = p;
		}
		if (!*digits)
			length = static_cast<size_t>(std::snprintf(result, sizeof result, " %s", mantissa.c_str()));
		else
			length = static_cast<size_t>(
				std::snprintf(result, sizeof result, negative ? " %se-%s" : " %se%s", mantissa.c_str(), digits));
		if (static_cast<int>(length) > width)
			--dplaces;
	} while (static_cast<int>(length) > width && dplaces > 0);
	std::string text;
	if (static_cast<int>(length) < width)
		text.assign(static_cast<size_t>(width) - length, ' ');
	text.append(result, length);
	return text;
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
	Put(Real_Text(width, value, decimals));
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
	for (int r = rows - 1; r >= 0; --r)
	{
		for (int c = 0; c < columns; ++c)
		{
			Write_Real(width, array[c][r], decimals);
			if ((c + 1) % per_line == 0)
				New_Line();
		}
		if (columns % per_line != 0)
			New_Line();
	}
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
