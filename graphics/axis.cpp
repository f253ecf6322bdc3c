/*
 * Rounds one direction of a graph's region to nice numbers and draws an axis from them, draws
 * single points as markers, and keeps a series' look as lines of text. An axis needs a device, a
 * region from Set_World and a call of Set_Nice_Range before Draw shows anything. The rounding
 * gives the ticks and the ends of the line, while the region places the axis across its own
 * direction. Draw builds the label and title objects anew each time, because their distances are
 * measured in device units and converted back to world points.
 */
#include "graphics/axis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/nice_num.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/tracelog.h"
#include "core/utf8.h"
#include "graphics/device.h"
#include "graphics/worldvw.h"

namespace {

const double PI = 3.14159265358979323846;
// A tick whose value lies this close to zero, measured in intervals, is labelled "0".
const double ZERO_TICK = 1e-7;
// More ticks than this are never drawn, whatever the rounding gave.
const int MOST_TICKS = 1000;

} // namespace

// Logs on construction and again on destruction, so the closing entry also appears after an early
// return or an exception. The two pointers are kept, not copied, so the texts must outlive the
// object.
GRAPH_TRACE::GRAPH_TRACE(const char *name_, const char *module_, int line_) : name(name_), module(module_), line(line_)
{
	Trace_Log(name, module, line);
}

GRAPH_TRACE::~GRAPH_TRACE()
{
	Trace_Log((std::string(name) + " done").c_str(), module, line);
}

bool operator==(const WORLD_REGION &a, const WORLD_REGION &b)
{
	return a.x_min == b.x_min && a.y_min == b.y_min && a.x_max == b.x_max && a.y_max == b.y_max;
}

// ---------------------------------------------------------------- axis

AXIS::AXIS(int kind, int ticks_) : axis_flags(kind == 1 ? AXIS_HORIZONTAL | AXIS_TICKS_FORWARD : 0), ticks(ticks_)
{
	id = KIND_AXIS;
}

AXIS::~AXIS()
{
	delete title_object;
}

void AXIS::Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *, double *)
{
	*left_x = world.x_min;
	*right_x = world.x_max;
	*top_y = world.y_max;
	*bottom_y = world.y_min;
}

void AXIS::Set_Title(const char *text)
{
	Gv_Copy_Cut(title, sizeof title, text);
}

void AXIS::Set_World(const WORLD_REGION &region)
{
	world = region;
}

// The references select the x or the y ends of the caller's region, so one body serves both
// directions. The axis's own world member is not touched; the caller hands it over through
// Set_World.
void AXIS::Set_Nice_Range(WORLD_REGION &region)
{
	GRAPH_TRACE trace("AXIS::Set_Nice_Range", "axis", __LINE__);
	int horizontal = axis_flags & AXIS_HORIZONTAL;
	double &low = horizontal ? region.x_min : region.y_min;
	double &high = horizontal ? region.x_max : region.y_max;
	// Ends a hair above a nice multiple keep that multiple.
	double d = (high - low) * 0.0001;
	if (!nice)
		nice = std::make_unique<NICE_NUMBERS>(low + d, high - d, ticks);
	else
	{
		nice->Set_Range(low + d, high - d);
		// The rounding object survives between calls, so the public tick count is passed again in
		// case it has changed.
		nice->Set_Ticks(ticks);
	}
	// Written back only after the rounding has succeeded, so an exception above leaves the region
	// alone.
	low = nice->Nice_Min();
	high = nice->Nice_Max();
}

std::vector<double> AXIS::Tick_Values() const
{
	std::vector<double> values;
	// Phrased as "not greater than zero" so that an interval that is not a number gives no ticks
	// either.
	if (!nice || !(nice->Interval() > 0.0))
		return values;
	double step = nice->Interval();
	// Bounded by a fraction of the interval, so that a negative maximum keeps its tick.
	double bound = nice->Nice_Max() + 1e-7 * step;
	// Adding steps gathers rounding error: from 0 by 0.1 the fourth value is 0.30000000000000004,
	// which a plain comparison with 0.3 would drop; the bound of 0.30000001 keeps it.
	for (double v = nice->Nice_Min(); v <= bound && (int)values.size() < MOST_TICKS; v += step)
	{
		values.push_back(v);
		// Ends far from zero with a fine interval: adding no longer moves.
		if (v + step == v)
			break;
	}
	return values;
}

// The row is a filler and the resulting y is dropped, so this suits a view in which x does not
// depend on the row. World_Y does the same with the column.
double AXIS::World_X(double column) const
{
	double x, y;
	device->W_View()->Device_To_World(column, 0.0, &x, &y);
	return x;
}

