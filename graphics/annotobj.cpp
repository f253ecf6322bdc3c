/*
 * Draws, hit-tests, saves and loads the lines, arrows, circles, rectangles and texts laid over a
 * slice view. An annotation keeps two points in world coordinates, and its drawing and hit tests
 * map them to pixels through one device shared by all annotations, which Draw_Layer sets; until
 * then nothing is drawn and nothing is hit. The layer deals only with annotations of its current
 * view and slice when it draws, finds or erases. Find leaves the list's cursor on its answer, and
 * Remove_Current acts on that cursor. A saved record is a kind line, which Make_Annotation reads
 * to choose the type, and then the lines that type's constructor reads.
 */
#include "graphics/annotobj.h"

#include "core/cube_def.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/utf8.h"
#include "graphics/device.h"
#include "graphics/drawprog.h"
#include "kit/ui_win.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {

DEVICE *annotation_device = nullptr;
// In pixels, so hit tests map an annotation to the device before they compare.
int tolerance = 4;

const double PI = 3.141592653589793;

// The colour that paints over (the background).
const unsigned char BACKGROUND = 15;

double Distance(double ax, double ay, double bx, double by)
{
	return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
}

// A byte of the file as the record stores it: the low eight bits.
unsigned char Byte(long value)
{
	// Going through unsigned long keeps negative values well defined: 256 gives 0 and -1 gives
	// 255, which Read turns back into -1 where the field is signed.
	return static_cast<unsigned char>(static_cast<unsigned long>(value) & 0xFF);
}

} // namespace

void Set_Annotation_Device(DEVICE *device)
{
	annotation_device = device;
	// A display 1280 columns wide gives 8 pixels; the division drops any remainder. Without a
	// display the tolerance is 4.
	tolerance = UI_WINDOW_OBJECT::display ? UI_WINDOW_OBJECT::display->columns / 160 : 4;
}

DEVICE *Annotation_Device()
{
	return annotation_device;
}

int Annotation_Tolerance()
{
	return tolerance;
}

// Measures along one axis, not at right angles to the segment: a flat segment compares heights at
// px, a steep one compares x at py. From (0,0) to (10,0) with t = 4, px may run from -4 to 14 and
// py from -4 to 4.
int Hit_Segment(double ax, double ay, double bx, double by, double px, double py, int t)
{
	// A segment of no length is never hit. Past this test the longer axis has a difference other
	// than zero, so the divisions below are defined.
	if (ax == bx && ay == by)
		return 0;
	if (std::fabs(bx - ax) >= std::fabs(by - ay))
	{
		if (px < std::min(ax, bx) - t || px > std::max(ax, bx) + t)
			return 0;
		double yl = ay + (px - ax) * (by - ay) / (bx - ax);
		return std::fabs(py - yl) <= t;
	}
	if (py < std::min(ay, by) - t || py > std::max(ay, by) + t)
		return 0;
	double xl = ax + (py - ay) * (bx - ax) / (by - ay);
	return std::fabs(px - xl) <= t;
}

// ---------------------------------------------------------------- the base

ANNOTATION_OBJECT::ANNOTATION_OBJECT(unsigned char kind_, double x, double y)
	: kind(kind_), x1(x), y1(y), x2(x), y2(y)
{
}

// Runs before the derived part exists, so it reads only the two lines common to all kinds;
// ANNOTATION_TEXT reads its own third line afterwards. `complete` tells Make_Annotation whether to
// keep the object.
ANNOTATION_OBJECT::ANNOTATION_OBJECT(unsigned char kind_, FILE *file) : kind(kind_)
{
	complete = Read(file);
}

int ANNOTATION_OBJECT::Read(FILE *file)
{
	std::string points, settings;
	if (!Gv_Read_Line(file, points) || !Gv_Read_Line(file, settings))
		return 0;
	// Each number a word, all of it: "5O.0" refuses the record, never reads as 5.
	NUMBER_SCAN p(points.c_str());
	p.Whole_Words();
	double a = p.Real(), b = p.Real(), c = p.Real(), d = p.Real();
	NUMBER_SCAN s(settings.c_str());
	s.Whole_Words();
	long values[6];
	for (long &value : values)
		value = s.Integer();
	// Slice and angle are stored as int and refused when out of its range; the other four settings
	// are cut to a byte instead.
	if (p.Failed() || s.Failed() || values[0] < INT_MIN || values[0] > INT_MAX || values[3] < INT_MIN ||
		values[3] > INT_MAX)
		return 0;
	// The fields are set only once both lines have passed, so a refused record changes none of
	// them.
	x1 = a;
	y1 = b;
	x2 = c;
	y2 = d;
	slice = static_cast<int>(values[0]);
	orientation = static_cast<signed char>(Byte(values[1]));
	line_width = Byte(values[2]);
	angle = static_cast<int>(values[3]);
	colour = Byte(values[4]);
	flags = Byte(values[5]);
	return 1;
}

