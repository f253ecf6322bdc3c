/*
 * Maps the part of the world shown on the screen onto a sheet of paper and sends figures and text
 * through that mapping. Compute_Scale takes the layout from the derived device and leaves behind
 * the offsets, drawing size, scales and clip box; the conversions between world and page read
 * these, so it has to run before them. Figures given in screen dots are first taken back to the
 * world through the world view and then drawn like world figures. The page settings travel to and
 * from a file as a block of fixed size.
 */
#include "graphics/pagedev.h"

#include "core/utf8.h"
#include "graphics/worldvw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

static const double PI = 3.141592653589793;

const char *const PAGE_DEVICE::VERSION = "2.61";

// ---------------------------------------------------------------- the settings block

static void Put_Int32(unsigned char *at, int32_t value)
{
	// Shifting an unsigned copy gives the same byte order on any machine, negative values
	// included: 68 becomes 68, 0, 0, 0.
	uint32_t v = (uint32_t)value;
	for (int i = 0; i < 4; ++i)
		at[i] = (unsigned char)(v >> (8 * i));
}

static int32_t Get_Int32(const unsigned char *at)
{
	uint32_t v = 0;
	for (int i = 0; i < 4; ++i)
		v |= (uint32_t)at[i] << (8 * i);
	return (int32_t)v;
}

static void Put_Double(unsigned char *at, double value)
{
	uint64_t v;
	std::memcpy(&v, &value, sizeof v);
	for (int i = 0; i < 8; ++i)
		at[i] = (unsigned char)(v >> (8 * i));
}

static double Get_Double(const unsigned char *at)
{
	uint64_t v = 0;
	for (int i = 0; i < 8; ++i)
		v |= (uint64_t)at[i] << (8 * i);
	double value;
	std::memcpy(&value, &v, sizeof value);
	return value;
}

void PRINT_SETTINGS::Encode(unsigned char block[PRINT_SETTINGS_SIZE]) const
{
	// Fixed places keep the structure's padding out of the file: the two single bytes put
	// margin_unit at 42, and the last field ends at 62 + 4 = 66. Decode must use the same places.
	Put_Int32(block + 0, paper);
	Put_Double(block + 4, left_margin);
	Put_Double(block + 12, right_margin);
	Put_Double(block + 20, top_margin);
	Put_Double(block + 28, bottom_margin);
	Put_Int32(block + 36, printer_model);
	block[40] = orientation;
	block[41] = port;
	Put_Int32(block + 42, margin_unit);
	Put_Int32(block + 46, resolution);
	Put_Int32(block + 50, baud_rate);
	Put_Int32(block + 54, parity);
	Put_Int32(block + 58, stop_bits);
	Put_Int32(block + 62, data_bits);
}

void PRINT_SETTINGS::Decode(const unsigned char block[PRINT_SETTINGS_SIZE])
{
	paper = Get_Int32(block + 0);
	left_margin = Get_Double(block + 4);
	right_margin = Get_Double(block + 12);
	top_margin = Get_Double(block + 20);
	bottom_margin = Get_Double(block + 28);
	printer_model = Get_Int32(block + 36);
	orientation = block[40];
	port = block[41];
	margin_unit = Get_Int32(block + 42);
	resolution = Get_Int32(block + 46);
	baud_rate = Get_Int32(block + 50);
	parity = Get_Int32(block + 54);
	stop_bits = Get_Int32(block + 58);
	data_bits = Get_Int32(block + 62);
}

// ---------------------------------------------------------------- construction

PAGE_DEVICE::PAGE_DEVICE(WORLD_VIEW *view) : DEVICE(view)
{
	type = DEVICE_PRINTER;
}

PAGE_DEVICE::PAGE_DEVICE(FILE *file, WORLD_VIEW *view) : DEVICE(view)
{
	type = DEVICE_PRINTER;
	unsigned char block[PRINT_SETTINGS_SIZE];
	// Half a record would mix two settings: only a whole one is taken.
	if (file && std::fread(block, 1, sizeof block, file) == sizeof block)
	{
		// Decode checks nothing, so the block goes into a separate object first and a refused one
		// leaves the defaults untouched.
		PRINT_SETTINGS read;
		read.Decode(block);
		// Margins no paper can have would overflow the page frame when printing.
		if (read.Margins_Fit())
			settings = read;
		else
			settings_refused = "The device settings file holds page margins that fit no paper; "
							   "the printer's default page settings are used.";
	}
}

