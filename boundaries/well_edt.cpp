/*
 * Runs the window in which one well is edited. Screens are changed in the well itself while the
 * user works, whereas name, place, radius, schedule and active flag reach it when OK passes its
 * checks. An edit takes its interval from the two interval fields, changes the screens and queues
 * RESET, which returns the window to idle and highlights a screen. The handlers share action (0
 * idle, 1 add, 2 clear, SELECTING while changing the highlight), mouse_state (0 idle, 1 before the
 * start click, 2 before the end click), current_screen and highlight.
 */
#include "boundaries/well_edt.h"

#include "boundaries/obs_list.h"
#include "boundaries/well_ovr.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/utf8.h"
#include "core/valrange.h"
#include "kit/uiw_frame.h"
#include "shell/recent.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"
#include "widgets/pumpsch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const int SELECTED = 3, BACKGROUND = 15, CASING = 1;
const EVENT_TYPE NOTHING = -7; // a cancelled file dialog only closes
const double MIN_SCREEN = 0.01;  // a screen this short or shorter is no screen

const char *const APPLY_CHANGES = "Apply Screen Changes Now";
const char *const START_SCREEN = "Click on start of interval to screen";
const char *const START_CLEAR = "Click on start of interval to clear";

// A press is a button that is down and has just changed; a move with the button held has no change
// bit and so does not count.
int Pressed(const UI_EVENT &event)
{
	return ((event.rawCode & M_LEFT) && (event.rawCode & M_LEFT_CHANGE)) ||
	       ((event.rawCode & M_RIGHT) && (event.rawCode & M_RIGHT_CHANGE));
}

int Button_Down(const UI_EVENT &event)
{
	// True for as long as a button is held, which lets a drag over the strip pick screens.
	return (event.rawCode & (M_LEFT | M_RIGHT)) != 0;
}

int Inside(const UI_POSITION &p, int left, int top, int right, int bottom)
{
	return p.column >= left && p.column <= right && p.line >= top && p.line <= bottom;
}

void Post_To_Root(UI_WINDOW_OBJECT *field, EVENT_TYPE type)
{
	if (field)
		Post_Event(type, nullptr, field->Root());
}

// "To:": Enter applies the armed action; both interval fields report when they are left.
// The kit has checked the value against the field's range before either is called.
EVENT_TYPE To_Field_Function(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == L_SELECT)
		Post_To_Root(field, WELL_EDIT_WINDOW::TO_ENTERED);
	else if (ccode == S_NON_CURRENT)
		Post_To_Root(field, WELL_EDIT_WINDOW::FIELD_LEFT);
	return 0;
}

EVENT_TYPE From_Field_Function(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == S_NON_CURRENT)
		Post_To_Root(field, WELL_EDIT_WINDOW::FIELD_LEFT);
	return 0;
}

std::string Unit_Label(const char *name)
{
	return Gv_Screen_Text(std::string("[") + (name ? name : "") + "]");
}

} // namespace

WELL_EDIT_WINDOW::WELL_EDIT_WINDOW(int left, int top, WELL *well_, MODEL_UNITS *units_, MODEL_DOMAIN *domain_,
	EVENT_TYPE cancel_event_, UIW_WINDOW *owner_, WELL_OVERLAY *wells_)
	: OBS_Z_WINDOW(left, top, well_, units_, domain_, cancel_event_, HELP_CONTEXT), well(well_), domain(domain_),
	  owner(owner_), wells(wells_)
{
	Set_Cancel_Target(owner, well);
	// Must come before Build_Widgets, which takes the ranges of the interval fields from the
	// fitted bottom and top.
	Fit_To_Column();
	Build_Widgets();
	Post_Self(RESET);
}

WELL_EDIT_WINDOW::~WELL_EDIT_WINDOW()
{
}

void WELL_EDIT_WINDOW::Fit_To_Column()
{
	if (!well)
		return;
	int inside = domain && domain->Find_Column(well->x) >= 0 && domain->Find_Row(well->y) >= 0;
	if (inside && wells)
		wells->Fit_Well(well);
	else
	{
		// Outside the grid: the column nearest to it.
		well->bottom = Column_Bottom();
		well->top = Column_Top();
	}
	// The ends may have moved, so screens are cut to the new column and those left empty are
	// dropped.
	well->Clip_Screens();
}

