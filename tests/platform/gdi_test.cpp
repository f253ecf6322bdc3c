#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

static const GDI_COLOR WHITE = 0xFFFFFF;
static const GDI_COLOR RED = 0xFF0000;
static const GDI_COLOR BLUE = 0x0000FF;

// Counts the pixels of a colour inside a box (right and bottom excluded).
static int Count(const GDI_BITMAP &bitmap, GDI_COLOR color, int left = 0, int top = 0, int right = -1, int bottom = -1)
{
	if (right < 0)
		right = bitmap.Width();
	if (bottom < 0)
		bottom = bitmap.Height();
	int count = 0;
	for (int y = top; y < bottom; ++y)
		for (int x = left; x < right; ++x)
			count += bitmap.Pixel(x, y) == color;
	return count;
}

TEST(GdiBitmap, StartsBlackAndReadsBackWhatIsSet)
{
	GDI_BITMAP bitmap(10, 5);
	EXPECT_EQ(bitmap.Width(), 10);
	EXPECT_EQ(bitmap.Height(), 5);
	EXPECT_EQ(Count(bitmap, 0), 50);
	bitmap.Set_Pixel(3, 2, 0x123456);
	EXPECT_EQ(bitmap.Pixel(3, 2), 0x123456u);
	EXPECT_EQ(bitmap.Pixel(-1, 0), 0xFFFFFFFFu);
	EXPECT_EQ(bitmap.Pixel(10, 0), 0xFFFFFFFFu);
	bitmap.Set_Pixel(99, 99, RED); // ignored, no overrun
	GDI_BITMAP empty(0, -4);
	EXPECT_EQ(empty.Width(), 1);
	EXPECT_EQ(empty.Height(), 1);
}

// A bitmap only filled whole keeps no pixels until drawn on; every order of filling, drawing
// and reading shows the same pixels as a bitmap drawn on at once.
TEST(GdiBitmap, FilledWholeItReadsDrawsAndCopiesAsDrawnPixels)
{
	struct CASE
	{
		const char *name;
		void (*draw)(GDI_BITMAP &bitmap, GDI_DC &dc);
		int red, blue, white; // pixels of each colour afterwards, of 12 x 10
		int uniform;          // still one colour, without pixels
	};
	const CASE cases[] = {
		{"fill", [](GDI_BITMAP &b, GDI_DC &) { b.Fill(RED); }, 120, 0, 0, 1},
		{"fill twice", [](GDI_BITMAP &b, GDI_DC &) { b.Fill(RED); b.Fill(BLUE); }, 0, 120, 0, 1},
		{"whole rectangle", [](GDI_BITMAP &, GDI_DC &dc) { dc.Fill_Rect(-5, -5, 40, 40, BLUE); }, 0, 120, 0, 1},
		{"rectangle in part", [](GDI_BITMAP &b, GDI_DC &dc) { b.Fill(RED); dc.Fill_Rect(0, 0, 2, 10, BLUE); },
			100, 20, 0, 0},
		{"whole rectangle in a clip", [](GDI_BITMAP &b, GDI_DC &dc) {
			b.Fill(RED);
			dc.Set_Clip(0, 0, 3, 10);
			dc.Fill_Rect(0, 0, 12, 10, BLUE);
		}, 90, 30, 0, 0},
		{"pixel then fill", [](GDI_BITMAP &b, GDI_DC &) { b.Set_Pixel(1, 1, WHITE); b.Fill(BLUE); }, 0, 120, 0, 0},
		{"fill then pixel", [](GDI_BITMAP &b, GDI_DC &) { b.Fill(BLUE); b.Set_Pixel(1, 1, WHITE); }, 0, 119, 1, 0},
		{"fill then line", [](GDI_BITMAP &b, GDI_DC &dc) {
			b.Fill(RED);
			dc.Set_Pen(WHITE);
			dc.Move_To(0, 0);
			dc.Line_To(12, 0);
		}, 108, 0, 12, 0},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.name);
		GDI_BITMAP bitmap(12, 10);
		GDI_DC dc(&bitmap);
		c.draw(bitmap, dc);
		GDI_COLOR colour = 0;
		EXPECT_EQ(bitmap.Uniform(colour), c.uniform);
		EXPECT_EQ(Count(bitmap, RED), c.red);
		EXPECT_EQ(Count(bitmap, BLUE), c.blue);
		EXPECT_EQ(Count(bitmap, WHITE), c.white);
		// Copied elsewhere and read through the raw pixels, the same.
		GDI_BITMAP copy(12, 10);
		GDI_DC to(&copy);
		Gdi_Bit_Blt(&to, 0, 0, 12, 10, &dc, 0, 0);
		EXPECT_EQ(Count(copy, RED), c.red);
		EXPECT_EQ(Count(copy, WHITE), c.white);
		const uint8_t *bits = bitmap.Bits();
		EXPECT_EQ(((const uint32_t *)(bits + 9 * bitmap.Stride()))[11] & 0xFFFFFF, bitmap.Pixel(11, 9));
	}
	GDI_BITMAP fresh(4, 4);
	GDI_COLOR colour = 1;
	EXPECT_TRUE(fresh.Uniform(colour));
	EXPECT_EQ(colour, 0u);
	EXPECT_EQ(fresh.Raw_Pixel(2, 2), 0u);
}

