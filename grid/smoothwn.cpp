/*
 * Runs the dialog that smooths the column or row spacing of a model grid, with three plots of the
 * result. The buttons work on a private GRID_SPACING, so the model's lines are edited only when OK
 * reaches Apply; Cancel, or closing in another way, hands the opening fixed-line list back to the
 * editor. The plots read the same GRID_SPACING and, when drawn, tell the window how pixels map to
 * lines, which a mouse pick of From or To then relies on. Handlers that change the spacing must
 * refresh fields, labels and plots themselves.
 */
#include "grid/smoothwn.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "graphics/grid_layr.h"
#include "grid/bcrestor.h"
#include "grid/editor.h"
#include "grid/gridline.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_string.h"
#include "widgets/basedlg.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// MAX_COLUMNS cells have one line more than cells. The same limit serves rows and columns, in Go
// after each pass and in Apply when the edits are ordered.
const int GRID_SMOOTHING_WINDOW::LINE_LIMIT = MAX_COLUMNS + 1;

const char *const GRID_SMOOTHING_WINDOW::TOO_MANY_LINES =
	"The grid Adjustment can not be performed \n\rfor the current grid smoothing settings \n\r \n\rTIP: Decrease the "
	"smoothing factor magnitude \n\ror/and release some fixed grid elements";

const char *const GRID_SMOOTHING_WINDOW::HELP_TEXT =
	"\"Smoothing factor\" - sets the intensity of the smoothing: the larger the factor,\r\n"
	"\tthe stronger the smoothing. Without fixed lines a small factor repeated\r\n"
	"\tmore often gives the same result as a large factor repeated less often.\r\n"
	"\tWith fixed lines a small factor keeps the lines inside their intervals,\r\n"
	"\twhile a large one can move lines from one interval to another; the\r\n"
	"\tnumber of lines in fixed intervals is kept in any case.\r\n"
	"\"From\" / \"To\" - the interval to smooth: type the line numbers, or press the\r\n"
	"\tbutton and click into a plot.\r\n"
	"\"Go\" - runs the smoothing \"Repeat\" times; \"Undo\" goes back to the spacing\r\n"
	"\tbefore the last Go, \"Reset\" to the spacing when the window opened.\r\n"
	"\"OK\" applies the spacing to the model, \"Cancel\" leaves the model as it is.\r\n"
	"A pass smooths the spacing, closes the gaps at the fixed lines and restores\r\n"
	"\tthe number of lines of the fixed intervals.\r\n"
	"Smooth early, while the model has few layers: applying the spacing to the\r\n"
	"\tmodel takes time in proportion to the number of layers.\r\n"
	"Tactic: first smooth strongly (factor 1 or more) small intervals that hold\r\n"
	"\tone singularity each (a sharp peak, a stair, an isolated zigzag), then\r\n"
	"\tsmooth weakly (factor much below 1) large intervals.\r\n";

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;

// With a value of 0 the button gets no send flag, so pressing it raises no event for the window.
HELP_BUTTON *Button(int left, int top, int width, const char *text, EVENT_TYPE value, WOF_FLAGS flags = WOF_NO_FLAGS)
{
	return new HELP_BUTTON(left, top, width, text, value ? SENDS : BTF_NO_TOGGLE, WOF_JUSTIFY_CENTER | flags, nullptr,
		value);
}

// Acts when the field stops being the current one, so a number is judged once it is complete and
// not at each key.
EVENT_TYPE From_To_Left(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == S_NON_CURRENT)
		if (GRID_SMOOTHING_WINDOW *window = dynamic_cast<GRID_SMOOTHING_WINDOW *>(object->Root()))
			window->From_To_Entered(static_cast<UIW_STRING *>(object));
	return 0;
}

// The plots, in tenths of a cell: from column 41, 45 cells wide, 3 rows high, 4.5 rows apart.
const int PLOT_LEFT = 410, PLOT_WIDTH = 450, PLOT_HEIGHT = 30, PLOT_TOP = 25, PLOT_STEP = 45;

// Foreground and background are the same colour, so lines and solid fills look alike whichever of
// the two is used.
UI_PALETTE Ink(int colour)
{
	return UI_PALETTE{PTN_SOLID_FILL, colour, colour};
}

} // namespace

