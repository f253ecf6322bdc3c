/*
 * Builds the state table that reads a basic package file and writes the result into the import
 * model's cells and a list of stress periods. The constructor lays the states out by number; the
 * reading states store into fields of BAS_FSM, and the local states then act on those fields.
 * Order matters: the third line is kept until the fourth settles its format, the model is sized
 * before an array is stored, IBOUND marks the cells before the starting heads are read, and the
 * stress periods come last. Item, Range and Takes test the same state numbers, so renumbering the
 * table means changing them too.
 */
#include "import/fsm_bas.h"

#include "core/valrange.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/tracelog.h"

#include <cctype>
#include <functional>

namespace {

const char *const MODULE_NAME = "fsm_bas";

void Trace(const std::string &text, int line)
{
	Trace_Log(text.c_str(), MODULE_NAME, line);
}

// Every cell of a layer's array: with XSECTION the array's rows are the layers of the
// one row. `apply` also gets the cell's place in the layer arrays the reader keeps.
void For_Cells(BAS_FSM &bas, int columns, int rows, const std::function<void(CELL *, int, int, size_t)> &apply)
{
	IMPORT_MODEL_DOMAIN *model = bas.model;
	const int NL = model->Layers(), NR = model->Rows();
	for (int c = 0; c < columns; ++c)
		for (int r = 0; r < rows; ++r)
		{
			// The model counts layers and rows from the opposite end to the file, so both indices
			// are turned round. With 3 layers and 4 rows, file layer 1 (layer_index 0), row 0 is
			// Cell(2, c, 3). In a cross section array row 0 is model layer 2 and the model row is
			// 0.
			CELL *cell = bas.xsection ? model->Cell(NL - 1 - r, c, 0) : model->Cell(NL - 1 - bas.layer_index, c, NR - 1 - r);
			if (cell)
				apply(cell, c, r, static_cast<size_t>(cell->Column()) * static_cast<size_t>(NR) +
				                      static_cast<size_t>(NR - 1 - cell->Row()));
		}
}

// The kept array of the layer of a cell, made when first asked for.
template <class T> std::vector<T> &Layer_Array(std::vector<std::vector<T>> &arrays, const IMPORT_MODEL_DOMAIN &model,
                                               const CELL *cell)
{
	const size_t NL = static_cast<size_t>(model.Layers());
	if (arrays.size() != NL)
		arrays.resize(NL);
	// The arrays are in file order, layer 1 first, so the model's top layer index NL - 1 lands in
	// array 0.
	std::vector<T> &array = arrays[NL - 1 - static_cast<size_t>(cell->Layer())];
	// An empty array is one not made yet. It is filled with zeros once, so later cells of the same
	// layer don't wipe what earlier ones stored.
	if (array.empty())
		array.assign(static_cast<size_t>(model.Columns()) * static_cast<size_t>(model.Rows()), T(0));
	return array;
}

// The third line, kept aside until the fourth says whether it is free format.
class KEEP_DIMENSIONS : public SKIP_LINE
{
public:
	KEEP_DIMENSIONS(int number_, int next_state_, BAS_FSM *bas_) : SKIP_LINE(number_, next_state_), bas(bas_) {}
	void Execute() override
	{
		LINE_READER &in = machine->Reader();
		// Copied before SKIP_LINE runs, since the text belongs to the reader's current line. With
		// no line pending the copy is empty, and a later free read of it gives zeros.
		bas->dimension_line = in.Pending() ? std::string(in.Text()) : std::string();
		bas->dimension_line_number = in.lines;
		SKIP_LINE::Execute();
	}
	BAS_FSM *bas;
};

// The fourth line: the unit numbers of MODFLOW-88, or the options of MODFLOW-96 with the
// unit numbers from its name file.
class READ_IUNIT : public FSM_STATE
{
public:
	READ_IUNIT(int number_, int next_state_, BAS_FSM *bas_) : FSM_STATE(number_, next_state_), bas(bas_) {}
	void Execute() override;
	BAS_FSM *bas;
};

void READ_IUNIT::Execute()
{
	LINE_READER &in = machine->Reader();
	// The line is read as it stands: an empty one is MODFLOW-96 without options.
	if (!in.Pending() && !in.Read_Record(0))
		Raise_EOF(21, "INT");
	std::string line(in.Text());
	int words = 0, digits = 0;
	for (char c : line)
	{
		if (std::isalpha(static_cast<unsigned char>(c)))
			words = 1;
		else if (std::isdigit(static_cast<unsigned char>(c)))
			digits = 1;
	}
	// MODFLOW-96 runs from its name file and reads this line for its options: a line of
	// unit numbers kept from MODFLOW-88 names none. Only a set without a name file is read
	// by the unit numbers of this line.
	const int named = (bas->names.Found() && bas->names.Lists_As_BAS(machine->Path())) ||
	                  bas->names.Find_For(machine->Path());
	if (!words && digits && !named)
	{
		for (int slot = 0; slot < IUNIT_SLOTS; ++slot)
		{
			int start = slot * 3;
			// A short line leaves its last slots at 0: with 10 characters slot 3 starts at 9 and
			// gets one character, while slot 4 starts at 12, gets n = 0 and is not decoded.
			int n = std::max(0, std::min(3, static_cast<int>(line.size()) - start));
			bas->IUNIT[slot] = 0;
			if (n > 0)
				Fortran_Integer(line.c_str() + start, n, FIELD_LENIENT, bas->IUNIT[slot]);
		}
	}
	else
	{
		// Words other than the three options are passed over. An empty line without a name file
		// also comes here, and leaves the unit numbers as they were.
		int free_format = 0;
		size_t column = 0;
		std::string word;
		while (Next_Word(line, column, word))
		{
			for (char &c : word)
				c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
			if (word == "XSECTION")
				bas->xsection = 1;
			else if (word == "CHTOCH")
				bas->chtoch = 1;
			else if (word == "FREE")
				free_format = 1;
		}
		if (named)
		{
			bas->modflow96 = 1;
			bas->names.Package_Units(bas->IUNIT);
			machine->Array_Files().Set_Name_File(bas->names);
			machine->Array_Files().Set_Own_Unit(bas->names.Unit_Of_Type("BAS"));
		}
		else if (words)
			Raise(20, "The basic package file has options (MODFLOW-96), but no name file in its folder lists it "
			          "as its BAS file.");
		if (free_format)
		{
			// The third line is read again, free.
			machine->Forget_Field_Notes(bas->dimension_line_number);
			// From here on the later scalar states, from IAPART to the stress periods, read
			// list-directed too.
			machine->Set_Free_Format(1);
			int *targets[] = {&bas->NLAY, &bas->NROW, &bas->NCOL, &bas->NPER, &bas->ITMUNI};
			size_t at = 0;
			for (int *target : targets)
			{
				*target = 0;
				if (Next_Word(bas->dimension_line, at, word))
					Fortran_Integer(word.c_str(), static_cast<int>(word.size()), FIELD_LENIENT, *target);
			}
		}
	}
	// Set only now, when the dimensions and XSECTION are final. The array loops hold pointers to
	// these two fields, so they see the values when they run.
	bas->array_layers = bas->xsection ? 1 : bas->NLAY;
	bas->array_rows = bas->xsection ? bas->NLAY : bas->NROW;
}

// Sizes the model from the final dimensions. It must run before the array states, because the
// mapping of file places to cells uses the model's own layer and row counts.
class RESIZE_MODEL : public FSM_STATE
{
public:
	RESIZE_MODEL(int number_, int next_state_, BAS_FSM *bas_) : FSM_STATE(number_, next_state_), bas(bas_) {}
	void Execute() override
	{
		std::string error;
		// Later lines have been read by now, so a failure here is pinned to the third line, where
		// the dimensions stand. It is cleared on success, or later failures would be reported
		// there as well.
		machine->failure_line = bas->dimension_line_number;
		if (bas->xsection && bas->NROW != 1)
			Raise(30, Gv_Format("A cross section (XSECTION) has one row, not %d", bas->NROW));
		if (!bas->model->Resize(bas->NLAY, bas->NROW, bas->NCOL, &error))
			Raise(30, error);
		machine->failure_line = 0;
	}
	BAS_FSM *bas;
};

// Stores one layer's IBOUND once it is read: the sign goes to ibound_read, and the cell is made
// inactive for 0 or constant-head for a negative value.
class SAVE_IBOUND : public FSM_STATE
{
public:
	SAVE_IBOUND(BAS_FSM *bas_) : FSM_STATE(0, 0), bas(bas_) {}
	void Execute() override
	{
		Trace(" <<BAS>> SAVE_IBOUND", __LINE__);
		INT_MATRIX &ibound = *bas->ibound;
		For_Cells(*bas, ibound.Columns(), ibound.Rows(), [&](CELL *cell, int c, int r, size_t at) {
			int value = ibound[c][r];
			// Only the sign is kept: 5 becomes 1, -3 becomes -1 and 0 stays 0.
			Layer_Array(bas->ibound_read, *bas->model, cell)[at] = static_cast<signed char>((value > 0) - (value < 0));
			if (value == 0)
				cell->Set_Active(0);
			else if (value < 0 && cell->bc.type != BC_CONSTANT_HEAD)
			{
				cell->bc.type = BC_CONSTANT_HEAD;
				cell->bc.Set_BC_Type(BC_CONSTANT_HEAD);
				// An all-zero period holds the place: SAVE_I_HEAD gives it its head and the first
				// stress period its times. The type test above keeps a cell from getting a second
				// one.
				cell->bc.CH_List()->Add(new CH_PERIOD(0.0, 0.0, 0.0));
			}
		});
		Trace(" <<BAS>> SAVE_IBOUND done.", __LINE__);
	}
	BAS_FSM *bas;
};

// Keeps the starting heads of one layer, inactive cells included, and passes them to the
// constant-head periods that SAVE_IBOUND made.
class SAVE_I_HEAD : public FSM_STATE
{
public:
	SAVE_I_HEAD(BAS_FSM *bas_) : FSM_STATE(0, 0), bas(bas_) {}
	void Execute() override
	{
		Trace(" <<BAS>> SAVE_I_HEAD", __LINE__);
		REAL_MATRIX &heads = *bas->heads;
		For_Cells(*bas, heads.Columns(), heads.Rows(), [&](CELL *cell, int c, int r, size_t at) {
			Layer_Array(bas->heads_read, *bas->model, cell)[at] = heads[c][r];
			CH_LIST *periods = cell->bc.type == BC_CONSTANT_HEAD ? cell->bc.CH_List() : nullptr;
			if (periods && periods->First())
				periods->First()->Set_Head(heads[c][r]);
		});
		Trace(" <<BAS>> SAVE_I_HEAD done", __LINE__);
	}
	BAS_FSM *bas;
};

// Checks and appends one stress period, then chooses between the loop and the end state.
// next_state is overwritten on each run, so the loop's target is kept apart in loop_state.
class SAVE_STRESS_PERIOD : public FSM_STATE
{
public:
	SAVE_STRESS_PERIOD(int number_, int next_state_, int last_state_, BAS_FSM *bas_)
		: FSM_STATE(number_, next_state_), loop_state(next_state_), last_state(last_state_), bas(bas_)
	{
	}
	void Execute() override;
	int loop_state;
	int last_state;
	BAS_FSM *bas;
};

void SAVE_STRESS_PERIOD::Execute()
{
	Trace(" <<BAS>> SAVE_STRESS_PERIOD", __LINE__);
	DLLIST<STRESS_PERIOD> &periods = bas->stress_periods;
	// The engines stop at a period they cannot run.
	if (!(bas->PERLEN > 0.0) || bas->NSTP <= 0 || !(bas->TSMULT > 0.0))
		Raise(30, Gv_Format("Stress period %d: PERLEN %g, NSTP %d and TSMULT %g must all be above 0",
		                    periods.Count() + 1, bas->PERLEN, bas->NSTP, bas->TSMULT));
	double start = 0.0;
	if (periods.Count() > 0)
	{
		periods.Go_Last();
		// Periods join end to end: lengths 10 and 20 give 0 to 10 and 10 to 30.
		start = periods.Current()->Stop();
	}
	STRESS_PERIOD *period = new STRESS_PERIOD;
	period->Set_Start(start);
	period->Set_Stop(start + bas->PERLEN);
	period->Set_Time_Steps(bas->NSTP);
	period->Set_Multiplier(bas->TSMULT);
	periods.Add(period);
	// Only the first stress period sets times on the constant heads, so they run from 0 to its
	// end, 10 in the example above.
	if (periods.Count() == 1)
	{
		IMPORT_MODEL_DOMAIN *model = bas->model;
		for (int k = 0; k < model->Layers(); ++k)
			for (int c = 0; c < model->Columns(); ++c)
				for (int r = 0; r < model->Rows(); ++r)
				{
					CELL *cell = model->Cell(k, c, r);
					CH_LIST *list = cell && cell->bc.type == BC_CONSTANT_HEAD ? cell->bc.CH_List() : nullptr;
					if (list && list->First())
						list->First()->Set_Start(0.0).Set_Stop(period->Stop());
				}
	}
	// Dropping the record makes the end-of-file test in state 77 read a new line.
	machine->Reader().Drop();
	// The engines read NPER periods; what follows them is not a period.
	next_state = bas->NPER > 0 && periods.Count() >= bas->NPER ? last_state : loop_state;
	Trace(" <<BAS>> SAVE_STRESS_PERIOD done", __LINE__);
}

// The end of the file or of the periods: a data set without a stress period, or with
// fewer than it declares, cannot be run.
class END_OF_PERIODS : public FSM_STATE
{
public:
	END_OF_PERIODS(int number_, BAS_FSM *bas_) : FSM_STATE(number_, -1), bas(bas_) {}
	void Execute() override
	{
		int count = bas->stress_periods.Count();
		// Tested apart from the count below, which would let an empty list pass when NPER is 0.
		if (count == 0)
			Raise(21, Gv_Format("The file ends before the first stress period"));
		if (count < bas->NPER)
			Raise(21, Gv_Format("The file ends before stress period %d of %d", count + 1, bas->NPER));
	}
	BAS_FSM *bas;
};

} // namespace

