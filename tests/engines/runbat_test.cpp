/*
 * Feeds batch text to Read_Run_Batch and compares the lines it returns, or its message, with what
 * is expected; Result_File is checked on its own. An accepted batch gives an empty message and one
 * BATCH_LINE for each line, skipped ones included. A refused batch gives a message quoting the
 * first bad line with its number, and no lines at all. The tests work on text alone: no file named
 * in them is made, renamed or deleted.
 */
#include "engines/runbat.h"

#include <gtest/gtest.h>

namespace {

// The lines a translation writes for MODFLOW, MODPATH forward, Zone Budget and MT3D, with
// DOS line ends and keywords in any case.
const char *const PARTS_BATCH = "rem C:\\models\\my site (1) & co.gvf\r\n"
								"C:\\models\\mf96\r\n"
								":forward\r\n"
								"if exist mpath.rsp del mpath.rsp\r\n"
								"REN forward.pth mpath.rsp\r\n"
								"/home/me/my models\\mpath3\r\n"
								"If Exist site.mpf DEL site.mpf\r\n"
								"if exist pathline ren pathline site.mpf\r\n"
								"\r\n"
								"\"C:\\my models\\zonebdgt\"\r\n"
								"/home/me/mt3d96\r\n"
								"if exist \"my site.ucn\" del \"my site.ucn\"\r\n"
								"if exist mt3d.ucn ren mt3d.ucn \"my site.ucn\"\r\n"
								"if exist \"a&b|c<d>e^f%g(h)\"\"i.cbm\" del \"a&b|c<d>e^f%g(h)\"\"i.cbm\"\n";

TEST(RunBatch, ReadsTheLinesOfATranslation)
{
	std::vector<BATCH_LINE> lines;
	ASSERT_EQ(Read_Run_Batch(PARTS_BATCH, lines), "");
	struct Expected
	{
		BATCH_LINE::KIND kind;
		// Names come without folder or quotes: "/home/me/my models\mpath3" gives mpath3, and a
		// doubled quote inside a quoted name stands for one quote. Only a rename fills new_name.
		const char *name, *new_name;
		// Set only for a rename under "if exist". A delete keeps 0 although its line has the test,
		// because that is the only form of delete accepted.
		int if_exists;
	} expected[] = {
		{BATCH_LINE::SKIP, "", "", 0},
		{BATCH_LINE::ENGINE, "mf96", "", 0},
		{BATCH_LINE::SKIP, "", "", 0},
		{BATCH_LINE::DELETE, "mpath.rsp", "", 0},
		{BATCH_LINE::RENAME, "forward.pth", "mpath.rsp", 0},
		{BATCH_LINE::ENGINE, "mpath3", "", 0},
		{BATCH_LINE::DELETE, "site.mpf", "", 0},
		{BATCH_LINE::RENAME, "pathline", "site.mpf", 1},
		{BATCH_LINE::SKIP, "", "", 0},
		{BATCH_LINE::ENGINE, "zonebdgt", "", 0},
		{BATCH_LINE::ENGINE, "mt3d96", "", 0},
		{BATCH_LINE::DELETE, "my site.ucn", "", 0},
		{BATCH_LINE::RENAME, "mt3d.ucn", "my site.ucn", 1},
		{BATCH_LINE::DELETE, "a&b|c<d>e^f%g(h)\"i.cbm", "", 0},
	};
	// The loop indexes expected by the position in lines, so a differing count must stop the test
	// here. The line end closing the batch adds no fifteenth entry.
	ASSERT_EQ(lines.size(), std::size(expected));
	for (size_t i = 0; i < lines.size(); ++i)
	{
		SCOPED_TRACE(lines[i].text);
		// Numbers count from 1 over skipped lines too, so they match the lines of the batch file.
		EXPECT_EQ(lines[i].number, static_cast<int>(i + 1));
		EXPECT_EQ(lines[i].kind, expected[i].kind);
		EXPECT_EQ(lines[i].name, expected[i].name);
		EXPECT_EQ(lines[i].new_name, expected[i].new_name);
		EXPECT_EQ(lines[i].if_exists, expected[i].if_exists);
	}
	// The text keeps the case it was written in but loses the carriage return.
	EXPECT_EQ(lines[4].text, "REN forward.pth mpath.rsp");
}

TEST(RunBatch, RefusesEveryOtherFormAndNameNamingTheLine)
{
	struct Case
	{
		// The reason is the message's end, after the quoted line. For "cmd /c del site.gvf" it
		// names "c del site.gvf", as what follows the last slash is taken for the program.
		const char *line, *reason;
	} cases[] = {
		{"del site.gvf", "only \"if exist A del A\" deletes a file"},
		{"if exist site.gvf del site.gvf", "only result files may be deleted"},
		{"if exist site.ucn del other.ucn", "only \"if exist A del A\" deletes a file"},
		{"if exist site.ucn del site.ucn site.mas", "only \"if exist A del A\" deletes a file"},
		{"if exist ..\\site.ucn del ..\\site.ucn", "\"..\\site.ucn\" has a folder part"},
		{"if exist /tmp/site.ucn del /tmp/site.ucn", "\"/tmp/site.ucn\" has a folder part"},
		{"if exist C:site.ucn del C:site.ucn", "\"C:site.ucn\" has a folder part"},
		{"if exist *.ucn del *.ucn", "\"*.ucn\" is a wildcard"},
		{"if exist site.uc? del site.uc?", "\"site.uc?\" is a wildcard"},
		{"if exist .. del ..", "\"..\" names a folder"},
		{"if exist \"\" del \"\"", "\"\" is no file name"},
		{"if not exist site.ucn del site.ucn", "only \"if exist\" tests are run"},
		{"if exist site.ucn copy site.ucn x.ucn", "only del and ren follow \"if exist\""},
		{"ren site.gvf site.ucn", "only engine output may be renamed"},
		{"ren mt3d.ucn site.gvf", "a file may only be renamed to a result file"},
		{"ren mt3d.ucn", "ren takes a file and its new name"},
		{"if exist mt3d.ucn ren mt3d.mas site.ucn", "the file tested is not the file renamed"},
		{"ren mt3d.ucn ..\\site.ucn", "\"..\\site.ucn\" has a folder part"},
		{"if exist \"my site.ucn del \"my site.ucn\"", "a quote inside a name"},
		{"if exist \"my site.ucn del my", "a quote is not closed"},
		{"if exist my\"site.ucn del my\"site.ucn", "a quote inside a name"},
		{"C:\\models\\mf96 > out.txt", "\"mf96 > out.txt\" is not an engine's program name"},
		{"copy run.bat x.bat", "\"copy run.bat x.bat\" is not an engine's program name"},
		{"cmd /c del site.gvf", "\"c del site.gvf\" is not an engine's program name"},
		{"C:\\models\\mf96&&del", "\"mf96&&del\" is not an engine's program name"},
		{"C:\\models\\", "names no engine"},
		{"C:\\models\\..", "names no engine"},
	};
	for (const Case &c : cases)
	{
		std::vector<BATCH_LINE> lines;
		// The bad line stands third, between two good engine lines, so the number in the message
		// is put to the test as well.
		std::string batch = std::string("rem x\r\nC:\\models\\mf96\r\n") + c.line + "\r\nC:\\models\\zonebdgt\r\n";
		EXPECT_EQ(Read_Run_Batch(batch, lines), std::string("run.bat line 3 \"") + c.line + "\": " + c.reason);
		// The valid mf96 line before the bad one must not remain, or a caller could run half a
		// batch.
		EXPECT_TRUE(lines.empty()) << c.line;
	}
}

TEST(RunBatch, ResultFilesAreTheEnginesOutputOnly)
{
	for (const char *name : {"site.ucn", "SITE.UCN", "a.mas", "a.obs", "a.cnf", "a.cbm", "a.mpf", "a.mpb", "MPATH.RSP"})
		EXPECT_TRUE(Result_File(name)) << name;
	// The last extension decides, so site.ucn.gvf is refused, and a bare "ucn" has none. Heads
	// files are not on the list, though MODFLOW writes them.
	for (const char *name : {"site.gvf", "site.ini", "run.bat", "site.ucn.gvf", "ucn", "site.hds", "mpath.rsp.bak"})
		EXPECT_FALSE(Result_File(name)) << name;
}

} // namespace
