// The "Numeric Engines" dialog: the build of MODFLOW, MODPATH, Zone Budget and the
// transport engine the project runs, one combo box each, from the engine list engine.dat.
// Beside each kind it says whether the chosen build's program was found, and where
// (platform/engfind.h), so that a user sees before a run which engines are missing.
#pragma once

#include "translate/engine.h"
#include "widgets/basedlg.h"

#include <string>
#include <vector>

class UIW_COMBO_BOX;
class UIW_PROMPT;

// Put by an entry of the combo boxes when it is chosen: the dialog says whether it is found.
const EVENT_TYPE NUMERIC_ENGINE_PICKED = 12162;

class NUMERIC_ENGINES_DIALOG : public BASE_DIALOG
{
public:
	// `choice` is the project's record of six 1-based choices; the engine list is the one
	// the caller read (the dialog keeps its own copy of the names); the engines are looked
	// for from `program_folder`.
	NUMERIC_ENGINES_DIALOG(int *choice, ENGINE_LIST &engines, const std::string &program_folder = "");
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "NUMERIC_ENGINES_DIALOG"; }

	UIW_COMBO_BOX *Combo(int kind) const { return combos[kind]; }
	// What the dialog says of the build shown for a kind: "<program>: <where it was found>"
	// or "<program>: not found".
	std::string Found_Text(int kind) const;

private:
	void Store() override;
	void Show_Found();

	int *choice;
	UIW_COMBO_BOX *combos[4] = {};
	UIW_PROMPT *found[4] = {};
	std::vector<std::string> names[4];
	std::vector<std::string> found_texts[4]; // by entry
};

// The dialog on the project's choices with the engine list of the current folder, else of
// the program folder; a Warning when there is none or it is damaged.
UIW_WINDOW *Make_Numeric_Engines_Window(int *choice, const std::string &program_folder);
