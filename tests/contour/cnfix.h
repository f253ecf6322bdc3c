// What the contour tests share: a result file held in memory, and services that record
// what contouring asks of the windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "contour/cn_serv.h"
#include "contour/slicesrc.h"

// Values by (top-down layer index, engine row, column) for each output time; engine row 0
// is the model's last row.
class MEMORY_SOURCE : public SLICE_SOURCE
{
public:
	// Calls f once for every value, with t counted from 1 and l, r and c from 0, so later changes
	// to what f reads don't reach the stored values.
	MEMORY_SOURCE(int nc_, int nr_, int nl_, int times_, std::function<float(int t, int l, int r, int c)> f)
		: nc(nc_), nr(nr_), nl(nl_), times(times_)
	{
		values.resize(static_cast<size_t>(times) * nl * nr * nc);
		for (int t = 1; t <= times; ++t)
			for (int l = 0; l < nl; ++l)
				for (int r = 0; r < nr; ++r)
					for (int c = 0; c < nc; ++c)
						At(t, l, r, c) = f(t, l, r, c);
	}
	float &At(int t, int l, int r, int c)
	{
		// Column varies fastest, then row, layer and time. With 5 columns, 1 row and 3 layers,
		// At(1, 2, 0, 3) is ((0 * 3 + 2) * 1 + 0) * 5 + 3 = 13. Indices are not checked here.
		return values[((static_cast<size_t>(t - 1) * nl + l) * nr + r) * nc + c];
	}
	int Columns() override { return nc; }
	int Rows() override { return nr; }
	int Layers() override { return nl; }
	float *Get_XY(float *buffer, int layer, int t) override
	{
		// A time or layer out of range gives null and leaves the buffer untouched; otherwise the
		// caller's buffer must hold nr * nc floats.
		if (t < 1 || t > times || layer < 0 || layer >= nl)
			return nullptr;
		for (int r = 0; r < nr; ++r)
			for (int c = 0; c < nc; ++c)
				buffer[r * nc + c] = At(t, layer, r, c);
		return buffer;
	}
	float *Get_XZ(float *buffer, int row, int t) override
	{
		if (t < 1 || t > times || row < 0 || row >= nr)
			return nullptr;
		// The top layer comes first, in runs of nc values.
		for (int l = 0; l < nl; ++l)
			for (int c = 0; c < nc; ++c)
				buffer[l * nc + c] = At(t, l, row, c);
		return buffer;
	}
	float *Get_YZ(float *buffer, int column, int t) override
	{
		if (t < 1 || t > times || column < 0 || column >= nc)
			return nullptr;
		// Here a run is one layer's rows, so the stride is nr, not nc.
		for (int l = 0; l < nl; ++l)
			for (int r = 0; r < nr; ++r)
				buffer[l * nr + r] = At(t, l, r, column);
		return buffer;
	}
	int Current_Time() override { return time; }
	// Output time t ends at t times the step.
	float Time(int t) override { return static_cast<float>(t * time_step); }

	int nc, nr, nl, times;
	// The slice readers go by their own t and ignore this.
	int time = 1;
	double time_step = 1.0;
	std::vector<float> values;
};

class RECORD_SERVICES : public CONTOUR_SERVICES
{
public:
	RECORD_SERVICES() { Set_Contour_Services(this); }
	// Passes null, not the services set before, so recorders can't be nested.
	~RECORD_SERVICES() override { Set_Contour_Services(nullptr); }
	void Status_Line(STATUS_WINDOW *, const char *text) override { lines.push_back(text); }
	void Create_Labels(UI_WINDOW_OBJECT *, DRAWING_LAYER *layer) override { labelled.push_back(layer); }
	int Export_File_Name(UI_WINDOW_OBJECT *, std::string &name) override
	{
		name = export_name;
		// Leaving export_name empty answers 0, as if no file were chosen.
		return !name.empty();
	}
	void Warning(UI_WINDOW_OBJECT *, const char *text) override { warnings.push_back(text); }
	void Busy(UI_WINDOW_OBJECT *, int on) override { busy.push_back(on); }

	// The texts are copied, so callers may reuse their buffers.
	std::vector<std::string> lines, warnings;
	// Not owned; a layer asked for twice is listed twice.
	std::vector<DRAWING_LAYER *> labelled;
	std::vector<int> busy;
	std::string export_name;
};
