/*
 * Turns the chosen slices of a result file into text. Export checks the settings, spaces the lines
 * of a uniform grid, and takes each slice through Read_Slice, which fills the shared buffer, and
 * Write_Slice, which prints from it. Initialize has to come before them, since it sizes the buffer
 * and opens the output, and Close after them, since its commit completes the file. One buffer
 * serves all slices of a single file, while separate files get a new one each. A fault leaves by
 * exception, past the commit.
 */
#include "runsmith/mf_exprt.h"

#include "translate/md_data.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The result is cut at 199 characters, and a format with a single %i simply ignores b.
std::string Text(const char *format, int a, int b = 0)
{
	char text[200];
	std::snprintf(text, sizeof text, format, a, b);
	return text;
}

} // namespace

MF_EXPORTER::MF_EXPORTER(MF_DATA *data_, EXPORT_SETTINGS *settings_, int time_)
	: data(data_), time(time_), settings(settings_)
{
}

// An export that did not close is thrown away: the earlier file of its name stays.
MF_EXPORTER::~MF_EXPORTER() = default;

void MF_EXPORTER::Add_Slice(int n)
{
	// Single_File is read at this moment, so it must be settled before slices are added. Switched
	// to multiple files afterwards, a repeated slice would stay in the list and have its file
	// written twice.
	if (settings->Single_File || std::find(slices.begin(), slices.end(), n) == slices.end())
		slices.push_back(n);
}

int MF_EXPORTER::Count_Of(int export_by) const
{
	switch (export_by)
	{
	case EXPORT_SETTINGS::BY_LAYERS:
		return data->Layers();
	case EXPORT_SETTINGS::BY_COLUMNS:
		return data->Columns();
	default:
		return data->Rows();
	}
}

void MF_EXPORTER::Check_Settings() const
{
	const EXPORT_SETTINGS &s = *settings;
	// Types outside this range use neither format nor grid; Write_Slice passes over 3 and 4 and
	// throws on the others.
	if (s.Export_Type < EXPORT_SETTINGS::MATRIX || s.Export_Type > EXPORT_SETTINGS::XYZ_VALUE)
		return;
	// The format reaches printf: only the offered ones may.
	if (!Number_Format_Listed(s.Number_Format))
		throw std::runtime_error("MF_EXPORTER: the number format \"" + s.Number_Format +
			"\" is not one of the formats offered in Options");
	if (s.Export_Type == EXPORT_SETTINGS::MATRIX)
	{
		// The counter in Write_Matrix starts at 1 for the first number, so it would never meet a
		// limit of 0 and lines would break only at the end of a row.
		if (s.Values_Per_Line < 1)
			throw std::runtime_error("MF_EXPORTER: values per line must be 1 or more");
		return;
	}
	// The array sizes alone prove nothing, because Allocate_Grid makes them fit while filling them
	// with zeros.
	if (s.Grid_Type != EXPORT_SETTINGS::UNIFORM && !s.Grid_Read)
		throw std::runtime_error("Grid file should be specified to export data as XY(Z)Value for nonuniform or deformed grid");
	// Each cell lies between two lines, so 10 columns need 11 entries. The Node_ methods index
	// without a check of their own and rely on this one.
	if (static_cast<int>(s.X_Lines.size()) != data->Columns() + 1 || static_cast<int>(s.Y_Lines.size()) != data->Rows() + 1 ||
		static_cast<int>(s.Z_Surfaces.size()) != data->Layers() + 1)
		throw std::runtime_error("MF_EXPORTER: the grid does not match the data file; choose the grid again in Options");
	if (s.Grid_Type == EXPORT_SETTINGS::DEFORMED && !s.Deformed_Z.Fits(data->Layers(), data->Columns(), data->Rows()))
		throw std::runtime_error("MF_EXPORTER: the elevations of the deformed grid are missing; open its grid file in Options");
}

void MF_EXPORTER::Export()
{
	Check_Settings();
	// Done at each export, so that extents changed in the meantime count. Lines read from a grid
	// file must not be overwritten this way.
	if (settings->Grid_Type == EXPORT_SETTINGS::UNIFORM)
		Uniform_Coordinates();
	if (settings->Single_File)
	{
		// The -1 goes unused, since a single file takes its name unchanged. With no slices an
		// empty file is still created and committed, whereas the loop for multiple files then
		// creates none.
		Initialize(-1);
		for (int n : slices)
		{
			Read_Slice(n);
			Write_Slice(n);
		}
		Close();
		return;
	}
	for (int n : slices)
	{
		Initialize(n);
		Read_Slice(n);
		Write_Slice(n);
		Close();
	}
}

