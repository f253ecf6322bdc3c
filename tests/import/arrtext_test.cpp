// Arrays read whole, whole on several threads, and value by value: the same values to the
// bit, the same records read, and for a damaged array the same error naming the same
// state and line.
#include "import/arrtext.h"
#include "import/fsm_mat.h"

#include "importtest.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// The ways an array can be read; each test reads every array all three ways.
struct WAY
{
	// Printed with each failed expectation, so a difference says which way of reading departed
	// from the first.
	const char *name;
	// 0 reads value by value, 1 reads the array whole.
	int whole;
	// The size from which an array is shared among threads. 1 << 40 is far more than the texts
	// here reach, which keeps that way on one thread; 0 shares out even the smallest array.
	size_t threads_from;
	size_t bytes_each;
};
const WAY WAYS[] = {
    {"value by value", 0, 0, 0},
    {"whole on this thread", 1, size_t(1) << 40, 0},
    // Pieces of a row or a record each: every row and line boundary is a thread's.
    {"whole on three threads", 1, 0, 1},
};

// Array_Reading() gives settings that outlive a single read, so Read sets them afresh for each run
// and TearDown puts the defaults back. Tests go through Same_Every_Way, which calls Read once for
// a reference and then once per way.
class WholeArrays : public ImportTest
{
protected:
	void TearDown() override
	{
		// Without this the last way tried, three threads with tiny pieces, would still be in force
		// for whatever test runs next in the process.
		Array_Reading() = ARRAY_READING();
		ImportTest::TearDown();
	}

	// What one read leaves behind that can be seen from outside. A new member also needs its own
	// expectation in Same_Every_Way, which compares them one by one.
	struct RUN
	{
		int ok = 0;
		std::string error;
		// Held as bits because comparing doubles would take -0.0 for 0.0 and would find a NaN
		// unequal to itself.
		std::vector<uint64_t> bits; // the values' bits, row after row
		long lines = 0;             // records the machine read, where it stopped
		// Stays -1 when the run stops before that line or when the caller asked for no such line,
		// so -1 must not be used as the integer in a test's text.
		int after = -1;             // the integer on the line after the array
		std::vector<std::string> notes; // the fields read otherwise than written
		bool operator==(const RUN &) const = default;
	};

	// Builds a small machine of the array's states and one closing state, runs it on the text
	// written to data.txt, and gathers the outcome. The caller's columns and rows must be those of
	// the text, since they size both the read and the copying of the bits afterwards.
	template <class T> RUN Read(const WAY &way, const std::string &text, int columns, int rows, bool after)
	{
		// Starts from the defaults, so a setting not named below cannot carry over from the run
		// before.
		Array_Reading() = ARRAY_READING();
		Array_Reading().whole = way.whole;
		Array_Reading().threads_from = way.threads_from;
		Array_Reading().bytes_each = way.bytes_each;
		Array_Reading().threads = 3;
		FSM fsm(Write("data.txt", text).c_str());
		ARRAY_CONTROL control;
		std::unique_ptr<MATRIX<T>> matrix, kept;
		// The states are handed the addresses of c, r, row and column, so these have to live until
		// Run is over. The parameters columns and rows stay untouched for the loops that collect
		// the bits.
		int c = columns, r = rows, row = 0, column = 0, next = 1;
		RUN run;
		// The block may free its matrix: a hook keeps a copy.
		struct KEEP : FSM_STATE
		{
			// Takes the address of the pointer, not the matrix: when the hook is made the matrix
			// does not exist yet, so it is looked up in Execute.
			KEEP(std::unique_ptr<MATRIX<T>> *from_, std::unique_ptr<MATRIX<T>> *to_)
			    : FSM_STATE(0, 0), from(from_), to(to_)
			{
			}
			void Execute() override { to->reset(new MATRIX<T>(**from)); }
			std::unique_ptr<MATRIX<T>> *from, *to;
		};
		// The two functions take different matrix types and argument lists. With if constexpr the
		// branch not chosen is discarded for this T, so each call has to compile for its own type
		// alone.
		if constexpr (std::is_same_v<T, int>)
			Add_Int_Array_States(&fsm, nullptr, next, &control, &matrix, &c, &r, &row, &column,
			                     new KEEP(&matrix, &kept));
		else
			Add_Real_Array_States(&fsm, nullptr, next, &control, &matrix, &c, &r, &row, &column, 1,
			                      new KEEP(&matrix, &kept));
		// Reading an integer straight after the array shows where the array stopped: one record
		// too few or too many and the number would not be the expected one. The tests write it
		// right-aligned in ten columns to fit the width of 10 given here. Without it a plain state
		// closes the machine.
		if (after)
			fsm.Add_State(new READ_INT(next, -1, &run.after, 10));
		else
			fsm.Add_State(new FSM_STATE(next, -1));
		run.ok = fsm.Run();
		run.error = fsm.Get_Error_Message();
		run.lines = fsm.Reader().lines;
		run.notes = fsm.Field_Notes();
		// An array that fails before the hook runs leaves kept null, and bits then stays empty.
		if (kept)
			for (int i = 0; i < rows; ++i)
				for (int j = 0; j < columns; ++j)
				{
					// The matrix is indexed by column first, then row. An int becomes a double
					// here without loss, so both kinds of array share one list of bits.
					double value = (*kept)[j][i];
					uint64_t bits;
					// Copying the bytes is the defined way to see a double's bits; reading it
					// through a uint64_t pointer would break the aliasing rules.
					std::memcpy(&bits, &value, sizeof bits);
					run.bits.push_back(bits);
				}
		return run;
	}

