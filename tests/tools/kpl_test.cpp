// KPL run from the program folder on head-versus-time files the tests write in the layout
// the calibration package gives them (16-byte records of column, row, layer and value), and
// on the files of a real MODFLOW-96 run with the calibration package.
#include "tests/core/procwait.h"
#include "tests/core/tempfolder.h"
#include "tests/tools/toolrun.h"
#include "tests/translate/resultfile.h"
#include "translate/runset.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

using tool_test::Framed;
using tool_test::Kpl_Record;
using tool_test::Put_Float;
using tool_test::Put_Int;
using tool_test::RUN;

namespace {

const char USAGE[] = "usage: KPL <filename>\n";

class Kpl : public TempFolderTest
{
protected:
	RUN Run(const std::vector<std::string> &arguments, const tool_test::LIMITS &limits = tool_test::LIMITS())
	{
		return tool_test::Run("KPL", arguments, folder.string(), limits);
	}
	static std::vector<std::string> Lines(const std::string &text)
	{
		std::vector<std::string> lines;
		std::istringstream in(text);
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);
		return lines;
	}
};

} // namespace

TEST_F(Kpl, ListsOneLinePerRecordAndFailsOnWhatItCannotList)
{
	Write(Path("empty.kpl"), "");
	Write(Path("one.kpl"), Kpl_Record(1, 2, 3, 12.5f) + "\x01\x02\x03\x04");
	// Two points over two time steps, the second with integers wider than four digits.
	Write(Path("site.KPL"), Kpl_Record(3, 2, 1, 9.75f) + Kpl_Record(12345, 7, 2, -0.003f) + Kpl_Record(3, 2, 1, 9.5f) +
								Kpl_Record(12345, 7, 2, 1e30f));
	Write(Path("site.DVT"), Kpl_Record(1, 1, 1, 0.5f));
	// Names that are no file, or a file larger than any head-versus-time file, are refused at
	// once: a pipe would hold the listing until someone wrote into it, a device never end, a
	// sparse file read as a gibibyte of zeros. What a link names is read.
	ASSERT_EQ(mkfifo(Path("fifo.kpl").c_str(), 0600), 0);
	std::filesystem::create_directory(Path("folder.kpl"));
	Write(Path("sparse.kpl"), Kpl_Record(1, 1, 1, 0.5f));
	std::filesystem::resize_file(Path("sparse.kpl"), (1u << 30) + 1);
	std::filesystem::create_symlink("site.KPL", Path("linked.kpl"));
	// A calibration package of more than 64 MiB beside a file is none.
	std::filesystem::copy_file(Path("site.KPL"), Path("big.kpl"));
	Write(Path("big.CLB"), "         2        52        53\n");
	std::filesystem::resize_file(Path("big.CLB"), (64u << 20) + 1);
	// A regression would wait for a writer: a minute is far more than a refusal takes.
	const tool_test::LIMITS briefly{60};
	// A listing redirected to a full disk is cut: it is said, never taken as listed.
	const tool_test::LIMITS full{child_wait::ENGINE_SECONDS, 0, "/dev/full"};
	// So is one redirected to a file under a limit on the size of files (ulimit -f).
	Write(Path("listing.txt"), "");
	const std::string listed = Path("listing.txt");
	const tool_test::LIMITS limited{child_wait::ENGINE_SECONDS, 100, listed.c_str()};
	const std::string listing = "   3    2    1          9.75000e+00\n"
								"12345    7    2         -3.00000e-03\n"
								"   3    2    1          9.50000e+00\n"
								"12345    7    2          1.00000e+30\n";
	struct CASE
	{
		std::vector<std::string> arguments;
		int status;
		std::string output;
		std::string error; // found in the error stream
		tool_test::LIMITS limits = tool_test::LIMITS();
	} cases[] = {
		{{}, 1, "not enough params\n" + std::string(USAGE), ""},
		{{"--help"}, 0, USAGE, ""},
		{{"none.kpl"}, 4, "file none.kpl not found\n" + std::string(USAGE), ""},
		{{"empty.kpl"}, 3, "", "KPL: empty.kpl is empty: it holds no record\n"},
		// 20 bytes: the whole record is listed, the torn one named.
		{{"one.kpl"}, 2, "   1    2    3          1.25000e+01\n",
			"KPL: record 2 of one.kpl is torn: the file ends 4 bytes into its 16\n"},
		{{"site.KPL"}, 0, listing, "KPL: the records are not grouped by time: no calibration package"},
		{{"site.DVT", "site.KPL"}, 0, "   1    1    1          5.00000e-01\n", ""},
		{{"fifo.kpl"}, 2, "", "KPL: fifo.kpl is a named pipe (FIFO), not a file\n", briefly},
		{{"/dev/zero"}, 2, "", "KPL: /dev/zero is a device, not a file\n", briefly},
		{{"folder.kpl"}, 2, "", "KPL: folder.kpl is a folder, not a file\n", briefly},
		{{"sparse.kpl"}, 2, "",
			"KPL: sparse.kpl is too large for a head-versus-time file (1073741825 bytes; a head-versus-time file holds at "
			"most 1073741824)\n", briefly},
		{{"linked.kpl"}, 0, listing, "KPL: the records are not grouped by time: no calibration package"},
		{{"site.KPL"}, 5, "", "KPL: the listing could not be written whole: No space left on device\n", full},
		{{"site.KPL"}, 5, "", "KPL: the listing could not be written whole: File too large\n", limited},
		{{"big.kpl"}, 2, listing,
			"KPL: the records are not grouped by time: big.CLB is too large for a calibration package (67108865 bytes; a "
			"calibration package holds at most 67108864)\n", briefly},
	};
	for (const CASE &c : cases)
	{
		RUN run = Run(c.arguments, c.limits);
		const std::string label = c.arguments.empty() ? "" : c.arguments[0];
		EXPECT_EQ(run.status, c.status) << label;
		EXPECT_EQ(run.output, c.output) << label;
		EXPECT_NE(run.errors.find(c.error), std::string::npos) << label << ": " << run.errors;
	}

	// The same records with the frames of a gfortran sequential file list alike.
	Write(Path("framed.KPL"), Framed(Kpl_Record(3, 2, 1, 9.75f)) + Framed(Kpl_Record(12345, 7, 2, -0.003f)) +
								  Framed(Kpl_Record(3, 2, 1, 9.5f)) + Framed(Kpl_Record(12345, 7, 2, 1e30f)));
	EXPECT_EQ(Run({"framed.KPL"}).output, listing);
	// Plain records whose first 24 bytes look framed stay plain when the rest does not.
	Write(Path("plain.KPL"), Kpl_Record(16, 1, 1, 2.0f) + Kpl_Record(1, 16, 1, 3.0f) + Kpl_Record(5, 5, 5, 4.0f));
	EXPECT_EQ(Run({"plain.KPL"}).output, "  16    1    1          2.00000e+00\n"
										 "   1   16    1          3.00000e+00\n"
										 "   5    5    5          4.00000e+00\n");
}


