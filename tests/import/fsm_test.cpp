// The state machine and its general states: field reads, line handling, branches, the run
// and its failures.
#include "import/fsm.h"

#include "importtest.h"

#include "core/gvexcept.h"

namespace {

// Writes a short text file, wires numbered states into an FSM by hand, runs it and checks the
// variables that the states fill through pointers, or the message left by a failed run. In a plain
// state the first number is its own and the second is the state that follows, with 0 or -1 ending
// the run. Run answers 1 on success and 0 on failure. States are added in number order from 1, and
// all of them must be in place before Run.
class Machine : public ImportTest
{
protected:
	// A machine on a file holding `text`.
	std::unique_ptr<FSM> Make(const std::string &text)
	{
		// The string that Write returns dies at the end of this statement, so the constructor may
		// use the pointer but must not keep it.
		return std::make_unique<FSM>(Write("data.txt", text).c_str());
	}
};

TEST_F(Machine, FixedFieldsComeFromTheCurrentLineUntilALineIsDropped)
{
	// Each field is exactly ten wide, so the first line holds two fields and the third read finds
	// it used up.
	auto fsm = Make("        12        -3\n         7\n");
	int a = -1, b = -1, c = -1, d = -1;
	fsm->Add_State(new READ_INT(1, 2, &a, 10));
	fsm->Add_State(new READ_INT(2, 3, &b, 10));
	fsm->Add_State(new READ_INT(3, 4, &c, 10));
	// Without this state the fourth read would meet the same used-up line and give 0 again instead
	// of 7.
	fsm->Add_State(new SKIP_LINE(4, 5));
	fsm->Add_State(new READ_INT(5, -1, &d, 10));
	ASSERT_EQ(fsm->Run(), 1);
	EXPECT_EQ(a, 12);
	EXPECT_EQ(b, -3);
	EXPECT_EQ(c, 0); // the exhausted line gives 0 and no new line is read
	EXPECT_EQ(d, 7);
	EXPECT_EQ(fsm->Reader().lines, 2);
}

TEST_F(Machine, NumbersOfTheHeaderFields)
{
	// The FORTRAN exponent letter D has to be understood here; C's strtod stops at it and would
	// give 1.
	auto fsm = Make("      1500   1.0D+03\n");
	int i = 0;
	double x = 0;
	fsm->Add_State(new READ_INT(1, 2, &i, 10));
	fsm->Add_State(new READ_DOUBLE(2, -1, &x, 10));
	ASSERT_EQ(fsm->Run(), 1);
	EXPECT_EQ(i, 1500);
	EXPECT_EQ(x, 1000.0);
}

TEST_F(Machine, AFieldThatIsNotANumberAllOfItFailsTheRunWithItsFileAndLine)
{
	// The kind picks both the state to build and whether the machine is in free format.
	enum KIND { FIXED_INT, FIXED_DOUBLE, FREE_INT, FREE_DOUBLE, RECORD_INT, RECORD_DOUBLE, PAS_INT, PAS_DOUBLE };
	struct CASE
	{
		KIND kind;
		const char *field; // the second line's first field or word
		const char *error;
	} cases[] = {
		{FIXED_INT, "       1x0", "data.txt, line 2: \"1x0\" is not a number"},
		{FIXED_INT, "   1.5E+03", "data.txt, line 2: \"1.5E+03\" is not a whole number"},
		{FIXED_INT, "       abc", "data.txt, line 2: \"abc\" is not a number"},
		{FIXED_DOUBLE, "      2x.1", "data.txt, line 2: \"2x.1\" is not a number"},
		{FIXED_DOUBLE, "     1.2.3", "data.txt, line 2: \"1.2.3\" is not a number"},
		{FREE_INT, "1x0", "data.txt, line 2: \"1x0\" is not a number"},
		{FREE_INT, "2.5", "data.txt, line 2: \"2.5\" is not a whole number"},
		{FREE_DOUBLE, "2x.1", "data.txt, line 2: \"2x.1\" is not a number"},
		{RECORD_INT, "1x0", "data.txt, line 2: \"1x0\" is not a number"},
		{RECORD_DOUBLE, "abc", "data.txt, line 2: \"abc\" is not a number"},
		{PAS_INT, "1x0", "data.txt, line 2: \"1x0\" is not a number"},
		{PAS_INT, "3.5", "data.txt, line 2: \"3.5\" is not a whole number"},
		{PAS_DOUBLE, "1.2.3", "data.txt, line 2: \"1.2.3\" is not a number"},
	};
	for (const CASE &c : cases)
	{
		auto fsm = Make(std::string("\n") + c.field + " 7\n");
		fsm->Set_Free_Format(c.kind == FREE_INT || c.kind == FREE_DOUBLE || c.kind == RECORD_INT ||
		                     c.kind == RECORD_DOUBLE);
		// Both targets start at -1, so a failed read that stored a partial value, such as the 1 of
		// "1x0", would show.
		int i = -1;
		double x = -1;
		switch (c.kind)
		{
		case FIXED_INT:
		case FREE_INT: fsm->Add_State(new READ_INT(1, -1, &i, 10)); break;
		case FIXED_DOUBLE:
		case FREE_DOUBLE: fsm->Add_State(new READ_DOUBLE(1, -1, &x, 10)); break;
		case RECORD_INT: fsm->Add_State(new READ_RECORD_INT(1, -1, &i, 10)); break;
		case RECORD_DOUBLE: fsm->Add_State(new READ_RECORD_DOUBLE(1, -1, &x, 10)); break;
		case PAS_INT: fsm->Add_State(new READ_PAS_INT(1, -1, &i)); break;
		case PAS_DOUBLE: fsm->Add_State(new READ_PAS_DOUBLE(1, -1, &x)); break;
		}
		EXPECT_EQ(fsm->Run(), 0) << c.field;
		EXPECT_EQ(fsm->Error_Report(), c.error);
		EXPECT_EQ(i, -1) << c.field;
		EXPECT_EQ(x, -1) << c.field;
	}
}

TEST_F(Machine, BlankSeparatedFieldsStayOnTheirLine)
{
	auto fsm = Make("  3 4\n5   \n");
	// The 99s tell two outcomes apart: a line with nothing left keeps the 99, while one with only
	// blanks left stores 0.
	int a = -1, b = -1, c = 99, d = -1, e = 99;
	fsm->Add_State(new READ_PAS_INT(1, 2, &a));
	fsm->Add_State(new READ_PAS_INT(2, 3, &b));
	fsm->Add_State(new READ_PAS_INT(3, 4, &c));
	fsm->Add_State(new SKIP_LINE(4, 5));
	fsm->Add_State(new READ_PAS_INT(5, 6, &d));
	fsm->Add_State(new READ_PAS_INT(6, -1, &e));
	ASSERT_EQ(fsm->Run(), 1);
	EXPECT_EQ(a, 3);
	EXPECT_EQ(b, 4);
	EXPECT_EQ(c, 99); // nothing left: unchanged
	EXPECT_EQ(d, 5);
	EXPECT_EQ(e, 0); // only blanks left: 0
}

TEST_F(Machine, EmptyLinesAreSkippedUnlessAStringAcceptsThem)
{
	auto fsm = Make("\n\n        42\n\nkept\n");
	int a = 0;
	std::string text = "unchanged", next;
	fsm->Add_State(new READ_INT(1, 2, &a, 10));
	fsm->Add_State(new SKIP_LINE(2, 3));
	// With 0 as its last argument the read accepts the empty fourth line and leaves the text as it
	// was. Had it skipped that line, it would have taken "kept" and the file would end before
	// state 5.
	fsm->Add_State(new READ_STRING(3, 4, &text, 80, 0));
	fsm->Add_State(new SKIP_LINE(4, 5));
	// The length limit of 2 cuts "kept" to "ke".
	fsm->Add_State(new READ_STRING(5, -1, &next, 2, 1));
	ASSERT_EQ(fsm->Run(), 1);
	EXPECT_EQ(a, 42);
	EXPECT_EQ(text, "unchanged");
	EXPECT_EQ(next, "ke");
}

TEST_F(Machine, LongLinesComeInPiecesOf4095)
{
	std::string line(5000, 'x');
	auto fsm = Make(line + "\n");
	std::string first, second;
	// The limit of 5000 covers the whole line, so the cut at 4095 comes from the reading of the
	// line and not from this state.
	fsm->Add_State(new READ_STRING(1, 2, &first, 5000, 1));
	// This drops only the piece being held; the next read gets the remaining 5000 - 4095 = 905
	// characters of the same line.
	fsm->Add_State(new SKIP_LINE(2, 3));
	fsm->Add_State(new READ_STRING(3, -1, &second, 5000, 1));
	ASSERT_EQ(fsm->Run(), 1);
	EXPECT_EQ(first.size(), 4095u);
	EXPECT_EQ(second.size(), 905u);
}

TEST_F(Machine, AnEmptyFileFailsTheFirstReadWithItsEndOfFileText)
{
	struct CASE
	{
		// Every factory receives all three targets and uses the one its state needs, so a single
		// pointer type serves all the states.
		FSM_STATE *(*make)(int *, double *, std::string *);
		const char *text;
	};
	const CASE cases[] = {
		{[](int *i, double *, std::string *) -> FSM_STATE * { return new READ_INT(1, -1, i, 10); },
		 "The file ends where a number is expected"},
		{[](int *i, double *, std::string *) -> FSM_STATE * { return new READ_PAS_INT(1, -1, i); },
		 "The file ends where a number is expected"},
		{[](int *, double *x, std::string *) -> FSM_STATE * { return new READ_DOUBLE(1, -1, x, 10); },
		 "The file ends where a number is expected"},
		{[](int *, double *x, std::string *) -> FSM_STATE * { return new READ_PAS_DOUBLE(1, -1, x); },
		 "The file ends where a number is expected"},
		{[](int *, double *, std::string *s) -> FSM_STATE * { return new READ_STRING(1, -1, s, 10, 1); },
		 "The file ends where a line is expected"},
	};
	for (const CASE &c : cases)
	{
		// The file has two lines, but both are empty: the reads skip them and run into the end.
		auto fsm = Make("\n\n");
		int i = 0;
		double x = 0;
		std::string s;
		fsm->Add_State(c.make(&i, &x, &s));
		EXPECT_EQ(fsm->Run(), 0);
		EXPECT_STREQ(fsm->Get_Error_Message(), c.text);
	}
}

TEST_F(Machine, TheCatchTextNamesTheLineWhereTheFileEnded)
{
	setenv("LOGEXCP", "1", 1);
	auto fsm = Make("1\n2\n3\n4\n5\n6\n7\n");
	int value = 0;
	// Eight read and skip pairs meet seven lines. Pair n has states 2n-1 and 2n, so the read that
	// fails is state 15, and state 16 with its -1 is not reached.
	for (int n = 1; n <= 8; ++n)
	{
		fsm->Add_State(new READ_INT(2 * n - 1, 2 * n, &value, 10));
		fsm->Add_State(new SKIP_LINE(2 * n, n == 8 ? -1 : 2 * n + 1));
	}
	EXPECT_EQ(fsm->Run(), 0);
	EXPECT_STREQ(fsm->Get_Error_Message(), "The file ends where a number is expected");
	std::string log = Read("_gvlog_.xcp");
	EXPECT_NE(log.find(" catch message: fsm [ line: 8  file: " + Path("data.txt") + " ]"), std::string::npos) << log;
	EXPECT_NE(log.find("exception # 21"), std::string::npos);
}

TEST_F(Machine, BranchesAndTheEndOfTheRun)
{
	auto fsm = Make("x\n");
	int zero = 0, one = 1, hit = 0;
	// BRANCH_LE 0 and BRANCH_LT 1 both take their true state for 0.
	fsm->Add_State(new BRANCH_LE(1, 9, 2, &zero, 0));
	fsm->Add_State(new BRANCH_LT(2, 9, 3, &zero, 1));
	fsm->Add_State(new BRANCH_EQ(3, 9, 4, &one, 1));
	fsm->Add_State(new BRANCH_NE(4, 9, 5, &one, 0));
	// Branches look at their variable through the pointer while the machine runs, so this change
	// decides state 6.
	fsm->Add_State(new SET_ZERO(5, 6, &one));
	fsm->Add_State(new BRANCH_EQ(6, 7, 9, &one, 1)); // one is 0 now: falls through
	fsm->Add_State(new FSM_STATE(7, 0));             // 0 ends the run
	// State 8 follows the end state only in number; if the run carried on past the 0, it would
	// clear hit.
	fsm->Add_State(new SET_ZERO(8, -1, &hit));
	fsm->Add_State(new ERROR_STATE(9, 0, "wrong branch"));
	hit = 5;
	EXPECT_EQ(fsm->Run(), 1);
	EXPECT_EQ(hit, 5);
	EXPECT_EQ(one, 0);
}

TEST_F(Machine, BranchAtEndOfFile)
{
	// Only empty lines left: the end; a pending line, even used up, is not.
	auto fsm = Make("   5\n\n\n");
	int value = 0, at_end = 0;
	// A width of 4 uses up "   5" exactly, so state 2 meets a line that is still pending but has
	// nothing left.
	fsm->Add_State(new READ_INT(1, 2, &value, 4));
	fsm->Add_State(new BRANCH_EOF(2, 3, 5));
	fsm->Add_State(new SKIP_LINE(3, 4));
	fsm->Add_State(new BRANCH_EOF(4, 6, 5));
	fsm->Add_State(new SET_ZERO(5, -1, &at_end));
	fsm->Add_State(new ERROR_STATE(6, 0, "not at the end"));
	// Set just before the run, so that a 0 afterwards proves state 5 was reached.
	at_end = 1;
	EXPECT_EQ(fsm->Run(), 1) << fsm->Get_Error_Message();
	EXPECT_EQ(at_end, 0);
	EXPECT_EQ(value, 5);
}

TEST_F(Machine, AnErrorStateFailsWithItsWholeTextAndAStatePastTheEndFailsTheRun)
{
	// A text of 120 characters would show any cut made by a shorter message buffer.
	std::string text(120, 'e');
	auto fsm = Make("x\n");
	fsm->Add_State(new ERROR_STATE(1, 0, text.c_str()));
	EXPECT_EQ(fsm->Run(), 0);
	EXPECT_EQ(std::string(fsm->Get_Error_Message()), text);

	auto lost = Make("x\n");
	lost->Add_State(new FSM_STATE(1, 2));
	// State 7 was not added, so the run must stop with an error instead of looking past the two
	// states it has.
	lost->Add_State(new FSM_STATE(2, 7));
	EXPECT_EQ(lost->Run(), 0);
	EXPECT_STREQ(lost->Get_Error_Message(), "State 2 leads to state 7; the reader has 2 states");
}

TEST_F(Machine, AFileThatCannotBeOpenedRaisesTwentyWithItsPathWhole)
{
	// The name is 104 characters long: enough to show a shortened path in the message, yet within
	// the usual limit of 255, so the error is a missing file and not a name that is too long.
	std::string path = Path(std::string(100, 'n') + ".bas");
	try
	{
		FSM fsm(path.c_str());
		FAIL() << "opened";
	}
	catch (const GV_EXCEPTION &exception)
	{
		EXPECT_EQ(exception.Number(), 20);
		EXPECT_EQ(std::string(exception.Message()),
		          "Error opening MODFLOW import file [" + path + "]: No such file or directory");
	}
}

TEST_F(Machine, TheMachineThatRunsReadsItsOwnFile)
{
	auto first = Make("        11\n");
	// A second file name is needed because Make writes data.txt each time. Both machines exist
	// before either runs, so a reader shared between them would give a wrong number.
	auto second = std::make_unique<FSM>(Write("other.txt", "        22\n").c_str());
	int a = 0, b = 0;
	first->Add_State(new READ_INT(1, -1, &a, 10));
	second->Add_State(new READ_INT(1, -1, &b, 10));
	ASSERT_EQ(first->Run(), 1);
	ASSERT_EQ(second->Run(), 1);
	EXPECT_EQ(a, 11);
	EXPECT_EQ(b, 22);
}

} // namespace