TEST(GdiStandardColours, SixteenNumbersAsEveryDeviceShowsThem)
{
	struct
	{
		int number;
		GDI_COLOR rgb;
	} cases[] = {{0, 0x000000}, {1, 0x000080}, {7, 0xC0C0C0}, {8, 0x808080}, {9, 0x0000FF}, {12, 0xFF0000},
		{14, 0xFFFF00}, {15, 0xFFFFFF}, {16, 0x000000}, {-1, 0x000000}};
	for (const auto &c : cases)
		EXPECT_EQ(Gdi_Standard_Color(c.number), c.rgb) << c.number;
}

TEST(GdiLines, OnePixelLinesLeaveOutTheirEndPointAndStayInTheClip)
{
	GDI_BITMAP bitmap(20, 20);
	GDI_DC dc(&bitmap);
	dc.Set_Pen(RED);
	dc.Move_To(2, 5);
	dc.Line_To(12, 5);
	EXPECT_EQ(Count(bitmap, RED), 10);
	EXPECT_EQ(bitmap.Pixel(2, 5), RED);
	EXPECT_EQ(bitmap.Pixel(11, 5), RED);
	EXPECT_EQ(bitmap.Pixel(12, 5), 0u);

	// A diagonal touches one pixel per step.
	dc.Move_To(0, 10);
	dc.Line_To(5, 15);
	EXPECT_EQ(Count(bitmap, RED, 0, 10, 6, 16), 5);

	dc.Set_Clip(0, 0, 6, 20);
	dc.Set_Pen(BLUE);
	dc.Move_To(0, 0);
	dc.Line_To(19, 0);
	EXPECT_EQ(Count(bitmap, BLUE), 6);

	// Coordinates far outside the bitmap draw only what shows and take no time.
	dc.Clear_Clip();
	dc.Move_To(-2000000000, 18);
	dc.Line_To(2000000000, 18);
	EXPECT_EQ(Count(bitmap, BLUE, 0, 18, 20, 19), 20);
}

TEST(GdiXor, DrawingTwiceRestoresEveryPixel)
{
	GDI_BITMAP bitmap(40, 40);
	bitmap.Fill(0x336699);
	bitmap.Set_Pixel(10, 10, RED);
	GDI_BITMAP before(40, 40);
	GDI_DC copy(&before);
	GDI_DC dc(&bitmap);
	Gdi_Bit_Blt(&copy, 0, 0, 40, 40, &dc, 0, 0);

	dc.Set_ROP2(GDI_R2_XORPEN);
	dc.Set_Pen(WHITE);
	dc.Set_Brush(0x00FF00);
	for (int pass = 0; pass < 2; ++pass)
	{
		dc.Move_To(1, 1);
		dc.Line_To(35, 20);
		dc.Rectangle(5, 5, 30, 25);
		GDI_POINT triangle[] = {{2, 30}, {20, 38}, {38, 30}};
		dc.Polygon(triangle, 3);
		dc.Ellipse(10, 10, 30, 30);
		if (pass == 0)
		{
			EXPECT_EQ(bitmap.Pixel(1, 1), 0x336699u ^ WHITE);
		}
	}
	int differences = 0;
	for (int y = 0; y < 40; ++y)
		for (int x = 0; x < 40; ++x)
			differences += bitmap.Pixel(x, y) != before.Pixel(x, y);
	EXPECT_EQ(differences, 0);
}

