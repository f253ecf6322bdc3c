/*
 * Lets the user type the ends of a graph's world region. The shared base keeps the fields in the
 * order they were added, checks them on OK and passes their values as a plain array to Store;
 * Reset goes the other way, from Initial_Values into the fields. Each window has to add its fields
 * in the order of its own enum, since the position in the array is the only link between a field
 * and its meaning.
 */
#include "graphics/axes_dlg.h"

#include "kit/uiw_frame.h"
#include "widgets/helpbtn.h"

namespace {

const WOF_FLAGS FIELD_FLAGS = WOF_BORDER | WOF_AUTO_CLEAR | WOF_MINICELL;
const WOF_FLAGS BUTTON_FLAGS = WOF_MINICELL | WOF_JUSTIFY_CENTER;

} // namespace

AXES_DIALOG::AXES_DIALOG(int width, const char *title, WORLD_REGION *initial_, WORLD_REGION *edited_)
	: BASE_DIALOG(261, 76, width, 65, WOF_MINICELL, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, HELP_CONTEXT),
	  initial(initial_), edited(edited_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title);
}

// The call order gives the field its index, and the array takes four at most.
void AXES_DIALOG::Add_Field(int left, int top, double *value, int label_left, int label_top, const char *label)
{
	REAL_FIELD *field = new REAL_FIELD(left, top, 9, value, nullptr, NMF_NO_FLAGS, FIELD_FLAGS);
	fields[count++] = field;
	*this + new LABEL_PROMPT(label_left, label_top, label) + field;
}

void AXES_DIALOG::Add_Buttons(int ok_left, int ok_top, int cancel_left, int cancel_top, int reset_left,
	int reset_top)
{
	*this + new HELP_BUTTON(ok_left, ok_top, 91, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
				BUTTON_FLAGS, nullptr, OK_EVENT) +
		new HELP_BUTTON(cancel_left, cancel_top, 91, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, BUTTON_FLAGS,
			nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(reset_left, reset_top, 91, "&Reset", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, BUTTON_FLAGS,
			nullptr, RESET_EVENT);
}

EVENT_TYPE AXES_DIALOG::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
	{
		// Collected here first, so that a refusal in a later field returns before Store has seen
		// the earlier values.
		double values[4];
		for (int i = 0; i < count; ++i)
		{
			if (fields[i]->Validate(1) != NMI_OK)
				return event.type;
			values[i] = fields[i]->Get_Value();
		}
		Store(values);
		Post_Close();
		Post_Event(REDRAW_GRAPH);
		return event.type;
	}
	case RESET_EVENT:
	{
		double values[4];
		// Reset refills the fields without calling Store; that waits for a later OK.
		Initial_Values(values);
		for (int i = 0; i < count; ++i)
		{
			fields[i]->Set_Value(values[i]);
			fields[i]->Event(UI_EVENT(S_REDISPLAY));
		}
		return event.type;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}

// ---------------------------------------------------------------- both ranges

DEFINE_AXES_WINDOW::DEFINE_AXES_WINDOW(WORLD_REGION *initial_, WORLD_REGION *edited_, const char *x_min_label,
	const char *x_max_label, const char *y_min_label, const char *y_max_label)
	: AXES_DIALOG(345, "Define axes", initial_, edited_)
{
	Add_Field(120, 8, &edited->x_min, 10, 9, x_min_label);
	Add_Field(120, 18, &edited->x_max, 10, 19, x_max_label);
	Add_Field(120, 30, &edited->y_min, 10, 31, y_min_label);
	Add_Field(120, 40, &edited->y_max, 10, 41, y_max_label);
	Add_Buttons(224, 8, 224, 24, 224, 40);
}

// Turns field order into region order: 0, 10, 2, 5 in the fields become x_min 0, y_min 2, x_max
// 10, y_max 5.
void DEFINE_AXES_WINDOW::Store(const double *v)
{
	// An axis without extent cannot be drawn: the graph's first region comes back.
	if (v[X_MIN] == v[X_MAX] || v[Y_MIN] == v[Y_MAX])
		*edited = *initial;
	else
		*edited = WORLD_REGION{v[X_MIN], v[Y_MIN], v[X_MAX], v[Y_MAX]};
}

void DEFINE_AXES_WINDOW::Initial_Values(double *v) const
{
	v[X_MIN] = initial->x_min;
	v[X_MAX] = initial->x_max;
	v[Y_MIN] = initial->y_min;
	v[Y_MAX] = initial->y_max;
}

// ---------------------------------------------------------------- one shared range

CALC_OBS_AXES_WINDOW::CALC_OBS_AXES_WINDOW(WORLD_REGION *initial_, WORLD_REGION *edited_, const char *title,
	const char *min_label, const char *max_label)
	: AXES_DIALOG(347, title, initial_, edited_)
{
	Add_Field(170, 6, &edited->x_min, 67, 6, min_label);
	Add_Field(170, 20, &edited->x_max, 67, 20, max_label);
	Add_Buttons(10, 37, 120, 37, 230, 37);
}

// The one pair goes to both axes: 0 and 50 give an x range and a y range of 0 to 50.
void CALC_OBS_AXES_WINDOW::Store(const double *v)
{
	if (v[LOW] == v[HIGH])
		*edited = *initial;
	else
		*edited = WORLD_REGION{v[LOW], v[LOW], v[HIGH], v[HIGH]};
}

// Reads the x range alone, which stands for y as well because the axes share it.
void CALC_OBS_AXES_WINDOW::Initial_Values(double *v) const
{
	v[LOW] = initial->x_min;
	v[HIGH] = initial->x_max;
}
