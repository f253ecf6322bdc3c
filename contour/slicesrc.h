// What contouring and the water table read of a result file (heads, drawdowns,
// concentrations): the slices of an output time as the engines' binary reader serves them.
// Layers count from the top layer (index 0), rows from the first engine row, so a plan
// slice starts with the model's last row; a slice is NROW x NCOL, layers x NCOL or
// layers x NROW values, row after row. The result modules wrap their reader in it.
#pragma once

#include <functional>

// Asks the owner of a result's output time (the results module keeps one per result family)
// which time is shown now; the displays ask at each reading and keep no copy.
typedef std::function<int()> OUTPUT_TIME_QUERY;

class SLICE_SOURCE
{
public:
	virtual ~SLICE_SOURCE() {}
	// The file's dimensions; 0 without a readable file.
	virtual int Columns() = 0;
	virtual int Rows() = 0;
	virtual int Layers() = 0;
	// The buffer filled with the slice of output time t (1-based), or null.
	virtual float *Get_XY(float *buffer, int layer, int t) = 0;
	virtual float *Get_XZ(float *buffer, int row, int t) = 0;
	virtual float *Get_YZ(float *buffer, int column, int t) = 0;
	// The output time the display shows, as its owner answers it now.
	virtual int Current_Time() = 0;
	// The total elapsed time of output time t (1-based); 0 when it has none.
	virtual float Time(int) { return 0.0f; }
};
