// The bitmap file reader: every depth and row order, the header versions and colour-table
// lengths real files carry, and a clear refusal of every malformed file.
#include "platform/bmpfile.h"

#include "bmpfix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own process, so that test programs running side by side do not
// overwrite each other's bitmaps. TearDown removes it with whatever the test wrote.
class BmpFile : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("gv_bmp_test_" + std::to_string(getpid()));
		fs::create_directories(folder);
	}
	void TearDown() override { fs::remove_all(folder); }
	// Returns the path for the reader. Without a name each call replaces the same map.bmp, so a
	// test must read one picture before it writes the next.
	std::string Write(const std::string &bytes, const char *name = "map.bmp")
	{
		std::string path = (folder / name).string();
		Bmp_Write(path, bytes);
		return path;
	}
	// The pixels of the picture read back, rows from the top.
	std::vector<uint32_t> Pixels(const BMP_IMAGE &image)
	{
		// Bmp_Create_Bitmap hands over ownership and may give null; the empty list returned then
		// fails the comparison with the expected pixels.
		std::unique_ptr<GDI_BITMAP> bitmap(Bmp_Create_Bitmap(image));
		std::vector<uint32_t> pixels;
		if (!bitmap)
			return pixels;
		for (int y = 0; y < bitmap->Height(); ++y)
			for (int x = 0; x < bitmap->Width(); ++x)
				pixels.push_back(bitmap->Pixel(x, y));
		return pixels;
	}
	fs::path folder;
};

const uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000, Y = 0xFFFF00;

} // namespace

// The layouts give width, height, bits, top-down flag, header size, colours used, colour table and
// pixels. Up to 8 bits the pixels are indices into the table. The widths are chosen to leave rows
// that do not fill whole bytes or whole 4-byte units: 3 pixels of 24 bits take 9 bytes, padded to
// 12, and 10 pixels of 1 bit end 2 bits into their second byte.
TEST_F(BmpFile, EveryDepthAndRowOrderGivesThePictureItHolds)
{
	struct Case
	{
		const char *what;
		BMP_LAYOUT layout;
		int colours;
		std::vector<uint32_t> expected;
	} cases[] = {
		{"24 bits bottom-up", {3, 2, 24, false, 40, 0, {}, {R, G, B, W, K, Y}}, 0, {R, G, B, W, K, Y}},
		{"24 bits top-down", {3, 2, 24, true, 40, 0, {}, {R, G, B, W, K, Y}}, 0, {R, G, B, W, K, Y}},
		{"32 bits", {2, 2, 32, false, 40, 0, {}, {R, G, B, Y}}, 0, {R, G, B, Y}},
		{"8 bits", {3, 1, 8, false, 40, 0, std::vector<uint32_t>(256, K), {0, 0, 0}}, 256, {K, K, K}},
		{"4 bits, sixteen colours", {5, 1, 4, false, 40, 0, {K, R, G, B, W, Y, K, K, K, K, K, K, K, K, K, Y},
			{1, 2, 3, 4, 15}}, 16, {R, G, B, W, Y}},
		{"1 bit", {10, 2, 1, false, 40, 0, {K, W}, {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, 2,
			{W, K, W, K, W, K, W, K, W, W, K, K, K, K, K, K, K, K, K, W}},
	};
	for (const Case &c : cases)
	{
		BMP_IMAGE image;
		std::string error;
		ASSERT_EQ(Bmp_Read_File(Write(Bmp_Bytes(c.layout)).c_str(), &image, &error), 1) << c.what << ": " << error;
		// With colours used left at 0, the count follows from the depth: 2, 16 or 256 entries for
		// 1, 4 or 8 bits, and no table for 24 and 32.
		EXPECT_EQ(image.Colours(), c.colours) << c.what;
		EXPECT_EQ(image.Bottom_Up(), !c.layout.top_down) << c.what;
		EXPECT_EQ(Pixels(image), c.expected) << c.what;
	}
}

TEST_F(BmpFile, TheColourCountAndPixelOffsetOfTheFileAreHonoured)
{
	// An 8-bit picture with a table of three colours, a longer header and room before the
	// pixels: taking 256 colours or pixels right after the table would read the wrong bytes.
	for (uint32_t header : {40u, 108u, 124u})
	{
		// The table starts right after the header, so its place moves with the header size; the
		// last value puts 6 bytes between table and pixels. The indices 0 1 2 1 on the top row
		// must come back as R G B G.
		BMP_LAYOUT layout{4, 2, 8, false, header, 3, {R, G, B}, {0, 1, 2, 1, 2, 2, 0, 0}, 6};
		BMP_IMAGE image;
		std::string error;
		ASSERT_EQ(Bmp_Read_File(Write(Bmp_Bytes(layout)).c_str(), &image, &error), 1) << header << ": " << error;
		EXPECT_EQ(image.Colours(), 3);
		EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{R, G, B, G, B, B, R, R})) << header;
	}
}

