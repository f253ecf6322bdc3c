// A device that logs every primitive call as one line of text, for the drawing tests.
// It maps with its world view like the screen device does.
#pragma once

#include <string>
#include <vector>

#include "core/numfmt.h"
#include "graphics/device.h"
#include "kit/ui_env.h"

// The drawing overrides only log; they do not call DEVICE's versions. A line holds the method's
// name, its coordinates, then colour, width, fill and xor mode marked c, w, f and x where the call
// has them, so tests can compare exact text. %g writes 1.0 as "1" and keeps six significant
// digits.
class RECORDING_DEVICE : public DEVICE
{
public:
	// The scale and the coordinate conversions go through world_view, so a test that uses them has
	// to supply a view.
	explicit RECORDING_DEVICE(WORLD_VIEW *view = nullptr) : DEVICE(view)
	{
		// Code that asks for the device's type is told it is a screen.
		type = DEVICE_SCREEN;
		Set_Device_Name("Recorder");
	}

	std::vector<std::string> calls;
	void Log(const std::string &line) { calls.push_back(line); }
	void Name(const char *name) { Set_Device_Name(name); }
	// Sets the base class's aborted flag from outside, so a test can put the device in that state
	// without a real failure.
	void Abort(int flag) { aborted = flag; }
	// These readers open up state kept in the base class, which is not written to the log.
	int Colour() const { return colour; }
	int Line_Width() const { return line_width; }
	int Xor_Mode() const { return xor_mode; }
	int Text_X() const { return text_x; }
	int Text_Y() const { return text_y; }

	int Save_Settings(FILE *) override { return 0; }
	int Setup() override { return 0; }
	void Compute_Scale() override
	{
		int ox, oy;
		// Only the two scales are kept; the offsets are needed for the call and then dropped.
		world_view->Compute_Mapping(&x_scale, &y_scale, &ox, &oy);
	}
	void Device_To_World(double dx, double dy, double *wx, double *wy) override
	{
		world_view->Device_To_World(dx, dy, wx, wy);
	}
	void Begin_Draw(UI_WINDOW_OBJECT *) override { Log("Begin_Draw"); }
	void End_Draw() override { Log("End_Draw"); }
	void Flush() override { Log("Flush"); }
	void Ellipse(double cx, double cy, double s, double e, double r, int c, int f, int x) override
	{
		Log(Gv_Format("Ellipse %g %g %g %g %g c%d f%d x%d", cx, cy, s, e, r, c, f, x));
	}
	void Line(double x1, double y1, double x2, double y2, int c, int w, int x) override
	{
		Log(Gv_Format("Line %g %g %g %g c%d w%d x%d", x1, y1, x2, y2, c, w, x));
	}
	void Polygon(int n, const double *p, int c, int f, int x) override
	{
		// A triangle reads "Polygon 0,0 10,0 10,5 c4 f1 x0": Points puts a blank before each pair.
		Log("Polygon" + Points(n, p) + Gv_Format(" c%d f%d x%d", c, f, x));
	}
	void Pattern_Polygon(int n, const double *p, const UI_PALETTE *palette, int f, int x) override
	{
		// Of the palette only its presence is logged, p+ or p0, so a null palette is allowed here.
		Log("Pattern_Polygon" + Points(n, p) + Gv_Format(" p%s f%d x%d", palette ? "+" : "0", f, x));
	}
	void Rectangle(double x1, double y1, double x2, double y2, int c, int w, int f, int x) override
	{
		Log(Gv_Format("Rectangle %g %g %g %g c%d w%d f%d x%d", x1, y1, x2, y2, c, w, f, x));
	}
	void Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *, int w, int f,
		int x) override
	{
		// The palette is left out of this line; FILL_RECORDER is for tests that need it.
		Log(Gv_Format("Pattern_Rectangle %g %g %g %g w%d f%d x%d", x1, y1, x2, y2, w, f, x));
	}
	void I_Circle(int cx, int cy, double s, double e, int r, int c, int f, int x) override
	{
		Log(Gv_Format("I_Circle %d %d %g %g %d c%d f%d x%d", cx, cy, s, e, r, c, f, x));
	}
	void I_Line(int x0, int y0, int x1, int y1, int c, int w, int x) override
	{
		Log(Gv_Format("I_Line %d %d %d %d c%d w%d x%d", x0, y0, x1, y1, c, w, x));
	}
	void I_Polygon(int n, const int *p, int c, int f, int x) override
	{
		// Points takes doubles, so the whole-number pairs are written out here in the same form.
		std::string s = "I_Polygon";
		for (int i = 0; i < n; ++i)
			s += Gv_Format(" %d,%d", p[2 * i], p[2 * i + 1]);
		Log(s + Gv_Format(" c%d f%d x%d", c, f, x));
	}
	void I_Rectangle(int l, int t, int r, int b, int c, int w, int f, int x) override
	{
		Log(Gv_Format("I_Rectangle %d %d %d %d c%d w%d f%d x%d", l, t, r, b, c, w, f, x));
	}
	int Prints_To_File() override { return 0; }
	void Set_Output_File(const char *) override {}
	// Conversions are not logged, so asking for a coordinate does not disturb the expected list of
	// calls.
	double World_To_Device_X(double wx) override { return world_view->World_To_Device_X(wx); }
	double World_To_Device_Y(double wy) override { return world_view->World_To_Device_Y(wy); }

private:
	static std::string Points(int n, const double *p)
	{
		std::string s;
		// Reads 2 * n values, x before y; with n = 0 the result is empty.
		for (int i = 0; i < n; ++i)
			s += Gv_Format(" %g,%g", p[2 * i], p[2 * i + 1]);
		return s;
	}
};

// A recording device that logs the fill of each patterned rectangle too.
class FILL_RECORDER : public RECORDING_DEVICE
{
public:
	void Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette, int w, int f,
		int x) override
	{
		// Replaces the base class's line rather than adding a second one, and starts with "Fill".
		// The pattern, foreground and background follow p, as in p1/4/15. The palette is read
		// here, so it must not be null.
		Log(Gv_Format("Fill %g %g %g %g p%d/%d/%d w%d f%d x%d", x1, y1, x2, y2, palette->fillPattern,
			palette->colorForeground, palette->colorBackground, w, f, x));
	}
};
