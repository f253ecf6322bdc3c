// What the shrinkable database windows share: the parts that "Shrink" takes out of the
// window and "Restore" brings back, the walks over the rows of their tables, and the window
// of a table of rows that shrinks.
#pragma once

#include "shell/module.h"
#include "widgets/tablewin.h"

#include <vector>

class HELP_BUTTON;
class UIW_TITLE;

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

// A database window of one table: "Shrink", "&OK", "&Cancel" (closes at once) and "&Help";
// "Restore" while shrunk. OK stores every row and closes; "Shrink" and "Restore" (10099)
// take the full parts out and bring them back under the title of the state.
class SHRINKING_DATABASE_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	enum { SHRINK = 10099 };
	~SHRINKING_DATABASE_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	TABLE_WINDOW *Table() const { return table; }
	int Shrunk() const { return shrunk; }
	virtual const char *Title_Text() const = 0;

protected:
	// Size in minicells; the border, the system button and the title.
	SHRINKING_DATABASE_WINDOW(int width, int height, MODULE *module, const char *title_text);
	// The four buttons `width` wide every `step` minicells from `left` on the button row,
	// "Restore" where "Shrink" stands; then the full parts go into the window.
	void Add_Buttons(int left, int step, int width);
	void Store() override = 0;
	// What else changes once shrunk or restored, before the window is drawn again.
	virtual void Shrunk_Changed() {}

	TABLE_WINDOW *table = nullptr;
	UIW_TITLE *title = nullptr;
	SHRINK_PARTS parts;
	int shrunk = 0;

private:
	void Toggle();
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
