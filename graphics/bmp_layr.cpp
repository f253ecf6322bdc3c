#include "graphics/bmp_layr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/numfmt.h"
#include "graphics/device.h"
#include "kit/ui_hlp.h"
#include "kit/ui_msg.h"
#include "platform/files.h"
#include "platform/gdi.h"

const char *const BITMAP_LAYER::LOAD_ERROR = "BITMAP_LAYER::Load_Image_From_File:error loading %s bitmap";

namespace {

// Device coordinates of a deep zoom stop well inside the int range, so that no width
// computed from them can overflow.
const double DEVICE_LIMIT = 1 << 28;

int Device_Unit(double value)
{
	if (std::isnan(value))
		return 0;
	return Trunc_Int(std::clamp(value, -DEVICE_LIMIT, DEVICE_LIMIT));
}

// A device position that came from a device pixel, back on that pixel.
int Device_Edge(double value)
{
	if (std::isnan(value))
		return 0;
	return Round_Int(std::clamp(value, -DEVICE_LIMIT, DEVICE_LIMIT));
}

// The file name without its folder and extension, marked as a bitmap.
std::string Bitmap_Layer_Name(const std::string &path)
{
	size_t slash = path.find_last_of("/\\");
	std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
	size_t dot = name.rfind('.');
	if (dot != std::string::npos)
		name.erase(dot);
	return name + " [Bitmap]";
}

} // namespace

int Bitmap_Placement(DEVICE *device, int width, int rows, BITMAP_PLACEMENT *placement)
{
	if (!device || !placement || width < 1 || rows < 1)
		return 0;
	double min_x = device->Min_X(), max_x = device->Max_X();
	double min_y = device->Min_Y(), max_y = device->Max_Y();
	if (!(max_x > min_x) || !(max_y > min_y))
		return 0;
	double left, bottom, right, top;
	device->Visible_Window(&left, &bottom, &right, &top);
	if (!(right > left) || !(top > bottom))
		return 0;

	// The picture covers the world extents, each axis stretched on its own. The whole pixels
	// that cover the visible window are drawn where their edges lie in the world, and the
	// drawing is cut to the visible window: every pixel shows at its own place at any zoom.
	double column = (max_x - min_x) / width;
	double row = (max_y - min_y) / rows;
	double first_column = std::clamp(std::floor((left - min_x) / column), 0.0, width - 1.0);
	// The window's right and bottom edges are the corners of pixels that are drawn too.
	double end_column = std::clamp(std::floor((right - min_x) / column) + 1.0, first_column + 1.0, (double)width);
	double first_row = std::clamp(std::floor((max_y - top) / row), 0.0, rows - 1.0);
	double end_row = std::clamp(std::floor((max_y - bottom) / row) + 1.0, first_row + 1.0, (double)rows);
	double x0 = first_column == 0.0 ? min_x : min_x + first_column * column;
	double x1 = end_column == width ? max_x : min_x + end_column * column;
	double y0 = first_row == 0.0 ? max_y : max_y - first_row * row;
	double y1 = end_row == rows ? min_y : max_y - end_row * row;

	int device_left = Device_Unit(device->World_To_Device_X(x0));
	int device_right = Device_Unit(device->World_To_Device_X(x1));
	int device_top = Device_Unit(device->World_To_Device_Y(y0));
	int device_bottom = Device_Unit(device->World_To_Device_Y(y1));
	// Cut only where the view cuts the picture; the visible window's edges there are the
	// corners of the draw region's outer pixels, which are drawn.
	int clip_left = left > min_x ? Device_Edge(device->World_To_Device_X(left)) : device_left;
	int clip_right = right < max_x ? Device_Edge(device->World_To_Device_X(right)) + 1 : device_right;
	int clip_top = top < max_y ? Device_Edge(device->World_To_Device_Y(top)) : device_top;
	int clip_bottom = bottom > min_y ? Device_Edge(device->World_To_Device_Y(bottom)) + 1 : device_bottom;
	placement->world[0] = x0;
	placement->world[1] = y1;
	placement->world[2] = x1;
	placement->world[3] = y0;
	// A device whose axes run against the picture's (a turned page) gets no rectangle here.
	placement->left = device_left;
	placement->top = device_top;
	placement->width = std::max(device_right - device_left, 0);
	placement->height = std::max(device_bottom - device_top, 0);
	placement->source_left = (int)first_column;
	placement->source_top = (int)first_row;
	placement->source_width = (int)(end_column - first_column);
	placement->source_height = (int)(end_row - first_row);
	placement->clip[0] = clip_left;
	placement->clip[1] = clip_top;
	placement->clip[2] = clip_right;
	placement->clip[3] = clip_bottom;
	return 1;
}

