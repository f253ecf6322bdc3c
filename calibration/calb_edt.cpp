/*
 * Edits one observation point in a dialog whose fields work on copies, so that the point, the list
 * and the linked well change when OK has passed its checks. Typed numbers, clicks in the column
 * and the elevation or depth switch all meet in working_z, which holds Z in the terms now
 * displayed; Elevation_Of turns it back for drawing and storing. The field validators reach the
 * window by posted END_PICK and Z_CHANGED events, which Event turns into calls. An import adds
 * rows to the table, and OK applies the table to the point.
 */
#include "calibration/calb_edt.h"

#include "boundaries/obs_list.h"
#include "boundaries/well_ovr.h"
#include "calibration/obs_tbl.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_frame.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const int MARK = 4;
const EVENT_TYPE NOTHING = -7; // a cancelled file dialog only closes

// A null name gives an empty pair of brackets, so callers without units still get a label.
std::string Unit_Label(const char *name)
{
	return Gv_Screen_Text(std::string("[") + (name ? name : "") + "]");
}

// Leaving or entering a location field ends a pick of Z in the column.
EVENT_TYPE Validate_Location_Field(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE ccode)
{
	// The validator is a free function that knows the field alone, so it posts to the field's root
	// window. End_Pick there does nothing when no pick is on.
	if (field && (ccode == L_SELECT || ccode == S_CURRENT))
		Post_Event(OBS_Z_WINDOW::END_PICK, nullptr, field->Root());
	return 0;
}

// As the location fields, and an accepted Z moves the mark in the column.
EVENT_TYPE Validate_Z_Field(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode)
{
	Validate_Location_Field(field, event, ccode);
	// Confirming or leaving the field counts, entering it does not. The event carries no value:
	// its handler reads the field.
	if (field && (ccode == L_SELECT || ccode == S_NON_CURRENT))
		Post_Event(OBS_POINT_WINDOW::Z_CHANGED, nullptr, field->Root());
	return 0;
}

// Bounds 0 and 12.5 give "0.00..12.50", the form the number fields take as their range.
std::string Range_Text(double low, double high)
{
	return Gv_Format("%1.2f..%1.2f", low, high);
}

} // namespace

// A null field leaves value as it was, so the caller's own value serves as the default.
void Get_Real_Field(HELP_BIGNUM *field, double &value)
{
	if (field)
		value = field->Get_Value();
}

void Set_Real_Field(HELP_BIGNUM *field, double value)
{
	if (field)
	{
		field->Set_Value(value);
		field->Information(I_CHANGED_FLAGS, nullptr);
	}
}

