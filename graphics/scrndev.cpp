/*
 * Draws lines, polygons, rectangles, arcs and bitmaps into a window through the kit display. World
 * primitives are clipped to the visible window, mapped by the world view and turned into whole
 * dots; device lines, polygons and rectangles go straight to the kit when they lie within the
 * device region and take the way through world coordinates otherwise. Drawing runs between a get
 * and a put of the screen, which nest through access_depth. With a drawing manager as owner, the
 * outermost SD_VirtualGet switches to the off-screen bitmap and its SD_VirtualPut copies the
 * touched box to the window. Begin_Draw raises the depth itself, so primitives within a redraw
 * make no copies of their own.
 */
#include "graphics/scrndev.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "core/clipbox.h"
#include "graphics/draw_man.h"
#include "kit/ui_hlp.h"
#include "kit/ui_win.h"
#include "platform/gdi.h"
#include "widgets/events.h"

// The box of the outermost access of the device that draws off screen; its part of the
// off-screen bitmap goes to the window when that access ends.
static int access_box[4] = {0, 0, 0, 0};

static const double PI = 3.141592653589793;

SCREEN_DEVICE::SCREEN_DEVICE(WORLD_VIEW *view) : DEVICE(view)
{
	type = DEVICE_SCREEN;
}

const UI_PALETTE *SCREEN_DEVICE::Colour_Palette(int colour)
{
	static const UI_PALETTE palettes[16] = {{9, 0, 0}, {9, 1, 1}, {9, 2, 2}, {9, 3, 3}, {9, 4, 4}, {9, 5, 5},
		{9, 6, 6}, {9, 7, 7}, {9, 8, 8}, {9, 9, 9}, {9, 10, 10}, {9, 11, 11}, {9, 12, 12}, {9, 13, 13},
		{9, 14, 14}, {9, 15, 15}};
	return &palettes[colour >= 0 && colour < 16 ? colour : 0];
}

static UI_DISPLAY *Display()
{
	return UI_WINDOW_OBJECT::display;
}

static void Report(const char *message)
{
	if (UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, message);
}

// Only the scales are kept; the offsets are dropped because the conversions below ask the world
// view directly.
void SCREEN_DEVICE::Compute_Scale()
{
	int offset_x, offset_y;
	world_view->Compute_Mapping(&x_scale, &y_scale, &offset_x, &offset_y);
}

void SCREEN_DEVICE::Device_To_World(double dx, double dy, double *wx, double *wy)
{
	world_view->Device_To_World(dx, dy, wx, wy);
}

double SCREEN_DEVICE::World_To_Device_X(double wx)
{
	return world_view->World_To_Device_X(wx);
}

double SCREEN_DEVICE::World_To_Device_Y(double wy)
{
	return world_view->World_To_Device_Y(wy);
}

// Fills the caller's region from the active clip and returns its address, so the region must live
// until the kit call is over. Without an active clip the result is null and the region stays
// unset.
const UI_REGION *SCREEN_DEVICE::Kit_Clip(UI_REGION &region) const
{
	if (!active_clip)
		return nullptr;
	region.left = active_clip[0];
	region.top = active_clip[1];
	region.right = active_clip[2];
	region.bottom = active_clip[3];
	return &region;
}

// Sets the overlap of the region and clip_rect: with clip_rect 0, 0, 639, 479 a region of 100, 50,
// 800, 300 gives 100, 50, 639, 300.
void SCREEN_DEVICE::Clip_To(const int *region)
{
	Set_Clip_Region(std::max(clip_rect[0], region[0]), std::max(clip_rect[1], region[1]),
		std::min(clip_rect[2], region[2]), std::min(clip_rect[3], region[3]));
}

// ---- screen access

void SCREEN_DEVICE::SD_VirtualGet(const int *box)
{
	SD_VirtualGet(box[0], box[1], box[2], box[3]);
}

void SCREEN_DEVICE::SD_VirtualGet(int left, int top, int right, int bottom)
{
	// Without a display neither this method nor SD_VirtualPut touches the depth, so the pair stays
	// balanced.
	UI_DISPLAY *display = Display();
	if (!display)
		return;
	// Only the outermost access switches the target. A nested one would save the off-screen state
	// over the window's and lose the way back.
	if (access_depth == 0 && owner)
	{
		GDI_DC *offscreen = owner->Offscreen_DC();
		if (screen_id)
		{
			owner->Set_Saved_Screen_ID(screen_id);
			owner->Set_Saved_Display_DC(display->hDC);
		}
		// From here to the matching put, drawing goes to the off-screen context under a null
		// screen ID.
		screen_id = nullptr;
		display->hDC = offscreen;
		access_box[0] = left;
		access_box[1] = top;
		access_box[2] = right;
		access_box[3] = bottom;
	}
	++access_depth;
	// The kit is given the whole device region; the caller's box only decides what is copied at
	// the end.
	const int *region = Device_Region();
	display->VirtualGet(screen_id, region[0], region[1], region[2], region[3]);
}