TEST(GdiShapes, RectangleFramesWithThePenAndFillsInsideLeavingOutRightAndBottom)
{
	GDI_BITMAP bitmap(20, 20);
	GDI_DC dc(&bitmap);
	dc.Set_Pen(RED);
	dc.Set_Brush(BLUE);
	dc.Rectangle(2, 3, 8, 9); // covers x 2..7, y 3..8
	EXPECT_EQ(bitmap.Pixel(2, 3), RED);
	EXPECT_EQ(bitmap.Pixel(7, 8), RED);
	EXPECT_EQ(bitmap.Pixel(8, 8), 0u);
	EXPECT_EQ(bitmap.Pixel(7, 9), 0u);
	EXPECT_EQ(bitmap.Pixel(3, 4), BLUE);
	EXPECT_EQ(Count(bitmap, RED), 20);  // the ring of a 6 by 6 box
	EXPECT_EQ(Count(bitmap, BLUE), 16); // its 4 by 4 inside

	dc.Set_Null_Brush();
	dc.Set_Pen(WHITE);
	dc.Rectangle(10, 10, 14, 14);
	EXPECT_EQ(bitmap.Pixel(11, 11), 0u);
	EXPECT_EQ(Count(bitmap, WHITE), 12);

	dc.Fill_Rect(0, 15, 20, 20, RED);
	EXPECT_EQ(Count(bitmap, RED, 0, 15, 20, 20), 100);
}

TEST(GdiShapes, PatternBrushRepeatsItsEightRows)
{
	GDI_BITMAP bitmap(16, 16);
	GDI_DC dc(&bitmap);
	const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
	dc.Set_Pen(0, 1, GDI_PS_NULL);
	dc.Set_Pattern_Brush(checker, RED, WHITE);
	dc.Rectangle(0, 0, 16, 16);
	EXPECT_EQ(bitmap.Pixel(0, 0), RED);
	EXPECT_EQ(bitmap.Pixel(1, 0), WHITE);
	EXPECT_EQ(bitmap.Pixel(0, 1), WHITE);
	EXPECT_EQ(bitmap.Pixel(9, 8), WHITE);
	EXPECT_EQ(Count(bitmap, RED), 128);
}

TEST(GdiShapes, PolygonFillsItsInsideAndTextLandsInItsBox)
{
	GDI_BITMAP bitmap(60, 30);
	GDI_DC dc(&bitmap);
	dc.Set_Pen(RED);
	dc.Set_Brush(BLUE);
	GDI_POINT square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
	dc.Polygon(square, 4);
	EXPECT_EQ(bitmap.Pixel(7, 7), BLUE);
	EXPECT_EQ(bitmap.Pixel(2, 7), RED);
	EXPECT_EQ(bitmap.Pixel(20, 7), 0u);

	dc.Set_Text_Color(WHITE);
	dc.Set_Font(13);
	int width = dc.Text_Width("Warn");
	EXPECT_GT(width, 10);
	EXPECT_EQ(dc.Text_Width("Warning", 4), width);
	dc.Text_Out(20, 5, "Warn");
	int lit = 0;
	for (int y = 0; y < 30; ++y)
		for (int x = 0; x < 60; ++x)
			if (bitmap.Pixel(x, y) != 0 && bitmap.Pixel(x, y) != RED && bitmap.Pixel(x, y) != BLUE)
			{
				++lit;
				EXPECT_GE(x, 20);
				EXPECT_LT(x, 20 + width + 1);
				EXPECT_GE(y, 5);
				EXPECT_LT(y, 5 + dc.Text_Height() + 1);
			}
	EXPECT_GT(lit, 10);
}

