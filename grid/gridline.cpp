/*
 * Reads and writes text files of grid line coordinates and provides the floating windows for
 * editing grid lines and fixing them for the smoothing. The windows change no grid lines by their
 * tool buttons: they turn a button into an event code for their direction and pass it straight to
 * the grid module, which does the work. Import and export are handled here, each starting with a
 * file dialog whose reply counts only while its pending flag is set. Import then goes through one
 * more posted event before it reads the file and adds the lines through the module. Closing is
 * posted too, with a notice to the module's owner window.
 */
#include "grid/gridline.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/valrange.h"
#include "widgets/bcontrol.h"
#include "grid/bcrestor.h"
#include "grid/editor.h"
#include "kit/ui_msg.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_text.h"
#include "widgets/events.h"
#include "widgets/filechoo.h"
#include "widgets/filesel.h"
#include "core/gvexcept.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

const char *const GRID_LINES_HELP_TEXT =
	"\"Add\" - a left mouse button click adds a grid line under the cursor\r\n"
	"    \t position, a right mouse button click opens an auxiliary dialog\r\n"
	"    \t window to specify a new line or line group position explicitly.\r\n"
	"\"Delete\" - a left mouse click deletes a line under the cursor position\r\n"
	"\"Move\" - moves a line from the first left mouse button click position\r\n"
	"\t\t\t\tto the second one\r\n"
	"\"Refine / Coarsen by N\" - changes by N the quantity of rows / columns\r\n"
	"\t\t\t\t\t\t\t\t\t\t\t\t\ton an interval between two left mouse button\r\n"
	"\t\t\t\t\t\t\t\t\t\t\t\t\tclicks\r\n"
	"\"Export\" - writes a column of corresponding grid lines' coordinates\r\n"
	"\t\t\t\t\t\t  to a file\r\n"
	"\"Import\" - reads grid lines' coordinates from a file, one number from\r\n"
	"\t\t\t\t\t\t\tline\r\n";

const char *const FIXED_LINES_HELP_TEXT =
	"\"Fix single\" - a left mouse button click marks a grid line as a fixed one;\r\n"
	"    \t\t\t\t\tsuch lines can not be moved from the original position !\r\n"
	"\"Release single\" - a left mouse click returns the regular status to a fixed\r\n"
	"\t\t\t\t\t\t\t\t\tline under the cursor\tposition \r\n"
	"\"Fix interval\" - a left mouse button click fixes a line quantity in an\r\n"
	"\t\t\t\t\t\t\t\tinterval between two fixed lines; this quantity can not\r\n"
	"\t\t\t\t\t\t\t\tbe changed during the smoothing procedure!\r\n"
	"\"Release interval\" - cancels the \"Fix interval\" status; lines will be moved\r\n"
	"\t\t\t\t\t\t\t\t\t  in & from the interval to provide optimal grid spacing\r\n";

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;

HELP_BUTTON *Button(int left, int top, int width, const char *text, EVENT_TYPE value)
{
	return new HELP_BUTTON(left, top, width, text, SENDS, WOF_JUSTIFY_CENTER, nullptr, value);
}

// The help window is handed to the window manager; without a manager none is created.
void Show_Help(const char *text)
{
	if (UI_WINDOW_OBJECT::windowManager)
		UI_WINDOW_OBJECT::windowManager->Add(new GRID_HELP_WINDOW(text));
}

} // namespace

GRID_HELP_WINDOW::GRID_HELP_WINDOW(const char *text, int height)
	: BASE_DIALOG(20, 3, 66, height, WOF_NO_FLAGS, WOAF_NO_FLAGS)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Help") +
		new UIW_TEXT(0, 0, 64, height - 2, text, -1, WNF_NO_FLAGS, WOF_VIEW_ONLY | WOF_NON_FIELD_REGION);
}

// ---------------------------------------------------------------- coordinate files

int Write_Grid_Line_Values(const char *path, const std::vector<double> &values)
{
	SAFE_FILE out(path ? path : "");
	// Returns 0 when the file cannot be opened or a line cannot be written. In both cases Commit
	// is not reached, and otherwise its result decides.
	if (!out.File())
		return 0;
	for (double value : values)
		if (Gv_Fprintf(out.File(), "%s\n", Gv_Exact_Text(value).c_str()) < 0)
			return 0;
	return out.Commit();
}

