/*
 * Lays out a table's rows by pixel position and keeps the scroll offset, the current row and the
 * visible rows in step. Nearly every change ends in Place_Rows, which limits the offset, stacks
 * the rows, recomputes the regions and then shows or hides each row. Keyboard moves either go to
 * the current row or pick a target row that is brought into view through TABLE_SHOW_ROW. The edit
 * table in front of this catches the adding and deleting keys and passes the rest on.
 */
#include "widgets/tablewin.h"

#include "kit/uiw_number.h"
#include "kit/uiw_scroll.h"
#include "widgets/basedlg.h"
#include "kit/uiw_string.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <vector>

TABLE_WINDOW::TABLE_WINDOW(int left, int top, int width, int height, ROW_COMPARE compare_, int, WOF_FLAGS woFlags_,
	WOAF_FLAGS woAdvancedFlags_)
	: UIW_WINDOW(left, top, width, height, woFlags_, woAdvancedFlags_, NO_HELP_CONTEXT), compare(compare_)
{
}

TABLE_WINDOW::~TABLE_WINDOW()
{
}

UI_WINDOW_OBJECT *TABLE_WINDOW::Insert_Place(UI_WINDOW_OBJECT *row)
{
	if (!compare)
		return nullptr;
	// Stops at the first row that must follow the new one. The strict comparison puts equals
	// behind: a new 20 among 10, 20, 20, 30 goes before 30.
	for (UI_WINDOW_OBJECT *other = First(); other; other = other->Next())
		if (other != row && compare(row, other) < 0)
			return other;
	return nullptr;
}

UI_WINDOW_OBJECT *TABLE_WINDOW::Add(UI_WINDOW_OBJECT *object)
{
	// Support objects, such as scroll bars, are not rows, so they skip the ordering and stacking,
	// as does an object that is already a child.
	if (!object || object == this || object->parent == this || object->Support_Object())
		return UIW_WINDOW::Add(object);
	// Placed first at the end, off the screen: the rows are laid out below, all together.
	int shown = created;
	created = 0;
	UIW_WINDOW::Add(object);
	created = shown;
	if (UI_WINDOW_OBJECT *before = Insert_Place(object))
	{
		children.Subtract(object);
		children.Add(object, before);
	}
	if (created)
	{
		object->Event(UI_EVENT(S_INITIALIZE));
		Place_Rows();
	}
	return object;
}

void TABLE_WINDOW::Sort_Rows()
{
	if (compare)
	{
		std::vector<UI_WINDOW_OBJECT *> rows;
		for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
			rows.push_back(row);
		// All rows leave the list before any returns, so Insert_Place only ever searches rows
		// already in order.
		for (UI_WINDOW_OBJECT *row : rows)
			children.Subtract(row);
		// Each row goes in after the rows it equals, as when it was added.
		for (UI_WINDOW_OBJECT *row : rows)
			children.Add(row, Insert_Place(row));
	}
	if (created)
		Place_Rows();
}

void TABLE_WINDOW::Add_Current_Row(UI_WINDOW_OBJECT *row)
{
	Add(row);
	Event(UI_EVENT(S_CHANGED));
	Sort_Rows();
	Show_Row(row);
}

int TABLE_WINDOW::Scroll_Range() const
{
	int height = 0;
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
		height += row->relative.Height();
	// The extra 1 matches the one-pixel offset in Stack_Rows. Ten rows of 20 pixels in a client
	// height of 101 give 200 - 101 + 1 = 100; at that scroll the last row ends at 100, the last
	// client pixel.
	return std::max(0, height - clientRegion.Height() + 1);
}

void TABLE_WINDOW::Stack_Rows()
{
	int top = 1 - scroll;
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
	{
		if (!row->Converted())
			row->Event(UI_EVENT(S_INITIALIZE));
		int height = row->relative.Height();
		row->relative.top = top;
		row->relative.bottom = top + height - 1;
		top = row->relative.bottom + 1;
	}
}

void TABLE_WINDOW::Show_Visible_Rows()
{
	int last = clientRegion.Height() - 1;
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
	{
		int visible = row->relative.top >= 0 && row->relative.bottom <= last;
		// A row coming back into view needs S_CREATE; one already on the screen only has to follow
		// its new position.
		if (visible)
			row->Event(UI_EVENT(row->Is_Shown() ? S_CHANGED : S_CREATE));
		else if (row->Is_Shown())
		{
			// What was typed stays with the field once its widget goes.
			if (row->Inherited(ID_WINDOW))
				for (UI_WINDOW_OBJECT *cell = ((UIW_WINDOW *)row)->First(); cell; cell = cell->Next())
					if (cell->Inherited(ID_STRING))
						((UIW_STRING *)cell)->DataGet();
			row->Event(UI_EVENT(S_DEINITIALIZE));
		}
	}
}

