/*
 * Gives the results a concentration contour layer whose calculator draws on the layer's own source
 * and the water table, and whose options show the concentration unit.
 */
#include "contour/co_layr.h"

#include "core/trace.h"
#include "core/units.h"

CNC_CONTOUR_LAYER::CNC_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, WATER_TABLE *water_table,
	MT_DATA *reader_, const char *name, int type_, int deletable_, int switchable_, int hidden_)
	: RESULT_CONTOUR_LAYER<MT_DATA>(owner_, reader_, name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new CNC_LCALC(owner, domain, this, Link(), &source, water_table));
	// This call goes through the calculator member, so it must follow Set_Calculator.
	calculator->Skip_Zero();
	Set_Modified(1);
}

int CNC_CONTOUR_LAYER::Save(FILE *file)
{
	CORE_TRACE("", "co_layr", 4);
	return CONTOUR_LAYER::Save(file);
}

UI_WINDOW_OBJECT *CNC_CONTOUR_LAYER::Edit_Settings()
{
	const MODEL_UNITS *units = Owner_Units(owner);
	return Contour_Options(this, units ? units->Concentration_Name(-1) : "");
}
