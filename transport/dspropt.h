// "Dispersivity Package": the horizontal and vertical transverse dispersivity ratios and
// the molecular diffusion coefficient of every layer, the top layer in the first row. OK
// stores them into the settings (an empty field is refused, said in the error box); Cancel
// leaves them.
#pragma once

#include "widgets/basedlg.h"

#include <functional>

class DISPERSION_SETTINGS;
class LAYER_VALUE_TABLE;
class MODEL_UNITS;

class DISPERSION_OPTIONS_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		COLUMNS = 3
	};
	// The settings and units must be given, and at least one layer.
	DISPERSION_OPTIONS_WINDOW(DISPERSION_SETTINGS *settings, int layers, const MODEL_UNITS *units);
	const char *ClassName() const override { return "DISPERSION_OPTIONS_WINDOW"; }

	// The columns in the settings' array order.
	LAYER_VALUE_TABLE *Column(int i) const { return i >= 0 && i < COLUMNS ? columns[i] : nullptr; }
	// Told once OK stored the values (a Cancel stores nothing).
	void On_Stored(std::function<void()> then) { stored = std::move(then); }

private:
	bool Check() override;
	void Store() override;
	DISPERSION_SETTINGS *settings;
	int layers;
	LAYER_VALUE_TABLE *columns[COLUMNS] = {};
	std::function<void()> stored;
};