// The calibration package beside the file tells the records of a time step; the head file
// beside it, when it holds every step, their times.
TEST_F(Kpl, EachTimeStepIsHeadedByItsTime)
{
	// Two points in the extended layout of a two-layer model: three records a point.
	std::string kpl;
	for (int step = 1; step <= 2; ++step)
		for (int point = 1; point <= 2; ++point)
			for (int record = 0; record < 3; ++record)
				kpl += Kpl_Record(point, 4, 2, static_cast<float>(step * 10 + record));
	Write(Path("site.KPL"), kpl);
	Write(Path("site.clb"), "         2        52        53\n         2         1         4\n         2         2         4\n");
	// Drawdowns: one record a point.
	Write(Path("site.DVT"), Kpl_Record(1, 4, 2, 0.5f) + Kpl_Record(2, 4, 2, 0.25f) + Kpl_Record(1, 4, 2, 0.5f) +
								Kpl_Record(2, 4, 2, 0.25f));
	RUN ordinals = Run({"site.KPL"});
	EXPECT_EQ(ordinals.status, 0);
	std::vector<std::string> lines = Lines(ordinals.output);
	ASSERT_EQ(lines.size(), 14u) << ordinals.output;
	EXPECT_EQ(lines[0], "time step 1");
	EXPECT_EQ(lines[7], "time step 2");
	EXPECT_NE(ordinals.errors.find("no head file"), std::string::npos) << ordinals.errors;

	// Heads of two layers saved at both steps: period 1 step 2 at 7.5, period 2 step 1 at 20.
	std::vector<result_file::RECORD> heads = result_file::Records({1, 2, 1, 2}, 3, 4);
	heads[0].kper = heads[1].kper = 1;
	heads[0].kstp = heads[1].kstp = 2;
	heads[0].totim = heads[1].totim = 7.5f;
	heads[2].kper = heads[3].kper = 2;
	heads[2].kstp = heads[3].kstp = 1;
	heads[2].totim = heads[3].totim = 20.0f;
	Write(Path("site.HDS"), result_file::File_Bytes(heads, true));
	// Both files list their two steps under the two times.
	auto expect_times = [&](const std::string &first, const std::string &second) {
		for (const char *file : {"site.KPL", "site.DVT"})
		{
			RUN run = Run({file});
			EXPECT_EQ(run.status, 0) << file;
			EXPECT_EQ(run.errors, "") << file;
			std::vector<std::string> listed = Lines(run.output);
			const size_t per_step = std::string(file) == "site.KPL" ? 6 : 2;
			ASSERT_EQ(listed.size(), 2 * (per_step + 1)) << run.output;
			EXPECT_EQ(listed[0], first) << file;
			EXPECT_EQ(listed[per_step + 1], second) << file;
		}
	};
	expect_times("time: 7.5 period: 1 step: 2", "time: 20 period: 2 step: 1");
	EXPECT_EQ(Lines(Run({"site.KPL"}).output)[1], "   1    4    2          1.00000e+01");
	// The head file of another run, with fewer output times, gives no times.
	Write(Path("site.HDS"), result_file::File_Bytes(result_file::Records({1, 2}, 3, 4), true));
	RUN other = Run({"site.KPL"});
	EXPECT_EQ(Lines(other.output)[0], "time step 1");
	EXPECT_NE(other.errors.find("holds 1 output times for the 2 time steps"), std::string::npos) << other.errors;

	// The run's stress periods give the times even when the head file keeps only the last
	// step (the default output control): one period of 30 with two steps, each twice the one
	// before it, end at 10 and 30.
	RUN_SETTINGS settings;
	STRESS_PERIOD *period = new STRESS_PERIOD;
	period->Set_Start(0.0);
	period->Set_Stop(30.0);
	period->Set_Time_Steps(2);
	period->Set_Multiplier(2.0);
	settings.stress_periods.Add(period);
	settings.run_type = TRANSIENT_RUN;
	ASSERT_TRUE(settings.Save(Path("site.gvr")));
	expect_times("time: 10 period: 1 step: 1", "time: 30 period: 1 step: 2");
	// Settings of another run, with three steps, give none.
	period->Set_Time_Steps(3);
	ASSERT_TRUE(settings.Save(Path("site.gvr")));
	other = Run({"site.KPL"});
	EXPECT_EQ(Lines(other.output)[0], "time step 1");
	EXPECT_NE(other.errors.find("site.gvr gives 3 time steps for the 2 of the file"), std::string::npos) << other.errors;
}

