/*
 * Holds the export's choices and spaces a uniform grid: Allocate_Grid makes each array one longer
 * than its cell count, and Compute_Uniform_Lines takes the count back from that length.
 */
#include "runsmith/rs_sett.h"

const char *const NUMBER_FORMATS[9] = {"11.4E", "13.6E", "15.8E", "11.4G", "13.6G", "15.8G", "10.6f", "12.8f", "14.10f"};

bool Number_Format_Listed(const std::string &format)
{
	for (const char *listed : NUMBER_FORMATS)
		if (format == listed)
			return true;
	return false;
}

void DEFORMED_Z::Allocate(int surfaces_, int columns_, int rows_)
{
	surfaces = surfaces_;
	columns = columns_;
	rows = rows_;
	values.assign(static_cast<size_t>(surfaces) * columns * rows, 0.0);
}

// Grid type, cutoffs and number format are kept from one data set to the next.
void EXPORT_SETTINGS::Reset()
{
	Export_Type = MATRIX;
	X_Min = Y_Min = Z_Min = 0;
	X_Max = Y_Max = 1000;
	Z_Max = 100;
}

void EXPORT_SETTINGS::Allocate_Grid(int columns, int rows, int layers)
{
	X_Lines.assign(columns + 1, 0.0);
	Y_Lines.assign(rows + 1, 0.0);
	Z_Surfaces.assign(layers + 1, 0.0);
	Grid_Read = false;
}

void EXPORT_SETTINGS::Free_Grid()
{
	Deformed_Z.Release();
	X_Lines.clear();
	Y_Lines.clear();
	Z_Surfaces.clear();
	Grid_Read = false;
}

void EXPORT_SETTINGS::Compute_Uniform_Lines()
{
	auto even = [](std::vector<double> &lines, double low, double high) {
		int n = static_cast<int>(lines.size()) - 1;
		// Five lines from 0 to 1000 make n = 4 and give 0, 250, 500, 750, 1000. The callers' size
		// tests keep n from being 0 here.
		for (int i = 0; i <= n; ++i)
			lines[i] = low + (high - low) * i / n;
	};
	if (X_Lines.size() > 1)
		even(X_Lines, X_Min, X_Max);
	if (Y_Lines.size() > 1)
		even(Y_Lines, Y_Min, Y_Max);
	if (Z_Surfaces.size() > 1)
		even(Z_Surfaces, Z_Min, Z_Max);
}
