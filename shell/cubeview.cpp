/*
 * Draws a unit cube in oblique projection and marks on it the slices the map is at. DrawItem fits
 * the projection to the widget, paints the fixed picture plainly and then lays the markers over it
 * in exclusive-or mode. The setters do not repaint the picture: they call Redraw_Markers, change
 * the view or a marker, and call it again, the first call erasing what the second draws anew. That
 * works only while projection, view and markers are the same for the erasing call as for the
 * drawing before it, so they must not be changed outside this order.
 */
#include "shell/cubeview.h"

#include <cmath>

namespace {

// The fixed picture, in cube units.
const CUBE_POINT FACES[3][4] = {
	{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
	{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
	{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
const int FACE_FILL[3] = {7, 8, 7};

// Axis lines in the order x, y, z, j, i, k.
const CUBE_POINT AXES[6][2] = {{{0, 0, 0}, {0.5f, 0, 0}}, {{0, 0, 0}, {0, 0.4f, 0}}, {{0, 0, 0}, {0, 0, 0.5f}},
	{{0, 1, 1}, {0.5f, 1, 1}}, {{0, 1, 1}, {0, 0.5f, 1}}, {{0, 1, 1}, {0, 1, 0.5f}}};

// Arrowheads in the order x, y, z, i, j, k.
const CUBE_POINT ARROWS[6][4] = {
	{{0.5f, 0, 0}, {0.45f, 0.05f, 0}, {0.45f, 0, 0}, {0.45f, -0.05f, 0}},
	{{0, 0.4f, 0}, {0.05f, 0.45f, 0}, {0, 0.45f, 0}, {-0.05f, 0.45f, 0}},
	{{0, 0, 0.5f}, {0.02f, 0.02f, 0.4f}, {0, 0, 0.4f}, {-0.02f, -0.02f, 0.4f}},
	{{0, 0.5f, 1}, {0.05f, 0.6f, 1}, {0, 0.6f, 1}, {-0.05f, 0.6f, 1}},
	{{0.5f, 1, 1}, {0.4f, 1.05f, 1}, {0.4f, 1, 1}, {0.4f, 0.95f, 1}},
	{{0, 1, 0.5f}, {0.02f, 1.02f, 0.6f}, {0, 1, 0.6f}, {-0.02f, 0.98f, 0.6f}}};

// Letters in the order x, y, z, j, i, k.
const struct
{
	const char *text;
	CUBE_POINT anchor;
	// A code for Label_Position, which shifts the letter away from its anchor by parts of the text
	// height.
	int placement;
} LETTERS[6] = {{"x", {0.5f, 0, 0}, 0}, {"y", {0, 0.5f, 0}, 3}, {"z", {0, 0, 0.6f}, 1}, {"j", {0.6f, 1, 1}, 6},
	{"i", {0, 0.6f, 1}, 5}, {"k", {0, 1, 0.43f}, 0}};

// The angle with the circle constant the picture was always drawn with.
const float THETA = 30.0f * 3.141592f / 180.0f;

UI_PALETTE Solid(int colour)
{
	return UI_PALETTE{PTN_SOLID_FILL, colour, colour};
}

} // namespace

// ---------------------------------------------------------------- the drawing object

DRAWING_3D::DRAWING_3D(int background_) : background(background_)
{
	for (int f = 0; f < 3; ++f)
	{
		POLYGON_3D &face = polygons[FACE_0 + f];
		face.count = 4;
		for (int i = 0; i < 4; ++i)
			face.corner[i] = FACES[f][i];
		face.fill = 1;
		face.fill_colour = FACE_FILL[f];
		face.outline_colour = 0;
	}
	// One index fills three tables whose orders differ: arrows run i, j, k but lines and letters
	// j, i, k. At a = 3 the arrow belongs to i while the line and the letter belong to j. Each
	// table matches its own enum in the header, so a change of order has to be made in both.
	for (int a = 0; a < 6; ++a)
	{
		POLYGON_3D &arrow = polygons[ARROW_X + a];
		arrow.count = 4;
		for (int i = 0; i < 4; ++i)
			arrow.corner[i] = ARROWS[a][i];
		arrow.fill = 1;
		arrow.fill_colour = 4;
		arrow.outline_colour = 4;
		lines[a].end[0] = AXES[a][0];
		lines[a].end[1] = AXES[a][1];
		lines[a].colour = 0;
		labels[a].text = LETTERS[a].text;
		labels[a].anchor = LETTERS[a].anchor;
		labels[a].placement = LETTERS[a].placement;
		labels[a].colour = 0;
	}
	// A stand-by size, so that Project gives usable positions before the first DrawItem has set
	// the real region.
	UI_REGION first;
	first.left = 0;
	first.top = 0;
	first.right = 120;
	first.bottom = 100;
	Compute_Projection(first);
}

void DRAWING_3D::Compute_Projection(const UI_REGION &region)
{
	projection.x_offset = region.left;
	projection.y_offset = region.bottom;
	projection.y0 = region.bottom;
	projection.theta = THETA;
	projection.cos_a = projection.cos_b = std::cos(projection.theta);
	projection.sin_a = projection.sin_b = std::sin(projection.theta);
	int width = region.right - region.left;
	int height = region.bottom - region.top;
	projection.width = width;
	// Leaves ten pixels free on either side. Dividing by the cosine then gives the edge length
	// whose horizontal extent is that half width. For a region of 120 by 100 at the origin: (120 -
	// 20) / 2 = 50, and 50 / 0.866 gives an edge of 57.
	int edge = (width - 20) / 2;
	edge = static_cast<int>(static_cast<float>(edge) / projection.cos_a);
	projection.edge = edge;
	// The height is what the two slanted edges leave over, less a margin: 100 - 2 * 28 - 5 = 39 in
	// the same example, with x0 at 60 and y0 at 100.
	projection.height = height - 2 * static_cast<int>(static_cast<float>(edge) * projection.sin_a) - 5;
	projection.x0 = width / 2 + region.left;
}

UI_POSITION DRAWING_3D::Project(const CUBE_POINT &p) const
{
	const float L = static_cast<float>(projection.edge);
	const float H = static_cast<float>(projection.height);
	const float X0 = static_cast<float>(projection.x0);
	const float Y0 = static_cast<float>(projection.y0);
	UI_POSITION at;
	at.column = static_cast<int>(X0 - L * projection.cos_a * (1.0f - p.a) + L * projection.cos_b * p.b);
	at.line = static_cast<int>(Y0 - L * projection.sin_a * (1.0f - p.a) - L * projection.sin_b * p.b - H * p.c);
	return at;
}

UI_POSITION DRAWING_3D::Label_Position(const LABEL_3D &label, int h) const
{
	UI_POSITION at = Project(label.anchor);
	switch (label.placement)
	{
	case 1:
		// Multiplying before dividing keeps the fraction: for a text height of 13 the shift is 65
		// / 4 = 16, where 13 / 4 taken first would give 15.
		at.column -= 5 * h / 4;
		break;
	case 2:
		at.column += h;
		break;
	case 3:
		at.line -= h;
		break;
	case 4:
		at.line += h;
		break;
	case 5:
		at.line -= h;
		at.column -= 2 * h;
		break;
	case 6:
		at.line -= h;
		at.column += 3 * h / 2;
		break;
	default:
		break;
	}
	return at;
}

void DRAWING_3D::Draw_Polygon(SCREEN_ID screen, const POLYGON_3D &polygon, int xor_mode) const
{
	UI_DISPLAY *display = UI_WINDOW_OBJECT::display;
	if (!display || polygon.count < 2)
		return;
	// Room for four column and line pairs, the same limit as the corner array of POLYGON_3D; count
	// must not go above 4.
	int points[8];
	for (int i = 0; i < polygon.count; ++i)
	{
		UI_POSITION at = Project(polygon.corner[i]);
		points[2 * i] = at.column;
		points[2 * i + 1] = at.line;
	}
	// The outline comes after the fill so that it stays visible. In exclusive-or mode both passes
	// use that mode, so repeating the call takes both off again.
	if (polygon.fill)
	{
		UI_PALETTE fill = Solid(polygon.fill_colour);
		display->Polygon(screen, polygon.count, points, &fill, 1, xor_mode);
	}
	UI_PALETTE outline = Solid(polygon.outline_colour);
	display->Polygon(screen, polygon.count, points, &outline, 0, xor_mode);
}

void DRAWING_3D::Draw_Line(SCREEN_ID screen, const LINE_3D &line, int xor_mode) const
{
	UI_DISPLAY *display = UI_WINDOW_OBJECT::display;
	if (!display)
		return;
	UI_POSITION a = Project(line.end[0]), b = Project(line.end[1]);
	UI_PALETTE pen = Solid(line.colour);
	display->Line(screen, a.column, a.line, b.column, b.line, &pen, line_width, xor_mode);
}

void DRAWING_3D::Draw_Label(SCREEN_ID screen, const LABEL_3D &label) const
{
	UI_DISPLAY *display = UI_WINDOW_OBJECT::display;
	if (!display)
		return;
	// The height is asked for at each drawing because the shifts depend on the font the display
	// uses for this screen.
	UI_POSITION at = Label_Position(label, display->TextHeight(label.text, screen));
	UI_PALETTE pen = Solid(label.colour);
	display->Text(screen, at.column, at.line, label.text, &pen, -1, 0);
}

void DRAWING_3D::Draw_Base(SCREEN_ID screen, const UI_REGION &region) const
{
	UI_DISPLAY *display = UI_WINDOW_OBJECT::display;
	if (!display)
		return;
	UI_PALETTE fill = Solid(background);
	display->Rectangle(screen, region.left, region.top, region.right, region.bottom + 2, &fill, 0, 1);
	// Later drawing covers earlier, so the order is faces, axis lines, letters, arrowheads.
	for (int face : {FACE_2, FACE_0, FACE_1})
		Draw_Polygon(screen, polygons[face], 0);
	for (int line : {LINE_Z, LINE_X, LINE_Y, LINE_J, LINE_I, LINE_K})
		Draw_Line(screen, lines[line], 0);
	for (int label : {LABEL_Z, LABEL_X, LABEL_Y, LABEL_I, LABEL_J, LABEL_K})
		Draw_Label(screen, labels[label]);
	for (int arrow = ARROW_X; arrow <= ARROW_K; ++arrow)
		Draw_Polygon(screen, polygons[arrow], 0);
	if (title)
	{
		UI_PALETTE pen = Solid(0);
		const char *text = "3-D Perspective";
		// The title stands above region.top, outside the region given, so the caller needs room
		// there when it sets title.
		display->Text(screen, region.left, region.top - display->TextHeight(text, screen), text, &pen, -1, 0);
	}
}

void DRAWING_3D::Draw_Top_Arrowheads(SCREEN_ID screen) const
{
	for (int arrow : {ARROW_I, ARROW_J, ARROW_K})
		Draw_Polygon(screen, polygons[arrow], 0);
}

// ---------------------------------------------------------------- the cube

CUBE_VIEW::CUBE_VIEW(int left, int top, int width, int height)
	: UI_WINDOW_OBJECT(left, top, width, height), DRAWING_3D(11)
{
	woStatus |= WOS_OWNERDRAW;
	// Slice 0 of 1 makes a slab from 0 to 1, so each marker spans the whole cube until a real
	// index is set.
	for (int direction = 0; direction < 3; ++direction)
		Move_Marker(direction, 0.0f, 1.0f);
}

EVENT_TYPE CUBE_VIEW::Event(const UI_EVENT &event)
{
	if (event.type == S_CREATE)
	{
		EVENT_TYPE ccode = UI_WINDOW_OBJECT::Event(event);
		// A window of its own, so that its picture is clipped to it.
		RegisterObject("CUBE_VIEW");
		return ccode;
	}
	return UI_WINDOW_OBJECT::Event(event);
}

void CUBE_VIEW::Move_Marker(int direction, float index, float count)
{
	MARKER &m = markers[direction];
	// Indexes count from 0: slice 2 of 4 runs from 0.5 to 0.75. A count of zero or less gives the
	// whole cube instead of a division by zero.
	float low = count > 0.0f ? index / count : 0.0f;
	float high = count > 0.0f ? (index + 1.0f) / count : 1.0f;
	// More than ten slices: the slab would be too thin to see; it becomes one plane.
	if ((high - low) / (m.range[1] - m.range[0]) < 0.1f)
		high = low;
	// Taken after the collapse, so the line of a thin slice lies on its lower bound, not in its
	// middle: slice 5 of 20 is drawn at 0.25, not at 0.275.
	float mid = (low + high) / 2.0f;
	m.low = low;
	m.high = high;
	// Faces b = 0, a = 1 and c = 1 are the ones seen, and a slice is marked on two of them. Hence
	// there are two bands and two lines, and the lines meet on the edge their faces share.
	POLYGON_3D &first = m.band[0];
	POLYGON_3D &second = m.band[1];
	first.count = second.count = 4;
	first.fill = second.fill = 1;
	first.fill_colour = second.fill_colour = MARKER_COLOUR;
	switch (direction)
	{
	case LAYER: // face 0 (b = 0) and face 1 (a = 1)
		first.corner[0] = {0, 0, low};
		first.corner[1] = {1, 0, low};
		first.corner[2] = {1, 0, high};
		first.corner[3] = {0, 0, high};
		second.corner[0] = {1, 0, low};
		second.corner[1] = {1, 1, low};
		second.corner[2] = {1, 1, high};
		second.corner[3] = {1, 0, high};
		first.outline_colour = second.outline_colour = 15;
		m.line[0].end[0] = {0, 0, mid};
		m.line[0].end[1] = {1, 0, mid};
		m.line[1].end[0] = {1, 0, mid};
		m.line[1].end[1] = {1, 1, mid};
		break;
	case ROW: // face 2 (c = 1) and face 1 (a = 1)
		first.corner[0] = {0, low, 1};
		first.corner[1] = {1, low, 1};
		first.corner[2] = {1, high, 1};
		first.corner[3] = {0, high, 1};
		second.corner[0] = {1, low, 0};
		second.corner[1] = {1, high, 0};
		second.corner[2] = {1, high, 1};
		second.corner[3] = {1, low, 1};
		first.outline_colour = MARKER_COLOUR;
		second.outline_colour = 0;
		m.line[0].end[0] = {0, mid, 1};
		m.line[0].end[1] = {1, mid, 1};
		m.line[1].end[0] = {1, mid, 0};
		m.line[1].end[1] = {1, mid, 1};
		break;
	default: // columns: face 2 and face 0 (b = 0)
		first.corner[0] = {low, 0, 1};
		first.corner[1] = {low, 1, 1};
		first.corner[2] = {high, 1, 1};
		first.corner[3] = {high, 0, 1};
		second.corner[0] = {low, 0, 0};
		second.corner[1] = {low, 0, 1};
		second.corner[2] = {high, 0, 1};
		second.corner[3] = {high, 0, 0};
		first.outline_colour = second.outline_colour = MARKER_COLOUR;
		m.line[0].end[0] = {mid, 0, 1};
		m.line[0].end[1] = {mid, 1, 1};
		m.line[1].end[0] = {mid, 0, 0};
		m.line[1].end[1] = {mid, 0, 1};
		break;
	}
	m.line[0].colour = m.line[1].colour = MARKER_COLOUR;
}

void CUBE_VIEW::Draw_Marker(SCREEN_ID screen, int direction, int band) const
{
	const MARKER &m = markers[direction];
	// Erasing must take the same branch as drawing did, which holds as long as low and high are
	// unchanged between the two calls.
	if (band && !Collapsed(m))
	{
		Draw_Polygon(screen, m.band[0], 1);
		Draw_Polygon(screen, m.band[1], 1);
	}
	else
	{
		Draw_Line(screen, m.line[0], 1);
		Draw_Line(screen, m.line[1], 1);
	}
}

void CUBE_VIEW::Draw_Markers(SCREEN_ID screen) const
{
	static const int ORDER[3][3] = {
		{LAYER, COLUMN, ROW},  // by layer
		{ROW, COLUMN, LAYER},  // by row
		{COLUMN, ROW, LAYER}}; // by column
	// The first entry is the direction drawn as a slab, the other two are drawn as lines. The
	// table is needed because views and directions are numbered differently: BY_LAYER is 0 but
	// LAYER is 2, and BY_COLUMN is 2 but COLUMN is 0.
	const int *order = ORDER[view <= BY_COLUMN ? static_cast<int>(view) : 0];
	Draw_Marker(screen, order[0], 1);
	Draw_Top_Arrowheads(screen);
	Draw_Marker(screen, order[1], 0);
	Draw_Marker(screen, order[2], 0);
	// Arrowheads are drawn plainly over the exclusive-or markers; drawing them again after
	// every marker change keeps them whole.
	Draw_Top_Arrowheads(screen);
}

void CUBE_VIEW::Redraw_Markers()
{
	// While the cube is not shown nothing is drawn or erased; the setters still store their
	// values, and the next DrawItem paints them.
	if (!Is_Shown() || !display)
		return;
	display->VirtualGet(screenID, trueRegion);
	Draw_Markers(screenID);
	display->VirtualPut(screenID);
}

void CUBE_VIEW::Set_View(int view_)
{
	// Must run before view changes: with the new view a different marker would be the slab, and
	// the old one would not be erased.
	Redraw_Markers();
	previous_view = view;
	// A view outside the three known ones becomes by layer, so 7 is stored as 0.
	view = static_cast<unsigned char>(view_ >= BY_LAYER && view_ <= BY_COLUMN ? view_ : BY_LAYER);
	Redraw_Markers();
}

void CUBE_VIEW::Set_Column(float index, float count)
{
	Redraw_Markers();
	Move_Marker(COLUMN, index, count);
	Redraw_Markers();
}

// Row 0 lies against the face b = 0, and higher rows move up to the right in the picture.
void CUBE_VIEW::Set_Row(float index, float count)
{
	Redraw_Markers();
	Move_Marker(ROW, index, count);
	Redraw_Markers();
}

// Layer 0 is at the bottom of the cube: with four layers it covers c from 0 to 0.25.
void CUBE_VIEW::Set_Layer(float index, float count)
{
	Redraw_Markers();
	Move_Marker(LAYER, index, count);
	Redraw_Markers();
}

EVENT_TYPE CUBE_VIEW::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	if (!display)
		return 1;
	// The widget may have been moved or resized since the last paint, and everything drawn below
	// goes through this projection.
	Compute_Projection(trueRegion);
	display->Invalidate(screenID);
	display->VirtualGet(screenID, trueRegion);
	// The background covers any markers from before, so the drawing that follows puts markers on
	// and does not erase them.
	Draw_Base(screenID, trueRegion);
	Draw_Markers(screenID);
	UI_PALETTE frame = UI_PALETTE{PTN_SOLID_FILL, 0, 0};
	// The frame comes last, so neither the picture nor the markers can cover it.
	display->Rectangle(screenID, trueRegion, &frame, 1, 0);
	display->VirtualPut(screenID);
	return 1;
}
