/*
 * Turns the drawing calls of a page device into calls on a printer display. World shapes are
 * clipped, mapped to page dots by Map_Point and handed over with colours already resolved; without
 * a display the drawing methods put nothing on a page. The second class adds the print job:
 * Begin_Draw opens job and page and sets the resolution and page size that Page_Layout reads,
 * End_Draw closes both, and Flush reports the error text they left. A context that cannot be used
 * sets `aborted`, which makes End_Draw do nothing.
 */
#include "graphics/dev_win.h"

#include "core/gvassert.h"
#include "core/projinfo.h"
#include "graphics/prn_disp.h"
#include "graphics/prnsetup.h"
#include "kit/ui_hlp.h"
#include "kit/ui_win.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

// ================================================================ port printer

PORT_PRINTER_DEVICE::PORT_PRINTER_DEVICE(WORLD_VIEW *view) : PAGE_DEVICE(view)
{
	Create_Display();
}

PORT_PRINTER_DEVICE::PORT_PRINTER_DEVICE(FILE *file, WORLD_VIEW *view) : PAGE_DEVICE(file, view)
{
	Create_Display();
}

PORT_PRINTER_DEVICE::~PORT_PRINTER_DEVICE()
{
}

void PORT_PRINTER_DEVICE::Create_Display()
{
	// A display whose context could not be opened is dropped here, so most methods test `display`
	// alone. Use_Printer can later leave a display with a null context, which is why code that
	// needs the context tests both.
	display.reset(new PRINTER_DISPLAY);
	if (!display->DC())
		display.reset();
}

void PORT_PRINTER_DEVICE::Set_Display(PRINTER_DISPLAY *printer_display)
{
	display.reset(printer_display);
}

unsigned long PORT_PRINTER_DEVICE::Map_Color(const UI_PALETTE *palette, int foreground)
{
	if (display)
		return display->Map_Color(palette, foreground);
	// Without a display the fixed palette still gives a colour value; a null palette gives 0.
	return palette ? PRINTER_DISPLAY::Palette_Color(foreground ? palette->colorForeground : palette->colorBackground)
				   : 0;
}

// The palette fields normally hold colour indices; here they carry colour values that are already
// resolved, in the form the display's Line and Polygon calls are given.
static UI_PALETTE Value_Palette(unsigned long foreground, unsigned long background)
{
	UI_PALETTE palette;
	palette.colorForeground = (int)foreground;
	palette.colorBackground = (int)background;
	return palette;
}

// Both fields get the same index, so Map_Color finds it whichever of the two it is asked for.
static UI_PALETTE Index_Palette(int colour)
{
	UI_PALETTE palette;
	palette.colorForeground = colour;
	palette.colorBackground = colour;
	return palette;
}

void PORT_PRINTER_DEVICE::Line_To(int x, int y)
{
	UI_PALETTE index = Index_Palette(colour);
	unsigned long value = Map_Color(&index, 1);
	double x1 = pen_x, y1 = pen_y, x2 = x, y2 = y;
	int visible = !clipping || clip_box.Clip_Segment(x1, y1, x2, y2);
	if (visible && display)
	{
		UI_PALETTE pen = Value_Palette(value, value);
		display->Line(type, Trunc_Int(x1), Trunc_Int(y1), Trunc_Int(x2), Trunc_Int(y2), &pen, line_width);
	}
	// The pen goes to the end that was asked for, not the clipped one. With a clip ending at x =
	// 100, a line from 50 to 150 is drawn to 100 but the next one starts from 150, so its slope
	// stays right.
	Move_To(x, y);
}

void PORT_PRINTER_DEVICE::Line(double x1, double y1, double x2, double y2, int colour_, int width, int)
{
	UI_PALETTE index = Index_Palette(colour_);
	unsigned long value = Map_Color(&index, 1);
	// Clipping changes the end points in place and comes before the mapping, while they are still
	// world coordinates.
	if (clipping && !clip_box.Clip_Segment(x1, y1, x2, y2))
		return;
	int dx1, dy1, dx2, dy2;
	Map_Point(x1, y1, &dx1, &dy1);
	Map_Point(x2, y2, &dx2, &dy2);
	if (display)
	{
		UI_PALETTE pen = Value_Palette(value, value);
		display->Line(type, dx1, dy1, dx2, dy2, &pen, width);
	}
}

