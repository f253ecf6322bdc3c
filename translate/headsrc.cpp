/*
 * Adapts the interpolation, the Surfer grid reader and the result reader to the interfaces through
 * which starting heads are fetched, and checks files chosen as such sources. Each adapter owns its
 * worker through a pointer. The grid and result adapters have none until Open, and until then
 * answer with zeros or null. The checks open the file themselves and return a message, or an empty
 * string when it passes.
 */
#include "translate/headsrc.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "grid/inv_dist.h"
#include "grid/surfgrid.h"
#include "translate/md_data.h"

#include <cstdio>
#include <filesystem>

IDW_HEADS::IDW_HEADS() : idw(new INVERSE_DISTANCE)
{
}

IDW_HEADS::~IDW_HEADS()
{
}

// A count below 1 becomes 1. It is kept here as well as in the worker, because Clear_Points
// replaces the worker and has to hand the count on.
void IDW_HEADS::Set_Nearest(int n)
{
	nearest = n > 0 ? n : 1;
	idw->Set_Nearest(nearest);
}

void IDW_HEADS::Add_Point(double x, double y, double value)
{
	idw->Add_Point(x, y, value);
}

void IDW_HEADS::Clear_Points()
{
	idw.reset(new INVERSE_DISTANCE);
	idw->Set_Nearest(nearest);
}

void IDW_HEADS::Build_Sectors(double x_min, double x_max, double y_min, double y_max)
{
	idw->Build_Sectors(x_min, x_max, y_min, y_max);
}

double IDW_HEADS::Interpolate(double x, double y)
{
	return idw->Interpolate(x, y);
}

SURFER_HEADS::SURFER_HEADS()
{
}

SURFER_HEADS::~SURFER_HEADS()
{
}

// Opening again replaces the earlier reader, so values read next come from the new file.
int SURFER_HEADS::Open(const char *file_name)
{
	grid.reset(new SURFER_GRID);
	return grid->Open(file_name);
}

int SURFER_HEADS::Columns()
{
	return grid ? static_cast<int>(grid->Columns()) : 0;
}

int SURFER_HEADS::Rows()
{
	return grid ? static_cast<int>(grid->Rows()) : 0;
}

double SURFER_HEADS::X_Min()
{
	return grid ? grid->X_Min() : 0.0;
}

double SURFER_HEADS::X_Max()
{
	return grid ? grid->X_Max() : 0.0;
}

double SURFER_HEADS::Y_Min()
{
	return grid ? grid->Y_Min() : 0.0;
}

double SURFER_HEADS::Y_Max()
{
	return grid ? grid->Y_Max() : 0.0;
}

const double *SURFER_HEADS::Next_Value()
{
	return grid ? grid->Next_Value() : nullptr;
}

void SURFER_HEADS::Close()
{
	if (grid)
		grid->Close();
}

// Wraps the result reader so that the header needs only a forward declaration of this type.
struct RESULT_HEADS::READER
{
	explicit READER(const char *name) : data(name, 65536) {}
	MF_DATA data;
};

RESULT_HEADS::RESULT_HEADS()
{
}

RESULT_HEADS::~RESULT_HEADS()
{
}

int RESULT_HEADS::Open(const char *file_name)
{
	reader.reset(new READER(file_name));
	return reader->data.Valid();
}

int RESULT_HEADS::Get_XY(int output_time, int position, float *values)
{
	// The reader takes the values first and the time last, the reverse of this method's order.
	return reader && reader->data.Get_XY(values, position, output_time) ? 1 : 0;
}

int RESULT_HEADS::Sizes(int *columns, int *rows)
{
	// Both outputs are left untouched when no valid file is open.
	if (!reader || !reader->data.Valid())
		return 0;
	*columns = reader->data.Columns();
	*rows = reader->data.Rows();
	return 1;
}

std::string Grid_Extent_Fault(double x_min, double x_max, double y_min, double y_max, const MODEL_DOMAIN &domain)
{
	double x0, x1, y0, y1;
	domain.X_Range(x0, x1);
	domain.Y_Range(y0, y1);
	// The tolerance is a tenth of the domain's own extent on each axis. For x from 0 to 1000 it is
	// 100, so a grid starting at -100 or 100 passes and one starting at 101 does not.
	double tx = 0.1 * (x1 - x0), ty = 0.1 * (y1 - y0);
	auto within = [](double value, double edge, double tolerance) {
		return value >= edge - tolerance && value <= edge + tolerance;
	};
	if (within(x_min, x0, tx) && within(y_min, y0, ty) && within(x_max, x1, tx) && within(y_max, y1, ty))
		return std::string();
	return "Grid not within 10% of domain extents";
}

std::string Import_File_Fault(int surfer, const std::string &path, const MODEL_DOMAIN &domain)
{
	if (!surfer)
	{
		std::error_code error;
		// The regular-file test comes first because on some platforms a directory can be opened
		// for reading. The error code keeps the test from throwing on a bad path.
		FILE *file = std::filesystem::is_regular_file(path, error) ? std::fopen(path.c_str(), "r") : nullptr;
		if (!file)
			return "Not a valid ASCII File";
		std::fclose(file);
		return std::string();
	}
	SURFER_GRID grid;
	if (!grid.Open(path.c_str()))
		return "Not a valid SURFER .GRD File";
	return Grid_Extent_Fault(grid.X_Min(), grid.X_Max(), grid.Y_Min(), grid.Y_Max(), domain);
}

std::string Previous_Run_Fault(const std::string &path, const MODEL_DOMAIN &domain, const char *kind)
{
	MD_FILE file;
	MD_FILE::OPENED opened = file.Open(path.c_str());
	if (opened == MD_FILE::NOT_OPENED)
		return Gv_Format("Unable to open %s for reading", path.c_str());
	unsigned char header[MD_HEADER_BYTES];
	// Values of eight bytes are refused before the header is read; a header cut short gives the
	// same message.
	if (opened == MD_FILE::EIGHT_BYTE_VALUES || !file.Read(file.Header_At(), header, sizeof header))
		return "Invalid import file";
	ARRAY_HEADER array;
	array.Decode_Array(header);
	if (array.ncol != domain.Columns())
		return Gv_Format("Different number of columns in %s file", kind);
	if (array.nrow != domain.Rows())
		return Gv_Format("Different number of rows in %s file", kind);
	// Only the upper bound is tested for the layer, since the first record names one layer and not
	// the number of layers.
	if (array.ilay > domain.Layers())
		return Gv_Format("Different number of layers in %s file", kind);
	return std::string();
}
