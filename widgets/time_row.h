// The schedule editor's rows and table, as far as the program's schedule rows stand on them:
// TIME_ROW, one period of a schedule as a row of entry fields whose first two cells are
// Start and Stop; Check_Stop, the check of a typed Stop that keeps the periods contiguous;
// Compare_Rows, the order of the rows; and TIME_SCHEDULE_TABLE, the table of such rows.
// The boundary subsystem adds the table's key editing (rows added, split and removed from
// the keyboard) and the completeness check of a schedule here.
#pragma once

#include "widgets/tablewin.h"

class REAL_FIELD;

class TIME_ROW : public TABLE_ROW
{
public:
	TIME_ROW(int cells, int left, int top, int width, int height, WOF_FLAGS woFlags = WOF_NO_FLAGS,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	~TIME_ROW() override;
	const char *ClassName() const override { return "TIME_ROW"; }

	double Start() const;
	void Set_Start(double value);
	double Stop() const;
	void Set_Stop(double value);
	int Start_Blank() const;
	int Stop_Blank() const;
	void Clear_Start();
	void Clear_Stop();

	// 1 while any field of the row is blank.
	virtual int Is_Incomplete() = 0;
	// A new row of the same kind, not yet in a table: starting where this row starts when it
	// goes before it (before nonzero), else where this row stops.
	virtual TIME_ROW *New_Row(int before) = 0;

protected:
	REAL_FIELD *start = nullptr;
	REAL_FIELD *stop = nullptr;
};

// The user function of every Stop field: a Stop must lie above its row's Start, at most
// 1e12, and below the next row's Stop (when that is filled in), where it becomes the next
// row's Start; the last row's Stop must lie above the previous row's Start. A refused Stop
// is cleared and -1 answered; an accepted one answers 0.
EVENT_TYPE Check_Stop(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);

// The order of schedule rows: by Start, or by Stop while Start is blank; of two rows with the
// same time the incomplete one goes first.
int Compare_Rows(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b);

class TIME_SCHEDULE_TABLE : public TABLE_WINDOW
{
public:
	TIME_SCHEDULE_TABLE(int left, int top, int width, int height, int unused, WOF_FLAGS woFlags,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS);
	~TIME_SCHEDULE_TABLE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "TIME_SCHEDULE_TABLE"; }
};