	// The array read all three ways; the first way's run.
	template <class T>
	RUN Same_Every_Way(const char *name, const std::string &text, int columns, int rows, bool after = true)
	{
		SCOPED_TRACE(name);
		RUN first = Read<T>(WAYS[0], text, columns, rows, after);
		// The loop begins with WAYS[0] again, so the reference is itself read twice and must
		// repeat its own result.
		for (const WAY &way : WAYS)
		{
			RUN run = Read<T>(way, text, columns, rows, after);
			EXPECT_EQ(run.ok, first.ok) << way.name;
			EXPECT_EQ(run.error, first.error) << way.name;
			EXPECT_EQ(run.lines, first.lines) << way.name;
			EXPECT_EQ(run.after, first.after) << way.name;
			EXPECT_EQ(run.notes, first.notes) << way.name;
			// Compared as a bool, so a difference is reported by the way's name and not by
			// printing the bit lists.
			EXPECT_TRUE(run.bits == first.bits) << way.name;
		}
		return first;
	}

	// A row of values under a C format, `each` to a line.
	static std::string Rows(int columns, int rows, int each, const char *format,
	                        const std::function<double(int, int)> &value)
	{
		// A row also ends its line when it is not a multiple of `each`, so a row begins on a new
		// record. 23 columns at 10 to a line give records of 10, 10 and 3 values.
		std::string text;
		char field[64];
		for (int r = 0; r < rows; ++r)
			for (int c = 0; c < columns; ++c)
			{
				std::snprintf(field, sizeof field, format, value(r, c));
				text += field;
				if ((c + 1) % each == 0 || c + 1 == columns)
					text += "\n";
			}
		return text;
	}
};

// The remainder runs from 0 to 100, which keeps values between -12.5 and 24.5: narrow enough for
// the fields used here, with both signs. Mixed(0, 1) is 11 * 0.37 - 12.5 = -8.43. Wider values
// would overrun their fields and shift the columns after them.
double Mixed(int r, int c)
{
	return (r * 37 + c * 11) % 101 * 0.37 - 12.5;
}

// Rows under (3(1X,F8.2),2E14.6): five values a record.
std::string Groups(int columns, int rows)
{
	std::string text;
	char field[32];
	for (int r = 0; r < rows; ++r)
		for (int c = 0; c < columns; ++c)
		{
			// %9.2f writes 1X and F8.2 in one go: the values are short enough that the first of
			// the nine characters is a blank, which the format skips.
			std::snprintf(field, sizeof field, c % 5 < 3 ? "%9.2f" : "%14.6E", Mixed(r, c));
			text += field;
			if (c % 5 == 4 || c + 1 == columns)
				text += "\n";
		}
	return text;
}