void WELL_EDIT_WINDOW::Build_Widgets()
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Well Edit Window");
	const char *length = units ? units->Length_Name(-1) : "";
	std::string unit = Unit_Label(length);
	double low = 0.0, high = 0.0;
	std::string x_range, y_range;
	if (domain)
	{
		domain->X_Range(low, high);
		x_range = Gv_Format("%1.2f..%1.2f", low, high);
		domain->Y_Range(low, high);
		y_range = Gv_Format("%1.2f..%1.2f", low, high);
	}
	double x = well ? well->x : 0.0, y = well ? well->y : 0.0, zero = 0.0, radius = well ? well->radius : 0.0;
	int no_screen = 0;
	name_field = new HELP_STRING(31, 0, 20, well ? well->name : "", WELL_NAME_LENGTH, STF_NO_FLAGS, 11317);
	x_field = new HELP_BIGNUM(31, 1, 12, &x, x_range.c_str(), NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, nullptr,
		11315);
	y_field = new HELP_BIGNUM(31, 2, 12, &y, y_range.c_str(), NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, nullptr,
		11316);
	screen_field = new INTEGER_FIELD(31, 3, 5, &no_screen, "0..", NMF_NO_FLAGS, WOF_BORDER | WOF_VIEW_ONLY);
	from_field = new HELP_BIGNUM(32, 6, 11, &zero, "", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR,
		From_Field_Function, 11310);
	to_field = new HELP_BIGNUM(32, 7, 11, &zero, "", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, To_Field_Function,
		11311);
	apply_button = new HELP_BUTTON(19, 8, 31, "Apply Well Interval", BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
		WOF_JUSTIFY_CENTER, nullptr, APPLY, 11321);
	display_button = new CYCLE_BUTTON(43, 10, 10, "Elevation", BTF_NO_TOGGLE, WOF_JUSTIFY_CENTER, DISPLAY_CHOICE, 11318);
	display_button->Add_Choice("Depth To");
	deactivate_box = new HELP_BUTTON(19, 11, 20, "Deactivate Well", BTF_CHECK_BOX, WOF_NO_FLAGS);
	// The box says the opposite of the flag: ticked means inactive, and OK_Pressed turns it back.
	if (well && !well->active)
		deactivate_box->woStatus |= WOS_SELECTED;
	obs_button = new HELP_BUTTON(19, 12, 14, "Use As Obs", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
		nullptr, USE_AS_OBS);
	radius_field = new HELP_BIGNUM(47, 12, 8, &radius, "0..", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR);
	// The message line is as wide as the window's right part: made from its first (empty)
	// text it would show only the first letter of each prompt.
	message = new UIW_PROMPT(19, 14, 64, "");

	std::string time = Unit_Label(units ? units->Time_Name(-1) : "");
	std::string rate = Unit_Label(units ? units->Pumping_Rate_Name(-1) : "");
	schedule = new PUMPING_SCHEDULE_TABLE(52, 2, 11);
	// A row takes the start first, then stop and rate as its two further values, the order Import
	// uses too.
	for (PUMPING_PERIOD *p = well ? well->schedule.First() : nullptr; p; p = well->schedule.Next())
		schedule->Add(new SCHEDULE_ROW(p->Start(), {p->Stop(), p->Rate()}));
	// An empty schedule still shows one blank row to type in; Import removes it when it is
	// untouched.
	if (!schedule->First())
		schedule->Add(new SCHEDULE_ROW);

	*this + new UIW_PROMPT(19, 0, "Well name") + name_field + new UIW_PROMPT(19, 1, "X Location") + x_field +
		new UIW_PROMPT(44, 1, unit.c_str()) + new UIW_PROMPT(19, 2, "Y Location") + y_field +
		new UIW_PROMPT(44, 2, unit.c_str()) + new UIW_PROMPT(19, 3, "Screen #") + screen_field +
		new HELP_BUTTON(37, 3, 3, "^", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, SCREEN_UP) +
		new HELP_BUTTON(41, 3, 3, "v", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, SCREEN_DOWN) +
		new HELP_BUTTON(19, 4, 15, "Add Screen", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			ADD_SCREEN, 11306) +
		new HELP_BUTTON(35, 4, 15, "Clear Screen", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			CLEAR_SCREEN, 11307) +
		new HELP_BUTTON(19, 5, 15, "Clear all", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			CLEAR_ALL, 11308) +
		new HELP_BUTTON(35, 5, 15, "Screen all", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			SCREEN_ALL, 11309) +
		new UIW_PROMPT(19, 6, "Screen from:") + from_field + new UIW_PROMPT(44, 6, unit.c_str()) +
		new UIW_PROMPT(19, 7, "To:") + to_field + new UIW_PROMPT(44, 7, unit.c_str()) + apply_button +
		new HELP_BUTTON(19, 9, 15, "Reset", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, RESET,
			11322) +
		new UIW_PROMPT(19, 10, "Well casing display as:") + display_button + deactivate_box + obs_button +
		new UIW_PROMPT(34, 12, "Well Radius:") + radius_field + new UIW_PROMPT(52, 0, "Pumping Schedule") +
		new HELP_BUTTON(73, 0, 10, "Import", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, IMPORT) +
		new UIW_PROMPT(53, 1, ("Start " + time).c_str()) + new UIW_PROMPT(62, 1, ("Stop " + time).c_str()) +
		new UIW_PROMPT(71, 1, ("Rate " + rate).c_str()) + schedule + message +
		new HELP_BUTTON(19, 15, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT, 11312) +
		new HELP_BUTTON(31, 15, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT,
			11313) +
		new HELP_BUTTON(43, 15, 10, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, HELP,
			11314);
	Set_Ranges();
	// A well can serve one observation point; without the flow observations there is none
	// to serve, and the radius only matters to a well that is observed.
	int linked = well && well->obs_name[0];
	Make_Selectable(obs_button, !linked && Flow_Observations(owner) != nullptr);
	Make_Selectable(radius_field, linked);
}

