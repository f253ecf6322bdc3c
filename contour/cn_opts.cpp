/*
 * Runs the options window of a contour layer: it shows range, levels, resolution, colour and
 * shading, and on OK writes them to the settings and has the calculator make its objects again
 * when something that shapes them changed. The controls send CO_ events to the dialog's Event,
 * which switches fields on and off and opens or closes the shading panel. That panel works on
 * copies of the shading entries and levels until OK collects them. OK checks first, then stores,
 * then compares the settings with the snapshot taken at opening. The derived dialog adds a second
 * model layer and takes it over before the common OK.
 */
#include "contour/cn_opts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "contour/cn_layr.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "kit/ui_dsp.h"
#include "kit/ui_evt.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_number.h"
#include "kit/uiw_scroll.h"
#include "widgets/bcontrol.h"
#include "widgets/c_pick.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

namespace {

const char *const CONTOUR_LEVEL_RANGE = "-1.0E07..1.0E07";
const char *const RESOLUTIONS[5] = {"highest/slowest", "High/Slow", "Medium/Medium", "Low/Fast", "Lowest/Fastest"};

// Window geometry in cells.
const int WINDOW_WIDTH = 62;
const int WINDOW_HEIGHT = 22;
const int PANEL_ROWS_PER_COLUMN = 18;
const int PANEL_COLUMN_WIDTH = 27;

const BTF_FLAGS TOGGLE = BTF_CHECK_BOX | BTF_SEND_MESSAGE;
const BTF_FLAGS PUSH = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;

// A whole number with its thousands marked: "99,999".
std::string Grouped(double number)
{
	// From 1e15 on %g is used. A text with anything but digits, such as a minus sign or 1e+20, is
	// returned without commas.
	std::string digits = number < 1.0e15 ? Gv_Format("%.0f", number) : Gv_Format("%g", number);
	if (digits.find_first_not_of("0123456789") != std::string::npos)
		return digits;
	// Works from the right so that the earlier positions stay valid: 1234567 becomes 1234,567 and
	// then 1,234,567.
	for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
		digits.insert(static_cast<size_t>(at), ",");
	return digits;
}

// Null for objects that are not level rows, such as the scroll bar, so that callers can walk
// everything in the list.
CONTOUR_LEVEL_FIELD *Level_Row(UI_WINDOW_OBJECT *object)
{
	return dynamic_cast<CONTOUR_LEVEL_FIELD *>(object);
}

} // namespace

// "Head" gives "Head Contour Options", while a name that already holds "Contour" only gets
// "Options" added.
std::string Contour_Options_Title(const char *name)
{
	if (!name || !*name)
		return "Contour Options";
	if (std::string(name).find("Contour") != std::string::npos)
		return Gv_Format("%s Options", name);
	return Gv_Format("%s Contour Options", name);
}

// ---------------------------------------------------------------- custom levels

CONTOUR_LEVEL_FIELD::CONTOUR_LEVEL_FIELD(const double *value)
	: TABLE_ROW(1, 0, 0, 16, 1, WOF_BORDER, WOAF_NO_SIZE | WOAF_NO_MOVE)
{
	double shown = value ? *value : 0.0;
	field = new REAL_FIELD(1, 0, 12, value ? &shown : nullptr, CONTOUR_LEVEL_RANGE, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR);
	// Without a value the row is blank. The empty text makes Is_Empty true, which keeps the row
	// from counting as a level of 0.
	if (!value)
	{
		field->woFlags |= WOF_UNANSWERED;
		field->DataSet("");
	}
	Add(field);
}

// OK drops a row that is empty by this test, and Enter adds no further row after one. Spaces and
// tabs alone count as empty.
int CONTOUR_LEVEL_FIELD::Is_Empty() const
{
	// What the field shows counts, typed or accepted.
	std::string text = field->DataGet();
	return text.find_first_not_of(" \t") == std::string::npos;
}

double CONTOUR_LEVEL_FIELD::Value() const
{
	return field->Get_Value();
}

void CONTOUR_LEVEL_FIELD::Enable(int on)
{
	Show_Selectable(field, on);
}

CONTOUR_LEVEL_LIST::CONTOUR_LEVEL_LIST(int left, int top, int width, int height)
	: TABLE_WINDOW(left, top, width, height, nullptr, 0, WOF_BORDER)
{
	Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
}

CONTOUR_LEVEL_FIELD *CONTOUR_LEVEL_LIST::Current_Row() const
{
	return Level_Row(current);
}

// Does not announce the change: S_CHANGED is sent later, by Show_New or by the dialog's
// CO_CUSTOM_LEVELS. The new row takes on the list's enabled state.
CONTOUR_LEVEL_FIELD *CONTOUR_LEVEL_LIST::Append_Row(const double *value)
{
	CONTOUR_LEVEL_FIELD *row = new CONTOUR_LEVEL_FIELD(value);
	Add(row);
	if (!enabled)
		row->Enable(0);
	return row;
}

