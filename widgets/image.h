// UIW_IMAGE: a window object that shows a picture: unchanged from its top-left corner,
// stretched to its region, tiled over it, or filling its parent's client area. The picture
// is the resource store's image of that name, or else the Windows bitmap file of that name.
#pragma once

#include "kit/ui_win.h"

#include <cstdint>
#include <memory>
#include <string>

class GDI_BITMAP;

typedef uint16_t IMF_FLAGS;
const IMF_FLAGS IMF_NO_FLAGS = 0x00;
const IMF_FLAGS IMF_TILE = 0x01;
const IMF_FLAGS IMF_STRETCH = 0x02;
const IMF_FLAGS IMF_FILL_PARENT = 0x04; // the region becomes the parent's client area
const IMF_FLAGS IMF_SHARED = 0x08;      // the picture belongs to someone else
const IMF_FLAGS IMF_AUTO_SIZE = 0x10;   // the region takes the picture's size

class UIW_IMAGE : public UI_WINDOW_OBJECT
{
public:
	// The program's number of the class among its window objects.
	static const int OBJECT_NUMBER = 20;

	// Region in cells (tenths with WOF_MINICELL). The picture is loaded at once: from the
	// resource store, else from the file.
	UIW_IMAGE(int left, int top, int width, int height, const char *name, int value = 0,
		IMF_FLAGS imFlags = IMF_NO_FLAGS, WOF_FLAGS woFlags = WOF_NO_FLAGS);
	~UIW_IMAGE() override;

	// 1 when the name is an image of the resource store (which keeps the picture).
	int Load_Resource();
	// 1 when the file of that name (".bmp" appended to another extension; found without
	// regard to letter case) holds a bitmap; the reason it does not is kept in Load_Error.
	int Load_File();

	EVENT_TYPE Event(const UI_EVENT &event) override;
	// Draws the picture into the object's region; without one it draws nothing.
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "UIW_IMAGE"; }

	const char *Name() const { return name.c_str(); }
	int User_Value() const { return userValue; }
	const GDI_BITMAP *Bitmap() const { return bitmap; }
	int Bitmap_Width() const { return bitmapWidth; }
	int Bitmap_Height() const { return bitmapHeight; }
	const std::string &Load_Error() const { return loadError; }

	IMF_FLAGS imFlags;

private:
	void Fit_Region();

	std::string name;
	int userValue;
	int bitmapWidth = 0;
	int bitmapHeight = 0;
	// A picture read from a file is the object's own, whatever the flags say; one of the
	// resource store stays the store's.
	const GDI_BITMAP *bitmap = nullptr;
	std::unique_ptr<GDI_BITMAP> ownBitmap;
	std::string loadError;
};