// Each case goes through Same_Every_Way, then has to succeed and leave the machine at the line
// holding 55. Agreement among the ways is what is tested; the values are not spelled out.
TEST_F(WholeArrays, FormattedArraysReadTheSameEveryWay)
{
	struct CASE
	{
		const char *name;
		std::string text;
		int columns, rows;
	};
	// In the implied decimals case, (3F6.2) cuts "  1234-1.5e2 7.D-1" into "  1234", "-1.5e2" and
	// " 7.D-1": 12.34 by the two implied decimals, then -150 and 0.7, whose written points
	// override them. The short records case leaves fields past a record's end, which count as
	// blanks.
	const CASE cases[] = {
	    {"(10F10.3), rows of three records", Control(1, "1.0", "(10F10.3)") + Rows(23, 7, 10, "%10.3f", Mixed), 23, 7},
	    {"scaled by 2.5", Control(1, "2.5", "(10F10.3)") + Rows(23, 7, 10, "%10.3f", Mixed), 23, 7},
	    {"short records, an empty one, CRLF",
	     Control(1, "1.0", "(4F8.2)") + "    1.25   -2.5\r\n\n    3.00    4.00    5.00    6.00\r\n      .5\n", 4, 4},
	    {"implied decimals and exponents", Control(1, "1.0", "(3F6.2)") + "  1234-1.5e2 7.D-1\n    12   1+2   .05\n", 3,
	     2},
	    {"groups, X, E fields", Control(1, "1.0", "(3(1X,F8.2),2E14.6)") + Groups(11, 5), 11, 5},
	    {"a slash in the format", Control(1, "1.0", "(3F6.1/3F6.1)") + Rows(6, 4, 3, "%6.1f", Mixed), 6, 4},
	    {"tabs to columns", Control(1, "1.0", "(F5.1,T10,F5.1)") + "  1.5 xxx -2.5\n  3.5     44.5\n", 2, 2},
	    {"blanks as zeros and a scale factor", Control(1, "1.0", "(BZ,2F6.2,1P,F6.2)") + "  1 2   3 4   5 6\n", 3, 1},
	    {"a field wider than a short record is long", Control(1, "1.0", "(F300.0)") + "1.5\n2.5\n", 1, 2},
	    {"fields of every sign and spacing",
	     Control(1, "1.0", "(5F7.2)") + "  +1.25  -0.00 -.125   7   \t8.5\n   1.    0.1   -3.   +.5    -0\n", 5, 2},
	};
	for (const CASE &c : cases)
	{
		RUN run = Same_Every_Way<double>(c.name, c.text + "        55\n", c.columns, c.rows);
		EXPECT_EQ(run.ok, 1) << c.name << ": " << run.error;
		EXPECT_EQ(run.after, 55) << c.name;
	}
	// The last record of the file without a line feed, a carriage return kept in it.
	RUN last = Same_Every_Way<double>("no final feed", Control(1, "1.0", "(2F6.1)") + "   1.5   2.5\n   3.5   4.5\r", 2,
	                                  2, false);
	EXPECT_EQ(last.ok, 1) << last.error;
}

