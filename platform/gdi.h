// The drawing layer the system's GDI calls land on: memory bitmaps, device contexts with
// a pen, a brush, a raster mode and a clip rectangle, block and stretched copies and
// device-independent bitmaps. Every bitmap is a 32-bit cairo image surface, so all of it
// works without an X server; the kit copies window bitmaps to the screen.
//
// Coordinates follow the GDI rules the callers were written for: rectangles and ellipses
// exclude their right and bottom edge, Line_To excludes its end point.
#pragma once

#include <cstddef>
#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

typedef uint32_t GDI_COLOR; // 0x00RRGGBB

inline GDI_COLOR Gdi_RGB(int red, int green, int blue)
{
	return (GDI_COLOR)(((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF));
}

// The sixteen colour numbers every device of the system shares (0 black ... 15 white).
extern const GDI_COLOR GDI_STANDARD_COLORS[16];
GDI_COLOR Gdi_Standard_Color(int number); // numbers outside 0..15 give black

struct GDI_POINT
{
	int x;
	int y;
};

// One box of GDI_DC::Fill_Boxes: right and bottom excluded; a null pattern fills solid in
// `color`, else the 8 by 8 pattern (as Set_Pattern_Brush takes it) in `color` and `back`.
struct GDI_FILL_BOX
{
	int left;
	int top;
	int right;
	int bottom;
	GDI_COLOR color;
	GDI_COLOR back;
	const uint8_t *pattern;
};

class GDI_BITMAP
{
public:
	GDI_BITMAP(int width, int height, int alpha = 0); // all black (or clear); sizes below 1 become 1
	~GDI_BITMAP();
	GDI_BITMAP(const GDI_BITMAP &) = delete;
	GDI_BITMAP &operator=(const GDI_BITMAP &) = delete;

	int Width() const { return width; }
	int Height() const { return height; }
	int Has_Alpha() const { return alpha; }
	int Stride() const;
	// Direct access to the pixels (rows top to bottom, one uint32 per pixel: 0x00RRGGBB,
	// or premultiplied 0xAARRGGBB with alpha); call Changed after writing through it.
	uint8_t *Bits();
	void Changed();

	GDI_COLOR Pixel(int x, int y) const; // 0x00RRGGBB; outside the bitmap: 0xFFFFFFFF
	uint32_t Raw_Pixel(int x, int y) const; // with alpha in the top byte
	void Set_Pixel(int x, int y, GDI_COLOR color);
	void Fill(GDI_COLOR color);
	int Save_PNG(const char *path) const; // 1 when written
	// 1 when nothing was drawn on the bitmap since it was made or filled whole: its
	// pixels are all the colour given (0x00RRGGBB).
	int Uniform(GDI_COLOR &color) const;

	cairo_surface_t *Surface() const;

private:
	int width;
	int height;
	int alpha;
	// The pixels are made when first drawn on or read: a bitmap that is only ever filled
	// (a window's empty area) takes no memory for them.
	mutable cairo_surface_t *surface = nullptr;
	int filled = 0; // made by Fill before the pixels were
	GDI_COLOR fillColor = 0;
};

// A device-independent bitmap as bitmap files and DIB sections hold it: BMP info-header
// fields, the colour table (4 bytes per entry: blue, green, red, unused) and the bits,
// rows padded to 4 bytes, bottom-up unless the height is negative.
struct GDI_DIB_INFO
{
	int32_t width = 0;
	int32_t height = 0;
	uint16_t bitCount = 0; // 1, 4, 8, 24 or 32
	uint32_t colorsUsed = 0; // 0: 2^bitCount for 1, 4 and 8 bits
	const uint8_t *colorTable = nullptr;
	size_t colorTableSize = 0; // bytes available at colorTable
};

// Bytes per row of a DIB (padded to 4), or 0 for an unusable width or bit count.
size_t Gdi_DIB_Stride(int32_t width, uint16_t bitCount);

// A new bitmap holding the DIB, or null when the header is unusable or `size` bytes of
// bits do not cover it (nothing is read beyond them).
GDI_BITMAP *Gdi_Create_DIB_Section(const GDI_DIB_INFO &info, const uint8_t *bits, size_t size);

enum
{
	GDI_R2_COPYPEN = 13, // pen colour replaces the pixels
	GDI_R2_XORPEN = 7,   // pixels ^= pen colour
	GDI_R2_NOT = 6       // pixels inverted
};

enum
{
	GDI_SRCCOPY = 0,
	GDI_SRCINVERT = 1, // destination ^= source
	GDI_SRCAND = 2,
	GDI_SRCPAINT = 3, // destination |= source
	GDI_NOTSRCCOPY = 4
};

enum
{
	GDI_PS_SOLID = 0,
	GDI_PS_DASH = 1,
	GDI_PS_DOT = 2,
	GDI_PS_NULL = 5
};

class GDI_DC
{
public:
	explicit GDI_DC(GDI_BITMAP *bitmap = nullptr); // a memory context, optionally with a bitmap
	~GDI_DC();
	GDI_DC(const GDI_DC &) = delete;
	GDI_DC &operator=(const GDI_DC &) = delete;

	// Selects a bitmap (not owned) and answers the one it replaces.
	GDI_BITMAP *Select_Bitmap(GDI_BITMAP *bitmap);
	GDI_BITMAP *Bitmap() const { return bitmap; }

	void Set_Pen(GDI_COLOR color, int width = 1, int style = GDI_PS_SOLID);
	GDI_COLOR Pen_Color() const { return penColor; }
	void Set_Brush(GDI_COLOR color);
	// An 8 by 8 pattern brush: bit 7 of row 0 is the top-left pixel; set bits take the
	// foreground, clear bits the background (or stay untouched when transparent).
	void Set_Pattern_Brush(const uint8_t rows[8], GDI_COLOR foreground, GDI_COLOR background, int transparent = 0);
	void Set_Null_Brush();
	int Set_ROP2(int mode); // answers the previous mode
	int ROP2() const { return rop2; }

	void Set_Text_Color(GDI_COLOR color) { textColor = color; }
	void Set_Back_Color(GDI_COLOR color) { backColor = color; }
	void Set_Back_Opaque(int opaque) { backOpaque = opaque; }
	void Set_Font(int pixelHeight, int bold = 0);

	// Clip rectangle, right and bottom excluded; drawing outside it is dropped.
	void Set_Clip(int left, int top, int right, int bottom);
	void Clear_Clip();

	void Move_To(int x, int y);
	void Line_To(int x, int y);
	void Rectangle(int left, int top, int right, int bottom);
	void Fill_Rect(int left, int top, int right, int bottom, GDI_COLOR color);
	// The boxes filled in order, each with the pixels Fill_Rect (solid) or Rectangle with
	// its opaque pattern brush and no pen would give in copy mode, cut to the clip; written
	// straight into the bitmap, so that thousands of small boxes cost no path each.
	void Fill_Boxes(const GDI_FILL_BOX *boxes, size_t count);
	void Polygon(const GDI_POINT *points, int count);
	void Polyline(const GDI_POINT *points, int count);
	void Ellipse(int left, int top, int right, int bottom);
	void Text_Out(int x, int y, const char *text, int length = -1);
	int Text_Width(const char *text, int length = -1);
	int Text_Height();
	int Text_Ascent();
	void Set_Pixel(int x, int y, GDI_COLOR color);
	GDI_COLOR Get_Pixel(int x, int y) const;

	// Draws a picture (an icon, an image) at x, y; pixels of a picture with an alpha
	// channel blend over what is there.
	void Draw_Bitmap(const GDI_BITMAP *picture, int x, int y);

	// Window contexts tell their window which box changed, so it reaches the screen.
	typedef void (*CHANGED_HOOK)(void *data, int left, int top, int right, int bottom);
	void Set_Changed_Hook(CHANGED_HOOK hook, void *data);
	// Right and bottom excluded; wide so that a box around points far off the bitmap (a
	// damaged drawing) cannot overflow. Cut to the bitmap.
	void Changed(long long left, long long top, long long right, long long bottom);

	cairo_t *Cairo(); // a cairo context on the bitmap, clip applied; null without bitmap

private:
	friend int Gdi_Bit_Blt(GDI_DC *, int, int, int, int, GDI_DC *, int, int, int);
	friend int Gdi_Stretch_Blt(GDI_DC *, int, int, int, int, GDI_DC *, int, int, int, int, int);

	void Drop_Cairo();
	void Apply_Source(cairo_t *cr, int brush);
	void Paint_Path(int fill, int stroke);
	int Clip_Box(int &left, int &top, int &right, int &bottom) const;

	GDI_BITMAP *bitmap;
	cairo_t *cr;
	GDI_COLOR penColor = 0;
	int penWidth = 1;
	int penStyle = GDI_PS_SOLID;
	int brushKind = 1; // 0 null, 1 solid, 2 pattern
	GDI_COLOR brushColor = 0xFFFFFF;
	uint8_t pattern[8] = {0};
	GDI_COLOR patternBack = 0xFFFFFF;
	int patternTransparent = 0;
	int rop2 = GDI_R2_COPYPEN;
	GDI_COLOR textColor = 0;
	GDI_COLOR backColor = 0xFFFFFF;
	int backOpaque = 0;
	int fontHeight = 13;
	int fontBold = 0;
	int clipOn = 0;
	int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
	int penX = 0, penY = 0;
	CHANGED_HOOK changedHook = nullptr;
	void *changedData = nullptr;
};

// Copies a block from one context to another (rop as above). Answers 1 when both
// contexts hold bitmaps.
int Gdi_Bit_Blt(GDI_DC *dest, int x, int y, int width, int height, GDI_DC *source, int sx, int sy, int rop = GDI_SRCCOPY);

// Copies a block stretched or shrunk to the destination size (nearest pixel).
int Gdi_Stretch_Blt(GDI_DC *dest, int x, int y, int width, int height, GDI_DC *source, int sx, int sy, int swidth,
	int sheight, int rop = GDI_SRCCOPY);

// Draws (part of) a device-independent bitmap stretched into a context.
int Gdi_Stretch_DIB(GDI_DC *dest, int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
	const GDI_DIB_INFO &info, const uint8_t *bits, size_t size, int rop = GDI_SRCCOPY);

// The face used for all text the kit draws itself.
extern const char *const GDI_FONT_FACE;
