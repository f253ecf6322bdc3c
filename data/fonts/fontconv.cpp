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
// Usage: fontconv <font.jhf> <output.bin>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
const int FIRST_CODE = 32;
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
	if (glyphs.size() < 'H' - FIRST_CODE + 1 || glyphs.size() > 255 - FIRST_CODE + 1)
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

	std::vector<unsigned char> out;
	Put_Word(&out, static_cast<int>(glyphs.size()));
	out.push_back(FIRST_CODE);
	out.push_back(static_cast<unsigned char>(height));
	out.push_back(0);
	out.push_back(0);
	for (size_t g = 0; g < glyphs.size(); ++g)
	{
		const GLYPH &glyph = glyphs[g];
		Put_Word(&out, glyph.right - glyph.left);
		if (glyph.points.size() > static_cast<size_t>(MAX_WORDS))
			return Fail(std::string(input) + ": glyph " + std::to_string(g + FIRST_CODE) + " has too many strokes");
		for (const GLYPH::POINT &p : glyph.points)
		{
			int x = p.x - glyph.left;
			int y = baseline - p.y;
			if (x < -64 || x > 63 || y < -64 || y > 63)
				return Fail(std::string(input) + ": glyph " + std::to_string(g + FIRST_CODE) + " exceeds the stroke range");
			// A draw to (-1, -1) would read as the end mark: move it by one unit.
			if (!p.pen_up && x == -1 && y == -1)
				x = 0;
			int word = (x & 0x7F) | ((y & 0x7F) << 8) | 0x80;
			if (!p.pen_up)
				word |= 0x8000;
			Put_Word(&out, word);
		}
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
