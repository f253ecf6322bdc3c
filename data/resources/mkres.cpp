// Draws the kit's resource store, DIR_WIN.DAT: the icons and images the windows show by
// name. Usage: mkres <output file>
#include "kit/ui_res.h"
#include "platform/gdi.h"

#include <cstdio>
#include <memory>
#include <vector>

static const GDI_COLOR BLACK_INK = 0x000000, WHITE_INK = 0xFFFFFF;

// Sets the font before measuring, because the width and height used for centring are those of the
// selected font. A text 10 pixels wide on a 32 pixel bitmap starts at x = (32 - 10) / 2 = 11. The
// font and colour stay set on the context afterwards.
static void Centered_Text(GDI_DC &dc, const GDI_BITMAP &bitmap, const char *text, int height, GDI_COLOR color)
{
	dc.Set_Font(height, 1);
	dc.Set_Text_Color(color);
	int x = (bitmap.Width() - dc.Text_Width(text)) / 2;
	int y = (bitmap.Height() - dc.Text_Height()) / 2;
	dc.Text_Out(x, y, text);
}

// A round badge with a sign in it (information, question, exclamation).
static GDI_BITMAP *Badge(GDI_COLOR fill, const char *sign, GDI_COLOR ink)
{
	GDI_BITMAP *icon = new GDI_BITMAP(32, 32, 1);
	GDI_DC dc(icon);
	dc.Set_Pen(BLACK_INK);
	dc.Set_Brush(fill);
	dc.Ellipse(1, 1, 31, 31);
	Centered_Text(dc, *icon, sign, 22, ink);
	// The bitmap is handed to the caller and outlives the local context, so it is taken out of the
	// context before that goes.
	dc.Select_Bitmap(nullptr);
	return icon;
}

static GDI_BITMAP *Warning_Triangle()
{
	GDI_BITMAP *icon = new GDI_BITMAP(32, 32, 1);
	GDI_DC dc(icon);
	dc.Set_Pen(BLACK_INK);
	dc.Set_Brush(0xFFFF00);
	GDI_POINT triangle[] = {{15, 1}, {30, 29}, {1, 29}};
	dc.Polygon(triangle, 3);
	dc.Set_Font(20, 1);
	dc.Set_Text_Color(BLACK_INK);
	// Centred across only; the fixed y of 8 sets the sign down in the wider part of the triangle,
	// below its tip at y = 1.
	dc.Text_Out((32 - dc.Text_Width("!")) / 2, 8, "!");
	dc.Select_Bitmap(nullptr);
	return icon;
}

// The program's icon: a model grid over an aquifer with a pumping well; the second picture
// shows the water table drawn down at the well (the Welcome window blinks between them).
static GDI_BITMAP *Program_Icon(int drawnDown)
{
	GDI_BITMAP *icon = new GDI_BITMAP(32, 32, 1);
	GDI_DC dc(icon);
	dc.Set_Pen(0x000080);
	dc.Set_Brush(0xC0C0C0);
	dc.Rectangle(1, 4, 31, 30);
	dc.Set_Pen(0x0000FF);
	dc.Set_Brush(0x80C0FF);
	// Only the third point depends on drawnDown. At y = 14 it lies level with its neighbours and
	// the surface is flat; at 20 the surface dips to a V at x = 15, the column of the well.
	GDI_POINT water[] = {{2, 14}, {10, 14}, {15, drawnDown ? 20 : 14}, {20, 14}, {30, 14}, {30, 29}, {2, 29}};
	dc.Polygon(water, 7);
	dc.Set_Pen(0x404040);
	// Grid lines fall at x = 8, 15, 22 and 29, and below at y = 11, 18 and 25. They come after the
	// water, whose fill would otherwise cover them.
	for (int x = 8; x < 31; x += 7)
	{
		dc.Move_To(x, 5);
		dc.Line_To(x, 29);
	}
	for (int y = 11; y < 30; y += 7)
	{
		dc.Move_To(2, y);
		dc.Line_To(30, y);
	}
	// Drawn last so that the well stays on top of the grid line it shares at x = 15.
	dc.Set_Pen(0xFF0000, 2);
	dc.Move_To(15, 1);
	dc.Line_To(15, 24);
	dc.Select_Bitmap(nullptr);
	return icon;
}

