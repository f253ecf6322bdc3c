// The printer devices: PORT_PRINTER_DEVICE draws the page devices' lines, polygons,
// patterned rectangles and bitmaps through a printer display, and PRINTER_DEVICE (type 11)
// prints on the default printer or the one the user chose in the printer set-up: the
// one print device the program makes. Its printer is never stored: a printer device read
// from the device settings file takes the default printer of the moment and only its
// settings from the file.
#pragma once

#include "graphics/pagedev.h"
#include "platform/printer.h"
#include "platform/prn_dc.h"

#include <memory>

class PRINTER_DISPLAY;

// Posted after the printer set-up: the print dialog shows the printer's name again.
const int PRINTER_CHANGED = 10263;

class PORT_PRINTER_DEVICE : public PAGE_DEVICE
{
public:
	// A printer display for the default printer; none when it cannot be opened.
	explicit PORT_PRINTER_DEVICE(WORLD_VIEW *view);
	PORT_PRINTER_DEVICE(FILE *file, WORLD_VIEW *view);
	~PORT_PRINTER_DEVICE() override;

	void Line_To(int x, int y) override;
	int Aborted() override { return 0; }
	void Bitmap(int left, int top, int width, int height, const unsigned char *bitmap, const UI_PALETTE *colour_map,
		const unsigned char *mask) override;
	void Device_Bitmap(int left, int top, int width, int height, const unsigned char *bitmap,
		const UI_PALETTE *palette, const UI_REGION *clip) override;
	void Line(double x1, double y1, double x2, double y2, int colour, int width, int xor_mode) override;
	void Polygon(int count, const double *points, int colour, int fill, int xor_mode) override;
	void Pattern_Polygon(int count, const double *points, const UI_PALETTE *palette, int fill,
		int xor_mode) override;
	void Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette, int width,
		int fill, int xor_mode) override;
	virtual unsigned long Map_Color(const UI_PALETTE *palette, int foreground);
	// Site bitmaps land where their world lies on the page, turned on a landscape page.
	int Stretch_DIB(const double *world, int source_left, int source_top, int source_width, int source_height,
		const GDI_DIB_INFO &info, const uint8_t *bits, size_t size) override;

	PRINTER_DISPLAY *Display() const { return display.get(); }
	// Takes over a display (null: none); the old one is deleted.
	void Set_Display(PRINTER_DISPLAY *printer_display);

protected:
	void Create_Display();
	std::unique_ptr<PRINTER_DISPLAY> display;

private:
	void Polygon_Through(int count, const double *points, unsigned long outline, unsigned long fill_colour,
		int xor_mode);
};

class PRINTER_DEVICE : public PORT_PRINTER_DEVICE
{
public:
	explicit PRINTER_DEVICE(WORLD_VIEW *view);
	PRINTER_DEVICE(FILE *file, WORLD_VIEW *view);
	~PRINTER_DEVICE() override;

	// The printer set-up: the user picks a printer and the page's orientation. Answers 1
	// when the choice was confirmed.
	int Setup() override;
	void Begin_Draw(UI_WINDOW_OBJECT *window) override;
	void End_Draw() override;
	// A print job that did not get to its printer or file is reported here.
	void Flush() override;
	void Page_Layout(int flag) override;
	const char *Driver_Name() override { return nullptr; }
	// On the PDF file printer every print goes to a file.
	int Prints_To_File() override;

	// What the set-up confirmed: the printer's context (null: none) becomes the display's,
	// and the device takes its name.
	void Use_Printer(PRINTER_DC *context);
	// The printer and the mode chosen last (the default printer's until a set-up).
	const PRINTER_ENTRY &Printer() const { return printer; }
	const PRINTER_MODE &Mode() const { return mode; }
	// Why the last print job failed ("" when it did not).
	const std::string &Job_Error() const { return job_error; }

private:
	void Take_Default_Printer();

	PRINTER_ENTRY printer;
	PRINTER_MODE mode;
	std::string job_error;
	int job_open = 0;
};

// The device settings file's reader of the printer device (type 11).
DEVICE *Read_Printer_Device(FILE *file, WORLD_VIEW *view);
// The printer device the Print command makes when the main window has none.
DEVICE *Make_Printer_Device(WORLD_VIEW *view);
// 0 for a printer device that found no printer at all: the Print command warns instead.
int Printer_Device_Can_Print(DEVICE *device);