// All or nothing: one bad line discards the values read before it. An empty result also comes from
// a null or blank file, so a caller must look at error to tell a refusal from a file without
// coordinates.
std::vector<double> Read_Grid_Line_Values(FILE *file, const std::string &name, std::string &error,
                                          const VALUE_RANGE *range)
{
	std::vector<double> values;
	error.clear();
	std::string line;
	long number = 0;
	while (file && Gv_Read_Line(file, line))
	{
		++number;
		std::vector<std::string> words = Line_Words(line);
		if (words.empty())
			continue;
		// The first word is the coordinate, all of it; the rest of the line is a remark.
		double value = 0.0;
		if (!Whole_Real(words.front(), value))
		{
			error = Gv_Format("Line %ld of %s: \"%.40s\" is not a number. No line was inserted.", number, name.c_str(),
			                  words.front().c_str());
			return std::vector<double>();
		}
		// Without a range any number is accepted.
		if (range && !range->Holds(value))
		{
			error = Gv_Format("Line %ld of %s: %s. No line was inserted.", number, name.c_str(),
			                  range->Refusal(words.front().substr(0, 40)).c_str());
			return std::vector<double>();
		}
		values.push_back(value);
	}
	return values;
}

// ---------------------------------------------------------------- line window

GRID_LINES_WINDOW::GRID_LINES_WINDOW(GRID_EDITOR *module_, const char *title_, int direction_)
	: MODULE_POPUP_WINDOW(2, 2, 28, 13, WOF_NO_FLAGS, module_), grid_module(module_), title(title_ ? title_ : ""),
	  direction(direction_ == 1 ? 1 : 2)
{
	woAdvancedFlags |= WOAF_NO_SIZE;
	int factor = 2;
	refine_field = new INTEGER_FIELD(15, 3, 5, &factor);
	coarsen_field = new INTEGER_FIELD(15, 4, 5, &factor);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title.c_str()) +
		Button(1, 0, 13, "&Add", LINES_ADD) + Button(1, 1, 13, "&Delete", LINES_DELETE) +
		Button(1, 2, 13, "&Move", LINES_MOVE) + Button(1, 3, 13, "&Refine by", LINES_REFINE) + refine_field +
		Button(1, 4, 13, "Coar&sen by", LINES_COARSEN) + coarsen_field;
	// Coordinate files hold the lines of the plan view only.
	MODEL_DOMAIN *domain = grid_module ? grid_module->Domain() : nullptr;
	// Both buttons are also offered when there is no model; the import and export themselves then
	// return without doing anything.
	if (!domain || domain->View_Mode() == By_Layer)
		*this + Button(1, 6, 24, "&Import from file", LINES_IMPORT) + Button(1, 7, 24, "&Export to file", LINES_EXPORT);
	*this + Button(1, 9, 11, "&Close", LINES_CLOSE) + Button(14, 9, 11, "&Help", LINES_HELP);
}

GRID_LINES_WINDOW::~GRID_LINES_WINDOW()
{
	// The dialogs belong to this window and are kept between uses. One that is still shown is
	// taken out of the window manager before it is deleted, or the manager would keep a dangling
	// pointer.
	for (UIW_WINDOW *dialog : {static_cast<UIW_WINDOW *>(import_dialog), static_cast<UIW_WINDOW *>(export_dialog)})
		if (dialog && windowManager && windowManager->Is_Shown(dialog))
			windowManager->Subtract(dialog);
	delete import_dialog;
	delete export_dialog;
	// The module holds a pointer to this window and has to drop it now.
	if (grid_module)
		grid_module->Forget_Line_Window(this);
}

// The number is returned as typed, without a check, so the caller has to deal with 0, 1 or a
// negative factor.
int GRID_LINES_WINDOW::Refine_Factor() const
{
	return refine_field->Get_Value();
}

int GRID_LINES_WINDOW::Coarsen_Factor() const
{
	return coarsen_field->Get_Value();
}

