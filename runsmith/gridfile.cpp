#include "runsmith/gridfile.h"

#include "core/regfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char END_OF_FILE[] = "Error: Unexpected end of file";
// The main program's largest grid, deformed, written with every digit: a few hundred
// megabytes.
const GV_FILE_KIND GRID_FILE = {"a grid file", 1LL << 30};
const char COLUMNS[] = "Error: number of columns in grid file does not match the number of columns in data file";
const char ROWS[] = "Error: number of rows in grid file does not match the number of rows in data file";
const char LAYERS[] = "Error: number of layers in grid file does not match the number of layers in data file";
const char ELEVATION_COLUMNS[] =
	"Error reading elevation: number of column in grid file does not match the number of column in data file";

// The file's lines, without their line ends, counted.
class GRID_LINES
{
public:
	explicit GRID_LINES(FILE *file_) : file(file_) {}
	bool Next(std::string &line)
	{
		line.clear();
		int c;
		while ((c = std::fgetc(file)) != EOF && c != '\n')
			line.push_back(static_cast<char>(c));
		if (c == EOF && line.empty())
			return false;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		++number;
		return true;
	}
	int number = 0;

private:
	FILE *file;
};

// A number of the grid file: the token at `at`, whole (it ends at a blank or the line's
// end) and finite; `at` then stands after it.
bool Whole_Number(const char *&at, double &value)
{
	while (*at == ' ' || *at == '\t')
		++at;
	char *end = nullptr;
	value = std::strtod(at, &end);
	if (end == at || (*end && *end != ' ' && *end != '\t') || !std::isfinite(value))
		return false;
	at = end;
	return true;
}

// The token at `at` as a fault shows it.
std::string Token_At(const char *at)
{
	while (*at == ' ' || *at == '\t')
		++at;
	size_t n = std::strcspn(at, " \t");
	return std::string(at, std::min<size_t>(n, 40));
}

struct FILE_CLOSER
{
	FILE *file;
	~FILE_CLOSER() { std::fclose(file); }
};

} // namespace

std::string Read_Grid_File(const std::string &path, int grid_type, int columns, int rows, int layers,
	EXPORT_SETTINGS &settings)
{
	if (grid_type == EXPORT_SETTINGS::UNIFORM)
		return std::string();
	std::string why;
	FILE *file = Gv_Open_Outside(path, GRID_FILE, why);
	if (!file)
		return "Error opening file " + path + (errno == ENOENT ? std::string() : ": it " + why);
	FILE_CLOSER closer{file};
	GRID_LINES lines(file);
	std::string line;
	// A count is the whole number at the start of its line, a coordinate the real number;
	// a line that starts with no number is a fault of its own.
	std::string fault;
	auto number = [&](double &value) {
		const char *at = line.c_str();
		if (Whole_Number(at, value))
			return true;
		fault = "Error: line " + std::to_string(lines.number) + " of the grid file: \"" + Token_At(line.c_str()) +
			"\" is not a number";
		return false;
	};
	auto count = [&](int &n) {
		double value = 0.0;
		if (!lines.Next(line) || !number(value))
			return false;
		if (!std::isfinite(value) || value != std::floor(value))
		{
			fault = "Error: line " + std::to_string(lines.number) + " of the grid file: \"" + Token_At(line.c_str()) +
				"\" is not a whole number";
			return false;
		}
		// Checked before it is made an int: a count no int holds is no count of this model.
		n = value >= 1 && value <= INT_MAX ? static_cast<int>(value) : 0;
		return true;
	};
	auto coordinates = [&](std::vector<double> &into) {
		for (double &value : into)
			if (!lines.Next(line) || !number(value))
				return false;
		return true;
	};
	int n = 0;
	if (!count(n))
		return fault.empty() ? END_OF_FILE : fault;
	if (n != columns)
		return COLUMNS;
	if (!coordinates(settings.X_Lines))
		return fault.empty() ? END_OF_FILE : fault;
	if (!count(n))
		return fault.empty() ? END_OF_FILE : fault;
	if (n != rows)
		return ROWS;
	if (!coordinates(settings.Y_Lines))
		return fault.empty() ? END_OF_FILE : fault;
	if (!count(n))
		return fault.empty() ? END_OF_FILE : fault;
	if (n != layers)
		return LAYERS;
	if (!coordinates(settings.Z_Surfaces))
		return fault.empty() ? END_OF_FILE : fault;
	if (grid_type != EXPORT_SETTINGS::DEFORMED)
		return std::string();

	if (!settings.Deformed_Z.Fits(layers, columns, rows))
		settings.Deformed_Z.Allocate(layers + 1, columns, rows);
	if (!lines.Next(line))
		return END_OF_FILE;
	bool blocks = line.find_first_not_of(" \t") == std::string::npos;
	if (blocks)
	{
		// The layer blocks, one line, the counts again and one more line.
		for (int skip = 0; skip < layers * (rows + 1) + 1; ++skip)
			if (!lines.Next(line))
				return END_OF_FILE;
		const char *const faults[] = {ELEVATION_COLUMNS, ROWS, LAYERS};
		const int expected[] = {columns, rows, layers};
		for (int i = 0; i < 3; ++i)
		{
			if (!count(n))
				return fault.empty() ? END_OF_FILE : fault;
			if (n != expected[i])
				return faults[i];
		}
		if (!lines.Next(line))
			return END_OF_FILE;
	}
	const char *at = nullptr;
	bool probed = !blocks;
	for (int surface = 0; surface <= layers; ++surface)
		for (int column = 0; column < columns; ++column)
		{
			for (int row = 0; row < rows; ++row)
			{
				if (row % 10 == 0 && !probed && !lines.Next(line))
					return END_OF_FILE;
				if (row % 10 == 0)
					at = line.c_str();
				probed = false;
				double value = 0.0;
				const char *start = at;
				if (!Whole_Number(at, value))
				{
					std::string token = Token_At(start);
					if (token.empty())
						return "Error reading elevation: line " + std::to_string(lines.number) +
							" of the grid file holds too few values";
					return "Error reading elevation: line " + std::to_string(lines.number) + " of the grid file: \"" +
						token + "\" is not a number";
				}
				settings.Deformed_Z.At(surface, column, row) = value;
			}
			// The empty line the main program writes after a column of ten, twenty ... rows.
			if (blocks && rows % 10 == 0)
				lines.Next(line);
		}
	return std::string();
}
