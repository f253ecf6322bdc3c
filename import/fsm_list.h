// The list-form MODFLOW packages (wells, general heads, rivers, drains, time-variant
// constant heads, flow barriers) share one layout: a header line, then per stress period
// (per layer for the barriers) a count line and that many record lines. A negative count
// applies the previous period's records again (no barriers for the barrier package, as
// its engine reads it), 0 applies none, and a record line the count promised but the file
// lacks fails the file with the package's own text. A reader derives from LIST_FSM, adds
// its states and saves each period's records into the import model.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"
#include "import/fsm.h"
#include "import/impdom.h"

#include <functional>
#include <string>
#include <vector>

// One record line: the cell (layer, row, column) or the two cells of a barrier (row,
// column, row, column), and up to three values.
struct LIST_RECORD
{
	int fields[4] = {};
	double values[3] = {};
};

// Hears the records a list package applies in a group (a stress period, from 1), as read.
typedef std::function<void(int group, const std::vector<LIST_RECORD> &records)> LIST_SINK;

class LIST_FSM : public FSM
{
public:
	LIST_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_) : FSM(path), model(model_) {}

	// Applies the records of the group just read: group 1 is the first stress period (or
	// layer); group 0 is the call before any group, which finds the list empty. `state`
	// names a failure.
	virtual void Save_List(FSM_STATE &state, int group) = 0;
	// The stress period (or layer group) whose records are being read.
	std::string Item(int state_number) const override;

	// The cell of a record's MODFLOW layer, row and column; null outside the grid.
	CELL *Record_Cell(int layer, int row, int column) const
	{
		return model->Cell(model->Layers() - layer, column - 1, model->Rows() - row);
	}

	// The same, a record outside the grid noted (`place` says where the record names, as
	// "stress period 2: layer 1, row 16, column 3").
	CELL *Record_Cell_Or_Note(int layer, int row, int column, const std::string &place)
	{
		CELL *cell = Record_Cell(layer, row, column);
		if (!cell)
			Note_Outside(place);
		return cell;
	}
	void Note_Outside(const std::string &place);
	// What the grid could not take: "WEL package: 2 records name a cell outside the grid of
	// 1 layer, 5 rows and 5 columns and are not imported: stress period 1: layer 1, row 9,
	// column 3; ..."; "" when every record fitted.
	std::string Outside_Report(const char *package) const;

	IMPORT_MODEL_DOMAIN *model;
	LIST_RECORD record;
	std::vector<LIST_RECORD> period_list; // the group being read, or the one before it
	int header = 0;                       // the header values are read here and not kept
	int outside = 0;                      // records that name a cell outside the grid
	std::vector<std::string> outside_named; // the first of them
	// Hears every group's records before they are applied (set it before the run).
	LIST_SINK sink;

protected:
	// States `first` onwards: `ints` fields and `values` values of a record line of fixed
	// fields ten wide, then the store step, which drops the rest of the line, keeps the
	// record and goes back to `counter`. Answers the number after them.
	int Add_Record_States(int first, int ints, int values, int counter);
};

// The count-and-save state of a list package.
class LIST_COUNTER : public REPEAT_COUNT
{
public:
	// `error_text` fails a record line the count promised but the file lacks;
	// `negative_reuses` 0 makes a negative count apply no records.
	LIST_COUNTER(int number_, int body_, int exit_, LIST_FSM *reader_, const char *error_text_, int negative_reuses_ = 1,
	             const char *trace_label_ = nullptr);
	void Execute() override;

	LIST_FSM *reader;
	std::string error_text;
	int negative_reuses;
	std::string trace_label; // traced around every execution when given
	int group = 0;           // the groups saved so far
};

// The stress period (1-based) a group applies to, or null beyond the list.
STRESS_PERIOD *Period_Of_Group(DLLIST<STRESS_PERIOD> *periods, int group);