// Keeps a copy box within the off-screen bitmap, so that boxes of far-off primitives
// never overflow their width.
static int Cut_To(long long value, int low, int high)
{
	return static_cast<int>(std::min<long long>(std::max<long long>(value, low), high));
}

// Ends one access. The kit's put comes first, while the screen ID is still the one its get was
// made with; the window's ID and context return only when the depth reaches 0.
int SCREEN_DEVICE::SD_VirtualPut()
{
	UI_DISPLAY *display = Display();
	if (!display)
		return 0;
	int result = display->VirtualPut(screen_id);
	if (access_depth > 0)
		--access_depth;
	// A nested access, or a device without a drawing manager, has nothing to copy.
	if (access_depth != 0 || !owner)
		return result;
	display->hDC = owner->Saved_Display_DC();
	screen_id = owner->Saved_Screen_ID();
	// Without a window to copy to, the drawing stays in the off-screen bitmap and the error is
	// reported.
	if (!screen_id)
	{
		Report("SD_VirtualPut(): invalid screen ID");
		return result;
	}
	GDI_DC *offscreen = owner->Offscreen_DC();
	GDI_BITMAP *bitmap = owner->Offscreen_Bitmap();
	if (!offscreen || !bitmap)
		return result;
	const int *region = Device_Region();
	int width = bitmap->Width(), height = bitmap->Height();
	// Moves the box from device dots to bitmap dots, in 64 bits because its corners may lie near
	// the limits of int. With the region starting at 100, a box from 110 to 150 gives x1 = 10 and
	// x2 = 51, so the copy reaches one dot beyond the box's own last dot, 50. The same holds
	// downwards.
	long long x1 = static_cast<long long>(access_box[0]) - region[0];
	long long y1 = static_cast<long long>(access_box[1]) - region[1];
	long long x2 = x1 + (static_cast<long long>(access_box[2]) - access_box[0] + 1);
	long long y2 = y1 + (static_cast<long long>(access_box[3]) - access_box[1] + 1);
	// Cutting to -1 and the bitmap's size before narrowing to int keeps the copied width at no
	// more than the bitmap's width plus 2.
	int left = Cut_To(x1, -1, width), top = Cut_To(y1, -1, height);
	int right = Cut_To(x2, -1, width), bottom = Cut_To(y2, -1, height);
	display->VirtualGet(screen_id, left, top, right, bottom);
	GDI_DC *dc = display->GetDC(screen_id);
	// Source and target use the same position, as the bitmap's origin matches the window's.
	if (dc)
		Gdi_Bit_Blt(dc, left, top, right - left + 1, bottom - top + 1, offscreen, left, top);
	display->ReleaseDC(screen_id, dc);
	display->VirtualPut(screen_id);
	return result;
}

void SCREEN_DEVICE::Begin_Draw(UI_WINDOW_OBJECT *window)
{
	// The cast gives null for a window other than a drawing manager; the device then draws
	// directly on that window. With no window at all, the screen ID set earlier stays in use.
	owner = dynamic_cast<DRAWING_MANAGER *>(window);
	Clip_To(Device_Region());
	if (owner)
	{
		SCREEN_ID *id = Ask(owner, DM_SCREEN_ID_ADDRESS);
		screen_id = id ? *id : nullptr;
	}
	else if (window)
		screen_id = window->screenID;
	// Keeps the depth above 0 for the whole redraw, so the primitives' own accesses neither switch
	// the target nor copy their boxes.
	++access_depth;
	if (UI_DISPLAY *display = Display())
	{
		const int *region = Device_Region();
		display->VirtualGet(screen_id, region[0], region[1], region[2], region[3]);
	}
	// The kit access was opened under the clip of the whole device region; the drawing that
	// follows is held to the draw region.
	Clip_To(Draw_Region());
}

