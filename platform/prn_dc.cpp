/*
 * Turns drawing calls in logical units into PDF pages, and delivers the PDF to a named file or,
 * through a temporary file, to a print queue. Start_Doc opens the output stream and the PDF
 * surface over it. Drawing calls then fetch their context from Page, which starts a page on
 * demand, and Finish_Page replays that page into the PDF and keeps the recording for Render_Page.
 * End_Doc finishes the PDF before it closes or commits the stream, and Abort_Doc releases whatever
 * a job still holds. An open PDF surface is what marks a job as open.
 */
#include "platform/prn_dc.h"

#include "core/gvassert.h"
#include "core/safefile.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

const int PRINTER_DPI = 300;

// A short write is reported to cairo as an error, which stays in the surface's status, where
// End_Doc finds it.
cairo_status_t Write_Stream(void *closure, const unsigned char *data, unsigned int length)
{
	FILE *file = static_cast<FILE *>(closure);
	return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xFF8000 gives 1.0, about
// 0.5 and 0.0.
void Set_Colour(cairo_t *cr, GDI_COLOR colour)
{
	cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
}

} // namespace

PRINTER_PAGE Printer_Page(const PAPER_SIZE &paper)
{
	PRINTER_PAGE page;
	page.dpi_x = page.dpi_y = PRINTER_DPI;
	// Rounded to the nearest dot: 8.5 by 11 inches gives 2550 by 3300.
	page.physical_width = page.printable_width = (int)std::lround(paper.width * PRINTER_DPI);
	page.physical_height = page.printable_height = (int)std::lround(paper.height * PRINTER_DPI);
	page.offset_x = page.offset_y = 0;
	return page;
}

PRINTER_DC::PRINTER_DC(const PRINTER_ENTRY &printer_, const PRINTER_PAGE &page_, const PRINTER_MODE &mode_)
	: printer(printer_), mode(mode_), page(page_)
{
	if (mode.orientation == PRINTER_LANDSCAPE)
	{
		std::swap(page.dpi_x, page.dpi_y);
		std::swap(page.physical_width, page.physical_height);
		std::swap(page.offset_x, page.offset_y);
		std::swap(page.printable_width, page.printable_height);
	}
	// Resolutions and printable sizes are divisors later on, so none may be zero.
	page.dpi_x = std::max(1, page.dpi_x);
	page.dpi_y = std::max(1, page.dpi_y);
	page.printable_width = std::max(1, page.printable_width);
	page.printable_height = std::max(1, page.printable_height);
	page.physical_width = std::max(page.physical_width, 1);
	page.physical_height = std::max(page.physical_height, 1);
}

PRINTER_DC::~PRINTER_DC()
{
	// Abort_Doc releases only the unfinished page and the job; the finished recordings remain for
	// Drop_Pages.
	Abort_Doc();
	Drop_Pages();
}

PRINTER_DC *PRINTER_DC::Open(const PRINTER_ENTRY &printer, const PRINTER_MODE &mode)
{
	if (printer.device.empty() || printer.driver.empty() || printer.port.empty())
		return nullptr;
	if (printer.driver != PDF_DRIVER && printer.driver != CUPS_DRIVER)
		return nullptr;
	int known = 1;
	PAPER_SIZE paper = Printer_Paper(printer, &known);
	if (!known)
		return nullptr;
	// The caller owns the new context.
	return new PRINTER_DC(printer, Printer_Page(paper), mode);
}

void PRINTER_DC::Set_Text_Mapping()
{
	scale = 1.0;
}

void PRINTER_DC::Set_Isotropic_Mapping(int window, int viewport)
{
	// 1000 units across 2000 dots give a scale of 2.0; a zero or negative extent falls back to one
	// to one. Page applies the scale at its next call, so it can change in the middle of a page.
	scale = window > 0 && viewport > 0 ? (double)viewport / window : 1.0;
}

// ---------------------------------------------------------------- the job

