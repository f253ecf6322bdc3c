// The "Output Control" window: one row per time step of every stress period, with what
// MODFLOW saves to its binary files and prints to its listing then. "&OK" stores the rows
// into the output-control records.
#pragma once

#include "translate/oc_tran.h"
#include "translate/runrec.h"
#include "widgets/basedlg.h"
#include "translate/strp_win.h"

class CYCLE_BUTTON;
class UIW_BUTTON;

// Events of the window.
enum
{
	SAVE_FLOW_TOGGLED = 13200,
	PRINT_FLOW_TOGGLED = 13201,
	FLO_FILE_TOGGLED = 13202,
	ALL_PRINT = 13203,
	ALL_SAVE = 13204
};

class SAVE_DATA_ROW : public TABLE_ROW
{
public:
	// The boxes, in the order of Box(): save heads, save drawdown, save flow terms, print
	// heads, print drawdown, print flow terms, print budget.
	enum { SAVE_HEADS, SAVE_DRAWDOWN, SAVE_FLOW, PRINT_HEADS, PRINT_DRAWDOWN, PRINT_FLOW, PRINT_BUDGET, BOXES };

	explicit SAVE_DATA_ROW(const OC_RECORD &record);
	const char *ClassName() const override { return "SAVE_DATA_ROW"; }
	UIW_BUTTON *Box(int i) const { return boxes[i]; }
	int Checked(int i) const;
	void Check(int i, int on);
	void Store(OC_RECORD &record) const;

private:
	UIW_BUTTON *boxes[BOXES] = {};
};

class SAVE_DATA_TABLE : public FIXED_ROWS_TABLE
{
public:
	SAVE_DATA_TABLE(int left, int top) : FIXED_ROWS_TABLE(left, top, 65) {}
	const char *ClassName() const override { return "SAVE_DATA_TABLE"; }
};

class SAVE_DATA_WINDOW : public BASE_DIALOG
{
public:
	SAVE_DATA_WINDOW(int left, int top, const char *title, STRESS_PERIOD_LIST *periods, OC_RECORD_LIST *records,
	                 int *flo_flag);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "SAVE_DATA_WINDOW"; }

	SAVE_DATA_ROW *Row(int i) const; // 1-based
	int Rows() const { return static_cast<int>(rows.size()); }

private:
	void Store() override;
	void Set_All(std::initializer_list<int> boxes, int on, int cleared);

	SAVE_DATA_TABLE *table;
	std::vector<SAVE_DATA_ROW *> rows;
	std::vector<OC_RECORD *> paired;
	int *flo_flag;
	UIW_BUTTON *flo_box = nullptr;
	CYCLE_BUTTON *all_save = nullptr;
	CYCLE_BUTTON *all_print = nullptr;
};
