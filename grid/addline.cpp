/*
 * Adds rows, columns or layers to the model grid from typed values. The base dialog derives its
 * kind from the title, reads the fields of the chosen option, checks range and grid limit, and
 * inserts through virtual methods; the two derived dialogs decide whether a line means a row, a
 * column or a layer in the current view. OK runs one of the add methods: a result of 1 closes the
 * dialog and redraws the view, 0 leaves it open. New positions are snapped first, so that a value
 * on an existing line adds nothing.
 */
#include "grid/addline.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "grid/bcrestor.h"
#include "widgets/bcontrol.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cstring>

namespace {

// The derived constructors pass these exact titles, so a changed wording must be changed in both
// places. A null or other title falls through to the vertical line.
int Kind_Of(const char *title)
{
	if (title && std::strcmp(title, "Add Horizontal Layer") == 0)
		return ADD_GRID_LINE_DIALOG::HORIZONTAL_LAYER;
	if (title && std::strcmp(title, "Add Horizontal Line") == 0)
		return ADD_GRID_LINE_DIALOG::HORIZONTAL_LINE;
	return ADD_GRID_LINE_DIALOG::VERTICAL_LINE;
}

void Set_On(UI_WINDOW_OBJECT *object, int on)
{
	if (!object)
		return;
	if (on)
		object->woFlags &= ~WOF_NON_SELECTABLE;
	else
		object->woFlags |= WOF_NON_SELECTABLE;
	// Tells the object that its flags were changed directly; both branches above only alter the
	// bits.
	object->Information(I_CHANGED_FLAGS, nullptr);
}

// The field's value once the kit accepts its text; 0 when it refuses it.
int Read(REAL_FIELD *field, double &value)
{
	// On refusal value stays unset, so callers must return before they use it.
	if (field->Validate(1) != NMI_OK)
		return 0;
	value = field->Get_Value();
	return 1;
}

} // namespace