// ---------------------------------------------------------------- small pieces

const char *WELL_EDIT_WINDOW::Message() const
{
	return message ? message->DataGet() : "";
}

void WELL_EDIT_WINDOW::Show_Message(const char *text)
{
	if (message)
		message->DataSet(text);
}

void WELL_EDIT_WINDOW::Make_Selectable(UI_WINDOW_OBJECT *object, int selectable)
{
	if (!object)
		return;
	if (selectable)
		object->woFlags &= ~WOF_NON_SELECTABLE;
	else
		object->woFlags |= WOF_NON_SELECTABLE;
	// Tells the object its flags were changed from outside, so that it takes up the new state.
	object->Information(I_CHANGED_FLAGS, nullptr);
}

void WELL_EDIT_WINDOW::Set_Apply(int selectable, const char *caption)
{
	apply_button->DataSet(caption);
	Make_Selectable(apply_button, selectable);
}

void WELL_EDIT_WINDOW::Set_Ranges()
{
	double bottom = well ? well->bottom : 0.0, top = well ? well->top : 0.0;
	// For a well from 20 to 100 the fields accept 20.00..100.00 as elevations or 0..80.00 as
	// depths.
	std::string range = elevation_display ? Gv_Format("%1.2f..%1.2f", bottom, top) : Gv_Format("0..%1.2f", top - bottom);
	from_field->Range(range.c_str());
	to_field->Range(range.c_str());
}

void WELL_EDIT_WINDOW::Post_Self(EVENT_TYPE type)
{
	Post_Event(type, nullptr, this);
}

int WELL_EDIT_WINDOW::Interval(double &low, double &high, int validate)
{
	if (validate && (from_field->Validate(1) != NMI_OK || to_field->Validate(1) != NMI_OK))
		return 0;
	// Depths run downwards, so the two ends are ordered after they are turned into elevations.
	double a = Elevation_Of(from_field->Get_Value()), b = Elevation_Of(to_field->Get_Value());
	low = std::min(a, b);
	high = std::max(a, b);
	return 1;
}

void WELL_EDIT_WINDOW::Set_Interval_Fields(double from, double to)
{
	// Takes elevations and shows them in whichever form the display button has set.
	from_field->Set_Value(Shown(from));
	to_field->Set_Value(Shown(to));
}

// ---------------------------------------------------------------- drawing

void WELL_EDIT_WINDOW::Draw_Casing()
{
	if (!created || !well)
		return;
	casing.Set_Well(well);
	casing.Set_Device(&picture);
	casing.Set_Show_By(By_Column);
	casing.Set_Colour(CASING);
	casing.Draw_Layer(0);
}

void WELL_EDIT_WINDOW::Draw_Picture()
{
	Z_MARK mark;
	if (well && well->screens.Count())
	{
		mark.marked = 1;
		// The level is the lowest screen bottom, searched for because new screens join the end of
		// the list.
		mark.level = well->screens.First()->bottom;
		for (WELL_SCREEN *s = well->screens.First(); s; s = well->screens.Next())
			mark.level = std::min(mark.level, s->bottom);
	}
	Draw(&mark);
	// A highlight of 0 and 0 means none. The order matters: picture, highlight, then the casing,
	// which would otherwise be painted over.
	if (highlight[0] != 0.0 || highlight[1] != 0.0)
		Paint_Screen(highlight[0], highlight[1], SELECTED);
	Draw_Casing();
}

void WELL_EDIT_WINDOW::Paint_Screen(double bottom, double top, int colour)
{
	if (!created || !well)
		return;
	Prepare_Picture();
	picture.Rectangle(well->y - 0.42, bottom, well->y + 0.45, top, colour, 1, 1, 0);
}

