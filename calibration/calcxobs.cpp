/*
 * Plots calculated against observed values as a scatter graph, with error statistics, the output
 * time and the identity of a clicked marker around it. The window's own controls hold the choices
 * of all or selected points and of extrapolated values; since the calculator is shared,
 * Make_Objects puts these choices into it again before the markers are made. The calculator
 * reports its statistics back to this window, so the window registers with it on opening and must
 * withdraw on closing. A mouse press is offered to the markers first and reaches the base class
 * only if none claims it.
 */
#include "calibration/calcxobs.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "core/utf8.h"
#include "graphics/axes_dlg.h"
#include "graphics/device.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "results/cnt_base.h"
#include "shell/module.h"
#include "widgets/basedlg.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS BUTTON = WOF_MINICELL | WOF_JUSTIFY_CENTER;
const WOF_FLAGS READ_ONLY = WOF_MINICELL | WOF_BORDER | WOF_VIEW_ONLY;

HELP_BUTTON *Button(int left, int top, int width, const char *text, EVENT_TYPE value, UI_HELP_CONTEXT help = 0)
{
	return new HELP_BUTTON(left, top, width, text, SENDS, BUTTON, nullptr, value, help);
}

const MODEL_UNITS *Units(UIW_WINDOW *owner)
{
	return Ask(owner, RET_MODEL_UNITS);
}

// A line shorter than 64 characters is centred in 64, the characters counted as they are
// shown (a name's letters beyond ASCII once each); a longer line is shown whole.
void Centre(std::string &line)
{
	// A line of 40 characters gets (64 - 40) / 2 = 12 leading blanks; one of 63 gets none, as the
	// half is rounded down.
	size_t length = Gv_Characters(line);
	if (length < 64)
		line.insert(0, (64 - length) / 2, ' ');
}

} // namespace

// ---------------------------------------------------------------- the window

CALC_X_OBS_WINDOW::CALC_X_OBS_WINDOW(UIW_WINDOW *owner, OWNER_LINK *link, CXO_CALCULATOR *calculator_,
	FILE_SELECTION_DIALOG *files_, int kind_)
	: CALIB_GRAPH_WINDOW(owner, link,
		  kind_ == 1 ? "Calculated versus observed heads" : "Calculated versus observed concentrations", 11, 2, 70, 16,
		  HELP_CONTEXT, calculator_, files_, CXO_SCATTER, 1),
	  kind(kind_)
{
	*this + Button(553, 19, 95, "&Close", CXO_CLOSE) + Button(553, 29, 95, "&Print", PRINT_HIT) +
		Button(553, 39, 95, "&Export", CXO_EXPORT) + new LABEL_PROMPT(580, 47, "Shown:", 7);
	// The handler of CXO_TOGGLE_ALL flips show_all without asking which choice the button shows.
	// The two agree only as long as each step of the button sends one event.
	shown = new CYCLE_BUTTON(553, 58, 95, "&All", SENDS, BUTTON, CXO_TOGGLE_ALL);
	shown->Add_Choice("&All");
	shown->Add_Choice("&Selected");
	*this + shown + Button(553, 69, 95, "&Set range", CXO_SET_RANGE, 16009) +
		Button(553, 79, 95, "&Reset range", CXO_RESET_RANGE, 16010) + Button(553, 89, 95, "&Help", CXO_HELP);
	extrapolated = new HELP_BUTTON(207, 109, 173, "Show extrapolated", BTF_CHECK_BOX | BTF_SEND_MESSAGE,
		WOF_MINICELL, nullptr, CXO_SHOW_EXTRAPOLATED);
	// The box starts checked. Its status bit is the only record of the choice, and Make_Objects
	// reads it each time.
	extrapolated->woStatus |= WOS_SELECTED;
	*this + extrapolated;
	period_text = new HELP_STRING(540, 3, 15, Period_Text().c_str(), 20, STF_NO_FLAGS, NO_HELP_CONTEXT, nullptr,
		READ_ONLY);
	step_text = new HELP_STRING(540, 10, 15, Step_Text().c_str(), 20, STF_NO_FLAGS, NO_HELP_CONTEXT, nullptr,
		READ_ONLY);
	*this + period_text + step_text + new LABEL_PROMPT(5, 118, "Mean error:", 7) +
		new LABEL_PROMPT(210, 118, "Mean abs. err:", 7) + new LABEL_PROMPT(445, 118, " RMS error:", 7);
	const int columns[3] = {122, 357, 560};
	// The fields are tied to the members by address. Their order must match the array that
	// Show_Statistics takes: mean, mean absolute, RMS.
	double *values[3] = {&mean_error, &mean_absolute_error, &rms_error};
	for (int i = 0; i < 3; ++i)
	{
		fields[i] = new REAL_FIELD(columns[i], 118, 8, values[i], nullptr, NMF_NO_FLAGS, READ_ONLY);
		*this + fields[i];
	}
	*this + new LABEL_PROMPT(170, 130, "Click on asterisk to identify observation point", 7);
	for (int i = 0; i < 2; ++i)
	{
		id_lines[i] = new HELP_STRING(10, 138 + 7 * i, 66, "", -1, STF_NO_FLAGS, NO_HELP_CONTEXT, nullptr, READ_ONLY);
		*this + id_lines[i];
	}
	// Only heads can be corrected for well effects, so a concentration window has no such button.
	if (kind == 1)
	{
		corrected_button = new MENU_BUTTON(553, 108, 95, "Uncorrected", SENDS, BUTTON, nullptr, CXO_CORRECTED);
		*this + corrected_button + new LABEL_PROMPT(553, 99, "Well Effects :");
	}
	Attach_Calculator();
	if (calculator)
		calculator->Set_Statistics_Target(this);
}

