// Colour shading: every cell of the view is filled pixel by pixel with a value blended
// from its corners, edge middles and centre, mapped onto a ramp of 52 shades from red
// (high) to blue (low). Shades the 16 display colours lack are small dither patterns of
// two or three of them. The user pins the ramp to values at anchor colours and may cut
// the shading off above a higher and below a lower value.
//
// COLOR_RASTER owns the palette, the colour list, the mapping of values to shades and the
// painting; what it needs of the grid and the device it asks through its virtual
// operations, which the contour shading (cn_shade) answers.
#pragma once

#include <vector>

#include "contour/cn_sett.h"

// One shade: colour A alone when both counts are 0, else an n x n pattern of A and B
// (n = count A + count B) with an optional third colour (-1: none).
struct SHADE_PALETTE_ENTRY
{
	int a, b, count_a, count_b, third;
};

extern const SHADE_PALETTE_ENTRY SHADE_PALETTE[SHADE_PALETTE_SIZE];

// Device types the shading treats apart: the printers get palette codes, the others
// pattern bytes.
const int SHADE_PRINTER_3 = 3;
const int SHADE_WINDOWS_PRINTER = 11;

// Codes of the pixels that are not shaded.
const unsigned char SHADE_LEAVE = 255;     // screen: the pixel keeps what lies under it
const unsigned char SHADE_PRINT_NONE = 104; // Windows printer: no colour

class COLOR_RASTER
{
public:
	// The area in world units (left x, top y, width, height) and a tile size in world
	// units (0 for contour layers: tiles of 50 pixels).
	COLOR_RASTER(float left, float top, float width, float height, int tile_width, int tile_height);
	virtual ~COLOR_RASTER() {}
	COLOR_RASTER(const COLOR_RASTER &) = delete;
	COLOR_RASTER &operator=(const COLOR_RASTER &) = delete;

	// Paints the shading on the device; on the screen an unchanged view is sent from the
	// image kept of the last paint.
	virtual void Render();

	// What the raster asks of the grid and the device.
	virtual int Row_Count() = 0;    // row boundaries down the view (cells + 1)
	virtual int Column_Count() = 0; // column boundaries across
	virtual int Column_Pixel(int i) = 0;
	// Device y of row boundary j of the column last prepared by Column_Rows.
	virtual int Row_Pixel(int j) = 0;
	virtual int Pixel_X(double x) = 0;
	virtual int Pixel_Y(double y) = 0;
	virtual int Cell_Has_Data(int i, int j) = 0;
	virtual int No_Data_Color() = 0;
	virtual void Value_Range(float *low, float *high) = 0;
	virtual void Visible_Window(double *x0, double *y0, double *x1, double *y1) = 0;
	virtual int Shading_On() = 0;
	// The device rectangle to paint (left, top, right, bottom); 1 when the view, the
	// device or the grid changed since the last paint.
	virtual int Check_View(int *rect) = 0;
	virtual double Corner_Value(int i, int j) = 0;
	// One coordinate is a boundary index, the other a boundary index + 0.49.
	virtual double Edge_Value(double x, double y) = 0;
	virtual double Center_Value(int i, int j) = 0;
	// Without levels: takes the stored colour list into the raster and answers the stored
	// levels (null when none are stored). With levels: stores this list where none is
	// stored, and answers the stored levels.
	virtual float *Exchange_Colors(int count, const SHADE_ENTRY *entries, const float *levels) = 0;
	virtual void View_Rectangle(int *rect) = 0;
	virtual void Put_Image(int left, int top, int width, int rows, const unsigned char *bytes) = 0;
	// width and rows come negative: the bytes are palette codes.
	virtual void Print_Image(int type, int left, int top, int width, int rows, const unsigned char *bytes,
		const int *clip) = 0;
	// Prepares the row boundaries of one cell column; the first and last cell rows that
	// meet device rows y_from .. y_to.
	virtual void Column_Rows(int column, int y_from, int y_to, int *first, int *last) = 0;
	virtual int Device_Type() = 0;
	// 1 when each cell column has row boundaries of its own (sections), 0 when all columns
	// share them (a plan): then values on a column boundary serve both its sides.
	virtual int Rows_Differ() { return 1; }

	// The shade of a value: the end colours beyond the first and last levels, else
	// interpolated between the anchors around it.
	int Palette_Index(double value);
	// Recomputes the tile size and the boundaries; clears the change flags.
	void Setup();
	// The integer nearest to x, halves toward zero.
	static int Nearest_Int(double x);
	// The list of the eight solid shades over the range: anchors at both ends, the
	// others placed by their palette position; both cut-offs off.
	void Default_Levels(float high, float low);
	// Widens an inverted range, empties one narrower than 0.0001.
	void Adjust_Range(float *low, float *high);
	// The levels of a list of n colours made to fall from the first to the last: anchors
	// that break the order are flattened (a forward, then a backward pass), then the
	// colours between two anchors take levels by their palette positions.
	static void Spread_Levels(int n, const SHADE_ENTRY *entries, float *levels);
	// The list anchored at the range's two ends only, the others placed by palette
	// position, both cut-offs off at 0.
	static void Reset_Levels(int n, SHADE_ENTRY *entries, float *levels, float high, float low);
	// Entry p as rows of n bytes.
	const std::vector<unsigned char> &Pattern(int p) const { return patterns[p]; }
	int Pattern_Side(int p) const;

	// The three change flags, 1 to 3; 2 says the colours or their levels changed.
	int Change_Flag(int k) const { return change[k]; }
	void Set_Change_Flag(int k, int on) { change[k] = on; }

	int Color_Count() const { return colour_count; }
	const std::vector<SHADE_ENTRY> &Entries() const { return entries; }
	const float *Levels() const { return levels_in_use; }
	int Tile_Width() const { return tile_width; }
	int Tile_Height() const { return tile_height; }

protected:
	// The list the raster paints with: n colours and the two cut-offs.
	void Set_Colors(int count, const SHADE_ENTRY *list);
	void Set_Levels_In_Use(float *levels) { levels_in_use = levels; }
	// Prepared once per paint: the ends of the ramp, the anchors, the cut-offs.
	void Prepare_Mapping();
	int Map(double value) const;
	// The pixel code of a value at a device position, and of the pixels left unshaded.
	unsigned char Pixel_Code(double value, int x, int y, int type) const;
	unsigned char Unshaded_Code(int type) const;
	void Paint(std::vector<unsigned char> &image, const int *rect, int type);

	std::vector<SHADE_ENTRY> entries;        // the list in use (n + 2)
	std::vector<SHADE_ENTRY> own_entries;    // the default list (count + 2)
	std::vector<float> own_levels;           // its levels
	float *levels_in_use = nullptr;          // the settings' levels once they hold some
	int colour_count = 0;                    // n of the list in use
	int palette_size = SHADE_PALETTE_SIZE;
	int count = 8;                           // solid shades
	int tile_width = 50, tile_height = 50;
	int row_boundaries = 0, column_boundaries = 0;
	float world_left, world_top, world_width, world_height;
	int world_tile_width, world_tile_height;
	int change[4] = {0, 0, 0, 0};
	std::vector<std::vector<unsigned char>> patterns;
	std::vector<unsigned char> screen_image; // the last paint on the screen
	int image_rect[4] = {0, 0, -1, -1};

	// Prepare_Mapping's results.
	int first_entry = 0, last_entry = 0; // b and e of the mapping
	std::vector<int> anchors;
	int higher_cut = 0, lower_cut = 0;
	float higher_level = 0.0f, lower_level = 0.0f;
};
