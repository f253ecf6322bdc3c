/*
 * Sets or clears the non-selectable flag, then notifies the object before repainting it; null is
 * ignored.
 */
#include "widgets/selectbl.h"

#include "kit/ui_win.h"

void Set_Object_Selectable(UI_WINDOW_OBJECT *object, int selectable)
{
	if (!object)
		return;
	if (selectable)
		object->woFlags &= ~WOF_NON_SELECTABLE;
	else
		object->woFlags |= WOF_NON_SELECTABLE;
	object->Information(I_CHANGED_FLAGS, nullptr);
	object->Redisplay();
}
