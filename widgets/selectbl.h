// Greying a window object out and back: a non-selectable object cannot be chosen or typed
// into and shows greyed.
#pragma once

class UI_WINDOW_OBJECT;

// Selectable (1) or greyed (0), shown at once.
void Set_Object_Selectable(UI_WINDOW_OBJECT *object, int selectable);
