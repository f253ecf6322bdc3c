// Targets of the drawing side: DXF drawings converted into site maps and the map layer
// drawing the result on an off-screen screen device, .map records drawn as they stand, the
// device settings file, stroke fonts, bitmap files, the resource store, the help file and
// the overlay order files.
#include "fuzz.h"

#include "graphics/dev_win.h"
#include "graphics/dxf_dev.h"
#include "graphics/dxf_layr.h"
#include "graphics/draw_man.h"
#include "graphics/dxfmap.h"
#include "graphics/pagedev.h"
#include "graphics/scrndev.h"
#include "graphics/strkfont.h"
#include "graphics/ovlctrl.h"
#include "graphics/worldvw.h"
#include "kit/ui_dsp.h"
#include "kit/ui_hlp.h"
#include "kit/ui_res.h"
#include "kit/ui_win.h"
#include "platform/bmpfile.h"
#include "platform/gdi.h"
#include "platform/printer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

FILE *Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

// A screen device drawing into an off-screen bitmap through the kit display, as the
// screen does without an X server: a world of 100 by 100 units on 201 by 201 pixels.
class OFF_SCREEN
{
public:
	OFF_SCREEN()
	{
		static const int fonts = (STROKE_FONT::Set_Program_Folder(GV_BIN_DIR), 1);
		(void)fonts;
		saved = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = &display;
		display.hDC = &dc;
		device.reset(new SCREEN_DEVICE);
		device->Set_World_Min(0.0, 0.0);
		device->Set_World_Max(100.0, 100.0);
		device->Reset_View();
		device->Set_Device_Region(0, 0, 200, 200);
		device->Set_Draw_Region(0, 0, 200, 200);
		device->Set_Clip_Region(0, 0, 200, 200);
	}
	~OFF_SCREEN()
	{
		device.reset();
		UI_WINDOW_OBJECT::display = saved;
	}
	// Draws the map file with the drawing's own colours and then in one colour.
	void Draw_Map(const std::string &map_path)
	{
		DXF_MAP_LAYER layer(map_path.c_str());
		layer.Set_Device(device.get());
		layer.Draw_Layer(1);
		layer.Set_Fixed_Colour(3);
		layer.Draw_Layer(1);
	}

private:
	UI_DISPLAY display;
	UI_DISPLAY *saved;
	GDI_BITMAP bitmap{201, 201};
	GDI_DC dc{&bitmap};
	std::unique_ptr<SCREEN_DEVICE> device;
};

} // namespace

GV_FUZZ_TARGET(dxf)
{
	// A map left by the last run would be kept as the conversion of this drawing.
	Fuzz_Remove("site.map");
	Fuzz_Remove("site.ext");
	std::string path = Fuzz_Write("site.dxf", data, size);
	std::string map_name;
	if (Convert_DXF_Map(path.c_str(), map_name))
	{
		DXF_Map_Left_Out();
		OFF_SCREEN screen;
		screen.Draw_Map(map_name);
	}
	return 0;
}

GV_FUZZ_TARGET(map)
{
	std::string path = Fuzz_Write("drawn.map", data, size);
	OFF_SCREEN screen;
	screen.Draw_Map(path);
	return 0;
}

GV_FUZZ_TARGET(devices)
{
	static const int no_cups = [] {
		// The printer device asks for the default printer; no print system is asked here.
		PRINTER_ENTRY pdf = Pdf_File_Printer();
		Set_Default_Printer(&pdf);
		Set_Printer_Commands("/nonexistent/lpstat", "/nonexistent/lp", "/nonexistent/lpoptions");
		return 1;
	}();
	(void)no_cups;
	FUZZ_STREAM in(data, size);
	WORLD_VIEW view;
	// Records as the main window reads them: a type byte, then the device's own settings.
	for (int devices = 0; devices < 64; ++devices)
	{
		int type = std::fgetc(in.File());
		std::unique_ptr<DEVICE> device;
		if (type == DEVICE_DXF)
			device.reset(new DXF_DEVICE(&view));
		else if (type == DEVICE_WINDOWS_PRINTER)
			device.reset(Read_Printer_Device(in.File(), &view));
		if (!device)
			break;
		if (PAGE_DEVICE *page = dynamic_cast<PAGE_DEVICE *>(device.get()))
			page->Settings_Refused();
		device->Save_Settings(Sink());
	}
	return 0;
}

GV_FUZZ_TARGET(stroke_font)
{
	std::string path = Fuzz_Write("font.bin", data, size);
	STROKE_FONT font;
	if (!font.Load(path.c_str()))
		return 0;
	for (int code = 0; code < 256; ++code)
	{
		font.Select_Char(static_cast<unsigned char>(code));
		font.Char_Width();
		font.Reset_Strokes();
		int dx, dy;
		for (int strokes = 0; strokes < 4096 && font.Next_Stroke(&dx, &dy); ++strokes)
		{
		}
	}
	return 0;
}

GV_FUZZ_TARGET(bmp)
{
	std::string path = Fuzz_Write("picture.bmp", data, size);
	BMP_IMAGE image;
	std::string error;
	if (Bmp_Read_File(path.c_str(), &image, &error))
		delete Bmp_Create_Bitmap(image);
	return 0;
}

GV_FUZZ_TARGET(resources)
{
	std::string path = Fuzz_Write("DIR_WIN.DAT", data, size);
	UI_RESOURCE_STORE store(path.c_str());
	for (int i = 0; i < store.Count(); ++i)
	{
		const char *name = store.Name(i);
		store.Kind(name);
		for (int picture = 0; picture < store.Pictures(name); ++picture)
			store.Picture(name, picture);
	}
	return 0;
}

GV_FUZZ_TARGET(help)
{
	std::string path = Fuzz_Write("gvdr.hlp", data, size);
	UI_HELP_SYSTEM help(path.c_str());
	// The contexts the file may name: every number after an '@'.
	for (size_t at = 0; at + 1 < size; ++at)
		if (data[at] == '@')
		{
			std::string digits(reinterpret_cast<const char *>(data) + at + 1, std::min<size_t>(size - at - 1, 8));
			UI_HELP_CONTEXT context = static_cast<UI_HELP_CONTEXT>(std::strtoul(digits.c_str(), nullptr, 10));
			help.Topic_Title(context);
			help.Topic_Text(context);
		}
	return 0;
}

namespace {

class NAMED_LAYER : public DRAWING_LAYER
{
public:
	NAMED_LAYER(const char *name, int type_)
	{
		Set_Layer_Name(name);
		type = type_;
	}
};

} // namespace

GV_FUZZ_TARGET(overlay_order)
{
	std::string path = Fuzz_Write("site.goi", data, size);
	UI_DISPLAY display;
	UI_DISPLAY *saved = UI_WINDOW_OBJECT::display;
	if (!saved)
		UI_WINDOW_OBJECT::display = &display;
	{
		UIW_WINDOW owner(0, 0, 10, 10);
		DRAWING_MANAGER *manager = new DRAWING_MANAGER;
		owner + manager;
		for (const char *name : {"Grid Overlay", "Annotation Overlay", "Well Overlay", "Conductivity Overlay"})
			manager->Add(new NAMED_LAYER(name, 100), 1);
		Read_Overlay_Order(manager, path);
		manager->order_flag = 1;
		manager->Sort_Layers();
		Write_Overlay_Order(manager, Fuzz_Folder() + "copy.goi", OVERLAY_ORDER_INPUT);
	}
	UI_WINDOW_OBJECT::display = saved;
	return 0;
}