BAS_FSM::BAS_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_) : FSM(path), model(model_)
{
	stress_periods.owns = 1;
	Trace(" <<BAS>> BAS_FSM", __LINE__);
	Add_State(new READ_STRING(1, 2, &title1, 80, 0));
	Add_State(new DEBUG_STATE(2, 3, "title 1"));
	Add_State(new SKIP_LINE(3, 4));
	Add_State(new READ_STRING(4, 5, &title2, 48, 0));
	Add_State(new DEBUG_STATE(5, 6, "title 2"));
	Add_State(new SKIP_LINE(6, 7));
	// The states keep the addresses of these fields, not their values, so the object must stay in
	// place while the machine runs.
	int *dimensions[] = {&NLAY, &NROW, &NCOL, &NPER, &ITMUNI};
	for (int i = 0; i < 5; ++i)
		Add_State(new READ_INT(7 + i, 8 + i, dimensions[i], 10));
	Add_State(new KEEP_DIMENSIONS(12, 13, this));
	Add_State(new DEBUG_STATE(13, 14, "Iunit start"));
	Add_State(new READ_IUNIT(14, 15, this));
	// Plain states that only hold numbers 15 to 37, so that the ones after them keep theirs.
	for (int n = 15; n <= 37; ++n)
		Add_State(new FSM_STATE(n, n + 1)); // the other unit fields, all read by 14
	Add_State(new SKIP_LINE(38, 39));
	Add_State(new DEBUG_STATE(39, 40, "Iunit end"));
	Add_State(new READ_INT(40, 41, &IAPART, 10));
	Add_State(new READ_INT(41, 42, &ISTRT, 10));
	Add_State(new SKIP_LINE(42, 43));
	Add_State(new RESIZE_MODEL(43, 44, this));
	Add_State(new DEBUG_STATE(44, 45, "Ibound start"));
	int next_free = 45;
	Add_Int_Array_States(this, new INDEX_LOOP(0, 0, 0, 0, &array_layers, &layer_index), next_free, &control, &ibound,
	                     &NCOL, &array_rows, &row_index, &column_index, new SAVE_IBOUND(this));
	// The array helper must have added exactly 14 states, 45 to 58; otherwise the fixed numbers
	// below would name the wrong states.
	GV_ASSERT(next_free == 59);
	Add_State(new READ_DOUBLE(59, 60, &HNOFLO, 10));
	Add_State(new SKIP_LINE(60, 61));
	Add_State(new DEBUG_STATE(61, 62, "read i-head"));
	next_free = 62;
	Add_Real_Array_States(this, new INDEX_LOOP(0, 0, 0, 0, &array_layers, &layer_index), next_free, &control, &heads,
	                      &NCOL, &array_rows, &row_index, &column_index, 1, new SAVE_I_HEAD(this));
	GV_ASSERT(next_free == 76);
	Add_State(new DEBUG_STATE(76, 77, "read stress periods"));
	Add_State(new BRANCH_EOF(77, 78, 82));
	Add_State(new READ_DOUBLE(78, 79, &PERLEN, 10));
	Add_State(new READ_INT(79, 80, &NSTP, 10));
	Add_State(new READ_DOUBLE(80, 81, &TSMULT, 10));
	Add_State(new SAVE_STRESS_PERIOD(81, 76, 82, this));
	Add_State(new END_OF_PERIODS(82, this));
	Trace(" <<BAS>> BAS_FSM done.", __LINE__);
}

