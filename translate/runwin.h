// The run module's small dialogs: the choice of run type, solver and recharge option, the
// engines a translation or run covers, the solvers' parameters, and the two windows that
// stop a translation (constant heads below their cells, an unreadable concentration file).
// Each edits what it is given on "&OK" and reports to the run module by putting events.
#pragma once

#include "widgets/basedlg.h"

#include <string>
#include <vector>

class CELL;
class HELP_STRING;
class INTEGER_FIELD;
class KTR_SETTINGS;
class MODEL_DOMAIN;
class OPTION_GROUP;
class PCG2_SETTINGS;
class REAL_FIELD;
class SIP_SETTINGS;
class SOR_SETTINGS;
class UIW_BUTTON;

// Events the dialogs put for the run module.
enum
{
	MODEL_SELECTED = 10160,      // data: a new int, the engine set
	CONC_IMPORT_ANSWER = 29471,  // rawCode 1: go on with the specified concentrations
	RUN_TYPE_UNANSWERED = 12104  // "Select Run Type" closed without its OK
};

// A dialog of one option group: choosing an option records its code; "&OK" closes the
// dialog and then puts the code recorded.
class CHOICE_DIALOG : public BASE_DIALOG
{
public:
	struct CHOICE
	{
		const char *text;
		EVENT_TYPE code;
	};
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CHOICE_DIALOG"; }
	EVENT_TYPE Recorded() const { return recorded; }
	// Its buttons besides OK (`with_cancel`): none, Cancel and Help, or Cancel alone.
	enum { OK_ONLY = 0, OK_CANCEL_HELP = 1, OK_CANCEL = 2 };

protected:
	// `current` is marked; a code that is none of the choices marks the last one when
	// `last_by_default` is set, else none.
	CHOICE_DIALOG(const char *title, const char *group, int width, std::vector<CHOICE> choices, EVENT_TYPE current,
	              int with_cancel, int last_by_default, UI_HELP_CONTEXT help = NO_HELP_CONTEXT);

	// Greys an option that cannot be chosen and gives it the text that says why.
	void Grey_Choice(EVENT_TYPE code, const std::string &text);

	std::vector<CHOICE> choices;
	std::vector<UIW_BUTTON *> options; // by choice
	EVENT_TYPE recorded = 0;
	// OK puts the code recorded, if any.
	EVENT_TYPE OK_Then() const override { return recorded; }
};

// "Select Run Type": Transient (12097) or Steady State (12098). Closed any other way than
// by its OK, it puts RUN_TYPE_UNANSWERED once it has gone.
class RUN_TYPE_DIALOG : public CHOICE_DIALOG
{
public:
	explicit RUN_TYPE_DIALOG(int run_type);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "RUN_TYPE_DIALOG"; }

protected:
	void Store() override { answered = 1; }

private:
	int answered = 0;
};

// "Solver selection": PCG2 12101, SIP 12102, SOR 12103, KTR 12108. The solvers that the
// chosen MODFLOW build does not read (its engine-list version, and display name for the
// note) are greyed, marked "(not in <build>)"; a project's choice stays marked.
class SOLVER_SELECTION_WINDOW : public CHOICE_DIALOG
{
public:
	explicit SOLVER_SELECTION_WINDOW(int solver, int modflow_version = -1, const std::string &build = "");
	const char *ClassName() const override { return "SOLVER_SELECTION_WINDOW"; }
};

// "Recharge options": 12120 top grid layer, 12121 highest active cell.
class RECHARGE_OPTIONS_WINDOW : public CHOICE_DIALOG
{
public:
	explicit RECHARGE_OPTIONS_WINDOW(int option);
	const char *ClassName() const override { return "RECHARGE_OPTIONS_WINDOW"; }
};

// "Select Model": which engines a translation (translate form 1) or a run (0) covers.
class SELECT_MODEL_WINDOW : public BASE_DIALOG
{
public:
	SELECT_MODEL_WINDOW(int translate_form, int engine_set, int transient);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "SELECT_MODEL_WINDOW"; }
	// The bit set of the boxes ticked: 1 MODFLOW, 2 MODPATH, 4 Zone Budget, 8 MT3D.
	int Get_Selection() const;
	UIW_BUTTON *Box(int i) const { return boxes[i]; }

	// Closes the window without a choice, as "&Cancel" does.
	enum { CLOSE_SELECTION = 30256 };

private:
	UIW_BUTTON *boxes[4] = {};
};

// "Model Select Error": nothing ticked.
class MODEL_SELECT_ERROR_WINDOW : public BASE_DIALOG
{
public:
	MODEL_SELECT_ERROR_WINDOW();
	const char *ClassName() const override { return "MODEL_SELECT_ERROR_WINDOW"; }
};

