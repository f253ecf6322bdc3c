/*
 * Exercises the list of recently used projects and the reader for rows of numbers, both on files
 * in a temporary folder. The list is filled with Add, saved with Write and loaded with Read, which
 * find lastfile.txt without being given a path. A table reader returns one row per call, and a
 * null row means either the end or a fault, which its error text tells apart.
 */
#include "shell/recent.h"
#include "tests/core/tempfolder.h"

#include <memory>
#include <sys/stat.h>

class RecentFilesTest : public TempFolderTest
{
protected:
	// Project files that exist, named a, b, c ... in the test folder.
	std::string Project(const char *name)
	{
		// The file has to exist, because Read blanks an entry whose project is gone.
		std::string path = Path(name);
		Write(path, "project\n");
		return path;
	}
};

TEST_F(RecentFilesTest, AddOrdersMostRecentFirst)
{
	RECENT_FILES recent;
	for (const char *path : {"/p/4.gvf", "/p/3.gvf", "/p/2.gvf", "/p/1.gvf"})
		recent.Add(path);
	// The list is not reset between cases, so each expected order builds on the one before. Adding
	// a known path moves it to the front, and a new one pushes out the fourth. Case matters:
	// "/P/NEW.GVF" is a new entry beside "/p/new.gvf" and drops "/p/1.gvf".
	struct CASE
	{
		const char *added;
		std::vector<std::string> order;
	} cases[] = {
		{"/p/1.gvf", {"/p/1.gvf", "/p/2.gvf", "/p/3.gvf", "/p/4.gvf"}},
		{"/p/3.gvf", {"/p/3.gvf", "/p/1.gvf", "/p/2.gvf", "/p/4.gvf"}},
		{"/p/4.gvf", {"/p/4.gvf", "/p/3.gvf", "/p/1.gvf", "/p/2.gvf"}},
		{"/p/new.gvf", {"/p/new.gvf", "/p/4.gvf", "/p/3.gvf", "/p/1.gvf"}},
		{"/P/NEW.GVF", {"/P/NEW.GVF", "/p/new.gvf", "/p/4.gvf", "/p/3.gvf"}},
	};
	for (const CASE &c : cases)
	{
		recent.Add(c.added);
		std::vector<std::string> order;
		for (int i = 1; i <= 4; ++i)
			order.push_back(recent.Entry(i));
		EXPECT_EQ(order, c.order) << c.added;
	}
	// Entries count from 1 to 4; numbers outside give an empty text.
	EXPECT_STREQ(recent.Entry(0), "");
	EXPECT_STREQ(recent.Entry(5), "");
}

TEST_F(RecentFilesTest, WritesFourLinesAndReadsThemBack)
{
	std::string a = Project("a.gvf"), b = Project("b.gvf"), c = Project("c.gvf");
	RECENT_FILES recent;
	recent.Add(c.c_str());
	recent.Add(b.c_str());
	recent.Add(a.c_str());
	recent.Add(c.c_str()); // entry 3 comes to the front
	recent.Write();
	// Three entries still make four lines, the last one empty, so a line's position is its entry
	// number.
	EXPECT_EQ(Read(Path("lastfile.txt")), c + "\n" + a + "\n" + b + "\n\n");
	RECENT_FILES again;
	again.Read();
	EXPECT_EQ(std::string(again.Entry(1)), c);
	EXPECT_EQ(std::string(again.Entry(3)), b);
	EXPECT_STREQ(again.Entry(4), "");
}

TEST_F(RecentFilesTest, ShortFileKeepsLaterEntriesAndMissingProjectsLeaveAGap)
{
	std::string a = Project("a.gvf"), b = Project("b.gvf"), c = Project("c.gvf"), d = Project("d.gvf");
	RECENT_FILES recent;
	for (const std::string *path : {&d, &c, &b, &a})
		recent.Add(path->c_str());
	Write(Path("lastfile.txt"), b + "\r\n" + Path("gone.gvf") + "\n");
	recent.Read();
	EXPECT_EQ(std::string(recent.Entry(1)), b);
	EXPECT_STREQ(recent.Entry(2), ""); // deleted project: empty, in its place
	EXPECT_EQ(std::string(recent.Entry(3)), c);
	EXPECT_EQ(std::string(recent.Entry(4)), d);
	std::filesystem::remove(Path("lastfile.txt"));
	recent.Read(); // no list file: nothing changes
	EXPECT_EQ(std::string(recent.Entry(1)), b);
}

// Entries that are no project files are dropped without being opened: opening a named pipe
// would wait for ever at start-up.
TEST_F(RecentFilesTest, EntriesThatAreNoRegularFilesAreDroppedUnopened)
{
	std::string a = Project("a.gvf"), pipe = Path("pipe.gvf"), folder = Path("folder.gvf");
	// An ASSERT, since without the pipe the entry would be dropped as missing and the test would
	// prove nothing.
	ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
	std::filesystem::create_directory(folder);
	Write(Path("lastfile.txt"), pipe + "\n" + folder + "\n" + a + "\n");
	RECENT_FILES recent;
	recent.Read();
	EXPECT_STREQ(recent.Entry(1), "");
	EXPECT_STREQ(recent.Entry(2), "");
	EXPECT_EQ(std::string(recent.Entry(3)), a);
}

