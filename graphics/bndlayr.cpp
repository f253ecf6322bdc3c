/*
 * Hands one condition type and its colour, passed as both pattern colours, to the base layer's
 * Draw.
 */
#include "graphics/bndlayr.h"

CONDITION_LAYER::CONDITION_LAYER(const char *name_, const char *settings_title_, int condition_type_, int colour_)
	: BND_LAYER(name_, settings_title_), condition_type(condition_type_), colour(colour_)
{
	type = CONDITION_LAYER_TYPE;
}

void CONDITION_LAYER::Draw_Layer(int)
{
	Draw(condition_type, colour, colour);
}
