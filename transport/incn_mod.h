// The initial-concentration edit module of the transport model (mode 35): it paints
// initial-concentration zones onto the cells of every layer and keeps the zone list (request
// 30102 of the transport module), and marks cells active or inactive for transport through
// "Inactive Trans", a menu of the five marking tools. The cells inactive for transport show
// on their own overlay, which stays in view while the other model overlays are hidden.
// "Default Initial Concentration" opens while the zone list is empty, once the transport
// units (mass and concentration) are chosen.
#pragma once

#include "shell/modenum.h"
#include "translate/mt3dset.h"
#include "transport/zone_mod.h"

#include <memory>

class INACTIVE_TRANSPORT_LAYER;
class MODEL_UNITS;
class POPUP_CHOICE_MENU;

class INITIAL_CONCENTRATION_EDIT_MODULE : public TRANSPORT_ZONE_EDIT_MODULE
{
public:
	enum
	{
		OWNER_MODE = MODE_TRANSPORT,
		ASK_DEFAULT = 27654
	};

	explicit INITIAL_CONCENTRATION_EDIT_MODULE(UIW_WINDOW *owner);
	~INITIAL_CONCENTRATION_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	UIW_WINDOW *Database_Dialog() override;

	INACTIVE_TRANSPORT_LAYER *Inactive_Layer() const { return inactive_layer; }
	// The menu of the marking tools while it is open.
	POPUP_CHOICE_MENU *Marking_Menu() const;

protected:
	// The marking menu closes before the base leaves.
	void Leave() override;
	void Show_Mode() override;
	UIW_WINDOW *Default_Dialog() override;
	UIW_WINDOW *Zone_Window(int form, int left, int top, CELL *cell) override;

private:
	void Open_Marking_Menu();

	INACTIVE_TRANSPORT_LAYER *inactive_layer = nullptr; // the drawing manager's
	INACTIVE_TRANSPORT_LAYER *own_inactive_layer = nullptr; // kept when no drawing manager took it
	std::unique_ptr<POPUP_CHOICE_MENU> marking_menu;
};

// Whether the transport units (mass and concentration) are both chosen.
int Transport_Units_Chosen(const MODEL_UNITS *units);

MODULE *Make_Initial_Concentration_Module(UIW_WINDOW *owner);