// The lines must keep the order in which Make_Annotation and Read take them: kind, points,
// settings. Points are kept to six decimals.
void ANNOTATION_OBJECT::Write(FILE *file)
{
	std::fprintf(file, "%i\n", kind);
	std::fprintf(file, "%f %f %f %f \n", x1, y1, x2, y2);
	std::fprintf(file, "%i %i %i %i %i %i\n", slice, orientation, line_width, angle, colour, flags);
}

void ANNOTATION_OBJECT::Set_Rubber_Band(int on)
{
	flags = on ? (flags | ANNOTATION_RUBBER_BAND) : (flags & ~ANNOTATION_RUBBER_BAND);
}

void ANNOTATION_OBJECT::Set_Filled(int on)
{
	flags = on ? (flags | ANNOTATION_FILLED) : (flags & ~ANNOTATION_FILLED);
}

void ANNOTATION_OBJECT::Set_All_Slices(int on)
{
	flags = on ? (flags | ANNOTATION_ALL_SLICES) : (flags & ~ANNOTATION_ALL_SLICES);
}

// Turns a point about the annotation's first point by `angle` degrees. With the first point at
// (0,0) and an angle of 90, (1,0) becomes (0,1). The first point itself never moves, so callers
// use x1 and y1 unturned.
double ANNOTATION_OBJECT::Rotate_X(double x, double y) const
{
	double a = angle * PI / 180.0;
	return x1 + (x - x1) * std::cos(a) - (y - y1) * std::sin(a);
}

double ANNOTATION_OBJECT::Rotate_Y(double x, double y) const
{
	double a = angle * PI / 180.0;
	return y1 + (x - x1) * std::sin(a) + (y - y1) * std::cos(a);
}

void ANNOTATION_OBJECT::Move_To(double x, double y)
{
	// In rubber-band mode this second drawing of the same shape cancels the first, so it has to
	// come before the points change.
	Draw();
	// The second point moves by the same step as the first, so it must be worked out while x1 and
	// y1 still hold the old place: (2,3)-(5,7) moved to (10,10) ends at (13,14).
	x2 += x - x1;
	y2 += y - y1;
	x1 = x;
	y1 = y;
	Draw();
}

void ANNOTATION_OBJECT::Drag_To(double x, double y)
{
	DEVICE *device = annotation_device;
	if (!device)
		return;
	double rx = Rotate_X(x, y), ry = Rotate_Y(x, y);
	double sx = Rotate_X(x2, y2), sy = Rotate_Y(x2, y2);
	// Both points are compared as turned on the screen. A move of less than a pixel on both axes
	// is dropped without storing it, so small moves add up against the last point drawn.
	if (std::fabs(device->Map_X(rx) - device->Map_X(sx)) < 1.0 && std::fabs(device->Map_Y(ry) - device->Map_Y(sy)) < 1.0)
		return;
	Draw();
	x2 = x;
	y2 = y;
	Draw();
}

// Tests the first point and the turned second point; a point on the box's edge counts as inside.
int ANNOTATION_OBJECT::Inside_Box(double min_x, double min_y, double max_x, double max_y)
{
	double sx = Rotate_X(x2, y2), sy = Rotate_Y(x2, y2);
	return x1 >= min_x && x1 <= max_x && y1 >= min_y && y1 <= max_y && sx >= min_x && sx <= max_x && sy >= min_y &&
		sy <= max_y;
}

// Needs a device, which the caller must have checked, as Box_Hit does. The corners come in order
// around the box, so each one and the next form an edge.
void ANNOTATION_OBJECT::Device_Corners(double *x, double *y) const
{
	DEVICE *device = annotation_device;
	double wx[4] = {x1, Rotate_X(x2, y1), Rotate_X(x2, y2), Rotate_X(x1, y2)};
	double wy[4] = {y1, Rotate_Y(x2, y1), Rotate_Y(x2, y2), Rotate_Y(x1, y2)};
	for (int i = 0; i < 4; ++i)
	{
		x[i] = device->Map_X(wx[i]);
		y[i] = device->Map_Y(wy[i]);
	}
}

