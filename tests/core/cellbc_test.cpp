/*
 * Checks the boundary condition of a cell: the text lines of its period and wall records, and how
 * a CELL_BC makes, replaces, copies, moves, saves and loads its list of periods. Records go to
 * text through Written and come back through Text_File, so one test can compare both the exact
 * bytes and the values read from them. Load_Record reads the type and code lines that Save_BC
 * writes first and leaves the rest to Load_BC. The tests set the type field and call Set_BC_Type
 * with the same value before they add periods, because the typed list has to exist first.
 */
#include "core/cellbc.h"

#include "core/textio.h"
#include "core/textline.h"
#include "textfile.h"

#include <gtest/gtest.h>

namespace {

// Reads one condition record the way the boundary section reader does: type line, code
// line, then the periods.
int Load_Record(FILE *file, CELL_BC &bc)
{
	std::string line;
	if (!Gv_Read_Line(file, line))
		return 0;
	bc.type = static_cast<uint8_t>(Leading_Integer(line.c_str()));
	// Load_BC is given only the file, so the kind of list has to be settled before it runs. If the
	// code line is then missing, the result is 0 but the type and the list have already changed.
	bc.Set_BC_Type(bc.type);
	if (!Gv_Read_Line(file, line))
		return 0;
	bc.code = static_cast<int16_t>(Leading_Integer(line.c_str()));
	return bc.Load_BC(file);
}

// Small exponents are written with three digits, 1e-7 as 1e-007. A wall's line leaves out its
// first two values, the start and stop times, and begins with the side.
TEST(PeriodRecords, WriteTheirLines)
{
	struct Case
	{
		std::string written, want;
	} cases[] = {
		{Written([](FILE *f) { CH_PERIOD(0.0, 365.0, 12.5).Write(f); }),
		 "0 365 12.5\n"},
		{Written([](FILE *f) { RIVER_PERIOD(1.0, 2.0, 100.25, -3.5, 1e-7).Write(f); }),
		 "1 2 100.25 -3.5 1e-007\n"},
		{Written([](FILE *f) { GHB_PERIOD(0.0, 10.0, 5.0, 250.0).Write(f); }),
		 "0 10 5 250\n"},
		{Written([](FILE *f) { DRAIN_PERIOD(-1.0, 1e300, 7.0, 0.5).Write(f); }),
		 "-1 1e+300 7 0.5\n"},
		{Written([](FILE *f) { WALL_RECORD(0.0, 0.0, 2, 1.0, 1e-6).Write(f); }),
		 "2 1 1e-006\n"},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.written, c.want);
}

// Every number of a record reads back as the value saved; the lines of older files, seven
// digits in fixed columns, still read.
TEST(PeriodRecords, KeepEveryDigit)
{
	// A third and the root of two need more digits than seven, so a fixed seven-digit format would
	// fail here. The comparisons are exact, not within a tolerance.
	const double values[] = {4565.625, 4e-7, 1e-12, 0.1, 1.0 / 3.0, 123456.789, 2.5e-5, 1.4142135623730951};
	for (double v : values)
	{
		SCOPED_TRACE(v);
		// The bottom is given the opposite sign, so a reader that mixed it up with the stage would
		// be noticed. The written text lives only until the end of this statement, so the record
		// must have read its numbers by then.
		RIVER_PERIOD river(Written([&](FILE *f) { RIVER_PERIOD(v, v, v, -v, v).Write(f); }).c_str());
		EXPECT_EQ(river.Start(), v);
		EXPECT_EQ(river.Stop(), v);
		EXPECT_EQ(river.Stage(), v);
		EXPECT_EQ(river.Bottom(), -v);
		EXPECT_EQ(river.Conductance(), v);
		CH_PERIOD head(Written([&](FILE *f) { CH_PERIOD(0.0, v, v).Write(f); }).c_str());
		EXPECT_EQ(head.Head(), v);
		GHB_PERIOD ghb(Written([&](FILE *f) { GHB_PERIOD(0.0, 1.0, v, v).Write(f); }).c_str());
		EXPECT_EQ(ghb.Head(), v);
		EXPECT_EQ(ghb.Conductance(), v);
		DRAIN_PERIOD drain(Written([&](FILE *f) { DRAIN_PERIOD(0.0, 1.0, v, v).Write(f); }).c_str());
		EXPECT_EQ(drain.Elevation(), v);
		EXPECT_EQ(drain.Conductance(), v);
		WALL_RECORD wall(Written([&](FILE *f) { WALL_RECORD(0.0, 0.0, 1, v, v).Write(f); }).c_str());
		EXPECT_EQ(wall.Thickness(), v);
		EXPECT_EQ(wall.Conductivity(), v);
	}
	RIVER_PERIOD old("  1.0000000e+00   2.0000000e+00   1.0025000e+02  -3.5000000e+00   1.0000000e-07\n");
	EXPECT_EQ(old.Stage(), 100.25);
	EXPECT_EQ(old.Bottom(), -3.5);
	EXPECT_EQ(old.Conductance(), 1e-7);
}

TEST(PeriodRecords, ReadFromLines)
{
	RIVER_PERIOD river("0 365 12.5 10 2e3\r\n");
	EXPECT_EQ(river.Start(), 0.0);
	EXPECT_EQ(river.Stop(), 365.0);
	EXPECT_EQ(river.Stage(), 12.5);
	EXPECT_EQ(river.Bottom(), 10.0);
	EXPECT_EQ(river.Conductance(), 2000.0);

	// A missing or unreadable number reads as 0, and so does every number after it.
	GHB_PERIOD ghb("1 2 abc 4");
	EXPECT_EQ(ghb.Stop(), 2.0);
	EXPECT_EQ(ghb.Head(), 0.0);
	EXPECT_EQ(ghb.Conductance(), 0.0);

	WALL_RECORD wall("3 0.25 1e-5");
	EXPECT_EQ(wall.Side(), 3);
	EXPECT_EQ(wall.Thickness(), 0.25);
	EXPECT_EQ(wall.Conductivity(), 1e-5);

	// Each record made from a file takes one line. The second one finds the end of the file and
	// holds zeros, not the 5 6 7 8 of the line before.
	FILE_PTR file = Text_File("5 6 7 8\n");
	DRAIN_PERIOD drain(file.get());
	EXPECT_EQ(drain.Elevation(), 7.0);
	EXPECT_EQ(drain.Conductance(), 8.0);
	DRAIN_PERIOD past_end(file.get());
	EXPECT_EQ(past_end.Start(), 0.0);
	EXPECT_EQ(past_end.Conductance(), 0.0);
}

TEST(CellBC, NewConditionHasNothing)
{
	CELL_BC bc;
	EXPECT_EQ(bc.type, BC_NONE);
	EXPECT_EQ(bc.code, 1);
	EXPECT_EQ(bc.Period_List(), nullptr);
	EXPECT_EQ(bc.Wall(), nullptr);
}

TEST(CellBC, SetTypeReplacesTheList)
{
	CELL_BC bc;
	bc.type = BC_RIVER;
	bc.Set_BC_Type(BC_RIVER);
	bc.River_List()->Add(new RIVER_PERIOD(0, 1, 2, 3, 4));
	// 4 and 7 have no list of their own here: the river list and its one period stay as they were.
	bc.Set_BC_Type(4);
	ASSERT_NE(bc.River_List(), nullptr);
	EXPECT_EQ(bc.Period_Count(), 1);
	bc.Set_BC_Type(7);
	EXPECT_EQ(bc.Period_Count(), 1);

	// A change to another kind drops the old periods and starts an empty list; the accessor of the
	// former kind then gives null.
	bc.Set_BC_Type(BC_CONSTANT_HEAD);
	EXPECT_EQ(bc.River_List(), nullptr);
	ASSERT_NE(bc.CH_List(), nullptr);
	EXPECT_EQ(bc.Period_Count(), 0);
	bc.Set_BC_Type(BC_TIME_ONLY);
	EXPECT_NE(bc.Time_Only_List(), nullptr);
	bc.Set_BC_Type(BC_NONE);
	EXPECT_EQ(bc.Period_List(), nullptr);
	EXPECT_EQ(bc.List_Kind(), BC_NONE);
}

TEST(CellBC, CopyIsDeep)
{
	CELL_BC source;
	source.type = BC_GENERAL_HEAD;
	source.code = -4;
	source.Set_BC_Type(BC_GENERAL_HEAD);
	source.GHB_List()->Add(new GHB_PERIOD(0, 10, 5, 100));
	source.GHB_List()->Add(new GHB_PERIOD(10, 20, 6, 200));
	source.Set_Wall(new WALL_RECORD(1, 2, 3, 0.5, 0.01));

	CELL_BC target;
	// The target starts with a drain period of its own, so the copy has to replace a list of
	// another kind, not add to it.
	target.type = BC_DRAIN;
	target.Set_BC_Type(BC_DRAIN);
	target.Drain_List()->Add(new DRAIN_PERIOD(0, 1, 2, 3));
	target.Copy_BC(source);
	EXPECT_EQ(target.type, BC_GENERAL_HEAD);
	EXPECT_EQ(target.code, -4);
	EXPECT_EQ(target.Drain_List(), nullptr);
	ASSERT_NE(target.GHB_List(), nullptr);
	ASSERT_EQ(target.Period_Count(), 2);
	// Go_To counts from 1, so this is the period from 10 to 20.
	GHB_PERIOD *copy = target.GHB_List()->Go_To(2);
	EXPECT_EQ(copy->Start(), 10.0);
	EXPECT_EQ(copy->Conductance(), 200.0);
	copy->Set_Head(99.0);
	EXPECT_EQ(source.GHB_List()->Go_To(2)->Head(), 6.0);
	ASSERT_NE(target.Wall(), nullptr);
	EXPECT_NE(target.Wall(), source.Wall());
	EXPECT_EQ(target.Wall()->Start(), 1.0);
	EXPECT_EQ(target.Wall()->Side(), 3);
	EXPECT_EQ(target.Wall()->Conductivity(), 0.01);

	// Copying from a cell without a wall removes the target's wall.
	CELL_BC plain;
	target.Copy_BC(plain);
	EXPECT_EQ(target.Wall(), nullptr);
	EXPECT_EQ(target.type, BC_NONE);
	EXPECT_EQ(target.Period_List(), nullptr);

	// Onto itself: nothing changes.
	source.Copy_BC(source);
	// A copy that cleared its target before reading the source would leave no periods and no wall
	// here.
	EXPECT_EQ(source.Period_Count(), 2);
	EXPECT_NE(source.Wall(), nullptr);
}

TEST(CellBC, SavesRecordsExactly)
{
	CELL_BC river;
	river.type = BC_RIVER;
	river.Set_BC_Type(BC_RIVER);
	// A list without periods still writes its count line, so the record is type 1, code 1 and
	// count 0.
	EXPECT_EQ(Written([&](FILE *f) { river.Save_BC(f); }), "1\n1\n0\n");

	river.code = -1;
	river.River_List()->Add(new RIVER_PERIOD(0, 365, 12.5, 10, 2000));
	EXPECT_EQ(Written([&](FILE *f) { river.Save_BC(f); }),
	          "1\n-1\n1\n0 365 12.5 10 2000\n");

	// The period added below does not reach the text: a record of this type ends after its code
	// line, without a count.
	CELL_BC time_only;
	time_only.type = BC_TIME_ONLY;
	time_only.Set_BC_Type(BC_TIME_ONLY);
	time_only.Time_Only_List()->Add(new TIME_ONLY_PERIOD(0, 1));
	EXPECT_EQ(Written([&](FILE *f) { time_only.Save_BC(f); }), "5\n1\n");
}

TEST(CellBC, EveryKindReadsBackWhatItWrote)
{
	// The index serves as the type number, 0 to 3, and gives the codes -2 to 1, so negative codes
	// are covered too.
	CELL_BC kinds[4];
	for (int t = 0; t < 4; ++t)
	{
		kinds[t].type = static_cast<uint8_t>(t);
		kinds[t].code = static_cast<int16_t>(t - 2);
		kinds[t].Set_BC_Type(t);
	}
	kinds[0].CH_List()->Add(new CH_PERIOD(0, 100, 12.345678912));
	kinds[0].CH_List()->Add(new CH_PERIOD(100, 200, -1.5e-9));
	kinds[1].River_List()->Add(new RIVER_PERIOD(0, 1, 2, 3, 4));
	kinds[2].GHB_List()->Add(new GHB_PERIOD(5, 6, 7, 8));
	kinds[3].Drain_List()->Add(new DRAIN_PERIOD(9, 10, 11, 12));

	std::string text = Written([&](FILE *f) {
		for (const CELL_BC &bc : kinds)
			bc.Save_BC(f);
	});
	FILE_PTR file = Text_File(text);
	CELL_BC back[4];
	// The records follow each other with nothing between them, so each load must take exactly its
	// own lines or the next one starts in the wrong place.
	for (CELL_BC &bc : back)
		ASSERT_EQ(Load_Record(file.get(), bc), 1);
	EXPECT_EQ(Rest_Of(file.get()), "");
	// Written again, the records are the same bytes.
	EXPECT_EQ(Written([&](FILE *f) {
		for (const CELL_BC &bc : back)
			bc.Save_BC(f);
	}), text);
	// The same bytes alone would not show a value lost in the first writing, so the values are
	// compared with the originals as well.
	EXPECT_EQ(back[0].code, -2);
	EXPECT_EQ(back[0].CH_List()->Go_To(1)->Head(), 12.345678912);
	EXPECT_EQ(back[0].CH_List()->Go_To(2)->Head(), -1.5e-9);
	RIVER_PERIOD *r = back[1].River_List()->First();
	EXPECT_EQ(r->Start(), 0.0);
	EXPECT_EQ(r->Stop(), 1.0);
	EXPECT_EQ(r->Stage(), 2.0);
	EXPECT_EQ(r->Bottom(), 3.0);
	EXPECT_EQ(r->Conductance(), 4.0);
	EXPECT_EQ(back[3].Drain_List()->First()->Elevation(), 11.0);
}

TEST(CellBC, TypeFiveRecordCarriesNoCountLine)
{
	// The next record must not be taken for a period count.
	FILE_PTR file = Text_File("5\n3\n0\n1\n1\n  0.0000000e+00   1.0000000e+00   2.0000000e+00\n");
	CELL_BC five, ch;
	// Were a count read here, it would take the 0 that is the next record's type, and that record
	// would then start at the 1 below it and load as a river.
	ASSERT_EQ(Load_Record(file.get(), five), 1);
	EXPECT_EQ(five.type, BC_TIME_ONLY);
	EXPECT_EQ(five.code, 3);
	EXPECT_EQ(five.Period_Count(), 0);
	ASSERT_EQ(Load_Record(file.get(), ch), 1);
	EXPECT_EQ(ch.type, BC_CONSTANT_HEAD);
	EXPECT_EQ(ch.CH_List()->First()->Head(), 2.0);
}

TEST(CellBC, ShortRecords)
{
	struct Case
	{
		const char *text;
		int result;
		// What the list holds afterwards, also when loading fails: with a count of 2 and one line,
		// the first period stays and the result is 0. A period made at the end of the file would
		// read as zeros, so the missing line has to be noticed before one is added.
		int periods;
	} cases[] = {
		{"3\n1\nnone\n", 0, 0},                       // a count line without a number is refused
		{"3\n1\n1x\n0 1 2 3\n", 0, 0},              // and so is one with letters after its digits
		{"3\n1\n\n", 1, 0},                         // an empty count line counts none
		{"3\n1\n-2\n", 1, 0},                         // a negative count
		{"3\n1\n2\n0 1 2 3\n", 0, 1},                 // the file ends inside the periods
		{"3\n1\n", 0, 0},                             // no count line
		{"3\n1\n2000000000\n0 1 2 3\n", 0, 1},        // a count far beyond the file
	};
	for (const Case &c : cases)
	{
		FILE_PTR file = Text_File(c.text);
		CELL_BC bc;
		EXPECT_EQ(Load_Record(file.get(), bc), c.result) << c.text;
		EXPECT_EQ(bc.Period_Count(), c.periods) << c.text;
	}
}

TEST(CellBC, TakeConditionMovesPeriodsAndLeavesWalls)
{
	CELL_BC staged;
	staged.type = BC_DRAIN;
	staged.code = 9;
	staged.Set_BC_Type(BC_DRAIN);
	staged.Drain_List()->Add(new DRAIN_PERIOD(0, 1, 2, 3));
	CELL_BC cell;
	cell.Set_Wall(new WALL_RECORD(0, 0, 1, 1, 1));
	cell.Take_Condition(staged);
	EXPECT_EQ(cell.type, BC_DRAIN);
	EXPECT_EQ(cell.code, 9);
	EXPECT_EQ(cell.Period_Count(), 1);
	// Copy_BC would have removed this wall, as the staged condition has none; Take_Condition
	// leaves it alone.
	EXPECT_NE(cell.Wall(), nullptr);
	// The list was handed over, not copied, so the staged condition has no periods left to give a
	// second time.
	EXPECT_EQ(staged.Period_List(), nullptr);
}

} // namespace
