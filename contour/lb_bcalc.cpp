/*
 * Places level labels on contour lines and decides which of them appear. Create_Label_Objects
 * gives each line a list of candidates in model coordinates; Create_Objects later walks the
 * registered layers and tests the candidates in device coordinates against the region outline and
 * the labels already shown. Shown labels are copies, so the lists on the lines remain for the next
 * pass. A user's label clears CONTOUR_TRACED on its line, and from then on the line's labels are
 * displayed without the test. The digits come from the current layer, which must therefore be set
 * before a label is made.
 */
#include "contour/lb_bcalc.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/geometry.h"
#include "core/numfmt.h"
#include "graphics/worldvw.h"

namespace {

const double PI = 3.14159265358979323846;
const int MOST_LABELS = 10; // candidates of each rule per line

// The label calculators' holder: the record is neither written nor read.
class LABEL_SETTINGS_HOLDER : public DATA_HOLDER<LABEL_SETTINGS>
{
public:
	LABEL_SETTINGS_HOLDER() : DATA_HOLDER<LABEL_SETTINGS>(new LABEL_SETTINGS) {}
	int Save(FILE *) override { return 0; }
	int Load(FILE *) override { return 0; }
};

// The line's points, 1-based.
std::vector<const POINT_3D *> Points_Of(POLYLINE_OBJECT *line)
{
	// The null at index 0 lets vertex numbers serve as indexes, so the number of points is size()
	// - 1.
	std::vector<const POINT_3D *> points(1, nullptr);
	for (POINT_3D *p = line->First(); p; p = line->Next())
		points.push_back(p);
	return points;
}

double Distance(const POINT_3D *a, const POINT_3D *b)
{
	return std::hypot(b->x - a->x, b->y - a->y);
}

long long Dot(long long ax, long long ay, long long bx, long long by)
{
	return ax * bx + ay * by;
}

// The point lies in the box of corners c1, c2 (along the text) and c4 (across it).
int Point_In_Box(const LABEL_CORNER &p, const LABEL_CORNER *box)
{
	long long px = p.x - box[0].x, py = p.y - box[0].y;
	long long ax = box[3].x - box[0].x, ay = box[3].y - box[0].y;
	long long bx = box[1].x - box[0].x, by = box[1].y - box[0].y;
	// Projections are compared with squared edge lengths, which needs no root or division: on an
	// edge 10 long, a point 5 along gives 50, within 0 to 100. Points on the border count as
	// inside.
	long long a = Dot(px, py, ax, ay), b = Dot(px, py, bx, by);
	return a >= 0 && a <= Dot(ax, ay, ax, ay) && b >= 0 && b <= Dot(bx, by, bx, by);
}

long long Turn(const LABEL_CORNER &a, const LABEL_CORNER &b, const LABEL_CORNER &c)
{
	// Twice the signed area of the triangle: the sign tells on which side of a-b the point c lies,
	// and 0 means on the line. The products are 64-bit because device distances can overflow 32
	// bits when multiplied.
	return (long long)(b.x - a.x) * (c.y - a.y) - (long long)(b.y - a.y) * (c.x - a.x);
}

// Edges cross only at an inner point of both.
int Edges_Cross(const LABEL_CORNER &p1, const LABEL_CORNER &p2, const LABEL_CORNER &q1, const LABEL_CORNER &q2)
{
	long long o1 = Turn(p1, p2, q1), o2 = Turn(p1, p2, q2), o3 = Turn(q1, q2, p1), o4 = Turn(q1, q2, p2);
	return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

} // namespace

LABEL_LIST *Line_Labels(POLYLINE_OBJECT *line, int create)
{
	if (!line)
		return nullptr;
	if (!line->labels && create)
		line->labels = std::make_unique<LABEL_LIST>();
	// The cast relies on the line holding no other kind of label list than the one made here.
	return static_cast<LABEL_LIST *>(line->labels.get());
}

CONTOUR_LABEL_OBJECT::CONTOUR_LABEL_OBJECT(const CONTOUR_LABEL &label_) : LABEL_OBJECT(nullptr, 0), label(label_)
{
	// The record points into this object's own copy, so it does not depend on the label it was
	// made from. The base gets null first because the copy is not yet built at that moment.
	record = &label.record;
	flags |= GRAPHIC_SHOWN;
}

LB_BCALC::LB_BCALC(OWNER_LINK *view) : CALCULATOR<LABEL_SETTINGS, OWNER_LINK>(view)
{
	holder = new LABEL_SETTINGS_HOLDER;
}

LB_BCALC::~LB_BCALC()
{
}

double LB_BCALC::Format_Label(double value, int digits, char *out)
{
	if (digits < 0 || digits > 10)
		digits = 1;
	double size = std::fabs(value);
	// Zero keeps the fixed form. With one digit, 12345 is written 1.2E+04 and 250 is written
	// 250.0.
	int exponent_form = value != 0.0 && (size <= 1.0e-5 || size >= 10000.0);
	std::string text = Gv_Format(exponent_form ? "%.*e" : "%.*f", digits, value);
	size_t cut = text.find_first_of(" eE");
	std::string label;
	if (cut != std::string::npos && cut + 1 < text.size())
	{
		// Three exponent digits lose the leading zero: 1.0e-005 is written 1.0E-05.
		std::string mantissa = text.substr(0, cut), exponent = text.substr(cut + 1);
		char sign = exponent[0];
		std::string figures = exponent.substr(sign == '+' || sign == '-' ? 1 : 0);
		if (figures.size() == 3 && figures[0] == '0')
			figures.erase(0, 1);
		label = mantissa + "E" + sign + figures;
	}
	else
		label = text.substr(0, cut == std::string::npos ? text.size() : cut).substr(0, 20);
	std::snprintf(out, LABEL_TEXT_LENGTH, "%s", label.c_str());
	// The answer is the level as rounded by the text: 12345 with one digit gives 12000.
	return std::atof(out);
}

int LB_BCALC::Register_Layer(CONTOUR_CALC_LAYER *layer)
{
	int position = 1;
	for (LABEL_LAYER_ENTRY *entry = entries.First(); entry; entry = entries.Next(), ++position)
		if (entry->layer == layer)
			return position;
	LABEL_LAYER_ENTRY *entry = new LABEL_LAYER_ENTRY;
	entry->layer = layer;
	entry->shown = 1;
	entries.Add(entry);
	return entries.Count();
}

LABEL_LAYER_ENTRY *LB_BCALC::Entry(CONTOUR_CALC_LAYER *layer)
{
	for (LABEL_LAYER_ENTRY *entry = entries.First(); entry; entry = entries.Next())
		if (entry->layer == layer)
			return entry;
	return nullptr;
}

void LB_BCALC::Show_Layer_Labels(CONTOUR_CALC_LAYER *layer)
{
	if (LABEL_LAYER_ENTRY *entry = Entry(layer))
		entry->shown = 1;
}

void LB_BCALC::Hide_Layer_Labels(CONTOUR_CALC_LAYER *layer)
{
	if (LABEL_LAYER_ENTRY *entry = Entry(layer))
		entry->shown = 0;
}

void LB_BCALC::Remove_Layer_Labels(CONTOUR_CALC_LAYER *layer)
{
	// Entry leaves the list's cursor on the entry it found, and Remove takes out the entry at the
	// cursor.
	if (Entry(layer))
		entries.Remove();
	// Otherwise Current_Digits would still reach for the layer after it has gone.
	if (current == layer)
		current = nullptr;
}

void LB_BCALC::Set_Region(double x_min, double y_min, double x_max, double y_max)
{
	region[0] = x_min;
	region[1] = y_min;
	region[2] = x_max;
	region[3] = y_max;
}

int LB_BCALC::Current_Digits() const
{
	if (current && current->Calculator())
		return current->Calculator()->Settings()->digits;
	return 1;
}

void LB_BCALC::Create_Label_Objects(CONTOUR_CALC_LAYER *layer)
{
	if (!layer)
		return;
	Register_Layer(layer);
	if (!Entry(layer)->shown)
		return;
	current = layer;
	// This drops the shown copies of all layers, not just this one; Create_Objects builds them
	// again.
	shown.Clear();
	DLLIST<GRAPHIC_OBJECT> *levels = layer->Objects();
	for (GRAPHIC_OBJECT *object = levels->First(); object; object = levels->Next())
	{
		if (object->id != KIND_POLYLINE_GROUP)
			continue;
		POLYLINE_GROUP *level = static_cast<POLYLINE_GROUP *>(object);
		for (POLYLINE_OBJECT *line = level->First(); line; line = level->Next())
			Place_Labels(level, line);
	}
}

int LB_BCALC::Place_Labels(POLYLINE_GROUP *level, POLYLINE_OBJECT *line)
{
	Line_Labels(line)->Clear();
	std::vector<const POINT_3D *> P = Points_Of(line);
	// Both loops look four points ahead, so a line of fewer than five points gets no candidate.
	int n = static_cast<int>(P.size()) - 1;
	int placed = 0;
	double previous = 1000.0, length = 0.0;
	int armed = 0;
	// Where the line bends most sharply after straightening, by its bend measure.
	for (int e = 1; e <= n - 4;)
	{
		int step = 1;
		double ux = P[e + 4]->x - P[e]->x, uy = P[e + 4]->y - P[e]->y;
		double wx = P[e + 2]->x - P[e]->x, wy = P[e + 2]->y - P[e]->y;
		if (ux != 0.0 || uy != 0.0)
		{
			// The measure compares the point two ahead with the chord over four steps, and is 0
			// when that point is the chord's midpoint. A chord of (4, 0) with the point at (2, 1)
			// gives 4 / 16 = 0.25.
			double d = std::fabs(wx * uy + wy * ux - ux * uy) / (ux * ux + uy * uy);
			if (e > 1 && placed < MOST_LABELS)
			{
				// A candidate is placed when the measure rises after having fallen or held: 0.3,
				// 0.1, 0.2 at vertices 1 to 3 places one at vertex 3. It must fall or hold again
				// before the next.
				if (d > previous && armed)
				{
					if (Add_Label_At_Vertex(level, line, e))
						++placed;
					armed = 0;
					step = 2;
				}
				else if (d <= previous)
					armed = 1;
			}
			previous = d;
		}
		// The length covers only the stretch walked here, without the last points of the line; the
		// second loop keeps to the same stretch, so its tenths fit.
		length += Distance(P[e], P[e + step]);
		e += step;
	}
	if (placed || length <= 0.0)
		return placed;
	// A line that never bends so: evenly spaced, at tenths of its length.
	double walked = 0.0;
	for (int e = 1; e <= n - 4;)
	{
		int step = 1;
		// With a length of 50 the first label goes in once more than 0 is walked, the second past
		// 5, the third past 10. Vertex 1 is therefore not labelled.
		if (placed < MOST_LABELS && walked > placed * length / 10.0)
		{
			if (Add_Label_At_Vertex(level, line, e))
				++placed;
			step = 2;
		}
		walked += Distance(P[e], P[e + step]);
		e += step;
	}
	return placed;
}

CONTOUR_LABEL *LB_BCALC::Add_Label_At_Vertex(POLYLINE_GROUP *level, POLYLINE_OBJECT *line, int a)
{
	std::vector<const POINT_3D *> P = Points_Of(line);
	int n = static_cast<int>(P.size()) - 1;
	if (n < 2)
		return nullptr;
	// The label sits on the segment from a to a + 1, so a is limited to the last segment: on a
	// line of 6 points, 6 becomes 5.
	if (a >= n)
		a = n - 1;
	if (a < 1)
		a = 1;
	CONTOUR_LABEL *label = new CONTOUR_LABEL;
	Format_Label(level ? level->level : 0.0, Current_Digits(), label->record.text);
	// Angle and anchor stay in model coordinates; Label_Box turns them into device coordinates for
	// the view in use.
	label->record.angle = std::atan2(P[a + 1]->y - P[a]->y, P[a + 1]->x - P[a]->x);
	label->record.x = (P[a]->x + P[a + 1]->x) * 0.5;
	label->record.y = (P[a]->y + P[a + 1]->y) * 0.5;
	label->polyline = line;
	label->level = level;
	Line_Labels(line)->Add(label);
	return label;
}

int LB_BCALC::Add_Label_At_Point(CONTOUR_CALC_LAYER *layer, POLYLINE_GROUP *level, POLYLINE_OBJECT *line,
	const POINT_3D *point)
{
	if (!level || !line || !point)
		return 0;
	LABEL_LIST *labels = Line_Labels(line);
	if (line->flags & CONTOUR_TRACED)
	{
		// The user labels this line from now on: candidates never shown go.
		for (CONTOUR_LABEL *label = labels->First(); label;)
			if (!label->shown)
			{
				labels->Remove();
				// The removed label can't be used to go on, so the loop continues from the list's
				// new current entry.
				label = labels->Current();
			}
			else
				label = labels->Next();
		line->flags &= ~CONTOUR_TRACED;
	}
	std::vector<const POINT_3D *> P = Points_Of(line);
	int nearest = 1;
	double best = -1.0;
	for (size_t k = 1; k + 1 < P.size(); ++k)
	{
		SEGMENT_POINT q{point->x, point->y, 0.0};
		double d = Point_Segment_Distance(SEGMENT_2D{P[k]->x, P[k]->y, P[k + 1]->x, P[k + 1]->y}, q);
		// A negative best means no distance yet; on equal distances the earlier segment is kept.
		if (best < 0.0 || d < best)
		{
			best = d;
			nearest = static_cast<int>(k);
		}
	}
	// Set before the label is made, because its text takes the digits of the current layer.
	current = layer;
	if (CONTOUR_LABEL *label = Add_Label_At_Vertex(level, line, nearest))
	{
		// Only the angle of the nearest segment is kept: the anchor moves from the segment's
		// middle to the given point itself, which need not lie on the line.
		label->record.x = point->x;
		label->record.y = point->y;
	}
	Display_Line_Labels(line, layer && layer->Calculator() ? layer->Calculator()->Contour_Color() : level->colour);
	return 1;
}

void LB_BCALC::Show(CONTOUR_LABEL &label, int colour)
{
	label.record.colour = colour;
	label.erase = 0;
	// Two copies are made, one to be drawn and one for later overlap tests. Without an object set
	// the label still takes up its room in shown.
	if (objects)
		objects->Add(new CONTOUR_LABEL_OBJECT(label));
	shown.Add(new CONTOUR_LABEL(label));
}

void LB_BCALC::Display_Line_Labels(POLYLINE_OBJECT *line, int colour)
{
	LABEL_LIST *labels = Line_Labels(line, 0);
	if (!labels)
		return;
	if (line->flags & CONTOUR_TRACED)
	{
		// Automatically labelled: the first candidate that fits.
		for (CONTOUR_LABEL *label = labels->First(); label; label = labels->Next())
			if (Label_Fits(*label))
			{
				Show(*label, colour);
				return;
			}
		// When no candidate fits, the line stays without a label in this pass.
		return;
	}
	for (CONTOUR_LABEL *label = labels->First(); label; label = labels->Next())
	{
		// No fit test is made here, but the box is still needed, since Show copies it with the
		// record.
		Label_Box(*label);
		label->shown = 1;
		Show(*label, colour);
	}
}

void LB_BCALC::Display_Level(POLYLINE_GROUP *level, int colour)
{
	for (POLYLINE_OBJECT *line = level->First(); line; line = level->Next())
		Display_Line_Labels(line, colour);
}

void LB_BCALC::Create_Objects()
{
	shown.Clear();
	// Layers are served in the order of registration, so labels of earlier layers take the room
	// first. Nothing in this loop may search the entries, because Entry moves the same cursor.
	for (LABEL_LAYER_ENTRY *entry = entries.First(); entry; entry = entries.Next())
	{
		CONTOUR_CALC_LAYER *layer = entry->layer;
		if (!layer || !layer->Visible() || !layer->Calculator() || !layer->Calculator()->Has_Data() || !entry->shown)
			continue;
		current = layer;
		int colour = layer->Calculator()->Contour_Color();
		DLLIST<GRAPHIC_OBJECT> *levels = layer->Objects();
		for (GRAPHIC_OBJECT *object = levels->First(); object; object = levels->Next())
			if (object->id == KIND_POLYLINE_GROUP)
				Display_Level(static_cast<POLYLINE_GROUP *>(object), colour);
	}
}

void LB_BCALC::Label_Box(CONTOUR_LABEL &label)
{
	LABEL_RECORD &r = label.record;
	// Unequal scales change the slope: 45 degrees with an X factor of 2 and a Y factor of 1
	// becomes about 26.6 degrees.
	double theta = std::atan2(std::sin(r.angle) * Y_Factor(), std::cos(r.angle) * X_Factor());
	// Half a turn keeps the text from standing upside down outside -72 to 108 degrees: 170 becomes
	// 350, which reads like -10.
	if (theta < -0.4 * PI || theta > 0.6 * PI)
		theta += PI;
	char text[LABEL_TEXT_LENGTH + 1];
	std::memcpy(text, r.text, LABEL_TEXT_LENGTH);
	// The copy is one character longer, so the text ends properly even if the record's field is
	// full.
	text[LABEL_TEXT_LENGTH] = 0;
	double H = Text_Height("H"), W = Text_Width(text) + Text_Width(".");
	double cx = Map_X(r.x), cy = Map_Y(r.y);
	double tx = std::cos(theta), ty = -std::sin(theta), mx = std::sin(theta), my = std::cos(theta);
	double x[4], y[4];
	// Starts half a width and half a height from the anchor, then goes round. At angle 0, with
	// centre (100, 50), W = 20 and H = 10, the corners are (90, 45), (110, 45), (110, 55) and (90,
	// 55).
	x[0] = cx - W / 2 * tx - H / 2 * mx;
	y[0] = cy - W / 2 * ty - H / 2 * my;
	x[1] = x[0] + W * tx;
	y[1] = y[0] + W * ty;
	x[2] = x[1] + H * mx;
	y[2] = y[1] + H * my;
	x[3] = x[2] - W * tx;
	y[3] = y[2] - W * ty;
	for (int i = 0; i < 4; ++i)
		r.box[i] = LABEL_CORNER{static_cast<int32_t>(Trunc_Int(x[i])), static_cast<int32_t>(Trunc_Int(y[i]))};
	// The repeated first corner closes the outline, so edges i to i + 1 cover all four sides.
	r.box[4] = r.box[0];
}

int LB_BCALC::Boxes_Overlap(const LABEL_CORNER *a, const LABEL_CORNER *b)
{
	for (int i = 0; i < 4; ++i)
		if (Point_In_Box(a[i], b) || Point_In_Box(b[i], a))
			return 1;
	// Needed for boxes that cross like a plus sign, where neither has a corner inside the other.
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j)
			if (Edges_Cross(a[i], a[i + 1], b[j], b[j + 1]))
				return 1;
	return 0;
}

int LB_BCALC::Label_Fits(CONTOUR_LABEL &label)
{
	Label_Box(label);
	PLANE_POINT box[5], outline[5];
	for (int i = 0; i < 5; ++i)
		box[i] = PLANE_POINT{static_cast<double>(label.record.box[i].x), static_cast<double>(label.record.box[i].y)};
	const double xs[5] = {region[0], region[0], region[2], region[2], region[0]};
	const double ys[5] = {region[1], region[3], region[3], region[1], region[1]};
	for (int i = 0; i < 5; ++i)
		outline[i] = PLANE_POINT{Map_X(xs[i]), Map_Y(ys[i])};
	if (Polylines_Cross(box, 5, outline, 5))
		return 0;
	for (CONTOUR_LABEL *other = shown.First(); other; other = shown.Next())
	{
		// Computed again so that both boxes use the present mapping of the view.
		Label_Box(*other);
		if (Boxes_Overlap(label.record.box, other->record.box))
			return 0;
	}
	// Add_Label_At_Point uses this mark to tell which candidates to keep.
	label.shown = 1;
	return 1;
}
