#include "properties/dbparts.h"

#include "widgets/helpbtn.h"

void SHRINK_PARTS::Swap(UIW_WINDOW *window, int shrunk)
{
	if (shrunk)
	{
		for (UI_WINDOW_OBJECT *object : full)
		{
			if (REAL_FIELD *field = dynamic_cast<REAL_FIELD *>(object))
				field->DataGet();
			window->Subtract(object);
		}
		*window + restore;
	}
	else
	{
		window->Subtract(restore);
		for (UI_WINDOW_OBJECT *object : full)
			*window + object;
	}
}

void SHRINK_PARTS::Release(UIW_WINDOW *window)
{
	for (UI_WINDOW_OBJECT *object : full)
		if (object->parent != window)
			delete object;
	if (restore && restore->parent != window)
		delete restore;
}
