/*
 * Writes the dispersion package: a matrix of longitudinal dispersivity for each layer, then one
 * vector for each per-layer settings array. Translate looks zones up in a table built once, while
 * Dispersivity answers for a single cell from the zone list; both give 0.0 where no positive value
 * is found. The domain counts layers from the bottom and the file from the top, so both parts turn
 * the order round.
 */
#include "transport/dsp_tran.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/dispset.h"
#include "properties/propdef.h"

#include <vector>

namespace {

const int PER_LINE = 10, WIDTH = 11, DECIMALS = 4, UNIT = 100;

} // namespace

MT3D_DSP_TRANSLATOR::MT3D_DSP_TRANSLATOR(MODEL_DOMAIN *domain, const std::string &file_name_,
	PROPERTY_LIST *dispersivity_, const MODEL_UNITS *units_, const DISPERSION_SETTINGS *settings_)
	: dispersivity(dispersivity_), units(units_), settings(settings_)
{
	model = domain;
	Set_File_Name(file_name_);
}

// The range test comes before Go_To, so only positions 1 to Count are asked for. The cast yields
// null for a record of another kind, which then counts as no value.
double MT3D_DSP_TRANSLATOR::Dispersivity(int layer, int column, int row) const
{
	const CELL *cell = model ? model->Cell(layer, column, row) : nullptr;
	if (!cell || !dispersivity)
		return 0.0;
	int zone = cell->Disp_Ref();
	if (zone < 1 || zone > dispersivity->Count())
		return 0.0;
	auto *record = dynamic_cast<SINGLE_VALUE_PROPERTY *>(dispersivity->Go_To(zone));
	// A value not set yet is no dispersivity.
	return record && record->value > 0.0 ? record->value : 0.0;
}

int MT3D_DSP_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!model || !settings)
		return Fail("The dispersion file cannot be written without the model and its dispersion settings.");
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	// Guards the reads of the settings arrays below, which reach index NL - 1.
	if (NL > DISPERSION_SETTINGS::LAYERS)
		return Fail("The dispersion file cannot be written: the model has more layers than the settings hold.");
	std::vector<double> values(static_cast<size_t>(NC) * NR);
	std::vector<double *> columns(static_cast<size_t>(NC));
	// Each pointer marks the start of one column of NR values: with 5 rows, column 3 starts at
	// element 15. The buffer serves every layer, since the loops below set each element again.
	for (int c = 0; c < NC; ++c)
		columns[c] = values.data() + static_cast<size_t>(c) * NR;
	// Each zone's dispersivity found once (zone n at position n), not by a walk of the list
	// for every cell; a zone without a record, or with its value not set, is none.
	std::vector<double> by_zone;
	// Records that are null or not positive still push a 0.0; leaving them out would move every
	// later zone to a wrong index.
	for (SINGLE_VALUE_PROPERTY *record : Zone_Table<SINGLE_VALUE_PROPERTY>(dispersivity))
		by_zone.push_back(record && record->value > 0.0 ? record->value : 0.0);
	for (int k = NL - 1; k >= 0; --k)
	{
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
			{
				const CELL *cell = model->Cell(k, c, r);
				const int zone = cell ? cell->Disp_Ref() : 0;
				// Zone 0, which also stands for a missing cell here, and a number past the table
				// give 0.0 and do not stop the translation.
				columns[c][r] = zone >= 1 && zone < static_cast<int>(by_zone.size()) ? by_zone[static_cast<size_t>(zone)] : 0.0;
			}
		Write_Matrix(columns.data(), PER_LINE, "G", WIDTH, DECIMALS, "long. dispersivity", NC, NR, UNIT, 0);
	}
	const char *labels[DISPERSION_SETTINGS::ARRAYS] = {"Horiz. Dispersivity", "Vert. dispersivity",
		"Molecular Diffusion"};
	std::vector<double> layer_values(static_cast<size_t>(NL));
	for (int a = 0; a < DISPERSION_SETTINGS::ARRAYS; ++a)
	{
		const double *array = settings->Array(a);
		// With three layers the vector becomes array[2], array[1], array[0], the same top-first
		// order as the matrices above.
		for (int i = 0; i < NL; ++i)
			layer_values[i] = array[NL - 1 - i];
		Write_Vector(layer_values.data(), PER_LINE, "G", WIDTH, DECIMALS, labels[a], NL, UNIT, 0);
	}
	return 1;
}

PACKAGE_TRANSLATOR *Make_Dispersion_Writer(MODEL_DOMAIN *domain, const std::string &base, PROPERTY_LIST *dispersivity,
	const MODEL_UNITS *units, const DISPERSION_SETTINGS *settings)
{
	// Without any zone there is no package to write; the caller gets null instead of a writer.
	if (!dispersivity || dispersivity->Count() == 0)
		return nullptr;
	return new MT3D_DSP_TRANSLATOR(domain, base + ".DP3", dispersivity, units, settings);
}
