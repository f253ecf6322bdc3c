// What the transport subsystem puts into the program at start-up: the transport module of
// the transport modes, the MT3D units window the main window asks for, the per-layer
// chemical reaction dialog, and the writers of the transport packages for the translation.
#pragma once

void Install_Transport_Services();
