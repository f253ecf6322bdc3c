/*
 * Reads a whole store file into memory when the object is built and answers lookups from that
 * copy; the file is closed again before the constructor returns. Read appends entries as it goes
 * and the constructor drops them all if it fails, so a lookup sees the full file or nothing. The
 * store owns the bitmaps it made. Write goes the other way from the caller's bitmaps, and since
 * the file holds plain colours while bitmaps in memory are premultiplied, each side converts.
 */
#include "kit/ui_res.h"

#include "platform/files.h"
#include "platform/gdi.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

// The store file, all integers little-endian:
//
//   magic      8 bytes  "GVRES\r\n\x1a"
//   version    uint16   1
//   count      uint16   number of entries (at most 1024)
//   entries, each:
//     name     32 bytes, NUL-padded (at least one NUL)
//     kind     uint16   1 image, 2 icon
//     width    uint16   1..1024
//     height   uint16   1..1024
//     pictures uint16   1..16
//     pixels   width * height * 4 bytes per picture: rows top to bottom, each pixel
//              blue, green, red, alpha (alpha 0 transparent, 255 opaque; not premultiplied)
//
// Every count and size is checked against the bytes left in the file before anything is
// allocated, so a damaged file is refused as a whole.

static const char MAGIC[8] = {'G', 'V', 'R', 'E', 'S', '\r', '\n', 0x1a};
static const int MAX_ENTRIES = 1024;
static const int MAX_SIDE = 1024;
static const int MAX_PICTURES = 16;

// Builds the number from single bytes, so the host's byte order does not matter: 0x34 0x12 gives
// 0x1234. On a short read value is left as it was.
static int Read_U16(FILE *file, unsigned &value)
{
	unsigned char bytes[2];
	if (std::fread(bytes, 1, 2, file) != 2)
		return 0;
	value = bytes[0] | (bytes[1] << 8);
	return 1;
}

// Keeps the low 16 bits. A failed write is not reported here: it stays in the stream's error flag,
// which Write asks for at the end.
static void Write_U16(FILE *file, unsigned value)
{
	unsigned char bytes[2] = {(unsigned char)(value & 0xFF), (unsigned char)((value >> 8) & 0xFF)};
	std::fwrite(bytes, 1, 2, file);
}

UI_RESOURCE_STORE::UI_RESOURCE_STORE(const char *fileName_, int)
{
	std::string found = Gv_Find_File(fileName_ ? fileName_ : "");
	// When nothing was found the name asked for is kept, so that the error text can show it.
	fileName = found.empty() ? (fileName_ ? fileName_ : "") : found;
	FILE *file = found.empty() ? nullptr : std::fopen(found.c_str(), "rb");
	if (!file)
	{
		error = 1;
		errorText = "cannot open " + fileName;
		return;
	}
	std::fseek(file, 0, SEEK_END);
	long size = std::ftell(file);
	std::fseek(file, 0, SEEK_SET);
	if (!Read(file, size))
	{
		// Clearing the list frees the vectors but not the bitmaps they point to, so those are
		// deleted first.
		error = 2;
		for (ENTRY &entry : entries)
			for (GDI_BITMAP *picture : entry.pictures)
				delete picture;
		entries.clear();
	}
	std::fclose(file);
}

UI_RESOURCE_STORE::~UI_RESOURCE_STORE()
{
	for (ENTRY &entry : entries)
		for (GDI_BITMAP *picture : entry.pictures)
			delete picture;
}

// Walks the file once, with left counting the bytes not yet accounted for. At the first thing that
// does not fit it sets errorText and returns 0; closing the file and freeing the entries is up to
// the constructor.
int UI_RESOURCE_STORE::Read(FILE *file, long size)
{
	char magic[8];
	unsigned version, count;
	// 12 is the magic (8) plus version and count (2 each). A size of -1 from a failed ftell is
	// refused here too.
	if (size < 12 || std::fread(magic, 1, 8, file) != 8 || std::memcmp(magic, MAGIC, 8) != 0)
	{
		errorText = fileName + " is not a resource store";
		return 0;
	}
	if (!Read_U16(file, version) || version != 1 || !Read_U16(file, count) || count > (unsigned)MAX_ENTRIES)
	{
		errorText = fileName + ": unknown version or bad entry count";
		return 0;
	}
	long left = size - 12;
	for (unsigned i = 0; i < count; ++i)
	{
		// One byte longer than the field, so the name ends in a NUL whatever the file holds.
		char name[33] = {0};
		unsigned kind, width, height, pictures;
		if (left < 40 || std::fread(name, 1, 32, file) != 32 || !Read_U16(file, kind) || !Read_U16(file, width) ||
			!Read_U16(file, height) || !Read_U16(file, pictures))
		{
			errorText = fileName + ": entry header cut short";
			return 0;
		}
		// 32 bytes of name and four 2-byte numbers.
		left -= 40;
		if (std::memchr(name, 0, 32) == nullptr || !name[0] || (kind != IMAGE && kind != ICON) || width < 1 ||
			width > (unsigned)MAX_SIDE || height < 1 || height > (unsigned)MAX_SIDE || pictures < 1 ||
			pictures > (unsigned)MAX_PICTURES)
		{
			errorText = fileName + ": bad entry header";
			return 0;
		}
		// The limits checked above keep this in range: 1024 * 1024 * 4 * 16 is 67108864, which
		// fits even a 32-bit long.
		long bytes = (long)width * height * 4;
		if (bytes * (long)pictures > left)
		{
			errorText = fileName + ": pictures cut short";
			return 0;
		}
		left -= bytes * pictures;
		ENTRY entry;
		entry.name = name;
		entry.kind = kind;
		std::vector<unsigned char> row(width * 4);
		for (unsigned p = 0; p < pictures; ++p)
		{
			GDI_BITMAP *picture = new GDI_BITMAP(width, height, 1);
			entry.pictures.push_back(picture);
			uint8_t *bits = picture->Bits();
			for (unsigned y = 0; y < height; ++y)
			{
				if (std::fread(row.data(), 1, row.size(), file) != row.size())
				{
					// The entry joins the list with the pictures made so far, so that the
					// constructor's cleanup finds and deletes them.
					entries.push_back(entry);
					errorText = fileName + ": pictures cut short";
					return 0;
				}
				uint32_t *out = (uint32_t *)(bits + (size_t)y * picture->Stride());
				for (unsigned x = 0; x < width; ++x)
				{
					// Adding 127 rounds to the nearest value: red 200 at alpha 128 gives (25600 +
					// 127) / 255 = 100.
					unsigned b = row[4 * x], g = row[4 * x + 1], r = row[4 * x + 2], a = row[4 * x + 3];
					// Premultiplied, as the drawing layer blends.
					r = (r * a + 127) / 255;
					g = (g * a + 127) / 255;
					b = (b * a + 127) / 255;
					out[x] = (a << 24) | (r << 16) | (g << 8) | b;
				}
			}
			picture->Changed();
		}
		entries.push_back(entry);
	}
	return 1;
}

