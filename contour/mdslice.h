// The result files as contouring and the water table read them: the engines' binary
// reader (heads and drawdowns, concentrations) served as slices of its chosen output time.
#pragma once

#include "contour/slicesrc.h"
#include "translate/md_data.h"

template <class READER> class MD_SLICE_SOURCE : public SLICE_SOURCE
{
public:
	// The reader is not owned; without one every slice is missing.
	explicit MD_SLICE_SOURCE(READER *reader_) : reader(reader_) {}

	int Columns() override { return reader ? reader->Columns() : 0; }
	int Rows() override { return reader ? reader->Rows() : 0; }
	int Layers() override { return reader ? reader->Layers() : 0; }
	float *Get_XY(float *buffer, int layer, int t) override
	{
		return reader ? reader->Get_XY(buffer, layer, t) : nullptr;
	}
	float *Get_XZ(float *buffer, int row, int t) override { return reader ? reader->Get_XZ(buffer, row, t) : nullptr; }
	float *Get_YZ(float *buffer, int column, int t) override
	{
		return reader ? reader->Get_YZ(buffer, column, t) : nullptr;
	}
	int Current_Time() override { return reader ? reader->current_time : 1; }
	float Time(int t) override { return reader ? reader->Time(t) : 0.0f; }

	READER *Reader() const { return reader; }

private:
	READER *reader;
};

typedef MD_SLICE_SOURCE<MF_DATA> MF_SLICE_SOURCE;
typedef MD_SLICE_SOURCE<MT_DATA> MT_SLICE_SOURCE;
