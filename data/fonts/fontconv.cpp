// Converts a Hershey font in James Hurt's text format (.jhf) into the program's
// stroke-font file.
//
// A .jhf glyph is: 5 columns glyph number, 3 columns vertex count, then that many
// pairs of characters, each coordinate being its character minus 'R'. The first pair
// is the glyph's left and right bound; " R" lifts the pen. y grows downward. A glyph
// may continue on the following lines. Glyphs follow in character order from the blank.
//
// The stroke font stores x from the left bound and y upward from the baseline, so the
// text origin is the start of the baseline; the cell height is the height of the
// capital "H" (its lowest point is the baseline).
//
// Texts are drawn in Windows-1252, so the font holds the codes 32 to 255. The Hershey
// faces have ASCII only; the letters and signs above it are built from the face's own
// glyphs: a base letter with its accent ("ü" is "u" with the face's dots above it), a
// ligature of two letters ("æ"), a glyph turned ("¿") or made small ("²"), and where the
// face has nothing to build on, strokes of our own at the face's sizes and weight ("ß").
// A code the code page leaves unassigned gets the face's "?", as a code beyond any font.
//
// Usage: fontconv <font.jhf> <output.bin>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

namespace
{
const int FIRST_CODE = 32;
const int LAST_CODE = 255;
const int MAX_WORDS = 511;

struct GLYPH
{
	int left = 0, right = 0;
	// (x, y) in Hershey units; pen_up marks a move.
	struct POINT
	{
		int x, y;
		bool pen_up;
	};
	std::vector<POINT> points;
};

bool Fail(const std::string &message)
{
	std::cerr << "fontconv: " << message << "\n";
	return false;
}

bool Read_Glyphs(const char *path, std::vector<GLYPH> *glyphs)
{
	std::ifstream in(path);
	if (!in)
		return Fail(std::string("cannot open ") + path);
	std::string line;
	int number = 0;
	while (std::getline(in, line))
	{
		++number;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.find_first_not_of(' ') == std::string::npos)
			continue;
		if (line.size() < 8)
			return Fail(std::string(path) + " line " + std::to_string(number) + ": glyph header is too short");
		int count = 0;
		try
		{
			count = std::stoi(line.substr(5, 3));
		}
		catch (...)
		{
			return Fail(std::string(path) + " line " + std::to_string(number) + ": bad vertex count");
		}
		if (count < 1)
			return Fail(std::string(path) + " line " + std::to_string(number) + ": glyph without bounds");
		std::string data = line.substr(8);
		while (data.size() < static_cast<size_t>(2 * count) && std::getline(in, line))
		{
			++number;
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			data += line;
		}
		if (data.size() < static_cast<size_t>(2 * count))
			return Fail(std::string(path) + ": last glyph is incomplete");
		GLYPH glyph;
		glyph.left = data[0] - 'R';
		glyph.right = data[1] - 'R';
		bool pen_up = true;
		for (int i = 1; i < count; ++i)
		{
			char cx = data[2 * i], cy = data[2 * i + 1];
			if (cx == ' ' && cy == 'R')
			{
				pen_up = true;
				continue;
			}
			glyph.points.push_back({cx - 'R', cy - 'R', pen_up});
			pen_up = false;
		}
		// Some glyphs of the source have no width (the "J" of Roman Triplex): give them
		// the strokes' extent with the same margin on the right as on the left.
		if (glyph.right <= glyph.left && !glyph.points.empty())
		{
			int low = glyph.points[0].x, high = glyph.points[0].x;
			for (const GLYPH::POINT &p : glyph.points)
			{
				low = std::min(low, p.x);
				high = std::max(high, p.x);
			}
			glyph.right = high + (low > glyph.left ? low - glyph.left : 0);
			if (glyph.right <= glyph.left)
				glyph.right = glyph.left + 1;
		}
		glyphs->push_back(glyph);
	}
	return true;
}

// ---------------------------------------------------------------- glyphs in font units

// A glyph as the font stores it: x from the left bound, y upward from the baseline.
struct SHAPE
{
	struct POINT
	{
		double x, y;
		bool pen_up;
	};
	double width = 0.0;
	std::vector<POINT> points;
};

