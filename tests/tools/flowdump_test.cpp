// flowdump run from the program folder on cell-by-cell mass files the tests write.
#include "tests/core/tempfolder.h"
#include "tests/tools/toolrun.h"
#include "tools/cbm_data.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using tool_test::Cbm_Header;
using tool_test::Cbm_Record;
using tool_test::Cbm_Values;
using tool_test::Framed;
using tool_test::Put_Float;
using tool_test::Put_Int;
using tool_test::RUN;

namespace {

const char USAGE[] = "Usage: flowdump <cbm filename> <output filename> [values per line]";

class Flowdump : public TempFolderTest
{
protected:
	RUN Run(const std::vector<std::string> &arguments, const tool_test::LIMITS &limits = tool_test::LIMITS())
	{
		return tool_test::Run("flowdump", arguments, folder.string(), limits);
	}
};

} // namespace

TEST_F(Flowdump, CommandLineAndFileFaultsEndWithTheirCodes)
{
	Write(Path("empty.cbm"), "");
	Write(Path("short.cbm"), std::string(35, 'x'));
	// A whole header whose values would end past the end of the file.
	Write(Path("cut.cbm"), Cbm_Header(1, 1.0f, 4, 4, 1) + std::string(8, '\0'));
	Write(Path("zero.cbm"), Cbm_Header(1, 1.0f, 0, 3, 1));
	Write(Path("huge.cbm"), Cbm_Header(1, 1.0f, 2000000000, 2000000000, 2000000000) + std::string(64, '\0'));
	Write(Path("good.cbm"), Cbm_Record(1, 1.0f, 2, 2, 1));
	// A whole record, then one cut short by an engine that stopped: no export of the input.
	Write(Path("cut_last.cbm"), Cbm_Record(1, 1.0f, 2, 1, 1) + Cbm_Record(2, 2.0f, 2, 1, 1).substr(0, 40));
	// Names that are no file are refused at once: a pipe would hold the export until someone
	// wrote into it, a device never end. A sparse file's header claims more values than a
	// record holds: none is read into memory.
	ASSERT_EQ(mkfifo(Path("fifo.cbm").c_str(), 0600), 0);
	std::filesystem::create_directory(Path("folder.cbm"));
	Write(Path("sparse.cbm"), Cbm_Header(1, 1.0f, 30000, 20000, 1));
	std::filesystem::resize_file(Path("sparse.cbm"), CBM_HEADER_BYTES + 4LL * 30000 * 20000);
	// Outputs it may not write: a pipe, a link to a file outside its folder, and one that
	// meets a file-size limit (a full disk alike) half way. Each old output stays as it was.
	ASSERT_EQ(mkfifo(Path("fifo.txt").c_str(), 0600), 0);
	Write(Path("target.txt"), "the user's own file\n");
	std::filesystem::create_directory(Path("out"));
	std::filesystem::create_symlink("../target.txt", Path("out/link.txt"));
	Write(Path("wide.cbm"), Cbm_Record(1, 1.0f, 300, 300, 1));
	std::string old_output;
	for (int line = 0; old_output.size() < 270000; ++line)
		old_output += "an earlier export, line " + std::to_string(line) + "\n";
	// A regression would wait for a writer or a reader: a minute is far more than a refusal takes.
	const tool_test::LIMITS briefly{60}, small_files{child_wait::ENGINE_SECONDS, 65536};
	const std::string opening = "Export binary .cbm file to ASCII format\n Input file: ";
	struct CASE
	{
		std::vector<std::string> arguments;
		int status;
		std::string output;
		std::string errors = std::string(); // found in the error stream
		tool_test::LIMITS limits = tool_test::LIMITS();
	} cases[] = {
		{{}, 1, USAGE},
		{{"good.cbm"}, 1, USAGE},
		{{"good.cbm", "a.txt", "10", "extra"}, 1, USAGE},
		{{"good.cbm", "a.txt", "0"}, 1, "Error: values per line must be a whole number of 1 or more, not \"0\".\n" + std::string(USAGE)},
		{{"good.cbm", "a.txt", "-2"}, 1, "Error: values per line must be a whole number of 1 or more, not \"-2\".\n" + std::string(USAGE)},
		{{"good.cbm", "a.txt", "5x"}, 1, "Error: values per line must be a whole number of 1 or more, not \"5x\".\n" + std::string(USAGE)},
		{{"GOOD.cbm", "good.CBM"}, 6, "Error: input and output files are the same."},
		// The same file under another name would be emptied before it is read.
		{{"good.cbm", "./good.cbm"}, 6, "Error: input and output files are the same."},
		{{"none.cbm", "a.txt"}, 4, opening + "none.cbm\nOutput file: a.txt\nFile none.cbm not found, abort...\n"},
		{{"empty.cbm", "a.txt"}, 3, opening + "empty.cbm\nOutput file: a.txt\nFile size is 0! Abort...\n"},
		{{"short.cbm", "a.txt"}, 2, opening + "short.cbm\nOutput file: a.txt\nBad File short.cbm, abort...\n"},
		{{"cut.cbm", "a.txt"}, 2, opening + "cut.cbm\nOutput file: a.txt\nBad File cut.cbm, abort...\n"},
		{{"zero.cbm", "a.txt"}, 2, opening + "zero.cbm\nOutput file: a.txt\nBad File zero.cbm, abort...\n"},
		{{"huge.cbm", "a.txt"}, 2, opening + "huge.cbm\nOutput file: a.txt\nBad File huge.cbm, abort...\n"},
		{{"good.cbm", "no/such/folder.txt"}, 5,
			opening + "good.cbm\nOutput file: no/such/folder.txt\nCannot open output file no/such/folder.txt, abort...\n",
			"no/such/folder.txt: No such file or directory"},
		{{"fifo.cbm", "a.txt"}, 2, opening + "fifo.cbm\nOutput file: a.txt\nBad File fifo.cbm, abort...\n",
			"fifo.cbm is a named pipe (FIFO), not a file\n", briefly},
		{{"/dev/zero", "a.txt"}, 2, opening + "/dev/zero\nOutput file: a.txt\nBad File /dev/zero, abort...\n",
			"/dev/zero is a device, not a file\n", briefly},
		{{"folder.cbm", "a.txt"}, 2, opening + "folder.cbm\nOutput file: a.txt\nBad File folder.cbm, abort...\n",
			"folder.cbm is a folder, not a file\n", briefly},
		{{"sparse.cbm", "a.txt"}, 2, opening + "sparse.cbm\nOutput file: a.txt\nBad File sparse.cbm, abort...\n",
			"Record 1 of sparse.cbm at byte 0 is not read: its 30000 x 20000 x 1 values (2400000000 bytes) are more than "
			"a record of the transport engine holds (at most 2147483647 bytes)\n", briefly},
		{{"good.cbm", "fifo.txt"}, 5, opening + "good.cbm\nOutput file: fifo.txt\nCannot open output file fifo.txt, abort...\n",
			"fifo.txt: it is not a file\n", briefly},
		{{"good.cbm", "out/link.txt"}, 5,
			opening + "good.cbm\nOutput file: out/link.txt\nCannot open output file out/link.txt, abort...\n",
			"out/link.txt: it is a symbolic link to " + Path("target.txt") + ", outside its folder; it is left as it is.\n"},
		{{"cut_last.cbm", "old.txt"}, 2,
			opening + "cut_last.cbm\nOutput file: old.txt\nExporting CBM MASS STORAGE time: 1 layers: 1 done!\n",
			"Not every record of cut_last.cbm could be exported (see above): old.txt is not written, and the old one is "
			"kept as it was\n"},
		{{"wide.cbm", "old.txt"}, 5,
			opening + "wide.cbm\nOutput file: old.txt\nExporting CBM MASS STORAGE time: 1 layers: 1 done!\n"
			"Cannot write output file old.txt, abort...\n", "old.txt: File too large; the file is kept as it was.\n",
			small_files},
	};
	for (const CASE &c : cases)
	{
		std::string line;
		for (const std::string &argument : c.arguments)
			line += argument + " ";
		Write(Path("old.txt"), old_output);
		RUN run = Run(c.arguments, c.limits);
		EXPECT_EQ(run.status, c.status) << line;
		EXPECT_EQ(run.output, c.output) << line;
		EXPECT_NE(run.errors.find(c.errors), std::string::npos) << line << ": " << run.errors;
		EXPECT_EQ(Read(Path("old.txt")), old_output) << line << ": the old output was not kept";
	}
	EXPECT_EQ(Read(Path("target.txt")), "the user's own file\n");
	EXPECT_TRUE(std::filesystem::is_symlink(Path("out/link.txt")));
	// No new text is left beside an output that was not written.
	for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
		EXPECT_EQ(entry.path().string().find(".new~"), std::string::npos) << entry.path();
	EXPECT_EQ(Read(Path("good.cbm")), Cbm_Record(1, 1.0f, 2, 2, 1)) << "the input was changed";
	EXPECT_FALSE(std::filesystem::exists(Path("a.txt")));
	// The header that does not fit is named on the error stream.
	EXPECT_NE(Run({"cut.cbm", "a.txt"}).errors.find("Record 1 of cut.cbm at byte 0 is not read"), std::string::npos);

	RUN help = Run({"--help"});
	EXPECT_EQ(help.status, 0);
	EXPECT_EQ(help.output, std::string(USAGE) + "\n");
}