// Fields whose text shows other numbers than MODFLOW reads, blank fields it reads as 0 and
// blanks inside a field it skips: read as MODFLOW reads them and noted, every way; the
// fields of other rows of the array are counted with the first of their kind.
TEST_F(WholeArrays, FieldsReadOtherwiseThanWrittenAreNotedTheSameEveryWay)
{
	struct CASE
	{
		const char *name;
		std::string rows;
		int columns, rows_count;
		// The messages in full, in order; an empty list means the fields must pass without a note.
		std::vector<std::string> notes;
	} cases[] = {
	    {"free-form rows", "52 51 51 50 49 48 48 46\n50 49 49 48 47 46 46 44\n", 8, 2,
	     {"data.txt, line 2: MODFLOW reads the field \"52 51 51\" at column 1 under (8F8.2) as 5251.51, where the text "
	      "holds the numbers 52 51 51; the project takes what MODFLOW reads, here and in 5 more fields read otherwise "
	      "than written.",
	      "data.txt, line 2: MODFLOW reads the blank field at column 25 under (8F8.2) as 0; the project takes what "
	      "MODFLOW reads, here and in 9 more blank fields, the next at line 2, column 33 and line 2, column 41."}},
	    {"implied decimals in the last row", Rows(8, 2, 8, "%8.2f", Mixed) + "     100" + Rows(7, 1, 7, "%8.2f", Mixed),
	     8, 3,
	     {"data.txt, line 4: MODFLOW reads the field \"     100\" at column 1 under (8F8.2) as 1, where the text holds "
	      "the number 100; the project takes what MODFLOW reads."}},
	    {"a number across a field's edge", "  -12345678.5       2.50    3.75\n", 4, 1,
	     {"data.txt, line 2: MODFLOW reads the field \"  -12345\" at column 1 under (4F8.2) as -123.45, where the text "
	      "holds the number -12345678.5; the project takes what MODFLOW reads, here and in 1 more field read "
	      "otherwise than written."}},
	    {"packed fields, written as read", "-1234.50-1234.50+1234.50  -1.00\n", 4, 1, {}},
	    {"blank fields of a short record", "    1.00\n", 4, 1,
	     {"data.txt, line 2: MODFLOW reads the blank field at column 9 under (4F8.2) as 0; the project takes what "
	      "MODFLOW reads, here and in 2 more blank fields, the next at line 2, column 17 and line 2, column 25."}},
	    {"a blank inside a field's number", "  1.5 E2    2.50\n", 2, 1,
	     {"data.txt, line 2: MODFLOW reads the field \"  1.5 E2\" at column 1 under (2F8.2) as 150, skipping the "
	      "blanks inside it; the project takes what MODFLOW reads."}},
	};
	// In the first case (8F8.2) cuts a row of 23 characters into "52 51 51", " 50 49 4" and "8 48
	// 46", leaving five blank fields. Two rows make 6 misread fields and 10 blank ones, hence "5
	// more" and "9 more" after the first of each.
	for (const CASE &c : cases)
	{
		std::string format = "(" + std::to_string(c.columns) + "F8.2)";
		RUN run = Same_Every_Way<double>(c.name, Control(1, "1.0", format.c_str()) + c.rows + "        55\n",
		                                 c.columns, c.rows_count);
		EXPECT_EQ(run.ok, 1) << c.name << ": " << run.error;
		EXPECT_EQ(run.after, 55) << c.name;
		// Only the first way's notes are compared with the text; Same_Every_Way has already held
		// the other ways to them.
		EXPECT_EQ(run.notes, c.notes) << c.name;
	}
	// Integers too.
	RUN whole = Same_Every_Way<int>("integers with a blank inside a field",
	                                Control(1, "1", "(2I4)") + "1 2    7\n        55\n", 2, 1);
	EXPECT_EQ(whole.ok, 1) << whole.error;
	// (2I4) cuts the row into "1 2 " and "   7"; the second reads as written and gets no note.
	EXPECT_EQ(whole.notes, std::vector<std::string>{"data.txt, line 2: MODFLOW reads the field \"1 2 \" at column 1 under "
	                                                "(2I4) as 12, where the text holds the numbers 1 2; the project takes "
	                                                "what MODFLOW reads."});
}

