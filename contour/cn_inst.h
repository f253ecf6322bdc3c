// What the program installs of contouring at start: the services contouring asks of the
// windows (progress lines, labels, the export file, warnings, the busy pointer) and the
// maker of the Labels layer that the main window makes on the first request 10124.
#pragma once

class DRAWING_LAYER;
class UIW_WINDOW;

void Install_Contour_Services();

// The main window's Labels layer: "Labels", type 97, deletable, switchable, shown.
DRAWING_LAYER *Make_Labels_Layer(UIW_WINDOW *owner);