// Closes the access opened by Begin_Draw. It calls the kit directly instead of SD_VirtualPut, so
// no box is copied to the window here.
void SCREEN_DEVICE::End_Draw()
{
	Set_Clip_Region(Draw_Region());
	if (UI_DISPLAY *display = Display())
		display->VirtualPut(screen_id);
	if (access_depth > 0)
		--access_depth;
}

// ---- world primitives

void SCREEN_DEVICE::Kit_Line(int x1, int y1, int x2, int y2, int colour, int width, int xor_mode)
{
	UI_REGION clip;
	if (UI_DISPLAY *display = Display())
		display->Line(screen_id, x1, y1, x2, y2, Colour_Palette(colour), width, xor_mode, Kit_Clip(clip));
}

void SCREEN_DEVICE::Line(double x1, double y1, double x2, double y2, int colour, int width, int xor_mode)
{
	// A line is dropped at once only when both ends lie beyond the same edge. One that passes
	// outside a corner gets through this test and is left to Clip_Segment.
	double left, bottom, right, top;
	Visible_Window(&left, &bottom, &right, &top);
	// Lines that cannot show cost no screen access and no clipping.
	if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < bottom && y2 < bottom) ||
		(y1 > top && y2 > top))
		return;
	int dx1 = Trunc_Int(World_To_Device_X(x1)), dy1 = Trunc_Int(World_To_Device_Y(y1));
	int dx2 = Trunc_Int(World_To_Device_X(x2)), dy2 = Trunc_Int(World_To_Device_Y(y2));
	// The box spans the uncut ends and may be far larger than the window; SD_VirtualPut cuts it.
	// From here on the put must be reached even when nothing is drawn.
	SD_VirtualGet(std::min(dx1, dx2), std::min(dy1, dy2), std::max(dx1, dx2), std::max(dy1, dy2));
	CLIP_BOX box(left, bottom, right, top);
	int visible = 1;
	if (!box.Contains(x1, y1) || !box.Contains(x2, y2))
	{
		// Clipping moves the world ends in place, so the device ends have to be worked out again.
		// A line wholly inside keeps the ones it has.
		visible = box.Clip_Segment(x1, y1, x2, y2);
		if (visible)
		{
			dx1 = Trunc_Int(World_To_Device_X(x1));
			dy1 = Trunc_Int(World_To_Device_Y(y1));
			dx2 = Trunc_Int(World_To_Device_X(x2));
			dy2 = Trunc_Int(World_To_Device_Y(y2));
		}
	}
	if (visible)
		Kit_Line(dx1, dy1, dx2, dy2, colour, width, xor_mode);
	SD_VirtualPut();
}

void SCREEN_DEVICE::World_Polygon(int count, const double *points, const UI_PALETTE *palette, int fill,
	int xor_mode)
{
	if (count < 1 || !points)
		return;
	std::vector<PLANE_POINT> closed;
	closed.reserve(static_cast<size_t>(count) + 1);
	for (int i = 0; i < count; ++i)
		closed.push_back({points[2 * i], points[2 * i + 1]});
	// Closes the outline when its last point differs from the first: a triangle given as 3 points
	// is clipped as 4, one already closed is left alone.
	if (closed.front().x != closed.back().x || closed.front().y != closed.back().y)
		closed.push_back(closed.front());
	double left, bottom, right, top;
	Visible_Window(&left, &bottom, &right, &top);
	CLIP_BOX box(left, bottom, right, top);
	int n = static_cast<int>(closed.size());
	// The call changes n from the number of points given to the number left after clipping; 0
	// means that nothing shows.
	std::vector<PLANE_POINT> visible = box.Clip_Polygon(n, closed.data());
	if (n == 0)
		return;
	std::vector<int> device(2 * static_cast<size_t>(n));
	for (int i = 0; i < n; ++i)
	{
		device[2 * i] = Trunc_Int(World_To_Device_X(visible[i].x));
		device[2 * i + 1] = Trunc_Int(World_To_Device_Y(visible[i].y));
	}
	// The box is the whole device region, so outside a redraw a single polygon copies all of it to
	// the window.
	SD_VirtualGet(Device_Region());
	UI_REGION clip;
	if (UI_DISPLAY *display = Display())
		display->Polygon(screen_id, n, device.data(), palette, fill, xor_mode, Kit_Clip(clip));
	SD_VirtualPut();
}

void SCREEN_DEVICE::Polygon(int count, const double *points, int colour, int fill, int xor_mode)
{
	World_Polygon(count, points, Colour_Palette(colour), fill, xor_mode);
}