EVENT_TYPE GRID_LINES_WINDOW::Event(const UI_EVENT &event)
{
	// The tool buttons, for the lines of this window's direction.
	static const struct
	{
		// The codes follow no common pattern: for the first three tools the horizontal code is the
		// lower one, for refine and coarsen the higher. With direction 2, "Move" sends 30132 and
		// "Refine by" sends 30136.
		EVENT_TYPE button, horizontal, vertical;
	} TOOLS[] = {{LINES_ADD, 10083, 10084}, {LINES_DELETE, 10085, 10086}, {LINES_MOVE, 30131, 30132},
		{LINES_REFINE, 30138, 30136}, {LINES_COARSEN, 30139, 30137}};
	for (const auto &tool : TOOLS)
		if (event.type == tool.button)
		{
			if (grid_module)
				grid_module->Event(UI_EVENT(direction == 1 ? tool.horizontal : tool.vertical));
			return event.type;
		}
	switch (event.type)
	{
	case REDRAW_VIEW:
		if (grid_module)
			grid_module->Event(UI_EVENT(S_REDISPLAY));
		return event.type;
	case LINES_CLOSE:
		if (grid_module)
		{
			// Lets the module's own button for this direction come up again, since it stands for
			// the open window.
			int button = direction == 1 ? GRID_EDITOR::HORIZONTAL_LINES_BUTTON
										: GRID_EDITOR::VERTICAL_LINES_BUTTON;
			grid_module->Button(button)->Release();
		}
		Post_Close();
		// The direction travels in its own allocation because the event is handled later, when
		// this window may be gone.
		Post_Event(LINES_CLOSE, new int(direction),
			Ask(grid_module, RET_OWNER_WINDOW));
		return event.type;
	case LINES_HELP:
		Show_Help(GRID_LINES_HELP_TEXT);
		return event.type;
	case LINES_IMPORT:
		Open_Import_Dialog();
		return event.type;
	case LINES_IMPORT_CHOSEN:
		// The flag is set when the dialog opens and cleared by the first reply, so a second or
		// stray reply goes to the base class and starts no import.
		if (!import_pending || !import_dialog)
			return MODULE_POPUP_WINDOW::Event(event);
		import_pending = 0;
		// The name is copied now, and the import runs from the queue as an event of its own, not
		// inside the handling of the dialog's reply.
		file_name = import_dialog->File_Name();
		Post_Event(LINES_IMPORT_GO, nullptr, this);
		return event.type;
	case LINES_IMPORT_GO:
		Import_Grid_Lines();
		Report_Drain_Warnings();
		return event.type;
	case LINES_EXPORT:
		Open_Export_Dialog();
		return event.type;
	case LINES_EXPORT_CHOSEN:
	{
		if (!export_pending || !export_dialog)
			return MODULE_POPUP_WINDOW::Event(event);
		export_pending = 0;
		// The previous pointer shape is kept so that it can be put back once the file is written.
		EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
		file_name = export_dialog->File_Name();
		Export_Grid_Lines();
		MOUSE_PREVIOUS_STATE(eventManager, pointer);
		return event.type;
	}
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}

void GRID_LINES_WINDOW::Open_Import_Dialog()
{
	if (!import_dialog)
		import_dialog =
			new FILE_SELECTION_DIALOG(Ask(grid_module, RET_OWNER_WINDOW));
	// A dialog that is already on the screen keeps what the user has entered and is not added
	// twice.
	if (windowManager && !windowManager->Is_Shown(import_dialog))
	{
		import_dialog->Set_Title("Import grid lines' coordinates");
		import_dialog->Name_Field()->DataSet("*.txt");
		import_dialog->Clear_Types();
		import_dialog->Add_Type("*.txt");
		import_dialog->Select_Type("*.txt");
		import_dialog->replyEvent = LINES_IMPORT_CHOSEN;
		import_dialog->Set_Cancel_Event(-7);
		import_pending = 1;
		windowManager->Add(import_dialog);
	}
	// The current grid tool ends, even when the dialog was already open.
	if (grid_module)
		grid_module->Set_Tool(GRID_NAV_MODULE::NO_TOOL);
}

void GRID_LINES_WINDOW::Open_Export_Dialog()
{
	// Created at the first use and kept for later ones; the destructor deletes it.
	if (!export_dialog)
		export_dialog =
			new FILE_CHOOSER_DIALOG(Ask(grid_module, RET_OWNER_WINDOW));
	export_dialog->replyEvent = LINES_EXPORT_CHOSEN;
	export_dialog->Name_Field()->DataSet("*.txt");
	export_dialog->Clear_Types();
	export_dialog->Add_Type("*.txt");
	export_dialog->Select_Type("*.txt");
	export_dialog->Set_Title("Export grid lines' coordinates");
	export_dialog->Set_Cancel_Event(-7);
	export_pending = 1;
	if (windowManager)
		windowManager->Add(export_dialog);
	if (grid_module)
		grid_module->Set_Tool(GRID_NAV_MODULE::NO_TOOL);
}

void GRID_LINES_WINDOW::Export_Grid_Lines()
{
	MODEL_DOMAIN *domain = grid_module ? grid_module->Domain() : nullptr;
	if (!domain)
		return;
	// There is one line more than there are rows or columns, since both outer edges count: 10 rows
	// fill 11 values. The model writes into the raw buffer, so it must have that size beforehand.
	std::vector<double> lines(static_cast<size_t>(Rows() ? domain->Rows() : domain->Columns()) + 1);
	if (Rows())
		domain->Row_Lines(lines.data());
	else
		domain->Column_Lines(lines.data());
	if (!Write_Grid_Line_Values(file_name.c_str(), lines) && windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, Gv_Format("Unable to write %s", file_name.c_str()).c_str()));
}

