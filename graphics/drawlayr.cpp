/*
 * Gives layers their default behaviour: drawing nothing, opening a general settings window and
 * storing a null name as an empty one.
 */
#include "graphics/drawlayr.h"

#include "core/utf8.h"

#include <cstring>

#include "graphics/laysetwn.h"

DRAWING_LAYER::DRAWING_LAYER()
{
}

void DRAWING_LAYER::Draw_Layer(int)
{
}

UI_WINDOW_OBJECT *DRAWING_LAYER::Edit_Settings()
{
	return new LAYER_SETTINGS_WINDOW;
}

void DRAWING_LAYER::Set_Layer_Name(const char *text)
{
	name = text ? text : "";
}
