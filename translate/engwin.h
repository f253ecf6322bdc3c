// The "Numeric Engines" dialog: the build of MODFLOW, MODPATH, Zone Budget and the
// transport engine the project runs, one combo box each, from the engine list engine.dat.
#pragma once

#include "translate/engine.h"
#include "widgets/basedlg.h"

class UIW_COMBO_BOX;

class NUMERIC_ENGINES_DIALOG : public BASE_DIALOG
{
public:
	// `choice` is the project's record of six 1-based choices; the engine list is the one
	// the caller read (the dialog keeps its own copy of the names).
	NUMERIC_ENGINES_DIALOG(int *choice, ENGINE_LIST &engines);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "NUMERIC_ENGINES_DIALOG"; }

	UIW_COMBO_BOX *Combo(int kind) const { return combos[kind]; }

private:
	int *choice;
	UIW_COMBO_BOX *combos[4] = {};
	std::vector<std::string> names[4];
};

// The dialog on the project's choices with the engine list of the current folder, else of
// the program folder; a Warning when there is none.
UIW_WINDOW *Make_Numeric_Engines_Window(int *choice, const std::string &program_folder);