// Only the four edges count: a point well inside the box is no hit, even when the box is filled.
int ANNOTATION_OBJECT::Box_Hit(double px, double py) const
{
	if (!annotation_device)
		return 0;
	double x[4], y[4];
	Device_Corners(x, y);
	for (int i = 0; i < 4; ++i)
		if (Hit_Segment(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4], px, py, tolerance))
			return 1;
	return 0;
}

void ANNOTATION_OBJECT::Draw_Outline(const double *cx, const double *cy)
{
	DEVICE *device = annotation_device;
	int xor_mode = Rubber_Band() ? 1 : 0;
	// A rubber band is drawn as an outline even when the annotation is filled.
	if (Rubber_Band() || !Filled())
	{
		for (int i = 0; i < 4; ++i)
			device->Line(cx[i], cy[i], cx[(i + 1) % 4], cy[(i + 1) % 4], colour, line_width, xor_mode);
		return;
	}
	// Five points for four corners: index 4 wraps to corner 0 and closes the polygon.
	double points[10];
	for (int i = 0; i < 5; ++i)
	{
		points[2 * i] = cx[i % 4];
		points[2 * i + 1] = cy[i % 4];
	}
	device->Polygon(5, points, colour, 1, xor_mode);
}

// ---------------------------------------------------------------- line

void ANNOTATION_LINE::Draw()
{
	if (DEVICE *device = annotation_device)
		device->Line(x2, y2, x1, y1, colour, line_width, Rubber_Band() ? 1 : 0);
}

int ANNOTATION_LINE::Hit(int x, int y)
{
	DEVICE *device = annotation_device;
	if (!device)
		return 0;
	return Hit_Segment(device->Map_X(x1), device->Map_Y(y1), device->Map_X(x2), device->Map_Y(y2), x, y, tolerance);
}

// ---------------------------------------------------------------- arrow

ANNOTATION_ARROW::ANNOTATION_ARROW(double x, double y) : ANNOTATION_OBJECT(ANNOTATION_ARROW_KIND, x, y)
{
	// New arrows start filled; one read from a file takes its flags from the record instead.
	flags |= ANNOTATION_FILLED;
}

// The tip is the first point. The base of the head lies 0.3 of the way to the second point and
// reaches 0.15 of the arrow's length to each side: from (0,0) to (10,0) it runs from (3,1.5) to
// (3,-1.5).
void ANNOTATION_ARROW::Head_Base(double *b1x, double *b1y, double *b2x, double *b2y) const
{
	double dx = x2 - x1, dy = y2 - y1;
	*b1x = x1 + 0.3 * dx - 0.15 * dy;
	*b1y = y1 + 0.3 * dy + 0.15 * dx;
	*b2x = x1 + 0.3 * dx + 0.15 * dy;
	*b2y = y1 + 0.3 * dy - 0.15 * dx;
}

void ANNOTATION_ARROW::Draw()
{
	DEVICE *device = annotation_device;
	if (!device)
		return;
	int xor_mode = Rubber_Band() ? 1 : 0;
	double b1x, b1y, b2x, b2y;
	Head_Base(&b1x, &b1y, &b2x, &b2y);
	// The shaft starts at the middle of the head's base, not at the tip; Hit tests the same
	// stretch.
	device->Line((b1x + b2x) / 2.0, (b1y + b2y) / 2.0, x2, y2, colour, line_width, xor_mode);
	if (Rubber_Band() || !Filled())
	{
		device->Line(x1, y1, b1x, b1y, colour, line_width, xor_mode);
		device->Line(b1x, b1y, b2x, b2y, colour, line_width, xor_mode);
		device->Line(b2x, b2y, x1, y1, colour, line_width, xor_mode);
		return;
	}
	double head[8] = {x1, y1, b1x, b1y, b2x, b2y, x1, y1};
	device->Polygon(4, head, colour, 1, xor_mode);
}

int ANNOTATION_ARROW::Hit(int x, int y)
{
	DEVICE *device = annotation_device;
	if (!device)
		return 0;
	double b1x, b1y, b2x, b2y;
	Head_Base(&b1x, &b1y, &b2x, &b2y);
	double p0x = device->Map_X(x1), p0y = device->Map_Y(y1);
	double d1x = device->Map_X(b1x), d1y = device->Map_Y(b1y);
	double d2x = device->Map_X(b2x), d2y = device->Map_Y(b2y);
	return Hit_Segment(p0x, p0y, d1x, d1y, x, y, tolerance) || Hit_Segment(d2x, d2y, d1x, d1y, x, y, tolerance) ||
		Hit_Segment(d2x, d2y, p0x, p0y, x, y, tolerance) ||
		Hit_Segment((d1x + d2x) / 2.0, (d1y + d2y) / 2.0, device->Map_X(x2), device->Map_Y(y2), x, y, tolerance);
}