TEST_F(RecentFilesTest, LongPathsAreKeptWhole)
{
	// The whole path passes 255 characters, while the single names stay short enough for common
	// file systems.
	std::string folder = Path(std::string(150, 'f').c_str());
	std::filesystem::create_directories(folder);
	std::string path = folder + "/" + std::string(100, 'p') + ".gvf";
	Write(path, "project\n");
	RECENT_FILES recent;
	recent.Add(path.c_str());
	recent.Write();
	RECENT_FILES again;
	again.Read();
	EXPECT_EQ(std::string(again.Entry(1)), path);
}

TEST_F(RecentFilesTest, TableRowsOfNumbers)
{
	// Blanks, tabs and commas separate; blank lines are passed over; words past the n-th
	// are ignored.
	Write(Path("rows.txt"), "1, 2 3\n\n1 2 3 \r\n4\t5\t6\n7,,8   9 10\n  ,\n" + std::string(300, ' ') + "1 2 3");
	// With n 3, "7,,8   9 10" gives 7 8 9, so doubled commas leave no empty value. The line with
	// just a comma counts as blank, and the last row is read despite its 300 leading blanks and
	// missing line end.
	struct CASE
	{
		int n;
		std::vector<std::vector<double>> rows;
	} cases[] = {
		{3, {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}}},
		{2, {{1, 2}, {1, 2}, {4, 5}, {7, 8}, {1, 2}}},
		{1, {{1}, {1}, {4}, {7}, {1}}},
	};
	for (const CASE &c : cases)
	{
		ASCII_TABLE_READER reader(c.n, Path("rows.txt").c_str());
		ASSERT_TRUE(reader.Is_Open());
		for (size_t r = 0; r < c.rows.size(); ++r)
		{
			// Read_Row hands over an array that the caller must free with delete[].
			std::unique_ptr<double[]> row(reader.Read_Row());
			ASSERT_NE(row, nullptr) << "n " << c.n << " row " << r << ": " << reader.Error();
			EXPECT_EQ(std::vector<double>(row.get(), row.get() + c.n), c.rows[r]) << "n " << c.n << " row " << r;
		}
		// At the end of the file the row is null and the error stays empty.
		EXPECT_EQ(reader.Read_Row(), nullptr);
		EXPECT_EQ(reader.Error(), "") << "n " << c.n;
		reader.Close();
		EXPECT_EQ(reader.Read_Row(), nullptr);
	}
	// The constructor does not report a failed open itself; the reason is found in Error.
	ASCII_TABLE_READER missing(3, Path("none.txt").c_str());
	EXPECT_EQ(missing.Read_Row(), nullptr);
	EXPECT_EQ(missing.Error(), "none.txt cannot be opened: No such file or directory.");
}

TEST_F(RecentFilesTest, ATableRowThatIsNotAllNumbersStopsTheReadAndSaysWhere)
{
	// A number must fill its whole word and be finite, so "1x0", "nan" and the overflowing "1e999"
	// are refused. Too few values are a fault as well, although surplus ones are ignored.
	struct CASE
	{
		const char *bad_line; // the third line of the file
		std::string error;
	} cases[] = {
		{"1x0 2 3", "Line 3 of rows.txt: \"1x0\" is not a number (value 1)."},
		{"1 2x.1 3", "Line 3 of rows.txt: \"2x.1\" is not a number (value 2)."},
		{"1 2 abc", "Line 3 of rows.txt: \"abc\" is not a number (value 3)."},
		{"1.2.3 2 3", "Line 3 of rows.txt: \"1.2.3\" is not a number (value 1)."},
		{"1 2 nan", "Line 3 of rows.txt: \"nan\" is not a number (value 3)."},
		{"1 2 1e999", "Line 3 of rows.txt: \"1e999\" is not a number (value 3)."},
		{"1 2", "Line 3 of rows.txt: 2 values where each line needs 3."},
		{"1,,", "Line 3 of rows.txt: 1 value where each line needs 3."},
	};
	for (const CASE &c : cases)
	{
		Write(Path("rows.txt"), std::string("0 1 2\n\n") + c.bad_line + "\n5 6 7\n");
		ASCII_TABLE_READER reader(3, Path("rows.txt").c_str());
		std::unique_ptr<double[]> first(reader.Read_Row());
		ASSERT_NE(first, nullptr) << c.bad_line;
		EXPECT_EQ(reader.Read_Row(), nullptr) << c.bad_line;
		EXPECT_EQ(reader.Error(), c.error);
	}
}