struct BOX
{
	double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
	double Centre_X() const { return (left + right) / 2.0; }
	double Centre_Y() const { return (bottom + top) / 2.0; }
};

BOX Box_Of(const SHAPE &shape)
{
	BOX box;
	if (shape.points.empty())
		return box;
	box.left = box.right = shape.points[0].x;
	box.bottom = box.top = shape.points[0].y;
	for (const SHAPE::POINT &p : shape.points)
	{
		box.left = std::min(box.left, p.x);
		box.right = std::max(box.right, p.x);
		box.bottom = std::min(box.bottom, p.y);
		box.top = std::max(box.top, p.y);
	}
	return box;
}

SHAPE Moved(SHAPE shape, double dx, double dy)
{
	for (SHAPE::POINT &p : shape.points)
	{
		p.x += dx;
		p.y += dy;
	}
	return shape;
}

// Scaled about the origin of the glyph (the start of its baseline).
SHAPE Scaled(SHAPE shape, double sx, double sy)
{
	for (SHAPE::POINT &p : shape.points)
	{
		p.x *= sx;
		p.y *= sy;
	}
	shape.width *= sx;
	return shape;
}

// Turned half a circle about the middle of its advance at height y.
SHAPE Turned(SHAPE shape, double y)
{
	for (SHAPE::POINT &p : shape.points)
	{
		p.x = shape.width - p.x;
		p.y = 2.0 * y - p.y;
	}
	return shape;
}

// Moved so that its strokes' box is centred on (x, y).
SHAPE Centred(const SHAPE &shape, double x, double y)
{
	BOX box = Box_Of(shape);
	return Moved(shape, x - box.Centre_X(), y - box.Centre_Y());
}

// The strokes of both; the advance stays the first's.
SHAPE With(SHAPE shape, const SHAPE &more)
{
	shape.points.insert(shape.points.end(), more.points.begin(), more.points.end());
	return shape;
}

// Two glyphs one after the other, the second moved left by overlap.
SHAPE Joined(const SHAPE &first, const SHAPE &second, double overlap)
{
	SHAPE joined = With(first, Moved(second, first.width - overlap, 0.0));
	joined.width = first.width - overlap + second.width;
	return joined;
}

// Without the pieces (runs from one move to the next) that lie wholly above y: the dot of "i".
SHAPE Without_Above(const SHAPE &shape, double y)
{
	SHAPE kept;
	kept.width = shape.width;
	for (size_t i = 0; i < shape.points.size();)
	{
		size_t end = i + 1;
		while (end < shape.points.size() && !shape.points[end].pen_up)
			++end;
		bool above = true;
		for (size_t k = i; k < end; ++k)
			above = above && shape.points[k].y > y;
		if (!above)
			kept.points.insert(kept.points.end(), shape.points.begin() + i, shape.points.begin() + end);
		i = end;
	}
	return kept;
}

// The face's sizes and weight, and the glyphs every composition starts from.
class FACE
{
public:
	explicit FACE(std::vector<SHAPE> ascii_) : ascii(std::move(ascii_))
	{
		cap = Box_Of(Glyph('H')).top;
		x_height = Box_Of(Glyph('x')).top;
		descent = Box_Of(Glyph('p')).bottom;
		axis = Box_Of(Glyph('-')).Centre_Y();
		unit = cap / 21.0;
		// Strokes of our own are drawn as many times side by side as the face's "l"
		// has strokes across its middle, so that they keep the face's weight.
		// Only strokes close together count: the loop of a script "l" is no weight.
		const SHAPE &l = Glyph('l');
		double middle = x_height / 2.0 + 0.25;
		std::vector<double> across;
		for (size_t i = 1; i < l.points.size(); ++i)
		{
			const SHAPE::POINT &a = l.points[i - 1], &b = l.points[i];
			if (!b.pen_up && (a.y - middle) * (b.y - middle) < 0.0)
				across.push_back(a.x + (b.x - a.x) * (middle - a.y) / (b.y - a.y));
		}
		std::sort(across.begin(), across.end());
		weight = 1;
		for (size_t i = 0; i < across.size(); ++i)
		{
			size_t k = i;
			while (k + 1 < across.size() && across[k + 1] - across[i] <= 2.5 * unit)
				++k;
			weight = std::max(weight, static_cast<int>(k - i + 1));
		}
		weight = std::min(weight, 4);
	}

