/*
 * Draws text as pen strokes and holds the view, clip and pen state that concrete devices build on.
 * Text stores the colour, width, mode, position and a rotation matrix, then passes each byte to
 * Draw_Char, which places the font's strokes through that matrix and ends in Line_To and the
 * device's own I_Line. The view setters change the world view first and call the device's
 * Compute_Scale second, so the scale follows the new values.
 */
#include "graphics/device.h"

#include "core/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

DEVICE::DEVICE(WORLD_VIEW *view)
{
	if (view)
	{
		world_view = view;
		owns_view = 0;
	}
	else
	{
		world_view = new WORLD_VIEW;
		owns_view = 1;
	}
	Set_Font("litt.bin");
	Set_Clipping(1);
}

DEVICE::~DEVICE()
{
	if (owns_view)
		delete world_view;
}

void DEVICE::Pattern_Rectangles(const DEVICE_FILL_BOX *boxes, size_t count)
{
	for (size_t i = 0; i < count; ++i)
		Pattern_Rectangle(boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2, boxes[i].palette, 0, 1, 0);
}

int DEVICE::Stretch_DIB(const double *, int, int, int, int, const GDI_DIB_INFO &, const uint8_t *, size_t)
{
	return 0;
}

void DEVICE::Line_To(int x, int y)
{
	// The pen moves only after the line is drawn, so a following Line_To starts where this one
	// ended.
	I_Line(pen_x, pen_y, x, y, colour, line_width, xor_mode);
	Move_To(x, y);
}

void DEVICE::Draw_Char(unsigned char code)
{
	STROKE_FONT &font = Stroke_Font();
	font.Select_Char(code);
	font.Reset_Strokes();
	double a = Scale_Ratio_X();
	double b = Scale_Ratio_Y();
	// Op 2 moves the pen, op 3 draws to the point and op 0 ends the character; other ops are
	// passed over. Only op 0 leaves the loop.
	for (;;)
	{
		int dx = 0, dy = 0;
		int op = font.Next_Stroke(&dx, &dy);
		if (op == 2 || op == 3)
		{
			float u = static_cast<float>(dx) * width_factor;
			float v = static_cast<float>(dy) * height_factor;
			// Stroke y grows upwards and device y downwards, hence the minus below. With factors
			// of 10, ratios of 1 and text at (200, 200), the stroke point (3, 2) lands at (230,
			// 180) before rotation.
			int x = Trunc_Int(text_x + u * a);
			int y = Trunc_Int(text_y - v * b);
			Transform_Point(&x, &y);
			if (op == 2)
				Move_To(x, y);
			else
				Line_To(x, y);
		}
		else if (op == 0)
		{
			float advance = static_cast<float>(font.Char_Width()) * width_factor;
			// text_x advances along the unrotated baseline. Only the copies x and y are rotated,
			// or the next character would be turned twice.
			text_x = Trunc_Int(text_x + advance * a);
			int x = text_x, y = text_y;
			Transform_Point(&x, &y);
			Move_To(x, y);
			return;
		}
	}
}

int DEVICE::Aborted()
{
	return aborted;
}

void DEVICE::Bitmap(int, int, int, int, const unsigned char *, const UI_PALETTE *, const unsigned char *)
{
}

void DEVICE::Device_Bitmap(int, int, int, int, const unsigned char *, const UI_PALETTE *, const UI_REGION *)
{
}

int Arc_Range(double start_angle, double end_angle, double *from, double *span)
{
	if (!std::isfinite(start_angle) || !std::isfinite(end_angle))
		return 0;
	double lo = std::min(start_angle, end_angle), hi = std::max(start_angle, end_angle);
	// The angles are ordered by size, not by direction: 350 and 10 give a span of 340 from 10, not
	// 20 across zero. Angles 725 and 700 give a start of 340 and a span of 25.
	double width = hi - lo;
	// Two huge finite angles can still differ by infinity, which counts as a whole circle.
	if (!std::isfinite(width) || width >= 360.0)
	{
		*from = 0.0;
		*span = 360.0;
		return 1;
	}
	*from = std::fmod(lo, 360.0);
	*span = width;
	return 1;
}

int DEVICE::Is_Type(unsigned char t)
{
	return t == type ? 1 : 0;
}

void DEVICE::Text(int x, int y, const char *text, int colour_, int angle, int, unsigned char xor_mode_,
	unsigned char width)
{
	line_width = width;
	xor_mode = xor_mode_;
	// Any whole turn of a rotation read from a drawing draws the same; the remainder cannot
	// overflow where the angle is negated.
	angle %= 360;
	text_angle = static_cast<float>(angle);
	text_x = x;
	text_y = y;
	colour = colour_;
	Set_Text_Transform(x, y, angle);
	if (!text)
		return;
	for (char c : Gv_Code_Page_Text(text))
		Draw_Char(static_cast<unsigned char>(c));
}

int DEVICE::Text_Height(const char *)
{
	float h = static_cast<float>(Stroke_Font().Height()) * height_factor;
	return Trunc_Int(h);
}

int DEVICE::Text_Width(const char *text)
{
	if (!text)
		return 0;
	STROKE_FONT &font = Stroke_Font();
	double sum = 0.0;
	for (char c : Gv_Code_Page_Text(text))
	{
		font.Select_Char(static_cast<unsigned char>(c));
		sum += static_cast<float>(font.Char_Width()) * width_factor;
	}
	return Trunc_Int(sum);
}

double DEVICE::Drawn_Text_Width(const char *text)
{
	return Text_Width(text);
}