int PRINT_SETTINGS::Margins_Fit() const
{
	const double largest = 17.0;
	// Each margin is tested alone before the pairs are added: 9 and 8 inches both pass here, but
	// their sum of 17 is refused below.
	for (double margin : {left_margin, right_margin, top_margin, bottom_margin})
		if (!std::isfinite(margin) || margin < 0.0 || margin >= largest)
			return 0;
	return left_margin + right_margin < largest && top_margin + bottom_margin < largest;
}

PAGE_DEVICE::~PAGE_DEVICE()
{
}

int PAGE_DEVICE::Save_Settings(FILE *file)
{
	if (!file || std::fputc(type, file) == EOF)
		return 0;
	unsigned char block[PRINT_SETTINGS_SIZE];
	settings.Encode(block);
	return std::fwrite(block, 1, sizeof block, file) == sizeof block ? 1 : 0;
}

int PAGE_DEVICE::Prints_To_File()
{
	return settings.port == PRINT_TO_FILE_PORT ? 1 : 0;
}

void PAGE_DEVICE::Set_Output_File(const char *name)
{
	output_file = name ? name : "";
}

int PAGE_DEVICE::Is_Type(unsigned char t)
{
	return t == DEVICE_PRINTER || t == type ? 1 : 0;
}

// ---------------------------------------------------------------- page mapping

void PAGE_DEVICE::Visible_World(double *left, double *bottom, double *right, double *top) const
{
	*left = std::max(View_Min_X(), Min_X());
	*bottom = std::max(View_Min_Y(), Min_Y());
	*right = std::min(View_Max_X(), Max_X());
	*top = std::min(View_Max_Y(), Max_Y());
}

void PAGE_DEVICE::Compute_Scale()
{
	// Both resolutions are -1 until a device sets them; until then there is no page to lay out and
	// the scales keep their values.
	if (x_resolution == -1 && y_resolution == -1)
		return;
	Page_Layout(1);

	// The page keeps the margins the map has inside its window on the screen.
	const int *device = Device_Region();
	const int *draw = Draw_Region();
	// The corners are inclusive, so 0 to 639 is 640 dots. A map starting 64 dots inside that
	// window, on a drawing 2400 wide, gives aL = 64 * 2400 / 640 = 240. The drawing size loses
	// what the offsets gain.
	double across = (double)device[2] - device[0] + 1;
	double down = (double)device[3] - device[1] + 1;
	if (across > 0.0)
	{
		double aL = (draw[0] - device[0]) * drawing_width / across;
		double aR = (device[2] - draw[2]) * drawing_width / across;
		left_offset += aL;
		right_offset += aR;
		drawing_width -= aL + aR;
	}
	if (down > 0.0)
	{
		double aT = (draw[1] - device[1]) * drawing_height / down;
		double aB = (device[3] - draw[3]) * drawing_height / down;
		top_offset += aT;
		bottom_offset += aB;
		drawing_height -= aT + aB;
	}

	// In landscape the world's x runs along the device's y axis, so each world axis takes the
	// other resolution.
	double res_x = Landscape() ? y_resolution : x_resolution;
	double res_y = Landscape() ? x_resolution : y_resolution;
	double fx = world_view->X_Factor(), fy = world_view->Y_Factor();
	double vw = View_Max_X() - View_Min_X(), vh = View_Max_Y() - View_Min_Y();
	// An axis without extent gets scale 0 instead of a division by zero.
	double denominator_x = fx * res_x * vw, denominator_y = fy * res_y * vh;
	double sx = denominator_x != 0.0 ? drawing_width / denominator_x : 0.0;
	double sy = denominator_y != 0.0 ? drawing_height / denominator_y : 0.0;
	if (Keep_Aspect())
	{
		// The smaller fit serves both axes so that neither runs over. With sx = 0.5 and sy = 0.8
		// the width is filled and the height takes 0.5 / 0.8 = 62.5 percent of its space;
		// World_To_Device_Y centres it.
		double u = sx <= sy ? sx : sy;
		x_scale = u * fx * res_x;
		y_scale = u * fy * res_y;
	}
	else
	{
		x_scale = sx * fx * res_x;
		y_scale = sy * fy * res_y;
	}

	double xb, yb, xa, ya;
	Visible_World(&xb, &yb, &xa, &ya);
	auto ratio = [](double page, double screen) {
		// Page dots to one screen dot, as a whole number: 2400 against 640 is 3.75, so 4. A ratio
		// that cannot be formed counts as 1.
		double r = screen != 0.0 ? std::fabs(page / screen) : 1.0;
		return std::isfinite(r) ? (double)Round_Int(r) : 1.0;
	};
	double rx = ratio(World_To_Device_X(xa) - World_To_Device_X(xb), Map_X(xa) - Map_X(xb));
	double ry = ratio(World_To_Device_Y(ya) - World_To_Device_Y(yb), Map_Y(ya) - Map_Y(yb));
	if (Landscape())
	{
		Set_Scale_Ratio_Y(rx);
		Set_Scale_Ratio_X(ry);
	}
	else
	{
		Set_Scale_Ratio_X(rx);
		Set_Scale_Ratio_Y(ry);
	}
	// This box is in world coordinates; Text swaps in one in page dots for its strokes and then
	// restores this one.
	clip_box = CLIP_BOX(xb, yb, xa, ya);
}