// A MODFLOW budget file has the layout of the mass file's records with the time step and
// the stress period, two whole numbers, in place of the step and the time. It is refused
// with the reason, not exported with its period read as a time of 1.4013e-45.
TEST_F(Flowdump, AModflowBudgetFileIsRefusedWithItsReason)
{
	std::string header;
	Put_Int(header, 1); // KSTP
	Put_Int(header, 1); // KPER
	header.append("   CONSTANT HEAD", 16);
	Put_Int(header, 3);
	Put_Int(header, 2);
	Put_Int(header, 1);
	const std::string values = Cbm_Values(3, 2, 1);
	for (bool framed : {false, true})
	{
		Write(Path("site.cbb"), framed ? Framed(header) + Framed(values) : header + values);
		RUN run = Run({"site.cbb", "site.txt"});
		EXPECT_EQ(run.status, 2) << framed;
		EXPECT_EQ(run.output, "Export binary .cbm file to ASCII format\n Input file: site.cbb\nOutput file: site.txt\n"
		                      "Bad File site.cbb, abort...\n");
		EXPECT_NE(run.errors.find("Record 1 of site.cbb at byte 0 is not read: its time field holds 1.4013e-45 (the "
		                          "bits of the whole number 1), which no transport run gives: this is not a "
		                          "cell-by-cell mass file of the transport engine"),
		          std::string::npos)
			<< run.errors;
		EXPECT_FALSE(std::filesystem::exists(Path("site.txt")));
	}
	// A mass file whose time is 0 is one.
	Write(Path("start.cbm"), Cbm_Record(0, 0.0f, 3, 2, 1));
	EXPECT_EQ(Run({"start.cbm", "start.txt"}).status, 0);
}

