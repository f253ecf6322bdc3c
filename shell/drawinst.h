// What the drawing subsystem installs into the program at start. The drawing layer knows
// nothing of the main window; its wiring into the shell is made here.
#pragma once

// The DXF output device (for "Print to DXF file" and the device settings file), the DXF
// site maps of the project file, the main window and the grid navigator, the "Use Map
// Coordinates" question and the zoom window of the navigator.
void Install_Graphics_Services();

// The print devices: the reader of the device settings file, the maker of the Print
// command's device and its printer check.
void Install_Print_Devices();

// The Print dialog that "&Print" opens over the model view.
void Install_Print_Window();