// Without units the labels show empty brackets, without a domain X and Y get no range, and without
// a point the numbers start at 0.
OBS_POINT_WINDOW::OBS_POINT_WINDOW(int left, int top, OBS_POINT *point_, MODEL_UNITS *units_, MODEL_DOMAIN *domain_,
	EVENT_TYPE cancel_event_, UIW_WINDOW *owner_, OBSERVATION_LIST *overlay_, int kind_, UIW_WINDOW *cancel_target)
	: OBS_Z_WINDOW(left, top, point_, units_, domain_, cancel_event_, HELP_CONTEXT), kind(kind_), point(point_),
	  owner(owner_), overlay(overlay_), domain(domain_)
{
	Set_Cancel_Target(cancel_target, point);
	// The display button starts at "Elevation", so the stored Z is taken without conversion.
	working_z = point ? point->z : 0.0;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Edit Observation Point");
	std::string length = Unit_Label(units ? units->Length_Name(-1) : "");
	std::string x_range, y_range;
	if (domain)
	{
		double low = 0.0, high = 0.0;
		domain->X_Range(low, high);
		x_range = Range_Text(low, high);
		domain->Y_Range(low, high);
		y_range = Range_Text(low, high);
	}
	double x = point ? point->x : 0.0, y = point ? point->y : 0.0;
	const WOF_FLAGS field_flags = WOF_BORDER | WOF_AUTO_CLEAR;
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	name_field = new HELP_STRING(36, 0, 16, point ? point->name : "", WELL_NAME_LENGTH, STF_NO_FLAGS, 15412,
		Validate_Location_Field);
	x_field = new HELP_BIGNUM(36, 1, 10, &x, x_range.c_str(), NMF_NO_FLAGS, field_flags, Validate_Location_Field, 15409);
	y_field = new HELP_BIGNUM(36, 2, 10, &y, y_range.c_str(), NMF_NO_FLAGS, field_flags, Validate_Location_Field, 15410);
	// Z gets its range from Set_Z_Range at the end, which needs this field to exist.
	z_field = new HELP_BIGNUM(36, 3, 10, &working_z, "", NMF_NO_FLAGS, field_flags, Validate_Z_Field, 15413);
	set_button = new HELP_BUTTON(19, 5, 16, "Set obs. point", sends, WOF_JUSTIFY_CENTER, nullptr, SET_POINT, 15411);
	display_button = new CYCLE_BUTTON(37, 6, 10, "Elevation", BTF_NO_TOGGLE, WOF_JUSTIFY_CENTER, DISPLAY_CHOICE, 15405);
	display_button->Add_Choice("Depth To");
	table = new OBSERVATION_TABLE(52, 3, point ? &point->observations : nullptr);
	std::string time = "Time " + Unit_Label(units ? units->Time_Name(-1) : "");
	std::string observed = kind == OBSERVATION_LIST::CONCENTRATION
		? "Conc. " + Unit_Label(units ? units->Concentration_Name(0) : "")
		: "Head Elevation " + length;
	*this + new UIW_PROMPT(19, 0, "Observation name") + name_field + new UIW_PROMPT(19, 1, "X Location") + x_field +
		new UIW_PROMPT(47, 1, length.c_str()) + new UIW_PROMPT(19, 2, "Y Location") + y_field +
		new UIW_PROMPT(47, 2, length.c_str()) + new UIW_PROMPT(19, 3, "Z location of") + z_field +
		new UIW_PROMPT(47, 3, length.c_str()) + new UIW_PROMPT(19, 4, "observation point") + set_button +
		new UIW_PROMPT(19, 6, "Z-axis displayed as:") + display_button + new UIW_PROMPT(53, 1, "Observed") +
		new HELP_BUTTON(66, 1, 10, "Import", sends, WOF_JUSTIFY_CENTER, nullptr, IMPORT) +
		new UIW_PROMPT(53, 2, time.c_str()) + new UIW_PROMPT(65, 2, observed.c_str()) + table +
		new HELP_BUTTON(19, 16, 10, "&OK", sends, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT, 15406) +
		new HELP_BUTTON(31, 16, 10, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT, 15407) +
		new HELP_BUTTON(43, 16, 10, "&Help", sends, WOF_JUSTIFY_CENTER, nullptr, HELP, 15408);
	Set_Z_Range();
}

OBS_POINT_WINDOW::~OBS_POINT_WINDOW()
{
}

// For a column from 10 to 35 the range is 10.00..35.00 as elevations and 0..25.00 as depths.
void OBS_POINT_WINDOW::Set_Z_Range()
{
	// The range follows the display: elevations of the column, or depths below its top.
	std::string range = elevation_display ? Range_Text(Column_Bottom(), Column_Top())
										  : Gv_Format("0..%1.2f", Column_Top() - Column_Bottom());
	z_field->Range(range.c_str());
}

// The mark is drawn last so that it lies over the column; it is left out until the window is
// created.
void OBS_POINT_WINDOW::Draw_Picture()
{
	Draw(nullptr);
	if (!created)
		return;
	Prepare_Picture();
	UI_REGION strip = Strip();
	int y = static_cast<int>(std::lround(picture.Map_Y(Elevation_Of(working_z))));
	// A Z beyond the column keeps a visible mark, held at the nearer end of the strip.
	y = std::clamp(y, strip.top, strip.bottom);
	picture.I_Rectangle(strip.left + 1, y - 1, strip.right - 1, y + 1, MARK, 1, 1, 0);
}

void OBS_POINT_WINDOW::Warn(const char *text)
{
	if (windowManager)
		windowManager->Add(Fitting_Warning_Window(10, 5, text));
}

// May be called at any time: the button is released only if a pick was on.
void OBS_POINT_WINDOW::End_Pick()
{
	if (pick_mode != SET_POINT)
		return;
	pick_mode = 0;
	set_button->Release();
}