void SCREEN_DEVICE::Pattern_Polygon(int count, const double *points, const UI_PALETTE *palette, int fill,
	int xor_mode)
{
	World_Polygon(count, points, palette, fill, xor_mode);
}

void SCREEN_DEVICE::World_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette,
	int width, int fill, int xor_mode)
{
	double left, bottom, right, top;
	Visible_Window(&left, &bottom, &right, &top);
	CLIP_BOX box(left, bottom, right, top);
	// Clips the corners in place, so the device corners below are those of the visible part. The
	// access is opened and closed even when nothing is visible.
	int visible = box.Clip_Rectangle(x1, y1, x2, y2);
	int dx1 = Trunc_Int(World_To_Device_X(x1)), dy1 = Trunc_Int(World_To_Device_Y(y1));
	int dx2 = Trunc_Int(World_To_Device_X(x2)), dy2 = Trunc_Int(World_To_Device_Y(y2));
	SD_VirtualGet(std::min(dx1, dx2), std::min(dy1, dy2), std::max(dx1, dx2), std::max(dy1, dy2));
	UI_REGION clip;
	UI_DISPLAY *display = Display();
	if (visible && display)
		display->Rectangle(screen_id, dx1, dy1, dx2, dy2, palette, width, fill, xor_mode, Kit_Clip(clip));
	SD_VirtualPut();
}

void SCREEN_DEVICE::Rectangle(double x1, double y1, double x2, double y2, int colour, int width, int fill,
	int xor_mode)
{
	World_Rectangle(x1, y1, x2, y2, Colour_Palette(colour), width, fill, xor_mode);
}

void SCREEN_DEVICE::Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette,
	int width, int fill, int xor_mode)
{
	World_Rectangle(x1, y1, x2, y2, palette, width, fill, xor_mode);
}

// Gathers the boxes that show, in their given order, and paints them in one kit call. Their common
// bounds become the access box, so outside a redraw there is one copy to the window instead of one
// for each box.
void SCREEN_DEVICE::Pattern_Rectangles(const DEVICE_FILL_BOX *boxes, size_t count)
{
	UI_DISPLAY *display = Display();
	if (!count || !display)
		return;
	double left, bottom, right, top;
	Visible_Window(&left, &bottom, &right, &top);
	CLIP_BOX box(left, bottom, right, top);
	// The view's mapping, worked out once for the batch: World_To_Device_X and _Y of the
	// world view, term for term.
	double ax, ay;
	int ox, oy;
	world_view->Compute_Mapping(&ax, &ay, &ox, &oy);
	const double min_x = world_view->View_Min_X(), max_y = world_view->View_Max_Y();
	const double base_x = static_cast<double>(world_view->Draw_Region()[0]) + ox;
	const double base_y = static_cast<double>(world_view->Draw_Region()[1]) + oy;
	auto to_x = [&](double wx) { return (wx - min_x) * ax + base_x; };
	auto to_y = [&](double wy) { return (max_y - wy) * ay + base_y; };
	std::vector<UI_FILL_BOX> shown;
	shown.reserve(count);
	// Starts inside out, so that the first box shown sets all four bounds.
	int access[4] = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
	for (size_t i = 0; i < count; ++i)
	{
		double x1 = boxes[i].x1, y1 = boxes[i].y1, x2 = boxes[i].x2, y2 = boxes[i].y2;
		// A box strictly inside the window is its own visible part; others are clipped as
		// World_Rectangle clips them, and those off screen are skipped.
		if (std::min(x1, x2) > box.xmin && std::max(x1, x2) < box.xmax && std::min(y1, y2) > box.ymin &&
			std::max(y1, y2) < box.ymax)
		{
			// Puts the corners in the order left, top, right, bottom. World y grows upwards and
			// device y downwards, so the higher y comes first: with max_y 10, ay 5 and base_y 0, y
			// from 2 to 8 becomes the rows 10 to 40.
			double low_x = std::min(x1, x2), high_x = std::max(x1, x2), low_y = std::min(y1, y2),
				   high_y = std::max(y1, y2);
			x1 = low_x, x2 = high_x, y1 = high_y, y2 = low_y;
		}
		else if (!box.Clip_Rectangle(x1, y1, x2, y2))
			continue;
		// A box without a palette is filled with a default-made one.
		UI_FILL_BOX fill{Trunc_Int(to_x(x1)), Trunc_Int(to_y(y1)), Trunc_Int(to_x(x2)), Trunc_Int(to_y(y2)),
			boxes[i].palette ? *boxes[i].palette : UI_PALETTE()};
		access[0] = std::min(access[0], std::min(fill.left, fill.right));
		access[1] = std::min(access[1], std::min(fill.top, fill.bottom));
		access[2] = std::max(access[2], std::max(fill.left, fill.right));
		access[3] = std::max(access[3], std::max(fill.top, fill.bottom));
		shown.push_back(fill);
	}
	if (shown.empty())
		return;
	SD_VirtualGet(access);
	UI_REGION clip;
	display->Fill_Boxes(screen_id, shown.data(), shown.size(), Kit_Clip(clip));
	SD_VirtualPut();
}

