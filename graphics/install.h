// What the drawing subsystem installs into the program at start: the DXF output device
// (for "Print to DXF file" and the device settings file), the DXF site maps of the
// project file, the main window and the grid navigator, the "Use Map Coordinates"
// question and the zoom window of the navigator.
#pragma once

void Install_Graphics_Services();
