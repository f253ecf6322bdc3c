// The printer device on a printer of the tests' choosing: a drawing context with known
// page metrics behind a display that notes every line, polygon and bitmap it is given,
// a world of 1000 by 1000 units shown on a screen region of 391 by 391 pixels, and the
// print devices' own project information back at its start values.
#pragma once

#include "core/numfmt.h"
#include "fontfix.h"
#include "core/projinfo.h"
#include "graphics/dev_win.h"
#include "graphics/prn_disp.h"
#include "widgets/filesel.h"
#include "tests/platform/fakecups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The device settings record of a new printer device: its type byte, then the settings
// block at its defaults (67 bytes).
inline const char DEFAULT_RECORD[] = "\x0b"
								  "\x00\x00\x00\x00"
								  "\x00\x00\x00\x00\x00\x00\xf0\x3f"
								  "\x00\x00\x00\x00\x00\x00\xf0\x3f"
								  "\x00\x00\x00\x00\x00\x00\xf0\x3f"
								  "\x00\x00\x00\x00\x00\x00\xf0\x3f"
								  "\x44\x00\x00\x00"
								  "\x00\x00"
								  "\x01\x00\x00\x00"
								  "\x02\x00\x00\x00"
								  "\x05\x00\x00\x00"
								  "\x01\x00\x00\x00"
								  "\x01\x00\x00\x00"
								  "\x04\x00\x00\x00";

class RECORDING_PRINTER_DISPLAY : public PRINTER_DISPLAY
{
public:
	RECORDING_PRINTER_DISPLAY() : PRINTER_DISPLAY(0) {}

	std::vector<std::string> calls;
	std::vector<std::vector<int>> polygons;
	std::vector<std::vector<unsigned char>> bitmaps;

	void Line(int screen, int x1, int y1, int x2, int y2, const UI_PALETTE *palette, int width) override
	{
		calls.push_back(Gv_Format("Line %d %d %d %d %06lx w%d", x1, y1, x2, y2,
			(unsigned long)palette->colorForeground, width));
		PRINTER_DISPLAY::Line(screen, x1, y1, x2, y2, palette, width);
	}
	void Polygon(int screen, int count, const int *points, const UI_PALETTE *palette, int fill) override
	{
		calls.push_back(Gv_Format("Polygon n%d %06lx %06lx f%d", count, (unsigned long)palette->colorForeground,
			(unsigned long)palette->colorBackground, fill));
		polygons.emplace_back(points, points + 2 * count);
		PRINTER_DISPLAY::Polygon(screen, count, points, palette, fill);
	}
	void Bitmap(int screen, int left, int top, int width, int height, const unsigned char *pixels,
		const UI_PALETTE *palette, const UI_REGION *clip) override
	{
		std::string text = Gv_Format("Bitmap %d %d %dx%d", left, top, width, height);
		if (clip)
			text += Gv_Format(" clip %d %d %d %d", clip->left, clip->top, clip->right, clip->bottom);
		calls.push_back(text);
		bitmaps.emplace_back(pixels, pixels + (size_t)std::abs(width) * (size_t)std::abs(height));
		PRINTER_DISPLAY::Bitmap(screen, left, top, width, height, pixels, palette, clip);
	}
	// Only the lines.
	std::vector<std::string> Lines() const
	{
		std::vector<std::string> lines;
		for (const std::string &call : calls)
			if (call.rfind("Line", 0) == 0)
				lines.push_back(call);
		return lines;
	}
};

struct TITLE_LINE
{
	int x, y, angle;
	std::string text;
	float height = 0.0f; // the text height and blank width in device dots at the time
	float width = 0.0f;
	bool operator==(const TITLE_LINE &other) const
	{
		return x == other.x && y == other.y && angle == other.angle && text == other.text;
	}
};

inline std::ostream &operator<<(std::ostream &out, const TITLE_LINE &line)
{
	return out << "{" << line.x << ", " << line.y << ", " << line.angle << ", \"" << line.text << "\"}";
}

class TEST_PRINTER : public PRINTER_DEVICE
{
public:
	using PRINTER_DEVICE::PRINTER_DEVICE;

	std::vector<TITLE_LINE> titles;
	std::vector<std::vector<int>> device_polygons; // what I_Polygon was given
	std::vector<std::vector<double>> world_polygons;

