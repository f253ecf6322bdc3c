// "MT3D Units Window": the mass and concentration units of the transport model. It shows the
// units the model has (kilograms and micrograms per litre for one not chosen yet); the
// choice reaches the model's units only on OK, which closes the window and posts its
// continuation event. Cancel (or Esc) closes it and leaves the units as they were.
#pragma once

#include "widgets/basedlg.h"

class HELP_BUTTON;
class MAIN_WINDOW;
class MODEL_UNITS;
class OPTION_GROUP;

class MT3D_UNITS_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		KG = 29482,
		LBS = 29483,
		MG_PER_LITRE = 29484,
		MICROGRAMS_PER_LITRE = 29485
	};

	// The units must be given.
	MT3D_UNITS_WINDOW(MODEL_UNITS *units, EVENT_TYPE continuation);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MT3D_UNITS_WINDOW"; }

	// The choice shown: 0 kilograms, 1 pounds; 0 micrograms, 1 milligrams per litre.
	int Mass() const { return mass; }
	int Concentration() const { return concentration; }
	OPTION_GROUP *Mass_Group() const { return mass_group; }
	OPTION_GROUP *Concentration_Group() const { return concentration_group; }
	HELP_BUTTON *Choice(EVENT_TYPE event) const;

private:
	void Store() override;
	EVENT_TYPE OK_Then() const override { return continuation; }
	MODEL_UNITS *units;
	EVENT_TYPE continuation;
	int mass = 0;
	int concentration = 0;
	OPTION_GROUP *mass_group = nullptr;
	OPTION_GROUP *concentration_group = nullptr;
	HELP_BUTTON *choices[4] = {};
};

// The units window as the main window opens it (the shell's maker of MT3D_UNITS_MAKER).
UIW_WINDOW *Make_MT3D_Units_Window(MAIN_WINDOW *owner, EVENT_TYPE continuation);