void SCREEN_DEVICE::Ellipse(double cx, double cy, double start_angle, double end_angle, double radius, int colour,
	int fill, int xor_mode)
{
	double lo, span;
	// Refuses a range Arc_Range does not accept and a radius that is infinite or not a number,
	// which would spoil the points below.
	if (!Arc_Range(start_angle, end_angle, &lo, &span) || !std::isfinite(radius))
		return;
	// The centre is added only to a filled part of a circle; a full circle needs no wedge.
	int pie = span < 360.0 && fill;
	int steps = static_cast<int>(std::floor(span)); // one point a degree
	std::vector<double> points;
	// Room for steps + 1 points at whole degrees, the exact end and the centre twice.
	points.reserve(2 * (static_cast<size_t>(steps) + 4));
	if (pie)
	{
		points.push_back(cx);
		points.push_back(cy);
	}
	for (int i = 0; i <= steps; ++i)
	{
		double t = lo + i;
		points.push_back(cx + radius * std::cos(t * PI / 180.0));
		points.push_back(cy + radius * std::sin(t * PI / 180.0));
	}
	// The loop stops at the last whole degree, so the exact end is added here: a span of 90.5
	// gives 91 points from 0 to 90 degrees and one more at 90.5. A whole span simply repeats its
	// last point.
	double hi = lo + span;
	points.push_back(cx + radius * std::cos(hi * PI / 180.0));
	points.push_back(cy + radius * std::sin(hi * PI / 180.0));
	if (pie)
	{
		points.push_back(cx);
		points.push_back(cy);
	}
	Polygon(static_cast<int>(points.size() / 2), points.data(), colour, fill, xor_mode);
}

// ---- device primitives

void SCREEN_DEVICE::I_Circle(int cx, int cy, double start_angle, double end_angle, int radius, int colour,
	int fill, int xor_mode)
{
	// The sine 1 / radius below needs a radius of at least 1; zero would divide by zero.
	if (radius < 1)
		return;
	double lo, span;
	if (!Arc_Range(start_angle, end_angle, &lo, &span))
		return;
	lo *= PI / 180.0;
	span *= PI / 180.0;
	// The step is a quarter of the angle whose sine is 1 / radius, so larger circles get finer
	// steps. Radius 1 gives 22.5 degrees, and an arc of 90 degrees then has 4 steps and, with the
	// 1 added, 5 points.
	double step = std::asin(1.0 / radius) / 4.0;
	double steps = std::trunc(span / step + 1.0);
	// The limit is applied while the count is still a double, before it is narrowed to int. The
	// step is stretched so that the last of the points falls on the end of the arc.
	if (steps > MAX_CIRCLE_POINTS)
	{
		steps = MAX_CIRCLE_POINTS;
		step = span / (MAX_CIRCLE_POINTS - 1);
	}
	int n = static_cast<int>(steps);
	std::vector<int> points;
	points.reserve(2 * (static_cast<size_t>(n) + 1));
	// A filled arc starts at its centre, which makes it a wedge.
	if (fill)
	{
		points.push_back(cx);
		points.push_back(cy);
	}
	for (int i = 0; i < n; ++i)
	{
		double t = lo + i * step;
		points.push_back(Round_Int(cx + radius * std::cos(t)));
		// The sine is subtracted because device y grows downwards, so angles turn anticlockwise as
		// in world coordinates.
		points.push_back(Round_Int(cy - radius * std::sin(t)));
	}
	I_Polygon(static_cast<int>(points.size() / 2), points.data(), colour, fill, xor_mode);
}

// The edges belong to the region: x equal to region[2] is still inside.
static int Inside(const int *region, int x, int y)
{
	return x >= region[0] && x <= region[2] && y >= region[1] && y <= region[3];
}

