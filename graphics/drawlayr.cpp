#include "graphics/drawlayr.h"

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
	std::strncpy(name, text ? text : "", LAYER_NAME_LENGTH);
	name[LAYER_NAME_LENGTH] = 0;
}
