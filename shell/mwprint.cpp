// Printing the view: to the printer, to a file the printer writes, or to a DXF file (the
// main window's "&Print" and "Print to &DXF file").
#include "shell/mainevnt.h"

#include "graphics/prn_win.h"
#include "shell/mainwin.h"
#include "widgets/bcontrol.h"
#include "widgets/mwevents.h"

#include <memory>

namespace {

OUTPUT_DEVICE_MAKER dxf_device_maker = nullptr;
OUTPUT_DEVICE_MAKER printer_device_maker = nullptr;
PRINTER_CHECK printer_check = nullptr;

// The DXF device of "Print to DXF file", which stays out of the device list; the next one
// takes its place.
std::unique_ptr<DEVICE> dxf_print_device;

const EVENT_TYPE PRINT_DIALOG_CLOSES = -7; // the file dialog's cancel only closes it
const char *const NO_PRINTER = "A default printer should be defined before the GV start up procedure !";

} // namespace

void Set_Output_Device_Maker(int type, OUTPUT_DEVICE_MAKER maker)
{
	if (type == DEVICE_DXF)
		dxf_device_maker = maker;
	else if (type == DEVICE_WINDOWS_PRINTER)
		printer_device_maker = maker;
}

void Set_Printer_Check(PRINTER_CHECK check)
{
	printer_check = check;
}

DEVICE *MAIN_WINDOW::Device_Of_Type(unsigned char type)
{
	for (DEVICE *device = devices.First(); device; device = devices.Next())
		if (device->Is_Type(type))
			return device;
	OUTPUT_DEVICE_MAKER maker = type == DEVICE_DXF ? dxf_device_maker : printer_device_maker;
	DEVICE *device = maker ? maker(&world_view) : nullptr;
	if (device)
		devices.Add(device);
	return device;
}

void MAIN_WINDOW::Print_Step(EVENT_TYPE step)
{
	switch (step)
	{
	case PRINT_ITEM:
	{
		DEVICE *printer = Device_Of_Type(DEVICE_WINDOWS_PRINTER);
		if (!printer)
			return;
		current_device = printer;
		if (printer_check && !printer_check(printer))
		{
			if (windowManager)
				windowManager->Add(new WARNING_WINDOW(5, 5, NO_PRINTER));
			return;
		}
		Open_Window_Of(PRINT_WINDOW_MAKER, PRINT_GO);
		return;
	}
	case PRINT_TO_DXF_ITEM:
	{
		DEVICE *device = dxf_device_maker ? dxf_device_maker(&world_view) : nullptr;
		if (!device)
			return;
		current_device = device;
		dxf_print_device.reset(device);
	}
		[[fallthrough]];
	case PRINT_GO:
	{
		DEVICE *device = current_device;
		if (device && device->Prints_To_File())
		{
			// Our printer's file is a PDF: the chooser gives the name that extension.
			const char *type = Print_File_Type(device);
			Show_File_Dialog(
				file_chooser, "Print to File", type ? type : "*.pdf", PRINT_TO_FILE_CHOSEN, PRINT_DIALOG_CLOSES);
			return;
		}
		Print_Redraw();
		return;
	}
	case PRINT_TO_FILE_CHOSEN:
		if (current_device && file_chooser)
			current_device->Set_Output_File(file_chooser->File_Name().c_str());
		Print_Redraw();
		return;
	case PRINT_DXF:
	{
		DEVICE *device = Device_Of_Type(DEVICE_DXF);
		if (!device)
			return;
		current_device = device;
		Print_Redraw();
		return;
	}
	default:
		return;
	}
}
