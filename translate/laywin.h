// The layer option windows of the run module (layer types, anisotropy, rewetting), the
// starting heads by layer and the listing's print formats. Each edits the run settings it
// is given in place on "&OK".
#pragma once

#include "translate/bcf2tran.h"
#include "translate/runrec.h"
#include "translate/runwin.h"
#include "widgets/basedlg.h"

#include <string>
#include <vector>

class CYCLE_BUTTON;
class FILE_SELECTION_DIALOG;
class HELP_STRING;
class MODEL_DOMAIN;
class TABLE_WINDOW;
class INTEGER_FIELD;
class OPTION_GROUP;
class REAL_FIELD;
class UIW_BUTTON;
class UIW_COMBO_BOX;

// Events the windows keep to themselves.
enum
{
	LAYER_TYPE_STEPPED = 13210,
	ANISOTROPY_CHOSEN = 29479,
	CHOOSE_IMPORT_FILE = 10052
};

// "Layer Type Window": one row per layer, its MODFLOW number and a button that steps through
// the types it may have (type 1, unconfined, only for the top layer).
class LAYER_TYPE_WINDOW : public BASE_DIALOG
{
public:
	LAYER_TYPE_WINDOW(int left, int top, LAYER_TYPE_LIST *types);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "LAYER_TYPE_WINDOW"; }

	CYCLE_BUTTON *Type_Button(int row) const { return buttons[static_cast<size_t>(row - 1)]; }
	// The type a button's text stands for, in the row of MODFLOW layer `layer`; the button's
	// ring position of a type.
	static int Type_Of(int layer, int position);
	static int Position_Of(int layer, int type);

private:
	void Store() override;
	LAYER_TYPE_LIST *types;
	std::vector<INTEGER_FIELD *> numbers;
	std::vector<CYCLE_BUTTON *> buttons;
};

// "Anisotropy Factor": a factor Ty/Tx per layer, or anisotropy as the conductivity zones
// specify it.
class ANISOTROPY_WINDOW : public BASE_DIALOG
{
public:
	ANISOTROPY_WINDOW(std::vector<double> *trpy, REWETTING_SETTINGS *settings);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ANISOTROPY_WINDOW"; }
	REAL_FIELD *Factor_Field(int layer) const { return fields[static_cast<size_t>(layer - 1)]; }

private:
	void Store() override;
	void Enable_Fields();
	int By_Layer() const;

	std::vector<double> *trpy;
	REWETTING_SETTINGS *settings;
	OPTION_GROUP *group = nullptr;
	std::vector<REAL_FIELD *> fields;
};

// "Rewetting Options": the cell-wetting settings of the block-centred-flow package.
class REWETTING_OPTIONS_WINDOW : public BASE_DIALOG
{
public:
	explicit REWETTING_OPTIONS_WINDOW(REWETTING_SETTINGS *settings);
	const char *ClassName() const override { return "REWETTING_OPTIONS_WINDOW"; }
	// Values out of range become their defaults.
	static void Reset_Out_Of_Range(REWETTING_SETTINGS &settings);

private:
	void Store() override;
	REWETTING_SETTINGS *settings;
	UIW_BUTTON *active = nullptr;
	INTEGER_FIELD *interval = nullptr;
	REAL_FIELD *factor = nullptr;
	REAL_FIELD *threshold = nullptr;
	OPTION_GROUP *sides = nullptr;
	OPTION_GROUP *option = nullptr;
};

// "Initial Head by Layer": the starting head of each layer.
class INITIAL_HEAD_LAYER_WINDOW : public BASE_DIALOG
{
public:
	explicit INITIAL_HEAD_LAYER_WINDOW(LAYER_HEAD_LIST *heads);
	const char *ClassName() const override { return "INITIAL_HEAD_LAYER_WINDOW"; }
	REAL_FIELD *Head_Field(int row) const { return fields[static_cast<size_t>(row - 1)]; }

private:
	void Store() override;
	LAYER_HEAD_LIST *heads;
	std::vector<REAL_FIELD *> fields;
};