void WELL_EDIT_WINDOW::Draw_Band(double from, double to)
{
	if (!created || !well)
		return;
	Prepare_Picture();
	double a = Elevation_Of(from), b = Elevation_Of(to);
	// A band no taller than a pixel row would only flip that row.
	if (std::lround(picture.Map_Y(a)) == std::lround(picture.Map_Y(b)))
		return;
	// The band is drawn by flipping pixels, so drawing the same ends again takes it away.
	picture.Rectangle(well->y - 0.5, std::min(a, b), well->y + 0.5, std::max(a, b), SELECTED, 1, 1, 1);
	// The early return above skips this, so the flag still says what is on the strip.
	band_shown = !band_shown;
}

// ---------------------------------------------------------------- events

EVENT_TYPE WELL_EDIT_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case E_MOUSE:
		return Pointer(event);
	case OK_EVENT:
		OK_Pressed();
		return event.type;
	case CANCEL_EVENT:
		if (pending_point)
			Observation_Cancelled();
		return OBS_Z_WINDOW::Event(event);
	case DISPLAY_CHOICE:
		Switch_Display();
		return event.type;
	case ADD_SCREEN:
	case CLEAR_SCREEN:
		Arm(event.type);
		return event.type;
	case CLEAR_ALL:
	case SCREEN_ALL:
		Clear_All(event.type == SCREEN_ALL);
		return event.type;
	case OBS_CANCELLED:
		Observation_Cancelled();
		// No point is pending any more, so the button opens again and the radius closes.
		Make_Selectable(obs_button, 1);
		Make_Selectable(radius_field, 0);
		return event.type;
	case IMPORT:
		Open_Import();
		return event.type;
	case IMPORT_CHOSEN:
		if (file_dialog)
			Import(file_dialog->File_Name().c_str());
		return event.type;
	case USE_AS_OBS:
		Use_As_Obs();
		return event.type;
	case TO_ENTERED:
		// Enter does nothing while neither Add Screen nor Clear Screen is armed.
		if (action == 1)
			Post_Self(ADD_INTERVAL);
		else if (action == 2)
			Post_Self(CLEAR_INTERVAL);
		return event.type;
	case ADD_INTERVAL:
		Add_Interval();
		return event.type;
	case CLEAR_INTERVAL:
		Clear_Interval();
		return event.type;
	case SCREEN_DOWN:
	case SCREEN_UP:
		// After Sort_Screens a higher number is a higher screen, so up is +1.
		Step_Screen(event.type == SCREEN_UP ? 1 : -1);
		return event.type;
	case SHOW_FIELDS:
		for (UI_WINDOW_OBJECT *field : {(UI_WINDOW_OBJECT *)screen_field, (UI_WINDOW_OBJECT *)from_field,
				 (UI_WINDOW_OBJECT *)to_field})
			field->Redisplay();
		return event.type;
	case RESET:
		Reset();
		return event.type;
	case SCREEN_PICKED:
		Pick_Screen();
		return event.type;
	case APPLY:
		Apply();
		return event.type;
	case HIGHLIGHT:
		Highlight();
		return event.type;
	case FIELD_LEFT:
		Field_Left();
		return event.type;
	default:
		return OBS_Z_WINDOW::Event(event);
	}
}

