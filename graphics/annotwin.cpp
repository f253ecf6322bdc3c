/*
 * Builds the two dialogs that edit annotations: a small one that takes the wording of a text, and
 * a settings window whose fields depend on the annotation's kind. For the settings, a constructor
 * for each kind picks a constant layout, and one shared constructor creates the widgets from it
 * and fills them from the annotation. Nothing is written back until OK, when Confirm validates the
 * fields, paints the old picture over, stores the values and draws again. Both windows work on the
 * caller's annotation through a plain pointer, so it must still exist when a button is pressed.
 */
#include "graphics/annotwin.h"

#include "core/numfmt.h"
#include "graphics/annotobj.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_spin.h"
#include "kit/uiw_string.h"
#include "widgets/c_pick.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

#include <cmath>

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS TENTHS = WOF_MINICELL | WOF_JUSTIFY_CENTER;
const WOF_FLAGS FIELD = WOF_MINICELL | WOF_BORDER | WOF_AUTO_CLEAR;

// The colour that paints over (the background).
const unsigned char BACKGROUND = 15;

// A labelled real field: its label and the places of label and field (tenths of a cell).
struct REAL_PLACE
{
	const char *label; // none: the layout has no such field
	int label_left, label_top, left, top;
	const char *range;
};

struct SPIN_PLACE
{
	const char *label; // none: the layout has no such field
	int label_left, label_top, left, top;
	const char *range;
	int delta;
};

} // namespace

// One layout per kind; the widgets every layout shares stand lower in the text's.
struct ANNOTATION_SETTINGS_WINDOW::LAYOUT
{
	const char *title;
	UI_HELP_CONTEXT help;
	// In whole cells, unlike the places below: a button_top of 75 tenths lies 7.5 cells down a
	// window 10 cells high.
	int height;
	REAL_PLACE reals[4];
	int fill_left, fill_top; // fill_left < 0: no "Fill" box
	SPIN_PLACE angle;
	SPIN_PLACE thickness;
	int text_left, text_top, text_width; // text_left < 0: no text field
	int shared_top;   // the colour pick and the "Location" group
	int button_left;  // the first of the three buttons
	int button_top;
};

