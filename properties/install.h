// What the property subsystem puts into the shell at start-up: the readers of the property
// file's four tables, the makers of the conductivity, storage, recharge and
// evapotranspiration edit modules and of the Domain Overlay that every opened or new model
// gets. The program calls it before its main window exists; tests call it too.
//
// The dialogs the model import shows for its property lists are made here as well; each
// posts the caller's OK or cancel event when it closes.
#pragma once

#include "kit/ui_win.h"
#include "shell/prop_mod.h"

class MODEL_UNITS;

void Install_Property_Services();

// "K Property Database": the import's conductivities, Ky following Kx.
UIW_WINDOW *Make_K_Database_Window(PROPERTY_LIST *conductivities, MODEL_UNITS *units, EVENT_TYPE ok, EVENT_TYPE cancel);
// "S Property Database": the import's storage properties.
UIW_WINDOW *Make_S_Database_Window(PROPERTY_LIST *storages, MODEL_UNITS *units, EVENT_TYPE ok, EVENT_TYPE cancel);
// "Default S Properties" (empty list: property 1 is added) or "Default Porosity" (every
// property takes the two porosities).
UIW_WINDOW *Make_Default_Storage_Window(PROPERTY_LIST *storages, MODEL_UNITS *units, EVENT_TYPE ok,
	EVENT_TYPE cancel);