// S_CHANGED goes first, so that the list has taken in the new row before it is scrolled to and its
// cell made active.
void CONTOUR_LEVEL_LIST::Show_New(CONTOUR_LEVEL_FIELD *row)
{
	Event(UI_EVENT(S_CHANGED));
	Show_Row(row);
	row->Activate_Cell_At(0, 1);
}

// The state is remembered for rows added later; those already present are switched one by one.
void CONTOUR_LEVEL_LIST::Enable(int on)
{
	enabled = on;
	Show_Selectable(this, on);
	for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
		if (CONTOUR_LEVEL_FIELD *row = Level_Row(object))
			row->Enable(on);
}

EVENT_TYPE CONTOUR_LEVEL_LIST::Event(const UI_EVENT &event)
{
	if (event.type != KEY_EVENT || event.message.message != WM_KEYDOWN)
		return TABLE_WINDOW::Event(event);
	CONTOUR_LEVEL_FIELD *row = Current_Row();
	switch (event.rawCode)
	{
	case KEY_ENTER:
	{
		// Only Enter in the last row can add another; elsewhere the table handles the key.
		if (!row || row != Last())
			return TABLE_WINDOW::Event(event);
		// The value being typed is taken first.
		REAL_FIELD *field = row->Field();
		if (*field->DataGet())
		{
			// The mark of a blank row is taken off before its text is offered to Accept. A refusal
			// ends here, and no row is added.
			field->woFlags &= ~WOF_UNANSWERED;
			if (field->Accept(L_SELECT) != 0)
				return event.type;
		}
		if (!row->Is_Empty())
			Show_New(Append_Row(nullptr));
		return event.type;
	}
	case KEY_DELETE:
	{
		// The sole object left in the list is not deleted.
		if (!row || First() == Last())
			return event.type;
		// The neighbour is looked up while the row is still linked: the one below, or the one
		// above when the last row goes.
		UI_WINDOW_OBJECT *shown = row->Next() ? row->Next() : row->Previous();
		Subtract(row);
		delete row;
		Event(UI_EVENT(S_CHANGED));
		if (CONTOUR_LEVEL_FIELD *now = Level_Row(shown))
		{
			Show_Row(now);
			now->Activate_Cell_At(0, 1);
		}
		return event.type;
	}
	case KEY_INSERT:
	case KEY_INSERT_CODE:
	{
		CONTOUR_LEVEL_FIELD *added = new CONTOUR_LEVEL_FIELD(nullptr);
		if (!enabled)
			added->Enable(0);
		Add(added);
		// Without a current row the new one stays where Add put it.
		if (row)
		{
			// In the current row's place: the rows below move down.
			children.Subtract(added);
			children.Add(added, row);
			Sort_Rows();
		}
		Show_New(added);
		Event(UI_EVENT(S_REDISPLAY));
		return event.type;
	}
	default:
		return TABLE_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- swatch

COLOR_SWATCH::COLOR_SWATCH(int left, int top, int width, int colour_)
	: UIW_BUTTON(left, top, width, "", BTF_NO_TOGGLE, WOF_NO_FLAGS), colour(colour_)
{
	woStatus |= WOS_OWNERDRAW;
}

EVENT_TYPE COLOR_SWATCH::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	UI_PALETTE fill;
	// Foreground and background are the same, so the whole region shows one plain colour.
	fill.fillPattern = PTN_SOLID_FILL;
	fill.colorForeground = colour;
	fill.colorBackground = colour;
	display->Rectangle(screenID, trueRegion, &fill, 0, 1);
	return 1;
}

// ---------------------------------------------------------------- the window

CONTOUR_OPTIONS_DIALOG::CONTOUR_OPTIONS_DIALOG(CN_LCALC *calc_, DATA_HOLDER<CN_SETTINGS> *holder_, const char *name,
	const char *unit)
	: BASE_DIALOG(5, 2, WINDOW_WIDTH, WINDOW_HEIGHT, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), calc(calc_),
	  holder(holder_)
{
	CN_SETTINGS *s = Settings();
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(Contour_Options_Title(name).c_str());
	const char *units = unit ? unit : "";

	double min = s->Min(), max = s->Max(), delta = s->Delta();
	*this + new UIW_PROMPT(2, 0, "Min, max, interval");
	minimum = new REAL_FIELD(13, 1, 14, &min);
	maximum = new REAL_FIELD(13, 2, 14, &max);
	interval = new REAL_FIELD(13, 3, 14, &delta);
	*this + new UIW_PROMPT(3, 1, "Minimum:") + minimum + new UIW_PROMPT(28, 1, units);
	*this + new UIW_PROMPT(3, 2, "Maximum:") + maximum + new UIW_PROMPT(28, 2, units);
	*this + new UIW_PROMPT(3, 3, "Interval:") + interval + new UIW_PROMPT(28, 3, units);
	*this + new UIW_PROMPT(3, 4, Gv_Format("At most %s levels", Grouped(CN_MOST_LEVELS).c_str()).c_str());
	*this + new HELP_BUTTON(44, 2, 12, "&Reset", PUSH, WOF_JUSTIFY_CENTER, nullptr, CO_RESET);

	int digits = s->digits;
	decimals = new INTEGER_FIELD(11, 5, 5, &digits, "0..7");
	*this + new UIW_PROMPT(3, 5, "Labels:") + decimals + new UIW_PROMPT(17, 5, "decimals");
	colour = new COLOR_PICK(44, 5);
	colour->Set_Color(s->Contour_Color());
	*this + new UIW_PROMPT(29, 5, "Contour color") + colour;

	resolution = new CYCLE_BUTTON(310, 70, 190, RESOLUTIONS[0], PUSH, WOF_MINICELL | WOF_JUSTIFY_CENTER, 0);
	// Choice 0 came with the constructor. The index of a choice is the value kept in the settings,
	// so the order of RESOLUTIONS carries meaning.
	for (int k = 1; k < 5; ++k)
		resolution->Add_Choice(RESOLUTIONS[k]);
	resolution->Set_Choice(s->resolution);
	*this + new UIW_PROMPT(3, 7, "Contouring resolution/Speed") + resolution;

	auto_reset = new UIW_BUTTON(3, 9, 56, "Automatic reset minimum, maximum and interval values", BTF_CHECK_BOX);
	automatic = new HELP_BUTTON(3, 10, 30, "Automatic contour levels", TOGGLE, WOF_NO_FLAGS, nullptr,
		CO_AUTOMATIC_LEVELS);
	custom = new HELP_BUTTON(3, 11, 30, "Custom contour levels", TOGGLE, WOF_NO_FLAGS, nullptr, CO_CUSTOM_LEVELS);
	Select(auto_reset, s->auto_reset);
	// LEVELS_BOTH checks both boxes and LEVELS_NONE neither; OK turns the two boxes back into a
	// type.
	Select(automatic, s->Level_Type() == LEVELS_REGULAR || s->Level_Type() == LEVELS_BOTH);
	Select(custom, s->Level_Type() == LEVELS_CUSTOM || s->Level_Type() == LEVELS_BOTH);
	*this + auto_reset + automatic + custom;

	levels = new CONTOUR_LEVEL_LIST(5, 12, 20, 6);
	for (double level : s->Custom_Levels())
		levels->Append_Row(&level);
	*this + levels;

	// Only the box is set here. The panel is built when S_INITIALIZE passes CO_SHADING on.
	shading_on = s->Shading_On() ? 1 : 0;
	shading_toggle = new HELP_BUTTON(32, 12, 20, "Color shading", TOGGLE, WOF_NO_FLAGS, nullptr, CO_SHADING);
	Select(shading_toggle, shading_on);
	*this + shading_toggle;

	*this + new HELP_BUTTON(14, 19, 12, "&OK", PUSH | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(36, 19, 12, "&Cancel", PUSH, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT);
	// The shading panel starts at this row, below the buttons.
	buttons_row = 21;

	Take_Snapshot();
	if (windowManager)
		windowManager->Center(this);
}

CONTOUR_OPTIONS_DIALOG::~CONTOUR_OPTIONS_DIALOG()
{
}

int CONTOUR_OPTIONS_DIALOG::Selected(const UIW_BUTTON *button)
{
	return (button->woStatus & WOS_SELECTED) != 0;
}

void CONTOUR_OPTIONS_DIALOG::Select(UIW_BUTTON *button, int on)
{
	if (on)
		button->woStatus |= WOS_SELECTED;
	else
		button->woStatus &= ~WOS_SELECTED;
	button->Native_Update();
}

// Null without a calculator or when its layer is not a contour layer; the callers then work on the
// settings alone.
CONTOUR_LAYER *CONTOUR_OPTIONS_DIALOG::Layer() const
{
	return calc ? dynamic_cast<CONTOUR_LAYER *>(calc->Layer()) : nullptr;
}

// The custom levels are sorted in the copy, so that their order does not count as a change: 3, 1
// equals 1, 3. The resolution is not kept, because Settings_Changed compares its control with the
// setting directly.
void CONTOUR_OPTIONS_DIALOG::Take_Snapshot()
{
	CN_SETTINGS *s = Settings();
	snap_min = s->Min();
	snap_max = s->Max();
	snap_interval = s->Delta();
	snap_type = s->Level_Type();
	snap_custom = s->Custom_Levels();
	std::sort(snap_custom.begin(), snap_custom.end());
}

// Besides comparing, this takes the chosen resolution over into the settings. It has to run after
// OK has stored range, level type and custom levels, because it holds the stored values against
// the snapshot. Contour colour, decimals and shading do not count here.
int CONTOUR_OPTIONS_DIALOG::Settings_Changed()
{
	CN_SETTINGS *s = Settings();
	int changed = 0;
	if (resolution->Choice_Index() != s->resolution)
	{
		s->resolution = resolution->Choice_Index();
		changed = 1;
	}
	std::vector<double> now = s->Custom_Levels();
	std::sort(now.begin(), now.end());
	if (s->Min() != snap_min || s->Max() != snap_max || s->Delta() != snap_interval || s->Level_Type() != snap_type ||
		now != snap_custom)
		changed = 1;
	return changed;
}

EVENT_TYPE CONTOUR_OPTIONS_DIALOG::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_CREATE:
	{
		EVENT_TYPE answer = BASE_DIALOG::Event(event);
		// The level list gets its first on or off state from the same code as a click on the box.
		Post_Event(CO_CUSTOM_LEVELS, nullptr, this);
		return answer;
	}
	case S_INITIALIZE:
	{
		EVENT_TYPE answer = BASE_DIALOG::Event(event);
		if (shading_on)
			Event(UI_EVENT(CO_SHADING));
		return answer;
	}
	case OK_EVENT:
		OK();
		return event.type;
	case CANCEL_EVENT:
		Post_Close();
		return event.type;
	case CO_RESET:
	{
		// The calculator writes the data's range into the settings, and the fields are filled from
		// there. reset_pressed tells OK that the settings hold the range already.
		calc->Reset_Levels();
		CN_SETTINGS *s = Settings();
		minimum->Set_Value(s->Min());
		maximum->Set_Value(s->Max());
		interval->Set_Value(s->Delta());
		if (shading_on && panel_open)
			Reset_Shading_Levels();
		reset_pressed = 1;
		return event.type;
	}
	case CO_CUSTOM_LEVELS:
		if (Selected(custom))
		{
			// A list without rows gets a blank one, so that there is something to type in.
			levels->Enable(1);
			if (!levels->First() || !Level_Row(levels->First()))
				levels->Append_Row(nullptr);
		}
		else
			levels->Enable(0);
		levels->Event(UI_EVENT(S_CHANGED));
		levels->Redisplay();
		return event.type;
	case CO_AUTOMATIC_LEVELS:
		for (UI_WINDOW_OBJECT *field : {(UI_WINDOW_OBJECT *)minimum, (UI_WINDOW_OBJECT *)maximum,
				 (UI_WINDOW_OBJECT *)interval})
			Show_Selectable(field, Selected(automatic));
		return event.type;
	case CO_SHADING:
		shading_on = Selected(shading_toggle);
		if (shading_on)
			Build_Shading_Panel();
		else
			Close_Shading_Panel();
		Redisplay();
		return event.type;
	// Toggles that cannot be clicked, those of the two ends, are passed over, so that the levels
	// beside them stay open for typing.
	case CO_ANCHOR:
		// Each anchor's level can be typed while it is on.
		for (size_t k = 0; k < anchor_toggles.size(); ++k)
			if (!(anchor_toggles[k]->woFlags & WOF_NON_SELECTABLE))
				Show_Selectable(level_texts[k], Selected(anchor_toggles[k]));
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

// The range matters only while automatic levels are chosen. It is put in order just as OK does
// before storing it, so that the count is that of the levels OK would ask for.
int CONTOUR_OPTIONS_DIALOG::Levels_Refused()
{
	if (!Selected(automatic) || reset_pressed)
		return 0;
	double a = minimum->Get_Value(), b = maximum->Get_Value(), c = std::fabs(interval->Get_Value());
	double levels = CN_SETTINGS::Regular_Level_Count(std::min(a, b), std::max(a, b), c == 0.0 ? 1.0 : c);
	if (levels >= 1.0 && levels <= CN_MOST_LEVELS)
		return 0;
	std::string text = levels < 1.0
		? std::string("Minimum, maximum and interval must be numbers.")
		: Gv_Format("The interval %g from %g to %g gives %s contour levels; at most %s are drawn. Choose a larger "
					"interval.",
			  c, std::min(a, b), std::max(a, b), Grouped(levels).c_str(), Grouped(CN_MOST_LEVELS).c_str());
	if (windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, text.c_str()));
	return 1;
}

// Warns about the first bad text only and answers 1, which keeps the window open. With the panel
// closed there are no texts to check.
int CONTOUR_OPTIONS_DIALOG::Shading_Level_Refused()
{
	if (!shading_on || !panel_open)
		return 0;
	int n = panel_count;
	for (int k = 0; k < static_cast<int>(level_texts.size()); ++k)
	{
		// The rows Collect_Colors reads: the two ends and every chosen basic point.
		if (k != 0 && k != n - 1 && !Selected(anchor_toggles[k]))
			continue;
		const char *text = level_texts[k]->DataGet();
		float level = 0.0f;
		if (Shading_Level_Of(text ? text : "", level))
			continue;
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5,
				(Gv_Format("The shading level \"%s\" is not a number.", text ? text : "") +
					Kit_Comma_Hint(text ? text : ""))
					.c_str()));
		return 1;
	}
	return 0;
}