double AXIS::World_Y(double row) const
{
	double x, y;
	device->W_View()->Device_To_World(0.0, row, &x, &y);
	return y;
}

// The new object is the caller's to keep: Make_Labels puts it into the label list, Make_Title into
// title_object.
LABEL_OBJECT *AXIS::Text_Object(const char *text, double angle, double x, double y) const
{
	LABEL_RECORD *record = new LABEL_RECORD();
	Gv_Copy_Cut(record->text, LABEL_TEXT_LENGTH, text);
	record->angle = angle;
	record->x = x;
	record->y = y;
	record->colour = text_colour;
	record->transparent = 1;
	LABEL_OBJECT *object = new LABEL_OBJECT(record, 1);
	object->flags |= GRAPHIC_SHOWN;
	return object;
}

void AXIS::Draw()
{
	GRAPH_TRACE trace("AXIS::Draw", "axis", __LINE__);
	// Also covers the helpers called below, which use the device without a test of their own;
	// Make_Title does the same with the rounding.
	if (!device || !nice)
		return;
	// Labels and title lie outside the plot rectangle: they are never clipped.
	int clipping = device->Clipping();
	device->Set_Clipping(0);
	// Set before the labels are made, because their distance from the axis is derived from the
	// height of "H" in this size.
	device->Set_Text_Height(6.0f);
	device->Set_Text_Width(6.0f);
	if (axis_flags & AXIS_HORIZONTAL)
	{
		// The line's length comes from the rounding but its position from the region, so the two
		// meet at the corner when Set_World was given the rounded region.
		double y = (axis_flags & AXIS_AT_TOP) ? world.y_max : world.y_min;
		device->Line(nice->Nice_Min(), y, nice->Nice_Max(), y, line_colour, line_width, 0);
	}
	else
	{
		double x = (axis_flags & AXIS_AT_RIGHT) ? world.x_max : world.x_min;
		device->Line(x, nice->Nice_Min(), x, nice->Nice_Max(), line_colour, line_width, 0);
	}
	Draw_Tics();
	Make_Labels();
	Draw_Labels();
	Make_Title();
	Draw_Title();
	device->Set_Clipping(clipping);
}

void AXIS::Draw_Tics()
{
	int horizontal = axis_flags & AXIS_HORIZONTAL;
	// A length in device units, unaffected by the scale of the graph. Rows grow downward, so with
	// a length of 3 a forward tick of an X axis at row 200 ends at row 203.
	int length = (axis_flags & AXIS_TICKS_FORWARD) ? tick_length : -tick_length;
	for (double v : Tick_Values())
	{
		double x = horizontal ? v : ((axis_flags & AXIS_AT_RIGHT) ? world.x_max : world.x_min);
		double y = horizontal ? ((axis_flags & AXIS_AT_TOP) ? world.y_max : world.y_min) : v;
		int px = Trunc_Int(device->Map_X(x));
		int py = Trunc_Int(device->Map_Y(y));
		if (horizontal)
			device->I_Line(px, py, px, py + length, line_colour, line_width, 0);
		else
			device->I_Line(px, py, px + length, py, line_colour, line_width, 0);
	}
}

std::string AXIS::Label_Text(double v) const
{
	// A sum of steps that should be zero shows as zero, not as a tiny exponent.
	double interval = nice ? nice->Interval() : 0.0;
	// With an interval of 0.1, a leftover of 2.8e-17 is far below the limit of 1e-7 intervals and
	// is written as "0".
	double value = interval > 0.0 && std::fabs(v / interval) < ZERO_TICK ? 0.0 : v;
	return Gv_Format("%g", value);
}

// Takes the distance between labelled ticks less the widest label. With ticks 40 apart and a
// widest label of 30 the room is 10; on a Y axis with AXIS_CLEAR_ORIGIN and a line height of 10
// the need grows to 30 + 15 + 5, and the room is -10. Leaves the device's text size changed.
double AXIS::Label_Room(DEVICE *on, int stride) const
{
	std::vector<double> values = Tick_Values();
	// With fewer than two ticks nothing can collide, so the answer is a room larger than any test
	// asks for.
	if (values.size() < 2 || !on || stride < 1)
		return 1e9;
	// The size the axis writes its labels in.
	on->Set_Text_Height(6.0f);
	on->Set_Text_Width(6.0f);
	bool horizontal = axis_flags & AXIS_HORIZONTAL;
	auto place = [&](double v) { return horizontal ? on->Map_X(v) : on->Map_Y(v); };
	// The first two ticks stand for all, as they are evenly spaced. The absolute value is needed
	// because rows fall as y rises.
	double spacing = stride * std::fabs(place(values[1]) - place(values[0]));
	int widest = 0;
	for (size_t i = 0; i < values.size(); i += stride)
		widest = std::max(widest, on->Text_Width(Label_Text(values[i]).c_str()));
	double need = widest;
	// The lowest label of a Y axis stands above its tick, half its length and half a line
	// nearer the next one.
	if (!horizontal && (axis_flags & AXIS_CLEAR_ORIGIN))
		need += widest / 2.0 + on->Text_Height("H") / 2.0;
	return spacing - need;
}