CALC_X_OBS_WINDOW::~CALC_X_OBS_WINDOW()
{
	// The calculator may outlive the window and must not send statistics to it any more.
	if (calculator)
		calculator->Set_Statistics_Target(nullptr);
}

void CALC_X_OBS_WINDOW::Set_Draw_Rectangle()
{
	int *r = draw_rectangle;
	Get_Max_Region(r);
	r[0] += 100;
	r[1] += 5;
	r[2] -= 177;
	// The plot is square, its height made equal to the width left over: from 100 to 500 across and
	// a top of 5, the bottom is 405.
	r[3] = r[1] + r[2] - r[0];
	taken_off = 0;
	// The square stops above the "Show extrapolated" box, a little apart from it.
	int limit = extrapolated ? extrapolated->trueRegion.top : r[3];
	if (r[3] > limit)
	{
		// The same amount comes off the right and the bottom, which keeps the square. With a
		// bottom of 405, a limit of 350 and a cell height of 10, it is 55 + 20 = 75, leaving 325
		// by 325 and a gap of two cells above the box.
		taken_off = r[3] - limit + 2 * UI_WINDOW_OBJECT::display->cellHeight;
		r[2] -= taken_off;
		r[3] -= taken_off;
	}
}

void CALC_X_OBS_WINDOW::Axis_Titles(std::string &x, std::string &y) const
{
	// Without units the titles keep their empty brackets.
	const MODEL_UNITS *units = Units(Owner());
	const char *length = units ? units->Length_Name(-1) : "";
	const char *concentration = units ? units->Concentration_Name(1) : "";
	x = kind == 1 ? Gv_Format("Observed heads[%s]", length) : Gv_Format("Obs. conc.[%s]", concentration);
	y = kind == 1 ? Gv_Format("Calculated heads[%s]", length) : Gv_Format("Calc. conc.[%s]", concentration);
}

std::string CALC_X_OBS_WINDOW::Period_Text() const
{
	return Gv_Format("Period: %i", calculator ? calculator->Shown_Stress_Period() : 0);
}

std::string CALC_X_OBS_WINDOW::Step_Text() const
{
	return Gv_Format("Step: %i", calculator ? calculator->Shown_Time_Step() : 0);
}

