#include "runsmith/gridfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char END_OF_FILE[] = "Error: Unexpected end of file";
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
	FILE *file = std::fopen(path.c_str(), "r");
	if (!file)
		return "Error opening file " + path;
	FILE_CLOSER closer{file};
	GRID_LINES lines(file);
	std::string line;
	// A count is the integer at the start of its line, a coordinate the real number.
	auto count = [&](int &n) {
		if (!lines.Next(line))
			return false;
		n = std::atoi(line.c_str());
		return true;
	};
	auto coordinates = [&](std::vector<double> &into) {
		for (double &value : into)
		{
			if (!lines.Next(line))
				return false;
			value = std::strtod(line.c_str(), nullptr);
		}
		return true;
	};
	int n = 0;
	if (!count(n))
		return END_OF_FILE;
	if (n != columns)
		return COLUMNS;
	if (!coordinates(settings.X_Lines))
		return END_OF_FILE;
	if (!count(n))
		return END_OF_FILE;
	if (n != rows)
		return ROWS;
	if (!coordinates(settings.Y_Lines))
		return END_OF_FILE;
	if (!count(n))
		return END_OF_FILE;
	if (n != layers)
		return LAYERS;
	if (!coordinates(settings.Z_Surfaces))
		return END_OF_FILE;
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
				return END_OF_FILE;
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
				char *end = nullptr;
				double value = std::strtod(at, &end);
				if (end == at)
				{
					char text[160];
					std::snprintf(text, sizeof text, "Error reading elevation: line %d of the grid file holds too few values",
						lines.number);
					return text;
				}
				settings.Deformed_Z.At(surface, column, row) = value;
				at = end;
			}
			// The empty line the main program writes after a column of ten, twenty ... rows.
			if (blocks && rows % 10 == 0)
				lines.Next(line);
		}
	return std::string();
}