EVENT_TYPE WELL_EDIT_WINDOW::Pointer(const UI_EVENT &event)
{
	EVENT_TYPE answer = OBS_Z_WINDOW::Event(event);
	if (!created || !well)
		return answer;
	Prepare_Picture();
	UI_REGION strip = Strip();
	const UI_POSITION &p = event.position;
	double wx = 0.0, wy = 0.0;
	picture.Device_To_World(p.column, p.line, &wx, &wy);
	// Points above or below the strip clamp to the well's ends, so a click just past the edge
	// gives exactly the top or the bottom.
	pointer_value = Shown(std::clamp(wy, well->bottom, well->top));
	int width = strip.right - strip.left + 1, height = strip.bottom - strip.top + 1;
	int armed = action == 1 || action == 2;
	// The zone is wider than the strip, by about 25 pixels at the sides and 10 above and below,
	// which makes the ends easy to hit.
	int capture = Inside(p, strip.left - 25, strip.top - 10, strip.left + width + 25, strip.top + height + 10);
	// A release belongs to the click before it: it moves no end of the interval.
	int released = (event.rawCode & (M_LEFT_CHANGE | M_RIGHT_CHANGE)) && !Pressed(event);
	if (capture && !released)
	{
		pointer_away = 0;
		// Before the first click From follows the pointer; after it To does, with the band between
		// them. This runs ahead of the click handling below, so the fields already hold the
		// clicked value when a command is posted.
		if (armed && mouse_state == 1)
			from_field->Set_Value(pointer_value);
		else if (armed && mouse_state == 2)
		{
			// Drawing the old band again erases it before the new one appears.
			if (band_shown)
				Draw_Band(band[0], band[1]);
			Draw_Band(band[0], pointer_value);
			band[1] = pointer_value;
			to_field->Set_Value(pointer_value);
		}
	}
	if (!armed && Inside(p, strip.left - 15, strip.top - 10, strip.left + width + 15, strip.top + height + 10))
	{
		Show_Message("Click on screen to highlight.");
		if (Button_Down(event))
		{
			int found = well->Screen_Holding(Elevation_Of(pointer_value));
			// Skipping the current screen keeps a held button from posting the same pick at each
			// move.
			if (found && found != current_screen)
			{
				current_screen = found;
				picked = found;
				Post_Self(SCREEN_PICKED);
			}
		}
	}
	if (!Pressed(event))
		return answer;
	if (capture && armed && mouse_state == 1)
	{
		band[0] = band[1] = pointer_value;
		band_shown = 0;
		mouse_state = 2;
		Show_Message(action == 1 ? "Click on end of interval to screen" : "Click on end of interval to clear");
	}
	else if (capture && armed && mouse_state == 2)
	{
		// The second click erases the band and queues the edit, whose RESET then disarms the
		// window.
		if (band_shown)
			Draw_Band(band[0], band[1]);
		mouse_state = 1;
		Post_Self(action == 1 ? ADD_INTERVAL : CLEAR_INTERVAL);
	}
	else if (!capture && armed && !pointer_away && !from_field->trueRegion.Overlap(p) &&
		!to_field->trueRegion.Overlap(p))
	{
		// A click elsewhere hides the prompt and redraws once; pointer_away stops repeats until
		// the pointer is back. The action stays armed, and a click into From or To does not count
		// as leaving.
		if (mouse_state == 2 && band_shown)
			Draw_Band(band[0], band[1]);
		pointer_away = 1;
		Draw_Picture();
		Show_Message("");
	}
	return answer;
}

void WELL_EDIT_WINDOW::Arm(EVENT_TYPE type)
{
	Clear_Highlight();
	int add = type == ADD_SCREEN;
	Set_Apply(1, add ? "Add This Well Screen Now" : "Clear This Well Interval Now");
	Make_Selectable(screen_field, 0);
	mouse_state = 1;
	// Set so that a click outside before the pointer has reached the strip does not wipe the
	// prompt.
	pointer_away = 1;
	band_shown = 0;
	Show_Message(add ? START_SCREEN : START_CLEAR);
	// Clearing leaves the interval fields alone, so the screen shown can be cleared without
	// retyping it.
	if (add)
	{
		action = 1;
		// One past the last: with 3 screens the field shows 4. Apply and Step_Screen take a number
		// above the count as a screen not yet made.
		current_screen = well ? well->screens.Count() + 1 : 1;
		screen_field->Set_Value(current_screen);
		Set_Interval_Fields(well ? well->top : 0.0, well ? well->bottom : 0.0);
		Post_Self(SHOW_FIELDS);
	}
	else
		action = 2;
}

void WELL_EDIT_WINDOW::Field_Left()
{
	double low, high;
	Interval(low, high, 0);
	// Equal to the highlighted screen means nothing was changed, and Apply keeps its state.
	int highlighted = low == highlight[0] && high == highlight[1];
	if (!highlighted)
		Make_Selectable(apply_button, 1);
	if (action == 1 || action == 2)
		Show_Message(action == 1 ? START_SCREEN : START_CLEAR);
}

void WELL_EDIT_WINDOW::Apply()
{
	double low, high;
	if (!well || !Interval(low, high, 1))
		return;
	// With nothing armed the fields replace the screen shown.
	int count = well->screens.Count();
	// Shortening a shown screen 10..20 to 10..15 needs the old one removed first: Add_Interval
	// would find 10..15 inside it and change nothing. Go_To places the cursor that Remove works
	// on. An armed add has mouse_state above 0 and so removes no screen here.
	if (current_screen > 0 && current_screen <= count && mouse_state == 0 && action != 2)
		if (well->screens.Go_To(current_screen))
		{
			well->screens.Remove();
			Changed();
		}
	Post_Self(action == 2 ? CLEAR_INTERVAL : ADD_INTERVAL);
}