// Leaves `level` untouched when it answers 0, which Collect_Colors relies on. The bound lies just
// under the largest float, about 3.4028e38, so the conversion cannot overflow.
int CONTOUR_OPTIONS_DIALOG::Shading_Level_Of(const char *text, float &level)
{
	double value = 0.0;
	if (!Only_Real(text, value) || std::fabs(value) > 3.4e38)
		return 0;
	level = static_cast<float>(value);
	return 1;
}

void CONTOUR_OPTIONS_DIALOG::OK()
{
	// A range of too many levels, or a shading level that is no number, is refused before
	// anything is taken over.
	if (Levels_Refused() || Shading_Level_Refused())
		return;
	CN_SETTINGS *s = Settings();
	CONTOUR_LAYER *layer = Layer();
	CONTOUR_SHADING *shading = layer ? layer->Shading() : nullptr;

	// Shading.
	s->Set_Shading_On(shading_on);
	// With the panel closed the stored colours and levels stay as they are.
	if (shading_on && panel_open)
	{
		if (shading)
			shading->Set_On(1);
		// Compares the panel with the stored entries, so it has to run before the setters below
		// replace them.
		Collect_Colors();
		s->Set_Color_Count(panel_count);
		int n = panel_count;
		// Equal ends span no range; such levels are stored only when the settings have none yet.
		if (!(panel_levels[0] == panel_levels[n - 1] && s->Shading_Values()))
			s->Set_Shading_Values(panel_levels.data());
		s->Set_Shading_Entries(panel_entries.data());
		if (shading)
			shading->Exchange_Colors(0, nullptr, nullptr);
	}
	else if (!shading_on && s->Color_Count() >= 1)
	{
		if (shading)
			shading->Set_On(0);
		// The sign keeps the number of colours while shading is off: 12 is stored as -12, and
		// Build_Shading_Panel takes the absolute value to get it back. The test for at least 1
		// keeps a second OK from turning the sign again.
		s->Set_Color_Count(-s->Color_Count());
	}

	EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
	int automatic_on = Selected(automatic), custom_on = Selected(custom);
	// Not final yet: the type is set again below when no custom row holds a value.
	s->Set_Level_Type(automatic_on && custom_on ? LEVELS_BOTH
			: custom_on                        ? LEVELS_CUSTOM
			: automatic_on                     ? LEVELS_REGULAR
											   : LEVELS_NONE);
	s->auto_reset = Selected(auto_reset);
	if (!reset_pressed)
	{
		// A minimum of 50, a maximum of 10 and an interval of -5 are stored as 10, 50 and 5. An
		// interval of 0 becomes 1.
		double a = minimum->Get_Value(), b = maximum->Get_Value(), c = std::fabs(interval->Get_Value());
		s->Set_Min(std::min(a, b));
		s->Set_Max(std::max(a, b));
		s->Set_Delta(c == 0.0 ? 1.0 : c);
	}

	// Custom levels: empty rows go.
	s->Clear_Custom_Levels();
	for (UI_WINDOW_OBJECT *object = levels->First(); object;)
	{
		// Fetched before the row may be deleted.
		UI_WINDOW_OBJECT *following = object->Next();
		if (CONTOUR_LEVEL_FIELD *row = Level_Row(object))
		{
			if (row->Is_Empty())
			{
				levels->Subtract(row);
				delete row;
			}
			else
				s->Add_Custom_Level(row->Value());
		}
		object = following;
	}
	// Custom levels without a single value count as not chosen: LEVELS_BOTH falls back to
	// LEVELS_REGULAR, LEVELS_CUSTOM to LEVELS_NONE.
	if (s->Custom_Levels().empty())
	{
		Select(custom, 0);
		s->Set_Level_Type(automatic_on ? LEVELS_REGULAR : LEVELS_NONE);
	}
	s->Set_Contour_Color(colour->Get_Color());
	MOUSE_PREVIOUS_STATE(eventManager, pointer);
	MOUSE_VIEW(eventManager);

	// Settings_Changed stands first in the test, so that the resolution is taken over even when
	// there is no data.
	if (Settings_Changed() && calc->Has_Data())
	{
		// The decimals go in before the objects are made. The comparison further down then finds
		// them equal and posts no CO_LABELS_AGAIN.
		s->digits = decimals->Get_Value();
		calc->Create_Objects();
		calc->Set_Status_Window(nullptr);
	}
	else if (DLLIST<GRAPHIC_OBJECT> *objects = calc->Objects())
	{
		// A new colour alone needs no recalculation: the existing polyline groups are told to
		// change theirs.
		int contour_colour = s->Contour_Color();
		for (GRAPHIC_OBJECT *object = objects->First(); object; object = objects->Next())
			object->Message(GRAPHIC_OBJECT::GO_SET_COLOUR, &contour_colour, KIND_POLYLINE_GROUP);
	}

	Post_Close();
	// Reached with a difference only when the objects were not made again above; then the labels
	// alone are asked for anew.
	if (decimals->Get_Value() != s->digits)
	{
		s->digits = decimals->Get_Value();
		Post_Event(CO_LABELS_AGAIN);
	}
	Post_Event(REDRAW_VIEW);
}

