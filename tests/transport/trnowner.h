// The main window as the transport zone modules ask it, for the tests and benchmarks that
// make a module without the program: the model, the drawing manager and its screen device,
// the units, and the transport module's dispersivity zones and dispersion settings.
#pragma once

#include "core/dispset.h"
#include "core/units.h"
#include "kit/ui_win.h"
#include "shell/prop_mod.h"
#include "transport/dspr_mod.h"
#include "widgets/events.h"

class DEVICE;
class DRAWING_MANAGER;
class MODEL_DOMAIN;

class TRANSPORT_OWNER : public UIW_WINDOW
{
public:
	TRANSPORT_OWNER() : UIW_WINDOW(0, 0, 10, 10) {}
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		switch (request)
		{
		case RET_MODEL_DOMAIN:
			return domain;
		case RET_DRAWING_MANAGER:
			return manager;
		case RET_SCREEN_DEVICE:
			return screen;
		case RET_MODEL_UNITS:
			return &units;
		case RET_DISPERSIVITY_ZONES:
			return &zones;
		case RET_DISPERSION_SETTINGS:
			return &settings;
		default:
			return UIW_WINDOW::Information(request, data, objectID);
		}
	}
	MODEL_DOMAIN *domain = nullptr;
	DRAWING_MANAGER *manager = nullptr;
	DEVICE *screen = nullptr;
	MODEL_UNITS units;
	PROPERTY_LIST zones;
	DISPERSION_SETTINGS settings;
};