TEST_F(BmpFile, ThirtyTwoBitsWithPlainColourMasksAreRead)
{
	BMP_LAYOUT layout{2, 1, 32, false, 40, 0, {}, {R, B}};
	std::string bytes = Bmp_Bytes(layout);
	// Compression 3 says that colour masks describe the pixels. They go in at byte 54, after the
	// 14-byte file header and the 40-byte information header, which moves the pixels to 66. The
	// masks are little-endian, so 00 00 FF 00 is red, 0x00FF0000. Their text needs its explicit
	// length of 12, as it starts with a zero byte.
	Bmp_Put32(bytes, BMP_AT_COMPRESSION, 3);
	// The three masks follow a 40-byte header; the pixels move on by their 12 bytes.
	bytes.insert(54, std::string("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0", 12));
	Bmp_Put32(bytes, BMP_AT_OFFSET, 66);
	BMP_IMAGE image;
	std::string error;
	ASSERT_EQ(Bmp_Read_File(Write(bytes).c_str(), &image, &error), 1) << error;
	EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{R, B}));

	// This changes the lowest byte of the red mask, making it 0x00FF001F, which no longer selects
	// just 8 bits of red.
	bytes[54] = 0x1F; // a 5-6-5 style mask
	EXPECT_EQ(Bmp_Read_File(Write(bytes).c_str(), &image, &error), 0);
	EXPECT_EQ(error, "colour masks other than 8 bits of red, green and blue are not read");
}

