// What the main window's event dispatch decides on its own: which command-line argument is
// the project to open, whether two paths name one data set, and how the engine-run
// controller is started for a project.
#pragma once

#include "kit/ui_win.h"

#include <string>

class DEVICE;
class ENGINE_RUN_WATCH;
class DRAWING_LAYER;
class MAIN_WINDOW;
class MODEL_DOMAIN;
class WORLD_VIEW;

// The project to open at start: the first argument after the program's name that names an
// existing file whose name is a base name followed by ".gvf" (any case), as a full path;
// "" when no argument does. Any other file is left alone: the project is written back at
// the end of the run.
std::string Command_Line_Project(int argc, char **argv);
// The first argument named as a project (ends in .gvf) when none names an existing one; the
// program says it was not found.
std::string Command_Line_Missing_Project(int argc, char **argv);

// 1 when two project paths name one data set: the same path up to the extension, byte for
// byte as the file system compares names ("site.gvf" and "Site.gvf" are two).
int Same_Dataset(const std::string &a, const std::string &b);

// The absolute path of a project file, without "." and ".." steps (as given when there is none).
std::string Full_Project_Path(const std::string &path);

// The engine-run ini of a project: the project path without its extension, then ".ini".
std::string Engine_Run_Ini(const std::string &project_path);

// Starts the program folder's engine-run controller "cordo" on the project's engine-run
// ini, in the project's folder, at idle priority, and does not wait for it; the watch takes
// its report. 0 when it could not be started, with the reason in `error`.
int Start_Engine_Run(const std::string &program_folder, const std::string &project_path, ENGINE_RUN_WATCH &watch,
	std::string *error = nullptr);

// The answers of the question "Run" asks while a run is going: show the run (its log so far),
// stop it, or leave it be.
enum { SHOW_RUN = 10045, STOP_RUN = 10046, KEEP_RUN = 10047 };

// Why the engines could not take a project of this file name, in the words a run refuses it
// with ("" when they can); installed by the run subsystem at start. Save As and New refuse
// such a name at once, and so do the imports; and first a path the system would not take
// for every file of the project (Gv_Project_Path_Refusal).
typedef std::string (*PROJECT_NAME_CHECK)(const std::string &project_path);
void Set_Project_Name_Check(PROJECT_NAME_CHECK check);
std::string Project_Name_Refusal(const std::string &project_path);

// Windows of other subsystems that the main window opens on its way through a command.
// Each subsystem installs the maker of its window at start. Without a maker the main window
// goes on as if the window had been confirmed at once; the welcome, about, numeric-engines
// and print windows are then simply not shown.
enum DISPATCH_WINDOW
{
	WELCOME_WINDOW_MAKER,
	ABOUT_WINDOW_MAKER,
	NUMERIC_ENGINES_MAKER,
	MT3D_UNITS_MAKER,          // posts its continuation on OK
	USE_MAP_COORDINATES_MAKER, // posts 10900 for Yes, 10054 for No
	MESH_DIMENSIONS_MAKER,     // fills the new-model size and posts 10055 on OK
	PRINT_WINDOW_MAKER,        // posts 10251 on Print
	DISPATCH_WINDOWS
};
typedef UIW_WINDOW *(*DISPATCH_WINDOW_MAKER)(MAIN_WINDOW *owner, EVENT_TYPE continuation);
void Set_Dispatch_Window_Maker(int window, DISPATCH_WINDOW_MAKER maker);

// The output devices that the print commands make when the device list has none of their
// kind (DEVICE_DXF, DEVICE_WINDOWS_PRINTER), and whether a Windows printer device has a
// printer to print on; installed by the print subsystem.
typedef DEVICE *(*OUTPUT_DEVICE_MAKER)(WORLD_VIEW *view);
void Set_Output_Device_Maker(int type, OUTPUT_DEVICE_MAKER maker);
typedef int (*PRINTER_CHECK)(DEVICE *device);
void Set_Printer_Check(PRINTER_CHECK check);

// The overlay made after the grid overlay for every opened or new model (the Domain
// Overlay); installed by the property subsystem.
typedef DRAWING_LAYER *(*DOMAIN_LAYER_MAKER)(MODEL_DOMAIN *domain);
void Set_Property_Number_Layer_Maker(DOMAIN_LAYER_MAKER maker);

// How many wells the wells overlay holds (request 10116); installed by the well subsystem.
typedef int (*WELL_COUNTER)(void *overlay);
void Set_Well_Counter(WELL_COUNTER counter);
