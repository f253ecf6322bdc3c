// Fixed fields as MODFLOW-96 reads them: one row of starting heads under (8F8.2) in each way
// a row can be written, read by the import and by the engine itself (every cell a constant
// head, so the heads it saves are the starting heads it read). The import takes the
// engine's values, and names each field whose text shows other numbers, with both readings.
#include "mainimport.h"

#include "import/mfmpstct.h"
#include "tests/core/childwait.h"

#include <cstdlib>

namespace {

class FixedFields : public ImportTest
{
};

// One layer, one row of eight cells, every one a constant head; the row of starting heads
// under (8F8.2) is line 9.
void Write_Row_Set(ImportTest &test, const std::string &row)
{
	test.Write("f.nam", "LIST 6 f.lst\nBAS 1 f.bas\nBCF 11 f.bcf\nSIP 13 f.sip\nOC 22 f.oc\nDATA(BINARY) 30 f.hds\n");
	test.Write("f.bas", "Fixed fields\none row\n         1         1         8         1         4\n\n"
	                    "         0         0\n" + Control(0, "-1") + "    -999.0\n" + Control(1, "1.0", "(8F8.2)") +
	                        row + "\n     100.0         1       1.0\n");
	test.Write("f.bcf", "         1         0    -999.0         0       1.0         1         0\n 0\n" + Control(0, "1.0") +
	                        Control(0, "100.0") + Control(0, "100.0") + Control(0, "100.0"));
	test.Write("f.sip", "        50         5\n       1.0    0.0001         0     0.001         1\n");
	test.Write("f.oc", "         0         0        30         0\n         0         1         0         0\n"
	                   "         0         0         1         0\n");
}

TEST_F(FixedFields, EachFieldIsReadAsTheEngineReadsItAndNamedWhereTheTextShowsOtherNumbers)
{
	const std::string where = "f.bas, line 9, the starting heads (STRT) of layer 1: MODFLOW reads the field ";
	const std::string plain = "   51.00   50.00   49.00   48.00   48.00   46.00";
	const struct
	{
		const char *what;
		std::string row;
		std::vector<double> values; // as the import reads them
		std::string note;           // "" where the text shows what MODFLOW reads
	} cases[] = {
		{"free-form integers", "52 51 51 50 49 48 48 46", {5251.51, 504.94, 848.46, 0, 0, 0, 0, 0},
		 where + "\"52 51 51\" at column 1 under (8F8.2) as 5251.51, where the text holds the numbers 52 51 51; the "
		         "project takes what MODFLOW reads, here and in 2 more fields read otherwise than written."},
		{"blanks inside a field", "  1 2.5    51.00" + plain, {12.5, 51, 51, 50, 49, 48, 48, 46},
		 where + "\"  1 2.5 \" at column 1 under (8F8.2) as 12.5, where the text holds the numbers 1 2.5; the project "
		         "takes what MODFLOW reads."},
		{"implied decimals", "    5200   51.00" + plain, {52, 51, 51, 50, 49, 48, 48, 46},
		 where + "\"    5200\" at column 1 under (8F8.2) as 52, where the text holds the number 5200; the project "
		         "takes what MODFLOW reads."},
		// The next field holds the number's last digit, with two implied decimals.
		{"a number wider than its field", "1234567.5       " + plain, {1234567, 0.05, 51, 50, 49, 48, 48, 46},
		 where + "\"1234567.\" at column 1 under (8F8.2) as 1234567, where the text holds the number 1234567.5; the "
		         "project takes what MODFLOW reads, here and in 1 more field read otherwise than written."},
		{"numbers that fill their fields", "   52.00   51.00" + plain, {52, 51, 51, 50, 49, 48, 48, 46}, ""},
		// No reader of the text takes "-1234.50-1234.50..." for numbers: MODFLOW's reading
		// is the only one.
		{"packed fields", "-1234.50-1234.50-1234.50-1234.50-1234.50-1234.50-1234.50-1234.50",
		 std::vector<double>(8, -1234.5), ""},
	};
	const char *engines = std::getenv("GV_ENGINE_DIR");
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		Write_Row_Set(*this, c.row);
		MODFLOW_IMPORT import;
		MODEL_UNITS units;
		std::string error;
		ASSERT_EQ(import.Read_Basic(Path("f.bas"), units, error), 1) << error;
		ASSERT_EQ(import.read_set.heads.size(), 1u);
		const std::vector<double> &read = import.read_set.heads[0];
		ASSERT_EQ(read.size(), 8u);
		for (size_t i = 0; i < 8; ++i)
			EXPECT_DOUBLE_EQ(read[i], c.values[i]) << i;
		if (!c.note.empty())
		{
			ASSERT_FALSE(import.report.empty());
			EXPECT_EQ(import.report.front(), c.note);
		}
		else
			for (const std::string &line : import.report)
				EXPECT_EQ(line.find("MODFLOW reads the field"), std::string::npos) << line;
		if (!engines || !*engines)
			continue;
		// MODFLOW-96 reads the same row: its heads are the import's values.
		std::filesystem::remove(Path("f.hds"));
		ASSERT_EQ(child_wait::Run({std::string(engines) + "/mf96-run", Path("f.nam")}, "", "/dev/null"), 0)
			<< Read("f.lst");
		const std::vector<float> heads = Head_Values(Path("f.hds"));
		ASSERT_EQ(heads.size(), 8u) << Read("f.lst");
		for (size_t i = 0; i < 8; ++i)
			EXPECT_FLOAT_EQ(heads[i], read[i]) << i;
	}
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the rows were not read by MODFLOW-96";
}

} // namespace