bool AXIS::Crowded(DEVICE *on) const
{
	// With widths of 2 for the point and 6 for the digit, a room of 5 counts as crowded although
	// nothing overlaps yet.
	return on && Label_Room(on) < on->Text_Width(".") + on->Text_Width("0");
}

void AXIS::Make_Labels()
{
	labels.Clear();
	double h = device->Text_Height("H");
	// Labels that would run into each other go on every second, fifth, tenth ... tick only,
	// the first one labelled.
	int stride = 1;
	// Each pass tests the stride in hand before moving to the next one. If 1 and 2 are too tight
	// and 5 fits, the loop stops with 5; if even 200 is too tight, 500 is taken untested.
	for (int wider : {2, 5, 10, 20, 50, 100, 200, 500})
	{
		if (Label_Room(device, stride) > 0.0)
			break;
		stride = wider;
	}
	device->Set_Text_Height(6.0f);
	device->Set_Text_Width(6.0f);
	int first = 1, index = -1;
	for (double v : Tick_Values())
	{
		// The index starts at 0 on the first tick, so a stride of 5 labels ticks 0, 5, 10 and so
		// on.
		if (++index % stride)
			continue;
		std::string text = Label_Text(v);
		if (axis_flags & AXIS_HORIZONTAL)
		{
			// The label's centre lies one and a half line heights outside the region, the title's
			// three, which keeps them apart: with a height of 10 and an edge at row 300 they stand
			// at rows 315 and 330.
			double row = (axis_flags & AXIS_AT_TOP) ? device->Map_Y(world.y_max) - 1.5 * h
													 : device->Map_Y(world.y_min) + 1.5 * h;
			labels.Add(Text_Object(text.c_str(), 0.0, v, World_Y(row)));
		}
		else
		{
			double column = (axis_flags & AXIS_AT_RIGHT) ? device->Map_X(world.x_max) + 1.5 * h
														  : device->Map_X(world.x_min) - 1.5 * h;
			double y = v;
			// The lowest label stands above its tick, clear of the X axis's first label.
			if (first && (axis_flags & AXIS_CLEAR_ORIGIN))
				y = World_Y(device->Map_Y(v) - device->Text_Width(text.c_str()) / 2.0 - 0.5 * h);
			// A quarter turn makes the text run along the axis, which is why Label_Room compares
			// text widths with row distances.
			labels.Add(Text_Object(text.c_str(), PI / 2.0, World_X(column), y));
		}
		first = 0;
	}
}

void AXIS::Draw_Labels()
{
	for (LABEL_OBJECT *label = labels.First(); label; label = labels.Next())
	{
		label->Set_Device(device);
		label->Set_Owner(owner_link);
		label->Draw();
	}
}

void AXIS::Make_Title()
{
	delete title_object;
	// Cleared at once, so that the destructor does not delete the old object again should building
	// the new one throw.
	title_object = nullptr;
	double h = device->Text_Height("H");
	double middle = (nice->Nice_Min() + nice->Nice_Max()) / 2.0;
	if (axis_flags & AXIS_HORIZONTAL)
	{
		double row = (axis_flags & AXIS_AT_TOP) ? device->Map_Y(world.y_max) - 3.0 * h
												 : device->Map_Y(world.y_min) + 3.0 * h;
		title_object = Text_Object(title, 0.0, middle, World_Y(row));
	}
	else
	{
		double column = (axis_flags & AXIS_AT_RIGHT) ? device->Map_X(world.x_max) + 3.0 * h
													  : device->Map_X(world.x_min) - 3.0 * h;
		title_object = Text_Object(title, PI / 2.0, World_X(column), middle);
	}
}

// Relies on Make_Title having run just before, as the pointer is not tested.
void AXIS::Draw_Title()
{
	title_object->Set_Device(device);
	title_object->Set_Owner(owner_link);
	title_object->Draw();
}

// ---------------------------------------------------------------- series

XY_SERIES::XY_SERIES(double x_, double y_, double z_, int colour_, int marker_, int half_size_, int xor_flag_)
	: POINT_3D(x_, y_, z_), colour(colour_), xor_flag(xor_flag_), marker(marker_), half_size(half_size_)
{
	id = KIND_XY_SERIES;
	flags = GRAPHIC_SHOWN;
}

