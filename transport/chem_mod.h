// The chemical reaction edit module of the transport model (mode 42): it paints chemical
// reaction zone numbers onto the cells with Assign Single, Assign Polygon and Assign
// Window, edits and assigns the zone properties, copies zones between slices, opens the
// zone database, and sets the reaction options. Painting zones is offered only with the
// MT3D96 engine and a reaction chosen; the other MT3D versions take their parameters per
// layer in the options dialog. The module keeps the settings' per-layer values in step when
// grid layers are inserted or deleted.
//
// Its owner (the transport module) answers 22226 with the CHEMICAL_REACTION_SETTINGS and
// 10189 with the list of CHEMICAL_REACTION_PROPERTY records, and saves both.
#pragma once

#include "properties/kprp_mod.h"
#include "shell/prop_mod.h"
#include "translate/mt3dset.h"
#include "widgets/events.h"

#include <memory>
#include <string>

class CHEMICAL_REACTION_SETTINGS;

class CHEMICAL_REACTION_EDIT_MODULE : public ZONE_EDIT_MODULE
{
public:
	enum
	{
		OPTIONS = 29479
	};

	explicit CHEMICAL_REACTION_EDIT_MODULE(UIW_WINDOW *owner);
	~CHEMICAL_REACTION_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	int Zone(const CELL *cell) const override;
	void Set_Zone(CELL *cell, int zone) const override;
	void Derived_Init() override;
	UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Database_Dialog() override;
	UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) override;
	// Every tool button leaves the owner.
	void Remove_Tools() override;

	// The selected transport engine: 3 MT3D96, 2 MT3D 1.86, 4 MT3D 1.5, 1 MT3D 1.1, -1 none.
	int MT3D_Version();
	CHEMICAL_REACTION_SETTINGS *Settings();
	PROPERTY_LIST *Chemical_List() const { return chemical_list; }
	MENU_BUTTON *Options_Button() const { return _options; }
	// The six zone tools selectable (1) or greyed (0).
	void Enable_Zone_Tools(int enable);

	// The per-layer values after a layer was inserted (p: the new layer has index p - 1)
	// or deleted (surface s; lower 1 when the layer below it went), n layers now.
	static void Shift_For_Insert(CHEMICAL_REACTION_SETTINGS &settings, int p, int n);
	static void Shift_For_Delete(CHEMICAL_REACTION_SETTINGS &settings, int s, int lower, int n);

protected:
	// The module's tools and settings before the navigation base enters; its windows and
	// tools go before the base leaves.
	void Enter(int mode) override;
	void Leave() override;

private:
	void Options();
	void Zone_Tools_From_Settings();

	MENU_BUTTON *_options = nullptr;
	CHEMICAL_REACTION_SETTINGS *chemdat = nullptr; // the transport module's
	PROPERTY_LIST *chemical_list = nullptr;
};

// The per-layer "Chemical Reaction Package" dialog of the MT3D versions other than MT3D96,
// made by the transport model when it is installed (settings, layer count, model units).
typedef UIW_WINDOW *(*CHEMICAL_REACTION_WINDOW_MAKER)(CHEMICAL_REACTION_SETTINGS *settings, int layers,
	MODEL_UNITS *units);
void Set_Chemical_Reaction_Window_Maker(CHEMICAL_REACTION_WINDOW_MAKER maker);

MODULE *Make_Chemical_Reaction_Module(UIW_WINDOW *owner);