BITMAP_LAYER::BITMAP_LAYER(const char *path_)
{
	if (!path_)
		return;
	type = LAYER_TYPE_BITMAP;
	path = path_;
	Set_Layer_Name(Bitmap_Layer_Name(path).c_str());
	if (!Load_Image_From_File(path_) && UI_WINDOW_OBJECT::errorSystem)
	{
		// The file's path whole, however long.
		std::string text = Gv_Format(LOAD_ERROR, Bmp_File_Path(path).c_str()) + "\n" + load_error;
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, text.c_str());
	}
	hidden = 0;
	switchable = 1;
	visible = 1;
}

BITMAP_LAYER::~BITMAP_LAYER()
{
}

int BITMAP_LAYER::Load_Image_From_File(const char *file)
{
	section.reset();
	image = BMP_IMAGE();
	load_error.clear();
	std::string wanted = Bmp_File_Path(file ? file : "");
	std::string found = Gv_Find_File(wanted);
	BMP_IMAGE read;
	if (!Bmp_Read_File(found.empty() ? wanted.c_str() : found.c_str(), &read, &load_error))
		return 0;
	section.reset(Bmp_Create_Bitmap(read));
	if (!section)
	{
		load_error = "the picture cannot be made";
		return 0;
	}
	image = std::move(read);
	return 1;
}

void BITMAP_LAYER::Draw_Layer(int)
{
	// Site maps lie in the plan: in row and column sections the layer stays on but shows nothing.
	if (show_by != 0 || !device || !section || !drawing_manager)
		return;
	// DXF drawings carry no pictures.
	if (device->Type() == DEVICE_DXF)
		return;
	BITMAP_PLACEMENT at;
	if (!Bitmap_Placement(device, section->Width(), section->Height(), &at))
		return;
	if (device->Type() == DEVICE_SCREEN)
	{
		// The display's current context: the drawing manager's off-screen bitmap in a redraw.
		UI_DISPLAY *display = UI_WINDOW_OBJECT::display;
		GDI_BITMAP *target = display && display->hDC ? display->hDC->Bitmap() : nullptr;
		if (!target || at.width == 0 || at.height == 0)
			return;
		GDI_DC context(target);
		context.Set_Clip(at.clip[0], at.clip[1], at.clip[2], at.clip[3]);
		GDI_DC source(section.get());
		Gdi_Stretch_Blt(&context, at.left, at.top, at.width, at.height, &source, at.source_left, at.source_top,
			at.source_width, at.source_height, GDI_SRCCOPY);
		return;
	}
	if (!device->Stretch_DIB(at.world, at.source_left, at.source_top, at.source_width, at.source_height, image.Info(),
			image.bits.data(), image.bits.size()))
		Warn_Driver();
}

// Told on every pass that cannot show the map, so a print never silently lacks it.
void BITMAP_LAYER::Warn_Driver()
{
	if (!UI_WINDOW_OBJECT::windowManager)
		return;
	ZAF_MESSAGE_WINDOW warning("Printer Driver Warning", "EXCLAMATION", ZAF_MSG_OK, ZAF_MSG_OK,
		"The current %s driver will not %s the bitmap overlay correctly.", "printer", "print");
	warning.Control();
}
