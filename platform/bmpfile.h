// Windows bitmap files (".bmp") as site maps and images come in: the file header, the
// information header, the colour table and the pixel rows. Every header field and size is
// checked against the file before anything is allocated, and a file that cannot be used
// is refused with the reason in plain words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

// The two bytes every bitmap file starts with, "BM" read as a little-endian 16-bit value.
const uint16_t BMP_SIGNATURE = 19778;

const int BMP_FILE_HEADER_SIZE = 14;
const int BMP_INFO_HEADER_SIZE = 40;

// The largest picture read: its 32-bit copy stays under a gigabyte.
const int BMP_MAX_SIDE = 32767;
const long long BMP_MAX_PIXELS = 1LL << 28;

struct BMP_IMAGE
{
	int32_t width = 0;
	int32_t height = 0; // as stored: positive for rows stored bottom-up, negative for top-down
	uint16_t bit_count = 0;
	// 4 bytes per entry: blue, green, red, unused; empty above 8 bits per pixel.
	std::vector<uint8_t> colour_table;
	// The pixel rows in the file's order, each padded to 4 bytes.
	std::vector<uint8_t> bits;

	int Colours() const { return (int)(colour_table.size() / 4); }
	int Rows() const { return height < 0 ? -height : height; }
	int Bottom_Up() const { return height > 0; }
	// The picture as device-independent drawing takes it (points into this image).
	GDI_DIB_INFO Info() const;
};

// Reads the file. 1 when the picture was read; otherwise 0 with the reason in `error`
// and the image left as it was.
int Bmp_Read_File(const char *path, BMP_IMAGE *image, std::string *error = nullptr);

// The picture as a 32-bit bitmap, rows from the top; null when it cannot be made.
GDI_BITMAP *Bmp_Create_Bitmap(const BMP_IMAGE &image);

// The path a bitmap is looked for under: a file name whose extension is not ".bmp" (in any
// letter case) gets ".bmp" appended; a file name without a '.' is used unchanged.
std::string Bmp_File_Path(const std::string &path);
