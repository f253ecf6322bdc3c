// The units windows: option groups of radio buttons that write the chosen unit into the
// model's units record the moment a button is chosen ("Unit selection" for the five flow
// quantities, "MODFLOW Import Unit selection" for the three an imported data set lacks).
// TABLE_ROW: the row window of every table; it moves the focus between the cells of a
// row and hands moves across rows to its table.
#pragma once

#include "widgets/basedlg.h"

#include <cstdint>
#include <string>
#include <vector>

class MODEL_UNITS;
class UIW_GROUP;

class UNITS_WINDOW : public BASE_DIALOG
{
public:
	// A unit chosen in one of the five groups (data: a new int, the unit); clear of the
	// OK and Cancel events of the dialog.
	enum
	{
		LENGTH_CHOSEN = 10021,
		TIME_CHOSEN = 10022,
		PUMPING_CHOSEN = 10023,
		CONDUCTIVITY_CHOSEN = 10024,
		RECHARGE_CHOSEN = 10025
	};

	UNITS_WINDOW(int left, int top, int width, int height, MODEL_UNITS *units, EVENT_TYPE replyEvent);
	~UNITS_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	UIW_GROUP *Time_Group() const { return timeGroup; }
	UIW_GROUP *Length_Group() const { return lengthGroup; }
	UIW_GROUP *Pumping_Group() const { return pumpingGroup; }
	UIW_GROUP *Conductivity_Group() const { return conductivityGroup; }
	UIW_GROUP *Recharge_Group() const { return rechargeGroup; }

protected:
	// The option groups of the quantities, each added at its column and row.
	void Add_Length_Group(int column, int row);
	void Add_Time_Group(int column, int row);
	void Add_Pumping_Group(int column, int row);
	void Add_Conductivity_Group(int column, int row);
	void Add_Recharge_Group(int column, int row);
	void Add_Buttons(int firstColumn, int step, int row, int width);

	EVENT_TYPE OK_Then() const override { return replyEvent; }

	EVENT_TYPE replyEvent;
	MODEL_UNITS *units;
	UIW_GROUP *timeGroup = nullptr;
	UIW_GROUP *lengthGroup = nullptr;
	UIW_GROUP *pumpingGroup = nullptr;
	UIW_GROUP *conductivityGroup = nullptr;
	UIW_GROUP *rechargeGroup = nullptr;
};

class UNIT_SELECTION_WINDOW : public UNITS_WINDOW
{
public:
	UNIT_SELECTION_WINDOW(MODEL_UNITS *units, EVENT_TYPE replyEvent);
	~UNIT_SELECTION_WINDOW() override;
	const char *ClassName() const override { return "UNIT_SELECTION_WINDOW"; }
};

class IMPORT_UNITS_WINDOW : public UNITS_WINDOW
{
public:
	// `stated`: lines under the groups that say which units the data set states.
	IMPORT_UNITS_WINDOW(UIW_WINDOW *owner, MODEL_UNITS *units, EVENT_TYPE replyEvent,
		const std::vector<std::string> &stated = {});
	~IMPORT_UNITS_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "IMPORT_UNITS_WINDOW"; }
};

// Logical move codes of table rows.
enum
{
	L_PREVIOUS = 1054,
	L_NEXT = 1055,
	L_PGUP = 1058,
	L_PGDN = 1059,
	TABLE_SHOW_ROW = 18007
};

class TABLE_ROW : public UIW_WINDOW
{
public:
	struct MOVE
	{
		int32_t offset; // cells to move within a row
		int32_t step;   // rows to move: positive towards the top of the table
	};

	TABLE_ROW(int n, int left, int top, int width, int height, WOF_FLAGS woFlags = WOF_NO_FLAGS,
		WOAF_FLAGS woAdvancedFlags = WOAF_NO_FLAGS, UI_HELP_CONTEXT helpContext = NO_HELP_CONTEXT);
	~TABLE_ROW() override;

	int Activate_Cell_At(int index, int redisplay = 1);
	int Activate_Cell(UI_WINDOW_OBJECT *cell);
	int Cell_Count() const { return n; }
	const MOVE &Move(EVENT_TYPE code, int cell) const; // the table entry of a move code

	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "TABLE_ROW"; }

	// The logical code of a raw key (arrows, Tab and Shift-Tab, page keys), or the event's type.
	static EVENT_TYPE Move_Code(const UI_EVENT &event);

protected:
	// Changes where a move code leads from a cell (rows that skip a cell).
	void Set_Move(EVENT_TYPE code, int cell, MOVE move);

private:
	uint8_t n;
	MOVE *back, *forward, *up, *down;
};
