// The page devices: output devices that put the drawing manager's view on paper. The base
// PAGE_DEVICE places the view on the page (page layout, world-to-page mapping, the clip box
// of a pass), draws arcs, rectangles, screen-coordinate figures and stroke text through the
// world, and finishes each page with its frame and title block. The settings of a page
// device travel in the 66-byte PRINT_SETTINGS block of the device settings file.
#pragma once

#include "core/clipbox.h"
#include "graphics/device.h"

#include <cstdint>
#include <cstdio>
#include <string>

const int PRINT_SETTINGS_SIZE = 66;

// The page settings: packed, little-endian, margins always in inches. The Windows-era
// fields (paper, printer model, port, resolution, serial line) are carried unchanged.
struct PRINT_SETTINGS
{
	int32_t paper = 0;
	double left_margin = 1.0;
	double right_margin = 1.0;
	double top_margin = 1.0;
	double bottom_margin = 1.0;
	int32_t printer_model = 68; // -1 for none
	uint8_t orientation = 0;    // 1 landscape, 0 portrait
	uint8_t port = 0;           // 4: output to a file
	int32_t margin_unit = 1;    // how the print dialog shows the margins: 1 inches, 2 centimetres
	int32_t resolution = 2;     // 0 low, 1 medium, 2 high
	int32_t baud_rate = 5;      // 2 = 1200, 3 = 2400, 5 = 9600
	int32_t parity = 1;         // 1 none, 2 odd, 3 even
	int32_t stop_bits = 1;
	int32_t data_bits = 4;      // 3 = seven, 4 = eight

	void Encode(unsigned char block[PRINT_SETTINGS_SIZE]) const;
	void Decode(const unsigned char block[PRINT_SETTINGS_SIZE]);
	// Margins a page can have: finite, not negative, and leaving room on the largest paper
	// (17 inches) between each pair.
	int Margins_Fit() const;
};

const uint8_t PRINT_TO_FILE_PORT = 4;

// Colour of a pixel of the diagonal stripes of a patterned rectangle: 1 foreground, 0
// background, for stripes `width` dots wide.
int Stripe_Foreground(long long row, long long column, int width);

class PAGE_DEVICE : public DEVICE
{
public:
	// Settings at their defaults.
	explicit PAGE_DEVICE(WORLD_VIEW *view);
	// Settings read from the device settings file (the type byte before them is read); a
	// record cut short leaves them at their defaults.
	PAGE_DEVICE(FILE *file, WORLD_VIEW *view);
	~PAGE_DEVICE() override;

	// The type byte and the settings block; 1 when both were written.
	int Save_Settings(FILE *file) override;
	void Compute_Scale() override;
	void Device_To_World(double dx, double dy, double *wx, double *wy) override;
	void Ellipse(double cx, double cy, double start_angle, double end_angle, double radius, int colour, int fill,
		int xor_mode) override;
	void Rectangle(double x1, double y1, double x2, double y2, int colour, int width, int fill,
		int xor_mode) override;
	void I_Circle(int cx, int cy, double start_angle, double end_angle, int radius, int colour, int fill,
		int xor_mode) override;
	void I_Line(int x0, int y0, int x1, int y1, int colour, int width, int xor_mode) override;
	void I_Polygon(int count, const int *points, int colour, int fill, int xor_mode) override;
	void I_Rectangle(int left, int top, int right, int bottom, int colour, int width, int fill,
		int xor_mode) override;
	int Prints_To_File() override;
	void Set_Output_File(const char *name) override;
	int Is_Type(unsigned char t) override;
	void Text(int x, int y, const char *text, int colour, int angle, int background, unsigned char xor_mode,
		unsigned char width) override;
	double World_To_Device_X(double wx) override;
	double World_To_Device_Y(double wy) override;
	// The strokes' width with the x ratio, brought back from page dots to the view.
	double Drawn_Text_Width(const char *text) override;
	// The page's offsets and drawing size: flag 1 the drawing area (with a small inset and
	// the title block's band), flag 0 the frame.
	virtual void Page_Layout(int flag) = 0;
	virtual const char *Driver_Name() = 0;

	// Frames the map and the page and draws the title block; the end of every pass.
	void Draw_Page_Frame();

	PRINT_SETTINGS *Settings() { return &settings; }
	// Why the settings read from the device settings file were not taken (their margins fit
	// no paper); empty when they were.
	const std::string &Settings_Refused() const { return settings_refused; }
	// The output file name; null when none was given.
	const char *Output_File() const { return output_file.empty() ? nullptr : output_file.c_str(); }
	UI_WINDOW_OBJECT *Owner() const { return owner; }
	int Landscape() const { return settings.orientation == 1; }

	int X_Resolution() const { return x_resolution; }
	int Y_Resolution() const { return y_resolution; }
	double Left_Offset() const { return left_offset; }
	double Top_Offset() const { return top_offset; }
	double Bottom_Offset() const { return bottom_offset; }
	double Right_Offset() const { return right_offset; }
	double Drawing_Width() const { return drawing_width; }
	double Drawing_Height() const { return drawing_height; }
	const CLIP_BOX &Clip_Box() const { return clip_box; }

	// Most points an arc or a screen circle is drawn with.
	static const int MAX_ARC_POINTS = 1 << 15;
	// The program's version on the title block.
	static const char *const VERSION;

protected:
	// One line of the title block: stroke text at device dots, in black, one dot wide.
	virtual void Title_Text(int x, int y, const char *text, int angle);
	// A world point on the page: its device dots (truncated), turned in landscape.
	void Map_Point(double x, double y, int *dx, int *dy);
	// The visible world window cut to the world's extents.
	void Visible_World(double *left, double *bottom, double *right, double *top) const;
	// The device rectangle of the visible world window (corners mapped, turned in landscape).
	CLIP_BOX Visible_Page_Box();

	int x_resolution = -1;
	int y_resolution = -1;
	double left_offset = 0.0;
	double top_offset = 0.0;
	double bottom_offset = 0.0;
	double right_offset = 0.0;
	double drawing_width = 0.0;
	double drawing_height = 0.0;
	PRINT_SETTINGS settings;
	std::string settings_refused;
	CLIP_BOX clip_box{0.0, 0.0, 0.0, 0.0};
	UI_WINDOW_OBJECT *owner = nullptr;
	std::string output_file;
};
