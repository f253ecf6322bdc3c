// The main window's site maps: the bitmap named in the project's ini file, and DXF drawings
// whose extents place a new model.
#include "core/cube_def.h"
#include "core/ini.h"
#include "core/textline.h"
#include "core/tracelog.h"
#include "graphics/bmp_layr.h"
#include "platform/files.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const char *const MODULE_NAME = "mwmaps";

struct FILE_CLOSER
{
	void operator()(FILE *file) const { std::fclose(file); }
};

} // namespace

void MAIN_WINDOW::Add_BitMap(const char *ini_path)
{
	Trace_Log("Add_BitMap", MODULE_NAME, __LINE__);
	Trace_Log(ini_path ? ini_path : "", MODULE_NAME, __LINE__);
	FILE *file = ini_path ? Gv_Open_File(ini_path, "r") : nullptr;
	if (!file)
		return;
	INI_FILE ini(file);
	std::fclose(file);
	Trace_Log("", MODULE_NAME, __LINE__);
	SECTION *section = ini.Find_Section("BitMaps");
	if (!section || !drawing_manager)
		return;
	Trace_Log("", MODULE_NAME, __LINE__);
	// Only the first bitmap is read: a project shows at most one.
	const char *name = section->Find_Pair("Name1");
	if (!name)
		return;
	Trace_Log("", MODULE_NAME, __LINE__);
	std::string found = Gv_Find_File(name);
	if (found.empty() || access(found.c_str(), R_OK) != 0)
		return;
	Trace_Log("", MODULE_NAME, __LINE__);
	BITMAP_LAYER *layer = new BITMAP_LAYER(name);
	// A layer the manager refuses (a map of that name is shown) is not kept.
	if (!drawing_manager->Add_Bitmap(layer))
		delete layer;
}

void MAIN_WINDOW::Load_DXF_Map(const char *dxf_path, int mode)
{
	std::string drawing = dxf_path ? dxf_path : "";
	if (DXF_MAP_SERVICES *services = DXF_Map_Services())
	{
		if (mode == 1)
		{
			if (DRAWING_LAYER *layer = services->Make_Map_Layer(drawing.c_str(), &screen_device))
			{
				layer->Set_Layer_View(By_Layer);
				// The same drawing chosen again replaces its earlier map.
				Put_Map_Layer(drawing_manager, layer);
			}
		}
		else
			services->Convert_DXF_Map(drawing.c_str(), &screen_device);
	}
	// An extent file left by an earlier conversion of the drawing is read even when this one
	// failed; values whose lines are missing stay as they were.
	std::string extents = Project_Base(drawing) + ".ext";
	std::unique_ptr<FILE, FILE_CLOSER> file(std::fopen(extents.c_str(), "r"));
	if (!file)
		return;
	double *fields[] = {&new_size.x_min, &new_size.x_max, &new_size.y_min, &new_size.y_max};
	std::string line;
	for (double *field : fields)
	{
		if (!Gv_Read_Line(file.get(), line))
			break;
		*field = std::strtod(line.c_str(), nullptr);
	}
}
