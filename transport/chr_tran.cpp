/*
 * Writes the reaction package as one line of three flags followed by the parameter arrays that the
 * flags call for. Translate decides from the engine version whether these come cell by cell,
 * through Layer_Array and the zone table, or layer by layer straight from the settings. A failure
 * ends the translation with 0, and what was written before it stays in the output.
 */
#include "transport/chr_tran.h"

#include "core/cell.h"
#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "properties/propdef.h"

#include <vector>

namespace {

const int PER_LINE = 10, WIDTH = 11, DECIMALS = 4, UNIT = 100;
const char *const LABELS[CHEMICAL_REACTION_SETTINGS::ARRAYS] = {"Dry Bulk Density", "First Sorption Constant",
	"Second Sorption Constant", "First Order Disolved", "First Order Sorbed"};

// The numbers follow the order of LABELS and of the settings' arrays; a number outside 0 to 3
// gives the sorbed rate.
double Parameter(const CHEMICAL_REACTION_PROPERTY *zone, int parameter)
{
	switch (parameter)
	{
	case 0:
		return zone->bulk_density;
	case 1:
		return zone->first_sorption;
	case 2:
		return zone->second_sorption;
	case 3:
		return zone->dissolved_decay;
	default:
		return zone->sorbed_decay;
	}
}

} // namespace

MT3D_CHR_TRANSLATOR::MT3D_CHR_TRANSLATOR(MODEL_DOMAIN *domain, const std::string &file_name_,
	const CHEMICAL_REACTION_SETTINGS *settings_, PROPERTY_LIST *zones_, const MODEL_UNITS *units_, int mt3d_version_)
	: settings(settings_), zones(zones_), units(units_), mt3d_version(mt3d_version_)
{
	model = domain;
	Set_File_Name(file_name_);
}

// Fills columns[c][r] for one layer. A cell that is missing, inactive or outside transport gets
// 0.0 and needs no zone; any other cell must have a zone record, or the whole translation fails.
int MT3D_CHR_TRANSLATOR::Layer_Array(int layer, int parameter, double **columns)
{
	std::vector<CHEMICAL_REACTION_PROPERTY *> table = Zone_Table<CHEMICAL_REACTION_PROPERTY>(zones);
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			// Set before the tests because the caller reuses the buffer, which still holds the
			// previous layer's values.
			columns[c][r] = 0.0;
			const CELL *cell = model->Cell(layer, c, r);
			if (!cell || !cell->Active() || !cell->Transport_Active())
				continue;
			const CHEMICAL_REACTION_PROPERTY *zone = Zone_Record(table, cell->Chrc_Ref());
			if (!zone)
				return Fail(Gv_Format("The chemical reaction file cannot be written: the cell at %s refers to "
				                      "chemical reaction zone %d, which does not exist.",
					Cell_Text(cell).c_str(), cell->Chrc_Ref()));
			columns[c][r] = Parameter(zone, parameter);
		}
	return 1;
}

int MT3D_CHR_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!model || !settings)
		return Fail("The chemical reaction file cannot be written without the model and its reaction settings.");
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	// The per-layer branch reads NL values from each settings array, so NL must not exceed their
	// size.
	if (NL > CHEMICAL_REACTION_SETTINGS::LAYERS)
		return Fail("The chemical reaction file cannot be written: the model has more layers than the settings hold.");
	// 2 announces values per cell and 0 one value per layer; the branch below must match the flag
	// already written.
	const int irctop = mt3d_version == 3 ? 2 : 0;
	Write_Int(settings->sorption_type, 10);
	Write_Int(settings->decay, 10);
	Write_Int(irctop, 10);
	New_Line();
	// Bulk density and the two sorption constants with a sorption isotherm, the two rates
	// with a reaction.
	std::vector<int> parameters;
	// With sorption type 1, decay 0 and three layers, version 3 writes parameters 0, 1 and 2 for
	// each layer, nine matrices; another version writes three vectors. With both flags 0 the file
	// ends after the first line.
	if (settings->sorption_type > 0)
		parameters.insert(parameters.end(), {0, 1, 2});
	if (settings->decay > 0)
		parameters.insert(parameters.end(), {3, 4});
	// Array is called through a non-const reference; nothing is assigned through it here.
	CHEMICAL_REACTION_SETTINGS &values = const_cast<CHEMICAL_REACTION_SETTINGS &>(*settings);
	if (irctop == 2)
	{
		std::vector<double> cells(static_cast<size_t>(NC) * NR);
		std::vector<double *> columns(static_cast<size_t>(NC));
		// One block holds the layer column by column: with 4 rows, column 2 starts at element 8.
		for (int c = 0; c < NC; ++c)
			columns[c] = cells.data() + static_cast<size_t>(c) * NR;
		// The parameter is the outer loop, so all layers of one parameter come together, from the
		// highest domain index down to 0.
		for (int parameter : parameters)
			for (int k = NL - 1; k >= 0; --k)
			{
				if (!Layer_Array(k, parameter, columns.data()))
					return 0;
				Write_Matrix(columns.data(), PER_LINE, "G", WIDTH, DECIMALS, LABELS[parameter], NC, NR, UNIT, 1);
			}
		return 1;
	}
	// The values go out in stored order, index 0 first, which is also the row order of the options
	// window.
	for (int parameter : parameters)
		Write_Vector(values.Array(parameter), PER_LINE, "G", WIDTH, DECIMALS, LABELS[parameter], NL, UNIT, 0);
	return 1;
}

PACKAGE_TRANSLATOR *Make_Reaction_Writer(MODEL_DOMAIN *domain, const std::string &base,
	const CHEMICAL_REACTION_SETTINGS *settings, PROPERTY_LIST *zones, const MODEL_UNITS *units, int mt3d_version)
{
	// The null result means there is no package to write, so callers must test it.
	if (!settings || !settings->reaction)
		return nullptr;
	return new MT3D_CHR_TRANSLATOR(domain, base + ".RC3", settings, zones, units, mt3d_version);
}
