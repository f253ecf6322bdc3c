#include "shell/drawinst.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/tracelog.h"
#include "core/utf8.h"
#include "graphics/dev_win.h"
#include "graphics/dxf_dev.h"
#include "graphics/dxf_layr.h"
#include "graphics/dxf_win.h"
#include "graphics/dxfmap.h"
#include "graphics/prn_win.h"
#include "graphics/zoom_win.h"
#include "platform/files.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"

namespace
{
class DXF_SITE_MAPS : public DXF_MAP_SERVICES
{
public:
	DRAWING_LAYER *Make_Map_Layer(const char *dxf_path, DEVICE *device) override
	{
		std::string map;
		std::shared_ptr<const std::string> records;
		if (!Convert(dxf_path, map, &records))
			return nullptr;
		DXF_MAP_LAYER *layer = new DXF_MAP_LAYER(map.c_str());
		layer->Hold_Records(std::move(records));
		layer->Set_Device(device);
		return layer;
	}
	int Convert_DXF_Map(const char *dxf_path, DEVICE *) override
	{
		std::string map;
		return Convert(dxf_path, map, nullptr);
	}
	std::string Map_Extents(const char *dxf_path) override
	{
		auto memory = held_extents.find(dxf_path ? dxf_path : "");
		if (memory != held_extents.end())
			return memory->second;
		return Map_Extents_File(Found(dxf_path));
	}
	std::string File_Name(DRAWING_LAYER *layer) override
	{
		DXF_MAP_LAYER *map = dynamic_cast<DXF_MAP_LAYER *>(layer);
		return map ? map->File_Name() : "";
	}
	int Fixed_Colour(DRAWING_LAYER *layer) override
	{
		DXF_MAP_LAYER *map = dynamic_cast<DXF_MAP_LAYER *>(layer);
		return map ? map->Fixed_Colour() : -1;
	}
	void Set_Fixed_Colour(DRAWING_LAYER *layer, int colour) override
	{
		if (DXF_MAP_LAYER *map = dynamic_cast<DXF_MAP_LAYER *>(layer))
			map->Set_Fixed_Colour(colour);
	}

private:
	static void Tell(const std::string &message)
	{
		Trace_Log(message.c_str(), "drawinst", __LINE__);
		if (UI_WINDOW_OBJECT::windowManager)
			UI_WINDOW_OBJECT::windowManager->Add(new WARNING_WINDOW(5, 5, message.c_str()));
	}
	// A drawing from today's CAD tools may hold entity types a site map cannot show: the
	// user hears once, after its conversion, what was left out.
	static void Tell_Left_Out(const std::string &path)
	{
		std::string left_out = DXF_Map_Left_Out();
		if (!left_out.empty())
			Tell("The drawing " + Gv_Excerpt(path, 120) + " holds entities a site map cannot show; they were left out: " +
				left_out);
	}
	// Drawings come from folders where case does not count: "SITE.DXF" is site.dxf.
	static std::string Found(const char *dxf_path)
	{
		std::string path = dxf_path ? dxf_path : "";
		std::string found = Gv_Find_File(path);
		return found.empty() ? path : found;
	}
	int Convert(const char *dxf_path, std::string &map, std::shared_ptr<const std::string> *records)
	{
		std::string path = Found(dxf_path);
		if (!::Convert_DXF_Map(path.c_str(), map))
		{
			Trace_Log(DXF_Map_Error().c_str(), "install", __LINE__);
			return 0;
		}
		Tell_Left_Out(path);
		// A map that could not be kept beside its drawing is shown from memory; the files that
		// stand there are left alone, and the user hears why.
		std::string key = dxf_path ? dxf_path : "";
		if (const DXF_HELD_MAP *memory = DXF_Map_Held())
		{
			held_extents[key] = memory->extents;
			if (records)
				*records = memory->records;
			Tell("The site map of " + Gv_Excerpt(path, 120) + " is kept in memory only: " + memory->why);
		}
		else
			held_extents.erase(key);
		return 1;
	}

	// The extents of the drawings last converted into memory, by the path they were asked by.
	std::map<std::string, std::string> held_extents;
};

DXF_SITE_MAPS site_maps;

DEVICE *Read_DXF_Device(FILE *, WORLD_VIEW *view)
{
	// The device keeps nothing in the settings file beyond its type.
	return new DXF_DEVICE(view);
}

DEVICE *Make_DXF_Device(WORLD_VIEW *view)
{
	return new DXF_DEVICE(view);
}

UIW_WINDOW *Make_Use_Map_Coordinates(MAIN_WINDOW *, EVENT_TYPE)
{
	return new USE_MAP_COORDINATES_WINDOW(5, 5);
}

UIW_WINDOW *Make_Zoom_Window(int column, int line, const PLANE_POINT &, PLANE_POINT *anchor, PLANE_POINT *end,
	MODEL_UNITS *units, ZOOM_RECORD *saved)
{
	if (!anchor || !end || !saved)
		return nullptr;
	return new ZOOM_WINDOW(column, line, &anchor->x, &anchor->y, &end->x, &end->y, units, saved);
}

// The Print dialog of the model view: the main window's devices and current device, the
// colour legend offered; its Print goes to the main window.
UIW_WINDOW *Make_Print_Window(MAIN_WINDOW *owner, EVENT_TYPE)
{
	DEVICE **current = Ask(owner, RET_CURRENT_DEVICE);
	WORLD_VIEW *view = owner->Screen_Device()->W_View();
	return new PRINT_WINDOW(&owner->Devices(), current, view, 1, owner);
}
}

void Install_Graphics_Services()
{
	Set_Device_Reader(DEVICE_DXF, Read_DXF_Device);
	Set_Output_Device_Maker(DEVICE_DXF, Make_DXF_Device);
	Set_DXF_Map_Services(&site_maps);
	Set_Dispatch_Window_Maker(USE_MAP_COORDINATES_MAKER, Make_Use_Map_Coordinates);
	Grid_Nav_Services().zoom_window = Make_Zoom_Window;
}

void Install_Print_Devices()
{
	Set_Device_Reader(DEVICE_WINDOWS_PRINTER, Read_Printer_Device);
	Set_Output_Device_Maker(DEVICE_WINDOWS_PRINTER, Make_Printer_Device);
	Set_Printer_Check(Printer_Device_Can_Print);
}

void Install_Print_Window()
{
	Set_Dispatch_Window_Maker(PRINT_WINDOW_MAKER, Make_Print_Window);
}
