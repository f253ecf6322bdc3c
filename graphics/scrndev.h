// The screen device: draws through the kit display into a window. Drawing for the
// drawing manager lands in its off-screen bitmap; a primitive drawn outside a redraw has
// its box copied to the window as soon as it is finished.
#pragma once

#include "graphics/device.h"
#include "kit/ui_env.h"

class DRAWING_MANAGER;

class SCREEN_DEVICE : public DEVICE
{
public:
	// Uses the given world view, or makes and owns one.
	explicit SCREEN_DEVICE(WORLD_VIEW *view = nullptr);
	~SCREEN_DEVICE() override {}

	int Save_Settings(FILE *) override { return 0; }
	int Setup() override { return 0; }
	void Compute_Scale() override;
	void Device_To_World(double dx, double dy, double *wx, double *wy) override;
	// The window becomes the owner when it is the drawing manager.
	void Begin_Draw(UI_WINDOW_OBJECT *window) override;
	void End_Draw() override;
	void Flush() override {}
	void Bitmap(int left, int top, int width, int height, const unsigned char *bitmap,
		const UI_PALETTE *colour_map, const unsigned char *mask) override;
	// A circular arc, or a pie with the pie flag, drawn as a world polygon.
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
	// One screen access, one visible window and one kit call for all the boxes.
	void Pattern_Rectangles(const DEVICE_FILL_BOX *boxes, size_t count) override;
	void I_Circle(int cx, int cy, double start_angle, double end_angle, int radius, int colour, int fill,
		int xor_mode) override;
	void I_Line(int x0, int y0, int x1, int y1, int colour, int width, int xor_mode) override;
	void I_Polygon(int count, const int *points, int colour, int fill, int xor_mode) override;
	void I_Rectangle(int left, int top, int right, int bottom, int colour, int width, int fill,
		int xor_mode) override;
	int Prints_To_File() override { return 0; }
	void Set_Output_File(const char *) override {}
	double World_To_Device_X(double wx) override;
	double World_To_Device_Y(double wy) override;

	// The window drawn on when no drawing manager owns the device.
	void Set_Screen_ID(SCREEN_ID id) { screen_id = id; }
	SCREEN_ID Screen_ID() const { return screen_id; }
	DRAWING_MANAGER *Owner() const { return owner; }
	int Access_Depth() const { return access_depth; }

	// Screen access around every primitive. The outermost access of a device owned by
	// the drawing manager draws off screen and copies its box to the window at the end.
	void SD_VirtualGet(int left, int top, int right, int bottom);
	void SD_VirtualGet(const int *box);
	int SD_VirtualPut();

	// The kit palette of a colour number; numbers outside 0 to 15 draw black.
	static const UI_PALETTE *Colour_Palette(int colour);

	// Most points a device circle is drawn with; larger radii get a coarser step.
	static const int MAX_CIRCLE_POINTS = 1 << 20;

private:
	void Clip_To(const int *region);
	void World_Polygon(int count, const double *points, const UI_PALETTE *palette, int fill, int xor_mode);
	void World_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette, int width,
		int fill, int xor_mode);
	void Kit_Line(int x1, int y1, int x2, int y2, int colour, int width, int xor_mode);
	const UI_REGION *Kit_Clip(UI_REGION &region) const;

	SCREEN_ID screen_id = nullptr;
	unsigned char access_depth = 0;
	DRAWING_MANAGER *owner = nullptr;
};