void TABLE_WINDOW::Place_Rows()
{
	if (!created)
		return;
	// Rows may have gone since the last layout, so the offset is limited before Stack_Rows uses
	// it. The client region must be up to date before Show_Visible_Rows, which tests each row
	// against it.
	scroll = std::min(scroll, Scroll_Range());
	Stack_Rows();
	Compute_Region();
	for (UI_WINDOW_OBJECT *object = SupportFirst(); object; object = object->Next())
		if (object->Inherited(ID_GEOMETRY_MANAGER))
			object->Event(UI_EVENT(S_CHANGED));
	Compute_Client_Region();
	Native_Update();
	for (UI_WINDOW_OBJECT *object = SupportFirst(); object; object = object->Next())
		if (!object->Inherited(ID_GEOMETRY_MANAGER))
			object->Event(UI_EVENT(object->Is_Shown() ? S_CHANGED : S_CREATE));
	Show_Visible_Rows();
	// The scroll bar shows where the view is.
	for (UI_WINDOW_OBJECT *object = SupportFirst(); object; object = object->Next())
		if (object->Inherited(ID_SCROLL_BAR))
			((UIW_SCROLL_BAR *)object)->Set_Scroll(
				scroll, clientRegion.Height(), Scroll_Range() + clientRegion.Height());
	Redisplay();
}

void TABLE_WINDOW::Scroll_By(int distance)
{
	int position = std::max(0, std::min(scroll + distance, Scroll_Range()));
	if (position == scroll)
		return;
	scroll = position;
	Place_Rows();
}

int TABLE_WINDOW::Current_Cell_Index() const
{
	if (!current || !current->Inherited(ID_WINDOW))
		return 0;
	UIW_WINDOW *row = (UIW_WINDOW *)current;
	int index = 0;
	for (UI_WINDOW_OBJECT *cell = row->First(); cell && cell != row->Current(); cell = cell->Next())
		++index;
	return row->Current() ? index : 0;
}

void TABLE_WINDOW::Show_Row(UI_WINDOW_OBJECT *row)
{
	UI_EVENT show(TABLE_SHOW_ROW);
	show.data = row;
	Event(show);
}

EVENT_TYPE TABLE_WINDOW::Table_Code(const UI_EVENT &event)
{
	// Ctrl with Home or End is tested before the row moves, so that Move_Code cannot take these
	// keys as moves within a row.
	if (event.type == E_MSWINDOWS && event.message.message == WM_KEYDOWN && (event.key.shiftState & S_CTRL))
	{
		if (event.message.wParam == VK_HOME)
			return L_TOP;
		if (event.message.wParam == VK_END)
			return L_BOTTOM;
	}
	return TABLE_ROW::Move_Code(event);
}

EVENT_TYPE TABLE_WINDOW::Event(const UI_EVENT &event)
{
	EVENT_TYPE code = Table_Code(event);
	switch (code)
	{
	case L_NEXT:
	{
		// From the last cell of the last row the focus leaves the table.
		UIW_WINDOW *row = current && current->Inherited(ID_WINDOW) ? (UIW_WINDOW *)current : nullptr;
		if (!row || (row == Last() && row->Current() == row->Last()))
			return UIW_WINDOW::Event(event);
		return row->Event(event);
	}
	case L_UP:
	case L_DOWN:
	case L_LEFT:
	case L_RIGHT:
	case L_PREVIOUS:
		if (!current)
			return UIW_WINDOW::Event(event);
		return current->Event(event);
	case L_TOP:
	case L_BOTTOM:
	case L_PGUP:
	case L_PGDN:
	{
		UI_WINDOW_OBJECT *target = code == L_TOP ? First() : code == L_BOTTOM ? Last() : current;
		if (!target)
			return code;
		if (code == L_PGUP || code == L_PGDN)
		{
			// A page: rows are walked until they fill the client height.
			int remaining = clientRegion.Height();
			// With a client height of 100 and rows of 30, the remainder runs 70, 40, 10, -20, so a
			// page moves four rows. At either end of the table the last row reached is the target.
			for (UI_WINDOW_OBJECT *row = current; remaining > 0;)
			{
				row = code == L_PGDN ? row->Next() : row->Previous();
				if (!row)
					break;
				target = row;
				remaining -= row->relative.Height();
			}
		}
		// Read before Show_Row changes the current row, so that the focus stays in the same
		// column.
		int cell = Current_Cell_Index();
		Show_Row(target);
		if (target->Inherited(ID_WINDOW) && dynamic_cast<TABLE_ROW *>(target))
			((TABLE_ROW *)target)->Activate_Cell_At(cell, 1);
		return code;
	}
	default:
		break;
	}
	switch (event.type)
	{
	case TABLE_SHOW_ROW:
	{
		UI_WINDOW_OBJECT *row = (UI_WINDOW_OBJECT *)event.data;
		if (!row)
			return S_UNKNOWN;
		if (row->parent != this)
		{
			Add(row);
			current = row;
			return event.type;
		}
		int distance = 0;
		if (created && row->Converted())
		{
			int last = clientRegion.Height() - 1;
			// The end rows scroll to the limits, which also brings back the pixel above the first
			// row. Other rows move just far enough: a top of -15 gives -15, and a bottom of 115
			// with the last pixel at 99 gives 16.
			if (row == First())
				distance = -scroll;
			else if (row == Last())
				distance = Scroll_Range() - scroll;
			else if (row->relative.top < 0)
				distance = row->relative.top;
			else if (row->relative.bottom > last)
				distance = row->relative.bottom - last;
		}
		UI_WINDOW_OBJECT *oldCell =
			current && current->Inherited(ID_WINDOW) ? ((UIW_WINDOW *)current)->Current() : nullptr;
		// Scrolling and the row's own event run before the old cell is used again; the serial lets
		// Alive tell whether it still exists.
		unsigned long oldSerial = oldCell ? oldCell->Serial() : 0;
		if (distance)
			Scroll_By(distance);
		current = row;
		row->Event(event);
		if (distance && oldCell && Alive(oldCell, oldSerial))
			oldCell->Redisplay();
		return event.type;
	}
	case S_CREATE:
	{
		// As the kit window, but the rows are placed here: only those in view are shown.
		int first = !created;
		Compute_Region();
		// The native window is created only the first time; a repeated S_CREATE just lays the rows
		// out again.
		if (first)
		{
			created = 1;
			Create_Own_Native();
			Native_Create();
		}
		Place_Rows();
		return event.type;
	}
	case S_SIZE:
	case S_CHANGED:
		if (!created)
			return UIW_WINDOW::Event(event);
		Place_Rows();
		return event.type;
	case S_VSCROLL:
		Scroll_By(event.rawCode);
		return event.type;
	case S_SCROLLRANGE:
		if (created && scroll > Scroll_Range())
			Place_Rows();
		return event.type;
	default:
		return UIW_WINDOW::Event(event);
	}
}