std::string BAS_FSM::Item(int state) const
{
	if (state <= 6)
		return "the title";
	if (state <= 12)
		return "NLAY, NROW, NCOL, NPER, ITMUNI";
	if (state <= 39)
		return xsection || modflow96 ? "the options" : "IUNIT";
	// State 43 reads nothing; it checks the dimensions, so its failure names them.
	if (state <= 43)
		return state == 43 ? "NLAY, NROW, NCOL" : "IAPART, ISTRT";
	if (state <= 58)
		return Gv_Format("IBOUND of layer %d", layer_index + 1);
	if (state <= 61)
		return "HNOFLO";
	if (state <= 75)
		return Gv_Format("the starting heads (STRT) of layer %d", layer_index + 1);
	// The period being read is not in the list yet, hence the 1 added.
	return Gv_Format("stress period %d (PERLEN, NSTP, TSMULT)", stress_periods.Count() + 1);
}

bool BAS_FSM::Takes(int state, int column, int row) const
{
	// The project starts from the heads of the cells the engine starts from (a cell that
	// starts dry from its bottom, an inactive one from none of the data set's).
	if (state < 62 || state > 75)
		return true;
	const int NL = model->Layers(), NR = model->Rows();
	// Must match the mapping in For_Cells. Active is already settled here, because all IBOUND
	// layers are stored before the first head is read.
	const CELL *cell = xsection ? model->Cell(NL - 1 - row, column, 0) : model->Cell(NL - 1 - layer_index, column, NR - 1 - row);
	return !cell || cell->Active();
}

