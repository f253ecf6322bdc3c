/*
 * Checks how an output-control record is read from a line of text and printed again, and how a
 * list of records becomes the engine's output-control file. The reading tests compare all nine
 * fields at once through Fields, in the order in which they stand on a line. The file tests share
 * the fixture's record list, which the translator gets by pointer, so a test fills the list before
 * it calls Write.
 */
#include "tranfix.h"

#include "translate/oc_tran.h"
#include "translate/runrec.h"

namespace {

OC_RECORD Read_Record(const char *line)
{
	FILE *file = std::tmpfile();
	std::fputs(line, file);
	std::rewind(file);
	OC_RECORD record;
	EXPECT_EQ(record.Read(file), 1);
	// The second read must report the end of the file instead of repeating the record.
	EXPECT_EQ(record.Read(file), 0);
	std::fclose(file);
	return record;
}

std::vector<int> Fields(const OC_RECORD &r)
{
	return {r.save_flow_terms, r.stress_period, r.time_step, r.print_heads, r.print_drawdown, r.print_budget,
	        r.print_flow_terms, r.save_heads, r.save_drawdown};
}

} // namespace

TEST(OutputControlRecord, ReadsOlderLinesOfSixNumbers)
{
	// The three numbers missing at the end become 0 for print_flow_terms and 1 for save_heads and
	// save_drawdown.
	EXPECT_EQ(Fields(Read_Record("1 2 3 0 1 0\n")), (std::vector<int>{1, 2, 3, 0, 1, 0, 0, 1, 1}));
	EXPECT_EQ(Fields(Read_Record("0 2 3 1 1 1 1 0 1\n")), (std::vector<int>{0, 2, 3, 1, 1, 1, 1, 0, 1}));
	// A flag with a letter in it is 0 and named, never its leading digits.
	FILE_PTR damaged = Text_File("1 2x 3 0 1 0 1 1 1.5\n");
	OC_RECORD record;
	std::string refused;
	// The line still counts as read. Both 2x and 1.5 become 0, but only the first of them is
	// named.
	EXPECT_EQ(record.Read(damaged.get(), &refused), 1);
	EXPECT_EQ(Fields(record), (std::vector<int>{1, 0, 3, 0, 1, 0, 1, 1, 0}));
	EXPECT_EQ(refused, "2x");
	EXPECT_EQ(Has_Digits("  x 7"), 1);
	EXPECT_EQ(Has_Digits(" \n"), 0);
}

TEST(OutputControlRecord, WritesItsNineNumbers)
{
	FILE *file = std::tmpfile();
	OC_RECORD(1, 2, 3, 4, 5, 6, 7, 8, 9).Write(file);
	std::rewind(file);
	char line[64];
	ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
	EXPECT_STREQ(line, "1 2 3 4 5 6 7 8 9\n");
	std::fclose(file);
}

class OutputControl : public TranslateTest
{
protected:
	std::string Write(int run_type, int modpath)
	{
		OC_TRANSLATOR writer(Path("site.OC"), run_type, &records, modpath, 4, -1);
		return Run(writer);
	}
	OC_RECORD_LIST records;
};

TEST_F(OutputControl, TwoLinesForEveryTimeStep)
{
	records.Add(new OC_RECORD(0, 1, 1, 1, 0, 1, 0, 0, 0));
	records.Add(new OC_RECORD(0, 1, 2, 0, 1, 1, 1, 1, 1));
	// One header and two lines for each record make 1 + 2 * 2 = 5 lines.
	EXPECT_EQ(Write(TRANSIENT_RUN, 0),
	          "         4        -1        50        51\n"
	          "         0         1         0         0\n"
	          "         1         0         0         0\n"
	          "         0         1         0         1\n"
	          "         0         1         1         1\n");
	// With MODPATH every step saves flow terms and heads.
	EXPECT_EQ(Write(TRANSIENT_RUN, 1),
	          "         4        -1        50        51\n"
	          "         0         1         0         1\n"
	          "         1         0         1         0\n"
	          "         0         1         0         1\n"
	          "         0         1         1         1\n");
	// A steady run has its first step only.
	EXPECT_EQ(Lines(Write(STEADY_STATE_RUN, 0)).size(), 3u);
}