// Free-form rows have no fixed length in the file, so where a row ends is known only by counting
// its values; the 55 after each array checks that count.
TEST_F(WholeArrays, ListDirectedArraysReadTheSameEveryWay)
{
	struct CASE
	{
		const char *name;
		std::string text;
		int columns, rows;
	};
	// In the first case 1.5, -2.25 and 3 fill a row of three over two records. The words left on
	// the second record are passed over, and the next row begins with 40 on the record after it.
	const CASE cases[] = {
	    {"rows over lines, words after a row's last value",
	     "INTERNAL 1.0 (FREE) -1\n1.5 -2.25\n3 ignored words\n40,.5\t6.125 more\n", 3, 2},
	    {"repeats, nulls and a null repeat", "INTERNAL 1.0 (FREE) -1\n3*2.5 1,,2\n2* 7\n,1.5,\n,2.5\n", 5, 2},
	    {"a comma that begins a record after a value separates", "INTERNAL 1.0 (FREE) -1\n1.5\n,2.5\n3.5,\n,4.5\n", 2,
	     2},
	    {"a slash ends a row; the next starts on a new record", "INTERNAL 1.0 (FREE) -1\n1.5 / 9 9 9\n4 5 6\n", 3, 2},
	    {"blank records within and between rows, CRLF", "INTERNAL 1.0 (FREE) -1\n\n1 2\r\n\r\n3\n  \n4 5 6\n", 3, 2},
	    {"a repeat that runs past the row", "INTERNAL 1.0 (FREE) -1\n5*1.5\n2*3 4\n", 3, 2},
	    {"fixed record, (FREE)", Control(5, "2.0", "(FREE)") + "1.5 -2.25\n3.0 ignored\n40,.5,6.125\n", 3, 2},
	};
	for (const CASE &c : cases)
	{
		RUN run = Same_Every_Way<double>(c.name, c.text + "        55\n", c.columns, c.rows);
		EXPECT_EQ(run.ok, 1) << c.name << ": " << run.error;
		EXPECT_EQ(run.after, 55) << c.name;
	}
	RUN last = Same_Every_Way<double>("no final feed", "INTERNAL 1.0 (FREE) -1\n1 2\n3 4", 2, 2, false);
	EXPECT_EQ(last.ok, 1) << last.error;
}

TEST_F(WholeArrays, IntegerArraysAndConstantsReadTheSameEveryWay)
{
	// 25 values at 20 to a line make records of 20 and 5 for each row, and %4.0f rounds the values
	// to whole numbers that fit I4.
	RUN fixed = Same_Every_Way<int>(
	    "(20I4)", Control(1, "3", "(20I4)") + Rows(25, 9, 20, "%4.0f", Mixed) + "        77\n", 25, 9);
	EXPECT_EQ(fixed.ok, 1) << fixed.error;
	RUN free = Same_Every_Way<int>("(FREE) integers",
	                               "INTERNAL 1 (FREE) -1\n1 2 3*4\n-5, 6 +7 2*0\n8 9,10 11\n        77\n", 4, 3);
	EXPECT_EQ(free.ok, 1) << free.error;
	// A constant has no rows in the file, so the 77 on the very next line must be left for the
	// state after the array.
	RUN constant = Same_Every_Way<double>("CONSTANT", "CONSTANT 2.5\n        77\n", 4, 3);
	EXPECT_EQ(constant.ok, 1) << constant.error;
	EXPECT_EQ(constant.after, 77);
}

// Each value depends on its row and column, so a piece stored a row or a column off changes the
// bits. The modulus is not reached at this size: the largest is 89 * 131 + 299 * 7 = 13752, read
// as 13.752.
TEST_F(WholeArrays, LargeArraysSplitAcrossThreadsReadTheSame)
{
	// Text of several blocks of line feeds, rows cut into pieces of their own.
	auto value = [](int r, int c) { return ((r * 131 + c * 7) % 100003) * 0.001; };
	RUN fixed = Same_Every_Way<double>(
	    "fixed", Control(1, "1.0", "(10F10.3)") + Rows(300, 90, 10, "%10.3f", value) + "        55\n", 300, 90);
	EXPECT_EQ(fixed.ok, 1) << fixed.error;
	std::string free = "INTERNAL 1.0 (FREE) -1\n";
	for (int r = 0; r < 90; ++r)
		for (int c = 0; c < 300; ++c)
		{
			char item[32];
			std::snprintf(item, sizeof item, c % 3 == 0 ? "%.3f," : "%.3f ", value(r, c));
			free += item;
			// Breaks the line at every thirteenth value, from a place that shifts with the row:
			// after columns 0, 13, 26 in row 0 and after 11, 24, 37 in row 1. Records thus differ
			// in length, but a row's last value still closes its line, as the next row needs a new
			// record.
			if ((c * 7 + r) % 13 == 0 || c + 1 == 300)
				free += "\n";
		}
	RUN list = Same_Every_Way<double>("free", free + "        55\n", 300, 90);
	EXPECT_EQ(list.ok, 1) << list.error;
	EXPECT_EQ(list.after, 55);
}