// Points come as x, y pairs. The callers have already refused a null list and fewer than two
// points, which the use of front() and back() below relies on.
void PORT_PRINTER_DEVICE::Polygon_Through(int count, const double *points, unsigned long outline,
	unsigned long fill_colour, int)
{
	std::vector<PLANE_POINT> shape;
	shape.reserve((size_t)count + 1);
	for (int i = 0; i < count; ++i)
		shape.push_back({points[2 * i], points[2 * i + 1]});
	int n = count;
	if (clipping)
	{
		// The clip works on a closed outline.
		if (shape.front().x != shape.back().x || shape.front().y != shape.back().y)
			shape.push_back(shape.front());
		n = (int)shape.size();
		shape = clip_box.Clip_Polygon(n, shape.data());
		if (n < 2)
			return;
	}
	std::vector<int> device(2 * (size_t)n);
	for (int i = 0; i < n; ++i)
		Map_Point(shape[(size_t)i].x, shape[(size_t)i].y, &device[2 * (size_t)i], &device[2 * (size_t)i + 1]);
	if (display)
	{
		UI_PALETTE palette = Value_Palette(PRINTER_DISPLAY::To_Colorref(outline), PRINTER_DISPLAY::To_Colorref(fill_colour));
		display->Polygon(type, n, device.data(), &palette, 1);
	}
}

void PORT_PRINTER_DEVICE::Polygon(int count, const double *points, int colour_, int fill, int xor_mode)
{
	if (count < 2 || !points)
		return;
	if (!fill)
	{
		// Draws count - 1 segments and does not close the shape: a triangle outline needs four
		// points, the last equal to the first.
		for (int i = 0; i + 1 < count; ++i)
			Line(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3], colour_, 1, xor_mode);
		return;
	}
	UI_PALETTE index = Index_Palette(colour_);
	unsigned long value = Map_Color(&index, 1);
	Polygon_Through(count, points, value, value, xor_mode);
}

void PORT_PRINTER_DEVICE::Pattern_Polygon(int count, const double *points, const UI_PALETTE *palette, int fill,
	int xor_mode)
{
	if (count < 2 || !points || !palette)
		return;
	if (!fill)
	{
		// An unfilled outline has a single colour, the whole-number mean of the two indices: 11
		// and 4 give 7.
		int mean = (palette->colorForeground + palette->colorBackground) / 2;
		for (int i = 0; i + 1 < count; ++i)
			Line(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3], mean, 1, xor_mode);
		return;
	}
	Polygon_Through(count, points, Map_Color(palette, 1), Map_Color(palette, 0), xor_mode);
}