void TABLE_WINDOW::Remove_Row(UI_WINDOW_OBJECT *row, UI_WINDOW_OBJECT *shown)
{
	Subtract(row);
	delete row;
	// The remaining rows are laid out again before Show_Row, which works out its distance from
	// their positions.
	Event(UI_EVENT(S_CHANGED));
	if (shown)
	{
		Show_Row(shown);
		if (TABLE_ROW *now = dynamic_cast<TABLE_ROW *>(shown))
			now->Activate_Cell_At(0, 1);
	}
	Event(UI_EVENT(S_REDISPLAY));
	Post_Event(S_SCROLLRANGE, nullptr, this);
}

int Number_Blank(const UIW_REAL *field)
{
	// Blankness is decided by the flag alone, not by the text or the value.
	return (field->woFlags & WOF_UNANSWERED) != 0;
}

void Clear_Number(UIW_REAL *field)
{
	field->woFlags |= WOF_UNANSWERED;
	field->DataSet("");
	field->Information(I_CHANGED_FLAGS, nullptr);
}

void Show_Number_In(UIW_REAL *field, double value)
{
	field->Set_Value(value);
	field->Information(I_CHANGED_FLAGS, nullptr);
}

// ---------------------------------------------------------------- edit table

EVENT_TYPE EDIT_TABLE_WINDOW::Event(const UI_EVENT &event)
{
	// An Enter can arrive twice, as the program's KEY_EVENT and then as the raw key message. When
	// the table takes the first, swallow_enter stops the second; any key press in between clears
	// it, so a later Enter is not lost.
	int key_down = event.message.message == WM_KEYDOWN;
	if (event.type == KEY_EVENT && key_down)
	{
		swallow_enter = 0;
		switch (event.rawCode)
		{
		case KEY_DELETE:
			Delete_Row();
			return event.type;
		case KEY_INSERT:
		case KEY_INSERT_CODE:
			Insert_Row();
			return event.type;
		case KEY_ENTER:
			if (Enter())
			{
				swallow_enter = 1;
				return event.type;
			}
			break;
		default:
			break;
		}
	}
	if (event.type == E_MSWINDOWS && key_down)
	{
		int swallow = swallow_enter && event.message.wParam == VK_RETURN;
		swallow_enter = 0;
		if (swallow)
			return event.type;
	}
	return TABLE_WINDOW::Event(event);
}

int EDIT_TABLE_WINDOW::Accept_Entry(UIW_STRING *field)
{
	int was_blank = (field->woFlags & WOF_UNANSWERED) != 0;
	// The field is marked answered before Accept, so that its text is judged as an entry. On
	// refusal the old mark is put back, and a blank field does not pass for a filled one.
	field->woFlags &= ~WOF_UNANSWERED;
	field->Information(I_CHANGED_FLAGS, nullptr);
	int refused = field->Accept(L_SELECT);
	if (refused)
	{
		if (was_blank)
			field->woFlags |= WOF_UNANSWERED;
		field->Information(I_CHANGED_FLAGS, nullptr);
		field->Redisplay();
	}
	return refused;
}
