// "Chemical Reaction Package" with one value per layer: the sorption isotherm, the
// first-order reaction and, for each layer from the top, the bulk density, the two sorption
// constants and the two rate constants. The engine versions other than MT3D96 take these
// values per layer; OK stores them into the settings and saves the project.
#pragma once

#include "properties/chrc_win.h"
#include "widgets/basedlg.h"

class LAYER_VALUE_TABLE;
class MODEL_UNITS;
class UIW_PROMPT;

class CHEMICAL_REACTION_WINDOW : public CHEM_REACTION_PACKAGE_WINDOW
{
public:
	enum
	{
		COLUMNS = 5
	};
	// layers: the rows of each column, at least one; the settings and units must be given.
	CHEMICAL_REACTION_WINDOW(CHEMICAL_REACTION_SETTINGS *settings, int layers, const MODEL_UNITS *units);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CHEMICAL_REACTION_WINDOW"; }

	// The columns in the settings' array order: bulk density, first and second sorption
	// constant, dissolved and sorbed rate.
	LAYER_VALUE_TABLE *Column(int i) const { return i >= 0 && i < COLUMNS ? columns[i] : nullptr; }
	// The unit label over a sorption constant's column (0 first, 1 second).
	const char *Sorption_Unit(int i) const;

private:
	// The sorption columns and their unit labels as the check and the chosen isotherm ask.
	void Follow_Sorption();

	int layers;
	const MODEL_UNITS *units;
	LAYER_VALUE_TABLE *columns[COLUMNS] = {};
	UIW_PROMPT *sorption_units[2] = {};
};