// Builds the stripes as a bitmap in page dots, one colour index a pixel, and sends it through
// Device_Bitmap. Unfilled, it is a plain rectangle in the foreground colour and the background is
// ignored.
void PORT_PRINTER_DEVICE::Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette,
	int width, int fill, int xor_mode)
{
	if (!palette)
		return;
	if (!fill)
	{
		Rectangle(x1, y1, x2, y2, palette->colorForeground, width, 0, xor_mode);
		return;
	}
	// The part of the rectangle inside the view the screen shows, within the world.
	const int *draw = Draw_Region();
	double ax, ay, bx, by;
	world_view->Device_To_World(draw[0], draw[1], &ax, &ay);
	world_view->Device_To_World(draw[2], draw[3], &bx, &by);
	// The two corners can come back in either order on each axis, hence the min and max before the
	// box is cut to the world's limits.
	CLIP_BOX shown(std::max(std::min(ax, bx), Min_X()), std::max(std::min(ay, by), Min_Y()),
		std::min(std::max(ax, bx), Max_X()), std::min(std::max(ay, by), Max_Y()));
	if (!shown.Clip_Rectangle(x1, y1, x2, y2))
		return;

	// Its dots on the page; in landscape the picture lies turned.
	int cx1, cy1, cx2, cy2;
	Map_Point(x1, y1, &cx1, &cy1);
	Map_Point(x2, y2, &cx2, &cy2);
	long long left = std::min(cx1, cx2), right = std::max(cx1, cx2);
	long long top = std::min(cy1, cy2), bottom = std::max(cy1, cy2);
	long long dw = right - left, dh = bottom - top;
	double sw = std::fabs(Map_X(x2) - Map_X(x1)), sh = std::fabs(Map_Y(y1) - Map_Y(y2));
	// The stripe width is half the ratio of page dots to Map_X and Map_Y units. A rectangle of 100
	// by 50 units on 600 by 300 dots gives 0.5 * 900 / 150 = 3. Adding both sides keeps the result
	// the same when landscape swaps width and height.
	double stripe = sw + sh > 0.0 ? 0.5 * (double)(dw + dh) / (sw + sh) : 1.0;
	// Truncated to whole dots and at least 1; the upper bound keeps the cast to int in range.
	int k = stripe >= 1.0 && stripe < 1e9 ? (int)stripe : 1;

	int dx1, dy1, dx2, dy2;
	Map_Point(ax, ay, &dx1, &dy1);
	Map_Point(bx, by, &dx2, &dy2);
	UI_REGION clip;
	clip.left = std::min(dx1, dx2);
	clip.top = std::min(dy1, dy2);
	clip.right = std::max(dx1, dx2);
	clip.bottom = std::max(dy1, dy2);

	// Only the part the clip lets through is built; the stripes keep their phase.
	long long x0 = std::max(left, (long long)clip.left), xe = std::min(left + dw - 1, (long long)clip.right);
	// The rectangle's far edge is exclusive: top 100 and dh 50 cover rows 100 to 149. A rectangle
	// without width or height therefore ends before it starts and is left out.
	long long y0 = std::max(top, (long long)clip.top), ye = std::min(top + dh - 1, (long long)clip.bottom);
	if (x0 > xe || y0 > ye)
		return;
	int w = (int)(xe - x0 + 1), h = (int)(ye - y0 + 1);
	std::vector<unsigned char> pixels((size_t)w * (size_t)h);
	unsigned char foreground = (unsigned char)palette->colorForeground;
	unsigned char background = (unsigned char)palette->colorBackground;
	// Stripe positions count from the rectangle's own corner, not from the clipped start: with
	// left 100 and x0 130 the first pixel takes column 30 of the pattern.
	for (int i = 0; i < h; ++i)
		for (int j = 0; j < w; ++j)
			pixels[(size_t)i * w + j] = Stripe_Foreground(y0 - top + i, x0 - left + j, k) ? foreground : background;
	Device_Bitmap((int)x0, (int)y0, w, h, pixels.data(), nullptr, &clip);
}

void PORT_PRINTER_DEVICE::Bitmap(int left, int top, int width, int height, const unsigned char *bitmap,
	const UI_PALETTE *, const unsigned char *)
{
	// A block of colour indices (the colour shading on this page) lies at device units of the
	// view the screen shows: each pixel goes where its part of the world lies on the page.
	if (!display || !bitmap || width <= 0 || height <= 0)
		return;
	// Stretch_DIB expects the lower-left corner first and the upper-right second, so the block's
	// bottom edge, top + height, is converted first.
	double world[4];
	world_view->Device_To_World(left, (double)top + height, &world[0], &world[1]);
	world_view->Device_To_World((double)left + width, top, &world[2], &world[3]);
	std::vector<uint32_t> bits((size_t)width * (size_t)height);
	for (size_t i = 0; i < bits.size(); ++i)
	{
		UI_PALETTE index = Index_Palette(bitmap[i]);
		bits[i] = (uint32_t)Map_Color(&index, 1);
	}
	GDI_DIB_INFO info;
	info.width = width;
	info.height = -height; // rows from the top
	info.bitCount = 32;
	Stretch_DIB(world, 0, 0, width, height, info, (const uint8_t *)bits.data(), bits.size() * sizeof(uint32_t));
}

