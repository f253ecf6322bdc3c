// Bitmap files made by the tests: any size, bit depth, header version, colour table and row
// order, with the offsets and sizes a well-formed file has; tests then spoil single fields.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct BMP_SPEC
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

inline std::string Bmp_Bytes(const BMP_SPEC &spec)
{
	size_t table = spec.palette.size() * 4;
	size_t stride = Bmp_Stride(spec.width, spec.bits);
	size_t offset = 14 + spec.header_size + table + spec.gap;
	std::string s(offset + stride * spec.height, '\0');
	s[0] = 'B';
	s[1] = 'M';
	Bmp_Put32(s, BMP_AT_SIZE, (uint32_t)s.size());
	Bmp_Put32(s, BMP_AT_OFFSET, (uint32_t)offset);
	Bmp_Put32(s, BMP_AT_HEADER_SIZE, spec.header_size);
	Bmp_Put32(s, BMP_AT_WIDTH, (uint32_t)spec.width);
	Bmp_Put32(s, BMP_AT_HEIGHT, (uint32_t)(spec.top_down ? -spec.height : spec.height));
	Bmp_Put16(s, BMP_AT_PLANES, 1);
	Bmp_Put16(s, BMP_AT_BITS, (uint32_t)spec.bits);
	Bmp_Put32(s, BMP_AT_COLOURS_USED, spec.colours_used);
	for (size_t i = 0; i < spec.palette.size(); ++i)
		Bmp_Put32(s, 14 + spec.header_size + 4 * i, spec.palette[i]);
	for (int row = 0; row < spec.height; ++row)
	{
		size_t line = offset + stride * (size_t)(spec.top_down ? row : spec.height - 1 - row);
		for (int x = 0; x < spec.width; ++x)
		{
			size_t i = (size_t)row * spec.width + x;
			uint32_t v = i < spec.pixels.size() ? spec.pixels[i] : 0;
			if (spec.bits == 24 || spec.bits == 32)
			{
				size_t at = line + (size_t)x * (spec.bits / 8);
				s[at] = (char)(v & 0xFF);
				s[at + 1] = (char)((v >> 8) & 0xFF);
				s[at + 2] = (char)((v >> 16) & 0xFF);
			}
			else
			{
				size_t bit = (size_t)x * spec.bits;
				int shift = 8 - spec.bits - (int)(bit % 8);
				s[line + bit / 8] = (char)(s[line + bit / 8] | (v << shift));
			}
		}
	}
	return s;
}

// A true-colour picture whose pixel (x, y), counted from the top, has the colour given.
inline BMP_SPEC Bmp_Picture(int width, int height, uint32_t (*colour)(int x, int y), bool top_down = false)
{
	BMP_SPEC spec;
	spec.width = width;
	spec.height = height;
	spec.top_down = top_down;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			spec.pixels.push_back(colour(x, y));
	return spec;
}

inline void Bmp_Write(const std::string &path, const std::string &bytes)
{
	std::ofstream(path, std::ios::binary) << bytes;
}