double PAGE_DEVICE::World_To_Device_X(double wx)
{
	double vw = View_Max_X() - View_Min_X();
	// Half of the unused width goes on each side: with offset 300, width 2400 and a view taking
	// 1500 dots, the view's left edge lands on 300 + 450 = 750.
	return (wx - View_Min_X()) * x_scale + left_offset + (drawing_width - vw * x_scale) / 2.0;
}

double PAGE_DEVICE::World_To_Device_Y(double wy)
{
	double vh = View_Max_Y() - View_Min_Y();
	// In landscape the result is a device x that grows with wy, counted from bottom_offset; in
	// portrait it is a device y that grows downwards from the view's top.
	if (Landscape())
		return (drawing_height + bottom_offset) - (drawing_height - vh * y_scale) / 2.0 - (View_Max_Y() - wy) * y_scale;
	return (View_Max_Y() - wy) * y_scale + top_offset + (drawing_height - vh * y_scale) / 2.0;
}

void PAGE_DEVICE::Device_To_World(double a, double b, double *wx, double *wy)
{
	// Undoes the two conversions above. a belongs to the world's x and b to its y in both
	// orientations, so a pair turned by Map_Point in landscape has to be exchanged first.
	double vw = View_Max_X() - View_Min_X(), vh = View_Max_Y() - View_Min_Y();
	// On an axis of scale 0 every dot stands for the middle of the view.
	if (x_scale != 0.0)
		*wx = (a - (left_offset + (drawing_width - vw * x_scale) / 2.0)) / x_scale + View_Min_X();
	else
		*wx = View_Min_X() + vw / 2.0;
	if (y_scale == 0.0)
		*wy = View_Min_Y() + vh / 2.0;
	else if (Landscape())
		*wy = View_Max_Y() + (b - ((drawing_height + bottom_offset) - (drawing_height - vh * y_scale) / 2.0)) / y_scale;
	else
		*wy = View_Max_Y() - (b - (top_offset + (drawing_height - vh * y_scale) / 2.0)) / y_scale;
}

void PAGE_DEVICE::Map_Point(double x, double y, int *dx, int *dy)
{
	if (Landscape())
	{
		*dx = Trunc_Int(World_To_Device_Y(y));
		*dy = Trunc_Int(World_To_Device_X(x));
	}
	else
	{
		*dx = Trunc_Int(World_To_Device_X(x));
		*dy = Trunc_Int(World_To_Device_Y(y));
	}
}

CLIP_BOX PAGE_DEVICE::Visible_Page_Box()
{
	double left, bottom, right, top;
	Visible_World(&left, &bottom, &right, &top);
	int x1, y1, x2, y2;
	Map_Point(left, bottom, &x1, &y1);
	Map_Point(right, top, &x2, &y2);
	return CLIP_BOX(x1, y1, x2, y2);
}

