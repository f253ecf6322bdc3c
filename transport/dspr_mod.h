// The dispersivity edit module of the transport model (mode 34): it paints longitudinal-
// dispersivity zones onto the cells of every layer and keeps the zone list (request 30101 of
// the transport module), and opens the per-layer "Dispersivity Package" dialog from
// "Dispersivity Options". The per-layer ratios and diffusion (request 22225) follow the
// layers the grid editor inserts or removes. While the zone list is empty, entering the mode
// opens "Default Dispersivity Value".
#pragma once

#include "shell/modenum.h"
#include "translate/mt3dset.h"
#include "transport/zone_mod.h"

class DISPERSION_SETTINGS;

class DISPERSIVITY_EDIT_MODULE : public TRANSPORT_ZONE_EDIT_MODULE
{
public:
	enum
	{
		OWNER_MODE = MODE_DISPERSION,
		OPTIONS = 24060
	};

	explicit DISPERSIVITY_EDIT_MODULE(UIW_WINDOW *owner);
	~DISPERSIVITY_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	UIW_WINDOW *Database_Dialog() override;

	// The transport module's settings (an assertion when it answers none).
	DISPERSION_SETTINGS *Settings();
	// The settings' per-layer values after a layer was inserted (p: the upper of the two
	// layers it was split into) or removed (surface s, lower 1 when the lower layer went), n
	// layers now.
	static void Shift_For_Insert(DISPERSION_SETTINGS &settings, int p, int n);
	static void Shift_For_Delete(DISPERSION_SETTINGS &settings, int s, int lower, int n);

protected:
	void Show_Mode() override;
	UIW_WINDOW *Default_Dialog() override;
	UIW_WINDOW *Zone_Window(int form, int left, int top, CELL *cell) override;

private:
	DISPERSION_SETTINGS *dspdat = nullptr;
};

MODULE *Make_Dispersivity_Module(UIW_WINDOW *owner);
