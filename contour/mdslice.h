// The result files as contouring and the water table read them: the engines' binary
// reader (heads and drawdowns, concentrations) served as slices, and the output time shown
// as the owner of that time answers it.
#pragma once

#include "contour/slicesrc.h"
#include "translate/md_data.h"

#include <utility>

template <class READER> class MD_SLICE_SOURCE : public SLICE_SOURCE
{
public:
	// The reader is not owned; without one every slice is missing. shown: the owner of the
	// output time shown; without one the first output time is shown.
	explicit MD_SLICE_SOURCE(READER *reader_, OUTPUT_TIME_QUERY shown_ = nullptr)
		: reader(reader_), shown(std::move(shown_))
	{
	}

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
	int Current_Time() override { return shown ? shown() : 1; }
	float Time(int t) override { return reader ? reader->Time(t) : 0.0f; }

	READER *Reader() const { return reader; }
	void Set_Shown_Time(OUTPUT_TIME_QUERY shown_) { shown = std::move(shown_); }

private:
	READER *reader;
	OUTPUT_TIME_QUERY shown;
};

typedef MD_SLICE_SOURCE<MF_DATA> MF_SLICE_SOURCE;
typedef MD_SLICE_SOURCE<MT_DATA> MT_SLICE_SOURCE;
