#include "translate/headsrc.h"

#include "grid/inv_dist.h"
#include "grid/surfgrid.h"
#include "translate/md_data.h"

IDW_HEADS::IDW_HEADS() : idw(new INVERSE_DISTANCE)
{
}

IDW_HEADS::~IDW_HEADS()
{
}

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
	return reader && reader->data.Get_XY(values, position, output_time) ? 1 : 0;
}
