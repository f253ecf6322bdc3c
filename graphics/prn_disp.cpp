/*
 * Sends lines, polygons and bitmaps to a printer's drawing context and brackets them with a print
 * job. The context is owned here; it comes from the default printer or from Set_DC, and the
 * drawing methods do nothing while there is none. Begin_Print_Job must succeed before pages are
 * drawn, End_Page closes each page and End_Print_Job the document. A failed start or end leaves
 * its reason in job_error.
 */
#include "graphics/prn_disp.h"

#include "kit/ui_msg.h"
#include "kit/ui_win.h"
#include "platform/prn_dc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Logical units across the printable width until a drawing pass maps one unit to a dot.
static const int PAGE_UNITS = 612;

PRINTER_DISPLAY::PRINTER_DISPLAY(int open_default)
{
	if (open_default)
		Open_Default_Printer();
	if (dc)
	{
		has_printer = 1;
		dc->Set_Isotropic_Mapping(PAGE_UNITS, dc->Printable_Width());
	}
}

// Defined here, where PRINTER_DC is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
PRINTER_DISPLAY::~PRINTER_DISPLAY()
{
}

void PRINTER_DISPLAY::Open_Default_Printer()
{
	PRINTER_ENTRY printer = Default_Printer();
	// An entry with a missing part leaves the context as it was, so callers test dc afterwards.
	if (printer.device.empty() || printer.driver.empty() || printer.port.empty())
		return;
	dc.reset(PRINTER_DC::Open(printer, PRINTER_MODE()));
}

void PRINTER_DISPLAY::Set_DC(PRINTER_DC *context)
{
	// The context must not be the one already held, as reset would delete it and keep the pointer.
	// The has_printer flag is not touched; Set_Has_Printer sets it.
	dc.reset(context);
}

// ---------------------------------------------------------------- colours

unsigned long PRINTER_DISPLAY::Palette_Color(int index)
{
	static const unsigned long colours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
		0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
	if (index == 255)
		return 0xFFFFFF;
	return index >= 0 && index < 16 ? colours[index] : 0x000000;
}