SMOOTHING_PROMPT::SMOOTHING_PROMPT(int left, int top, const char *text, int width, WOF_FLAGS flags,
	LOGICAL_FONT font_)
	: UIW_PROMPT(left, top - 2, width, text, flags), font(font_)
{
}

// ---------------------------------------------------------------- the window

GRID_SMOOTHING_WINDOW::GRID_SMOOTHING_WINDOW(const char *title, GRID_EDITOR *owner_)
	: UIW_WINDOW(1, 1, 88, 16, WOF_NO_FLAGS, WOAF_NO_SIZE), owner(owner_), rows(!title || title[0] != 'X')
{
	// The title's first letter has chosen the direction: 'X' means columns, anything else, a
	// missing title included, means rows.
	std::vector<double> lines = Grid_Lines(Domain(), rows);
	FIXED_LINE_LIST list;
	if (owner)
	{
		// The module's list, in step with the grid first.
		if (rows)
			owner->Sync_Row_Fixed_Lines();
		else
			owner->Sync_Column_Fixed_Lines();
		list = owner->Fixed_Lines(rows ? GRID_EDITOR::ROWS : GRID_EDITOR::COLUMNS);
	}
	// GRID_SPACING needs at least two lines; a grid that gives fewer is replaced by a single cell
	// from 0 to 1, so the window can still open and draw.
	if (lines.size() < 2)
		lines = {0.0, 1.0};
	spacing.reset(new GRID_SPACING(lines, list));

	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title ? title : "");
	double factor = spacing->factor;
	factor_field = new REAL_FIELD(17, 3, 8, &factor);
	from_field = new UIW_STRING(7, 5, 5, "0", 3, STF_NO_FLAGS, WOF_BORDER, From_To_Left);
	to_field = new UIW_STRING(20, 5, 5, "0", 3, STF_NO_FLAGS, WOF_BORDER, From_To_Left);
	repeat_field = new UIW_STRING(8, 8, 5, "1", 3, STF_NO_FLAGS, WOF_BORDER);
	from_button = Button(1, 5, 5, "&From", FROM_BUTTON);
	to_button = Button(14, 5, 5, "&To", TO_BUTTON);
	// A negative tool state means that the button is waiting for a click in a plot; both start at
	// 1, not waiting.
	from_button->Set_Tool_State(1);
	to_button->Set_Tool_State(1);
	*this + Button(3, 1, 20, "Fix Grid Elements", FIX_GRID_ELEMENTS) + new UIW_PROMPT(1, 3, "Smoothing factor") +
		factor_field + new UIW_PROMPT(30, 45, "Smoothing interval:", WOF_MINICELL) + from_button + from_field +
		to_button + to_field + Button(80, 62, 80, "&Apply", 0, WOF_MINICELL) + new UIW_PROMPT(1, 8, "Repeat ") +
		repeat_field + new UIW_PROMPT(135, 80, "times", WOF_MINICELL) + Button(1, 10, 7, "&Go", GO) +
		Button(10, 10, 7, "&Undo", UNDO) + Button(19, 10, 7, "&Reset", RESET) + Button(1, 12, 7, "&OK", OK_EVENT) +
		Button(10, 12, 7, "&Cancel", CANCEL_EVENT) + Button(19, 12, 7, "&Help", HELP);

	const char *const titles[3] = {"Grid spacing",
		rows ? "Y(J) transformation derivatives" : "X(I) transformation derivatives", "Second derivatives"};
	for (int p = 0; p < 3; ++p)
	{
		int top = PLOT_TOP + p * PLOT_STEP;
		plots[p] = new SMOOTHING_PLOT(PLOT_LEFT, top, PLOT_WIDTH, PLOT_HEIGHT, p, this);
		*this + new UIW_PROMPT(PLOT_LEFT, top - 10, titles[p], WOF_MINICELL) + plots[p];
		// The labels are 60 wide and start 30 left of their third of the plot: the first runs from
		// 530 to 590, around the tick at 560.
		for (int i = 0; i < 3; ++i)
		{
			index_labels[p][i] = new SMOOTHING_PROMPT(PLOT_LEFT + (i + 1) * PLOT_WIDTH / 3 - 30, top + PLOT_HEIGHT + 2,
				"", 60, WOF_MINICELL | WOF_JUSTIFY_RIGHT, FNT_DIALOG_FONT);
			*this + index_labels[p][i];
		}
		// The two values stand a quarter and three quarters down the plot, the heights for which
		// Range_Values computes them.
		for (int i = 0; i < 2; ++i)
		{
			value_labels[p][i] = new SMOOTHING_PROMPT(PLOT_LEFT - 115, top + (i == 0 ? PLOT_HEIGHT / 4 : 3 * PLOT_HEIGHT / 4),
				"          10", 110, WOF_MINICELL | WOF_JUSTIFY_RIGHT, FNT_DIALOG_FONT);
			*this + value_labels[p][i];
		}
	}
	Show_From_To();
	Update_Labels();
	if (windowManager)
		windowManager->Center(this);
}