TEST_F(Flowdump, TwelveColumnsTakeTwoLinesARowInEitherLayout)
{
	const std::string expected = "CBM MASS STORAGE  Time:2.5 Layer:1\n"
								 "1.0000e+00 2.0000e+00 3.0000e+00 4.0000e+00 5.0000e+00 6.0000e+00 7.0000e+00 8.0000e+00 "
								 "9.0000e+00 1.0000e+01 \n"
								 "1.1000e+01 1.2000e+01 \n"
								 "1.1000e+01 1.2000e+01 1.3000e+01 1.4000e+01 1.5000e+01 1.6000e+01 1.7000e+01 1.8000e+01 "
								 "1.9000e+01 2.0000e+01 \n"
								 "2.1000e+01 2.2000e+01 \n";
	for (bool framed : {false, true})
	{
		Write(Path("site.cbm"), Cbm_Record(7, 2.5f, 12, 2, 1, framed));
		RUN run = Run({"site.cbm", "site.txt"});
		EXPECT_EQ(run.status, 0) << run.errors;
		EXPECT_EQ(run.output, "Export binary .cbm file to ASCII format\n Input file: site.cbm\nOutput file: site.txt\n"
							  "Exporting CBM MASS STORAGE time: 2.5 layers: 1 done!\n");
		EXPECT_EQ(Read(Path("site.txt")), expected) << (framed ? "framed" : "plain");
	}
}