// ---------------------------------------------------------------- circle

double ANNOTATION_CIRCLE::Device_Radius() const
{
	DEVICE *device = annotation_device;
	if (!device)
		return 0.0;
	return Distance(device->Map_X(x1), device->Map_Y(y1), device->Map_X(x2), device->Map_Y(y2));
}

void ANNOTATION_CIRCLE::Draw()
{
	DEVICE *device = annotation_device;
	if (!device)
		return;
	int cx = static_cast<int>(device->Map_X(x1)), cy = static_cast<int>(device->Map_Y(y1));
	double r = Device_Radius();
	// A rubber band is a single XOR circle whatever the fill or line width. An unfilled circle
	// gets its width from rings one pixel apart: radius 20 and width 3 draw 20, 21 and 22.
	if (Rubber_Band())
		device->I_Circle(cx, cy, 0.0, 360.0, static_cast<int>(r), colour, 0, 1);
	else if (Filled())
		device->I_Circle(cx, cy, 0.0, 360.0, static_cast<int>(r), colour, 1, 0);
	else
		for (int i = 0; i < line_width; ++i)
			device->I_Circle(cx, cy, 0.0, 360.0, static_cast<int>(r + i), colour, 0, 0);
}

// Hits the rim, not the inside: with a radius of 50 pixels and a tolerance of 4, distances from 46
// to 54 count.
int ANNOTATION_CIRCLE::Hit(int x, int y)
{
	DEVICE *device = annotation_device;
	if (!device)
		return 0;
	int cx = static_cast<int>(device->Map_X(x1)), cy = static_cast<int>(device->Map_Y(y1));
	int ex = static_cast<int>(device->Map_X(x2)), ey = static_cast<int>(device->Map_Y(y2));
	double r = Distance(cx, cy, ex, ey);
	double d = Distance(cx, cy, x, y);
	return d >= r - tolerance && d <= r + tolerance;
}

int ANNOTATION_CIRCLE::Inside_Box(double min_x, double min_y, double max_x, double max_y)
{
	DEVICE *device = annotation_device;
	if (!device)
		return 0;
	double r = Device_Radius();
	double scale = device->Pixels_Per_Unit_X();
	// The pixel radius goes back to world units for each axis apart, since the view may stretch x
	// and y differently: 40 pixels at scale 2 with factors 1 and 10 give rx = 20 and ry = 2.
	double rx = r / (device->W_View()->X_Factor() * scale);
	double ry = r / (device->W_View()->Y_Factor() * scale);
	return x1 - rx >= min_x && x1 + rx <= max_x && y1 - ry >= min_y && y1 + ry <= max_y;
}

// ---------------------------------------------------------------- rectangle

ANNOTATION_RECTANGLE::ANNOTATION_RECTANGLE(double x, double y) : ANNOTATION_OBJECT(ANNOTATION_RECTANGLE_KIND, x, y)
{
	flags |= ANNOTATION_FILLED;
}

void ANNOTATION_RECTANGLE::Draw()
{
	if (!annotation_device)
		return;
	double cx[4] = {x1, Rotate_X(x2, y1), Rotate_X(x2, y2), Rotate_X(x1, y2)};
	double cy[4] = {y1, Rotate_Y(x2, y1), Rotate_Y(x2, y2), Rotate_Y(x1, y2)};
	Draw_Outline(cx, cy);
}

int ANNOTATION_RECTANGLE::Hit(int x, int y)
{
	return Box_Hit(x, y);
}

// ---------------------------------------------------------------- text

ANNOTATION_TEXT::ANNOTATION_TEXT(FILE *file) : ANNOTATION_OBJECT(ANNOTATION_TEXT_KIND, file)
{
	std::string line;
	// A record already refused by the base constructor is not read further, so its text line is
	// left in the file.
	if (!complete || !Gv_Read_Line(file, line))
	{
		complete = 0;
		return;
	}
	Set_Text(line.c_str());
}