// "List file print options": the print formats of the listing for the basic, BCF2,
// recharge and evapotranspiration arrays, heads and drawdowns (print options 1 to 6).
class LIST_FILE_OPTIONS_WINDOW : public BASE_DIALOG
{
public:
	explicit LIST_FILE_OPTIONS_WINDOW(int *codes);
	const char *ClassName() const override { return "LIST_FILE_OPTIONS_WINDOW"; }
	UIW_COMBO_BOX *Combo(int i) const { return combos[i]; }
	// The text of a print-format code, "" for none.
	static const char *Format_Text(int code);

private:
	void Store() override;
	int *codes;
	UIW_COMBO_BOX *combos[6] = {};
};

// Where the starting values come from: "Initial Head Options" (kind 1) or "Initial
// Concentration Options" (kind 2). The options offered are those of the bits given (1
// constant by layer, 16 specified concentrations, 2 Surfer grids, 4 ASCII files, 8 a previous
// run); the first bit of `preselection` (tried in the order 1, 4, 2, 8, 16) is marked. "&OK"
// closes it and puts the code of the option marked: 12092, 29470, 12093, 12086 or 12094.
class INITIAL_SOURCE_WINDOW : public CHOICE_DIALOG
{
public:
	INITIAL_SOURCE_WINDOW(int kind, UI_HELP_CONTEXT help, int bits, int preselection);
	const char *ClassName() const override { return "INITIAL_SOURCE_WINDOW"; }
	// The options of the bits, in the order shown.
	static std::vector<CHOICE> Choices(int kind, int bits);
	// The code marked at first, 0 for none.
	static EVENT_TYPE Preselected(int kind, int bits, int preselection);
};
typedef INITIAL_SOURCE_WINDOW INITIAL_TYPE_WINDOW;

// The per-layer files of starting values: each layer's file and the number of nearest
// sample points its values are interpolated from. "C&hoose File..." puts the file chosen
// into the row that has the focus once it is found fit; "&OK" stores every row.
class IMPORT_FILE_WINDOW : public BASE_DIALOG
{
public:
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "IMPORT_FILE_WINDOW"; }
	HELP_STRING *Name_Field(int row) const { return names[static_cast<size_t>(row - 1)]; }
	INTEGER_FIELD *Nearest_Field(int row) const { return nearest[static_cast<size_t>(row - 1)]; }
	// The row (1-based) holding the focus, 0 for none.
	int Focused_Row() const;

protected:
	IMPORT_FILE_WINDOW(int surfer, IMPORT_FILE_LIST *list, MODEL_DOMAIN *domain, FILE_SELECTION_DIALOG *files,
	                   const char *title, const char *prompt, EVENT_TYPE reply);

private:
	void Store() override;
	void Choose_File();
	void File_Chosen();

	int surfer;
	IMPORT_FILE_LIST *list;
	MODEL_DOMAIN *domain;
	FILE_SELECTION_DIALOG *files;
	EVENT_TYPE reply;
	int choosing = 0; // the file dialog was opened by this window
	TABLE_WINDOW *table = nullptr;
	std::vector<HELP_STRING *> names;
	std::vector<INTEGER_FIELD *> nearest;
};

// Surfer grid files (SURFER 1; its file dialog answers 12095) or ASCII x, y, z files (0;
// 12087).
template <int SURFER> class IMPORT_WINDOW_OF : public IMPORT_FILE_WINDOW
{
public:
	IMPORT_WINDOW_OF(IMPORT_FILE_LIST *list, MODEL_DOMAIN *domain, FILE_SELECTION_DIALOG *files, const char *title,
	                 const char *prompt)
		: IMPORT_FILE_WINDOW(SURFER, list, domain, files, title, prompt, SURFER ? 12095 : 12087)
	{
	}
	const char *ClassName() const override { return SURFER ? "GRID_IMPORT_WINDOW" : "ASCII_IMPORT_WINDOW"; }
};
typedef IMPORT_WINDOW_OF<1> GRID_IMPORT_WINDOW;
typedef IMPORT_WINDOW_OF<0> ASCII_IMPORT_WINDOW;
