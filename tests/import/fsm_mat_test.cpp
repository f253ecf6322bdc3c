// Arrays and their control records in every form the engines read.
#include "import/fsm_mat.h"

#include "importtest.h"

#include <functional>

namespace {

// A fixed-format control record: LOCAT I10, the constant in 10 columns, FMTIN A20, IPRN I10.
const std::vector<double> SAME = {1.5, -2.25, 3.0, 40.0, 0.5, 6.125};
// SAME as fixed text, one row of three values a line, each value in 8 columns. A row has only
// three values, so (10F8.3) and (3F8.3) both read it.
const char *const SAME_10F8_3 = "   1.500  -2.250   3.000\n  40.000   0.500   6.125\n";

// Each helper builds a small machine, the states of one array and then a READ_INT, and runs it on
// text written to data.txt. The integer works as a marker: it comes out right only if the array
// took exactly its own lines, no fewer and no more.
class Arrays : public ImportTest
{
protected:
	struct RUN
	{
		int ok = 0;
		std::string error;
		std::vector<double> values; // row after row
		// Stays -1 when the machine stops before the line after the array.
		int after = -1;             // the integer on the line after the array
	};

	// One real array of `columns` by `rows` values and then an integer record.
	RUN Real(const std::string &text, int columns, int rows, std::function<void(FSM &)> prepare = nullptr)
	{
		// The text is written before the hook runs, so the name file a hook loads can list
		// data.txt as the package's own file.
		FSM fsm(Write("data.txt", text).c_str());
		if (prepare)
			prepare(fsm);
		ARRAY_CONTROL control;
		REAL_MATRIX_VAR matrix;
		// The states get the addresses of these locals, so they have to live until Run returns.
		// The block moves next on past its own states, which makes it the right number for the
		// state that follows.
		int c = columns, r = rows, row = 0, column = 0, next = 1;
		RUN run;
		Add_Real_Array_States(&fsm, nullptr, next, &control, &matrix, &c, &r, &row, &column, 0, nullptr);
		fsm.Add_State(new READ_INT(next, -1, &run.after, 10));
		run.ok = fsm.Run();
		run.error = fsm.Get_Error_Message();
		// A run that fails before the allocation leaves no matrix, and values stays empty. The
		// matrix is indexed column first, so the swapped indices here give the values in file
		// order.
		if (matrix)
			for (int i = 0; i < rows; ++i)
				for (int j = 0; j < columns; ++j)
					run.values.push_back((*matrix)[j][i]);
		return run;
	}

	RUN Int(const std::string &text, int columns, int rows)
	{
		FSM fsm(Write("data.txt", text).c_str());
		ARRAY_CONTROL control;
		INT_MATRIX_VAR matrix, kept;
		int c = columns, r = rows, row = 0, column = 0, next = 1;
		RUN run;
		// The block frees its matrix: a hook keeps a copy.
		struct KEEP : FSM_STATE
		{
			// Takes the addresses of the two variables, not the matrices: when the hook is built
			// the source is still empty, and it is filled only while the machine runs.
			KEEP(INT_MATRIX_VAR *from_, INT_MATRIX_VAR *to_) : FSM_STATE(0, 0), from(from_), to(to_) {}
			void Execute() override { to->reset(new INT_MATRIX(**from)); }
			INT_MATRIX_VAR *from, *to;
		};
		Add_Int_Array_States(&fsm, nullptr, next, &control, &matrix, &c, &r, &row, &column, new KEEP(&matrix, &kept));
		fsm.Add_State(new READ_INT(next, -1, &run.after, 10));
		run.ok = fsm.Run();
		run.error = fsm.Get_Error_Message();
		// The copy exists only if the hook was reached, so a run that failed earlier gives no
		// values.
		if (kept)
			for (int i = 0; i < rows; ++i)
				for (int j = 0; j < columns; ++j)
					run.values.push_back((*kept)[j][i]);
		return run;
	}

