// The transport engine's chemical reaction package input (".RC3"): the sorption isotherm,
// the first-order reaction flag and, for MT3D96, per-cell arrays of the reaction parameters
// from the cells' chemical reaction zones; for the other versions one value per layer from
// the settings.
#pragma once

#include "shell/prop_mod.h"
#include "translate/tran_bas.h"

#include <string>

class CHEMICAL_REACTION_SETTINGS;
class MODEL_UNITS;

class MT3D_CHR_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	// zones: the chemical reaction zone table (CHEMICAL_REACTION_PROPERTY, zone n at
	// position n); mt3d_version: the selected transport engine (3 MT3D96).
	MT3D_CHR_TRANSLATOR(MODEL_DOMAIN *domain, const std::string &file_name, const CHEMICAL_REACTION_SETTINGS *settings,
		PROPERTY_LIST *zones, const MODEL_UNITS *units, int mt3d_version);
	int Translate() override;

private:
	// One parameter (0 bulk density ... 4 sorbed rate) of every cell of a domain layer; 0
	// when a transport cell's zone is not in the table, with the reason in error_text.
	int Layer_Array(int layer, int parameter, double **columns);

	const CHEMICAL_REACTION_SETTINGS *settings;
	PROPERTY_LIST *zones;
	const MODEL_UNITS *units;
	int mt3d_version;
};

// The chemical reaction writer of a translation, the file named after `base`; null when
// neither sorption nor a reaction is chosen.
PACKAGE_TRANSLATOR *Make_Reaction_Writer(MODEL_DOMAIN *domain, const std::string &base,
	const CHEMICAL_REACTION_SETTINGS *settings, PROPERTY_LIST *zones, const MODEL_UNITS *units, int mt3d_version);