namespace {

// The null label makes Add_Spin create nothing and return null, which Confirm takes as "no such
// field".
const SPIN_PLACE NO_SPIN = {nullptr, 0, 0, 0, 0, nullptr, 1};

// The order first x, second x, first y, second y is fixed: Field_Values fills and Confirm reads
// the fields by these indexes, whatever their labels say.
const REAL_PLACE ENDS[4] = {{"X Start:", 10, 5, 80, 5, nullptr}, {"X Stop:", 220, 5, 300, 5, nullptr},
	{"Y Start:", 10, 15, 80, 15, nullptr}, {"Y Stop:", 220, 15, 300, 15, nullptr}};

const ANNOTATION_SETTINGS_WINDOW::LAYOUT ARROW_LAYOUT = {"Edit Arrow Settings", 165, 10,
	{ENDS[0], ENDS[1], ENDS[2], ENDS[3]}, 10, 25, NO_SPIN, {"Thickness:", 220, 25, 340, 25, "1..255", 1}, -1, 0, 0,
	40, 38, 75};

const ANNOTATION_SETTINGS_WINDOW::LAYOUT LINE_LAYOUT = {"Edit Line Settings", 166, 10,
	{ENDS[0], ENDS[1], ENDS[2], ENDS[3]}, -1, 0, NO_SPIN, {"Thickness:", 10, 25, 120, 25, "1..255", 1}, -1, 0, 0, 40,
	38, 75};

// Fields 1 and 3 hold a size here, not a second point. Their ranges start at 0, in keeping with
// corners that are stored in order.
const ANNOTATION_SETTINGS_WINDOW::LAYOUT RECTANGLE_LAYOUT = {"Edit Rectangle Settings", 167, 10,
	{{"Left:", 10, 5, 80, 5, nullptr}, {"Width:", 220, 5, 300, 5, "0.."}, {"Top:", 10, 15, 80, 15, nullptr},
		{"Height", 220, 15, 300, 15, "0.."}},
	10, 25, {"Angle:", 80, 25, 140, 25, "0..360", 5}, {"Thickness:", 220, 25, 340, 25, "1..255", 1}, -1, 0, 0, 40, 38,
	75};

const ANNOTATION_SETTINGS_WINDOW::LAYOUT TEXT_LAYOUT = {"Edit Text Settings", 168, 11,
	{{"Top:", 10, 15, 80, 15, nullptr}, {"Width:", 220, 15, 300, 15, "0.."}, {"Y Start:", 10, 25, 80, 25, nullptr},
		{"Height:", 220, 25, 300, 25, "0.."}},
	-1, 0, {"Angle:", 10, 35, 80, 35, "-360..360", 5}, {"Thickness:", 220, 35, 320, 35, "1..255", 1}, 10, 5, 390, 50,
	40, 80};

// A circle has three real fields. The null label in the fourth place makes the constructor skip
// it, so Confirm must not read reals[3] for this kind.
const ANNOTATION_SETTINGS_WINDOW::LAYOUT CIRCLE_LAYOUT = {"Edit Circle Settings", 169, 10,
	{{"X Center:", 10, 5, 90, 5, nullptr}, {"Radius:", 10, 15, 90, 15, nullptr},
		{"Y Center:", 220, 5, 300, 5, nullptr}, {nullptr, 0, 0, 0, 0, nullptr}},
	10, 25, NO_SPIN, {"Thickness:", 220, 25, 340, 25, "1..255", 1}, -1, 0, 0, 40, 38, 75};

// Both tables are indexed by the annotation's orientation: 0 for layers, 1 for rows, 2 for
// columns.
const char *const ONE_SLICE[3] = {"View only on layer %d", "View only on row %d", "View only on column %d"};
const char *const ALL_SLICES[3] = {"View on all layers", "View on all rows", "View on all columns"};

// The values the four real fields start with, by kind.
void Field_Values(const ANNOTATION_OBJECT *a, double *values)
{
	switch (a->Kind())
	{
	// Boxes are edited as corner and size: x from 10 to 40 shows 10 and 30. Confirm adds the size
	// back, so changing only the corner moves the box whole.
	case ANNOTATION_RECTANGLE_KIND:
	case ANNOTATION_TEXT_KIND:
		values[0] = a->X1(), values[1] = a->X2() - a->X1(), values[2] = a->Y1(), values[3] = a->Y2() - a->Y1();
		break;
	// Only the radius is shown, not the direction of the second point. Centre (10, 20) with second
	// point (13, 24) gives 5, and Confirm then stores (15, 20): the same circle with another
	// second point.
	case ANNOTATION_CIRCLE_KIND:
		values[0] = a->X1();
		values[1] = std::sqrt((a->X2() - a->X1()) * (a->X2() - a->X1()) + (a->Y2() - a->Y1()) * (a->Y2() - a->Y1()));
		values[2] = a->Y1(), values[3] = 0.0;
		break;
	default:
		values[0] = a->X1(), values[1] = a->X2(), values[2] = a->Y1(), values[3] = a->Y2();
		break;
	}
}

UIW_SPIN_CONTROL *Add_Spin(UIW_WINDOW *window, const SPIN_PLACE &place, int value)
{
	if (!place.label)
		return nullptr;
	UIW_SPIN_CONTROL *spin = new UIW_SPIN_CONTROL(place.left, place.top, 60, &value, place.range, place.delta, FIELD);
	*window + new UIW_PROMPT(place.label_left, place.label_top, place.label, WOF_MINICELL) + spin;
	return spin;
}

// A field the layout lacks counts as accepted, so Confirm can run one list of fields for every
// kind.
int Accepted(UIW_STRING *field)
{
	return !field || field->Validate(1) == NMI_OK;
}

} // namespace

