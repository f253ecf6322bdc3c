/*
 * Re-dimensions a model grid to an imported data set's size, then sets its lines, origin and
 * elevations. Resize comes first, because the other methods take their loop bounds from the counts
 * it stores.
 */
#include "import/impdom.h"

#include "core/numfmt.h"

#include <algorithm>

namespace {

const float START_ELEVATION = 310.0f;

} // namespace

IMPORT_MODEL_DOMAIN::IMPORT_MODEL_DOMAIN() : MODEL_DOMAIN(2, 2, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0) {}

IMPORT_MODEL_DOMAIN::~IMPORT_MODEL_DOMAIN() {}

std::string IMPORT_MODEL_DOMAIN::Size_Error(int layers_, int rows_, int columns_)
{
	return Gv_Format("The data set has %d layers, %d rows and %d columns; a model holds 1 to %d layers and 1 to %d "
	                 "rows and columns",
	                 layers_, rows_, columns_, MAX_LAYERS, MAX_ROWS);
}

int IMPORT_MODEL_DOMAIN::Resize(int layers_, int rows_, int columns_, std::string *error)
{
	// The whole size is checked before anything is freed, so a refused size leaves the old grid
	// intact.
	if (layers_ < 1 || layers_ > MAX_LAYERS || rows_ < 1 || rows_ > MAX_ROWS || columns_ < 1 || columns_ > MAX_COLUMNS)
	{
		if (error)
			*error = Size_Error(layers_, rows_, columns_);
		return 0;
	}
	for (SURFACE &surface : surfaces)
		surface.reset();
	NL = layers_;
	NR = rows_;
	NC = columns_;
	for (std::unique_ptr<LAYER> &layer : layers)
		layer.reset();
	for (int k = 0; k < NL; ++k)
		layers[k].reset(new LAYER(NC, NR, k));
	surface_columns = NC;
	surface_rows = NR;
	// NL layers have NL + 1 surfaces, since neighbouring layers share one.
	for (int k = 0; k <= NL; ++k)
	{
		surfaces[k] = SURFACE(static_cast<size_t>(NC) * static_cast<size_t>(NR));
		std::fill_n(surfaces[k].get(), static_cast<size_t>(NC) * static_cast<size_t>(NR), START_ELEVATION);
	}
	current_column = 0;
	current_row = 0;
	current_layer = NL - 1;
	return 1;
}

void IMPORT_MODEL_DOMAIN::Set_Column_Widths(const std::vector<double> &widths)
{
	const int n = std::min(NC, static_cast<int>(widths.size()));
	X[0] = 0.0;
	for (int i = 0; i < n; ++i)
		X[i + 1] = X[i] + widths[static_cast<size_t>(i)];
}

void IMPORT_MODEL_DOMAIN::Set_Row_Widths(const std::vector<double> &widths)
{
	if (static_cast<int>(widths.size()) < NR)
		return;
	Y[0] = 0.0;
	// The file's order is reversed: widths 10, 20 and 30 give lines at 0, 30, 50 and 60.
	for (int i = 0; i < NR; ++i)
		Y[i + 1] = Y[i] + widths[static_cast<size_t>(NR - 1 - i)];
}

void IMPORT_MODEL_DOMAIN::Move_Origin(double x, double y)
{
	// The shift is worked out before the loop, whose first step already changes Y[0].
	const double dy = y - Y[0];
	for (int r = 0; r <= NR; ++r)
		Y[r] += dy;
	const double dx = x - X[0];
	for (int c = 0; c <= NC; ++c)
		X[c] += dx;
}

void IMPORT_MODEL_DOMAIN::Set_Layer_Elevations(const std::vector<double> &elevations)
{
	for (int k = 0; k <= NL && k < static_cast<int>(elevations.size()); ++k)
	{
		const float level = static_cast<float>(elevations[static_cast<size_t>(k)]);
		// A surface is stored column by column: column c starts at c * NR and its NR values lie
		// together, so one fill covers it. Surfaces beyond the end of the given elevations keep
		// their level.
		for (int c = 0; c < NC; ++c)
			std::fill_n(surfaces[k].get() + static_cast<size_t>(c) * NR, NR, level);
	}
}