void PORT_PRINTER_DEVICE::Device_Bitmap(int left, int top, int width, int height, const unsigned char *bitmap,
	const UI_PALETTE *palette, const UI_REGION *clip)
{
	if (display)
		display->Bitmap(type, left, top, width, height, bitmap, palette, clip);
}

// Answers 0 only when the printer cannot stretch bitmaps, so that the caller can tell this from
// the other cases; 1 also covers having nothing to draw on.
int PORT_PRINTER_DEVICE::Stretch_DIB(const double *world, int source_left, int source_top, int source_width,
	int source_height, const GDI_DIB_INFO &info, const uint8_t *bits, size_t size)
{
	PRINTER_DC *dc = display ? display->DC() : nullptr;
	// Without a printer nothing reaches a page, and there is no driver to warn about.
	if (!dc || !world)
		return 1;
	if (!dc->Can_Stretch_Bitmaps())
		return 0;
	CLIP_BOX shown = Visible_Page_Box();
	// The far edges are truncated and moved on by one dot, so 799.6 becomes 800 and the last,
	// partly covered dot stays in.
	int clip[4] = {Trunc_Int(shown.xmin), Trunc_Int(shown.ymin), Trunc_Int(shown.xmax) + 1, Trunc_Int(shown.ymax) + 1};
	int x1, y1, x2, y2;
	Map_Point(world[0], world[3], &x1, &y1); // the top-left corner of the picture's part
	Map_Point(world[2], world[1], &x2, &y2); // its bottom-right corner
	// Mapping can swap the corners, so the target is put in order before its size is taken.
	int left = std::min(x1, x2), top = std::min(y1, y2);
	int width = std::abs(x2 - x1), height = std::abs(y2 - y1);
	if (!Landscape())
	{
		dc->Stretch_DIB(left, top, width, height, source_left, source_top, source_width, source_height, info, bits,
			size, clip);
		return 1;
	}
	// On a landscape page world x runs down the page and world y to the right: the part of
	// the picture is drawn turned a quarter to the right.
	std::unique_ptr<GDI_BITMAP> picture(Gdi_Create_DIB_Section(info, bits, size));
	if (!picture || source_width <= 0 || source_height <= 0)
		return 1;
	// Each source column becomes a row, read from the bottom up. A part 3 wide and 2 high turns
	// into 2 wide and 3 high: its bottom-left pixel lands top-left and its top-left pixel
	// top-right.
	std::vector<uint32_t> turned((size_t)source_width * (size_t)source_height);
	for (int row = 0; row < source_width; ++row)
		for (int column = 0; column < source_height; ++column)
			turned[(size_t)row * source_height + column] =
				picture->Pixel(source_left + row, source_top + source_height - 1 - column);
	GDI_DIB_INFO part;
	part.width = source_height;
	part.height = -source_width; // rows from the top
	part.bitCount = 32;
	// The turned copy holds just the wanted part, so its source rectangle starts at 0, 0 with
	// width and height exchanged.
	dc->Stretch_DIB(left, top, width, height, 0, 0, source_height, source_width, part, (const uint8_t *)turned.data(),
		turned.size() * sizeof(uint32_t), clip);
	return 1;
}

// ================================================================ printer

PRINTER_DEVICE::PRINTER_DEVICE(WORLD_VIEW *view) : PORT_PRINTER_DEVICE(view)
{
	type = DEVICE_WINDOWS_PRINTER;
	Take_Default_Printer();
}

PRINTER_DEVICE::PRINTER_DEVICE(FILE *file, WORLD_VIEW *view) : PORT_PRINTER_DEVICE(file, view)
{
	type = DEVICE_WINDOWS_PRINTER;
	Take_Default_Printer();
}

PRINTER_DEVICE::~PRINTER_DEVICE()
{
}

static std::string Printer_Name(const PRINTER_ENTRY &printer)
{
	return printer.device + " on " + printer.port;
}

void PRINTER_DEVICE::Take_Default_Printer()
{
	// Without a context the printer, mode and device name stay as they were.
	if (!display || !display->DC())
		return;
	printer = display->DC()->Printer();
	mode = display->DC()->Mode();
	Set_Device_Name(Printer_Name(printer).c_str());
}

