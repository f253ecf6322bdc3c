/*
 * Builds the run module's dialogs from a few shared pieces and turns what the user does in them
 * into events or stored values. Choice windows remember the code of the option last chosen and
 * leave the OK button to the base dialog, which puts that code. Solver windows pair each field
 * with a pointer into a settings record while they are built, and Store copies the fields back
 * through those pairs. The windows with an Event of their own post their close first and their
 * answer after it. The start date window also writes two small files, and closes on OK only when
 * both were written.
 */
#include "translate/runwin.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_text.h"
#include "translate/slvset.h"
#include "widgets/bcontrol.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

// An empty folder gives the bare name, which stays relative to the current directory; adding a
// slash to it would point at the root instead. "/run" and "/run/" both give "/run/strtdate.dat".
std::string Join_Folder(const std::string &folder, const char *name)
{
	return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A button with these flags puts its event when pressed and does not stay down as a toggle would.
const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOAF_FLAGS DIALOG_FLAGS = WOAF_NO_SIZE | WOAF_DIALOG_OBJECT;

void Frame(UIW_WINDOW *window, const char *title)
{
	*window + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title);
}

// The code is stored as the button's value and is the event it sends, so a window reacts to its
// buttons by event type and keeps no pointers to them.
HELP_BUTTON *Button(int column, int row, int width, const char *text, EVENT_TYPE code, int default_button = 0)
{
	return new HELP_BUTTON(column, row, width, text, SENDS | (default_button ? BTF_DEFAULT_BUTTON : 0),
	                       WOF_JUSTIFY_CENTER, nullptr, code);
}

} // namespace

// ---------------------------------------------------------------- one choice

CHOICE_DIALOG::CHOICE_DIALOG(const char *title, const char *group_title, int width, std::vector<CHOICE> choices_,
                             EVENT_TYPE current, int with_cancel, int last_by_default, UI_HELP_CONTEXT help)
	: BASE_DIALOG(5, 5, width, static_cast<int>(choices_.size()) + 6, WOF_BORDER, DIALOG_FLAGS, help),
	  choices(choices_)
{
	Frame(this, title);
	// The group takes one line per choice plus two, and the window six more than the choices. With
	// two choices the group is 4 lines high, the buttons stand at row 5 and the window is 8 high.
	OPTION_GROUP *group =
		new OPTION_GROUP(1, 0, width - 4, static_cast<int>(choices.size()) + 2, group_title, WNF_AUTO_SELECT);
	// Settled before the loop, because the fallback to the last choice may apply only when no
	// choice at all carries the current code.
	bool known = std::any_of(choices.begin(), choices.end(), [&](const CHOICE &c) { return c.code == current; });
	for (size_t i = 0; i < choices.size(); ++i)
	{
		// Each option sends its own code when chosen; Event matches that code against the choices
		// to record it.
		HELP_BUTTON *option = new HELP_BUTTON(1, static_cast<int>(i) + 1, width - 7, choices[i].text,
		                                      BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
		                                      choices[i].code);
		if (choices[i].code == current || (!known && last_by_default && i + 1 == choices.size()))
		{
			// Marking and recording go together, so OK pressed without touching an option still
			// puts the marked code. A run type that is neither 12097 nor 12098 marks and records
			// Steady State, the last one. Without the fallback nothing is marked and recorded
			// stays 0, which OK_Then takes as nothing to put.
			option->woStatus |= WOS_SELECTED;
			recorded = choices[i].code;
		}
		group->Add(option);
		// Kept in the order of the choices: Grey_Choice relies on options[i] being the button of
		// choices[i].
		options.push_back(option);
	}
	Add(group);
	int row = static_cast<int>(choices.size()) + 3;
	// Two buttons of 10 with a gap of 2 take 22 columns, centred: at width 30 they start at
	// columns 4 and 16.
	if (with_cancel == OK_CANCEL)
		*this + Button((width - 22) / 2, row, 10, "&OK", OK_EVENT, 1) +
			Button((width - 22) / 2 + 12, row, 10, "&Cancel", S_CLOSE);
	else if (with_cancel)
		*this + Button(2, row, 10, "&OK", OK_EVENT, 1) + Button(14, row, 10, "&Cancel", S_CLOSE) +
			Button(26, row, 10, "&Help", L_HELP);
	else
		*this + Button((width - 10) / 2, row, 10, "&OK", OK_EVENT, 1);
	if (windowManager)
		windowManager->Center(this);
}

