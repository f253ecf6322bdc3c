// The observations of one point in the "Edit Observation Point" dialog: OBSERVATION_TABLE,
// one OBSERVATION_ROW (time, observed value) per observation, kept in time order with the
// blank entry row last. Enter in the value of the last row adds a blank row, Delete removes
// the current row (blanks the only one), Insert goes to the blank row. A time must be 0 or
// more and may not repeat another row's ("Observation for this time already entered.").
// Nothing reaches the point until Apply (the dialog's OK) replaces its observations by the
// table's complete rows.
//
// Read_Observation_Pairs reads the per-point ASCII files of the dialog's "Import": one
// observation a line, its time and value separated by blanks, tabs or commas.
#pragma once

#include "boundaries/obs_list.h"
#include "widgets/tablewin.h"

#include <string>
#include <vector>

class REAL_FIELD;

class OBSERVATION_ROW : public TABLE_ROW
{
public:
	enum { FIELD_WIDTH = 11, TIME_COLUMN = 1, VALUE_COLUMN = 13 };

	// A row showing the observation; null: a blank entry row.
	explicit OBSERVATION_ROW(const OBSERVATION *observation = nullptr);
	~OBSERVATION_ROW() override;
	const char *ClassName() const override { return "OBSERVATION_ROW"; }

	// Blank while either field is.
	int Is_Blank() const;
	double Time() const;
	double Value() const;
	void Clear();
	OBSERVATION Make_Observation() const { return OBSERVATION{Time(), Value()}; }
	REAL_FIELD *Time_Field() const { return time; }
	REAL_FIELD *Value_Field() const { return value; }

private:
	friend EVENT_TYPE Validate_Observation_Time(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE);
	REAL_FIELD *time;
	REAL_FIELD *value;
	double kept = 0.0; // the time a refused entry goes back to
	int kept_blank = 1;
};

// The user function of a time field: on Enter or leaving it, a time equal to another complete
// row's is refused with the warning and the field shows its last time again; an accepted
// time out of order re-sorts the table.
EVENT_TYPE Validate_Observation_Time(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);
// Complete rows by ascending time (a row of equal time goes first), blank rows after them.
int Compare_Observation_Rows(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b);

class OBSERVATION_TABLE : public EDIT_TABLE_WINDOW
{
public:
	enum { RESORT = 10357, END_PICK = 10118, HELP_CONTEXT = 15404, HEIGHT = 12 };

	// The point's observations in list order, or one blank row when it has none; the list is
	// not owned and not touched before Apply.
	OBSERVATION_TABLE(int left, int top, DLLIST<OBSERVATION> *observations);
	~OBSERVATION_TABLE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "OBSERVATION_TABLE"; }

	// Replaces the point's observations by the complete rows, in time order.
	void Apply();
	// Adds rows in time order; the rows already there stay.
	void Add_Rows(const std::vector<OBSERVATION> &rows);
	// The complete rows in table order.
	std::vector<OBSERVATION> Complete_Rows() const;
	std::vector<OBSERVATION_ROW *> Rows() const;
	OBSERVATION_ROW *Current_Row() const;

protected:
	void Delete_Row() override;
	void Insert_Row() override;
	int Enter() override;

private:
	void Show_New_Row(OBSERVATION_ROW *row);
	DLLIST<OBSERVATION> *observations;
};

// The time and value pairs of a per-point ASCII file, read up to the first line that holds
// no time (0 or more) and value, each a whole word ("1x.2" is no number, not 1); `stopped_at`
// is that line's number when anything but blank lines follows from it (so the caller can
// say what was left), else 0, and `word` the word of that line that is no number (empty when
// the line lacks a number); a time the observation windows refuse stops it too, `refused`
// then saying so ("\"-5\" is out of range: an observation time is 0 or more"). 0 when the
// file cannot be opened.
int Read_Observation_Pairs(const std::string &path, std::vector<OBSERVATION> &pairs, int &stopped_at,
	std::string &word, std::string *refused = nullptr);