GRID_SMOOTHING_WINDOW::~GRID_SMOOTHING_WINDOW()
{
	// Closed without OK or Cancel: as Cancel, so the module holds a list that fits its grid.
	if (!finished && owner)
		Give_List(spacing->Initial_List());
}

MODEL_DOMAIN *GRID_SMOOTHING_WINDOW::Domain() const
{
	return owner ? owner->Domain() : nullptr;
}

void GRID_SMOOTHING_WINDOW::Show_From_To()
{
	from_field->DataSet(Gv_Format("%d", spacing->from).c_str());
	to_field->DataSet(Gv_Format("%d", spacing->to).c_str());
}

// Must follow each change of the spacing, since a pass can change the number of lines as well as
// the plots' maxima. With 31 lines the indexes are 10, 20 and 30.
void GRID_SMOOTHING_WINDOW::Update_Labels()
{
	int n = spacing->Lines();
	const int indexes[3] = {(n - 1) / 3, 2 * (n - 1) / 3, n - 1};
	for (int p = 0; p < 3; ++p)
	{
		for (int i = 0; i < 3; ++i)
			index_labels[p][i]->DataSet(Gv_Format("%d", indexes[i]).c_str());
		double upper, lower;
		SMOOTHING_PLOT::Range_Values(p, Plot_Maximum(Plot_Series(*spacing, p)), upper, lower);
		value_labels[p][0]->DataSet(Gv_Format("%11.2g", upper).c_str());
		value_labels[p][1]->DataSet(Gv_Format("%11.2g", lower).c_str());
	}
}

void GRID_SMOOTHING_WINDOW::Redraw_Plots()
{
	for (SMOOTHING_PLOT *plot : plots)
		if (plot->Is_Shown())
			plot->Redisplay();
}

// Takes the leading number of the text, so "12abc" counts as 12. Text without a number, or a
// number outside 0 to the last line, changes nothing, and the closing Show_From_To puts the valid
// number back into the field.
void GRID_SMOOTHING_WINDOW::From_To_Entered(UIW_STRING *field)
{
	const char *text = field->DataGet();
	char *end = nullptr;
	long value = std::strtol(text, &end, 10);
	int &end_line = field == from_field ? spacing->from : spacing->to;
	// Only a line of the grid is taken.
	if (end != text && value >= 0 && value <= spacing->Lines() - 1 && value != end_line)
	{
		end_line = static_cast<int>(value);
		Redraw_Plots();
	}
	Show_From_To();
}