void SCREEN_DEVICE::I_Line(int x0, int y0, int x1, int y1, int colour, int width, int xor_mode)
{
	const int *region = Device_Region();
	if ((x0 < region[0] && x1 < region[0]) || (x0 > region[2] && x1 > region[2]) ||
		(y0 < region[1] && y1 < region[1]) || (y0 > region[3] && y1 > region[3]))
		return;
	SD_VirtualGet(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
	// With both ends inside, the line is drawn from the given dots, without rounding through world
	// coordinates.
	if (Inside(region, x0, y0) && Inside(region, x1, y1))
		Kit_Line(x0, y0, x1, y1, colour, width, xor_mode);
	else
	{
		double wx0, wy0, wx1, wy1, left, top, right, bottom;
		Device_To_World(x0, y0, &wx0, &wy0);
		Device_To_World(x1, y1, &wx1, &wy1);
		// The region's upper left corner gives the left and top of the world box and its lower
		// right corner the right and bottom, since the vertical direction turns over.
		Device_To_World(region[0], region[1], &left, &top);
		Device_To_World(region[2], region[3], &right, &bottom);
		// The line is cut to the overlap of the device region and the view's own limits.
		CLIP_BOX box(std::max(left, Min_X()), std::max(bottom, Min_Y()), std::min(right, Max_X()),
			std::min(top, Max_Y()));
		if (box.Clip_Segment(wx0, wy0, wx1, wy1))
			Kit_Line(Trunc_Int(World_To_Device_X(wx0)), Trunc_Int(World_To_Device_Y(wy0)),
				Trunc_Int(World_To_Device_X(wx1)), Trunc_Int(World_To_Device_Y(wy1)), colour, width, xor_mode);
	}
	SD_VirtualPut();
}

void SCREEN_DEVICE::I_Polygon(int count, const int *points, int colour, int fill, int xor_mode)
{
	if (count < 1 || !points)
		return;
	const int *region = Device_Region();
	SD_VirtualGet(region);
	// One point outside is enough to send the whole polygon through world coordinates, where it is
	// clipped.
	int inside = 1;
	for (int i = 0; i < count && inside; ++i)
		inside = Inside(region, points[2 * i], points[2 * i + 1]);
	if (inside)
	{
		UI_REGION clip;
		if (UI_DISPLAY *display = Display())
			display->Polygon(screen_id, count, points, Colour_Palette(colour), fill, xor_mode, Kit_Clip(clip));
	}
	else
	{
		std::vector<double> world(2 * static_cast<size_t>(count));
		for (int i = 0; i < count; ++i)
			Device_To_World(points[2 * i], points[2 * i + 1], &world[2 * i], &world[2 * i + 1]);
		// Polygon opens and closes a nested access of its own; the copy to the window waits for
		// the put below.
		Polygon(count, world.data(), colour, fill, xor_mode);
	}
	SD_VirtualPut();
}

void SCREEN_DEVICE::I_Rectangle(int left, int top, int right, int bottom, int colour, int width, int fill,
	int xor_mode)
{
	const int *region = Device_Region();
	SD_VirtualGet(left, top, right, bottom);
	// Left must not exceed right, nor top bottom: the test compares left and top only with the
	// region's low edges and right and bottom only with its high ones.
	if (left >= region[0] && top >= region[1] && right <= region[2] && bottom <= region[3])
	{
		UI_REGION clip;
		if (UI_DISPLAY *display = Display())
			display->Rectangle(screen_id, left, top, right, bottom, Colour_Palette(colour), width, fill, xor_mode,
				Kit_Clip(clip));
	}
	else
	{
		double x1, y1, x2, y2;
		// The upper left corner maps to the smaller x and the larger y; the world rectangle is
		// then clipped on its way to the kit.
		Device_To_World(left, top, &x1, &y1);
		Device_To_World(right, bottom, &x2, &y2);
		Rectangle(x1, y1, x2, y2, colour, width, fill, xor_mode);
	}
	SD_VirtualPut();
}

void SCREEN_DEVICE::Bitmap(int left, int top, int width, int height, const unsigned char *bitmap, const UI_PALETTE *,
	const unsigned char *)
{
	// The box includes its last dots, hence the 1 taken off: a bitmap 32 wide at 10 ends at 41.
	SD_VirtualGet(left, top, left + width - 1, top + height - 1);
	UI_REGION clip;
	if (UI_DISPLAY *display = Display())
		display->Bitmap(screen_id, left, top, width, height, bitmap, nullptr, Kit_Clip(clip));
	SD_VirtualPut();
}