// ---------------------------------------------------------------- shading panel

void CONTOUR_OPTIONS_DIALOG::Grow(int rows)
{
	// Before the conversion the window is measured in cells, so rows are added as they are.
	// Afterwards they are multiplied by the cell height: 21 rows of height 20 add 420. A negative
	// count shrinks the window.
	if (!converted)
	{
		relative.bottom += rows;
		return;
	}
	int cell = display ? display->cellHeight : UI_DISPLAY::CELL_HEIGHT;
	relative.bottom += rows * cell;
	if (windowManager)
		windowManager->Center(this);
	Event(UI_EVENT(S_CHANGED));
}

void CONTOUR_OPTIONS_DIALOG::Build_Shading_Panel()
{
	CN_SETTINGS *s = Settings();
	CONTOUR_LAYER *layer = Layer();
	// The count is negative while shading is switched off, and its size is still the number of
	// colours.
	int n = std::abs(s->Color_Count());
	CONTOUR_SHADING *shading = layer ? layer->Shading() : nullptr;
	int made = 0;
	if (layer && (n == 0 || !shading))
	{
		// The layer's former shading is deleted before the new one is made; the layer then owns
		// the new one. Without a device the corners stay 0.
		layer->Set_Shading(nullptr);
		DEVICE *d = layer->Device();
		if (!d && CONTOUR_LAYER::drawing_manager)
			d = CONTOUR_LAYER::drawing_manager->Current_Device();
		float corners[4] = {0, 0, 0, 0};
		if (d)
		{
			corners[0] = static_cast<float>(d->View_Min_X());
			corners[1] = static_cast<float>(d->View_Max_Y());
			corners[2] = static_cast<float>(d->View_Max_X());
			corners[3] = static_cast<float>(d->View_Min_Y());
		}
		shading = new CONTOUR_SHADING(corners[0], corners[1], corners[2], corners[3], layer, 1);
		layer->Set_Shading(shading);
		made = 1;
		// Read again, because the count may have been 0 before the shading was made.
		n = std::abs(s->Color_Count());
	}
	if (n < 1 || !s->Shading_Entries() || !s->Shading_Values())
		return;

	panel_count = n;
	// Two entries follow the n colours, the upper and lower cut off levels: with 10 colours they
	// are entries 10 and 11.
	panel_entries.assign(s->Shading_Entries(), s->Shading_Entries() + n + 2);
	panel_levels.assign(s->Shading_Values(), s->Shading_Values() + n + 2);
	// Equal ends span no range, so the contour range is used instead. Entry 0 is the highest level
	// and entry n - 1 the lowest.
	if (panel_levels[0] == panel_levels[n - 1])
	{
		panel_levels[0] = static_cast<float>(s->Max());
		panel_levels[n - 1] = static_cast<float>(s->Min());
	}
	// Rows already on show are reused when their number fits; otherwise they are dropped and made
	// again.
	if (panel_open && static_cast<int>(anchor_toggles.size()) == n + 2)
		Refresh_Panel();
	else
	{
		Drop_Panel_Rows();
		Make_Panel_Rows();
	}
	if (made)
	{
		if (shading_on && layer->Device())
			shading->Initialise();
		else if (!shading_on)
			layer->Set_Shading(nullptr);
	}
}