// The two texts are compared with what the fields show, and an unchanged one is not set again.
void CALC_X_OBS_WINDOW::Output_Time_Changed()
{
	// The period and step of the output time the statistics are made for.
	for (auto [field, text] : {std::pair<HELP_STRING *, std::string>{period_text, Period_Text()},
			 std::pair<HELP_STRING *, std::string>{step_text, Step_Text()}})
		if (field && text != field->DataGet())
			field->DataSet(text.c_str());
	CALIB_GRAPH_WINDOW::Output_Time_Changed();
}

void CALC_X_OBS_WINDOW::Make_Objects()
{
	if (!calculator)
		return;
	// The calculator is shared with the map's residual labels, whose refresh at a change of
	// time puts its choices back to their defaults: the pairs are those the window shows.
	calculator->Set_Show_Extrapolated(!extrapolated || (extrapolated->woStatus & WOS_SELECTED));
	// The calculator offers only a toggle, so its state is compared first; toggling without
	// looking would turn a correct choice round.
	if (calculator->All_Points() != show_all)
		calculator->Toggle_All();
	// The markers are made from the calculator's choices, so both must be set before this call.
	CALIB_GRAPH_WINDOW::Make_Objects();
	// The statistics are a static member and not tied to one calculator, so they are taken over
	// right after this window's objects are made.
	Show_Statistics(CXO_CALCULATOR::statistics);
	// The markers are new and have not seen an earlier toggle, so when only the selected points
	// are shown each object is told once.
	if (!show_all)
		for (GRAPHIC_OBJECT *object = Objects().First(); object; object = Objects().Next())
			object->Event(UI_EVENT(CXO_TOGGLE_ALL));
}

void CALC_X_OBS_WINDOW::Draw()
{
	XY_GENERIC_WINDOW::Draw();
	DEVICE *device = Current_Device();
	// On the screen the fields show themselves as windows. Any other device gets only what is
	// drawn here, so their contents are written out as text.
	if (!device || device == &Screen_Device())
		return;
	// A printout carries the statistics and the output time of the screen.
	const GRAPH_ORIGIN &origin = Graph_Client_Origin();
	// The field's place within the window is moved to the origin of the graph: a field at 300 in a
	// window at 50 with an origin of 10 is written at 260. The last argument keeps a prompt and
	// its value apart, as both start at the same left edge.
	auto put = [&](UI_WINDOW_OBJECT *field, const std::string &text, int lower) {
		device->Text(field->trueRegion.left - trueRegion.left + origin.x,
			field->trueRegion.top - trueRegion.top + origin.y + lower, text.c_str(), 1, 0, -1, 0, 1);
	};
	const char *prompts[3] = {"Mean error:", "Mean abs. err:", " RMS error:"};
	double values[3] = {mean_error, mean_absolute_error, rms_error};
	for (int i = 0; i < 3; ++i)
	{
		put(fields[i], prompts[i], 8);
		put(fields[i], Gv_Format("%g", values[i]), 4);
	}
	put(period_text, period_text->DataGet(), 4);
	put(step_text, step_text->DataGet(), 4);
}

void CALC_X_OBS_WINDOW::Device_Point(double x, double y, int &px, int &py)
{
	// The fraction is cut off, not rounded.
	px = static_cast<int>(Current_Device()->Map_X(x));
	py = static_cast<int>(Current_Device()->Map_Y(y));
}

// ---------------------------------------------------------------- events

void CALC_X_OBS_WINDOW::Show_Statistics(const double *values)
{
	// Null leaves the numbers shown as they are.
	if (!values)
		return;
	mean_error = values[0];
	mean_absolute_error = values[1];
	rms_error = values[2];
	for (int i = 0; i < 3; ++i)
		if (fields[i] && fields[i]->Get_Value() != values[i])
			fields[i]->Set_Value(values[i]);
}

void CALC_X_OBS_WINDOW::Identify(const CALC_X_OBS_MARKER *marker)
{
	// A well's point is named as a well's; a plain observation point as a point.
	line1 = Gv_Format("%s: %s  X = %8.5g Y = %8.5g Z = %8.5g", marker->well_name.empty() ? "Obs. Id" : "Well Id",
		Gv_Cut_UTF8(marker->name, 20).c_str(), marker->point_x, marker->point_y, marker->point_z);
	// Both lines are formatted and centred as members first, then copied to the fields.
	line2 = Gv_Format("Calculated: %8.5g   Observed:%8.5g", marker->calculated, marker->observed);
	Centre(line1);
	Centre(line2);
	id_lines[0]->DataSet(line1.c_str());
	id_lines[1]->DataSet(line2.c_str());
}