// An option's code is recorded and goes no further, so choosing has no effect outside the window
// until OK. Other events, OK among them, go to the base dialog. The codes of the choices must
// therefore differ from the events the base dialog has to see.
EVENT_TYPE CHOICE_DIALOG::Event(const UI_EVENT &event)
{
	for (const CHOICE &choice : choices)
		if (event.type == choice.code)
		{
			recorded = choice.code;
			return event.type;
		}
	return BASE_DIALOG::Event(event);
}

RUN_TYPE_DIALOG::RUN_TYPE_DIALOG(int run_type)
	: CHOICE_DIALOG("Select Run Type", "Run Type", 30, {{"Transient", 12097}, {"Steady State", 12098}}, run_type,
	                OK_CANCEL, 1)
{
}

// The OK path runs Store, which sets answered, so a window taken down with answered still 0 went
// without a choice. The event is passed on in either case, as the base class needs it too.
EVENT_TYPE RUN_TYPE_DIALOG::Event(const UI_EVENT &event)
{
	// A translation waiting for the answer must hear that none came, however the window went.
	if (event.type == S_DEINITIALIZE && !answered)
	{
		// Set before posting, so that a second S_DEINITIALIZE cannot report the missing answer
		// twice.
		answered = 1;
		Post_Event(RUN_TYPE_UNANSWERED);
	}
	return CHOICE_DIALOG::Event(event);
}

// Only the button changes. The recorded code is left alone, so a greyed option that was the
// current one remains marked and OK still puts its code. A code that matches no choice does
// nothing.
void CHOICE_DIALOG::Grey_Choice(EVENT_TYPE code, const std::string &text)
{
	for (size_t i = 0; i < choices.size(); ++i)
		if (choices[i].code == code)
		{
			options[i]->woFlags |= WOF_NON_SELECTABLE;
			options[i]->DataSet(text.c_str());
		}
}

namespace {

const char *const LACKING = " (not in %s)";

} // namespace

// The width makes room for the longest label with its note: 10 characters of "KTR Solver", 12 of
// the note's pattern, the build name and 8 to spare. It grows beyond 40 once the build name is
// longer than 10 characters; a name of 20 gives 50.
SOLVER_SELECTION_WINDOW::SOLVER_SELECTION_WINDOW(int solver, int modflow_version, const std::string &build)
	: CHOICE_DIALOG("Solver selection", "Solver",
	                std::max(40, static_cast<int>(std::strlen("KTR Solver") + std::strlen(LACKING) + build.size()) + 8),
	                {{"PCG2", 12101}, {"SIP", 12102}, {"SOR", 12103}, {"KTR Solver", 12108}}, solver, 1, 0)
{
	for (const CHOICE &choice : std::vector<CHOICE>(choices))
		if (!Solver_Read_By(choice.code, modflow_version))
			Grey_Choice(choice.code, choice.text + Gv_Format(LACKING, build.empty() ? "this MODFLOW" : build.c_str()));
}

// The base constructor gives Cancel the value S_CLOSE, so the button is looked up by that value
// among the window's objects and changed afterwards. The test for ID_BUTTON keeps other kinds of
// object out of it.
RECHARGE_OPTIONS_WINDOW::RECHARGE_OPTIONS_WINDOW(int option)
	: CHOICE_DIALOG("Recharge options", "Recharge option", 74,
	                {{"Recharge is only applied to the top grid layer", 12120},
	                 {"Recharge is applied to the highest active cell in each vertical column", 12121}},
	                option, 1, 0)
{
	// Its Cancel puts CANCEL_EVENT, which only closes it.
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (object->value == S_CLOSE && object->windowID[0] == ID_BUTTON)
			object->value = CANCEL_EVENT;
}

// ---------------------------------------------------------------- the engines of a run

