// The navigation cube: a small oblique picture of the model as a unit cube in the
// navigation panel of every grid module. Its axes carry the world letters x, y, z and the
// index letters j, i, k; the slice the map view shows is drawn as a slab across the cube
// and the other two current indexes as lines. It only shows: picking happens on the map.
#pragma once

#include "kit/ui_win.h"

// Cube units: a (columns, x, j), b (rows, y, i) and c (layers, z, k), each 0 to 1.
struct CUBE_POINT
{
	float a;
	float b;
	float c;
};

// How cube units land on the widget's pixels.
struct PROJECTION_3D
{
	float theta = 0.0f;   // viewing angle, radians
	float cos_a = 0.0f;   // one cosine and sine pair per horizontal axis
	float sin_a = 0.0f;
	float cos_b = 0.0f;
	float sin_b = 0.0f;
	int edge = 0;         // projected edge length L
	int height = 0;       // cube height H
	int x0 = 0;           // origin
	int y0 = 0;
	int width = 0;        // window width the projection was made for
	int x_offset = 0;     // where X0 and Y0 are taken from
	int y_offset = 0;
};

struct POLYGON_3D
{
	int count = 0;
	CUBE_POINT corner[4] = {};
	int fill = 0;
	int fill_colour = 0;
	int outline_colour = 0;
};

struct LINE_3D
{
	CUBE_POINT end[2] = {};
	int colour = 0;
};

struct LABEL_3D
{
	const char *text = "";
	CUBE_POINT anchor = {};
	int placement = 0; // 0 at the anchor; 1 to 6 shifted (see Label_Position)
	int colour = 0;
};

// The three-dimensional drawing object under the cube: the projection and the fixed
// picture (three faces, six axis lines with their arrowheads and letters).
class DRAWING_3D
{
public:
	// The fixed picture's polygons, lines and labels, by index.
	enum { FACE_0, FACE_1, FACE_2, ARROW_X, ARROW_Y, ARROW_Z, ARROW_I, ARROW_J, ARROW_K, POLYGONS };
	enum { LINE_X, LINE_Y, LINE_Z, LINE_J, LINE_I, LINE_K, LINES };
	enum { LABEL_X, LABEL_Y, LABEL_Z, LABEL_J, LABEL_I, LABEL_K, LABELS };

	explicit DRAWING_3D(int background);
	virtual ~DRAWING_3D() {}

	// Recomputes the projection for a region of pixels (left, top, right, bottom).
	void Compute_Projection(const UI_REGION &region);
	UI_POSITION Project(const CUBE_POINT &point) const;
	// Where a label's text goes, from its projected anchor and the text height.
	UI_POSITION Label_Position(const LABEL_3D &label, int text_height) const;

	const PROJECTION_3D &Projection() const { return projection; }
	const POLYGON_3D &Polygon(int i) const { return polygons[i]; }
	const LINE_3D &Line(int i) const { return lines[i]; }
	const LABEL_3D &Label(int i) const { return labels[i]; }
	int Background() const { return background; }
	int title = 0; // "3-D Perspective" above the drawing

protected:
	// Drawing on a native window through the kit display; with xor set the drawing
	// is its own eraser.
	void Draw_Polygon(SCREEN_ID screen, const POLYGON_3D &polygon, int xor_mode) const;
	void Draw_Line(SCREEN_ID screen, const LINE_3D &line, int xor_mode) const;
	void Draw_Label(SCREEN_ID screen, const LABEL_3D &label) const;
	// The fixed picture: background, faces, lines, labels, arrowheads (and the title).
	void Draw_Base(SCREEN_ID screen, const UI_REGION &region) const;
	void Draw_Top_Arrowheads(SCREEN_ID screen) const;

	PROJECTION_3D projection;
	POLYGON_3D polygons[POLYGONS];
	LINE_3D lines[LINES];
	LABEL_3D labels[LABELS];
	int background;
	int line_width = 1;
};

class CUBE_VIEW : public UI_WINDOW_OBJECT, public DRAWING_3D
{
public:
	enum { BY_LAYER = 0, BY_ROW = 1, BY_COLUMN = 2 };
	enum { COLUMN = 0, ROW = 1, LAYER = 2 };
	static const int MARKER_COLOUR = 14;

	// Position and size in kit cells.
	CUBE_VIEW(int left, int top, int width, int height);
	~CUBE_VIEW() override {}

	const char *ClassName() const override { return "CUBE_VIEW"; }
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;

	void Set_View(int view);
	int View() const { return view; }
	int Previous_View() const { return previous_view; }
	// Moves a direction's marker to a slice; the shown markers are erased first and drawn
	// again after, so nothing of the old place stays.
	void Set_Column(float index, float count);
	void Set_Row(float index, float count);
	void Set_Layer(float index, float count);
	// The same while the user picks a slice on the map.
	void Hover_Column(float index, float count) { Set_Column(index, count); }
	void Hover_Row(float index, float count) { Set_Row(index, count); }
	void Hover_Layer(float index, float count) { Set_Layer(index, count); }

	// A direction's marker: its two bands, its two middle lines and its slab.
	struct MARKER
	{
		POLYGON_3D band[2];
		LINE_3D line[2];
		float low = 0.0f;
		float high = 0.0f;
		float range[2] = {0.0f, 1.0f};
	};
	const MARKER &Marker(int direction) const { return markers[direction]; }
	// A marker whose slab collapsed to one plane is drawn as its two lines.
	static int Collapsed(const MARKER &marker) { return marker.low == marker.high; }

private:
	void Move_Marker(int direction, float index, float count);
	// Draws the markers of the view (exclusive-or), then the arrowheads that stay on top.
	void Draw_Markers(SCREEN_ID screen) const;
	void Draw_Marker(SCREEN_ID screen, int direction, int band) const;
	void Redraw_Markers();

	MARKER markers[3];
	unsigned char view = BY_LAYER;
	unsigned char previous_view = BY_LAYER;
};
