// "Concentration Overlay": the concentration contours of the chosen output time, in the
// model's concentration unit, kept to the saturated ground; no contour at level 0.
#pragma once

#include "contour/cnc_calc.h"
#include "contour/rs_layr.h"

class CNC_CONTOUR_LAYER : public RESULT_CONTOUR_LAYER<MT_DATA>
{
public:
	CNC_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, WATER_TABLE *water_table, MT_DATA *reader,
		const char *name, int type, int deletable, int switchable, int hidden);
	int Save(FILE *file) override;
	UI_WINDOW_OBJECT *Edit_Settings() override;
};
