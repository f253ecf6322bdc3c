#include "widgets/image.h"

#include "kit/ui_res.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/gdi.h"

#include <algorithm>

UIW_IMAGE::UIW_IMAGE(int left, int top, int width, int height, const char *name_, int value_, IMF_FLAGS imFlags_,
	WOF_FLAGS woFlags_)
	: UI_WINDOW_OBJECT(left, top, width, height, woFlags_), imFlags(imFlags_), name(name_ ? name_ : ""),
	  userValue(value_)
{
	windowID[0] = ID_IMAGE;
	woStatus |= WOS_OWNERDRAW;
	if (!Load_Resource())
		Load_File();
}

UIW_IMAGE::~UIW_IMAGE()
{
}

int UIW_IMAGE::Load_Resource()
{
	const GDI_BITMAP *picture =
		defaultStorage && defaultStorage->Kind(name.c_str()) == UI_RESOURCE_STORE::IMAGE ?
			defaultStorage->Picture(name.c_str()) : nullptr;
	if (!picture)
		return 0;
	ownBitmap.reset();
	bitmap = picture;
	bitmapWidth = picture->Width();
	bitmapHeight = picture->Height();
	return 1;
}

int UIW_IMAGE::Load_File()
{
	std::string wanted = Bmp_File_Path(name);
	std::string found = Gv_Find_File(wanted);
	BMP_IMAGE image;
	loadError.clear();
	if (!Bmp_Read_File(found.empty() ? wanted.c_str() : found.c_str(), &image, &loadError))
		return 0;
	GDI_BITMAP *picture = Bmp_Create_Bitmap(image);
	if (!picture)
	{
		loadError = "the picture cannot be made";
		return 0;
	}
	ownBitmap.reset(picture);
	bitmap = picture;
	bitmapWidth = picture->Width();
	bitmapHeight = picture->Height();
	return 1;
}

void UIW_IMAGE::Fit_Region()
{
	// Regions are pixels from initialisation on; before that there is nothing to fit.
	if (!converted)
		return;
	if (imFlags & IMF_FILL_PARENT)
	{
		if (!parent)
			return;
		UI_REGION client;
		parent->Information(I_GET_CLIENT_REGION, &client);
		relative.left = 0;
		relative.top = 0;
		relative.right = client.right - client.left;
		relative.bottom = client.bottom - client.top;
	}
	else if ((imFlags & IMF_AUTO_SIZE) && bitmap)
	{
		relative.right = relative.left + bitmapWidth - 1;
		relative.bottom = relative.top + bitmapHeight - 1;
	}
}

EVENT_TYPE UIW_IMAGE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case S_CREATE:
	{
		Fit_Region();
		EVENT_TYPE ccode = UI_WINDOW_OBJECT::Event(event);
		RegisterObject("UIW_IMAGE");
		return ccode;
	}
	case S_SIZE:
	case S_CHANGED:
		Fit_Region();
		return UI_WINDOW_OBJECT::Event(event);
	default:
		return UI_WINDOW_OBJECT::Event(event);
	}
}

EVENT_TYPE UIW_IMAGE::DrawItem(const UI_EVENT &, EVENT_TYPE ccode)
{
	if (!bitmap || !display)
		return ccode;
	UI_REGION region = trueRegion;
	display->VirtualGet(screenID, region);
	if (woFlags & WOF_BORDER)
	{
		// The border takes the outer pixel; the picture lies inside it.
		UI_PALETTE frame;
		frame.colorForeground = 0;
		display->Rectangle(screenID, region, &frame, 1, 0);
		++region.left;
		++region.top;
		--region.right;
		--region.bottom;
	}
	GDI_DC *target = display->GetDC(screenID);
	if (target && region.Width() > 0 && region.Height() > 0)
	{
		GDI_DC source(const_cast<GDI_BITMAP *>(bitmap));
		int width = region.Width(), height = region.Height();
		if (imFlags & IMF_STRETCH)
			Gdi_Stretch_Blt(target, region.left, region.top, width, height, &source, 0, 0, bitmapWidth, bitmapHeight);
		else if (imFlags & IMF_TILE)
		{
			for (int y = 0; y < height; y += bitmapHeight)
				for (int x = 0; x < width; x += bitmapWidth)
					Gdi_Bit_Blt(target, region.left + x, region.top + y, std::min(bitmapWidth, width - x),
						std::min(bitmapHeight, height - y), &source, 0, 0);
		}
		else
			Gdi_Bit_Blt(target, region.left, region.top, width, height, &source, 0, 0);
	}
	display->ReleaseDC(screenID, target);
	display->VirtualPut(screenID);
	woStatus &= ~WOS_REDISPLAY;
	return ccode;
}
