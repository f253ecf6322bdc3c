// Puts the grid design subsystem into the program: the grid edit module of mode 1, the
// mesh dimensions and vertical exaggeration dialogs, and the restoration of boundary cells
// after grid edits. gvdr calls it before the kit starts; tests call it too.
#pragma once

void Install_Grid_Services();