void GRID_LINES_WINDOW::Import_Grid_Lines()
{
	MODEL_DOMAIN *domain = grid_module ? grid_module->Domain() : nullptr;
	FILE *file = domain ? std::fopen(file_name.c_str(), "r") : nullptr;
	if (!file)
		return;
	double tolerance = domain->Snap_Tolerance();
	// With the tolerance at 0 a coordinate near an existing line is not pulled onto it. The user's
	// tolerance is put back at the end, so a new early return below this point would have to
	// restore it as well.
	domain->Set_Snap_Tolerance(0.0);
	int rows = Rows();
	std::vector<double> lines(static_cast<size_t>(rows ? domain->Rows() : domain->Columns()) + 1);
	std::vector<double> across(static_cast<size_t>(rows ? domain->Columns() : domain->Rows()) + 1);
	if (rows)
	{
		domain->Row_Lines(lines.data());
		domain->Column_Lines(across.data());
	}
	else
	{
		domain->Column_Lines(lines.data());
		domain->Row_Lines(across.data());
	}
	double first = lines.front(), last = lines.back();
	// Adding a line takes a point, not just a coordinate. The middle of the other direction
	// supplies the second one: lines across from 0 to 100 give 50.
	double middle = (across.front() + across.back()) / 2.0;
	int inserted = 0, refused = 0;
	size_t slash = file_name.rfind('/');
	std::string refused_why;
	// A coordinate is taken in the grid's extent, as the window that adds a line takes it.
	double low = 0.0, high = 0.0;
	if (rows)
		domain->Y_Range(low, high);
	else
		domain->X_Range(low, high);
	// Ordered by min and max, so the extent reads upwards even if the range comes back reversed.
	const std::string extent =
		Gv_Exact_Text(std::min(low, high)) + ".." + Gv_Exact_Text(std::max(low, high));
	const VALUE_RANGE range = {rows ? "a row line's y-coordinate" : "a column line's x-coordinate", extent.c_str(), 0};
	std::vector<double> values = Read_Grid_Line_Values(
		file, slash == std::string::npos ? file_name : file_name.substr(slash + 1), refused_why, &range);
	// After a refusal the list of values is empty, so the loop below adds nothing.
	if (!refused_why.empty() && errorSystem)
		errorSystem->Report_Error(windowManager, 0, refused_why.c_str(), "Warning");
	for (double v : values)
	{
		// The lines may run upwards or downwards, so both orders are tested. The comparison is
		// strict: a value on the first or last line is refused.
		if (!((first < v && v < last) || (last < v && v < first)))
		{
			++refused;
			continue;
		}
		if ((rows ? domain->Snap_Y(v) : domain->Snap_X(v)) == v)
		{
			++refused;
			continue;
		}
		// Set again for each value, so that every add runs at 0 whatever the one before it left
		// behind.
		domain->Set_Snap_Tolerance(0.0);
		try
		{
			if (rows)
				grid_module->Add_Horizontal_Line(middle, v);
			else
				grid_module->Add_Vertical_Line(v, middle);
			++inserted;
		}
		catch (const GV_EXCEPTION &limit)
		{
			if (errorSystem)
				errorSystem->Report_Error(windowManager, 0, limit.Message(), "Warning");
			// At the grid's limit the import stops. Lines added so far stay, and the value that
			// failed and those after it appear in neither count.
			break;
		}
	}
	// One redraw after the loop shows all the new lines together.
	grid_module->Redraw_View();
	if (refused > 0 && windowManager)
	{
		ZAF_MESSAGE_WINDOW message("Wrong lines' coordinates", "EXCLAMATION", ZAF_MSG_OK, ZAF_MSG_OK, "%d%s%d%s",
			refused,
			" lines were not inserted\r\n   because they coincide with an existing one\r\n   or are outside of the "
			"computational domain\r\n",
			inserted, " lines were inserted successfully");
		message.Control();
	}
	domain->Set_Snap_Tolerance(tolerance);
	std::fclose(file);
}