// A real MODFLOW-96 run with the calibration package: two points, two stress periods of two
// steps each; KPL lists each step's records under its time.
TEST_F(Kpl, ARealEngineRunListsItsTimes)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: MODFLOW-96 is not run";
	const char *const model[][2] = {
		{"modflow.bf", "modflow.in\n"},
		{"modflow.in", "LIST   6 site.lst\nBAS    1 site.bas\nBCF   11 site.bcf\nOC    22 site.oc\nSIP   19 site.sip\n"
					   "CLB   32 site.clb\nDATA(BINARY)  50 site.hds\nDATA(BINARY)  51 site.ddn\n"
					   "DATA(BINARY)  52 site.kpl\nDATA(BINARY)  53 site.dvt\n"},
		{"site.bas", "Two stress periods for KPL\nOne layer, two rows of three cells, transient\n"
					 "         1         2         3         2         4\nFREE\n0 1\nINTERNAL 1 (FREE) 0\n-1 1 -1\n-1 1 -1\n"
					 "999.99\nINTERNAL 1.0 (FREE) 0\n10.0 8.0 0.0\n10.0 8.0 0.0\n10.0 2 1.0\n10.0 2 1.0\n"},
		{"site.bcf", "0 0 -1E30 0 1.0 1 0\n0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 0.001\nCONSTANT 10.0\n"},
		{"site.oc", "0 0 50 51\n0 1 1 0\n0 0 1 1\n-1 1 1 0\n-1 1 1 0\n-1 1 1 0\n"},
		{"site.sip", "50 5\n1.0 0.0001 0 0.001 1\n"},
		{"site.clb", "         2        52        53\n         1         2         1\n         1         2         2\n"},
	};
	for (const auto &file : model)
		Write(Path(file[0]), file[1]);
	RUN engine = tool_test::Run_Path(std::string(engines) + "/mf96", {}, folder.string());
	ASSERT_EQ(engine.status, 0) << engine.output << engine.errors;
	RUN run = Run({"site.kpl"});
	EXPECT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(run.errors, "");
	std::vector<std::string> lines = Lines(run.output);
	// Each point's record and one of its layer: four records a step, four steps.
	ASSERT_EQ(lines.size(), 4u * 5u) << run.output;
	const char *const times[] = {"time: 5 period: 1 step: 1", "time: 10 period: 1 step: 2", "time: 15 period: 2 step: 1",
		"time: 20 period: 2 step: 2"};
	for (int step = 0; step < 4; ++step)
	{
		EXPECT_EQ(lines[static_cast<size_t>(step * 5)], times[step]);
		EXPECT_EQ(lines[static_cast<size_t>(step * 5 + 1)].substr(0, 15), "   2    1    1 ");
		EXPECT_EQ(lines[static_cast<size_t>(step * 5 + 3)].substr(0, 15), "   2    2    1 ");
	}
}

