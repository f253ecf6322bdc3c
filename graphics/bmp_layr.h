// The bitmap layer: a Windows bitmap file shown as a site map under the model, stretched
// over the world extents of the device (the model's extent) and drawn in the plan view
// only. The main window makes it from the project's ini file and hands it to
// DRAWING_MANAGER::Add_Bitmap, which owns it.
#pragma once

#include <memory>
#include <string>

#include "graphics/drawlayr.h"
#include "platform/bmpfile.h"

class DEVICE;
class DRAWING_MANAGER;
class GDI_BITMAP;

// Where a picture of `width` by `rows` pixels lands when it covers the device's world
// extents: the source rectangle of the whole pixels under the visible part of the world,
// in pixels counted from the picture's top; the world rectangle they cover (left, bottom,
// right, top); on the device, the destination rectangle and the rectangle the drawing is
// cut to (the visible part of the world; right and bottom excluded), empty on a device
// whose axes run against the picture's.
struct BITMAP_PLACEMENT
{
	int source_left = 0, source_top = 0, source_width = 0, source_height = 0;
	double world[4] = {0.0, 0.0, 0.0, 0.0};
	int left = 0, top = 0, width = 0, height = 0;
	int clip[4] = {0, 0, 0, 0};
};

// 0 when nothing of the picture can show (an empty world, view or picture).
int Bitmap_Placement(DEVICE *device, int width, int rows, BITMAP_PLACEMENT *placement);

class BITMAP_LAYER : public DRAWING_LAYER
{
public:
	// With a path: type 3, named after the file, switchable and switched on, the picture
	// loaded (a picture that cannot be loaded is reported once, here). Without one only
	// the layer base is built.
	explicit BITMAP_LAYER(const char *path = nullptr);
	~BITMAP_LAYER() override;

	// 1 when the picture was loaded. The path gets ".bmp" when its file name has another
	// extension; the file is found without regard to letter case.
	int Load_Image_From_File(const char *path);
	// Set by DRAWING_MANAGER::Add_Bitmap; the layer draws nothing without it.
	void Set_Drawing_Manager(DRAWING_MANAGER *manager) { drawing_manager = manager; }
	DRAWING_MANAGER *Drawing_Manager() const { return drawing_manager; }
	// Plan view only; nothing on the DXF device.
	void Draw_Layer(int flag) override;

	const char *Path() const { return path.c_str(); }
	// Width and height as the file gives them (a negative height: rows stored top-down).
	int Image_Width() const { return image.width; }
	int Image_Height() const { return image.height; }
	const BMP_IMAGE &Image() const { return image; }
	const GDI_BITMAP *Section_Bitmap() const { return section.get(); }
	// Why the last load failed ("" after a load that worked).
	const std::string &Load_Error() const { return load_error; }

	// The message for a picture that cannot be loaded; its reason follows on a line of its own.
	static const char *const LOAD_ERROR;

private:
	void Warn_Driver();

	DRAWING_MANAGER *drawing_manager = nullptr;
	std::string path;
	BMP_IMAGE image;
	std::unique_ptr<GDI_BITMAP> section;
	std::string load_error;
};