void DEVICE::Set_World_View(WORLD_VIEW *view)
{
	// Setting the present view again must do nothing: an owned one would be deleted and then kept.
	if (!view || view == world_view)
		return;
	if (owns_view)
		delete world_view;
	world_view = view;
	owns_view = 0;
	Compute_Scale();
}

void DEVICE::Reset_View()
{
	world_view->Reset_View();
	Compute_Scale();
}

void DEVICE::Set_View_Min(double x, double y)
{
	world_view->Set_View_Min(x, y);
	Compute_Scale();
}

void DEVICE::Set_View_Max(double x, double y)
{
	world_view->Set_View_Max(x, y);
	Compute_Scale();
}

void DEVICE::Set_World_Min(double x, double y)
{
	world_view->Set_World_Min(x, y);
	Compute_Scale();
}

void DEVICE::Set_World_Max(double x, double y)
{
	world_view->Set_World_Max(x, y);
	Compute_Scale();
}

void DEVICE::Set_X_Factor(double factor)
{
	world_view->Set_X_Factor(factor);
	Compute_Scale();
}

void DEVICE::Set_Y_Factor(double factor)
{
	world_view->Set_Y_Factor(factor);
	Compute_Scale();
}

void DEVICE::Set_Keep_Aspect(int flag)
{
	world_view->Set_Keep_Aspect(flag);
	Compute_Scale();
}

void DEVICE::Set_Device_Region(const int *region)
{
	world_view->Set_Device_Region(region);
	Compute_Scale();
}

void DEVICE::Set_Device_Region(int left, int top, int right, int bottom)
{
	world_view->Set_Device_Region(left, top, right, bottom);
	Compute_Scale();
}

void DEVICE::Set_Draw_Region(const int *region)
{
	world_view->Set_Draw_Region(region);
	Compute_Scale();
}

void DEVICE::Set_Draw_Region(int left, int top, int right, int bottom)
{
	world_view->Set_Draw_Region(left, top, right, bottom);
	Compute_Scale();
}

void DEVICE::Visible_Window(double *left, double *bottom, double *right, double *top) const
{
	const int *draw = Draw_Region();
	// World y grows upwards, so the region's top edge gives y1, the larger value. When the region
	// misses the world, left can exceed right: 120 to 150 seen on a world of 0 to 100 gives 120
	// and 100.
	double x1, y1, x2, y2;
	world_view->Device_To_World(draw[0], draw[1], &x1, &y1);
	world_view->Device_To_World(draw[2], draw[3], &x2, &y2);
	*left = std::max(Min_X(), x1);
	*right = std::min(Max_X(), x2);
	*bottom = std::max(Min_Y(), y2);
	*top = std::min(Max_Y(), y1);
}

void DEVICE::Set_Clipping(int on)
{
	clipping = on;
	// This points at the member itself, so a later Set_Clip_Region takes effect without another
	// call here.
	active_clip = on ? clip_rect : nullptr;
}

void DEVICE::Set_Clip_Region(const int *region)
{
	std::memcpy(clip_rect, region, sizeof clip_rect);
}

void DEVICE::Set_Clip_Region(int left, int top, int right, int bottom)
{
	clip_rect[0] = left;
	clip_rect[1] = top;
	clip_rect[2] = right;
	clip_rect[3] = bottom;
}

void DEVICE::Clip_Region(int *region) const
{
	std::memcpy(region, clip_rect, sizeof clip_rect);
}

void DEVICE::Set_Device_Name(const char *name)
{
	Gv_Copy_Cut(device_name, sizeof device_name, name);
}

void DEVICE::Set_Font(const char *name)
{
	Stroke_Font().Load(name);
}

void DEVICE::Set_Text_Height(float height)
{
	// An empty font has no height to divide by: the factor stays.
	int cell = Stroke_Font().Height();
	if (cell > 0)
		height_factor = height / static_cast<float>(cell);
}

void DEVICE::Set_Text_Width(float width)
{
	// The blank sets the scale: 8 units wide and a wanted width of 4 give the factor 0.5. The font
	// is shared, so its selected character is put back afterwards.
	STROKE_FONT &font = Stroke_Font();
	int selected = font.Current_Index();
	font.Select_Char(' ');
	int blank = font.Char_Width();
	if (blank != 0)
		width_factor = width / static_cast<float>(blank);
	font.Select_Position(selected);
}

void DEVICE::Set_Text_Transform(int px, int py, int angle)
{
	// Rotates about (px, py), which stays put, with the ratios divided out so that unequal axes do
	// not skew the turn. At 90 degrees with a = 2 and b = 1, a point 10 to the right of the anchor
	// goes to 5 above it. Both ratios must be nonzero.
	const double pi = 3.141592653589793;
	double theta = -(angle % 360) * pi / 180.0;
	double c = std::cos(theta);
	double s = std::sin(theta);
	double a = Scale_Ratio_X();
	double b = Scale_Ratio_Y();
	double *m = text_matrix;
	m[0] = c;
	m[1] = s * b / a;
	m[2] = 0.0;
	m[3] = -s * a / b;
	m[4] = c;
	m[5] = 0.0;
	m[6] = (1.0 - c) * px + py * (a / b) * s;
	m[7] = (1.0 - c) * py - px * (b / a) * s;
	m[8] = 1.0;
}

void DEVICE::Transform_Point(int *x, int *y) const
{
	const double *m = text_matrix;
	// Both results are worked out before either is stored, since v still needs the old x.
	double u = *x * m[0] + *y * m[3] + m[6];
	double v = *x * m[1] + *y * m[4] + m[7];
	*x = Trunc_Int(u);
	*y = Trunc_Int(v);
}
