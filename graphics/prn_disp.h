// PRINTER_DISPLAY: the drawing target behind the printer device. A display like the kit's,
// whose lines, polygons and bitmaps land on the drawing context of a printer, bracketed by
// a print job and its pages. It opens the default printer when it is made; the printer
// set-up may hand it the context of another printer.
#pragma once

#include "kit/ui_dsp.h"

#include <memory>
#include <string>

class PRINTER_DC;

// Colour values are 0x00RRGGBB; `To_Colorref` exchanges red and blue.
class PRINTER_DISPLAY : public UI_DISPLAY
{
public:
	// With `open_default` 0 the display starts without a printer.
	explicit PRINTER_DISPLAY(int open_default = 1);
	~PRINTER_DISPLAY() override;

	// A negative width or height draws a shading bitmap (each byte a shading value), else
	// each byte is a colour index. Rows and columns on or beyond the clip rectangle's edges
	// are left out; the rest is drawn one dot per pixel where it lies.
	virtual void Bitmap(int screen, int left, int top, int width, int height, const unsigned char *pixels,
		const UI_PALETTE *palette, const UI_REGION *clip);
	// The palette's foreground holds the line's colour value.
	virtual void Line(int screen, int x1, int y1, int x2, int y2, const UI_PALETTE *palette, int width);
	// The colour value of the palette's foreground (flag 1) or background (0) index.
	virtual unsigned long Map_Color(const UI_PALETTE *palette, int foreground);
	// The palette's foreground and background hold the outline and fill colours with red
	// and blue exchanged; `points` are x, y pairs.
	virtual void Polygon(int screen, int count, const int *points, const UI_PALETTE *palette, int fill);

	// Opens the job: 1 when it started, -1 when the user turned the driver warning down, 0
	// when there is no printer or the job could not start (Job_Error says why).
	virtual int Begin_Print_Job(int mode, const char *file);
	// Closes the job: 1 when the pages got to the printer or the file, else 0.
	virtual int End_Print_Job();
	virtual void Begin_Page();
	virtual void End_Page();

	static unsigned long Palette_Color(int index);
	static unsigned long Shade_Color(int value);
	static unsigned long To_Colorref(unsigned long value);

	PRINTER_DC *DC() const { return dc.get(); }
	// Takes over a printer's context (null: none); the old one is deleted.
	void Set_DC(PRINTER_DC *context);
	int Has_Printer() const { return has_printer; }
	void Set_Has_Printer(int flag) { has_printer = flag; }
	int Mode() const { return mode; }
	// Why the last job did not start or end well ("" when it did).
	const std::string &Job_Error() const { return job_error; }

	int pageWidth = 612;
	int pageHeight = 792;

private:
	void Open_Default_Printer();

	int has_printer = 0;
	int mode = 0;
	std::unique_ptr<PRINTER_DC> dc;
	std::string job_error;
};