// A null value gives an empty text, and a longer one is cut to fit `text`. A line break let
// through would make Write put out an extra line, which Make_Annotation would read as a kind.
void ANNOTATION_TEXT::Set_Text(const char *value)
{
	// The text is one line of the file: it ends at the first line break.
	std::string line(value ? value : "", value ? std::strcspn(value, "\r\n") : 0);
	Gv_Copy_Cut(text, sizeof text, line.c_str());
}

void ANNOTATION_TEXT::Write(FILE *file)
{
	ANNOTATION_OBJECT::Write(file);
	std::fprintf(file, "%s\n", text);
}

void ANNOTATION_TEXT::Draw()
{
	DEVICE *device = annotation_device;
	// Besides having nothing to show, an empty text would make the character count below zero, and
	// the width is divided by it.
	if (!device || !text[0])
		return;
	int left = static_cast<int>(device->Map_X(std::min(x1, x2)));
	int right = static_cast<int>(device->Map_X(std::max(x1, x2)));
	// The smaller world y is the baseline. It maps to the larger device row, which makes base -
	// top the height.
	int base = static_cast<int>(device->Map_Y(std::min(y1, y2)));
	int top = static_cast<int>(device->Map_Y(std::max(y1, y2)));
	// The box is shared among the characters as drawn, not the bytes that encode them.
	int length = static_cast<int>(Gv_Characters(text));
	device->Set_Text_Height(static_cast<float>(base - top));
	// Whole-number division: a box 100 pixels wide with 7 characters gives each 14.
	device->Set_Text_Width(static_cast<float>((right - left) / length));
	device->Text(left, base, text, colour, angle, -1, Rubber_Band() ? 1 : 0, line_width);
}

int ANNOTATION_TEXT::Hit(int x, int y)
{
	return Box_Hit(x, y);
}

// ---------------------------------------------------------------- the file

ANNOTATION_OBJECT *Make_Annotation(FILE *file, int *at_end)
{
	// Null with `at_end` 0 means a line or record that was refused, and the caller may go on
	// reading; 1 means no further line could be read.
	if (at_end)
		*at_end = 0;
	std::string line;
	if (!file || !Gv_Read_Line(file, line))
	{
		if (at_end)
			*at_end = 1;
		return nullptr;
	}
	ANNOTATION_OBJECT *annotation = nullptr;
	// The kind is the line's first word, all of it: "2x" is no kind.
	std::vector<std::string> words = Line_Words(line);
	long kind = -1;
	// Set again here because a failed conversion may leave another value in `kind`; -1 falls to
	// the default case.
	if (words.empty() || !Whole_Integer(words[0], kind))
		kind = -1;
	switch (kind)
	{
	case ANNOTATION_LINE_KIND:
		annotation = new ANNOTATION_LINE(file);
		break;
	case ANNOTATION_ARROW_KIND:
		annotation = new ANNOTATION_ARROW(file);
		break;
	case ANNOTATION_CIRCLE_KIND:
		annotation = new ANNOTATION_CIRCLE(file);
		break;
	case ANNOTATION_RECTANGLE_KIND:
		annotation = new ANNOTATION_RECTANGLE(file);
		break;
	case ANNOTATION_TEXT_KIND:
		annotation = new ANNOTATION_TEXT(file);
		break;
	default:
		return nullptr;
	}
	if (!annotation->Complete())
	{
		delete annotation;
		return nullptr;
	}
	return annotation;
}

// ---------------------------------------------------------------- the layer

ANNOTATION_LAYER::ANNOTATION_LAYER()
{
	Set_Layer_Name("Annotation Overlay");
	type = TYPE;
	switchable = 1;
}

ANNOTATION_LAYER::~ANNOTATION_LAYER()
{
	annotations.Clear();
}

// Gives the slice number that annotations are compared with. Layers and rows are counted from the
// far end: of 10 layers, Current_Layer 9 gives 1 and 0 gives 10. Columns are counted forwards, so
// Current_Column 0 gives 1.
int ANNOTATION_LAYER::Current_Slice() const
{
	if (!domain)
		return 1;
	switch (show_by)
	{
	case By_Layer:
		return domain->Layers() - domain->Current_Layer();
	case By_Row:
		return domain->Rows() - domain->Current_Row();
	case By_Column:
		return domain->Current_Column() + 1;
	default:
		return 0;
	}
}

int ANNOTATION_LAYER::Shown(const ANNOTATION_OBJECT *annotation) const
{
	return annotation && annotation->Orientation() == show_by &&
		(annotation->All_Slices() || annotation->Slice() == Current_Slice());
}