void OBS_POINT_WINDOW::Pointer(const UI_EVENT &event)
{
	if (!created || !(event.rawCode & (M_LEFT | M_RIGHT)))
		return;
	Prepare_Picture();
	UI_REGION strip = Strip();
	const UI_POSITION &p = event.position;
	// The height alone matters, so a click may miss the strip by 25 device units to either side: a
	// strip from 40 to 60 takes columns 15 to 85.
	if (p.column < strip.left - 25 || p.column > strip.right + 25 || p.line < strip.top || p.line > strip.bottom)
		return;
	double wx = 0.0, wy = 0.0;
	picture.Device_To_World(p.column, p.line, &wx, &wy);
	if (pick_mode != SET_POINT)
		return;
	// The clicked elevation is converted to the displayed terms and put in the field; Z_CHANGED
	// then reads it back, as for a typed value. The pick stays on, so another click can correct
	// it.
	Set_Real_Field(z_field, Shown(std::clamp(wy, Column_Bottom(), Column_Top())));
	Post_Event(Z_CHANGED, nullptr, this);
}

void OBS_POINT_WINDOW::Switch_Display()
{
	int elevation = display_button->Choice_Index() == 0;
	// Choosing the display already shown must not convert the value a second time.
	if (elevation == elevation_display)
		return;
	Get_Real_Field(z_field, working_z);
	// The same subtraction works both ways: with the top at 35, elevation 20 becomes depth 15, and
	// depth 15 becomes elevation 20.
	working_z = Column_Top() - working_z;
	// Set_Z_Range reads elevation_display, so the base handles the choice first. The range then
	// changes before the value, which is already in the new terms.
	OBS_Z_WINDOW::Event(UI_EVENT(DISPLAY_CHOICE));
	Set_Z_Range();
	Set_Real_Field(z_field, working_z);
	Post_Event(REDRAW, nullptr, this);
}

void OBS_POINT_WINDOW::Open_Import()
{
	file_dialog = Ask(owner, RET_FILE_DIALOG);
	// A dialog already on the screen keeps its set-up and is not added twice.
	if (!file_dialog || !windowManager || windowManager->Is_Shown(file_dialog))
		return;
	Prepare_Table_Import(file_dialog, "Choose ASCII File To Import", IMPORT_CHOSEN, NOTHING);
	windowManager->Add(file_dialog);
}

// Rows go to the table, not to the point. A stopped_at of 0 means that nothing ended the reading
// early; otherwise the pairs read so far are still added and the user is told the line.
void OBS_POINT_WINDOW::Import()
{
	if (!file_dialog)
		return;
	std::string path = file_dialog->File_Name();
	std::vector<OBSERVATION> pairs;
	int stopped_at = 0;
	std::string word, refused;
	if (!Read_Observation_Pairs(path, pairs, stopped_at, word, &refused))
	{
		Warn(Gv_Format("The file %s cannot be opened.", path.c_str()).c_str());
		return;
	}
	// Times the point already has (from an earlier import, say) or that the file gives twice
	// are kept with both values: the user is told, so that he deletes the rows he does not want.
	std::vector<double> seen, repeated;
	for (const OBSERVATION &o : table->Complete_Rows())
		seen.push_back(o.time);
	for (const OBSERVATION &o : pairs)
	{
		// Notes a repeated time once: with 1 in the table and 1, 2, 2 in the file, repeated holds
		// 1 and 2. Times must be equal exactly.
		if (std::find(seen.begin(), seen.end(), o.time) != seen.end() &&
			std::find(repeated.begin(), repeated.end(), o.time) == repeated.end())
			repeated.push_back(o.time);
		seen.push_back(o.time);
	}
	// Added after the comparison, or the file's own times would already stand among the table's
	// rows and look repeated.
	table->Add_Rows(pairs);
	if (!repeated.empty())
	{
		std::sort(repeated.begin(), repeated.end());
		std::string times;
		for (size_t i = 0; i < repeated.size() && i < 10; ++i)
			times += (i ? ", " : "") + Gv_Format("%g", repeated[i]);
		if (repeated.size() > 10)
			times += ", ...";
		Warn(Gv_Format("The point now has more than one observation at the time%s %s: delete the rows that are "
					   "not wanted before OK.",
			repeated.size() == 1 ? "" : "s", times.c_str())
				 .c_str());
	}
	if (!stopped_at)
		return;
	std::string held = !refused.empty() ? ": the time " + refused + ";"
		: word.empty()                  ? std::string(" holds no time and observed value:")
										: Gv_Format(" holds \"%.40s\", which is not a number:", word.c_str());
	long imported = static_cast<long>(pairs.size());
	Warn(Gv_Format("Line %d of %s%s the import stopped there (%s %s imported).", stopped_at, path.c_str(),
		held.c_str(), Gv_Count(imported, "observation", "observations").c_str(), imported == 1 ? "was" : "were")
			 .c_str());
}