namespace {

// The bytes the test process and the children it has collected have read, by the system's
// count.
long long Bytes_Read()
{
	std::ifstream io("/proc/self/io");
	std::string key;
	for (long long value = 0; io >> key >> value;)
		if (key == "rchar:")
			return value;
	return -1;
}

// KPL on the file, its listing thrown away: its exit code, the bytes it read and the most
// memory it held (KiB), as the system counted them.
struct MEASURED
{
	int status = -1;
	long long read = 0;
	long memory = 0;
};

MEASURED Measured_Run(const std::string &folder, const std::string &name)
{
	MEASURED measured;
	const long long before = Bytes_Read();
	pid_t pid = child_wait::Start({std::string(GV_BIN_DIR) + "/KPL", name}, folder, "/dev/null", "/dev/null");
	if (pid < 0 || !child_wait::Has_Ended(pid))
	{
		if (pid > 0)
			kill(pid, SIGKILL);
		ADD_FAILURE() << "KPL on " << name << " did not end";
	}
	int status = 0;
	struct rusage usage = {};
	if (pid > 0 && wait4(pid, &status, 0, &usage) == pid)
	{
		measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		measured.memory = usage.ru_maxrss;
	}
	measured.read = Bytes_Read() - before;
	return measured;
}

} // namespace

// A file of holes near a gibibyte, its first record no record, is refused at once: KPL reads
// its first piece, not the file. A file of many records is listed in pieces: it holds no
// more memory than a file of one.
TEST_F(Kpl, AFileIsReadInBoundedPiecesWhateverItsSize)
{
	const long long near_a_gibibyte = 1000LL << 20;
	Write(Path("holes.kpl"), "");
	std::filesystem::resize_file(Path("holes.kpl"), near_a_gibibyte);
	MEASURED holes = Measured_Run(folder.string(), "holes.kpl");
	EXPECT_EQ(holes.status, 2);
	EXPECT_LT(holes.read, 4LL << 20) << "bytes read of a file of " << near_a_gibibyte;
	// The same file, its first record whole: the second is refused, no more read.
	{
		std::fstream file(Path("holes.kpl"), std::ios::in | std::ios::out | std::ios::binary);
		file << Kpl_Record(1, 1, 1, 5.0f);
	}
	RUN second = Run({"holes.kpl"});
	EXPECT_EQ(second.status, 2);
	EXPECT_EQ(second.output, "");
	EXPECT_NE(second.errors.find("KPL: record 2 of holes.kpl is no record of a head-versus-time file"), std::string::npos)
		<< second.errors;
	std::filesystem::remove(Path("holes.kpl"));

	Write(Path("one.kpl"), Kpl_Record(3, 2, 1, 9.75f));
	std::string many;
	const int records = 2 << 20; // 32 MiB
	many.reserve(static_cast<size_t>(records) * 16);
	for (int i = 0; i < records; ++i)
		many += Kpl_Record(1 + i % 7, 2, 1, static_cast<float>(i));
	Write(Path("many.kpl"), many);
	std::string().swap(many);
	MEASURED one = Measured_Run(folder.string(), "one.kpl"), whole = Measured_Run(folder.string(), "many.kpl");
	EXPECT_EQ(one.status, 0);
	EXPECT_EQ(whole.status, 0);
	EXPECT_LT(whole.memory - one.memory, 8 << 10) << "KiB held listing " << records << " records, beyond those of one";
}
