// Bitmap files made by the tests: any size, bit depth, header version, colour table and row
// order, with the offsets and sizes a well-formed file has; tests then spoil single fields.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct BMP_LAYOUT
{
	int width = 2;
	int height = 2;         // rows; the file's height field is negative when top_down
	int bits = 24;          // 1, 4, 8, 24 or 32
	bool top_down = false;
	uint32_t header_size = 40;
	uint32_t colours_used = 0;      // the header's count of colours used
	std::vector<uint32_t> palette;  // 0xRRGGBB, written as the colour table
	std::vector<uint32_t> pixels;   // rows from the top: 0xRRGGBB above 8 bits, else indices
	int gap = 0;                    // bytes between the colour table and the pixel data
};

inline void Bmp_Put16(std::string &s, size_t at, uint32_t v)
{
	if (at + 2 > s.size())
		return;
	s[at] = (char)(v & 0xFF);
	s[at + 1] = (char)((v >> 8) & 0xFF);
}

inline void Bmp_Put32(std::string &s, size_t at, uint32_t v)
{
	if (at + 4 > s.size())
		return;
	for (int i = 0; i < 4; ++i)
		s[at + i] = (char)((v >> (8 * i)) & 0xFF);
}

// Offsets of the fields tests spoil.
enum
{
	BMP_AT_SIZE = 2,
	BMP_AT_OFFSET = 10,
	BMP_AT_HEADER_SIZE = 14,
	BMP_AT_WIDTH = 18,
	BMP_AT_HEIGHT = 22,
	BMP_AT_PLANES = 26,
	BMP_AT_BITS = 28,
	BMP_AT_COMPRESSION = 30,
	BMP_AT_COLOURS_USED = 46
};

inline size_t Bmp_Stride(int width, int bits)
{
	return ((size_t)width * bits + 31) / 32 * 4;
}

inline std::string Bmp_Bytes(const BMP_LAYOUT &layout)
{
	size_t table = layout.palette.size() * 4;
	size_t stride = Bmp_Stride(layout.width, layout.bits);
	size_t offset = 14 + layout.header_size + table + layout.gap;
	std::string s(offset + stride * layout.height, '\0');
	s[0] = 'B';
	s[1] = 'M';
	Bmp_Put32(s, BMP_AT_SIZE, (uint32_t)s.size());
	Bmp_Put32(s, BMP_AT_OFFSET, (uint32_t)offset);
	Bmp_Put32(s, BMP_AT_HEADER_SIZE, layout.header_size);
	Bmp_Put32(s, BMP_AT_WIDTH, (uint32_t)layout.width);
	Bmp_Put32(s, BMP_AT_HEIGHT, (uint32_t)(layout.top_down ? -layout.height : layout.height));
	Bmp_Put16(s, BMP_AT_PLANES, 1);
	Bmp_Put16(s, BMP_AT_BITS, (uint32_t)layout.bits);
	Bmp_Put32(s, BMP_AT_COLOURS_USED, layout.colours_used);
	for (size_t i = 0; i < layout.palette.size(); ++i)
		Bmp_Put32(s, 14 + layout.header_size + 4 * i, layout.palette[i]);
	for (int row = 0; row < layout.height; ++row)
	{
		size_t line = offset + stride * (size_t)(layout.top_down ? row : layout.height - 1 - row);
		for (int x = 0; x < layout.width; ++x)
		{
			size_t i = (size_t)row * layout.width + x;
			uint32_t v = i < layout.pixels.size() ? layout.pixels[i] : 0;
			if (layout.bits == 24 || layout.bits == 32)
			{
				size_t at = line + (size_t)x * (layout.bits / 8);
				s[at] = (char)(v & 0xFF);
				s[at + 1] = (char)((v >> 8) & 0xFF);
				s[at + 2] = (char)((v >> 16) & 0xFF);
			}
			else
			{
				size_t bit = (size_t)x * layout.bits;
				int shift = 8 - layout.bits - (int)(bit % 8);
				s[line + bit / 8] = (char)(s[line + bit / 8] | (v << shift));
			}
		}
	}
	return s;
}

// A true-colour picture whose pixel (x, y), counted from the top, has the colour given.
inline BMP_LAYOUT Bmp_Picture(int width, int height, uint32_t (*colour)(int x, int y), bool top_down = false)
{
	BMP_LAYOUT layout;
	layout.width = width;
	layout.height = height;
	layout.top_down = top_down;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			layout.pixels.push_back(colour(x, y));
	return layout;
}

inline void Bmp_Write(const std::string &path, const std::string &bytes)
{
	std::ofstream(path, std::ios::binary) << bytes;
}