std::string MF_EXPORTER::Slice_File_Name(int n) const
{
	static const char *const kinds[] = {"L", "C", "R"};
	size_t slash = file_name.rfind('/');
	size_t dot = file_name.rfind('.');
	// A dot counts only after the last slash. For column 4, "/data/site.txt" gives
	// "/data/siteC4.txt", and "/data.v2/site" gives "/data.v2/siteC4.txt" instead of being cut
	// inside the folder name.
	std::string base = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? file_name
	                                                                                          : file_name.substr(0, dot);
	int by = settings->Export_By;
	return base + (by >= 0 && by <= 2 ? kinds[by] : "") + std::to_string(n) + ".txt";
}

void MF_EXPORTER::Initialize(int n)
{
	// Width is the index that runs fastest in the buffer. With 10 columns, 8 rows and 3 layers, a
	// column slice is 8 wide and 3 high, 24 values in all.
	switch (settings->Export_By)
	{
	case EXPORT_SETTINGS::BY_LAYERS:
		slice_width = data->Columns();
		slice_height = data->Rows();
		break;
	case EXPORT_SETTINGS::BY_COLUMNS:
		slice_width = data->Rows();
		slice_height = data->Layers();
		break;
	case EXPORT_SETTINGS::BY_ROWS:
		slice_width = data->Columns();
		slice_height = data->Layers();
		break;
	default:
		throw std::runtime_error("MF_EXPORTER::Initialize: bad Export_By() value");
	}
	// The cast comes before the product, so that the multiplication is not done in int.
	buffer.reset(new float[static_cast<size_t>(slice_width) * slice_height]);
	format = "%" + settings->Number_Format;
	output_name = settings->Single_File ? file_name : Slice_File_Name(n);
	safe = std::make_unique<SAFE_FILE>(output_name);
	// The stream belongs to safe and is not closed directly; it is of use only until Close
	// commits.
	output = safe->File();
	if (!output)
		throw std::runtime_error("MF_EXPORTER::Initialize: " + output_name + " cannot be written: " + safe->Refusal());
	written.push_back(output_name);
}

void MF_EXPORTER::Read_Slice(int n)
{
	static const char *const kinds[] = {"layer", "column", "row"};
	int by = settings->Export_By;
	if (by < EXPORT_SETTINGS::BY_LAYERS || by > EXPORT_SETTINGS::BY_ROWS)
		throw std::runtime_error("MF_EXPORTER::Read_Slice(): bad Export_By() value");
	// Slice numbers count from 1 and the reader's from 0, so layer 1 is asked for as 0; the output
	// time is passed on unshifted.
	int t = time;
	float *read = nullptr;
	// The reader checks the number against its counts and says why on the error stream.
	if (by == EXPORT_SETTINGS::BY_LAYERS)
		read = data->Get_XY(buffer.get(), n - 1, t);
	else if (by == EXPORT_SETTINGS::BY_COLUMNS)
		read = data->Get_YZ(buffer.get(), n - 1, t);
	else
		read = data->Get_XZ(buffer.get(), n - 1, t);
	if (!read)
		throw std::runtime_error(std::string("MF_EXPORTER::Read_Slice(): ") + kinds[by] +
			Text(" %i of output time %i cannot be read", n, t));
}

void MF_EXPORTER::Write_Slice(int n)
{
	static const char *const headers[] = {"Layer:%i\n", "Col:%i\n", "Row:%i\n"};
	int by = settings->Export_By;
	if (by < EXPORT_SETTINGS::BY_LAYERS || by > EXPORT_SETTINGS::BY_ROWS)
		throw std::runtime_error("MF_EXPORTER::Write_Slice(): bad Export_By() value");
	switch (settings->Export_Type)
	{
	case EXPORT_SETTINGS::MATRIX:
		// This heading tells the slices of a single file apart; the value tables have none.
		std::fprintf(output, headers[by], n);
		Write_Matrix();
		break;
	case EXPORT_SETTINGS::XY_VALUE:
	case EXPORT_SETTINGS::XYZ_VALUE:
		Write_Values(n);
		break;
	case 3:
	case 4:
		break;
	default:
		throw std::runtime_error("MF_EXPORTER::Write_Row: bad Export_Type() value");
	}
}

// A line ends when it is full or when the slice's row ends, whichever comes first. A width of 12
// with 5 values per line gives lines of 5, 5 and 2, and the next row starts afresh.
void MF_EXPORTER::Write_Matrix()
{
	int count = slice_width * slice_height;
	for (int i = 0, on_line = 0; i < count; ++i)
	{
		std::fprintf(output, format.c_str(), static_cast<double>(buffer[i]));
		if (++on_line == settings->Values_Per_Line || (i + 1) % slice_width == 0)
		{
			std::fputc('\n', output);
			on_line = 0;
		}
	}
}