	void Title_Text(int x, int y, const char *text, int angle) override
	{
		STROKE_FONT &font = Stroke_Font();
		int selected = font.Current_Index();
		font.Select_Char(' ');
		float blank = (float)font.Char_Width();
		font.Select_Position(selected);
		titles.push_back({x, y, angle, text, Height_Factor() * (float)font.Height(), Width_Factor() * blank});
		PRINTER_DEVICE::Title_Text(x, y, text, angle);
	}
	void I_Polygon(int count, const int *points, int colour_, int fill, int xor_mode) override
	{
		device_polygons.emplace_back(points, points + 2 * count);
		PRINTER_DEVICE::I_Polygon(count, points, colour_, fill, xor_mode);
	}
	void Polygon(int count, const double *points, int colour_, int fill, int xor_mode) override
	{
		world_polygons.emplace_back(points, points + 2 * count);
		PRINTER_DEVICE::Polygon(count, points, colour_, fill, xor_mode);
	}

	void Set_Clip_Box(const CLIP_BOX &box) { clip_box = box; }
	void Set_Pen_Colour(int c) { colour = c; }
	void Set_Pen_Width(int w) { line_width = (unsigned char)w; }
	int Error_Flag() const { return aborted; }
};

// A page of `width` by `height` dots, all printable, at the given resolutions.
inline PRINTER_PAGE Test_Page(int dpi_x, int dpi_y, int width, int height)
{
	PRINTER_PAGE page;
	page.dpi_x = dpi_x;
	page.dpi_y = dpi_y;
	page.physical_width = page.printable_width = width;
	page.physical_height = page.printable_height = height;
	page.offset_x = page.offset_y = 0;
	return page;
}

// The project information at its start values, dated 7 March 2024.
inline void Reset_Project_Info()
{
	PROJECT_INFO &info = Project_Info();
	info.Clear();
	info.date = std::chrono::year{2024} / std::chrono::March / std::chrono::day{7};
	info.title_block = 1;
	info.colour_legend = 0;
	for (int &side : info.legend)
		side = 0;
}

// For the life of the object: a scratch folder that is the current folder and the file
// dialogs' folder, no CUPS, and the project information at its start values.
struct PRINT_FOLDER
{
	SCRATCH_FOLDER scratch;
	NO_CUPS no_cups;
	std::filesystem::path before = std::filesystem::current_path();
	PRINT_FOLDER()
	{
		Reset_Project_Info();
		std::filesystem::current_path(scratch.path);
		FILE_SELECTION_DIALOG::Last_Folder() = scratch.path;
	}
	~PRINT_FOLDER()
	{
		FILE_SELECTION_DIALOG::Last_Folder().clear();
		std::filesystem::current_path(before);
		Reset_Project_Info();
	}
	std::string File(const std::string &name) const { return scratch.File(name); }
};

class PRINT_TEST : public ::testing::Test
{
protected:
	SCRATCH_FOLDER scratch;
	NO_CUPS no_cups;
	WORLD_VIEW view;
	std::unique_ptr<TEST_PRINTER> device;
	RECORDING_PRINTER_DISPLAY *display = nullptr;

	void SetUp() override
	{
		Reset_Project_Info();
		view.Set_World_Min(0.0, 0.0);
		view.Set_World_Max(1000.0, 1000.0);
		view.Reset_View();
		view.Set_Device_Region(0, 0, 390, 390);
		view.Set_Draw_Region(0, 0, 390, 390);
		device = std::make_unique<TEST_PRINTER>(&view);
		// The default printer at 100 dots per inch, 1000 by 1200 dots.
		Use_Page(Test_Page(100, 100, 1000, 1200));
	}
	void TearDown() override
	{
		device.reset();
		Reset_Project_Info();
		STROKE_FONT::Set_Program_Folder(GV_BIN_DIR);
		Stroke_Font().Load("litt.bin");
	}

	// A new recording display on a printer with this page.
	void Use_Page(const PRINTER_PAGE &page, int orientation = PRINTER_PORTRAIT)
	{
		display = new RECORDING_PRINTER_DISPLAY;
		device->Set_Display(display);
		PRINTER_MODE mode;
		mode.orientation = orientation;
		device->Use_Printer(new PRINTER_DC(Pdf_File_Printer(), page, mode));
		device->Set_Output_File(scratch.File("page.pdf").c_str());
	}
	// A drawing pass as far as the layers' drawing.
	void Begin()
	{
		device->Begin_Draw(nullptr);
		display->calls.clear();
		display->polygons.clear();
		display->bitmaps.clear();
	}
};