	const SHAPE &Glyph(int code) const { return ascii[static_cast<size_t>(code - FIRST_CODE)]; }

	// A line of our own through the points, in units of a 21-high capital from (dx, dy) in
	// font units, drawn with the face's weight.
	SHAPE Path(std::initializer_list<std::pair<double, double>> points, double dx = 0.0, double dy = 0.0) const
	{
		SHAPE path;
		for (int k = 0; k < weight; ++k)
		{
			double offset = (k - (weight - 1) / 2.0) * 0.7;
			bool first = true;
			for (const auto &p : points)
			{
				path.points.push_back({p.first * unit + dx + offset, p.second * unit + dy, first});
				first = false;
			}
		}
		return path;
	}
	// A straight line in font units, with the face's weight.
	SHAPE Line(double x1, double y1, double x2, double y2) const
	{
		return Path({{0.0, 0.0}, {(x2 - x1) / unit, (y2 - y1) / unit}}, x1, y1);
	}

	double cap = 21.0, x_height = 14.0, descent = -7.0, axis = 9.0, unit = 1.0;
	int weight = 1;

private:
	std::vector<SHAPE> ascii;
};

enum MARK
{
	ACUTE,
	GRAVE,
	CIRCUMFLEX,
	TILDE,
	DIAERESIS,
	RING,
	CEDILLA,
	CARON,
	MACRON,
	SLASH
};

// The glyph made `size` wide (or high), centred on x = 0 with its foot at y = 0.
SHAPE Shrunk(const SHAPE &glyph, double size, bool high)
{
	BOX box = Box_Of(glyph);
	double s = size / std::max(high ? box.top - box.bottom : box.right - box.left, 1.0);
	SHAPE shrunk = Scaled(glyph, s, s);
	box = Box_Of(shrunk);
	return Moved(shrunk, -box.Centre_X(), -box.bottom);
}

// The accent, centred on x = 0 with its foot at y = 0 (the cedilla hangs from y = 0).
SHAPE Mark(const FACE &face, MARK mark)
{
	const double u = face.unit;
	switch (mark)
	{
	case ACUTE:
		return face.Path({{-1.5, 0}, {1.5, 4.5}});
	case GRAVE:
		return face.Path({{1.5, 0}, {-1.5, 4.5}});
	case CIRCUMFLEX:
		return face.Path({{-3.5, 0}, {0, 3.5}, {3.5, 0}});
	case CARON:
		return face.Path({{-3.5, 3.5}, {0, 0}, {3.5, 3.5}});
	case MACRON:
		return face.Path({{-3.5, 0}, {3.5, 0}});
	case CEDILLA:
		return face.Path({{0, 0}, {0, -2}, {1.5, -2.5}, {2.5, -3.5}, {1.5, -4.7}, {-1.5, -5}});
	case TILDE:
		return Shrunk(face.Glyph('~'), 8.0 * u, false);
	case RING:
		return Shrunk(face.Glyph('o'), 5.0 * u, true);
	case DIAERESIS:
	{
		SHAPE dot = face.Glyph('.');
		double half = (Box_Of(dot).top - Box_Of(dot).bottom) / 2.0;
		return With(Centred(dot, -3.0 * u, half), Centred(dot, 3.0 * u, half));
	}
	case SLASH:
		break;
	}
	return SHAPE();
}

// A letter with its accent above it (below it for the cedilla, through it for the slash).
SHAPE Accented(const FACE &face, const SHAPE &base, MARK mark)
{
	BOX box = Box_Of(base);
	if (mark == CEDILLA)
		return With(base, Moved(Mark(face, mark), box.Centre_X(), box.bottom));
	if (mark == SLASH)
		return With(base, face.Line(box.left - face.unit, box.bottom - face.unit, box.right + face.unit,
							  box.top + face.unit));
	return With(base, Moved(Mark(face, mark), box.Centre_X(), box.top + 2.0 * face.unit));
}