void CONTOUR_OPTIONS_DIALOG::Make_Panel_Rows()
{
	int n = panel_count, entries = n + 2;
	// Rounded up: 20 entries need (20 + 17) / 18 = 2 columns, and the panel is then 18 rows high.
	int columns = (entries + PANEL_ROWS_PER_COLUMN - 1) / PANEL_ROWS_PER_COLUMN;
	int rows = std::min(entries, PANEL_ROWS_PER_COLUMN);
	int top = buttons_row;
	// Each object is also listed in panel_objects, from which Drop_Panel_Rows removes it again.
	auto add = [this](UI_WINDOW_OBJECT *object) {
		panel_objects.push_back(object);
		Add(object);
	};
	add(new UIW_PROMPT(2, top, "Ranges to color"));
	add(new UIW_PROMPT(2, top + 1, "Basic "));
	add(new UIW_PROMPT(8, top + 1, "points"));
	for (int k = 0; k < entries; ++k)
	{
		// With 20 entries, entry 19 stands in the second column at x = 29, one row below that
		// column's first.
		int x = 2 + (k / PANEL_ROWS_PER_COLUMN) * PANEL_COLUMN_WIDTH, y = top + 2 + k % PANEL_ROWS_PER_COLUMN;
		UIW_BUTTON *toggle = new HELP_BUTTON(x, y, 3, "", TOGGLE, WOF_NO_FLAGS, nullptr, CO_ANCHOR);
		UIW_STRING *text = new UIW_STRING(x + 4, y, 13, "", 20, STF_NO_FLAGS, WOF_BORDER);
		anchor_toggles.push_back(toggle);
		level_texts.push_back(text);
		add(toggle);
		add(text);
		// The cut off entries have a level but no swatch.
		if (k < n)
			add(new COLOR_SWATCH(x + 18, y, 3, panel_entries[k].colour));
		const char *caption = k == 0 ? "Max" : k == n - 1 ? "Min" : k == n ? "upper" : k == n + 1 ? "lower" : nullptr;
		if (caption)
			add(new UIW_PROMPT(k < n ? x + 22 : x + 18, y, caption));
		if (k == n)
			add(new UIW_PROMPT(x + 24, y, "Cut off levels"));
	}
	Refresh_Panel();
	panel_open = 1;
	int needed = rows + 3;
	// Two columns take 56 cells and fit the window. Three take 83, more than 62, and widen it to
	// 85.
	if (columns * PANEL_COLUMN_WIDTH + 2 > WINDOW_WIDTH && converted)
	{
		int cell = display ? display->cellWidth : UI_DISPLAY::CELL_WIDTH;
		relative.right = relative.left + (columns * PANEL_COLUMN_WIDTH + 4) * cell;
	}
	panel_grown = needed;
	Grow(needed);
}