void MF_EXPORTER::Write_Line(std::initializer_list<double> numbers)
{
	const char *separator = "";
	for (double number : numbers)
	{
		std::fputs(separator, output);
		std::fprintf(output, format.c_str(), number);
		separator = " ";
	}
	std::fputc('\n', output);
}

void MF_EXPORTER::Write_Values(int n)
{
	bool with_z = settings->Export_Type == EXPORT_SETTINGS::XYZ_VALUE;
	int columns = data->Columns(), rows = data->Rows(), layers = data->Layers();
	// n is the fixed index of the slice. Without Z, a line holds just the two coordinates that
	// vary: X and Y for a layer, Y and Z for a column, X and Z for a row.
	switch (settings->Export_By)
	{
	case EXPORT_SETTINGS::BY_LAYERS:
		for (int c = 1; c <= columns; ++c)
			for (int r = 1; r <= rows; ++r)
			{
				// With 10 columns, row 2 and column 3 are at 1 * 10 + 2 = 12. A value the cutoff
				// refuses gets no line at all.
				double value = buffer[(r - 1) * columns + c - 1];
				if (!Cutoff_Passes(value))
					continue;
				if (with_z)
					Write_Line({Node_X(c), Node_Y(r), Node_Z(n, c, r), value});
				else
					Write_Line({Node_X(c), Node_Y(r), value});
			}
		break;
	case EXPORT_SETTINGS::BY_COLUMNS:
		for (int r = 1; r <= rows; ++r)
			for (int l = 1; l <= layers; ++l)
			{
				// Here the buffer's width is the number of rows: with 8 of them, layer 2 and row 3
				// are at 1 * 8 + 2 = 10.
				double value = buffer[(l - 1) * rows + r - 1];
				if (!Cutoff_Passes(value))
					continue;
				if (with_z)
					Write_Line({Node_X(n), Node_Y(r), Node_Z(l, n, r), value});
				else
					Write_Line({Node_Y(r), Node_Z(l, n, r), value});
			}
		break;
	default:
		for (int c = 1; c <= columns; ++c)
			for (int l = 1; l <= layers; ++l)
			{
				double value = buffer[(l - 1) * columns + c - 1];
				if (!Cutoff_Passes(value))
					continue;
				if (with_z)
					Write_Line({Node_X(c), Node_Y(n), Node_Z(l, c, n), value});
				else
					Write_Line({Node_X(c), Node_Z(l, c, n), value});
			}
	}
}

// Both limits are exclusive: with a minimum of 0, a value of 0 is left out. The negated
// comparisons also refuse a NaN whenever a limit is in use.
bool MF_EXPORTER::Cutoff_Passes(double value) const
{
	if (settings->Use_Min_Cutoff && !(value > settings->Min_Cutoff))
		return false;
	if (settings->Use_Max_Cutoff && !(value < settings->Max_Cutoff))
		return false;
	return true;
}

void MF_EXPORTER::Uniform_Coordinates()
{
	settings->X_Lines.resize(data->Columns() + 1);
	settings->Y_Lines.resize(data->Rows() + 1);
	settings->Z_Surfaces.resize(data->Layers() + 1);
	settings->Compute_Uniform_Lines();
}

double MF_EXPORTER::Node_X(int c) const
{
	return (settings->X_Lines[c - 1] + settings->X_Lines[c]) / 2;
}

double MF_EXPORTER::Node_Y(int r) const
{
	int rows = data->Rows();
	return (settings->Y_Lines[rows - r] + settings->Y_Lines[rows - r + 1]) / 2;
}

// Layers count from the top and surfaces from the bottom: with 3 layers, layer 1 lies between
// surfaces 2 and 3. A deformed grid has its rows turned round as well.
double MF_EXPORTER::Node_Z(int l, int c, int r) const
{
	int layers = data->Layers(), rows = data->Rows();
	if (settings->Grid_Type == EXPORT_SETTINGS::DEFORMED)
		return (settings->Deformed_Z.At(layers - l, c - 1, rows - r) + settings->Deformed_Z.At(layers - l + 1, c - 1, rows - r)) / 2;
	return (settings->Z_Surfaces[layers - l] + settings->Z_Surfaces[layers - l + 1]) / 2;
}

void MF_EXPORTER::Close()
{
	buffer.reset();
	if (!output)
		return;
	output = nullptr;
	// Moved into a local, so the member is empty whether the commit succeeds or throws, and a
	// second Close returns at the test above.
	std::unique_ptr<SAFE_FILE> file = std::move(safe);
	// A full disk is no finished export.
	if (!file->Commit())
		throw std::runtime_error("MF_EXPORTER::Close: " + output_name + " could not be written: " + file->Refusal());
}