int PRINTER_DC::Start_Doc(const char *title_, const char *file)
{
	error.clear();
	if (pdf)
	{
		error = "A print job is already open.";
		return 0;
	}
	Drop_Pages();
	drawn = 0;
	title = title_ ? title_ : "";
	target.clear();
	temp_file.clear();
	if (file && *file)
	{
		target = file;
		// Held locally until its stream proves usable, so a failed start leaves named_file empty.
		// The stream belongs to this object and is never closed directly.
		auto named = std::make_unique<SAFE_FILE>(target);
		stream = named->File();
		if (!stream)
		{
			error = "The file " + target + " cannot be written.";
			return 0;
		}
		named_file = std::move(named);
	}
	else if (printer.driver == CUPS_DRIVER)
	{
		std::string pattern = Gv_Temp_File("gvprintXXXXXX.pdf");
		// mkstemps writes the chosen name into its argument, hence the writable, null-terminated
		// copy; 4 is the length of the ".pdf" suffix.
		std::vector<char> name(pattern.begin(), pattern.end());
		name.push_back('\0');
		int fd = mkstemps(name.data(), 4);
		if (fd < 0 || !(stream = fdopen(fd, "wb")))
		{
			if (fd >= 0)
				close(fd);
			error = "No temporary file for the print job could be made.";
			return 0;
		}
		temp_file = name.data();
	}
	else
	{
		error = "The PDF file printer needs the name of the file to print to.";
		return 0;
	}
	// PDF surfaces are measured in points, 72 to the inch: 2550 dots at 300 dpi are 612 points.
	double width = page.physical_width * 72.0 / page.dpi_x;
	double height = page.physical_height * 72.0 / page.dpi_y;
	pdf = cairo_pdf_surface_create_for_stream(Write_Stream, stream, width, height);
	if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS)
	{
		error = "The print job could not be started.";
		Abort_Doc();
		return 0;
	}
	cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
	cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "Gravelon");
	return 1;
}

// Gives the current page's context, or null without a job. Path and matrix are reset at each call,
// but other state, such as a clip, would carry over to later drawing.
cairo_t *PRINTER_DC::Page()
{
	if (!pdf)
		return nullptr;
	if (!page_cr)
	{
		cairo_rectangle_t extents = {0, 0, (double)page.printable_width, (double)page.printable_height};
		recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
		page_cr = cairo_create(recording);
		cairo_set_antialias(page_cr, CAIRO_ANTIALIAS_NONE);
	}
	cairo_new_path(page_cr);
	cairo_identity_matrix(page_cr);
	cairo_scale(page_cr, scale, scale);
	return page_cr;
}

void PRINTER_DC::Finish_Page()
{
	if (!page_cr)
		return;
	cairo_destroy(page_cr);
	page_cr = nullptr;
	cairo_t *cr = cairo_create(pdf);
	// At 300 dpi the factor is 0.24, so dot 300 lands at point 72. Scaling comes before the
	// translation so that the offset counts in dots.
	cairo_scale(cr, 72.0 / page.dpi_x, 72.0 / page.dpi_y);
	cairo_translate(cr, page.offset_x, page.offset_y);
	cairo_set_source_surface(cr, recording, 0, 0);
	cairo_paint(cr);
	cairo_show_page(cr);
	cairo_destroy(cr);
	// The reference to the recording passes to pages, and Drop_Pages releases it.
	pages.push_back(recording);
	recording = nullptr;
}

int PRINTER_DC::End_Page()
{
	if (!pdf)
		return 0;
	// Makes an empty recording when nothing was drawn; without it Finish_Page would return early
	// and the blank page would be lost.
	Page();
	Finish_Page();
	return 1;
}

int PRINTER_DC::End_Doc()
{
	if (!pdf)
	{
		error = "No print job is open.";
		return 0;
	}
	Finish_Page();
	// Finishing sends the remaining PDF data through Write_Stream, so it must precede both the
	// status check and the closing of the stream.
	cairo_surface_finish(pdf);
	int ok = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy(pdf);
	pdf = nullptr;
	if (named_file)
	{
		ok = named_file->Commit() && ok;
		named_file.reset();
		stream = nullptr;
		if (!ok)
			error = "The file " + target + " could not be written.";
		return ok;
	}
	// fclose stands first so that it runs even after a cairo error, and a failed last flush counts
	// as failure. The file is complete before it is submitted.
	ok = std::fclose(stream) == 0 && ok;
	stream = nullptr;
	if (!ok)
		error = "The print job could not be written.";
	else
		ok = Submit_Print_File(printer.device, title, temp_file, error);
	std::remove(temp_file.c_str());
	temp_file.clear();
	return ok;
}

void PRINTER_DC::Abort_Doc()
{
	if (page_cr)
	{
		cairo_destroy(page_cr);
		page_cr = nullptr;
	}
	if (recording)
	{
		cairo_surface_destroy(recording);
		recording = nullptr;
	}
	if (pdf)
	{
		// Finishing may still write to the stream, so the surface goes before the stream does.
		cairo_surface_finish(pdf);
		cairo_surface_destroy(pdf);
		pdf = nullptr;
	}
	if (named_file)
	{
		// The named file stays as it was.
		named_file.reset();
		// Cleared so that the fclose below does not touch a stream that named_file owned.
		stream = nullptr;
	}
	if (stream)
	{
		std::fclose(stream);
		stream = nullptr;
	}
	if (!temp_file.empty())
	{
		std::remove(temp_file.c_str());
		temp_file.clear();
	}
}

