// What the boundary subsystem puts into the shell at start-up: the modules of the wells
// mode and of the constant-head, river, general-head, drain and wall modes, the count of wells
// the model check asks for, the well overlay's settings window, and the wells' cells the
// grid edits recompute. The program calls it before its main window exists; tests call it
// too.
#pragma once

void Install_Boundary_Services();