static GDI_BITMAP *Folder(int open)
{
	GDI_BITMAP *image = new GDI_BITMAP(16, 16, 1);
	GDI_DC dc(image);
	dc.Set_Pen(0x806000);
	dc.Set_Brush(0xFFD860);
	GDI_POINT tab[] = {{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}};
	dc.Polygon(tab, 6);
	if (open)
	{
		// The lid is painted over the folder body, so it has to follow the first polygon.
		dc.Set_Brush(0xFFF0A0);
		GDI_POINT lid[] = {{3, 7}, {15, 7}, {13, 13}, {1, 13}};
		dc.Polygon(lid, 4);
	}
	dc.Select_Bitmap(nullptr);
	return image;
}

static GDI_BITMAP *Drive()
{
	GDI_BITMAP *image = new GDI_BITMAP(16, 16, 1);
	GDI_DC dc(image);
	dc.Set_Pen(0x404040);
	dc.Set_Brush(0xC0C0C0);
	dc.Rectangle(1, 5, 15, 12);
	dc.Set_Pixel(12, 9, 0x00C000);
	dc.Set_Pixel(11, 9, 0x00C000);
	dc.Select_Bitmap(nullptr);
	return image;
}

static GDI_BITMAP *Document()
{
	GDI_BITMAP *image = new GDI_BITMAP(16, 16, 1);
	GDI_DC dc(image);
	dc.Set_Pen(0x404040);
	dc.Set_Brush(WHITE_INK);
	GDI_POINT page[] = {{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}};
	dc.Polygon(page, 5);
	for (int y = 5; y < 13; y += 2)
	{
		dc.Move_To(5, y);
		dc.Line_To(11, y);
	}
	dc.Select_Bitmap(nullptr);
	return image;
}

// Exit codes: 2 for a wrong argument count, 1 when the store cannot be written, 0 on success.
int main(int argc, char **argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "Usage: mkres <output file>\n");
		return 2;
	}
	// Owns the bitmaps until main returns. The entries take the plain pointers that keep passes
	// through, so this vector must still be alive when Write runs.
	std::vector<std::unique_ptr<GDI_BITMAP>> pictures;
	auto keep = [&pictures](GDI_BITMAP *picture) {
		pictures.emplace_back(picture);
		return picture;
	};
	std::vector<UI_RESOURCE_STORE::ENTRY_SOURCE> entries = {
		{"WARN", UI_RESOURCE_STORE::ICON, {keep(Warning_Triangle())}},
		{"INFO", UI_RESOURCE_STORE::ICON, {keep(Badge(0x0000FF, "i", WHITE_INK))}},
		{"Q_MARK", UI_RESOURCE_STORE::ICON, {keep(Badge(0x0000FF, "?", WHITE_INK))}},
		{"EXCLAMATION", UI_RESOURCE_STORE::ICON, {keep(Badge(0xFF0000, "!", WHITE_INK))}},
		{"KTR_ICON", UI_RESOURCE_STORE::ICON, {keep(Program_Icon(0)), keep(Program_Icon(1))}},
		{"FOLDER", UI_RESOURCE_STORE::IMAGE, {keep(Folder(0))}},
		{"OPEN_FOLDER", UI_RESOURCE_STORE::IMAGE, {keep(Folder(1))}},
		{"DRIVE", UI_RESOURCE_STORE::IMAGE, {keep(Drive())}},
		{"FILE", UI_RESOURCE_STORE::IMAGE, {keep(Document())}},
	};
	if (!UI_RESOURCE_STORE::Write(argv[1], entries))
	{
		std::fprintf(stderr, "mkres: cannot write %s\n", argv[1]);
		return 1;
	}
	return 0;
}
