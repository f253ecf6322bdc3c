// TABLE_WINDOW: the scrolling window of a table. Its children are row windows (TABLE_ROW)
// stacked one under the other; it moves the keyboard focus between rows (arrows, Tab,
// Ctrl+Home and Ctrl+End for the first and last row, the page keys), scrolls the current
// row into view and can keep its rows in the order of a compare function.
//
// Rows that do not lie wholly inside the table's client area are taken off the screen (their
// fields keep their values) until scrolling brings them back.
#pragma once

#include "widgets/unitswin.h"

// Orders two rows: -1 when a goes before b, 1 when after, 0 when equal.
typedef int (*ROW_COMPARE)(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b);

// Logical codes of the table besides the row moves of TABLE_ROW.
enum
{
	L_TOP = 1056,    // the first row
	L_BOTTOM = 1057  // the last row
};

class TABLE_WINDOW : public UIW_WINDOW
{
public:
	// The unused argument is kept for callers that pass one.
	TABLE_WINDOW(int left, int top, int width, int height, ROW_COMPARE compare = nullptr, int unused = 0,
		WOF_FLAGS woFlags = WOF_BORDER, WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS);
	~TABLE_WINDOW() override;

	// A row goes to its place in the order (after the rows it equals); without a compare
	// function, at the end.
	UI_WINDOW_OBJECT *Add(UI_WINDOW_OBJECT *object) override;
	// TABLE_SHOW_ROW (18007, data: a row): adds the row when it is not yet one, else scrolls
	// it into view and makes it current. S_VSCROLL (-300, rawCode: pixels, positive to go
	// down) scrolls; S_SCROLLRANGE (-304) keeps the scroll position inside the rows.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "TABLE_WINDOW"; }

	// Puts every row back in the order of the compare function and redisplays the table.
	virtual void Sort_Rows();
	// A new row joins the table at its place in the order and becomes the current row,
	// scrolled into view.
	void Add_Current_Row(UI_WINDOW_OBJECT *row);

	ROW_COMPARE Compare() const { return compare; }
	// How far the rows are scrolled up, in pixels.
	int Scroll_Position() const { return scroll; }
	// The largest scroll position: the rows' height beyond the client area.
	int Scroll_Range() const;
	int Client_Height() const { return clientRegion.Height(); }

protected:
	// Takes the row out and deletes it; `shown` (a neighbour, or null) becomes the current
	// row, scrolled into view with the keyboard in its first cell.
	void Remove_Row(UI_WINDOW_OBJECT *row, UI_WINDOW_OBJECT *shown);
	// The logical code of an event: the row moves, L_TOP and L_BOTTOM from raw keys.
	static EVENT_TYPE Table_Code(const UI_EVENT &event);
	UI_WINDOW_OBJECT *Insert_Place(UI_WINDOW_OBJECT *row);
	void Show_Row(UI_WINDOW_OBJECT *row);
	void Place_Rows();
	void Stack_Rows();
	void Show_Visible_Rows();
	void Scroll_By(int distance);
	int Current_Cell_Index() const;

	ROW_COMPARE compare;
	int scroll = 0;
};

class UIW_REAL;
class UIW_STRING;

// A number field of a row: whether it is blank (unanswered), making it blank, showing a
// number in it.
int Number_Blank(const UIW_REAL *field);
void Clear_Number(UIW_REAL *field);
void Show_Number_In(UIW_REAL *field, double value);

// A table whose rows the user adds and removes from the keyboard: the program's key events
// (KEY_EVENT) Delete, Insert and Enter go to the table's own operations, and an Enter the
// table took is not taken again by the field (nor by the window's default button).
class EDIT_TABLE_WINDOW : public TABLE_WINDOW
{
public:
	using TABLE_WINDOW::TABLE_WINDOW;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "EDIT_TABLE_WINDOW"; }

protected:
	virtual void Delete_Row() = 0;
	virtual void Insert_Row() = 0;
	// 1 when the table took the Enter.
	virtual int Enter() = 0;
	// Accepts a field's text as Enter does; a blank field stays blank when its entry is
	// refused. 0 when accepted.
	static int Accept_Entry(UIW_STRING *field);

private:
	int swallow_enter = 0;
};
