// The transport module: the main window's module of the transport modes (34 to 39 and 42).
// It owns the transport data that is not kept per cell (the zone tables of dispersivity,
// initial concentration, constant concentration and chemical reaction, the per-layer
// dispersion and chemical reaction settings), answers the requests by which the edit
// modules and the translation borrow them, makes one edit module per transport mode and
// hands each mode's events to it, and loads and saves the transport files with the project.
#pragma once

#include "core/units.h"
#include "shell/modenum.h"
#include "shell/module.h"
#include "shell/prop_mod.h"
#include "translate/mt3dset.h"
#include "transport/trn_file.h"
#include "widgets/events.h"

#include <memory>
#include <string>
#include <vector>

// The transport modes and the makers of their edit modules, in the order the modules are
// made; a mode of the range without an entry would not be available.
struct TRANSPORT_MODE
{
	int mode;
	MODULE *(*maker)(UIW_WINDOW *owner);
};
const std::vector<TRANSPORT_MODE> &Transport_Modes();

class MT3D_MODULE : public MODULE
{
public:
	// The owner must answer the model domain and units: the chemical reaction zones are
	// built per layer at once.
	explicit MT3D_MODULE(UIW_WINDOW *owner);
	~MT3D_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	int Current_Mode() const { return current_mode; }
	// The mode becomes the current one and its edit module enters it (and is asked for the
	// transport units); a transport mode without a module keeps the menus and says so.
	void Enter(int mode) override;
	void Leave() override;
	// The work of the transport edit modules; the question of the one whose work it is, the
	// current mode's first.
	int Unsaved() const override;
	const char *Save_Question() const override;
	// The edit module of a transport mode; null for another mode or one not available.
	MODULE *Edit_Module(int mode) const;

	// Reads and writes every transport file of the project; the files that failed are
	// reported in the program's error box.
	void Load();
	void Save();

	PROPERTY_LIST &Dispersivity_Zones() { return tables.dispersivity; }
	PROPERTY_LIST &Initial_Zones() { return tables.initial; }
	PROPERTY_LIST &Constant_Properties() { return tables.constant; }
	PROPERTY_LIST &Chemical_Zones() { return tables.chemical; }
	DISPERSION_SETTINGS &Dispersion() { return tables.dispersion; }
	CHEMICAL_REACTION_SETTINGS &Chemistry() { return tables.chemistry; }

private:
	// The owner's model units, else the module's own.
	MODEL_UNITS *Units();
	TRANSPORT_DATA Data() { return tables.Data(Owner_Domain()); }
	std::string Project_Path() const;
	void Clear_Edit_Flags();
	std::vector<MODULE *> Edit_Modules() const;
	void Report(const std::vector<std::string> &failures);
	EVENT_TYPE Switch_Mode(const UI_EVENT &event);
	// Opens the MT3D units window while the mass or concentration unit is not chosen.
	void Ask_Units();
	// The transport data as the transport modes were entered, every file's text in turn (its
	// length first), kept until they are left for another mode: a No on the way out puts it
	// back, also when the files are gone with the project's folder.
	int Write_Own(FILE *file) override;
	int Read_Own(FILE *file) override;
	int moving_within = 0; // a mode change from one transport mode to another

	MODEL_UNITS own_units; // only when the owner answers none
	TRANSPORT_TABLES tables;
	int current_mode = MODE_MAIN_MENU;
	std::vector<std::pair<int, MODULE *>> edit_modules; // owned, in the order made
};

MODULE *Make_Transport_Module(UIW_WINDOW *owner);