void PRINTER_DC::Drop_Pages()
{
	for (cairo_surface_t *recorded : pages)
		cairo_surface_destroy(recorded);
	pages.clear();
}

int PRINTER_DC::Render_Page(int index, GDI_BITMAP *bitmap) const
{
	if (!bitmap || index < 0 || index >= (int)pages.size())
		return 0;
	cairo_t *cr = cairo_create(bitmap->Surface());
	// Recordings are transparent where nothing was drawn, so the white must be laid down first.
	cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
	cairo_paint(cr);
	cairo_scale(cr, (double)bitmap->Width() / page.printable_width, (double)bitmap->Height() / page.printable_height);
	cairo_set_source_surface(cr, pages[index], 0, 0);
	cairo_paint(cr);
	cairo_destroy(cr);
	cairo_surface_flush(bitmap->Surface());
	return 1;
}

// ---------------------------------------------------------------- drawing

void PRINTER_DC::Set_Pen(GDI_COLOR colour, int width)
{
	pen_colour = colour;
	pen_width = std::max(1, width);
}

void PRINTER_DC::Set_Brush(GDI_COLOR colour)
{
	brush = 1;
	brush_colour = colour;
}

void PRINTER_DC::Set_Null_Brush()
{
	brush = 0;
}

void PRINTER_DC::Move_To(int x, int y)
{
	// The position is kept here and not in cairo's path, which Page clears at each call.
	pen_x = x;
	pen_y = y;
}

void PRINTER_DC::Stroke_Style(cairo_t *cr)
{
	Set_Colour(cr, pen_colour);
	cairo_set_line_width(cr, pen_width);
	// Wide pens end round; one-dot lines end at their points.
	cairo_set_line_cap(cr, pen_width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
	cairo_set_line_join(cr, pen_width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
}

void PRINTER_DC::Line_To(int x, int y)
{
	if (cairo_t *cr = Page())
	{
		// Lines run through the middles of the dots.
		cairo_move_to(cr, pen_x + 0.5, pen_y + 0.5);
		cairo_line_to(cr, x + 0.5, y + 0.5);
		Stroke_Style(cr);
		cairo_stroke(cr);
		++drawn;
	}
	// The position advances even when no job is open and the line is dropped.
	pen_x = x;
	pen_y = y;
}

// The path through the middles of the points' dots.
static void Trace(cairo_t *cr, const GDI_POINT *points, int count)
{
	cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
	for (int i = 1; i < count; ++i)
		cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
}

void PRINTER_DC::Polygon(const GDI_POINT *points, int count)
{
	cairo_t *cr = Page();
	if (!cr || !points || count < 2)
		return;
	Trace(cr, points, count);
	cairo_close_path(cr);
	if (brush)
	{
		cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
		Set_Colour(cr, brush_colour);
		// Keeps the path for the outline, which is stroked over the fill's edge.
		cairo_fill_preserve(cr);
	}
	Stroke_Style(cr);
	cairo_stroke(cr);
	++drawn;
}

void PRINTER_DC::Polyline(const GDI_POINT *points, int count)
{
	cairo_t *cr = Page();
	if (!cr || !points || count < 2)
		return;
	Trace(cr, points, count);
	Stroke_Style(cr);
	cairo_stroke(cr);
	++drawn;
}

int PRINTER_DC::Stretch_DIB(int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
	const GDI_DIB_INFO &info, const uint8_t *bits, size_t size, const int *clip)
{
	if (width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0)
		return 0;
	cairo_t *cr = Page();
	if (!cr)
		return 0;
	std::unique_ptr<GDI_BITMAP> picture(Gdi_Create_DIB_Section(info, bits, size));
	if (!picture)
		return 0;
	// The clips set below would otherwise limit all later drawing on this page.
	cairo_save(cr);
	cairo_rectangle(cr, x, y, width, height);
	cairo_clip(cr);
	if (clip)
	{
		cairo_rectangle(cr, clip[0], clip[1], (double)clip[2] - clip[0], (double)clip[3] - clip[1]);
		cairo_clip(cr);
	}
	cairo_translate(cr, x, y);
	cairo_scale(cr, (double)width / swidth, (double)height / sheight);
	// One unit is now one source pixel, so the shift puts pixel (sx, sy) at the destination's
	// corner. A source 100 wide drawn 400 wide makes each pixel 4 units wide.
	cairo_set_source_surface(cr, picture->Surface(), -sx, -sy);
	// The filter belongs to the pattern that the call above has just created, so it has to be set
	// after it.
	cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
	cairo_paint(cr);
	cairo_restore(cr);
	++drawn;
	return 1;
}