void WELL_EDIT_WINDOW::Add_Interval()
{
	Show_Message(START_SCREEN);
	double low, high;
	if (!well || !Interval(low, high, 0))
		return;
	// Merging and sorting change the numbers, so Reset finds the edited screen again by edit_low.
	after_edit = 1;
	edit_low = low;
	// The interval lay inside one screen: the well is unchanged, so neither Changed nor a REDRAW
	// is needed.
	if (!well->Add_Interval(low, high))
	{
		Set_Interval_Fields(well->bottom, well->bottom);
		Post_Self(RESET);
		return;
	}
	Changed();
	Post_Self(REDRAW);
	Post_Self(RESET);
}

void WELL_EDIT_WINDOW::Clear_Interval()
{
	Show_Message(START_CLEAR);
	double low, high;
	if (!well || !Interval(low, high, 0))
		return;
	after_edit = 1;
	// After a split of 0..100 by 40..60 the elevation 40 is the top of the lower part, so Reset
	// selects that one.
	edit_low = low;
	if (well->Clear_Interval(low, high))
		Set_Interval_Fields(well->bottom, well->bottom);
	Changed();
	Post_Self(REDRAW);
	Post_Self(RESET);
}

void WELL_EDIT_WINDOW::Reset()
{
	if (!well)
		return;
	// Done before counting, so a sliver left by an edit gets no number.
	well->Remove_Short_Screens(MIN_SCREEN);
	int count = well->screens.Count();
	action = 0;
	mouse_state = 0;
	band_shown = 0;
	if (count == 0)
	{
		current_screen = 0;
		screen_field->Set_Value(0);
		highlight[0] = highlight[1] = 0.0;
		// The whole column is offered; OK_Pressed takes the interval shown here as the screen of a
		// well that has none.
		Set_Interval_Fields(well->top, well->bottom);
		Set_Apply(0, APPLY_CHANGES);
		Make_Selectable(screen_field, 1);
		Post_Self(SHOW_FIELDS);
		after_edit = 0;
		if (created)
			Draw_Picture();
		return;
	}
	// A number out of range, as after a removal or when nothing was chosen yet, falls to the last
	// screen.
	if (current_screen <= 0 || current_screen > count)
		current_screen = count;
	well->Sort_Screens();
	// Looked up after the sort, since Screen_Holding counts in list order.
	if (after_edit)
	{
		int holding = well->Screen_Holding(edit_low);
		if (holding)
			current_screen = holding;
	}
	after_edit = 0;
	if (created)
		Draw_Picture();
	Post_Self(HIGHLIGHT);
}

void WELL_EDIT_WINDOW::Step_Screen(int step)
{
	if (!well || current_screen == 0)
		return;
	// A number above the count belongs to an add in progress, and stepping gives that up.
	if (current_screen > well->screens.Count())
	{
		Post_Self(RESET);
		return;
	}
	current_screen = well->Step_Screen(current_screen, step);
	// SELECTING tells Highlight to take the colour off the screen chosen before.
	action = SELECTING;
	mouse_state = 0;
	Highlight();
}

void WELL_EDIT_WINDOW::Pick_Screen()
{
	// The screens may have changed since the pick was queued. The empty case goes first because
	// std::clamp needs its lower bound, 1, not above the upper.
	if (!well || well->screens.Count() == 0)
	{
		Post_Self(RESET);
		return;
	}
	current_screen = std::clamp(picked, 1, well->screens.Count());
	action = SELECTING;
	mouse_state = 0;
	Highlight();
}

void WELL_EDIT_WINDOW::Highlight()
{
	Set_Apply(0, APPLY_CHANGES);
	Make_Selectable(screen_field, 1);
	WELL_SCREEN *s = well ? well->screens.Go_To(current_screen) : nullptr;
	if (!s)
	{
		action = 0;
		return;
	}
	double bottom = s->bottom, top = s->top;
	Paint_Screen(bottom, top, SELECTED);
	if (action == SELECTING && bottom != highlight[0] && top != highlight[1])
	{
		// Clear_Highlight zeroes the record, so it is kept here to know whether anything may have
		// been painted over.
		double recorded[2] = {highlight[0], highlight[1]};
		Clear_Highlight();
		// A cleared neighbour never covers the screen just painted.
		if (recorded[0] != 0.0 || recorded[1] != 0.0)
			Paint_Screen(bottom, top, SELECTED);
	}
	Draw_Casing();
	highlight[0] = bottom;
	highlight[1] = top;
	screen_field->Set_Value(current_screen);
	Set_Interval_Fields(top, bottom);
	Post_Self(SHOW_FIELDS);
	action = 0;
}

void WELL_EDIT_WINDOW::Clear_Highlight()
{
	// With a single screen the strip is not repainted; just the record is dropped.
	if ((highlight[0] != 0.0 || highlight[1] != 0.0) && well && well->screens.Count() > 1)
	{
		Paint_Screen(highlight[0], highlight[1], BACKGROUND);
		Draw_Casing();
	}
	highlight[0] = highlight[1] = 0.0;
}