// ---------------------------------------------------------------- fixing window

FIXED_LINES_WINDOW::FIXED_LINES_WINDOW(GRID_EDITOR *module_, const char *title_)
	: MODULE_POPUP_WINDOW(2, 2, 24, 9, WOF_NO_FLAGS, module_), grid_module(module_), title(title_ ? title_ : "")
{
	woAdvancedFlags |= WOAF_NO_SIZE;
	static const struct
	{
		const char *text;
		EVENT_TYPE event;
	} TOOLS[4] = {{"Fix single", FIX_SINGLE}, {"Release single", RELEASE_SINGLE}, {"Fix interval", FIX_INTERVAL},
		{"Release interval", RELEASE_INTERVAL}};
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title.c_str());
	// The order of TOOLS must match the order of the event codes, because Event uses the distance
	// from FIX_SINGLE as the index into tools.
	for (int i = 0; i < 4; ++i)
	{
		*this + (tools[i] = Button(1, i, 20, TOOLS[i].text, TOOLS[i].event));
		tools[i]->Set_Tool_State(1); // released; pressed while negative
	}
	tools[3]->Press();
	*this + Button(1, 5, 9, "&Close", LINES_CLOSE) + Button(11, 5, 9, "&Help", FIXING_HELP);
}

EVENT_TYPE FIXED_LINES_WINDOW::Event(const UI_EVENT &event)
{
	// The direction comes from the first letter of the title: R means rows, and anything else, an
	// empty title included, means columns. Rewording the caption can therefore switch the
	// direction.
	int rows = !title.empty() && title[0] == 'R';
	switch (event.type)
	{
	case REDRAW_VIEW:
		if (grid_module)
			grid_module->Event(UI_EVENT(S_REDISPLAY));
		return event.type;
	case FIX_SINGLE:
	case RELEASE_SINGLE:
	case FIX_INTERVAL:
	case RELEASE_INTERVAL:
	{
		// Relies on the four codes being consecutive. The third button gives i = 2, which sends
		// 30122 for rows and 30123 for columns.
		int i = event.type - FIX_SINGLE;
		// Rows: 30118, 30120, 30122, 30124; columns one more.
		if (grid_module)
			grid_module->Event(UI_EVENT(30118 + 2 * i + (rows ? 0 : 1)));
		// The four buttons act as one group: the chosen one is pressed and the other three are
		// released.
		for (int k = 0; k < 4; ++k)
			if (k == i)
				tools[k]->Press();
			else
				tools[k]->Release();
		return event.type;
	}
	case LINES_CLOSE:
		Post_Close();
		// The owner window is told through the queue, after the close request has been posted.
		Post_Event(FIXING_CLOSED, nullptr,
			Ask(grid_module, RET_OWNER_WINDOW));
		return event.type;
	case FIXING_HELP:
		Show_Help(FIXED_LINES_HELP_TEXT);
		return event.type;
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}
