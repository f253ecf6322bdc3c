// What the shrinkable database windows share: the parts that "Shrink" takes out of the
// window and "Restore" brings back, and the walks over the rows of their tables.
#pragma once

#include "widgets/tablewin.h"

#include <vector>

class HELP_BUTTON;

struct SHRINK_PARTS
{
	// Shrunk, the full parts leave the window and `restore` stands in for them; restored,
	// the other way round. A field taken out keeps what was typed in it.
	void Swap(UIW_WINDOW *window, int shrunk);
	// Deletes what is out of the window when it goes (it is still the window's).
	void Release(UIW_WINDOW *window);

	std::vector<UI_WINDOW_OBJECT *> full;
	HELP_BUTTON *restore = nullptr;
};

// The row of a kind at a position (1-based) among the table's rows of that kind.
template <class ROW> ROW *Nth_Row(TABLE_WINDOW *table, int position)
{
	int at = 1;
	for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
		if (ROW *row = dynamic_cast<ROW *>(object))
			if (at++ == position)
				return row;
	return nullptr;
}

// `act` on every row of a kind, in table order.
template <class ROW, class ACT> void Each_Row(TABLE_WINDOW *table, ACT act)
{
	for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
		if (ROW *row = dynamic_cast<ROW *>(object))
			act(row);
}