// All checks come before the first change, so a refusal leaves the point and its well as they were
// and the dialog open.
void OBS_POINT_WINDOW::OK_Pressed()
{
	if (!point)
		return;
	for (HELP_BIGNUM *field : {x_field, y_field, z_field})
		if (field->Validate(1) != NMI_OK)
			return;
	WELL *well = nullptr;
	if (point->well_name[0] && owner)
		if (WELL_OVERLAY *wells = Ask(owner, RET_WELL_OVERLAY))
			well = wells->Find_Well(point->well_name);
	// The name is tested before it is stored: a refused name leaves the point its own. The
	// observation file splits its names line at the first comma.
	NAMED_POINT stored;
	// Testing the stored form means that two long names differing only beyond the cut count as the
	// same.
	stored.Set_Name(name_field->DataGet());
	if (std::strchr(stored.name, ','))
	{
		Warn("An observation name cannot contain a comma");
		return;
	}
	int others = 0;
	if (overlay)
		for (OBS_POINT *p = overlay->First(); p; p = overlay->Next())
			others += p != point && std::strcmp(p->name, stored.name) == 0;
	if (!stored.name[0] || others)
	{
		Warn("Must enter a unique observation name");
		return;
	}
	point->Set_Name(stored.name);
	// The well refers to its point by name, so it has to follow the rename.
	if (well)
		well->Set_Obs_Name(point->name);
	// The close is posted because the steps below still read the window's fields.
	Post_Close();
	// The point keeps the name cut to the observation file's field, and the user is told now.
	std::string shortened = Shortened_Name_Note("Observation name", name_field->DataGet());
	if (!shortened.empty())
		Warn(shortened.c_str());
	Get_Real_Field(z_field, working_z);
	// working_z may be a depth, while the point holds an elevation.
	point->z = Elevation_Of(working_z);
	Get_Real_Field(x_field, point->x);
	Get_Real_Field(y_field, point->y);
	// Locating comes after X, Y and Z are all stored, as it works from the point.
	if (overlay)
		overlay->Locate(point);
	table->Apply();
	Post_Event(REDRAW, nullptr, owner);
	if (taken)
		taken();
}

EVENT_TYPE OBS_POINT_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case E_MOUSE:
		Pointer(event);
		return OBS_Z_WINDOW::Event(event);
	case SET_POINT:
		// The button is a toggle: pressing it during a pick ends the pick.
		if (pick_mode == SET_POINT)
			End_Pick();
		else
		{
			pick_mode = SET_POINT;
			set_button->Press();
		}
		return event.type;
	case END_PICK:
		End_Pick();
		return event.type;
	case Z_CHANGED:
	{
		double z = working_z;
		Get_Real_Field(z_field, z);
		// The validator posts this whenever the field is left, so the column is redrawn only if
		// the value differs.
		if (z != working_z)
		{
			working_z = z;
			Draw_Picture();
		}
		return event.type;
	}
	case DISPLAY_CHOICE:
		Switch_Display();
		return event.type;
	case IMPORT:
		Open_Import();
		return event.type;
	case IMPORT_CHOSEN:
		Import();
		return event.type;
	case OK_EVENT:
		OK_Pressed();
		return event.type;
	case CANCEL_EVENT:
	case HELP:
		End_Pick();
		return OBS_Z_WINDOW::Event(event);
	default:
		return OBS_Z_WINDOW::Event(event);
	}
}