// A null context keeps the display but leaves it without a printer, and Begin_Draw then aborts.
// The stored printer and mode are not touched in that case; Setup fills them in itself.
void PRINTER_DEVICE::Use_Printer(PRINTER_DC *context)
{
	if (!display)
		display.reset(new PRINTER_DISPLAY(0));
	display->Set_DC(context);
	if (context)
	{
		printer = context->Printer();
		mode = context->Mode();
		display->Set_Has_Printer(1);
		Set_Device_Name(Printer_Name(printer).c_str());
	}
	else
	{
		display->Set_Has_Printer(0);
		Set_Device_Name("No Printer Current");
	}
}

int PRINTER_DEVICE::Setup()
{
	UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
	if (!manager)
		return 0;
	// Taken before the dialog runs, as the window to return to afterwards.
	UIW_WINDOW *owner_window = manager->First();
	PRINTER_SETUP_DIALOG dialog(Printer_List(), printer, mode);
	int confirmed = dialog.Control();
	if (confirmed)
	{
		PRINTER_DC *context = PRINTER_DC::Open(dialog.Printer(), dialog.Mode());
		Use_Printer(context);
		if (!context)
		{
			// The choice is kept even though its context did not open, so the next set-up starts
			// from it.
			printer = dialog.Printer();
			mode = dialog.Mode();
		}
	}
	// Runs after a cancelled dialog too. The window may have gone in the meantime, so it is looked
	// up before use.
	if (owner_window && manager->Is_Shown(owner_window))
	{
		manager->Add(owner_window);
		if (UI_WINDOW_OBJECT::eventManager)
			UI_WINDOW_OBJECT::eventManager->Put(UI_EVENT(PRINTER_CHANGED));
	}
	return confirmed;
}

int PRINTER_DEVICE::Prints_To_File()
{
	if (PAGE_DEVICE::Prints_To_File())
		return 1;
	return display && display->DC() && display->DC()->Printer().driver == PDF_DRIVER ? 1 : 0;
}

void PRINTER_DEVICE::Begin_Draw(UI_WINDOW_OBJECT *window)
{
	owner = window;
	aborted = 0;
	job_error.clear();
	job_open = 0;
	PRINTER_DISPLAY *p = display.get();
	// A display must exist by now; Printer_Device_Can_Print tells a caller whether it does.
	GV_ASSERT(p);
	PRINTER_DC *dc = p->DC();
	if (!dc)
	{
		// No error text is set here, so Flush stays silent.
		aborted = 1;
		return;
	}
	dc->Set_Text_Mapping();
	y_resolution = dc->Dpi_Y();
	x_resolution = dc->Dpi_X();
	p->pageWidth = dc->Printable_Width();
	p->pageHeight = dc->Printable_Height();
	// Needs the resolution and page size stored just above, so it must follow them.
	Compute_Scale();
	int started = p->Begin_Print_Job(0, Prints_To_File() ? Output_File() : nullptr);
	// 1 means the job started and 0 that it failed with a reason; other values count as called off
	// and leave no error text.
	if (started != 1)
	{
		// Nothing is printed; a job the user called off is no failure.
		aborted = 1;
		if (started == 0)
			job_error = p->Job_Error();
		return;
	}
	job_open = 1;
	p->Begin_Page();
}

void PRINTER_DEVICE::End_Draw()
{
	if (aborted || !display)
		return;
	// The frame belongs to the page, so it is drawn before the page is closed, and the page is
	// closed before the job.
	Draw_Page_Frame();
	display->End_Page();
	if (job_open && !display->End_Print_Job())
		job_error = display->Job_Error();
	job_open = 0;
}

void PRINTER_DEVICE::Flush()
{
	// The text is not cleared here: it stays until the next Begin_Draw, and a second Flush would
	// report it again.
	if (job_error.empty())
		return;
	if (UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, job_error.c_str());
	else
		std::fprintf(stderr, "%s\n", job_error.c_str());
}

