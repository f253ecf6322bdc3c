// The drawable primitives that outline: filled polygons (cell shapes, calibration
// symbols), polylines and the polyline groups of contour levels, and what every
// primitive shares (kind numbers, flag bits, the visible clip box). Coordinates are world
// coordinates of the view plane: the first is the view's horizontal axis, the second its
// vertical one; a third is carried along but never drawn.
#pragma once

#include <memory>

#include "core/clipbox.h"
#include "core/dllist.h"
#include "core/geometry.h"
#include "graphics/grobject.h"
#include "kit/ui_env.h"

// Kinds of the primitives (GRAPHIC_OBJECT::id); 103 is not used.
enum
{
	KIND_FILLED_POLYGON = 100,
	KIND_POLYLINE = 101,
	KIND_POLYLINE_GROUP = 102,
	KIND_VECTOR_SET = 104,
	KIND_VECTOR_EDIT_SET = 105,
	KIND_LABEL = 106,
	KIND_PATHLINE_CURVE = 107,
	KIND_PATHLINE_MARKER = 108,
	KIND_PATHLINE_GROUP = 109
};

// Fails the internal consistency check for a message code no primitive knows.
[[noreturn]] void Unknown_Message();

// What the primitives share.
class PRIMITIVE : public GRAPHIC_OBJECT
{
public:
	explicit PRIMITIVE(int kind) { id = static_cast<int16_t>(kind); }
	// Primitives are rebuilt from data, never written or read.
	void Print(FILE *) override {}
	int Load(FILE *) override { return 0; }
	// Only the filled polygon and the polyline report extents.
	void Extents(double *, double *, double *, double *, double *, double *) override {}
	void Hook(void *) override {}

protected:
	// The world rectangle the device's draw region shows, cut to the world's extents.
	CLIP_BOX Visible_Clip_Box() const;
	// A view point's position on the drawing plane.
	double U(double x, double y) const { return View_Point_U(owner_link, x, y); }
	double V(double x, double y) const { return View_Point_V(owner_link, x, y); }
};

class FILLED_POLYGON : public PRIMITIVE
{
public:
	FILLED_POLYGON();
	// Adopts the corner array (count + 1 points made with new[], the last repeating the
	// first); a given fill record is copied.
	FILLED_POLYGON(int count, const UI_PALETTE *fill, int colour, POINT_3D *points, int width, int tag);

	// Extents over all corners; untouched for a polygon without corners.
	void Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
		double *bottom_z) override;
	// Filled in the fill record's foreground colour and outlined, or outlined alone; clipped
	// to the visible world, so an edge along the window border is outlined too.
	void Draw() override;

	// Null leaves the fill as it is.
	void Set_Fill(const UI_PALETTE *palette);
	void Set_Colour(int colour_) { colour = colour_; }
	void Set_Width(int width_) { width = width_; }

	const UI_PALETTE *Fill() const { return fill.get(); }
	int Colour() const { return colour; }
	int Count() const { return count; }
	int Width() const { return width; }
	const POINT_3D *Points() const { return points.get(); }

	int tag = 0;

private:
	std::unique_ptr<UI_PALETTE> fill;
	int colour = 0;
	int count = 0;
	int width = 1;
	std::unique_ptr<POINT_3D[]> points;
};

// What a module keeps on a polyline beside its points (the labels of a contour line); it
// goes with the line.
class POLYLINE_LABELS
{
public:
	virtual ~POLYLINE_LABELS() {}
};

// One traced line; the object is the list of its points and owns them.
class POLYLINE_OBJECT : public PRIMITIVE, public DLLIST<POINT_3D>
{
public:
	POLYLINE_OBJECT(int colour, int width, int style);

	// Extents over all points; all six 0 for a polyline without points.
	void Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
		double *bottom_z) override;
	void Draw() override;

	void Set_Colour(int colour_) { colour = colour_; }
	// Distance from (x, y) to the polyline, -1.0 when it has no segment. The out point gets
	// the nearest point with its z interpolated along the segment ((0, 0, 0) without one);
	// of equally near segments the first wins.
	double Nearest_Point(double x, double y, POINT_3D *nearest = nullptr);

	int colour;
	int width;
	int style; // the device's exclusive-or flag
	// Left to the modules that create polylines; the polyline never reads it.
	DLLIST<POINT_3D> extra_points;
	// The line's label list; none until a module gives it one.
	std::unique_ptr<POLYLINE_LABELS> labels;
};

// All lines of one contour level; the object is the list of its polylines and owns them.
class POLYLINE_GROUP : public PRIMITIVE, public DLLIST<POLYLINE_OBJECT>
{
public:
	POLYLINE_GROUP();
	POLYLINE_GROUP(int colour, int width, double level);

	void Draw() override;
	// GO_SET_COLOUR for kind 102 sets the colour of the group and its lines.
	void *Message(int code, void *data, int kind) override;

	void Set_Colour(int colour_);
	// Distance to the nearest line (-1.0 when no line has a segment), that line and its
	// nearest point; of equally near lines the first wins.
	double Nearest(double x, double y, POLYLINE_OBJECT **member = nullptr, POINT_3D *nearest = nullptr);

	int colour = 0;
	int width = 1;
	double level = 0.0; // the contour value
};