// A small copy with its top at the capitals' top: the superscripts and the ordinals.
SHAPE Raised_Small(const FACE &face, const SHAPE &glyph, double scale)
{
	SHAPE small = Scaled(glyph, scale, scale);
	return Moved(small, 0.0, face.cap - Box_Of(small).top);
}

// A sign of our own: the strokes in units of a 21-high capital, the advance in the same.
SHAPE Own(const FACE &face, double width, std::initializer_list<std::initializer_list<std::pair<double, double>>> lines)
{
	SHAPE shape;
	shape.width = width * face.unit;
	for (const auto &line : lines)
		shape = With(shape, face.Path(line));
	return shape;
}

// The accent alone, on an advance of its own.
SHAPE Spacing_Mark(const FACE &face, MARK mark, double foot)
{
	SHAPE shape = Moved(Mark(face, mark), 5.0 * face.unit, foot);
	shape.width = 10.0 * face.unit;
	return shape;
}

// The pieces of "p" that are not its stem (nor a serif below the baseline): its bowl.
SHAPE Bowl_Of_P(const FACE &face)
{
	const SHAPE &p = face.Glyph('p');
	SHAPE bowl;
	bowl.width = p.width;
	for (size_t i = 0; i < p.points.size();)
	{
		size_t end = i + 1;
		while (end < p.points.size() && !p.points[end].pen_up)
			++end;
		SHAPE piece;
		piece.points.assign(p.points.begin() + i, p.points.begin() + end);
		BOX box = Box_Of(piece);
		bool stem = box.right - box.left <= 2.0 * face.unit && box.bottom < -face.unit;
		if (!stem && box.top > 0.0)
			bowl = With(bowl, piece);
		i = end;
	}
	return bowl;
}

// The x of the stem of "p": where its descender ends.
double P_Stem_X(const FACE &face)
{
	const SHAPE &p = face.Glyph('p');
	double x = 0.0, low = 1e9;
	for (const SHAPE::POINT &point : p.points)
		if (point.y < low)
		{
			low = point.y;
			x = point.x;
		}
	return x;
}

// Two letters written as one, the second's strokes starting where the first's end.
SHAPE Ligature(const SHAPE &first, const SHAPE &second)
{
	BOX a = Box_Of(first), b = Box_Of(second);
	return Joined(first, second, first.width - a.right + b.left);
}