const VALUE_RANGE *BAS_FSM::Range(int state) const
{
	if (state >= 62 && state <= 75)
		return &Value_Range(ELEVATION_RANGE); // the starting heads, as the layers' heads are taken
	if (state == 79)
		return &Value_Range(TIME_STEPS_RANGE);
	if (state == 80)
		return &Value_Range(STEP_MULTIPLIER_RANGE);
	return nullptr;
}

BAS_FSM::~BAS_FSM()
{
	stress_periods.Clear();
}

// The caller provides room for IUNIT_SLOTS numbers.
void BAS_FSM::Get_Iunit(int *iunits) const
{
	GV_ASSERT(iunits != NULL);
	for (int slot = 0; slot < IUNIT_SLOTS; ++slot)
	{
		iunits[slot] = IUNIT[slot];
		Trace(Gv_Format(" <<BAS>> Iunit [%i] = %i", slot, IUNIT[slot]), __LINE__);
	}
}

void BAS_FSM::Get_Time_Unit(MODEL_UNITS *mu) const
{
	GV_ASSERT(mu != NULL);
	// The code stored is ITMUNI less one, so 5 becomes 4; 4 itself, 0 and other values share the
	// default, 3.
	switch (ITMUNI)
	{
	case 1:
		mu->time = 0;
		break;
	case 2:
		mu->time = 1;
		break;
	case 3:
		mu->time = 2;
		break;
	case 5:
		mu->time = 4;
		break;
	default:
		mu->time = 3;
		break;
	}
}
