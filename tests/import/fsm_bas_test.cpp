// The basic package reader on MODFLOW-88 and MODFLOW-96 files.
#include "import/fsm_bas.h"

#include "core/units.h"
#include "importtest.h"

#include <sstream>

namespace {

// 24 unit numbers as MODFLOW-88's fourth line holds them (24I3).
std::string Iunit_Line(std::initializer_list<std::pair<int, int>> slots)
{
	// Slots left out of the list stay 0, so a caller names just the packages it needs. The slot
	// counts from 0, so {11, 22} puts unit 22 in the twelfth field.
	int units[24] = {};
	for (auto [slot, unit] : slots)
		units[slot] = unit;
	std::string line;
	char field[8];
	for (int unit : units)
	{
		// The width of three, right-aligned, makes 24 fields fill 72 columns, 73 characters with
		// the line end. Tests below cut this line out by that length, and a unit above 999 would
		// widen its field and break both the columns and the cut.
		std::snprintf(field, sizeof field, "%3d", unit);
		line += field;
	}
	return line + "\n";
}

// A two-layer, three-row, four-column data set: the top layer's IBOUND read with one
// inactive and one constant-head cell, the bottom layer all constant head.
const char *const BAS_88_ARRAYS = "         0         1\n"
                                  "         5         1(4I3)               3\n"
                                  "  1  1  0  1\n"
                                  " -1  1  1  1\n"
                                  "  1  1  1  2\n"
                                  "         0        -1\n"
                                  "    999.99\n"
                                  "         5       1.0(4F6.1)             3\n"
                                  "  10.0  11.0  12.0  13.0\n"
                                  "  14.0  15.0  16.0  17.0\n"
                                  "  18.0  19.0  20.0  21.0\n"
                                  "         0      50.0\n"
                                  "        10         5       1.2\n"
                                  "\n"
                                  "        20        10       1.0\n";

// The third line holds, in ten-column fields, 2 layers, 3 rows, 4 columns, 2 stress periods and
// time unit code 4. The arrays and period lines that follow must keep to those sizes, since the
// reader takes its counts from here.
std::string Bas_88()
{
	return "Test model title\nsecond title\n         2         3         4         2         4\n" +
	       Iunit_Line({{0, 11}, {11, 22}}) + BAS_88_ARRAYS;
}

// The same data set as MODFLOW-96 writes it with the FREE option.
const char *const BAS_96_FREE = "Test model title\n"
                                "second title\n"
                                "2 3 4 2 4\n"
                                "free\n"
                                "0 1\n"
                                "INTERNAL 1 (FREE) 3\n"
                                "1 1 0 1\n"
                                "-1,1,1,1\n"
                                "2*1 1 2\n"
                                "CONSTANT -1\n"
                                "999.99\n"
                                "INTERNAL 1.0 (FREE) 3\n"
                                "10 11 12 13\n"
                                "14 15 16 17\n"
                                "18 19 20 21\n"
                                "CONSTANT 50.0\n"
                                "10 5 1.2\n"
                                "20,10,1.0\n";

// What the reader made of the model's cells: active flags and constant heads with their
// first period, bottom layer first.
std::string Cells(IMPORT_MODEL_DOMAIN &model)
{
	std::ostringstream text;
	// Rows run from the highest index down because the model counts them from the south, while the
	// file starts in the north. Each layer's text then lines up with its array in the file, though
	// the layers themselves come out in the reverse of the file's order.
	for (int k = 0; k < model.Layers(); ++k)
		for (int r = model.Rows() - 1; r >= 0; --r)
		{
			for (int c = 0; c < model.Columns(); ++c)
			{
				CELL *cell = model.Cell(k, c, r);
				CH_LIST *list = cell->bc.type == BC_CONSTANT_HEAD ? cell->bc.CH_List() : nullptr;
				// A constant-head cell prints its head and periods when it has exactly one record.
				// With none or several it falls to the other branch and prints "?" before its
				// active flag, as does a cell with another boundary type, so a duplicated record
				// can't pass unseen.
				if (list && list->Count() == 1)
					text << " CH" << list->First()->Head() << "[" << list->First()->Start() << ","
					     << list->First()->Stop() << "]";
				else
					text << " " << (cell->bc.type == BC_NONE ? "" : "?") << cell->Active();
			}
			text << "\n";
		}
	return text.str();
}

// The list keeps its own position between First and Next, so this walk moves it; don't call it
// from inside another walk over the same reader's periods.
std::string Periods(BAS_FSM &bas)
{
	std::ostringstream text;
	DLLIST<STRESS_PERIOD> &periods = bas.Stress_Periods();
	for (STRESS_PERIOD *p = periods.First(); p; p = periods.Next())
		text << "[" << p->Start() << "," << p->Stop() << "] " << p->Time_Steps() << " " << p->Multiplier() << "\n";
	return text.str();
}

// The reader works on the fixture's model through a pointer. The model is declared first so that
// it is destroyed after the reader. A second Run in one test would replace the reader but keep the
// model as the first left it.
class Basic : public ImportTest
{
protected:
	int Run(const std::string &name, const std::string &text)
	{
		bas = std::make_unique<BAS_FSM>(Write(name, text).c_str(), &model);
		return bas->Run();
	}
	IMPORT_MODEL_DOMAIN model;
	std::unique_ptr<BAS_FSM> bas;
};

// CH14 comes from the -1 that starts the second IBOUND row, joined with the 14.0 at the same place
// in the heads array. The IBOUND of 2 in the last row prints as 1, since a positive value just
// means active. The first three lines are the bottom layer, from IBOUND -1 and head 50.
const char *const EXPECTED_CELLS = " CH50[0,10] CH50[0,10] CH50[0,10] CH50[0,10]\n"
                                   " CH50[0,10] CH50[0,10] CH50[0,10] CH50[0,10]\n"
                                   " CH50[0,10] CH50[0,10] CH50[0,10] CH50[0,10]\n"
                                   " 1 1 0 1\n"
                                   " CH14[0,10] 1 1 1\n"
                                   " 1 1 1 1\n";

TEST_F(Basic, AModflow88DataSet)
{
	// This stops the test on failure, because the checks below read what a completed run leaves in
	// the reader and the model.
	ASSERT_EQ(Run("m88.bas", Bas_88()), 1) << bas->Get_Error_Message();
	EXPECT_EQ(bas->title1, "Test model title");
	EXPECT_EQ(bas->title2, "second title");
	EXPECT_EQ(model.Layers(), 2);
	EXPECT_EQ(model.Rows(), 3);
	EXPECT_EQ(model.Columns(), 4);
	int iunit[24];
	bas->Get_Iunit(iunit);
	EXPECT_EQ(iunit[0], 11);
	EXPECT_EQ(iunit[11], 22);
	EXPECT_EQ(iunit[1], 0);
	EXPECT_EQ(Cells(model), EXPECTED_CELLS);
	// Periods are laid end to end: the first lasts 10, the second 20, giving 10 to 30. The blank
	// line between them in the data must be skipped for the second to be found.
	EXPECT_EQ(Periods(*bas), "[0,10] 5 1.2\n[10,30] 10 1\n");
	EXPECT_EQ(bas->Is_MODFLOW_96(), 0);
}

TEST_F(Basic, UnitNumbersThreeColumnsEach)
{
	std::string text = Bas_88();
	size_t line4 = text.find(Iunit_Line({{0, 11}, {11, 22}}));
	// The search must use the same slots as Bas_88, or it finds nothing and replace throws. The
	// new line splits by columns into "11 ", "12 " and "13"; it ends there, and the remaining 21
	// slots must come out 0.
	text.replace(line4, 73, "11 12 13\n");
	ASSERT_EQ(Run("m88.bas", text), 1) << bas->Get_Error_Message();
	int iunit[24];
	bas->Get_Iunit(iunit);
	EXPECT_EQ(iunit[0], 11);
	EXPECT_EQ(iunit[1], 12);
	EXPECT_EQ(iunit[2], 13);
	for (int slot = 3; slot < 24; ++slot)
		EXPECT_EQ(iunit[slot], 0);
}

TEST_F(Basic, AFreeFormatModflow96DataSetEqualsItsFixedTwin)
{
	// The name file must exist before the run, as the unit numbers come from it: BCF gives slot 0
	// and OC slot 11, matching the fixed twin's fourth line. It spells the file Twin.BAS, so the
	// match with twin.bas must ignore case.
	Write("twin.nam", "# the twin\nLIST 6 twin.lst\nBAS 1 Twin.BAS\nBCF 11 twin.bcf\nOC 22 twin.oc\n");
	ASSERT_EQ(Run("twin.bas", BAS_96_FREE), 1) << bas->Get_Error_Message();
	EXPECT_EQ(bas->Is_MODFLOW_96(), 1);
	EXPECT_EQ(bas->Free_Format(), 1);
	int iunit[24];
	bas->Get_Iunit(iunit);
	std::string cells = Cells(model), periods = Periods(*bas);

	// The twin gets a model of its own, so that nothing the free-format run left behind can make
	// the two results agree.
	IMPORT_MODEL_DOMAIN fixed;
	BAS_FSM twin(Write("m88.bas", Bas_88()).c_str(), &fixed);
	ASSERT_EQ(twin.Run(), 1) << twin.Get_Error_Message();
	int fixed_iunit[24];
	twin.Get_Iunit(fixed_iunit);
	EXPECT_EQ(std::vector<int>(iunit, iunit + 24), std::vector<int>(fixed_iunit, fixed_iunit + 24));
	EXPECT_EQ(cells, Cells(fixed));
	EXPECT_EQ(periods, Periods(twin));
	EXPECT_EQ(model.Layers(), 2);
	EXPECT_EQ(model.Columns(), 4);
}

TEST_F(Basic, AModflow96DataSetWithoutOptionsTakesItsUnitsFromTheNameFile)
{
	std::string text = Bas_88();
	// An empty options line takes the place of the unit numbers, which leaves the data in fixed
	// columns but sends the reader to the name files.
	text.replace(text.find(Iunit_Line({{0, 11}, {11, 22}})), 73, "\n");
	// Two decoys lie beside the right name file: this one lists a different BAS file, and the text
	// file merely begins with LIST. Slot 0 being 11 shows that m96.nam was used, as neither decoy
	// has a BCF line.
	Write("other.nam", "LIST 6 other.lst\nBAS 1 another.bas\nWEL 12 x.wel\n");
	Write("notes.txt", "LIST is the first word but this is no name file\n");
	Write("m96.nam", "LIST 6 m96.lst\nBAS 1 m96.bas\nBCF 11 m96.bcf\nWEL 12 m96.wel\nCHD 19 m96.chd\nSIP 13 m96.sip\n");
	ASSERT_EQ(Run("m96.bas", text), 1) << bas->Get_Error_Message();
	int iunit[24];
	bas->Get_Iunit(iunit);
	EXPECT_EQ(iunit[0], 11);
	EXPECT_EQ(iunit[1], 12);
	EXPECT_EQ(iunit[19], 19);
	EXPECT_EQ(iunit[8], 13);
	EXPECT_EQ(iunit[11], 0);
	EXPECT_EQ(Cells(model), EXPECTED_CELLS);
}

TEST_F(Basic, ACrossSectionReadsOneArrayWhoseRowsAreTheLayers)
{
	Write("xs.nam", "LIST 6 xs.lst\nBAS 1 xs.bas\n");
	ASSERT_EQ(Run("xs.bas", "t1\nt2\n         2         1         3         1         4\nXSECTION\n         0         0\n"
	                        "INTERNAL 1 (3I3) 3\n  1  0  1\n -1  1  1\n0.\n"
	                        "INTERNAL 1.0 (3F5.1) 3\n  1.0  2.0  3.0\n  4.0  5.0  6.0\n       1.0         1       1.0\n"),
	          1)
		<< bas->Get_Error_Message();
	// The second array row, -1 1 1 with heads 4 5 6, is the bottom layer and so prints first. The
	// top layer follows from 1 0 1. The single period of length 1 gives [0,1].
	EXPECT_EQ(Cells(model), " CH4[0,1] 1 1\n 1 0 1\n");
}

TEST_F(Basic, TimeUnits)
{
	// Codes 1 to 5 map to one less. Code 0 and the out-of-range 9 both fall back to 3, the same
	// result as code 4.
	const int cases[][2] = {{0, 3}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {9, 3}};
	for (auto [itmuni, time] : cases)
	{
		BAS_FSM reader(Write("t.bas", "t\n").c_str(), &model);
		// The code is set by hand and the reader is never run, so the one-line file needs no valid
		// data. Starting the unit at -1 below shows that the call really stores a result, even for
		// code 1, whose answer is 0.
		reader.ITMUNI = itmuni;
		MODEL_UNITS units;
		units.time = -1;
		reader.Get_Time_Unit(&units);
		EXPECT_EQ(units.time, time) << itmuni;
	}
}

TEST_F(Basic, FilesThatCannotBeRead)
{
	struct CASE
	{
		const char *name;
		std::string text;
		std::string error;
	};
	// This is a complete one-layer, one-row, two-column data set up to its heads, declaring one
	// period. Used alone it fails for want of that period; a case can append a period line to get
	// past this point.
	std::string head = "t\nt\n         1         1         2         1         4\n" + Iunit_Line({{0, 11}}) +
	                   "         0         0\n         0         1\n         0\n         0       5.0\n";
	const CASE cases[] = {
		{"two titles", "Title one\nTitle two\n", "The file ends where a number is expected"},
		{"no stress period", head, "The file ends before the first stress period"},
		{"fewer periods than NPER", "t\nt\n         1         1         2         3         4\n" + Iunit_Line({{0, 11}}) +
		                                "         0         0\n         0         1\n         0\n         0       5.0\n"
		                                "         1         1       1.0\n",
		 "The file ends before stress period 2 of 3"},
		{"a period of no time", head + "         0         1       1.0\n",
		 "Stress period 1: PERLEN 0, NSTP 1 and TSMULT 1 must all be above 0"},
		{"too many layers", "t\nt\n        61        10        10         1         4\n" + Iunit_Line({}) +
		                        "         0         0\n",
		 "The data set has 61 layers, 10 rows and 10 columns; a model holds 1 to 60 layers and 1 to 500 rows and "
		 "columns"},
		{"options without a name file", "t\nt\n         1         1         2         1         4\nFREE\n",
		 "The basic package file has options (MODFLOW-96), but no name file in its folder lists it as its BAS file."},
		{"missing heads", "t\nt\n         1         1         2         1         4\n" + Iunit_Line({{0, 11}}) +
		                      "         0         0\n         0         1\n         0\n",
		 "The file ends where a number is expected"},
	};
	for (const CASE &c : cases)
	{
		// A new model for each case keeps a size set by one failed read from reaching the next.
		IMPORT_MODEL_DOMAIN fresh;
		BAS_FSM reader(Write("bad.bas", c.text).c_str(), &fresh);
		EXPECT_EQ(reader.Run(), 0) << c.name;
		EXPECT_EQ(std::string(reader.Get_Error_Message()), c.error) << c.name;
		if (std::string(c.name) == "too many layers")
		{
			// The size limits must be checked before the model is resized: after the 61-layer file
			// is refused, the model still has the single layer it started with.
			EXPECT_EQ(fresh.Layers(), 1);
		}
	}
}

TEST_F(Basic, ReadsOnlyTheStressPeriodsItDeclares)
{
	// The third line of the data declares two periods, so reading stops after the second. The
	// extra period line is well formed and would show up in the list if it were read, and the
	// words after it could not be read as numbers.
	std::string text = Bas_88() + "         5         1       1.0\nnotes after the data\n";
	ASSERT_EQ(Run("m88.bas", text), 1) << bas->Get_Error_Message();
	EXPECT_EQ(Periods(*bas), "[0,10] 5 1.2\n[10,30] 10 1\n");
}

} // namespace