// The code's glyph from 128 on; an empty shape of width -1 where the face's "?" stands in.
SHAPE Compose(const FACE &face, int code)
{
	auto g = [&](int c) { return face.Glyph(c); };
	auto accented = [&](int base, MARK mark) { return Accented(face, g(base), mark); };
	// "i" without its dot carries the accents of "ì" to "ï".
	auto dotless_i = [&](MARK mark) { return Accented(face, Without_Above(g('i'), face.x_height + face.unit), mark); };
	const double u = face.unit, cap = face.cap, xh = face.x_height, axis = face.axis;
	// A quote: the comma, turned or not, with its top at the capitals' top.
	auto quote = [&](bool turned) {
		SHAPE comma = g(',');
		if (turned)
			comma = Turned(comma, Box_Of(comma).Centre_Y());
		return Moved(comma, 0.0, cap - Box_Of(comma).top);
	};
	auto small_angle = [&](int c) {
		SHAPE angle = Scaled(g(c), 0.45, 0.45);
		return Moved(angle, 0.0, xh / 2.0 - Box_Of(angle).Centre_Y());
	};
	auto fraction = [&](int over, int under) {
		SHAPE top = Raised_Small(face, g(over), 0.45), bottom = Scaled(g(under), 0.45, 0.45);
		SHAPE shape = With(top, face.Line(top.width * 0.55, 0.0, top.width * 0.55 + 0.35 * cap, cap));
		shape = Joined(shape, bottom, -0.1 * cap);
		return shape;
	};
	auto circled = [&](int c) {
		SHAPE ring = g('O');
		SHAPE letter = Scaled(g(c), 0.5, 0.5);
		BOX box = Box_Of(ring);
		return With(ring, Centred(letter, box.Centre_X(), box.Centre_Y()));
	};
	auto dash = [&](double stretch) {
		SHAPE line = g('-');
		BOX box = Box_Of(line);
		SHAPE shape = face.Line(box.left, axis, box.left + (box.right - box.left) * stretch, axis);
		shape.width = line.width + (box.right - box.left) * (stretch - 1.0);
		return shape;
	};
	switch (code)
	{
	case 0x80: // euro: a C with two bars
	{
		SHAPE c = g('C');
		BOX box = Box_Of(c);
		double to = box.left + 0.6 * (box.right - box.left);
		return With(With(c, face.Line(box.left - 2.5 * u, 0.4 * cap, to, 0.4 * cap)),
			face.Line(box.left - 2.5 * u, 0.6 * cap, to, 0.6 * cap));
	}
	case 0x82:
		return g(',');
	case 0x83: // f with a tail below the baseline
	{
		SHAPE f = g('f');
		double x = 0.0, low = 1e9;
		for (const SHAPE::POINT &p : f.points)
			if (p.y < low)
			{
				low = p.y;
				x = p.x;
			}
		return With(f, face.Path({{0, 0}, {0, -5}, {-1, -6.5}, {-3, -7}}, x, low));
	}
	case 0x84:
		return Joined(g(','), g(','), g(',').width * 0.45);
	case 0x85:
		return Joined(Joined(g('.'), g('.'), g('.').width * 0.3), g('.'), g('.').width * 0.3);
	case 0x86:
		return Own(face, 10, {{{5, 21}, {5, -4}}, {{1, 15}, {9, 15}}});
	case 0x87:
		return Own(face, 10, {{{5, 21}, {5, -4}}, {{1, 15}, {9, 15}}, {{1, 3}, {9, 3}}});
	case 0x88:
		return Spacing_Mark(face, CIRCUMFLEX, xh + 2.0 * u);
	case 0x89:
	{
		SHAPE o = Scaled(g('o'), 0.45, 0.45);
		return Ligature(g('%'), Moved(o, 0.0, -Box_Of(o).bottom));
	}
	case 0x8A:
		return accented('S', CARON);
	case 0x8B:
		return small_angle('<');
	case 0x8C:
		return Ligature(g('O'), g('E'));
	case 0x8E:
		return accented('Z', CARON);
	case 0x91:
		return quote(true);
	case 0x92:
		return quote(false);
	case 0x93:
		return Joined(quote(true), quote(true), g(',').width * 0.45);
	case 0x94:
		return Joined(quote(false), quote(false), g(',').width * 0.45);
	case 0x95: // bullet: rings within each other
	{
		SHAPE o = g('o'), bullet;
		double size = Box_Of(o).top - Box_Of(o).bottom;
		bullet.width = 0.6 * cap;
		for (double across : {0.35 * xh, 0.23 * xh, 0.12 * xh})
			bullet = With(bullet, Centred(Scaled(o, across / size, across / size), bullet.width / 2.0, axis));
		return bullet;
	}
	case 0x96:
		return dash(1.15);
	case 0x97:
		return dash(1.8);
	case 0x98:
		return Spacing_Mark(face, TILDE, xh + 2.0 * u);
	case 0x99:
		return Raised_Small(face, Ligature(g('T'), g('M')), 0.45);
	case 0x9A:
		return accented('s', CARON);
	case 0x9B:
		return small_angle('>');
	case 0x9C:
		return Ligature(g('o'), g('e'));
	case 0x9E:
		return accented('z', CARON);
	case 0x9F:
		return accented('Y', DIAERESIS);

	// Latin-1 from 0xA0.
	case 0xA0:
		return g(' ');
	case 0xA1:
		return Turned(g('!'), xh / 2.0);
	case 0xA2:
	{
		SHAPE c = g('c');
		BOX box = Box_Of(c);
		return With(c, face.Line(box.Centre_X(), box.bottom - 2.5 * u, box.Centre_X(), box.top + 2.5 * u));
	}
	case 0xA3:
		return Own(face, 16,
			{{{12.5, 17.5}, {12, 19.5}, {10.5, 21}, {8, 21}, {6, 20}, {5, 17.5}, {5, 8}, {4, 3}, {2, 0}, {14, 0}},
				{{2, 11}, {10, 11}}});
	case 0xA4: // currency: a ring with four rays
	{
		SHAPE o = g('o');
		double size = Box_Of(o).top - Box_Of(o).bottom, across = 0.45 * cap;
		SHAPE sign = Centred(Scaled(o, across / size, across / size), 0.4 * cap, axis);
		sign.width = 0.8 * cap;
		double c = 0.4 * cap, near = 0.35 * across, far = 0.6 * across;
		for (int dx : {-1, 1})
			for (int dy : {-1, 1})
				sign = With(sign, face.Line(c + dx * near, axis + dy * near, c + dx * far, axis + dy * far));
		return sign;
	}
	case 0xA5:
	{
		SHAPE y = g('Y');
		BOX box = Box_Of(y);
		double inset = 0.15 * (box.right - box.left);
		return With(With(y, face.Line(box.left + inset, 0.2 * cap, box.right - inset, 0.2 * cap)),
			face.Line(box.left + inset, 0.38 * cap, box.right - inset, 0.38 * cap));
	}
	case 0xA6:
	{
		SHAPE bar = g('|');
		BOX box = Box_Of(bar);
		SHAPE broken = With(face.Line(box.left, box.bottom, box.left, axis - 1.5 * u),
			face.Line(box.left, axis + 1.5 * u, box.left, box.top));
		broken.width = bar.width;
		return broken;
	}
	case 0xA7: // section: two small S, one over the other
	{
		SHAPE s = Raised_Small(face, g('S'), 0.6);
		BOX box = Box_Of(s);
		double height = box.top - box.bottom;
		return With(s, Moved(s, 0.0, -0.75 * height));
	}
	case 0xA8:
		return Spacing_Mark(face, DIAERESIS, xh + 2.0 * u);
	case 0xA9:
		return circled('C');
	case 0xAA:
	case 0xBA:
	{
		SHAPE small = Raised_Small(face, g(code == 0xAA ? 'a' : 'o'), 0.6);
		BOX box = Box_Of(small);
		return With(small, face.Line(box.left, box.bottom - 2.0 * u, box.right, box.bottom - 2.0 * u));
	}
	case 0xAB:
		return Ligature(small_angle('<'), small_angle('<'));
	case 0xAC:
	{
		SHAPE minus = g('-');
		BOX box = Box_Of(minus);
		return With(minus, face.Line(box.right, axis, box.right, axis - 0.25 * cap));
	}
	case 0xAD:
		return g('-');
	case 0xAE:
		return circled('R');
	case 0xAF:
		return Spacing_Mark(face, MACRON, cap);
	case 0xB0:
	{
		SHAPE o = g('o');
		double s = 0.35 * cap / (Box_Of(o).top - Box_Of(o).bottom);
		return Raised_Small(face, Scaled(o, s / 0.6, s / 0.6), 0.6);
	}
	case 0xB1:
	{
		SHAPE plus = Moved(g('+'), 0.0, 0.15 * cap);
		BOX box = Box_Of(plus);
		return With(plus, face.Line(box.left, box.bottom - 2.0 * u, box.right, box.bottom - 2.0 * u));
	}
	case 0xB2:
		return Raised_Small(face, g('2'), 0.6);
	case 0xB3:
		return Raised_Small(face, g('3'), 0.6);
	case 0xB4:
		return Spacing_Mark(face, ACUTE, xh + 2.0 * u);
	case 0xB5:
	{
		SHAPE mu = g('u');
		BOX box = Box_Of(mu);
		return With(mu, face.Line(box.left, box.top, box.left, face.descent));
	}
	case 0xB6:
		return Own(face, 14,
			{{{8, 21}, {8, -4}}, {{11, 21}, {11, -4}}, {{8, 21}, {12, 21}},
				{{8, 21}, {5, 21}, {3, 20}, {2, 18}, {2, 15}, {3, 13}, {5, 12}, {8, 12}}});
	case 0xB7:
	{
		SHAPE dot = g('.');
		return Centred(dot, dot.width / 2.0, axis);
	}
	case 0xB8:
		return Spacing_Mark(face, CEDILLA, 0.0);
	case 0xB9:
		return Raised_Small(face, g('1'), 0.6);
	case 0xBB:
		return Ligature(small_angle('>'), small_angle('>'));
	case 0xBC:
		return fraction('1', '4');
	case 0xBD:
		return fraction('1', '2');
	case 0xBE:
		return fraction('3', '4');
	case 0xBF:
		return Turned(g('?'), xh / 2.0);
	case 0xC6:
		return Ligature(g('A'), g('E'));
	case 0xD0:
	{
		SHAPE d = g('D');
		BOX box = Box_Of(d);
		return With(d, face.Line(box.left - 2.0 * u, cap / 2.0, box.left + 0.35 * (box.right - box.left), cap / 2.0));
	}
	case 0xD7:
	{
		SHAPE plus = g('+'), times;
		BOX box = Box_Of(plus);
		double h = 0.35 * (box.right - box.left), x = box.Centre_X(), y = box.Centre_Y();
		times = With(face.Line(x - h, y - h, x + h, y + h), face.Line(x - h, y + h, x + h, y - h));
		times.width = plus.width;
		return times;
	}
	case 0xDE:
	{
		SHAPE thorn = Moved(Bowl_Of_P(face), 0.0, (cap - xh) / 2.0);
		double x = P_Stem_X(face);
		return With(thorn, face.Line(x, 0.0, x, cap));
	}
	case 0xDF:
		return Own(face, 18,
			{{{4, 0}, {4, 15}, {4.5, 18}, {6, 20}, {8, 21}, {10, 21}, {12, 20}, {13, 18.5}, {13, 17}, {12, 15}, {10, 14},
				{8.5, 13.5}, {11.5, 12.5}, {13.5, 11}, {14.5, 8.5}, {14.5, 5}, {13.5, 2.5}, {11.5, 0.5}, {9.5, 0},
				{7.5, 0}}});
	case 0xE6:
		return Ligature(g('a'), g('e'));
	case 0xF0:
	{
		SHAPE o = g('o');
		BOX box = Box_Of(o);
		double c = box.Centre_X();
		return With(With(o, face.Path({{0, 0}, {-0.5, 5}, {-3, 8}, {-6.5, 10}}, box.right, 0.5 * xh)),
			face.Line(c - 2.5 * u, 0.75 * cap, c + 3.5 * u, 0.9 * cap));
	}
	case 0xF7:
	{
		SHAPE minus = g('-'), dot = g('.');
		BOX box = Box_Of(minus);
		return With(With(minus, Centred(dot, box.Centre_X(), axis + 0.3 * cap)),
			Centred(dot, box.Centre_X(), axis - 0.3 * cap));
	}
	case 0xFE:
	{
		double x = P_Stem_X(face);
		return With(g('p'), face.Line(x, xh, x, cap));
	}
	default:
		break;
	}
	// The letters with accents.
	struct ACCENTED
	{
		int first, last; // codes
		int base;
		MARK marks[6];
	};
	const ACCENTED table[] = {
		{0xC0, 0xC5, 'A', {GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS, RING}},
		{0xC7, 0xC7, 'C', {CEDILLA}},
		{0xC8, 0xCB, 'E', {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS}},
		{0xCC, 0xCF, 'I', {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS}},
		{0xD1, 0xD1, 'N', {TILDE}},
		{0xD2, 0xD6, 'O', {GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS}},
		{0xD8, 0xD8, 'O', {SLASH}},
		{0xD9, 0xDC, 'U', {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS}},
		{0xDD, 0xDD, 'Y', {ACUTE}},
		{0xE0, 0xE5, 'a', {GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS, RING}},
		{0xE7, 0xE7, 'c', {CEDILLA}},
		{0xE8, 0xEB, 'e', {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS}},
		{0xEC, 0xEF, 'i', {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS}},
		{0xF1, 0xF1, 'n', {TILDE}},
		{0xF2, 0xF6, 'o', {GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS}},
		{0xF8, 0xF8, 'o', {SLASH}},
		{0xF9, 0xFC, 'u', {GRAVE, ACUTE, CIRCUMFLEX, DIAERESIS}},
		{0xFD, 0xFD, 'y', {ACUTE}},
		{0xFF, 0xFF, 'y', {DIAERESIS}},
	};
	for (const ACCENTED &row : table)
		if (code >= row.first && code <= row.last)
		{
			MARK mark = row.marks[code - row.first];
			return row.base == 'i' ? dotless_i(mark) : accented(row.base, mark);
		}
	// 0x81, 0x8D, 0x8F, 0x90 and 0x9D: Windows-1252 has no character there.
	SHAPE none;
	none.width = -1.0;
	return none;
}

