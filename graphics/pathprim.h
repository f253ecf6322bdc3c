// Particle pathlines: the curve of one path's samples, the arrowhead markers along it,
// and the group of curves and markers that is selected together by clicking near its
// start or by enclosing the start in a polygon.
#pragma once

#include "graphics/polyprim.h"

// One sample of a path.
class PATHLINE_POINT
{
public:
	PATHLINE_POINT() {}
	virtual ~PATHLINE_POINT() {}
	double x = 0.0;
	double y = 0.0;
	double z = 0.0;
	double time = 0.0;
	int pen = 0; // nonzero: the path goes on visibly from this sample to the next
};

// Flag bit of a pathline group (bit 0, GRAPHIC_SHOWN, means selected).
const int PATHLINE_MARKERS = 0x08000000; // the markers are drawn with the curves

// Events of a pathline group.
enum
{
	PATHLINE_SELECT_AT = 14033,        // data: a PLANE_POINT in world coordinates
	PATHLINE_SELECT_IN_POLYGON = 14034 // data: a POLYGON_REGION
};

// The samples of one particle path; the object is the list of its samples and owns them.
class PATHLINE_CURVE : public PRIMITIVE, public DLLIST<PATHLINE_POINT>
{
public:
	PATHLINE_CURVE(int colour, int width, int style);

	// The segments whose first sample has its pen set, clipped to the visible world.
	void Draw() override;
	// The same in another colour and style (erasing, with colour 15).
	void Redraw(int colour, int style);

	int colour;
	int width;
	int style; // the device's exclusive-or flag
};

// One sample drawn as an arrowhead pointing along the path.
class PATHLINE_MARKER : public PRIMITIVE, public PATHLINE_POINT
{
public:
	PATHLINE_MARKER(int colour, int style);

	// The arrowhead, when the sample's pen is set.
	void Draw() override;
	// Two strokes three device units long meeting at the sample and pointing the way the
	// water flows: towards the next sample of a forward pathline, away from it on a
	// backward one; nothing without a next sample or when it lies on this one.
	void Draw_Arrow(int colour, int style);

	int colour;
	int style;
	PATHLINE_POINT *next = nullptr; // the sample that follows on the path; set by the creator
	int backward = 0;               // the path was tracked against the flow
};

// Curves and markers selected together; the object is the list of its curves and owns
// them and its markers.
class PATHLINE_GROUP : public PRIMITIVE, public DLLIST<PATHLINE_CURVE>
{
public:
	// With markers the group starts unselected, otherwise selected.
	PATHLINE_GROUP(int colour, int markers, int width);

	// Nothing unless selected.
	void Draw() override;
	int Event(const UI_EVENT &event) override;
	// For kind 109: GO_GET_DATA answers the data, GO_SET_DATA attaches it and answers it.
	void *Message(int code, void *data, int kind) override;

	// While selected: the curves, and with PATHLINE_MARKERS the markers, in the colour
	// and style.
	void Draw_Members(int colour, int style);
	// Toggles the selection when the point lies within 3 device units of the start on
	// both axes; 1 when it toggled.
	int Select_At_Point(double x, double y);
	// Toggles the selection when the start lies in the region; 1 when it toggled.
	int Select_In_Polygon(const POLYGON_REGION *region);

	int colour;
	int width;
	DLLIST<PATHLINE_MARKER> markers;
	int spare[4] = {0, 0, 0, 0};
	void *data = nullptr; // attached by the owner

private:
	const PATHLINE_POINT *Start();
	void Toggle();
};
