/*
 * Reads an uncompressed Windows bitmap into a BMP_IMAGE and turns such an image into a bitmap that
 * can be drawn. Bmp_Read_File works through the file header, the information header, the colour
 * masks if there are some, the colour table and the pixel rows, and its later steps rely on the
 * limits the earlier ones have set. The first failed check ends the read through Fail.
 * Bmp_Create_Bitmap then hands the description from Info and the stored rows to the GDI layer.
 */
#include "platform/bmpfile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>
#include <sys/stat.h>

namespace {

const uint32_t BI_RGB = 0;
const uint32_t BI_BITFIELDS = 3;

// Put together from single bytes, so neither the machine's byte order nor the alignment of p
// matters: 0x42, 0x4D gives 0x4D42, which is 19778.
uint16_t U16(const uint8_t *p)
{
	return (uint16_t)(p[0] | p[1] << 8);
}

uint32_t U32(const uint8_t *p)
{
	// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would not
	// fit after the shift by 24.
	return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

struct FILE_CLOSER
{
	void operator()(FILE *file) const { std::fclose(file); }
};

// Returns 0 in every case, so a check can store its reason and refuse the file in a single return.
int Fail(std::string *error, const std::string &reason)
{
	if (error)
		*error = reason;
	return 0;
}

// Both numbers travel as long long, so every format must use %lld; a format with one number leaves
// b unused.
std::string Text(const char *format, long long a, long long b = 0)
{
	char text[160];
	std::snprintf(text, sizeof text, format, a, b);
	return text;
}

int Read_At(FILE *file, long long offset, void *buffer, size_t size)
{
	// A 24-bit picture has an empty colour table, and reading it has to count as a success.
	if (size == 0)
		return 1;
	if (fseeko(file, (off_t)offset, SEEK_SET) != 0)
		return 0;
	return std::fread(buffer, 1, size, file) == size;
}

// Header sizes of the information header versions that share the first 40 bytes.
int Known_Header_Size(uint32_t size)
{
	return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

} // namespace

GDI_DIB_INFO BMP_IMAGE::Info() const
{
	GDI_DIB_INFO info;
	info.width = width;
	info.height = height;
	info.bitCount = bit_count;
	info.colorsUsed = (uint32_t)Colours();
	info.colorTable = colour_table.empty() ? nullptr : colour_table.data();
	info.colorTableSize = colour_table.size();
	return info;
}

int Bmp_Read_File(const char *path, BMP_IMAGE *image, std::string *error)
{
	if (!path || !image)
		return Fail(error, "no file was named");
	std::unique_ptr<FILE, FILE_CLOSER> owned(std::fopen(path, "rb"));
	FILE *file = owned.get();
	struct stat status;
	if (!file || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
		return Fail(error, "the file cannot be opened");
	// Sizes come from the file itself: the size field of the header is not trusted.
	long long file_size = status.st_size;

	uint8_t file_header[BMP_FILE_HEADER_SIZE];
	if (!Read_At(file, 0, file_header, sizeof file_header))
		return Fail(error, "the file is too short to be a bitmap");
	if (U16(file_header) != BMP_SIGNATURE)
		return Fail(error, "the file is not a Windows bitmap (it does not start with \"BM\")");
	uint32_t pixel_offset = U32(file_header + 10);

	uint8_t header[124] = {0};
	if (!Read_At(file, BMP_FILE_HEADER_SIZE, header, 4))
		return Fail(error, "the information header is missing");
	uint32_t header_size = U32(header);
	// The longest accepted header is 124 bytes, exactly the size of the buffer, so this test must
	// come before the full read below.
	if (!Known_Header_Size(header_size))
		return Fail(error, Text("an information header of %lld bytes is not read", header_size));
	if (!Read_At(file, BMP_FILE_HEADER_SIZE, header, header_size))
		return Fail(error, "the information header is cut short");

	int32_t width = (int32_t)U32(header + 4);
	int32_t height = (int32_t)U32(header + 8);
	uint16_t planes = U16(header + 12);
	uint16_t bit_count = U16(header + 14);
	uint32_t compression = U32(header + 16);
	uint32_t colours_used = U32(header + 32);

	if (planes != 1)
		return Fail(error, Text("%lld colour planes are given (a bitmap has 1)", planes));
	if (width < 1 || width > BMP_MAX_SIDE)
		return Fail(error, Text("the width %lld is not within 1 to %lld", width, BMP_MAX_SIDE));
	if (height == 0 || height < -BMP_MAX_SIDE || height > BMP_MAX_SIDE)
		return Fail(error, Text("the height %lld is 0 or larger than %lld", height, BMP_MAX_SIDE));
	long long rows = height < 0 ? -(long long)height : height;
	// Two sides within the limit can still multiply to over a thousand million pixels, so the
	// product has its own limit, worked out in 64 bits.
	if ((long long)width * rows > BMP_MAX_PIXELS)
		return Fail(error, Text("the picture of %lld by %lld pixels is too large", width, rows));
	// The stride is the padded row: 3 pixels of 24 bits take 9 bytes and are stored in 12.
	size_t stride = Gdi_DIB_Stride(width, bit_count);
	if (!stride)
		return Fail(error, Text("%lld bits per pixel are not read (1, 4, 8, 24 and 32 are)", bit_count));

	long long table_offset = BMP_FILE_HEADER_SIZE + (long long)header_size;
	if (compression == BI_BITFIELDS && bit_count == 32)
	{
		// Colour masks: inside the longer headers, after the 40-byte one. Only the masks of
		// the plain blue, green, red byte order can be drawn.
		uint8_t masks[12];
		if (header_size >= 52)
			std::memcpy(masks, header + 40, sizeof masks);
		else
		{
			if (!Read_At(file, table_offset, masks, sizeof masks))
				return Fail(error, "the colour masks are cut short");
			// After a 40-byte header the masks stand before the colour table, which therefore
			// starts at byte 66 instead of 54.
			table_offset += sizeof masks;
		}
		if (U32(masks) != 0x00FF0000u || U32(masks + 4) != 0x0000FF00u || U32(masks + 8) != 0x000000FFu)
			return Fail(error, "colour masks other than 8 bits of red, green and blue are not read");
	}
	else if (compression != BI_RGB)
		return Fail(error, Text("compressed bitmaps (compression %lld) are not read", compression));

	// The colour table holds the count of colours used, or all that the bits can index.
	long long colours = 0;
	if (bit_count <= 8)
	{
		long long most = 1LL << bit_count;
		// A stored count of 0 means the full table. With 8 bits and a 40-byte header that is 256
		// entries, so the pixels may begin at 54 + 1024 = 1078 at the earliest.
		colours = colours_used ? colours_used : most;
		if (colours > most)
			return Fail(error, Text("a colour table of %lld entries is too long for %lld bits per pixel", colours,
									   bit_count));
	}
	long long table_end = table_offset + 4 * colours;
	if (pixel_offset < table_end)
		return Fail(error, "the pixel data would begin inside the headers or the colour table");
	long long pixel_size = (long long)stride * rows;
	// Tested before the vectors below are made, so a damaged header cannot ask for more memory
	// than the file has bytes to fill.
	if ((long long)pixel_offset + pixel_size > file_size)
		return Fail(error, Text("the file ends before its pixel data: %lld bytes are missing",
								   (long long)pixel_offset + pixel_size - file_size));

	std::vector<uint8_t> table((size_t)(4 * colours));
	if (!Read_At(file, table_offset, table.data(), table.size()))
		return Fail(error, "the colour table cannot be read");
	std::vector<uint8_t> bits((size_t)pixel_size);
	if (!Read_At(file, pixel_offset, bits.data(), bits.size()))
		return Fail(error, "the pixel data cannot be read");

	image->width = width;
	image->height = height;
	image->bit_count = bit_count;
	// The image is first touched here, after the last read that can fail.
	image->colour_table.swap(table);
	image->bits.swap(bits);
	return 1;
}

GDI_BITMAP *Bmp_Create_Bitmap(const BMP_IMAGE &image)
{
	// An image that was never filled has no rows to draw.
	if (image.bits.empty())
		return nullptr;
	return Gdi_Create_DIB_Section(image.Info(), image.bits.data(), image.bits.size());
}

std::string Bmp_File_Path(const std::string &path)
{
	size_t slash = path.find_last_of('/');
	size_t dot = path.find_last_of('.');
	// A dot before the last slash belongs to a folder: "maps.v2/site" stays as it is, while
	// "site.map" becomes "site.map.bmp".
	if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
		return path;
	if (strcasecmp(path.c_str() + dot, ".bmp") == 0)
		return path;
	return path + ".bmp";
}
