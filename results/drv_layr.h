// The contour layers of the quantities the results derive from the heads: the net recharge
// of the top layer, the head difference between two layers, the vertical head flux and the
// water-table elevation. Each is a contour layer on the run's head file that owns the
// calculator of its quantity and opens that calculator's options; the results module makes
// them at each load, hidden, and its views show them.
#pragma once

#include "contour/rs_layr.h"

#include <string>

class MODEL_DOMAIN;

// "Net Recharge Overlay": options in the recharge unit.
class NRCH_CONTOUR_LAYER : public RESULT_CONTOUR_LAYER<MF_DATA>
{
public:
	NRCH_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, MF_DATA *reader, const char *name, int type,
		int deletable, int switchable, int hidden);
	UI_WINDOW_OBJECT *Edit_Settings() override;
};

// "Head Difference Overlay": the options also choose the second layer.
class HGRD_CONTOUR_LAYER : public RESULT_CONTOUR_LAYER<MF_DATA>
{
public:
	HGRD_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, MF_DATA *reader, const char *name, int type,
		int deletable, int switchable, int hidden);
	UI_WINDOW_OBJECT *Edit_Settings() override;
};

// "Head Flux Overlay": options in length per time ("ft/day").
class HFLUX_CONTOUR_LAYER : public RESULT_CONTOUR_LAYER<MF_DATA>
{
public:
	HFLUX_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, MF_DATA *reader, const char *name, int type,
		int deletable, int switchable, int hidden);
	UI_WINDOW_OBJECT *Edit_Settings() override;
};

// "Water Table Contour Overlay": options in the length unit.
class WTBL_CONTOUR_LAYER : public RESULT_CONTOUR_LAYER<MF_DATA>
{
public:
	WTBL_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, MF_DATA *reader, const char *name, int type,
		int deletable, int switchable, int hidden);
	UI_WINDOW_OBJECT *Edit_Settings() override;
};

// The unit text of the head-flux options: the length unit over the time unit's short name.
std::string Head_Flux_Unit(const MODEL_UNITS *units);