void XY_SERIES::Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
	double *bottom_z)
{
	*left_x = *right_x = x;
	*top_y = *bottom_y = y;
	*top_z = *bottom_z = z;
}

void *XY_SERIES::Message(int code, void *, int kind)
{
	return code == GO_GET_SERIES && kind == KIND_XY_SERIES ? this : nullptr;
}

void XY_SERIES::Draw()
{
	if (flags & GRAPHIC_SHOWN)
		Draw_Marker();
}

void XY_SERIES::Device_Point(int *px, int *py) const
{
	// The owner link's view first reduces the point to two plot coordinates, then the device
	// scales them. The caller must have made sure of the device, as Draw_Marker does.
	double u = View_Point_U(owner_link, x, y);
	double v = View_Point_V(owner_link, x, y);
	*px = Trunc_Int(device->Map_X(u));
	*py = Trunc_Int(device->Map_Y(v));
}

void XY_SERIES::Draw_Marker()
{
	if (!device)
		return;
	int px, py;
	Device_Point(&px, &py);
	const int s = half_size;
	auto line = [&](int x0, int y0, int x1, int y1) { device->I_Line(x0, y0, x1, y1, colour, 1, xor_flag); };
	// Closes the outline by repeating the first corner: the four corners of a square go out as
	// five points.
	auto polygon = [&](std::initializer_list<int> corners, int fill) {
		std::vector<int> points(corners);
		points.push_back(points[0]);
		points.push_back(points[1]);
		device->I_Polygon((int)points.size() / 2, points.data(), colour, fill, 0);
	};
	int kind = marker >= 0 && marker < MARKER_KINDS ? marker : MARKER_PLUS;
	// The filled shapes stand together at the end of the enum, so one comparison finds them; a new
	// open shape has to be placed before MARKER_FILLED_SQUARE.
	int fill = kind >= MARKER_FILLED_SQUARE ? 1 : 0;
	switch (kind)
	{
	case MARKER_CROSS:
		line(px - s, py - s, px + s, py + s);
		line(px + s, py - s, px - s, py + s);
		break;
	case MARKER_ASTERISK:
		line(px, py + 2 * s, px, py - 2 * s);
		line(px + 2 * s, py + s, px - 2 * s, py - s);
		line(px + 2 * s, py - s, px - 2 * s, py + s);
		break;
	case MARKER_SQUARE:
	case MARKER_FILLED_SQUARE:
		polygon({px - s, py - s, px + s, py - s, px + s, py + s, px - s, py + s}, fill);
		break;
	case MARKER_CIRCLE:
	case MARKER_FILLED_CIRCLE:
		device->I_Circle(px, py, 0.0, 360.0, s, colour, fill, 0);
		break;
	case MARKER_DIAMOND:
	case MARKER_FILLED_DIAMOND:
		polygon({px, py - s, px + s, py, px, py + s, px - s, py}, fill);
		break;
	case MARKER_TRIANGLE_DOWN:
	case MARKER_FILLED_TRIANGLE_DOWN:
		polygon({px - s, py - s, px + s, py - s, px, py + s}, fill);
		break;
	case MARKER_TRIANGLE_UP:
	case MARKER_FILLED_TRIANGLE_UP:
		polygon({px - s, py + s, px + s, py + s, px, py - s}, fill);
		break;
	default:
		line(px - s, py, px + s, py);
		line(px, py - s, px, py + s);
		break;
	}
}

// ---------------------------------------------------------------- style

int STYLE_SETTINGS::Save(FILE *file)
{
	if (!file || !data)
		return 0;
	for (int field : data->fields)
		if (std::fprintf(file, "%i\n", field) < 0)
			return 0;
	return 1;
}

int STYLE_SETTINGS::Load(FILE *file)
{
	if (!file || !data)
		return 0;
	// A line missing, or whose first word is not a number, all of it ("5O" is not 5), ends
	// the reading: that field and the ones after it keep what they held.
	for (int i = 0; i < 7; ++i)
	{
		std::string line;
		std::vector<std::string> words;
		double value = 0.0;
		// The order of the tests matters: the words are split only after a line was read, and the
		// first word is looked at only when there is one. Further words on the line are ignored.
		if (!Gv_Read_Line(file, line) || (words = Line_Words(line)).empty() || !Whole_Real(words[0], value))
			return 0;
		// Numbers beyond an int stop at its ends; a fraction is cut off.
		data->fields[i] = Trunc_Int(value);
	}
	return 1;
}