EVENT_TYPE GRID_SMOOTHING_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case GO:
		Go();
		return event.type;
	case UNDO:
		Undo();
		return event.type;
	case RESET:
		Reset();
		return event.type;
	case FIX_GRID_ELEMENTS:
		if (owner)
		{
			// The fixing tools work on the editor's list, so it must first hold the one that the
			// passes have moved.
			Give_List(spacing->List());
			owner->Event(UI_EVENT(FIX_GRID_ELEMENTS));
		}
		return event.type;
	case FIXING_CLOSED:
		if (owner)
		{
			// The tools edit against the model's lines, which may differ from the smoothed ones
			// here, so the list is fitted again by coordinate and not copied by line number.
			spacing->Take_List(owner->Fixed_Lines(rows ? GRID_EDITOR::ROWS : GRID_EDITOR::COLUMNS));
			owner->Set_Shown_Fixed_Lines(GROUPS_NONE);
			owner->Show_Fixed_Lines();
			Post_Event(REDRAW_VIEW);
			Redraw_Plots();
		}
		return event.type;
	case HELP:
		if (windowManager)
			windowManager->Add(new GRID_HELP_WINDOW(HELP_TEXT, 17));
		return event.type;
	case OK_EVENT:
		Apply();
		return event.type;
	case CANCEL_EVENT:
		Cancel();
		return event.type;
	case FROM_BUTTON:
	case TO_BUTTON:
		Choose_End(event.type == FROM_BUTTON ? from_button : to_button);
		return event.type;
	case E_MOUSE:
		if (from_button->Tool_State() < 0 || to_button->Tool_State() < 0)
		{
			// While an end is being picked, the plots take the mouse.
			Pick(event);
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	default:
		return UIW_WINDOW::Event(event);
	}
}

// A second press on the same button gives up the pick. Releasing the other button keeps at most
// one end waiting, which Pick depends on to know which end is meant.
void GRID_SMOOTHING_WINDOW::Choose_End(HELP_BUTTON *button)
{
	HELP_BUTTON *other = button == from_button ? to_button : from_button;
	if (button->Tool_State() < 0)
		button->Release();
	else
	{
		button->Press();
		other->Release();
	}
}

void GRID_SMOOTHING_WINDOW::Pick(const UI_EVENT &event)
{
	// Only the moment the left button goes down counts; moves, releases and other buttons leave
	// the pick waiting.
	if (!((event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE)))
		return;
	// The mapping comes from the plot drawn last. All three share their left edge and width, so
	// one mapping serves them all, and the height of the click does not matter.
	int line = Pick_Line(event.position.column, plot_origin, plot_scale, spacing->Lines());
	if (line < 0)
	{
		from_button->Release();
		to_button->Release();
		return;
	}
	HELP_BUTTON *button = from_button->Tool_State() < 0 ? from_button : to_button;
	(button == from_button ? spacing->from : spacing->to) = line;
	Show_From_To();
	button->Release();
	Redraw_Plots();
}

void GRID_SMOOTHING_WINDOW::Go()
{
	// A pass diffuses the widths from From up to To - 1 and would skip that step for a reversed
	// interval.
	if (spacing->from > spacing->to)
		std::swap(spacing->from, spacing->to);
	// A repeat count that is no whole number ("abc", "3x") ran no pass, or another count, without
	// a word: it is said and nothing is done.
	const char *repeat_text = repeat_field->DataGet() ? repeat_field->DataGet() : "";
	long repeat = 0;
	if (!Only_Integer(repeat_text, repeat))
	{
		if (errorSystem)
			errorSystem->Report_Error(windowManager, 0,
				Gv_Format("\"%s\" is not a whole number of passes.", repeat_text).c_str(), "Warning");
		return;
	}
	// A factor of 0 or less skips the diffusion, but the pass still adjusts the lines to the fixed
	// coordinates.
	spacing->factor = factor_field->Get_Value();
	// Taken once, before the first pass, so Undo takes back the whole Go however many repeats it
	// had.
	spacing->Take_Undo();
	for (int pass = 0; pass < repeat; ++pass)
	{
		if (!spacing->Pass())
		{
			Undo();
			return;
		}
		// A pass can add lines, so the limit is tested after each one; passing it takes back the
		// earlier passes of this Go too.
		if (spacing->Lines() > LINE_LIMIT)
		{
			if (errorSystem)
				errorSystem->Report_Error(windowManager, 0, TOO_MANY_LINES, "Warning");
			Undo();
			return;
		}
	}
	Show_From_To();
	Update_Labels();
	Redraw_Plots();
}

void GRID_SMOOTHING_WINDOW::Undo()
{
	spacing->Undo();
	// The snapshot holds widths and fixed lines but not From and To, which may now lie past the
	// end: going back to 38 lines with To at 40 makes it 37.
	spacing->from = std::min(spacing->from, spacing->Lines() - 1);
	spacing->to = std::min(spacing->to, spacing->Lines() - 1);
	Show_From_To();
	Update_Labels();
	Redraw_Plots();
}