// "Translate MT3D Error": a starting-concentration file that cannot be opened. Puts 29471
// with 1 (OK: the specified concentrations) or 0 (Cancel) in the event's raw code.
class INITIAL_CONC_IMPORT_ERROR_WINDOW : public BASE_DIALOG
{
public:
	explicit INITIAL_CONC_IMPORT_ERROR_WINDOW(const char *file_name);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "INITIAL_CONC_IMPORT_ERROR_WINDOW"; }
};

// "Error": the constant-head cells whose head lies at or below their bottom, in the
// engines' numbering; closing it goes back to the main menu.
class CH_BELOW_BOTTOM_WINDOW : public BASE_DIALOG
{
public:
	CH_BELOW_BOTTOM_WINDOW(const std::vector<CELL *> &cells, MODEL_DOMAIN *model);
	~CH_BELOW_BOTTOM_WINDOW() override;
	const char *ClassName() const override { return "CH_BELOW_BOTTOM_WINDOW"; }
	// " %-9d%-9d%d": column, row and layer of each cell.
	static std::string Cell_Line(const CELL *cell, const MODEL_DOMAIN *model);
};

// The parameter windows of the solvers: each field stands for one value of the record;
// "&OK" stores them all.
class SOLVER_PARAMETERS_WINDOW : public BASE_DIALOG
{
public:
	const char *ClassName() const override { return "SOLVER_PARAMETERS_WINDOW"; }

protected:
	SOLVER_PARAMETERS_WINDOW(const char *title, int rows);
	void Add_Integer(const char *prompt, int *value, const char *range = nullptr);
	void Add_Real(const char *prompt, double *value, const char *range = nullptr);
	// An option group of codes for an int of the record.
	void Add_Options(const char *title, int *value, std::vector<std::pair<const char *, int>> options);
	void Add_Buttons();
	void Store() override;

	struct INTEGER_ROW
	{
		INTEGER_FIELD *field;
		int *value;
	};
	struct REAL_ROW
	{
		REAL_FIELD *field;
		double *value;
	};
	struct OPTIONS_ROW
	{
		OPTION_GROUP *group;
		int *value;
		std::vector<int> codes;
	};
	std::vector<INTEGER_ROW> integers;
	std::vector<REAL_ROW> reals;
	std::vector<OPTIONS_ROW> options;
	int row = 0;
};

class PCG2_PARAMETERS_WINDOW : public SOLVER_PARAMETERS_WINDOW
{
public:
	const char *ClassName() const override { return "PCG2_PARAMETERS_WINDOW"; }
	explicit PCG2_PARAMETERS_WINDOW(PCG2_SETTINGS *settings);
};

class SIP_PARAMETERS_WINDOW : public SOLVER_PARAMETERS_WINDOW
{
public:
	explicit SIP_PARAMETERS_WINDOW(SIP_SETTINGS *settings);
	const char *ClassName() const override { return "SIP_PARAMETERS_WINDOW"; }

protected:
	void Store() override;

private:
	SIP_SETTINGS *settings;
	UIW_BUTTON *user_seed = nullptr;
};

class SOR_PARAMETERS_WINDOW : public SOLVER_PARAMETERS_WINDOW
{
public:
	const char *ClassName() const override { return "SOR_PARAMETERS_WINDOW"; }
	explicit SOR_PARAMETERS_WINDOW(SOR_SETTINGS *settings);
};

class KTR_PARAMETERS_WINDOW : public SOLVER_PARAMETERS_WINDOW
{
public:
	const char *ClassName() const override { return "KTR_PARAMETERS_WINDOW"; }
	explicit KTR_PARAMETERS_WINDOW(KTR_SETTINGS *settings);
};

// "Model Start Time": the starting date that the Brelcon variant of MODFLOW reads. "&OK"
// writes its two files and puts 12090 (go on with the run); a file that cannot be written
// is said in a Warning window and the window stays.
class MODEL_START_TIME_WINDOW : public BASE_DIALOG
{
public:
	enum { START_DATE_CONFIRMED = 12090 };
	explicit MODEL_START_TIME_WINDOW(const char *project_path);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MODEL_START_TIME_WINDOW"; }
	HELP_STRING *Date_Field() const { return date; }

	// "YYYY-MM-DD" of a real calendar day: 1 with its parts.
	static int Parse_Date(const std::string &text, int &year, int &month, int &day);
	// "brelcon.ini" in the project's folder (its base name) and "strtdate.dat" in `folder`
	// ("year,month,day,0,0"): "" when both were written, else what went wrong.
	static std::string Write(const std::string &project_path, int year, int month, int day, const std::string &folder);

private:
	std::string project_path;
	HELP_STRING *date = nullptr;
};
