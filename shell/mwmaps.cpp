// The main window's site maps: the bitmap named in the project's ini file, and DXF drawings
// whose extents place a new model.
#include "core/cube_def.h"
#include "core/ini.h"
#include "core/ordered.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/tracelog.h"
#include "graphics/bmp_layr.h"
#include "platform/files.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "widgets/bcontrol.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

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
	// Memory that runs out ends the load alone: the map is not added and the new model's
	// extents are all as they were, none of them half read.
	try
	{
		GV_MEMORY_JOB job;
		// The map is added last, once its extents are read.
		std::unique_ptr<DRAWING_LAYER> layer;
		DXF_MAP_SERVICES *services = DXF_Map_Services();
		if (services)
		{
			if (mode == 1 || mode == NEW_PROJECT_MAP)
				layer.reset(services->Make_Map_Layer(drawing.c_str(), &screen_device));
			else
				services->Convert_DXF_Map(drawing.c_str(), &screen_device);
		}
		// The extents left by an earlier conversion of the drawing are read even when this
		// one failed; values whose lines are missing stay as they were.
		std::string extents = services ? services->Map_Extents(drawing.c_str()) : Map_Extents_File(drawing);
		std::unique_ptr<FILE, FILE_CLOSER> file(extents.empty() ? nullptr : fmemopen(extents.data(), extents.size(), "r"));
		NEW_DOMAIN_SIZE size = new_size;
		if (file)
			Read_Map_Extents(file.get(), size);
		if (layer)
		{
			layer->Set_Layer_View(By_Layer);
			// The same drawing chosen again replaces its earlier map.
			if (mode == NEW_PROJECT_MAP)
				new_map = std::move(layer);
			else
				Put_Map_Layer(drawing_manager, layer.release());
		}
		new_size = size;
	}
	catch (const std::bad_alloc &)
	{
		std::string message = "The site map " + drawing + " was not loaded: there is not enough memory.";
		Trace_Log(message.c_str(), MODULE_NAME, __LINE__);
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, message.c_str()));
	}
}

int Read_Map_Extents(FILE *file, NEW_DOMAIN_SIZE &size)
{
	double *fields[] = {&size.x_min, &size.x_max, &size.y_min, &size.y_max};
	std::string line;
	int taken = 0;
	for (double *field : fields)
	{
		if (!Gv_Read_Line(file, line))
			break;
		// A number a grid cannot have (nan, inf, beyond a double) would place the model
		// nowhere; a first word that is not a number, all of it, is no extent either.
		std::vector<std::string> words = Line_Words(line);
		double value = 0.0;
		if (words.empty() || !Whole_Real(words[0], value))
			continue;
		*field = value;
		++taken;
	}
	return taken;
}