TEST(GdiCopies, BlockStretchedAndXorCopies)
{
	GDI_BITMAP source(4, 4);
	source.Fill(RED);
	source.Set_Pixel(0, 0, BLUE);
	GDI_BITMAP target(16, 16);
	GDI_DC from(&source);
	GDI_DC to(&target);

	EXPECT_EQ(Gdi_Bit_Blt(&to, 2, 2, 4, 4, &from, 0, 0), 1);
	EXPECT_EQ(target.Pixel(2, 2), BLUE);
	EXPECT_EQ(target.Pixel(5, 5), RED);
	EXPECT_EQ(target.Pixel(6, 6), 0u);

	EXPECT_EQ(Gdi_Stretch_Blt(&to, 8, 8, 8, 8, &from, 0, 0, 4, 4), 1);
	EXPECT_EQ(Count(target, BLUE, 8, 8, 16, 16), 4); // one source pixel became 2 by 2
	EXPECT_EQ(Count(target, RED, 8, 8, 16, 16), 60);

	Gdi_Bit_Blt(&to, 2, 2, 4, 4, &from, 0, 0, GDI_SRCINVERT);
	EXPECT_EQ(Count(target, 0, 2, 2, 6, 6), 16);

	// A copy hanging over the edges is cut, not overrun.
	EXPECT_EQ(Gdi_Bit_Blt(&to, 14, -2, 4, 4, &from, 0, 0), 1);
	EXPECT_EQ(target.Pixel(15, 1), RED);

	// Overlapping copy within one bitmap.
	GDI_BITMAP strip(6, 1);
	for (int x = 0; x < 6; ++x)
		strip.Set_Pixel(x, 0, (GDI_COLOR)x);
	GDI_DC self(&strip);
	Gdi_Bit_Blt(&self, 1, 0, 5, 1, &self, 0, 0);
	for (int x = 1; x < 6; ++x)
		EXPECT_EQ(strip.Pixel(x, 0), (GDI_COLOR)(x - 1));
	GDI_DC none;
	EXPECT_EQ(Gdi_Bit_Blt(&to, 0, 0, 1, 1, &none, 0, 0), 0);
}

TEST(GdiDib, EveryBitDepthBottomUpWithItsColourTable)
{
	const uint8_t table[] = {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0}; // black red blue white
	struct
	{
		uint16_t bits;
		std::vector<uint8_t> rows; // bottom row first, padded to 4 bytes
	} cases[] = {
		{1, {0x80, 0, 0, 0, 0x40, 0, 0, 0}},        // bottom: (0) set; top: (1) set
		{4, {0x10, 0, 0, 0, 0x02, 0, 0, 0}},        // bottom: 1,0 ; top: 0,2
		{8, {1, 0, 0, 0, 0, 2, 0, 0}},              // bottom: 1,0 ; top: 0,2
		{24, {0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0}}, // rows of 6 bytes padded to 8
	};
	for (const auto &c : cases)
	{
		GDI_DIB_INFO info;
		info.width = 2;
		info.height = 2;
		info.bitCount = c.bits;
		info.colorTable = table;
		info.colorTableSize = sizeof(table);
		info.colorsUsed = c.bits == 1 ? 2 : (c.bits <= 8 ? 4 : 0);
		std::unique_ptr<GDI_BITMAP> bitmap(Gdi_Create_DIB_Section(info, c.rows.data(), c.rows.size()));
		ASSERT_NE(bitmap, nullptr) << c.bits;
		GDI_COLOR bottomLeft = bitmap->Pixel(0, 1);
		GDI_COLOR topRight = bitmap->Pixel(1, 0);
		if (c.bits == 1)
		{
			EXPECT_EQ(bottomLeft, 0xFF0000u);
			EXPECT_EQ(topRight, 0xFF0000u);
			EXPECT_EQ(bitmap->Pixel(0, 0), 0u);
		}
		else if (c.bits == 24)
		{
			EXPECT_EQ(bottomLeft, 0xFF0000u);
			EXPECT_EQ(topRight, 0x0000FFu);
		}
		else
		{
			EXPECT_EQ(bottomLeft, 0xFF0000u) << c.bits;
			EXPECT_EQ(topRight, 0x0000FFu) << c.bits;
		}
	}
}