// The fewest significant digits that read back as the same level (a level of 12.5 shows
// "12.5", not "12.500000").
static std::string Shortest_Level_Text(float level)
{
	std::string text;
	// Nine significant digits are enough to give back any finite float, so the loop needs no more.
	// For 0.1 it stops at the first.
	for (int digits = 1; digits <= 9; ++digits)
	{
		text = Gv_Format("%.*g", digits, static_cast<double>(level));
		if (static_cast<float>(std::atof(text.c_str())) == level)
			break;
	}
	return text;
}

// Mode 'L' marks an entry that is not a chosen basic point: its box is off and its level cannot be
// typed. The two ends count as chosen whatever their mode, and their boxes are locked.
void CONTOUR_OPTIONS_DIALOG::Refresh_Panel()
{
	int n = panel_count;
	for (int k = 0; k < static_cast<int>(anchor_toggles.size()); ++k)
	{
		int on = panel_entries[k].mode != 'L';
		int fixed = k == 0 || k == n - 1;
		Select(anchor_toggles[k], on || fixed);
		if (fixed)
			Show_Selectable(anchor_toggles[k], 0);
		level_texts[k]->DataSet(Shortest_Level_Text(panel_levels[k]).c_str());
		Show_Selectable(level_texts[k], on || fixed);
	}
}