	// A name file listing the package on unit 11 and the extra files given.
	std::function<void(FSM &)> With_Name_File(const std::string &extra)
	{
		std::string path = Write("model.nam", "LIST 6 model.lst\nBCF 11 data.txt\n" + extra);
		// The path is captured by value because the function is called after this method has
		// returned. ASSERT_TRUE needs a function returning void, and its failure leaves only this
		// lambda: the machine still runs.
		return [path](FSM &fsm) {
			NAME_FILE names;
			ASSERT_TRUE(names.Read(path));
			fsm.Array_Files().Set_Name_File(names);
			fsm.Array_Files().Set_Own_Unit(11);
		};
	}
};

TEST_F(Arrays, AConstantRecordFillsTheArrayAndReadsNoDataLine)
{
	// LOCAT 0 makes the array constant. Had the reader looked for data lines, it would have taken
	// the 77 as a value and the marker would be missing.
	RUN run = Real(Control(0, "25.0", "") + "        77\n", 3, 2);
	ASSERT_EQ(run.ok, 1) << run.error;
	EXPECT_EQ(run.values, std::vector<double>(6, 25.0));
	EXPECT_EQ(run.after, 77);
}

TEST_F(Arrays, ValuesFollowTheFormatLineByLineAndAreScaled)
{
	// 12 columns under (10F8.3): 10 then 2 values a row, four lines, every value doubled.
	std::string text = Control(1, "2.0", "(10F8.3)");
	for (int row = 0; row < 2; ++row)
	{
		std::string first, second;
		for (int c = 0; c < 12; ++c)
		{
			char field[16];
			// Row 1, column 11 gives 111.5, which still fits the 8 columns, and doubled it must
			// read 223. Halves are exact in binary, so the results can be compared with EXPECT_EQ.
			std::snprintf(field, sizeof field, "%8.3f", row * 100 + c + 0.5);
			(c < 10 ? first : second) += field;
		}
		text += first + "\n" + second + "\n";
	}
	RUN run = Real(text + "        88\n", 12, 2);
	ASSERT_EQ(run.ok, 1) << run.error;
	for (int row = 0; row < 2; ++row)
		for (int c = 0; c < 12; ++c)
			EXPECT_EQ(run.values[row * 12 + c], 2.0 * (row * 100 + c + 0.5));
	EXPECT_EQ(run.after, 88);
}

TEST_F(Arrays, IntegerValuesTwentyToALine)
{
	std::string row0, row1;
	for (int c = 0; c < 25; ++c)
	{
		char field[8];
		std::snprintf(field, sizeof field, "%4d", c);
		// The break after the twentieth value (c == 19) leaves five values for the row's second
		// line, as (20I4) requires of 25 columns.
		row0 += field + std::string(c == 19 ? "\n" : "");
		std::snprintf(field, sizeof field, "%4d", -c);
		row1 += field + std::string(c == 19 ? "\n" : "");
	}
	RUN run = Int(Control(1, "3", "(20I4)") + row0 + "\n" + row1 + "\n        99\n", 25, 2);
	ASSERT_EQ(run.ok, 1) << run.error;
	for (int c = 0; c < 25; ++c)
	{
		EXPECT_EQ(run.values[c], 3 * c);
		EXPECT_EQ(run.values[25 + c], -3 * c);
	}
	EXPECT_EQ(run.after, 99);
}

TEST_F(Arrays, OneArrayInEveryFormReadsTheSameValues)
{
	struct CASE
	{
		const char *name;
		std::string text;
		std::function<void()> files;
	};
	auto none = [] {};
	// The values of SAME are exact in single precision too, so the binary cases can be compared
	// exactly. In the halved case the field 600 has no decimal point, so F8.2 puts two digits
	// behind one: 6.00, and times 0.5 that is 3.0. The 1P of (1P3E12.4) changes nothing, because
	// the fields carry exponents.
	const CASE cases[] = {
		{"fixed (10F8.3)", Control(1, "1.0", "(10F8.3)") + SAME_10F8_3, none},
		// One READ a row: a row may run over lines, and the next row starts a new line.
		{"fixed (FREE)", Control(5, "1.0", "(FREE)") + "1.5 -2.25\n3.0 ignored\n40,.5,6.125\n", none},
		{"INTERNAL (FREE)", "internal 1.0 (free) -1\n1.5\n-2.25,3\n40 0.5 6.125\n", none},
		{"INTERNAL (1P3E12.4)", "INTERNAL 1.0 (1P3E12.4) 3\n  1.5000E+00 -2.2500E+00  3.0000E+00\n"
		                        "  4.0000E+01  5.0000E-01  6.1250E+00\n",
		 none},
		{"halved values", Control(1, "0.5", "(3F8.2)") + "     3.0    -4.5     600\n    80.0     1.0   12.25\n", none},
		{"OPEN/CLOSE", "OPEN/CLOSE 'sub dir/Values.TXT' 1.0 (3F8.3) -1\n",
		 [this] {
			 // The record asks for Values.TXT and the file is values.txt, so the name has to be
			 // found whatever its case. The quotes keep the blank in the folder's name.
			 std::filesystem::create_directories(folder / "sub dir");
			 Write("sub dir/values.txt", SAME_10F8_3);
		 }},
		{"OPEN/CLOSE (BINARY), record markers", "OPEN/CLOSE arr.bin 1.0 (BINARY) -1\n",
		 [this] { Write("arr.bin", Binary_Array({1.5f, -2.25f, 3.0f, 40.0f, 0.5f, 6.125f}, 3, 2, true)); }},
		{"OPEN/CLOSE (BINARY), plain", "OPEN/CLOSE arr.bin 1.0 (BINARY) -1\n",
		 [this] { Write("arr.bin", Binary_Array({1.5f, -2.25f, 3.0f, 40.0f, 0.5f, 6.125f}, 3, 2, false)); }},
	};
	for (const CASE &c : cases)
	{
		// The files have to exist before the run, which opens them when it meets the record.
		c.files();
		// For the OPEN/CLOSE cases the 55 directly follows the control record: reading another
		// file must not move the position in the package file.
		RUN run = Real(c.text + "        55\n", 3, 2);
		ASSERT_EQ(run.ok, 1) << c.name << ": " << run.error;
		EXPECT_EQ(run.values, SAME) << c.name;
		EXPECT_EQ(run.after, 55) << c.name;
	}
}

TEST_F(Arrays, UnitsOfTheNameFile)
{
	Write("ext.dat", SAME_10F8_3);
	Write("ext.bin", Binary_Array({1.5f, -2.25f, 3.0f, 40.0f, 0.5f, 6.125f}, 3, 2, true));
	auto names = With_Name_File("DATA 31 ext.dat\nDATA(BINARY) 32 EXT.BIN\n");
	struct CASE
	{
		const char *name;
		std::string text;
	};
	// In a fixed record the sign of LOCAT picks the form: -32 reads unit 32 as binary, 31 reads
	// unit 31 by the format. Unit 11 is the package's own, so its values follow in the same file.
	const CASE cases[] = {
		{"EXTERNAL formatted", "EXTERNAL 31 1.0 (3F8.3) -1\n"},
		{"EXTERNAL binary", "EXTERNAL 32 1.0 (BINARY) -1\n"},
		{"fixed record, binary unit", Control(-32, "1.0", "")},
		{"fixed record, another unit", Control(31, "1.0", "(3F8.3)")},
		{"fixed record, its own unit", Control(11, "1.0", "(3F8.3)") + SAME_10F8_3},
	};
	for (const CASE &c : cases)
	{
		// Every case has its own machine, so both formatted cases start at the first line of
		// ext.dat, which holds just one array.
		RUN read = Real(c.text + "        66\n", 3, 2, names);
		ASSERT_EQ(read.ok, 1) << c.name << ": " << read.error;
		EXPECT_EQ(read.values, SAME) << c.name;
		EXPECT_EQ(read.after, 66) << c.name;
	}
	RUN missing = Real("EXTERNAL 40 1.0 (3F8.3) -1\n", 3, 2, names);
	EXPECT_EQ(missing.ok, 0);
	EXPECT_EQ(missing.error, "Unit 40 of an EXTERNAL array is not in the name file");
	// Without a hook there is no name file, so unit 40 cannot be turned into a file.
	RUN unnamed = Real(Control(-40, "1.0", ""), 3, 2);
	EXPECT_EQ(unnamed.ok, 0);
	EXPECT_EQ(unnamed.error, "No name file names unit 40 of a binary array");
}

TEST_F(Arrays, AUnitReadsOnWhereTheLastArrayOnItStopped)
{
	Write("ext.dat", "   1.000   2.000\n   3.000   4.000\n");
	auto names = With_Name_File("DATA 31 ext.dat\n");
	FSM fsm(Write("data.txt", "EXTERNAL 31 1.0 (2F8.3) -1\nEXTERNAL 31 10.0 (2F8.3) -1\n").c_str());
	names(fsm);
	// Both blocks can share the control record and the counters because the first is finished
	// before the second starts. Only the matrices must be separate.
	ARRAY_CONTROL control;
	REAL_MATRIX_VAR first, second;
	int columns = 2, rows = 1, row = 0, column = 0, next = 1;
	Add_Real_Array_States(&fsm, nullptr, next, &control, &first, &columns, &rows, &row, &column, 0, nullptr);
	Add_Real_Array_States(&fsm, nullptr, next, &control, &second, &columns, &rows, &row, &column, 0, nullptr);
	fsm.Add_State(new FSM_STATE(next, -1));
	ASSERT_EQ(fsm.Run(), 1) << fsm.Get_Error_Message();
	EXPECT_EQ((*first)[1][0], 2.0);
	EXPECT_EQ((*second)[0][0], 30.0);
	EXPECT_EQ((*second)[1][0], 40.0);
}

TEST_F(Arrays, AFactorOfZeroKeepsReadValuesAndZeroesAConstant)
{
	// A factor of 0 means no scaling for values that are read, but for a constant array it is the
	// value itself.
	RUN read = Real(Control(1, "0.0", "(3F8.3)") + SAME_10F8_3 + "         0\n", 3, 2);
	ASSERT_EQ(read.ok, 1) << read.error;
	EXPECT_EQ(read.values, SAME);
	RUN constant = Real(Control(0, "0.0", "(3F8.3)") + "         1\n", 3, 2);
	ASSERT_EQ(constant.ok, 1) << constant.error;
	EXPECT_EQ(constant.values, std::vector<double>(6, 0.0));
	EXPECT_EQ(constant.after, 1);
}

TEST_F(Arrays, AShortLineGivesZerosAndAnEmptyLineIsARecord)
{
	// Columns missing from a line read as blanks, hence 0. If the empty line were skipped, the 44
	// would become part of row 2.
	RUN run = Real(Control(1, "1.0", "(3F8.3)") + "   1.500\n\n        44\n", 3, 2);
	ASSERT_EQ(run.ok, 1) << run.error;
	EXPECT_EQ(run.values, (std::vector<double>{1.5, 0, 0, 0, 0, 0}));
	EXPECT_EQ(run.after, 44);
}

TEST_F(Arrays, Failures)
{
	struct CASE
	{
		const char *name;
		std::string text;
		// Empty for the missing file, whose message holds the test folder's path and is put
		// together in the loop.
		const char *error;
	};
	const CASE cases[] = {
		{"blank format", Control(1, "1.0", "") + SAME_10F8_3, "Number of rows = 0"},
		{"format without a value", Control(1, "1.0", "(10X)") + SAME_10F8_3,
		 "Bad array format \"(10X)\": no value descriptor"},
		{"not a number", Control(1, "1.0", "(3F8.3)") + "   1.500   1.2.3\n", "\"1.2.3\" is not a number"},
		{"integer format", Control(1, "1.0", "(3I8)") + SAME_10F8_3, "The format (3I8) reads integers, not reals"},
		{"end of data", Control(1, "1.0", "(3F8.3)") + "   1.500   1.000   1.000\n",
		 "The file ends where a number is expected"},
		{"bad record", "   layer 1 of the heads\n", "Bad array control record \"layer 1 of the heads\""},
		{"no record", "", "The file ends where a number is expected"},
		{"missing OPEN/CLOSE file", "OPEN/CLOSE nothing.txt 1.0 (FREE) -1\n", ""},
	};
	for (const CASE &c : cases)
	{
		// No marker line follows, since each of these runs must stop inside the array.
		RUN run = Real(c.text, 3, 2);
		EXPECT_EQ(run.ok, 0) << c.name;
		if (*c.error)
			EXPECT_EQ(run.error, c.error) << c.name;
		else
			EXPECT_EQ(run.error, "Error opening MODFLOW import file [" + Path("nothing.txt") + "]: No such file or directory");
	}
	// A number of another file is named with that file and its line.
	Write("values.txt", "   1.500   2.500   3.500\n   4.500     1x5   6.500\n");
	// The "1.2.3" case above expects no place in its message, because that number stands in the
	// package file itself.
	RUN other = Real("OPEN/CLOSE values.txt 1.0 (3F8.3) -1\n", 3, 2);
	EXPECT_EQ(other.ok, 0);
	EXPECT_EQ(other.error, "\"1x5\" is not a number (file " + Path("values.txt") + ", line 2)");
}

// A vector as MODFLOW reads its one-dimensional arrays: all values in one READ.
class Vectors : public Arrays
{
protected:
	RUN Vector(const std::string &text, int count)
	{
		FSM fsm(Write("data.txt", text).c_str());
		ARRAY_CONTROL control;
		std::vector<double> vector, kept;
		int n = count, index = 0;
		RUN run;
		struct KEEP : FSM_STATE
		{
			KEEP(int number_, std::vector<double> *from_, std::vector<double> *to_)
				: FSM_STATE(number_, number_ + 1), from(from_), to(to_)
			{
			}
			void Execute() override { *to = *from; }
			std::vector<double> *from, *to;
		};
		// The states run 1 to 4, then loop between 5 and 6 once per value, then 7 to 9. A constant
		// goes from 4 straight to 7, past the reading.
		fsm.Add_State(new READ_ARRAY_CONTROL(1, 2, &control, 0, 1, &n, nullptr));
		fsm.Add_State(new SKIP_LINE(2, 3));
		fsm.Add_State(new ALLOC_VEC_DOUBLE(3, 4, &vector, &n));
		fsm.Add_State(new BRANCH_EQ(4, 5, 7, &control.constant, 1));
		fsm.Add_State(new INDEX_LOOP(5, 7, 6, 7, &n, &index, &control));
		fsm.Add_State(new READ_VEC_DOUBLE(6, 5, 11, &index, &vector, &control));
		// Scaling has to come before the copy in state 8, or kept would hold the unscaled values.
		fsm.Add_State(new MUL_VEC_DOUBLE(7, 8, &vector, &control.CNSTNT, &control));
		fsm.Add_State(new KEEP(8, &vector, &kept));
		fsm.Add_State(new READ_INT(9, -1, &run.after, 10));
		run.ok = fsm.Run();
		run.error = fsm.Get_Error_Message();
		// Empty if the machine stopped before state 8.
		run.values = kept;
		return run;
	}
};

TEST_F(Vectors, OneReadRunsOverLinesAndANegativeLocatIsAConstant)
{
	// All five values belong to one READ, so the fifth simply runs on to the next line. Here a
	// negative LOCAT is a constant, while for the two-dimensional arrays it means a binary unit.
	RUN read = Vector(Control(1, "10.0", "(4F5.1)") + "  1.0  2.0  3.0  4.0\n  5.0\n         3\n", 5);
	ASSERT_EQ(read.ok, 1) << read.error;
	EXPECT_EQ(read.values, (std::vector<double>{10, 20, 30, 40, 50}));
	EXPECT_EQ(read.after, 3);
	RUN constant = Vector(Control(-1, "100.0", "(4F5.1)") + "         4\n", 3);
	ASSERT_EQ(constant.ok, 1) << constant.error;
	EXPECT_EQ(constant.values, std::vector<double>(3, 100.0));
	EXPECT_EQ(constant.after, 4);
	RUN free = Vector("CONSTANT 2.5\n         5\n", 2);
	EXPECT_EQ(free.values, std::vector<double>(2, 2.5));
	EXPECT_EQ(free.after, 5);
	// No x.bin is written, so the expected text also shows that the binary form is refused before
	// the file is opened.
	RUN binary = Vector("OPEN/CLOSE x.bin 1.0 (BINARY) -1\n", 2);
	EXPECT_EQ(binary.ok, 0);
	EXPECT_EQ(binary.error, "A one-dimensional array cannot be read in binary");
}

} // namespace