TEST(GdiDib, ShortOrBadInputIsRefusedWithoutReadingBeyondIt)
{
	const uint8_t table[8] = {0};
	std::vector<uint8_t> bits(16, 0);
	struct
	{
		int32_t width, height;
		uint16_t bitCount;
		uint32_t colorsUsed;
		size_t size;
		size_t tableSize;
	} cases[] = {
		{4, 4, 8, 2, 15, 8},     // one byte short of four 4-byte rows
		{4, 4, 7, 0, 16, 8},     // no such depth
		{0, 4, 8, 2, 16, 8},     // no width
		{4, 0, 8, 2, 16, 8},     // no height
		{4, 4, 8, 256, 16, 8},   // table claims more colours than given
		{4, 4, 8, 2, 16, 4},     // table shorter than its count
		{100000, 1, 8, 2, 16, 8} // absurd width
	};
	for (const auto &c : cases)
	{
		GDI_DIB_INFO info;
		info.width = c.width;
		info.height = c.height;
		info.bitCount = c.bitCount;
		info.colorsUsed = c.colorsUsed;
		info.colorTable = table;
		info.colorTableSize = c.tableSize;
		EXPECT_EQ(Gdi_Create_DIB_Section(info, bits.data(), c.size), nullptr)
			<< c.width << "x" << c.height << " bits " << c.bitCount;
	}
	GDI_DIB_INFO good;
	good.width = 4;
	good.height = -4; // top-down
	good.bitCount = 8;
	good.colorsUsed = 2;
	good.colorTable = table;
	good.colorTableSize = 8;
	std::unique_ptr<GDI_BITMAP> bitmap(Gdi_Create_DIB_Section(good, bits.data(), 16));
	EXPECT_NE(bitmap, nullptr);
	EXPECT_EQ(Gdi_DIB_Stride(3, 24), 12u);
	EXPECT_EQ(Gdi_DIB_Stride(9, 1), 4u);
}

TEST(GdiDc, ChangedBoxesReachTheHook)
{
	struct BOX
	{
		int l = 0, t = 0, r = 0, b = 0, calls = 0;
	} box;
	GDI_BITMAP bitmap(30, 30);
	GDI_DC dc(&bitmap);
	dc.Set_Changed_Hook([](void *data, int l, int t, int r, int b) {
		BOX *box = (BOX *)data;
		box->l = l;
		box->t = t;
		box->r = r;
		box->b = b;
		++box->calls;
	}, &box);
	dc.Fill_Rect(3, 4, 10, 12, RED);
	EXPECT_EQ(box.calls, 1);
	EXPECT_EQ(box.l, 3);
	EXPECT_EQ(box.t, 4);
	EXPECT_EQ(box.r, 10);
	EXPECT_EQ(box.b, 12);
}

// A text that is not UTF-8 (a file's bytes quoted in a warning) is measured and drawn with
// replacement characters and leaves measuring intact for every later text.
TEST(GdiText, BytesThatAreNotUtf8LeaveMeasuringIntact)
{
	GDI_DC dc;
	dc.Set_Font(13);
	int before = dc.Text_Width("Menu");
	ASSERT_GT(before, 10);
	int bad = dc.Text_Width("bad \xFF\xFE name");
	EXPECT_GT(bad, dc.Text_Width("bad "));
	EXPECT_LT(bad, 400);
	EXPECT_EQ(dc.Text_Width("Menu"), before);
	GDI_BITMAP bitmap(80, 20);
	GDI_DC draw(&bitmap);
	draw.Set_Font(13);
	draw.Text_Out(0, 0, "\xC3(");
	draw.Text_Out(0, 0, "Menu");
	EXPECT_EQ(draw.Text_Width("Menu"), before);
}

// A bitmap whose pixels the system refuses (a limit on the address space) is memory refused,
// as any allocation of the program is: its policy's answer (here, std::bad_alloc), never a
// surface without pixels drawn into. Run in a child process, under the limit.
TEST(GdiBitmap, PixelsTheSystemRefusesAreMemoryRefusedNotASurfaceWithout)
{
#if defined(__SANITIZE_ADDRESS__)
	GTEST_SKIP() << "a limit on address space is the sanitizer's under the address sanitizer";
#endif
	const pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		const rlimit limit = {256L << 20, 256L << 20};
		setrlimit(RLIMIT_AS, &limit);
		GDI_BITMAP bitmap(20000, 20000);
		bitmap.Fill(0x123456);
		try
		{
			bitmap.Bits();
		}
		catch (const std::bad_alloc &)
		{
			_exit(7);
		}
		_exit(0);
	}
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
	EXPECT_EQ(WEXITSTATUS(status), 7);
}