void WELL_EDIT_WINDOW::Clear_All(int screen_all)
{
	// Comes before the list is emptied, because Clear_Highlight looks at the well's screen count.
	Clear_Highlight();
	if (!well)
		return;
	well->screens.Clear();
	if (screen_all)
		well->screens.Add(new WELL_SCREEN{well->bottom, well->top});
	Post_Self(REDRAW);
	pointer_away = 1;
	Post_Self(RESET);
}

void WELL_EDIT_WINDOW::Switch_Display()
{
	int elevation = display_button->Choice_Index() == 0;
	// The same choice again must change nothing, or the values would be converted twice.
	if (elevation == elevation_display || !well)
		return;
	double top = Column_Top();
	// One formula serves both ways: with the top at 100, elevation 80 becomes depth 20 and depth
	// 20 becomes elevation 80.
	from_field->Set_Value(top - from_field->Get_Value());
	to_field->Set_Value(top - to_field->Get_Value());
	OBS_Z_WINDOW::Event(UI_EVENT(DISPLAY_CHOICE));
	// Follows the base class's handling of the switch, since it reads elevation_display.
	Set_Ranges();
	Post_Self(REDRAW);
	Post_Self(RESET);
}

// ---------------------------------------------------------------- observation link

void WELL_EDIT_WINDOW::Use_As_Obs()
{
	OBSERVATION_LIST *observations = Flow_Observations(owner);
	if (!observations || !well || pending_point)
		return;
	OBS_POINT *point = new OBS_POINT;
	// The point takes the well's name (as the window shows it), made unique among the points.
	std::string name = name_field && name_field->DataGet()[0] ? name_field->DataGet() : well->name;
	point->Set_Name(name.c_str());
	// Tries _2, _3 and on until no point has the name. The name is cut first so that the suffix
	// fits: one of 20 letters keeps 18 and gains _2. An empty name is left as it is.
	for (int n = 2; point->name[0] && observations->Count_Named(point->name); ++n)
	{
		std::string suffix = Gv_Format("_%d", n);
		point->Set_Name((Gv_Cut_UTF8(name, WELL_NAME_LENGTH - suffix.size()) + suffix).c_str());
	}
	point->x = well->x;
	point->y = well->y;
	if (domain)
	{
		// The domain's view is switched for the query and put back at once; the point goes midway,
		// so 10 and 30 give 20.
		uint8_t view = domain->Show_By();
		domain->Set_View_Mode(By_Layer);
		double low = 0.0, high = 0.0;
		domain->View_Vertical_Range(low, high);
		domain->Set_View_Mode(view);
		point->z = (low + high) / 2.0;
	}
	observations->Add(point);
	// The point is in the list already, but this window links well and point by name in
	// OK_Pressed.
	pending_point = point;
	if (UIW_WINDOW *editor = observations->Point_Window(2, 1, point, units, domain, OBS_CANCELLED, owner, this))
		if (windowManager)
			windowManager->Add(editor);
	Make_Selectable(obs_button, 0);
	Make_Selectable(radius_field, 1);
}

void WELL_EDIT_WINDOW::Observation_Cancelled()
{
	OBSERVATION_LIST *observations = Flow_Observations(owner);
	if (pending_point && observations)
		observations->Move_Point(pending_point->x, pending_point->y);
	// Forgotten even without a list, so that OK_Pressed will not link the well to it.
	pending_point = nullptr;
}

// ---------------------------------------------------------------- OK and import