// Goes through the entries in file order, so of two names that differ only in case the first one
// wins.
const UI_RESOURCE_STORE::ENTRY *UI_RESOURCE_STORE::Find(const char *name) const
{
	if (!name)
		return nullptr;
	for (const ENTRY &entry : entries)
		if (strcasecmp(entry.name.c_str(), name) == 0)
			return &entry;
	return nullptr;
}

const char *UI_RESOURCE_STORE::Name(int index) const
{
	return index >= 0 && index < Count() ? entries[index].name.c_str() : nullptr;
}

int UI_RESOURCE_STORE::Kind(const char *name) const
{
	const ENTRY *entry = Find(name);
	return entry ? entry->kind : 0;
}

int UI_RESOURCE_STORE::Pictures(const char *name) const
{
	const ENTRY *entry = Find(name);
	return entry ? (int)entry->pictures.size() : 0;
}

const GDI_BITMAP *UI_RESOURCE_STORE::Picture(const char *name, int picture) const
{
	const ENTRY *entry = Find(name);
	if (!entry || picture < 0 || picture >= (int)entry->pictures.size())
		return nullptr;
	return entry->pictures[picture];
}

// Checks every source before the file is opened, because opening with "wb" empties a file that is
// already there.
int UI_RESOURCE_STORE::Write(const char *fileName, const std::vector<ENTRY_SOURCE> &sources)
{
	if (sources.size() > (size_t)MAX_ENTRIES)
		return 0;
	for (const ENTRY_SOURCE &source : sources)
	{
		// 31 characters leave room for the NUL that Read insists on. The first picture is checked
		// for null here because the loop below measures the others against it.
		if (source.name.empty() || source.name.size() > 31 || source.pictures.empty() ||
			source.pictures.size() > (size_t)MAX_PICTURES || !source.pictures[0])
			return 0;
		for (const GDI_BITMAP *picture : source.pictures)
			if (!picture || picture->Width() != source.pictures[0]->Width() ||
				picture->Height() != source.pictures[0]->Height() || picture->Width() > MAX_SIDE ||
				picture->Height() > MAX_SIDE)
				return 0;
	}
	FILE *file = std::fopen(fileName, "wb");
	if (!file)
		return 0;
	std::fwrite(MAGIC, 1, 8, file);
	Write_U16(file, 1);
	Write_U16(file, (unsigned)sources.size());
	for (const ENTRY_SOURCE &source : sources)
	{
		char name[32] = {0};
		std::memcpy(name, source.name.data(), source.name.size());
		std::fwrite(name, 1, 32, file);
		const GDI_BITMAP *first = source.pictures[0];
		Write_U16(file, source.kind);
		Write_U16(file, first->Width());
		Write_U16(file, first->Height());
		Write_U16(file, (unsigned)source.pictures.size());
		for (const GDI_BITMAP *picture : source.pictures)
			for (int y = 0; y < picture->Height(); ++y)
				for (int x = 0; x < picture->Width(); ++x)
				{
					uint32_t raw = picture->Raw_Pixel(x, y);
					// Without alpha the top byte is ignored and the pixel is written as opaque.
					unsigned a = picture->Has_Alpha() ? raw >> 24 : 255;
					unsigned r = (raw >> 16) & 0xFF, g = (raw >> 8) & 0xFF, b = raw & 0xFF;
					if (picture->Has_Alpha() && a > 0 && a < 255)
					{
						// Undoes the premultiplying, with a / 2 for rounding: 100 at alpha 128
						// gives 25564 / 128 = 199. A colour larger than its alpha would pass 255,
						// hence the cap.
						r = std::min(255u, (r * 255 + a / 2) / a);
						g = std::min(255u, (g * 255 + a / 2) / a);
						b = std::min(255u, (b * 255 + a / 2) / a);
					}
					else if (a == 0)
						r = g = b = 0;
					unsigned char pixel[4] = {(unsigned char)b, (unsigned char)g, (unsigned char)r, (unsigned char)a};
					std::fwrite(pixel, 1, 4, file);
				}
	}
	int ok = std::ferror(file) == 0;
	// fclose stands first so that it runs even after an error; it also flushes buffered bytes,
	// which can itself fail.
	ok = std::fclose(file) == 0 && ok;
	return ok;
}