unsigned long PRINTER_DISPLAY::To_Colorref(unsigned long value)
{
	// The low and third bytes change places and the top byte is dropped: 0x123456 becomes
	// 0x563412. Applying it twice gives the value back.
	return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

// Blends linearly between the palette colours at the two breaks around the value. For 12, k is 1
// and t is (12 - 8) / 9 = 0.44, between 0xFF0000 and 0xFFFF00; green becomes 113, so the result is
// 0xFF7100.
unsigned long PRINTER_DISPLAY::Shade_Color(int value)
{
	static const int breaks[8] = {0, 8, 17, 22, 31, 35, 43, 51};
	static const int indexes[8] = {4, 12, 14, 10, 2, 3, 9, 1};
	// This has to come before the test against 51, which would turn 255 white instead of black.
	if (value == 255)
		return 0x000000;
	if (value > 51)
		return 0xFFFFFF;
	if (value < 0)
		value = 0;
	int k = 0;
	// Stopping at 6 keeps k + 1 inside the tables. A value equal to a break stays in the lower
	// band with t = 1, which gives exactly that break's colour.
	while (k < 6 && value > breaks[k + 1])
		++k;
	float t = (float)(value - breaks[k]) / (float)(breaks[k + 1] - breaks[k]);
	unsigned long low = Palette_Color(indexes[k]), high = Palette_Color(indexes[k + 1]);
	unsigned long result = 0;
	for (int shift = 0; shift <= 16; shift += 8)
	{
		int a = (int)((low >> shift) & 0xFF), b = (int)((high >> shift) & 0xFF);
		int channel = (int)((float)a + t * (float)(b - a));
		result |= (unsigned long)(channel & 0xFF) << shift;
	}
	return result;
}

unsigned long PRINTER_DISPLAY::Map_Color(const UI_PALETTE *palette, int foreground)
{
	if (!palette)
		return 0x000000;
	return Palette_Color(foreground ? palette->colorForeground : palette->colorBackground);
}

// ---------------------------------------------------------------- drawing

void PRINTER_DISPLAY::Line(int, int x1, int y1, int x2, int y2, const UI_PALETTE *palette, int width)
{
	if (!dc || !palette)
		return;
	dc->Set_Pen((GDI_COLOR)palette->colorForeground, width);
	dc->Move_To(x1, y1);
	dc->Line_To(x2, y2);
	++drawCount;
}

void PRINTER_DISPLAY::Polygon(int, int count, const int *points, const UI_PALETTE *palette, int fill)
{
	if (!dc || !palette || !points || count < 1)
		return;
	std::vector<GDI_POINT> corners((size_t)count);
	for (int i = 0; i < count; ++i)
		corners[(size_t)i] = {points[2 * i], points[2 * i + 1]};
	dc->Set_Pen((GDI_COLOR)To_Colorref((unsigned long)palette->colorForeground), 1);
	if (fill)
	{
		dc->Set_Brush((GDI_COLOR)To_Colorref((unsigned long)palette->colorBackground));
		dc->Polygon(corners.data(), count);
	}
	else
		dc->Polyline(corners.data(), count);
	++drawCount;
}

void PRINTER_DISPLAY::Bitmap(int, int left, int top, int width, int height, const unsigned char *pixels,
	const UI_PALETTE *, const UI_REGION *clip)
{
	// The signs carry the bitmap's kind and are read before abs removes them.
	int shading = width < 0 || height < 0;
	width = std::abs(width);
	height = std::abs(height);
	if (!dc || !pixels || width == 0 || height == 0)
		return;
	// The part of the bitmap inside the clip rectangle, its edges left out.
	long long x0 = 0, y0 = 0, x1 = width, y1 = height; // columns x0 .. x1 - 1, rows y0 .. y1 - 1
	if (clip)
	{
		if ((long long)left + width - 1 < clip->left || left > clip->right || (long long)top + height - 1 < clip->top ||
			top > clip->bottom)
			return;
		// With left 10, width 5 and a clip from 12 to 20, x0 is 3 and x1 stays 5: columns 3 and 4
		// land on 13 and 14, and the edge at 12 stays free. The sums are long long so that large
		// positions do not overflow.
		x0 = std::max(x0, (long long)clip->left + 1 - left);
		x1 = std::min(x1, (long long)clip->right - left);
		y0 = std::max(y0, (long long)clip->top + 1 - top);
		y1 = std::min(y1, (long long)clip->bottom - top);
		if (x0 >= x1 || y0 >= y1)
			return;
	}
	int w = (int)(x1 - x0), h = (int)(y1 - y0);
	// A 32-bit bitmap, rows stored bottom-up.
	std::vector<uint32_t> bits((size_t)w * (size_t)h);
	for (int row = 0; row < h; ++row)
	{
		// The step between source rows is the full bitmap width, not the clipped w.
		const unsigned char *source = pixels + (size_t)(y0 + row) * (size_t)width + (size_t)x0;
		uint32_t *target = bits.data() + (size_t)(h - 1 - row) * (size_t)w;
		for (int column = 0; column < w; ++column)
		{
			UI_PALETTE colour;
			colour.colorForeground = source[column];
			// A 32-bit DIB pixel has blue in its low byte, as these colour values do, so no
			// exchange of red and blue is needed.
			target[column] = (uint32_t)(shading ? Shade_Color(source[column]) : Map_Color(&colour, 1));
		}
	}
	GDI_DIB_INFO info;
	info.width = w;
	info.height = h;
	info.bitCount = 32;
	dc->Stretch_DIB(left + (int)x0, top + (int)y0, w, h, 0, 0, w, h, info, (const uint8_t *)bits.data(),
		bits.size() * sizeof(uint32_t));
	++drawCount;
}

// ---------------------------------------------------------------- the job

int PRINTER_DISPLAY::Begin_Print_Job(int mode_, const char *file)
{
	mode = mode_;
	job_error.clear();
	if (!dc)
	{
		Open_Default_Printer();
		has_printer = 1;
	}
	if (!has_printer || !dc)
	{
		job_error = "No printer is set up.";
		return 0;
	}
	if (!dc->Can_Stretch_Bitmaps())
	{
		ZAF_MESSAGE_WINDOW warning("Printer driver warning", "EXCLAMATION", ZAF_MSG_OK | ZAF_MSG_CANCEL, ZAF_MSG_CANCEL,
			"%s\n%s\n%s", "This printer driver does not support", "the StretchDIBits function to print ",
			"Color Shading adequately");
		if (warning.Control() != DLG_OK)
			return -1;
	}
	if (!dc->Start_Doc("Gravelon", file))
	{
		job_error = dc->Error();
		return 0;
	}
	return 1;
}

int PRINTER_DISPLAY::End_Print_Job()
{
	// Without an open document job_error is left alone, so the reason for a failed start survives
	// this call.
	if (!dc || !dc->Doc_Open())
		return 0;
	if (dc->End_Doc())
		return 1;
	job_error = dc->Error();
	return 0;
}

void PRINTER_DISPLAY::Begin_Page()
{
}

void PRINTER_DISPLAY::End_Page()
{
	if (dc)
		dc->End_Page();
}