// ---------------------------------------------------------------- the file

void Put_Word(std::vector<unsigned char> *out, int value)
{
	out->push_back(static_cast<unsigned char>(value & 0xFF));
	out->push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

bool Convert(const char *input, const char *output)
{
	std::vector<GLYPH> glyphs;
	if (!Read_Glyphs(input, &glyphs))
		return false;
	if (glyphs.size() < '~' - FIRST_CODE + 1 || glyphs.size() > 128 - FIRST_CODE)
		return Fail(std::string(input) + ": unexpected number of glyphs " + std::to_string(glyphs.size()));
	const GLYPH &h = glyphs['H' - FIRST_CODE];
	if (h.points.empty())
		return Fail(std::string(input) + ": the glyph H is empty");
	int top = h.points[0].y, baseline = h.points[0].y;
	for (const GLYPH::POINT &p : h.points)
	{
		if (p.y < top)
			top = p.y;
		if (p.y > baseline)
			baseline = p.y;
	}
	int height = baseline - top;
	if (height <= 0 || height > 255)
		return Fail(std::string(input) + ": cannot take the cell height from H");

	std::vector<SHAPE> shapes;
	for (const GLYPH &glyph : glyphs)
	{
		SHAPE shape;
		shape.width = glyph.right - glyph.left;
		for (const GLYPH::POINT &p : glyph.points)
			shape.points.push_back({static_cast<double>(p.x - glyph.left), static_cast<double>(baseline - p.y), p.pen_up});
		shapes.push_back(shape);
	}
	FACE face(shapes);
	// The code 127 of a face without it is a blank.
	while (shapes.size() < 128 - FIRST_CODE)
		shapes.push_back(SHAPE{face.Glyph(' ').width, {}});
	for (int code = 128; code <= LAST_CODE; ++code)
	{
		SHAPE shape = Compose(face, code);
		shapes.push_back(shape.width < 0.0 ? face.Glyph('?') : shape);
	}

	std::vector<unsigned char> out;
	Put_Word(&out, static_cast<int>(shapes.size()));
	out.push_back(FIRST_CODE);
	out.push_back(static_cast<unsigned char>(height));
	out.push_back(0);
	out.push_back(0);
	for (size_t g = 0; g < shapes.size(); ++g)
	{
		const SHAPE &shape = shapes[g];
		std::string which = std::string(input) + ": glyph " + std::to_string(g + FIRST_CODE);
		Put_Word(&out, static_cast<int>(std::lround(shape.width)));
		std::vector<int> words;
		for (const SHAPE::POINT &p : shape.points)
		{
			int x = static_cast<int>(std::lround(p.x));
			int y = static_cast<int>(std::lround(p.y));
			if (x < -64 || x > 63 || y < -64 || y > 63)
				return Fail(which + " exceeds the stroke range");
			// A draw to (-1, -1) would read as the end mark: move it by one unit.
			if (!p.pen_up && x == -1 && y == -1)
				x = 0;
			int word = (x & 0x7F) | ((y & 0x7F) << 8) | 0x80;
			if (!p.pen_up)
				word |= 0x8000;
			// A draw that rounding left where the pen stands adds nothing.
			if (!p.pen_up && !words.empty() && words.back() == word)
				continue;
			words.push_back(word);
		}
		if (words.size() > static_cast<size_t>(MAX_WORDS))
			return Fail(which + " has too many strokes");
		for (int word : words)
			Put_Word(&out, word);
		Put_Word(&out, 0xFFFF);
	}
	FILE *file = std::fopen(output, "wb");
	if (!file)
		return Fail(std::string("cannot write ") + output);
	bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
	ok = (std::fclose(file) == 0) && ok;
	if (!ok)
	{
		std::remove(output);
		return Fail(std::string("cannot write ") + output);
	}
	return true;
}
}

int main(int argc, char **argv)
{
	if (argc != 3)
	{
		std::cerr << "Usage: fontconv <font.jhf> <output.bin>\n";
		return 2;
	}
	return Convert(argv[1], argv[2]) ? 0 : 1;
}