// The snapshot of the last Go survives a Reset, so a following Undo returns to the spacing before
// that Go.
void GRID_SMOOTHING_WINDOW::Reset()
{
	spacing->Reset();
	Show_From_To();
	Update_Labels();
	Redraw_Plots();
}

void GRID_SMOOTHING_WINDOW::Give_List(const FIXED_LINE_LIST &list)
{
	if (!owner)
		return;
	owner->Set_Shown_Fixed_Lines(GROUPS_NONE);
	owner->Set_Fixed_Lines(rows ? GRID_EDITOR::ROWS : GRID_EDITOR::COLUMNS, list);
}

void GRID_SMOOTHING_WINDOW::Close()
{
	// Tells the destructor that the editor already has its final list; without it the opening list
	// would overwrite the one that OK handed over.
	finished = 1;
	Post_Event(S_CLOSE, nullptr, this);
	Post_Event(REDRAW_VIEW);
}

void GRID_SMOOTHING_WINDOW::Cancel()
{
	// The editor may hold a changed list by now, because opening the fixing tools passes it the
	// current one.
	Give_List(spacing->Initial_List());
	Close();
}

void GRID_SMOOTHING_WINDOW::Apply()
{
	MODEL_DOMAIN *domain = Domain();
	if (!owner || !domain)
	{
		Cancel();
		return;
	}
	// The line numbers in this list are those of the smoothed grid, which the model matches only
	// after the last edit below.
	Give_List(spacing->List());
	std::vector<double> old = Grid_Lines(domain, rows);
	std::vector<double> lines = Smoothed_Lines(old, spacing->Steps());
	// The narrowest new cell sets the tolerance for keeping an old line: with a smallest width of
	// 50, a line within 0.005 of its new place stays and needs no delete and insert.
	double smallest = 0.0;
	for (size_t j = 0; j + 1 < lines.size(); ++j)
		smallest = j == 0 ? lines[1] - lines[0] : std::min(smallest, lines[j + 1] - lines[j]);
	// Made on the first Apply and kept as a member, so the prompt is not added twice.
	if (!counter)
	{
		counter = new UIW_PROMPT(1, 14, 4, "0");
		*this + counter + new UIW_PROMPT(6, 14, "lines done.");
	}
	EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
	int shown = 0;
	// The whole plan is computed from the coordinates read before the first edit, and the edits
	// must run in its order to stay within the line limit.
	for (const LINE_EDIT &edit : Plan_Line_Edits(old, lines, 0.0001 * smallest, LINE_LIMIT))
	{
		if (edit.insert)
			rows ? domain->Insert_Row(edit.at) : domain->Insert_Column(edit.at);
		else
			rows ? domain->Delete_Row(edit.at) : domain->Delete_Column(edit.at);
		if (edit.done != shown)
		{
			shown = edit.done;
			counter->DataSet(Gv_Format("%d", shown).c_str());
			if (counter->Is_Shown())
				counter->Redisplay();
		}
	}
	MOUSE_PREVIOUS_STATE(eventManager, pointer);
	Report_Drain_Warnings();
	// The lines inserted and deleted marked the grid changed; fixed lines kept that differ
	// from those at opening are work to save too (they go into the marks file).
	if (!(spacing->List() == spacing->Initial_List()))
		owner->Set_Modified(1);
	Close();
}

// ---------------------------------------------------------------- the plots

SMOOTHING_PLOT::SMOOTHING_PLOT(int left, int top, int width, int height, int plot_, GRID_SMOOTHING_WINDOW *window_)
	: UI_WINDOW_OBJECT(left, top, width, height, WOF_MINICELL | WOF_NON_SELECTABLE), plot(plot_), window(window_)
{
	// Makes the library call DrawItem for the object's contents.
	woStatus |= WOS_OWNERDRAW;
}

// Gives the values at a quarter and three quarters of the way down. Widths fill the plot from 0 at
// the bottom, so a maximum of 200 gives 150 and 50; differences are centred on 0, so it gives 100
// and -100.
void SMOOTHING_PLOT::Range_Values(int plot, double maximum, double &upper, double &lower)
{
	if (plot == 0)
		upper = 0.75 * maximum, lower = 0.25 * maximum;
	else
		upper = 0.5 * maximum, lower = -0.5 * maximum;
}