void Describe_Location(const ANNOTATION_OBJECT *annotation, std::string &one_slice, std::string &all_slices)
{
	// Orientation is a signed char that can hold values outside the tables, so anything but 0 to 2
	// is treated as a layer view. Orientation 1 with slice 7 gives "View only on row 7" and "View
	// on all rows"; without an annotation the slice reads 0.
	int view = annotation ? annotation->Orientation() : 0;
	if (view < 0 || view > 2)
		view = 0;
	one_slice = Gv_Format(ONE_SLICE[view], annotation ? annotation->Slice() : 0);
	all_slices = ALL_SLICES[view];
}

// ---------------------------------------------------------------- "Enter Text"

ANNOTATION_TEXT_WINDOW::ANNOTATION_TEXT_WINDOW(ANNOTATION_TEXT *text_)
	: BASE_DIALOG(0, 0, 53, 5, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 164), text(text_)
{
	field = new UIW_STRING(1, 1, 50, "", ANNOTATION_TEXT_LENGTH, STF_NO_FLAGS, WOF_BORDER);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Enter Text") +
		new UIW_PROMPT(1, 0, "Enter annotation text:") + field +
		new HELP_BUTTON(30, 25, 100, "&OK", SENDS | BTF_DEFAULT_BUTTON, TENTHS, nullptr, OK_EVENT) +
		new HELP_BUTTON(190, 25, 100, "&Cancel", SENDS, TENTHS, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(350, 25, 100, "&Help", SENDS, TENTHS, nullptr, L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

EVENT_TYPE ANNOTATION_TEXT_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	// OK only stores the text and closes; Set_Text cuts it to the first line and 49 characters.
	case OK_EVENT:
		if (text)
			text->Set_Text(field->DataGet());
		Post_Close();
		return event.type;
	// Cancel empties the text, even one set earlier, and after the close also posts TOOL_ENDS,
	// which OK does not. The annotation itself is not deleted here.
	case CANCEL_EVENT:
		if (text)
			text->Set_Text("");
		Post_Close();
		Post_Event(TOOL_ENDS);
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

// ---------------------------------------------------------------- settings

ANNOTATION_SETTINGS_WINDOW::ANNOTATION_SETTINGS_WINDOW(ANNOTATION_ARROW *a)
	: ANNOTATION_SETTINGS_WINDOW(static_cast<ANNOTATION_OBJECT *>(a), ARROW_LAYOUT)
{
}

// The pointer's type selects the layout. The cast to the base class then leads to the shared
// constructor, which knows the kind only through the layout and Kind().
ANNOTATION_SETTINGS_WINDOW::ANNOTATION_SETTINGS_WINDOW(ANNOTATION_LINE *a)
	: ANNOTATION_SETTINGS_WINDOW(static_cast<ANNOTATION_OBJECT *>(a), LINE_LAYOUT)
{
}

ANNOTATION_SETTINGS_WINDOW::ANNOTATION_SETTINGS_WINDOW(ANNOTATION_RECTANGLE *a)
	: ANNOTATION_SETTINGS_WINDOW(static_cast<ANNOTATION_OBJECT *>(a), RECTANGLE_LAYOUT)
{
}

ANNOTATION_SETTINGS_WINDOW::ANNOTATION_SETTINGS_WINDOW(ANNOTATION_TEXT *a)
	: ANNOTATION_SETTINGS_WINDOW(static_cast<ANNOTATION_OBJECT *>(a), TEXT_LAYOUT)
{
	// The shared constructor has finished by now, and the text layout has text_left 10, so
	// text_field exists.
	if (a)
		text_field->DataSet(a->Text());
}

ANNOTATION_SETTINGS_WINDOW::ANNOTATION_SETTINGS_WINDOW(ANNOTATION_CIRCLE *a)
	: ANNOTATION_SETTINGS_WINDOW(static_cast<ANNOTATION_OBJECT *>(a), CIRCLE_LAYOUT)
{
}

ANNOTATION_SETTINGS_WINDOW::ANNOTATION_SETTINGS_WINDOW(ANNOTATION_OBJECT *annotation_, const LAYOUT &layout)
	: UIW_WINDOW(0, 0, 42, layout.height, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, layout.help),
	  annotation(annotation_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(layout.title);
	// Without an annotation the window still opens, with zeros and defaults, but Confirm then
	// refuses and OK has no effect.
	double values[4] = {0.0, 0.0, 0.0, 0.0};
	if (annotation)
		Field_Values(annotation, values);
	for (int i = 0; i < 4; ++i)
	{
		const REAL_PLACE &place = layout.reals[i];
		if (!place.label)
			continue;
		reals[i] = new UIW_REAL(place.left, place.top, 100, &values[i], place.range, NMF_NO_FLAGS, FIELD);
		*this + new UIW_PROMPT(place.label_left, place.label_top, place.label, WOF_MINICELL) + reals[i];
	}
	if (layout.text_left >= 0)
	{
		text_field = new UIW_STRING(layout.text_left, layout.text_top, layout.text_width, "", ANNOTATION_TEXT_LENGTH,
			STF_NO_FLAGS, WOF_MINICELL | WOF_BORDER);
		*this + text_field;
	}
	if (layout.fill_left >= 0)
	{
		fill_box = new UIW_BUTTON(layout.fill_left, layout.fill_top, 50, "Fill", BTF_CHECK_BOX, WOF_MINICELL);
		if (annotation && annotation->Filled())
			fill_box->woStatus |= WOS_SELECTED;
		*this + fill_box;
	}
	angle_field = Add_Spin(this, layout.angle, annotation ? annotation->Angle() : 0);
	// The default 1 is the lowest thickness the range 1..255 admits.
	width_field = Add_Spin(this, layout.thickness, annotation ? annotation->Line_Width() : 1);

	int top = layout.shared_top;
	pick = new COLOR_PICK(300, top, WOF_MINICELL | WOF_BORDER);
	if (annotation)
		pick->Set_Color(annotation->Colour());
	*this + new UIW_PROMPT(220, top, "Color:", WOF_MINICELL) + pick;

	std::string one_text, all_text;
	Describe_Location(annotation, one_text, all_text);
	OPTION_GROUP *location = new OPTION_GROUP(10, top - 3, 19, 3, "Location", WNF_NO_FLAGS, WOF_MINICELL);
	one_slice = new UIW_BUTTON(1, 1, 17, one_text.c_str(), BTF_RADIO_BUTTON, WOF_NO_FLAGS);
	all_slices = new UIW_BUTTON(1, 2, 17, all_text.c_str(), BTF_RADIO_BUTTON, WOF_NO_FLAGS);
	(annotation && annotation->All_Slices() ? all_slices : one_slice)->woStatus |= WOS_SELECTED;
	*location + one_slice + all_slices;
	*this + location;

	// Buttons 100 wide at steps of 120 leave gaps of 20. Cancel sends S_CLOSE directly and so
	// bypasses Confirm, leaving the annotation as it was.
	int left = layout.button_left;
	*this + new HELP_BUTTON(left, layout.button_top, 100, "&OK", SENDS | BTF_DEFAULT_BUTTON, TENTHS, nullptr, OK) +
		new HELP_BUTTON(left + 120, layout.button_top, 100, "&Cancel", SENDS, TENTHS, nullptr, S_CLOSE) +
		new HELP_BUTTON(left + 240, layout.button_top, 100, "&Help", SENDS, TENTHS, nullptr, L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

// Returns 1 once the annotation is rewritten and redrawn, 0 when there is none or a field is
// refused. All fields are checked before the first change, so a refusal leaves both the annotation
// and its picture untouched.
int ANNOTATION_SETTINGS_WINDOW::Confirm()
{
	if (!annotation)
		return 0;
	for (UIW_STRING *field : {static_cast<UIW_STRING *>(reals[0]), static_cast<UIW_STRING *>(reals[1]),
			 static_cast<UIW_STRING *>(reals[2]), static_cast<UIW_STRING *>(reals[3]),
			 static_cast<UIW_STRING *>(width_field), static_cast<UIW_STRING *>(angle_field)})
		if (!Accepted(field))
			return 0;
	ANNOTATION_OBJECT *a = annotation;
	// The old picture must be painted over while points, width, angle, fill and text are still the
	// old ones; after any of those changes the background colour would cover a different shape.
	// The real colour is set again from the pick below.
	a->Set_Colour(BACKGROUND);
	a->Draw();
	if (fill_box)
		a->Set_Filled((fill_box->woStatus & WOS_SELECTED) != 0);
	a->Set_Colour(static_cast<unsigned char>(pick->Get_Color()));
	// The field's range 1..255 fits the unsigned char, so an accepted value survives the cast.
	a->Set_Line_Width(static_cast<unsigned char>(width_field->Get_Value()));
	// Fields 0 and 2 are the first point in every layout, so they can be read before the kind is
	// known.
	double x = reals[0]->Get_Value(), y = reals[2]->Get_Value();
	a->Set_First(x, y);
	switch (a->Kind())
	{
	case ANNOTATION_CIRCLE_KIND:
		a->Set_Second(x + reals[1]->Get_Value(), y);
		break;
	case ANNOTATION_TEXT_KIND:
		static_cast<ANNOTATION_TEXT *>(a)->Set_Text(text_field->DataGet());
		// A text's box is stored just like a rectangle's, corner plus size.
		[[fallthrough]];
	case ANNOTATION_RECTANGLE_KIND:
		a->Set_Second(x + reals[1]->Get_Value(), y + reals[3]->Get_Value());
		break;
	// Lines and arrows give the second point itself, so moving the start leaves the other end in
	// place.
	default:
		a->Set_Second(reals[1]->Get_Value(), reals[3]->Get_Value());
		break;
	}
	a->Set_All_Slices((all_slices->woStatus & WOS_SELECTED) != 0);
	// Kinds without an angle field keep the angle they have.
	if (angle_field)
		a->Set_Angle(angle_field->Get_Value());
	a->Draw();
	return 1;
}

EVENT_TYPE ANNOTATION_SETTINGS_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type != OK)
		return UIW_WINDOW::Event(event);
	// When a field is refused the window stays open, so the entry can be corrected.
	if (Confirm())
	{
		Post_Event(S_CLOSE, nullptr, this);
		// The callback is optional and runs after the annotation has its new values, never for a
		// refused OK or for Cancel.
		if (confirmed)
			confirmed();
	}
	return event.type;
}

// ---------------------------------------------------------------- the annotations' Edit_Settings

// Declared with the annotations (annotobj.h); each opens this window on itself.

UIW_WINDOW *ANNOTATION_LINE::Edit_Settings()
{
	// Here "this" has the derived type, which is what picks the line layout; a single body in the
	// base class could not choose the constructor, hence one override per kind.
	return new ANNOTATION_SETTINGS_WINDOW(this);
}

UIW_WINDOW *ANNOTATION_ARROW::Edit_Settings()
{
	return new ANNOTATION_SETTINGS_WINDOW(this);
}

UIW_WINDOW *ANNOTATION_CIRCLE::Edit_Settings()
{
	return new ANNOTATION_SETTINGS_WINDOW(this);
}

UIW_WINDOW *ANNOTATION_RECTANGLE::Edit_Settings()
{
	return new ANNOTATION_SETTINGS_WINDOW(this);
}

UIW_WINDOW *ANNOTATION_TEXT::Edit_Settings()
{
	// This constructor also puts the current text into the text field.
	return new ANNOTATION_SETTINGS_WINDOW(this);
}