namespace {

TEST_F(Arrays, ALoopLessOneLowersItsCountOnceInTheMachinesLife)
{
	FSM fsm(Write("data.txt", "x\n").c_str());
	int count = 3, index = 0, runs = 0, passes = 1;
	struct COUNT : FSM_STATE
	{
		COUNT(int number_, int next_, int *runs_) : FSM_STATE(number_, next_), runs(runs_) {}
		void Execute() override { ++*runs; }
		int *runs;
	};
	// Two passes through a loop over count - 1: four runs of the body, and count stays 2.
	fsm.Add_State(new INDEX_LOOP_LESS_ONE(1, 3, 2, 3, &count, &index));
	fsm.Add_State(new COUNT(2, 1, &runs));
	// passes starts at 1, so the first time state 4 clears it and returns to the loop; the second
	// time it equals 0 and the machine goes on to state 5 and ends.
	fsm.Add_State(new BRANCH_EQ(3, 4, 5, &passes, 0));
	fsm.Add_State(new SET_ZERO(4, 1, &passes));
	fsm.Add_State(new FSM_STATE(5, -1));
	ASSERT_EQ(fsm.Run(), 1) << fsm.Get_Error_Message();
	// Lowering the count on each entry would leave it at 1 and run the body 2 + 1 = 3 times.
	EXPECT_EQ(count, 2);
	EXPECT_EQ(runs, 4);
	EXPECT_EQ(index, 2);
}

} // namespace