// The three ways must agree on the error and on the records read, even when threads meet a later
// fault before an earlier one.
TEST_F(WholeArrays, ADamagedArrayFailsEveryWayWithTheFirstErrorInTheFile)
{
	// A row takes 233 characters: 23 fields of 10 and 3 line feeds. The offsets below count in
	// these, so changing the shape or the format here moves the damage elsewhere.
	const std::string rows = Rows(23, 7, 10, "%10.3f", Mixed);
	// Overwrites as many characters as it puts in, so the fields after it keep their columns. At 5
	// * 233 + 34 it lands on "-6.580" in the fourth field of row 5, counted from 0; "1.2.3" covers
	// all but the last 0, which gives the "1.2.30" of the message.
	auto damaged = [&](size_t at, const std::string &with) { return std::string(rows).replace(at, with.size(), with); };
	struct CASE
	{
		const char *name;
		std::string text;
		const char *error;
	};
	// In the two-fault case the x is in row 6 and the y in row 2, so the y must be reported.
	// Cutting 120 characters leaves 113 of the last row: its first record and 12 characters of the
	// second, with the third record missing.
	const CASE cases[] = {
	    {"not a number in the fifth row", Control(1, "1.0", "(10F10.3)") + damaged(5 * 233 + 34, "1.2.3"),
	     "\"1.2.30\" is not a number"},
	    {"two bad fields: the first",
	     Control(1, "1.0", "(10F10.3)") + damaged(6 * 233 + 4, "x").replace(2 * 233 + 12, 1, "y"),
	     "\"y 18.950\" is not a number"},
	    {"the file ends in the last row", Control(1, "1.0", "(10F10.3)") + rows.substr(0, rows.size() - 120),
	     "The file ends where a number is expected"},
	    {"a format that reads integers", Control(1, "1.0", "(10I10)") + rows,
	     "The format (10I10) reads integers, not reals"},
	    {"a bad format", Control(1, "1.0", "(10F10.3") + rows,
	     "Bad array format \"(10F10.3\": no closing parenthesis"},
	    {"a bad control record", "   layer 1 of the heads\n" + rows,
	     "Bad array control record \"layer 1 of the heads\""},
	    {"free: not a number", "INTERNAL 1.0 (FREE) -1\n1 2 3\n4 5 six\n7 8 9\n", "\"six\" is not a number"},
	    {"free: a bad repeated value", "INTERNAL 1.0 (FREE) -1\n1 2 3\n2*x 9\n", "\"x\" is not a number"},
	    {"free: the file ends", "INTERNAL 1.0 (FREE) -1\n1 2 3\n4 5\n", "The file ends where a number is expected"},
	};
	for (const CASE &c : cases)
	{
		// The shape follows from the text: free-form cases are 3 by 3, the others the 23 by 7 of
		// `rows`. No closing integer is asked for, since these runs stop inside the array.
		RUN run = Same_Every_Way<double>(c.name, c.text, c.text.find("FREE") != std::string::npos ? 3 : 23,
		                                 c.text.find("FREE") != std::string::npos ? 3 : 7, false);
		EXPECT_EQ(run.ok, 0) << c.name;
		EXPECT_EQ(run.error, c.error) << c.name;
	}
	// A bad word after a row's last value is never read.
	RUN unread = Same_Every_Way<double>("a bad word past the row", "INTERNAL 1.0 (FREE) -1\n1 2 3 x\n4 5 6\n7 8 9 y\n",
	                                    3, 3, false);
	EXPECT_EQ(unread.ok, 1) << unread.error;
}

} // namespace
