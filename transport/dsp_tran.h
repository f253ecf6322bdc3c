// The transport engine's dispersion package input (".DP3"): the longitudinal dispersivity
// of every cell, layer by layer from the top, then the per-layer horizontal and vertical
// transverse ratios and the molecular diffusion coefficients, top layer first. The same
// records serve every MT3D version.
#pragma once

#include "shell/prop_mod.h"
#include "translate/tran_bas.h"

#include <string>

class DISPERSION_SETTINGS;
class MODEL_UNITS;

class MT3D_DSP_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	// dispersivity: the zone table (DISPERSIVITY_PROPERTY, zone n at position n).
	MT3D_DSP_TRANSLATOR(MODEL_DOMAIN *domain, const std::string &file_name, PROPERTY_LIST *dispersivity,
		const MODEL_UNITS *units, const DISPERSION_SETTINGS *settings);
	int Translate() override;

	// The longitudinal dispersivity of a cell: its zone's value, 0.0 for a missing cell, a
	// zone outside the table, a record of another kind or a value not set.
	double Dispersivity(int layer, int column, int row) const;

private:
	PROPERTY_LIST *dispersivity;
	const MODEL_UNITS *units;
	const DISPERSION_SETTINGS *settings;
};

// The dispersion writer of a translation, the file named after `base` (the project path
// without its extension); null when no longitudinal dispersivity is defined.
PACKAGE_TRANSLATOR *Make_Dispersion_Writer(MODEL_DOMAIN *domain, const std::string &base, PROPERTY_LIST *dispersivity,
	const MODEL_UNITS *units, const DISPERSION_SETTINGS *settings);