void ANNOTATION_LAYER::Draw_Layer(int)
{
	// Must come before any annotation draws, and it also serves the hit tests that follow until
	// another layer is drawn.
	Set_Annotation_Device(device);
	Draw_Progress(annotations.Count());
	for (ANNOTATION_OBJECT *annotation = annotations.First(); annotation; annotation = annotations.Next())
	{
		Draw_Progress_Step(1);
		if (Shown(annotation))
			annotation->Draw();
	}
}

void ANNOTATION_LAYER::Add(ANNOTATION_OBJECT *annotation)
{
	if (!annotation)
		return;
	// The annotation takes the view the layer shows now, whatever it held before; its slice is
	// left as the caller set it.
	annotation->Set_Orientation(static_cast<signed char>(show_by));
	int kind = annotation->Kind();
	if (kind == ANNOTATION_RECTANGLE_KIND || kind == ANNOTATION_TEXT_KIND)
	{
		// All four values are taken before either point is set, so that the first point becomes
		// the lower left corner and the second the upper right: (8,2)-(3,6) becomes (3,2)-(8,6).
		double x1 = annotation->X1(), y1 = annotation->Y1(), x2 = annotation->X2(), y2 = annotation->Y2();
		annotation->Set_First(std::min(x1, x2), std::min(y1, y2));
		annotation->Set_Second(std::max(x1, x2), std::max(y1, y2));
	}
	annotations.Add(annotation);
}

ANNOTATION_OBJECT *ANNOTATION_LAYER::Find(int x, int y)
{
	// Walks from the last annotation to the first, so where several overlap, the one drawn last
	// and seen on top is found.
	annotations.Go_Last();
	for (ANNOTATION_OBJECT *annotation = annotations.Current(); annotation;
		 annotations.Step_Back(), annotation = annotations.Current())
		if (Shown(annotation) && annotation->Hit(x, y))
			return annotation;
	return nullptr;
}

void ANNOTATION_LAYER::Remove_Current()
{
	if (annotations.Current())
		annotations.Remove();
}

void ANNOTATION_LAYER::Erase_In_Box(ANNOTATION_OBJECT *box)
{
	if (!box)
		return;
	// The box may have been drawn from any corner, so its limits are sorted first.
	double min_x = std::min(box->X1(), box->X2()), max_x = std::max(box->X1(), box->X2());
	double min_y = std::min(box->Y1(), box->Y2()), max_y = std::max(box->Y1(), box->Y2());
	annotations.Go_First();
	while (ANNOTATION_OBJECT *annotation = annotations.Current())
	{
		if (Shown(annotation) && annotation->Inside_Box(min_x, min_y, max_x, max_y))
		{
			// The colour is changed before drawing so that the annotation is painted over on the
			// screen, and this has to happen while it is still in the list.
			annotation->Set_Colour(BACKGROUND);
			annotation->Draw();
			// The cursor moves on to the next annotation (the previous one at the end).
			int last = annotations.Current_Link()->next == nullptr;
			annotations.Remove();
			// After the last link is removed the cursor stands on an annotation the loop has
			// already passed, so the walk ends instead of testing it again.
			if (last)
				break;
		}
		else
			annotations.Step_Forward();
	}
}

void ANNOTATION_LAYER::Write(FILE *file)
{
	if (!file)
		return;
	for (ANNOTATION_OBJECT *annotation = annotations.First(); annotation; annotation = annotations.Next())
	{
		int count = 0;
		switch (annotation->Orientation())
		{
		case By_Layer:
			// Without a domain there is no count to check against, and INT_MAX lets every slice
			// through.
			count = domain ? domain->Layers() : INT_MAX;
			break;
		case By_Row:
			count = domain ? domain->Rows() : INT_MAX;
			break;
		case By_Column:
			count = domain ? domain->Columns() : INT_MAX;
			break;
		default:
			continue;
		}
		// Leaves out annotations on slices beyond the grid: with 5 layers, slice 5 is written and
		// slice 6 is not.
		if (annotation->Slice() <= count)
			annotation->Write(file);
	}
}

void ANNOTATION_LAYER::Read(FILE *file)
{
	// The old annotations go even when `file` is null, so such a call empties the layer.
	annotations.Clear();
	if (!file)
		return;
	int at_end = 0;
	while (!at_end)
		if (ANNOTATION_OBJECT *annotation = Make_Annotation(file, &at_end))
			annotations.Add(annotation);
}