EVENT_TYPE SMOOTHING_PLOT::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	if (!display || !window)
		return 1;
	const GRID_SPACING &spacing = window->Spacing();
	std::vector<double> values = Plot_Series(spacing, plot);
	int n = static_cast<int>(values.size());
	// The maximum is about 1.2 times the largest magnitude, which leaves room above the curve: a
	// largest value of 100 gives 120.
	double maximum = Plot_Maximum(values);
	const UI_REGION &r = trueRegion;
	int w = r.Width() - 1, h = r.Height() - 1;
	// Pixels per line: 31 lines over 450 pixels are 15 apart. A single value gets 0, which avoids
	// a division by zero and makes Pick_Line refuse clicks.
	double scale = n > 1 ? static_cast<double>(w) / (n - 1) : 0.0;
	window->Set_Plot_Mapping(r.left, scale);
	// Drawing up to VirtualPut is collected and shown at once, so new drawing steps belong between
	// the two calls.
	display->VirtualGet(screenID, r);
	UI_PALETTE white = Ink(WHITE), frame = Ink(DARKGRAY);
	display->Rectangle(screenID, r, &white, 0, 1);
	display->Rectangle(screenID, r, &frame, 1, 0);
	// Ticks at the quarters of the height (the middle one longer) and thirds of the width.
	for (int q = 1; q <= 3; ++q)
	{
		int y = r.top + q * h / 4, length = q == 2 ? 8 : 4;
		display->Line(screenID, r.left, y, r.left + length, y, &frame);
		display->Line(screenID, r.right - length, y, r.right, y, &frame);
	}
	for (int t = 1; t <= 2; ++t)
	{
		int x = r.left + t * w / 3;
		display->Line(screenID, x, r.top, x, r.top + 4, &frame);
		display->Line(screenID, x, r.bottom - 4, x, r.bottom, &frame);
	}
	auto X = [&](int i) { return r.left + static_cast<int>(i * scale + 0.5); };
	// The widths stand on the bottom edge; the differences around the middle. A plot of
	// nothing but zeros lies on its zero line.
	auto Y = [&](double v) {
		// With a maximum of 200 and h of 100, a width of 100 lies 50 pixels above the bottom, and
		// a difference of 100 lies 25 above the middle.
		double zero = plot == 0 ? r.bottom : r.top + h / 2.0;
		double span = plot == 0 ? h : h / 2.0;
		return static_cast<int>(zero - (maximum > 0.0 ? v / maximum * span : 0.0) + 0.5);
	};
	auto dashed = [&](int i, unsigned pattern, int colour) {
		UI_PALETTE ink = Ink(colour);
		for (const auto &run : Dash_Runs(r.top, r.bottom, pattern))
			display->Line(screenID, X(i), run.first, X(i), run.second, &ink);
	};
	// The patterns of From and To complement each other, so when both stand on the same line their
	// dashes join into an unbroken one.
	dashed(spacing.from, 0xF00F, DARKGRAY);
	dashed(spacing.to, 0x0FF0, DARKGRAY);
	const FIXED_LINE_LIST &list = spacing.List();
	for (int k = 0; k < list.Count(); ++k)
		dashed(list.entries[k].first_line, 0x0F0F, GREEN);
	// An entry's selected flag belongs to the interval on its right, so the last entry colours
	// nothing. Fixed intervals are drawn in light green.
	for (int k = 0; k + 1 < list.Count(); ++k)
	{
		UI_PALETTE ink = Ink(list.entries[k].selected ? LIGHTGREEN : DARKGRAY);
		for (int i = list.entries[k].first_line; i < list.entries[k + 1].first_line && i + 1 < n; ++i)
			display->Line(screenID, X(i), Y(values[i]), X(i + 1), Y(values[i + 1]), &ink, 1, 0, &r);
	}
	display->VirtualPut(screenID);
	return 1;
}

UIW_WINDOW *Make_Grid_Smoothing_Window(const char *title, GRID_EDITOR *owner)
{
	return new GRID_SMOOTHING_WINDOW(title, owner);
}
