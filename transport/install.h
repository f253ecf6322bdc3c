// What the transport subsystem puts into the program at start-up: the transport module of
// the transport modes, the MT3D units window the main window asks for, the per-layer
// chemical reaction dialog, the writers of the transport packages for the translation and
// the transport run's dialogs (the units window among them).
#pragma once

void Install_Transport_Services();
