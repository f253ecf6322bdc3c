// The abstract output device: the screen, the printers and the DXF file draw through
// it. The base keeps the world view, pen, clip rectangle and name, and draws text as
// stroke-font line strokes through the device's own line primitive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "graphics/strkfont.h"
#include "graphics/worldvw.h"

class UI_WINDOW_OBJECT;
struct UI_PALETTE;
struct UI_REGION;
struct GDI_DIB_INFO;

// Device kinds.
const unsigned char DEVICE_SCREEN = 1;
const unsigned char DEVICE_PRINTER = 2;
const unsigned char DEVICE_POSTSCRIPT = 5;
const unsigned char DEVICE_PCL = 7;
const unsigned char DEVICE_DXF = 10;
const unsigned char DEVICE_WINDOWS_PRINTER = 11;

const int DEVICE_NAME_LENGTH = 44;

// The arc an ellipse draws from two angles in degrees, as a start in (-360, 360) and a span of
// at most one turn (a larger span is the whole circle). 0 when an angle is not finite: nothing
// is drawn.
int Arc_Range(double start_angle, double end_angle, double *from, double *span);

// A world rectangle of DEVICE::Pattern_Rectangles: two opposite corners and the palette
// (the caller's, alive for the call).
struct DEVICE_FILL_BOX
{
	double x1, y1, x2, y2;
	const UI_PALETTE *palette;
};

class DEVICE
{
public:
	// Borrows the given view, or creates and owns one when none is given.
	explicit DEVICE(WORLD_VIEW *view = nullptr);