TEST_F(BmpFile, AMalformedFileIsRefusedWithItsReasonAndTheImageKept)
{
	// Two rows of 6 bytes, padded to 8, make 16 bytes of pixels after 54 bytes of headers. That is
	// why dropping the last byte reports 1 missing, and why 16000 rows of 48000 bytes report
	// 768000000 - 16 = 767999984.
	const std::string good = Bmp_Bytes({2, 2, 24, false, 40, 0, {}, {R, G, B, W}});
	// Sixteen table entries of 4 bytes end at byte 118, so a pixel offset of 60 falls inside the
	// table, and 17 entries are more than 4 bits can index.
	const std::string paletted = Bmp_Bytes({2, 2, 4, false, 40, 0, std::vector<uint32_t>(16, R), {}});
	// The text is taken by value, so the shared good picture stays unchanged and calls can be
	// nested to alter two fields.
	auto with32 = [](std::string s, size_t at, uint32_t v) {
		Bmp_Put32(s, at, v);
		return s;
	};
	auto with16 = [](std::string s, size_t at, uint32_t v) {
		Bmp_Put16(s, at, v);
		return s;
	};
	struct Case
	{
		std::string bytes;
		std::string reason;
	} cases[] = {
		{"", "the file is too short to be a bitmap"},
		{"BM\x10\0\0\0", "the file is too short to be a bitmap"},
		{"GIF89a" + good.substr(6), "the file is not a Windows bitmap (it does not start with \"BM\")"},
		{good.substr(0, 16), "the information header is missing"},
		{good.substr(0, 40), "the information header is cut short"},
		{with32(good, BMP_AT_HEADER_SIZE, 12), "an information header of 12 bytes is not read"},
		{with32(good, BMP_AT_WIDTH, 0), "the width 0 is not within 1 to 32767"},
		{with32(good, BMP_AT_WIDTH, 0xFFFFFFFE), "the width -2 is not within 1 to 32767"},
		{with32(good, BMP_AT_HEIGHT, 0), "the height 0 is 0 or larger than 32767"},
		{with32(good, BMP_AT_HEIGHT, 0x80000000), "the height -2147483648 is 0 or larger than 32767"},
		{with32(with32(good, BMP_AT_WIDTH, 30000), BMP_AT_HEIGHT, 30000),
			"the picture of 30000 by 30000 pixels is too large"},
		{with16(good, BMP_AT_PLANES, 3), "3 colour planes are given (a bitmap has 1)"},
		{with16(good, BMP_AT_BITS, 16), "16 bits per pixel are not read (1, 4, 8, 24 and 32 are)"},
		{with16(good, BMP_AT_BITS, 0), "0 bits per pixel are not read (1, 4, 8, 24 and 32 are)"},
		{with32(good, BMP_AT_COMPRESSION, 1), "compressed bitmaps (compression 1) are not read"},
		{with32(paletted, BMP_AT_COLOURS_USED, 17), "a colour table of 17 entries is too long for 4 bits per pixel"},
		{with32(paletted, BMP_AT_OFFSET, 60), "the pixel data would begin inside the headers or the colour table"},
		{good.substr(0, good.size() - 1), "the file ends before its pixel data: 1 bytes are missing"},
		// A header that asks for 768 megabytes in a file of a few bytes: refused before any allocation.
		{with32(with32(good, BMP_AT_WIDTH, 16000), BMP_AT_HEIGHT, 16000),
			"the file ends before its pixel data: 767999984 bytes are missing"},
	};
	for (const Case &c : cases)
	{
		BMP_IMAGE image;
		// Markers for the rule that a refused read leaves the caller's image untouched, whichever
		// check turned the file down.
		image.width = 7;
		image.bits = {1, 2, 3};
		std::string error;
		EXPECT_EQ(Bmp_Read_File(Write(c.bytes).c_str(), &image, &error), 0) << c.reason;
		EXPECT_EQ(error, c.reason);
		EXPECT_EQ(image.width, 7);
		EXPECT_EQ(image.bits, (std::vector<uint8_t>{1, 2, 3}));
	}
	std::string error;
	BMP_IMAGE image;
	EXPECT_EQ(Bmp_Read_File((folder / "none.bmp").c_str(), &image, &error), 0);
	EXPECT_EQ(error, "the file cannot be opened");
	// A directory gets the same answer as a missing file. On Linux a directory can be opened for
	// reading with the C library and fails only when read, so a successful open does not settle
	// it.
	EXPECT_EQ(Bmp_Read_File(folder.c_str(), &image, &error), 0);
	EXPECT_EQ(error, "the file cannot be opened");
}

TEST_F(BmpFile, TheHeaderSizeFieldIsNotTrusted)
{
	// The size in the file header may say anything; only the real file counts.
	std::string bytes = Bmp_Bytes({2, 2, 24, false, 40, 0, {}, {R, G, B, W}});
	Bmp_Put32(bytes, BMP_AT_SIZE, 0);
	BMP_IMAGE image;
	// The error text is optional; this call leaves it out.
	ASSERT_EQ(Bmp_Read_File(Write(bytes).c_str(), &image), 1);
	EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{R, G, B, W}));
}

// The extension is compared without regard to case, and a name with none stays as it is. Only a
// dot in the last part of the path counts, so /maps.v2/site has no extension, while the closing
// dot of "site." does count as one and gives "site..bmp".
TEST(BmpFilePath, OnlyANameWithAnotherExtensionGetsBmpAppended)
{
	struct Case
	{
		const char *path, *looked_for;
	} cases[] = {
		{"/maps/site.bmp", "/maps/site.bmp"},
		{"/maps/site.BMP", "/maps/site.BMP"},
		{"/maps/site.gif", "/maps/site.gif.bmp"},
		{"/maps/site", "/maps/site"},
		{"/maps.v2/site", "/maps.v2/site"},
		{"site.", "site..bmp"},
		{"", ""},
	};
	for (const Case &c : cases)
		EXPECT_EQ(Bmp_File_Path(c.path), c.looked_for) << c.path;
}