// ---------------------------------------------------------------- figures

void PAGE_DEVICE::Ellipse(double cx, double cy, double start_angle, double end_angle, double radius, int colour,
	int fill, int xor_mode)
{
	double lo, span;
	if (!Arc_Range(start_angle, end_angle, &lo, &span) || !std::isfinite(radius))
		return;
	// A filled arc short of a full turn begins and ends at the centre to form a slice; in an
	// outline the centre would add two radii.
	int sector = span < 360.0 && fill;
	int steps = (int)std::floor(span); // one point a degree
	std::vector<double> points;
	points.reserve(2 * ((size_t)steps + 4));
	if (sector)
	{
		points.push_back(cx);
		points.push_back(cy);
	}
	for (int i = 0; i <= steps; ++i)
	{
		double a = (lo + i) * (PI / 180.0);
		points.push_back(cx + radius * std::cos(a));
		points.push_back(cy + radius * std::sin(a));
	}
	// The loop stops at the last whole degree, so the exact end is added: a span of 90.5 gives 91
	// points one degree apart, then one at 90.5.
	double high = (lo + span) * (PI / 180.0);
	points.push_back(cx + radius * std::cos(high));
	points.push_back(cy + radius * std::sin(high));
	if (sector)
	{
		points.push_back(cx);
		points.push_back(cy);
	}
	Polygon((int)(points.size() / 2), points.data(), colour, fill, xor_mode);
}

void PAGE_DEVICE::Rectangle(double x1, double y1, double x2, double y2, int colour, int width, int fill,
	int xor_mode)
{
	if (fill)
	{
		double corners[10] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
		Polygon(5, corners, colour, fill, xor_mode);
		return;
	}
	// Unequal resolutions: lines keep the same width on paper in both directions.
	int along_x = width, along_y = width;
	if (x_resolution != y_resolution && x_resolution != 0)
	{
		// along_x is the thickness of lines running along the world's x. At 300 by 600 dots to the
		// inch in portrait, width 2 becomes 2 * 600 / 300 = 4 for them; in landscape the other
		// pair is scaled.
		int scaled = Round_Int((double)width * y_resolution / x_resolution);
		if (Landscape())
			along_y = scaled;
		else
			along_x = scaled;
	}
	if (along_x == 0)
		along_x = 1;
	if (along_y == 0)
		along_y = 1;
	Line(x1, y1, x2, y1, colour, along_x, xor_mode);
	Line(x2, y2, x1, y2, colour, along_x, xor_mode);
	Line(x2, y1, x2, y2, colour, along_y, xor_mode);
	Line(x1, y2, x1, y1, colour, along_y, xor_mode);
}

void PAGE_DEVICE::I_Circle(int cx, int cy, double start_angle, double end_angle, int radius, int colour, int fill,
	int xor_mode)
{
	if (radius < 1)
		return;
	double lo, span;
	if (!Arc_Range(start_angle, end_angle, &lo, &span))
		return;
	double hi = lo + span;
	// One point every 5 degrees with both ends counted: a full turn gives 360 / 5 + 1 = 73.
	double count = std::trunc((hi - lo) / 5.0 + 1.0);
	double step = 5.0;
	// Compared before the conversion to int, which a huge count would overflow. The new step puts
	// the last point on the end of the arc.
	if (count > MAX_ARC_POINTS)
	{
		count = MAX_ARC_POINTS;
		step = (hi - lo) / (MAX_ARC_POINTS - 1);
	}
	int n = (int)count;
	std::vector<int> points;
	points.reserve(2 * ((size_t)n + 2));
	if (fill)
	{
		points.push_back(cx);
		points.push_back(cy);
		// The centre takes one place in the count, so n grows to keep the number of arc points.
		++n;
	}
	for (int i = 0; (int)points.size() / 2 < n; ++i)
	{
		double a = (lo + i * step) * (PI / 180.0);
		points.push_back(Round_Int(cx + std::cos(a) * radius));
		points.push_back(Round_Int(cy - std::sin(a) * radius));
	}
	// The first point again, past the count.
	points.push_back(points[0]);
	points.push_back(points[1]);
	I_Polygon(n, points.data(), colour, fill, xor_mode);
}

