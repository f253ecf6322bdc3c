#include "calibration/cxo_graf.h"

#include "core/numfmt.h"
#include "graphics/device.h"
#include "shell/module.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

WORLD_REGION Graph_Data_Extent(DLLIST<GRAPHIC_OBJECT> &objects, int square)
{
	WORLD_REGION extent{0.0, 0.0, 100.0, 100.0};
	int position = 0, any = 0;
	for (GRAPHIC_OBJECT *object = objects.First(); object; object = objects.Next())
	{
		if (++position <= 2)
			continue;
		double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
		object->Extents(&x0, &x1, &y1, &y0, &z1, &z0);
		if (!any)
			extent = WORLD_REGION{x0, y0, x1, y1};
		extent.x_min = std::min(extent.x_min, x0);
		extent.x_max = std::max(extent.x_max, x1);
		extent.y_min = std::min(extent.y_min, y0);
		extent.y_max = std::max(extent.y_max, y1);
		any = 1;
	}
	if (square)
	{
		double low = std::min(extent.x_min, extent.y_min), high = std::max(extent.x_max, extent.y_max);
		extent = WORLD_REGION{low, low, high, high};
	}
	if (extent.x_min == extent.x_max)
	{
		extent.x_min -= 10.0;
		extent.x_max += 10.0;
	}
	if (extent.y_min == extent.y_max)
	{
		extent.y_min -= 10.0;
		extent.y_max += 10.0;
	}
	return extent;
}

} // namespace

CALIB_GRAPH_WINDOW::CALIB_GRAPH_WINDOW(UIW_WINDOW *owner, OWNER_LINK *link, const char *title, int left, int top,
	int width, int height, UI_HELP_CONTEXT help, CXO_CALCULATOR *calculator_, FILE_SELECTION_DIALOG *files_,
	int display_kind_, int square_)
	: XY_GENERIC_WINDOW(owner, link, title, left, top, width, height, nullptr, WOF_NO_FLAGS, WOAF_NO_FLAGS, help),
	  calculator(calculator_), files(files_), display_kind(display_kind_), square(square_)
{
}

CALIB_GRAPH_WINDOW::~CALIB_GRAPH_WINDOW()
{
	MODULE_WINDOWS::Close_Window(axes_dialog, axes_serial);
	if (calculator)
	{
		calculator->Set_Objects(nullptr);
		calculator->Detach_Viewer(this);
	}
}

void CALIB_GRAPH_WINDOW::Attach_Calculator()
{
	if (!calculator)
		return;
	calculator->Set_Objects(&Objects());
	calculator->Read_Data();
	calculator->Attach_Viewer(this, this);
	// The well effects the user chose last in this project.
	if (corrected_button)
	{
		corrected_shown = CXO_CALCULATOR::corrected;
		Set_Field_Text(corrected_button, corrected_shown ? "Corrected" : "Uncorrected");
	}
}

void CALIB_GRAPH_WINDOW::Output_Time_Changed()
{
	Redisplay();
}

void CALIB_GRAPH_WINDOW::Set_Device_Rectangle()
{
	Get_Max_Region(device_rectangle);
}

void CALIB_GRAPH_WINDOW::Make_Axes()
{
	std::string x_title, y_title;
	Axis_Titles(x_title, y_title);
	Objects().Clear();
	x_axis = new AXIS(1, 10);
	y_axis = new AXIS(0, 10);
	// The two labels of the origin would run together.
	y_axis->axis_flags |= AXIS_CLEAR_ORIGIN;
	x_axis->Set_Title(x_title.c_str());
	y_axis->Set_Title(y_title.c_str());
	Objects().Add(x_axis);
	Objects().Add(y_axis);
}

void CALIB_GRAPH_WINDOW::Make_Objects()
{
	if (!calculator)
		return;
	calculator->Set_Objects(&Objects());
	calculator->Set_Display_Kind(display_kind);
	calculator->Create_Objects();
}

WORLD_REGION CALIB_GRAPH_WINDOW::Data_Extent() const
{
	return Graph_Data_Extent(const_cast<CALIB_GRAPH_WINDOW *>(this)->Objects(), square);
}

void CALIB_GRAPH_WINDOW::Build_Graph()
{
	Set_Draw_Rectangle();
	Set_Device_Rectangle();
	Make_Axes();
	Make_Objects();
	data_extent = Data_Extent();
	initial_region = data_extent;
	// Until the user sets a range of his own (the one shown is then no longer the one fitted
	// last), the graph fits what it shows now: the pairs of another output time, say.
	if (!region_set || world_region == fitted_region)
	{
		world_region = data_extent;
		if (square)
		{
			// A margin keeps the extreme pairs off the frame.
			double margin = 0.05 * (world_region.x_max - world_region.x_min);
			world_region = WORLD_REGION{world_region.x_min - margin, world_region.y_min - margin,
				world_region.x_max + margin, world_region.y_max + margin};
		}
		region_set = 1;
		Map_World();
		fitted_region = world_region;
	}
	else
		Map_World();
}

