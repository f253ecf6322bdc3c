// The drawable pieces of an XY graph: an axis with its line, ticks, tick labels and title
// on "nice" numbers (AXIS), one plotted point drawn as one of thirteen marker shapes
// (XY_SERIES), and the look of a series with its holder in the graphs' settings files
// (SERIES_STYLE, STYLE_SETTINGS). They live in an XY graph window's object list and draw
// on the device the window puts into them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/dllist.h"
#include "core/geometry.h"
#include "graphics/calclayr.h"
#include "graphics/labelobj.h"

class NICE_NUMBERS;

// The entry line of a graph operation in the trace log and, when it ends, the same text
// followed by " done".
class GRAPH_TRACE
{
public:
	GRAPH_TRACE(const char *name, const char *module, int line);
	~GRAPH_TRACE();
	GRAPH_TRACE(const GRAPH_TRACE &) = delete;
	GRAPH_TRACE &operator=(const GRAPH_TRACE &) = delete;

private:
	const char *name;
	const char *module;
	int line;
};

// The texts of a graph (tick labels, axis titles) are text objects of kind 106: the labels'
// record and object, drawn centred on their world point at their angle.
typedef LABEL_RECORD TEXT_RECORD;
typedef LABEL_OBJECT TEXT_OBJECT;

// A graph's world region.
struct WORLD_REGION
{
	double x_min = 0.0;
	double y_min = 0.0;
	double x_max = 0.0;
	double y_max = 0.0;
};
bool operator==(const WORLD_REGION &a, const WORLD_REGION &b);

// Kinds of the graph objects (GRAPHIC_OBJECT::id).
enum
{
	KIND_AXIS = 110,
	KIND_XY_SERIES = 111
};

// The question an XY_SERIES answers with itself (Message, kind KIND_XY_SERIES).
const int GO_GET_SERIES = 10162;

// Bits of AXIS::axis_flags.
enum
{
	AXIS_HORIZONTAL = 0x01,   // an X axis, else a Y axis
	AXIS_AT_TOP = 0x02,       // an X axis along the region's top edge
	AXIS_AT_RIGHT = 0x04,     // a Y axis along the region's right edge
	AXIS_TICKS_FORWARD = 0x20, // ticks point down (X) or right (Y)
	AXIS_CLEAR_ORIGIN = 0x40   // a Y axis's lowest label stands above its tick, where the X
							   // axis's first label cannot meet it
};

const int AXIS_TITLE_LENGTH = 40;

class AXIS : public GRAPHIC_OBJECT
{
public:
	// Kind 1 an X axis (ticks downward), any other a Y axis; `ticks` is the number of ticks
	// asked of the nice numbers.
	AXIS(int kind, int ticks);
	~AXIS() override;

	void Print(FILE *) override {}
	int Load(FILE *) override { return 0; }
	// The axis's world region: its x range and its y range; z stays untouched.
	void Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
		double *bottom_z) override;
	// Line, ticks, labels and title, with clipping off whatever the window clips. Nothing
	// before the first Set_Nice_Range.
	void Draw() override;
	void Hook(void *) override {}

	// Keeps at most 39 characters.
	void Set_Title(const char *text);
	void Set_World(const WORLD_REGION &region);
	// Widens the axis's own direction of the region to nice numbers and writes them back;
	// the other direction stays. A failure of the rounding (an empty range, ends in the
	// wrong order) is thrown on and leaves the region as it was.
	void Set_Nice_Range(WORLD_REGION &region);

	// The tick values of the last rounding: from the nice minimum, adding the interval, up
	// to the nice maximum. None before the first rounding.
	std::vector<double> Tick_Values() const;
	// The text of the label of a tick value.
	std::string Label_Text(double value) const;
	// The room left between the labels of every `stride`-th tick written along the axis in
	// its font on the device: below zero they overlap.
	double Label_Room(DEVICE *device, int stride = 1) const;
	// Whether the labels would stand closer than the room of a point and a digit, which
	// reads as one number.
	bool Crowded(DEVICE *device) const;

	const char *Title() const { return title; }
	const WORLD_REGION &World() const { return world; }
	const NICE_NUMBERS *Nice() const { return nice.get(); }
	DLLIST<LABEL_OBJECT> &Labels() { return labels; }
	LABEL_OBJECT *Title_Object() const { return title_object; }

	int axis_flags;
	int line_colour = 1;
	int text_colour = 1;
	int line_width = 1;
	int tick_length = 3;
	int ticks;

private:
	void Draw_Tics();
	void Make_Labels();
	void Draw_Labels();
	void Make_Title();
	void Draw_Title();
	// A text object that owns its record: text, angle, world point, the text colour, no
	// background, shown.
	LABEL_OBJECT *Text_Object(const char *text, double angle, double x, double y) const;
	// The world x of a device column and the world y of a device row.
	double World_X(double column) const;
	double World_Y(double row) const;

	char title[AXIS_TITLE_LENGTH] = {0};
	LABEL_OBJECT *title_object = nullptr;
	WORLD_REGION world;
	DLLIST<LABEL_OBJECT> labels;
	std::unique_ptr<NICE_NUMBERS> nice;
};

// Marker shapes of an XY_SERIES; any other kind draws a plus.
enum
{
	MARKER_PLUS,
	MARKER_CROSS,
	MARKER_ASTERISK,
	MARKER_SQUARE,
	MARKER_CIRCLE,
	MARKER_DIAMOND,
	MARKER_TRIANGLE_DOWN,
	MARKER_TRIANGLE_UP,
	MARKER_FILLED_SQUARE,
	MARKER_FILLED_CIRCLE,
	MARKER_FILLED_DIAMOND,
	MARKER_FILLED_TRIANGLE_DOWN,
	MARKER_FILLED_TRIANGLE_UP,
	MARKER_KINDS
};

class XY_SERIES : public GRAPHIC_OBJECT, public POINT_3D
{
public:
	// Shown from the start.
	XY_SERIES(double x, double y, double z, int colour, int marker, int half_size, int xor_flag);

	void Print(FILE *) override {}
	int Load(FILE *) override { return 0; }
	// The point at both ends of each range.
	void Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
		double *bottom_z) override;
	// GO_GET_SERIES of kind KIND_XY_SERIES: the object itself; anything else none.
	void *Message(int code, void *data, int kind) override;
	// The marker, while the shown bit is set.
	void Draw() override;
	void Hook(void *) override {}

	void Draw_Marker();
	// The point on the device through the owner link's view, truncated.
	void Device_Point(int *px, int *py) const;

	int colour;
	int xor_flag;
	int marker;
	int half_size;
};

// The look of a graph's series; the first field is the colour the calculated-versus-
// observed graph draws in, the others are kept for the settings file.
struct SERIES_STYLE
{
	int fields[7] = {4, 1, 1, 7, 15, 1, 1};
	int Colour() const { return fields[0]; }
};

class STYLE_SETTINGS : public DATA_HOLDER<SERIES_STYLE>
{
public:
	explicit STYLE_SETTINGS(SERIES_STYLE *style) : DATA_HOLDER<SERIES_STYLE>(style) {}
	// Seven lines "%i\n"; 1 when written.
	int Save(FILE *file) override;
	// Seven lines: the first and the fourth to seventh as decimal integers, the second and
	// third as reals cut towards zero. 0 at the first line missing; the fields read before
	// it keep their new values.
	int Load(FILE *file) override;
};