SELECT_MODEL_WINDOW::SELECT_MODEL_WINDOW(int translate_form, int engine_set, int)
	: BASE_DIALOG(5, 5, 36, 9, WOF_BORDER, DIALOG_FLAGS)
{
	Frame(this, "Select Model");
	static const char *const engines[4] = {"MODFLOW", "MODPATH", "Zone Budget", "MT3D"};
	// The order of the names fixes the bits: box i stands for 1 << i, the same values as
	// RUN_MODFLOW_BIT to RUN_MT3D_BIT. An engine set of 9 ticks MODFLOW and MT3D. Reordering the
	// names means changing those bits too.
	for (int i = 0; i < 4; ++i)
	{
		std::string text = std::string(translate_form ? "Translate " : "Run ") + engines[i];
		boxes[i] = new HELP_BUTTON(3, i + 1, 28, text.c_str(), BTF_CHECK_BOX, WOF_NO_FLAGS, nullptr, 0);
		if (engine_set & (1 << i))
			boxes[i]->woStatus |= WOS_SELECTED;
		Add(boxes[i]);
	}
	*this + Button(2, 6, 10, "&OK", OK_EVENT, 1) + Button(13, 6, 10, "&Cancel", CANCEL_EVENT) +
		Button(24, 6, 10, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

// Reads the boxes as they stand now, with the same bit order as the constructor; MODFLOW and Zone
// Budget ticked give 1 + 4 = 5.
int SELECT_MODEL_WINDOW::Get_Selection() const
{
	int bits = 0;
	for (int i = 0; i < 4; ++i)
		if (boxes[i]->woStatus & WOS_SELECTED)
			bits |= 1 << i;
	return bits;
}

EVENT_TYPE SELECT_MODEL_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
	{
		int bits = Get_Selection();
		// An empty set is never reported: the error window is added on top and this one stays open
		// with its boxes, so the user can tick one and press OK again.
		if (!bits)
		{
			if (windowManager)
				windowManager->Add(new MODEL_SELECT_ERROR_WINDOW);
			return event.type;
		}
		Post_Close();
		// The set travels in an int of its own rather than a pointer into this window, which is
		// already closing when the event is read.
		Post_Event(MODEL_SELECTED, new int(bits));
		return event.type;
	}
	case CLOSE_SELECTION:
		Post_Close();
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

MODEL_SELECT_ERROR_WINDOW::MODEL_SELECT_ERROR_WINDOW() : BASE_DIALOG(5, 5, 38, 4, WOF_BORDER, DIALOG_FLAGS)
{
	Frame(this, "Model Select Error");
	*this + new UIW_PROMPT(2, 0, "Please select a model to continue") + Button(13, 1, 10, "&OK", S_CLOSE, 1);
	if (windowManager)
		windowManager->Center(this);
}

// ---------------------------------------------------------------- stopping a translation

INITIAL_CONC_IMPORT_ERROR_WINDOW::INITIAL_CONC_IMPORT_ERROR_WINDOW(const char *file_name)
	: BASE_DIALOG(5, 5, 42, 9, WOF_BORDER, DIALOG_FLAGS, 17823)
{
	Frame(this, "Translate MT3D Error");
	*this + new UIW_PROMPT(2, 0, "The initial concentration import file") +
		new HELP_STRING(2, 1, 38, file_name ? file_name : "", -1, STF_NO_FLAGS, NO_HELP_CONTEXT, nullptr,
	                    WOF_BORDER | WOF_VIEW_ONLY) +
		new UIW_PROMPT(2, 2, "could not be opened.") + new UIW_PROMPT(2, 3, "Press OK to use specified concentrations,") +
		new UIW_PROMPT(2, 4, "or CANCEL to abort translation.") + Button(8, 6, 10, "&OK", OK_EVENT, 1) +
		Button(22, 6, 10, "&Cancel", CANCEL_EVENT);
}

// Both buttons close the window and differ only in the raw code, so the waiting translation gets
// one event type to listen for. The base dialog does not see either button's event.
EVENT_TYPE INITIAL_CONC_IMPORT_ERROR_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == OK_EVENT || event.type == CANCEL_EVENT)
	{
		Post_Close();
		if (eventManager)
			eventManager->Put(UI_EVENT(CONC_IMPORT_ANSWER, event.type == OK_EVENT ? 1 : 0));
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}

// Columns are counted from 0 and only move up by one, while rows and layers are also turned round.
// In a grid of 10 rows and 3 layers, column 4, row 0, layer 2 is listed as 5, 10, 1. The widths of
// 9 line up with the heading in the window.
std::string CH_BELOW_BOTTOM_WINDOW::Cell_Line(const CELL *cell, const MODEL_DOMAIN *model)
{
	return Gv_Format(" %-9d%-9d%d", cell->Column() + 1, model->Rows() - cell->Row(), model->Layers() - cell->Layer());
}

CH_BELOW_BOTTOM_WINDOW::CH_BELOW_BOTTOM_WINDOW(const std::vector<CELL *> &cells, MODEL_DOMAIN *model)
	: BASE_DIALOG(5, 5, 40, 13, WOF_BORDER, DIALOG_FLAGS)
{
	Frame(this, "Error");
	std::string lines;
	for (const CELL *cell : cells)
		lines += Cell_Line(cell, model) + "\n";
	*this + new UIW_PROMPT(2, 0, "The following cells have constant") +
		new UIW_PROMPT(2, 1, "head values below the cell bottom:") + new UIW_PROMPT(2, 2, "Column    Row      Layer") +
		new UIW_TEXT(2, 3, 34, 6, lines.c_str(), -1, WNF_NO_FLAGS, WOF_BORDER | WOF_VIEW_ONLY) +
		Button(8, 10, 10, "&Close", S_CLOSE, 1) + Button(22, 10, 10, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

// Posted from the destructor, so it happens whichever way the window was closed.
CH_BELOW_BOTTOM_WINDOW::~CH_BELOW_BOTTOM_WINDOW()
{
	// Back to the main menu.
	Post_Event(10115);
}

// ---------------------------------------------------------------- solver parameters

SOLVER_PARAMETERS_WINDOW::SOLVER_PARAMETERS_WINDOW(const char *title, int rows)
	: BASE_DIALOG(5, 5, 58, rows + 4, WOF_BORDER, DIALOG_FLAGS)
{
	Frame(this, title);
}

// Adds one line at the current row and remembers field and target for Store. The target is a plain
// pointer into the caller's record, which must outlive the window.
void SOLVER_PARAMETERS_WINDOW::Add_Integer(const char *prompt, int *value, const char *range)
{
	INTEGER_FIELD *field = new INTEGER_FIELD(42, row, 12, value, range);
	*this + new UIW_PROMPT(2, row, prompt) + field;
	integers.push_back(INTEGER_ROW{field, value});
	++row;
}

void SOLVER_PARAMETERS_WINDOW::Add_Real(const char *prompt, double *value, const char *range)
{
	REAL_FIELD *field = new REAL_FIELD(42, row, 12, value, range);
	*this + new UIW_PROMPT(2, row, prompt) + field;
	reals.push_back(REAL_ROW{field, value});
	++row;
}

// Unlike the options of a choice dialog, these send no event: the group itself is asked for its
// selection in Store, and codes turns that position into the record's value. A value that matches
// no code leaves every option unmarked.
void SOLVER_PARAMETERS_WINDOW::Add_Options(const char *title, int *value,
                                           std::vector<std::pair<const char *, int>> choices)
{
	OPTION_GROUP *group = new OPTION_GROUP(2, row, 52, static_cast<int>(choices.size()) + 2, title, WNF_AUTO_SELECT);
	OPTIONS_ROW entry{group, value, {}};
	for (size_t i = 0; i < choices.size(); ++i)
	{
		HELP_BUTTON *option = new HELP_BUTTON(1, static_cast<int>(i) + 1, 40, choices[i].first, BTF_RADIO_BUTTON,
		                                      WOF_NO_FLAGS, nullptr, 0);
		// The codes are the values of the record.
		if (choices[i].second == *value)
			option->woStatus |= WOS_SELECTED;
		entry.codes.push_back(choices[i].second);
		group->Add(option);
	}
	Add(group);
	options.push_back(entry);
	// The group takes its options and two lines more, so what is added next starts below its
	// frame. The rows given to the constructor must cover this: the KTR window has six fields and
	// a group of 4, its buttons land on row 11, and it asks for 11.
	row += static_cast<int>(choices.size()) + 2;
}

void SOLVER_PARAMETERS_WINDOW::Add_Buttons()
{
	*this + Button(8, row + 1, 10, "&OK", OK_EVENT, 1) + Button(22, row + 1, 10, "&Cancel", S_CLOSE) +
		Button(36, row + 1, 10, "&Help", L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

void SOLVER_PARAMETERS_WINDOW::Store()
{
	for (INTEGER_ROW &entry : integers)
		*entry.value = entry.field->Get_Value();
	for (REAL_ROW &entry : reals)
		*entry.value = entry.field->Get_Value();
	// A stored value that is none of the options selects none and stays.
	for (OPTIONS_ROW &entry : options)
	{
		// The selection counts from 1, with 0 for none. Taking 1 from 0 as an unsigned number
		// wraps to the largest value, which fails the range test below, so one comparison covers
		// both cases. Option 2 of the preconditioning methods gives index 1 and code 2.
		size_t chosen = static_cast<size_t>(entry.group->Get_Selection()) - 1;
		if (chosen < entry.codes.size())
			*entry.value = entry.codes[chosen];
	}
}

PCG2_PARAMETERS_WINDOW::PCG2_PARAMETERS_WINDOW(PCG2_SETTINGS *settings)
	: SOLVER_PARAMETERS_WINDOW("PCG2 solver parameters", 10)
{
	Add_Integer("Maximum number of outer iterations", &settings->MXITER);
	Add_Integer("Maximum number of inner iterations", &settings->ITER1);
	Add_Options("Preconditioning method", &settings->NPCOND, {{"Modified Incomplete Cholesky", 1}, {"Polynomial", 2}});
	Add_Real("Head change criterion for convergence", &settings->HCLOSE);
	Add_Real("Residual criterion for convergence", &settings->RCLOSE);
	Add_Integer("Printout interval", &settings->IPRPCG);
	Add_Buttons();
}

SIP_PARAMETERS_WINDOW::SIP_PARAMETERS_WINDOW(SIP_SETTINGS *settings_)
	: SOLVER_PARAMETERS_WINDOW("SIP solver parameters", 9), settings(settings_)
{
	Add_Integer("Maximum number of iterations", &settings->MXITER);
	Add_Integer("Number of iteration parameters", &settings->NPARM);
	Add_Real("Acceleration factor", &settings->ACCL);
	Add_Real("Head change criterion for convergence", &settings->HCLOSE);
	Add_Integer("Printout interval", &settings->IPRSIP);
	// The check box has no Add function of its own, so it takes its line and moves row on here;
	// the seed field then falls on the line below.
	user_seed = new HELP_BUTTON(2, row++, 30, "User defined seed", BTF_CHECK_BOX, WOF_NO_FLAGS, nullptr, 0);
	// IPCALC is 0 when the user gives the seed, so the box shows the reverse of the flag.
	if (settings->IPCALC == 0)
		user_seed->woStatus |= WOS_SELECTED;
	Add(user_seed);
	Add_Real("User seed value", &settings->WSEED);
	Add_Buttons();
}

// The base class stores the listed fields, and the check box, which is in none of its lists, is
// added here. The seed is stored even when the box is not ticked. An IPCALC other than 0 comes
// back as 1 if the box is left clear.
void SIP_PARAMETERS_WINDOW::Store()
{
	SOLVER_PARAMETERS_WINDOW::Store();
	settings->IPCALC = (user_seed->woStatus & WOS_SELECTED) ? 0 : 1;
}

SOR_PARAMETERS_WINDOW::SOR_PARAMETERS_WINDOW(SOR_SETTINGS *settings)
	: SOLVER_PARAMETERS_WINDOW("SOR solver parameters", 5)
{
	Add_Integer("Maximum number of iterations", &settings->MXITER);
	Add_Real("Acceleration factor", &settings->ACCL);
	Add_Real("Head change criterion for convergence", &settings->HCLOSE);
	Add_Integer("Printout interval", &settings->IPRSOR);
	Add_Buttons();
}

KTR_PARAMETERS_WINDOW::KTR_PARAMETERS_WINDOW(KTR_SETTINGS *settings)
	: SOLVER_PARAMETERS_WINDOW("KTR Solver Parameters", 11)
{
	// The ranges are handed to the fields as text, lower and upper bound; 2147483647 is the
	// largest value a 32-bit int holds.
	Add_Integer("Maximum number of outer iterations", &settings->outer_iterations, "1..2147483647");
	Add_Integer("Maximum number of inner iterations", &settings->inner_iterations, "1..2147483647");
	Add_Real("Head change criterion for convergence", &settings->head_criterion, "0..1e300");
	Add_Real("Residual criterion for convergence", &settings->residual_criterion, "0..1e300");
	Add_Real("Damping factor for outer iteration", &settings->damping, "0..1");
	Add_Real("Relative residual criterion", &settings->relative_residual, "0..1");
	Add_Options("Factorization level", &settings->factorization_level, {{"0", 0}, {"1", 1}});
	Add_Buttons();
}

// ---------------------------------------------------------------- Brelcon's start date

MODEL_START_TIME_WINDOW::MODEL_START_TIME_WINDOW(const char *project_path_)
	: BASE_DIALOG(38, 13, 43, 6, WOF_BORDER, DIALOG_FLAGS), project_path(project_path_ ? project_path_ : "")
{
	Frame(this, "Model Start Time");
	std::time_t now = std::time(nullptr);
	// localtime_r fills a struct of our own, where tm_year counts from 1900 and tm_mon from 0,
	// hence the additions below. The text has the form Parse_Date reads, so today's date can be
	// accepted as it stands.
	std::tm today{};
	localtime_r(&now, &today);
	std::string text = Gv_Format("%04d-%02d-%02d", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
	date = new HELP_STRING(28, 0, 12, text.c_str(), 10);
	*this + new UIW_PROMPT(2, 0, "Enter Model Starting Date:") + date + Button(8, 2, 10, "&OK", OK_EVENT, 1) +
		Button(22, 2, 10, "&Help", L_HELP);
}

// The parts are written as they are read, so after an answer of 0 they may hold values that must
// not be used. Leading zeros are not required: "2024-2-9" is taken.
int MODEL_START_TIME_WINDOW::Parse_Date(const std::string &text, int &year, int &month, int &day)
{
	char end = 0;
	// The final %c catches anything after the day: "2024-02-29x" converts four items and is
	// refused, as is a trailing blank. Exactly three means the text ended with the day.
	if (std::sscanf(text.c_str(), "%d-%d-%d%c", &year, &month, &day, &end) != 3)
		return 0;
	if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
		return 0;
	// The month has been checked by now, so it can index the table. Only February gets the leap
	// day: 29 is accepted in 2000 and 2024 but not in 1900.
	static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
	return day <= lengths[month - 1] + (month == 2 ? leap : 0);
}

std::string MODEL_START_TIME_WINDOW::Write(const std::string &project_path, int year, int month, int day,
                                           const std::string &folder)
{
	// The folder is cut off before the dot is looked for, so a dot in a folder name is not taken
	// for the extension. "/work.a/site.v2.prj" gives the name "site.v2"; "/work.a/site" and ".prj"
	// are refused, and nothing is written.
	size_t slash = project_path.find_last_of('/');
	std::string name = project_path.substr(slash == std::string::npos ? 0 : slash + 1);
	size_t dot = name.find_last_of('.');
	if (name.empty() || dot == std::string::npos || dot == 0)
		return Gv_Format("The project name %s has no extension", project_path.c_str());
	// A path without a slash means the current folder. For a file directly under the root the
	// folder is empty, and the slash added below makes it "/brelcon.ini".
	std::string project_folder = slash == std::string::npos ? std::string(".") : project_path.substr(0, slash);
	std::string ini = project_folder + "/brelcon.ini";
	// Each replaced whole; "" or the file's reason.
	auto write = [](const std::string &path, const std::string &line) -> std::string {
		SAFE_FILE out(path);
		if (out.File())
			std::fputs(line.c_str(), out.File());
		return out.Commit() ? std::string() : Gv_With_Reason(Gv_Format("File %s cannot be written", path.c_str()), out.Refusal());
	};
	// The second file is tried only after the first was written. If the second fails, the new
	// brelcon.ini stays, and a later OK writes both again.
	std::string failed = write(ini, name.substr(0, dot) + "\n");
	if (!failed.empty())
		return failed;
	std::string dates = Join_Folder(folder, "strtdate.dat");
	// The numbers go out without padding: 29 February 2024 becomes "2024,2,29,0,0".
	failed = write(dates, Gv_Format("%i,%i,%i,%i,%i\n", year, month, day, 0, 0));
	if (!failed.empty())
		return failed;
	return std::string();
}

// OK is handled here in full and does not reach the base dialog, because the window may close only
// after the date was read and both files were written.
EVENT_TYPE MODEL_START_TIME_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type != OK_EVENT)
		return BASE_DIALOG::Event(event);
	int year = 0, month = 0, day = 0;
	std::string fault;
	if (!Parse_Date(date->DataGet(), year, month, day))
		fault = "Enter the date as year-month-day";
	else
	{
		std::printf("writing brelcon data\n");
		std::error_code ignored;
		// The date file goes to the directory the program runs in. If that cannot be found out,
		// current_path gives an empty path, and Join_Folder then leaves the name relative.
		fault = Write(project_path, year, month, day, std::filesystem::current_path(ignored).string());
	}
	if (!fault.empty())
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, fault.c_str()));
		return event.type;
	}
	Post_Close();
	Post_Event(START_DATE_CONFIRMED);
	return event.type;
}