// Each object is unlinked before it is deleted. The toggles and texts are among panel_objects, so
// the other two lists are only cleared.
void CONTOUR_OPTIONS_DIALOG::Drop_Panel_Rows()
{
	for (UI_WINDOW_OBJECT *object : panel_objects)
	{
		Subtract(object);
		delete object;
	}
	panel_objects.clear();
	anchor_toggles.clear();
	level_texts.clear();
}

void CONTOUR_OPTIONS_DIALOG::Close_Shading_Panel()
{
	if (!panel_open)
		return;
	Drop_Panel_Rows();
	panel_open = 0;
	// Takes back just the rows that Make_Panel_Rows added.
	Grow(-panel_grown);
	panel_grown = 0;
}

// Brings the panel's boxes and texts into panel_entries and panel_levels, notes on the shading
// whether anything differs from the stored state, and has the levels spread. OK stores the result
// afterwards.
void CONTOUR_OPTIONS_DIALOG::Collect_Colors()
{
	CN_SETTINGS *s = Settings();
	int n = panel_count;
	CONTOUR_LAYER *layer = Layer();
	CONTOUR_SHADING *shading = layer ? layer->Shading() : nullptr;
	const SHADE_ENTRY *stored = s->Shading_Entries();
	const float *stored_levels = s->Shading_Values();
	int differs = 0;
	// OK has refused texts that are no number; a level that still does not read keeps its value.
	auto parse = [this](int k) {
		float level = panel_levels[k];
		Shading_Level_Of(level_texts[k]->DataGet(), level);
		return level;
	};
	// Entry 0 is left out and its level read below; the loop runs on through the two cut off
	// entries, n and n + 1.
	for (int k = 1; k <= n + 1; ++k)
	{
		if (Selected(anchor_toggles[k]))
		{
			panel_entries[k].mode = '*';
			panel_levels[k] = parse(k);
		}
		else
			panel_entries[k].mode = 'L';
		// An entry that is off keeps the level it had in the panel. Missing stored arrays count as
		// a difference.
		if (!stored || !stored_levels || stored[k].mode != panel_entries[k].mode ||
			stored_levels[k] != panel_levels[k])
			differs = 1;
	}
	panel_levels[0] = parse(0);
	panel_levels[n - 1] = parse(n - 1);
	if (!stored_levels || stored_levels[0] != panel_levels[0] || stored_levels[n - 1] != panel_levels[n - 1])
		differs = 1;
	if (differs && shading)
		shading->Set_Change_Flag(2, 1);
	// Comes after the comparison and after both ends are read, as it works on the finished modes
	// and levels.
	COLOR_RASTER::Spread_Levels(n, panel_entries.data(), panel_levels.data());
}