void CALC_X_OBS_WINDOW::Clear_Identification()
{
	line1.clear();
	line2.clear();
	id_lines[0]->DataSet("");
	id_lines[1]->DataSet("");
}

int CALC_X_OBS_WINDOW::Click(const UI_EVENT &event)
{
	// The markers compare screen positions, so the window's corner is added to the click. The
	// array is local, and the pointer in the event is good only during this walk.
	int at[2] = {event.position.column + trueRegion.left, event.position.line + trueRegion.top};
	DEVICE *device = Current_Device();
	CALC_X_OBS_MARKER *claimed = nullptr;
	for (GRAPHIC_OBJECT *object = Objects().First(); object; object = Objects().Next())
	{
		object->Set_Device(device);
		// Until a marker claims the click each object is offered it; after that the rest get
		// CXO_UNCLICK, so that a marker picked earlier lets go. If the second of three is hit,
		// they receive click, click, unclick.
		UI_EVENT offer(claimed ? CXO_UNCLICK : CXO_CLICK);
		offer.data = at;
		// An answer other than -2 means the object took the click. If it is not a marker the cast
		// gives null, and the walk goes on offering the click.
		if (object->Event(offer) != -2 && !claimed)
			claimed = dynamic_cast<CALC_X_OBS_MARKER *>(object);
	}
	if (claimed)
		Identify(claimed);
	else
		Clear_Identification();
	// A claimed press ends in Event; 0 lets it pass on to the base class.
	return claimed != nullptr;
}

bool CALC_X_OBS_WINDOW::Write_Export(CXO_EXPORT_RECORD &record)
{
	const MODEL_UNITS *units = Units(Owner());
	// The formatted string is a temporary that lives until the end of this statement, long enough
	// for the copy.
	std::snprintf(record.unit_text, sizeof record.unit_text, "%s",
		kind == 1 ? Gv_Format("heads[%s]", units ? units->Length_Name(-1) : "").c_str()
				  : Gv_Format("conc.[%s]", units ? units->Concentration_Name(0) : "").c_str());
	// The export follows the choice of all or selected points shown in the window.
	record.all_points = show_all;
	return calculator->Export_Pairs(record);
}

EVENT_TYPE CALC_X_OBS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case E_MOUSE:
		// A press names the marker under it, or empties the names and goes on.
		if ((event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE) && Click(event))
			return event.type;
		return CALIB_GRAPH_WINDOW::Event(event);
	case CXO_STATISTICS:
		Show_Statistics(static_cast<const double *>(event.data));
		return event.type;
	case CXO_TOGGLE_ALL:
		// Window and calculator flip together, so the comparison in Make_Objects finds them equal
		// and does not toggle again.
		show_all = !show_all;
		if (calculator)
			calculator->Toggle_All();
		Redisplay();
		return event.type;
	case CXO_HELP:
		if (helpSystem)
			helpSystem->DisplayHelp(windowManager, helpContext);
		return event.type;
	case CXO_SET_RANGE:
		Open_Axes_Dialog([this] {
			// One pair of limits is asked for, where the time graph has separate limits for each
			// axis.
			return new CALC_OBS_AXES_WINDOW(&data_extent, &world_region, "Set head range", "Head min:", "Head max:");
		});
		return event.type;
	case CXO_RESET_RANGE:
		// The flag is cleared before the rebuild, so that the range set by the user is not kept.
		region_set = 0;
		Rebuild();
		Redisplay();
		return event.type;
	case CXO_SHOW_EXTRAPOLATED:
		if (calculator)
			calculator->Set_Show_Extrapolated((extrapolated->woStatus & WOS_SELECTED) != 0);
		Redisplay();
		return event.type;
	// The event is taken here and does not go on to the base class.
	case CXO_UNCLICK:
		return event.type;
	default:
		return CALIB_GRAPH_WINDOW::Event(event);
	}
}
