// The basic package reader: the grid size, the package unit numbers, the time unit, the
// inactive and constant-head cells with the constant heads, and the stress periods of a
// MODFLOW-88 or MODFLOW-96 data set. It sizes the import model and marks its cells.
//
// The fourth line tells the versions apart: MODFLOW-88 holds the unit numbers there
// (24I3); MODFLOW-96 holds option words (XSECTION, CHTOCH, FREE) or nothing, and takes the
// unit numbers from the name file beside the basic package file that lists it.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"
#include "import/fsm_mat.h"
#include "import/impdom.h"
#include "import/namefile.h"

#include <string>
#include <vector>

class MODEL_UNITS;

class BAS_FSM : public FSM
{
public:
	// Opens the file (exception 20 when it cannot be) and adds the states.
	BAS_FSM(const char *path, IMPORT_MODEL_DOMAIN *model);
	~BAS_FSM() override;

	// The 24 package unit numbers (0: not used).
	void Get_Iunit(int *iunits) const;
	std::string Item(int state) const override;
	const VALUE_RANGE *Range(int state) const override;
	bool Takes(int state, int column, int row) const override;
	// The time unit of ITMUNI: 1 seconds, 2 minutes, 3 hours, 5 years, anything else days.
	void Get_Time_Unit(MODEL_UNITS *mu) const;
	DLLIST<STRESS_PERIOD> &Stress_Periods() { return stress_periods; }
	// The data set's name file (MODFLOW-96), and whether the fourth line held options.
	const NAME_FILE &Name_File() const { return names; }
	// The name file the user chose: the set is read by it when it lists this file as its
	// BAS file (else by the one found beside it).
	void Use_Name_File(const NAME_FILE &chosen) { names = chosen; }
	int Is_MODFLOW_96() const { return modflow96; }

	IMPORT_MODEL_DOMAIN *model;
	std::string title1;
	std::string title2;
	int NLAY = 0;
	int NROW = 0;
	int NCOL = 0;
	int NPER = 0;
	int ITMUNI = 0;
	int IUNIT[IUNIT_SLOTS] = {};
	int IAPART = 0;
	int ISTRT = 0;
	ARRAY_CONTROL control;
	int row_index = 0;
	int column_index = 0;
	int layer_index = 0;
	double HNOFLO = 0.0;
	REAL_MATRIX_VAR heads;
	INT_MATRIX_VAR ibound;
	double PERLEN = 0.0;
	int NSTP = 0;
	double TSMULT = 0.0;
	DLLIST<STRESS_PERIOD> stress_periods;

	// Every layer's IBOUND by its sign (-1, 0 or 1) and its starting heads as read, MODFLOW
	// layer 1 first, each [column * NROW + row] with row 0 the file's first; and HNOFLO.
	std::vector<std::vector<signed char>> ibound_read;
	std::vector<std::vector<double>> heads_read;

	// MODFLOW-96: the options and the name file.
	int modflow96 = 0;
	int xsection = 0;
	int chtoch = 0;
	NAME_FILE names;
	std::string dimension_line; // the third line, decoded again under FREE
	long dimension_line_number = 0;
	// The arrays' layer loop and rows: NLAY of NROW, or with XSECTION one of NLAY.
	int array_layers = 0;
	int array_rows = 0;
};
