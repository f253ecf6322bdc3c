// The DXF output device: a drawing pass written as a DXF text file instead of drawn on
// the screen. Every drawing layer of the pass becomes a DXF layer of the same (cleaned)
// name and every primitive one or more entities on the layer being drawn; text arrives
// as stroke-font lines. The file always shows the whole world, whatever the zoom.
#pragma once

#include <memory>
#include <string>

#include "core/dllist.h"
#include "graphics/device.h"

class DRAWING_LAYER;
class DXF_ENTITY;
class SAFE_FILE;

// The DXF colour of a display colour; 256 (by layer) for colours without one.
int Display_To_DXF_Colour(int colour);

class DXF_DEVICE : public DEVICE
{
public:
	// Borrows the given view, or creates and owns one.
	explicit DXF_DEVICE(WORLD_VIEW *view = nullptr);
	~DXF_DEVICE() override;

	// The device type byte of the device settings file.
	int Save_Settings(FILE *file) override;
	int Setup() override { return 0; }
	void Compute_Scale() override;
	void Device_To_World(double dx, double dy, double *wx, double *wy) override;
	// Opens the file and writes the header and the layer table; the window's layer list
	// (request 10111) names the DXF layers. A file that cannot be created aborts the pass.
	void Begin_Draw(UI_WINDOW_OBJECT *window) override;
	// Restores the zoom and completes the file; a file that could not be written whole
	// leaves the one it was to replace as it was.
	void End_Draw() override;
	// Reports a pass that did not produce its file.
	void Flush() override;
	void Ellipse(double cx, double cy, double start_angle, double end_angle, double radius, int colour, int fill,
		int xor_mode) override;
	void Line(double x1, double y1, double x2, double y2, int colour, int width, int xor_mode) override;
	void Polygon(int count, const double *points, int colour, int fill, int xor_mode) override;
	void Pattern_Polygon(int count, const double *points, const UI_PALETTE *palette, int fill,
		int xor_mode) override;
	void Rectangle(double x1, double y1, double x2, double y2, int colour, int width, int fill,
		int xor_mode) override;
	void Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette, int width,
		int fill, int xor_mode) override;
	void I_Circle(int cx, int cy, double start_angle, double end_angle, int radius, int colour, int fill,
		int xor_mode) override;
	void I_Line(int x0, int y0, int x1, int y1, int colour, int width, int xor_mode) override;
	void I_Polygon(int count, const int *points, int colour, int fill, int xor_mode) override;
	void I_Rectangle(int left, int top, int right, int bottom, int colour, int width, int fill,
		int xor_mode) override;
	int Prints_To_File() override { return 1; }
	void Set_Output_File(const char *name) override;
	int Text_Width(const char *text) override;
	// The strokes as the stroke font draws them, not the "I" width of Text_Width: a label's
	// box holds the name it frames.
	double Drawn_Text_Width(const char *text) override { return DEVICE::Text_Width(text); }
	double World_To_Device_X(double wx) override;
	double World_To_Device_Y(double wy) override;

	const char *File_Name() const { return file_name.c_str(); }
	// Why the last pass left no file ("" after a pass that wrote its file).
	const std::string &Failure() const { return failure; }

private:
	void Write_Entity(DXF_ENTITY &entity, int colour);
	void Check_Writes();
	void Fail(const char *format);

	double saved_view[4] = {0.0, 0.0, 0.0, 0.0};
	int view_saved = 0;
	DLLIST<DRAWING_LAYER> *layer_list = nullptr;
	std::string file_name;
	std::unique_ptr<SAFE_FILE> output;
	FILE *file = nullptr;
	std::string failure;
	int failure_shown = 1;
};
