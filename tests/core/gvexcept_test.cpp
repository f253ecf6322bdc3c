/*
 * Checks the record an exception's Report leaves: which lines it holds, and whether LOGEXCP sends
 * it to the log file, to standard error, to both or nowhere. Each test sets or clears LOGEXCP
 * before it reports, then reads the log back and compares it line by line. Reports append to the
 * log, so the tests that loop over cases delete it before each one.
 */
#include "core/gvexcept.h"
#include "core/ini.h"

#include "tempfolder.h"

#include <regex>
#include <vector>

namespace {

// A newline at the end adds no empty last line: "a\nb\n" gives two lines and an empty text none,
// so the sizes checked below are counts of written lines.
std::vector<std::string> Lines_Of(const std::string &text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

// The second line of a record: the ctime text.
void Expect_Time_Line(const std::string &line)
{
	// The match must take the whole line, so anything after the year fails it. ctime pads a
	// one-digit day with a blank, which [ 0-9] lets through.
	EXPECT_TRUE(std::regex_match(line, std::regex(R"( [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4})")))
		<< line;
}

class ExceptionLog : public TempFolderTest
{
protected:
	std::string Log() const { return Read(Path("_gvlog_.xcp")); }
	// Reports e with the catch message and answers what went to standard error.
	static std::string Report(const GV_EXCEPTION &e, const char *catch_message)
	{
		// The capture has to begin before the report and ends when its text is fetched; googletest
		// allows one capture of standard error at a time.
		testing::internal::CaptureStderr();
		e.Report(catch_message);
		return testing::internal::GetCapturedStderr();
	}
};

TEST_F(ExceptionLog, MissingIniKeyWritesSixLines)
{
	setenv("LOGEXCP", "1", 1);
	SECTION s("Run");
	try
	{
		s.Get_Int("Solver");
		FAIL() << "no exception";
	}
	catch (const GV_EXCEPTION &e)
	{
		EXPECT_EQ(Report(e, "reading the run settings"), "");
		std::vector<std::string> lines = Lines_Of(Log());
		ASSERT_EQ(lines.size(), 6u) << Log();
		EXPECT_EQ(lines[0], "---------");
		Expect_Time_Line(lines[1]);
		// The line number is where the library threw, so it is taken from the exception and edits
		// there do not break the test.
		EXPECT_EQ(lines[2], " file: ini line: " + std::to_string(e.Line()) + " exception # 2");
		EXPECT_EQ(lines[3], " throw message: Solver");
		EXPECT_EQ(lines[4], "catch message: reading the run settings");
		EXPECT_EQ(lines[5], "Key not found");
	}
}

TEST_F(ExceptionLog, RecordLinesByWhatIsGiven)
{
	setenv("LOGEXCP", "1", 1);
	struct Case
	{
		const char *message, *catch_message;
		std::vector<std::string> tail;
	} cases[] = {
		{"Error opening file", "import", {" throw message: Error opening file", " catch message: import"}},
		{nullptr, "import", {" catch message: import"}},
		{"Error opening file", nullptr, {" throw message: Error opening file"}},
		{"", nullptr, {}},
	};
	for (const Case &c : cases)
	{
		std::filesystem::remove(Path("_gvlog_.xcp"));
		GV_EXCEPTION e(20, "fsm", 57, c.message);
		Report(e, c.catch_message);
		std::vector<std::string> lines = Lines_Of(Log());
		// Three lines are in every record: the dashes, the time and the file line. A null or empty
		// throw message and a null catch message add none, so the last case has exactly 3. The
		// assertion also guards the indexing below.
		ASSERT_EQ(lines.size(), 3 + c.tail.size());
		EXPECT_EQ(lines[0], "---------");
		Expect_Time_Line(lines[1]);
		EXPECT_EQ(lines[2], " file: fsm line: 57 exception # 20");
		EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.tail);
	}
}

TEST_F(ExceptionLog, IniNumbersInPlainWords)
{
	setenv("LOGEXCP", "1", 1);
	struct Case
	{
		int number;
		const char *words;
	} cases[] = {{1, "Section not found"}, {2, "Key not found"}, {7, "Unknown exception!!!"}};
	for (const Case &c : cases)
	{
		std::filesystem::remove(Path("_gvlog_.xcp"));
		INI_EXCEPTION(c.number, "ini", 3, nullptr).Report(nullptr);
		std::vector<std::string> lines = Lines_Of(Log());
		// With neither message given, the words for the number follow the three fixed lines
		// directly, as the fourth.
		ASSERT_EQ(lines.size(), 4u);
		EXPECT_EQ(lines[3], c.words);
	}
}

TEST_F(ExceptionLog, MaskBitsChooseFileAndStandardError)
{
	// Bit 1 chooses the file and bit 2 standard error. Only leading digits count: "3x" acts as 3,
	// and "abc" as 0.
	struct Case
	{
		const char *logexcp; // null: unset
		bool to_file, to_stderr;
	} cases[] = {
		{nullptr, false, false}, {"0", false, false}, {"abc", false, false}, {"1", true, false},
		{"2", false, true},      {"3", true, true},   {"3x", true, true},
	};
	for (const Case &c : cases)
	{
		std::filesystem::remove(Path("_gvlog_.xcp"));
		if (c.logexcp)
			setenv("LOGEXCP", c.logexcp, 1);
		else
			unsetenv("LOGEXCP");
		std::string err = Report(INI_EXCEPTION(2, "ini", 9, "Width"), "catch");
		std::string log = Log();
		EXPECT_EQ(!log.empty(), c.to_file) << (c.logexcp ? c.logexcp : "unset");
		EXPECT_EQ(!err.empty(), c.to_stderr) << (c.logexcp ? c.logexcp : "unset");
		if (c.to_file && c.to_stderr)
		{
			// Compared from the file line on, which leaves out the time line, as the two could
			// differ in it.
			EXPECT_EQ(err.substr(err.find(" file:")), log.substr(log.find(" file:")));
		}
		if (c.to_stderr)
		{
			EXPECT_EQ(Lines_Of(err).size(), 6u) << err;
		}
	}
}

TEST_F(ExceptionLog, ReportsAppend)
{
	setenv("LOGEXCP", "1", 1);
	Write(Path("_gvlog_.xcp"), "earlier\n");
	GV_EXCEPTION(5, "contour", 1, nullptr).Report();
	GV_EXCEPTION(6, "contour", 2, nullptr).Report();
	std::vector<std::string> lines = Lines_Of(Log());
	// One earlier line and two records of three: 1 + 3 + 3 = 7, with the file lines at 3 and 6.
	ASSERT_EQ(lines.size(), 7u);
	EXPECT_EQ(lines[0], "earlier");
	EXPECT_EQ(lines[3], " file: contour line: 1 exception # 5");
	EXPECT_EQ(lines[6], " file: contour line: 2 exception # 6");
}

TEST_F(ExceptionLog, LogFolder)
{
	setenv("LOGEXCP", "1", 1);
	setenv("GVTEMP", (folder.string() + "/").c_str(), 1);
	GV_EXCEPTION(1, "a", 1, nullptr).Report();
	EXPECT_EQ(Lines_Of(Log()).size(), 3u);

	// Without GVTEMP: .gravelon in the home folder, never the current folder.
	std::filesystem::create_directories(folder / "cwd");
	// An empty current folder makes a log wrongly written there show up.
	std::filesystem::current_path(folder / "cwd");
	unsetenv("GVTEMP");
	// Copied into a string because the setenv below may invalidate the pointer getenv gave.
	std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
	setenv("HOME", folder.c_str(), 1);
	GV_EXCEPTION(1, "a", 1, nullptr).Report();
	// The test never makes .gravelon, so the report has to create it; a missing GVTEMP folder,
	// below, is not created.
	EXPECT_EQ(Lines_Of(Read((folder / ".gravelon" / "_gvlog_.xcp").string())).size(), 3u);
	EXPECT_TRUE(std::filesystem::is_empty(folder / "cwd"));
	setenv("HOME", home.c_str(), 1);

	// A log that cannot be opened is no error.
	setenv("GVTEMP", (folder / "absent").c_str(), 1);
	INI_EXCEPTION(1, "a", 1, nullptr).Report("c");
	EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

TEST_F(ExceptionLog, LongTextsAreKeptWhole)
{
	// Lengths chosen so that a cut at a fixed size, in the exception or in the record, would show.
	std::string name(120, 'm');
	std::string message = "Error opening MODFLOW import file [" + std::string(200, 'p') + "]: No such file";
	GV_EXCEPTION e(20, name.c_str(), 4, message.c_str());
	EXPECT_EQ(e.File(), name);
	EXPECT_EQ(e.Message(), message);
	EXPECT_STREQ(e.what(), message.c_str());
	setenv("LOGEXCP", "1", 1);
	e.Report();
	EXPECT_EQ(Lines_Of(Log())[3], " throw message: " + message);
}

} // namespace