// Works on the panel's copies alone, with the range the calculator has just put into the settings;
// nothing is stored before OK.
void CONTOUR_OPTIONS_DIALOG::Reset_Shading_Levels()
{
	CN_SETTINGS *s = Settings();
	COLOR_RASTER::Reset_Levels(panel_count, panel_entries.data(), panel_levels.data(), static_cast<float>(s->Max()),
		static_cast<float>(s->Min()));
	Refresh_Panel();
}

// ---------------------------------------------------------------- head difference

namespace {

// Refuses a second layer outside the model's layers.
EVENT_TYPE Second_Layer_Rule(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	// Checked only when the field is selected or left; 0 accepts and -1 refuses.
	if (ccode != L_SELECT && ccode != S_NON_CURRENT)
		return 0;
	HEAD_GRADIENT_OPTIONS_DIALOG *dialog = nullptr;
	// A plain function has no dialog of its own, so it climbs the parents to find it. Without one
	// only layer 1 is accepted.
	for (UI_WINDOW_OBJECT *p = object ? object->parent : nullptr; p && !dialog; p = p->parent)
		dialog = dynamic_cast<HEAD_GRADIENT_OPTIONS_DIALOG *>(p);
	INTEGER_FIELD *field = static_cast<INTEGER_FIELD *>(object);
	int layers = dialog ? dialog->Model_Layers() : 1;
	int value = field->Get_Value();
	if (value >= 1 && value <= layers)
		return 0;
	if (UI_WINDOW_OBJECT::windowManager)
		UI_WINDOW_OBJECT::windowManager->Add(new WARNING_EVENT_WINDOW(5, 5,
			Gv_Format("Value not in range \"1..%i\"\n", layers).c_str(), CO_SECOND_LAYER_REFUSED));
	return -1;
}

} // namespace

HEAD_GRADIENT_OPTIONS_DIALOG::HEAD_GRADIENT_OPTIONS_DIALOG(CN_LCALC *calc_, DATA_HOLDER<CN_SETTINGS> *holder_,
	const char *name, const char *unit)
	: CONTOUR_OPTIONS_DIALOG(calc_, holder_, name, unit)
{
	HG_SETTINGS *hg = dynamic_cast<HG_SETTINGS *>(Settings());
	// Kept so that OK can tell whether the layer was changed. Settings of another kind count as
	// layer 1.
	opened_with = hg ? hg->second_layer : 1;
	int value = opened_with;
	// No fixed range text is given, because the upper bound depends on the model;
	// Second_Layer_Rule checks it instead.
	second_layer = new INTEGER_FIELD(44, 9, 5, &value, nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR,
		Second_Layer_Rule);
	*this + new UIW_PROMPT(32, 9, "2nd layer:") + second_layer;
}

int HEAD_GRADIENT_OPTIONS_DIALOG::Model_Layers() const
{
	return calc && calc->Domain() ? calc->Domain()->Layers() : 1;
}

EVENT_TYPE HEAD_GRADIENT_OPTIONS_DIALOG::Event(const UI_EVENT &event)
{
	if (event.type == CO_SECOND_LAYER_REFUSED)
	{
		if (UI_WINDOW_OBJECT *field = Current())
		{
			field->Event(UI_EVENT(1003));
			field->Event(UI_EVENT(1005));
		}
		return event.type;
	}
	if (event.type == OK_EVENT)
	{
		int value = second_layer->Get_Value();
		HG_SETTINGS *hg = dynamic_cast<HG_SETTINGS *>(Settings());
		// The range is tested here as well, so a number outside the model's layers never reaches
		// the settings.
		if (hg && value != opened_with && value >= 1 && value <= Model_Layers())
		{
			hg->second_layer = value;
			if (calc->Has_Data())
			{
				// The grid is read again for the new layer before the objects are made from it.
				calc->Read_Data();
				calc->Create_Objects();
			}
		}
	}
	// The common OK still runs afterwards and takes over everything else in the window.
	return CONTOUR_OPTIONS_DIALOG::Event(event);
}