void WELL_EDIT_WINDOW::OK_Pressed()
{
	if (!well)
		return;
	auto warn = [this](const char *text) {
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(10, 5, text));
	};
	// The checks come before the first change to the well, so a refused OK leaves it as it was.
	if (schedule->Check_Rows())
	{
		warn("Must complete pumping schedule");
		return;
	}
	// A separate list, so the well's own schedule stays until the checks have passed.
	DLLIST<PUMPING_PERIOD> periods;
	for (UI_WINDOW_OBJECT *object = schedule->First(); object; object = object->Next())
		if (SCHEDULE_ROW *row = dynamic_cast<SCHEDULE_ROW *>(object))
			periods.Add(new PUMPING_PERIOD(row->Start(), row->Stop(), row->Get_Third_Value()));
	// Imported rows are taken as they stand: they may overlap or leave gaps.
	if (!WELL::Valid_Schedule(periods))
	{
		warn("Invalid time schedule");
		return;
	}
	for (UI_WINDOW_OBJECT *field : {(UI_WINDOW_OBJECT *)x_field, (UI_WINDOW_OBJECT *)y_field,
			 (UI_WINDOW_OBJECT *)radius_field})
		if (field->Validate(1) != NMI_OK)
			return;
	// A well without a screen takes water from no cell: it keeps the interval the window
	// shows (the whole column unless the user typed another), or OK is refused.
	double low = 0.0, high = 0.0;
	// An interval no longer than MIN_SCREEN is refused, as Reset would remove such a screen.
	int keeps_shown = !well->screens.Count() && Interval(low, high, 1) && high - low > MIN_SCREEN;
	if (!well->screens.Count() && !keeps_shown)
	{
		warn("Must add a well screen");
		return;
	}
	OBSERVATION_LIST *observations = Flow_Observations(owner);
	OBS_POINT *linked = observations && well->obs_name[0] ? observations->Find(well->obs_name) : nullptr;
	// The name is tested before it is stored: a refused name leaves the well's own. The well
	// file splits its name line at commas, so a name cannot hold one.
	const char *name = name_field->DataGet();
	// Without the overlay uniqueness cannot be tested, and the name is refused.
	if (!wells || !wells->Name_Is_Unique(name, well) || std::strchr(name, ','))
	{
		warn("Must enter a unique well name");
		return;
	}
	// A name longer than the well file's field is kept cut, and the user is told so now:
	// the well in memory and the file agree.
	std::string shortened = Shortened_Name_Note("Well name", name);
	// A linked point then learns the new well name. If the list no longer has the point, the stale
	// observation name is cleared; without a list it is kept.
	well->Set_Name(name);
	if (linked)
		linked->Set_Well_Name(well->name);
	else if (observations)
		well->Set_Obs_Name("");
	if (keeps_shown)
		well->screens.Add(new WELL_SCREEN{low, high});
	well->x = x_field->Get_Value();
	well->y = y_field->Get_Value();
	well->radius = radius_field->Get_Value();
	well->schedule.Clear();
	for (PUMPING_PERIOD *p = periods.First(); p; p = periods.Next())
		well->schedule.Add(new PUMPING_PERIOD(p->Start(), p->Stop(), p->Rate()));
	Post_Close();
	well->active = (deactivate_box->woStatus & WOS_SELECTED) ? 0 : 1;
	Post_Event(REDRAW, nullptr, owner);
	// Runs after the step above that may clear the observation name, and writes the link on both
	// sides.
	if (pending_point)
	{
		well->Set_Obs_Name(pending_point->name);
		pending_point->Set_Well_Name(well->name);
		pending_point = nullptr;
	}
	Changed();
	if (!shortened.empty() && windowManager)
		windowManager->Add(Fitting_Warning_Window(10, 5, shortened.c_str()));
}

void WELL_EDIT_WINDOW::Open_Import()
{
	file_dialog = Ask(owner, RET_FILE_DIALOG);
	if (!file_dialog || !windowManager)
		return;
	Prepare_Table_Import(file_dialog, "Choose ASCII File To Import", IMPORT_CHOSEN, NOTHING);
	windowManager->Add(file_dialog);
}

void WELL_EDIT_WINDOW::Import(const char *path)
{
	// The whole file is read before the schedule changes: a file that cannot be read whole
	// leaves the schedule as it was and says why.
	// Start, Stop and the rate, each a field of a schedule row, the periods in order.
	const VALUE_RANGE *time = &Value_Range(SCHEDULE_TIME_RANGE);
	ASCII_TABLE_READER reader(3, path, {{"Start", time}, {"Stop", time}, {"Rate", nullptr}});
	reader.Read_As_Schedule(0);
	// Each row is an array handed over by Read_Row; the smart pointers free them on either way
	// out.
	std::vector<std::unique_ptr<double[]>> read;
	while (double *row = reader.Read_Row())
		read.emplace_back(row);
	// An error counts even when rows were read before it.
	if (!reader.Error().empty() || read.empty())
	{
		std::string why = reader.Error().empty() ? std::string("The file holds no rows.") : reader.Error();
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(10, 5, (why + " Nothing was imported.").c_str()));
		return;
	}
	// The untouched first row of a new schedule gives way to what the file holds.
	SCHEDULE_ROW *only = dynamic_cast<SCHEDULE_ROW *>(schedule->First());
	// Subtract gives back the row it takes out, which is then deleted. Otherwise the file's rows
	// join those already present.
	if (only && only == schedule->Last() && only->Stop_Blank() && (only->Value_Field()->woFlags & WOF_UNANSWERED))
		delete schedule->Subtract(only);
	for (const std::unique_ptr<double[]> &values : read)
		schedule->Add(new SCHEDULE_ROW(values[0], {values[1], values[2]}));
	schedule->Event(UI_EVENT(S_CHANGED));
}
