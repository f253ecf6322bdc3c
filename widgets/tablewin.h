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
