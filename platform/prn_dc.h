// The drawing context of a printer: a page of device dots at the printer's resolution,
// with a pen, a brush, a mapping mode and a print job of pages. Each page is recorded with
// cairo and, when it ends, drawn into a PDF; when the job ends the PDF goes to the CUPS
// queue (lp) or stays in the file the job was started with. Drawing outside an open job
// is dropped, as a printer drops it.
//
// The pages of the last job stay recorded until the next job starts, so that what was
// printed can be looked at again (Render_Page).
#pragma once

#include "platform/gdi.h"
#include "platform/printer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
class SAFE_FILE;

// Orientation of the printer's page.
enum
{
	PRINTER_PORTRAIT = 1,
	PRINTER_LANDSCAPE = 2
};

// What the user chose for the printer: the page's orientation.
struct PRINTER_MODE
{
	int orientation = PRINTER_PORTRAIT;
};

// The page of a printer in device dots, as the paper lies in the printer (portrait).
struct PRINTER_PAGE
{
	int dpi_x = 300;
	int dpi_y = 300;
	int physical_width = 2550; // the whole sheet
	int physical_height = 3300;
	int offset_x = 0; // the printable area's top-left corner on the sheet
	int offset_y = 0;
	int printable_width = 2550;
	int printable_height = 3300;
};

// The page a printer of this program has: its paper at 300 dots per inch, all of it
// printable (the PDF carries the whole sheet).
PRINTER_PAGE Printer_Page(const PAPER_SIZE &paper);

class PRINTER_DC
{
public:
	// A context for a printer with the given page (portrait metrics; landscape turns them).
	PRINTER_DC(const PRINTER_ENTRY &printer, const PRINTER_PAGE &page, const PRINTER_MODE &mode);
	~PRINTER_DC(); // a job still open is abandoned
	PRINTER_DC(const PRINTER_DC &) = delete;
	PRINTER_DC &operator=(const PRINTER_DC &) = delete;

	// A context for a printer of the printer list, or null when there is no such printer
	// (an empty name, an unknown driver, a CUPS queue that CUPS does not know).
	static PRINTER_DC *Open(const PRINTER_ENTRY &printer, const PRINTER_MODE &mode);

	const PRINTER_ENTRY &Printer() const { return printer; }
	const PRINTER_MODE &Mode() const { return mode; }

	// Metrics of the page as it is printed (landscape: width along the long side).
	int Dpi_X() const { return page.dpi_x; }
	int Dpi_Y() const { return page.dpi_y; }
	int Physical_Width() const { return page.physical_width; }
	int Physical_Height() const { return page.physical_height; }
	int Offset_X() const { return page.offset_x; }
	int Offset_Y() const { return page.offset_y; }
	int Printable_Width() const { return page.printable_width; }
	int Printable_Height() const { return page.printable_height; }

	// Whether bitmaps can be stretched onto the page (always, on PDF); a context can be
	// told it cannot.
	int Can_Stretch_Bitmaps() const { return stretch_bitmaps; }
	void Set_Can_Stretch_Bitmaps(int can) { stretch_bitmaps = can; }

	// Mapping of logical units to dots: one to one, or `window` units across `viewport`
	// dots on both axes.
	void Set_Text_Mapping();
	void Set_Isotropic_Mapping(int window, int viewport);
	double Mapping_Scale() const { return scale; }

	// The print job. Start_Doc writes into `file` when one is given, else the job goes to
	// the printer's CUPS queue; the PDF printer needs a file. Answers 1 when the job is
	// open, 0 with the reason in Error.
	int Start_Doc(const char *title, const char *file);
	// Ends the page (a page nothing was drawn on is a blank page); the next drawing starts
	// the next page.
	int End_Page();
	// Ends the job: a page still being drawn is ended first, the PDF is finished and goes to
	// its file or its queue. Answers 1 when it got there, 0 with the reason in Error.
	int End_Doc();
	// Ends the job without output.
	void Abort_Doc();
	int Doc_Open() const { return pdf != nullptr; }
	const std::string &Error() const { return error; }

	// Drawing in logical units. Colours are 0x00RRGGBB.
	void Set_Pen(GDI_COLOR colour, int width);
	void Set_Brush(GDI_COLOR colour);
	void Set_Null_Brush();
	void Move_To(int x, int y);
	void Line_To(int x, int y);
	// Filled with the brush (winding rule) and outlined with the pen, closed.
	void Polygon(const GDI_POINT *points, int count);
	void Polyline(const GDI_POINT *points, int count);
	// Part of a device-independent bitmap (source rectangle from its top-left corner)
	// drawn into the destination rectangle, cut to `clip` when one is given (left, top,
	// right, bottom; right and bottom excluded). Answers 0 when the bitmap is unusable.
	int Stretch_DIB(int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
		const GDI_DIB_INFO &info, const uint8_t *bits, size_t size, const int *clip = nullptr);

	// The pages of the current or last job.
	int Page_Count() const { return (int)pages.size(); }
	// Draws a page (0 is the first) onto the bitmap, the printable area scaled to the
	// bitmap's size, on white. Answers 0 for a page that does not exist.
	int Render_Page(int index, GDI_BITMAP *bitmap) const;
	// How many primitives reached a page since the job started.
	unsigned long Drawn() const { return drawn; }

private:
	cairo_t *Page();
	void Finish_Page();
	void Drop_Pages();
	void Stroke_Style(cairo_t *cr);

	PRINTER_ENTRY printer;
	PRINTER_MODE mode;
	PRINTER_PAGE page;
	int stretch_bitmaps = 1;
	double scale = 1.0;

	GDI_COLOR pen_colour = 0;
	int pen_width = 1;
	int brush = 1;
	GDI_COLOR brush_colour = 0xFFFFFF;
	int pen_x = 0, pen_y = 0;

	std::string error;
	std::string title;
	std::string target;    // the file the PDF goes to
	std::string temp_file; // the PDF of a job for a queue
	// A file the user named is replaced only when the whole PDF got there.
	std::unique_ptr<SAFE_FILE> named_file;
	FILE *stream = nullptr;
	cairo_surface_t *pdf = nullptr;
	cairo_surface_t *recording = nullptr; // the page being drawn
	cairo_t *page_cr = nullptr;
	std::vector<cairo_surface_t *> pages;
	unsigned long drawn = 0;
};