	// Slots in their fixed order.
	virtual void Line_To(int x, int y);
	virtual void Draw_Char(unsigned char code);
	virtual ~DEVICE();
	virtual int Aborted();
	virtual int Save_Settings(FILE *file) = 0;
	virtual int Setup() = 0;
	virtual void Compute_Scale() = 0;
	virtual void Device_To_World(double dx, double dy, double *wx, double *wy) = 0;
	virtual void Begin_Draw(UI_WINDOW_OBJECT *window) = 0;
	virtual void End_Draw() = 0;
	virtual void Flush() = 0;
	virtual void Bitmap(int left, int top, int width, int height, const unsigned char *bitmap,
		const UI_PALETTE *colour_map, const unsigned char *mask);
	// A bitmap in device units, clipped to a device rectangle (none: not clipped).
	virtual void Device_Bitmap(int left, int top, int width, int height, const unsigned char *bitmap,
		const UI_PALETTE *palette, const UI_REGION *clip);
	virtual void Ellipse(double cx, double cy, double start_angle, double end_angle, double radius,
		int colour, int fill, int xor_mode) = 0;
	virtual void Line(double x1, double y1, double x2, double y2, int colour, int width, int xor_mode) = 0;
	// points: count pairs x, y.
	virtual void Polygon(int count, const double *points, int colour, int fill, int xor_mode) = 0;
	virtual void Pattern_Polygon(int count, const double *points, const UI_PALETTE *palette, int fill,
		int xor_mode) = 0;
	virtual void Rectangle(double x1, double y1, double x2, double y2, int colour, int width, int fill,
		int xor_mode) = 0;
	virtual void Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette,
		int width, int fill, int xor_mode) = 0;
	virtual void I_Circle(int cx, int cy, double start_angle, double end_angle, int radius, int colour,
		int fill, int xor_mode) = 0;
	virtual void I_Line(int x0, int y0, int x1, int y1, int colour, int width, int xor_mode) = 0;
	virtual void I_Polygon(int count, const int *points, int colour, int fill, int xor_mode) = 0;
	virtual void I_Rectangle(int left, int top, int right, int bottom, int colour, int width, int fill,
		int xor_mode) = 0;
	virtual int Prints_To_File() = 0;
	virtual void Set_Output_File(const char *name) = 0;
	virtual int Is_Type(unsigned char t);
	// background is not read by stroke text (callers pass -1).
	virtual void Text(int x, int y, const char *text, int colour, int angle, int background,
		unsigned char xor_mode, unsigned char width);
	virtual int Text_Height(const char *text);
	virtual int Text_Width(const char *text);
	virtual double Scale_Ratio_X() { return scale_ratio_x; }
	virtual double Scale_Ratio_Y() { return scale_ratio_y; }
	virtual void Set_Scale_Ratio_X(double aspect) { scale_ratio_x = aspect; }
	virtual void Set_Scale_Ratio_Y(double aspect) { scale_ratio_y = aspect; }
	virtual double World_To_Device_X(double wx) = 0;
	virtual double World_To_Device_Y(double wy) = 0;
	// Part of a device-independent bitmap stretched over a world rectangle (left, bottom,
	// right, top) and cut to the part of the world the device shows; the source rectangle
	// counts its rows from the picture's top. Answers 0 when the device cannot draw
	// stretched bitmaps; the base cannot. Site bitmaps reach the printed page through it.
	virtual int Stretch_DIB(const double *world, int source_left, int source_top, int source_width,
		int source_height, const GDI_DIB_INFO &info, const uint8_t *bits, size_t size);
	// How wide the device draws the text, in the units of its view's mapping (Map_X), in
	// which callers lay text out. Text_Width leaves out the scale ratios: a printer, whose
	// ratios are whole numbers, draws text wider or narrower than the view it is laid out in.
	// Here the same as Text_Width.
	virtual double Drawn_Text_Width(const char *text);
	// World rectangles filled in order, each with its palette and no outline, as
	// Pattern_Rectangle (width 0, fill, no exclusive-or) fills it; the base makes that call
	// for each. Maps of thousands of cells go through here.
	virtual void Pattern_Rectangles(const DEVICE_FILL_BOX *boxes, size_t count);

	DEVICE(const DEVICE &) = delete;
	DEVICE &operator=(const DEVICE &) = delete;

	WORLD_VIEW *W_View() const { return world_view; }
	// Replaces the view (an owned one is deleted) by a borrowed one.
	void Set_World_View(WORLD_VIEW *view);
	unsigned char Type() const { return type; }
	const char *Device_Name() const { return device_name; }

	// View setters act on the world view, then recompute the scale.
	void Reset_View();
	void Set_View_Min(double x, double y);
	void Set_View_Max(double x, double y);
	void Set_World_Min(double x, double y);
	void Set_World_Max(double x, double y);
	void Set_X_Factor(double factor);
	void Set_Y_Factor(double factor);
	void Set_Keep_Aspect(int flag);
	void Set_Device_Region(const int *region);
	void Set_Device_Region(int left, int top, int right, int bottom);
	void Set_Draw_Region(const int *region);
	void Set_Draw_Region(int left, int top, int right, int bottom);
	int Keep_Aspect() const { return world_view->Keep_Aspect(); }
	double Max_X() const { return world_view->Max_X(); }
	double Max_Y() const { return world_view->Max_Y(); }
	double Min_X() const { return world_view->Min_X(); }
	double Min_Y() const { return world_view->Min_Y(); }
	double View_Max_X() const { return world_view->View_Max_X(); }
	double View_Max_Y() const { return world_view->View_Max_Y(); }
	double View_Min_X() const { return world_view->View_Min_X(); }
	double View_Min_Y() const { return world_view->View_Min_Y(); }
	const int *Device_Region() const { return world_view->Device_Region(); }
	const int *Draw_Region() const { return world_view->Draw_Region(); }

	// The part of the world the draw region shows, cut to the world's extents.
	void Visible_Window(double *left, double *bottom, double *right, double *top) const;

	double Map_X(double wx) const { return world_view->World_To_Device_X(wx); }
	double Map_Y(double wy) const { return world_view->World_To_Device_Y(wy); }
	double Pixels_Per_Unit_X() const { return x_scale; }
	double Pixels_Per_Unit_Y() const { return y_scale; }

	int Clipping() const { return clipping; }
	void Set_Clipping(int on);
	void Set_Clip_Region(const int *region);
	void Set_Clip_Region(int left, int top, int right, int bottom);
	void Clip_Region(int *region) const;
	// The clip rectangle while clipping is on, none while it is off.
	const int *Active_Clip() const { return active_clip; }

	void Move_To(int x, int y)
	{
		pen_x = x;
		pen_y = y;
	}
	int Pen_X() const { return pen_x; }
	int Pen_Y() const { return pen_y; }

	// Stroke text state; the font is the one shared by every device.
	void Set_Font(const char *name);
	void Set_Text_Angle(float degrees) { text_angle = degrees; }
	float Text_Angle() const { return text_angle; }
	void Set_Text_Height(float height);
	void Set_Text_Width(float width);
	float Height_Factor() const { return height_factor; }
	float Width_Factor() const { return width_factor; }
	void Set_Text_Transform(int px, int py, int angle);
	void Transform_Point(int *x, int *y) const;

protected:
	void Set_Device_Name(const char *name);

	double scale_ratio_x = 1.0, scale_ratio_y = 1.0;
	unsigned char xor_mode = 0;
	unsigned char line_width = 1;
	double text_matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
	int colour = 0;
	int pen_x = 0, pen_y = 0;
	int text_x = 200, text_y = 200;
	float text_angle = 0.0f;
	float height_factor = 10.0f;
	float width_factor = 10.0f;
	double x_scale = 1.0, y_scale = 1.0;
	WORLD_VIEW *world_view;
	unsigned char owns_view;
	unsigned char type = 0;
	int aborted = 0;
	char device_name[DEVICE_NAME_LENGTH + 1] = {0};
	int clipping = 1;
	int clip_rect[4] = {0, 0, 0, 0};
	const int *active_clip = nullptr;
};