// Makes only the frame and the buttons. The derived constructors add the option controls
// afterwards, when kind, point and unit_label are ready.
ADD_GRID_LINE_DIALOG::ADD_GRID_LINE_DIALOG(MODEL_DOMAIN *model_, double x, double y, MODEL_UNITS *units,
	const char *title)
	: BASE_DIALOG(24, 11, 57, 10, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 163), kind(Kind_Of(title)),
	  model(model_), point{x, y}
{
	// Without units or a unit name the label is "[]".
	unit_label = Gv_Format("[%s]", units && units->Length_Name(-1) ? units->Length_Name(-1) : "");
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title ? title : "");
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + new HELP_BUTTON(4, 7, 10, "&OK", sends | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(21, 7, 10, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(41, 7, 10, "&Help", sends, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

ADD_GRID_LINE_DIALOG::~ADD_GRID_LINE_DIALOG()
{
}

void ADD_GRID_LINE_DIALOG::Build_Line_Controls(double start)
{
	const BTF_FLAGS option_flags = BTF_RADIO_BUTTON | BTF_SEND_MESSAGE;
	options[0] = new HELP_BUTTON(4, 1, 24, "Add single grid line at ", option_flags, WOF_NO_FLAGS, nullptr, SINGLE_LINE);
	options[1] =
		new HELP_BUTTON(4, 3, 31, "Evenly spaced grid lines from: ", option_flags, WOF_NO_FLAGS, nullptr, EVENLY_SPACED);
	options[0]->woStatus |= WOS_SELECTED;
	double one = 1.0;
	position = new REAL_FIELD(29, 1, 15, &start);
	from = new REAL_FIELD(36, 3, 15, &start);
	to = new REAL_FIELD(36, 4, 15, &start);
	interval = new REAL_FIELD(36, 5, 15, &one);
	*this + options[0] + position + new UIW_PROMPT(45, 1, unit_label.c_str()) + options[1] + from +
		new UIW_PROMPT(52, 3, unit_label.c_str()) + new UIW_PROMPT(28, 4, "to:") + to +
		new UIW_PROMPT(52, 4, unit_label.c_str()) + new UIW_PROMPT(19, 5, "at intervals of:") + interval +
		new UIW_PROMPT(52, 5, unit_label.c_str());
	// Comes last because it switches the fields created above.
	Show_Controls();
}

// The index of each button in options is the option number that Show_Controls and the OK branch
// test: 0 for an elevation, 1 for a split, 2 for a fraction.
void ADD_GRID_LINE_DIALOG::Build_Layer_Controls(double start)
{
	const BTF_FLAGS option_flags = BTF_RADIO_BUTTON | BTF_SEND_MESSAGE;
	options[0] = new HELP_BUTTON(4, 1, 24, "Add horizontal layer at", option_flags, WOF_NO_FLAGS, nullptr, LAYER_AT);
	options[1] = new HELP_BUTTON(4, 3, 24, "Split current layer into", option_flags, WOF_NO_FLAGS, nullptr, SPLIT_LAYER);
	options[2] = new HELP_BUTTON(4, 4, 15, "Add layer at", option_flags, WOF_NO_FLAGS, nullptr, LAYER_AT_FRACTION);
	options[0]->woStatus |= WOS_SELECTED;
	double one = 1.0, half = 0.5;
	int two = 2;
	position = new REAL_FIELD(28, 1, 15, &start);
	thickness = new REAL_FIELD(29, 2, 10, &one, "0.001..");
	split = new INTEGER_FIELD(28, 3, 4, &two, "2..60");
	fraction = new REAL_FIELD(19, 4, 6, &half, "0.001..0.999");
	*this + options[0] + position + new UIW_PROMPT(44, 1, unit_label.c_str()) +
		new UIW_PROMPT(5, 2, "with minimum thickness of") + thickness + new UIW_PROMPT(40, 2, unit_label.c_str()) +
		options[1] + split + new UIW_PROMPT(33, 3, "evenly spaced layers") + options[2] + fraction +
		new UIW_PROMPT(26, 4, "from bottom of current layer");
	Show_Controls();
}

// Leaves selectable just the fields that the chosen option reads. The minimum thickness goes with
// option 0 alone; a split or a fraction does not use it.
void ADD_GRID_LINE_DIALOG::Show_Controls()
{
	if (kind == HORIZONTAL_LAYER)
	{
		Set_On(position, option == 0);
		Set_On(thickness, option == 0);
		Set_On(split, option == 1);
		Set_On(fraction, option == 2);
	}
	else
	{
		Set_On(position, option == 0);
		Set_On(from, option == 1);
		Set_On(to, option == 1);
		Set_On(interval, option == 1);
	}
}

void ADD_GRID_LINE_DIALOG::Choose(int choice, EVENT_TYPE redisplay)
{
	option = choice;
	// A line dialog creates two options and a layer dialog three, hence the test of each slot.
	for (int i = 0; i < 3; ++i)
		if (options[i])
		{
			if (i == choice)
				options[i]->woStatus |= WOS_SELECTED;
			else
				options[i]->woStatus &= ~WOS_SELECTED;
			options[i]->Information(I_CHANGED_FLAGS, nullptr);
		}
	Show_Controls();
	// The redraw comes back to this window as an event of its own, and Event then redisplays the
	// shown objects.
	Post_Event(redisplay, nullptr, this);
}

EVENT_TYPE ADD_GRID_LINE_DIALOG::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SINGLE_LINE:
	case EVENLY_SPACED:
		// The subtraction turns the event into an option number, so EVENLY_SPACED must directly
		// follow SINGLE_LINE. The three layer events below depend on their order in the same way.
		Choose(event.type - SINGLE_LINE, SHOW_LINE_CONTROLS);
		return event.type;
	case LAYER_AT:
	case SPLIT_LAYER:
	case LAYER_AT_FRACTION:
		Choose(event.type - LAYER_AT, SHOW_LAYER_CONTROLS);
		return event.type;
	case SHOW_LINE_CONTROLS:
	case SHOW_LAYER_CONTROLS:
		for (UI_WINDOW_OBJECT *object = First(); object; object = object->Next())
			if (object->Is_Shown())
				object->Redisplay();
		return event.type;
	// Handled here without passing OK on to the base dialog. The wait pointer is put back before
	// drain warnings appear, and those are reported whether or not the add method succeeded.
	case OK_EVENT:
	{
		int done;
		EVENT_TYPE pointer = MOUSE_WAIT(eventManager);
		if (kind == HORIZONTAL_LAYER)
			done = option == 0 ? Add_Layer_At_Elevation() : option == 1 ? Split_Current_Layer() : Add_Layer_At_Fraction();
		else
			done = option == 0 ? Add_Single_Line() : Add_Evenly_Spaced();
		MOUSE_PREVIOUS_STATE(eventManager, pointer);
		Report_Drain_Warnings();
		if (done)
			Close_And_Redraw();
		return event.type;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}

void ADD_GRID_LINE_DIALOG::Close_And_Redraw()
{
	Post_Close();
	Post_Event(REDRAW_VIEW);
}

// Without a window manager the message is dropped. Callers write "return Warn(...), 0": the comma
// operator shows the warning and then yields 0, which keeps the dialog open.
void ADD_GRID_LINE_DIALOG::Warn(const std::string &message)
{
	if (windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, message.c_str()));
}

std::string ADD_GRID_LINE_DIALOG::Range_Message(double low, double high) const
{
	// The range written as the number fields write theirs ("0..80").
	return Gv_Format("Please enter numbers in the range %.10g..%.10g", low, high);
}

// Gives the limits along the axis that the typed value runs on. A vertical line in the By_Column
// view is a row, so its value is a y; in the other views it is an x. Without a model both limits
// are 0.
void ADD_GRID_LINE_DIALOG::Axis_Range(double &low, double &high)
{
	low = high = 0.0;
	if (!model)
		return;
	int view = model->View_Mode();
	if (kind == VERTICAL_LINE)
	{
		if (view == By_Column)
			model->Y_Range(low, high);
		else
			model->X_Range(low, high);
	}
	else if (kind == HORIZONTAL_LINE)
		model->Y_Range(low, high);
	else
		model->View_Vertical_Range(low, high);
}

// Both ends count as inside, and they may come in either order: 80 lies inside (80, 0).
static int Inside(double v, double low, double high)
{
	return std::min(low, high) <= v && v <= std::max(low, high);
}

int ADD_GRID_LINE_DIALOG::Add_Single_Line()
{
	double v, low, high;
	if (!Read(position, v))
		return 0;
	Axis_Range(low, high);
	if (!Inside(v, low, high))
		return Warn(Format_Message(1)), 0;
	// Is_New_Line yields 1 or 0 and is used as a number. A full grid therefore still accepts a
	// value on an existing line, and Insert_Line then leaves the grid as it is.
	if (Line_Count() + Is_New_Line(v) > Line_Maximum())
		return Warn(Format_Message(0)), 0;
	Insert_Line(v);
	return 1;
}

// Works in two passes, counting before inserting, so that exceeding the limit is found while the
// grid is still unchanged.
int ADD_GRID_LINE_DIALOG::Add_Evenly_Spaced()
{
	double a, b, d, low, high;
	if (!Read(from, a) || !Read(to, b) || !Read(interval, d))
		return 0;
	Axis_Range(low, high);
	if (!Inside(a, low, high) || !Inside(b, low, high))
		return Warn(Format_Message(1)), 0;
	// Without a step nothing is inserted; the dialog stays for another interval.
	if (!(d > 0.0))
		return 0;
	// Steps run upwards from the smaller end, whichever field holds it. From 10 to 0 at intervals
	// of 4 gives 0, 4 and 8; the far end 10 is not added because no step lands on it.
	double lo = std::min(a, b), hi = std::max(a, b);
	// Counting stops once the limit is passed, and at a step too small to move the value:
	// a tiny interval would otherwise count nearly for ever.
	int room = Line_Maximum() - Line_Count(), added = 0;
	for (double v = lo; v <= hi && added <= room; v += d)
	{
		added += Is_New_Line(v);
		if (v + d == v)
			break;
	}
	// The count stops at room + 1 at the latest: with room for 2 lines, the third new one ends the
	// loop and brings the warning.
	if (added > room)
		return Warn(Format_Message(0)), 0;
	// Repeats the steps of the count, including the stop at a step that no longer moves the value.
	// Insert_Line snaps each value again before it inserts.
	for (double v = lo; v <= hi; v += d)
	{
		Insert_Line(v);
		if (v + d == v)
			break;
	}
	return 1;
}

// Inserts a surface at elevation z, then levels it over the whole grid with at least thickness t
// on both sides. The range check uses the bottom and top surfaces at the clicked column and row,
// not the range of the whole view.
int ADD_GRID_LINE_DIALOG::Add_Layer_At_Elevation()
{
	double t, z;
	if (!model || !Read(thickness, t) || !Read(position, z))
		return 0;
	int c = 0, r = 0;
	// point[0] is the horizontal coordinate of the view: it runs across columns in a By_Row view
	// and across rows otherwise. The other index is the one being viewed.
	if (model->View_Mode() == By_Row)
		c = model->Find_Column(point[0]), r = model->Current_Row();
	else
		c = model->Current_Column(), r = model->Find_Row(point[0]);
	if (c < 0 || r < 0)
		return Warn(Format_Message(1)), 0;
	double bottom = model->Surface_Elevation(0, c, r), top = model->Surface_Elevation(model->Layers(), c, r);
	if (!Inside(z, bottom, top))
		return Warn(Range_Message(bottom, top)), 0;
	// Must be taken before the insertion, which renumbers the layers above. Level_New_Surface
	// expects the old number of the layer that holds z.
	int k = model->View_Point_Cell_Bounds(point[0], z, nullptr, nullptr);
	if (Line_Count() + Is_New_Line(z) > Line_Maximum())
		return Warn(Format_Message(0)), 0;
	int layers = model->Layers();
	Insert_Line(z);
	// A snapped z inserts nothing. Without the comparison of layer counts, levelling would then
	// move an existing surface.
	if (model->Layers() > layers && k >= 0)
		Level_New_Surface(k, z, t);
	return 1;
}

// After the insertion the new surface is k + 1, between B at k and T at k + 2. Each cell gets z
// held within B + t and T - t. For z = 50 and t = 1, B = 40 and T = 60 keep 50; B = 52 and T = 60
// give 53; B = 30 and T = 45 give 44.
void ADD_GRID_LINE_DIALOG::Level_New_Surface(int k, double z, double t)
{
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			double B = model->Surface_Elevation(k, c, r), T = model->Surface_Elevation(k + 2, c, r);
			double e = z;
			int too_thin = 0;
			if (e >= T - t)
				e = T - t;
			if (e <= B + t)
			{
				e = B + t;
				// The old layer is thinner than 2t, so both limits cannot hold. The upper one
				// wins, T stays where it is, and the surfaces below have to give way.
				if (e > T - t)
				{
					e = T - t;
					too_thin = 1;
				}
			}
			model->Set_Surface_Elevation(k + 1, c, r, e);
			// Every layer below keeps at least the minimum thickness.
			if (too_thin)
				for (int i = k; i >= 0; --i)
				{
					// Goes downwards because each step measures from the surface just set. With B
					// = 50, T = 51 and t = 1, the new surface lies at 50 and surface k drops to
					// 49; surface k - 1 moves only if it is above 48.
					double above = model->Surface_Elevation(i + 1, c, r) - t;
					if (above < model->Surface_Elevation(i, c, r))
						model->Set_Surface_Elevation(i, c, r, above);
				}
		}
}

int ADD_GRID_LINE_DIALOG::Split_Current_Layer()
{
	if (!model || split->Validate(1) != NMI_OK)
		return 0;
	int n = split->Get_Value();
	if (n < 2)
		return 0;
	// A split into n layers adds n - 1 surfaces: 10 layers with one split into 4 make 13.
	if (model->Layers() + n - 1 > Line_Maximum())
		return Warn(Format_Message(0)), 0;
	CELL *cell = model->Cell_At_View_Point(point[0], point[1]);
	if (!cell)
		return Warn(Format_Message(1)), 0;
	// Taken once, before the loop, since the insertions cut this cell up and its height would no
	// longer be the original one.
	CELL_BOX box = model->Cell_Box(cell);
	double step = box.dz / n, low, high;
	model->View_Vertical_Range(low, high);
	// The cell's own bottom and top are surfaces already, so j skips 0 and n. A cell from 20 with
	// height 8, split into 4, gets surfaces at 22, 24 and 26.
	for (int j = 1; j < n; ++j)
	{
		double z = box.z + j * step;
		if (!Inside(z, low, high))
			return Warn(Format_Message(1)), 0;
		if (Line_Count() + Is_New_Line(z) <= Line_Maximum())
			Insert_Line(z);
	}
	return 1;
}

int ADD_GRID_LINE_DIALOG::Add_Layer_At_Fraction()
{
	double f, low, high;
	if (!model || !Read(fraction, f))
		return 0;
	CELL *cell = model->Cell_At_View_Point(point[0], point[1]);
	if (!cell)
		return Warn(Format_Message(1)), 0;
	CELL_BOX box = model->Cell_Box(cell);
	// The fraction counts from the bottom of the clicked cell: bottom 20, height 8 and fraction
	// 0.25 give 22. That elevation goes to Insert_Line without the levelling step of
	// Add_Layer_At_Elevation.
	double z = box.z + f * box.dz;
	model->View_Vertical_Range(low, high);
	if (!Inside(z, low, high))
		return Warn(Format_Message(1)), 0;
	if (Line_Count() + Is_New_Line(z) > Line_Maximum())
		return Warn(Format_Message(0)), 0;
	Insert_Line(z);
	return 1;
}

// ---------------------------------------------------------------- vertical lines

ADD_VERTICAL_LINE_DIALOG::ADD_VERTICAL_LINE_DIALOG(MODEL_DOMAIN *model_, double x, double y, MODEL_UNITS *units)
	: ADD_GRID_LINE_DIALOG(model_, x, y, units, "Add Vertical Line")
{
	Build_Line_Controls(x);
}

// True when a vertical line on the screen stands for a row. Snapping, insertion, count, maximum
// and messages all ask this, so they agree on what is being added.
int ADD_VERTICAL_LINE_DIALOG::Rows() const
{
	return model && model->View_Mode() == By_Column;
}

double ADD_VERTICAL_LINE_DIALOG::Snap(double v)
{
	return Rows() ? model->Snap_Y(v) : model->Snap_X(v);
}

void ADD_VERTICAL_LINE_DIALOG::Insert_Line(double v)
{
	// Called for its effect on the model: Snapped() reports on the latest snap, so the two calls
	// must stay together.
	Snap(v);
	if (model->Snapped())
		return;
	if (Rows())
		model->Insert_Row(v);
	else
		model->Insert_Column(v);
}

int ADD_VERTICAL_LINE_DIALOG::Is_New_Line(double v)
{
	Snap(v);
	return !model->Snapped();
}

int ADD_VERTICAL_LINE_DIALOG::Line_Count()
{
	return Rows() ? model->Rows() : model->Columns();
}

int ADD_VERTICAL_LINE_DIALOG::Line_Maximum()
{
	return Rows() ? MAX_ROWS : MAX_COLUMNS;
}

// 0 selects the limit message, any other number the range message.
std::string ADD_VERTICAL_LINE_DIALOG::Format_Message(int which)
{
	if (which == 0)
		return Rows() ? Gv_Format("Maximum number of rows (%i) exceeded. No rows added.", Line_Maximum())
					  : Gv_Format("Maximum number of columns (%i) exceeded. No columns added.", Line_Maximum());
	double low, high;
	Axis_Range(low, high);
	return Range_Message(low, high);
}

// ---------------------------------------------------------------- horizontal lines and layers

ADD_HORIZONTAL_LINE_DIALOG::ADD_HORIZONTAL_LINE_DIALOG(MODEL_DOMAIN *model_, double x, double y, MODEL_UNITS *units)
	: ADD_GRID_LINE_DIALOG(model_, x, y, units,
		  model_ && model_->View_Mode() != By_Layer ? "Add Horizontal Layer" : "Add Horizontal Line")
{
	// The base constructor has already set kind from the title chosen above: a By_Layer view, or
	// no model, gives lines, and the other views give layers. In the layer case y is an elevation.
	if (kind == HORIZONTAL_LAYER)
		Build_Layer_Controls(y);
	else
		Build_Line_Controls(y);
}

// Elevations differ from cell to cell, so a layer is snapped at the clicked horizontal position; a
// row needs just its y.
double ADD_HORIZONTAL_LINE_DIALOG::Snap(double v)
{
	return kind == HORIZONTAL_LAYER ? model->Snap_Z(point[0], v) : model->Snap_Y(v);
}

void ADD_HORIZONTAL_LINE_DIALOG::Insert_Line(double v)
{
	Snap(v);
	if (model->Snapped())
		return;
	if (kind == HORIZONTAL_LAYER)
		model->Insert_Layer(point[0], v);
	else
		model->Insert_Row(v);
}

int ADD_HORIZONTAL_LINE_DIALOG::Is_New_Line(double v)
{
	Snap(v);
	return !model->Snapped();
}

int ADD_HORIZONTAL_LINE_DIALOG::Line_Count()
{
	return kind == HORIZONTAL_LAYER ? model->Layers() : model->Rows();
}

int ADD_HORIZONTAL_LINE_DIALOG::Line_Maximum()
{
	return kind == HORIZONTAL_LAYER ? MAX_LAYERS : MAX_ROWS;
}

// For layers the range is that of the whole view; Add_Layer_At_Elevation words its own message
// with the limits at the clicked cell.
std::string ADD_HORIZONTAL_LINE_DIALOG::Format_Message(int which)
{
	if (which == 0)
		return kind == HORIZONTAL_LAYER
			? Gv_Format("Maximum number of layers (%i) would be exceeded. No layers added", Line_Maximum())
			: Gv_Format("Maximum number of rows (%i) would be exceeded. No rows added", Line_Maximum());
	double low, high;
	Axis_Range(low, high);
	return Range_Message(low, high);
}