TEST_F(Flowdump, RowsBreakAfterTheValuesPerLineAndAtTheirEnd)
{
	struct CASE
	{
		int ncol;
		const char *per_line; // null: the default
		std::vector<int> counts; // values on the lines of one row
	} cases[] = {{10, nullptr, {10}}, {20, nullptr, {10, 10}}, {7, "3", {3, 3, 1}}, {5, "1", {1, 1, 1, 1, 1}}};
	for (const CASE &c : cases)
	{
		Write(Path("site.cbm"), Cbm_Record(1, 1.0f, c.ncol, 2, 1));
		std::vector<std::string> arguments = {"site.cbm", "site.txt"};
		if (c.per_line)
			arguments.push_back(c.per_line);
		ASSERT_EQ(Run(arguments).status, 0);
		std::string text = Read(Path("site.txt"));
		std::vector<int> counts;
		size_t start = text.find('\n') + 1;
		for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
			counts.push_back(static_cast<int>((end - start) / 11));
		std::vector<int> expected = c.counts;
		expected.insert(expected.end(), c.counts.begin(), c.counts.end());
		EXPECT_EQ(counts, expected) << c.ncol << " columns";
	}
}

TEST_F(Flowdump, EveryRecordAndLayerIsExportedInFileOrder)
{
	Write(Path("site.cbm"), Cbm_Record(1, 10.0f, 2, 1, 2, true) + Cbm_Record(2, 20.0f, 2, 1, 2, true));
	RUN run = Run({"site.cbm", "site.txt"});
	EXPECT_EQ(run.status, 0);
	EXPECT_NE(run.output.find("Exporting CBM MASS STORAGE time: 10 layers: 1 2 done!\n"
							  "Exporting CBM MASS STORAGE time: 20 layers: 1 2 done!\n"),
		std::string::npos);
	EXPECT_EQ(Read(Path("site.txt")), "CBM MASS STORAGE  Time:10 Layer:1\n1.0000e+00 2.0000e+00 \n"
									  "CBM MASS STORAGE  Time:10 Layer:2\n1.0100e+02 1.0200e+02 \n"
									  "CBM MASS STORAGE  Time:20 Layer:1\n1.0000e+00 2.0000e+00 \n"
									  "CBM MASS STORAGE  Time:20 Layer:2\n1.0100e+02 1.0200e+02 \n");
}

TEST_F(Flowdump, RecordsThatDoNotFitAreNamedAndNoOutputIsPutInPlace)
{
	// A last record cut short by an engine that stopped, and a record larger than the first,
	// which the buffer made for the first could not hold.
	Write(Path("cut.cbm"), Cbm_Record(1, 1.0f, 2, 1, 1) + Cbm_Record(2, 2.0f, 2, 1, 1).substr(0, 40));
	Write(Path("larger.cbm"), Cbm_Record(1, 1.0f, 2, 1, 1) + Cbm_Record(2, 2.0f, 40, 30, 1) + Cbm_Record(3, 3.0f, 2, 1, 1));
	RUN cut = Run({"cut.cbm", "cut.txt"});
	EXPECT_EQ(cut.status, 2);
	EXPECT_NE(cut.errors.find("Record 2 of cut.cbm at byte 44 is not read: its 2 x 1 x 1 values end past the end of the file"),
		std::string::npos)
		<< cut.errors;
	EXPECT_NE(cut.errors.find("Not every record of cut.cbm could be exported (see above): cut.txt is not written\n"),
		std::string::npos)
		<< cut.errors;
	EXPECT_FALSE(std::filesystem::exists(Path("cut.txt")));

	RUN larger = Run({"larger.cbm", "larger.txt"});
	EXPECT_EQ(larger.status, 2);
	EXPECT_NE(larger.errors.find("Record 2 has 40 columns, 30 rows and 1 layers where record 1 has 2, 1 and 1: it is not exported"),
		std::string::npos)
		<< larger.errors;
	EXPECT_FALSE(std::filesystem::exists(Path("larger.txt")));
	// No new text is left beside the output that was not written.
	for (const auto &entry : std::filesystem::directory_iterator(folder))
		EXPECT_EQ(entry.path().string().find(".new~"), std::string::npos) << entry.path();
}