void CALIB_GRAPH_WINDOW::Map_World()
{
	// The axes on the region widened to nice numbers, and the region mapped onto the plot;
	// with fewer ticks while their labels would overlap.
	const WORLD_REGION asked = world_region;
	DEVICE *device = Current_Device();
	for (int ticks = 10;; ticks = ticks > 5 ? 5 : ticks - 1)
	{
		x_axis->ticks = y_axis->ticks = ticks;
		WORLD_REGION &region = world_region;
		region = asked;
		Map_Draw_Region(draw_rectangle, region, 1);
		x_axis->Set_World(region);
		y_axis->Set_World(region);
		x_axis->Set_Nice_Range(region);
		y_axis->Set_Nice_Range(region);
		x_axis->Set_World(region);
		y_axis->Set_World(region);
		Map_Draw_Region(draw_rectangle, region, 1);
		if (ticks <= 2 || !(x_axis->Crowded(device) || y_axis->Crowded(device)))
			break;
	}
}

int CALIB_GRAPH_WINDOW::Attach_Screen()
{
	XY_GENERIC_WINDOW::Attach_Screen();
	Guarded([this] { Build_Graph(); });
	// The plot clipped, its region filling the plot both ways, and white.
	DEVICE *device = Current_Device();
	const int *plot = draw_rectangle;
	const WORLD_REGION &region = world_region;
	device->Set_Clip_Region(plot);
	Map_Draw_Region(plot, region, 1);
	double width = plot[2] - plot[0], height = plot[3] - plot[1];
	double range_x = region.x_max - region.x_min, range_y = region.y_max - region.y_min;
	if (width > 0.0 && range_y != 0.0)
		device->Set_Y_Factor((range_x / range_y) * (height / width));
	device->I_Rectangle(plot[0], plot[1], plot[2], plot[3], WHITE, 1, 1, 0);
	return 1;
}

void CALIB_GRAPH_WINDOW::Open_Axes_Dialog(const std::function<UIW_WINDOW *()> &make)
{
	if (!windowManager)
		return;
	MODULE_WINDOWS::Close_Window(axes_dialog, axes_serial);
	axes_dialog = make();
	axes_serial = axes_dialog->Serial();
	windowManager->Add(axes_dialog);
}

void CALIB_GRAPH_WINDOW::Export()
{
	if (!files || !windowManager)
		return;
	files->replyEvent = EXPORT;
	files->Set_Cancel_Event(-7);
	// The tables belong with the project: the dialog opens in its folder, not in the one an
	// earlier project's file was chosen in.
	std::string folder = calculator ? calculator->Project_Folder() : std::string();
	if (folder.empty())
		files->Restore_Directory();
	else
	{
		UI_EVENT chosen(FILE_SELECTION_DIALOG::FOLDER_CHOSEN);
		chosen.data = const_cast<char *>(folder.c_str());
		files->Event(chosen);
	}
	files->Clear_Types();
	files->Add_Type("*.asc");
	files->Add_Type("*.txt");
	files->Select_Type("*.asc");
	files->Set_Title(Gv_Format("Export %s to ASCII file", Export_Name().c_str()).c_str());
	windowManager->Add(files);
}

void CALIB_GRAPH_WINDOW::Exported()
{
	if (!files || !calculator)
		return;
	WAIT_CURSOR wait(eventManager);
	CXO_EXPORT_RECORD record;
	record.file_name = files->File_Name();
	if (!Write_Export(record) && windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, ("The file " + record.file_name + " could not be written.").c_str()));
}

void CALIB_GRAPH_WINDOW::Toggle_Corrected()
{
	// Only heads have the button; the calculators share the flag, so no other graph may
	// turn it.
	if (!corrected_button)
		return;
	corrected_shown = !corrected_shown;
	const char *text = corrected_shown ? "Corrected" : "Uncorrected";
	Set_Field_Text(corrected_button, text);
	if (calculator)
		calculator->Set_Corrected(corrected_shown);
	region_set = 0;
	Redisplay();
}

EVENT_TYPE CALIB_GRAPH_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case CXO_EXPORT:
		Export();
		return event.type;
	case EXPORT:
		Exported();
		return event.type;
	case CXO_CLOSE:
		Post_Event(S_CLOSE, nullptr, this);
		return event.type;
	case CXO_CORRECTED:
		Toggle_Corrected();
		return event.type;
	default:
		return XY_GENERIC_WINDOW::Event(event);
	}
}