void PAGE_DEVICE::I_Line(int x0, int y0, int x1, int y1, int colour, int width, int xor_mode)
{
	double wx0, wy0, wx1, wy1;
	// The world view's conversion is the one for the screen; this device's own Device_To_World
	// undoes the page mapping and would misplace screen dots.
	world_view->Device_To_World(x0, y0, &wx0, &wy0);
	world_view->Device_To_World(x1, y1, &wx1, &wy1);
	Line(wx0, wy0, wx1, wy1, colour, width, xor_mode);
}

void PAGE_DEVICE::I_Polygon(int count, const int *points, int colour, int fill, int xor_mode)
{
	if (count < 1 || !points)
		return;
	std::vector<double> world(2 * (size_t)count);
	for (int i = 0; i < count; ++i)
		world_view->Device_To_World(points[2 * i], points[2 * i + 1], &world[2 * (size_t)i], &world[2 * (size_t)i + 1]);
	Polygon(count, world.data(), colour, fill, xor_mode);
}

void PAGE_DEVICE::I_Rectangle(int left, int top, int right, int bottom, int colour, int width, int fill,
	int xor_mode)
{
	double x1, y1, x2, y2;
	world_view->Device_To_World(left, top, &x1, &y1);
	world_view->Device_To_World(right, bottom, &x2, &y2);
	Rectangle(x1, y1, x2, y2, colour, width, fill, xor_mode);
}

// ---------------------------------------------------------------- stroke text

void PAGE_DEVICE::Text(int x, int y, const char *text, int colour_, int angle, int, unsigned char,
	unsigned char width)
{
	line_width = width;
	colour = colour_;
	// The strokes are clipped to the visible part of the map on the page.
	clip_box = Visible_Page_Box();
	double wx, wy;
	world_view->Device_To_World(x, y, &wx, &wy);
	if (Landscape())
	{
		text_x = Round_Int(World_To_Device_Y(wy));
		text_y = Round_Int(World_To_Device_X(wx));
	}
	else
	{
		text_x = Round_Int(World_To_Device_X(wx));
		text_y = Round_Int(World_To_Device_Y(wy));
	}
	text_angle = (float)angle;
	// The page is turned a quarter, so text at angle 0 is drawn at -90.
	if (Landscape())
		text_angle -= 90.0f;
	Set_Text_Transform(text_x, text_y, (int)text_angle);
	if (text)
		for (char c : Gv_Code_Page_Text(text))
			Draw_Char(static_cast<unsigned char>(c));
	double left, bottom, right, top;
	Visible_World(&left, &bottom, &right, &top);
	clip_box = CLIP_BOX(left, bottom, right, top);
}

double PAGE_DEVICE::Drawn_Text_Width(const char *text)
{
	double width = Text_Width(text) * Scale_Ratio_X();
	// Page dots to a unit of the view along the world's x, which unturned text runs along.
	double page = World_To_Device_X(View_Max_X()) - World_To_Device_X(View_Min_X());
	double view = Map_X(View_Max_X()) - Map_X(View_Min_X());
	// A text 200 page dots wide, with 640 screen dots against 2400 on the page, comes to 53.3. A
	// view without extent on the page leaves the width unscaled.
	double scale = std::fabs(view / page);
	return std::isfinite(scale) && scale > 0.0 ? width * scale : width;
}

// ---------------------------------------------------------------- stripes

int Stripe_Foreground(long long row, long long column, int width)
{
	// Two columns of shift a row make the stripes diagonal. With width 4, row 0 starts with four
	// foreground columns, row 1 with two, and row 2 starts in the background. A width below 1
	// counts as 1, avoiding a division by zero.
	long long k = width < 1 ? 1 : width;
	long long counter = 2 * (row % k);
	long long switches;
	// The run counter starts at 2 (row mod k): a start at k or more switches at once.
	if (counter >= k)
		switches = column / k + 1;
	else
		switches = column >= k - counter ? (column - (k - counter)) / k + 1 : 0;
	return switches % 2 == 0 ? 1 : 0;
}