// Works out the offsets of the drawing area in dots from the edge of the printable area, with
// margins in inches. Flag 1 widens each margin by a tenth of an inch.
void PRINTER_DEVICE::Page_Layout(int flag)
{
	PRINTER_DC *dc = display ? display->DC() : nullptr;
	if (!dc)
		return;
	double Rx = x_resolution, Ry = y_resolution;
	double PWd = dc->Physical_Width(), PHd = dc->Physical_Height();
	double OX = dc->Offset_X(), OY = dc->Offset_Y();
	double HR = display->pageWidth, VR = display->pageHeight;
	float e = flag == 1 ? 0.1f : 0.0f;
	PROJECT_INFO &info = Project_Info();
	int title = info.title_block, legend = info.colour_legend;
	const PRINT_SETTINGS &s = settings;
	if (dc->Mode().orientation != PRINTER_LANDSCAPE)
	{
		// The strip the printer cannot reach already counts towards the margin. At 600 dots an
		// inch, a 1 inch margin with OX 150 gives 450, or 510 with flag 1.
		left_offset = Rx * s.left_margin - OX + (float)(e * (float)Rx);
		top_offset = Ry * s.top_margin - OY + (float)(e * (float)Ry);
		right_offset = Rx * s.right_margin - (PWd - HR - OX) + (float)(e * (float)Rx);
		bottom_offset = Ry * s.bottom_margin - (PHd - VR - OY) + (float)(e * (float)Ry);
		// One inch is kept free below the drawing, and one more each for the title block (flag 1
		// only) and the legend. At 600 dots an inch, 450 grows to 1050, and to 1650 with the
		// legend.
		bottom_offset += Ry;
		if (title && flag == 1)
			bottom_offset += Ry;
		if (legend)
			bottom_offset += Ry;
	}
	else
	{
		left_offset = Ry * s.left_margin - OX + (float)(e * (float)Ry);
		top_offset = Rx * s.top_margin - OY + (float)(e * (float)Rx);
		right_offset = Ry * s.right_margin - (PWd - HR - OX) + (float)(e * (float)Ry);
		bottom_offset = Rx * s.bottom_margin - (PHd - VR - OY) + (float)(e * (float)Rx);
		// In landscape the fixed inch is kept on the right instead; title block and legend still
		// take theirs at the bottom.
		right_offset += Ry;
		if (title && flag == 1)
			bottom_offset += Rx;
		if (legend)
			bottom_offset += Rx;
	}
	drawing_width = HR - (left_offset + right_offset);
	drawing_height = VR - (top_offset + bottom_offset);
	if (legend)
	{
		// The legend box goes into the shared project information: a strip as wide as the drawing
		// and one inch high, directly below it. Without a legend the old box is left unchanged.
		info.legend[0] = Trunc_Int(left_offset);
		info.legend[1] = Trunc_Int(top_offset + drawing_height);
		info.legend[2] = Trunc_Int(left_offset + drawing_width);
		info.legend[3] = Trunc_Int(top_offset + drawing_height + Ry);
	}
}

// ================================================================ device settings file

DEVICE *Read_Printer_Device(FILE *file, WORLD_VIEW *view)
{
	// A record cut short gives no device: the file says nothing more that can be read.
	unsigned char block[PRINT_SETTINGS_SIZE];
	// The record is read only to prove that it is complete, then the file is moved back so that
	// the constructor starts at its first byte. A file that cannot seek gives no device either.
	if (!file || std::fread(block, 1, sizeof block, file) != sizeof block ||
		std::fseek(file, -(long)sizeof block, SEEK_CUR) != 0)
		return nullptr;
	return new PRINTER_DEVICE(file, view);
}

DEVICE *Make_Printer_Device(WORLD_VIEW *view)
{
	return new PRINTER_DEVICE(view);
}

int Printer_Device_Can_Print(DEVICE *device)
{
	// A null device or one of another class gives 0. Beyond that only the display is tested, not
	// its context.
	PRINTER_DEVICE *printer = dynamic_cast<PRINTER_DEVICE *>(device);
	return printer && printer->Display() ? 1 : 0;
}
